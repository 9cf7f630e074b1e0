// The occlusion traversal's decisions over scripted query results, without a GPU: the device's
// queries answer by the box they were drawn for, now or only after some polls, so the edge
// counts and late results can be set exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "MaterialFakes.h"
#include "NullGraphics.h"
#include "RendererTestScene.h"
#include "graphics/Graphics.h"
#include "graphics/OcclusionQuery.h"
#include "graphics/RenderList.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    // Query and device refer to each other, so End and FetchResults are defined after both classes
    // are complete.
    class cScriptedDevice;

    // Remembers where its box was drawn; answers after the device's number of polls.
    class cScriptedQuery : public iOcclusionQuery
    {
    public:
        explicit cScriptedQuery(cScriptedDevice* apDevice) : mpDevice(apDevice) {}
        void Begin() override {}
        void End() override;
        bool FetchResults() override;
        int GetSampleCount() override { return mlSamples; }

    private:
        cScriptedDevice* mpDevice;
        cVector3f mvBoxCenter = cVector3f(0);
        int mlPollsLeft = 0;
        int mlSamples = 0;
    };

    // Takes the place of the GPU: it notes the matrix each box is drawn with, and its queries turn
    // that into a position and ask mSamplesAt for the count.
    class cScriptedDevice : public vyrtools::cNullGraphics
    {
    public:
        iOcclusionQuery* CreateOcclusionQuery() override { return new cScriptedQuery(this); }
        void SetMatrix(eMatrix aType, const cMatrixf& a_mtx) override
        {
            if (aType == eMatrix_ModelView)
                m_mtxModelView = a_mtx;
        }

        // The world position of the last box: the model-view with the view taken off.
        cVector3f LastBoxCenter() const
        {
            // The model-view is view times world, so multiplying by the inverse view from the left
            // leaves the world matrix, whose translation is the box's centre.
            return cMath::MatrixMul(cMath::MatrixInverse(mpFrustum->GetViewMatrix()),
                                    m_mtxModelView)
                .GetTranslation();
        }

        // Not owned. It must be set before a query ends, since LastBoxCenter reads the view matrix
        // through it.
        cFrustum* mpFrustum = nullptr;
        // Must be set before a result is fetched; calling an empty std::function throws.
        std::function<int(const cVector3f&)> mSamplesAt;
        // Copied into a query when it ends, so a change affects the queries that end later.
        int mlPollsBeforeResult = 0;
        int mlQueriesRun = 0;

    private:
        cMatrixf m_mtxModelView = cMatrixf::Identity;
    };

    void cScriptedQuery::End()
    {
        // Read here because the device remembers one model-view matrix, which the next box drawn
        // overwrites.
        mvBoxCenter = mpDevice->LastBoxCenter();
        mlPollsLeft = mpDevice->mlPollsBeforeResult;
        ++mpDevice->mlQueriesRun;
    }

    bool cScriptedQuery::FetchResults()
    {
        // With 1 poll set, the first call returns false and the second delivers; with 7 it is the
        // eighth call that delivers, and with 0 the first.
        if (mlPollsLeft > 0)
        {
            --mlPollsLeft;
            return false;
        }
        // The count is looked up when the result arrives, not when the query ended, so the values
        // in force at that moment apply.
        mlSamples = mpDevice->mSamplesAt(mvBoxCenter);
        return true;
    }

    // Runs the occlusion traversal and leaves out drawing and copying, so a frame's outcome is its
    // render list and counters.
    class cOcclusionOnlyRenderer : public iRenderer
    {
    public:
        explicit cOcclusionOnlyRenderer(cGraphics* apGraphics)
            : iRenderer("OcclusionOnly", apGraphics, nullptr)
        {
        }
        bool LoadData() override { return true; }
        void DestroyData() override {}

    protected:
        void CopyToFrameBuffer() override {}
        void SetupRenderList() override
        {
            mpCurrentRenderList->Setup(mfCurrentFrameTime, mpCurrentFrustum);
            CheckForVisibleObjectsAddToListAndRenderZ(mpCurrentSettings->mpVisibleNodeTracker, 3, 0,
                                                      true, nullptr);
        }
        void RenderObjects() override {}
    };

    // The camera at the origin looking down -z; a box to the left and one to the right, far
    // enough apart to get a node each, and one box around the camera.
    class OcclusionCullingOrderTest : public ::testing::Test
    {
    protected:
        OcclusionCullingOrderTest()
            : mGraphics(&mDevice, nullptr), mRenderer(&mGraphics),
              mWorld("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              mMaterial("solid", L"", nullptr, nullptr, &mSolid), mLeft(&mMaterial, {-20, 0, -30}),
              mRight(&mMaterial, {20, 0, -30}), mAtCamera(&mMaterial, {0, 0, 0}, 1.0f)
        {
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 100, 1.5f, 1, false), cMatrixf::Identity,
                100, 0.1f, 1.5f, 1, cVector3f(0));
            mDevice.mpFrustum = &mFrustum;
            // Chooses by the side of the box: x = -20 gives the left count, x = 20 the right.
            // Anything near the middle gives 0, so if the node around the camera were tested it
            // would come out hidden; being listed shows it was not.
            mDevice.mSamplesAt = [this](const cVector3f& avCenter)
            { return avCenter.x < -1 ? mlLeftSamples : (avCenter.x > 1 ? mlRightSamples : 0); };
            iRenderableContainer* pStatic =
                mWorld.GetRenderableContainer(eWorldContainerType_Static);
            for (iRenderable* pObject : Objects())
                pStatic->Add(pObject);
            pStatic->Compile();
        }
        ~OcclusionCullingOrderTest() override
        {
            iRenderableContainer* pStatic =
                mWorld.GetRenderableContainer(eWorldContainerType_Static);
            // The renderables are declared after mWorld and so are destroyed before it. Taking
            // them out here keeps the container from holding pointers to dead objects.
            for (iRenderable* pObject : Objects())
                pStatic->Remove(pObject);
        }

        std::vector<iRenderable*> Objects() { return {&mLeft, &mRight, &mAtCamera}; }

        void Frame()
        {
            // The counter is static and is raised before Render, so every call counts as a new
            // frame.
            ++iRenderer::mlRenderFrameCount;
            mRenderer.Render(0.016f, &mFrustum, &mWorld, &mSettings, &mTarget, false, nullptr);
        }

        bool Listed(iRenderable* apObject) const
        {
            // Looks at the solid list alone, which is enough because all three objects share the
            // one solid material.
            const tRenderableVec& v = mSettings.mpRenderList->GetSolidObjects();
            return std::find(v.begin(), v.end(), apObject) != v.end();
        }

        // Members are built in this order, and later ones take pointers to earlier ones: graphics
        // to the device, renderer to the graphics, renderables to the material. Keep the order
        // when adding members.
        cScriptedDevice mDevice;
        cGraphics mGraphics;
        cOcclusionOnlyRenderer mRenderer;
        cWorld mWorld;
        vyrtest::cPlainType mSolid{false};
        cMaterial mMaterial;
        vyrtest::cTestRenderable mLeft, mRight, mAtCamera;
        cFrustum mFrustum;
        cRenderSettings mSettings;
        cRenderTarget mTarget;
        // Read through the fixture by the mSamplesAt lambda, so a test can change the counts
        // between frames.
        int mlLeftSamples = 0;
        int mlRightSamples = 0;
    };
} // namespace

TEST_F(OcclusionCullingOrderTest, AtMostTheMinimumSamplesHideANodeLateResultsChangeNothing)
{
    // Culling decides per node; objects sharing a node would be listed or hidden together and the
    // checks below would mean nothing.
    ASSERT_NE(mLeft.mpRenderContainerNode, mRight.mpRenderContainerNode);
    ASSERT_NE(mLeft.mpRenderContainerNode, mAtCamera.mpRenderContainerNode);
    // The same expectations hold for every delay, so a late answer must not alter the list.
    for (int lPolls : {0, 1, 7})
    {
        SCOPED_TRACE(lPolls);
        mDevice.mlPollsBeforeResult = lPolls;
        mSettings.ResetVariables();
        // The minimum is left at its default, which these counts take to be 3: 3 samples hide a
        // node and 4 show it.
        mlLeftSamples = 3;
        mlRightSamples = 4;
        Frame();
        EXPECT_FALSE(Listed(&mLeft)) << "exactly the minimum is hidden";
        EXPECT_TRUE(Listed(&mRight)) << "one more is seen";
        EXPECT_TRUE(Listed(&mAtCamera)) << "a node the near plane cuts is never tested";
        // The left and right nodes each had a box drawn, the one around the camera none.
        EXPECT_EQ(2, mSettings.mlRenderedNodeBoxCount);

        // The right leaf was seen: it is drawn at once while its query finds it hidden, and
        // left out the frame after.
        mlRightSamples = 0;
        Frame();
        EXPECT_TRUE(Listed(&mRight));
        // The right node now counts as hidden, so its query is waited for before drawing, and 0
        // samples leave it out.
        Frame();
        EXPECT_FALSE(Listed(&mRight));
        // Holds even with 7 polls: the renderer keeps asking until every query is read back within
        // the frame.
        EXPECT_EQ(0, mRenderer.GetActiveOcclusionQueryNum());
    }
}

TEST_F(OcclusionCullingOrderTest, RaisedMinimumAndUngatedObjectsAreRespected)
{
    struct Case
    {
        int mlMinSamples, mlObjectsBefore;
        bool mbLeft, mbRight;
        int mlBoxes;
    };
    // With 100 samples on the left and 300 on the right, a minimum of 3 shows both, 150 hides the
    // left, and 300 hides the right as well, since reaching the minimum exactly is not enough.
    const Case kCases[] = {
        {3, 0, true, true, 2},
        {150, 0, false, true, 2},
        {300, 0, false, false, 2},
        // The nearest three objects are never gated: nothing is tested.
        {300, 3, true, true, 0},
    };
    mlLeftSamples = 100;
    mlRightSamples = 300;
    for (const Case& c : kCases)
    {
        // Prints the minimum alone, so the last two cases both appear as 300.
        SCOPED_TRACE(c.mlMinSamples);
        // Must also forget what was seen before. The left node is visible in the first case and
        // would otherwise be drawn at once in the second, where a single frame has to hide it.
        mSettings.ResetVariables();
        mSettings.mlMinVisibleSamples = c.mlMinSamples;
        mSettings.mlObjectsBeforeOcclusionQueries = c.mlObjectsBefore;
        Frame();
        EXPECT_EQ(c.mbLeft, Listed(&mLeft));
        EXPECT_EQ(c.mbRight, Listed(&mRight));
        EXPECT_EQ(c.mlBoxes, mSettings.mlRenderedNodeBoxCount);
    }
}
