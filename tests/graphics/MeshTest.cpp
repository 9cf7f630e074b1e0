/*
 * Checks how a mesh looks up, counts and frees the parts added to it, with everything built in
 * memory and no file loaded. Lookups share one pattern: an index past the end or an unknown name
 * gives null or -1, and a repeated name gives the entry added first. MakeBuffer supplies small
 * vertex buffers for the triangle and bone tests. The bone radius tests also need a skeleton set
 * and vertex-bone pairs added before CompileBonesAndSubMeshes runs, as the radii are worked out
 * there.
 */
#include "graphics/Mesh.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/Animation.h"
#include "graphics/Bone.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Math.h"
#include "scene/Node3D.h"

using namespace vyr;

namespace
{
    // The index count is chosen apart from the positions, because the triangle test cares about
    // the number of indices and the radius tests about the positions.
    iVertexBuffer* MakeBuffer(const std::vector<cVector3f>& avPositions, int alIndexNum)
    {
        iVertexBuffer* pVb = new cVertexBufferOGL_Array(nullptr, eVertexBufferDrawType_Tri,
                                                        eVertexBufferUsageType_Static, 0, 0);
        pVb->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
        for (const cVector3f& vPos : avPositions)
            pVb->AddVertexVec3f(eVertexBufferElement_Position, vPos);
        // Every index names vertex 0, so one position is enough for any index count. The radius
        // tests pass 0 and get a buffer without indices.
        for (int i = 0; i < alIndexNum; ++i)
            pVb->AddIndex(0);
        return pVb;
    }

    // Notes its own deletion so the tests can tell who deleted what.
    class cCountedAnimation : public cAnimation
    {
    public:
        cCountedAnimation(const tString& asName, int* apDeleted)
            : cAnimation(asName, L"", asName), mpDeleted(apDeleted)
        {
        }
        // Runs even when the object is deleted through a cAnimation pointer, which is how the mesh
        // holds it.
        ~cCountedAnimation() override { ++*mpDeleted; }

    private:
        // Points at a counter in the test, which must outlive the animation because the destructor
        // writes to it.
        int* mpDeleted;
    };

    TEST(MeshSubMeshes, CreatedInOrderAndFoundByIndexOrFirstName)
    {
        cMesh mesh("crate.dae", L"/x/crate.dae", nullptr, nullptr);
        EXPECT_EQ(mesh.GetName(), "crate.dae");
        EXPECT_EQ(mesh.GetFullPath(), L"/x/crate.dae");
        EXPECT_EQ(mesh.GetSkeleton(), nullptr);
        EXPECT_EQ(mesh.GetRootNode()->GetName(), "");
        EXPECT_FALSE(mesh.CreateFromFile("crate.dae"));
        EXPECT_FALSE(mesh.Reload());

        cSubMesh* pA = mesh.CreateSubMesh("lid");
        cSubMesh* pB = mesh.CreateSubMesh("box");
        // The second "lid" gets a slot of its own at index 2, yet a search by name stops at index
        // 0. It can be reached by index but not by name.
        cSubMesh* pC = mesh.CreateSubMesh("lid");
        EXPECT_EQ(pA->GetParent(), &mesh);
        EXPECT_EQ(pA->GetLocalTransform(), cMatrixf::Identity);
        EXPECT_FALSE(pA->GetIsHidden());

        ASSERT_EQ(mesh.GetSubMeshNum(), 3);
        EXPECT_EQ(mesh.GetSubMesh(0), pA);
        EXPECT_EQ(mesh.GetSubMesh(2), pC);
        // With three sub meshes the last index is 2, so 3 is the first one out of range.
        EXPECT_EQ(mesh.GetSubMesh(3), nullptr);
        EXPECT_EQ(mesh.GetSubMeshIndex("lid"), 0);
        EXPECT_EQ(mesh.GetSubMeshIndex("box"), 1);
        // The name was stored as "box"; the search is case sensitive.
        EXPECT_EQ(mesh.GetSubMeshIndex("Box"), -1);
        EXPECT_EQ(mesh.GetSubMeshName("lid"), pA);
        EXPECT_EQ(mesh.GetSubMeshName("none"), nullptr);
        (void)pB;
    }

    TEST(MeshAnimations, DuplicateNamesAreCountedButFoundAsTheFirst)
    {
        // Declared outside the mesh's block so that it is still there when the mesh's destructor
        // deletes animations and the total is read afterwards.
        int lDeleted = 0;
        cAnimation* pWalk1 = new cCountedAnimation("walk", &lDeleted);
        cAnimation* pRun = new cCountedAnimation("run", &lDeleted);
        cAnimation* pWalk2 = new cCountedAnimation("walk", &lDeleted);
        {
            cMesh mesh("m", L"", nullptr, nullptr);
            mesh.AddAnimation(pWalk1);
            mesh.AddAnimation(pRun);
            mesh.AddAnimation(pWalk2);

            EXPECT_EQ(mesh.GetAnimationNum(), 3);
            EXPECT_EQ(mesh.GetAnimation(2), pWalk2);
            EXPECT_EQ(mesh.GetAnimation(3), nullptr);
            EXPECT_EQ(mesh.GetAnimationIndex("walk"), 0);
            EXPECT_EQ(mesh.GetAnimationIndex("run"), 1);
            EXPECT_EQ(mesh.GetAnimationIndex("jump"), -1);
            EXPECT_EQ(mesh.GetAnimationFromName("walk"), pWalk1);
            EXPECT_EQ(mesh.GetAnimationFromName("jump"), nullptr);

            // Cleared without deleting: the caller has them back.
            mesh.ClearAnimations(false);
            EXPECT_EQ(mesh.GetAnimationNum(), 0);
            EXPECT_EQ(mesh.GetAnimationIndex("walk"), -1);
            // Zero deletions mean the three pointers are still valid, which the AddAnimation calls
            // below depend on.
            EXPECT_EQ(lDeleted, 0);

            // Only this animation is in the mesh when it is cleared with true, so the count rises
            // by one. pRun and pWalk2 are still held by the test, and pWalk1 must not be used
            // again.
            mesh.AddAnimation(pWalk1);
            mesh.ClearAnimations(true);
            EXPECT_EQ(lDeleted, 1);

            // The mesh deletes what it still holds.
            mesh.AddAnimation(pRun);
            mesh.AddAnimation(pWalk2);
        }
        // One deletion from ClearAnimations(true) plus two from the mesh's destructor at the end
        // of the block.
        EXPECT_EQ(lDeleted, 3);
    }

    TEST(MeshNodes, ListedNodesAreFoundByNameInListOrder)
    {
        cMesh mesh("m", L"", nullptr, nullptr);
        cNode3D* pRoot = mesh.GetRootNode();
        cNode3D* pArm = pRoot->CreateChild("arm", true);
        cNode3D* pHand = pArm->CreateChild("hand", true);
        cNode3D* pArm2 = pRoot->CreateChild("arm", true);
        // The list order differs from the creation order on purpose: index 0 must be the hand,
        // although the arm was created first.
        mesh.AddNode(pHand);
        mesh.AddNode(pArm);
        mesh.AddNode(pArm2);

        // The root was not passed to AddNode, so it is not counted.
        EXPECT_EQ(mesh.GetNodeNum(), 3);
        EXPECT_EQ(mesh.GetNode(0), pHand);
        EXPECT_EQ(mesh.GetNode(3), nullptr);
        // Both arms carry the name; pArm stands at list index 1 and pArm2 at 2, so the first is
        // returned.
        EXPECT_EQ(mesh.GetNodeByName("arm"), pArm);
        EXPECT_EQ(mesh.GetNodeByName("leg"), nullptr);
        // The root's tree owns the nodes; the mesh's destruction frees them once (ASan).
    }

    TEST(MeshTriangles, WholeTrianglesPerSubMeshWithABuffer)
    {
        cMesh mesh("m", L"", nullptr, nullptr);
        EXPECT_EQ(mesh.GetTriangleCount(), 0);
        // Seven indices make two triangles with one index left over, and the eight below make two
        // with two left over. Leftovers of different sub meshes must not be joined into a fifth
        // triangle.
        mesh.CreateSubMesh("a")->SetVertexBuffer(MakeBuffer({{0, 0, 0}}, 7));
        mesh.CreateSubMesh("b")->SetVertexBuffer(MakeBuffer({{0, 0, 0}}, 8));
        // Has no vertex buffer, so it must add nothing to the count.
        mesh.CreateSubMesh("empty");
        // 7 / 3 + 8 / 3, not 15 / 3.
        EXPECT_EQ(mesh.GetTriangleCount(), 4);
    }

    //------------------------------------------------------------------
    // Bone bounding radii

    class MeshBoneRadii : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            cSkeleton* pSkeleton = new cSkeleton();
            // Bone 0 at (1,0,0); bone 1, its child, 2 further along y: (1,2,0) in the bind pose.
            cBone* pHip = pSkeleton->GetRootBone()->CreateChildBone("hip", "");
            pHip->SetTransform(cMath::MatrixTranslate(cVector3f(1, 0, 0)));
            cBone* pKnee = pHip->CreateChildBone("knee", "");
            pKnee->SetTransform(cMath::MatrixTranslate(cVector3f(0, 2, 0)));
            // No test pairs a vertex with this bone, so its radius stays 0 while it still takes
            // entry 2 in the list.
            pSkeleton->GetRootBone()->CreateChildBone("foot", "");
            mMesh.SetSkeleton(pSkeleton);
        }

        cMesh mMesh{"m", L"", nullptr, nullptr};
    };

    TEST_F(MeshBoneRadii, EachBoneReachesItsFarthestPairedVertex)
    {
        cSubMesh* pA = mMesh.CreateSubMesh("a");
        pA->SetVertexBuffer(MakeBuffer({{1, 0, 0}, {4, 4, 0}, {1, 2, 5}}, 0));
        // A pair is vertex index, bone index, weight. Vertex 0 lies on bone 0, distance 0; vertex
        // 1 at (4,4,0) is (3,4,0) away, distance 5.
        pA->AddVertexBonePair({0, 0, 1});
        pA->AddVertexBonePair({1, 0, 0.5f});
        // The weight does not matter for the radius.
        pA->AddVertexBonePair({2, 1, 0});
        cSubMesh* pB = mMesh.CreateSubMesh("b");
        // Six away from bone 0, more than the 5 found in the first sub mesh, so the radius must be
        // the largest over all sub meshes.
        pB->SetVertexBuffer(MakeBuffer({{1, -6, 0}}, 0));
        pB->AddVertexBonePair({0, 0, 1});
        // Pairs naming no bone or no vertex are skipped, not read.
        pB->AddVertexBonePair({0, 9, 1});
        // The buffer has one vertex, so index 5 does not exist although bone 1 does. The pair
        // above is the reverse: a real vertex with a bone beyond the three.
        pB->AddVertexBonePair({5, 1, 1});

        EXPECT_TRUE(mMesh.GetBoneBoundingRadii().empty());
        mMesh.CompileBonesAndSubMeshes();

        ASSERT_EQ(mMesh.GetBoneBoundingRadii().size(), 3u);
        EXPECT_FLOAT_EQ(mMesh.GetBoneBoundingRadius(0), 6.0f);
        // Vertex 2 at (1,2,5) is 5 from the bone's bind position (1,2,0), even with weight 0.
        EXPECT_FLOAT_EQ(mMesh.GetBoneBoundingRadius(1), 5.0f);
        EXPECT_EQ(mMesh.GetBoneBoundingRadius(2), 0.0f);
        EXPECT_EQ(mMesh.GetBoneBoundingRadius(3), 0.0f);

        // Compiling again only grows radii.
        pB->ClearVertexBonePairs();
        // With those pairs gone the farthest vertex left for bone 0 is 5 away, but the earlier 6
        // is kept.
        mMesh.CompileBonesAndSubMeshes();
        EXPECT_FLOAT_EQ(mMesh.GetBoneBoundingRadius(0), 6.0f);
    }

    // The pair is valid in itself, but without a skeleton there is no bone position to measure
    // from.
    TEST(MeshBoneRadiiWithoutSkeleton, NothingIsComputed)
    {
        cMesh mesh("m", L"", nullptr, nullptr);
        cSubMesh* pSub = mesh.CreateSubMesh("a");
        pSub->SetVertexBuffer(MakeBuffer({{1, 0, 0}}, 0));
        pSub->AddVertexBonePair({0, 0, 1});
        mesh.CompileBonesAndSubMeshes();
        EXPECT_TRUE(mesh.GetBoneBoundingRadii().empty());
    }
} // namespace
