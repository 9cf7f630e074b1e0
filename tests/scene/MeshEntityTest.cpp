/*
 * Checks how a mesh entity turns animations, physics bodies and nodes into poses, and how those
 * poses reach its vertices and bounding volume. A small two-bone rig supplies a shared mesh, and a
 * helper puts an entity into a blended pose whose bone matrices are worked out by hand; the same
 * numbers are then checked in the bone matrices, in client-memory vertices and in an OpenGL buffer
 * object. Poses come from the logic step, while bone matrices and vertices follow in the graphics
 * update, so the tests call them in that order. Entities refer to the mesh they were made from, so
 * the mesh is declared before them and outlives them. Recording bodies and a table-driven world
 * stand in for a physics engine.
 */
#include "NearMatchers.h"
#include "RayCastBoxWorld.h"
#include "TestSupport.h"
#include "scene/MeshEntity.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SceneTestHelpers.h"
#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/BoneState.h"
#include "graphics/Mesh.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "GLTestContext.h"
#include "impl/VertexBufferOGL_Array.h"
#include "impl/VertexBufferOGL_VBO.h"
#include "math/Math.h"
#include "physics/CollideData.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/AnimationState.h"
#include "scene/Node3D.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::CountOf;
using vyrtest::ExpectVecNear;
using vyrtest::IsNear;

namespace
{
    // 67.5 degrees is three quarters of the knee's 90-degree turn in "run", matching that
    // animation's normalised weight of 0.75 in PoseBlend.
    const float kCos675 = 0.38268343f; // cos 67.5 degrees
    const float kSin675 = 0.92387953f;

    // A client-memory buffer: the skinning arithmetic needs no GL device.
    iVertexBuffer* NewVertexBuffer(int alVertices, int alIndices)
    {
        return new cVertexBufferOGL_Array(nullptr, eVertexBufferDrawType_Tri,
                                          eVertexBufferUsageType_Static, alVertices, alIndices);
    }

    // Writes the same key at 0 s and at 1 s, so the pose is the same at any time in between and a
    // test need not care how far the clip has run. The values are offsets on top of the bone's
    // bind pose: a hip at (1, 0, 0) with a track of (0, 0, 4) ends at (1, 0, 4).
    cAnimationTrack* AddConstantTrack(cAnimation* apAnim, const tString& asBone,
                                      const cVector3f& avTrans, const cQuaternion& aqRot)
    {
        cAnimationTrack* pTrack = apAnim->CreateTrack(asBone, 0);
        for (float fTime : {0.0f, 1.0f})
        {
            cKeyFrame* pKey = pTrack->CreateKeyFrame(fTime);
            pKey->trans = avTrans;
            pKey->rotation = aqRot;
        }
        return pTrack;
    }

    cQuaternion RotZ(float afDeg)
    {
        cQuaternion q;
        // The angle is converted to radians here, so the tests can speak in degrees.
        q.FromAngleAxis(cMath::ToRad(afDeg), cVector3f(0, 0, 1));
        return q;
    }

    // A two-bone leg: "Hip" one unit along x under the skeleton's root, "Knee" two units above
    // the hip. Animations, each one second long:
    //   walk  the hip moved by (0, 0, 4)
    //   run   the hip moved by (0, 8, 0) and the knee turned 90 degrees about z
    //   lift  the hip moved from (0, 0, 0) at 0 s to (0, 4, 0) at 1 s
    //   wave  a track for "Arm", a bone the skeleton lacks
    // Without vertices the sub mesh "legs" has no vertex buffer. With them, it has four
    // vertices (position, normal, tangent) skinned as the tests below describe.
    class cLegRig
    {
    public:
        // apVertices, when given, is filled instead of a client-memory buffer.
        explicit cLegRig(bool abWithVertices = false, iVertexBuffer* apVertices = nullptr)
        {
            // The mesh is made without managers; nothing in these tests loads a resource through
            // it.
            mpMesh = new cMesh("leg", L"", nullptr, nullptr);
            cSkeleton* pSkeleton = new cSkeleton();
            cBone* pHip = pSkeleton->GetRootBone()->CreateChildBone("Hip", "hip");
            // Bone transforms are relative to the parent, so the knee's (0, 2, 0) below puts it at
            // (1, 2, 0) in the mesh's space.
            pHip->SetTransform(cMath::MatrixTranslate(cVector3f(1, 0, 0)));
            cBone* pKnee = pHip->CreateChildBone("Knee", "knee");
            pKnee->SetTransform(cMath::MatrixTranslate(cVector3f(0, 2, 0)));
            mpMesh->SetSkeleton(pSkeleton);

            cSubMesh* pSub = mpMesh->CreateSubMesh("legs");
            if (abWithVertices)
                FillLegs(pSub, apVertices);
            // Called after the skeleton, the sub mesh and its vertex weights are in place. The
            // animations below are added afterwards.
            mpMesh->CompileBonesAndSubMeshes();

            // The order in which the animations are added fixes their indices: walk 0, run 1, lift
            // 2, wave 3. Several tests use these numbers directly, so a new animation belongs at
            // the end.
            cAnimation* pWalk = new cAnimation("walk", L"", "walk.dae");
            pWalk->SetLength(1);
            AddConstantTrack(pWalk, "Hip", cVector3f(0, 0, 4), cQuaternion::Identity);
            mpMesh->AddAnimation(pWalk);

            cAnimation* pRun = new cAnimation("run", L"", "run.dae");
            pRun->SetLength(1);
            AddConstantTrack(pRun, "Hip", cVector3f(0, 8, 0), cQuaternion::Identity);
            // No translation: the knee turns in place and stays two units above the hip.
            AddConstantTrack(pRun, "Knee", cVector3f(0, 0, 0), RotZ(90));
            mpMesh->AddAnimation(pRun);

            cAnimation* pLift = new cAnimation("lift", L"", "lift.dae");
            pLift->SetLength(1);
            // Built by hand because its two keys differ. It is the one animation here whose pose
            // depends on the time, which the timing tests rely on.
            cAnimationTrack* pTrack = pLift->CreateTrack("Hip", 0);
            cKeyFrame* pKey = pTrack->CreateKeyFrame(0);
            pKey->trans = cVector3f(0, 0, 0);
            pKey->rotation = cQuaternion::Identity;
            pKey = pTrack->CreateKeyFrame(1);
            pKey->trans = cVector3f(0, 4, 0);
            pKey->rotation = cQuaternion::Identity;
            mpMesh->AddAnimation(pLift);

            cAnimation* pWave = new cAnimation("wave", L"", "wave.dae");
            pWave->SetLength(1);
            AddConstantTrack(pWave, "Arm", cVector3f(0, 1, 0), cQuaternion::Identity);
            mpMesh->AddAnimation(pWave);
        }
        // The rig owns the mesh, so it must be declared before the entities made from it; they are
        // then destroyed first.
        ~cLegRig() { delete mpMesh; }

        // Copying is forbidden because two rigs would delete the same mesh.
        cLegRig(const cLegRig&) = delete;
        cLegRig& operator=(const cLegRig&) = delete;

        // v0 (1, 3, 0) on the knee, v1 (1, 0.5, 0) on the hip, v2 (0, 0, 0) on no bone and
        // v3 (1, 3, 0) half on each.
        static void FillLegs(cSubMesh* apSub, iVertexBuffer* apVertices)
        {
            // A caller may pass its own buffer, for instance one that lives in OpenGL; it is then
            // filled with exactly the same data as the client-memory one.
            iVertexBuffer* pVtx = apVertices != nullptr ? apVertices : NewVertexBuffer(4, 6);
            pVtx->CreateElementArray(eVertexBufferElement_Position,
                                     eVertexBufferElementFormat_Float, 4);
            pVtx->CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float,
                                     3);
            // Positions and tangents take four floats a vertex, normals three. The tests index the
            // raw arrays with these strides.
            pVtx->CreateElementArray(eVertexBufferElement_Texture1Tangent,
                                     eVertexBufferElementFormat_Float, 4);
            const cVector3f vPos[4] = {cVector3f(1, 3, 0), cVector3f(1, 0.5f, 0),
                                       cVector3f(0, 0, 0), cVector3f(1, 3, 0)};
            for (const cVector3f& v : vPos)
            {
                pVtx->AddVertexVec3f(eVertexBufferElement_Position, v);
                pVtx->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(1, 0, 0));
                // The tangent's fourth component is -1 rather than 1, so a skinning step that
                // reset it to a default would be noticed.
                pVtx->AddVertexVec4f(eVertexBufferElement_Texture1Tangent, cVector3f(0, 1, 0), -1);
            }
            // Two triangles, v0 v1 v2 and v0 v2 v3.
            for (unsigned int i : {0u, 1u, 2u, 0u, 2u, 3u})
                pVtx->AddIndex(i);
            pVtx->Compile(0);
            apSub->SetVertexBuffer(pVtx);

            // Each pair is vertex, bone, weight, with bone 0 the hip and bone 1 the knee. Vertex 2
            // gets no pair at all. Vertex 3 names the hip first, and a later test relies on its
            // weights being stored as 0.5, 0.5, 0.
            apSub->AddVertexBonePair(cVertexBonePair(0, 1, 1.0f));
            apSub->AddVertexBonePair(cVertexBonePair(1, 0, 1.0f));
            apSub->AddVertexBonePair(cVertexBonePair(3, 0, 0.5f));
            apSub->AddVertexBonePair(cVertexBonePair(3, 1, 0.5f));
            apSub->Compile();
        }

        cMesh* mpMesh;
    };

    // Plays walk at weight 0.5 and run at weight 1.5 (normalised: 0.25 and 0.75) on an
    // entity standing at (10, 0, 0), and runs one logic step.
    void PoseBlend(cMeshEntity* apEntity)
    {
        // The offset from the origin separates world space from entity space: it shows in bone
        // positions but must vanish from the bone matrices.
        apEntity->SetPosition(cVector3f(10, 0, 0));
        // The last argument stops other animations. It is false for run, so that walk keeps
        // playing beside it.
        apEntity->Play(apEntity->GetAnimationStateIndex("walk"), true, true);
        apEntity->Play(apEntity->GetAnimationStateIndex("run"), true, false);
        // The weights are set after Play, which leaves a state it starts at weight 1. Their sum of
        // 2 is deliberately not 1, so the normalisation has something to do.
        apEntity->GetAnimationStateFromName("walk")->SetWeight(0.5f);
        apEntity->GetAnimationStateFromName("run")->SetWeight(1.5f);
        // Both animations hold a constant pose, so the length of this step does not matter to the
        // result.
        apEntity->UpdateLogic(0.1f);
    }

    // The hand-computed skinning matrices of PoseBlend. The hip moved by
    // 0.25 x (0, 0, 4) + 0.75 x (0, 8, 0) = (0, 6, 1); the knee turned by 0.75 of 90 degrees
    // about z: T(1, 8, 1) x Rz(67.5) x T(-1, -2, 0), the last being the inverse bind pose.
    const cMatrixf kHipBlend(1, 0, 0, 0, 0, 1, 0, 6, 0, 0, 1, 1, 0, 0, 0, 1);
    // The translation is (1, 8, 1) plus the turned (-1, -2, 0), about (2.465, 6.311, 1). As a
    // check, the matrix takes the knee's bind position (1, 2, 0) to its posed position (1, 8, 1).
    const cMatrixf kKneeBlend(kCos675, -kSin675, 0, 1 - kCos675 + 2 * kSin675, kSin675, kCos675, 0,
                              8 - kSin675 - 2 * kCos675, 0, 0, 1, 1, 0, 0, 0, 1);

    // Wraps the entity so that it is deleted at the end of the test's scope, before a mesh
    // declared above it.
    std::unique_ptr<cMeshEntity> MakeEntity(cMesh* apMesh, const tString& asName = "soldier")
    {
        return std::unique_ptr<cMeshEntity>(
            new cMeshEntity(asName, apMesh, nullptr, nullptr, nullptr));
    }
} // namespace

//------------------------------------------------------------------
// Construction

TEST(MeshEntity, SubMeshEntitiesAreNamedAfterEntityAndSubMesh)
{
    cMesh mesh("crate", L"", nullptr, nullptr);
    mesh.CreateSubMesh("lid");
    mesh.CreateSubMesh("box");
    // A second "lid", to see what happens when sub meshes share a name.
    mesh.CreateSubMesh("lid");

    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(&mesh, "crate01");
    ASSERT_EQ(3, pEntity->GetSubMeshEntityNum());
    EXPECT_EQ("crate01_lid", pEntity->GetSubMeshEntity(0)->GetName());
    EXPECT_EQ("crate01_box", pEntity->GetSubMeshEntity(1)->GetName());
    EXPECT_EQ("crate01_lid", pEntity->GetSubMeshEntity(2)->GetName());
    // An index one past the end gives null rather than an invalid entry.
    EXPECT_EQ(nullptr, pEntity->GetSubMeshEntity(3));

    // Looked up by the sub mesh's own name; the first of a shared name wins.
    EXPECT_EQ(pEntity->GetSubMeshEntity(0), pEntity->GetSubMeshEntityName("lid"));
    EXPECT_EQ(pEntity->GetSubMeshEntity(1), pEntity->GetSubMeshEntityName("box"));
    // The combined name is no key for this lookup.
    EXPECT_EQ(nullptr, pEntity->GetSubMeshEntityName("crate01_box"));

    for (int i = 0; i < 3; ++i)
    {
        // Sub-mesh entities keep the mesh's order and hang directly on the entity, which is how
        // its movement reaches them.
        EXPECT_EQ(mesh.GetSubMesh(i), pEntity->GetSubMeshEntity(i)->GetSubMesh());
        EXPECT_EQ(pEntity.get(), pEntity->GetSubMeshEntity(i)->GetEntityParent());
        EXPECT_EQ("SubMesh", pEntity->GetSubMeshEntity(i)->GetEntityType());
    }
    EXPECT_EQ("MeshEntity", pEntity->GetEntityType());
}

// An entity with a skeleton gets its own tree of bone states below a root node attached to the
// entity, so several entities can share one mesh and still hold different poses.
TEST(MeshEntity, SkinnedEntityBuildsBoneStatesUnderTheRootNode)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    // A second entity on the same mesh, used to supply a bone state that is foreign to the first.
    std::unique_ptr<cMeshEntity> pOther = MakeEntity(rig.mpMesh, "other");

    cNode3D* pRoot = pEntity->GetBoneStateRoot();
    ASSERT_NE(nullptr, pRoot);
    EXPECT_EQ("BoneStateRoot", pRoot->GetName());
    EXPECT_EQ(pEntity.get(), pRoot->GetEntityParent());

    ASSERT_EQ(2, pEntity->GetBoneStateNum());
    cBoneState* pHip = pEntity->GetBoneStateFromName("Hip");
    cBoneState* pKnee = pEntity->GetBoneStateFromName("Knee");
    ASSERT_NE(nullptr, pHip);
    ASSERT_NE(nullptr, pKnee);
    EXPECT_EQ(pRoot, pHip->GetParent());
    EXPECT_EQ(pHip, pKnee->GetParent());
    EXPECT_EQ(1, pEntity->GetBoneStateIndex("Knee"));
    EXPECT_EQ(-1, pEntity->GetBoneStateIndex("Arm"));
    EXPECT_EQ(nullptr, pEntity->GetBoneStateFromName("Arm"));
    EXPECT_EQ(1, pEntity->GetBoneStateIndexFromPtr(pKnee));
    // The foreign state has the same name and index in its own entity. The search goes by pointer,
    // so it is not found.
    EXPECT_EQ(-1, pEntity->GetBoneStateIndexFromPtr(pOther->GetBoneState(1)));

    // Bind pose in world space, following the entity.
    pEntity->SetPosition(cVector3f(0, 0, 3));
    // The knee's bind position (1, 2, 0) plus the entity's (0, 0, 3). Moving the entity alone is
    // enough; no logic step has run.
    EXPECT_THAT(pKnee->GetWorldPosition(), IsNear(cVector3f(1, 2, 3), 1e-5f));

    // One animation state per mesh animation, idle, under the animation's name.
    ASSERT_EQ(4, pEntity->GetAnimationStateNum());
    EXPECT_EQ(1, pEntity->GetAnimationStateIndex("run"));
    EXPECT_EQ(-1, pEntity->GetAnimationStateIndex("swim"));
    EXPECT_EQ(nullptr, pEntity->GetAnimationStateFromName("swim"));
    EXPECT_FALSE(pEntity->GetAnimationState(0)->IsActive());
    EXPECT_EQ(rig.mpMesh->GetAnimation(2), pEntity->GetAnimationState(2)->GetAnimation());

    // Node states belong to meshes without a skeleton, so here there are none.
    EXPECT_EQ(0, pEntity->GetNodeStateNum());
}

//------------------------------------------------------------------
// Blending and bone matrices

TEST(MeshEntity, TwoStatesBlendWithNormalisedWeightsIntoBoneMatrices)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);

    PoseBlend(pEntity.get());
    // The multiplier is 1 over the sum of the active weights: 1 / (0.5 + 1.5) = 0.5. It scales
    // walk to 0.25 and run to 0.75.
    EXPECT_FLOAT_EQ(0.5f, pEntity->GetAnimationWeightMul());

    // Entity (10, 0, 0), bind pose (1, 0, 0) and blended offset (0, 6, 1) add up to (11, 6, 1).
    // The hip itself is not turned, so the knee is straight above it by two units.
    EXPECT_THAT(pEntity->GetBoneStateFromName("Hip")->GetWorldPosition(),
                IsNear(cVector3f(11, 6, 1), 1e-5f));
    EXPECT_THAT(pEntity->GetBoneStateFromName("Knee")->GetWorldPosition(),
                IsNear(cVector3f(11, 8, 1), 1e-5f));

    // The logic step poses the bones; the matrices for skinning are made in this graphics update
    // and have to be read after it.
    pEntity->UpdateGraphicsForFrame(1.0f / 60.0f);
    const tMatrixfVec& vBones = pEntity->GetBoneMatrices();
    ASSERT_EQ(2u, vBones.size());
    // In entity space: the entity's own position (10, 0, 0) is taken out again.
    EXPECT_THAT(vBones[0], IsNear(kHipBlend, 1e-5f));
    EXPECT_THAT(vBones[1], IsNear(kKneeBlend, 1e-5f));
}

// The multiplier brings the weights of the active states to a sum of 1. It falls back to 1 when
// there is nothing to divide by or when normalising is switched off.
TEST(MeshEntity, AnimationWeightMulNormalisesTheActiveWeights)
{
    struct Case
    {
        const char* name;
        bool normalise;
        bool walkActive, runActive;
        float walkWeight, runWeight;
        float expected;
    };
    // For one active state of weight 0.25 the multiplier is 4, and the inactive weight of 3 plays
    // no part. A sum of 0 must not lead to a division by zero.
    const Case kCases[] = {
        {"two active", true, true, true, 0.5f, 1.5f, 0.5f},
        {"inactive weight ignored", true, true, false, 0.25f, 3.0f, 4.0f},
        {"none active", true, false, false, 0.5f, 0.5f, 1.0f},
        {"active weights sum to 0", true, true, true, 0.0f, 0.0f, 1.0f},
        {"normalising off", false, true, true, 0.5f, 1.5f, 1.0f},
    };

    cLegRig rig;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
        pEntity->SetNormalizeAnimationWeights(c.normalise);
        cAnimationState* pWalk = pEntity->GetAnimationStateFromName("walk");
        cAnimationState* pRun = pEntity->GetAnimationStateFromName("run");
        // The states are switched on directly rather than through Play, so just the flags and
        // weights of the row decide the result.
        pWalk->SetActive(c.walkActive);
        pRun->SetActive(c.runActive);
        pWalk->SetWeight(c.walkWeight);
        pRun->SetWeight(c.runWeight);
        EXPECT_FLOAT_EQ(c.expected, pEntity->GetAnimationWeightMul());
    }
}

// Bone matrices are kept from one frame to the next. A logic step or a change of the entity's
// transform makes the next graphics update build them again; posing a bone directly does not.
TEST(MeshEntity, BoneMatricesAreRebuiltOnlyAfterAStepOrAMove)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    PoseBlend(pEntity.get());
    pEntity->UpdateGraphicsForFrame(0);
    EXPECT_THAT(pEntity->GetBoneMatrices()[0], IsNear(kHipBlend, 1e-5f));

    // Posed by hand without a step or a move: the matrices stay as they were.
    cBoneState* pHip = pEntity->GetBoneStateFromName("Hip");
    // Puts the hip back to its bind position by hand, which differs clearly from the blended pose
    // the matrices were built from.
    pHip->SetMatrix(cMath::MatrixTranslate(cVector3f(1, 0, 0)), true);
    pEntity->UpdateGraphicsForFrame(0);
    EXPECT_THAT(pEntity->GetBoneMatrices()[0], IsNear(kHipBlend, 1e-5f));

    // A move counts; the bone's pose relative to the entity is what the matrix holds.
    pEntity->SetPosition(cVector3f(-4, 0, 0));
    pEntity->UpdateGraphicsForFrame(0);
    // The hand-set pose appears now. It equals the bind pose, so bone times inverse bind pose is
    // the identity, and the entity's -4 does not show.
    EXPECT_THAT(pEntity->GetBoneMatrices()[0], IsNear(cMatrixf::Identity, 1e-5f));
}

// A step first poses the bones at the current time and then advances the time, so the visible pose
// lags one step behind the clock.
TEST(MeshEntity, PoseUsesTheStateTimeBeforeTheStep)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    cBoneState* pHip = pEntity->GetBoneStateFromName("Hip");

    pEntity->PlayName("lift", false, true);
    // Sampled at 0 s, which is the bind position; the time then moves to 0.5 s.
    pEntity->UpdateLogic(0.5f);
    EXPECT_THAT(pHip->GetLocalPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));
    // Sampled at 0.5 s, half way up the four-unit lift, although the time stands at 1 s
    // afterwards.
    pEntity->UpdateLogic(0.5f);
    EXPECT_THAT(pHip->GetLocalPosition(), IsNear(cVector3f(1, 2, 0), 1e-5f));
}

// Bones keep no leftover of an animation: with no active state, a step restores the bind pose.
TEST(MeshEntity, SkinnedEntityReturnsToBindPoseWhenNothingPlays)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    cBoneState* pHip = pEntity->GetBoneStateFromName("Hip");

    pEntity->PlayName("walk", true, true);
    pEntity->UpdateLogic(0.1f);
    EXPECT_THAT(pHip->GetLocalPosition(), IsNear(cVector3f(1, 0, 4), 1e-5f));

    pEntity->Stop();
    // The pose is looked at after one more step, since it is the step that writes the bones. The
    // time position is back at 0 as well.
    pEntity->UpdateLogic(0.1f);
    EXPECT_THAT(pHip->GetLocalPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));
    EXPECT_FLOAT_EQ(0.0f, pEntity->GetAnimationStateFromName("walk")->GetTimePosition());
}

// An animation made for another skeleton may name bones this one lacks. Such a track must neither
// stop the others nor fill the log each frame.
TEST(MeshEntity, TrackWithoutABoneIsReportedOnceAndSkipped)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    // Starts after the entity exists, so messages from its construction are not counted.
    vyrtest::LogCapture log;

    // "wave" has a single track, for the missing "Arm". Two steps follow, so a message written in
    // every step would be counted twice.
    pEntity->PlayName("wave", true, true);
    pEntity->UpdateLogic(0.1f);
    pEntity->UpdateLogic(0.1f);

    EXPECT_EQ(1, log.Count("Track 'Arm' in 'leg' does not have a corresponding bone! "
                           "Skeleton bone name mismatch?\n"));
    EXPECT_THAT(pEntity->GetBoneStateFromName("Hip")->GetLocalPosition(),
                IsNear(cVector3f(1, 0, 0), 1e-5f));
    EXPECT_THAT(pEntity->GetBoneStateFromName("Knee")->GetLocalPosition(),
                IsNear(cVector3f(0, 2, 0), 1e-5f));
}

// An animation may also carry a track for the node that holds the skinned mesh, here "legs", the
// sub mesh's own name. There is no such bone, but this is expected and must not be reported.
TEST(MeshEntity, TrackOfTheSkinnedMeshsOwnNodeIsSkippedUnreported)
{
    cLegRig rig;
    cAnimation* pPose = new cAnimation("pose", L"", "pose.dae");
    pPose->SetLength(1);
    AddConstantTrack(pPose, "legs", cVector3f(0, 5, 0), cQuaternion::Identity);
    AddConstantTrack(pPose, "Hip", cVector3f(0, 0, 3), cQuaternion::Identity);
    // Added before the entity is made, because the constructor creates one state for each
    // animation the mesh has at that time.
    rig.mpMesh->AddAnimation(pPose);
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    vyrtest::LogCapture log;

    pEntity->PlayName("pose", true, true);
    pEntity->UpdateLogic(0.1f);

    EXPECT_EQ(0, log.Count("does not have a corresponding bone"));
    // The hip's track in the same animation still works: (1, 0, 0) plus (0, 0, 3).
    EXPECT_THAT(pEntity->GetBoneStateFromName("Hip")->GetLocalPosition(),
                IsNear(cVector3f(1, 0, 3), 1e-5f));
}

// A static entity does no work in its logic step, even with an animation already playing when the
// flag is set.
TEST(MeshEntity, StaticEntitySkipsItsLogic)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    pEntity->PlayName("walk", true, true);
    pEntity->SetStatic(true);
    // The flag is handed on to the sub-mesh entities.
    EXPECT_TRUE(pEntity->GetSubMeshEntity(0)->IsStatic());

    pEntity->UpdateLogic(0.25f);
    // The clock did not advance and the bones were not posed, so the entity rests in the bind
    // pose.
    EXPECT_FLOAT_EQ(0.0f, pEntity->GetAnimationStateFromName("walk")->GetTimePosition());
    EXPECT_THAT(pEntity->GetBoneStateFromName("Hip")->GetLocalPosition(),
                IsNear(cVector3f(1, 0, 0), 1e-5f));
}

//------------------------------------------------------------------
// Playing

TEST(MeshEntity, PlayKeepsOrStopsTheOtherStates)
{
    // Says what must be left of walk after run was started with or without stopping the others.
    struct Case
    {
        bool stopPrevious;
        bool walkStillActive;
        float walkTime;
    };
    // A stopped state also loses its time: the 0.3 s it had played go back to 0.
    const Case kCases[] = {{false, true, 0.3f}, {true, false, 0.0f}};

    cLegRig rig;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.stopPrevious ? "stop previous" : "keep previous");
        std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
        pEntity->Play(0, true, true);
        pEntity->UpdateLogic(0.3f);

        pEntity->Play(1, false, c.stopPrevious);
        cAnimationState* pWalk = pEntity->GetAnimationState(0);
        cAnimationState* pRun = pEntity->GetAnimationState(1);
        EXPECT_EQ(c.walkStillActive, pWalk->IsActive());
        EXPECT_FLOAT_EQ(c.walkTime, pWalk->GetTimePosition());
        EXPECT_TRUE(pRun->IsActive());
        // The looping flag comes from the Play call, false here, and the started state has full
        // weight.
        EXPECT_FALSE(pRun->IsLooping());
        EXPECT_FLOAT_EQ(1.0f, pRun->GetWeight());
    }

    // An index past the states still stops the others first, and does nothing else.
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    pEntity->Play(0, true, true);
    // The rig has four states, so 4 is the first invalid index.
    pEntity->Play(4, true, true);
    for (int i = 0; i < pEntity->GetAnimationStateNum(); ++i)
        EXPECT_FALSE(pEntity->GetAnimationState(i)->IsActive());
}

// A cross-fade raises the new state from weight 0 while all others fall, each at the rate that
// covers the full range in the given time.
TEST(MeshEntity, PlayFadeToCrossFadesOverTheTime)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    cAnimationState* pWalk = pEntity->GetAnimationStateFromName("walk");
    cAnimationState* pRun = pEntity->GetAnimationStateFromName("run");

    pEntity->PlayName("walk", true, true);
    // The new state is active at once but begins at weight 0, so the pose does not jump at the
    // start.
    pEntity->PlayFadeToName("run", true, 0.5f);
    EXPECT_TRUE(pRun->IsActive());
    EXPECT_FLOAT_EQ(0.0f, pRun->GetWeight());

    pEntity->UpdateLogic(0.25f);
    // With a fade time of 0.5 s the weights change by 2 a second, so after 0.25 s both stand at
    // 0.5.
    EXPECT_FLOAT_EQ(0.5f, pWalk->GetWeight());
    EXPECT_FLOAT_EQ(0.5f, pRun->GetWeight());

    pEntity->UpdateLogic(0.25f);
    // A state that has faded to 0 is switched off, so it takes no further part in the blend.
    EXPECT_FALSE(pWalk->IsActive());
    EXPECT_FLOAT_EQ(0.0f, pWalk->GetWeight());
    EXPECT_FLOAT_EQ(1.0f, pRun->GetWeight());
    EXPECT_FALSE(pRun->IsFading());

    // Fading back to a state that is still fading out: it keeps its weight and climbs again.
    pEntity->PlayFadeToName("walk", true, 0.5f);
    pEntity->UpdateLogic(0.25f);
    EXPECT_FLOAT_EQ(0.5f, pRun->GetWeight());
    pEntity->PlayFadeToName("run", true, 0.5f);
    EXPECT_TRUE(pRun->IsActive());
    EXPECT_FLOAT_EQ(0.5f, pRun->GetWeight());
    // From 0.5 at 2 a second the weight reaches 1 in 0.25 s, half the fade time. Restarting at 0
    // would have given 0.5 here.
    pEntity->UpdateLogic(0.25f);
    EXPECT_FLOAT_EQ(1.0f, pRun->GetWeight());

    // An index that names no state changes nothing.
    pEntity->PlayFadeTo(17, true, 0.5f);
    // A valid call would have set run fading out.
    EXPECT_FALSE(pRun->IsFading());
}

// A name that is not found is reported and the call ends there. In particular, the wish to stop
// the other animations is not carried out.
TEST(MeshEntity, UnknownAnimationNamesWarnAndChangeNothing)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    pEntity->PlayName("walk", true, true);

    vyrtest::LogCapture log;
    pEntity->PlayName("swim", true, true);
    pEntity->PlayFadeToName("swim", true, 1.0f);
    // An unknown animation counts as not over, and asking for it gives a warning too.
    EXPECT_FALSE(pEntity->AnimationIsOver("swim"));

    const std::string sLog = log.Text();
    // Three calls give three warnings. The two spellings, "meshentity" and "mesh entity", are
    // counted apart: one of the first and two of the second.
    EXPECT_EQ(1, CountOf(sLog, "WARNING: Can not find animation 'swim' in meshentity 'soldier'\n"));
    EXPECT_EQ(2,
              CountOf(sLog, "WARNING: Can not find animation 'swim' in mesh entity 'soldier'\n"));
    EXPECT_TRUE(pEntity->GetAnimationStateFromName("walk")->IsActive());
    EXPECT_FALSE(pEntity->GetAnimationStateFromName("walk")->IsFading());
}

// "lift" is one second long and does not loop: 0.6 s is still inside it, 1.2 s is past its end.
TEST(MeshEntity, AnimationIsOverFollowsTheState)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    pEntity->PlayName("lift", false, true);
    pEntity->UpdateLogic(0.6f);
    EXPECT_FALSE(pEntity->AnimationIsOver("lift"));
    pEntity->UpdateLogic(0.6f);
    EXPECT_TRUE(pEntity->AnimationIsOver("lift"));
}

TEST(MeshEntity, AddAnimationAndClearAnimations)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    // Lives on the test's stack. The entity merely refers to it, so dropping the state must not
    // delete the animation.
    cAnimation extra("jump", L"", "jump.dae");
    extra.SetLength(2);

    cAnimationState* pJump = pEntity->AddAnimation(&extra, "jump", 0.5f);
    ASSERT_NE(nullptr, pJump);
    EXPECT_EQ(&extra, pJump->GetAnimation());
    EXPECT_FLOAT_EQ(0.5f, pJump->GetBaseSpeed());
    // The rig's animations take the indices 0 to 3, so the new one is 4.
    EXPECT_EQ(4, pEntity->GetAnimationStateIndex("jump"));

    // A name already indexed keeps pointing at the older state.
    cAnimationState* pSecond = pEntity->AddAnimation(&extra, "walk", 1.0f);
    // The second state is added although its name is taken. It can be reached through the returned
    // pointer or its index, but not by name.
    EXPECT_EQ(6, pEntity->GetAnimationStateNum());
    EXPECT_NE(pSecond, pEntity->GetAnimationStateFromName("walk"));
    EXPECT_EQ(0, pEntity->GetAnimationStateIndex("walk"));

    // Clearing empties both the list of states and the name index.
    pEntity->ClearAnimations();
    EXPECT_EQ(0, pEntity->GetAnimationStateNum());
    EXPECT_EQ(-1, pEntity->GetAnimationStateIndex("walk"));
    pEntity->UpdateLogic(0.1f); // nothing left to play
}

//------------------------------------------------------------------
// Animation events

TEST(MeshEntity, SoundEventsFireForTheIntervalOfTheStep)
{
    // A row gives the time at which the step starts, its length, whether the state is paused, and
    // whether the event must fire.
    struct Case
    {
        const char* name;
        float start, step;
        bool paused;
        bool fires;
    };
    // The event sits at 0.3 s; the interval is start inclusive, end exclusive.
    const Case kCases[] = {
        {"crossed", 0.2f, 0.2f, false, true},
        {"starts on it", 0.3f, 0.2f, false, true},
        {"ends on it", 0.1f, 0.2f, false, false},
        {"paused", 0.2f, 0.2f, true, false},
    };

    cLegRig rig;
    cWorld world("level", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
        // The sound is requested from the entity's world, so it needs one even though this world
        // has no sound system.
        pEntity->SetWorld(&world);
        cAnimationState* pWalk = pEntity->GetAnimationStateFromName("walk");
        cAnimationEvent* pEvent = pWalk->CreateEvent();
        // Placed inside the one-second animation, far from both ends, so looping does not matter.
        pEvent->mfTime = 0.3f;
        pEvent->mType = eAnimationEventType_PlaySound;
        pEvent->msValue = "footstep.snt";
        // A step event at the same time does nothing here.
        cAnimationEvent* pStep = pWalk->CreateEvent();
        pStep->mfTime = 0.3f;
        pStep->mType = eAnimationEventType_Step;
        pStep->msValue = "left.snt";

        pEntity->PlayName("walk", true, true);
        // Time and pause are set after PlayName, so that starting the animation cannot overwrite
        // them.
        pWalk->SetTimePosition(c.start);
        pWalk->SetPaused(c.paused);

        // A new capture for each row keeps the counts of the rows apart.
        vyrtest::LogCapture log;
        pEntity->UpdateLogic(c.step);
        // Until sound entities exist the world reports each sound it is asked for.
        EXPECT_EQ(c.fires ? 1 : 0, log.Count("ERROR: Cannot find sound entity 'footstep.snt'\n"));
        EXPECT_EQ(0, log.Count("left.snt"));
    }
}

// Passes simply by returning: neither an event without a world nor a null event may be followed.
TEST(MeshEntity, SoundEventWithoutAWorldIsIgnored)
{
    cLegRig rig;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    cAnimationEvent event;
    event.mType = eAnimationEventType_PlaySound;
    event.msValue = "footstep.snt";
    pEntity->HandleAnimationEvent(&event);
    pEntity->HandleAnimationEvent(nullptr);
}

//------------------------------------------------------------------
// Skeleton physics

namespace
{
    // Keeps the velocities it is given and counts its enables.
    class cRecordingBody : public vyrtest::cNullPhysicsBody
    {
    public:
        // Has no physics world behind it, just a name and, for colliders, the shape they are
        // tested with.
        explicit cRecordingBody(const tString& asName, iCollideShape* apShape = nullptr)
            : cNullPhysicsBody(asName, nullptr, apShape)
        {
        }

        tString GetEntityType() override { return "FakeBody"; }
        float GetMass() override { return 1.0f; }
        void SetLinearVelocity(const cVector3f& avVel) override { mvLinearVel = avVel; }
        void SetAngularVelocity(const cVector3f& avVel) override { mvAngularVel = avVel; }
        void Enable() override { ++mlEnableCount; }

        // Both velocities start at an unlikely 9, so setting them to zero can be told from never
        // touching them.
        cVector3f mvLinearVel = cVector3f(9, 9, 9);
        cVector3f mvAngularVel = cVector3f(9, 9, 9);
        int mlEnableCount = 0;
    };

    // A shape that only stands for itself.
    class cBlankShape : public iCollideShape
    {
    };

    // Answers shape tests from a table of shapes that touch the tested one; the contact
    // point is the touching shape's body position.
    class cTouchTableWorld : public vyrtest::cNullPhysicsWorld
    {
    public:
        bool CheckShapeCollision(iCollideShape* apShapeA, const cMatrixf& a_mtxA,
                                 iCollideShape* apShapeB, const cMatrixf& a_mtxB,
                                 cCollideData& aCollideData, int alMaxPoints, bool) override
        {
            (void)a_mtxB;
            ++mlCalls;
            // The entity must pass its own collider as the first shape and the tested shape as the
            // second, and ask for a single contact each time.
            EXPECT_EQ(mpTested, apShapeB);
            EXPECT_EQ(1, alMaxPoints);
            for (iCollideShape* pShape : mvTouching)
            {
                // Shapes that are not in the table count as not touching, which makes the result
                // depend on the table alone and not on geometry.
                if (pShape != apShapeA)
                    continue;
                // The access is checked and throws if the caller gave no room for a contact, so
                // the collision data must be sized before the call.
                aCollideData.mvContactPoints.at(0).mvPoint = a_mtxA.GetTranslation();
                aCollideData.mlNumOfPoints = 1;
                return true;
            }
            return false;
        }

        iCollideShape* mpTested = nullptr;
        std::vector<iCollideShape*> mvTouching;
        // Shows whether the search went on or stopped after a hit.
        int mlCalls = 0;
    };
} // namespace

// Gives the leg two kinds of bones: the hip has a simulated body and a collider, the knee a
// collider only. The difference decides which colliders are switched off when physics takes over.
class MeshEntityPhysics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpEntity = MakeEntity(mRig.mpMesh);
        mpHip = mpEntity->GetBoneStateFromName("Hip");
        mpKnee = mpEntity->GetBoneStateFromName("Knee");
        // Bodies and colliders are lent to the bone states as plain pointers; they remain members
        // of the fixture.
        mpHip->SetBody(&mHipBody);
        mpHip->SetColliderBody(&mHipCollider);
        mpKnee->SetColliderBody(&mKneeCollider);
    }

    cLegRig mRig;
    cBlankShape mHipShape, mKneeShape;
    cRecordingBody mHipBody{"hip body"};
    cRecordingBody mHipCollider{"hip collider", &mHipShape};
    cRecordingBody mKneeCollider{"knee collider", &mKneeShape};
    // Declared after the rig, shapes and bodies, so it is destroyed before them and does not
    // outlive what its bones point to.
    std::unique_ptr<cMeshEntity> mpEntity;
    cBoneState* mpHip = nullptr;
    cBoneState* mpKnee = nullptr;
};

// Bodies and colliders take turns: while physics is on, the hip's body is active in place of its
// collider, and switching physics off gives the collider back.
TEST_F(MeshEntityPhysics, SwitchingPhysicsAndCollidersSetsTheBodies)
{
    mpEntity->SetSkeletonCollidersActive(true);
    EXPECT_TRUE(mHipCollider.IsActive());
    EXPECT_TRUE(mKneeCollider.IsActive());

    // A weight left over from before is discarded: switching physics on starts at full weight 1.
    mpEntity->SetSkeletonPhysicsWeight(0.3f);
    mpEntity->SetSkeletonPhysicsActive(true);
    EXPECT_TRUE(mpEntity->GetSkeletonPhysicsActive());
    EXPECT_FLOAT_EQ(1.0f, mpEntity->GetSkeletonPhysicsWeight());
    EXPECT_TRUE(mHipBody.IsActive());
    EXPECT_EQ(1, mHipBody.mlEnableCount);
    // Still the starting value, so switching on leaves the velocity alone.
    EXPECT_THAT(mHipBody.mvLinearVel, IsNear(cVector3f(9, 9, 9), 1e-5f));
    // Only bones with a body hand their collider over to it.
    EXPECT_FALSE(mHipCollider.IsActive());
    EXPECT_TRUE(mKneeCollider.IsActive());

    mpEntity->SetSkeletonPhysicsActive(false);
    EXPECT_FALSE(mHipBody.IsActive());
    // Switching off enables the body once more and clears both velocities, so no old motion is
    // left for the next time.
    EXPECT_EQ(2, mHipBody.mlEnableCount);
    EXPECT_THAT(mHipBody.mvLinearVel, IsNear(cVector3f(0, 0, 0), 1e-5f));
    EXPECT_THAT(mHipBody.mvAngularVel, IsNear(cVector3f(0, 0, 0), 1e-5f));
    // The request for active colliders was remembered while physics was on, so the collider
    // returns without another call.
    EXPECT_TRUE(mHipCollider.IsActive());

    // With physics on, colliders switched on stay off.
    mpEntity->SetSkeletonPhysicsActive(true);
    // Switching off and on again has to change the request; with physics running, even the knee's
    // collider without a body must then stay off.
    mpEntity->SetSkeletonCollidersActive(false);
    mpEntity->SetSkeletonCollidersActive(true);
    EXPECT_FALSE(mHipCollider.IsActive());
    EXPECT_FALSE(mKneeCollider.IsActive());
}

// Fading the weight hands the bones back from the bodies to the animation, and at the end of the
// fade physics is switched off by itself.
TEST_F(MeshEntityPhysics, FadingThePhysicsWeightEndsPhysicsAfterTheTime)
{
    // Only while physics is on.
    mpEntity->FadeSkeletonPhysicsWeight(2.0f);
    EXPECT_FALSE(mpEntity->GetSkeletonPhysicsFading());

    mpEntity->SetSkeletonPhysicsActive(true);
    mpEntity->FadeSkeletonPhysicsWeight(2.0f);
    EXPECT_TRUE(mpEntity->GetSkeletonPhysicsFading());
    EXPECT_FALSE(mHipBody.IsActive()); // frozen while the pose blends back

    // The weight falls from 1 to 0 in 2 s, or 0.5 a second, so after 1.5 s it is 0.25 and physics
    // is still on.
    for (int i = 0; i < 3; ++i)
        mpEntity->UpdateLogic(0.5f);
    EXPECT_TRUE(mpEntity->GetSkeletonPhysicsActive());
    EXPECT_FLOAT_EQ(0.25f, mpEntity->GetSkeletonPhysicsWeight());

    // The fourth step reaches 0: physics ends and the weight goes back to 1, ready for the next
    // start.
    mpEntity->UpdateLogic(0.5f);
    EXPECT_FALSE(mpEntity->GetSkeletonPhysicsActive());
    EXPECT_FALSE(mpEntity->GetSkeletonPhysicsFading());
    EXPECT_FLOAT_EQ(1.0f, mpEntity->GetSkeletonPhysicsWeight());
}

// With physics on, a logic step moves the bones to their bodies, mixed with the animated pose
// according to the weight.
TEST_F(MeshEntityPhysics, BodiesDriveTheBonesBlendedByTheWeight)
{
    // The body matrix is the body's place relative to its bone: this body sits one unit above the
    // hip.
    mpHip->SetBodyMatrix(cMath::MatrixTranslate(cVector3f(0, 1, 0)));
    mHipBody.SetMatrix(cMath::MatrixTranslate(cVector3f(5, 6, 5)));
    mpEntity->SetSkeletonPhysicsActive(true);

    // Bone world = body world x inverse body matrix; the knee, without a body, follows.
    mpEntity->UpdateLogic(0.1f);
    // The body at (5, 6, 5) less its offset (0, 1, 0) gives the bone at (5, 5, 5). The knee stays
    // two units above the hip.
    EXPECT_THAT(mpHip->GetWorldPosition(), IsNear(cVector3f(5, 5, 5), 1e-5f));
    EXPECT_THAT(mpKnee->GetWorldPosition(), IsNear(cVector3f(5, 7, 5), 1e-5f));

    // Half way between the bind pose (1, 0, 0) and the body pose.
    mpEntity->SetSkeletonPhysicsWeight(0.5f);
    mpEntity->UpdateLogic(0.1f);
    // The mean of (1, 0, 0) and (5, 5, 5). The entity stands at the origin, so local and world
    // positions of the hip agree.
    EXPECT_THAT(mpHip->GetLocalPosition(), IsNear(cVector3f(3, 2.5f, 2.5f), 1e-5f));
    EXPECT_THAT(mpKnee->GetWorldPosition(), IsNear(cVector3f(3, 4.5f, 2.5f), 1e-5f));
}

// The opposite direction: bodies and colliders are placed on the bones, each by bone world matrix
// times body matrix.
TEST_F(MeshEntityPhysics, BodiesAndCollidersAreAlignedToTheBones)
{
    mpHip->SetBodyMatrix(cMath::MatrixTranslate(cVector3f(0, 1, 0)));
    mpKnee->SetBodyMatrix(cMath::MatrixTranslate(cVector3f(0, 0, 2)));
    mpEntity->SetPosition(cVector3f(0, 0, 10));

    mpEntity->AlignBodiesToSkeleton(false);
    // Hip (1, 0, 0), entity (0, 0, 10) and body offset (0, 1, 0) add up to (1, 1, 10).
    EXPECT_THAT(mHipBody.GetLocalPosition(), IsNear(cVector3f(1, 1, 10), 1e-5f));

    // Colliders follow the animated bones only while the colliders are on and physics off.
    mpEntity->PlayName("walk", true, true);
    mpEntity->UpdateLogic(0.1f);
    // The colliders are still off, so the step posed the bones but left this collider where it was
    // created.
    EXPECT_THAT(mKneeCollider.GetLocalPosition(), IsNear(cVector3f(0, 0, 0), 1e-5f));

    mpEntity->SetSkeletonCollidersActive(true);
    mpEntity->UpdateLogic(0.1f);
    // Bind pose (1, 2, 0), walk's (0, 0, 4), the entity's (0, 0, 10) and the collider's own offset
    // (0, 0, 2) add up to (1, 2, 16).
    EXPECT_THAT(mKneeCollider.GetLocalPosition(), IsNear(cVector3f(1, 2, 16), 1e-5f));
    EXPECT_THAT(mHipCollider.GetLocalPosition(), IsNear(cVector3f(1, 1, 14), 1e-5f));
}

// The entity tests the collider of each bone against one shape. If the caller wants lists, all
// bones are tested; without lists, the first hit settles the answer.
TEST_F(MeshEntityPhysics, ColliderShapeCollisionReportsTheBonesHit)
{
    struct Case
    {
        const char* name;
        std::vector<iCollideShape*> touching;
        bool lists;
        bool expected;
        std::vector<int> bones;
        int calls;
    };
    // The rows differ in the number of calls: two colliders are tested when lists are given or
    // nothing is hit, and one when a hit ends the search early.
    const Case kCases[] = {
        {"nothing touches", {}, true, false, {}, 2},
        {"both touch, lists", {&mHipShape, &mKneeShape}, true, true, {0, 1}, 2},
        {"knee only", {&mKneeShape}, true, true, {1}, 2},
        {"no lists stops at the first hit", {&mHipShape, &mKneeShape}, false, true, {}, 1},
    };

    cBlankShape tested;
    mpEntity->SetPosition(cVector3f(0, 0, 10));
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // A new world for each row starts its call count at 0.
        cTouchTableWorld world;
        world.mpTested = &tested;
        world.mvTouching = c.touching;

        std::list<cVector3f> lstPos;
        std::list<int> lstBones;
        const bool bHit = mpEntity->CheckColliderShapeCollision(&world, &tested, cMatrixf::Identity,
                                                                c.lists ? &lstPos : nullptr,
                                                                c.lists ? &lstBones : nullptr);
        EXPECT_EQ(c.expected, bHit);
        EXPECT_EQ(c.calls, world.mlCalls);
        // Bones are reported by index in skeleton order, hip 0 and knee 1. Without lists, both
        // sides of the comparison are empty.
        EXPECT_EQ(std::list<int>(c.bones.begin(), c.bones.end()), lstBones);
        // Stops the test on a mismatch, because the code below reads the last element.
        ASSERT_EQ(c.bones.size(), lstPos.size());
        // The collider bodies were placed on their bones before the test.
        if (!c.bones.empty())
        {
            // The fake world reports the collider's own position: bone plus entity, (1, 2, 0) +
            // (0, 0, 10) for the knee. No logic step has run, so the check itself must have moved
            // the colliders there.
            EXPECT_THAT(
                lstPos.back(),
                IsNear(c.bones.back() == 1 ? cVector3f(1, 2, 10) : cVector3f(1, 0, 10), 1e-5f));
        }
    }
}

// After a fall, the entity can be placed where its skeleton lies: the transform is taken from the
// topmost bone.
TEST_F(MeshEntityPhysics, TransformFromSkeletonTurnsWithTheTopBone)
{
    // The rag doll's top bone lies turned 30 degrees about y at (2, 0, 3).
    cMatrixf mtxTop = cMath::MatrixRotateY(cMath::ToRad(30));
    // Written in after the rotation, so the position is exactly (2, 0, 3).
    mtxTop.SetTranslation(cVector3f(2, 0, 3));
    mpHip->SetMatrix(mtxTop, true);

    cVector3f vPos, vAngles;
    const cMatrixf mtxResult = mpEntity->CalculateTransformFromSkeleton(&vPos, &vAngles);
    EXPECT_THAT(mtxResult, IsNear(mtxTop, 1e-4f));
    EXPECT_THAT(vPos, IsNear(cVector3f(2, 0, 3), 1e-5f));
    EXPECT_NEAR(0.0f, vAngles.x, 1e-6f);
    // The angle is compared by cosine and sine, so a value that differs by a full turn also
    // passes. Both are needed: the cosine alone cannot tell 30 degrees from -30.
    EXPECT_NEAR(std::cos(cMath::ToRad(30)), std::cos(vAngles.y), 1e-4f);
    EXPECT_NEAR(std::sin(cMath::ToRad(30)), std::sin(vAngles.y), 1e-4f);

    // Outputs are optional.
    EXPECT_THAT(mpEntity->CalculateTransformFromSkeleton(nullptr, nullptr), IsNear(mtxTop, 1e-4f));
}

//------------------------------------------------------------------
// Unskinned meshes

namespace
{
    // A door in its frame: nodes "frame" at (0, 0, 5) and "door" one unit along x below it;
    // sub meshes "frame", "door" and "handle" (which has no node).
    cMesh* MakeDoorMesh()
    {
        // The caller owns the returned mesh.
        cMesh* pMesh = new cMesh("doormesh", L"", nullptr, nullptr);
        // Nodes are created as children in the tree and also registered with the mesh through
        // AddNode. The sub meshes below are matched to them by name.
        cNode3D* pFrame = pMesh->GetRootNode()->CreateChild("frame", true);
        pFrame->SetMatrix(cMath::MatrixTranslate(cVector3f(0, 0, 5)), true);
        pMesh->AddNode(pFrame);
        cNode3D* pDoor = pFrame->CreateChild("door", true);
        // Relative to the frame, so the door stands at (1, 0, 5) in the mesh's space.
        pDoor->SetMatrix(cMath::MatrixTranslate(cVector3f(1, 0, 0)), true);
        pMesh->AddNode(pDoor);

        pMesh->CreateSubMesh("frame");
        pMesh->CreateSubMesh("door");
        pMesh->CreateSubMesh("handle");
        return pMesh;
    }
} // namespace

// Without a skeleton or animations, each sub mesh is placed once at the node that bears its name,
// and no node states are made.
TEST(MeshEntity, UnanimatedSubMeshesStandAtTheirNodes)
{
    std::unique_ptr<cMesh> pMesh(MakeDoorMesh());
    // Started before the entity is made, because the missing node is reported by the constructor.
    vyrtest::LogCapture log;
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(pMesh.get(), "door01");
    EXPECT_TRUE(log.Contains("ERROR: Cannot find node 'handle' in mesh 'doormesh'\n"));

    pEntity->SetPosition(cVector3f(0, 10, 0));
    cSubMeshEntity* pDoor = pEntity->GetSubMeshEntityName("door");
    cSubMeshEntity* pHandle = pEntity->GetSubMeshEntityName("handle");
    // Frame (0, 0, 5), door (1, 0, 0) and entity (0, 10, 0) add up to (1, 10, 5).
    EXPECT_THAT(pDoor->GetWorldPosition(), IsNear(cVector3f(1, 10, 5), 1e-5f));
    // Without a node: identity, still moved by the entity.
    EXPECT_THAT(pHandle->GetWorldPosition(), IsNear(cVector3f(0, 10, 0), 1e-5f));
    EXPECT_EQ(pEntity.get(), pHandle->GetEntityParent());
    EXPECT_EQ(0, pEntity->GetNodeStateNum());
    EXPECT_EQ(nullptr, pEntity->GetBoneStateRoot());
}

// The first animation given to an unskinned entity makes it build a node state for each node of
// the mesh. The sub meshes then follow these states instead of the entity directly.
TEST(MeshEntity, AnimatedUnskinnedMeshMovesSubMeshesThroughNodeStates)
{
    std::unique_ptr<cMesh> pMesh(MakeDoorMesh());
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(pMesh.get(), "door01");
    pEntity->SetPosition(cVector3f(0, 10, 0));

    cAnimation open("open", L"", "open.dae");
    open.SetLength(1);
    AddConstantTrack(&open, "door", cVector3f(0, 3, 0), cQuaternion::Identity);
    // Names no node of the mesh, to show that such a track does not disturb the others.
    AddConstantTrack(&open, "hinge", cVector3f(0, 1, 0), cQuaternion::Identity);
    // The mesh itself has no animations, so the node states must come from this call.
    pEntity->AddAnimation(&open, "open", 1.0f);

    // Node states copy the node tree; the sub meshes of a node's name hang on it.
    ASSERT_EQ(2, pEntity->GetNodeStateNum());
    cBoneState* pFrameState = pEntity->GetNodeStateFromName("frame");
    cBoneState* pDoorState = pEntity->GetNodeStateFromName("door");
    ASSERT_NE(nullptr, pDoorState);
    EXPECT_EQ(pFrameState, pDoorState->GetParent());
    EXPECT_EQ(pEntity.get(), pFrameState->GetEntityParent());
    EXPECT_EQ(1, pEntity->GetNodeStateIndex("door"));
    EXPECT_EQ(-1, pEntity->GetNodeStateIndex("hinge"));

    cSubMeshEntity* pDoor = pEntity->GetSubMeshEntityName("door");
    EXPECT_EQ(pDoorState, pDoor->GetLocalNode());
    // The door now gets the entity's movement through its node state; hanging on both would apply
    // it twice.
    EXPECT_EQ(nullptr, pDoor->GetEntityParent());
    // Changing the parent must not move the door: its place is the same as without node states.
    EXPECT_THAT(pDoor->GetWorldPosition(), IsNear(cVector3f(1, 10, 5), 1e-5f));

    // Playing poses the node states from identity; a track without a node is skipped.
    pEntity->PlayName("open", true, true);
    pEntity->UpdateLogic(0.1f);
    // The frame has no track and falls to identity, so its (0, 0, 5) is gone, and the door takes
    // just (0, 3, 0) from its track. With the entity's (0, 10, 0) this gives (0, 13, 0).
    EXPECT_THAT(pDoor->GetWorldPosition(), IsNear(cVector3f(0, 13, 0), 1e-5f));

    // When nothing plays any more, the node states get the mesh's node pose back.
    pEntity->Stop();
    // As with bones, it is the step after stopping that restores the pose.
    pEntity->UpdateLogic(0.1f);
    EXPECT_THAT(pDoor->GetWorldPosition(), IsNear(cVector3f(1, 10, 5), 1e-5f));
    EXPECT_THAT(pFrameState->GetLocalMatrix(),
                IsNear(cMath::MatrixTranslate(cVector3f(0, 0, 5)), 1e-5f));
}

// The entity hands its rendering settings on to its sub-mesh entities, which hold a copy of their
// own.
TEST(MeshEntity, RenderingSwitchesReachEverySubMeshEntity)
{
    cMesh mesh("crate", L"", nullptr, nullptr);
    mesh.CreateSubMesh("lid");
    mesh.CreateSubMesh("box");
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(&mesh);

    pEntity->SetVisible(false);
    pEntity->SetIlluminationAmount(0.25f);
    pEntity->SetCoverageAmount(0.5f);
    pEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
    for (int i = 0; i < 2; ++i)
    {
        cSubMeshEntity* pSub = pEntity->GetSubMeshEntity(i);
        EXPECT_FALSE(pSub->GetVisible());
        EXPECT_FLOAT_EQ(0.25f, pSub->GetIlluminationAmount());
        EXPECT_FLOAT_EQ(0.5f, pSub->GetCoverageAmount());
        EXPECT_TRUE(pSub->GetRenderFlagBit(eRenderableFlag_ShadowCaster));
    }

    // Unchanged values are not passed on again.
    pEntity->GetSubMeshEntity(0)->SetVisible(true);
    pEntity->SetVisible(false);
    EXPECT_TRUE(pEntity->GetSubMeshEntity(0)->GetVisible());
}

//------------------------------------------------------------------
// The world's part

TEST(MeshEntity, WorldFilesEntitiesAndUpdatesOnlyActiveDynamicOnes)
{
    // Declared before the world, so the mesh outlives the entities that the world still holds at
    // the end.
    cLegRig rig;
    cWorld world("level", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The last argument says whether the entity is static, which also decides which of the world's
    // lists it goes into.
    cMeshEntity* pDynamic = world.CreateMeshEntity("runner", rig.mpMesh, false);
    cMeshEntity* pStatic = world.CreateMeshEntity("statue", rig.mpMesh, true);
    cMeshEntity* pIdle = world.CreateMeshEntity("sleeper", rig.mpMesh, false);

    EXPECT_EQ(&world, pDynamic->GetWorld());
    EXPECT_TRUE(pStatic->IsStatic());
    EXPECT_TRUE(pStatic->GetSubMeshEntity(0)->IsStatic());
    EXPECT_FALSE(pDynamic->GetSubMeshEntity(0)->IsStatic());
    EXPECT_EQ(pDynamic, world.GetDynamicMeshEntity("runner"));
    // The static entity exists, but the search by name covers the dynamic ones.
    EXPECT_EQ(nullptr, world.GetDynamicMeshEntity("statue"));

    for (cMeshEntity* pEntity : {pDynamic, pStatic, pIdle})
        pEntity->PlayName("walk", true, true);
    // Still in the dynamic list, but passed over by the update while it is inactive.
    pIdle->SetActive(false);
    world.Update(0.25f);
    EXPECT_FLOAT_EQ(0.25f, pDynamic->GetAnimationStateFromName("walk")->GetTimePosition());
    EXPECT_FLOAT_EQ(0.0f, pStatic->GetAnimationStateFromName("walk")->GetTimePosition());
    EXPECT_FLOAT_EQ(0.0f, pIdle->GetAnimationStateFromName("walk")->GetTimePosition());

    // A static entity made dynamic later still leaves the world's lists when destroyed.
    pStatic->SetStatic(false);
    world.DestroyMeshEntity(pStatic);
    world.DestroyMeshEntity(pDynamic);
    // A null entity is accepted and ignored.
    world.DestroyMeshEntity(nullptr);
    EXPECT_EQ(nullptr, world.GetDynamicMeshEntity("runner"));
    EXPECT_FALSE(world.GetStaticMeshEntityIterator().HasNext());
    // Runs once more over the lists with just the idle entity left, so an entry kept for a
    // destroyed entity would be used here.
    world.Update(0.25f);
}

//------------------------------------------------------------------
// Skinning

TEST(MeshEntitySkinning, SubMeshVerticesFollowTheBoneMatrices)
{
    cLegRig rig(true);
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    cSubMeshEntity* pSub = pEntity->GetSubMeshEntity(0);
    iVertexBuffer* pBind = rig.mpMesh->GetSubMesh(0)->GetVertexBuffer();
    iVertexBuffer* pSkinned = pSub->GetVertexBuffer();
    ASSERT_NE(nullptr, pSkinned);
    // The entity skins into a buffer of its own; writing into the mesh's buffer would disturb
    // other entities and lose the bind pose.
    ASSERT_NE(pBind, pSkinned);

    PoseBlend(pEntity.get());
    // The sub mesh is updated without updating the entity first, so it has to see to it that the
    // entity's bone matrices are current.
    pSub->UpdateGraphicsForFrame(1.0f / 60.0f);
    EXPECT_TRUE(pSub->GetGraphicsUpdated());
    EXPECT_THAT(pEntity->GetBoneMatrices()[1], IsNear(kKneeBlend, 1e-5f));

    const float* pPos = pSkinned->GetFloatArray(eVertexBufferElement_Position);
    const float* pNrm = pSkinned->GetFloatArray(eVertexBufferElement_Normal);
    const float* pTan = pSkinned->GetFloatArray(eVertexBufferElement_Texture1Tangent);
    // Positions take four floats each, so vertex i starts at i * 4.
    auto Pos = [&](int i) { return cVector3f(pPos[i * 4], pPos[i * 4 + 1], pPos[i * 4 + 2]); };

    // v0 on the knee: its offset (0, 1, 0) from the knee turned by 67.5 degrees, placed at
    // the knee's posed position (1, 8, 1). Normal and tangent turn with it; w stays.
    const cVector3f vKneeV0(1 - kSin675, 8 + kCos675, 1);
    EXPECT_THAT(Pos(0), IsNear(vKneeV0, 1e-5f));
    EXPECT_THAT(cVector3f(pNrm[0], pNrm[1], pNrm[2]),
                IsNear(cVector3f(kCos675, kSin675, 0), 1e-5f));
    EXPECT_THAT(cVector3f(pTan[0], pTan[1], pTan[2]),
                IsNear(cVector3f(-kSin675, kCos675, 0), 1e-5f));
    EXPECT_FLOAT_EQ(-1.0f, pTan[3]);
    // v1 on the hip moves with it by (0, 6, 1).
    EXPECT_THAT(Pos(1), IsNear(cVector3f(1, 6.5f, 1), 1e-5f));
    // v2 belongs to no bone and keeps its bind pose.
    EXPECT_THAT(Pos(2), IsNear(cVector3f(0, 0, 0), 1e-5f));
    // Vertex 2's normal starts at index 6, as normals take three floats each.
    EXPECT_THAT(cVector3f(pNrm[6], pNrm[7], pNrm[8]), IsNear(cVector3f(1, 0, 0), 1e-5f));
    // v3, half on each: the mean of the hip's (1, 9, 1) and the knee's result.
    EXPECT_THAT(Pos(3), IsNear((cVector3f(1, 9, 1) + vKneeV0) * 0.5f, 1e-5f));

    // The mesh's own buffer keeps the bind pose.
    const float* pBindPos = pBind->GetFloatArray(eVertexBufferElement_Position);
    EXPECT_THAT(cVector3f(pBindPos[0], pBindPos[1], pBindPos[2]),
                IsNear(cVector3f(1, 3, 0), 1e-5f));

    // The mark that a frame's work is done is cleared through the entity and reaches its sub
    // meshes, so that the next frame can skin again.
    pEntity->ResetGraphicsUpdated();
    EXPECT_FALSE(pSub->GetGraphicsUpdated());
}

// A skinned entity is bounded by its posed bones, each grown by the distance to its farthest
// vertex in the bind pose, so no vertex has to be skinned for it.
TEST(MeshEntitySkinning, VolumeComesFromTheBonesGrownByTheirRadii)
{
    cLegRig rig(true);
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    // Bind-pose radii: the hip reaches v3 at distance 3, the knee v0 and v3 at distance 1.
    ASSERT_FLOAT_EQ(3.0f, rig.mpMesh->GetBoneBoundingRadius(0));
    ASSERT_FLOAT_EQ(1.0f, rig.mpMesh->GetBoneBoundingRadius(1));

    PoseBlend(pEntity.get());
    // The hip (bone 0) at (11, 6, 1) adds its position only; the knee at (11, 8, 1) grows by 1.
    cBoundingVolume* pBV = pEntity->GetBoundingVolume();
    // The knee covers (10, 7, 0) to (12, 9, 2). The hip's point (11, 6, 1) extends this downwards
    // to y = 6, which gives the corners checked here.
    EXPECT_THAT(pBV->GetMin(), IsNear(cVector3f(10, 6, 0), 1e-5f));
    EXPECT_THAT(pBV->GetMax(), IsNear(cVector3f(12, 9, 2), 1e-5f));
    // A skinned sub mesh answers with the entity's volume.
    EXPECT_EQ(pBV, pEntity->GetSubMeshEntity(0)->GetBoundingVolume());

    // Moving the entity marks the volume for rebuilding.
    pEntity->SetPosition(cVector3f(20, 0, 0));
    // The entity went from x = 10 to x = 20, so the lower x corner moves from 10 to 20; the pose
    // is unchanged.
    EXPECT_THAT(pEntity->GetBoundingVolume()->GetMin(), IsNear(cVector3f(20, 6, 0), 1e-5f));
}

// Without a skeleton, the entity's volume is the box around the boxes of its sub-mesh entities.
TEST(MeshEntitySkinning, UnskinnedVolumeWrapsTheSubMeshBoxes)
{
    cMesh mesh("pair", L"", nullptr, nullptr);
    for (const char* sName : {"left", "right"})
    {
        cSubMesh* pSub = mesh.CreateSubMesh(sName);
        // One triangle is shifted to x from -3 to -2 and the other to x from 2 to 3, so each sub
        // mesh sets one end of the common box.
        cVector3f vOff = std::string(sName) == "left" ? cVector3f(-3, 0, 0) : cVector3f(2, 0, 0);
        iVertexBuffer* pVtx = NewVertexBuffer(3, 3);
        pVtx->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float,
                                 4);
        pVtx->AddVertexVec3f(eVertexBufferElement_Position, vOff + cVector3f(0, 0, 0));
        pVtx->AddVertexVec3f(eVertexBufferElement_Position, vOff + cVector3f(1, 0, 0));
        pVtx->AddVertexVec3f(eVertexBufferElement_Position, vOff + cVector3f(0, 1, 1));
        for (unsigned int i : {0u, 1u, 2u})
            pVtx->AddIndex(i);
        pVtx->Compile(0);
        pSub->SetVertexBuffer(pVtx);
    }

    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(&mesh);
    pEntity->SetPosition(cVector3f(0, 5, 0));
    cBoundingVolume* pBV = pEntity->GetBoundingVolume();
    // x runs over both triangles, from -3 to 3; y is 0 to 1 lifted by the entity's 5; z is 0 to 1.
    EXPECT_THAT(pBV->GetMin(), IsNear(cVector3f(-3, 5, 0), 1e-5f));
    EXPECT_THAT(pBV->GetMax(), IsNear(cVector3f(3, 6, 1), 1e-5f));

    // A sub-mesh entity's move reaches the entity's volume.
    pEntity->GetSubMeshEntity(1)->SetPosition(cVector3f(0, 0, 4));
    EXPECT_THAT(pEntity->GetBoundingVolume()->GetMax(), IsNear(cVector3f(3, 6, 5), 1e-5f));
}

// A null model matrix means that no transform is needed. A static sub mesh standing at the
// identity gives that answer; the others give their world matrix.
TEST(MeshEntity, StaticSubMeshAtTheIdentityGivesNoModelMatrix)
{
    cMesh mesh("crate", L"", nullptr, nullptr);
    mesh.CreateSubMesh("lid");
    mesh.CreateSubMesh("box");
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(&mesh);
    cSubMeshEntity* pLid = pEntity->GetSubMeshEntity(0);
    cSubMeshEntity* pBox = pEntity->GetSubMeshEntity(1);

    // Not static: always the world matrix.
    EXPECT_EQ(&pLid->GetWorldMatrix(), pLid->GetModelMatrix(nullptr));

    pEntity->SetStatic(true);
    // A shift of a thousandth is small but must still count as a placement of its own.
    pBox->SetPosition(cVector3f(0, 0, 1e-3f));
    EXPECT_EQ(nullptr, pLid->GetModelMatrix(nullptr));
    EXPECT_EQ(&pBox->GetWorldMatrix(), pBox->GetModelMatrix(nullptr));
    // The test is made once: a static entity is not expected to move.
    pLid->SetPosition(cVector3f(5, 0, 0));
    pBox->SetPosition(cVector3f(0, 0, 0));
    // Both answers are the ones found first: the lid now stands elsewhere and still gives null,
    // the box is at the identity and still gives a matrix.
    EXPECT_EQ(nullptr, pLid->GetModelMatrix(nullptr));
    EXPECT_NE(nullptr, pBox->GetModelMatrix(nullptr));
}

// A vertex has four weight slots, filled from the front. The first zero weight ends the list, and
// whatever stands behind it is not used.
TEST(MeshEntitySkinning, WeightsEndAtTheFirstZero)
{
    // v3 takes (0.5, 0.5, 0, 0.3): the trailing 0.3 on the hip must be ignored.
    cLegRig rig(true);
    cSubMesh* pMeshSub = rig.mpMesh->GetSubMesh(0);
    // These point into the mesh's own arrays, four entries a vertex, so the writes below change
    // what every entity on this mesh is skinned with.
    float* pWeights = pMeshSub->GetBoneWeights();
    unsigned char* pBones = pMeshSub->GetBoneIndices();
    ASSERT_FLOAT_EQ(pWeights[3 * 4 + 0], 0.5f);
    ASSERT_FLOAT_EQ(pWeights[3 * 4 + 1], 0.5f);
    ASSERT_FLOAT_EQ(pWeights[3 * 4 + 2], 0.0f);
    // Reaches a state that the pairs alone do not produce: a weight after an empty slot. If it
    // counted, the hip would add another 0.3 x (1, 9, 1) to the position.
    pWeights[3 * 4 + 3] = 0.3f;
    pBones[3 * 4 + 3] = 0;

    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    cSubMeshEntity* pSub = pEntity->GetSubMeshEntity(0);
    PoseBlend(pEntity.get());
    pSub->UpdateGraphicsForFrame(1.0f / 60.0f);

    iVertexBuffer* pSkinned = pSub->GetVertexBuffer();
    // The pointers are moved on to vertex 3, with a stride of four floats for positions and
    // tangents and three for normals.
    const float* pPos = pSkinned->GetFloatArray(eVertexBufferElement_Position) + 3 * 4;
    const float* pNrm = pSkinned->GetFloatArray(eVertexBufferElement_Normal) + 3 * 3;
    const float* pTan = pSkinned->GetFloatArray(eVertexBufferElement_Texture1Tangent) + 3 * 4;
    // Bind pose (1, 3, 0), normal (1, 0, 0), tangent (0, 1, 0, -1). The hip moves it by
    // (0, 6, 1); the knee turns it by 67.5 degrees about z around the posed knee.
    const cVector3f vHipPos(1, 9, 1), vKneePos(1 - kSin675, 8 + kCos675, 1);
    ExpectVecNear(cVector3f(pPos[0], pPos[1], pPos[2]), (vHipPos + vKneePos) * 0.5f);
    // The expected normal is the plain mean of two unit vectors 67.5 degrees apart, so its length
    // is about 0.83: skinning does not bring it back to length 1.
    ExpectVecNear(cVector3f(pNrm[0], pNrm[1], pNrm[2]),
                  (cVector3f(1, 0, 0) + cVector3f(kCos675, kSin675, 0)) * 0.5f);
    ExpectVecNear(cVector3f(pTan[0], pTan[1], pTan[2]),
                  (cVector3f(0, 1, 0) + cVector3f(-kSin675, kCos675, 0)) * 0.5f);
    EXPECT_FLOAT_EQ(pTan[3], -1.0f);
}

// Triangle data follows the vertices it was made from. A skinned entity therefore holds a set of
// its own, while an unskinned one shares the sub mesh's.
TEST(MeshEntitySkinning, SkinnedEntityKeepsItsOwnTriangles)
{
    cLegRig rig(true);
    cSubMesh* pMeshSub = rig.mpMesh->GetSubMesh(0);
    ASSERT_EQ(pMeshSub->GetTriangleNum(), 2);
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    cSubMeshEntity* pSub = pEntity->GetSubMeshEntity(0);
    EXPECT_EQ(pSub->GetTriangleNum(), 2);
    // Compares addresses, because in the bind pose the contents of the two lists could be the
    // same.
    EXPECT_NE(pSub->GetTriangleVecPtr(), &pMeshSub->GetTriangleVec());
    // Triangle 0 is v0 (1, 3, 0), v1 (1, 0.5, 0), v2 (0, 0, 0): (v2 - v0) x (v1 - v0).
    ExpectVecNear(pSub->GetTriangle(0).normal, cVector3f(0, 0, 2.5f));

    // Without a skeleton the entity reads the sub mesh's own triangles.
    cMesh mesh("plain", L"", nullptr, nullptr);
    cSubMesh* pPlain = mesh.CreateSubMesh("tri");
    iVertexBuffer* pVtx = NewVertexBuffer(3, 3);
    pVtx->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
    for (const cVector3f& v : {cVector3f(0, 0, 0), cVector3f(1, 0, 0), cVector3f(0, 1, 0)})
        pVtx->AddVertexVec3f(eVertexBufferElement_Position, v);
    for (unsigned int i : {0u, 1u, 2u})
        pVtx->AddIndex(i);
    pVtx->Compile(0);
    pPlain->SetVertexBuffer(pVtx);
    // Builds the triangle data from the buffer, which therefore has to be set before.
    pPlain->Compile();
    std::unique_ptr<cMeshEntity> pPlainEntity = MakeEntity(&mesh);
    EXPECT_EQ(pPlainEntity->GetSubMeshEntity(0)->GetTriangleVecPtr(), &pPlain->GetTriangleVec());
    EXPECT_EQ(pPlainEntity->GetSubMeshEntity(0)->GetTriangleNum(), 1);

    // An index past the vertices leaves no triangle data rather than reading past the array.
    pVtx->AddIndex(0);
    pVtx->AddIndex(1);
    pVtx->AddIndex(7);
    // Runs again over six indices, of which 7 is beyond the three vertices. The result is dropped
    // as a whole, including the valid first triangle.
    pPlain->CompileTriangleData();
    EXPECT_EQ(pPlain->GetTriangleNum(), 0);
}

namespace
{
    // Reads what GL holds for an element of any buffer-object vertex buffer (the element
    // arrays are protected; a member pointer taken in a derived class reaches them).
    class cVBOReader : public cVertexBufferOGL_VBO
    {
    public:
        static std::vector<float> ReadBack(iVertexBuffer* apBuffer, eVertexBufferElement aElement)
        {
            // Gives null for a buffer that is not a buffer object; the caller then gets an empty
            // result, which the size checks in the test turn into a failure.
            auto* pGL = dynamic_cast<cVertexBufferOGL_VBO*>(apBuffer);
            if (pGL == nullptr)
                return {};
            // Named through the derived class, which satisfies the access rules. The pointer's
            // type belongs to the base class that declares the function, so it can be applied to
            // any object of the buffer class and no reader object is needed.
            auto pGet = &cVBOReader::GetElementArray;
            cVtxBufferGLElementArray* pElement = (pGL->*pGet)(aElement);
            if (pElement == nullptr || pElement->mlBufferHandle == 0)
                return {};
            // Size() is used as the number of floats, so the byte count below is that times
            // sizeof(float).
            std::vector<float> vValues(pElement->Size());
            glBindBuffer(GL_ARRAY_BUFFER, pElement->mlBufferHandle);
            // Copies from the buffer object's own storage, so it shows what was really uploaded
            // and not the array kept in client memory.
            glGetBufferSubData(GL_ARRAY_BUFFER, 0, vValues.size() * sizeof(float), vValues.data());
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            return vValues;
        }
    };

    // Supplies the device and the OpenGL context that real buffer objects need; the other skinning
    // tests do without them.
    class MeshEntitySkinningGL : public vyrtest::GLTest
    {
    };
} // namespace

// The same pose and rig as in the arithmetic test, but followed as far as OpenGL: the skinned
// values must be uploaded, not just computed.
TEST_F(MeshEntitySkinningGL, SkinnedVerticesReachTheBufferObject)
{
    cLegRig rig(true, new cVertexBufferOGL_VBO(mpDevice, eVertexBufferDrawType_Tri,
                                               eVertexBufferUsageType_Static, 4, 6));
    std::unique_ptr<cMeshEntity> pEntity = MakeEntity(rig.mpMesh);
    cSubMeshEntity* pSub = pEntity->GetSubMeshEntity(0);
    iVertexBuffer* pSkinned = pSub->GetVertexBuffer();
    // The entity's copy has to be of the same kind as the mesh's buffer, or there would be nothing
    // to upload to.
    ASSERT_NE(dynamic_cast<cVertexBufferOGL_VBO*>(pSkinned), nullptr);
    ASSERT_NE(pSkinned, rig.mpMesh->GetSubMesh(0)->GetVertexBuffer());
    auto ReadBack = [&](eVertexBufferElement aElement)
    { return cVBOReader::ReadBack(pSkinned, aElement); };

    std::vector<float> vBefore = ReadBack(eVertexBufferElement_Position);
    // Four vertices of four floats; index 1 below is the y of vertex 0.
    ASSERT_EQ(vBefore.size(), 16u);
    EXPECT_FLOAT_EQ(vBefore[1], 3.0f) << "the copy starts in the bind pose";

    PoseBlend(pEntity.get());
    pSub->UpdateGraphicsForFrame(1.0f / 60.0f);
    // An upload to a wrong buffer or with a wrong size would leave an error behind, even if the
    // values read later happened to fit.
    EXPECT_EQ(vyrtest::GLTestContext::TakeGLError(), static_cast<unsigned int>(GL_NO_ERROR));

    std::vector<float> vPos = ReadBack(eVertexBufferElement_Position);
    std::vector<float> vNrm = ReadBack(eVertexBufferElement_Normal);
    std::vector<float> vTan = ReadBack(eVertexBufferElement_Texture1Tangent);
    ASSERT_EQ(vPos.size(), 16u);
    // Normals have three floats for each of the four vertices, against four for positions and
    // tangents.
    ASSERT_EQ(vNrm.size(), 12u);
    ASSERT_EQ(vTan.size(), 16u);
    // v0 on the knee and v1 on the hip, as the arithmetic test computes them.
    ExpectVecNear(cVector3f(vPos[0], vPos[1], vPos[2]), cVector3f(1 - kSin675, 8 + kCos675, 1));
    ExpectVecNear(cVector3f(vPos[4], vPos[5], vPos[6]), cVector3f(1, 6.5f, 1));
    ExpectVecNear(cVector3f(vNrm[0], vNrm[1], vNrm[2]), cVector3f(kCos675, kSin675, 0));
    ExpectVecNear(cVector3f(vTan[0], vTan[1], vTan[2]), cVector3f(-kSin675, kCos675, 0));
    // The tangent's fourth component must survive the upload as well as the skinning.
    EXPECT_FLOAT_EQ(vTan[3], -1.0f);
    // v2 belongs to no bone.
    ExpectVecNear(cVector3f(vPos[8], vPos[9], vPos[10]), cVector3f(0, 0, 0));
}
