/*
 * Gives a light a cube as its volume, twice the radius wide: radius 5 makes sides of 10.
 */
#include "scene/LightPoint.h"

namespace vyr
{
    cLightPoint::cLightPoint(const tString& asName, cResources* apResources)
        : iLight(asName, apResources)
    {
        mLightType = eLightType_Point;
        UpdateBoundingVolume();
    }

    void cLightPoint::UpdateBoundingVolume()
    {
        mBoundingVolume.SetSize(cVector3f(mfFarAttenuation * 2));
        mBoundingVolume.SetPosition(GetWorldPosition());
    }
} // namespace vyr
