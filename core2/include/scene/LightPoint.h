#pragma once
// A light filling the sphere of its radius.
#include "scene/Light.h"

namespace vyr
{
    class cLightPoint : public iLight
    {
    public:
        cLightPoint(const tString& asName, cResources* apResources);
        ~cLightPoint() override {}

    protected:
        void UpdateBoundingVolume() override;
    };
} // namespace vyr
