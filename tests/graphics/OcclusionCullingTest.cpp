// Occlusion culling over the box trees with real queries under Xvfb: what a wall hides leaves
// the render list once the queries have seen it, comes back when it is in sight again, and
// with nothing hidden the result equals frustum culling.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "LogCapture.h"
#include "OcclusionCullingTestScene.h"

using namespace vyr;
using vyrtest::cBoxObject;
using vyrtest::cPlainType;
namespace px = vyrtest::pixels;

namespace
{
    class OcclusionCullingTest : public vyrtest::OcclusionScene
    {
    protected:
        // The samples the last logged query of a node found.
        static int LoggedSamples(const std::string& asLog, const void* apNode)
        {
            const std::regex pattern("CHC: Fetching query -?\\d+ on node: " +
                                     std::to_string(NodeId(apNode)) + ", samples: (\\d+)");
            int lSamples = -1;
            for (std::sregex_iterator it(asLog.begin(), asLog.end(), pattern), end; it != end; ++it)
                lSamples = std::stoi((*it)[1]);
            return lSamples;
        }

        std::set<iRenderable*> ListedSet() const
        {
            const tRenderableVec& v = mSettings.mpRenderList->GetSolidObjects();
            return std::set<iRenderable*>(v.begin(), v.end());
        }
    };
} // namespace

TEST_F(OcclusionCullingTest, BoxBehindAWallLeavesTheListOnceItsQueriesHaveSeenTheWall)
{
    BuildWallScene();
    EXPECT_NEAR(4.0f, mpWall->GetBoundingVolume()->GetSize().x, 1e-4f);
    // Culling works per node: the hidden box must sit in a node of its own.
    ASSERT_NE(nullptr, mpHidden->mpRenderContainerNode);
    ASSERT_EQ(1, mpHidden->mpRenderContainerNode->GetObjectNum());
    ASSERT_NE(mpHidden->mpRenderContainerNode, mpWall->mpRenderContainerNode);

    // The first frames know nothing yet; from then on the wall's depth hides the box.
    DrawFrames(2);
    for (int lFrame = 3; lFrame <= 4; ++lFrame)
    {
        vyrtest::LogCapture log;
        mSettings.mbLog = lFrame == 4;
        Draw(mpRenderer.get());
        EXPECT_FALSE(Listed(mpHidden)) << "frame " << lFrame;
        EXPECT_TRUE(Listed(mpWall)) << "frame " << lFrame;
        EXPECT_TRUE(Listed(mpBeside)) << "frame " << lFrame;
        if (lFrame == 4)
        {
            const int lSamples = LoggedSamples(log.Text(), mpHidden->mpRenderContainerNode);
            EXPECT_GE(lSamples, 0) << "the hidden node was tested";
            EXPECT_LE(lSamples, mSettings.mlMinVisibleSamples);
            EXPECT_TRUE(log.Contains("CHC: Skipping node " +
                                     std::to_string(NodeId(mpHidden->mpRenderContainerNode))));
        }
        mSettings.mbLog = false;
    }
    EXPECT_GT(mSettings.mlRenderedNodeBoxCount, 0);
    EXPECT_EQ(px::kGreen, PixelAt(cVector3f(0, 0, 0.1f)));
    EXPECT_EQ(px::kRed, PixelAt(kBesidePos + cVector3f(0, 0, 0.5f)));

    // Without occlusion culling everything in the frustum is listed.
    mSettings.mbUseOcclusionCulling = false;
    Draw(mpRenderer.get());
    EXPECT_EQ((std::set<iRenderable*>{mpWall, mpHidden, mpBeside}), ListedSet());
    EXPECT_EQ(px::kGreen, PixelAt(cVector3f(0, 0, 0.1f)));
}

TEST_F(OcclusionCullingTest, LeafSeenLastFrameIsDrawnWhileItsQueryRunsAndDroppedTheFrameAfter)
{
    BuildWallScene();
    mpWall->SetVisible(false);
    DrawFrames(2);
    ASSERT_TRUE(Listed(mpHidden));

    mpWall->SetVisible(true);
    Draw(mpRenderer.get());
    EXPECT_TRUE(Listed(mpHidden)) << "visible last frame: drawn without waiting";
    Draw(mpRenderer.get());
    EXPECT_FALSE(Listed(mpHidden)) << "its query found the wall in front";
}

TEST_F(OcclusionCullingTest, HiddenNodeComesBackTheFrameTheCameraPassesTheWall)
{
    BuildWallScene();
    DrawFrames(3);
    ASSERT_FALSE(Listed(mpHidden));

    // Between the wall and the box, looking at the box.
    LookFrom(cVector3f(0, 0, -3));
    Draw(mpRenderer.get());
    EXPECT_TRUE(Listed(mpHidden));
    EXPECT_FALSE(Listed(mpWall)) << "behind the camera";
    EXPECT_EQ(px::kRed, PixelAt(kHiddenPos + cVector3f(0, 0, 0.5f)));
}

TEST_F(OcclusionCullingTest, NodeIsSkippedAtTheMinimumSampleCountAndDrawnAboveIt)
{
    BuildWallScene();
    iRenderableContainerNode* pWallNode = mpWall->mpRenderContainerNode;
    // Hidden last frame, so the next frame tests the wall's node before drawing it.
    mSettings.mlMinVisibleSamples = 1 << 30;
    DrawFrames(2);
    int lSamples = -1;
    {
        vyrtest::LogCapture log;
        mSettings.mbLog = true;
        Draw(mpRenderer.get());
        mSettings.mbLog = false;
        lSamples = LoggedSamples(log.Text(), pWallNode);
    }
    ASSERT_GT(lSamples, 3);
    EXPECT_FALSE(Listed(mpWall));

    // The wall's node is nearest, so its box is tested against empty depth: the same count
    // every frame.
    const std::pair<int, bool> kCases[] = {
        {lSamples, false}, {lSamples - 1, true}, {lSamples, false}};
    for (const auto& c : kCases)
    {
        mSettings.mlMinVisibleSamples = c.first;
        // A node seen last frame is drawn anyway; two frames settle it.
        DrawFrames(2);
        EXPECT_EQ(c.second, Listed(mpWall)) << "minimum " << c.first << " of " << lSamples;
        EXPECT_EQ(c.second, Listed(mpBeside));
    }
}

TEST_F(OcclusionCullingTest, WithNothingOccludedBothWaysListTheSameObjects)
{
    // Three rows of boxes side by side at one depth, in both trees, some beyond the frustum's
    // sides, none in front of another; enough in the static tree to nest its nodes.
    for (int i = -12; i <= 12; ++i)
    {
        for (int lRow = 0; lRow < 3; ++lRow)
        {
            const eWorldContainerType container =
                (i + lRow) % 4 == 0 ? eWorldContainerType_Dynamic : eWorldContainerType_Static;
            AddBox(mpMaterial.get(), cVector3f(i * 1.5f, (lRow - 1) * 1.5f, -4), cVector3f(1),
                   container);
        }
    }
    CompileStatic();

    mSettings.mbUseOcclusionCulling = false;
    Draw(mpRenderer.get());
    const std::set<iRenderable*> setFrustum = ListedSet();
    EXPECT_LT(setFrustum.size(), mvObjects.size()) << "some boxes lie outside the frustum";
    EXPECT_GE(setFrustum.size(), 27u);

    mSettings.mbUseOcclusionCulling = true;
    for (int lFrame = 1; lFrame <= 3; ++lFrame)
    {
        Draw(mpRenderer.get());
        EXPECT_EQ(setFrustum, ListedSet()) << "frame " << lFrame;
    }

    // Once seen, inner nodes are opened without a query: only the leaves are tested.
    std::set<iRenderableContainerNode*> setLeaves;
    bool bNested = false;
    for (iRenderable* pObject : setFrustum)
    {
        iRenderableContainerNode* pNode = pObject->mpRenderContainerNode;
        if (pNode->GetParent() == nullptr)
            continue; // the dynamic tree's root
        setLeaves.insert(pNode);
        bNested = bNested || pNode->GetParent()->GetParent() != nullptr;
    }
    ASSERT_TRUE(bNested) << "the static tree has inner nodes below its root";
    EXPECT_EQ(static_cast<int>(setLeaves.size()), mSettings.mlRenderedNodeBoxCount);
}

TEST_F(OcclusionCullingTest, ContainerFlagsAndUngatedObjectsChooseWhatIsTested)
{
    BuildWallScene();
    cBoxObject* pDynamic = AddBox(mpMaterial.get(), cVector3f(-3.5f, 0, -1), cVector3f(1),
                                  eWorldContainerType_Dynamic);
    struct Case
    {
        const char* msWhat;
        tFlag mlContainers;
        int mlObjectsBeforeQueries;
        std::set<iRenderable*> msetListed;
        bool mbNoBoxes;
    };
    const Case kCases[] = {
        {"both trees", 3, 0, {mpWall, mpBeside, pDynamic}, false},
        {"static tree", 1, 0, {mpWall, mpBeside}, false},
        {"dynamic tree", 2, 0, {pDynamic}, true},
        {"no tree", 0, 0, {}, true},
        {"first objects never gated", 3, 10, {mpWall, mpBeside, pDynamic, mpHidden}, true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.msWhat);
        mpRenderer->mlContainerFlags = c.mlContainers;
        mSettings.mlObjectsBeforeOcclusionQueries = c.mlObjectsBeforeQueries;
        DrawFrames(3);
        EXPECT_EQ(c.msetListed, ListedSet());
        // The dynamic tree's one node holds the camera's near plane: never tested.
        EXPECT_EQ(c.mbNoBoxes, mSettings.mlRenderedNodeBoxCount == 0);
    }
}

TEST_F(OcclusionCullingTest, OcclusionPlaneRemovesWhatIsWhollyBehindItInBothWays)
{
    BuildWallScene();
    mpWall->SetVisible(false);
    struct Case
    {
        const char* msWhat;
        cPlanef mPlane;
        std::set<iRenderable*> msetListed;
        // Node boxes drawn once both leaves were seen: a plane that leaves a whole node
        // behind it removes the node before its box is tested.
        int mlBoxes;
    };
    const Case kCases[] = {
        {"keeps x <= 2.4: the box beside goes, its node stays",
         cPlanef(-1, 0, 0, 2.4f),
         {mpHidden},
         2},
        {"keeps z >= -9: the far box goes with its node", cPlanef(0, 0, 1, 9), {mpBeside}, 1},
    };
    for (bool bOcclusionCulling : {false, true})
    {
        for (const Case& c : kCases)
        {
            SCOPED_TRACE(std::string(c.msWhat) + (bOcclusionCulling ? ", occlusion" : ", frustum"));
            mSettings.mbUseOcclusionCulling = bOcclusionCulling;
            mSettings.ResetOcclusionPlanes();
            mSettings.AddOcclusionPlane(c.mPlane);
            DrawFrames(2);
            EXPECT_EQ(c.msetListed, ListedSet());
            if (bOcclusionCulling)
            {
                EXPECT_EQ(c.mlBoxes, mSettings.mlRenderedNodeBoxCount);
            }
        }
    }
}

TEST_F(OcclusionCullingTest, HiddenObjectPrunesItsStaticNodeBeforeAnyBoxIsDrawnForIt)
{
    BuildWallScene();
    DrawFrames(3);
    const int lBoxes = mSettings.mlRenderedNodeBoxCount;
    mpHidden->SetVisible(false);
    vyrtest::LogCapture log;
    mSettings.mbLog = true;
    Draw(mpRenderer.get());
    mSettings.mbLog = false;
    EXPECT_EQ(lBoxes - 1, mSettings.mlRenderedNodeBoxCount);
    EXPECT_EQ(-1, LoggedSamples(log.Text(), mpHidden->mpRenderContainerNode));
}

TEST_F(OcclusionCullingTest, TranslucentWallIsNotDrawnIntoDepthAndHidesNothing)
{
    cPlainType translucent(true);
    cMaterial glass("glass", L"glass", nullptr, nullptr, &translucent);
    glass.SetTexture(eMaterialTexture_Diffuse, mpGreen.get());
    glass.SetAutoDestroyTextures(false);
    mpWall = AddBox(&glass, cVector3f(0, 0, 0), cVector3f(4, 4, 0.2f));
    mpHidden = AddBox(mpMaterial.get(), kHiddenPos);
    mpBeside = AddBox(mpMaterial.get(), kBesidePos);
    CompileStatic();
    ASSERT_NE(mpHidden->mpRenderContainerNode, mpWall->mpRenderContainerNode);

    DrawFrames(4);
    EXPECT_TRUE(Listed(mpHidden));
    const tRenderableVec& vTrans = mSettings.mpRenderList->GetTransObjects();
    EXPECT_NE(vTrans.end(), std::find(vTrans.begin(), vTrans.end(), mpWall));
}

TEST_F(OcclusionCullingTest, QueriesComeFromThePoolFrameAfterFrame)
{
    BuildWallScene();
    int lIssued = 0, lMostInAFrame = 0;
    for (int lFrame = 0; lFrame < 6; ++lFrame)
    {
        Draw(mpRenderer.get());
        EXPECT_EQ(0, mpRenderer->GetActiveOcclusionQueryNum()) << "all read back in the frame";
        lIssued += mSettings.mlRenderedNodeBoxCount;
        lMostInAFrame = std::max(lMostInAFrame, mSettings.mlRenderedNodeBoxCount);
    }
    // Every node box had a query; the device made no more than one frame needs at once.
    EXPECT_GT(mpRenderer->GetFreeOcclusionQueryNum(), 0);
    EXPECT_LE(mpRenderer->GetFreeOcclusionQueryNum(), lMostInAFrame);
    EXPECT_GT(lIssued, 2 * mpRenderer->GetFreeOcclusionQueryNum());
}
