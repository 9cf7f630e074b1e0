/*
 * Supplies the renderer with the shader program, texture and per-material data for decals, which
 * get a program in the Diffuse mode alone. LoadData registers the shader pair and its one optional
 * feature with the program manager, so it has to run before GetGpuProgram asks for a program.
 * Whether a material has UV animation decides three things: which program is chosen, whether the
 * material is flagged as having specifics, and whether the UV matrix is sent. Those three tests
 * must stay in agreement.
 */
#include "graphics/MaterialType_Decal.h"

#include "graphics/GpuProgram.h"
#include "graphics/Material.h"
#include "graphics/ProgramComboManager.h"
#include "graphics/ShaderTextureUnits.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    namespace
    {
        // An entry's position gives its bit in the feature mask: entry 0 answers to
        // kUvAnimationBit, 1 << 0 = 1. Add new entries at the end and raise kDiffuseFeatureNum
        // with them, or the existing bits change meaning.
        const cProgramComboFeature vDiffuseFeatureVec[] = {
            cProgramComboFeature("UseUvAnimation", eProgramComboStage_Vertex, 0),
        };
        const int kDiffuseFeatureNum = 1;
        const int kUvAnimationBit = 1;

        // The render mode value doubles as the row in the program manager. Setup, variable ids,
        // generation and destruction must all use the same row to reach the same programs.
        const int kDiffuseRow = eMaterialRenderMode_Diffuse;
        const int kVar_a_mtxUV = 0;
    } // namespace

    cMaterialType_Decal::cMaterialType_Decal(cGraphics* apGraphics, cResources* apResources)
        : iMaterialType(apGraphics, apResources)
    {
        mbIsTranslucent = true;
        mbIsDecal = true;
        mbHasTypeSpecifics[eMaterialRenderMode_Diffuse] = true;

        AddUsedTexture(eMaterialTexture_Diffuse);
    }

    cMaterialType_Decal::~cMaterialType_Decal() {}

    void cMaterialType_Decal::LoadData()
    {
        if (mpProgramManager == nullptr)
            return;
        cParserVarContainer defines;
        // These defines belong to the whole row, so they hold for each decal program;
        // UseUvAnimation is instead switched per material through the mask.
        defines.Add("UseUv", tString());
        defines.Add("UseColor", tString());
        mpProgramManager->SetupGenerateProgramData(kDiffuseRow, "Diffuse", "deferred_base_vtx.glsl",
                                                   "deferred_decal_frag.glsl", vDiffuseFeatureVec,
                                                   kDiffuseFeatureNum, defines);
        mpProgramManager->AddGenerateProgramVariableId("a_mtxUV", kVar_a_mtxUV, kDiffuseRow);
    }

    void cMaterialType_Decal::DestroyData()
    {
        if (mpProgramManager == nullptr)
            return;
        mpProgramManager->DestroyShadersAndPrograms();
    }

    iGpuProgram* cMaterialType_Decal::GetGpuProgram(cMaterial* apMaterial,
                                                    eMaterialRenderMode aMode, char acVariant)
    {
        (void)acVariant;
        if (apMaterial == nullptr || aMode != eMaterialRenderMode_Diffuse ||
            mpProgramManager == nullptr)
            return nullptr;
        // An animated decal asks for mask 1, a still one for mask 0.
        return mpProgramManager->GenerateProgram(
            kDiffuseRow, apMaterial->HasUvAnimation() ? kUvAnimationBit : 0);
    }

    void cMaterialType_Decal::DestroyProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                             iGpuProgram* apProgram, char acVariant)
    {
        // Only Diffuse ever gets a program.
        (void)apMaterial;
        (void)aMode;
        (void)acVariant;
        if (apProgram && mpProgramManager)
            mpProgramManager->DestroyGeneratedProgram(kDiffuseRow, apProgram);
    }

    iTexture* cMaterialType_Decal::GetTextureForUnit(cMaterial* apMaterial,
                                                     eMaterialRenderMode aMode, int alUnit)
    {
        if (apMaterial == nullptr || aMode != eMaterialRenderMode_Diffuse ||
            alUnit != eDecalUnit_Diffuse)
            return nullptr;
        return apMaterial->GetTexture(eMaterialTexture_Diffuse);
    }

    void cMaterialType_Decal::CompileMaterialSpecifics(cMaterial* apMaterial)
    {
        // The UV matrix is the only value SetupMaterialSpecificData sends, so a decal without
        // animation has nothing to flag.
        if (apMaterial->HasUvAnimation())
            apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_Diffuse, true);
    }

    void cMaterialType_Decal::SetupTypeSpecificData(eMaterialRenderMode aMode,
                                                    iGpuProgram* apProgram, iRenderer* apRenderer)
    {
        (void)aMode;
        (void)apProgram;
        (void)apRenderer;
    }

    void cMaterialType_Decal::SetupMaterialSpecificData(eMaterialRenderMode aMode,
                                                        iGpuProgram* apProgram,
                                                        cMaterial* apMaterial,
                                                        iRenderer* apRenderer)
    {
        (void)apRenderer;
        // Repeats the condition that set kUvAnimationBit, so the matrix goes only to a program
        // generated with UseUvAnimation.
        if (aMode == eMaterialRenderMode_Diffuse && apProgram && apMaterial &&
            apMaterial->HasUvAnimation())
            apProgram->SetMatrixf(kVar_a_mtxUV, apMaterial->GetUvMatrix());
    }

    void cMaterialType_Decal::SetupObjectSpecificData(eMaterialRenderMode aMode,
                                                      iGpuProgram* apProgram, iRenderable* apObject,
                                                      iRenderer* apRenderer)
    {
        (void)aMode;
        (void)apProgram;
        (void)apObject;
        (void)apRenderer;
    }

    iMaterialVars* cMaterialType_Decal::CreateSpecificVariables()
    {
        return new cMaterialType_Decal_Vars();
    }

    void cMaterialType_Decal::LoadVariables(cMaterial* apMaterial, cResourceVarsObject* apVars)
    {
        (void)apVars;
        // Fills an empty slot only, so loading a second time keeps the object already there.
        // Decals read nothing from apVars, and GetVariableValues accordingly writes nothing back.
        if (apMaterial && apMaterial->GetVars() == nullptr)
            apMaterial->SetVars(CreateSpecificVariables());
    }

    void cMaterialType_Decal::GetVariableValues(cMaterial* apMaterial, cResourceVarsObject* apVars)
    {
        (void)apMaterial;
        (void)apVars;
    }
} // namespace vyr
