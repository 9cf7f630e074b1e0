/*
 * Holds a fog box in which one size, mvSize, drives both the bounding volume and the scale in the
 * model matrix; SetSize keeps the two in step.
 */
#include "scene/FogArea.h"

#include "math/Math.h"

namespace vyr
{
    cFogArea::cFogArea(const tString& asName, cResources* apResources)
        : iRenderable(asName), mColor(1, 1, 1, 1), mvSize(1, 1, 1), mfStart(0), mfEnd(10),
          mfFalloffExp(1), mbShowBacksideWhenOutside(true), mbShowBacksideWhenInside(true),
          m_mtxModel(cMatrixf::Identity)
    {
        (void)apResources;
        mBoundingVolume.SetSize(mvSize);
    }

    cMatrixf* cFogArea::GetModelMatrix(cFrustum* apFrustum)
    {
        (void)apFrustum;
        // The scale applies first, along the area's own axes, and the world placement after it.
        m_mtxModel = cMath::MatrixMul(GetWorldMatrix(), cMath::MatrixScale(mvSize));
        return &m_mtxModel;
    }

    void cFogArea::SetSize(const cVector3f& avSize)
    {
        mvSize = avSize;
        mBoundingVolume.SetSize(mvSize);
        SetTransformUpdated(true);
    }
} // namespace vyr
