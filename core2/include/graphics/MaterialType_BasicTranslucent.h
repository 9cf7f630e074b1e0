#pragma once
// The translucent material type, registered as "translucent". Its programs and shaders are not
// written yet, so it loads no data and builds no programs.
#include "resources/MaterialManager.h"

namespace vyr
{
    class cMaterialType_Translucent : public cMaterialManagerBlankMaterialType
    {
    public:
        cMaterialType_Translucent(cGraphics* apGraphics, cResources* apResources)
            : cMaterialManagerBlankMaterialType(apGraphics, apResources)
        {
        }
    };
} // namespace vyr
