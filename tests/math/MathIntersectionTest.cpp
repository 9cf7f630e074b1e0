#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NearMatchers.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    const cVector3f kUntouched(-77, -77, -77);
    const float kfUntouched = -77.0f;
} // namespace

//-----------------------------------------------------------------------
// Planes

TEST(MathPlane, DistancesAndDotProducts)
{
    const cPlanef plane(0, 1, 0, -2); // y = 2
    EXPECT_EQ(3.0f, cMath::PlaneToPointDist(plane, cVector3f(9, 5, -4)));
    EXPECT_EQ(-2.0f, cMath::PlaneToPointDist(plane, cVector3f(0, 0, 0)));
    EXPECT_EQ(1 * 5 + 2 * 6 + 3 * 7 + 4 * 8.0f,
              cMath::PlaneDot(cPlanef(1, 2, 3, 4), cPlanef(5, 6, 7, 8)));

    EXPECT_TRUE(cMath::PlaneParallel(cPlanef(0, 1, 0, 0), cPlanef(0, 1, 0, 5)));
    EXPECT_FALSE(cMath::PlaneParallel(cPlanef(0, 1, 0, 0), cPlanef(0, -1, 0, 5)));
    EXPECT_FALSE(cMath::PlaneParallel(cPlanef(0, 1, 0, 0), cPlanef(0, 0.99f, 0.141f, 0)));
}

TEST(MathPlane, SegmentCrossing)
{
    struct Case
    {
        const char* name;
        cVector3f start, end;
        bool hit;
        bool written;
        float t;
        cVector3f point;
    };
    const Case vCases[] = {
        {"through", cVector3f(0, 1, 0), cVector3f(0, -1, 0), true, true, 0.5f, cVector3f(0, 0, 0)},
        {"ends on plane", cVector3f(2, 4, 0), cVector3f(2, 0, 0), true, true, 1.0f,
         cVector3f(2, 0, 0)},
        {"beyond the end", cVector3f(0, 1, 0), cVector3f(0, 2, 0), false, true, -1.0f,
         cVector3f(0, 0, 0)},
        {"parallel", cVector3f(0, 1, 0), cVector3f(5, 1, 0), false, false, 0, cVector3f(0, 0, 0)},
    };
    const cPlanef plane(0, 1, 0, 0);
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.name);
        cVector3f vPoint = kUntouched;
        float fT = kfUntouched;
        EXPECT_EQ(c.hit, cMath::CheckPlaneLineIntersection(plane, c.start, c.end, &vPoint, &fT));
        if (c.written)
        {
            EXPECT_FLOAT_EQ(c.t, fT);
            EXPECT_THAT(vPoint, IsNear(c.point, 1e-5f));
        }
        else
        {
            EXPECT_EQ(kfUntouched, fT);
            EXPECT_EQ(kUntouched, vPoint);
        }
        // Null outputs are skipped.
        EXPECT_EQ(c.hit,
                  cMath::CheckPlaneLineIntersection(plane, c.start, c.end, nullptr, nullptr));
    }
}

TEST(MathPlane, SphereClassification)
{
    const cPlanef plane(0, 0, 1, -3); // z = 3
    struct Case
    {
        float z;
        eCollision expected;
    };
    const Case vCases[] = {{4.0f, eCollision_Intersect},
                           {2.0f, eCollision_Intersect},
                           {4.5f, eCollision_Inside},
                           {1.5f, eCollision_Outside},
                           {3.0f, eCollision_Intersect}};
    for (const Case& c : vCases)
        EXPECT_EQ(c.expected, cMath::CheckPlaneSphereCollision(plane, cVector3f(0, 0, c.z), 1.0f))
            << c.z;

    const cPlanef vPlanes[2] = {cPlanef(1, 0, 0, 0), cPlanef(0, 1, 0, 0)};
    EXPECT_TRUE(cMath::CheckSphereInPlanes(cVector3f(-0.5f, 3, 0), 1.0f, vPlanes, 2));
    EXPECT_TRUE(cMath::CheckSphereInPlanes(cVector3f(-1.0f, 3, 0), 1.0f, vPlanes, 2));
    EXPECT_FALSE(cMath::CheckSphereInPlanes(cVector3f(3, -1.5f, 0), 1.0f, vPlanes, 2));
    EXPECT_TRUE(cMath::CheckSphereInPlanes(cVector3f(3, -1.5f, 0), 1.0f, vPlanes, 1));
}

TEST(MathPlane, ThreePlanesMeetInOnePoint)
{
    cVector3f vPoint = kUntouched;
    EXPECT_TRUE(cMath::PlaneIntersectionPoint(cPlanef(1, 0, 0, -1), cPlanef(0, 1, 0, -2),
                                              cPlanef(0, 0, 1, -3), vPoint));
    EXPECT_THAT(vPoint, IsNear(cVector3f(1, 2, 3), 1e-5f));

    // Tilted planes: the point lies on all three.
    const cPlanef vTilted[3] = {cPlanef(cVector3f(1, 1, 0) / std::sqrt(2.0f), cVector3f(1, 0, 0)),
                                cPlanef(cVector3f(0, 1, 1) / std::sqrt(2.0f), cVector3f(0, 2, 0)),
                                cPlanef(cVector3f(1, 0, 1) / std::sqrt(2.0f), cVector3f(0, 0, 4))};
    ASSERT_TRUE(cMath::PlaneIntersectionPoint(vTilted[0], vTilted[1], vTilted[2], vPoint));
    for (const cPlanef& p : vTilted)
        EXPECT_NEAR(0.0f, cMath::PlaneToPointDist(p, vPoint), 1e-4f);

    // Same normals, and opposite normals (which leave no single point either): false, untouched.
    const cPlanef vNoPoint[][3] = {
        {cPlanef(1, 0, 0, -1), cPlanef(1, 0, 0, -5), cPlanef(0, 0, 1, -3)},
        {cPlanef(1, 0, 0, -1), cPlanef(0, 1, 0, -2), cPlanef(-1, 0, 0, -3)},
    };
    for (const auto& vPlanes : vNoPoint)
    {
        vPoint = kUntouched;
        EXPECT_FALSE(cMath::PlaneIntersectionPoint(vPlanes[0], vPlanes[1], vPlanes[2], vPoint));
        EXPECT_EQ(kUntouched, vPoint);
    }
}

TEST(MathPlane, TwoPlanesMeetInALine)
{
    const cPlanef planeA(cVector3f(0, 1, 0), cVector3f(0, 2, 0));                   // y = 2
    const cPlanef planeB(cVector3f(0, 1, 1) / std::sqrt(2.0f), cVector3f(5, 0, 3)); // y + z = 3
    cVector3f vDir, vPoint;
    cMath::PlaneIntersectionLine(planeA, planeB, vDir, vPoint);

    EXPECT_EQ(0.0f, vPoint.x);
    // The point lies on both planes, and so does every point along the direction.
    for (float fStep : {0.0f, 2.5f, -4.0f})
    {
        const cVector3f vOnLine = vPoint + vDir * fStep;
        EXPECT_NEAR(0.0f, cMath::PlaneToPointDist(planeA, vOnLine), 1e-5f) << fStep;
        EXPECT_NEAR(0.0f, cMath::PlaneToPointDist(planeB, vOnLine), 1e-5f) << fStep;
    }
    EXPECT_THAT(vPoint, IsNear(cVector3f(0, 2, 1), 1e-5f));
}

TEST(MathPlane, TransformPlaneKeepsPointsOnIt)
{
    const cPlanef plane(cVector3f(1, 1, 0) / std::sqrt(2.0f), cVector3f(1, 0, 0));
    const cVector3f vOnPlane[3] = {cVector3f(1, 0, 0), cVector3f(0, 1, 5), cVector3f(3, -2, -1)};

    const cMatrixf vTransforms[] = {
        cMath::MatrixTranslate(cVector3f(0, 2, 0)),
        cMath::MatrixRotateZ(1.0f),
        // Non-uniform scale: the normal must go through the inverse transpose.
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, -1, 2)),
                         cMath::MatrixScale(cVector3f(3, 1, 0.5f))),
    };
    for (const cMatrixf& m : vTransforms)
    {
        const cPlanef moved = cMath::TransformPlane(m, plane);
        EXPECT_NEAR(1.0f, moved.GetNormal().Length(), 1e-5f);
        for (const cVector3f& vP : vOnPlane)
            EXPECT_NEAR(0.0f, cMath::PlaneToPointDist(moved, cMath::MatrixMul(m, vP)), 1e-4f);
    }

    const cPlanef turned =
        cMath::TransformPlane(cMath::MatrixRotateZ(3.14159265f / 2), cPlanef(0, 1, 0, -1));
    EXPECT_THAT(turned.GetNormal(), IsNear(cVector3f(-1, 0, 0), 1e-5f));
    EXPECT_NEAR(-1.0f, turned.d, 1e-5f);
}

TEST(MathPlane, BoxClassification)
{
    const cVector3f vMin(0, 0, 0), vMax(1, 1, 1);
    struct Case
    {
        const char* name;
        cPlanef plane;
        eCollision expected;
    };
    const Case vCases[] = {
        {"box in front", cPlanef(1, 0, 0, 1), eCollision_Inside},
        {"touching face counts as in front", cPlanef(1, 0, 0, 0), eCollision_Inside},
        {"box behind", cPlanef(1, 0, 0, -2), eCollision_Outside},
        {"crossing", cPlanef(1, 0, 0, -0.5f), eCollision_Intersect},
        {"touching from behind", cPlanef(-1, 0, 0, 0), eCollision_Intersect},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, cMath::CheckPlaneAABBCollision(c.plane, vMin, vMax));
    }

    // The sphere decides first when it lies wholly on one side.
    const cPlanef plane(1, 0, 0, -0.5f);
    EXPECT_EQ(eCollision_Inside,
              cMath::CheckPlaneAABBCollision(plane, vMin, vMax, cVector3f(5, 0, 0), 1));
    EXPECT_EQ(eCollision_Outside,
              cMath::CheckPlaneAABBCollision(plane, vMin, vMax, cVector3f(-5, 0, 0), 1));
    EXPECT_EQ(eCollision_Intersect, cMath::CheckPlaneAABBCollision(
                                        plane, vMin, vMax, cVector3f(0.5f, 0.5f, 0.5f), 0.87f));

    cBoundingVolume bv;
    bv.SetLocalMinMax(cVector3f(-1, -1, -1), cVector3f(1, 1, 1));
    bv.SetPosition(cVector3f(10, 0, 0));
    EXPECT_EQ(eCollision_Inside, cMath::CheckPlaneBVCollision(cPlanef(1, 0, 0, -8.5f), bv));
    EXPECT_EQ(eCollision_Intersect, cMath::CheckPlaneBVCollision(cPlanef(1, 0, 0, -10), bv));
}

TEST(MathPlane, PointSetsAgainstPlanes)
{
    const cVector3f vInside[2] = {cVector3f(0.5f, 0.5f, 0.5f), cVector3f(1, 1, 1)}; // on faces too
    const cVector3f vBeyondX[2] = {cVector3f(2, 0, 0), cVector3f(3, 0.5f, 0.5f)};
    const cVector3f vStraddle[2] = {cVector3f(0.5f, 0.5f, 0.5f), cVector3f(3, 0.5f, 0.5f)};
    // Each point outside a different face: not wholly behind any one plane.
    const cVector3f vSpread[2] = {cVector3f(2, 0.5f, 0.5f), cVector3f(0.5f, 2, 0.5f)};

    const cVector3f vMin(0, 0, 0), vMax(1, 1, 1);
    EXPECT_EQ(eCollision_Inside, cMath::CheckPointsAABBPlanesCollision(vInside, 2, vMin, vMax));
    EXPECT_EQ(eCollision_Outside, cMath::CheckPointsAABBPlanesCollision(vBeyondX, 2, vMin, vMax));
    EXPECT_EQ(eCollision_Intersect,
              cMath::CheckPointsAABBPlanesCollision(vStraddle, 2, vMin, vMax));
    EXPECT_EQ(eCollision_Intersect, cMath::CheckPointsAABBPlanesCollision(vSpread, 2, vMin, vMax));

    const cPlanef vPlanes[2] = {cPlanef(0, 1, 0, 0), cPlanef(0, 0, 1, 0)};
    const cVector3f vBehindSecond[2] = {cVector3f(0, 1, -1), cVector3f(0, 2, -3)};
    EXPECT_EQ(eCollision_Outside, cMath::CheckPointsPlanesCollision(vBehindSecond, 2, vPlanes, 2));
    EXPECT_EQ(eCollision_Inside, cMath::CheckPointsPlanesCollision(vBehindSecond, 2, vPlanes, 1));
}

TEST(MathPlane, SeparatingAxes)
{
    auto BoxPoints = [](const cVector3f& vMin, const cVector3f& vMax, cVector3f* apOut)
    {
        for (int i = 0; i < 8; ++i)
            apOut[i] = cVector3f(i & 1 ? vMax.x : vMin.x, i & 2 ? vMax.y : vMin.y,
                                 i & 4 ? vMax.z : vMin.z);
    };
    const cPlanef vAxes[3] = {cPlanef(1, 0, 0, 0), cPlanef(0, 1, 0, 0), cPlanef(0, 0, 1, 0)};

    cVector3f vBoxA[8], vBoxB[8], vBoxC[8], vBoxD[8];
    BoxPoints(cVector3f(0, 0, 0), cVector3f(1, 1, 1), vBoxA);
    BoxPoints(cVector3f(0.5f, 0.5f, 0.5f), cVector3f(2, 2, 2), vBoxB); // overlaps
    BoxPoints(cVector3f(1, 0, 0), cVector3f(2, 1, 1), vBoxC);          // touches on x
    BoxPoints(cVector3f(0, 3, 0), cVector3f(1, 4, 1), vBoxD);          // apart on y

    EXPECT_TRUE(cMath::CheckSeparatingAxisIntersection(vBoxA, 8, vAxes, 3, vBoxB, 8, nullptr, 0));
    EXPECT_TRUE(cMath::CheckSeparatingAxisIntersection(vBoxA, 8, vAxes, 3, vBoxC, 8, nullptr, 0));
    EXPECT_FALSE(cMath::CheckSeparatingAxisIntersection(vBoxA, 8, vAxes, 3, vBoxD, 8, nullptr, 0));
    // The axes of the second set count as well.
    EXPECT_FALSE(cMath::CheckSeparatingAxisIntersection(vBoxA, 8, nullptr, 0, vBoxD, 8, vAxes, 3));
    // No axes at all: nothing separates.
    EXPECT_TRUE(cMath::CheckSeparatingAxisIntersection(vBoxA, 8, nullptr, 0, vBoxD, 8, vAxes, 0));
}

//-----------------------------------------------------------------------
// Boxes

TEST(MathBox, OverlapContainmentAndPoints)
{
    const cVector3f vMin(0, 0, 0), vMax(1, 1, 1);
    struct Case
    {
        cVector3f min, max;
        bool intersects, inside;
    };
    const Case vCases[] = {
        {cVector3f(1, 0, 0), cVector3f(2, 1, 1), true, false}, // touching faces
        {cVector3f(1.01f, 0, 0), cVector3f(2, 1, 1), false, false},
        {cVector3f(0.2f, 0.2f, 0.2f), cVector3f(0.8f, 0.8f, 0.8f), true, true},
        {cVector3f(0, 0, 0), cVector3f(1, 1, 1), true, true}, // faces included
        {cVector3f(-1, -1, -1), cVector3f(2, 2, 2), true, false},
        {cVector3f(0, 0, -3), cVector3f(1, 1, -0.5f), false, false},
    };
    for (const Case& c : vCases)
    {
        EXPECT_EQ(c.intersects, cMath::CheckAABBIntersection(vMin, vMax, c.min, c.max));
        EXPECT_EQ(c.intersects, cMath::CheckAABBIntersection(c.min, c.max, vMin, vMax));
        EXPECT_EQ(c.inside, cMath::CheckAABBInside(c.min, c.max, vMin, vMax));
    }

    EXPECT_TRUE(cMath::CheckPointInAABBIntersection(cVector3f(1, 0, 0.5f), vMin, vMax));
    EXPECT_FALSE(cMath::CheckPointInAABBIntersection(cVector3f(1, 0, 1.001f), vMin, vMax));

    cVector3f vGrowMin = vMin, vGrowMax = vMax;
    cMath::ExpandAABB(vGrowMin, vGrowMax, cVector3f(-1, 0.5f, 0), cVector3f(0.5f, 3, 1));
    EXPECT_EQ(cVector3f(-1, 0, 0), vGrowMin);
    EXPECT_EQ(cVector3f(1, 3, 1), vGrowMax);
}

TEST(MathBox, SegmentAgainstBox)
{
    const cVector3f vMin(0, 0, 0), vMax(1, 1, 1);
    struct Case
    {
        const char* name;
        cVector3f start, end;
        bool hit;
        float t;
        cVector3f point;
    };
    const Case vCases[] = {
        {"through", cVector3f(-1, 0.5f, 0.5f), cVector3f(2, 0.5f, 0.5f), true, 1.0f / 3,
         cVector3f(0, 0.5f, 0.5f)},
        {"backwards", cVector3f(2, 0.5f, 0.5f), cVector3f(-1, 0.5f, 0.5f), true, 1.0f / 3,
         cVector3f(1, 0.5f, 0.5f)},
        {"from inside: exit", cVector3f(0.5f, 0.5f, 0.5f), cVector3f(0.5f, 2.5f, 0.5f), true, 0.25f,
         cVector3f(0.5f, 1, 0.5f)},
        {"along a face", cVector3f(-1, 0, 0.5f), cVector3f(2, 0, 0.5f), true, 1.0f / 3,
         cVector3f(0, 0, 0.5f)},
        {"misses", cVector3f(-1, 2, 0.5f), cVector3f(2, 2, 0.5f), false, 1000, kUntouched},
        {"stops short", cVector3f(-2, 0.5f, 0.5f), cVector3f(-1, 0.5f, 0.5f), false, 1000,
         kUntouched},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.name);
        cVector3f vPoint = kUntouched;
        float fT = kfUntouched;
        EXPECT_EQ(c.hit,
                  cMath::CheckAABBLineIntersection(vMin, vMax, c.start, c.end, &vPoint, &fT));
        EXPECT_NEAR(c.t, fT, 1e-5f);
        EXPECT_THAT(vPoint, IsNear(c.point, 1e-5f));
    }
}

TEST(MathBox, BoundingVolumesUseTheirWorldBoxes)
{
    cBoundingVolume bvA, bvB;
    bvA.SetLocalMinMax(cVector3f(-1, -1, -1), cVector3f(1, 1, 1));
    bvB.SetLocalMinMax(cVector3f(-1, -1, -1), cVector3f(1, 1, 1));
    bvB.SetPosition(cVector3f(2, 0, 0)); // touching

    EXPECT_TRUE(cMath::CheckBVIntersection(bvA, bvB));
    bvB.SetPosition(cVector3f(2.5f, 0, 0));
    EXPECT_FALSE(cMath::CheckBVIntersection(bvA, bvB));

    EXPECT_TRUE(cMath::CheckPointInBVIntersection(cVector3f(3.5f, 1, -1), bvB));
    EXPECT_FALSE(cMath::CheckPointInBVIntersection(cVector3f(0, 0, 0), bvB));
}

//-----------------------------------------------------------------------
// Rectangles

TEST(MathRect, PixelAndFloatIntersection)
{
    struct Case
    {
        cRect2f a, b;
        bool pixel, floating;
    };
    const Case vCases[] = {
        {cRect2f(0, 0, 10, 10), cRect2f(10, 0, 5, 5), false, true}, // touching edges
        {cRect2f(0, 0, 10, 10), cRect2f(9, 9, 5, 5), true, true},
        {cRect2f(0, 0, 10, 10), cRect2f(11, 0, 5, 5), false, false},
        {cRect2f(10, 0, -5, 5), cRect2f(6, 1, 1, 1), true, true},     // negative width
        {cRect2f(10, 10, -5, -5), cRect2f(0, 0, 4, 4), false, false}, // normalised to 5..10
        {cRect2f(0, 0, 10, 10), cRect2f(2, 2, 3, 3), true, true},     // contained
    };
    for (const Case& c : vCases)
    {
        const cRect2l aL(static_cast<int>(c.a.x), static_cast<int>(c.a.y), static_cast<int>(c.a.w),
                         static_cast<int>(c.a.h));
        const cRect2l bL(static_cast<int>(c.b.x), static_cast<int>(c.b.y), static_cast<int>(c.b.w),
                         static_cast<int>(c.b.h));
        EXPECT_EQ(c.pixel, cMath::CheckRectIntersection(aL, bL)) << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.pixel, cMath::CheckRectIntersection(bL, aL)) << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.floating, cMath::CheckRectIntersection(c.a, c.b)) << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.floating, cMath::CheckRectIntersection(c.b, c.a)) << c.b.x << "," << c.b.y;
    }
}

TEST(MathRect, PointsFitAndClip)
{
    const cRect2f rect(10, 20, 30, 40);
    EXPECT_TRUE(cMath::CheckPointInRectIntersection(cVector2f(10, 60), rect));
    EXPECT_TRUE(cMath::CheckPointInRectIntersection(cVector2f(25, 30), rect));
    EXPECT_FALSE(cMath::CheckPointInRectIntersection(cVector2f(41, 30), rect));
    EXPECT_FALSE(cMath::CheckPointInRectIntersection(cVector2f(25, 19.9f), rect));

    EXPECT_TRUE(cMath::CheckRectFit(cRect2l(10, 20, 30, 40), cRect2l(10, 20, 30, 40)));
    EXPECT_TRUE(cMath::CheckRectFit(cRect2l(15, 25, 5, 5), cRect2l(10, 20, 30, 40)));
    EXPECT_FALSE(cMath::CheckRectFit(cRect2l(35, 25, 6, 5), cRect2l(10, 20, 30, 40)));
    EXPECT_FALSE(cMath::CheckRectFit(cRect2l(9, 25, 5, 5), cRect2l(10, 20, 30, 40)));
    EXPECT_TRUE(cMath::CheckRectFit(cRect2f(0.5f, 0.5f, 1, 1), cRect2f(0, 0, 1.5f, 1.5f)));
    EXPECT_FALSE(cMath::CheckRectFit(cRect2f(0.5f, 0.5f, 1, 1.1f), cRect2f(0, 0, 1.5f, 1.5f)));

    struct Case
    {
        cRect2f src, expected;
    };
    const Case vCases[] = {
        {cRect2f(15, 25, 5, 5), cRect2f(15, 25, 5, 5)},     // inside
        {cRect2f(0, 10, 20, 20), cRect2f(10, 20, 10, 10)},  // over the top-left corner
        {cRect2f(30, 50, 20, 20), cRect2f(30, 50, 10, 10)}, // over the bottom-right corner
        {cRect2f(0, 0, 100, 100), rect},                    // covers the clip
        {cRect2f(50, 20, 5, 5), cRect2f(50, 20, -10, 5)},   // apart: negative width
    };
    for (const Case& c : vCases)
        EXPECT_EQ(c.expected, cMath::GetClipRect(c.src, rect)) << c.src.x;
}

//-----------------------------------------------------------------------
// Triangles and spheres

TEST(MathTriangle2D, PointInside)
{
    const std::vector<cVector3f> vTri = {cVector3f(0, 0, 5), cVector3f(4, 0, -2),
                                         cVector3f(0, 4, 9)};
    struct Case
    {
        cVector2f p;
        bool inside;
    };
    const Case vCases[] = {
        {cVector2f(1, 1), true},  {cVector2f(2, 2), true}, // on the long edge
        {cVector2f(0, 0), true},  {cVector2f(2, 0), true}, // vertex, edge
        {cVector2f(3, 3), false}, {cVector2f(-0.1f, 1), false}, {cVector2f(1, -0.1f), false},
    };
    for (const Case& c : vCases)
        EXPECT_EQ(c.inside, cMath::CheckPointInsideTriangle2D(c.p, vTri)) << c.p.x << "," << c.p.y;

    // The winding does not matter.
    const std::vector<cVector3f> vReversed = {vTri[2], vTri[1], vTri[0]};
    EXPECT_TRUE(cMath::CheckPointInsideTriangle2D(cVector2f(1, 1), vReversed));

    // Too few vertices is no triangle (and must not be read past).
    const std::vector<cVector3f> vTwo = {cVector3f(0, 0, 0), cVector3f(4, 0, 0)};
    EXPECT_FALSE(cMath::CheckPointInsideTriangle2D(cVector2f(1, 0), vTwo));
    EXPECT_FALSE(cMath::CheckPointInsideTriangle2D(cVector2f(1, 0), std::vector<cVector3f>()));

    EXPECT_TRUE(cMath::CheckPointSameSideOfEdge2D(cVector3f(1, 1, 0), cVector3f(5, 3, 0),
                                                  cVector3f(0, 0, 0), cVector3f(4, 0, 0)));
    EXPECT_FALSE(cMath::CheckPointSameSideOfEdge2D(cVector3f(1, 1, 0), cVector3f(5, -3, 0),
                                                   cVector3f(0, 0, 0), cVector3f(4, 0, 0)));
}

TEST(MathTriangle3D, SegmentAgainstTriangle)
{
    // In the plane z = 0; (b - a) x (c - a) points along +z.
    const cVector3f vA(0, 0, 0), vB(2, 0, 0), vC(0, 2, 0);
    struct Case
    {
        const char* name;
        cVector3f start, end;
        bool oneSided;
        bool hit;
        float t;
    };
    const Case vCases[] = {
        {"through the middle", cVector3f(0.5f, 0.5f, -1), cVector3f(0.5f, 0.5f, 3), false, true,
         0.25f},
        {"through a vertex", cVector3f(2, 0, 1), cVector3f(2, 0, -1), false, true, 0.5f},
        {"through an edge", cVector3f(1, 1, 1), cVector3f(1, 1, -1), false, true, 0.5f},
        {"beside it", cVector3f(1.5f, 1.5f, 1), cVector3f(1.5f, 1.5f, -1), false, false, 0},
        {"stops short", cVector3f(0.5f, 0.5f, 3), cVector3f(0.5f, 0.5f, 1), false, false, 0},
        {"in the plane", cVector3f(-1, 0.5f, 0), cVector3f(3, 0.5f, 0), false, false, 0},
        {"one-sided along the normal", cVector3f(0.5f, 0.5f, -1), cVector3f(0.5f, 0.5f, 1), true,
         true, 0.5f},
        {"one-sided against it", cVector3f(0.5f, 0.5f, 1), cVector3f(0.5f, 0.5f, -1), true, false,
         0},
        {"two-sided against it", cVector3f(0.5f, 0.5f, 1), cVector3f(0.5f, 0.5f, -1), false, true,
         0.5f},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.name);
        float fT = kfUntouched;
        EXPECT_EQ(c.hit, cMath::CheckLineTriangleIntersection(c.start, c.end, vA, vB, vC, &fT,
                                                              c.oneSided));
        EXPECT_FLOAT_EQ(c.hit ? c.t : kfUntouched, fT);
    }
}

TEST(MathTriangle3D, SegmentAgainstMesh)
{
    // Two triangles facing +z at z = 0 and z = -2; five floats per vertex.
    const float vVertices[] = {
        0, 0, 0, 9, 9, 2, 0, 0, 9, 9, 0, 2, 0, 9, 9, 0, 0, -2, 9, 9, 2, 0, -2, 9, 9, 0, 2, -2, 9, 9,
    };
    const unsigned int vIndices[] = {3, 4, 5, 0, 1, 2};

    cVector3f vPoint = kUntouched;
    float fT = kfUntouched;
    int lTri = -5;
    // The nearest triangle wins, whatever its place in the list.
    EXPECT_TRUE(cMath::CheckLineTriMeshIntersection(
        cVector3f(0.5f, 0.5f, 2), cVector3f(0.5f, 0.5f, -4), cMatrixf::Identity, vIndices, 6,
        vVertices, 5, &vPoint, &fT, &lTri, false));
    EXPECT_FLOAT_EQ(1.0f / 3, fT);
    EXPECT_EQ(3, lTri);
    EXPECT_THAT(vPoint, IsNear(cVector3f(0.5f, 0.5f, 0), 1e-5f));

    // The matrix takes the segment into the mesh's space; the point is on the segment given.
    const cMatrixf mtxToMesh = cMath::MatrixTranslate(cVector3f(0, 0, -2));
    EXPECT_TRUE(cMath::CheckLineTriMeshIntersection(cVector3f(0.5f, 0.5f, 3),
                                                    cVector3f(0.5f, 0.5f, 1), mtxToMesh, vIndices,
                                                    6, vVertices, 5, &vPoint, &fT, &lTri, false));
    EXPECT_FLOAT_EQ(0.5f, fT);
    EXPECT_THAT(vPoint, IsNear(cVector3f(0.5f, 0.5f, 2), 1e-5f));

    // One-sided from behind: no hit, outputs untouched.
    vPoint = kUntouched;
    fT = kfUntouched;
    lTri = -5;
    EXPECT_FALSE(cMath::CheckLineTriMeshIntersection(
        cVector3f(0.5f, 0.5f, 2), cVector3f(0.5f, 0.5f, -4), cMatrixf::Identity, vIndices, 6,
        vVertices, 5, &vPoint, &fT, &lTri, true));
    EXPECT_EQ(kUntouched, vPoint);
    EXPECT_EQ(kfUntouched, fT);
    EXPECT_EQ(-5, lTri);

    // A trailing partial triangle is not read: with 5 indices only the first triangle counts.
    EXPECT_FALSE(cMath::CheckLineTriMeshIntersection(
        cVector3f(0.5f, 0.5f, 1), cVector3f(0.5f, 0.5f, -1), cMatrixf::Identity, vIndices, 5,
        vVertices, 5, nullptr, nullptr, nullptr, false));
}

TEST(MathTriangle3D, SegmentAgainstSphere)
{
    struct Case
    {
        const char* name;
        cVector3f start, end;
        bool hit;
        float t1, t2;
        cVector3f p1, p2;
    };
    const Case vCases[] = {
        {"through", cVector3f(-2, 0, 0), cVector3f(2, 0, 0), true, 3, 1, cVector3f(1, 0, 0),
         cVector3f(-1, 0, 0)},
        {"ends inside", cVector3f(-2, 0, 0), cVector3f(0, 0, 0), true, -1, 1, kUntouched,
         cVector3f(-1, 0, 0)},
        {"stops short", cVector3f(-4, 0, 0), cVector3f(-3, 0, 0), false, -1, -1, kUntouched,
         kUntouched},
        // Crossings behind the start still count.
        {"starts past it", cVector3f(3, 0, 0), cVector3f(4, 0, 0), true, -2, -4, cVector3f(1, 0, 0),
         cVector3f(-1, 0, 0)},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.name);
        float fT1 = kfUntouched, fT2 = kfUntouched;
        cVector3f vP1 = kUntouched, vP2 = kUntouched;
        EXPECT_EQ(c.hit, cMath::CheckSphereLineIntersection(cVector3f(0, 0, 0), 1, c.start, c.end,
                                                            &fT1, &vP1, &fT2, &vP2));
        EXPECT_NEAR(c.t1, fT1, 1e-5f);
        EXPECT_NEAR(c.t2, fT2, 1e-5f);
        EXPECT_THAT(vP1, IsNear(c.p1, 1e-5f));
        EXPECT_THAT(vP2, IsNear(c.p2, 1e-5f));
    }

    // A miss leaves everything untouched.
    float fT1 = kfUntouched, fT2 = kfUntouched;
    EXPECT_FALSE(cMath::CheckSphereLineIntersection(cVector3f(0, 0, 0), 1, cVector3f(-2, 2, 0),
                                                    cVector3f(2, 2, 0), &fT1, nullptr, &fT2,
                                                    nullptr));
    EXPECT_EQ(kfUntouched, fT1);
    EXPECT_EQ(kfUntouched, fT2);
}

TEST(MathTriangle3D, ScreenPickingFindsTheNearestFrontTriangle)
{
    // Triangles at z = -5 and z = -8 in front of a camera at the origin. In screen space the
    // picked winding runs clockwise.
    const float vVertices[] = {
        -1, -1, -5, 0, 1,  -5, 1, -1, -5, // 0..2 near, clockwise on screen
        -1, -1, -8, 0, 1,  -8, 1, -1, -8, // 3..5 far, clockwise
        -1, -1, -3, 1, -1, -3, 0, 1,  -3, // 6..8 nearest, counter-clockwise: skipped
    };
    const unsigned int vIndices[] = {3, 4, 5, 0, 1, 2, 6, 7, 8};
    const cMatrixf mtxProj = cMath::MatrixPerspectiveProjection(0.1f, 100, 1.0f, 1.0f, false);

    unsigned int lTri = 99;
    cVector3f vPoint = kUntouched;
    std::vector<cVector3f> vTriangle;
    EXPECT_TRUE(cMath::CheckPointInFlatPolygon(
        cVector3f(0, 0, 0), cVector3f(0, 0, -10), cVector2f(400, 300), cVector2f(800, 600), 9,
        vIndices, vVertices, 3, cMatrixf::Identity, cMatrixf::Identity, mtxProj, &lTri, &vPoint,
        &vTriangle));
    EXPECT_EQ(3u, lTri);
    EXPECT_THAT(vPoint, IsNear(cVector3f(0, 0, -5), 1e-5f));
    ASSERT_EQ(3u, vTriangle.size());
    EXPECT_THAT(vTriangle[1], IsNear(cVector3f(0, 1, -5), 1e-5f));

    // Outside every triangle on screen.
    vPoint = kUntouched;
    EXPECT_FALSE(cMath::CheckPointInFlatPolygon(
        cVector3f(0, 0, 0), cVector3f(0, 0, -10), cVector2f(10, 10), cVector2f(800, 600), 9,
        vIndices, vVertices, 3, cMatrixf::Identity, cMatrixf::Identity, mtxProj, &lTri, &vPoint,
        nullptr));
    EXPECT_EQ(kUntouched, vPoint);
}
