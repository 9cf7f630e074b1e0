/*
 * Checks a sub mesh's CPU-side logic in three groups: the one-sided plane test, the packing of
 * vertex-bone pairs into per-vertex weight and index arrays, and the making of collide shapes from
 * colliders. The first two groups feed SetVertexBuffer with client-array buffers from MakeBuffer,
 * run the check or compile step, then read the result through getters. Bone tests also read the
 * captured log, since dropped pairs show up there as warnings. Collider tests swap in a physics
 * world whose shapes only record the arguments they were created with, so sizes and offset
 * pointers can be compared exactly.
 */
#include "NearMatchers.h"
#include "graphics/SubMesh.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Math.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsWorld.h"
#include "RayCastBoxWorld.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // A client-array buffer needs no GL context for its data.
    iVertexBuffer* MakeBuffer(const std::vector<cVector3f>& avPositions,
                              const std::vector<unsigned int>& avIndices, int alPosComponents = 4)
    {
        // The caller gets a raw pointer. The tests hand it straight to SetVertexBuffer and never
        // delete it themselves.
        iVertexBuffer* pVb = new cVertexBufferOGL_Array(nullptr, eVertexBufferDrawType_Tri,
                                                        eVertexBufferUsageType_Static, 0, 0);
        // The element array is set up before the vertices are added, because it fixes the stride.
        // With the default of 4 components, vertex n starts at float 4n, although AddVertexVec3f
        // passes only three values.
        pVb->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                alPosComponents);
        for (const cVector3f& vPos : avPositions)
            pVb->AddVertexVec3f(eVertexBufferElement_Position, vPos);
        for (unsigned int lIdx : avIndices)
            pVb->AddIndex(lIdx);
        return pVb;
    }

    //------------------------------------------------------------------
    // One-sided test

    // Triangle (p0, p1, p2) = ((0,0,0), (1,0,0), (0,1,0)) has the normal (p2-p0) x (p1-p0)
    // = (0,0,-1).
    TEST(SubMeshOneSided, CoplanarTrianglesGiveTheirNormalAndTheMeanOfTheFirstCorners)
    {
        // The first corners are (0,0,0) and (2,2,0), so the stored point is their mean (1,1,0).
        // Both triangles wind the same way and give (0,0,-1). Seven indices make two whole
        // triangles and one index left over.
        cSubMesh subMesh("plate", nullptr);
        subMesh.SetVertexBuffer(
            MakeBuffer({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 0}, {3, 2, 0}, {2, 3, 0}},
                       {0, 1, 2, 3, 4, 5, 0}));
        subMesh.CheckOneSided();

        // The trailing index of a partial triangle is ignored.
        EXPECT_TRUE(subMesh.GetIsOneSided());
        EXPECT_THAT(subMesh.GetOneSidedNormal(), IsNear(cVector3f(0, 0, -1), 1e-5f));
        EXPECT_THAT(subMesh.GetOneSidedPoint(), IsNear(cVector3f(1, 1, 0), 1e-5f));
    }

    // The two normals are (sin 10°, 0, -cos 10°) and its mirror in x. Their plain mean is (0, 0,
    // -0.985), which misses the expected vector by 0.015, far beyond the 1e-5 tolerance, so the
    // test fails unless the mean is normalised.
    TEST(SubMeshOneSided, AveragedNormalIsUnitLength)
    {
        // Normals tilted 10 degrees either side of -z (dot 0.94) average to a shorter vector.
        const float fA = 10.0f * 3.14159265f / 180.0f;
        cSubMesh subMesh("roof", nullptr);
        subMesh.SetVertexBuffer(MakeBuffer({{0, 0, 0},
                                            {std::cos(fA), 0, std::sin(fA)},
                                            {0, 1, 0},
                                            {0, 0, 0},
                                            {std::cos(fA), 0, -std::sin(fA)},
                                            {0, 1, 0}},
                                           {0, 1, 2, 3, 4, 5}));
        subMesh.CheckOneSided();
        ASSERT_TRUE(subMesh.GetIsOneSided());
        EXPECT_THAT(subMesh.GetOneSidedNormal(), IsNear(cVector3f(0, 0, -1), 1e-5f));
    }

    // Builds triangles whose normal makes the given dot product with (0,0,-1) after a first
    // flat triangle.
    iVertexBuffer* MakeTiltedPair(float afDot)
    {
        // Rotating the triangle about the y axis by a tilts its normal by a.
        const float fA = std::acos(afDot);
        // The second triangle's normal is (sin a, 0, -cos a), so its dot product with (0,0,-1) is
        // cos a = afDot. A value of -1 turns the triangle right over to face +z.
        return MakeBuffer({{0, 0, 0},
                           {1, 0, 0},
                           {0, 1, 0},
                           {0, 0, 0},
                           {std::cos(fA), 0, std::sin(fA)},
                           {0, 1, 0}},
                          {0, 1, 2, 3, 4, 5});
    }

    // The values 0.89 and 0.91 bracket the limit closely without resting on rounding at the limit
    // itself. The -1 case is a triangle facing exactly the other way; a check on the size of the
    // dot product alone would wrongly accept it.
    TEST(SubMeshOneSided, ATriangleBelowTheDotLimitLeavesTheFlagFalse)
    {
        struct
        {
            float mfDot;
            bool mbOneSided;
        } cases[] = {{0.89f, false}, {0.91f, true}, {-1.0f, false}};
        for (const auto& c : cases)
        {
            cSubMesh subMesh("s", nullptr);
            // A new sub mesh for each case keeps a plane stored by the 0.91 case from reaching the
            // -1 case, which expects zero vectors.
            subMesh.SetVertexBuffer(MakeTiltedPair(c.mfDot));
            subMesh.CheckOneSided();
            EXPECT_EQ(subMesh.GetIsOneSided(), c.mbOneSided) << c.mfDot;
            if (!c.mbOneSided)
            {
                // A failed test stores nothing.
                EXPECT_EQ(subMesh.GetOneSidedNormal(), cVector3f(0, 0, 0));
                EXPECT_EQ(subMesh.GetOneSidedPoint(), cVector3f(0, 0, 0));
            }
        }
    }

    // The limit counts indices, not vertices: 1200 indices are 400 triangles, and 1203 is the next
    // count that still makes whole triangles. Each triangle repeats the same three corners, so the
    // geometry is one-sided in both runs and only the count can change the result.
    TEST(SubMeshOneSided, OnlySubMeshesOfAtMost1200IndicesAreTested)
    {
        for (int lIndexNum : {1200, 1203})
        {
            std::vector<cVector3f> vPos = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
            std::vector<unsigned int> vIdx;
            for (int i = 0; i < lIndexNum; ++i)
                vIdx.push_back(static_cast<unsigned int>(i % 3));
            cSubMesh subMesh("s", nullptr);
            subMesh.SetVertexBuffer(MakeBuffer(vPos, vIdx));
            subMesh.CheckOneSided();
            EXPECT_EQ(subMesh.GetIsOneSided(), lIndexNum == 1200) << lIndexNum;
        }
    }

    TEST(SubMeshOneSided, DegenerateInputs)
    {
        // No buffer: nothing to test.
        cSubMesh noBuffer("s", nullptr);
        // Neither a parent mesh nor a buffer is set here, so the check has to return before it
        // reads any vertex data.
        noBuffer.CheckOneSided();
        EXPECT_FALSE(noBuffer.GetIsOneSided());

        // No triangles: one-sided, with a zero plane.
        cSubMesh noIndices("s", nullptr);
        noIndices.SetVertexBuffer(MakeBuffer({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}));
        // With no triangle to disagree, the flag becomes true. Code that uses the plane can
        // therefore meet a zero normal even when GetIsOneSided returns true.
        noIndices.CheckOneSided();
        EXPECT_TRUE(noIndices.GetIsOneSided());
        EXPECT_EQ(noIndices.GetOneSidedNormal(), cVector3f(0, 0, 0));

        // An index past the vertices is never read; the sub mesh stays two-sided.
        cSubMesh badIndex("s", nullptr);
        // The first triangle is valid and would pass alone. Index 9 in the second, with only three
        // vertices present, is what makes the whole check fail.
        badIndex.SetVertexBuffer(MakeBuffer({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 9}));
        badIndex.CheckOneSided();
        EXPECT_FALSE(badIndex.GetIsOneSided());

        // A three-float position is read with its own stride.
        cSubMesh stride3("s", nullptr);
        // The triangle starts at vertex 3, which begins at float 9 of the 12 stored. A fixed
        // stride of 4 would look for it at float 12, past the end. With one triangle, the mean of
        // first corners is simply that corner, (5,5,1).
        stride3.SetVertexBuffer(
            MakeBuffer({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 1}}, {3, 1, 2}, 3));
        stride3.CheckOneSided();
        EXPECT_TRUE(stride3.GetIsOneSided());
        EXPECT_THAT(stride3.GetOneSidedPoint(), IsNear(cVector3f(5, 5, 1), 1e-5f));
    }

    //------------------------------------------------------------------
    // Bone pairs

    // A mesh with a skeleton of the given bone count and one sub mesh of four vertices.
    class SubMeshBones : public ::testing::Test
    {
    protected:
        // Bones are added under the root before the skeleton is given to the mesh. Bone indices in
        // pairs count these children and not the root: with four children, 0 to 3 are valid and 4
        // is already outside. The buffer comes before any compile, as its four vertices set which
        // vertex indices are valid.
        void MakeMesh(int alBoneNum)
        {
            mpSkeleton = new cSkeleton();
            for (int i = 0; i < alBoneNum; ++i)
                mpSkeleton->GetRootBone()->CreateChildBone("b" + std::to_string(i), "");
            mMesh.SetSkeleton(mpSkeleton);
            mpSubMesh = mMesh.CreateSubMesh("arm");
            mpSubMesh->SetVertexBuffer(
                MakeBuffer({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 1, 3, 2}));
        }
        void AddPairs(const std::vector<cVertexBonePair>& avPairs)
        {
            for (const cVertexBonePair& pair : avPairs)
                mpSubMesh->AddVertexBonePair(pair);
        }
        // Each vertex owns four consecutive slots, so vertex 1, slot 2 is element 6. Call this
        // only after a compile that had pairs, because the array pointer is null otherwise.
        float Weight(int alVtx, int alSlot) const
        {
            return mpSubMesh->GetBoneWeights()[alVtx * 4 + alSlot];
        }
        // Uses the same layout as the weights: element n here names the bone that weight n belongs
        // to, and the same precondition holds.
        int Bone(int alVtx, int alSlot) const
        {
            return mpSubMesh->GetBoneIndices()[alVtx * 4 + alSlot];
        }

        // Declared before the mesh, so it is constructed first and destroyed last and captures for
        // the mesh's whole lifetime.
        vyrtest::LogCapture mLog;
        cMesh mMesh{"body.msh", L"", nullptr, nullptr};
        // Both pointers stay null until MakeMesh runs. A test that wants a mesh without a skeleton
        // leaves that call out.
        cSkeleton* mpSkeleton = nullptr;
        cSubMesh* mpSubMesh = nullptr;
    };

    // Vertex 0 has weights 0.5 and 1.5, which sum to 2 and become 0.25 and 0.75. Vertices 2 and 3
    // get a pair each only so that no vertex is unconnected, which would log a warning and break
    // the check for a silent log.
    TEST_F(SubMeshBones, WeightsAreScaledToSumOneAndFillSlotsInPairOrder)
    {
        MakeMesh(300);
        AddPairs({{0, 3, 0.5f}, {0, 7, 1.5f}, {1, 2, 0.0f}, {1, 5, 2.0f}, {2, 1, 1}, {3, 1, 1}});
        // Goes through Compile instead of CompileBonePairs, which shows that the full compile also
        // packs the pairs.
        mpSubMesh->Compile();

        ASSERT_NE(mpSubMesh->GetBoneWeights(), nullptr);
        EXPECT_FLOAT_EQ(Weight(0, 0), 0.25f);
        EXPECT_FLOAT_EQ(Weight(0, 1), 0.75f);
        EXPECT_EQ(Weight(0, 2), 0.0f);
        EXPECT_EQ(Bone(0, 0), 3);
        EXPECT_EQ(Bone(0, 1), 7);
        // A zero weight takes no slot.
        EXPECT_FLOAT_EQ(Weight(1, 0), 1.0f);
        EXPECT_EQ(Bone(1, 0), 5);
        EXPECT_EQ(Weight(1, 1), 0.0f);
        EXPECT_FALSE(mLog.Contains("WARNING"));
        // The pairs stay as they were given.
        EXPECT_EQ(mpSubMesh->GetVertexBonePairNum(), 6);
        // Scaling is written to the packed arrays only. Were it applied in place, this pair would
        // now hold 0.75.
        EXPECT_EQ(mpSubMesh->GetVertexBonePair(1)->weight, 1.5f);
    }

    // Vertex 0 has six pairs for four slots, so bones 4 and 5 are dropped and the warning appears
    // twice. The weights show that scaling happens over the kept bones alone: 1/4 each, where
    // counting the dropped ones would give 1/6.
    TEST_F(SubMeshBones, AFifthBoneOnAVertexIsDroppedWithAWarningEach)
    {
        MakeMesh(8);
        AddPairs({{0, 0, 1},
                  {0, 1, 1},
                  {0, 2, 1},
                  {0, 3, 1},
                  {0, 4, 1},
                  {0, 5, 1},
                  {1, 0, 1},
                  {2, 0, 1},
                  {3, 0, 1}});
        mpSubMesh->CompileBonePairs();

        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(Bone(0, i), i);
            EXPECT_FLOAT_EQ(Weight(0, i), 0.25f);
        }
        EXPECT_EQ(mLog.Count("WARNING: More than 4 bones on a vertex in submesh 'arm' "
                             "in mesh 'body.msh' !\n"),
                  2);
    }

    // Vertices 0, 2 and 3 have no pair, yet the message is expected once for the sub mesh, not
    // once for each vertex.
    TEST_F(SubMeshBones, UnconnectedVerticesAreReportedOnce)
    {
        MakeMesh(2);
        AddPairs({{1, 0, 1}});
        mpSubMesh->CompileBonePairs();
        EXPECT_EQ(mLog.Count("WARNING: Some vertices in sub mesh 'arm' in mesh "
                             "'body.msh' are not connected to a bone!\n"),
                  1);
        // The weight must stay exactly zero. Dividing by the zero sum of an unconnected vertex
        // would give NaN, which fails this comparison.
        EXPECT_EQ(Weight(0, 0), 0.0f);
    }

    TEST(SubMeshBonePairs, PairsNamingNoBoneOrNoVertexAreDroppedNeverSkinned)
    {
        // Pairs are given as vertex, bone, weight. The cases cover one past the end and -1 for
        // both indices. In the 300-bone case bone 256 does exist in the skeleton, so only the
        // width of the stored index rules it out.
        struct
        {
            int mlBoneNum;
            cVertexBonePair mPair;
            const char* mpWhat;
        } cases[] = {
            {4, {0, 4, 1}, "a bone outside"},
            {4, {0, -1, 1}, "a bone outside"},
            // An 8-bit index would name bone 0 instead of bone 256.
            {300, {0, 256, 1}, "a bone outside"},
            {4, {4, 1, 1}, "a vertex outside"},
            {4, {-1, 1, 1}, "a vertex outside"},
        };
        for (const auto& c : cases)
        {
            // Each case captures its own log, so a message from an earlier case cannot satisfy the
            // check below.
            vyrtest::LogCapture log;
            cMesh mesh("m", L"", nullptr, nullptr);
            cSkeleton* pSkeleton = new cSkeleton();
            for (int i = 0; i < c.mlBoneNum; ++i)
                pSkeleton->GetRootBone()->CreateChildBone("b" + std::to_string(i), "");
            mesh.SetSkeleton(pSkeleton);
            cSubMesh* pSub = mesh.CreateSubMesh("s");
            pSub->SetVertexBuffer(MakeBuffer({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {}));
            // This valid pair shares vertex 0 with the bad-bone cases. If a bad pair were kept
            // there, the weight of bone 2 would be 0.5 and slot 1 would be filled. A vertex index
            // of 4 would land beyond the 16 slots of four vertices.
            pSub->AddVertexBonePair({0, 2, 1});
            pSub->AddVertexBonePair(c.mPair);
            pSub->CompileBonePairs();

            SCOPED_TRACE(c.mpWhat);
            // Only the good pair is in the slots, so its weight is the whole.
            EXPECT_EQ(pSub->GetBoneIndices()[0], 2);
            EXPECT_FLOAT_EQ(pSub->GetBoneWeights()[0], 1.0f);
            EXPECT_EQ(pSub->GetBoneWeights()[1], 0.0f);
            EXPECT_TRUE(log.Contains("WARNING: 1 vertex-bone pairs in submesh 's' in mesh 'm' "
                                     "name " +
                                     std::string(c.mpWhat)));
        }
    }

    // MakeMesh is not called, so there is no bone range at all and even bone 0 counts as outside.
    // The arrays still exist, filled with zeros, because a pair was given; they are null only when
    // the pair list itself is empty.
    TEST_F(SubMeshBones, WithoutSkeletonEveryPairIsDropped)
    {
        cSubMesh* pSub = mMesh.CreateSubMesh("loose");
        pSub->SetVertexBuffer(MakeBuffer({{0, 0, 0}}, {}));
        pSub->AddVertexBonePair({0, 0, 1});
        pSub->CompileBonePairs();
        EXPECT_EQ(pSub->GetBoneWeights()[0], 0.0f);
        EXPECT_TRUE(mLog.Contains("name a bone outside"));
    }

    // Compiling with no pairs is allowed and leaves both pointers null, so readers must check them
    // first. Adding pairs later and compiling again is allowed too.
    TEST_F(SubMeshBones, NoPairsMakeNoArraysAndRecompilingStartsAfresh)
    {
        MakeMesh(2);
        mpSubMesh->CompileBonePairs();
        EXPECT_EQ(mpSubMesh->GetBoneWeights(), nullptr);
        EXPECT_EQ(mpSubMesh->GetBoneIndices(), nullptr);

        AddPairs({{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}});
        mpSubMesh->CompileBonePairs();
        mpSubMesh->CompileBonePairs();
        // A second run must not pile weights onto the first run's slots.
        EXPECT_FLOAT_EQ(Weight(0, 0), 1.0f);
        EXPECT_EQ(Weight(0, 1), 0.0f);
        EXPECT_FALSE(mLog.Contains("More than 4"));
    }

    // GetVertexBonePair returns a pointer into the sub mesh's own list, so writing through it
    // changes the stored pair. Resizing fills new entries with weight 0, and an index equal to the
    // count returns null.
    TEST(SubMeshPairs, ResizeAndWritableAccess)
    {
        cSubMesh subMesh("s", nullptr);
        subMesh.ResizeVertexBonePairs(3);
        ASSERT_EQ(subMesh.GetVertexBonePairNum(), 3);
        *subMesh.GetVertexBonePair(2) = cVertexBonePair(7, 1, 0.5f);
        EXPECT_EQ(subMesh.GetVertexBonePair(2)->vtxIdx, 7);
        EXPECT_EQ(subMesh.GetVertexBonePair(0)->weight, 0.0f);
        EXPECT_EQ(subMesh.GetVertexBonePair(3), nullptr);
        subMesh.ClearVertexBonePairs();
        EXPECT_EQ(subMesh.GetVertexBonePairNum(), 0);
    }

    //------------------------------------------------------------------
    // Colliders

    class cTestShape : public iCollideShape
    {
    public:
        // Each shape is a plain record of one factory call: msCall names the call and the other
        // fields hold its arguments. Arguments that a call does not have stay zero or null.
        std::string msCall;
        cVector3f mvSize;
        float mfRadius = 0, mfHeight = 0;
        // Keeps the address and not a copy, so a test can tell which matrix was passed. It is
        // valid only while that collider or override matrix lives.
        cMatrixf* mpOffset = nullptr;
        // The parts are borrowed. The world that created them deletes them, just as it deletes the
        // compound.
        std::vector<iCollideShape*> mvParts;
    };

    // Every create call ends in Add, which registers the new shape in mvShapes. The world owns
    // those shapes, so tests must finish with them before it goes out of scope. Since compound
    // parts are registered separately, each shape is deleted exactly once.
    class cTestPhysicsWorld : public vyrtest::cNullPhysicsWorld
    {
    public:
        ~cTestPhysicsWorld() override { STLDeleteAll(mvShapes); }

        iCollideShape* CreateBoxShape(const cVector3f& avSize, cMatrixf* apOffset) override
        {
            return Add("box", avSize, 0, 0, apOffset);
        }
        iCollideShape* CreateSphereShape(const cVector3f& avSize, cMatrixf* apOffset) override
        {
            return Add("sphere", avSize, 0, 0, apOffset);
        }
        // Cylinders and capsules arrive as radius and height, so the vector size is recorded as
        // zero and tests must read the two floats instead.
        iCollideShape* CreateCylinderShape(float afR, float afH, cMatrixf* apOffset) override
        {
            return Add("cylinder", cVector3f(0), afR, afH, apOffset);
        }
        iCollideShape* CreateCapsuleShape(float afR, float afH, cMatrixf* apOffset) override
        {
            return Add("capsule", cVector3f(0), afR, afH, apOffset);
        }
        iCollideShape* CreateCompundShape(tCollideShapeVec& avShapes) override
        {
            cTestShape* pShape = Add("compound", cVector3f(0), 0, 0, nullptr);
            pShape->mvParts = avShapes;
            return pShape;
        }

        bool CheckShapeCollision(iCollideShape*, const cMatrixf&, iCollideShape*, const cMatrixf&,
                                 cCollideData&, int, bool) override
        {
            return false;
        }

        // Returns the concrete type so that CreateCompoundShape can fill in the parts afterwards.
        // Passing on the offset pointer without reading it means that null is accepted.
        cTestShape* Add(const char* apCall, const cVector3f& avSize, float afR, float afH,
                        cMatrixf* apOffset)
        {
            cTestShape* pShape = new cTestShape();
            pShape->msCall = apCall;
            pShape->mvSize = avSize;
            pShape->mfRadius = afR;
            pShape->mfHeight = afH;
            pShape->mpOffset = apOffset;
            mvShapes.push_back(pShape);
            return pShape;
        }

        std::vector<cTestShape*> mvShapes;
    };

    // The size (1,2,3) scaled by (2,3,4) gives (2,6,12). Box and sphere receive that whole vector;
    // cylinder and capsule take x as radius 2 and y as height 6, and z goes unused.
    TEST(SubMeshColliders, ShapeOfEachTypeScalesTheSizeAndTakesTheOffsetOverride)
    {
        struct
        {
            eCollideShapeType mType;
            const char* mpCall;
            bool mbVectorSize;
        } cases[] = {
            {eCollideShapeType_Box, "box", true},
            {eCollideShapeType_Sphere, "sphere", true},
            {eCollideShapeType_Cylinder, "cylinder", false},
            {eCollideShapeType_Capsule, "capsule", false},
        };
        for (const auto& c : cases)
        {
            cTestPhysicsWorld world;
            cMeshCollider collider;
            collider.mType = c.mType;
            collider.mvSize = cVector3f(1, 2, 3);
            cMatrixf mtxOverride = cMath::MatrixTranslate(cVector3f(5, 0, 0));

            // The cast is valid because this world creates nothing but cTestShape objects. A null
            // result stays null through the cast, so the null checks below still work.
            auto* pOwn = static_cast<cTestShape*>(cSubMesh::CreateCollideShapeFromCollider(
                &collider, &world, cVector3f(2, 3, 4), nullptr));
            auto* pOver = static_cast<cTestShape*>(cSubMesh::CreateCollideShapeFromCollider(
                &collider, &world, cVector3f(1, 1, 1), &mtxOverride));
            ASSERT_NE(pOwn, nullptr) << c.mpCall;
            ASSERT_NE(pOver, nullptr) << c.mpCall;

            EXPECT_EQ(pOwn->msCall, c.mpCall);
            // With a null override the collider's own matrix is passed by address; otherwise the
            // override replaces it and the two are not combined.
            EXPECT_EQ(pOwn->mpOffset, &collider.m_mtxOffset);
            EXPECT_EQ(pOver->mpOffset, &mtxOverride);
            if (c.mbVectorSize)
                EXPECT_EQ(pOwn->mvSize, cVector3f(2, 6, 12));
            else
            {
                EXPECT_EQ(pOwn->mfRadius, 2.0f);
                EXPECT_EQ(pOwn->mfHeight, 6.0f);
            }
        }

        cTestPhysicsWorld world;
        cMeshCollider unknown;
        // A value outside the four handled types must give null before any factory call, which the
        // empty shape list confirms.
        unknown.mType = static_cast<eCollideShapeType>(9);
        EXPECT_EQ(cSubMesh::CreateCollideShapeFromCollider(&unknown, &world, cVector3f(1), nullptr),
                  nullptr);
        EXPECT_TRUE(world.mvShapes.empty());
    }

    TEST(SubMeshColliders, OneColliderGivesItsShapeSeveralACompound)
    {
        cTestPhysicsWorld world;
        cSubMesh subMesh("s", nullptr);
        // No colliders means no shape, so callers have to expect null.
        EXPECT_EQ(subMesh.CreateCollideShape(&world), nullptr);

        cMeshCollider* pBox = subMesh.CreateCollider(eCollideShapeType_Box);
        EXPECT_EQ(pBox->msGroup, "");
        pBox->mvSize = cVector3f(1, 2, 3);
        // A single collider gives its own shape with no compound around it, at unscaled size and
        // with its own offset.
        auto* pSingle = static_cast<cTestShape*>(subMesh.CreateCollideShape(&world));
        ASSERT_NE(pSingle, nullptr);
        EXPECT_EQ(pSingle->msCall, "box");
        EXPECT_EQ(pSingle->mvSize, cVector3f(1, 2, 3));
        EXPECT_EQ(pSingle->mpOffset, &pBox->m_mtxOffset);

        subMesh.CreateCollider(eCollideShapeType_Capsule)->mvSize = cVector3f(0.5f, 2, 0);
        // An unknown type adds nothing to the compound rather than a null part.
        subMesh.CreateCollider(static_cast<eCollideShapeType>(0));
        // The unknown collider still counts in the sub mesh, so the compound may have fewer parts
        // than there are colliders: two against three here. The parts keep the order in which the
        // colliders were created.
        EXPECT_EQ(subMesh.GetColliderNum(), 3);
        auto* pCompound = static_cast<cTestShape*>(subMesh.CreateCollideShape(&world));
        ASSERT_NE(pCompound, nullptr);
        EXPECT_EQ(pCompound->msCall, "compound");
        ASSERT_EQ(pCompound->mvParts.size(), 2u);
        EXPECT_EQ(static_cast<cTestShape*>(pCompound->mvParts[0])->msCall, "box");
        EXPECT_EQ(static_cast<cTestShape*>(pCompound->mvParts[1])->msCall, "capsule");
        EXPECT_EQ(subMesh.GetCollider(3), nullptr);
    }
} // namespace
