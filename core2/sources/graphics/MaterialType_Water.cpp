/*
 * Supplies the renderer with programs, textures and uniform values for water surfaces, with
 * optional refraction, reflection, reflection fading and fog. LoadVariables fills the variables
 * object and some fields of the material; CompileMaterialSpecifics then derives the blend mode and
 * reflection flags from them, GetGpuProgram turns them into a feature mask, and
 * SetupMaterialSpecificData sends the matching uniforms. The static iRenderer::mbRefractionEnabled
 * is consulted in all of these steps but the loading of variables, and with it off the surface has
 * neither refraction nor reflection. A cube map on the material replaces the reflection of the
 * world.
 */
#include "graphics/MaterialType_Water.h"

#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialVarTable.h"
#include "graphics/ProgramComboManager.h"
#include "graphics/Renderer.h"
#include "graphics/ShaderTextureUnits.h"
#include "math/Frustum.h"
#include "resources/ResourceVarsObject.h"
#include "scene/World.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    namespace
    {
        // Each value is the bit of the entry at the same position in vDiffuseFeatureVec: UseFog is
        // entry 3, so its bit is 1 << 3 = 0x08. Reordering one without the other would generate
        // programs with the wrong features.
        enum eWaterFeature
        {
            eWaterFeature_Reflection = 0x01,
            eWaterFeature_CubeMapReflection = 0x02,
            eWaterFeature_ReflectionFading = 0x04,
            eWaterFeature_Fog = 0x08,
        };

        const cProgramComboFeature vDiffuseFeatureVec[] = {
            cProgramComboFeature("UseReflection", eProgramComboStage_Fragment, 0),
            cProgramComboFeature("UseCubeMapReflection", eProgramComboStage_Fragment, 1),
            cProgramComboFeature("UseReflectionFading", eProgramComboStage_Fragment, 1),
            cProgramComboFeature("UseFog", eProgramComboStage_Vertex | eProgramComboStage_Fragment,
                                 0),
        };
        const int kDiffuseFeatureNum = 4;

        // The values are the ids under which LoadData registers the uniforms, and they double as
        // indices into kVariableNames. A new uniform needs a value here, a name at the same index
        // and a higher kVariableNum; a mismatch would send a value to another uniform.
        enum eWaterVar
        {
            eWaterVar_afT = 0,
            eWaterVar_afRefractionScale = 1,
            eWaterVar_a_mtxInvViewRotation = 2,
            eWaterVar_avReflectionMapSizeMul = 3,
            eWaterVar_avFrenselBiasPow = 4,
            eWaterVar_avReflectionFadeStartAndLength = 5,
            eWaterVar_afWaveAmplitude = 6,
            eWaterVar_afWaveFreq = 7,
            eWaterVar_avFogStartAndLength = 8,
            eWaterVar_avFogColor = 9,
            eWaterVar_afFalloffExp = 10,
        };

        const char* const kVariableNames[] = {"afT",
                                              "afRefractionScale",
                                              "a_mtxInvViewRotation",
                                              "avReflectionMapSizeMul",
                                              "avFrenselBiasPow",
                                              "avReflectionFadeStartAndLength",
                                              "afWaveAmplitude",
                                              "afWaveFreq",
                                              "avFogStartAndLength",
                                              "avFogColor",
                                              "afFalloffExp"};
        const int kVariableNum = 11;

        // Diffuse and DiffuseFog share this one row. Fog is a feature bit within it, not a row of
        // its own.
        const int kDiffuseRow = eMaterialRenderMode_Diffuse;

        bool IsDrawMode(eMaterialRenderMode aMode)
        {
            return aMode == eMaterialRenderMode_Diffuse || aMode == eMaterialRenderMode_DiffuseFog;
        }

        // The cast is unchecked, so it holds only for a material whose variables object was made
        // by this type. A material without variables gives null, which callers test for.
        cMaterialType_Water_Vars* GetVars(cMaterial* apMaterial)
        {
            return static_cast<cMaterialType_Water_Vars*>(apMaterial->GetVars());
        }

        typedef cMaterialType_Water_Vars tWaterVars;
        // The variables of the type's variables object. OcclusionCullWorldReflection and
        // LargeSurface follow them: they are fields of the material itself.
        const cMaterialVarRow<tWaterVars> kWaterVars[] = {
            // name, field, declared default, load default, description
            MaterialVarFloat("RefractionScale", &tWaterVars::mfRefractionScale, 0.1f, 0.1f,
                             "The amount reflection and refraction is offset by ripples in "
                             "water."),
            MaterialVarFloat("FrenselBias", &tWaterVars::mfFrenselBias, 0.2f, 0.2f,
                             "Bias for Fresnel term. values: 0-1. Higher means that more of "
                             "reflection is seen when looking straight at water."),
            MaterialVarFloat("FrenselPow", &tWaterVars::mfFrenselPow, 8, 8,
                             "The higher the 'sharper' the reflection is, meaning that it is only "
                             "clearly seen at sharp angles."),
            MaterialVarFloat("WaveSpeed", &tWaterVars::mfWaveSpeed, 1, 1,
                             "The speed of the waves."),
            MaterialVarFloat("WaveAmplitude", &tWaterVars::mfWaveAmplitude, 1, 1,
                             "The size of the waves."),
            MaterialVarFloat("WaveFreq", &tWaterVars::mfWaveFreq, 1, 1,
                             "The frequency of the waves."),
            MaterialVarFloat("ReflectionFadeStart", &tWaterVars::mfReflectionFadeStart, 0, 0,
                             "Where the reflection starts fading."),
            MaterialVarFloat("ReflectionFadeEnd", &tWaterVars::mfReflectionFadeEnd, 0, 0,
                             "Where the reflection stops fading. 0 or less means no fading."),
            MaterialVarBool("HasReflection", &tWaterVars::mbHasReflection, true, true,
                            "If a reflection should be shown or not.")};
    } // namespace

    cMaterialType_Water::cMaterialType_Water(cGraphics* apGraphics, cResources* apResources)
        : iMaterialType(apGraphics, apResources)
    {
        mbIsTranslucent = true;

        AddUsedTexture(eMaterialTexture_Diffuse);
        AddUsedTexture(eMaterialTexture_NMap);
        // Optional: its presence selects the cube map reflection, and its absence leaves the
        // reflection of the world, as GetGpuProgram and CompileMaterialSpecifics test for it.
        AddUsedTexture(eMaterialTexture_CubeMap);

        AddVars(kWaterVars);
        // This variable and LargeSurface are outside the table, so their names have to match by
        // hand in LoadVariables and GetVariableValues.
        AddVarBool("OcclusionCullWorldReflection", true,
                   "If occlusion culling should be used on reflection.");
        AddVarBool("LargeSurface", true,
                   "If the water will cover a large surface and will need special sorting when "
                   "rendering other transperant objects.");

        mbHasTypeSpecifics[eMaterialRenderMode_Diffuse] = true;
        mbHasTypeSpecifics[eMaterialRenderMode_DiffuseFog] = true;
    }

    cMaterialType_Water::~cMaterialType_Water() {}

    //-----------------------------------------------------------------------

    void cMaterialType_Water::LoadData()
    {
        if (mpProgramManager == nullptr)
            return;

        cParserVarContainer defines;
        defines.Add("UseUv", tString());
        defines.Add("UseNormals", tString());
        defines.Add("UseVertexPosition", tString());
        defines.Add("UseRefractionEdgeCheck", tString());
        defines.Add("UseNormalMapping", tString());
        // Refraction is a define of the whole row, not a feature bit, so it is settled when
        // LoadData runs. After the setting changes, LoadData has to run again for the programs to
        // agree with the checks made at draw time.
        if (iRenderer::mbRefractionEnabled)
            defines.Add("UseRefraction", tString());

        mpProgramManager->SetupGenerateProgramData(kDiffuseRow, "Diffuse", "deferred_base_vtx.glsl",
                                                   "water_surface_frag.glsl", vDiffuseFeatureVec,
                                                   kDiffuseFeatureNum, defines);
        // Registers each name under its own index, which is what lets the setup code address
        // uniforms by eWaterVar.
        for (int lId = 0; lId < kVariableNum; ++lId)
            mpProgramManager->AddGenerateProgramVariableId(kVariableNames[lId], lId, kDiffuseRow);
    }

    void cMaterialType_Water::DestroyData()
    {
        if (mpProgramManager == nullptr)
            return;
        mpProgramManager->DestroyShadersAndPrograms();
    }

    //-----------------------------------------------------------------------

    iGpuProgram* cMaterialType_Water::GetGpuProgram(cMaterial* apMaterial,
                                                    eMaterialRenderMode aMode, char acVariant)
    {
        (void)acVariant;
        if (apMaterial == nullptr || !IsDrawMode(aMode) || mpProgramManager == nullptr)
            return nullptr;
        cMaterialType_Water_Vars* pVars = GetVars(apMaterial);
        if (pVars == nullptr)
            return nullptr;

        // The mask combines the state of the material, the refraction setting and the render mode.
        // With refraction on, a reflection, no cube map and a fade end of 20, DiffuseFog gives
        // 0x01 | 0x04 | 0x08 = 13, and plain Diffuse gives 5.
        int lMask = 0;
        if (iRenderer::mbRefractionEnabled && pVars->mbHasReflection)
            lMask |= eWaterFeature_Reflection;
        if (iRenderer::mbRefractionEnabled && apMaterial->GetTexture(eMaterialTexture_CubeMap))
            lMask |= eWaterFeature_CubeMapReflection;
        // An end of 0, the default, means no fading. SetupMaterialSpecificData uses the same test
        // before it sends the fade range.
        if (pVars->mfReflectionFadeEnd > 0)
            lMask |= eWaterFeature_ReflectionFading;
        if (aMode == eMaterialRenderMode_DiffuseFog)
            lMask |= eWaterFeature_Fog;

        return mpProgramManager->GenerateProgram(kDiffuseRow, lMask);
    }

    void cMaterialType_Water::DestroyProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                             iGpuProgram* apProgram, char acVariant)
    {
        (void)apMaterial;
        (void)aMode;
        (void)acVariant;
        // The mode can be ignored because programs for both draw modes were generated in the same
        // row. A null program, which GetGpuProgram returns for modes without one, is accepted and
        // does nothing.
        if (apProgram && mpProgramManager)
            mpProgramManager->DestroyGeneratedProgram(kDiffuseRow, apProgram);
    }

    iTexture* cMaterialType_Water::GetTextureForUnit(cMaterial* apMaterial,
                                                     eMaterialRenderMode aMode, int alUnit)
    {
        if (apMaterial == nullptr)
            return nullptr;

        // The depth pass has no water program: unit 0 is the fixed-function texture there.
        if (aMode == eMaterialRenderMode_Z)
            return alUnit == 0 ? apMaterial->GetTexture(eMaterialTexture_Diffuse) : nullptr;
        // Past the depth pass, only the modes that have a water program get textures.
        if (!IsDrawMode(aMode))
            return nullptr;

        switch (alUnit)
        {
        case eWaterSurfaceUnit_Diffuse:
            return apMaterial->GetTexture(eMaterialTexture_Diffuse);
        case eWaterSurfaceUnit_Normal:
            return apMaterial->GetTexture(eMaterialTexture_NMap);
        case eWaterSurfaceUnit_Refraction:
        case eWaterSurfaceUnit_Reflection:
        {
            // With refraction off, neither screen texture is bound, in step with the define left
            // out in LoadData and the reflection bits left out of the mask.
            if (!iRenderer::mbRefractionEnabled)
                return nullptr;
            if (alUnit == eWaterSurfaceUnit_Env && apMaterial->GetTexture(eMaterialTexture_CubeMap))
                return apMaterial->GetTexture(eMaterialTexture_CubeMap);
            // The refraction and reflection images are taken from the deferred renderer, whichever
            // renderer is drawing. Without graphics or without that renderer the unit stays empty.
            iRenderer* pRenderer =
                mpGraphics ? mpGraphics->GetRenderer(eRenderer_Deferred) : nullptr;
            if (pRenderer == nullptr)
                return nullptr;
            return alUnit == eWaterSurfaceUnit_Refraction ? pRenderer->GetRefractionTexture()
                                                          : pRenderer->GetReflectionTexture();
        }
        default:
            return nullptr;
        }
    }

    void cMaterialType_Water::CompileMaterialSpecifics(cMaterial* apMaterial)
    {
        // Set for each water material, since time, wave and fog values have to be sent even when
        // there is no reflection.
        apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_Diffuse, true);
        apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_DiffuseFog, true);

        // The flags are written both ways: a material compiled again after the refraction
        // setting changed (a reload) must not keep the old ones.
        bool bRefraction = iRenderer::mbRefractionEnabled;
        // With refraction the shader gets the background as a texture, so no blending is needed;
        // without it the surface is multiplied onto what is already drawn.
        apMaterial->SetBlendMode(bRefraction ? eMaterialBlendMode_None : eMaterialBlendMode_Mul);
        apMaterial->SetHasRefraction(bRefraction);
        apMaterial->SetUseRefractionEdgeCheck(bRefraction);

        cMaterialType_Water_Vars* pVars = GetVars(apMaterial);
        // World reflection needs all four conditions: variables present, reflection wanted,
        // refraction enabled and no cube map. Variables and textures must therefore be set before
        // this runs; a material with no variables yet is marked as having no world reflection.
        apMaterial->SetHasWorldReflection(pVars && pVars->mbHasReflection && bRefraction &&
                                          apMaterial->GetTexture(eMaterialTexture_CubeMap) ==
                                              nullptr);
    }

    //-----------------------------------------------------------------------

    void cMaterialType_Water::SetupTypeSpecificData(eMaterialRenderMode aMode,
                                                    iGpuProgram* apProgram, iRenderer* apRenderer)
    {
        (void)aMode;
        (void)apProgram;
        (void)apRenderer;
    }

    void cMaterialType_Water::SetupMaterialSpecificData(eMaterialRenderMode aMode,
                                                        iGpuProgram* apProgram,
                                                        cMaterial* apMaterial,
                                                        iRenderer* apRenderer)
    {
        if (!IsDrawMode(aMode) || apProgram == nullptr || apMaterial == nullptr)
            return;
        cMaterialType_Water_Vars* pVars = GetVars(apMaterial);
        if (pVars == nullptr)
            return;

        // Without a renderer, time and target width fall back to 0, which stops the waves and
        // removes the refraction offset instead of failing.
        float fTime = apRenderer ? apRenderer->GetTimeCount() : 0;
        float fTargetWidth =
            apRenderer ? static_cast<float>(apRenderer->GetRenderTargetSize().x) : 0;
        apProgram->SetFloat(eWaterVar_afT, fTime * pVars->mfWaveSpeed);
        // The scale grows with the render target, so ripples shift the image by the same share of
        // its width at each resolution: the default 0.1 gives 128 at a width of 1280 and 192 at
        // 1920.
        apProgram->SetFloat(eWaterVar_afRefractionScale, fTargetWidth * pVars->mfRefractionScale);
        // The factors 0.04 here and 10 for the frequency turn material values around 1 into the
        // shader's range, so the defaults of 1 arrive as 0.04 and 10.
        apProgram->SetFloat(eWaterVar_afWaveAmplitude, 0.04f * pVars->mfWaveAmplitude);
        apProgram->SetFloat(eWaterVar_afWaveFreq, 10 * pVars->mfWaveFreq);

        cWorld* pWorld = apRenderer ? apRenderer->GetCurrentWorld() : nullptr;
        if (pWorld)
        {
            const cColor& col = pWorld->GetFogColor();
            // The second component is a length, not the end: fog from 10 to 50 is sent as (10,
            // 40). The fog values go out in both draw modes whenever there is a current world.
            apProgram->SetVec2f(eWaterVar_avFogStartAndLength, pWorld->GetFogStart(),
                                pWorld->GetFogEnd() - pWorld->GetFogStart());
            apProgram->SetVec4f(eWaterVar_avFogColor, col.r, col.g, col.b, col.a);
            apProgram->SetFloat(eWaterVar_afFalloffExp, pWorld->GetFogFalloffExp());
        }

        // The same pair of conditions sets eWaterFeature_Reflection in GetGpuProgram, so these
        // uniforms are sent just for programs asked for with that bit.
        if (pVars->mbHasReflection && iRenderer::mbRefractionEnabled)
        {
            apProgram->SetVec2f(eWaterVar_avFrenselBiasPow, pVars->mfFrenselBias,
                                pVars->mfFrenselPow);
            if (apMaterial->GetTexture(eMaterialTexture_CubeMap))
            {
                cFrustum* pFrustum = apRenderer ? apRenderer->GetCurrentFrustum() : nullptr;
                // The transpose of a pure rotation is its inverse, so this gives the view-to-world
                // rotation without a full matrix inversion. A cube map lookup needs it because the
                // map is fixed to the world, not to the camera.
                if (pFrustum)
                    apProgram->SetMatrixf(eWaterVar_a_mtxInvViewRotation,
                                          pFrustum->GetViewMatrix().GetRotation().GetTranspose());
            }
            else
            {
                // A divisor below 1 would give an infinite or negative size.
                float fMul = 1.0f / static_cast<float>(iRenderer::mlReflectionSizeDiv > 0
                                                           ? iRenderer::mlReflectionSizeDiv
                                                           : 1);
                // The factor is the size of the reflection map relative to the screen: a divisor
                // of 2 gives 0.5 on both axes.
                apProgram->SetVec2f(eWaterVar_avReflectionMapSizeMul, fMul, fMul);
            }
            // Start and length are both sent negated: a fade from 5 to 20 becomes (-5, -15). The
            // shader must be changed together with these signs.
            if (pVars->mfReflectionFadeEnd > 0)
                apProgram->SetVec2f(eWaterVar_avReflectionFadeStartAndLength,
                                    -pVars->mfReflectionFadeStart,
                                    -(pVars->mfReflectionFadeEnd - pVars->mfReflectionFadeStart));
        }
    }

    void cMaterialType_Water::SetupObjectSpecificData(eMaterialRenderMode aMode,
                                                      iGpuProgram* apProgram, iRenderable* apObject,
                                                      iRenderer* apRenderer)
    {
        (void)aMode;
        (void)apProgram;
        (void)apObject;
        (void)apRenderer;
    }

    //-----------------------------------------------------------------------

    iMaterialVars* cMaterialType_Water::CreateSpecificVariables()
    {
        return new cMaterialType_Water_Vars();
    }

    void cMaterialType_Water::LoadVariables(cMaterial* apMaterial, cResourceVarsObject* apVars)
    {
        if (apMaterial == nullptr)
            return;
        cMaterialType_Water_Vars* pVars =
            MaterialVarsFor<cMaterialType_Water_Vars>(this, apMaterial);
        // Fills the table's fields from the stored set, using the load defaults. This must come
        // before CompileMaterialSpecifics and GetGpuProgram, which read the results.
        LoadMaterialVars(kWaterVars, apVars, pVars);

        // No set reads like an empty one for the material's own fields too.
        cResourceVarsObject emptyVars;
        if (apVars == nullptr)
            apVars = &emptyVars;
        apMaterial->SetWorldReflectionOcclusionTest(
            apVars->GetVarBool("OcclusionCullWorldReflection", true));
        // ReflectionFadeEnd is used twice: the variables object holds it for the shader's fade,
        // and the material keeps it as its reflection distance. The default 0 here must match the
        // load default in kWaterVars, or the two would disagree for a file that leaves the name
        // out.
        apMaterial->SetMaxReflectionDistance(apVars->GetVarFloat("ReflectionFadeEnd", 0.0f));
        // Declared true for editors; a stored file that leaves it out is a small pool that
        // sorts like any other translucent surface.
        apMaterial->SetLargeTransparentSurface(apVars->GetVarBool("LargeSurface", false));
    }

    void cMaterialType_Water::GetVariableValues(cMaterial* apMaterial, cResourceVarsObject* apVars)
    {
        if (apMaterial == nullptr || apVars == nullptr)
            return;
        cMaterialType_Water_Vars* pVars = GetVars(apMaterial);
        if (pVars == nullptr)
            return;

        // Writes back the names that LoadVariables reads, so saved values survive a reload.
        // LargeSurface is written even when false, so a saved file does not depend on its default.
        WriteMaterialVars(kWaterVars, *pVars, apVars);
        apVars->AddVarBool("OcclusionCullWorldReflection",
                           apMaterial->GetWorldReflectionOcclusionTest());
        apVars->AddVarBool("LargeSurface", apMaterial->GetLargeTransparentSurface());
    }
} // namespace vyr
