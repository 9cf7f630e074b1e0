/*
 * Checks a camera frustum by setting it up with known numbers and comparing planes, corners,
 * bounds and collision answers with values worked out by hand. Most tests share one simple
 * perspective view, rebuilt for each test by the fixture; the rest build their own moved,
 * orthographic, infinite or oblique one. A frustum is set up from matrices first and queried
 * afterwards, since planes, corners and bounds come from that step. Planes have inward normals, so
 * a point is inside a plane when normal · point + d is not negative, and most expected values
 * follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NearMatchers.h"
#include "RecordingGraphics.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    const float kPi = 3.14159265f;
    // Sine and cosine of 45 degrees, half the 90 degree view angle, and so the size of both
    // non-zero components in the side planes' unit normals.
    const float kInvSqrt2 = 0.70710678f;

    // Turns a result into text so that a failed EXPECT_STREQ prints the two names instead of two
    // enum numbers.
    const char* CollisionName(eCollision aCol)
    {
        switch (aCol)
        {
        case eCollision_Inside:
            return "Inside";
        case eCollision_Outside:
            return "Outside";
        case eCollision_Intersect:
            return "Intersect";
        default:
            return "?";
        }
    }

    // Camera at the origin looking down -z: near 1, far 10, 90 degrees, square. Its cross-section
    // at depth z spans |x| <= -z and |y| <= -z.
    void SetupPerspective(cFrustum& aFrustum, const cMatrixf& a_mtxView = cMatrixf::Identity,
                          const cVector3f& avOrigin = cVector3f(0, 0, 0))
    {
        // The view matrix and the origin describe the same camera and must agree: the origin is
        // the eye position, the matrix the inverse of its placement. The defaults put both at the
        // world origin.
        cMatrixf mtxProj = cMath::MatrixPerspectiveProjection(1, 10, kPi / 2, 1, false);
        // Far comes before near here (10, 1), the reverse of the order the projection function
        // takes (1, 10).
        aFrustum.SetupPerspectiveProj(mtxProj, a_mtxView, 10, 1, kPi / 2, 1, avOrigin);
    }

    // A box of view 4 x 2 from depth 1 to 10 in front of the origin.
    void SetupOrtho(cFrustum& aFrustum)
    {
        // The size is the full width and height, so the box reaches x = +-2 and y = +-1.
        cMatrixf mtxProj = cMath::MatrixOrthographicProjection(1, 10, cVector2f(4, 2));
        aFrustum.SetupOrthoProj(mtxProj, cMatrixf::Identity, 10, 1, cVector2f(4, 2),
                                cVector3f(0, 0, 0));
    }

    // The local box is symmetric about zero, so the position set afterwards is also the box's
    // centre. A half size of (1, 1, 1) at (0, 0, -5) covers z -6 to -4.
    cBoundingVolume MakeBV(const cVector3f& avCenter, const cVector3f& avHalfSize)
    {
        cBoundingVolume bv;
        bv.SetLocalMinMax(avHalfSize * -1.0f, avHalfSize);
        bv.SetPosition(avCenter);
        return bv;
    }

    // Gives each test a newly set up frustum of the shared view, so nothing a test does to it
    // carries over to the next one.
    class PerspectiveFrustum : public testing::Test
    {
    protected:
        void SetUp() override { SetupPerspective(mFrustum); }
        cFrustum mFrustum;
    };
} // namespace

//------------------------------------------------------------------
// Set-up

TEST_F(PerspectiveFrustum, PlanesPointInwardsAndAreNormalised)
{
    // For the near plane, (0, 0, -5) gives 5 - 1 = 4, inside, while (0, 0, -0.5) gives 0.5 - 1 =
    // -0.5, outside. The far plane is z + 10 >= 0.
    EXPECT_THAT(mFrustum.GetPlane(eFrustumPlane_Near), IsNear(cPlanef(0, 0, -1, -1), 1e-4f));
    EXPECT_THAT(mFrustum.GetPlane(eFrustumPlane_Far), IsNear(cPlanef(0, 0, 1, 10), 1e-4f));
    // The side planes pass through the eye, hence d = 0. Left reads (x - z) * 0.7071 >= 0, so at z
    // = -5 it admits x from -5 upwards.
    EXPECT_THAT(mFrustum.GetPlane(eFrustumPlane_Left),
                IsNear(cPlanef(kInvSqrt2, 0, -kInvSqrt2, 0), 1e-4f));
    EXPECT_THAT(mFrustum.GetPlane(eFrustumPlane_Right),
                IsNear(cPlanef(-kInvSqrt2, 0, -kInvSqrt2, 0), 1e-4f));
    EXPECT_THAT(mFrustum.GetPlane(eFrustumPlane_Bottom),
                IsNear(cPlanef(0, kInvSqrt2, -kInvSqrt2, 0), 1e-4f));
    EXPECT_THAT(mFrustum.GetPlane(eFrustumPlane_Top),
                IsNear(cPlanef(0, -kInvSqrt2, -kInvSqrt2, 0), 1e-4f));
}

TEST_F(PerspectiveFrustum, CornersSphereAndBoxesEncloseTheView)
{
    // Corner order matters to callers: 0 to 3 go round the near rectangle starting at (+x, +y),
    // and 4 to 7 go round the far one in the same order, so corner i + 4 lies on the same side
    // edge as corner i.
    const cVector3f vCorners[8] = {
        cVector3f(1, 1, -1),      cVector3f(1, -1, -1),    cVector3f(-1, -1, -1),
        cVector3f(-1, 1, -1),     cVector3f(10, 10, -10),  cVector3f(10, -10, -10),
        cVector3f(-10, -10, -10), cVector3f(-10, 10, -10),
    };
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_THAT(mFrustum.GetVertex(i), IsNear(vCorners[i], 1e-4f));
    }

    // The sphere is centred halfway between near and far, (1 + 10) / 2 = 5.5. Its radius reaches a
    // far corner, which is 10, 10 and 4.5 away along the axes, about 14.84 in all.
    EXPECT_THAT(mFrustum.GetBoundingSphereCenter(), IsNear(cVector3f(0, 0, -5.5f), 1e-4f));
    EXPECT_NEAR(mFrustum.GetBoundingSphereRadius(), std::sqrt(100.0f + 100.0f + 4.5f * 4.5f),
                1e-3f);

    cBoundingVolume* pBV = mFrustum.GetBoundingVolume();
    EXPECT_THAT(pBV->GetMin(), IsNear(cVector3f(-10, -10, -10), 1e-4f));
    EXPECT_THAT(pBV->GetMax(), IsNear(cVector3f(10, 10, -1), 1e-4f));

    // This second box is centred on the eye and reaches one unit each way, enough to hold the near
    // rectangle as well.
    cBoundingVolume* pOrigin = mFrustum.GetOriginBV();
    EXPECT_THAT(pOrigin->GetMin(), IsNear(cVector3f(-1, -1, -1), 1e-4f));
    EXPECT_THAT(pOrigin->GetMax(), IsNear(cVector3f(1, 1, 1), 1e-4f));

    EXPECT_EQ(mFrustum.GetProjectionType(), eProjectionType_Perspective);
    EXPECT_FLOAT_EQ(mFrustum.GetNearPlane(), 1);
    EXPECT_FLOAT_EQ(mFrustum.GetFarPlane(), 10);
    EXPECT_FALSE(mFrustum.GetInvertsCullMode());
    // GetForward returns the camera's +z axis, which points back from the scene: the view itself
    // runs along -z.
    EXPECT_THAT(mFrustum.GetForward(), IsNear(cVector3f(0, 0, 1), 1e-4f));
}

TEST(Frustum, MovedAndTurnedCameraCarriesItsFrustumAlong)
{
    // Camera at (5, 0, 0) turned to look down -x; the view is the inverse of its placement.
    cMatrixf mtxCamera =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(5, 0, 0)), cMath::MatrixRotateY(kPi / 2));
    // The rotation is applied before the translation, so the camera turns on the spot and its
    // local -z becomes world -x.
    cFrustum frustum;
    SetupPerspective(frustum, cMath::MatrixInverse(mtxCamera), cVector3f(5, 0, 0));

    // The expected values are the unmoved ones carried over: the sphere centre is 5.5 ahead of the
    // eye, 5 - 5.5 = -0.5, and the near plane sits at x = 5 - 1 = 4 with the inside towards
    // smaller x.
    EXPECT_THAT(frustum.GetForward(), IsNear(cVector3f(1, 0, 0), 1e-4f));
    EXPECT_THAT(frustum.GetBoundingSphereCenter(), IsNear(cVector3f(-0.5f, 0, 0), 1e-4f));
    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Near), IsNear(cPlanef(-1, 0, 0, 4), 1e-4f));

    EXPECT_TRUE(frustum.CollidePoint(cVector3f(0, 0, 0)));
    // Depth here is 5 - x. This point is 9 deep, where the half width is 9, so 8.5 fits.
    EXPECT_TRUE(frustum.CollidePoint(cVector3f(-4, 8.5f, 0)));
    EXPECT_FALSE(frustum.CollidePoint(cVector3f(10, 0, 0)));
    // This point lies on the axis of an unturned camera at the origin, but here it is 5 deep and
    // 5.5 to the side, so it fails if the view matrix is ignored.
    EXPECT_FALSE(frustum.CollidePoint(cVector3f(0, 0, -5.5f)));
    EXPECT_FALSE(frustum.CollidePoint(cVector3f(-6, 0, 0)));
}

TEST(Frustum, OrthographicFrustumIsABox)
{
    cFrustum frustum;
    SetupOrtho(frustum);
    EXPECT_EQ(frustum.GetProjectionType(), eProjectionType_Orthographic);
    EXPECT_FALSE(frustum.GetUseObliqueNear());

    // With no perspective the opposite sides are parallel and d is the half extent: left is x + 2
    // >= 0, top is 1 - y >= 0.
    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Left), IsNear(cPlanef(1, 0, 0, 2), 1e-4f));
    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Right), IsNear(cPlanef(-1, 0, 0, 2), 1e-4f));
    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Bottom), IsNear(cPlanef(0, 1, 0, 1), 1e-4f));
    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Top), IsNear(cPlanef(0, -1, 0, 1), 1e-4f));
    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Near), IsNear(cPlanef(0, 0, -1, -1), 1e-4f));
    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Far), IsNear(cPlanef(0, 0, 1, 10), 1e-4f));

    EXPECT_THAT(frustum.GetVertex(0), IsNear(cVector3f(2, 1, -1), 1e-4f));
    EXPECT_THAT(frustum.GetVertex(2), IsNear(cVector3f(-2, -1, -1), 1e-4f));
    EXPECT_THAT(frustum.GetVertex(5), IsNear(cVector3f(2, -1, -10), 1e-4f));
    EXPECT_THAT(frustum.GetVertex(7), IsNear(cVector3f(-2, 1, -10), 1e-4f));
    // Same rule as for the perspective view, but the far corner is only 2 and 1 off the axis,
    // giving about 5.02.
    EXPECT_NEAR(frustum.GetBoundingSphereRadius(), std::sqrt(4.0f + 1.0f + 4.5f * 4.5f), 1e-4f);

    struct Case
    {
        cVector3f mvPoint;
        bool mbInside;
    };
    // The points sit just inside or just outside a face, so a small error in a plane's distance
    // changes an answer.
    const Case vCases[] = {
        {cVector3f(1.9f, 0.9f, -9.9f), true}, {cVector3f(-1.99f, -0.99f, -1.01f), true},
        {cVector3f(0, 0, -5), true},          {cVector3f(2.1f, 0, -5), false},
        {cVector3f(0, -1.1f, -5), false},     {cVector3f(0, 0, -0.9f), false},
        {cVector3f(0, 0, -10.1f), false},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mvPoint.x << " " << c.mvPoint.y << " " << c.mvPoint.z);
        EXPECT_EQ(frustum.CollidePoint(c.mvPoint), c.mbInside);
    }

    // The same box slides along x past the right face at x = 2: it spans -1 to 1, then 1 to 3
    // across the face, then 3 to 5 beyond it.
    EXPECT_EQ(frustum.CollideAABB(cVector3f(-1, -0.5f, -6), cVector3f(1, 0.5f, -4)),
              eCollision_Inside);
    EXPECT_EQ(frustum.CollideAABB(cVector3f(1, -0.5f, -6), cVector3f(3, 0.5f, -4)),
              eCollision_Intersect);
    EXPECT_EQ(frustum.CollideAABB(cVector3f(3, -0.5f, -6), cVector3f(5, 0.5f, -4)),
              eCollision_Outside);
}

//------------------------------------------------------------------
// Points, spheres, boxes

TEST_F(PerspectiveFrustum, PointsInsideOutsideAndOnTheNearAndFarPlanes)
{
    struct Case
    {
        cVector3f mvPoint;
        bool mbInside;
    };
    // The half width equals the depth, so at z = -5 the limit is 5: 4.9 passes and 5.1 fails. The
    // point at z = 5 tests that nothing mirrored behind the eye is accepted.
    const Case vCases[] = {
        {cVector3f(0, 0, -5), true},     {cVector3f(4.9f, 0, -5), true},
        {cVector3f(0, 0, -1.01f), true}, {cVector3f(-9.9f, 9.9f, -9.99f), true},
        {cVector3f(0, 0, -0.5f), false}, {cVector3f(0, 0, -11), false},
        {cVector3f(5.1f, 0, -5), false}, {cVector3f(0, -5.1f, -5), false},
        {cVector3f(0, 0, 5), false},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mvPoint.x << " " << c.mvPoint.y << " " << c.mvPoint.z);
        EXPECT_EQ(mFrustum.CollidePoint(c.mvPoint), c.mbInside);
    }
}

TEST_F(PerspectiveFrustum, SpheresAreClassifiedPlaneByPlane)
{
    // mlMaxPlanes limits the test to the first planes in the frustum's order, in which the four
    // side planes come before near and far.
    struct Case
    {
        const char* msName;
        cVector3f mvCenter;
        float mfRadius;
        int mlMaxPlanes;
        eCollision mExpected;
    };
    // A sphere is outside a plane when its centre is more than a radius behind it, and crossing
    // when nearer than a radius. The sphere at (-12, 0, -12.5) is 0.35 from Left, under its radius
    // of 1, so the answer is Intersect although the far plane puts it 2.5 outside. Intersect
    // therefore means "not rejected", not a proven overlap.
    const Case vCases[] = {
        {"well inside", cVector3f(0, 0, -5), 1, 6, eCollision_Inside},
        {"larger than the view", cVector3f(0, 0, -5), 10, 6, eCollision_Intersect},
        {"beside", cVector3f(20, 0, -5), 1, 6, eCollision_Outside},
        {"crossing the near plane", cVector3f(0, 0, -1), 0.5f, 6, eCollision_Intersect},
        {"past the far plane", cVector3f(0, 0, -12), 1, 6, eCollision_Outside},
        // Crossing Left stops the walk before the far plane says it is wholly outside.
        {"crossing left, beyond far", cVector3f(-12, 0, -12.5f), 1, 6, eCollision_Intersect},
        // Only the four side planes: a sphere past the far plane counts as inside.
        {"side planes only", cVector3f(0, 0, -12), 1, 4, eCollision_Inside},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        EXPECT_STREQ(CollisionName(mFrustum.CollideSphere(c.mvCenter, c.mfRadius, c.mlMaxPlanes)),
                     CollisionName(c.mExpected));
    }
}

TEST_F(PerspectiveFrustum, BoundingSphereTestNeverSaysInside)
{
    const float fR = mFrustum.GetBoundingSphereRadius();
    const cVector3f vC = mFrustum.GetBoundingSphereCenter();
    // Even a small sphere at the very centre gives Intersect: the bounding sphere is larger than
    // the frustum, so this test can reject but cannot prove containment.
    EXPECT_EQ(mFrustum.CollideFustrumSphere(vC, 1), eCollision_Intersect);
    // Touching spheres, with a centre distance equal to the sum of the radii, still count as
    // Intersect; 0.01 further apart they are Outside.
    EXPECT_EQ(mFrustum.CollideFustrumSphere(vC + cVector3f(fR + 1, 0, 0), 1), eCollision_Intersect);
    EXPECT_EQ(mFrustum.CollideFustrumSphere(vC + cVector3f(fR + 1.01f, 0, 0), 1),
              eCollision_Outside);
}

TEST_F(PerspectiveFrustum, BoxesInsideOutsideAndCrossing)
{
    struct Case
    {
        const char* msName;
        cVector3f mvMin, mvMax;
        eCollision mExpected;
    };
    // In the last case the corner y = 10.5, z = -20 is inside the top plane and y = 20, z = -9 is
    // outside it, and z runs from -20 to -9 across the far plane. The frustum reaches no higher
    // than y = 10, below the box's 10.5, which only a test against the box's own faces can find.
    const Case vCases[] = {
        {"inside", cVector3f(-1, -1, -6), cVector3f(1, 1, -4), eCollision_Inside},
        {"beside", cVector3f(19, 19, -6), cVector3f(21, 21, -4), eCollision_Outside},
        {"behind the eye", cVector3f(-1, -1, 1), cVector3f(1, 1, 3), eCollision_Outside},
        {"crossing the near plane", cVector3f(-0.5f, -0.5f, -1.5f), cVector3f(0.5f, 0.5f, -0.5f),
         eCollision_Intersect},
        {"crossing the far plane", cVector3f(-1, -1, -11), cVector3f(1, 1, -9),
         eCollision_Intersect},
        {"around the whole frustum", cVector3f(-50), cVector3f(50), eCollision_Intersect},
        // Straddles the top and the far plane, yet lies wholly above the frustum's far edge: no
        // single frustum plane rejects it, the frustum's corners below its bottom face do.
        {"beyond the top-far edge", cVector3f(-1, 10.5f, -20), cVector3f(1, 20, -9),
         eCollision_Outside},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        EXPECT_STREQ(CollisionName(mFrustum.CollideAABB(c.mvMin, c.mvMax)),
                     CollisionName(c.mExpected));

        // The same box as a bounding volume goes through the sphere tests first.
        cBoundingVolume bv = MakeBV((c.mvMin + c.mvMax) * 0.5f, (c.mvMax - c.mvMin) * 0.5f);
        // Both routes must agree, so the quick sphere rejection may save work but must not change
        // the answer.
        EXPECT_STREQ(CollisionName(mFrustum.CollideBoundingVolume(&bv)),
                     CollisionName(c.mExpected));
    }
}

TEST_F(PerspectiveFrustum, BoundingVolumeWhoseSphereCrossesAPlaneButIsInsideIsInside)
{
    // A flat plate inside the view: its sphere pokes through the far plane, its box does not.
    cBoundingVolume plate = MakeBV(cVector3f(0, 0, -9.8f), cVector3f(3, 3, 0.1f));
    // The plate's radius is sqrt(9 + 9 + 0.01), about 4.24, while its centre is 0.2 from the far
    // plane. The box ends at z = -9.9, so an Intersect from the sphere has to lead on to the box
    // test and not be returned as it is.
    EXPECT_EQ(mFrustum.CollideSphere(plate.GetWorldCenter(), plate.GetRadius()),
              eCollision_Intersect);
    EXPECT_EQ(mFrustum.CollideBoundingVolume(&plate), eCollision_Inside);
}

//------------------------------------------------------------------
// Other frusta and segments

TEST_F(PerspectiveFrustum, OtherFrustaInsideOutsideAndOverlapping)
{
    // Builds a 30 degree light looking down -z from the given position. The caller owns the result
    // and must delete it.
    auto MakeLight = [](const cVector3f& avPos, float afFar)
    {
        cFrustum* pLight = new cFrustum();
        cMatrixf mtxProj = cMath::MatrixPerspectiveProjection(0.5f, afFar, kPi / 6, 1, false);
        pLight->SetupPerspectiveProj(mtxProj, cMath::MatrixTranslate(avPos * -1.0f), afFar, 0.5f,
                                     kPi / 6, 1, avPos);
        return pLight;
    };

    struct Case
    {
        const char* msName;
        cVector3f mvPos;
        float mfFar;
        eCollision mExpected;
    };
    // In the last case the light's far end is at z = -9.5 with half width 8 * tan(15 degrees) =
    // 2.14, so it starts at x = 9.86. That is within the view's bounding box, which goes to 10,
    // but outside the view, which is 9.5 wide at that depth.
    const Case vCases[] = {
        {"small one inside", cVector3f(0, 0, -2), 3, eCollision_Inside},
        {"far away", cVector3f(100, 0, 0), 3, eCollision_Outside},
        {"reaching past the far plane", cVector3f(0, 0, -5), 20, eCollision_Intersect},
        // Boxes overlap, but the light sits beside the view looking parallel to it.
        {"beside, boxes overlapping", cVector3f(12, 0, -1.5f), 8, eCollision_Outside},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cFrustum* pLight = MakeLight(c.mvPos, c.mfFar);
        // EXPECT rather than ASSERT: a failure here does not leave the function, so the delete
        // below still runs.
        EXPECT_STREQ(CollisionName(mFrustum.CollideFrustum(pLight)), CollisionName(c.mExpected));
        delete pLight;
    }
}

TEST_F(PerspectiveFrustum, TiltedFrustumBeyondAnEdgeIsSeparatedByItsOwnPlane)
{
    // An orthographic box turned 45 degrees about x, lying beyond the top-far edge. Its corners
    // straddle the top and far planes, but this frustum lies wholly below the box's bottom face.
    const float s = kInvSqrt2;
    // Measured along vUp, the box spans 19.5 +- 5, so its bottom face is at 14.5. The frustum's
    // farthest corner that way, y = 10 and z = -10, reaches 14.14, which leaves a gap of 0.36.
    const cVector3f vUp(0, s, -s), vBack(0, s, s);
    const cVector3f vPos = vUp * 19.5f + vBack * 6.0f;
    cMatrixf mtxCamera = cMath::MatrixUnitVectors(cVector3f(1, 0, 0), vUp, vBack, vPos);
    cMatrixf mtxProj = cMath::MatrixOrthographicProjection(1, 31, cVector2f(2, 10));
    cFrustum box;
    box.SetupOrthoProj(mtxProj, cMath::MatrixInverse(mtxCamera), 31, 1, cVector2f(2, 10), vPos);

    // Guards the set-up: if the bounding boxes were apart, the Outside below would follow from
    // them and the plane tests would go unproven.
    ASSERT_TRUE(
        cMath::CheckBVIntersection(*mFrustum.GetBoundingVolume(), *box.GetBoundingVolume()));
    // Passing the address of the left plane as an array of six relies on the planes being stored
    // in a row with Left first.
    EXPECT_EQ(cMath::CheckPointsPlanesCollision(box.GetVertices(), 8,
                                                &mFrustum.GetPlane(eFrustumPlane_Left), 6),
              eCollision_Intersect);
    // Asked both ways round, because the separating plane belongs to the box: one call must find
    // it among the argument's planes, the other among its own.
    EXPECT_EQ(mFrustum.CollideFrustum(&box), eCollision_Outside);
    EXPECT_EQ(box.CollideFrustum(&mFrustum), eCollision_Outside);
}

TEST_F(PerspectiveFrustum, SegmentsFindTheirNearestBoundaryCrossing)
{
    // A value no hit could produce, so that a written result can be told from an untouched one.
    cVector3f vPoint(99, 99, 99);

    // From inside to beyond the far plane: the exit point.
    EXPECT_TRUE(mFrustum.CheckLineIntersection(cVector3f(0, 0, -5), cVector3f(0, 0, -20), vPoint));
    EXPECT_THAT(vPoint, IsNear(cVector3f(0, 0, -10), 1e-4f));

    // Through the whole frustum from behind the eye: the entry at the near plane.
    EXPECT_TRUE(mFrustum.CheckLineIntersection(cVector3f(0, 0, 5), cVector3f(0, 0, -20), vPoint));
    EXPECT_THAT(vPoint, IsNear(cVector3f(0, 0, -1), 1e-4f));

    // Out through a side plane.
    EXPECT_TRUE(mFrustum.CheckLineIntersection(cVector3f(0, 0, -5), cVector3f(10, 0, -5), vPoint));
    EXPECT_THAT(vPoint, IsNear(cVector3f(5, 0, -5), 1e-4f));

    // Crossing the side planes' extensions behind the eye is not a hit.
    vPoint = cVector3f(99, 99, 99);
    EXPECT_FALSE(
        mFrustum.CheckLineIntersection(cVector3f(20, 0, -5), cVector3f(30, 0, -5), vPoint));
    EXPECT_FALSE(mFrustum.CheckLineIntersection(cVector3f(-5, 0, 2), cVector3f(5, 0, 2), vPoint));
    // Both ends are inside, so no boundary is crossed: the result reports a crossing, not an
    // overlap.
    EXPECT_FALSE(mFrustum.CheckLineIntersection(cVector3f(0, 0, -3), cVector3f(1, 0, -4), vPoint));
    // A miss leaves the output point as it was, here after three misses in a row.
    EXPECT_THAT(vPoint, IsNear(cVector3f(99, 99, 99), 1e-4f));
}

//------------------------------------------------------------------
// Near-plane overlap

TEST_F(PerspectiveFrustum, ObjectsOverlappingTheNearRectangle)
{
    // The near rectangle is |x| <= 1, |y| <= 1 at z = -1. Each case is tried as a sphere of the
    // given radius and as a cube with that half side (box and bounding volume).
    struct Case
    {
        const char* msName;
        cVector3f mvCenter;
        float mfSize;
        bool mbSphere;
        bool mbBox;
    };
    // In the last case the rectangle's corner (1, 1) is 0.8 away on both axes, 1.13 in a straight
    // line and beyond the radius of 0.9, while the cube starts at 1.8 - 0.9 = 0.9 and so covers
    // it.
    const Case vCases[] = {
        {"centred on the rectangle", cVector3f(0, 0, -1), 0.5f, true, true},
        {"around a corner", cVector3f(1.1f, 1.1f, -1), 0.3f, true, true},
        {"covering the whole rectangle", cVector3f(0, 0, -1), 5, true, true},
        {"on the near plane but beside the rectangle", cVector3f(4, 0, -1), 0.5f, false, false},
        {"in front of the near plane", cVector3f(0, 0, -3), 0.5f, false, false},
        {"behind the eye", cVector3f(0, 0, 2), 0.5f, false, false},
        // The cube's corner reaches the rectangle's corner, the inscribed sphere does not.
        {"diagonally off a corner", cVector3f(1.8f, 1.8f, -1), 0.9f, false, true},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        EXPECT_EQ(mFrustum.CheckSphereNearPlaneIntersection(c.mvCenter, c.mfSize), c.mbSphere);

        cVector3f vHalf(c.mfSize);
        EXPECT_EQ(mFrustum.CheckAABBNearPlaneIntersection(c.mvCenter - vHalf, c.mvCenter + vHalf),
                  c.mbBox);
        cBoundingVolume bv = MakeBV(c.mvCenter, vHalf);
        EXPECT_EQ(mFrustum.CheckBVNearPlaneIntersection(&bv), c.mbBox);
    }
}

TEST_F(PerspectiveFrustum, LightFrustaCuttingTheNearRectangle)
{
    // Spot lights at the eye or beside it, looking the same way as the camera.
    auto Check = [&](const cVector3f& avPos, float afFov)
    {
        cFrustum light;
        cMatrixf mtxProj = cMath::MatrixPerspectiveProjection(0.1f, 5, afFov, 1, false);
        light.SetupPerspectiveProj(mtxProj, cMath::MatrixTranslate(avPos * -1.0f), 5, 0.1f, afFov,
                                   1, avPos);
        return mFrustum.CheckFrustumNearPlaneIntersection(&light);
    };
    // At the near plane, one unit ahead, this 108 degree light has half width tan(54 degrees) =
    // 1.38 and covers the whole rectangle, with no side plane cutting it.
    EXPECT_TRUE(Check(cVector3f(0, 0, 0), kPi * 0.6f));
    // Half width tan(27 degrees) = 0.51 around x = 1, so the light spans 0.49 to 1.51 and cuts the
    // rectangle's right edge.
    EXPECT_TRUE(Check(cVector3f(1, 0, 0), kPi * 0.3f));
    EXPECT_FALSE(Check(cVector3f(30, 0, 0), kPi * 0.3f));
    // A light that starts past the near plane never reaches it.
    EXPECT_FALSE(Check(cVector3f(0, 0, -3), kPi * 0.3f));

    // A short light between the eye and the near plane, looking sideways: its sphere crosses the
    // near plane and none of its planes separates the near rectangle, but it never gets past
    // the near plane.
    const cVector3f vPos(0, 0, -0.5f);
    // The light looks along +x. At its far end its half width is 0.5 * tan(39.6 degrees) = 0.41,
    // so it reaches z = -0.91 and stops short of the near plane at -1.
    cMatrixf mtxLight =
        cMath::MatrixUnitVectors(cVector3f(0, 0, 1), cVector3f(0, 1, 0), cVector3f(-1, 0, 0), vPos);
    cMatrixf mtxProj = cMath::MatrixPerspectiveProjection(0.05f, 0.5f, kPi * 0.44f, 1, false);
    cFrustum sideways;
    sideways.SetupPerspectiveProj(mtxProj, cMath::MatrixInverse(mtxLight), 0.5f, 0.05f, kPi * 0.44f,
                                  1, vPos);
    // Confirms that the sphere alone cannot reject this light, so the False below has to come from
    // a later check.
    ASSERT_EQ(cMath::CheckPlaneSphereCollision(mFrustum.GetPlane(eFrustumPlane_Near),
                                               sideways.GetBoundingSphereCenter(),
                                               sideways.GetBoundingSphereRadius()),
              eCollision_Intersect);
    EXPECT_FALSE(mFrustum.CheckFrustumNearPlaneIntersection(&sideways));
}

//------------------------------------------------------------------
// Special projections

TEST(Frustum, FarPlaneProjectionOverridesOnlyTheFarPlane)
{
    cMatrixf mtxProj = cMath::MatrixPerspectiveProjection(1, 10, kPi / 2, 1, false);
    cMatrixf mtxFar = cMath::MatrixPerspectiveProjection(1, 5, kPi / 2, 1, false);
    cFrustum frustum;
    // The far distance argument stays 10, but the plane and the far corners must follow the extra
    // matrix, which ends at 5.
    frustum.SetupPerspectiveProj(mtxProj, cMatrixf::Identity, 10, 1, kPi / 2, 1, cVector3f(0, 0, 0),
                                 false, &mtxFar);

    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Far), IsNear(cPlanef(0, 0, 1, 5), 1e-4f));
    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Near), IsNear(cPlanef(0, 0, -1, -1), 1e-4f));
    EXPECT_THAT(frustum.GetVertex(4), IsNear(cVector3f(5, 5, -5), 1e-4f));
    // Depth 7 is between the two far distances, so it is rejected only if the override is in use.
    EXPECT_FALSE(frustum.CollidePoint(cVector3f(0, 0, -7)));
}

TEST(Frustum, InfiniteFarPlaneSkipsTheFarTestAndKeepsFiniteBounds)
{
    cMatrixf mtxProj = cMath::MatrixPerspectiveProjection(1, 10, kPi / 2, 1, true);
    cFrustum frustum;
    frustum.SetupPerspectiveProj(mtxProj, cMatrixf::Identity, 10, 1, kPi / 2, 1, cVector3f(0, 0, 0),
                                 true);
    EXPECT_TRUE(frustum.GetInfFarPlane());

    // The projection has no far plane; the corners and box still end at the far distance.
    EXPECT_THAT(frustum.GetPlane(eFrustumPlane_Far), IsNear(cPlanef(0, 0, 1, 10), 1e-4f));
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(std::isfinite(frustum.GetVertex(i).x));
    }
    EXPECT_THAT(frustum.GetVertex(6), IsNear(cVector3f(-10, -10, -10), 1e-4f));
    EXPECT_THAT(frustum.GetBoundingVolume()->GetMin(), IsNear(cVector3f(-10, -10, -10), 1e-4f));

    EXPECT_TRUE(frustum.CollidePoint(cVector3f(0, 0, -5)));
    // Depth 50 is well past the far plane reported above: the plane can still be read, but it
    // takes no part in the collision tests. The box at -60 to -50 also lies outside the finite
    // bounds, which must not reject it.
    EXPECT_EQ(frustum.CollideSphere(cVector3f(0, 0, -50), 1), eCollision_Inside);
    EXPECT_EQ(frustum.CollideAABB(cVector3f(-1, -1, -60), cVector3f(1, 1, -50)), eCollision_Inside);
    // The other planes still apply, so a sphere behind the eye is rejected.
    EXPECT_EQ(frustum.CollideSphere(cVector3f(0, 0, 5), 1), eCollision_Outside);
}

TEST(Frustum, ObliqueNearPlaneKeepsCornersBetweenTheEyeAndTheFarPlane)
{
    // A mirror-style clip plane tilted across the view, given in view space.
    cPlanef clip(0, 0.8f, -0.6f, -1.5f);
    cMatrixf mtxBase = cMath::MatrixPerspectiveProjection(1, 10, kPi / 2, 1, false);
    cMatrixf mtxOblique = cMath::ProjectionMatrixObliqueNearClipPlane(mtxBase, clip);

    cFrustum plain, corrected;
    // An oblique near plane also tilts the far plane that the projection yields, so the far plane
    // is taken from the untouched base matrix. The two frusta differ only in the last flag.
    plain.SetupPerspectiveProj(mtxOblique, cMatrixf::Identity, 10, 1, kPi / 2, 1,
                               cVector3f(0, 0, 0), false, &mtxBase, false);
    corrected.SetupPerspectiveProj(mtxOblique, cMatrixf::Identity, 10, 1, kPi / 2, 1,
                                   cVector3f(0, 0, 0), false, &mtxBase, true);
    EXPECT_TRUE(corrected.GetUseObliqueNear());

    // The eye plane: positive in front of the eye.
    auto EyeDist = [](const cFrustum& aF, const cVector3f& avP)
    {
        // The far normal points back towards the eye, so its dot product with origin - point is
        // the depth: 5 for a point at z = -5, negative behind the eye.
        cVector3f vN = aF.GetPlane(eFrustumPlane_Far).GetNormal();
        return cMath::Vector3Dot(vN, aF.GetOrigin() - avP);
    };

    // The clip plane is 0.8y - 0.6z = 1.5. On the top side, y = -z, it is met at z = -1.07, but on
    // the bottom side, y = z, at z = 7.5, behind the eye. The uncorrected near corners on that
    // side end up there.
    bool bPlainHasBadCorner = false;
    for (int i = 0; i < 8; ++i)
    {
        const cVector3f& vP = plain.GetVertex(i);
        const float fEye = EyeDist(plain, vP);
        const float fFar = cMath::PlaneToPointDist(plain.GetPlane(eFrustumPlane_Far), vP);
        if (fEye < -1e-3f || fFar < -1e-3f)
            bPlainHasBadCorner = true;
    }
    ASSERT_TRUE(bPlainHasBadCorner) << "the clip plane must tilt a corner out of range";

    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        const cVector3f& vP = corrected.GetVertex(i);
        // Each corrected corner must pass three limits: not behind the eye, not past the far
        // plane, not on the clipped side of the near plane. The small negative bound allows for
        // rounding, since corners may lie exactly on a plane.
        EXPECT_GE(EyeDist(corrected, vP), -1e-3f);
        EXPECT_GE(cMath::PlaneToPointDist(corrected.GetPlane(eFrustumPlane_Far), vP), -1e-3f);
        EXPECT_GE(cMath::PlaneToPointDist(corrected.GetPlane(eFrustumPlane_Near), vP), -1e-3f);
    }
}

//------------------------------------------------------------------
// Debug drawing

TEST_F(PerspectiveFrustum, DrawRecordsTwelveEdgeLinesInTheColour)
{
    vyrtest::RecordingGraphics gfx;
    const cColor colour(0.25f, 0.5f, 0.75f, 1);
    mFrustum.Draw(&gfx, colour);

    // Near rectangle, far rectangle, then the four side edges.
    const int vEdges[12][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}, {7, 4}, {4, 5},
                               {5, 6}, {6, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // ASSERT, because the loop below indexes the recorded calls and must not run with fewer than
    // twelve.
    ASSERT_EQ(gfx.mvCalls.size(), 12u);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        const vyrtest::RecordingGraphics::Call& call = gfx.mvCalls[i];
        ASSERT_EQ(call.mType, vyrtest::RecordingGraphics::eCall_DrawLine);
        // Start and end are compared separately, so the order of the lines and the direction of
        // each one are fixed by this test as well as the set of edges.
        EXPECT_THAT(call.mvPoints[0], IsNear(mFrustum.GetVertex(vEdges[i][0]), 1e-4f));
        EXPECT_THAT(call.mvPoints[1], IsNear(mFrustum.GetVertex(vEdges[i][1]), 1e-4f));
        EXPECT_TRUE(call.mColor == colour);
    }
}
