#pragma once
// Base of the shading models ("material types"). A material holds one type; the type decides
// which GPU program and which textures the material uses in each render pass, uploads the
// program variables before drawing, and creates and reads the material's type-specific
// variables. Tools see those variables as a list of user variables.
#include <cstddef>
#include <set>
#include <vector>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cMaterial;
    class cProgramComboManager;
    class cResources;
    class cResourceVarsObject;
    class iGpuProgram;
    class iRenderable;
    class iRenderer;
    class iTexture;

    // The texture kinds of a material, indices of its texture table.
    enum eMaterialTexture
    {
        eMaterialTexture_Diffuse = 0,
        eMaterialTexture_NMap = 1,
        eMaterialTexture_Specular = 2,
        eMaterialTexture_Alpha = 3,
        eMaterialTexture_Height = 4,
        eMaterialTexture_Illumination = 5,
        eMaterialTexture_CubeMap = 6,
        eMaterialTexture_DissolveAlpha = 7,
        eMaterialTexture_CubeMapAlpha = 8,
        eMaterialTexture_LastEnum = 9
    };

    // The render passes; every per-pass table has eMaterialRenderMode_LastEnum entries.
    enum eMaterialRenderMode
    {
        // Depth of fully visible objects.
        eMaterialRenderMode_Z = 0,
        // Depth of objects whose coverage is below 1.
        eMaterialRenderMode_Z_Dissolve = 1,
        // G-buffer of solid objects, colour of translucent ones.
        eMaterialRenderMode_Diffuse = 2,
        eMaterialRenderMode_DiffuseFog = 3,
        // No pass selects it.
        eMaterialRenderMode_Reserved = 4,
        eMaterialRenderMode_Illumination = 5,
        eMaterialRenderMode_IlluminationFog = 6,
        eMaterialRenderMode_LastEnum = 7
    };

    enum eVariableType
    {
        eVariableType_Int = 0,
        eVariableType_Float = 1,
        eVariableType_Vec2 = 2,
        eVariableType_Vec3 = 3,
        eVariableType_Color = 4,
        eVariableType_String = 5,
        eVariableType_Enum = 6,
        eVariableType_Bool = 7,
        eVariableType_LastEnum = 8
    };

    // A type-specific variable as tools see it: the name a material file uses, its kind, the
    // default as text and a help text.
    class cMaterialUserVariable
    {
    public:
        tString msName;
        eVariableType mType = eVariableType_Int;
        tString msValue;
        tString msDescription;
        // The allowed words of an Enum variable.
        tStringVec mvEnumValues;
    };

    typedef std::vector<cMaterialUserVariable> tMaterialUserVariableVec;
    typedef std::vector<eMaterialTexture> tMaterialTextureTypeVec;

    // The per-material variable record a type creates; the material owns it.
    class iMaterialVars
    {
    public:
        virtual ~iMaterialVars() {}
    };

    template <class VARS> struct cMaterialVarRow;

    class iMaterialType
    {
    public:
        // Neither module is owned; either may be null (the blank type has neither).
        iMaterialType(cGraphics* apGraphics, cResources* apResources);
        // The materials still holding this type lose it (and the programs it made) first.
        virtual ~iMaterialType();

        iMaterialType(const iMaterialType&) = delete;
        iMaterialType& operator=(const iMaterialType&) = delete;

        //------------------------------------------------------------------
        // Slots every type answers

        // Gives back a program GetGpuProgram returned.
        virtual void DestroyProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                    iGpuProgram* apProgram, char acVariant) = 0;
        virtual bool SupportsHWSkinning() = 0;
        // The texture for unit 0..7 in the pass, or null.
        virtual iTexture* GetTextureForUnit(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                            int alUnit) = 0;
        // Null when the type draws nothing in the pass.
        virtual iGpuProgram* GetGpuProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                           char acVariant) = 0;
        // Variables shared by every material of the type, of one material, of one object.
        virtual void SetupTypeSpecificData(eMaterialRenderMode aMode, iGpuProgram* apProgram,
                                           iRenderer* apRenderer) = 0;
        virtual void SetupMaterialSpecificData(eMaterialRenderMode aMode, iGpuProgram* apProgram,
                                               cMaterial* apMaterial, iRenderer* apRenderer) = 0;
        virtual void SetupObjectSpecificData(eMaterialRenderMode aMode, iGpuProgram* apProgram,
                                             iRenderable* apObject, iRenderer* apRenderer) = 0;
        // Programs, setup rows and textures of the type; DestroyData frees them.
        virtual void LoadData() = 0;
        virtual void DestroyData() = 0;
        // A new record, owned by the material that asked.
        virtual iMaterialVars* CreateSpecificVariables() = 0;
        virtual void LoadVariables(cMaterial* apMaterial, cResourceVarsObject* apVars) = 0;
        virtual void GetVariableValues(cMaterial* apMaterial, cResourceVarsObject* apVars) = 0;
        // Last step of cMaterial::Compile: the material's per-pass flags.
        virtual void CompileMaterialSpecifics(cMaterial* apMaterial) = 0;

        //------------------------------------------------------------------

        // The name the type is registered under.
        void SetName(const tString& asName);
        const tString& GetName() const { return msName; }

        // DestroyData, then LoadData. Every compiled material of the type hands its programs
        // back before and is compiled again after, so none keeps a program that was freed.
        void Reload();

        bool IsTranslucent() const { return mbIsTranslucent; }
        bool IsDecal() const { return mbIsDecal; }
        // False for a mode out of range.
        bool HasTypeSpecifics(eMaterialRenderMode aMode) const;

        // The kinds the material file loader reads, in this order.
        const tMaterialTextureTypeVec& GetUsedTextures() const { return mvUsedTextures; }

        // Exact, case-sensitive name; null when absent.
        cMaterialUserVariable* GetUserVariable(const tString& asName);
        // Null for an index out of range.
        cMaterialUserVariable* GetUserVariable(int alIndex);
        int GetUserVariableNum() const { return static_cast<int>(mvUserVariables.size()); }

        // The type's own program combination manager, owned; null without one.
        cProgramComboManager* GetProgramManager() const { return mpProgramManager; }
        cGraphics* GetGraphics() const { return mpGraphics; }
        cResources* GetResources() const { return mpResources; }

        // The materials that currently hold this type.
        const std::set<cMaterial*>& GetMaterials() const { return msetMaterials; }

    protected:
        void AddUsedTexture(eMaterialTexture aType) { mvUsedTextures.push_back(aType); }

        void AddVar(const tString& asName, eVariableType aType, const tString& asValue,
                    const tString& asDescription = "",
                    const tStringVec& avEnumValues = tStringVec());
        void AddVarBool(const tString& asName, bool abDefault, const tString& asDescription = "");
        void AddVarInt(const tString& asName, int alDefault, const tString& asDescription = "");
        void AddVarFloat(const tString& asName, float afDefault, const tString& asDescription = "");
        void AddVarVec2(const tString& asName, const cVector2f& avDefault,
                        const tString& asDescription = "");
        void AddVarVec3(const tString& asName, const cVector3f& avDefault,
                        const tString& asDescription = "");
        void AddVarColor(const tString& asName, const cColor& aDefault,
                         const tString& asDescription = "");
        void AddVarString(const tString& asName, const tString& asDefault,
                          const tString& asDescription = "");
        void AddVarEnum(const tString& asName, const tString& asDefault,
                        const tStringVec& avEnumValues, const tString& asDescription = "");
        // Declares every row of the type's table (graphics/MaterialVarTable.h) in its order.
        template <class VARS, size_t N> void AddVars(const cMaterialVarRow<VARS> (&aTable)[N])
        {
            for (const cMaterialVarRow<VARS>& row : aTable)
            {
                if (row.mpFloat != nullptr)
                    AddVarFloat(row.mpName, row.mfDefault, row.mpDescription);
                else
                    AddVarBool(row.mpName, row.mfDefault != 0, row.mpDescription);
            }
        }

        cGraphics* mpGraphics;
        cResources* mpResources;
        tString msName;
        bool mbIsTranslucent;
        bool mbIsDecal;
        bool mbHasTypeSpecifics[eMaterialRenderMode_LastEnum];
        tMaterialTextureTypeVec mvUsedTextures;
        tMaterialUserVariableVec mvUserVariables;
        cProgramComboManager* mpProgramManager;

    private:
        // cMaterial::SetType keeps this set; Reload and the destructor walk it.
        friend class cMaterial;
        std::set<cMaterial*> msetMaterials;
    };
} // namespace vyr
