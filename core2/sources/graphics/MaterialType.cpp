/*
 * Base for material types: it tracks the materials that use it, owns the program manager and keeps
 * the list of user variables with their defaults as text. Materials enter and leave msetMaterials
 * themselves, and the destructor and Reload walk that set so that no material keeps a program the
 * type has freed. The AddVar helpers turn typed defaults into strings and all end in AddVar, which
 * appends to the list that GetUserVariable searches.
 */
#include "graphics/MaterialType.h"

#include <vector>

#include "graphics/Material.h"
#include "graphics/ProgramComboManager.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Gives all float defaults one text form, whether they stand alone or are parts of a
        // vector or color.
        tString ShortFloat(float afX)
        {
            return cString::ToString(afX, -1, true);
        }
    } // namespace

    iMaterialType::iMaterialType(cGraphics* apGraphics, cResources* apResources)
        : mpGraphics(apGraphics), mpResources(apResources), mbIsTranslucent(false),
          mbIsDecal(false), mpProgramManager(nullptr)
    {
        for (int i = 0; i < eMaterialRenderMode_LastEnum; ++i)
            mbHasTypeSpecifics[i] = false;
        // Without graphics or resources there is no manager, so code using mpProgramManager has to
        // allow for null.
        if (apGraphics != nullptr && apResources != nullptr)
            mpProgramManager =
                new cProgramComboManager("", apGraphics, apResources, eMaterialRenderMode_LastEnum);
    }

    iMaterialType::~iMaterialType()
    {
        // Whatever the materials still hold dies with this type; they must not hand it back.
        std::set<cMaterial*> setMaterials;
        // The set is emptied before the materials are told, so the loop runs over a local copy
        // that no longer depends on the member.
        setMaterials.swap(msetMaterials);
        for (cMaterial* pMaterial : setMaterials)
            pMaterial->OnTypeDeleted();
        // Deleted only after the materials have dropped their program pointers.
        delete mpProgramManager;
    }

    void iMaterialType::SetName(const tString& asName)
    {
        msName = asName;
        if (mpProgramManager != nullptr)
            mpProgramManager->SetName(asName);
    }

    // Order matters: release, destroy, load, compile. Materials that were never compiled hold no
    // programs and are left uncompiled.
    void iMaterialType::Reload()
    {
        // DestroyData frees every program the type made. Compiled materials give theirs back
        // first and take new ones once the data is loaded again.
        std::vector<cMaterial*> vCompiled;
        for (cMaterial* pMaterial : msetMaterials)
        {
            if (!pMaterial->mbCompiled)
                continue;
            vCompiled.push_back(pMaterial);
            // Leaves msetMaterials unchanged, so the loop over it stays valid.
            pMaterial->ReleaseTypePrograms();
        }

        DestroyData();
        LoadData();

        // Each material asks for programs and unit textures again, because the old ones went with
        // DestroyData. ReleaseTypePrograms has nulled its tables, so Compile has no old program to
        // destroy.
        for (cMaterial* pMaterial : vCompiled)
            pMaterial->Compile();
    }

    bool iMaterialType::HasTypeSpecifics(eMaterialRenderMode aMode) const
    {
        if (aMode < 0 || aMode >= eMaterialRenderMode_LastEnum)
            return false;
        return mbHasTypeSpecifics[aMode];
    }

    //------------------------------------------------------------------
    // User variables

    cMaterialUserVariable* iMaterialType::GetUserVariable(const tString& asName)
    {
        // Returns the first match. AddVar does not check for duplicates, so a second variable of
        // the same name can only be reached by index.
        for (cMaterialUserVariable& var : mvUserVariables)
        {
            if (var.msName == asName)
                return &var;
        }
        return nullptr;
    }

    // The pointer, like the one found by name, refers to an element of the list, and a later
    // AddVar may move the elements and leave it dangling.
    cMaterialUserVariable* iMaterialType::GetUserVariable(int alIndex)
    {
        if (alIndex < 0 || alIndex >= GetUserVariableNum())
            return nullptr;
        return &mvUserVariables[alIndex];
    }

    // Stores the default as plain text next to its type; nothing here checks that the text fits
    // the type.
    void iMaterialType::AddVar(const tString& asName, eVariableType aType, const tString& asValue,
                               const tString& asDescription, const tStringVec& avEnumValues)
    {
        cMaterialUserVariable var;
        var.msName = asName;
        var.mType = aType;
        var.msValue = asValue;
        var.msDescription = asDescription;
        var.mvEnumValues = avEnumValues;
        mvUserVariables.push_back(var);
    }

    void iMaterialType::AddVarBool(const tString& asName, bool abDefault,
                                   const tString& asDescription)
    {
        // Written as the words true and false, not as 1 and 0, so whoever reads the value has to
        // expect those.
        AddVar(asName, eVariableType_Bool, abDefault ? "true" : "false", asDescription);
    }

    void iMaterialType::AddVarInt(const tString& asName, int alDefault,
                                  const tString& asDescription)
    {
        AddVar(asName, eVariableType_Int, cString::ToString(alDefault, 0), asDescription);
    }

    void iMaterialType::AddVarFloat(const tString& asName, float afDefault,
                                    const tString& asDescription)
    {
        AddVar(asName, eVariableType_Float, ShortFloat(afDefault), asDescription);
    }

    // Components go into one string in x, y order with a single space between them; code that
    // parses the value must split it the same way.
    void iMaterialType::AddVarVec2(const tString& asName, const cVector2f& avDefault,
                                   const tString& asDescription)
    {
        AddVar(asName, eVariableType_Vec2, ShortFloat(avDefault.x) + " " + ShortFloat(avDefault.y),
               asDescription);
    }

    void iMaterialType::AddVarVec3(const tString& asName, const cVector3f& avDefault,
                                   const tString& asDescription)
    {
        AddVar(asName, eVariableType_Vec3,
               ShortFloat(avDefault.x) + " " + ShortFloat(avDefault.y) + " " +
                   ShortFloat(avDefault.z),
               asDescription);
    }

    // Four numbers in r, g, b, a order. Alpha is always written, even when it is at its usual
    // value.
    void iMaterialType::AddVarColor(const tString& asName, const cColor& aDefault,
                                    const tString& asDescription)
    {
        AddVar(asName, eVariableType_Color,
               ShortFloat(aDefault.r) + " " + ShortFloat(aDefault.g) + " " +
                   ShortFloat(aDefault.b) + " " + ShortFloat(aDefault.a),
               asDescription);
    }

    void iMaterialType::AddVarString(const tString& asName, const tString& asDefault,
                                     const tString& asDescription)
    {
        AddVar(asName, eVariableType_String, asDefault, asDescription);
    }

    // The default is kept as the name of a choice, not as an index, and is not checked against
    // avEnumValues.
    void iMaterialType::AddVarEnum(const tString& asName, const tString& asDefault,
                                   const tStringVec& avEnumValues, const tString& asDescription)
    {
        AddVar(asName, eVariableType_Enum, asDefault, asDescription, avEnumValues);
    }
} // namespace vyr
