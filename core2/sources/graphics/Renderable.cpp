/*
 * Base behaviour of things that can be drawn: visibility, collision tests, render flags and cached
 * matrix data. The update and occlusion query hooks do nothing here and let the object through.
 * The inverse matrix and the scale are computed on demand and kept until the matrix update count
 * differs from the one stored with them. A render callback, if set, is told after flags or
 * visibility have been written.
 */
#include "graphics/Renderable.h"

#include <cmath>

#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"

namespace vyr
{
    // The counts start at -1 so that the first comparison with a real count differs and the values
    // get computed.
    iRenderable::iRenderable(const tString& asName)
        : iEntity3D(asName), mpModelMatrix(nullptr), mlLargePlanePlacement(0),
          mlRenderFrameCount(-1), mfViewSpaceZ(0.0f), mpRenderContainerNode(nullptr),
          m_mtxInvModel(cMatrixf::Identity), mlInvModelMatrixCount(-1), mpRenderCallback(nullptr),
          mbIsOneSided(false), mvOneSidedNormal(0, 0, 0),
          mlRenderFlags(eRenderableFlag_VisibleInReflection |
                        eRenderableFlag_VisibleInNonReflection),
          mbIsVisible(true), mbStatic(false), mlCalcScaleMatrixCount(-1), mvCalcScale(1, 1, 1),
          mfIlluminationAmount(1.0f), mfCoverageAmount(1.0f)
    {
    }

    iRenderable::~iRenderable() {}

    //------------------------------------------------------------------

    bool iRenderable::CollidesWithBV(cBoundingVolume* apBV)
    {
        if (apBV == nullptr)
            return false;
        return cMath::CheckBVIntersection(*GetBoundingVolume(), *apBV);
    }

    bool iRenderable::CollidesWithFrustum(cFrustum* apFrustum)
    {
        // No frustum means no culling, so the answer is yes. Objects partly inside count as well,
        // since just the Outside result is refused.
        if (apFrustum == nullptr)
            return true;
        return apFrustum->CollideBoundingVolume(GetBoundingVolume()) != eCollision_Outside;
    }

    void iRenderable::UpdateGraphicsForFrame(float afFrameTime)
    {
        (void)afFrameTime;
    }

    // True lets cRenderList::AddObject keep the object; an override returns false to be left out
    // of the view.
    bool iRenderable::UpdateGraphicsForViewport(cFrustum* apFrustum, float afFrameTime)
    {
        (void)apFrustum;
        (void)afFrameTime;
        return true;
    }

    void iRenderable::AssignOcclusionQuery(iRenderer* apRenderer)
    {
        (void)apRenderer;
    }

    bool iRenderable::RetrieveOcculsionQuery(iRenderer* apRenderer)
    {
        (void)apRenderer;
        return true;
    }

    //------------------------------------------------------------------

    void iRenderable::SetRenderFlagBit(unsigned int alFlagBit, bool abSet)
    {
        if (abSet)
            mlRenderFlags |= alFlagBit;
        else
            mlRenderFlags &= ~alFlagBit;

        // Told on each call, even if the bits already had this value.
        if (mpRenderCallback != nullptr)
            mpRenderCallback->OnRenderFlagsChange(this);
    }

    bool iRenderable::IsVisible()
    {
        // An object with zero coverage counts as hidden even while its visible flag is set.
        return mbIsVisible && mfCoverageAmount > 0.0f;
    }

    void iRenderable::SetVisible(bool abVisible)
    {
        mbIsVisible = abVisible;
        OnChangeVisible();
        if (mpRenderCallback != nullptr)
            mpRenderCallback->OnVisibleChange(this);
    }

    void iRenderable::SetCoverageAmount(float afX)
    {
        // Setting the same amount again ends here, so SetTransformUpdated runs just for real
        // changes.
        if (mfCoverageAmount == afX)
            return;
        mfCoverageAmount = afX;
        SetTransformUpdated(false);
    }

    //------------------------------------------------------------------

    cMatrixf* iRenderable::GetInvModelMatrix()
    {
        cMatrixf* pModel = GetModelMatrix(nullptr);
        if (pModel == nullptr)
            return nullptr;

        const int lCount = GetMatrixUpdateCount();
        if (lCount != mlInvModelMatrixCount)
        {
            mlInvModelMatrixCount = lCount;
            m_mtxInvModel = cMath::MatrixInverse(*pModel);
        }
        // Points at the cached member, so its content changes with the next recompute.
        return &m_mtxInvModel;
    }

    cVector3f* iRenderable::GetCalcScale()
    {
        cMatrixf* pModel = GetModelMatrix(nullptr);
        if (pModel != nullptr)
        {
            const int lCount = GetMatrixUpdateCount();
            if (lCount != mlCalcScaleMatrixCount)
            {
                mlCalcScaleMatrixCount = lCount;
                const cMatrixf& m = *pModel;
                // Length of the first three entries of each matrix row: (0, 3, 4) gives 5.
                // Squaring drops the sign, so a mirrored matrix still yields positive values.
                mvCalcScale.x = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] +
                                          m.m[0][2] * m.m[0][2]);
                mvCalcScale.y = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] +
                                          m.m[1][2] * m.m[1][2]);
                mvCalcScale.z = std::sqrt(m.m[2][0] * m.m[2][0] + m.m[2][1] * m.m[2][1] +
                                          m.m[2][2] * m.m[2][2]);
            }
        }
        // Without a model matrix this is the last computed value, which is (1, 1, 1) at first.
        return &mvCalcScale;
    }
} // namespace vyr
