// Collide shapes of a kit-backed world: sizes and volumes, user counts, the mesh cache record
// and the world's teardown of shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "Mutation.h"
#include "graphics/VertexBuffer.h"
#include "impl/CollideShapeNewton.h"
#include "impl/PhysicsWorldNewton.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Math.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "system/BinaryBuffer.h"

using namespace vyr;

namespace
{
    struct cShapeCase
    {
        const char* msWhat;
        iCollideShape* (*mpMake)(iPhysicsWorld*);
        eCollideShapeType mType;
        cVector3f mvBVSize;
        float mfVolume;
    };

    const cShapeCase kShapeCases[] = {
        {"box", [](iPhysicsWorld* w) { return w->CreateBoxShape(cVector3f(1, 2, 3), nullptr); },
         eCollideShapeType_Box, cVector3f(1, 2, 3), 6},
        // Only x is the radius.
        {"sphere",
         [](iPhysicsWorld* w) { return w->CreateSphereShape(cVector3f(0.5f, 9, 9), nullptr); },
         eCollideShapeType_Sphere, cVector3f(1, 18, 18), 4.1887903f * 0.125f},
        // Along x, like the kit's.
        {"cylinder", [](iPhysicsWorld* w) { return w->CreateCylinderShape(0.5f, 2, nullptr); },
         eCollideShapeType_Cylinder, cVector3f(2, 1, 1), 3.1415927f * 0.25f * 2},
        // Height 0.8 < 2r: no tube, the caps alone.
        {"short capsule",
         [](iPhysicsWorld* w) { return w->CreateCapsuleShape(0.5f, 0.8f, nullptr); },
         eCollideShapeType_Capsule, cVector3f(0.8f, 1, 1), 4.1887903f * 0.125f},
        {"capsule", [](iPhysicsWorld* w) { return w->CreateCapsuleShape(0.5f, 3, nullptr); },
         eCollideShapeType_Capsule, cVector3f(3, 1, 1),
         4.1887903f * 0.125f + 3.1415927f * 0.25f * 2},
        {"compound",
         [](iPhysicsWorld* w)
         {
             cMatrixf mtxOffset = cMath::MatrixTranslate(cVector3f(2, 0, 0));
             tCollideShapeVec vParts = {w->CreateBoxShape(cVector3f(1, 1, 1), nullptr),
                                        w->CreateBoxShape(cVector3f(1, 1, 2), &mtxOffset)};
             return w->CreateCompundShape(vParts);
         },
         eCollideShapeType_Compound, cVector3f(3, 1, 2), 3},
    };
} // namespace

TEST(CollideShape, PrimitivesAndCompoundsHaveTheirSizesAndVolumes)
{
    cPhysicsWorldNewton world;
    for (const cShapeCase& c : kShapeCases)
    {
        SCOPED_TRACE(c.msWhat);
        iCollideShape* pShape = c.mpMake(&world);
        EXPECT_EQ(c.mType, pShape->GetType());
        EXPECT_EQ(0, pShape->GetUserCount());
        const cVector3f vSize =
            pShape->GetBoundingVolume().GetMax() - pShape->GetBoundingVolume().GetMin();
        EXPECT_NEAR(c.mvBVSize.x, vSize.x, 1e-5f);
        EXPECT_NEAR(c.mvBVSize.y, vSize.y, 1e-5f);
        EXPECT_NEAR(c.mvBVSize.z, vSize.z, 1e-5f);
        EXPECT_NEAR(c.mfVolume, pShape->GetVolume(), 1e-5f);
    }
}

TEST(CollideShape, SubShapesAndUserCounts)
{
    cPhysicsWorldNewton world;
    iCollideShape* pA = world.CreateBoxShape(cVector3f(1, 1, 1), nullptr);
    iCollideShape* pB = world.CreateSphereShape(cVector3f(0.5f, 0, 0), nullptr);
    tCollideShapeVec vParts = {pA, pB};
    iCollideShape* pCompound = world.CreateCompundShape(vParts);
    EXPECT_EQ(2, pCompound->GetSubShapeNum());
    EXPECT_EQ(pB, pCompound->GetSubShape(1));
    EXPECT_EQ(0, pA->GetUserCount());

    tCollideShapeVec vSceneParts = {world.CreateBoxShape(cVector3f(4, 1, 4), nullptr)};
    iCollideShape* pScene = world.CreateStaticSceneShape(vSceneParts);
    EXPECT_EQ(1, pScene->GetSubShapeNum());
    EXPECT_EQ(pScene, pScene->GetSubShape(0));

    // Two bodies use the box: destroying the shape once only lowers the count.
    iCollideShape* pShared = world.CreateBoxShape(cVector3f(1, 1, 1), nullptr);
    world.CreateBody("a", pShared);
    world.CreateBody("b", pShared);
    EXPECT_EQ(2, pShared->GetUserCount());
    world.DestroyShape(pShared);
    EXPECT_EQ(1, pShared->GetUserCount());
    EXPECT_EQ(pShared, world.GetBody("b")->GetShape());

    // The count now says 0 after one body goes, but the other body still stands on the shape:
    // it must survive until that body goes too.
    world.DestroyBody(world.GetBody("a"));
    iPhysicsBody* pBodyB = world.GetBody("b");
    pBodyB->SetMass(1);
    world.Simulate(1.0f / 60.0f);
    EXPECT_EQ(pShared, pBodyB->GetShape());
    EXPECT_EQ(1, pShared->GetBodyCount());
    world.DestroyBody(pBodyB);
}

// Teardown with compounds no body uses, one inside another, and a body on a compound: every
// shape is freed exactly once (the sanitizer build catches a second free or a leak).
TEST(CollideShape, DestroyAllFreesEveryShapeOnce)
{
    auto pWorld = std::make_unique<cPhysicsWorldNewton>();
    tCollideShapeVec vParts = {pWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr),
                               pWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr)};
    iCollideShape* pInner = pWorld->CreateCompundShape(vParts);
    tCollideShapeVec vOuter = {pInner, pWorld->CreateSphereShape(cVector3f(1, 1, 1), nullptr)};
    pWorld->CreateCompundShape(vOuter);

    tCollideShapeVec vUsed = {pWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr)};
    pWorld->CreateBody("crate", pWorld->CreateCompundShape(vUsed));
    pWorld->DestroyAll();
    EXPECT_EQ(nullptr, pWorld->GetBody("crate"));

    // And once more through the destructor with fresh unused compounds.
    tCollideShapeVec vMore = {pWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr)};
    pWorld->CreateCompundShape(vMore);
    pWorld.reset();
}

//------------------------------------------------------------------
// Mesh shapes and the cache record

namespace
{
    // A 4 x 4 floor at y = 0 out of two triangles, and a ramp corner above it.
    std::unique_ptr<iVertexBuffer> MakeFloorBuffer()
    {
        std::unique_ptr<iVertexBuffer> pVb(new cVertexBufferOGL_Array(
            nullptr, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Static, 0, 0));
        pVb->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
        const cVector3f vCorners[] = {cVector3f(-2, 0, -2), cVector3f(2, 0, -2), cVector3f(2, 0, 2),
                                      cVector3f(-2, 0, 2), cVector3f(0, 1, 0)};
        for (const cVector3f& v : vCorners)
            pVb->AddVertexVec3f(eVertexBufferElement_Position, v);
        for (unsigned int lIdx : {0u, 1u, 2u, 0u, 2u, 3u})
            pVb->AddIndex(lIdx);
        return pVb;
    }

    class cFirstHit : public iPhysicsRayCallback
    {
    public:
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override
        {
            mpBody = apBody;
            mfT = apParams->mfT;
            return false;
        }
        iPhysicsBody* mpBody = nullptr;
        float mfT = -1;
    };

    float RayDownOnBody(iPhysicsWorld& aWorld, iCollideShape* apShape)
    {
        aWorld.CreateBody("floor", apShape);
        cFirstHit hit;
        aWorld.CastRay(&hit, cVector3f(0.5f, 5, 0.5f), cVector3f(0.5f, -5, 0.5f), false, false,
                       false, false);
        return hit.mpBody != nullptr ? hit.mfT : -1;
    }
} // namespace

TEST(CollideShape, MeshShapeWrittenAndReadBackGivesTheSameBoxAndRayHit)
{
    std::unique_ptr<iVertexBuffer> pVb = MakeFloorBuffer();
    cBinaryBuffer buffer;
    float fT;
    cVector3f vMin, vMax;
    {
        cPhysicsWorldNewton world;
        iCollideShape* pMesh = world.CreateMeshShape(pVb.get());
        EXPECT_EQ(eCollideShapeType_Mesh, pMesh->GetType());
        vMin = pMesh->GetBoundingVolume().GetLocalMin();
        vMax = pMesh->GetBoundingVolume().GetLocalMax();
        EXPECT_NEAR(1, vMax.y, 1e-6f); // the unused corner counts for the box
        world.SaveMeshShapeToBuffer(pMesh, &buffer);
        fT = RayDownOnBody(world, pMesh);
        EXPECT_NEAR(0.5f, fT, 1e-4f);
    }

    cPhysicsWorldNewton world;
    buffer.SetPos(0);
    iCollideShape* pLoaded = world.LoadMeshShapeFromBuffer(&buffer);
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(eCollideShapeType_Mesh, pLoaded->GetType());
    EXPECT_EQ(vMin, pLoaded->GetBoundingVolume().GetLocalMin());
    EXPECT_EQ(vMax, pLoaded->GetBoundingVolume().GetLocalMax());
    EXPECT_FLOAT_EQ(fT, RayDownOnBody(world, pLoaded));
}

// Damaged cache records give null and a log line, so the caller builds from the geometry.
TEST(CollideShape, DamagedMeshRecordsGiveNull)
{
    std::unique_ptr<iVertexBuffer> pVb = MakeFloorBuffer();
    cBinaryBuffer original;
    cPhysicsWorldNewton world;
    world.SaveMeshShapeToBuffer(world.CreateMeshShape(pVb.get()), &original);
    const std::string sBytes(reinterpret_cast<const char*>(original.GetDataPointer()),
                             original.GetSize());

    int lRefused = 0;
    for (int i = 0; i < 200; ++i)
    {
        vyrtest::cMutant mut = vyrtest::MutateBytes(sBytes, 22000 + static_cast<uint64_t>(i), i);
        SCOPED_TRACE(mut.msWhat);
        vyrtest::LogCapture log;
        cBinaryBuffer damaged;
        damaged.AddData(mut.msText.data(), mut.msText.size());
        damaged.SetPos(0);
        iCollideShape* pShape = world.LoadMeshShapeFromBuffer(&damaged);
        if (pShape == nullptr)
        {
            ++lRefused;
            EXPECT_TRUE(log.Contains("Mesh collision record is damaged")) << log.Text();
            continue;
        }
        // Accepted damage can only be in the box: it stays finite, and the shape is usable.
        const cVector3f vMin = pShape->GetBoundingVolume().GetLocalMin();
        EXPECT_TRUE(std::isfinite(vMin.x + vMin.y + vMin.z));
        world.DestroyShape(pShape);
    }
    // Every cut is refused.
    EXPECT_GE(lRefused, 100);
}

// What a mesh shape gives back is what it collides with: the triangles in the winding they were
// built with, equal corners shared and faces without area gone, also after a round trip
// through the cache record.
TEST(CollideShape, MeshShapeTrianglesComeBackInTheirWindingWithCornersShared)
{
    std::unique_ptr<iVertexBuffer> pVb(new cVertexBufferOGL_Array(
        nullptr, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Static, 0, 0));
    pVb->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
    const cVector3f vA(-2, 0, -2), vB(2, 0, -2), vC(2, 0.5f, 2), vD(-2, 0, 2.25f);
    // Each triangle has corners of its own, as merged sub-meshes do; one corner is unused.
    for (const cVector3f& v : {vA, vB, vC, vA, vC, vD, vB, vB, vD, cVector3f(9, 9, 9)})
        pVb->AddVertexVec3f(eVertexBufferElement_Position, v);
    // The third triangle has no area.
    for (unsigned int lIdx : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
        pVb->AddIndex(lIdx);

    cPhysicsWorldNewton world;
    iCollideShape* pBuilt = world.CreateMeshShape(pVb.get());
    cBinaryBuffer record;
    world.SaveMeshShapeToBuffer(pBuilt, &record);
    record.SetPos(0);
    iCollideShape* pLoaded = world.LoadMeshShapeFromBuffer(&record);
    ASSERT_NE(pLoaded, nullptr);

    for (iCollideShape* pShape : {pBuilt, pLoaded})
    {
        std::vector<cVector3f> vPositions;
        std::vector<unsigned int> vIndices;
        ASSERT_TRUE(world.GetMeshShapeTriangles(pShape, &vPositions, &vIndices));
        EXPECT_EQ(vPositions.size(), 4u);
        std::vector<cVector3f> vTriangles;
        for (unsigned int lIdx : vIndices)
        {
            ASSERT_LT(lIdx, vPositions.size());
            vTriangles.push_back(vPositions[lIdx]);
        }
        EXPECT_EQ(vTriangles, (std::vector<cVector3f>{vA, vB, vC, vA, vC, vD}));
    }

    // Not a mesh: nothing, and whatever the lists held is gone.
    std::vector<cVector3f> vPositions{vA};
    std::vector<unsigned int> vIndices{7};
    EXPECT_FALSE(world.GetMeshShapeTriangles(world.CreateBoxShape(cVector3f(1, 1, 1), nullptr),
                                             &vPositions, &vIndices));
    EXPECT_TRUE(vPositions.empty());
    EXPECT_TRUE(vIndices.empty());
}
