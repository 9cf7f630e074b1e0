/*
 * Tests the bounding volume from its local box to the shadow it casts. A local box and a transform
 * give an axis-aligned world box, and the size, centre, radius, overlap tests and shadow volumes
 * are checked against that box. Several tests read the volume, change it and read it again, so
 * that a world box left over from before the change would show up. Shadow volumes are lists of
 * inward-facing planes, with the lit faces first and the sides after them, and the drawing test
 * relies on that order. Most expected values are worked out by hand from boxes reaching from -1 to
 * 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NearMatchers.h"
#include "RecordingGraphics.h"
#include "TestSupport.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    const float kPi = 3.14159265f;
    const float kSqrt2 = 1.41421356f;

    // Without a transform the world box equals the local box, which is what the overlap and shadow
    // tests start from before they move a volume.
    cBoundingVolume MakeBox(const cVector3f& avMin, const cVector3f& avMax,
                            const cMatrixf& a_mtxTransform = cMatrixf::Identity)
    {
        cBoundingVolume bv;
        bv.SetLocalMinMax(avMin, avMax);
        bv.SetTransform(a_mtxTransform);
        return bv;
    }

    // The normals point into the shadow, so a negative distance to one plane is enough to be
    // outside, and a point exactly on a plane is inside. For the plane (-1, 0, 0, 1), x = 0.5
    // gives 0.5 and is inside, while x = 2 gives -1 and is outside. With no planes at all the
    // answer is true.
    bool InsideAllPlanes(const cShadowVolumeBV& aSV, const cVector3f& avPoint)
    {
        for (int i = 0; i < aSV.mlPlaneCount; ++i)
            if (cMath::PlaneToPointDist(aSV.mvPlanes[i], avPoint) < 0)
                return false;
        return true;
    }
} // namespace

//------------------------------------------------------------------
// World box

TEST(BoundingVolume, DefaultVolumeIsAPointAtTheOrigin)
{
    cBoundingVolume bv;
    EXPECT_THAT(bv.GetMin(), IsNear(cVector3f(0, 0, 0), 1e-4f));
    EXPECT_THAT(bv.GetMax(), IsNear(cVector3f(0, 0, 0), 1e-4f));
    EXPECT_EQ(bv.GetRadius(), 0.0f);
    EXPECT_TRUE(bv.GetTransform() == cMatrixf::Identity);
    EXPECT_EQ(bv.Serialize_GetTopClass(), "cBoundingVolume");
}

TEST(BoundingVolume, WorldBoxEnclosesTheTransformedLocalBox)
{
    struct Case
    {
        const char* msName;
        cVector3f mvLocalMin, mvLocalMax;
        cMatrixf m_mtxTransform;
        cVector3f mvWorldMin, mvWorldMax;
    };
    // At 45 degrees the corner (1, 1, 1) swings onto an axis at distance sqrt(2), about 1.414. The
    // quarter turn about z sends (x, y) to (-y, x), so y from 0 to 1 becomes x from -1 to 0. In
    // the scaled row the scale acts before the translation: z = 3 becomes 3 * 3 + 1 = 10. The
    // mirrored row turns x = 1 into -2, so the transformed local maximum supplies the world
    // minimum and the two must be sorted anew.
    const Case vCases[] = {
        {"identity", cVector3f(-1, -2, -3), cVector3f(1, 2, 3), cMatrixf::Identity,
         cVector3f(-1, -2, -3), cVector3f(1, 2, 3)},
        {"rotated 45 degrees about y", cVector3f(-1), cVector3f(1), cMath::MatrixRotateY(kPi / 4),
         cVector3f(-kSqrt2, -1, -kSqrt2), cVector3f(kSqrt2, 1, kSqrt2)},
        {"off-centre box rotated 90 degrees about z", cVector3f(0, 0, 0), cVector3f(2, 1, 1),
         cMath::MatrixRotateZ(kPi / 2), cVector3f(-1, 0, 0), cVector3f(0, 2, 1)},
        {"scaled and translated", cVector3f(0, 0, 0), cVector3f(1, 2, 3),
         cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, 1, 1)),
                          cMath::MatrixScale(cVector3f(2, 1, 3))),
         cVector3f(1, 1, 1), cVector3f(3, 3, 10)},
        {"negative scale mirrors the box", cVector3f(0, 0, 0), cVector3f(1, 1, 1),
         cMath::MatrixScale(cVector3f(-2, 1, 1)), cVector3f(-2, 0, 0), cVector3f(0, 1, 1)},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cBoundingVolume bv = MakeBox(c.mvLocalMin, c.mvLocalMax, c.m_mtxTransform);
        EXPECT_THAT(bv.GetMin(), IsNear(c.mvWorldMin, 1e-4f));
        EXPECT_THAT(bv.GetMax(), IsNear(c.mvWorldMax, 1e-4f));
        EXPECT_THAT(bv.GetSize(), IsNear(c.mvWorldMax - c.mvWorldMin, 1e-4f));
        EXPECT_THAT(bv.GetWorldCenter(), IsNear((c.mvWorldMin + c.mvWorldMax) * 0.5f, 1e-4f));
        // The radius is half the diagonal of the world box, not of the local one. In the identity
        // row the size is (2, 4, 6), so it is sqrt(56) / 2, about 3.74.
        EXPECT_NEAR(bv.GetRadius(), (c.mvWorldMax - c.mvWorldMin).Length() * 0.5f, 1e-4f);
    }
}

TEST(BoundingVolume, RotatedCubeHasTheWiderSizeAndRadius)
{
    cBoundingVolume bv = MakeBox(cVector3f(-1), cVector3f(1), cMath::MatrixRotateY(kPi / 4));
    EXPECT_THAT(bv.GetSize(), IsNear(cVector3f(2 * kSqrt2, 2, 2 * kSqrt2), 1e-4f));
    // The size (2.83, 2, 2.83) has the squared length 8 + 4 + 8 = 20, and half of sqrt(20) is
    // sqrt(5), about 2.24. The unrotated cube would have sqrt(3), about 1.73.
    EXPECT_NEAR(bv.GetRadius(), std::sqrt(5.0f), 1e-4f);
    EXPECT_THAT(bv.mvPivot, IsNear(cVector3f(0, 0, 0), 1e-4f));
}

TEST(BoundingVolume, SetPositionMovesTheBoxAndKeepsTheRotatedExtent)
{
    cBoundingVolume bv = MakeBox(cVector3f(-1), cVector3f(1), cMath::MatrixRotateY(kPi / 4));
    // Reads the box once before the move, so that the checks below would catch a world box kept
    // from the old position.
    bv.GetMin();

    bv.SetPosition(cVector3f(5, 0, 0));
    EXPECT_THAT(bv.GetPosition(), IsNear(cVector3f(5, 0, 0), 1e-4f));
    // The half width stays sqrt(2) after the move. A box rebuilt from the local corners without
    // the rotation would start at x = 4 instead.
    EXPECT_THAT(bv.GetMin(), IsNear(cVector3f(5 - kSqrt2, -1, -kSqrt2), 1e-4f));
    EXPECT_THAT(bv.GetMax(), IsNear(cVector3f(5 + kSqrt2, 1, kSqrt2), 1e-4f));
    EXPECT_THAT(bv.GetWorldCenter(), IsNear(cVector3f(5, 0, 0), 1e-4f));

    // A moved volume keeps its rotation; a new transform redoes the corner pass.
    EXPECT_NEAR(bv.GetTransform().m[0][0], std::cos(kPi / 4), 1e-5f);
    // The new matrix has no translation and no rotation, so it replaces the position (5, 0, 0) as
    // well as the turn, and the box is centred on the origin again.
    bv.SetTransform(cMath::MatrixScale(cVector3f(2, 2, 2)));
    EXPECT_THAT(bv.GetMin(), IsNear(cVector3f(-2, -2, -2), 1e-4f));
    EXPECT_THAT(bv.GetMax(), IsNear(cVector3f(2, 2, 2), 1e-4f));
}

TEST(BoundingVolume, ChangesAfterAReadAreSeenByTheNextRead)
{
    cBoundingVolume bv = MakeBox(cVector3f(-1), cVector3f(1));
    EXPECT_THAT(bv.GetMax(), IsNear(cVector3f(1, 1, 1), 1e-4f));

    bv.SetLocalMinMax(cVector3f(0, 0, 0), cVector3f(4, 4, 4));
    EXPECT_THAT(bv.GetMax(), IsNear(cVector3f(4, 4, 4), 1e-4f));
    // A cube of side 4 has the diagonal sqrt(48), so the radius must have followed the new local
    // box to about 3.46.
    EXPECT_NEAR(bv.GetRadius(), std::sqrt(48.0f) * 0.5f, 1e-4f);

    bv.SetPosition(cVector3f(0, 10, 0));
    EXPECT_THAT(bv.GetMin(), IsNear(cVector3f(0, 10, 0), 1e-4f));
    bv.SetSize(cVector3f(2, 4, 6));
    // SetSize replaces the local box of 0 to 4 with one centred on the origin, but keeps the
    // position. In y that gives 10 - 4 / 2 = 8.
    EXPECT_THAT(bv.GetMin(), IsNear(cVector3f(-1, 8, -3), 1e-4f));
}

TEST(BoundingVolume, SetSizeCentresTheLocalBoxOnTheOrigin)
{
    cBoundingVolume bv;
    bv.SetSize(cVector3f(2, 4, 6));
    EXPECT_THAT(bv.GetLocalMin(), IsNear(cVector3f(-1, -2, -3), 1e-4f));
    EXPECT_THAT(bv.GetLocalMax(), IsNear(cVector3f(1, 2, 3), 1e-4f));
    EXPECT_THAT(bv.GetLocalCenter(), IsNear(cVector3f(0, 0, 0), 1e-4f));

    // A box set by its corners is not recentred, so its centre moves to the middle of the two
    // corners.
    bv.SetLocalMinMax(cVector3f(0, 0, 0), cVector3f(2, 4, 6));
    EXPECT_THAT(bv.GetLocalCenter(), IsNear(cVector3f(1, 2, 3), 1e-4f));
}

//------------------------------------------------------------------
// Saved form

TEST(BoundingVolume, RegisteredFieldsMatchTheSavedForm)
{
    const cSerializeSavedClass* pClass = cSerializeClass::GetClass("cBoundingVolume");
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(pClass->msParentName, "");
    ASSERT_NE(pClass->mpCreateFunc, nullptr);
    // The create function returns a new object through the base interface, and the caller has to
    // delete it.
    iSerializable* pCreated = pClass->mpCreateFunc();
    EXPECT_EQ(pCreated->Serialize_GetTopClass(), "cBoundingVolume");
    delete pCreated;

    // The rows stand in the order in which the fields are registered, since the loop walks both
    // lists in step. Swapping two registered fields, renaming one or changing its type fails here.
    const struct
    {
        const char* msName;
        uint32_t mlType;
    } vExpected[] = {
        {"m_mtxTransform", eSerializeType_Matrixf}, {"mvLocalMax", eSerializeType_Vector3f},
        {"mvLocalMin", eSerializeType_Vector3f},    {"mvMax", eSerializeType_Vector3f},
        {"mvMin", eSerializeType_Vector3f},         {"mvPivot", eSerializeType_Vector3f},
        {"mvWorldMax", eSerializeType_Vector3f},    {"mvWorldMin", eSerializeType_Vector3f},
        {"mvPosition", eSerializeType_Vector3f},    {"mvSize", eSerializeType_Vector3f},
        {"mfRadius", eSerializeType_Float32},
    };
    const cSerializeMemberField* pField = pClass->mpMemberFields;
    for (const auto& expected : vExpected)
    {
        SCOPED_TRACE(expected.msName);
        EXPECT_STREQ(pField->msName, expected.msName);
        EXPECT_EQ(pField->mlType, expected.mlType);
        EXPECT_EQ(pField->mlMainType, static_cast<uint32_t>(eSerializeMainType_Variable));
        ++pField;
    }
    // The list closes with an end marker in place of a count. Finding it right after the last
    // expected row shows that no further field is registered.
    EXPECT_EQ(pField->mlType, static_cast<uint32_t>(eSerializeType_End));
}

TEST(BoundingVolume, SavedVolumeLoadsBackWithTheSameWorldBox)
{
    vyrtest::TempDir dir;
    const tWString sFile = cString::To16Char(dir.File("bv.sav"));

    cBoundingVolume saved = MakeBox(cVector3f(-1, -2, -3), cVector3f(1, 2, 3),
                                    cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(4, 5, 6)),
                                                     cMath::MatrixRotateY(kPi / 4)));
    // The world corners and the radius are among the saved fields, so the box is read once before
    // the volume is written.
    saved.GetMin();
    ASSERT_TRUE(cSerializeClass::SaveToFile(&saved, sFile, "Test"));

    cBoundingVolume loaded;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(&loaded, sFile));
    EXPECT_THAT(loaded.GetLocalMin(), IsNear(saved.GetLocalMin(), 1e-4f));
    EXPECT_THAT(loaded.GetLocalMax(), IsNear(saved.GetLocalMax(), 1e-4f));
    // The translation is applied after the rotation, so it is the position unchanged: (4, 5, 6).
    EXPECT_THAT(loaded.GetPosition(), IsNear(cVector3f(4, 5, 6), 1e-4f));
    EXPECT_THAT(loaded.GetMin(), IsNear(saved.GetMin(), 1e-4f));
    EXPECT_THAT(loaded.GetMax(), IsNear(saved.GetMax(), 1e-4f));
    EXPECT_NEAR(loaded.GetRadius(), saved.GetRadius(), 1e-4f);
}

//------------------------------------------------------------------
// Box from points

TEST(BoundingVolume, CreateFromPointsSpansEveryQueuedArray)
{
    const float vFirst[] = {0, 0, 0, 1, 2, 3};
    cBoundingVolume bv;
    // The second argument counts points, not floats: six floats make two points.
    bv.AddArrayPoints(vFirst, 2);
    // The stride is given here and not with the array, so one value holds for all arrays queued
    // since the last call.
    bv.CreateFromPoints(3);
    EXPECT_THAT(bv.GetLocalMin(), IsNear(cVector3f(0, 0, 0), 1e-4f));
    EXPECT_THAT(bv.GetLocalMax(), IsNear(cVector3f(1, 2, 3), 1e-4f));
    EXPECT_THAT(bv.GetMax(), IsNear(cVector3f(1, 2, 3), 1e-4f));

    // A stride larger than three skips the extra floats; several arrays add up.
    const float vStrided[] = {-1, 5, 0, 99, 2, -4, 1, -99};
    // The fourth float is padding. If it were read as a coordinate, 99 or -99 would show up in the
    // box.
    const float vOther[] = {0, 0, 7, 99};
    bv.AddArrayPoints(vStrided, 2);
    bv.AddArrayPoints(vOther, 1);
    // With a stride of 4 the points are (-1, 5, 0), (2, -4, 1) and (0, 0, 7). The smallest and
    // largest value of each axis come from different points and from both arrays.
    bv.CreateFromPoints(4);
    EXPECT_THAT(bv.GetLocalMin(), IsNear(cVector3f(-1, -4, 0), 1e-4f));
    EXPECT_THAT(bv.GetLocalMax(), IsNear(cVector3f(2, 5, 7), 1e-4f));
    EXPECT_THAT(bv.GetMin(), IsNear(cVector3f(-1, -4, 0), 1e-4f));

    // The queue was emptied: nothing left gives the inverted box.
    bv.CreateFromPoints(3);
    EXPECT_THAT(bv.GetLocalMin(), IsNear(cVector3f(100000, 100000, 100000), 1e-4f));
    EXPECT_THAT(bv.GetLocalMax(), IsNear(cVector3f(-100000, -100000, -100000), 1e-4f));
}

//------------------------------------------------------------------
// Overlap between volumes

TEST(BoundingVolume, VolumesOverlapByTheirWorldBoxes)
{
    // A ends at x = 1. Moved by 2, B starts at x = 1 and touching counts as overlap; moved by 2.1
    // it starts at 1.1 and misses. Turned by 45 degrees, B starts at 2.3 - 1.414 = 0.886, and
    // scaled by 2.5 at 3 - 2.5 = 0.5, so both reach A.
    struct Case
    {
        const char* msName;
        cMatrixf m_mtxB;
        bool mbOverlap;
    };
    // A is the unit cube at the origin; B is a unit cube with the transform.
    const Case vCases[] = {
        {"same place", cMatrixf::Identity, true},
        {"touching faces", cMath::MatrixTranslate(cVector3f(2, 0, 0)), true},
        {"apart", cMath::MatrixTranslate(cVector3f(2.1f, 0, 0)), false},
        // Rotating B by 45 degrees widens its world box enough to reach A.
        {"rotated into reach",
         cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(2.3f, 0, 0)),
                          cMath::MatrixRotateY(kPi / 4)),
         true},
        {"scaled into reach",
         cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(3, 0, 0)),
                          cMath::MatrixScale(cVector3f(2.5f, 1, 1))),
         true},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cBoundingVolume a = MakeBox(cVector3f(-1), cVector3f(1));
        cBoundingVolume b = MakeBox(cVector3f(-1), cVector3f(1), c.m_mtxB);
        EXPECT_EQ(cMath::CheckBVIntersection(a, b), c.mbOverlap);
        // The answer must not depend on which volume comes first.
        EXPECT_EQ(cMath::CheckBVIntersection(b, a), c.mbOverlap);
    }

    cBoundingVolume moved = MakeBox(cVector3f(-1), cVector3f(1));
    moved.SetPosition(cVector3f(0, 0, 10));
    // This point is a corner of the moved box, so the border belongs to the box. The origin,
    // tested next, was inside before the move and must no longer be.
    EXPECT_TRUE(cMath::CheckPointInBVIntersection(cVector3f(1, 1, 11), moved));
    EXPECT_FALSE(cMath::CheckPointInBVIntersection(cVector3f(0, 0, 0), moved));
}

//------------------------------------------------------------------
// Shadow volumes

TEST(BoundingVolume, NoShadowVolumeWhenTheLightIsInsideTheBox)
{
    cBoundingVolume bv = MakeBox(cVector3f(-1), cVector3f(1));
    // A null result means that there is no shadow to test against, so callers must check for it
    // before using the pointer.
    EXPECT_EQ(bv.GetShadowVolume(cVector3f(0, 0, 0), 10, false), nullptr);
    EXPECT_EQ(bv.GetShadowVolume(cVector3f(1, 1, 1), 10, true), nullptr); // a corner counts
}

TEST(BoundingVolume, ShadowVolumePlaneCountsFollowTheLitFaces)
{
    // The caps are the lit faces, and each edge between a lit and an unlit face adds one side
    // plane. One lit face has 4 such edges, which makes 5 planes; two have 6, which makes 8; three
    // also have 6, which makes 9.
    struct Case
    {
        const char* msName;
        cVector3f mvLight;
        int mlCaps;
        int mlPlanes;
    };
    // A face is lit when the light lies strictly in front of it. For (0.5, -8, 0.2) only y leaves
    // the range of -1 to 1, so only the bottom face is lit. For (5, 1, 0) the light lies in the
    // plane of the top face, which leaves just the +x face.
    const Case vCases[] = {
        {"facing one face", cVector3f(100, 0, 0), 1, 5},
        {"facing an edge", cVector3f(5, 5, 0), 2, 8},
        {"facing a corner", cVector3f(5, 5, 5), 3, 9},
        {"below", cVector3f(0.5f, -8, 0.2f), 1, 5},
        // A face seen exactly edge-on is not lit.
        {"level with the top face", cVector3f(5, 1, 0), 1, 5},
    };

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cBoundingVolume bv = MakeBox(cVector3f(-1), cVector3f(1));
        cShadowVolumeBV* pSV = bv.GetShadowVolume(c.mvLight, 20, false);
        ASSERT_NE(pSV, nullptr);
        EXPECT_EQ(pSV->mlCapPlaneCount, c.mlCaps);
        EXPECT_EQ(pSV->mlPlaneCount, c.mlPlanes);
        // Each side plane has a quad of four points and the caps have none, so two caps and eight
        // planes give 6 * 4 = 24 points.
        EXPECT_EQ(static_cast<int>(pSV->mvPoints.size()), (c.mlPlanes - c.mlCaps) * 4);
        for (int i = 0; i < pSV->mlPlaneCount; ++i)
            EXPECT_NEAR(pSV->mvPlanes[i].GetNormal().Length(), 1.0f, 1e-4f);
    }
}

TEST(BoundingVolume, PointLightShadowContainsWhatTheBoxHides)
{
    // Unit cube, light on the +x axis: the shadow widens by 1/9 per unit beyond the box.
    cBoundingVolume bv = MakeBox(cVector3f(-1), cVector3f(1));
    const cVector3f vLight(10, 0, 0);
    cShadowVolumeBV* pSV = bv.GetShadowVolume(vLight, 30, false);
    ASSERT_NE(pSV, nullptr);

    // The cap is the lit +x face with its normal into the box.
    EXPECT_THAT(pSV->mvPlanes[0].GetNormal(), IsNear(cVector3f(-1, 0, 0), 1e-4f));
    // The plane is -x + 1 = 0, the face at x = 1, and the distance grows towards the inside of the
    // box.
    EXPECT_NEAR(pSV->mvPlanes[0].d, 1.0f, 1e-5f);

    struct Case
    {
        cVector3f mvPoint;
        bool mbInShadow;
    };
    // The lit face is 9 units from the light and reaches 1 unit to each side. At x = -3 the
    // distance is 13, so the half width is 13 / 9 = 1.44: 1.3 is in and 1.6 is out. At x = -20 it
    // is 30 / 9 = 3.33, between 2.9 and 3.5. The point at x = 5 lies between the light and the cap
    // and is therefore out.
    const Case vCases[] = {
        {cVector3f(-3, 0, 0), true},     {cVector3f(-3, 1.3f, 0), true},
        {cVector3f(-3, 0, -1.3f), true}, {cVector3f(-20, 2.9f, 2.9f), true},
        {cVector3f(0, 0, 0), true},      {cVector3f(-3, 1.6f, 0), false},
        {cVector3f(-3, 0, 1.6f), false}, {cVector3f(5, 0, 0), false},
        {cVector3f(0, 1.5f, 0), false},  {cVector3f(-20, 3.5f, 0), false},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mvPoint.x << " " << c.mvPoint.y << " " << c.mvPoint.z);
        EXPECT_EQ(InsideAllPlanes(*pSV, c.mvPoint), c.mbInShadow);
    }

    // The side quads start on the box and reach range * sqrt(2) further away from the light.
    for (size_t q = 0; q < pSV->mvPoints.size(); q += 4)
    {
        // Points 0 and 1 are the ends of an edge on the box; point 2 lies behind point 1 and point
        // 3 behind point 0, as seen from the light.
        const cVector3f* pQuad = &pSV->mvPoints[q];
        EXPECT_NEAR(pQuad[0].x, 1.0f, 1e-5f);
        EXPECT_NEAR(pQuad[1].x, 1.0f, 1e-5f);
        EXPECT_NEAR((pQuad[2] - pQuad[1]).Length(), 30 * kSqrt2, 1e-3f);
        EXPECT_NEAR((pQuad[3] - pQuad[0]).Length(), 30 * kSqrt2, 1e-3f);
        // The length alone would also fit a quad stretched towards the light, so the direction is
        // checked as well.
        EXPECT_GT((pQuad[2] - vLight).Length(), (pQuad[1] - vLight).Length());
    }
}

TEST(BoundingVolume, DistantLightCastsANearlyParallelShadow)
{
    // A light far overhead stands in for the sun: the shadow is a vertical prism under the box.
    cBoundingVolume bv = MakeBox(cVector3f(-1), cVector3f(1));
    bv.SetPosition(cVector3f(10, 0, 0));
    // The cap at y = 1 is 9999 units below the light, so at y = -50 the half width is 10050 /
    // 9999, about 1.005. The shadow there reaches from about 8.995 to 11.005 in x, which lets
    // 10.95 in and keeps 11.2 out.
    cShadowVolumeBV* pSV = bv.GetShadowVolume(cVector3f(10, 10000, 0), 20000, false);
    ASSERT_NE(pSV, nullptr);
    EXPECT_EQ(pSV->mlCapPlaneCount, 1);
    EXPECT_EQ(pSV->mlPlaneCount, 5);
    EXPECT_THAT(pSV->mvPlanes[0].GetNormal(), IsNear(cVector3f(0, -1, 0), 1e-4f));
    for (int i = 1; i < pSV->mlPlaneCount; ++i)
        EXPECT_NEAR(pSV->mvPlanes[i].b, 0.0f, 1e-3f); // side planes stand upright

    EXPECT_TRUE(InsideAllPlanes(*pSV, cVector3f(10, -50, 0)));
    EXPECT_TRUE(InsideAllPlanes(*pSV, cVector3f(10.95f, -50, -0.95f)));
    EXPECT_FALSE(InsideAllPlanes(*pSV, cVector3f(11.2f, -50, 0)));
    EXPECT_FALSE(InsideAllPlanes(*pSV, cVector3f(0, -50, 0)));
    // This point is above the cap at y = 1, on the lit side, so the shadow does not reach back to
    // the light.
    EXPECT_FALSE(InsideAllPlanes(*pSV, cVector3f(10, 2, 0)));

    // Volumes in the shadow, beside it and above the caster.
    struct Case
    {
        const char* msName;
        cVector3f mvPos;
        bool mbCollide;
    };
    // Each box reaches 1 unit around its position. At x = 11.8 it starts at 10.8, inside the
    // shadow edge near 11, although its centre is outside. At x = 14 it starts at 13 and misses,
    // and at y = 5 it ends at y = 4, above the cap.
    const Case vCases[] = {
        {"under the caster", cVector3f(10, -10, 0), true},
        {"reaching into the shadow from the side", cVector3f(11.8f, -10, 0), true},
        {"beside the shadow", cVector3f(14, -10, 0), false},
        {"above the caster", cVector3f(10, 5, 0), false},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        cBoundingVolume other = MakeBox(cVector3f(-1), cVector3f(1));
        other.SetPosition(c.mvPos);
        EXPECT_EQ(pSV->CollideBoundingVolume(&other), c.mbCollide);
    }
}

TEST(BoundingVolume, ShadowVolumeBoxTestCatchesWhatTheSphereTestLetsThrough)
{
    // The single cap plane x = 1 (normal -x) of a light far along +x.
    cBoundingVolume caster = MakeBox(cVector3f(-1), cVector3f(1));
    cShadowVolumeBV* pSV = caster.GetShadowVolume(cVector3f(1000, 0, 0), 2000, false);
    ASSERT_NE(pSV, nullptr);

    // A long thin box lying past the cap: its sphere reaches over the cap, its box does not.
    cBoundingVolume rod = MakeBox(cVector3f(-0.1f, -0.1f, -5), cVector3f(0.1f, 0.1f, 5));
    // The centre is 1 unit past the cap at x = 1. The sphere radius is half the rod's diagonal,
    // about 5, and reaches back over the cap, but the box itself only comes down to x = 1.9.
    rod.SetPosition(cVector3f(2, 0, 0));
    EXPECT_TRUE(pSV->CollideBVSphere(&rod));
    EXPECT_FALSE(pSV->CollideBVAABB(&rod));
    // The combined test has to give the box test the last word here, or the rod would count as
    // shadowed.
    EXPECT_FALSE(pSV->CollideBoundingVolume(&rod));

    // A box whose face lies exactly on the cap plane counts as touching the shadow.
    cShadowVolumeBV capOnly;
    // Built by hand with one plane, so that no side plane can decide the result. The count has to
    // be set along with the plane.
    capOnly.mvPlanes[0] = cPlanef(-1, 0, 0, 1);
    capOnly.mlPlaneCount = 1;
    // The box has no thickness in x, so its position alone sets its distance to the plane: 0 at x
    // = 1, which still touches, and -0.01 at x = 1.01, which does not.
    cBoundingVolume touching = MakeBox(cVector3f(0, -1, -1), cVector3f(0, 1, 1));
    touching.SetPosition(cVector3f(1, 0, 0));
    EXPECT_TRUE(capOnly.CollideBVAABB(&touching));
    touching.SetPosition(cVector3f(1.01f, 0, 0));
    EXPECT_FALSE(capOnly.CollideBVAABB(&touching));
}

//------------------------------------------------------------------
// Debug drawing

TEST(BoundingVolume, DrawEdgesDrawsCapNormalsAndSideQuadsAdditively)
{
    cBoundingVolume bv = MakeBox(cVector3f(-1), cVector3f(1));
    vyrtest::RecordingGraphics gfx;
    bv.DrawEdges(cVector3f(100, 0, 0), 50, &gfx);

    typedef vyrtest::RecordingGraphics G;
    // Three calls set the state, one draws the cap normal, four sides take a quad and a normal
    // each, and two calls put the state back, 14 in all. The test stops here on any other count,
    // since the checks below index into the list.
    ASSERT_EQ(gfx.mvCalls.size(), 3u + 1u + 4u * 2u + 2u);

    EXPECT_EQ(gfx.mvCalls[0].mType, G::eCall_SetBlendActive);
    EXPECT_TRUE(gfx.mvCalls[0].mbValue);
    EXPECT_EQ(gfx.mvCalls[1].mType, G::eCall_SetBlendFunc);
    // One and One add the drawn colour to what is already there, so overlapping quads grow
    // brighter.
    EXPECT_EQ(gfx.mvCalls[1].mSrc, eBlendFunc_One);
    EXPECT_EQ(gfx.mvCalls[1].mDest, eBlendFunc_One);
    EXPECT_EQ(gfx.mvCalls[2].mType, G::eCall_SetDepthWriteActive);
    EXPECT_FALSE(gfx.mvCalls[2].mbValue);

    // Cap: a white line from the centre half a unit against the cap's inward normal.
    const G::Call& cap = gfx.mvCalls[3];
    EXPECT_EQ(cap.mType, G::eCall_DrawLine);
    EXPECT_THAT(cap.mvPoints[0], IsNear(cVector3f(0, 0, 0), 1e-4f));
    // The cap normal is (-1, 0, 0), so going half a unit against it leads towards the light.
    EXPECT_THAT(cap.mvPoints[1], IsNear(cVector3f(0.5f, 0, 0), 1e-4f));
    EXPECT_TRUE(cap.mColor == cColor(1, 1, 1, 1));

    // Asks for the shadow again with the same light and range, so its points can be compared with
    // the ones drawn.
    cShadowVolumeBV* pSV = bv.GetShadowVolume(cVector3f(100, 0, 0), 50, false);
    for (int q = 0; q < 4; ++q)
    {
        SCOPED_TRACE(q);
        // The first four calls are state and cap, and each side then takes two. Side 3 has its
        // quad at 10 and its normal at 11, just before the two closing calls.
        const G::Call& quad = gfx.mvCalls[4 + q * 2];
        const G::Call& normal = gfx.mvCalls[5 + q * 2];
        ASSERT_EQ(quad.mType, G::eCall_DrawQuad);
        ASSERT_EQ(quad.mvPoints.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_THAT(quad.mvPoints[i], IsNear(pSV->mvPoints[q * 4 + i], 1e-4f));
        EXPECT_TRUE(quad.mColor == cColor(0.2f, 0, 0.2f, 1));

        ASSERT_EQ(normal.mType, G::eCall_DrawLine);
        // The normal starts in the middle of the quad's edge on the box, not in the middle of the
        // whole quad.
        cVector3f vMid = (pSV->mvPoints[q * 4] + pSV->mvPoints[q * 4 + 1]) * 0.5f;
        EXPECT_THAT(normal.mvPoints[0], IsNear(vMid, 1e-4f));
        // Plane 0 is the only cap, so side q belongs to plane 1 + q. Subtracting its inward normal
        // makes the line point out of the shadow.
        EXPECT_THAT(normal.mvPoints[1],
                    IsNear(vMid - pSV->mvPlanes[1 + q].GetNormal() * 0.5f, 1e-4f));
        EXPECT_TRUE(normal.mColor == cColor(1, 1, 1, 1));
    }

    // Blending must be off and depth writing on again at the end, or whatever is drawn next would
    // inherit the debug state.
    const G::Call& blendOff = gfx.mvCalls[gfx.mvCalls.size() - 2];
    const G::Call& depthOn = gfx.mvCalls.back();
    EXPECT_EQ(blendOff.mType, G::eCall_SetBlendActive);
    EXPECT_FALSE(blendOff.mbValue);
    EXPECT_EQ(depthOn.mType, G::eCall_SetDepthWriteActive);
    EXPECT_TRUE(depthOn.mbValue);
}

TEST(BoundingVolume, DrawEdgesWithTheLightInsideTouchesNoState)
{
    cBoundingVolume bv = MakeBox(cVector3f(-1), cVector3f(1));
    vyrtest::RecordingGraphics gfx;
    // The light lies inside the box, so there is no shadow volume. That has to be found out before
    // the first state call, or blending would be left switched on.
    bv.DrawEdges(cVector3f(0.5f, 0, 0), 50, &gfx);
    EXPECT_TRUE(gfx.mvCalls.empty());
}
