// Animation assembly (track lengths, gap filling and rest poses), collider nodes, and Z_UP
// documents importing to the same mesh as their Y_UP twins.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ColladaLoaderFixtures.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "impl/MeshLoaderCollada.h"
#include "math/Math.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Splits the import in two so tests can step in between: Read fills mScene and mvAnims from a
    // document, and Assemble turns them into tracks. A test may edit the scene nodes before
    // assembling. LoadModel runs the whole import on a model file instead.
    class ColladaAssemblyTest : public ::testing::Test
    {
    protected:
        // The scene is emptied through the loader's own function in the destructor body, which
        // runs while all the members are still alive.
        ~ColladaAssemblyTest() override { cMeshLoaderCollada::ClearScene(mScene); }

        // Reads the document's scene and animation records.
        void Read(const std::string& asDoc)
        {
            const std::string sPath = mDir.File("a.dae");
            // A failed ASSERT returns from Read only. The calling test carries on with whatever
            // the scene and the records hold at that point.
            ASSERT_TRUE(vyrtest::WriteFile(sPath, asDoc));
            ASSERT_TRUE(mLoader.FillStructures(W(sPath), nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, &mvAnims, &mScene, false));
        }
        // The caller owns the returned animation. Whether each record found its track is kept in
        // mbAllTracks, so a test reads that after this call. Without a skeleton only the scene's
        // nodes and the records supply tracks.
        std::unique_ptr<cAnimation> Assemble(cSkeleton* apSkeleton = nullptr)
        {
            std::unique_ptr<cAnimation> pAnim(new cAnimation("a", L"a", "a"));
            mbAllTracks = mLoader.CreateAnimationTracks(pAnim.get(), apSkeleton, mvAnims, mScene);
            return pAnim;
        }
        // Works on a copy in the temporary directory. The result is null when the load fails, so
        // callers check it before use.
        std::unique_ptr<cMesh> LoadModel(const std::string& asModel)
        {
            return std::unique_ptr<cMesh>(
                mLoader.LoadMesh(W(CopyModel(mDir, asModel, asModel)), 0));
        }

        vyrtest::TempDir mDir;
        vyrtest::LogCapture mLog;
        cHeadlessGraphics mGraphics;
        // Takes the address of mGraphics, which must therefore stay declared above it: members are
        // built in order and destroyed in reverse.
        cMeshLoaderCollada mLoader{&mGraphics, nullptr, false};
        tColladaAnimationVec mvAnims;
        cColladaScene mScene;
        bool mbAllTracks = false;
    };

    // The id "mover" and the name "Mover" differ in case on purpose of lookup: tracks are found by
    // the id. The sids are what channel targets such as "rx.ANGLE" refer to. At rest the node is
    // at (1, 2, 3) with no turn.
    const std::string kMover =
        "<node id=\"mover\" name=\"Mover\"><translate sid=\"translate\">1 2 3</translate>"
        "<rotate sid=\"rx\">1 0 0 0</rotate></node>";

    // What a bone state becomes under a key: the key turns after the bone's own rotation and
    // its translation adds to the bone's.
    cMatrixf PoseOf(const cMatrixf& a_mtxBone, const cKeyFrame& aKey)
    {
        // The order matters, since rotations about different axes do not commute: bone first, then
        // key.
        cMatrixf mtxPose =
            cMath::MatrixMul(a_mtxBone.GetRotation(), cMath::MatrixQuaternion(aKey.rotation));
        // The translations are plainly summed; the bone's rotation does not turn the key's. A bone
        // at (0, 1, 0) with a key of (1, 1, 2) ends at (1, 2, 3).
        mtxPose.SetTranslation(a_mtxBone.GetTranslation() + aKey.trans);
        return mtxPose;
    }
} // namespace

//------------------------------------------------------------------
// Animation assembly

TEST_F(ColladaAssemblyTest, LengthComesFromTheSceneTimesElseFromTheKeys)
{
    // The keys run from 0.5 to 2.5, so the length taken from them is 2.5 - 0.5 = 2, not the last
    // key's time. A scene from 1 to 3 also gives 2; the scene from 0 to 5 is the case that tells
    // the two sources apart.
    const std::string sLib = "<library_animations>" +
                             Channel("m", "mover", "translate", "0.5 1 2.5", "0 0 0 1 1 1 2 2 2") +
                             "</library_animations>";
    struct Case
    {
        const char* mpWhat;
        std::string msExtra;
        float mfLength;
    };
    for (const Case& c :
         {Case{"scene 1 to 3", SceneTimes("1", "3"), 2.0f}, Case{"no scene extra", "", 2.0f},
          Case{"scene 0 to 5", SceneTimes("0", "5"), 5.0f}})
    {
        SCOPED_TRACE(c.mpWhat);
        // Read fills the fixture's shared scene and record vector, so each round first empties
        // what the previous one left there.
        cMeshLoaderCollada::ClearScene(mScene);
        mvAnims.clear();
        Read(Document(sLib, kMover, "Y_UP", c.msExtra));
        std::unique_ptr<cAnimation> pAnim = Assemble();
        EXPECT_TRUE(mbAllTracks);
        EXPECT_FLOAT_EQ(pAnim->GetLength(), c.mfLength);
    }
    EXPECT_TRUE(mLog.Contains("WARNING: No 'extra scene' element found!\n"));
}

// The track gets one key for each distinct time of its channels, and a channel without a key at
// that time is interpolated. At 0.5, x is halfway between 0 and 10, so 5. At 1, the angle is
// halfway between 10 and 30, so 20.
TEST_F(ColladaAssemblyTest, ChannelsWithFewerKeysAreFilledBetweenAndBeyondTheirKeys)
{
    // x moves at 0, 1 and 2; the rotation has keys only at 0.5 and 1.5.
    Read(Document(
        "<library_animations>" + Channel("m1", "mover", "translate.X", "0 1 2", "0 10 20") +
            Channel("m2", "mover", "rx.ANGLE", "0.5 1.5", "10 30") + "</library_animations>",
        kMover));
    std::unique_ptr<cAnimation> pAnim = Assemble();
    cAnimationTrack* pTrack = pAnim->GetTrackByName("mover");
    ASSERT_NE(pTrack, nullptr);
    ASSERT_EQ(pTrack->GetKeyFrameNum(), 5);

    const float vTimes[] = {0, 0.5f, 1, 1.5f, 2};
    const float vX[] = {0, 5, 10, 15, 20};
    // Before the first and after the last rotation key the nearest key holds.
    const float vAngle[] = {10, 10, 20, 30, 30};
    for (int k = 0; k < 5; ++k)
    {
        SCOPED_TRACE(k);
        const cKeyFrame* pKey = pTrack->GetKeyFrame(k);
        EXPECT_FLOAT_EQ(pKey->time, vTimes[k]);
        // The channel moves x only; y and z keep the node's translation.
        EXPECT_THAT(pKey->trans, IsNear(cVector3f(vX[k], 2, 3), 1e-5f)) << "trans";
        EXPECT_THAT(pKey->rotation,
                    IsSameRotation(cQuaternion(cMath::ToRad(vAngle[k]), cVector3f(1, 0, 0)), 1e-5f))
            << "rot";
    }
}

TEST_F(ColladaAssemblyTest, UntargetedNodesGetASingleRestKey)
{
    // The id and the name differ, so finding the track as "still" shows that the id names it.
    const std::string sStill = "<node id=\"still\" name=\"Other name\"><translate>4 5 6</translate>"
                               "<rotate>0 1 0 90</rotate></node>";
    Read(Document("<library_animations>" +
                      Channel("m", "mover", "translate", "0 1", "0 0 0 1 1 1") +
                      "</library_animations>",
                  kMover + sStill));
    std::unique_ptr<cAnimation> pAnim = Assemble();

    // The targeted node keeps only the record's track, the other gets its rest pose by id.
    ASSERT_EQ(pAnim->GetTrackNum(), 2);
    EXPECT_EQ(pAnim->GetTrack(0)->GetName(), "mover");
    // Two keys, at the record's times 0 and 1. A rest key added to a targeted node would show up
    // here as another key or another track.
    EXPECT_EQ(pAnim->GetTrack(0)->GetKeyFrameNum(), 2);
    cAnimationTrack* pStill = pAnim->GetTrackByName("still");
    ASSERT_NE(pStill, nullptr);
    EXPECT_EQ(pStill->GetTransformFlags(), 3u);
    ASSERT_EQ(pStill->GetKeyFrameNum(), 1);
    EXPECT_EQ(pStill->GetKeyFrame(0)->time, 0.0f);
    EXPECT_THAT(pStill->GetKeyFrame(0)->trans, IsNear(cVector3f(4, 5, 6), 1e-6f)) << "rest trans";
    EXPECT_THAT(pStill->GetKeyFrame(0)->rotation,
                IsSameRotation(cQuaternion(cMath::ToRad(90), cVector3f(0, 1, 0)), 1e-5f))
        << "rest rot";
}

TEST_F(ColladaAssemblyTest, UnanimatedBonesGetTheKeyThatPosesThemLikeTheirNode)
{
    // Moves to (1, 2, 3) and applies two turns about different axes, so the rotation is not a
    // simple one-axis case.
    const cMatrixf mtxNode =
        cMath::MatrixMul(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, 2, 3)),
                                          cMath::MatrixRotateX(cMath::ToRad(40))),
                         cMath::MatrixRotateY(cMath::ToRad(30)));
    // Both nodes are read without a transform, and their matrices are then set directly. The first
    // can match the bone "ByName" only through its name, as its id is "bone-id".
    Read(Document("", "<node id=\"bone-id\" name=\"ByName\"/><node id=\"same\" name=\"same\"/>"));
    ASSERT_EQ(mScene.mlstNodes.size(), 2u);
    mScene.mlstNodes.front()->m_mtxTransform = mtxNode;
    mScene.mlstNodes.back()->m_mtxTransform = cMath::MatrixTranslate(cVector3f(0, 1, 0));

    cSkeleton skeleton;
    // A bind pose whose rotation does not commute with the node's.
    cBone* pByName = skeleton.GetRootBone()->CreateChildBone("ByName", "s1");
    const cMatrixf mtxBind = cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 1, 0)),
                                              cMath::MatrixRotateZ(cMath::ToRad(50)));
    pByName->SetTransform(mtxBind);
    cBone* pSame = skeleton.GetRootBone()->CreateChildBone("same", "s2");
    pSame->SetTransform(cMath::MatrixTranslate(cVector3f(0, 1, 0)));
    // Neither an id nor a name in the scene matches this bone. It must cost a warning and get no
    // track, without disturbing the other bones.
    skeleton.GetRootBone()->CreateChildBone("Lost", "s3");

    std::unique_ptr<cAnimation> pAnim = Assemble(&skeleton);

    // Found by name when no node has its id; the key turns the bind pose into the node's.
    cAnimationTrack* pTrack = pAnim->GetTrackByName("ByName");
    ASSERT_NE(pTrack, nullptr);
    ASSERT_EQ(pTrack->GetKeyFrameNum(), 1);
    // The key is relative to the bind pose, so it is checked by applying it: its translation must
    // be (1, 2, 3) - (0, 1, 0) = (1, 1, 2), and its rotation must undo the bind turn before making
    // the node's. Multiplied in the wrong order it would miss the node's matrix.
    EXPECT_THAT(PoseOf(mtxBind, *pTrack->GetKeyFrame(0)), IsNear(mtxNode, 1e-5f)) << "pose";

    // A node that matches its bone's bind pose gives the identity key.
    cAnimationTrack* pSameTrack = pAnim->GetTrackByName("same");
    ASSERT_NE(pSameTrack, nullptr);
    EXPECT_THAT(pSameTrack->GetKeyFrame(0)->trans, IsNear(cVector3f(0, 0, 0), 1e-6f))
        << "same trans";
    EXPECT_THAT(pSameTrack->GetKeyFrame(0)->rotation, IsSameRotation(cQuaternion::Identity, 1e-6f))
        << "same rot";

    EXPECT_TRUE(mLog.Contains("WARNING: Couldn't find node for bone 'Lost'\n")) << mLog.Text();
    EXPECT_EQ(pAnim->GetTrackByName("Lost"), nullptr);
    // The scene nodes get their own tracks by id as well.
    EXPECT_NE(pAnim->GetTrackByName("bone-id"), nullptr);
}

TEST_F(ColladaAssemblyTest, RecordWithoutTrackIsSkippedAndAnEmptyAnimationHasNoLength)
{
    // The last, empty argument leaves out the scene times, which would otherwise give the
    // animation a length without any usable key.
    Read(Document("<library_animations>" +
                      Channel("m", "ghost", "translate", "0 1", "0 0 0 1 1 1") +
                      "</library_animations>",
                  kMover, "Y_UP", ""));
    std::unique_ptr<cAnimation> pAnim = Assemble();
    EXPECT_FALSE(mbAllTracks);
    EXPECT_TRUE(mLog.Contains("ERROR: Couldn't find node 'ghost' for animation id 'm'\n"))
        << mLog.Text();
    // The skipped record leaves nothing behind, and "mover", which no record targets, still gets
    // its rest track. The ghost record's times 0 and 1 do not count towards the length.
    ASSERT_EQ(pAnim->GetTrackNum(), 1);
    EXPECT_EQ(pAnim->GetTrack(0)->GetName(), "mover");
    EXPECT_EQ(pAnim->GetLength(), 0.0f);
}

//------------------------------------------------------------------
// Collider nodes

TEST_F(ColladaAssemblyTest, ColliderNodesFitTheirShapeAndSitOnTheirParentsSubMesh)
{
    std::unique_ptr<cMesh> pMesh = LoadModel("test_colliders.dae");
    ASSERT_NE(pMesh, nullptr) << mLog.Text();
    // Collider geometry makes no sub mesh of its own, so the door is the only one.
    ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
    cSubMesh* pDoor = pMesh->GetSubMesh(0);
    EXPECT_EQ(pDoor->GetName(), "Door");

    const cMatrixf mtxRotZ = cMath::MatrixRotateZ(cMath::ToRad(90));
    auto At = [](float x, float y, float z) { return cMath::MatrixTranslate(cVector3f(x, y, z)); };
    struct Case
    {
        const char* mpNode;
        // The name of the node above the collider, empty at the top of the scene.
        const char* mpGroup;
        eCollideShapeType mType;
        cVector3f mvSize;
        cMatrixf m_mtxOffset;
        bool mbChar;
    };
    // In the order in which the colliders are expected on the sub mesh, since they are compared by
    // index. The quarter turn of the cylinder and the capsule belongs to the offset. For the
    // scaled box, the centre (1, 0, 0) times 2 gives (2, 0, 0), and the remaining (0, 1, 1) of its
    // offset is not scaled.
    const Case vCases[] = {
        {"_collider_box_01", "Door", eCollideShapeType_Box, {2, 2, 2}, At(0, 1, 0), false},
        {"_collider_sphere", "Door", eCollideShapeType_Sphere, {1, 1, 1}, At(0, 3, 0), false},
        {"_collider_cylinder",
         "Door",
         eCollideShapeType_Cylinder,
         {0.5f, 4, 1},
         cMath::MatrixMul(At(1, 1, 0), mtxRotZ),
         false},
        {"_collider_capsule",
         "Door",
         eCollideShapeType_Capsule,
         {0.5f, 4, 1},
         cMath::MatrixMul(At(-1, 1, 0), mtxRotZ),
         false},
        {"_charcollider_box", "Door", eCollideShapeType_Box, {0.5f, 1.8f, 0.5f}, At(0, 0, 0), true},
        // Points centred at (1, 0, 0) under a scale of 2: the shape moves by (2, 0, 0).
        {"_collider_box_scaled", "Door", eCollideShapeType_Box, {2, 2, 2}, At(2, 1, 1), false},
        // At the top of the scene: the first sub mesh.
        {"_collider_box_top", "", eCollideShapeType_Box, {1, 0.2f, 1}, At(0, 3, 0), false},
    };
    // Stops the test on a wrong count, before the loop asks for a collider that is not there.
    ASSERT_EQ(pDoor->GetColliderNum(), 7);
    for (int i = 0; i < 7; ++i)
    {
        const Case& c = vCases[i];
        SCOPED_TRACE(c.mpNode);
        cMeshCollider* pCollider = pDoor->GetCollider(i);
        EXPECT_EQ(pCollider->msGroup, c.mpGroup);
        EXPECT_EQ(pCollider->mType, c.mType);
        EXPECT_EQ(pCollider->mbCharCollider, c.mbChar);
        EXPECT_THAT(pCollider->mvSize, IsNear(c.mvSize, 1e-5f)) << "size";
        EXPECT_THAT(pCollider->m_mtxOffset, IsNear(c.m_mtxOffset, 1e-5f)) << "offset";
    }
}

TEST_F(ColladaAssemblyTest, ShapeWordsAndMissingParentsOfColliders)
{
    const std::string sLibs = "<library_geometries>" + TriangleGeometry("g0") +
                              TriangleGeometry("g1") + TriangleGeometry("g2") +
                              TriangleGeometry("g3") + "</library_geometries>";
    // The nodes cover one case each: a plain mesh, collider words in mixed case, a shape word that
    // is not known, and a collider whose parent has no geometry.
    const std::string sNodes =
        GeometryNode("Plain", "g0") + GeometryNode("_CharCollider_Box", "g1") +
        GeometryNode("_collider_cone", "g2") + "<node id=\"empty\" name=\"Empty\">" +
        GeometryNode("_collider_box", "g3") + "</node>";
    const std::string sPath = mDir.File("shapes.dae");
    ASSERT_TRUE(vyrtest::WriteFile(sPath, Document(sLibs, sNodes)));
    std::unique_ptr<cMesh> pMesh(mLoader.LoadMesh(W(sPath), 0));
    ASSERT_NE(pMesh, nullptr);

    ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
    cSubMesh* pPlain = pMesh->GetSubMesh(0);
    // Two of the three collider nodes arrive. The mixed-case one is recognised as a character
    // collider, the unknown "cone" falls back to a box, and the one under "Empty" is dropped.
    ASSERT_EQ(pPlain->GetColliderNum(), 2);
    EXPECT_EQ(pPlain->GetCollider(0)->mType, eCollideShapeType_Box);
    EXPECT_TRUE(pPlain->GetCollider(0)->mbCharCollider);
    EXPECT_EQ(pPlain->GetCollider(1)->mType, eCollideShapeType_Box);
    EXPECT_FALSE(pPlain->GetCollider(1)->mbCharCollider);
    // The parent has no sub mesh of its name: only a log line.
    EXPECT_TRUE(mLog.Contains("Sub mesh 'Empty' for collider was not found!\n")) << mLog.Text();

    // A geometry that no node instances makes no collider.
    tColladaGeometryVec vGeoms(1);
    vGeoms[0].msId = "lonely";
    vGeoms[0].mvVertexVec.resize(3);
    std::vector<cMeshCollider> vColliders;
    cColladaScene emptyScene;
    // Called directly with a scene that has no nodes. The call must leave the output vector empty
    // and only log a warning.
    mLoader.CreateColliderFromGeometry(vGeoms[0], {"collider", "box"}, emptyScene, vColliders);
    EXPECT_TRUE(vColliders.empty());
    EXPECT_TRUE(mLog.Contains("WARNING: No node for geometry 'lonely' when creating collider!\n"));
}

//------------------------------------------------------------------
// Up axis

TEST_F(ColladaAssemblyTest, ZUpMemberChannelsMoveTheConvertedComponent)
{
    // Document (x, y, z) is the engine's (-x, z, y): the node rests at (-1, 3, 2).
    Read(Document("<library_animations>" + Channel("m1", "mover", "translate.X", "0 1", "5 6") +
                      Channel("m2", "mover", "translate.Z", "0 1", "7 8") + "</library_animations>",
                  kMover, "Z_UP"));
    std::unique_ptr<cAnimation> pAnim = Assemble();
    cAnimationTrack* pTrack = pAnim->GetTrackByName("mover");
    ASSERT_NE(pTrack, nullptr);
    ASSERT_EQ(pTrack->GetKeyFrameNum(), 2);
    // The document's X value 5 becomes -5 on the engine's x, and its Z value 7 lands on the
    // engine's y. No channel moves the document's Y, so the engine's z keeps the rest value 2.
    EXPECT_THAT(pTrack->GetKeyFrame(0)->trans, IsNear(cVector3f(-5, 7, 2), 1e-6f)) << "key 0";
    EXPECT_THAT(pTrack->GetKeyFrame(1)->trans, IsNear(cVector3f(-6, 8, 2), 1e-6f)) << "key 1";
}

TEST_F(ColladaAssemblyTest, ZUpTwinsImportToTheSameMeshPoseAndAnimation)
{
    for (const char* pY : {"test_skinned.dae", "test_cube.dae", "test_hierarchy.dae"})
    {
        SCOPED_TRACE(pY);
        // The twin's file name is the base name plus a suffix: "test_cube.dae" pairs with
        // "test_cube_zup.dae".
        const std::string sZ = cString::SetFileExt(pY, "") + "_zup.dae";
        std::unique_ptr<cMesh> pYMesh = LoadModel(pY);
        // One loader serves all the files, so from the second round on this also shows that the
        // flag goes back to false after a Z_UP document.
        EXPECT_FALSE(mLoader.GetZUp());
        std::unique_ptr<cMesh> pZMesh = LoadModel(sZ);
        EXPECT_TRUE(mLoader.GetZUp());
        ASSERT_TRUE(pYMesh && pZMesh) << mLog.Text();
        ExpectSameMesh(pYMesh.get(), pZMesh.get(), 1e-4f, false);
    }
    // The log collects across all six loads, so a single check after the loop covers each of them.
    EXPECT_FALSE(mLog.Contains("ERROR")) << mLog.Text();
}
