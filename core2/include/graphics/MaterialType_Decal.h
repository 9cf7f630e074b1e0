#pragma once
// The decal material type, registered as "decal": textured patches laid over other surfaces,
// drawn into the G-buffer's colour in the Diffuse pass with the material's blend mode. Its
// materials go to the renderer's decal list.
#include "graphics/MaterialType.h"

namespace vyr
{
    class cMaterialType_Decal_Vars : public iMaterialVars
    {
    };

    class cMaterialType_Decal : public iMaterialType
    {
    public:
        cMaterialType_Decal(cGraphics* apGraphics, cResources* apResources);
        ~cMaterialType_Decal() override;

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
