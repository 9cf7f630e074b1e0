#pragma once
// The decal material type, registered as "decal". Its programs and shaders are not
// written yet, so it loads no data and builds no programs.
#include "resources/MaterialManager.h"

namespace vyr
{
    class cMaterialType_Decal : public cMaterialManagerBlankMaterialType
    {
    public:
        cMaterialType_Decal(cGraphics* apGraphics, cResources* apResources)
            : cMaterialManagerBlankMaterialType(apGraphics, apResources)
        {
        }
    };
} // namespace vyr
