// Skin controllers, skeletons from joint nodes and animation tracks, on the generated walker and
// on small inline documents for the faults.
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "LogCapture.h"
#include "NearMatchers.h"
#include "TestSupport.h"
#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "graphics/Bone.h"
#include "graphics/Skeleton.h"
#include "graphics/SubMesh.h"
#include "impl/MeshLoaderCollada.h"
#include "math/Math.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // The content generator's models, written once for the whole program.
    const std::string& ContentDir()
    {
        // Function-local statics are initialised on the first call and in the order they are
        // written, so the directory exists before the command below is built from its path. Later
        // calls reuse both.
        static vyrtest::TempDir dir;
        // Runs through the shell with the tools directory put on the Python path for this one
        // command. Standard output is discarded while standard error still reaches the test log,
        // which is where a generator failure shows its reason.
        static int lResult = std::system(("PYTHONPATH='" VYR_TEST_SOURCE_DIR "/../tools' python3 "
                                          "-m contentgen --out '" +
                                          dir.Path() + "' > /dev/null")
                                             .c_str());
        // The command runs once but its exit status is checked on each call, so every test that
        // asks for the content fails when the generator did, not just the first one.
        EXPECT_EQ(lResult, 0);
        return dir.Path();
    }

    // Owns a parsed document. The elements that Root() and Library() hand out are pointers into
    // mDoc, so the Doc has to outlive any use of them; that is why tests hold it in a local
    // unique_ptr or in the fixture.
    class Doc
    {
    public:
        // A parse error is recorded as a test failure, but the Doc is returned all the same, so
        // the caller goes on with whatever TinyXML kept.
        static std::unique_ptr<Doc> FromText(const std::string& asText)
        {
            std::unique_ptr<Doc> pDoc(new Doc());
            pDoc->mDoc.Parse(asText.c_str());
            EXPECT_FALSE(pDoc->mDoc.Error()) << pDoc->mDoc.ErrorDesc();
            return pDoc;
        }
        static std::unique_ptr<Doc> FromModel(const std::string& asRelPath)
        {
            std::unique_ptr<Doc> pDoc(new Doc());
            const std::string sPath = ContentDir() + "/" + asRelPath;
            EXPECT_TRUE(pDoc->mDoc.LoadFile(sPath.c_str())) << sPath;
            return pDoc;
        }
        TiXmlElement* Root() { return mDoc.RootElement(); }
        // Looks among the direct children of the root only, which is why the inline texts are
        // wrapped in a COLLADA element. A missing library gives null and a recorded failure that
        // does not stop the test.
        TiXmlElement* Library(const char* apName)
        {
            TiXmlElement* pRoot = mDoc.RootElement();
            TiXmlElement* pLib = pRoot ? pRoot->FirstChildElement(apName) : nullptr;
            EXPECT_NE(pLib, nullptr) << apName;
            return pLib;
        }

    private:
        TiXmlDocument mDoc;
    };

    // A scene of node records read from "node" elements, freed with the object.
    class Scene
    {
    public:
        // Feeds the loader the top-level nodes one by one. Nested nodes are left to
        // LoadColladaScene, which gets the scene's own root record as their parent.
        Scene(cMeshLoaderCollada& aLoader, TiXmlElement* apVisualScene)
        {
            for (TiXmlElement* pNode = apVisualScene->FirstChildElement("node"); pNode;
                 pNode = pNode->NextSiblingElement("node"))
                aLoader.LoadColladaScene(pNode, &mScene.mRoot, &mScene, nullptr);
        }
        // The node records are freed through the flat list alone. The child lists point at the
        // same records, so deleting through them as well would free a node twice.
        ~Scene() { STLDeleteAll(mScene.mlstNodes); }
        cColladaScene mScene;
    };

    // Builds a library with one controller "c": joints A B C, weights 1 0.5 0.25 and a bind shape
    // that moves by (5, 6, 7). The caller's asWeights supplies vcount and v, with the joint index
    // first and the weight index second. For example vcount "1 1" with v "0 0 1 1" gives vertex 0
    // joint A at weight 1 and vertex 1 joint B at 0.5. The text in asExtra lands among the
    // sources, before the joints element.
    std::string Skin(const std::string& asWeights, const std::string& asExtra = "")
    {
        return "<library_controllers><controller id=\"c\"><skin source=\"#geom\">"
               "<bind_shape_matrix>1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1</bind_shape_matrix>"
               "<source id=\"j\"><Name_array count=\"3\">A B C</Name_array></source>"
               "<source id=\"w\"><float_array count=\"3\">1 0.5 0.25</float_array></source>" +
               asExtra +
               "<joints><input semantic=\"JOINT\" source=\"#j\"/></joints>"
               "<vertex_weights>"
               "<input semantic=\"JOINT\" source=\"#j\" offset=\"0\"/>"
               "<input semantic=\"WEIGHT\" source=\"#w\" offset=\"1\"/>" +
               asWeights + "</vertex_weights></skin></controller></library_controllers>";
    }

    typedef std::vector<std::vector<std::pair<int, int>>> tPairs;
    // Turns the loader's pair records into nested standard containers, which gtest can compare and
    // print directly.
    tPairs PairsOf(const cColladaController& aCtrl)
    {
        tPairs vPairs;
        for (const tColladaJointPairList& list : aCtrl.mvPairs)
        {
            // The inner list is added before its pairs are read, so a vertex without influences
            // still takes its place as an empty list and the later vertices keep their index.
            vPairs.emplace_back();
            for (const cColladaJointPair& pair : list)
                vPairs.back().push_back({pair.mlJoint, pair.mlWeight});
        }
        return vPairs;
    }

    // What a bone state becomes when the key is applied to it alone: the key's rotation acts
    // after the bone's local rotation, the key's translation adds to its local translation.
    cMatrixf PoseOf(const cMatrixf& a_mtxBoneLocal, const cKeyFrame& aKey)
    {
        // The order of the product matters: the bone's rotation stands on the left, so the key
        // turns within the bone's own axes. Swapping the two gives another pose as soon as they
        // turn about different axes.
        cMatrixf mtxPose =
            cMath::MatrixMul(a_mtxBoneLocal.GetRotation(), cMath::MatrixQuaternion(aKey.rotation));
        // The translations are added without turning the key's by the bone's rotation. A bone at
        // (1, 2, 3) with a key of (-5, 3, 0) ends at (-4, 5, 3).
        mtxPose.SetTranslation(a_mtxBoneLocal.GetTranslation() + aKey.trans);
        return mtxPose;
    }

    // Shared by the controller and skeleton tests and, through a derived fixture, by the animation
    // tests. The tests call single stages of the loader directly instead of loading a whole mesh
    // file.
    class ColladaSkinTest : public ::testing::Test
    {
    protected:
        ColladaSkinTest() : mLoader(nullptr, nullptr, false) {}

        // The document is destroyed when this returns, so the tests only look at what the
        // controllers themselves hold.
        tColladaControllerVec ReadControllers(const std::string& asLib)
        {
            std::unique_ptr<Doc> pDoc = Doc::FromText("<COLLADA>" + asLib + "</COLLADA>");
            tColladaControllerVec vCtrls;
            mLoader.LoadControllers(pDoc->Library("library_controllers"), vCtrls, nullptr);
            return vCtrls;
        }

        // Declared before the loader, so it is constructed first and destroyed last and covers the
        // loader's whole life.
        vyrtest::LogCapture mLog;
        cMeshLoaderCollada mLoader;
    };
} // namespace

//------------------------------------------------------------------
// Controller reader

TEST_F(ColladaSkinTest, GeneratedWalkerSkinGivesJointsMatricesAndOneListPerVertex)
{
    std::unique_ptr<Doc> pDoc = Doc::FromModel("test/models/test_skinned.dae");
    tColladaControllerVec vCtrls;
    mLoader.LoadControllers(pDoc->Library("library_controllers"), vCtrls, nullptr);
    ASSERT_EQ(vCtrls.size(), 1u);
    const cColladaController& ctrl = vCtrls[0];
    EXPECT_EQ(ctrl.msId, "Walker-skin");
    EXPECT_EQ(ctrl.msTarget, "Walker-mesh");
    EXPECT_EQ(ctrl.mvJoints, (tStringVec{"Body", "Head", "LegL", "LegR"}));
    EXPECT_EQ(ctrl.mvWeights, (tFloatVec{1, 0.7f, 0.3f}));
    ASSERT_EQ(ctrl.mvMatrices.size(), 4u);
    // Written row by row: the Body's inverse bind matrix moves down by its height 1.2.
    EXPECT_FLOAT_EQ(ctrl.mvMatrices[0].m[1][3], -1.2f);
    // The Body is turned 90 degrees about y, and the inverse of that turn has -sin(90) = -1 in row
    // 0, column 2. A matrix read column by column would have +1 here.
    EXPECT_FLOAT_EQ(ctrl.mvMatrices[0].m[0][2], -1.0f);
    EXPECT_EQ(ctrl.mvPairs.size(), 32u);
    EXPECT_EQ(ctrl.mlJointPairIdx, -1);
    EXPECT_EQ(ctrl.mlWeightPairIdx, -1);
    EXPECT_THAT(ctrl.m_mtxBindShapeMatrix, IsNear(cMatrixf::Identity, 1e-4f));
    // Two vertices that are shared between two joints, so the lists are not simply one influence
    // each.
    for (size_t v = 18; v < 20; ++v)
        EXPECT_EQ(ctrl.mvPairs[v].size(), 2u) << v;
    // Valid content has to load without a single message, so a new warning in the loader shows up
    // here as a failure.
    EXPECT_TRUE(mLog.Text().empty()) << mLog.Text();
}

TEST_F(ColladaSkinTest, VcountSharesOutInfluencesInOrderWithoutALimit)
{
    struct Case
    {
        const char* mpName;
        std::string msWeights;
        tPairs mvExpected;
    };
    // In the second case the counts 1, 5 and 2 claim 8 influences, which are the 16 numbers in v:
    // the first pair goes to vertex 0, the next five to vertex 1 and the last two to vertex 2. In
    // the third case vertex 1 takes nothing, so the pair "1 1" belongs to vertex 2.
    const Case vCases[] = {
        {"one then two", "<vcount>1 2</vcount><v>0 0 1 1 2 2</v>", {{{0, 0}}, {{1, 1}, {2, 2}}}},
        {"a fifth influence stays with its vertex",
         "<vcount>1 5 2</vcount><v>0 0 1 0 2 1 0 2 1 1 2 2 0 1 1 2</v>",
         {{{0, 0}}, {{1, 0}, {2, 1}, {0, 2}, {1, 1}, {2, 2}}, {{0, 1}, {1, 2}}}},
        {"a count of 0 gives no influences",
         "<vcount>1 0 1</vcount><v>2 0 1 1</v>",
         {{{2, 0}}, {}, {{1, 1}}}},
    };
    for (const Case& c : vCases)
    {
        tColladaControllerVec vCtrls = ReadControllers(Skin(c.msWeights));
        ASSERT_EQ(vCtrls.size(), 1u) << c.mpName;
        EXPECT_EQ(PairsOf(vCtrls[0]), c.mvExpected) << c.mpName;
    }
    EXPECT_TRUE(mLog.Text().empty()) << mLog.Text();
}

TEST_F(ColladaSkinTest, InfluenceStrideFollowsTheOffsetsOfAllInputs)
{
    // Weight before joint, and a third input that each influence also carries.
    std::string sLib = "<library_controllers><controller id=\"c\"><skin source=\"geom\">"
                       "<source id=\"j\"><Name_array>A B</Name_array></source>"
                       "<source id=\"w\"><float_array count=\"2\">1 0.5</float_array></source>"
                       "<joints><input semantic=\"JOINT\" source=\"#j\"/></joints><vertex_weights>"
                       "<input semantic=\"WEIGHT\" source=\"#w\" offset=\"0\"/>"
                       "<input semantic=\"JOINT\" source=\"#j\" offset=\"1\"/>"
                       "<input semantic=\"OTHER\" source=\"#x\" offset=\"2\"/>"
                       "<vcount>2</vcount><v>1 0 9 0 1 9</v></vertex_weights></skin></controller>"
                       "</library_controllers>";
    // Three inputs at offsets 0 to 2 make each influence three numbers long. "1 0 9" is weight 1,
    // joint 0 and an ignored 9; "0 1 9" is weight 0, joint 1. A fixed stride of two would read the
    // 9 as an index. The skin's source also has no leading "#" here and has to come through
    // unchanged.
    tColladaControllerVec vCtrls = ReadControllers(sLib);
    ASSERT_EQ(vCtrls.size(), 1u);
    EXPECT_EQ(vCtrls[0].msTarget, "geom");
    EXPECT_EQ(PairsOf(vCtrls[0]), (tPairs{{{0, 1}, {1, 0}}}));
    EXPECT_TRUE(mLog.Contains("WARNING: No bind matrix in controller 'c' using identity\n"));
    EXPECT_THAT(vCtrls[0].m_mtxBindShapeMatrix, IsNear(cMatrixf::Identity, 1e-4f));
}

TEST_F(ColladaSkinTest, InverseBindMatricesAreWholeMatricesOfTheCountAndTheText)
{
    // Each value equals its own position in the text, so any matrix element that is checked tells
    // exactly where it was read from.
    std::string s48, s40;
    for (int i = 0; i < 48; ++i)
        s48 += std::to_string(i) + " ";
    for (int i = 0; i < 40; ++i)
        s40 += std::to_string(i) + " ";
    struct Case
    {
        int mlCount;
        std::string msValues;
        size_t mlMatrices;
        bool mbShortWarning;
    };
    // 48 values are three matrices of 16. With 40 there are two, and the 8 left over are dropped
    // without a warning when the count says 40 as well. A count of 48 over 40 values also gives
    // two, but is reported as short.
    const Case vCases[] = {{48, s48, 3, false}, {40, s40, 2, false}, {48, s40, 2, true}};
    for (const Case& c : vCases)
    {
        // A capture for this case alone, so that the check for a missing warning isn't answered by
        // another case.
        vyrtest::LogCapture log;
        std::string sInv = "<source id=\"ib\"><float_array count=\"" + std::to_string(c.mlCount) +
                           "\">" + c.msValues + "</float_array></source>";
        std::string sLib = Skin("<vcount>1</vcount><v>0 0</v>", sInv);
        // Replacing zero characters inserts the text, which puts the matrix input just inside the
        // joints element that Skin() wrote.
        sLib.replace(sLib.find("</joints>"), 0,
                     "<input semantic=\"INV_BIND_MATRIX\" source=\"#ib\"/>");
        tColladaControllerVec vCtrls = ReadControllers(sLib);
        ASSERT_EQ(vCtrls.size(), 1u);
        ASSERT_EQ(vCtrls[0].mvMatrices.size(), c.mlMatrices) << c.msValues;
        // The second matrix starts at value 16, so row 0, column 1 holds 17 and row 3, column 3
        // holds 31.
        EXPECT_FLOAT_EQ(vCtrls[0].mvMatrices[1].m[0][1], 17.0f);
        EXPECT_FLOAT_EQ(vCtrls[0].mvMatrices[1].m[3][3], 31.0f);
        EXPECT_EQ(log.Contains("WARNING: Inverse bind array of controller 'c' is short\n"),
                  c.mbShortWarning);
        // The y move of the bind shape from Skin(), read row by row; the inverse bind matrices
        // must not disturb it.
        EXPECT_FLOAT_EQ(vCtrls[0].m_mtxBindShapeMatrix.m[1][3], 6.0f);
    }
}

TEST_F(ColladaSkinTest, ControllerFaultsGiveTheirMessagesAndKeepWhatWasRead)
{
    // Takes the library by value and cuts the first occurrence of asCut from that copy, so sGood
    // stays whole for the next case. If the text isn't found, the failure names it and erase()
    // then throws out_of_range, so a case can't run on an uncut library unnoticed.
    auto Without = [](std::string asLib, const std::string& asCut)
    {
        size_t lPos = asLib.find(asCut);
        EXPECT_NE(lPos, std::string::npos) << asCut;
        return asLib.erase(lPos, asCut.size());
    };
    const std::string sGood = Skin("<vcount>1 1</vcount><v>0 0 1 1</v>");
    // The skin is empty on purpose: its target "g2" is enough to show that the reader got as far
    // as the second controller.
    const std::string sSecond =
        "<controller id=\"second\"><skin source=\"#g2\"/></controller></library_controllers>";
    // The 22 characters replaced are the closing tag "</library_controllers>", which sSecond
    // brings along again at its own end.
    auto WithSecond = [&](std::string asLib)
    { return asLib.replace(asLib.find("</library_controllers>"), 22, sSecond); };

    struct Case
    {
        const char* mpName;
        std::string msLib;
        const char* mpMessage;
        size_t mlControllers; // a fault that ends the library leaves the second one unread
        // These three counts describe the first controller after its fault: how much had been read
        // before the reader gave up, or what is kept although a part is missing.
        size_t mlJoints;
        size_t mlWeights;
        size_t mlVertices;
    };
    // The rows differ in how far a fault reaches. A missing vcount skips the rest of its
    // controller, so two controllers result and the first keeps its 3 joints and 3 weights.
    // Weights without text end the whole library, so the second controller is absent although the
    // text contains it. A missing WEIGHT offset still leaves one list for each of the 2 vertices.
    const Case vCases[] = {
        {"no skin",
         "<library_controllers><controller id=\"c\"><morph/></controller></library_controllers>",
         "ERROR: No Skin found in controller!\n", 1, 0, 0, 0},
        {"no joints",
         WithSecond(Without(sGood, "<joints><input semantic=\"JOINT\" "
                                   "source=\"#j\"/></joints>")),
         "WARNING: Couldn't find joint element for controller!\n", 2, 0, 0, 0},
        {"no vertex_weights",
         WithSecond(sGood.substr(0, sGood.find("<vertex_weights>")) +
                    "</skin></controller></library_controllers>"),
         "WARNING: Couldn't find vertex_weights element for controller!\n", 2, 0, 0, 0},
        {"joint source without Name_array",
         Without(sGood, "<Name_array count=\"3\">A B C</Name_array>"),
         "WARNING: Couldn't find name array!\n", 1, 0, 3, 2},
        {"Name_array without text", Without(sGood, "A B C"), "ERROR: No joint name data found!\n",
         1, 0, 3, 2},
        {"weights without float_array",
         Without(sGood, "<float_array count=\"3\">1 0.5 0.25</float_array>"),
         "WARNING: Couldn't find name array!\n", 1, 3, 0, 2},
        {"weights without text end the library", WithSecond(Without(sGood, "1 0.5 0.25")),
         "ERROR: No value data found!\n", 1, 3, 0, 0},
        {"no vcount", WithSecond(Without(sGood, "<vcount>1 1</vcount>")),
         "WARNING: Couldn't find vertex_weights vcount element for controller!\n", 2, 3, 3, 0},
        {"no v", WithSecond(Without(sGood, "<v>0 0 1 1</v>")),
         "WARNING: Couldn't find vertex_weights v element for controller!\n", 2, 3, 3, 0},
        {"v without text", WithSecond(Without(sGood, "0 0 1 1")), "ERROR: No value data found!\n",
         2, 3, 3, 0},
        {"fewer influences than vcount", Skin("<vcount>1 3</vcount><v>0 0 1 1 2</v>"),
         "WARNING: Controller 'c' has fewer influences than its vcount lists\n", 1, 3, 3, 2},
        {"more influences than vcount", Skin("<vcount>1</vcount><v>0 0 1 1</v>"),
         "WARNING: Controller 'c' has more influences than its vcount lists\n", 1, 3, 3, 1},
        {"no WEIGHT offset", Without(sGood, " offset=\"1\""),
         "WARNING: Controller 'c' lacks the JOINT or WEIGHT offset, no weights read\n", 1, 3, 3, 2},
        {"short bind shape matrix", Without(sGood, " 0 0 1 7 0 0 0 1"),
         "WARNING: Bind matrix in controller 'c' is short, using identity\n", 1, 3, 3, 2},
        {"largest Name_array count: nothing is sized from it",
         std::string(sGood).replace(sGood.find("count=\"3\">A"), 9, "count=\"2147483647\""),
         "WARNING: Name array of controller 'c' holds 3 names, its count says 2147483647\n", 1, 3,
         3, 2},
    };
    for (const Case& c : vCases)
    {
        // Several cases expect the same message, so each one needs a capture of its own to prove
        // that it logged the message itself.
        vyrtest::LogCapture log;
        tColladaControllerVec vCtrls = ReadControllers(c.msLib);
        EXPECT_TRUE(log.Contains(c.mpMessage)) << c.mpName << "\n" << log.Text();
        // Has to stop the test on a mismatch, because the lines below index the vector.
        ASSERT_EQ(vCtrls.size(), c.mlControllers) << c.mpName;
        const cColladaController& ctrl = vCtrls[0];
        EXPECT_EQ(ctrl.msId, "c") << c.mpName;
        EXPECT_EQ(ctrl.mvJoints.size(), c.mlJoints) << c.mpName;
        EXPECT_EQ(ctrl.mvWeights.size(), c.mlWeights) << c.mpName;
        EXPECT_EQ(ctrl.mvPairs.size(), c.mlVertices) << c.mpName;
        if (c.mlControllers == 2)
        {
            EXPECT_EQ(vCtrls[1].msTarget, "g2") << c.mpName;
        }
    }
    // The influences that exist are kept, in range of what "v" holds.
    tColladaControllerVec vShort = ReadControllers(Skin("<vcount>1 3</vcount><v>0 0 1 1 2</v>"));
    // v holds two and a half pairs for the four influences that vcount lists. Vertex 0 gets the
    // first pair, vertex 1 gets the second, and the lone joint index 2 at the end has no weight
    // and is dropped.
    EXPECT_EQ(PairsOf(vShort[0]), (tPairs{{{0, 0}}, {{1, 1}}}));
}

//------------------------------------------------------------------
// Skeleton

TEST_F(ColladaSkinTest, BonesComeOnlyFromJointNodesAndTheWalkStopsAtOtherNodes)
{
    std::unique_ptr<Doc> pDoc = Doc::FromText(
        "<visual_scene>"
        "<node id=\"a\" sid=\"A\" type=\"JOINT\"><translate>0 1 0</translate>"
        "<node id=\"b\" sid=\"B\" type=\"JOINT\"><translate>2 0 0</translate></node>"
        "<node id=\"plain\"><node id=\"hidden\" sid=\"H\" type=\"JOINT\"/></node></node>"
        "<node id=\"mesh\"><node id=\"under\" sid=\"U\" type=\"JOINT\"/></node>"
        "</visual_scene>");
    // The root element is itself the visual scene in this text, so no library has to be looked up.
    Scene scene(mLoader, pDoc->Root());
    cSkeleton skeleton;
    for (cColladaNode* pNode : scene.mScene.mRoot.mlstChildren)
        mLoader.CreateSkeletonBone(pNode, skeleton.GetRootBone());

    // Only a and b count; the skeleton's root bone is not included. The joints "hidden" and
    // "under" are real joint nodes, but each sits below a node that is not one and is therefore
    // not reached.
    ASSERT_EQ(skeleton.GetBoneNum(), 2);
    cBone* pA = skeleton.GetBoneByName("a");
    cBone* pB = skeleton.GetBoneBySid("B");
    ASSERT_TRUE(pA && pB);
    EXPECT_EQ(pA->GetSid(), "A");
    EXPECT_EQ(pB->GetParent(), pA);
    EXPECT_EQ(pA->GetParent(), skeleton.GetRootBone());
    // The world position adds up along the chain: (0, 1, 0) from a and (2, 0, 0) from b give (2,
    // 1, 0).
    EXPECT_THAT(pB->GetWorldTransform(), IsNear(cMath::MatrixTranslate(cVector3f(2, 1, 0)), 1e-4f));
}

TEST_F(ColladaSkinTest, BindPoseWorldMatricesBecomeLocalToTheParentBone)
{
    // Marked bones hold world matrices; an unmarked bone in between passes its world on.
    cSkeleton skeleton;
    cBone* pParent = skeleton.GetRootBone()->CreateChildBone("parent", "P");
    pParent->SetTransform(cMath::MatrixTranslate(cVector3f(0, 2, 0)));
    cBone* pBone = pParent->CreateChildBone("bone", "B");
    pBone->SetTransform(cMath::MatrixTranslate(cVector3f(0, 3, 0)));
    // The value 1 marks a bone whose transform is a world bind matrix and still has to be made
    // local. Bones without the mark are already local to their parent.
    pBone->SetValue(1);
    cBone* pPlain = pBone->CreateChildBone("plain", "N");
    pPlain->SetTransform(cMath::MatrixTranslate(cVector3f(1, 0, 0)));
    cBone* pLeaf = pPlain->CreateChildBone("leaf", "L");
    pLeaf->SetTransform(cMath::MatrixTranslate(cVector3f(1, 5, 0)));
    pLeaf->SetValue(1);

    // Starts with identity as the world above "parent". Each marked bone is measured against the
    // world handed down to it: bone at height 3 under a parent at height 2 becomes a local lift of
    // 1.
    mLoader.CalcLocalMatrixAfterControllerBindMatrixRec(pParent, cMatrixf::Identity, 0);

    EXPECT_THAT(pParent->GetLocalTransform(),
                IsNear(cMath::MatrixTranslate(cVector3f(0, 2, 0)), 1e-4f));
    EXPECT_THAT(pBone->GetLocalTransform(),
                IsNear(cMath::MatrixTranslate(cVector3f(0, 1, 0)), 1e-4f));
    EXPECT_THAT(pPlain->GetLocalTransform(),
                IsNear(cMath::MatrixTranslate(cVector3f(1, 0, 0)), 1e-4f));
    // The plain bone's world is (1, 3, 0): measured from the bone's bind world, not from (0, 2).
    EXPECT_THAT(pLeaf->GetLocalTransform(),
                IsNear(cMath::MatrixTranslate(cVector3f(0, 2, 0)), 1e-4f));
    // Guards the round trip: the local matrices multiplied back together must give the world
    // matrix that was put in.
    EXPECT_THAT(pLeaf->GetWorldTransform(),
                IsNear(cMath::MatrixTranslate(cVector3f(1, 5, 0)), 1e-4f));
}

TEST_F(ColladaSkinTest, WalkerSkeletonTakesItsBindPoseFromTheInverseBindMatrices)
{
    std::unique_ptr<Doc> pDoc = Doc::FromModel("test/models/test_skinned.dae");
    tColladaControllerVec vCtrls;
    mLoader.LoadControllers(pDoc->Library("library_controllers"), vCtrls, nullptr);
    Scene scene(mLoader, pDoc->Library("library_visual_scenes")->FirstChildElement());
    // The caller owns the skeleton that the loader creates.
    std::unique_ptr<cSkeleton> pSkeleton(
        mLoader.CreateSkeletonFromControllers(vCtrls, scene.mScene, false));

    ASSERT_EQ(pSkeleton->GetBoneNum(), 4);
    for (size_t j = 0; j < vCtrls[0].mvJoints.size(); ++j)
    {
        // A controller names its joints by sid, such as "Body", while a bone's name is the id of
        // its node, such as "joint-Body". Each has its own lookup.
        cBone* pBone = pSkeleton->GetBoneBySid(vCtrls[0].mvJoints[j]);
        ASSERT_NE(pBone, nullptr) << vCtrls[0].mvJoints[j];
        EXPECT_EQ(pBone->GetValue(), 1);
        // An inverse bind matrix leads from model space into the bone, so its inverse is the
        // bone's world matrix in the bind pose. Joint j and matrix j belong together by position.
        EXPECT_THAT(pBone->GetWorldTransform(),
                    IsNear(cMath::MatrixInverse(vCtrls[0].mvMatrices[j]), 1e-4f))
            << pBone->GetName();
    }
    // The Body is turned 90 degrees about y; its Head child is then only lifted.
    EXPECT_THAT(pSkeleton->GetBoneByName("joint-Body")->GetLocalTransform(),
                IsNear(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 1.2f, 0)),
                                        cMath::MatrixRotateY(cMath::ToRad(90))),
                       1e-4f));
    EXPECT_THAT(pSkeleton->GetBoneByName("joint-Head")->GetLocalTransform(),
                IsNear(cMath::MatrixTranslate(cVector3f(0, 0.45f, 0)), 1e-4f));
    EXPECT_TRUE(mLog.Text().empty()) << mLog.Text();

    // A joint no bone has is logged; the mesh and the animation loader word it apart.
    vCtrls[0].mvJoints.push_back("Tail");
    for (bool bAnim : {false, true})
    {
        vyrtest::LogCapture log;
        // A missing bone is only logged, and whatever skeleton comes back belongs to the caller,
        // so it is deleted at once.
        delete mLoader.CreateSkeletonFromControllers(vCtrls, scene.mScene, bAnim);
        // The line break is part of both texts. Without it the wording that lacks the full stop
        // would also match the other one, and the two could not be told apart.
        EXPECT_TRUE(
            log.Contains(bAnim ? "Bone 'Tail' does not exist.\n" : "Bone 'Tail' does not exist\n"))
            << log.Text();
    }
}

TEST_F(ColladaSkinTest, BonePairsGoToEveryOutputVertexAndUnresolvablePairsAreDropped)
{
    cSkeleton skeleton;
    skeleton.GetRootBone()->CreateChildBone("a", "A");
    skeleton.GetRootBone()->CreateChildBone("b", "B");

    cColladaController ctrl;
    ctrl.msId = "c";
    // The joints are listed in another order than the bones, so a joint index used directly as a
    // bone index would fail: joint 0 is "B", which is bone 1, and joint 2 is "A", which is bone 0.
    ctrl.mvJoints = {"B", "Ghost", "A"};
    ctrl.mvWeights = {0.75f, 0.25f};
    ctrl.mvPairs.resize(3);
    ctrl.mvPairs[0] = {cColladaJointPair(0, 0), cColladaJointPair(1, 1)};
    // Only the first pair can be resolved. Joint 3 is past the three names and weight 2 is past
    // the two weights.
    ctrl.mvPairs[1] = {cColladaJointPair(2, 1), cColladaJointPair(3, 0), cColladaJointPair(0, 2)};
    ctrl.mvPairs[2] = {cColladaJointPair(1, 0)};

    cColladaGeometry geom;
    geom.mvExtraVtxVec.resize(2); // position 2 has no vertices: its pairs name nothing
    // The last number is the index of the output vertex. Position 0 was split into vertices 4 and
    // 7, so both must receive its influences.
    geom.mvExtraVtxVec[0] = {cColladaExtraVtx(0, 0, 0, 4), cColladaExtraVtx(0, 1, 1, 7)};
    geom.mvExtraVtxVec[1] = {cColladaExtraVtx(1, 0, 0, 5)};

    cSubMesh subMesh("sub", nullptr);
    mLoader.AddControllerBonePairs(&subMesh, ctrl, geom, &skeleton);

    std::vector<std::tuple<int, int, float>> vPairs;
    for (int i = 0; i < subMesh.GetVertexBonePairNum(); ++i)
    {
        const cVertexBonePair* pPair = subMesh.GetVertexBonePair(i);
        vPairs.emplace_back(pPair->vtxIdx, pPair->boneIdx, pPair->weight);
    }
    // Pair (0, 0) is joint "B" at 0.75 and goes to vertices 4 and 7; pair (2, 1) is joint "A" at
    // 0.25 and goes to vertex 5. The weights that remain are not scaled up to 1 at this stage.
    const std::vector<std::tuple<int, int, float>> vExpected = {
        {4, 1, 0.75f}, {7, 1, 0.75f}, {5, 0, 0.25f}};
    EXPECT_EQ(vPairs, vExpected);
    EXPECT_TRUE(mLog.Contains(
        "WARNING: Joint 'Ghost' of controller 'c' has no bone, its weights are dropped\n"));
    EXPECT_TRUE(mLog.Contains("WARNING: Controller 'c' has a joint or weight index out of "
                              "range, its weight is dropped\n"));
    // Once per joint, not once per vertex.
    const std::string sLog = mLog.Text();
    // Vertices 0 and 2 both refer to the missing joint. Equal first and last positions mean that
    // its name occurs once, as the check above has shown that it does occur.
    EXPECT_EQ(sLog.find("Ghost"), sLog.rfind("Ghost"));
}

//------------------------------------------------------------------
// Animations

namespace
{
    // One "animation" element with one sampler on one channel target.
    std::string Anim(const std::string& asId, const std::string& asTarget,
                     const std::string& asTimes, const std::string& asValues)
    {
        // The ids follow from asId: "a" gives the sources "a-in", "a-out" and "a-interp" and the
        // sampler "a-s". Tests check for these ids or replace them, so they are part of the
        // contract. No stride is written; how many values belong to a time follows from the
        // target, three for "translate" and one for "translate.Y" or "rotateX.ANGLE".
        return "<animation id=\"" + asId +
               "\">"
               "<source id=\"" +
               asId + "-in\"><float_array>" + asTimes +
               "</float_array></source>"
               "<source id=\"" +
               asId + "-out\"><float_array>" + asValues +
               "</float_array>"
               "</source><source id=\"" +
               asId +
               "-interp\"><Name_array>LINEAR</Name_array></source>"
               "<sampler id=\"" +
               asId + "-s\"><input semantic=\"INPUT\" source=\"#" + asId +
               "-in\"/><input semantic=\"OUTPUT\" source=\"#" + asId +
               "-out\"/>"
               "<input semantic=\"INTERPOLATION\" source=\"#" +
               asId +
               "-interp\"/></sampler>"
               "<channel source=\"#" +
               asId + "-s\" target=\"" + asTarget + "\"/></animation>";
    }

    // The rest pose that the animation tests measure against: moved to (1, 2, 3) and turned 90
    // degrees about y. A turn other than zero matters, as mistakes in removing the rest rotation
    // would not show with identity.
    const char* kNode = "<node id=\"n-id\" name=\"n\" sid=\"N\" type=\"JOINT\">"
                        "<translate sid=\"translate\">1 2 3</translate>"
                        "<rotate sid=\"rotateZ\">0 0 1 0</rotate>"
                        "<rotate sid=\"rotateY\">0 1 0 90</rotate>"
                        "<rotate sid=\"rotateX\">1 0 0 0</rotate>"
                        "<scale sid=\"scale\">1 1 1</scale></node>";

    // Multiplies in the order in which the node lists its transforms, so the x turn acts on a
    // point first and the move last. The z turn is left out because it is zero in all the nodes
    // tested.
    cMatrixf NodePose(const cVector3f& avTrans, float afY, float afX)
    {
        return cMath::MatrixMul(cMath::MatrixTranslate(avTrans),
                                cMath::MatrixMul(cMath::MatrixRotateY(cMath::ToRad(afY)),
                                                 cMath::MatrixRotateX(cMath::ToRad(afX))));
    }

    class ColladaAnimTest : public ColladaSkinTest
    {
    protected:
        ColladaAnimTest() : mAnimation("anim", L"anim.dae", "anim.dae") {}
        // The scene lists node records by plain pointer and doesn't free them itself, as the
        // deletion here and in Scene shows.
        ~ColladaAnimTest() override { STLDeleteAll(mScene.mlstNodes); }

        // Reads the nodes and animations; with abSkeleton the nodes' joints become bones posed
        // as in the scene.
        void Read(const std::string& asNodes, const std::string& asAnims, bool abSkeleton)
        {
            // Read() empties neither mScene nor mvAnims, so a test that calls it more than once
            // has to clear them first.
            mpDoc = Doc::FromText("<COLLADA><visual_scene>" + asNodes +
                                  "</visual_scene><library_animations>" + asAnims +
                                  "</library_animations></COLLADA>");
            for (TiXmlElement* pNode = pDoc()->Library("visual_scene")->FirstChildElement("node");
                 pNode; pNode = pNode->NextSiblingElement("node"))
                mLoader.LoadColladaScene(pNode, &mScene.mRoot, &mScene, nullptr);
            mLoader.LoadAnimations(pDoc()->Library("library_animations"), mvAnims);
            // Without abSkeleton the pointer is left as it is: null until a first Read() has made
            // a skeleton, and the earlier one afterwards.
            if (abSkeleton)
            {
                mpSkeleton.reset(new cSkeleton());
                for (cColladaNode* pNode : mScene.mRoot.mlstChildren)
                    mLoader.CreateSkeletonBone(pNode, mpSkeleton->GetRootBone());
            }
        }
        Doc* pDoc() { return mpDoc.get(); }

        cAnimationTrack* Track(size_t alRecord = 0)
        {
            // An ASSERT can't be used in a function that returns a value, so the range is checked
            // again below and null is returned for the caller's own ASSERT to stop on.
            EXPECT_LT(alRecord, mvAnims.size());
            if (alRecord >= mvAnims.size())
                return nullptr;
            // With a null skeleton the keys hold the node's full pose; with one they are relative
            // to the bone. A track that is made also counts in mAnimation, so the tests do not
            // delete it.
            return mLoader.CreateAnimTrack(&mAnimation, mpSkeleton.get(), mvAnims[alRecord],
                                           &mScene);
        }

        std::unique_ptr<Doc> mpDoc;
        cColladaScene mScene;
        tColladaAnimationVec mvAnims;
        std::unique_ptr<cSkeleton> mpSkeleton;
        cAnimation mAnimation;
    };
} // namespace

TEST_F(ColladaAnimTest, ElementsOfOneNodeMergeAndSamplersLearnTheirTarget)
{
    Read(kNode,
         Anim("a1", "n-id/translate", "0 1", "0 0 0 1 1 1") +
             Anim("a2", "n-id/rotateX.ANGLE", "0", "5") + Anim("b", "other/translate", "0", "0") +
             "<animation id=\"empty\"><source id=\"x\"/></animation>",
         false);
    // An animation without a channel has no target node. It is reported and gets no record, so two
    // records remain for the four elements.
    EXPECT_TRUE(mLog.Contains("WARNING: Animation missing channel!\n"));
    ASSERT_EQ(mvAnims.size(), 2u);
    const cColladaAnimation& anim = mvAnims[0];
    EXPECT_EQ(anim.msTargetNode, "n-id");
    // Merging keeps one record for each target node, and the id is that of the element merged
    // last.
    EXPECT_EQ(anim.msId, "a2");
    ASSERT_EQ(anim.mvChannels.size(), 2u);
    EXPECT_EQ(anim.mvChannels[1].msTarget, "n-id/rotateX.ANGLE");
    EXPECT_EQ(anim.mvChannels[1].msSource, "a2-s");
    ASSERT_EQ(anim.mvSamplers.size(), 2u);
    EXPECT_EQ(anim.mvSamplers[0].msTimeArray, "a1-in");
    EXPECT_EQ(anim.mvSamplers[0].msValueArray, "a1-out");
    // A sampler doesn't name what it moves; it gets the target from the channel whose source is
    // that sampler.
    EXPECT_EQ(anim.mvSamplers[1].msTarget, "n-id/rotateX.ANGLE");
    // Two elements with three sources each, appended in document order: index 1 is "a1-out" and
    // index 2 is "a1-interp".
    ASSERT_EQ(anim.mvSources.size(), 6u);
    EXPECT_EQ(anim.mvSources[1].mvValues, (tFloatVec{0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(anim.mvSources[2].mvValues.empty()); // the interpolation names
    EXPECT_EQ(mvAnims[1].msTargetNode, "other");
}

TEST_F(ColladaAnimTest, ChannelsShareTheirKeyTimesAndFillTheGapsOfEachOther)
{
    // translate: 0 1 2 3; rotateY: a single key at 0.5; rotateX: 0 and 2.
    Read(kNode,
         Anim("t", "n-id/translate", "0 1 2 3", "0 0 0 10 10 10 20 20 20 30 30 30") +
             Anim("y", "n-id/rotateY.ANGLE", "0.5", "30") +
             Anim("x", "n-id/rotateX.ANGLE", "0 2", "0 40"),
         false);
    cAnimationTrack* pTrack = Track();
    ASSERT_NE(pTrack, nullptr);
    EXPECT_EQ(pTrack->GetName(), "n-id");
    EXPECT_EQ(pTrack->GetTransformFlags(), 3u);
    struct Key
    {
        float mfTime;
        float mfTrans;
        float mfY;
        float mfX;
    };
    // The single y key holds for every time; x is mixed between 0 and 2 and kept after 2.
    const Key vKeys[] = {
        {0, 0, 30, 0}, {0.5f, 5, 30, 10}, {1, 10, 30, 20}, {2, 20, 30, 40}, {3, 30, 30, 40}};
    // The times 0 1 2 3, 0.5 and 0 2 unite into five keys, with the shared 0 and 2 kept once. At
    // 0.5 the translation is halfway from 0 to 10, and the x angle is a quarter of the way from 0
    // to 40, which gives 10.
    ASSERT_EQ(pTrack->GetKeyFrameNum(), 5);
    for (int i = 0; i < 5; ++i)
    {
        const cKeyFrame* pKey = pTrack->GetKeyFrame(i);
        const Key& k = vKeys[i];
        EXPECT_FLOAT_EQ(pKey->time, k.mfTime);
        // No skeleton was made, so rotation and translation can be compared with the node's pose
        // directly, without PoseOf().
        cMatrixf mtxPose = cMath::MatrixQuaternion(pKey->rotation);
        mtxPose.SetTranslation(pKey->trans);
        EXPECT_THAT(mtxPose, IsNear(NodePose(cVector3f(k.mfTrans), k.mfY, k.mfX), 1e-4f))
            << "key " + std::to_string(i);
    }
    EXPECT_TRUE(mLog.Text().empty()) << mLog.Text();
}

TEST_F(ColladaAnimTest, MemberChannelsMoveOnlyTheirComponentAndKeysAreRelativeToTheBone)
{
    // The bone's rest pose is the node's: translation (1, 2, 3), 90 degrees about y.
    Read(kNode,
         Anim("ty", "n-id/translate.Y", "0 1", "5 7") + Anim("tx", "n-id/translate.X", "0", "-4"),
         true);
    // Must be set before Track() is called, since the start time is subtracted as the track is
    // built: keys at 0 and 1 come out at -0.5 and 0.5.
    mScene.mfStartTime = 0.5f;
    cAnimationTrack* pTrack = Track();
    ASSERT_NE(pTrack, nullptr);
    ASSERT_EQ(pTrack->GetKeyFrameNum(), 2);
    cBone* pBone = mpSkeleton->GetBoneByName("n-id");
    const float vY[] = {5, 7};
    for (int i = 0; i < 2; ++i)
    {
        const cKeyFrame* pKey = pTrack->GetKeyFrame(i);
        EXPECT_FLOAT_EQ(pKey->time, i - 0.5f);
        // y from its channel, x from the other, z at rest; the bone's rest is taken out.
        EXPECT_NEAR(pKey->trans.x, -4 - 1, 1e-5f);
        // The document's y values are 5 and 7 and the bone rests at 2, so the keys hold 3 and 5.
        // The x channel has a single key, which is held for the second time as well.
        EXPECT_NEAR(pKey->trans.y, vY[i] - 2, 1e-5f);
        EXPECT_NEAR(pKey->trans.z, 0, 1e-5f);
        EXPECT_THAT(PoseOf(pBone->GetLocalTransform(), *pKey),
                    IsNear(NodePose(cVector3f(-4, vY[i], 3), 90, 0), 1e-4f));
    }
}

TEST_F(ColladaAnimTest, UnusedChannelsGiveTheRestPose)
{
    const std::string sAnims =
        Anim("s", "n-id/scale", "0 1", "1 1 1 2 2 2") + Anim("m", "n-id/matrix", "0", "1");
    // The order matters: the first pass needs mpSkeleton still null, because Read() does not reset
    // it.
    for (bool bSkeleton : {false, true})
    {
        mvAnims.clear();
        STLDeleteAll(mScene.mlstNodes);
        // The child list still points at the nodes just deleted. If it weren't emptied, building
        // the skeleton would walk freed records.
        mScene.mRoot.mlstChildren.clear();
        Read(kNode, sAnims, bSkeleton);
        cAnimationTrack* pTrack = Track();
        ASSERT_NE(pTrack, nullptr);
        // The scale and matrix channels change nothing in the pose, but the times 0 and 1 still
        // produce keys.
        ASSERT_EQ(pTrack->GetKeyFrameNum(), 2);
        for (int i = 0; i < 2; ++i)
        {
            const cKeyFrame* pKey = pTrack->GetKeyFrame(i);
            const cMatrixf mtxRest = NodePose(cVector3f(1, 2, 3), 90, 0);
            if (bSkeleton)
            {
                EXPECT_THAT(PoseOf(mpSkeleton->GetBoneByName("n-id")->GetLocalTransform(), *pKey),
                            IsNear(mtxRest, 1e-4f));
            }
            else
            {
                cMatrixf mtxPose = cMath::MatrixQuaternion(pKey->rotation);
                mtxPose.SetTranslation(pKey->trans);
                EXPECT_THAT(mtxPose, IsNear(mtxRest, 1e-4f));
            }
        }
    }
}

TEST_F(ColladaAnimTest, AnimatedAxisOfANonIdentityBindRotationIsNotRotatedTwice)
{
    // The bind pose already turns 90 degrees about y; the keys turn the same axis to 90 and 120.
    Read(kNode, Anim("y", "n-id/rotateY.ANGLE", "0 1", "90 120"), true);
    cAnimationTrack* pTrack = Track();
    ASSERT_NE(pTrack, nullptr);
    cBone* pBone = mpSkeleton->GetBoneByName("n-id");
    // The first key equals the rest turn, so its own rotation must be none. The second has to hold
    // only the remaining 30 degrees, since 90 from the bone and 30 from the key make 120. A key
    // that kept the full angle would pose the bone at 210.
    const float vAngles[] = {90, 120};
    for (int i = 0; i < 2; ++i)
        EXPECT_THAT(PoseOf(pBone->GetLocalTransform(), *pTrack->GetKeyFrame(i)),
                    IsNear(NodePose(cVector3f(1, 2, 3), vAngles[i], 0), 1e-4f))
            << "key " + std::to_string(i);
}

TEST_F(ColladaAnimTest, TrackFaultsReturnNullWithTheirErrorAndLeaveTheAnimationAlone)
{
    struct Case
    {
        const char* mpName;
        std::string msAnims;
        bool mbSkeleton;
        const char* mpMessage;
    };
    std::string sNoTime = Anim("a", "n-id/translate", "0", "0 0 0");
    // "#a-in" is also the start of "#a-interp". find() returns the first match, which is the INPUT
    // reference because Anim() writes it before the interpolation.
    sNoTime.replace(sNoTime.find("#a-in"), 5, "#nowhere");
    std::string sNoValue = Anim("a", "n-id/translate", "0", "0 0 0");
    sNoValue.replace(sNoValue.find("#a-out"), 6, "#nowhere");
    // Without the joint type this node is found in the scene but gets no bone, so the case gets
    // past the node lookup and fails at the bone.
    const std::string sJointless =
        "<node id=\"free\" name=\"free\"><translate sid=\"translate\">0 0 0</translate></node>";
    const Case vCases[] = {
        {"no node", Anim("a", "ghost/translate", "0", "0 0 0"), false,
         "ERROR: Couldn't find node 'ghost' for animation id 'a'\n"},
        {"no bone", Anim("a", "free/translate", "0", "0 0 0"), true,
         "ERROR: Couldn't find bone 'free'\n"},
        {"no time array", sNoTime, false, "ERROR: Time array not found in sampler 'a-s'!\n"},
        {"no value array", sNoValue, false, "ERROR: Value array not found!\n"},
    };
    for (const Case& c : vCases)
    {
        vyrtest::LogCapture log;
        // Track() takes record 0, so records left from the previous case would be tested in place
        // of the new ones.
        mvAnims.clear();
        STLDeleteAll(mScene.mlstNodes);
        mScene.mRoot.mlstChildren.clear();
        Read(std::string(kNode) + sJointless, c.msAnims, c.mbSkeleton);
        // A node that is no joint gives no bone.
        if (c.mbSkeleton)
        {
            ASSERT_EQ(mpSkeleton->GetBoneNum(), 1);
        }
        EXPECT_EQ(Track(), nullptr) << c.mpName;
        // The same mAnimation serves all the cases, so a track left behind by one failure would
        // also show in those after it.
        EXPECT_EQ(mAnimation.GetTrackNum(), 0) << c.mpName;
        EXPECT_TRUE(log.Contains(c.mpMessage)) << c.mpName << "\n" << log.Text();
    }
}

TEST_F(ColladaAnimTest, ValueArraysShorterThanTheirTimesAreSkipped)
{
    Read(kNode,
         Anim("t", "n-id/translate", "0 1", "9 9 9") + Anim("x", "n-id/rotateX.ANGLE", "0 1", "10"),
         false);
    // Two times need six translate values and two angles, but the arrays hold three and one. The
    // whole channel is dropped instead of using the part that is there.
    cAnimationTrack* pTrack = Track();
    ASSERT_NE(pTrack, nullptr);
    EXPECT_TRUE(mLog.Contains(
        "WARNING: Value array of sampler 't-s' is shorter than its times, skipped\n"));
    EXPECT_TRUE(mLog.Contains(
        "WARNING: Value array of sampler 'x-s' is shorter than its times, skipped\n"));
    // The times of skipped channels still count, so both keys exist and the one checked falls back
    // to the node's rest pose. Neither the 9s nor the 10 degrees may show in it.
    ASSERT_EQ(pTrack->GetKeyFrameNum(), 2);
    cMatrixf mtxPose = cMath::MatrixQuaternion(pTrack->GetKeyFrame(1)->rotation);
    mtxPose.SetTranslation(pTrack->GetKeyFrame(1)->trans);
    EXPECT_THAT(mtxPose, IsNear(NodePose(cVector3f(1, 2, 3), 90, 0), 1e-4f));
}

TEST_F(ColladaAnimTest, WalkerBodyWithABindRotationPosesAsTheDocumentSays)
{
    std::unique_ptr<Doc> pDoc = Doc::FromModel("test/models/test_skinned.dae");
    tColladaControllerVec vCtrls;
    mLoader.LoadControllers(pDoc->Library("library_controllers"), vCtrls, nullptr);
    Scene scene(mLoader, pDoc->Library("library_visual_scenes")->FirstChildElement());
    mLoader.LoadAnimations(pDoc->Library("library_animations"), mvAnims);
    // The bones take their rest from the inverse bind matrices here, not from the scene as in
    // Read(). The keys made below must be relative to that bind pose.
    std::unique_ptr<cSkeleton> pSkeleton(
        mLoader.CreateSkeletonFromControllers(vCtrls, scene.mScene, false));
    ASSERT_EQ(mvAnims.size(), 3u);

    // Body: translate keys at every quarter, rotateX keys 0 5 0 at 0, 0.5 and 1.
    struct Pose
    {
        float mfY;
        float mfAngleX;
    };
    // The x angle has keys only at 0, 0.5 and 1, so the quarters between are mixed: halfway from 0
    // to 5 is 2.5. The height has its own key at each quarter.
    const Pose vBody[] = {{1.2f, 0}, {1.25f, 2.5f}, {1.2f, 5}, {1.25f, 2.5f}, {1.2f, 0}};
    const Pose vLegL[] = {{0.8f, 0}, {0.8f, 30}, {0.8f, 0}, {0.8f, -30}, {0.8f, 0}};
    for (cColladaAnimation& anim : mvAnims)
    {
        cAnimationTrack* pTrack =
            mLoader.CreateAnimTrack(&mAnimation, pSkeleton.get(), anim, &scene.mScene);
        ASSERT_NE(pTrack, nullptr) << anim.msTargetNode;
        ASSERT_EQ(pTrack->GetKeyFrameNum(), 5) << anim.msTargetNode;
        cBone* pBone = pSkeleton->GetBoneByName(anim.msTargetNode);
        for (int i = 0; i < 5; ++i)
        {
            const cKeyFrame& key = *pTrack->GetKeyFrame(i);
            EXPECT_FLOAT_EQ(key.time, i * 0.25f);
            // The Body keeps its 90 degree turn about y in every key. The final branch serves the
            // right leg, which mirrors the left: its x position and its swing angles have the
            // opposite sign.
            cMatrixf mtxExpected;
            if (anim.msTargetNode == "joint-Body")
                mtxExpected = NodePose(cVector3f(0, vBody[i].mfY, 0), 90, vBody[i].mfAngleX);
            else if (anim.msTargetNode == "joint-LegL")
                mtxExpected = NodePose(cVector3f(-0.15f, vLegL[i].mfY, 0), 0, vLegL[i].mfAngleX);
            else
                mtxExpected = NodePose(cVector3f(0.15f, vLegL[i].mfY, 0), 0, -vLegL[i].mfAngleX);
            EXPECT_THAT(PoseOf(pBone->GetLocalTransform(), key), IsNear(mtxExpected, 1e-4f))
                << anim.msTargetNode + " key " + std::to_string(i);
        }
    }
    // Each of the three records has added exactly one track to the shared animation.
    EXPECT_EQ(mAnimation.GetTrackNum(), 3);
    EXPECT_TRUE(mLog.Text().empty()) << mLog.Text();
}
