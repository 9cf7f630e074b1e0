#pragma once
// The translucent material type, registered as "translucent": blended surfaces drawn after the
// opaque scene. One program combination manager per blend mode builds its programs; it can
// refract the background, reflect a cube map, fade with fog and take its alpha from the light
// level around the object. It draws nothing in the depth passes.
#include <map>

#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/Renderer.h"

namespace vyr
{
    class iRenderable;

    // The blend managers: manager i serves blend mode i + 1 (Add, Mul, MulX2, Alpha,
    // PremulAlpha).
    constexpr int kTranslucentBlendManagerNum = 5;

    class cMaterialType_Translucent_Vars : public iMaterialVars
    {
    public:
        bool mbRefraction = false;
        bool mbRefractionEdgeCheck = true;
        bool mbRefractionNormals = false;
        float mfRefractionScale = 0.1f;
        float mfFrenselBias = 0.2f;
        float mfFrenselPow = 8;
        float mfRimLightMul = 0;
        float mfRimLightPow = 8;
        bool mbAffectedByLightLevel = false;
    };

    class cMaterialType_Translucent : public iMaterialType
    {
    public:
        cMaterialType_Translucent(cGraphics* apGraphics, cResources* apResources);
        ~cMaterialType_Translucent() override;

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

        // Null for an index out of range.
        cProgramComboManager* GetBlendManager(int alIndex) const;
        // The blend manager of a blend mode. Modes outside Add..PremulAlpha (None can be set on
        // a translucent material from code) use the Add manager.
        static int BlendManagerIndex(eMaterialBlendMode aMode);

        // The Refraction variable, while refraction is enabled for the renderers.
        static bool RefractionIsActive(cMaterial* apMaterial);

        // The light around the object: each light of the list that touches it adds its
        // strongest colour component, a box light fully and the others scaled down linearly
        // from their centre to their radius (a light without radius adds nothing). Stops at 1.
        static float CalculateLightLevel(iRenderable* apObject, const tRendererLightVec& avLights);

    private:
        cProgramComboManager* mpBlendManager[kTranslucentBlendManagerNum];
        // Which blend manager made each program handed out, so that a program goes back to its
        // own manager even when the material's blend mode changed since it was compiled.
        std::map<iGpuProgram*, int> m_mapProgramManager;
    };
} // namespace vyr
