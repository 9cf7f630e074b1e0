#pragma once
// The opaque material types. iMaterialType_SolidBase holds what every solid type shares: the
// depth row (Z and Z_Dissolve programs) defined once in the manager of the first solid type
// that loads, and the dissolve noise texture. cMaterialType_SolidDiffuse ("soliddiffuse")
// fills the G-buffer, writes depth with alpha test and dissolve, and adds self-illumination.
#include "graphics/MaterialType.h"

namespace vyr
{
    class cProgramComboFeature;

    // Bits of the depth row's feature mask (row 0 "Z").
    enum eSolidZFeature
    {
        eSolidZFeature_AlphaMap = 1,
        eSolidZFeature_UvAnimation = 2,
        eSolidZFeature_Dissolve = 4,
        eSolidZFeature_DissolveAlphaMap = 8,
        eSolidZFeature_AlphaUseDissolveFilter = 16
    };

    // Bits of the G-buffer row's feature mask (row 2 "Diffuse").
    enum eSolidDiffuseFeature
    {
        eSolidDiffuseFeature_NormalMapping = 1,
        eSolidDiffuseFeature_Specular = 2,
        eSolidDiffuseFeature_Parallax = 4,
        eSolidDiffuseFeature_UvAnimation = 8,
        eSolidDiffuseFeature_Skeleton = 16,
        eSolidDiffuseFeature_EnvMap = 32,
        eSolidDiffuseFeature_CubeMapAlpha = 64
    };

    // Bits of the illumination row's feature mask (row 5 "Illum").
    enum eSolidIllumFeature
    {
        eSolidIllumFeature_UvAnimation = 1,
        eSolidIllumFeature_Skeleton = 2
    };

    // Feature counts of the three rows.
    constexpr int kSolidZFeatureNum = 5;
    constexpr int kSolidDiffuseFeatureNum = 7;
    constexpr int kSolidIllumFeatureNum = 2;

    class iMaterialType_SolidBase : public iMaterialType
    {
    public:
        iMaterialType_SolidBase(cGraphics* apGraphics, cResources* apResources);
        ~iMaterialType_SolidBase() override;

        // Z and Z_Dissolve programs go back to the shared depth manager, the others to the
        // type's own.
        void DestroyProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                            iGpuProgram* apProgram, char acVariant) override;
        bool SupportsHWSkinning() override { return true; }

        // The shared depth row, the dissolve texture, then LoadSpecificData.
        void LoadData() override;
        void DestroyData() override;

        iMaterialVars* CreateSpecificVariables() override { return nullptr; }
        void LoadVariables(cMaterial*, cResourceVarsObject*) override {}
        void GetVariableValues(cMaterial*, cResourceVarsObject*) override {}

        // Alpha mode from the Alpha texture, then CompileSolidSpecifics.
        void CompileMaterialSpecifics(cMaterial* apMaterial) override;

        virtual void CompileSolidSpecifics(cMaterial* apMaterial) { (void)apMaterial; }
        virtual void LoadSpecificData() = 0;

        // Defines the depth row in this type's manager unless a solid type already did.
        void CreateGlobalPrograms();

        // Null until LoadData, or when "core_dissolve.tga" could not be loaded.
        iTexture* GetDissolveTexture() const { return mpDissolveTexture; }

        // The feature table of the depth row (kSolidZFeatureNum rows).
        static const cProgramComboFeature* GetZFeatures();

        static bool mbGlobalDataCreated;
        // The manager holding the depth row: the own manager of the type that defined it.
        static cProgramComboManager* mpGlobalProgramManager;
        static float mfVirtualPositionAddScale;

    protected:
        bool mbIsGlobalDataCreator;
        iTexture* mpDissolveTexture;
    };

    class cMaterialType_SolidDiffuse_Vars : public iMaterialVars
    {
    public:
        float mfHeightMapScale = 0.05f;
        float mfHeightMapBias = 0;
        // Creation leaves these to the loader; the user-variable defaults serve until then.
        float mfFrenselBias = 0.2f;
        float mfFrenselPow = 8;
        bool mbAlphaDissolveFilter = false;
    };

    class cMaterialType_SolidDiffuse : public iMaterialType_SolidBase
    {
    public:
        cMaterialType_SolidDiffuse(cGraphics* apGraphics, cResources* apResources);
        ~cMaterialType_SolidDiffuse() override;

        bool SupportsHWSkinning() override { return true; }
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

        iMaterialVars* CreateSpecificVariables() override;
        void LoadVariables(cMaterial* apMaterial, cResourceVarsObject* apVars) override;
        void GetVariableValues(cMaterial* apMaterial, cResourceVarsObject* apVars) override;

        void CompileSolidSpecifics(cMaterial* apMaterial) override;
        void LoadSpecificData() override;

        // The feature mask GetGpuProgram asks for in a mode; -1 for a mode the type does not
        // draw. Z and Z_Dissolve masks are of the depth row.
        int GetFeatureMask(cMaterial* apMaterial, eMaterialRenderMode aMode) const;

        static const cProgramComboFeature* GetDiffuseFeatures();
        static const cProgramComboFeature* GetIllumFeatures();

    private:
        // The material's record of this type; null when it has another or none.
        static cMaterialType_SolidDiffuse_Vars* GetSolidVars(cMaterial* apMaterial);
        // Whether the material's G-buffer program samples the height map.
        static bool UsesParallax(cMaterial* apMaterial);
    };
} // namespace vyr
