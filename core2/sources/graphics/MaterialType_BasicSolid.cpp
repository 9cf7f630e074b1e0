/*
 * Picks and feeds the GPU programs that draw solid materials in the depth, dissolve, diffuse and
 * illumination render modes. The base class keeps one depth row that the solid types share, held
 * in the program manager of whichever type loads first and reached through static members, while
 * the diffuse type sets up its own diffuse and illumination rows. A material's textures, UV
 * animation and variables become a feature mask, the mask selects a generated program, and the
 * Setup methods upload the values that program reads. LoadData must run before programs are
 * requested, since it registers the rows and variable ids.
 */
#include "graphics/MaterialType_BasicSolid.h"

#include "graphics/Graphics.h"
#include "graphics/GpuProgram.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialVarTable.h"
#include "graphics/ProgramComboManager.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/RendererDeferred.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/Texture.h"
#include "math/Frustum.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    namespace
    {
        // Rows of the program managers; each row number is the render mode it serves.
        constexpr int kRowZ = eMaterialRenderMode_Z;
        // GetGpuProgram and DestroyProgram pass the render mode itself as the row for everything
        // but depth, so this row and the illumination row must stay equal to their enum values.
        constexpr int kRowDiffuse = eMaterialRenderMode_Diffuse;
        constexpr int kRowIllum = eMaterialRenderMode_Illumination;

        // Variable ids; 2 is the UV matrix in every solid row.
        constexpr int kVarInvFarPlane = 0;
        constexpr int kVarHeightMapScaleAndBias = 1;
        // SetupMaterialSpecificData uploads the UV matrix through this one id before it looks at
        // which mode is drawn. A row that registered a_mtxUV under another number would have a
        // different variable overwritten.
        constexpr int kVarUvMatrix = 2;
        constexpr int kVarColorMul = 3;
        // Registered on the depth row only. The plain depth mode shares that row, but
        // SetupObjectSpecificData uploads the amount just for the dissolve mode.
        constexpr int kVarDissolveAmount = 4;
        constexpr int kVarFrenselBiasPow = 5;
        constexpr int kVarInvViewRotation = 6;

        // Serves both depth modes. The entries carry no bit of their own, so their position is
        // what ties them to the eSolidZFeature bits that GetFeatureMask returns; keep both in the
        // same order.
        const cProgramComboFeature vZFeatureVec[kSolidZFeatureNum] = {
            cProgramComboFeature("UseAlphaMap", eProgramComboStage_Fragment, 0),
            cProgramComboFeature("UseUvAnimation", eProgramComboStage_Vertex, 0),
            cProgramComboFeature("UseDissolve", eProgramComboStage_Fragment, 0),
            cProgramComboFeature("UseDissolveAlphaMap", eProgramComboStage_Fragment, 0),
            cProgramComboFeature("UseAlphaUseDissolveFilter", eProgramComboStage_Fragment, 0),
        };

        const int kBothStages = eProgramComboStage_Vertex | eProgramComboStage_Fragment;

        // Switched by the bits of the Diffuse case in GetFeatureMask, again by position.
        // UseCubeMapAlpha is requested only together with UseEnvMap.
        const cProgramComboFeature vDiffuseFeatureVec[kSolidDiffuseFeatureNum] = {
            cProgramComboFeature("UseNormalMapping", kBothStages, 0),
            cProgramComboFeature("UseSpecular", eProgramComboStage_Fragment, 0),
            cProgramComboFeature("UseParallax", kBothStages, 1),
            cProgramComboFeature("UseUvAnimation", eProgramComboStage_Vertex, 0),
            cProgramComboFeature("UseSkeleton", eProgramComboStage_Vertex, 0),
            cProgramComboFeature("UseEnvMap", kBothStages, 0),
            cProgramComboFeature("UseCubeMapAlpha", eProgramComboStage_Fragment, 0),
        };

        const cProgramComboFeature vIllumFeatureVec[kSolidIllumFeatureNum] = {
            cProgramComboFeature("UseUvAnimation", eProgramComboStage_Vertex, 0),
            cProgramComboFeature("UseSkeleton", eProgramComboStage_Vertex, 0),
        };

        // Feature bits, compile flags and uploads are all derived from this one test, which keeps
        // them in agreement about what a material has.
        bool Has(cMaterial* apMaterial, eMaterialTexture aType)
        {
            return apMaterial->GetTexture(aType) != nullptr;
        }

        // Lists the modes whose rows register the UV matrix. SetupMaterialSpecificData turns other
        // modes away, as the variable ids used here mean nothing to their programs.
        bool IsSolidMode(eMaterialRenderMode aMode)
        {
            return aMode == eMaterialRenderMode_Z || aMode == eMaterialRenderMode_Z_Dissolve ||
                   aMode == eMaterialRenderMode_Diffuse ||
                   aMode == eMaterialRenderMode_Illumination;
        }

        typedef cMaterialType_SolidDiffuse_Vars tSolidVars;
        // The constructor declares from this table, LoadVariables reads with it and
        // GetVariableValues writes with it, so a new variable needs only its field and a row here.
        // The names link the fields to stored values, so even the spelling "Frensel" has to stay.
        const cMaterialVarRow<tSolidVars> kSolidDiffuseVars[] = {
            // name, field, declared default, load default, description
            // The stored material files were tuned against 0.1 when they leave the scale out.
            MaterialVarFloat("HeightMapScale", &tSolidVars::mfHeightMapScale, 0.05f, 0.1f),
            MaterialVarFloat("HeightMapBias", &tSolidVars::mfHeightMapBias, 0, 0),
            MaterialVarFloat("FrenselBias", &tSolidVars::mfFrenselBias, 0.2f, 0.2f,
                             "Bias for Fresnel term. values: 0-1. Higher means that more of "
                             "reflection is seen when looking straight at object."),
            MaterialVarFloat("FrenselPow", &tSolidVars::mfFrenselPow, 8, 8,
                             "The higher the 'sharper' the reflection is, meaning that it is only "
                             "clearly seen at sharp angles."),
            MaterialVarBool("AlphaDissolveFilter", &tSolidVars::mbAlphaDissolveFilter, false, false,
                            "If alpha values between 0 and 1 should be used and dissolve the "
                            "texture. This can be useful for things like hair.")};
    } // namespace

    //////////////////////////////////////////////////////////////////////////
    // Solid base
    //////////////////////////////////////////////////////////////////////////

    bool iMaterialType_SolidBase::mbGlobalDataCreated = false;
    // Borrowed, not owned: it points at the mpProgramManager of the type that defined the depth
    // row. DestroyData leaves it set, and the destructor of that type resets it.
    cProgramComboManager* iMaterialType_SolidBase::mpGlobalProgramManager = nullptr;
    // Written into the diffuse row as a define when LoadSpecificData runs, so a later change does
    // not reach the row until the data is loaded again.
    float iMaterialType_SolidBase::mfVirtualPositionAddScale = 0.03f;

    iMaterialType_SolidBase::iMaterialType_SolidBase(cGraphics* apGraphics, cResources* apResources)
        : iMaterialType(apGraphics, apResources), mbIsGlobalDataCreator(false),
          mpDissolveTexture(nullptr)
    {
    }

    // Runs before the iMaterialType part is destroyed, so mpProgramManager can still be compared
    // here. A type that did not supply the shared manager leaves the static members alone.
    iMaterialType_SolidBase::~iMaterialType_SolidBase()
    {
        // The shared depth row dies with this manager: the next solid type to load must define
        // it anew rather than use a deleted manager.
        if (mpProgramManager != nullptr && mpGlobalProgramManager == mpProgramManager)
        {
            mpGlobalProgramManager = nullptr;
            mbGlobalDataCreated = false;
        }
    }

    const cProgramComboFeature* iMaterialType_SolidBase::GetZFeatures()
    {
        return vZFeatureVec;
    }

    // The first solid type to get here with a program manager defines the depth row and becomes
    // its creator. When a second type loads after it, the guard returns early and that type
    // requests its depth programs from the first one's manager.
    void iMaterialType_SolidBase::CreateGlobalPrograms()
    {
        // With no manager the method leaves before the flag is set, so a type that loads later can
        // still define the row.
        if (mbGlobalDataCreated || mpProgramManager == nullptr)
            return;
        mbGlobalDataCreated = true;
        mbIsGlobalDataCreator = true;

        cParserVarContainer defines;
        // Defines hold for the whole row, whatever the mask. UVs are therefore on in each depth
        // program, while the entries of vZFeatureVec are switched per material.
        defines.Add("UseUv", "");
        mpProgramManager->SetupGenerateProgramData(kRowZ, "Z", "deferred_base_vtx.glsl",
                                                   "deferred_base_frag.glsl", vZFeatureVec,
                                                   kSolidZFeatureNum, defines);
        mpProgramManager->AddGenerateProgramVariableId("a_mtxUV", kVarUvMatrix, kRowZ);
        mpProgramManager->AddGenerateProgramVariableId("afDissolveAmount", kVarDissolveAmount,
                                                       kRowZ);
        mpGlobalProgramManager = mpProgramManager;
    }

    // LoadSpecificData is the hook where a derived type adds its rows. It runs last, when the
    // shared depth row has been offered and the dissolve texture requested.
    void iMaterialType_SolidBase::LoadData()
    {
        CreateGlobalPrograms();

        // A second LoadData without DestroyData keeps the one user it already holds.
        if (mpDissolveTexture == nullptr && mpResources != nullptr &&
            mpResources->GetTextureManager() != nullptr)
        {
            // The use taken here is given back by Destroy in DestroyData, one for one. Each type
            // instance holds its own.
            mpDissolveTexture = mpResources->GetTextureManager()->Create2D(
                "core_dissolve.tga", true, eTextureType_2D, eTextureUsage_Normal, 0);
        }

        LoadSpecificData();
    }

    // Gives back what LoadData took. The texture pointer and the creator flag are reset once
    // handled, so a second call skips both blocks and does not release the texture twice.
    void iMaterialType_SolidBase::DestroyData()
    {
        if (mpDissolveTexture != nullptr)
        {
            mpResources->GetTextureManager()->Destroy(mpDissolveTexture);
            mpDissolveTexture = nullptr;
        }

        // Only the type that defined the depth row may reopen it. If another type cleared the
        // flag, the next load would define the row again in a second manager while the first one
        // still serves it.
        if (mbIsGlobalDataCreator)
        {
            mbGlobalDataCreated = false;
            mbIsGlobalDataCreator = false;
        }

        // The manager object itself is kept, so a later LoadData can set up its rows again.
        if (mpProgramManager != nullptr)
            mpProgramManager->DestroyShadersAndPrograms();
    }

    void iMaterialType_SolidBase::DestroyProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                                 iGpuProgram* apProgram, char acVariant)
    {
        (void)apMaterial;
        (void)acVariant;
        // A program has to go back to the manager that generated it, so this choice mirrors
        // GetGpuProgram: both depth modes use the Z row of the shared manager, the others use this
        // type's own manager with the mode as row.
        if (aMode == eMaterialRenderMode_Z || aMode == eMaterialRenderMode_Z_Dissolve)
        {
            if (mpGlobalProgramManager != nullptr)
                mpGlobalProgramManager->DestroyGeneratedProgram(kRowZ, apProgram);
        }
        else if (mpProgramManager != nullptr)
        {
            mpProgramManager->DestroyGeneratedProgram(aMode, apProgram);
        }
    }

    void iMaterialType_SolidBase::CompileMaterialSpecifics(cMaterial* apMaterial)
    {
        // Only the presence of an alpha texture counts, not its content: a map that is opaque
        // throughout still makes the material Trans.
        apMaterial->SetAlphaMode(Has(apMaterial, eMaterialTexture_Alpha)
                                     ? eMaterialAlphaMode_Trans
                                     : eMaterialAlphaMode_Solid);
        CompileSolidSpecifics(apMaterial);
    }

    //////////////////////////////////////////////////////////////////////////
    // Solid diffuse
    //////////////////////////////////////////////////////////////////////////

    cMaterialType_SolidDiffuse::cMaterialType_SolidDiffuse(cGraphics* apGraphics,
                                                           cResources* apResources)
        : iMaterialType_SolidBase(apGraphics, apResources)
    {
        // GetTextureForUnit and GetFeatureMask ask for exactly these texture types. One that is
        // newly used there has to be declared here as well.
        AddUsedTexture(eMaterialTexture_Diffuse);
        AddUsedTexture(eMaterialTexture_NMap);
        AddUsedTexture(eMaterialTexture_Alpha);
        AddUsedTexture(eMaterialTexture_Specular);
        AddUsedTexture(eMaterialTexture_Height);
        AddUsedTexture(eMaterialTexture_Illumination);
        AddUsedTexture(eMaterialTexture_DissolveAlpha);
        AddUsedTexture(eMaterialTexture_CubeMap);
        AddUsedTexture(eMaterialTexture_CubeMapAlpha);

        // Matches SetupTypeSpecificData, which uploads a value in the Diffuse mode and returns at
        // once in the others.
        mbHasTypeSpecifics[eMaterialRenderMode_Diffuse] = true;

        AddVars(kSolidDiffuseVars);
    }

    cMaterialType_SolidDiffuse::~cMaterialType_SolidDiffuse() {}

    const cProgramComboFeature* cMaterialType_SolidDiffuse::GetDiffuseFeatures()
    {
        return vDiffuseFeatureVec;
    }

    const cProgramComboFeature* cMaterialType_SolidDiffuse::GetIllumFeatures()
    {
        return vIllumFeatureVec;
    }

    // Sets up the diffuse and illumination rows. Renderer settings become defines at this point,
    // so a change to the G-buffer format, the number of targets or the parallax quality reaches
    // the diffuse row only when the data is loaded again.
    void cMaterialType_SolidDiffuse::LoadSpecificData()
    {
        if (mpProgramManager == nullptr)
            return;

        cParserVarContainer defines;
        defines.Add("UseUv", "");
        defines.Add("UseNormals", "");
        defines.Add("UseDepth", "");
        defines.Add("VirtualPositionAddScale", mfVirtualPositionAddScale);
        // Type 0 selects the 32-bit layout and any other value the 64-bit one. The fragment
        // program has to write the layout that the renderer's targets really have.
        defines.Add(cRendererDeferred::mGBufferType != 0 ? "Deferred_64bit" : "Deferred_32bit", "");
        // Exactly 4 textures give RenderTargets_4; any other count is treated as 3.
        defines.Add(cRendererDeferred::mlNumOfGBufferTextures == 4 ? "RenderTargets_4"
                                                                   : "RenderTargets_3",
                    "");
        // Relief parallax needs a non-zero quality setting and shader model 3. If either is
        // lacking, or there is no graphics object to ask, the simple method is taken. The null
        // tests must stay in front of GetCaps, which is called through both pointers.
        bool bRelief = iRenderer::mParallaxQuality != 0 && mpGraphics != nullptr &&
                       mpGraphics->GetLowLevel() != nullptr &&
                       mpGraphics->GetLowLevel()->GetCaps(eGraphicCaps_ShaderModel_3) != 0;
        defines.Add(bRelief ? "ParallaxMethod_Relief" : "ParallaxMethod_Simple", "");

        mpProgramManager->SetupGenerateProgramData(
            kRowDiffuse, "Diffuse", "deferred_base_vtx.glsl", "deferred_gbuffer_solid_frag.glsl",
            vDiffuseFeatureVec, kSolidDiffuseFeatureNum, defines);

        // Drops the G-buffer and parallax defines, which belong to the diffuse row. Without this
        // they would be passed on to the illumination row too.
        defines.Clear();
        defines.Add("UseUv", "");
        mpProgramManager->SetupGenerateProgramData(
            kRowIllum, "Illum", "deferred_base_vtx.glsl", "deferred_illumination_frag.glsl",
            vIllumFeatureVec, kSolidIllumFeatureNum, defines);

        // Ids are registered per row and must be the same constants that the Setup methods pass to
        // SetFloat, SetVec2f and SetMatrixf.
        mpProgramManager->AddGenerateProgramVariableId("afInvFarPlane", kVarInvFarPlane,
                                                       kRowDiffuse);
        mpProgramManager->AddGenerateProgramVariableId("avHeightMapScaleAndBias",
                                                       kVarHeightMapScaleAndBias, kRowDiffuse);
        mpProgramManager->AddGenerateProgramVariableId("a_mtxUV", kVarUvMatrix, kRowDiffuse);
        mpProgramManager->AddGenerateProgramVariableId("avFrenselBiasPow", kVarFrenselBiasPow,
                                                       kRowDiffuse);
        mpProgramManager->AddGenerateProgramVariableId("a_mtxInvViewRotation", kVarInvViewRotation,
                                                       kRowDiffuse);

        mpProgramManager->AddGenerateProgramVariableId("a_mtxUV", kVarUvMatrix, kRowIllum);
        mpProgramManager->AddGenerateProgramVariableId("afColorMul", kVarColorMul, kRowIllum);
    }

    //------------------------------------------------------------------

    cMaterialType_SolidDiffuse_Vars* cMaterialType_SolidDiffuse::GetSolidVars(cMaterial* apMaterial)
    {
        // The cast gives null both when the material has no variables and when they belong to
        // another material type, so callers must test the result.
        return dynamic_cast<cMaterialType_SolidDiffuse_Vars*>(apMaterial->GetVars());
    }

    // A height map alone is not enough, since the renderer setting can turn parallax off for all
    // materials. The feature mask, the compile flag and the upload share this test, so a program
    // that reads the scale and bias also gets them.
    bool cMaterialType_SolidDiffuse::UsesParallax(cMaterial* apMaterial)
    {
        return Has(apMaterial, eMaterialTexture_Height) && iRenderer::mbParallaxEnabled;
    }

    int cMaterialType_SolidDiffuse::GetFeatureMask(cMaterial* apMaterial,
                                                   eMaterialRenderMode aMode) const
    {
        // The mask gets one bit for each feature the material needs in this mode. Zero is a valid
        // answer, the plain program with nothing switched on, which is why an unsupported mode is
        // reported as -1. The material must not be null.
        const cMaterialType_SolidDiffuse_Vars* pVars = GetSolidVars(apMaterial);
        const bool bDissolveFilter = pVars != nullptr && pVars->mbAlphaDissolveFilter;
        const bool bUvAnim = apMaterial->HasUvAnimation();

        int lMask = 0;
        switch (aMode)
        {
        // Both depth modes share one row and differ by mask. A material with an alpha map and UV
        // animation asks for AlphaMap | UvAnimation in Z, and for the same bits plus Dissolve in
        // Z_Dissolve.
        case eMaterialRenderMode_Z:
        case eMaterialRenderMode_Z_Dissolve:
            if (Has(apMaterial, eMaterialTexture_Alpha))
                lMask |= eSolidZFeature_AlphaMap;
            if (bUvAnim)
                lMask |= eSolidZFeature_UvAnimation;
            if (bDissolveFilter)
                lMask |= eSolidZFeature_AlphaUseDissolveFilter;
            if (aMode == eMaterialRenderMode_Z_Dissolve)
            {
                lMask |= eSolidZFeature_Dissolve;
                // GetTextureForUnit supplies this map only in the dissolve mode, so the bit must
                // not be set outside this branch.
                if (Has(apMaterial, eMaterialTexture_DissolveAlpha))
                    lMask |= eSolidZFeature_DissolveAlphaMap;
            }
            return lMask;

        case eMaterialRenderMode_Diffuse:
            if (Has(apMaterial, eMaterialTexture_NMap))
                lMask |= eSolidDiffuseFeature_NormalMapping;
            if (Has(apMaterial, eMaterialTexture_Specular))
                lMask |= eSolidDiffuseFeature_Specular;
            if (UsesParallax(apMaterial))
                lMask |= eSolidDiffuseFeature_Parallax;
            if (bUvAnim)
                lMask |= eSolidDiffuseFeature_UvAnimation;
            if (Has(apMaterial, eMaterialTexture_CubeMap))
            {
                // A cube map alpha texture counts only beside a cube map. A material with a normal
                // map and a cube map alpha, but no cube map, gets NormalMapping alone.
                lMask |= eSolidDiffuseFeature_EnvMap;
                if (Has(apMaterial, eMaterialTexture_CubeMapAlpha))
                    lMask |= eSolidDiffuseFeature_CubeMapAlpha;
            }
            return lMask;

        case eMaterialRenderMode_Illumination:
            return bUvAnim ? eSolidIllumFeature_UvAnimation : 0;

        default:
            return -1;
        }
    }

    iGpuProgram* cMaterialType_SolidDiffuse::GetGpuProgram(cMaterial* apMaterial,
                                                           eMaterialRenderMode aMode,
                                                           char acVariant)
    {
        (void)acVariant;
        const int lMask = GetFeatureMask(apMaterial, aMode);
        // Only a negative mask means that there is no program. Testing for zero here would drop
        // the materials that use no feature at all.
        if (lMask < 0)
            return nullptr;

        if (aMode == eMaterialRenderMode_Z || aMode == eMaterialRenderMode_Z_Dissolve)
        {
            // The shared manager is null until a solid type has run CreateGlobalPrograms, and
            // depth requests before that get no program.
            return mpGlobalProgramManager ? mpGlobalProgramManager->GenerateProgram(kRowZ, lMask)
                                          : nullptr;
        }
        // Diffuse and Illumination are the only modes that get this far, and both are valid row
        // numbers of this type's manager.
        return mpProgramManager ? mpProgramManager->GenerateProgram(aMode, lMask) : nullptr;
    }

    iTexture* cMaterialType_SolidDiffuse::GetTextureForUnit(cMaterial* apMaterial,
                                                            eMaterialRenderMode aMode, int alUnit)
    {
        // Each mode compares alUnit with its own set of unit names, so the same number can stand
        // for different textures in different modes.
        switch (aMode)
        {
        case eMaterialRenderMode_Z:
        case eMaterialRenderMode_Z_Dissolve:
            if (alUnit == eDeferredBaseUnit_Alpha)
                return apMaterial->GetTexture(eMaterialTexture_Alpha);
            // Returned in plain Z too, where the AlphaUseDissolveFilter feature can be on without
            // Dissolve.
            if (alUnit == eDeferredBaseUnit_Dissolve)
                return mpDissolveTexture;
            if (alUnit == eDeferredBaseUnit_DissolveAlpha &&
                aMode == eMaterialRenderMode_Z_Dissolve)
                return apMaterial->GetTexture(eMaterialTexture_DissolveAlpha);
            return nullptr;

        case eMaterialRenderMode_Diffuse:
            switch (alUnit)
            {
            case eGBufferSolidUnit_Diffuse:
                return apMaterial->GetTexture(eMaterialTexture_Diffuse);
            case eGBufferSolidUnit_Normal:
                return apMaterial->GetTexture(eMaterialTexture_NMap);
            case eGBufferSolidUnit_Specular:
                return apMaterial->GetTexture(eMaterialTexture_Specular);
            case eGBufferSolidUnit_Height:
                return apMaterial->GetTexture(eMaterialTexture_Height);
            case eGBufferSolidUnit_Env:
                return apMaterial->GetTexture(eMaterialTexture_CubeMap);
            case eGBufferSolidUnit_EnvAlpha:
                return apMaterial->GetTexture(eMaterialTexture_CubeMapAlpha);
            default:
                return nullptr;
            }

        case eMaterialRenderMode_Illumination:
            return alUnit == eDeferredIlluminationUnit_Illumination
                       ? apMaterial->GetTexture(eMaterialTexture_Illumination)
                       : nullptr;

        default:
            return nullptr;
        }
    }

    void cMaterialType_SolidDiffuse::CompileSolidSpecifics(cMaterial* apMaterial)
    {
        // Coverage is a property of the object, not the material, so the dissolve amount has to be
        // uploaded for each object drawn in this mode.
        apMaterial->SetHasObjectSpecifics(eMaterialRenderMode_Z_Dissolve, true);

        cMaterialType_SolidDiffuse_Vars* pVars = GetSolidVars(apMaterial);
        // Missing variables count as the filter being off, the same reading that GetFeatureMask
        // uses for its filter bit.
        apMaterial->SetUseAlphaDissolveFilter(pVars != nullptr && pVars->mbAlphaDissolveFilter);

        // Every program with the parallax feature reads the scale and bias, so every material
        // using it uploads its own; otherwise it would draw with the values of whichever
        // material last set up the shared program.
        if (UsesParallax(apMaterial))
            apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_Diffuse, true);

        if (apMaterial->HasUvAnimation())
        {
            // The animated UV matrix is a feature in all four modes, so each of them needs the
            // upload in SetupMaterialSpecificData. A mode left out would draw with the matrix of
            // some other material.
            apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_Z, true);
            apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_Z_Dissolve, true);
            apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_Diffuse, true);
            apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_Illumination, true);
        }

        // Reflections need the Fresnel values of this material and the view rotation, which
        // changes with the camera and so cannot be set just once.
        if (Has(apMaterial, eMaterialTexture_CubeMap))
            apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_Diffuse, true);

        // The strength of the glow comes from the object, so it is uploaded per object, and only
        // where there is an illumination texture to scale.
        if (Has(apMaterial, eMaterialTexture_Illumination))
            apMaterial->SetHasObjectSpecifics(eMaterialRenderMode_Illumination, true);
    }

    //------------------------------------------------------------------

    void cMaterialType_SolidDiffuse::SetupTypeSpecificData(eMaterialRenderMode aMode,
                                                           iGpuProgram* apProgram,
                                                           iRenderer* apRenderer)
    {
        if (aMode != eMaterialRenderMode_Diffuse || apProgram == nullptr || apRenderer == nullptr)
            return;
        cFrustum* pFrustum = apRenderer->GetCurrentFrustum();
        if (pFrustum == nullptr || pFrustum->GetFarPlane() <= 0)
            return;
        // A far plane of 100 uploads 0.01. Zero and negative distances are turned away above,
        // which rules out a division by zero; the program then keeps the value it had.
        apProgram->SetFloat(kVarInvFarPlane, 1.0f / pFrustum->GetFarPlane());
    }

    void cMaterialType_SolidDiffuse::SetupMaterialSpecificData(eMaterialRenderMode aMode,
                                                               iGpuProgram* apProgram,
                                                               cMaterial* apMaterial,
                                                               iRenderer* apRenderer)
    {
        if (!IsSolidMode(aMode) || apProgram == nullptr || apMaterial == nullptr)
            return;

        // Comes before the Diffuse test because the depth and illumination modes need the matrix
        // too. Materials without UV animation get programs without that feature, so nothing is
        // sent for them.
        if (apMaterial->HasUvAnimation())
            apProgram->SetMatrixf(kVarUvMatrix, apMaterial->GetUvMatrix());

        if (aMode != eMaterialRenderMode_Diffuse)
            return;

        const cMaterialType_SolidDiffuse_Vars* pVars = GetSolidVars(apMaterial);
        if (pVars == nullptr)
            return;

        if (UsesParallax(apMaterial))
        {
            // Scale goes first, then bias. A material whose file leaves both out sends (0.1, 0),
            // the load defaults.
            apProgram->SetVec2f(kVarHeightMapScaleAndBias, pVars->mfHeightMapScale,
                                pVars->mfHeightMapBias);
        }

        if (Has(apMaterial, eMaterialTexture_CubeMap))
        {
            // Bias goes first, then power; the defaults send (0.2, 8). These do not depend on the
            // camera, so they are uploaded even when there is no frustum.
            apProgram->SetVec2f(kVarFrenselBiasPow, pVars->mfFrenselBias, pVars->mfFrenselPow);

            cFrustum* pFrustum = apRenderer ? apRenderer->GetCurrentFrustum() : nullptr;
            if (pFrustum != nullptr)
            {
                const cMatrixf& mtxView = pFrustum->GetViewMatrix();
                cMatrixf mtxInvRot = cMatrixf::Identity;
                for (int i = 0; i < 3; ++i)
                {
                    // Copies the upper 3x3 block transposed, so element [0][1] is read from [1][0]
                    // of the view matrix. For a pure rotation the transpose is the inverse, and
                    // starting from the identity keeps the camera's translation out of the result.
                    for (int j = 0; j < 3; ++j)
                        mtxInvRot.m[i][j] = mtxView.m[j][i];
                }
                apProgram->SetMatrixf(kVarInvViewRotation, mtxInvRot);
            }
        }
    }

    void cMaterialType_SolidDiffuse::SetupObjectSpecificData(eMaterialRenderMode aMode,
                                                             iGpuProgram* apProgram,
                                                             iRenderable* apObject,
                                                             iRenderer* apRenderer)
    {
        (void)apRenderer;
        if (apProgram == nullptr || apObject == nullptr)
            return;
        if (aMode == eMaterialRenderMode_Z_Dissolve)
        {
            // Programs for this mode are requested with the Dissolve feature on, so the variable
            // is expected to exist. A failed upload is logged and drawing goes on.
            if (!apProgram->SetFloat(kVarDissolveAmount, apObject->GetCoverageAmount()))
                Error("Could not set variable!\n");
        }
        else if (aMode == eMaterialRenderMode_Illumination)
        {
            apProgram->SetFloat(kVarColorMul, apObject->GetIlluminationAmount());
        }
    }

    //------------------------------------------------------------------

    iMaterialVars* cMaterialType_SolidDiffuse::CreateSpecificVariables()
    {
        // GetSolidVars casts to this same class. If another class were created here, the cast
        // would give null and the material would behave as if it had no variables.
        return new cMaterialType_SolidDiffuse_Vars();
    }

    void cMaterialType_SolidDiffuse::LoadVariables(cMaterial* apMaterial,
                                                   cResourceVarsObject* apVars)
    {
        if (apMaterial == nullptr)
            return;
        cMaterialType_SolidDiffuse_Vars* pVars =
            MaterialVarsFor<cMaterialType_SolidDiffuse_Vars>(this, apMaterial);
        // A variable that the file leaves out takes the load default from the table, not the
        // declared one, so HeightMapScale becomes 0.1 rather than 0.05.
        LoadMaterialVars(kSolidDiffuseVars, apVars, pVars);
    }

    void cMaterialType_SolidDiffuse::GetVariableValues(cMaterial* apMaterial,
                                                       cResourceVarsObject* apVars)
    {
        if (apMaterial == nullptr || apVars == nullptr)
            return;
        const cMaterialType_SolidDiffuse_Vars* pVars = GetSolidVars(apMaterial);
        // Without variables of this type nothing is written and apVars stays as it was.
        if (pVars == nullptr)
            return;
        WriteMaterialVars(kSolidDiffuseVars, *pVars, apVars);
    }
} // namespace vyr
