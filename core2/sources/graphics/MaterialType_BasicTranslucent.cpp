/*
 * Chooses programs, textures and uniform values for translucent materials, using one program
 * manager for each blend define. In the colour modes the material's blend mode picks the manager,
 * while the illumination modes use the additive one to lay an environment map over materials that
 * do not refract. One refraction test steers the program choice, the refraction texture, the
 * compile flags and the uploads, so these have to stay in step. Each program handed out is
 * recorded with its manager so that it can be returned to the right one. LoadData must set up the
 * rows before programs are requested.
 */
#include "graphics/MaterialType_BasicTranslucent.h"

#include <algorithm>
#include <cmath>

#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialVarTable.h"
#include "graphics/ProgramComboManager.h"
#include "graphics/Renderable.h"
#include "graphics/ShaderTextureUnits.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "resources/ResourceVarsObject.h"
#include "scene/Light.h"
#include "scene/World.h"
#include "system/PreprocessParser.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Bit n switches entry n of vDiffuseFeatureVec: UseNormalMapping is entry 3, counted from
        // zero, and its bit is 1 << 3 = 0x08. Adding or moving a feature means changing both lists
        // in the same way.
        enum eTranslucentFeature
        {
            eTranslucentFeature_Fog = 0x01,
            eTranslucentFeature_UvAnimation = 0x02,
            eTranslucentFeature_Refraction = 0x04,
            eTranslucentFeature_NormalMapping = 0x08,
            eTranslucentFeature_EnvMap = 0x10,
            eTranslucentFeature_DiffuseMap = 0x20,
            eTranslucentFeature_CubeMapAlpha = 0x40,
            eTranslucentFeature_ScreenNormal = 0x80,
        };

        const cProgramComboFeature vDiffuseFeatureVec[] = {
            cProgramComboFeature("UseFog", eProgramComboStage_Vertex | eProgramComboStage_Fragment),
            cProgramComboFeature("UseUvAnimation", eProgramComboStage_Vertex),
            cProgramComboFeature("UseRefraction",
                                 eProgramComboStage_Vertex | eProgramComboStage_Fragment),
            cProgramComboFeature("UseNormalMapping",
                                 eProgramComboStage_Vertex | eProgramComboStage_Fragment),
            cProgramComboFeature("UseEnvMap",
                                 eProgramComboStage_Vertex | eProgramComboStage_Fragment),
            cProgramComboFeature("UseDiffuseMap", eProgramComboStage_Fragment),
            cProgramComboFeature("UseCubeMapAlpha", eProgramComboStage_Fragment),
            cProgramComboFeature("UseScreenNormal", eProgramComboStage_Fragment),
        };
        // Must equal the number of entries above. A larger value would run past the end of the
        // array, a smaller one would cut off the last features.
        const int kDiffuseFeatureNum = 8;

        // Indexed by manager, in the order in which BlendManagerIndex maps the blend modes: index
        // 0 is Add, index 3 is Alpha.
        const char* const kBlendDefines[kTranslucentBlendManagerNum] = {
            "BlendMode_Add", "BlendMode_Mul", "BlendMode_MulX2", "BlendMode_Alpha",
            "BlendMode_PremulAlpha"};

        // Variable ids of the Diffuse row.
        enum eTranslucentVar
        {
            eTranslucentVar_afAlpha = 0,
            eTranslucentVar_avFogStartAndLength = 1,
            eTranslucentVar_afOneMinusFogAlpha = 2,
            eTranslucentVar_afFalloffExp = 3,
            eTranslucentVar_a_mtxUV = 4,
            eTranslucentVar_afRefractionScale = 5,
            eTranslucentVar_a_mtxInvViewRotation = 6,
            eTranslucentVar_avFrenselBiasPow = 7,
            eTranslucentVar_avRimLightMulPow = 8,
            eTranslucentVar_afLightLevel = 9,
        };

        // LoadData registers name n under id n, so the order must follow eTranslucentVar: a_mtxUV
        // stands at position 4 because eTranslucentVar_a_mtxUV is 4. A swapped pair would send
        // values to the wrong variables without an error.
        const char* const kVariableNames[] = {
            "afAlpha",          "avFogStartAndLength", "afOneMinusFogAlpha",   "afFalloffExp",
            "a_mtxUV",          "afRefractionScale",   "a_mtxInvViewRotation", "avFrenselBiasPow",
            "avRimLightMulPow", "afLightLevel"};
        // Bounds the registration loop in LoadData, so it has to grow together with the list of
        // names.
        const int kVariableNum = 10;

        // Fog and illumination programs are generated from this row as well. They differ from
        // plain diffuse by mask and manager, not by row.
        const int kDiffuseRow = eMaterialRenderMode_Diffuse;

        // Modes that draw the surface itself, through the manager of the material's blend mode.
        // The fog variant adds the Fog bit and the fog uploads.
        bool IsColorMode(eMaterialRenderMode aMode)
        {
            return aMode == eMaterialRenderMode_Diffuse || aMode == eMaterialRenderMode_DiffuseFog;
        }
        // Modes that draw only the reflection, through the additive manager. They too differ from
        // each other in nothing but fog.
        bool IsIlluminationMode(eMaterialRenderMode aMode)
        {
            return aMode == eMaterialRenderMode_Illumination ||
                   aMode == eMaterialRenderMode_IlluminationFog;
        }

        cMaterialType_Translucent_Vars* GetVars(cMaterial* apMaterial)
        {
            // A static_cast makes no run-time check, so the material must carry the variables that
            // CreateSpecificVariables makes for this type. Null passes through as null, and
            // callers test for it.
            return static_cast<cMaterialType_Translucent_Vars*>(apMaterial->GetVars());
        }

        typedef cMaterialType_Translucent_Vars tTranslucentVars;
        // Declaring, loading and writing all run from this table, so a new variable needs its
        // field and one row here.
        const cMaterialVarRow<tTranslucentVars> kTranslucentVars[] = {
            // name, field, declared default, load default, description
            MaterialVarBool("Refraction", &tTranslucentVars::mbRefraction, false, false,
                            "If the material has refraction (distortion of bg). Uses NMap and/or "
                            "normals of mesh"),
            MaterialVarBool("RefractionEdgeCheck", &tTranslucentVars::mbRefractionEdgeCheck, true,
                            true,
                            "If true, there is no bleeding with foreground objects, but takes "
                            "some extra power."),
            // Stored material files that leave these two out were made to refract with the mesh
            // normals at full scale; the declared values are what editors offer for new ones.
            MaterialVarBool("RefractionNormals", &tTranslucentVars::mbRefractionNormals, false,
                            true,
                            "If normals should be used when refracting. If no NMap is set this is "
                            "forced true!"),
            MaterialVarFloat("RefractionScale", &tTranslucentVars::mfRefractionScale, 0.1f, 1.0f,
                             "The amount refraction offsets the background"),
            MaterialVarFloat("FrenselBias", &tTranslucentVars::mfFrenselBias, 0.2f, 0.2f,
                             "Bias for Fresnel term. values: 0-1. Higher means that more of "
                             "reflection is seen when looking straight at the surface."),
            MaterialVarFloat("FrenselPow", &tTranslucentVars::mfFrenselPow, 8, 8,
                             "The higher the 'sharper' the reflection is, meaning that it is only "
                             "clearly seen at sharp angles."),
            MaterialVarFloat("RimLightMul", &tTranslucentVars::mfRimLightMul, 0, 0,
                             "The amount of rim light based on the reflection. This gives an edge "
                             "to the object. Values: 0 - inf (although 1.0f should be used for "
                             "max)"),
            MaterialVarFloat("RimLightPow", &tTranslucentVars::mfRimLightPow, 8, 8,
                             "The sharpness of the rim lighting."),
            MaterialVarBool("AffectedByLightLevel", &tTranslucentVars::mbAffectedByLightLevel,
                            false, false,
                            "The the material alpha is affected by the light level.")};
    } // namespace

    //-----------------------------------------------------------------------

    cMaterialType_Translucent::cMaterialType_Translucent(cGraphics* apGraphics,
                                                         cResources* apResources)
        : iMaterialType(apGraphics, apResources)
    {
        mbIsTranslucent = true;

        AddUsedTexture(eMaterialTexture_Diffuse);
        AddUsedTexture(eMaterialTexture_NMap);
        AddUsedTexture(eMaterialTexture_CubeMap);
        AddUsedTexture(eMaterialTexture_CubeMapAlpha);

        AddVars(kTranslucentVars);

        for (int i = 0; i < kTranslucentBlendManagerNum; ++i)
        {
            mpBlendManager[i] = nullptr;
            // Without graphics or resources the slots stay null. The methods that use the managers
            // test for that, so the type can still declare, load and write its variables.
            if (mpGraphics && mpResources)
                mpBlendManager[i] =
                    new cProgramComboManager("Blend" + cString::ToString(i, 0), mpGraphics,
                                             mpResources, eMaterialRenderMode_LastEnum);
        }

        mbHasTypeSpecifics[eMaterialRenderMode_Diffuse] = true;
        mbHasTypeSpecifics[eMaterialRenderMode_DiffuseFog] = true;
        mbHasTypeSpecifics[eMaterialRenderMode_Illumination] = true;
        mbHasTypeSpecifics[eMaterialRenderMode_IlluminationFog] = true;
    }

    cMaterialType_Translucent::~cMaterialType_Translucent()
    {
        for (int i = 0; i < kTranslucentBlendManagerNum; ++i)
        {
            // The type owns its managers. Deleting a slot that was never filled is harmless, as
            // delete accepts null.
            delete mpBlendManager[i];
            mpBlendManager[i] = nullptr;
        }
    }

    //-----------------------------------------------------------------------

    cProgramComboManager* cMaterialType_Translucent::GetBlendManager(int alIndex) const
    {
        // An index outside the array gives null instead of a read past its end.
        if (alIndex < 0 || alIndex >= kTranslucentBlendManagerNum)
            return nullptr;
        return mpBlendManager[alIndex];
    }

    int cMaterialType_Translucent::BlendManagerIndex(eMaterialBlendMode aMode)
    {
        // The modes from Add to PremulAlpha must be consecutive with Add equal to 1: Add then
        // gives 0 and PremulAlpha gives 4. A value outside that range falls back to the additive
        // manager, so the result can be used as an array index without a further test.
        if (aMode < eMaterialBlendMode_Add || aMode > eMaterialBlendMode_PremulAlpha)
            return 0;
        return static_cast<int>(aMode) - 1;
    }

    bool cMaterialType_Translucent::RefractionIsActive(cMaterial* apMaterial)
    {
        cMaterialType_Translucent_Vars* pVars = GetVars(apMaterial);
        // Takes both the material's own switch and the renderer's global one; missing variables
        // count as off. A true result also proves that GetVars is not null, and callers rely on
        // that to read the variables without testing again.
        return pVars && pVars->mbRefraction && iRenderer::mbRefractionEnabled;
    }

    //-----------------------------------------------------------------------

    void cMaterialType_Translucent::LoadData()
    {
        // The managers get the same features and the same ids and differ only in the blend define.
        // A mask or variable id therefore means the same in each of them, and the Setup methods
        // need not know which manager a program came from.
        for (int i = 0; i < kTranslucentBlendManagerNum; ++i)
        {
            if (mpBlendManager[i] == nullptr)
                continue;
            // A new container for each manager keeps the blend defines apart. One shared by the
            // loop would still hold BlendMode_Add when BlendMode_Mul is added.
            cParserVarContainer defines;
            defines.Add("UseUv", tString());
            defines.Add("UseNormals", tString());
            defines.Add("UseColor", tString());
            defines.Add(kBlendDefines[i], tString());
            mpBlendManager[i]->SetupGenerateProgramData(
                kDiffuseRow, "Diffuse", "deferred_base_vtx.glsl", "deferred_transparent_frag.glsl",
                vDiffuseFeatureVec, kDiffuseFeatureNum, defines);
            for (int lId = 0; lId < kVariableNum; ++lId)
                mpBlendManager[i]->AddGenerateProgramVariableId(kVariableNames[lId], lId,
                                                                kDiffuseRow);
        }
    }

    void cMaterialType_Translucent::DestroyData()
    {
        for (int i = 0; i < kTranslucentBlendManagerNum; ++i)
        {
            if (mpBlendManager[i] != nullptr)
                mpBlendManager[i]->DestroyShadersAndPrograms();
        }
        // The keys are programs that have just been destroyed. If they stayed, a later program at
        // the same address could be matched with an old index.
        m_mapProgramManager.clear();
    }

    //-----------------------------------------------------------------------

    iGpuProgram* cMaterialType_Translucent::GetGpuProgram(cMaterial* apMaterial,
                                                          eMaterialRenderMode aMode, char acVariant)
    {
        (void)acVariant;
        if (apMaterial == nullptr)
            return nullptr;

        // The row is fixed, so a manager index and a mask describe the program. An alpha-blended
        // material with a diffuse map and a normal map, drawn in DiffuseFog, gets manager 3 and
        // mask 0x20 | 0x01 | 0x08 = 0x29.
        int lManager = -1;
        int lMask = 0;
        if (IsColorMode(aMode))
        {
            lManager = BlendManagerIndex(apMaterial->GetBlendMode());
            if (apMaterial->GetTexture(eMaterialTexture_Diffuse))
                lMask |= eTranslucentFeature_DiffuseMap;
            if (aMode == eMaterialRenderMode_DiffuseFog)
                lMask |= eTranslucentFeature_Fog;
            if (apMaterial->HasUvAnimation())
                lMask |= eTranslucentFeature_UvAnimation;
            if (apMaterial->GetTexture(eMaterialTexture_NMap))
                lMask |= eTranslucentFeature_NormalMapping;

            // In the colour modes the cube map takes part only when the material refracts;
            // otherwise the illumination modes add it in a draw of their own. Setting EnvMap here
            // in both cases would apply the reflection twice. A refracting material with a cube
            // map and RefractionNormals adds 0x10 | 0x04 | 0x80 = 0x94 to its mask.
            if (RefractionIsActive(apMaterial))
            {
                iTexture* pCubeMap = apMaterial->GetTexture(eMaterialTexture_CubeMap);
                if (pCubeMap)
                    lMask |= eTranslucentFeature_EnvMap;
                if (pCubeMap && apMaterial->GetTexture(eMaterialTexture_CubeMapAlpha))
                    lMask |= eTranslucentFeature_CubeMapAlpha;
                lMask |= eTranslucentFeature_Refraction;
                // The variables cannot be null here, because RefractionIsActive has already read
                // the refraction switch from them.
                if (GetVars(apMaterial)->mbRefractionNormals)
                    lMask |= eTranslucentFeature_ScreenNormal;
            }
        }
        else if (IsIlluminationMode(aMode))
        {
            // A refracting material has its reflection in the colour pass already, and one without
            // a cube map has nothing to add, so neither gets an illumination program.
            if (RefractionIsActive(apMaterial) ||
                apMaterial->GetTexture(eMaterialTexture_CubeMap) == nullptr)
                return nullptr;

            // The environment map is added on top, whatever the material's own blend mode.
            lManager = 0;
            if (aMode == eMaterialRenderMode_IlluminationFog)
                lMask |= eTranslucentFeature_Fog;
            if (apMaterial->GetTexture(eMaterialTexture_NMap))
                lMask |= eTranslucentFeature_NormalMapping;
            // Set without a test, since the cube map was found above. With a normal map, no fog
            // and no cube map alpha the mask is 0x08 | 0x10 = 0x18.
            lMask |= eTranslucentFeature_EnvMap;
            if (apMaterial->GetTexture(eMaterialTexture_CubeMapAlpha))
                lMask |= eTranslucentFeature_CubeMapAlpha;
        }
        else
        {
            return nullptr;
        }

        // Each branch that gets this far has set lManager to a valid index, so the starting value
        // of -1 is never used here.
        cProgramComboManager* pManager = mpBlendManager[lManager];
        if (pManager == nullptr)
            return nullptr;
        iGpuProgram* pProgram = pManager->GenerateProgram(kDiffuseRow, lMask);
        // The blend mode of the material may have changed by the time the program is destroyed, so
        // the manager is remembered per program. Asking again for the same program just rewrites
        // its entry.
        if (pProgram)
            m_mapProgramManager[pProgram] = lManager;
        return pProgram;
    }

    void cMaterialType_Translucent::DestroyProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                                   iGpuProgram* apProgram, char acVariant)
    {
        (void)acVariant;
        if (apProgram == nullptr)
            return;

        // The recorded index comes first. For a program that is not in the map, the material's
        // present blend mode is the next best hint. Illumination programs keep 0, the manager they
        // are generated from.
        int lManager = 0;
        auto it = m_mapProgramManager.find(apProgram);
        if (it != m_mapProgramManager.end())
            lManager = it->second;
        else if (!IsIlluminationMode(aMode) && apMaterial)
            lManager = BlendManagerIndex(apMaterial->GetBlendMode());

        if (mpBlendManager[lManager])
            mpBlendManager[lManager]->DestroyGeneratedProgram(kDiffuseRow, apProgram);
    }

    //-----------------------------------------------------------------------

    iTexture* cMaterialType_Translucent::GetTextureForUnit(cMaterial* apMaterial,
                                                           eMaterialRenderMode aMode, int alUnit)
    {
        if (apMaterial == nullptr)
            return nullptr;

        if (IsColorMode(aMode))
        {
            switch (alUnit)
            {
            case eTransparentUnit_Diffuse:
                return apMaterial->GetTexture(eMaterialTexture_Diffuse);
            case eTransparentUnit_Normal:
                return apMaterial->GetTexture(eMaterialTexture_NMap);
            case eTransparentUnit_Refraction:
            {
                // This texture comes from the deferred renderer, not the material, so it is looked
                // up on each call and not stored. It is null when refraction is off or there is no
                // such renderer.
                if (!RefractionIsActive(apMaterial) || mpGraphics == nullptr)
                    return nullptr;
                iRenderer* pRenderer = mpGraphics->GetRenderer(eRenderer_Deferred);
                return pRenderer ? pRenderer->GetRefractionTexture() : nullptr;
            }
            // Returned whether or not the material refracts; the EnvMap bit in the mask decides if
            // the program was built to use it.
            case eTransparentUnit_Env:
                return apMaterial->GetTexture(eMaterialTexture_CubeMap);
            case eTransparentUnit_EnvAlpha:
                return apMaterial->GetTexture(eMaterialTexture_CubeMapAlpha);
            default:
                return nullptr;
            }
        }
        if (IsIlluminationMode(aMode))
        {
            // Diffuse and refraction units are left out because the illumination masks never
            // contain DiffuseMap or Refraction.
            switch (alUnit)
            {
            case eTransparentUnit_Normal:
                return apMaterial->GetTexture(eMaterialTexture_NMap);
            case eTransparentUnit_Env:
                return apMaterial->GetTexture(eMaterialTexture_CubeMap);
            case eTransparentUnit_EnvAlpha:
                return apMaterial->GetTexture(eMaterialTexture_CubeMapAlpha);
            default:
                return nullptr;
            }
        }
        return nullptr;
    }

    void cMaterialType_Translucent::CompileMaterialSpecifics(cMaterial* apMaterial)
    {
        const eMaterialRenderMode vModes[] = {
            eMaterialRenderMode_Diffuse, eMaterialRenderMode_DiffuseFog,
            eMaterialRenderMode_Illumination, eMaterialRenderMode_IlluminationFog};
        for (eMaterialRenderMode mode : vModes)
        {
            // Both kinds of upload are needed in all four modes: SetupObjectSpecificData sends
            // alpha and light level whatever the mode, and the fog, refraction and reflection
            // values depend on the renderer's current state as well as on the material.
            apMaterial->SetHasMaterialSpecifics(mode, true);
            apMaterial->SetHasObjectSpecifics(mode, true);
        }

        // The flags are written both ways: a material compiled again after its variables or the
        // refraction setting changed must not keep the old ones.
        bool bRefraction = RefractionIsActive(apMaterial);
        apMaterial->SetHasRefraction(bRefraction);
        // The order of the operands matters: the variables may be null when refraction is off, and
        // the short circuit then keeps them from being read.
        apMaterial->SetUseRefractionEdgeCheck(bRefraction &&
                                              GetVars(apMaterial)->mbRefractionEdgeCheck);
        // Has to agree with the illumination branch of GetGpuProgram, which returns no program in
        // the cases this flag excludes. If it were set for a refracting material, the pass would
        // be announced with no program to draw it.
        apMaterial->SetHasTranslucentIllumination(
            apMaterial->GetTexture(eMaterialTexture_CubeMap) != nullptr && !bRefraction);
    }

    //-----------------------------------------------------------------------

    void cMaterialType_Translucent::SetupTypeSpecificData(eMaterialRenderMode aMode,
                                                          iGpuProgram* apProgram,
                                                          iRenderer* apRenderer)
    {
        (void)aMode;
        (void)apProgram;
        (void)apRenderer;
    }

    void cMaterialType_Translucent::SetupMaterialSpecificData(eMaterialRenderMode aMode,
                                                              iGpuProgram* apProgram,
                                                              cMaterial* apMaterial,
                                                              iRenderer* apRenderer)
    {
        if (apProgram == nullptr || apMaterial == nullptr)
            return;
        // Each group of uploads below is guarded by the condition that sets its feature bit in
        // GetGpuProgram. When one of the two changes, the other must follow, or a program would
        // read values left over from another material.
        cMaterialType_Translucent_Vars* pVars = GetVars(apMaterial);
        if (pVars == nullptr)
            return;

        if (apMaterial->HasUvAnimation())
            apProgram->SetMatrixf(eTranslucentVar_a_mtxUV, apMaterial->GetUvMatrix());

        bool bRefraction = RefractionIsActive(apMaterial);
        // Illumination programs exist only for materials with a cube map, so the mode alone is
        // enough there. The colour modes use the map only together with refraction.
        bool bEnvMap =
            IsIlluminationMode(aMode) ||
            (IsColorMode(aMode) && bRefraction && apMaterial->GetTexture(eMaterialTexture_CubeMap));
        cFrustum* pFrustum = apRenderer ? apRenderer->GetCurrentFrustum() : nullptr;
        if (bEnvMap)
        {
            // The transpose of a pure rotation is its inverse, so this matrix turns directions
            // from view space back to world space. Without a frustum only this value is skipped;
            // the Fresnel and rim values are still sent.
            if (pFrustum)
                apProgram->SetMatrixf(eTranslucentVar_a_mtxInvViewRotation,
                                      pFrustum->GetViewMatrix().GetRotation().GetTranspose());
            apProgram->SetVec2f(eTranslucentVar_avFrenselBiasPow, pVars->mfFrenselBias,
                                pVars->mfFrenselPow);
            // Rim light has no feature bit of its own. It is controlled by the multiplier, whose
            // default of 0 means no rim light.
            apProgram->SetVec2f(eTranslucentVar_avRimLightMulPow, pVars->mfRimLightMul,
                                pVars->mfRimLightPow);
        }

        // Multiplying by the target's width ties the offset to the resolution: a scale of 0.1
        // gives 192 on a target 1920 wide and 128 on one 1280 wide, the same share of the picture.
        if (bRefraction && IsColorMode(aMode) && apRenderer)
            apProgram->SetFloat(eTranslucentVar_afRefractionScale,
                                pVars->mfRefractionScale *
                                    static_cast<float>(apRenderer->GetRenderTargetSize().x));

        cWorld* pWorld = apRenderer ? apRenderer->GetCurrentWorld() : nullptr;
        if (pWorld && (aMode == eMaterialRenderMode_DiffuseFog ||
                       aMode == eMaterialRenderMode_IlluminationFog))
        {
            // The second value is a length, not the end point: fog from 10 to 50 is sent as (10,
            // 40).
            apProgram->SetVec2f(eTranslucentVar_avFogStartAndLength, pWorld->GetFogStart(),
                                pWorld->GetFogEnd() - pWorld->GetFogStart());
            // Inverted on the CPU: a fog colour with alpha 0.25 sends 0.75, and fully opaque fog
            // sends 0.
            apProgram->SetFloat(eTranslucentVar_afOneMinusFogAlpha, 1 - pWorld->GetFogColor().a);
            apProgram->SetFloat(eTranslucentVar_afFalloffExp, pWorld->GetFogFalloffExp());
        }
    }

    void cMaterialType_Translucent::SetupObjectSpecificData(eMaterialRenderMode aMode,
                                                            iGpuProgram* apProgram,
                                                            iRenderable* apObject,
                                                            iRenderer* apRenderer)
    {
        (void)aMode;
        if (apProgram == nullptr || apObject == nullptr)
            return;

        // The renderer holds the alpha for the object being drawn, so it must be set there before
        // this call. With no renderer the object counts as fully visible.
        apProgram->SetFloat(eTranslucentVar_afAlpha, apRenderer ? apRenderer->GetTempAlpha() : 1);

        cMaterial* pMaterial = apObject->GetMaterial();
        cMaterialType_Translucent_Vars* pVars = pMaterial ? GetVars(pMaterial) : nullptr;
        // Starts at 1 so that a material that ignores the light level keeps its alpha unchanged.
        // The value is uploaded in that case too, since the program may still hold the level of
        // the object drawn before.
        float fLightLevel = 1;
        // An affected material with no renderer has no lights to add up and gets 0, the same
        // result as an object that no light touches.
        if (pVars && pVars->mbAffectedByLightLevel)
            fLightLevel =
                apRenderer ? CalculateLightLevel(apObject, apRenderer->GetCurrentLights()) : 0;
        apProgram->SetFloat(eTranslucentVar_afLightLevel, fLightLevel);
    }

    float cMaterialType_Translucent::CalculateLightLevel(iRenderable* apObject,
                                                         const tRendererLightVec& avLights)
    {
        // Estimates the light on the object as a single number capped at 1, measured at the centre
        // of its bounding volume. It is a plain sum over the lights, so their order does not
        // matter for the level, and an object outside all of them gets 0.
        float fLevel = 0;
        cVector3f vCenter = apObject->GetBoundingVolume()->GetWorldCenter();
        for (iLight* pLight : avLights)
        {
            if (pLight == nullptr || !pLight->CheckObjectIntersection(apObject))
                continue;

            const cColor& col = pLight->GetDiffuseColor();
            // The strongest channel stands for the whole colour, so a pure red light of 1 counts
            // as much as a white one.
            float fMax = std::max(col.r, std::max(col.g, col.b));
            if (pLight->GetLightType() == eLightType_Box)
            {
                // Box lights do not fade here: once the box and the object intersect, the full
                // strength is added wherever the centre lies.
                fLevel += fMax;
            }
            else
            {
                float fRadius = pLight->GetRadius();
                // Guards the division below; a light with no radius adds nothing.
                if (fRadius > 0)
                {
                    float fDist = (vCenter - pLight->GetWorldPosition()).Length();
                    // Fades in a straight line to zero at the radius: strength 0.8 and radius 10
                    // at distance 5 add 0.8 * (1 - 0.5) = 0.4. A large object can touch the light
                    // while its centre lies beyond the radius, and max then keeps the share at 0
                    // instead of letting it go negative.
                    fLevel += fMax * std::max(0.0f, 1 - fDist / fRadius);
                }
            }

            // Stops at the cap: lights adding 0.7 and 0.5 return 1, and the remaining lights are
            // not tested.
            if (fLevel >= 1)
                return 1;
        }
        return fLevel;
    }

    //-----------------------------------------------------------------------

    iMaterialVars* cMaterialType_Translucent::CreateSpecificVariables()
    {
        // Must stay the class that GetVars casts to, because that cast would not notice a
        // different one.
        return new cMaterialType_Translucent_Vars();
    }

    void cMaterialType_Translucent::LoadVariables(cMaterial* apMaterial,
                                                  cResourceVarsObject* apVars)
    {
        if (apMaterial == nullptr)
            return;
        cMaterialType_Translucent_Vars* pVars =
            MaterialVarsFor<cMaterialType_Translucent_Vars>(this, apMaterial);
        // Values missing from the file take the load defaults of the table, so an old material
        // without RefractionScale gets 1.0 and not the declared 0.1.
        LoadMaterialVars(kTranslucentVars, apVars, pVars);
    }

    void cMaterialType_Translucent::GetVariableValues(cMaterial* apMaterial,
                                                      cResourceVarsObject* apVars)
    {
        if (apMaterial == nullptr || apVars == nullptr)
            return;
        cMaterialType_Translucent_Vars* pVars = GetVars(apMaterial);
        if (pVars == nullptr)
            return;

        // Writes the fields as stored. A Refraction value of true is kept even while the renderer
        // setting has refraction switched off, so saving does not lose the material's own choice.
        WriteMaterialVars(kTranslucentVars, *pVars, apVars);
    }
} // namespace vyr
