#include "system/LogicTimer.h"

#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/System.h"

#include "NullLowLevelSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vyr;

namespace
{
    tWString ToWide(const std::string& asText)
    {
        return tWString(asText.begin(), asText.end());
    }

    // Drives the application clock by hand.
    class LogicTimerTest : public ::testing::Test
    {
    protected:
        void SetUp() override { SetTime(100000); }
        void TearDown() override { cPlatform::SetApplicationTimeOverride(false, 0); }

        void SetTime(uint32_t alMs)
        {
            mlNow = alMs;
            cPlatform::SetApplicationTimeOverride(true, mlNow);
        }
        void Advance(uint32_t alMs) { SetTime(mlNow + alMs); }

        // One pass of the main loop's logic: steps run, then the pass is closed.
        static int RunPass(cLogicTimer& aTimer)
        {
            int lSteps = 0;
            while (aTimer.WantUpdate())
                ++lSteps;
            aTimer.EndUpdateLoop();
            return lSteps;
        }

        uint32_t mlNow = 0;
    };
} // namespace

TEST_F(LogicTimerTest, StallRunsTheStepLimitThenDropsTheBacklog)
{
    cLogicTimer timer(60, nullptr);
    EXPECT_FLOAT_EQ(timer.GetStepSize(), 1.0f / 60.0f);

    Advance(2000);
    EXPECT_EQ(RunPass(timer), 6);
    // The pass hit its limit: the timer was reset, so nothing is due at the same moment...
    EXPECT_EQ(RunPass(timer), 0);
    // ...and one step once the clock moves on by a millisecond.
    Advance(1);
    EXPECT_EQ(RunPass(timer), 1);
}

TEST_F(LogicTimerTest, FullPassResetsEvenWithoutFurtherBacklog)
{
    cLogicTimer timer(50, nullptr); // 20 ms steps, at most 5 per pass
    // Exactly 5 steps are due (the step at +0 through the one at +80).
    Advance(81);
    EXPECT_EQ(RunPass(timer), 5);
    // The reset moved the next step to now (+81), not to +100.
    Advance(1);
    EXPECT_EQ(RunPass(timer), 1);
}

TEST_F(LogicTimerTest, BacklogBelowTheLimitCarriesOver)
{
    cLogicTimer timer(50, nullptr);
    EXPECT_EQ(RunPass(timer), 0); // right after creation nothing is due

    Advance(50); // due: +0, +20, +40
    EXPECT_EQ(RunPass(timer), 3);
    Advance(10); // +60 is not strictly before +60
    EXPECT_EQ(RunPass(timer), 0);
    Advance(1);
    EXPECT_EQ(RunPass(timer), 1);

    // A steady clock gives one step per 20 ms over a long run.
    int lTotal = 0;
    for (int i = 0; i < 1000; ++i)
    {
        Advance(1);
        lTotal += RunPass(timer);
    }
    EXPECT_EQ(lTotal, 50);
}

TEST_F(LogicTimerTest, ResetAndSetUpdatesPerSecDropTheBacklog)
{
    cLogicTimer timer(50, nullptr);
    Advance(100);
    timer.Reset();
    EXPECT_EQ(RunPass(timer), 0);

    Advance(100);
    timer.SetUpdatesPerSec(100);
    EXPECT_EQ(RunPass(timer), 0);
    Advance(31); // due: +0, +10, +20, +30
    EXPECT_EQ(RunPass(timer), 4);
}

TEST_F(LogicTimerTest, StepLimitComesFromTheRateAtCreationOrSetMaxUpdates)
{
    // A rate below 10 gives no steps at all, and every pass resets.
    cLogicTimer slow(7, nullptr);
    Advance(5000);
    EXPECT_EQ(RunPass(slow), 0);
    slow.SetMaxUpdates(10);
    EXPECT_EQ(RunPass(slow), 0); // the previous pass reset the timer
    Advance(500);                // 1000/7 ms steps: +0, +143, +286, +429
    EXPECT_EQ(RunPass(slow), 4);

    // Changing the rate keeps the limit of 6 from the rate 60.
    cLogicTimer timer(60, nullptr);
    timer.SetUpdatesPerSec(1000);
    Advance(2000);
    EXPECT_EQ(RunPass(timer), 6);
}

TEST_F(LogicTimerTest, RateAndStepSizeReadBack)
{
    struct sCase
    {
        int mlRate;
        int mlExpectedRate;
        float mfExpectedStep;
    };
    // 1000 / (1000 / 60) lands just below 60 in doubles.
    const sCase vCases[] = {{60, 59, 1.0f / 60.0f}, {50, 50, 0.02f}, {7, 7, 1.0f / 7.0f}};
    for (const sCase& c : vCases)
    {
        cLogicTimer timer(c.mlRate, nullptr);
        EXPECT_EQ(timer.GetUpdatesPerSec(), c.mlExpectedRate) << c.mlRate;
        EXPECT_FLOAT_EQ(timer.GetStepSize(), c.mfExpectedStep) << c.mlRate;
        timer.SetUpdatesPerSec(c.mlRate);
        EXPECT_EQ(timer.GetUpdatesPerSec(), c.mlExpectedRate) << c.mlRate;
    }
}

TEST_F(LogicTimerTest, NonPositiveRatesAreRefused)
{
    vyrtest::TempDir dir;
    SetLogFile(ToWide(dir.File("main.log")));

    cLogicTimer timer(50, nullptr);
    timer.SetUpdatesPerSec(0);
    timer.SetUpdatesPerSec(-20);
    EXPECT_EQ(timer.GetUpdatesPerSec(), 50);
    EXPECT_FLOAT_EQ(timer.GetStepSize(), 0.02f);
    Advance(41);
    EXPECT_EQ(RunPass(timer), 3);
    EXPECT_EQ(vyrtest::ReadFile(dir.File("main.log")),
              "WARNING: Invalid logic update rate 0, keeping the current one\n"
              "WARNING: Invalid logic update rate -20, keeping the current one\n");

    // Created with a bad rate: the timer still works and never runs a step.
    cLogicTimer bad(0, nullptr);
    EXPECT_GT(bad.GetStepSize(), 0.0f);
    Advance(1000);
    EXPECT_EQ(RunPass(bad), 0);
}

TEST_F(LogicTimerTest, ClockIsReadAsUnsigned)
{
    // Crossing 2^31 ms must not turn the clock negative and stop the logic.
    SetTime(0x7FFFFFF0u);
    cLogicTimer timer(50, nullptr);
    Advance(41);
    EXPECT_EQ(RunPass(timer), 3);
}

TEST(SystemTest, HandsOutTheBackEndAndMakesTimers)
{
    vyrtest::TempDir dir;
    SetLogFile(ToWide(dir.File("main.log")));

    vyrtest::cNullLowLevelSystem lowLevel;
    {
        cSystem system(&lowLevel);
        EXPECT_EQ(system.GetLowLevel(), &lowLevel);

        std::unique_ptr<cLogicTimer> pTimer(system.CreateLogicTimer(50));
        ASSERT_NE(pTimer, nullptr);
        EXPECT_EQ(pTimer->GetUpdatesPerSec(), 50);
        EXPECT_EQ(vyrtest::ReadFile(dir.File("main.log")), "");
    }
    EXPECT_EQ(vyrtest::ReadFile(dir.File("main.log")),
              "Exiting System Module\n"
              "--------------------------------------------------------\n"
              "--------------------------------------------------------\n\n");
}
