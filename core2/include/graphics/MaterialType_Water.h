#pragma once
// The water material type, registered as "water": animated waves, refraction of the scene
// behind the surface, reflection of the world or of a cube map with a Fresnel term, fading of
// the reflection with distance, and world fog. With refraction enabled for the renderers the
// surface is drawn unblended over the refraction copy and may reflect; without it the surface
// is multiplied over the scene and never reflects.
#include "graphics/MaterialType.h"

namespace vyr
{
    class cMaterialType_Water_Vars : public iMaterialVars
    {
    public:
        bool mbHasReflection = true;
        float mfRefractionScale = 0.1f;
        float mfFrenselBias = 0.2f;
        float mfFrenselPow = 8;
        float mfReflectionFadeStart = 0;
        float mfReflectionFadeEnd = 0;
        float mfWaveSpeed = 1;
        float mfWaveAmplitude = 1;
        float mfWaveFreq = 1;
    };

    class cMaterialType_Water : public iMaterialType
    {
    public:
        cMaterialType_Water(cGraphics* apGraphics, cResources* apResources);
        ~cMaterialType_Water() override;

        void DestroyProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                            iGpuProgram* apProgram, char acVariant) override;
        bool SupportsHWSkinning() override { return false; }
        iTexture* GetTextureForUnit(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                    int alUnit) override;
        iGpuProgram* GetGpuProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                   char acVariant) override;
        void SetupTypeSpecificData(eMaterialRenderMode aMode, iGpuProgram* apProgram,
                                   iRenderer* apRenderer) override;
        void SetupMaterialSpecificData(eMaterialRenderMode aMode, iGpuProgram* apProgram,
                                       cMaterial* apMaterial, iRenderer* apRenderer) override;
        void SetupObjectSpecificData(eMaterialRenderMode aMode, iGpuProgram* apProgram,
                                     iRenderable* apObject, iRenderer* apRenderer) override;
        void LoadData() override;
        void DestroyData() override;
        iMaterialVars* CreateSpecificVariables() override;
        void LoadVariables(cMaterial* apMaterial, cResourceVarsObject* apVars) override;
        void GetVariableValues(cMaterial* apMaterial, cResourceVarsObject* apVars) override;
        void CompileMaterialSpecifics(cMaterial* apMaterial) override;
    };
} // namespace vyr
