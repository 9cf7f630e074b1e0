#pragma once
// The solid diffuse material type, registered as "soliddiffuse". Its programs arrive with the material subsystem; until then
// it has no data to load.
#include "graphics/MaterialType.h"

namespace vyr
{
    class cMaterialType_SolidDiffuse : public iMaterialType
    {
    public:
        cMaterialType_SolidDiffuse(cGraphics* apGraphics, cResources* apResources)
            : iMaterialType(apGraphics, apResources)
        {
        }
        ~cMaterialType_SolidDiffuse() override {}

        void LoadData() override {}
        void DestroyData() override {}

        void DestroyProgram(cMaterial*, eMaterialRenderMode, iGpuProgram*, char) override {}
        bool SupportsHWSkinning() override { return false; }
        iTexture* GetTextureForUnit(cMaterial*, eMaterialRenderMode, int) override
        {
            return nullptr;
        }
        iGpuProgram* GetGpuProgram(cMaterial*, eMaterialRenderMode, char) override
        {
            return nullptr;
        }
        void SetupTypeSpecificData(eMaterialRenderMode, iGpuProgram*, iRenderer*) override {}
        void SetupMaterialSpecificData(eMaterialRenderMode, iGpuProgram*, cMaterial*,
                                       iRenderer*) override
        {
        }
        void SetupObjectSpecificData(eMaterialRenderMode, iGpuProgram*, iRenderable*,
                                     iRenderer*) override
        {
        }
        iMaterialVars* CreateSpecificVariables() override { return nullptr; }
        void LoadVariables(cMaterial*, cResourceVarsObject*) override {}
        void GetVariableValues(cMaterial*, cResourceVarsObject*) override {}
        void CompileMaterialSpecifics(cMaterial*) override {}
    };
} // namespace vyr
