// The rope entity over a device whose buffers live in client memory: camera-facing quads along
// the particles, the segment limit, texture tiling, colours, the world-space volume, and the
// world's dynamic tree following the rope.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "NearMatchers.h"
#include "SceneTestHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/VertexBuffer.h"
#include "impl/PhysicsWorldNewton.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "physics/PhysicsRope.h"
#include "scene/RenderableContainer.h"
#include "scene/RopeEntity.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::BufferDevice;
using vyrtest::CountingBuffer;
using vyrtest::IsNear;
using vyrtest::SetupCamera;

namespace
{
    // Reads the first three floats of entry alIdx, where alStride is the number of floats per
    // entry: index 2 with stride 4 reads floats 8, 9 and 10.
    cVector3f Vec3(const float* apData, int alIdx, int alStride)
    {
        return cVector3f(apData[alIdx * alStride], apData[alIdx * alStride + 1],
                         apData[alIdx * alStride + 2]);
    }

    class RopeEntityTest : public ::testing::Test
    {
    protected:
        RopeEntityTest() : mGraphics(&mDevice, nullptr) {}

        // A rope straight down from (0, 2, 0).
        iPhysicsRope* MakeRope(float afLength, float afSegment)
        {
            iPhysicsRope* pRope =
                mPhysics.CreateRope("rope", cVector3f(0, 2, 0), cVector3f(0, 2 - afLength, 0));
            // The segment length decides the number of particles: a length of 10 with segments of
            // 1 gives 11. Length 0 is used below for a rope of a single segment.
            pRope->SetSegmentLength(afSegment);
            return pRope;
        }

        // The caller owns the entity but not the rope, which belongs to mPhysics. alMaxSegments
        // fixes the number of quad slots in the buffer.
        std::unique_ptr<cRopeEntity> Make(iPhysicsRope* apRope, int alMaxSegments = 10)
        {
            return std::make_unique<cRopeEntity>("rope", nullptr, &mGraphics, apRope,
                                                 alMaxSegments);
        }

        static cVector3f Position(cRopeEntity* apEntity, int alVtx)
        {
            return Vec3(apEntity->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Position),
                        alVtx, 4);
        }
        static cVector3f Normal(cRopeEntity* apEntity, int alVtx)
        {
            // Normals are packed three floats to a vertex, so the stride differs from that of
            // positions.
            return Vec3(apEntity->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Normal),
                        alVtx, 3);
        }
        static float TexV(cRopeEntity* apEntity, int alVtx)
        {
            // The second of three floats, the coordinate that runs along the rope.
            return apEntity->GetVertexBuffer()->GetFloatArray(
                eVertexBufferElement_Texture0)[alVtx * 3 + 1];
        }

        // Declared before mGraphics, which is given its address: members are built in this order
        // and destroyed in reverse, so the device outlives the graphics object.
        BufferDevice mDevice;
        cGraphics mGraphics;
        cPhysicsWorldNewton mPhysics;
        cFrustum mFrustum;
    };
} // namespace

TEST_F(RopeEntityTest, EachQuadSpansTheSegmentAndFacesTheCamera)
{
    // Three particles at y = 2, 1 and 0, hence two quads of six indices each.
    iPhysicsRope* pRope = MakeRope(2, 1);
    auto pEntity = Make(pRope);
    pEntity->SetRadius(0.1f);

    // Looking down -z from +z, and down -x from +x (turned a quarter about y).
    struct Case
    {
        cVector3f mvEye;
        cMatrixf m_mtxRot;
        // The expected direction of the strip's width, in world space. Its sign is left open, as
        // the check takes the absolute value.
        cVector3f mvAcross;
    };
    const Case kCases[] = {
        {cVector3f(0, 1, 10), cMatrixf::Identity, cVector3f(1, 0, 0)},
        {cVector3f(10, 1, 0), cMath::MatrixRotateY(1.5707964f), cVector3f(0, 0, 1)},
    };
    for (const Case& c : kCases)
    {
        SetupCamera(mFrustum, c.mvEye, c.m_mtxRot);
        ASSERT_TRUE(pEntity->UpdateGraphicsForViewport(&mFrustum, 0.016f));
        EXPECT_EQ(nullptr, pEntity->GetModelMatrix(&mFrustum)) << "vertices are in world space";
        EXPECT_EQ(12, pEntity->GetVertexBuffer()->mlElementNum) << "two segments";

        for (int lSeg = 0; lSeg < 2; ++lSeg)
        {
            // Segment 0 runs from y = 2 to 1 and segment 1 from 1 to 0; their vertices start at 0
            // and 4.
            const cVector3f vTop(0, 2.0f - lSeg, 0), vBottom(0, 1.0f - lSeg, 0);
            const int v = lSeg * 4;
            // Corners 0 and 1 on the segment's start, 2 and 3 on its end, 0.2 apart across it.
            EXPECT_THAT((Position(pEntity.get(), v) + Position(pEntity.get(), v + 1)) * 0.5f,
                        IsNear(vTop, 1e-5f));
            EXPECT_THAT((Position(pEntity.get(), v + 2) + Position(pEntity.get(), v + 3)) * 0.5f,
                        IsNear(vBottom, 1e-5f));
            const cVector3f vAcross = Position(pEntity.get(), v) - Position(pEntity.get(), v + 1);
            // The width is twice the radius of 0.1.
            EXPECT_NEAR(0.2f, vAcross.Length(), 1e-5f);
            EXPECT_NEAR(1, std::fabs(cMath::Vector3Dot(vAcross / 0.2f, c.mvAcross)), 1e-5f);
            // The normal points at the camera.
            const cVector3f vToEye = c.mvEye - vTop;
            // The limit is below 1 because the eye is at y = 1 while the first segment starts at y
            // = 2. A normal at right angles to the rope then gives 10 / sqrt(101), about 0.995.
            EXPECT_GT(cMath::Vector3Dot(Normal(pEntity.get(), v), vToEye) / vToEye.Length(), 0.99f);
        }
    }
}

TEST_F(RopeEntityTest, AtMostTheMaximumSegmentCountOfParticlesIsDrawn)
{
    iPhysicsRope* pRope = MakeRope(10, 1);
    ASSERT_EQ(11u, pRope->GetParticleList().size());
    auto pEntity = Make(pRope, 10);
    // One quad slot per segment, made once.
    iVertexBuffer* pBuffer = pEntity->GetVertexBuffer();
    EXPECT_EQ(eVertexBufferUsageType_Dynamic, mDevice.mCreatedUsage);
    // Ten slots of four vertices and six indices. Slot 9 therefore starts at vertex 36 and index
    // 54, and its two triangles share the edge between 36 and 38.
    EXPECT_EQ(40, pBuffer->GetVertexNum());
    ASSERT_EQ(60, pBuffer->GetIndexNum());
    const unsigned int vSlot9[] = {36, 37, 38, 38, 39, 36};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vSlot9[i], pBuffer->GetIndices()[54 + i]);
    EXPECT_EQ(4, pBuffer->GetElementNum(eVertexBufferElement_Texture1Tangent));
    EXPECT_EQ(0, pBuffer->mlElementNum) << "nothing drawn before the first view";

    SetupCamera(mFrustum, cVector3f(0, 0, 10));
    pEntity->UpdateGraphicsForViewport(&mFrustum, 0.016f);
    // The limit applies to particles, not to quads: 10 of the 11 particles are used, and they
    // bound only 9 segments.
    EXPECT_EQ(6 * 9, pEntity->GetVertexBuffer()->mlElementNum);
    // The last quad slot stays as it was made.
    for (int v = 36; v < 40; ++v)
        EXPECT_EQ(cVector3f(0, 0, 0), Position(pEntity.get(), v)) << v;
    // Vertices 34 and 35 are the end corners of slot 8, the last one drawn. Their sum is twice the
    // tenth particle, which hangs at y = 2 - 9 = -7, so y must be -14.
    EXPECT_THAT(Position(pEntity.get(), 34) + Position(pEntity.get(), 35),
                IsNear(cVector3f(0, 2 * (2 - 9.0f), 0), 1e-4f));

    // No slots: nothing to draw, and said so.
    {
        vyrtest::LogCapture log;
        // Without slots there is no vertex buffer at all, so callers must expect null here, yet
        // the update still reports success.
        auto pNone = Make(pRope, 0);
        EXPECT_EQ(nullptr, pNone->GetVertexBuffer());
        EXPECT_TRUE(pNone->UpdateGraphicsForViewport(&mFrustum, 0.016f));
        EXPECT_TRUE(log.Contains("Rope entity 'rope': 0 segments leave nothing to draw"))
            << log.Text();
    }

    // A rope with fewer particles than slots draws all its segments.
    auto pWide = Make(pRope, 20);
    // With 20 slots all 11 particles fit, and the element count follows the 10 real segments
    // rather than the slots.
    pWide->UpdateGraphicsForViewport(&mFrustum, 0.016f);
    EXPECT_EQ(6 * 10, pWide->GetVertexBuffer()->mlElementNum);
}

TEST_F(RopeEntityTest, TextureTilesPerSegmentWithThePartialFirstOne)
{
    struct Case
    {
        float mfLength, mfSegment, mfTileAmount, mfTileSize;
        // Expected coordinates at the start of the first and of the second segment. The second is
        // not checked for a rope of one segment, where it is just filled with 0.
        float mfFirstV, mfOtherV;
    };
    // The first case gives 0.25 / 1 * 2 = 0.5 for the short segment and 2 for a full one. With a
    // single segment, 3 units in tiles of 0.5 give 6, but an amount of 2 with size 1 gives 4, a
    // multiple of the amount, and not 3.
    const Case kCases[] = {
        // A first segment of 0.25 shows a quarter of one segment's tiles.
        {2.25f, 1, 2, 1, 0.5f, 2},
        // One segment: the length in tile sizes.
        {3, 0, 1, 0.5f, 6, 0},
        {3, 0, 2, 1, 4, 0},
        // An exact multiple: every segment is full.
        {2, 1, 1.5f, 1, 1.5f, 1.5f},
    };
    SetupCamera(mFrustum, cVector3f(0, 0, 10));
    for (const Case& c : kCases)
    {
        iPhysicsRope* pRope = MakeRope(c.mfLength, c.mfSegment);
        auto pEntity = Make(pRope);
        pEntity->SetLengthTileAmount(c.mfTileAmount);
        pEntity->SetLengthTileSize(c.mfTileSize);
        pEntity->UpdateGraphicsForViewport(&mFrustum, 0.016f);

        // Both start corners carry the tile count and both end corners carry 0, so the coordinate
        // falls along each segment and starts afresh on the next.
        EXPECT_NEAR(c.mfFirstV, TexV(pEntity.get(), 0), 1e-5f) << c.mfLength;
        EXPECT_NEAR(c.mfFirstV, TexV(pEntity.get(), 1), 1e-5f) << c.mfLength;
        EXPECT_EQ(0, TexV(pEntity.get(), 2));
        EXPECT_EQ(0, TexV(pEntity.get(), 3));
        // Two particles make one quad, so vertex 4 would belong to a slot that is not drawn.
        if (pRope->GetParticleList().size() > 2)
        {
            EXPECT_NEAR(c.mfOtherV, TexV(pEntity.get(), 4), 1e-5f) << c.mfLength;
        }
        mPhysics.DestroyRope(pRope);
    }
}

TEST_F(RopeEntityTest, ParticlesInOnePlaceGiveAFiniteStrip)
{
    iPhysicsRope* pRope = MakeRope(2, 1);
    for (cVerletParticle* pParticle : pRope->GetParticleList())
    {
        // Both the raw and the smoothed position are overwritten, so neither leaves a segment with
        // any length. Normalising such a direction without a guard would divide by zero and put
        // NaN into the vertices.
        pParticle->mvPosition = cVector3f(1, 1, 1);
        pParticle->mvSmoothPosition = cVector3f(1, 1, 1);
    }
    auto pEntity = Make(pRope);
    SetupCamera(mFrustum, cVector3f(0, 0, 10));
    pEntity->UpdateGraphicsForViewport(&mFrustum, 0.016f);
    const float* pPos = pEntity->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Position);
    const float* pNormal = pEntity->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Normal);
    // Three particles still make two quads, so eight vertices are checked.
    for (int v = 0; v < 8; ++v)
    {
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_TRUE(std::isfinite(pPos[v * 4 + k])) << v;
            EXPECT_TRUE(std::isfinite(pNormal[v * 3 + k])) << v;
        }
    }
}

TEST_F(RopeEntityTest, BoundingVolumeCoversTheParticlesInWorldSpaceUntilTheRopeMoves)
{
    iPhysicsRope* pRope =
        mPhysics.CreateRope("rope", cVector3f(0, 2, 0), cVector3f(3, 2, 0)); // sideways
    auto pEntity = Make(pRope);
    pEntity->SetRadius(0.1f);
    // The entity's own transform is not applied.
    pEntity->SetPosition(cVector3f(100, 0, 0));
    cBoundingVolume* pBV = pEntity->GetBoundingVolume();
    // The particles lie between x = 0 and 3 at y = 2, and the box is widened by the radius of 0.1
    // on every side. The entity's position of x = 100 must not show up here.
    EXPECT_THAT(pBV->GetMin(), IsNear(cVector3f(-0.1f, 1.9f, -0.1f), 1e-5f));
    EXPECT_THAT(pBV->GetMax(), IsNear(cVector3f(3.1f, 2.1f, 0.1f), 1e-5f));

    // Kept while the rope has not stepped, even when a particle is moved behind its back.
    pRope->GetEndParticle()->mvPosition = cVector3f(3, -5, 0);
    EXPECT_NEAR(1.9f, pEntity->GetBoundingVolume()->GetMin().y, 1e-5f);
    // A physics step is what makes the volume stale. The check after it is loose because the step
    // itself also moves the particles.
    mPhysics.Update(1.0f / 60);
    EXPECT_LT(pEntity->GetBoundingVolume()->GetMin().y, 0);
}

TEST_F(RopeEntityTest, ColourReachesEveryVertexAndDarknessHidesTheRope)
{
    // Three slots for a rope of two segments: the colour has to reach all 12 vertices, including
    // the quad that the rope does not fill, and without any view update.
    auto pEntity = Make(MakeRope(2, 1), 3);
    // The cast is unchecked and relies on the test device creating its buffers as CountingBuffer.
    CountingBuffer* pBuffer = static_cast<CountingBuffer*>(pEntity->GetVertexBuffer());
    const float* pCol = pBuffer->GetFloatArray(eVertexBufferElement_Color0);

    pEntity->SetMultiplyAlphaWithColor(true);
    // Red, green and blue are multiplied by the alpha of 0.5, giving 0.5, 0.25 and 0, while alpha
    // itself is stored unchanged.
    pEntity->SetColor(cColor(1, 0.5f, 0, 0.5f));
    for (int v = 0; v < 12; ++v)
    {
        EXPECT_EQ(cColor(0.5f, 0.25f, 0, 0.5f),
                  cColor(pCol[v * 4], pCol[v * 4 + 1], pCol[v * 4 + 2], pCol[v * 4 + 3]))
            << v;
    }
    const int lUploads = pBuffer->mlColorUploads;
    pEntity->SetColor(cColor(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(lUploads, pBuffer->mlColorUploads) << "the same colour touches nothing";

    struct Case
    {
        cColor mColor;
        bool mbVisible;
    };
    // Visibility depends on the colour as set, not on the multiplied one: blue 0.1 with alpha 0
    // multiplies to black and still counts as visible, while black with full alpha does not.
    for (const Case& c : {Case{cColor(0, 0, 0, 1), false}, Case{cColor(0, 0, 0.1f, 0), true}})
    {
        pEntity->SetColor(c.mColor);
        EXPECT_EQ(c.mbVisible, pEntity->IsVisible()) << c.mColor.b;
    }
    // The last colour set was a visible one, so only the flag can hide the entity now.
    pEntity->SetVisible(false);
    EXPECT_FALSE(pEntity->IsVisible());
    // Without a frustum the entity's world matrix is returned, whereas with one the result is
    // null, as the first test checks.
    EXPECT_EQ(&pEntity->GetWorldMatrix(), pEntity->GetModelMatrix(nullptr));
}

TEST_F(RopeEntityTest, WorldFilesTheEntityInItsDynamicTreeWhichFollowsTheRope)
{
    // The world is local and so is destroyed before the fixture's mPhysics, which means that the
    // rope outlives every entity made on it here.
    cWorld world("w", &mGraphics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    world.SetPhysicsWorld(&mPhysics, false);
    iPhysicsRope* pRope = mPhysics.CreateRope("rope", cVector3f(0, 2, 0), cVector3f(8, 2, 0));
    pRope->SetSegmentLength(1);
    cRopeEntity* pEntity = world.CreateRopeEntity("ent", pRope, 20);
    pEntity->SetUniqueID(4);
    EXPECT_EQ(pEntity, world.GetRopeEntity("ent"));
    EXPECT_EQ(pEntity, world.GetRopeEntityFromUniqueID(4));
    EXPECT_FALSE(pEntity->IsStatic());
    // The entity is filed in the tree on creation, before any update has run.
    ASSERT_NE(nullptr, pEntity->mpRenderContainerNode);

    // The rope swings down; the entity never moves, yet its node must grow to hold it.
    iRenderableContainer* pTree = world.GetRenderableContainer(eWorldContainerType_Dynamic);
    // One second of simulation in 60 equal steps.
    for (int i = 0; i < 60; ++i)
        world.Update(1.0f / 60);
    // Node boxes are refreshed lazily, so without this call the node could still show its old
    // extent.
    pTree->UpdateBeforeRendering();
    // The node is fetched only after the updates, as following the rope may have moved the entity
    // to another one.
    iRenderableContainerNode* pNode = pEntity->mpRenderContainerNode;
    ASSERT_NE(nullptr, pNode);
    cBoundingVolume* pBV = pEntity->GetBoundingVolume();
    // Guards the comparisons below: if the rope had not dropped from y = 2 to under -2, they could
    // pass without the tree having followed anything.
    ASSERT_LT(pBV->GetMin().y, -2) << "the rope swung down";
    EXPECT_LE(pNode->GetMin().y, pBV->GetMin().y);
    EXPECT_GE(pNode->GetMax().x, pBV->GetMax().x);

    world.DestroyRopeEntity(pEntity);
    EXPECT_EQ(nullptr, world.GetRopeEntity("ent"));
    // Destroying the entity must also take it out of the tree, or the tree would keep a dangling
    // pointer.
    EXPECT_EQ(0, pTree->GetRoot()->GetObjectNum());
    EXPECT_EQ(pRope, mPhysics.GetRope("rope")) << "the rope stays the physics world's";

    // The world deletes what is left.
    world.CreateRopeEntity("left", pRope, 4);
}
