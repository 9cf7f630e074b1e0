#pragma once
// The solid diffuse material type, registered as "soliddiffuse". Its programs and shaders are not
// written yet, so it loads no data and builds no programs.
#include "resources/MaterialManager.h"

namespace vyr
{
    class cMaterialType_SolidDiffuse : public cMaterialManagerBlankMaterialType
    {
    public:
        cMaterialType_SolidDiffuse(cGraphics* apGraphics, cResources* apResources)
            : cMaterialManagerBlankMaterialType(apGraphics, apResources)
        {
        }
    };
} // namespace vyr
