// Occlusion queries count the samples that pass the depth test, and hand the count over once
// the GPU has it.
#include <gtest/gtest.h>

#include <memory>

#include "GLTestContext.h"
#include "graphics/OcclusionQuery.h"
#include "impl/OcclusionQueryOGL.h"

using namespace vyr;

namespace
{
    class OcclusionQueryTest : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            if (mpDevice)
                mpQuery.reset(mpDevice->CreateOcclusionQuery());
        }

        void FillRect(float x, float y, float w, float h, float z)
        {
            mpDevice->DrawQuad(cVector3f(x, y, z), cVector2f(w, h), cColor(1, 1, 1, 1));
        }

        // Polls until the count arrives; the GPU is given every chance to finish first.
        bool WaitForResult(iOcclusionQuery* apQuery)
        {
            for (int i = 0; i < 1000; ++i)
            {
                if (apQuery->FetchResults())
                    return true;
                mpDevice->WaitAndFinishRendering();
            }
            return false;
        }

        // A query begun inside mpQuery and counting a 4x4 quad: GL allows one sample query at
        // a time, so the nested Begin is refused and its name never becomes a query object.
        std::unique_ptr<iOcclusionQuery> DrawRefusedNestedQuery()
        {
            std::unique_ptr<iOcclusionQuery> pNested(mpDevice->CreateOcclusionQuery());
            mpQuery->Begin();
            pNested->Begin();
            FillRect(0, 0, 4, 4, 0);
            pNested->End();
            mpQuery->End();
            vyrtest::GLTestContext::TakeGLError();
            return pNested;
        }

        std::unique_ptr<iOcclusionQuery> mpQuery;
    };

    TEST_F(OcclusionQueryTest, NewQueryCountsAsFetchedWithNoSamples)
    {
        ASSERT_NE(mpQuery, nullptr);
        EXPECT_TRUE(mpQuery->FetchResults());
        EXPECT_EQ(mpQuery->GetSampleCount(), 0);
        EXPECT_NE(static_cast<cOcclusionQueryOGL*>(mpQuery.get())->GetQueryHandle(), 0u);
    }

    TEST_F(OcclusionQueryTest, CountsTheSamplesOfWhatWasDrawn)
    {
        struct Case
        {
            float mfW, mfH;
            int mlSamples;
        };
        const Case vCases[] = {{10, 10, 100}, {1, 1, 1}, {0, 0, 0}, {640, 480, 640 * 480}};
        for (const Case& c : vCases)
        {
            mpQuery->Begin();
            FillRect(0, 0, c.mfW, c.mfH, 0);
            mpQuery->End();
            ASSERT_TRUE(WaitForResult(mpQuery.get()));
            EXPECT_EQ(mpQuery->GetSampleCount(), c.mlSamples) << c.mfW << "x" << c.mfH;
            // Once fetched it stays fetched with the same count.
            EXPECT_TRUE(mpQuery->FetchResults());
            EXPECT_EQ(mpQuery->GetSampleCount(), c.mlSamples);
        }
    }

    TEST_F(OcclusionQueryTest, OnlySamplesPassingTheDepthTestCount)
    {
        mpDevice->SetDepthTestActive(true);
        mpDevice->SetDepthTestFunc(eDepthTestFunc_Less);
        // A near 10x10 occluder, then a far 20x10 quad half behind it. Ortho z -1000..1000:
        // a larger z is nearer.
        FillRect(0, 0, 10, 10, 100);
        mpQuery->Begin();
        FillRect(0, 0, 20, 10, -100);
        mpQuery->End();
        ASSERT_TRUE(WaitForResult(mpQuery.get()));
        EXPECT_EQ(mpQuery->GetSampleCount(), 100);

        // Entirely hidden.
        mpQuery->Begin();
        FillRect(2, 2, 5, 5, -100);
        mpQuery->End();
        ASSERT_TRUE(WaitForResult(mpQuery.get()));
        EXPECT_EQ(mpQuery->GetSampleCount(), 0);
        mpDevice->SetDepthTestActive(false);
    }

    TEST_F(OcclusionQueryTest, OldCountStaysReadableUntilTheNewOneArrives)
    {
        mpQuery->Begin();
        FillRect(0, 0, 10, 10, 0);
        mpQuery->End();
        ASSERT_TRUE(WaitForResult(mpQuery.get()));

        mpQuery->Begin();
        FillRect(0, 0, 5, 5, 0);
        mpQuery->End();
        EXPECT_EQ(mpQuery->GetSampleCount(), 100);
        ASSERT_TRUE(WaitForResult(mpQuery.get()));
        EXPECT_EQ(mpQuery->GetSampleCount(), 25);
    }

    TEST_F(OcclusionQueryTest, QueriesCountIndependently)
    {
        std::unique_ptr<iOcclusionQuery> pSecond(mpDevice->CreateOcclusionQuery());
        mpQuery->Begin();
        FillRect(0, 0, 4, 4, 0);
        mpQuery->End();
        pSecond->Begin();
        FillRect(0, 0, 3, 3, 0);
        pSecond->End();
        ASSERT_TRUE(WaitForResult(pSecond.get()));
        ASSERT_TRUE(WaitForResult(mpQuery.get()));
        EXPECT_EQ(mpQuery->GetSampleCount(), 16);
        EXPECT_EQ(pSecond->GetSampleCount(), 9);
    }

    TEST_F(OcclusionQueryTest, QueryThatGLRefusedToStartAnswersZeroAtOnce)
    {
        // Its name would never get a result.
        std::unique_ptr<iOcclusionQuery> pNested = DrawRefusedNestedQuery();
        EXPECT_TRUE(pNested->FetchResults());
        EXPECT_EQ(pNested->GetSampleCount(), 0);
        ASSERT_TRUE(WaitForResult(mpQuery.get()));
        EXPECT_EQ(mpQuery->GetSampleCount(), 16);
    }

    // The blocking wait: the count straight after drawing, no polling, for a query drawn in
    // the scene still being built, one already sent, and a name GL refused to start.
    TEST_F(OcclusionQueryTest, WaitingForResultsGivesTheCountWithoutPolling)
    {
        mpQuery->Begin();
        FillRect(0, 0, 7, 3, 0);
        mpQuery->End();
        mpQuery->WaitForResults();
        EXPECT_TRUE(mpQuery->FetchResults());
        EXPECT_EQ(mpQuery->GetSampleCount(), 21);

        mpQuery->Begin();
        FillRect(0, 0, 640, 480, 0);
        mpQuery->End();
        mpDevice->FlushRendering();
        FillRect(0, 0, 640, 480, 0);
        mpQuery->WaitForResults();
        EXPECT_EQ(mpQuery->GetSampleCount(), 640 * 480);
        // Already fetched: waiting again keeps the count.
        mpQuery->WaitForResults();
        EXPECT_EQ(mpQuery->GetSampleCount(), 640 * 480);

        std::unique_ptr<iOcclusionQuery> pNested = DrawRefusedNestedQuery();
        pNested->WaitForResults();
        EXPECT_EQ(pNested->GetSampleCount(), 0);
        mpQuery->WaitForResults();
        EXPECT_EQ(mpQuery->GetSampleCount(), 16);
        EXPECT_EQ(0u, vyrtest::GLTestContext::TakeGLError());
    }
} // namespace
