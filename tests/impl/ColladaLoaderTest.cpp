// The COLLADA mesh and animation loader end to end: generated models and small inline documents
// built into meshes, the binary cache beside them written and read back, and the cases that
// must keep a build out of that cache.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ColladaLoaderFixtures.h"
#include "HiddenDepthXml.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "impl/MeshLoaderCollada.h"
#include "impl/MeshLoaderMSH.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "system/System.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // GoogleTest makes a new fixture for each test, so every test has its own folder and loader.
    // The order of the members matters: the loader is given pointers to the device and to the
    // cache loader, so both are declared, and thereby constructed, before it and destroyed after
    // it. Locals of a test body are gone before any member is, so a loaded mesh ends while the
    // device still exists.
    class ColladaLoaderTest : public ::testing::Test
    {
    protected:
        std::unique_ptr<cMesh> Load(const std::string& asPath, unsigned int alFlags = 0)
        {
            return std::unique_ptr<cMesh>(mLoader.LoadMesh(W(asPath), alFlags));
        }
        std::string Write(const std::string& asName, const std::string& asText)
        {
            EXPECT_TRUE(vyrtest::WriteFile(mDir.File(asName), asText));
            return mDir.File(asName);
        }
        static std::string Msh(const std::string& asPath)
        {
            // The cache lies beside its document and differs only in the extension: cube.dae goes
            // with cube.msh.
            return cString::SetFileExt(asPath, "msh");
        }

        vyrtest::TempDir mDir;
        vyrtest::LogCapture mLog;
        cHeadlessGraphics mGraphics;
        cMeshLoaderMSH mMsh{&mGraphics};
        cMeshLoaderCollada mLoader{&mGraphics, &mMsh, true};
        // Taken once, so all file times of a test are offsets from the same moment. A document set
        // back to mlNow - 100 is clearly older than a cache written during the test. Left at its
        // own time, it could share a second with the cache, which would then count as out of date.
        const time_t mlNow = time(nullptr);
    };

    // Ends with the opening quote. A test either adds the path and the closing quote to tie the
    // line to one file, or searches for this part alone to learn whether a rebuild took place.
    const char* kReloading = "Cache out of date! Reloading collada file '";
} // namespace

//------------------------------------------------------------------
// Building

TEST_F(ColladaLoaderTest, CubeBuildsOneSubMeshOf24VerticesAnd36Indices)
{
    const std::string sPath = CopyModel(mDir, "test_cube.dae", "cube.dae");
    std::unique_ptr<cMesh> pMesh = Load(sPath);
    ASSERT_NE(pMesh, nullptr) << mLog.Text();

    EXPECT_EQ(pMesh->GetName(), sPath);
    EXPECT_EQ(pMesh->GetFullPath(), W(sPath));
    ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
    cSubMesh* pSub = pMesh->GetSubMesh(0);
    EXPECT_EQ(pSub->GetName(), "Cube");
    EXPECT_FALSE(pSub->GetIsHidden());
    // The texture's file name moved into the document's folder, as a material file.
    EXPECT_EQ(pSub->GetMaterialName(), mDir.File("test_checker.mat"));
    ASSERT_NE(pSub->GetVertexBuffer(), nullptr);
    // A cube has 8 corners, but each of its 6 faces needs its own normal, so faces share no
    // vertices: 6 * 4 = 24. Two triangles per face give 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(pSub->GetVertexBuffer()->GetVertexNum(), 24);
    EXPECT_EQ(pSub->GetVertexBuffer()->GetIndexNum(), 36);
    EXPECT_EQ(pMesh->GetSkeleton(), nullptr);
    ASSERT_EQ(pMesh->GetNodeNum(), 1);
    EXPECT_EQ(pMesh->GetNode(0)->GetName(), "Cube");
    EXPECT_EQ(pMesh->GetNode(0)->GetSource(), 1);
    EXPECT_EQ(pMesh->GetAnimationNum(), 0);
    EXPECT_TRUE(vyrtest::FileExists(Msh(sPath)));
    EXPECT_FALSE(mLog.Contains("ERROR")) << mLog.Text();
}

TEST_F(ColladaLoaderTest, DocumentWithoutFolderKeepsItsMaterialBesideIt)
{
    CopyModel(mDir, "test_cube.dae", "cube.dae");
    char vOld[4096];
    // The working directory belongs to the whole process. It is saved here and put back before the
    // mesh is asserted, since a failed assert returns at once and would leave later tests running
    // in this temporary folder.
    ASSERT_NE(getcwd(vOld, sizeof(vOld)), nullptr);
    ASSERT_EQ(chdir(mDir.Path().c_str()), 0);
    std::unique_ptr<cMesh> pMesh = Load("cube.dae");
    const std::string sMaterial = pMesh ? pMesh->GetSubMesh(0)->GetMaterialName() : "";
    ASSERT_EQ(chdir(vOld), 0);
    ASSERT_NE(pMesh, nullptr) << mLog.Text();
    // With no folder in the document's path there is nothing to put in front of the material's
    // file name, not even a separator.
    EXPECT_EQ(sMaterial, "test_checker.mat");
}

TEST_F(ColladaLoaderTest, HierarchyNodesAreNamedLikeTheSceneAndDropTheSubMeshScale)
{
    const std::string sPath = CopyModel(mDir, "test_hierarchy.dae", "h.dae");
    std::unique_ptr<cMesh> pMesh = Load(sPath);
    ASSERT_NE(pMesh, nullptr) << mLog.Text();

    std::vector<std::string> vNames;
    for (int i = 0; i < pMesh->GetNodeNum(); ++i)
        vNames.push_back(pMesh->GetNode(i)->GetName());
    EXPECT_EQ(vNames, (std::vector<std::string>{"Base", "Arm", "Hand", "_marker", "Pivot", "Lamp",
                                                "_hidden_box"}));

    // Arm is translate, rotateZ 30, scale (1, 2, 1): its vertices carry the scale, its node not.
    cNode3D* pArm = pMesh->GetNodeByName("Arm");
    EXPECT_THAT(pArm->GetLocalMatrix(),
                IsNear(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, 0.5f, 0)),
                                        cMath::MatrixRotateZ(cMath::ToRad(30))),
                       1e-5f))
        << "Arm";
    cSubMesh* pArmSub = pMesh->GetSubMeshName("Arm");
    ASSERT_NE(pArmSub, nullptr);
    EXPECT_THAT(pArmSub->GetModelScale(), IsNear(cVector3f(1, 2, 1), 0)) << "Arm scale";
    const float* pPos = pArmSub->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Position);
    // Positions take four floats per vertex, so v * 4 + 1 is the y of vertex v. The start value
    // lies below the model, so the first vertex replaces it. The top ends at 2, an unscaled height
    // of 1 times the y scale of 2; with the scale lost it would be 1.
    float fMaxY = -100;
    for (int v = 0; v < pArmSub->GetVertexBuffer()->GetVertexNum(); ++v)
        fMaxY = std::max(fMaxY, pPos[v * 4 + 1]);
    EXPECT_NEAR(fMaxY, 2.0f, 1e-5f);
    // A node without an instance keeps its matrix and needs no sub mesh.
    EXPECT_THAT(pMesh->GetNodeByName("Pivot")->GetLocalMatrix(),
                IsNear(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(-1, 0.5f, 0)),
                                        cMath::MatrixRotateY(cMath::ToRad(90))),
                       1e-5f))
        << "Pivot";
    EXPECT_EQ(pMesh->GetNodeByName("Pivot")->GetSource(), 0);

    EXPECT_TRUE(pMesh->GetSubMeshName("_marker")->GetIsHidden());
    EXPECT_TRUE(pMesh->GetSubMeshName("_hidden_box")->GetIsHidden());
    EXPECT_FALSE(pMesh->GetSubMeshName("Hand")->GetIsHidden());
    EXPECT_FALSE(mLog.Contains("ERROR")) << mLog.Text();
}

TEST_F(ColladaLoaderTest, DeepNodeChainsBuildUpToTheXmlDepthLimitAndAreRefusedPastIt)
{
    // A chain of empty nodes, each one step up from its parent, below the triangle's node.
    auto Chain = [](int alDepth)
    {
        // Opening and closing tags are gathered apart and joined at the end, so each node lies
        // inside the one before it. Chain(3) nests n0, n1 and n2, each with its own translate.
        std::string sOpen, sClose;
        for (int i = 0; i < alDepth; ++i)
        {
            sOpen += "<node id=\"n" + std::to_string(i) + "\" name=\"n" + std::to_string(i) +
                     "\"><translate>0 1 0</translate>";
            sClose += "</node>";
        }
        return sOpen + sClose;
    };
    const std::string sLib =
        "<library_geometries>" + TriangleGeometry("g") + "</library_geometries>";

    // Within the limit: every node is built and the world matrices follow the whole chain.
    const std::string sDeep =
        Write("deep.dae", Document(sLib, GeometryNode("Tri", "g") + Chain(1000)));
    // The chain stands beside the triangle's node, so the deepest element lies at 3 outer elements
    // (COLLADA, library_visual_scenes, visual_scene) + 1000 nodes + the translate of the last one
    // = 1004, below the limit of 1100.
    std::unique_ptr<cMesh> pMesh = Load(sDeep);
    ASSERT_NE(pMesh, nullptr) << mLog.Text();
    ASSERT_EQ(pMesh->GetNodeNum(), 1001);
    cNode3D* pLast = pMesh->GetNodeByName("n999");
    ASSERT_NE(pLast, nullptr);
    // n999 is the thousandth node of the chain and each adds 1 along y, so the sum is 1000 only if
    // no level was dropped.
    EXPECT_THAT(pLast->GetWorldPosition(), IsNear(cVector3f(0, 1000, 0), 1e-2f)) << "n999";
    EXPECT_TRUE(vyrtest::FileExists(Msh(sDeep)));

    // Past it the document is refused before it is parsed, and nothing is cached.
    vyrtest::LogCapture log;
    const std::string sTooDeep =
        Write("toodeep.dae", Document(sLib, GeometryNode("Tri", "g") + Chain(5000)));
    // Counted the same way, 3 + 5000 + 1 gives the 5004 in the message.
    EXPECT_EQ(Load(sTooDeep), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: Collada XML file '" + sTooDeep +
                             "' is nested 5004 elements "
                             "deep, more than 1100!\n"))
        << log.Text();
    EXPECT_FALSE(vyrtest::FileExists(Msh(sTooDeep)));
    EXPECT_EQ(mLoader.LoadAnimation(W(sTooDeep)), nullptr);
}

TEST_F(ColladaLoaderTest, SkinnedMeshGetsASkeletonOneDefaultAnimationAndNoNodes)
{
    const std::string sPath = CopyModel(mDir, "test_skinned.dae", "walker.dae");
    std::unique_ptr<cMesh> pMesh = Load(sPath);
    ASSERT_NE(pMesh, nullptr) << mLog.Text();

    ASSERT_NE(pMesh->GetSkeleton(), nullptr);
    EXPECT_EQ(pMesh->GetSkeleton()->GetBoneNum(), 4);
    EXPECT_EQ(pMesh->GetNodeNum(), 0);
    ASSERT_EQ(pMesh->GetAnimationNum(), 1);
    cAnimation* pAnim = pMesh->GetAnimation(0);
    // Three names are in play: GetAnimationName gives Default, GetName the document's path and
    // GetFileName the bare file name. GetAnimationFromName goes by the path, as the cache test
    // shows.
    EXPECT_EQ(pAnim->GetAnimationName(), "Default");
    EXPECT_EQ(pAnim->GetName(), sPath);
    EXPECT_EQ(pAnim->GetFileName(), "walker.dae");
    EXPECT_FLOAT_EQ(pAnim->GetLength(), 1.0f);
    // Bones and their tracks are named after the joint nodes' ids.
    for (const char* pBone : {"joint-Body", "joint-Head", "joint-LegL", "joint-LegR"})
        EXPECT_NE(pAnim->GetTrackByName(pBone), nullptr) << pBone;

    ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
    cSubMesh* pSub = pMesh->GetSubMesh(0);
    // Without at least one pair the loop below would pass without checking anything.
    ASSERT_GT(pSub->GetVertexBonePairNum(), 0);
    for (int i = 0; i < pSub->GetVertexBonePairNum(); ++i)
    {
        // The bone index points into the skeleton's four bones and so must be 0 to 3; the vertex
        // index must stay below the vertex count of this buffer.
        EXPECT_GE(pSub->GetVertexBonePair(i)->boneIdx, 0);
        EXPECT_LT(pSub->GetVertexBonePair(i)->boneIdx, 4);
        EXPECT_LT(pSub->GetVertexBonePair(i)->vtxIdx, pSub->GetVertexBuffer()->GetVertexNum());
    }
    EXPECT_FALSE(mLog.Contains("ERROR")) << mLog.Text();
}

TEST_F(ColladaLoaderTest, UnderscoreNamesGiveHiddenSubMeshesOrColliders)
{
    const std::string sLibs = "<library_geometries>" + TriangleGeometry("g0") +
                              TriangleGeometry("g1") + TriangleGeometry("g2") +
                              TriangleGeometry("g3") + TriangleGeometry("g4") +
                              TriangleGeometry("g5") + "</library_geometries>";
    const std::string sNodes = GeometryNode("Plain", "g0") + GeometryNode("_collider_mesh", "g1") +
                               GeometryNode("_collider", "g2") +
                               GeometryNode("_Collider_Box", "g3") +
                               GeometryNode("_collider_Mesh", "g4") + GeometryNode("_other", "g5");
    std::unique_ptr<cMesh> pMesh = Load(Write("names.dae", Document(sLibs, sNodes)));
    ASSERT_NE(pMesh, nullptr) << mLog.Text();

    // Six nodes leave four sub meshes because _Collider_Box and _collider_Mesh turn into
    // colliders. Case matters in the last word: _collider_mesh stays a hidden sub mesh while
    // _collider_Mesh does not. A bare _collider, with no shape word, stays a sub mesh too.
    ASSERT_EQ(pMesh->GetSubMeshNum(), 4);
    EXPECT_FALSE(pMesh->GetSubMeshName("Plain")->GetIsHidden());
    EXPECT_TRUE(pMesh->GetSubMeshName("_collider_mesh")->GetIsHidden());
    EXPECT_TRUE(pMesh->GetSubMeshName("_collider")->GetIsHidden());
    EXPECT_TRUE(pMesh->GetSubMeshName("_other")->GetIsHidden());
    // Top-level colliders go to the first sub mesh; "Mesh" is a shape word like any other.
    cSubMesh* pFirst = pMesh->GetSubMesh(0);
    ASSERT_EQ(pFirst->GetColliderNum(), 2) << mLog.Text();
    for (int i = 0; i < 2; ++i)
    {
        // Both end up as boxes, the one named Mesh included.
        EXPECT_EQ(pFirst->GetCollider(i)->mType, eCollideShapeType_Box);
        EXPECT_EQ(pFirst->GetCollider(i)->msGroup, "");
    }
}

TEST_F(ColladaLoaderTest, TwoControllersWithoutTargetSkinWithTheFirst)
{
    auto Controller = [](const std::string& asId, const std::string& asX)
    {
        // The matrix is written row by row, so its fourth number, asX, is the shift along x. There
        // is one joint, J, with an identity inverse bind matrix, and one weight of 1. In
        // vertex_weights each vertex has one influence: vcount 1 1 1 takes one pair from the v
        // list per vertex, and each pair 0 0 means joint 0 with weight 0.
        return "<controller id=\"" + asId + "\"><skin source=\"\"><bind_shape_matrix>1 0 0 " + asX +
               " 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>"
               "<source id=\"" +
               asId + "-j\"><Name_array count=\"1\">J</Name_array></source><source id=\"" + asId +
               "-w\"><float_array count=\"1\">1</float_array></source><source id=\"" + asId +
               "-m\"><float_array count=\"16\">1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</float_array>"
               "</source><joints><input semantic=\"JOINT\" source=\"#" +
               asId + "-j\"/><input semantic=\"INV_BIND_MATRIX\" source=\"#" + asId +
               "-m\"/></joints><vertex_weights count=\"3\"><input semantic=\"JOINT\" source=\"#" +
               asId + "-j\" offset=\"0\"/><input semantic=\"WEIGHT\" source=\"#" + asId +
               "-w\" offset=\"1\"/><vcount>1 1 1</vcount><v>0 0 0 0 0 0</v></vertex_weights>"
               "</skin></controller>";
    };
    const std::string sLibs = "<library_geometries>" + TriangleGeometry("g") +
                              "</library_geometries><library_controllers>" + Controller("c1", "5") +
                              Controller("c2", "9") + "</library_controllers>";
    const std::string sNodes = "<node id=\"Body\" name=\"Body\"><instance_controller url=\"#c1\"/>"
                               "</node><node id=\"J\" name=\"J\" sid=\"J\" type=\"JOINT\"/>";
    std::unique_ptr<cMesh> pMesh = Load(Write("guess.dae", Document(sLibs, sNodes)));
    ASSERT_NE(pMesh, nullptr) << mLog.Text();

    // Neither skin names a geometry, so the loader has to guess. The shifts of 5 and 9 let the
    // vertices tell which controller it took.
    EXPECT_TRUE(mLog.Contains("WARNING: No controller for for geometry g, guessing on c1 target = "
                              "''\n"))
        << mLog.Text();
    EXPECT_TRUE(mLog.Contains("WARNING: Guessing controller as target=''!\n")) << mLog.Text();
    ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
    cSubMesh* pSub = pMesh->GetSubMesh(0);
    EXPECT_EQ(pSub->GetName(), "Body");
    EXPECT_EQ(pSub->GetVertexBonePairNum(), 3) << mLog.Text();
    // The first controller's bind shape moved the vertices by 5 along x.
    const float* pPos = pSub->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Position);
    // The triangle's x values are 0, 1 and 0, so the smallest becomes 0 + 5 = 5. The second
    // controller would give 9, and a skipped bind shape 0.
    float fMinX = 100;
    for (int v = 0; v < 3; ++v)
        fMinX = std::min(fMinX, pPos[v * 4]);
    EXPECT_FLOAT_EQ(fMinX, 5.0f);
}

TEST_F(ColladaLoaderTest, GeometriesAndNodesThatFindNoPartner)
{
    const std::string sGeom =
        "<library_geometries>" + TriangleGeometry("g") + "</library_geometries>";
    // The skin points at g, so here the geometry does find its controller, and what it lacks is a
    // node that instances either of them. That is why the warning differs from the case without
    // any controller.
    const std::string sCtrl = "<library_controllers><controller id=\"c\"><skin source=\"#g\"/>"
                              "</controller></library_controllers>";
    struct Case
    {
        const char* mpName;
        std::string msDoc;
        std::vector<std::string> mvMessages;
    };
    const Case vCases[] = {
        {"no_controller",
         Document(sGeom, ""),
         {"WARNING: No controller refered to the geometry!\n",
          "ERROR: No node with geometry id 'g'\n"}},
        {"controller_without_node",
         Document(sGeom + sCtrl, ""),
         {"WARNING: No node for controller 'c'\n", "ERROR: No node with geometry id 'g'\n"}},
        // A node whose instance names no geometry gives a mesh node without a sub mesh.
        {"node_without_sub_mesh",
         Document(sGeom, GeometryNode("Tri", "g") + GeometryNode("Ghost", "missing")),
         {"ERROR: Cannot find submesh 'Ghost' in node!\n"}},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpName);
        const std::string sPath = Write(std::string(c.mpName) + ".dae", c.msDoc);
        SetFileTime(sPath, mlNow - 100);
        vyrtest::LogCapture log;
        std::unique_ptr<cMesh> pMesh = Load(sPath);
        // None of these cases stops the load: a mesh comes back, the messages tell what was not
        // found, and the cache is withheld.
        ASSERT_NE(pMesh, nullptr) << log.Text();
        for (const std::string& sMessage : c.mvMessages)
            EXPECT_TRUE(log.Contains(sMessage)) << log.Text();
        EXPECT_FALSE(vyrtest::FileExists(Msh(sPath)));
    }
}

//------------------------------------------------------------------
// The binary cache

TEST_F(ColladaLoaderTest, SecondLoadReadsTheCacheAndGivesTheSameMesh)
{
    for (const char* pModel :
         {"test_skinned.dae", "test_hierarchy.dae", "test_colliders.dae", "test_cube.dae"})
    {
        SCOPED_TRACE(pModel);
        const std::string sPath = CopyModel(mDir, pModel, pModel);
        // Puts the document clearly before the cache that the first load writes, so the second
        // load accepts that cache as newer.
        SetFileTime(sPath, mlNow - 100);

        std::unique_ptr<cMesh> pBuilt;
        {
            vyrtest::LogCapture log;
            pBuilt = Load(sPath);
            ASSERT_NE(pBuilt, nullptr) << log.Text();
            EXPECT_TRUE(log.Contains(kReloading + sPath + "'\n")) << log.Text();
            EXPECT_FALSE(log.Contains("ERROR")) << log.Text();
        }
        ASSERT_TRUE(vyrtest::FileExists(Msh(sPath)));

        // The first load logged its Reloading line into a capture that has already ended. This one
        // has to stay free of such a line, which shows that the second mesh came from the cache.
        vyrtest::LogCapture log;
        std::unique_ptr<cMesh> pCached = Load(sPath);
        ASSERT_NE(pCached, nullptr) << log.Text();
        EXPECT_FALSE(log.Contains("Reloading")) << log.Text();
        // Names and paths are compared as well, so the cached mesh has to carry the path of the
        // document and not that of the cache file.
        ExpectSameMesh(pBuilt.get(), pCached.get(), 1e-6f);
        if (pCached->GetAnimationNum() > 0)
        {
            EXPECT_EQ(pCached->GetAnimation(0)->GetAnimationName(), "Default");
            EXPECT_EQ(pCached->GetAnimationFromName(sPath), pCached->GetAnimation(0));
        }
    }
}

TEST_F(ColladaLoaderTest, CacheIsReadOnlyWhenStrictlyNewerThanTheDocument)
{
    const std::string sPath = CopyModel(mDir, "test_cube.dae", "cube.dae");
    const std::string sMsh = Msh(sPath);
    ASSERT_NE(Load(sPath), nullptr);
    ASSERT_TRUE(vyrtest::FileExists(sMsh));

    struct Case
    {
        const char* mpWhat;
        time_t mlDoc, mlCache;
        bool mbFromCache;
    };
    const time_t t = mlNow - 1000;
    for (const Case& c : {Case{"equal times", t, t, false}, Case{"document newer", t + 5, t, false},
                          Case{"cache one second newer", t, t + 1, true}})
    {
        SCOPED_TRACE(c.mpWhat);
        // Both times are set in every round, because a rebuild in the round before has written a
        // new cache with the current time. Equal times have to rebuild: a document saved in the
        // same second as its cache may hold changes the cache lacks.
        SetFileTime(sPath, c.mlDoc);
        SetFileTime(sMsh, c.mlCache);
        vyrtest::LogCapture log;
        std::unique_ptr<cMesh> pMesh = Load(sPath);
        ASSERT_NE(pMesh, nullptr);
        EXPECT_EQ(log.Contains(kReloading), !c.mbFromCache) << log.Text();
        // Path and name are the document's on both routes, so a caller can't tell from them
        // whether the cache was read.
        EXPECT_EQ(pMesh->GetFullPath(), W(sPath));
        EXPECT_EQ(pMesh->GetName(), sPath);
    }

    // Without the document the cache is all there is; without both nothing loads.
    ASSERT_EQ(std::remove(sPath.c_str()), 0);
    {
        vyrtest::LogCapture log;
        std::unique_ptr<cMesh> pMesh = Load(sPath);
        ASSERT_NE(pMesh, nullptr) << log.Text();
        EXPECT_EQ(pMesh->GetFullPath(), W(sPath));
        EXPECT_EQ(pMesh->GetSubMeshNum(), 1);
    }
    ASSERT_EQ(std::remove(sMsh.c_str()), 0);
    EXPECT_EQ(Load(sPath), nullptr);
}

TEST_F(ColladaLoaderTest, DamagedCacheFileIsRebuiltFromTheDocument)
{
    const std::string sPath = CopyModel(mDir, "test_cube.dae", "cube.dae");
    // This file is given a newer time than the document, -10 against -100, so the times alone
    // would choose it. Only reading it shows that it holds no mesh, and the loader then has to go
    // back to the document and write the cache anew.
    ASSERT_TRUE(vyrtest::WriteFile(Msh(sPath), "not a mesh"));
    SetFileTime(sPath, mlNow - 100);
    SetFileTime(Msh(sPath), mlNow - 10);
    std::unique_ptr<cMesh> pMesh = Load(sPath);
    ASSERT_NE(pMesh, nullptr);
    EXPECT_TRUE(mLog.Contains(kReloading)) << mLog.Text();
    EXPECT_EQ(pMesh->GetSubMeshNum(), 1);
    EXPECT_NE(vyrtest::ReadFile(Msh(sPath)), "not a mesh");
}

TEST_F(ColladaLoaderTest, BrokenBuildsAreNeverWrittenToTheCache)
{
    const std::string sGood =
        "<library_geometries>" + TriangleGeometry("g") + "</library_geometries>";
    const std::string sNode = GeometryNode("Tri", "g");
    // One position and no triangles element: the geometry can be read but has no surface to build.
    const std::string sNoPolygons =
        "<library_geometries><geometry id=\"g\" name=\"g\"><mesh><source id=\"p\"><float_array "
        "count=\"3\">0 0 0</float_array><technique_common><accessor count=\"1\" stride=\"3\"/>"
        "</technique_common></source><vertices id=\"v\"><input semantic=\"POSITION\" "
        "source=\"#p\"/></vertices></mesh></geometry></library_geometries>";
    // The channel aims at a node called Missing, which the scene does not have. Two times and two
    // values fit together, so the target is what can't be resolved.
    const std::string sBadAnim =
        "<library_animations><animation id=\"a\"><source id=\"t\"><float_array count=\"2\">0 1"
        "</float_array></source><source id=\"o\"><float_array count=\"2\">0 1</float_array>"
        "</source><sampler id=\"s\"><input semantic=\"INPUT\" source=\"#t\"/><input "
        "semantic=\"OUTPUT\" source=\"#o\"/></sampler><channel source=\"#s\" "
        "target=\"Missing/rotateX.ANGLE\"/></animation></library_animations>";

    struct Case
    {
        const char* mpName;
        std::string msDoc;
        const char* mpMessage;
        bool mbCached;
    };
    // The first entry is the control: a document made of the same pieces with nothing wrong in it
    // is cached. Without it, the checks for an absent cache would also pass with a loader that
    // wrote none. The normal 0 2 0 has length 2. The document without an asset is spelled out by
    // hand because Document always writes that element.
    const Case vCases[] = {
        {"good", Document(sGood, sNode), "", true},
        {"bad_normal",
         Document("<library_geometries>" + TriangleGeometry("g", "0 2 0") + "</library_geometries>",
                  sNode),
         "ERROR: Bad normal 0 in mesh ", false},
        {"no_polygons", Document(sNoPolygons, sNode), "ERROR: No Polygons found!\n", false},
        {"no_node", Document(sGood, ""), "ERROR: No node with geometry id 'g'\n", false},
        {"no_skin",
         Document(sGood + "<library_controllers><controller id=\"c\"/></library_controllers>",
                  sNode),
         "ERROR: No Skin found in controller!\n", false},
        {"bad_animation", Document(sGood + sBadAnim, sNode),
         "ERROR: Couldn't find node 'Missing' for animation id 'a'\n", false},
        // Without it the up axis is a guess.
        {"no_asset",
         "<?xml version=\"1.0\"?><COLLADA>" + sGood +
             "<library_visual_scenes><visual_scene id=\"Scene\">" + sNode + SceneTimes("0", "1") +
             "</visual_scene></library_visual_scenes></COLLADA>",
         "ERROR: Couldn't find asset element!\n", false},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpName);
        const std::string sPath = Write(std::string(c.mpName) + ".dae", c.msDoc);
        SetFileTime(sPath, mlNow - 100);
        vyrtest::LogCapture log;
        std::unique_ptr<cMesh> pMesh = Load(sPath);
        // The mesh is still handed out; only the cache is refused.
        EXPECT_NE(pMesh, nullptr) << log.Text();
        EXPECT_TRUE(log.Contains(c.mpMessage)) << log.Text();
        EXPECT_EQ(vyrtest::FileExists(Msh(sPath)), c.mbCached) << log.Text();
    }
}

TEST_F(ColladaLoaderTest, BadNormalIsReportedPerVertexWithThePath)
{
    // A normal that is not a number has no length of 1 either.
    for (const char* pNormal : {"0 0.5 0", "0 nan 0", "inf 0 0"})
    {
        // Ordered comparisons with a NaN are false, so a check that asks only whether the length
        // is too far from 1 would let it through.
        SCOPED_TRACE(pNormal);
        vyrtest::LogCapture log;
        // The rounds share one file name, so a cache left by one would disturb the next. The
        // remove below prevents that; its result is ignored because normally there is no such
        // file.
        const std::string sPath =
            Write("n.dae", Document("<library_geometries>" + TriangleGeometry("g", pNormal) +
                                        "</library_geometries>",
                                    GeometryNode("Tri", "g")));
        std::remove(Msh(sPath).c_str());
        std::unique_ptr<cMesh> pMesh = Load(sPath);
        ASSERT_NE(pMesh, nullptr);
        // The triangle gives its normal to all three corners, so vertices 0, 1 and 2 each have to
        // be reported.
        for (int v = 0; v < 3; ++v)
            EXPECT_TRUE(log.Contains("ERROR: Bad normal " + std::to_string(v) + " in mesh " +
                                     sPath + "! Length is not 1. Will not cache file!\n"))
                << log.Text();
        EXPECT_FALSE(vyrtest::FileExists(Msh(sPath)));
    }
}

TEST_F(ColladaLoaderTest, FailedMaterialKeepsAFinishedSubMeshButNoCache)
{
    // Declared before the mesh and so destroyed after it: the material manager lent to the loader
    // exists for as long as the mesh does.
    vyrtest::cTestEngine engine;
    ASSERT_TRUE(engine.Start(vyrtest::cTestEngineSetup())) << engine.Failure();
    cResources& resources = *engine.Resources();
    mLoader.SetManagers(resources.GetMaterialManager(), nullptr, nullptr);

    // The node leads to the texture in four steps: instance_material names mat, mat names the
    // effect fx, fx names the image img, and img holds the path. The folder art is dropped and the
    // document's own folder put in front, so the error below names wood.tga there, while the sub
    // mesh keeps that name with the extension mat.
    const std::string sLibs =
        "<library_images><image id=\"img\"><init_from>art/wood.tga</init_from></image>"
        "</library_images><library_effects><effect id=\"fx\"><profile_COMMON><technique "
        "sid=\"c\"><lambert><diffuse><texture texture=\"img\"/></diffuse></lambert></technique>"
        "</profile_COMMON></effect></library_effects><library_materials><material id=\"mat\">"
        "<instance_effect url=\"#fx\"/></material></library_materials><library_geometries>" +
        TriangleGeometry("g") + "</library_geometries>";
    const std::string sNode = "<node id=\"n\" name=\"Tri\"><scale>2 2 2</scale>"
                              "<instance_geometry url=\"#g\"><bind_material><technique_common>"
                              "<instance_material symbol=\"m\" target=\"#mat\"/>"
                              "</technique_common></bind_material></instance_geometry></node>";
    const std::string sPath = Write("wood.dae", Document(sLibs, sNode));
    std::unique_ptr<cMesh> pMesh = Load(sPath);
    ASSERT_NE(pMesh, nullptr);

    EXPECT_TRUE(mLog.Contains("ERROR: Couldn't create material '" + mDir.File("wood.tga") +
                              "' for object 'g'\n"))
        << mLog.Text();
    EXPECT_FALSE(vyrtest::FileExists(Msh(sPath)));
    ASSERT_EQ(pMesh->GetSubMeshNum(), 1);
    cSubMesh* pSub = pMesh->GetSubMesh(0);
    EXPECT_EQ(pSub->GetMaterial(), nullptr);
    EXPECT_EQ(pSub->GetMaterialName(), mDir.File("wood.mat"));
    // The rest of the sub mesh was still built: its vertices carry the node's scale.
    const float* pPos = pSub->GetVertexBuffer()->GetFloatArray(eVertexBufferElement_Position);
    float fMaxX = 0;
    for (int v = 0; v < 3; ++v)
        fMaxX = std::max(fMaxX, pPos[v * 4]);
    EXPECT_FLOAT_EQ(fMaxX, 2.0f);
    // The engine ends with this scope, before the fixture's loader does. Clearing the managers
    // keeps the loader from holding pointers into an engine that is gone.
    mLoader.SetManagers(nullptr, nullptr, nullptr);
}

TEST_F(ColladaLoaderTest, FastLoadModeAsksForItsOwnMaterialButStoresTheModelsName)
{
    vyrtest::cTestEngine engine;
    ASSERT_TRUE(engine.Start(vyrtest::cTestEngineSetup())) << engine.Failure();
    cResources& resources = *engine.Resources();
    cMeshManager* pMeshManager = resources.GetMeshManager();
    ASSERT_NE(pMeshManager, nullptr);
    mLoader.SetManagers(resources.GetMaterialManager(), pMeshManager, nullptr);

    const std::string sLibs =
        "<library_images><image id=\"img\"><init_from>wood.tga</init_from></image>"
        "</library_images><library_effects><effect id=\"fx\"><profile_COMMON><technique "
        "sid=\"c\"><lambert><diffuse><texture texture=\"img\"/></diffuse></lambert></technique>"
        "</profile_COMMON></effect></library_effects><library_materials><material id=\"mat\">"
        "<instance_effect url=\"#fx\"/></material></library_materials><library_geometries>" +
        TriangleGeometry("g") + "</library_geometries>";
    const std::string sNode = "<node id=\"n\" name=\"Tri\">"
                              "<instance_geometry url=\"#g\"><bind_material><technique_common>"
                              "<instance_material symbol=\"m\" target=\"#mat\"/>"
                              "</technique_common></bind_material></instance_geometry></node>";
    const std::string sPath = Write("fast.dae", Document(sLibs, sNode));

    // The fast-load material is asked for (it does not exist here, so the error names it).
    pMeshManager->SetUseFastloadMaterial(true);
    pMeshManager->SetFastloadMaterial("fastload_material.mat");
    std::unique_ptr<cMesh> pMesh = Load(sPath);
    ASSERT_NE(pMesh, nullptr);
    EXPECT_TRUE(
        mLog.Contains("ERROR: Couldn't create material 'fastload_material.mat' for object 'g'\n"))
        << mLog.Text();
    // The stored name stays that of the model, so it does not depend on the mode the mesh was
    // loaded in.
    EXPECT_EQ(pMesh->GetSubMesh(0)->GetMaterialName(), mDir.File("wood.mat"));

    // An empty fast-load name means no material at all, and no error.
    pMeshManager->SetFastloadMaterial("");
    // The first load has already put an ERROR line into this capture, so the search starts at the
    // length the text had before the second load.
    const size_t lLogBefore = mLog.Text().size();
    std::unique_ptr<cMesh> pNoMaterial = Load(sPath);
    ASSERT_NE(pNoMaterial, nullptr);
    EXPECT_EQ(pNoMaterial->GetSubMesh(0)->GetMaterial(), nullptr);
    EXPECT_EQ(mLog.Text().find("ERROR:", lLogBefore), std::string::npos) << mLog.Text();
    mLoader.SetManagers(nullptr, nullptr, nullptr);
}

TEST_F(ColladaLoaderTest, LoadFlagsNeitherReadNorWriteTheCache)
{
    const std::string sPath = CopyModel(mDir, "test_hierarchy.dae", "h.dae");
    SetFileTime(sPath, mlNow - 100);

    // No cache yet: flagged builds do not write one.
    for (unsigned int lFlags :
         {unsigned(eMeshLoadFlag_NoMaterials), unsigned(eMeshLoadFlag_NoGeometry)})
    {
        // A flagged mesh is incomplete on request; kept as the cache, it would later be handed to
        // a caller who asked for the full one.
        ASSERT_NE(Load(sPath, lFlags), nullptr);
        EXPECT_FALSE(vyrtest::FileExists(Msh(sPath))) << lFlags;
    }

    // A fresh cache of the full mesh is not used for a flagged build, nor replaced by it.
    ASSERT_NE(Load(sPath), nullptr);
    const std::string sCache = vyrtest::ReadFile(Msh(sPath));
    ASSERT_FALSE(sCache.empty());
    // Lies between the document's time and now, so by time alone this cache is valid and only the
    // flag can keep it from being read.
    SetFileTime(Msh(sPath), mlNow - 50);
    vyrtest::LogCapture log;
    std::unique_ptr<cMesh> pMesh = Load(sPath, eMeshLoadFlag_NoGeometry);
    ASSERT_NE(pMesh, nullptr);
    EXPECT_TRUE(log.Contains(kReloading)) << log.Text();
    // Geometry is left out but the scene is not: all 7 nodes of the model are there, as many as
    // the full build gives.
    EXPECT_EQ(pMesh->GetSubMeshNum(), 0);
    EXPECT_EQ(pMesh->GetNodeNum(), 7);
    EXPECT_EQ(vyrtest::ReadFile(Msh(sPath)), sCache);
}

//------------------------------------------------------------------
// Animation documents

TEST_F(ColladaLoaderTest, AnimationDocumentIsCachedAndKeepsItsNames)
{
    const std::string sPath = CopyModel(mDir, "test_skinned.dae", "walk.dae_anim");
    // Animations have a cache of their own: walk.dae_anim goes with walk.anm, apart from the msh
    // file of a mesh.
    const std::string sAnm = cString::SetFileExt(sPath, "anm");
    SetFileTime(sPath, mlNow - 100);

    std::unique_ptr<cAnimation> pBuilt(mLoader.LoadAnimation(W(sPath)));
    ASSERT_NE(pBuilt, nullptr) << mLog.Text();
    EXPECT_EQ(pBuilt->GetName(), sPath);
    EXPECT_EQ(pBuilt->GetFileName(), "walk.dae_anim");
    EXPECT_EQ(pBuilt->GetAnimationName(), "");
    EXPECT_FLOAT_EQ(pBuilt->GetLength(), 1.0f);
    EXPECT_NE(pBuilt->GetTrackByName("joint-LegL"), nullptr);
    ASSERT_TRUE(vyrtest::FileExists(sAnm));

    vyrtest::LogCapture log;
    std::unique_ptr<cAnimation> pCached(mLoader.LoadAnimation(W(sPath)));
    ASSERT_NE(pCached, nullptr) << log.Text();
    EXPECT_FALSE(log.Contains("Reloading")) << log.Text();
    ExpectSameAnimation(pBuilt.get(), pCached.get(), 1e-6f);
}

TEST_F(ColladaLoaderTest, AnimationDocumentWithoutAnimationsGivesNothing)
{
    const std::string sPath = CopyModel(mDir, "test_cube.dae", "still.dae_anim");
    std::unique_ptr<cAnimation> pAnim(mLoader.LoadAnimation(W(sPath)));
    EXPECT_EQ(pAnim, nullptr);
    // Finding no animation must not leave an empty cache behind, which a later load could take for
    // a valid one.
    EXPECT_FALSE(vyrtest::FileExists(cString::SetFileExt(sPath, "anm")));
    // A path with no file gives null in the same way. The unique_ptr frees the result should one
    // come back after all.
    EXPECT_EQ(std::unique_ptr<cAnimation>(mLoader.LoadAnimation(W(mDir.File("none.dae_anim")))),
              nullptr);
}

TEST_F(ColladaLoaderTest, DocumentsThatHideTheirDepthAreRefusedBeforeTheyAreParsed)
{
    const std::string sLib =
        "<library_geometries>" + TriangleGeometry("g") + "</library_geometries>";
    int lIndex = 0;
    for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
    {
        SCOPED_TRACE(c.mpWhat);
        // Behind a valid scene, so that only the hidden levels make the file refused.
        const std::string sPath = Write("hidden" + std::to_string(lIndex++) + ".dae",
                                        Document(sLib, GeometryNode("Tri", "g") + c.msText));
        vyrtest::LogCapture log;
        EXPECT_EQ(Load(sPath), nullptr);
        // Inside the scene the top-level end tag fits no element: TinyXML stops at it, before
        // the levels after it, and is handed nothing past it.
        const bool bStopsBefore = std::string(c.mpWhat) == "top-level end tag with a quote";
        // The depth message is matched without its number of levels. The one exception is picked
        // by the wording of mpWhat, so a change to that text in HiddenDepthXml.h would make this
        // expect the depth message for it.
        EXPECT_TRUE(log.Contains(bStopsBefore
                                     ? "ERROR: Couldn't load Collada XML file '" + sPath + "'!\n"
                                     : "ERROR: Collada XML file '" + sPath + "' is nested "))
            << log.Text();
        EXPECT_FALSE(vyrtest::FileExists(Msh(sPath)));
    }
}
