/*
 * Lights a box of mvBoxSize instead of a sphere; SetSize marks the volume dirty, and it is rebuilt
 * on the next read.
 */
#include "scene/LightBox.h"

namespace vyr
{
    cLightBox::cLightBox(const tString& asName, cResources* apResources)
        : iLight(asName, apResources), mvBoxSize(1, 1, 1), mBlendFunc(eLightBoxBlendFunc_Replace),
          mlBoxLightPrio(0)
    {
        mLightType = eLightType_Box;
        UpdateBoundingVolume();
    }

    bool cLightBox::IsVisible()
    {
        // The radius is left out: the base constructor sets it to 0, and the base test would hide
        // the box.
        if (mDiffuseColor.r <= 0 && mDiffuseColor.g <= 0 && mDiffuseColor.b <= 0 &&
            mDiffuseColor.a <= 0)
        {
            return false;
        }
        return mbIsVisible;
    }

    void cLightBox::SetSize(const cVector3f& avSize)
    {
        mvBoxSize = avSize;
        mbUpdateBoundingVolume = true;
        SetTransformUpdated();
    }

    void cLightBox::UpdateBoundingVolume()
    {
        mBoundingVolume.SetSize(mvBoxSize);
        mBoundingVolume.SetPosition(GetWorldPosition());
    }
} // namespace vyr
