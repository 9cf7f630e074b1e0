#include <gtest/gtest.h>

#include <cmath>

#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"

using namespace vyr;

namespace
{
    const float kPi = 3.14159265f;
    const cVector2l kScreen(800, 600);

    void ExpectRect(const cRect2l& aExpected, const cRect2l& aActual)
    {
        EXPECT_EQ(aExpected.x, aActual.x);
        EXPECT_EQ(aExpected.y, aActual.y);
        EXPECT_EQ(aExpected.w, aActual.w);
        EXPECT_EQ(aExpected.h, aActual.h);
    }

    // A camera at avEye looking down -z: near 1, fov 90 degrees, aspect 4:3, so the near plane
    // spans x -4/3..4/3 and y -1..1.
    class MathClipRect : public ::testing::Test
    {
    protected:
        void SetUpCamera(const cVector3f& avEye)
        {
            const cMatrixf mtxView = cMath::MatrixTranslate(avEye * -1.0f);
            const cMatrixf mtxProj =
                cMath::MatrixPerspectiveProjection(1, 100, kPi / 2, 4.0f / 3.0f, false);
            mFrustum.SetupPerspectiveProj(mtxProj, mtxView, 100, 1, kPi / 2, 4.0f / 3.0f, avEye);
        }

        void SetUp() override { SetUpCamera(cVector3f(0, 0, 0)); }

        cBoundingVolume MakeBox(const cVector3f& avCenter)
        {
            cBoundingVolume bv;
            bv.SetLocalMinMax(cVector3f(-1, -1, -1), cVector3f(1, 1, 1));
            bv.SetPosition(avCenter);
            return bv;
        }

        cFrustum mFrustum;
    };
} // namespace

TEST(MathClipRectNormalized, ToPixels)
{
    struct Case
    {
        cVector3f min, max;
        cRect2l expected;
    };
    const Case vCases[] = {
        {cVector3f(-1, -1, 0), cVector3f(1, 1, 0), cRect2l(0, 0, 800, 600)},
        {cVector3f(-2, -2, 0), cVector3f(0, 0, 0), cRect2l(0, 300, 400, 300)},
        {cVector3f(-0.5f, -0.5f, 0), cVector3f(0.5f, 0.5f, 0), cRect2l(200, 150, 400, 300)},
        // y up in normalised space, down in pixels.
        {cVector3f(0, 0.5f, 0), cVector3f(0.25f, 3, 0), cRect2l(400, 0, 100, 150)},
    };
    for (const Case& c : vCases)
        ExpectRect(c.expected, cMath::GetClipRectFromNormalizedMinMax(c.min, c.max, kScreen));
}

TEST_F(MathClipRect, SphereInFrontOfTheCamera)
{
    // Radius 1 at distance 10: the tangents are tan(asin(0.1)) = 0.1005 off the axis, which is
    // 30.15 pixels both ways (x: 0.1005 / (4/3) * 400, y: 0.1005 * 300).
    ExpectRect(
        cRect2l(369, 269, 62, 62),
        cMath::GetClipRectFromSphere(cVector3f(0, 0, -10), 1, &mFrustum, kScreen, true, 1.0f));

    // Off to the right: the x tangents are at tan(atan(0.3) -+ asin(1 / sqrt(109))) = 0.198 and
    // 0.408, i.e. pixels 459.4 and 522.3; the y extent depends on the depth only.
    ExpectRect(
        cRect2l(459, 269, 64, 62),
        cMath::GetClipRectFromSphere(cVector3f(3, 0, -10), 1, &mFrustum, kScreen, true, 1.0f));

    // Over the left edge of the screen: clamped at 0 (right tangent at tan(-0.854) -> 55.1).
    ExpectRect(
        cRect2l(0, 269, 56, 62),
        cMath::GetClipRectFromSphere(cVector3f(-13, 0, -10), 1, &mFrustum, kScreen, true, 1.0f));

    // Above the axis: smaller pixel y.
    const cRect2l rectUp =
        cMath::GetClipRectFromSphere(cVector3f(0, 3, -10), 1, &mFrustum, kScreen, true, 1.0f);
    EXPECT_EQ(369, rectUp.x);
    EXPECT_LT(rectUp.y + rectUp.h, 269);
}

TEST_F(MathClipRect, SphereOffTheScreenCoversNoPixel)
{
    // Wholly beside the screen, far and just beside the eye (whose far tangent projects as far
    // as the integer range): no pixel, never a negative size.
    const cVector3f vCentres[] = {cVector3f(-30, 0, -10),  cVector3f(30, 0, -10),
                                  cVector3f(0, 30, -10),   cVector3f(0, -30, -10),
                                  cVector3f(-5, 0, -0.5f), cVector3f(0, 4, -0.5f)};
    for (const cVector3f& vCentre : vCentres)
    {
        SCOPED_TRACE(testing::Message() << vCentre.x << " " << vCentre.y << " " << vCentre.z);
        const cRect2l rect =
            cMath::GetClipRectFromSphere(vCentre, 1, &mFrustum, kScreen, true, 1.0f);
        EXPECT_GE(rect.w, 0);
        EXPECT_GE(rect.h, 0);
        EXPECT_EQ(rect.w == 0 || rect.h == 0, true);
        EXPECT_LE(static_cast<long long>(rect.w) * rect.h, 800LL * 600LL);
    }
}

TEST_F(MathClipRect, SphereCentreFromWorldSpaceAndFrustumFov)
{
    SetUpCamera(cVector3f(5, -2, 1));
    const cRect2l expected(369, 269, 62, 62);
    // World centre, moved by the view matrix.
    ExpectRect(expected, cMath::GetClipRectFromSphere(cVector3f(5, -2, -9), 1, &mFrustum, kScreen,
                                                      false, 1.0f));
    // A tangent of 0 or less is taken from the frustum's fov (tan 45 degrees = 1).
    ExpectRect(expected, cMath::GetClipRectFromSphere(cVector3f(5, -2, -9), 1, &mFrustum, kScreen,
                                                      false, 0.0f));
    ExpectRect(expected, cMath::GetClipRectFromSphere(cVector3f(5, -2, -9), 1, &mFrustum, kScreen,
                                                      false, -1.0f));
    // A narrower tangent zooms in: twice the pixels.
    ExpectRect(
        cRect2l(339, 239, 122, 122),
        cMath::GetClipRectFromSphere(cVector3f(5, -2, -9), 1, &mFrustum, kScreen, false, 0.5f));
}

TEST_F(MathClipRect, SphereBehindOrAroundTheEyeCoversTheScreen)
{
    const cRect2l full(0, 0, 800, 600);
    // Behind: both tangent points lie behind the camera.
    ExpectRect(
        full, cMath::GetClipRectFromSphere(cVector3f(0, 0, 10), 1, &mFrustum, kScreen, true, 1.0f));
    // The eye inside the sphere: no tangent planes at all.
    ExpectRect(full, cMath::GetClipRectFromSphere(cVector3f(0, 0, -0.5f), 1, &mFrustum, kScreen,
                                                  true, 1.0f));
}

TEST_F(MathClipRect, BoundingVolumeInFront)
{
    // Corners at z -9 and -11; the near ones give x +-1/9/(4/3) = +-1/12 and y +-1/9.
    cBoundingVolume bv = MakeBox(cVector3f(0, 0, -10));
    cVector3f vMin, vMax;
    ASSERT_TRUE(cMath::GetNormalizedClipRectFromBV(vMin, vMax, bv, &mFrustum, 1.0f));
    EXPECT_NEAR(-1.0f / 12, vMin.x, 1e-6f);
    EXPECT_NEAR(-1.0f / 9, vMin.y, 1e-6f);
    EXPECT_NEAR(1.0f / 12, vMax.x, 1e-6f);
    EXPECT_NEAR(1.0f / 9, vMax.y, 1e-6f);
    EXPECT_EQ(10000.0f, vMin.z);
    EXPECT_EQ(-10000.0f, vMax.z);

    cRect2l rect;
    cMath::GetClipRectFromBV(rect, bv, &mFrustum, kScreen, 0.0f);
    ExpectRect(cRect2l(366, 266, 67, 67), rect);
}

TEST_F(MathClipRect, BoundingVolumeBehindOrStraddlingTheCamera)
{
    cBoundingVolume bvBehind = MakeBox(cVector3f(0, 0, 10));
    cVector3f vMin(1, 2, 3), vMax(4, 5, 6);
    EXPECT_FALSE(cMath::GetNormalizedClipRectFromBV(vMin, vMax, bvBehind, &mFrustum, 1.0f));
    cRect2l rect(1, 2, 3, 4);
    cMath::GetClipRectFromBV(rect, bvBehind, &mFrustum, kScreen, 1.0f);
    ExpectRect(cRect2l(0, 0, 800, 600), rect);

    // Corners at z 0.5 (behind) and -1.5: the behind ones are replaced by where their edges
    // cross the near plane, (+-1, +-1, -1) -> (+-0.75, +-1).
    cBoundingVolume bvAround = MakeBox(cVector3f(0, 0, -0.5f));
    ASSERT_TRUE(cMath::GetNormalizedClipRectFromBV(vMin, vMax, bvAround, &mFrustum, 1.0f));
    EXPECT_NEAR(-0.75f, vMin.x, 1e-6f);
    EXPECT_NEAR(-1.0f, vMin.y, 1e-6f);
    EXPECT_NEAR(0.75f, vMax.x, 1e-6f);
    EXPECT_NEAR(1.0f, vMax.y, 1e-6f);
    cMath::GetClipRectFromBV(rect, bvAround, &mFrustum, kScreen, 1.0f);
    ExpectRect(cRect2l(100, 0, 600, 600), rect);
}

TEST_F(MathClipRect, BoundingVolumeThroughOrthographicFrustum)
{
    const cMatrixf mtxProj = cMath::MatrixOrthographicProjection(1, 100, cVector2f(8, 8));
    mFrustum.SetupOrthoProj(mtxProj, cMatrixf::Identity, 100, 1, cVector2f(8, 8),
                            cVector3f(0, 0, 0));

    // The projection maps x and y +-1 to +-0.25 whatever the depth.
    cBoundingVolume bv = MakeBox(cVector3f(0, 0, -10));
    cRect2l rect;
    cMath::GetClipRectFromBV(rect, bv, &mFrustum, kScreen, 1.0f);
    ExpectRect(cRect2l(300, 225, 200, 150), rect);
}
