#pragma once
// The water material type, registered as "water". Its programs and shaders are not
// written yet, so it loads no data and builds no programs.
#include "resources/MaterialManager.h"

namespace vyr
{
    class cMaterialType_Water : public cMaterialManagerBlankMaterialType
    {
    public:
        cMaterialType_Water(cGraphics* apGraphics, cResources* apResources)
            : cMaterialManagerBlankMaterialType(apGraphics, apResources)
        {
        }
    };
} // namespace vyr
