// Custom occlusion objects and light queries with real queries under Xvfb: a box placed
// behind a wall passes no depth-tested samples, one in view does; halos fade with that; and
// the counts come back once, per source and id, and never from a query's earlier use.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "OcclusionCullingTestScene.h"

using namespace vyr;

namespace
{
    // Adds only a helper to the shared scene. The walls, camera, renderer and settings are built
    // anew for each test by the base SetUp.
    class OcclusionQueryObjectTest : public vyrtest::OcclusionScene
    {
    protected:
        // The box goes in the dynamic container, so it can be added after BuildWallScene has
        // compiled the static tree. mvObjects owns it, and the returned pointer is good until
        // TearDown.
        vyrtest::cQueryUser* AddQueryUser(const cVector3f& avPos)
        {
            return Place(std::make_unique<vyrtest::cQueryUser>(mpDevice), avPos, cVector3f(1),
                         eWorldContainerType_Dynamic);
        }
    };
} // namespace

// Both boxes stay put while the culling mode changes, so the two ways of filling the render list
// must give the same answers.
TEST_F(OcclusionQueryObjectTest, ObjectBehindTheWallPassesNoDepthTestedSamplesOneInViewDoes)
{
    BuildWallScene();
    // Wall front at depth 5.9 from the camera, box front at 9.5: the wall's half width of 2 covers
    // about 3.2 there, well past the box's 0.5.
    vyrtest::cQueryUser* pBehind = AddQueryUser(cVector3f(0, 0, -4));
    vyrtest::cQueryUser* pInView = AddQueryUser(cVector3f(-3.5f, 0, -1));

    for (bool bOcclusionCulling : {false, true})
    {
        SCOPED_TRACE(bOcclusionCulling ? "occlusion culling" : "frustum culling");
        mSettings.mbUseOcclusionCulling = bOcclusionCulling;
        DrawFrames(3);
        // Checked before the map is indexed below, since operator[] would insert false for a
        // missing object and the check on pBehind would pass without any answer.
        ASSERT_EQ(1u, mpRenderer->mmapQueryResults.count(pBehind));
        ASSERT_EQ(1u, mpRenderer->mmapQueryResults.count(pInView));

        // The counts start at -1, so 0 also shows that the query was read back.
        EXPECT_EQ(0, pBehind->mlDepthSamples);
        EXPECT_GT(pBehind->mlAllSamples, 100) << "drawn without depth test it is seen";
        EXPECT_FALSE(mpRenderer->mmapQueryResults[pBehind]);

        EXPECT_GT(pInView->mlDepthSamples, 100);
        EXPECT_EQ(pInView->mlAllSamples, pInView->mlDepthSamples) << "nothing in front";
        EXPECT_TRUE(mpRenderer->mmapQueryResults[pInView]);

        // The objects live for one frame; their queries are back in the pool.
        EXPECT_EQ(0, mSettings.mlOcclusionObjectCount);
        EXPECT_TRUE(mSettings.mmapOcclusionObjects.empty());
        EXPECT_EQ(0, mpRenderer->GetActiveOcclusionQueryNum());
    }
}

TEST_F(OcclusionQueryObjectTest, HaloBehindTheWallFadesOutAndOneInViewShows)
{
    BuildWallScene();
    auto MakeHalo = [&](const cVector3f& avPos)
    {
        auto pHalo = std::make_unique<cBillboard>("halo", cVector2f(1, 1), eBillboardType_Point,
                                                  mpResources.get(), mpGraphics.get());
        pHalo->SetIsHalo(true);
        pHalo->SetHaloSourceSize(cVector3f(0.5f));
        // Starts between the two expected results, so neither 0 nor 1 can be left over from setup.
        pHalo->SetHaloAlpha(0.5f);
        return Place(std::move(pHalo), avPos, cVector3f(1), eWorldContainerType_Dynamic);
    };
    cBillboard* pBehind = MakeHalo(cVector3f(0, 0, -4));
    cBillboard* pInView = MakeHalo(cVector3f(-3, 1, -1));

    DrawFrames(2);
    EXPECT_EQ(0.0f, pBehind->GetHaloAlpha());
    EXPECT_NEAR(1.0f, pInView->GetHaloAlpha(), 1e-3f);

    // The wall stays in its container, so the static tree is not rebuilt and TearDown can still
    // remove it.
    mpWall->SetVisible(false);
    // One frame is enough: the renderer assigns the queries in SetupRenderList and reads them at
    // the end of RenderObjects.
    Draw(mpRenderer.get());
    EXPECT_NEAR(1.0f, pBehind->GetHaloAlpha(), 1e-3f) << "nothing in front any more";
}

TEST_F(OcclusionQueryObjectTest, SamplesAreFoundBySourceAndIdAndReadOnce)
{
    cRenderSettings settings;
    // Only the addresses matter, as lookup keys; the values are never read.
    int lSourceA = 0, lSourceB = 0;
    cMatrixf mtx = cMatrixf::Identity;

    // Nothing assigned yet: 0, and a line only when the settings log.
    {
        vyrtest::LogCapture log;
        EXPECT_EQ(0, settings.RetrieveOcclusionObjectSamples(mpRenderer.get(), &lSourceA, 0));
        EXPECT_FALSE(log.Contains("Could not find source"));
        settings.mbLog = true;
        EXPECT_EQ(0, settings.RetrieveOcclusionObjectSamples(mpRenderer.get(), &lSourceA, 0));
        EXPECT_TRUE(log.Contains("Could not find source " + std::to_string(NodeId(&lSourceA)) +
                                 " custom index 0 in occlusion objects set!"));
        settings.mbLog = false;
    }

    // Queries drawn by hand: 10 x 10 and 4 x 4 pixels.
    settings.AssignOcclusionObject(mpRenderer.get(), &lSourceA, 7, nullptr, &mtx, true);
    // Same id as the first source, so only the source can tell the two entries apart.
    settings.AssignOcclusionObject(mpRenderer.get(), &lSourceB, 7, nullptr, &mtx, true);
    ASSERT_EQ(2, settings.mlOcclusionObjectCount);
    ASSERT_EQ(2, mpRenderer->GetActiveOcclusionQueryNum());
    const float vSizes[2] = {10, 4};
    for (int i = 0; i < 2; ++i)
    {
        // Entries lie in the order they were assigned: index 0 is source A with 100 samples, index
        // 1 source B with 16.
        cOcclusionQueryObject* pObject = settings.mvOcclusionObjects[i];
        pObject->mpQuery->Begin();
        mpDevice->DrawQuad(cVector3f(0, 0, 0), cVector2f(vSizes[i], vSizes[i]), cColor(1, 1));
        pObject->mpQuery->End();
        // Set by hand because no renderer pass draws these objects. An assigned object that was
        // not drawn reads as 0, as the end of this test checks.
        pObject->mbQueryIssued = true;
    }

    {
        vyrtest::LogCapture log;
        settings.mbLog = true;
        EXPECT_EQ(0, settings.RetrieveOcclusionObjectSamples(mpRenderer.get(), &lSourceA, 3));
        EXPECT_TRUE(log.Contains("Found source " + std::to_string(NodeId(&lSourceA)) +
                                 " but could NOT find custom index 3"));
        settings.mbLog = false;
    }
    // B is read first, though assigned second, which leaves only A's query active.
    EXPECT_EQ(16, settings.RetrieveOcclusionObjectSamples(mpRenderer.get(), &lSourceB, 7));
    EXPECT_EQ(1, mpRenderer->GetActiveOcclusionQueryNum()) << "read back, query returned";
    EXPECT_EQ(16, settings.RetrieveOcclusionObjectSamples(mpRenderer.get(), &lSourceB, 7))
        << "a second read gives the stored count";
    settings.WaitAndRetrieveAllOcclusionQueries(mpRenderer.get());
    EXPECT_EQ(0, mpRenderer->GetActiveOcclusionQueryNum());
    // The query has already gone back, so this is the count stored by the wait: 10 x 10.
    EXPECT_EQ(100, settings.RetrieveOcclusionObjectSamples(mpRenderer.get(), &lSourceA, 7));

    // Next frame: the pooled queries still hold 100 and 16 from their last use. An object
    // assigned but never drawn must not report them.
    settings.ClearOcclusionObjects(mpRenderer.get());
    // After clearing, the source is unknown again, so its earlier 100 is gone.
    EXPECT_EQ(0, settings.RetrieveOcclusionObjectSamples(mpRenderer.get(), &lSourceA, 7));
    settings.AssignOcclusionObject(mpRenderer.get(), &lSourceA, 7, nullptr, &mtx, true);
    EXPECT_EQ(2u, settings.mvOcclusionObjects.size()) << "entries are reused";
    EXPECT_EQ(0, settings.RetrieveOcclusionObjectSamples(mpRenderer.get(), &lSourceA, 7));
    settings.ClearOcclusionObjects(mpRenderer.get());
    EXPECT_EQ(0, mpRenderer->GetActiveOcclusionQueryNum());
}

TEST_F(OcclusionQueryObjectTest, LightQueriesAreReadBackAndReturnedToThePool)
{
    // RetrieveAllLightOcclusionPair takes no settings, so a frame is drawn first to make mSettings
    // the renderer's current ones.
    Draw(mpRenderer.get());
    vyrtest::GLTestContext::ResetState();
    cLightOcclusionPair drawn;
    drawn.mpQuery = mpRenderer->GetOcclusionQuery();
    drawn.mpQuery->Begin();
    mpDevice->DrawQuad(cVector3f(0, 0, 0), cVector2f(6, 5), cColor(1, 1));
    drawn.mpQuery->End();
    cLightOcclusionPair untested;
    // An arbitrary non-zero count, so that an overwrite would show.
    untested.mlSampleCount = 9;
    // The pairs are copied in, so the checks below read the vector; the local drawn keeps its old
    // query pointer.
    mSettings.mvLightOcclusionPairs = {drawn, untested};

    mpRenderer->RetrieveAllLightOcclusionPair(true);
    // The 6 x 5 quad gives 30 samples.
    EXPECT_EQ(30, mSettings.mvLightOcclusionPairs[0].mlSampleCount);
    EXPECT_EQ(nullptr, mSettings.mvLightOcclusionPairs[0].mpQuery);
    EXPECT_EQ(9, mSettings.mvLightOcclusionPairs[1].mlSampleCount) << "no query, left alone";
    EXPECT_EQ(0, mpRenderer->GetActiveOcclusionQueryNum());

    // A query still held when the settings go is deleted with them.
    mSettings.mvLightOcclusionPairs[0].mpQuery = mpRenderer->GetOcclusionQuery();
}
