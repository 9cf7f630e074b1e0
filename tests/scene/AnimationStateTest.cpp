/*
 * Checks the playback state of one animation: how time advances, wraps or stops, how fades change
 * the weight, and when the state switches itself off. States are driven through their setters and
 * Update, and each result is compared with values worked out by hand. Event coverage is judged
 * from two values that Update leaves behind, the previous time and the current one. Most
 * table-driven tests build a fresh state for each row so that no earlier step influences the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "graphics/Animation.h"
#include "scene/AnimationState.h"

using namespace vyr;

namespace
{
    // Sets nothing but the length, which is all these tests need. The caller keeps the returned
    // pointer alive while a state refers to the animation.
    std::unique_ptr<cAnimation> MakeAnimation(float afLength)
    {
        std::unique_ptr<cAnimation> pAnim(new cAnimation("anim", L"/data/anim.anm", "anim.anm"));
        pAnim->SetLength(afLength);
        return pAnim;
    }

    // The rule the mesh entity fires events by: the interval the last Update covered, start
    // included and end excluded.
    bool Covers(const cAnimationState& aState, float afEventTime)
    {
        // With the end excluded, steps that follow each other never share an event: one at 0.3 is
        // missed by the step from 0.1 to 0.3 and caught by the one from 0.3 to 0.5.
        return aState.GetPreviousTimePosition() <= afEventTime &&
               afEventTime < aState.GetTimePosition();
    }

    // An active, non-looping state over an animation of length 2, at time 0 with weight 1.
    class AnimationStateTest : public ::testing::Test
    {
    protected:
        AnimationStateTest() : mpAnim(MakeAnimation(2)), mState(mpAnim.get(), "walk", nullptr)
        {
            mState.SetActive(true);
        }

        // Must stay declared before mState, whose construction reads this pointer; members are
        // initialised in the order of their declaration.
        std::unique_ptr<cAnimation> mpAnim;
        cAnimationState mState;
    };
} // namespace

TEST(AnimationState, StartsInactiveAtTimeZeroWithTheAnimationsLength)
{
    std::unique_ptr<cAnimation> pAnim = MakeAnimation(3.5f);
    cAnimationState state(pAnim.get(), "idle", nullptr);
    EXPECT_EQ("idle", state.GetName());
    EXPECT_EQ(pAnim.get(), state.GetAnimation());
    EXPECT_EQ(3.5f, state.GetLength());
    EXPECT_EQ(1.0f, state.GetWeight());
    EXPECT_EQ(1.0f, state.GetSpeed());
    EXPECT_EQ(1.0f, state.GetBaseSpeed());
    EXPECT_EQ(0.0f, state.GetTimePosition());
    EXPECT_EQ(0.0f, state.GetPreviousTimePosition());
    EXPECT_EQ(0.0f, state.GetSpecialEventTime());
    EXPECT_FALSE(state.IsActive());
    EXPECT_FALSE(state.IsLooping());
    EXPECT_FALSE(state.IsPaused());
    EXPECT_FALSE(state.IsFading());
    EXPECT_EQ(0, state.GetEventNum());

    // A state without an animation is allowed and has length 0.
    cAnimationState orphan(nullptr, "none", nullptr);
    EXPECT_EQ(0.0f, orphan.GetLength());
}

//-----------------------------------------------------------------------
// Time

TEST(AnimationState, UpdateAdvancesByBothSpeedsAndWrapsOrClamps)
{
    struct Case
    {
        const char* msName;
        float mfLength;
        bool mbLoop;
        float mfSpeed;
        float mfBaseSpeed;
        float mfStart;
        float mfStep;
        // Time expected after the single step, once wrapped or clamped.
        float mfTime;
        bool mbOver;
    };
    // The step is multiplied by both speeds: 0.5 + 0.3 * 2 * 0.5 gives 0.8. Looping removes whole
    // lengths, so 1.9 + 0.2 wraps to 0.1 and 4.5 to 0.5, while 0.25 - 0.5 comes back in at 1.75.
    // Landing exactly on the end stays at 2 and does not become 0. A length of 0 must give time 0,
    // whether looping or not.
    const Case aCases[] = {
        {"loop crosses the end", 2, true, 1, 1, 1.9f, 0.2f, 0.1f, false},
        {"clamp stops at the end", 2, false, 1, 1, 1.9f, 0.2f, 2, true},
        {"speeds multiply", 2, false, 2, 0.5f, 0.5f, 0.3f, 0.8f, false},
        {"base speed alone", 2, false, 1, 3, 0, 0.5f, 1.5f, false},
        {"loop over several lengths", 2, true, 1, 1, 0, 4.5f, 0.5f, false},
        {"loop backwards", 2, true, -1, 1, 0.25f, 0.5f, 1.75f, false},
        {"clamp backwards", 2, false, -1, 1, 0.25f, 0.5f, 0, false},
        {"loop lands on the end", 2, true, 1, 1, 1.5f, 0.5f, 2, false},
        {"empty looping animation", 0, true, 1, 1, 0, 0.7f, 0, false},
        {"empty clamped animation", 0, false, 1, 1, 0, 0.7f, 0, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.msName);
        std::unique_ptr<cAnimation> pAnim = MakeAnimation(c.mfLength);
        cAnimationState state(pAnim.get(), "s", nullptr);
        state.SetActive(true);
        state.SetLoop(c.mbLoop);
        state.SetSpeed(c.mfSpeed);
        state.SetBaseSpeed(c.mfBaseSpeed);
        state.SetTimePosition(c.mfStart);

        state.Update(c.mfStep);
        EXPECT_NEAR(c.mfTime, state.GetTimePosition(), 1e-5f);
        // The previous time is where the step began, even when the step wrapped.
        EXPECT_EQ(c.mfStart, state.GetPreviousTimePosition());
        // Stopping at the beginning while running backwards does not count as over. An empty
        // clamped animation does, because its time 0 is also its end.
        EXPECT_EQ(c.mbOver, state.IsOver());
        // Reaching the end does not switch the state off; a finished fade-out does.
        EXPECT_TRUE(state.IsActive());
    }
}

TEST(AnimationState, SetTimePositionsBringTimesIntoRange)
{
    struct Case
    {
        float mfLength;
        bool mbLoop;
        bool mbRelative;
        float mfSet;
        float mfTime;
    };
    // Relative values are multiplied by the length first: 1.5 of length 4 is 6, clamped to 4 or
    // wrapped to 2, and -0.25 is -1, wrapped to 3. Absolute 9 wraps to 1, but exactly 4 stays 4.
    const Case aCases[] = {
        {4, false, true, 1.5f, 4},  {4, true, true, 1.5f, 2}, {4, false, true, -0.5f, 0},
        {4, true, true, -0.25f, 3}, {4, false, false, 5, 4},  {4, true, false, 9, 1},
        {4, true, false, 4, 4},     {4, false, false, -1, 0}, {0, true, false, 3, 0},
        {0, false, true, 0.5f, 0},  {0, true, true, 2, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "length " << c.mfLength << " loop " << c.mbLoop
                                        << " relative " << c.mbRelative << " set " << c.mfSet);
        std::unique_ptr<cAnimation> pAnim = MakeAnimation(c.mfLength);
        cAnimationState state(pAnim.get(), "s", nullptr);
        state.SetLoop(c.mbLoop);
        state.AddTimePosition(0); // previous time 0
        if (c.mbRelative)
            state.SetRelativeTimePosition(c.mfSet);
        else
            state.SetTimePosition(c.mfSet);

        EXPECT_NEAR(c.mfTime, state.GetTimePosition(), 1e-5f);
        // The previous time stays at 0 rather than jumping to the time just set.
        EXPECT_EQ(0.0f, state.GetPreviousTimePosition());
        const float fRelative = state.GetRelativeTimePosition();
        EXPECT_FALSE(std::isnan(fRelative));
        // For a length of 0 the relative time is defined as 0, since dividing 0 by 0 would give
        // NaN.
        EXPECT_NEAR(c.mfLength > 0 ? c.mfTime / c.mfLength : 0, fRelative, 1e-6f);
    }
}

TEST(AnimationState, LengthIsNeverNegative)
{
    std::unique_ptr<cAnimation> pAnim = MakeAnimation(2);
    cAnimationState state(pAnim.get(), "s", nullptr);
    state.SetLoop(true);
    state.SetLength(-3);
    EXPECT_EQ(0.0f, state.GetLength());
    // With the negative length turned into 0, even a looping step has nowhere to go.
    state.Update(1);
    EXPECT_EQ(0.0f, state.GetTimePosition());

    // NaN compares false with everything, so a plain test for less than 0 would let it through.
    state.SetLength(std::nanf(""));
    EXPECT_EQ(0.0f, state.GetLength());
}

TEST_F(AnimationStateTest, PausedStateKeepsItsTimeButStillFades)
{
    mState.SetTimePosition(0.5f);
    mState.Update(0.25f);
    mState.FadeOut(4);
    // Time stands at 0.75 with a four second fade running. The paused step of 1 second takes a
    // quarter off the weight, so weight and time both read 0.75 although they are unrelated.
    mState.SetPaused(true);

    mState.Update(1);
    EXPECT_EQ(0.75f, mState.GetTimePosition());
    // The pause holds both ends of the interval, which stays as the last moving step left it.
    EXPECT_EQ(0.5f, mState.GetPreviousTimePosition());
    EXPECT_FLOAT_EQ(0.75f, mState.GetWeight());
    EXPECT_TRUE(mState.IsFading());
}

TEST_F(AnimationStateTest, OverOnlyWhenClampedAtTheEnd)
{
    // Setting the time to the end is enough; no Update is needed for the state to count as over.
    mState.SetTimePosition(2);
    EXPECT_TRUE(mState.IsOver());
    // The time is still 2, so looping alone makes the difference.
    mState.SetLoop(true);
    EXPECT_FALSE(mState.IsOver());
    mState.SetLoop(false);
    mState.SetTimePosition(1.99f);
    EXPECT_FALSE(mState.IsOver());
}

TEST_F(AnimationStateTest, SpecialEventComparesStrictly)
{
    mState.SetSpecialEventTime(1);
    struct Case
    {
        float mfTime;
        bool mbBefore;
        bool mbAfter;
    };
    // At exactly the event's time the state is neither before nor after it.
    const Case aCases[] = {{0.5f, true, false}, {1, false, false}, {1.5f, false, true}};
    for (const Case& c : aCases)
    {
        mState.SetTimePosition(c.mfTime);
        EXPECT_EQ(c.mbBefore, mState.IsBeforeSpecialEvent()) << c.mfTime;
        EXPECT_EQ(c.mbAfter, mState.IsAfterSpecialEvent()) << c.mfTime;
    }
}

//-----------------------------------------------------------------------
// Fades and activity

TEST_F(AnimationStateTest, FadeOutSwitchesTheStateOff)
{
    // Half a second for the full weight means 2 per second, so each step of 0.25 takes 0.5 off and
    // the second one reaches 0.
    mState.FadeOut(-0.5f); // the sign of the time does not matter
    EXPECT_TRUE(mState.IsFading());

    mState.Update(0.25f);
    EXPECT_FLOAT_EQ(0.5f, mState.GetWeight());
    EXPECT_TRUE(mState.IsActive());
    EXPECT_TRUE(mState.IsFading());

    mState.Update(0.25f);
    EXPECT_EQ(0.0f, mState.GetWeight());
    // Reaching weight 0 ends the fade and deactivates the state in the same step.
    EXPECT_FALSE(mState.IsActive());
    EXPECT_FALSE(mState.IsFading());
}

TEST_F(AnimationStateTest, FadeInStopsAtFullWeightAndStaysActive)
{
    mState.SetWeight(0.2f);
    // Two seconds for a full weight add 0.5 in the first step, 0.2 to 0.7. The second would reach
    // 1.2 and is limited to 1.
    mState.FadeIn(2);
    mState.Update(1);
    EXPECT_FLOAT_EQ(0.7f, mState.GetWeight());
    EXPECT_TRUE(mState.IsFading());
    mState.Update(1);
    EXPECT_EQ(1.0f, mState.GetWeight());
    EXPECT_FALSE(mState.IsFading());
    EXPECT_TRUE(mState.IsActive());

    // Without a fade the weight is left alone, even above 1.
    mState.SetWeight(1.5f);
    mState.Update(1);
    EXPECT_EQ(1.5f, mState.GetWeight());
}

TEST_F(AnimationStateTest, ZeroFadeTimeCompletesOnTheNextStepWithoutNaN)
{
    struct Case
    {
        bool mbFadeIn;
        float mfStep;
        float mfWeight;
        bool mbActive;
        bool mbFading;
    };
    // A fade time of 0 makes the rate unbounded, and multiplying that by a step of 0 would give
    // NaN. A step of 0 therefore leaves the weight at 0.3 with the fade pending, and the first
    // real step completes it.
    const Case aCases[] = {
        {true, 0, 0.3f, true, true},
        {true, 0.01f, 1, true, false},
        {false, 0, 0.3f, true, true},
        {false, 0.01f, 0, false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "in " << c.mbFadeIn << " step " << c.mfStep);
        std::unique_ptr<cAnimation> pAnim = MakeAnimation(2);
        cAnimationState state(pAnim.get(), "s", nullptr);
        state.SetActive(true);
        state.SetWeight(0.3f);
        if (c.mbFadeIn)
            state.FadeIn(0);
        else
            state.FadeOut(0);

        state.Update(c.mfStep);
        EXPECT_EQ(c.mfWeight, state.GetWeight());
        EXPECT_EQ(c.mbActive, state.IsActive());
        EXPECT_EQ(c.mbFading, state.IsFading());
    }
}

TEST_F(AnimationStateTest, SetActiveResetsPauseAndFadeOnlyOnAChange)
{
    mState.SetPaused(true);
    mState.FadeOut(1);
    // The fixture's state is active already, so this call changes nothing and must keep the pause
    // and the fade.
    mState.SetActive(true);
    EXPECT_TRUE(mState.IsPaused());
    EXPECT_TRUE(mState.IsFading());

    mState.SetActive(false);
    EXPECT_FALSE(mState.IsActive());
    EXPECT_FALSE(mState.IsPaused());
    EXPECT_FALSE(mState.IsFading());

    // Set while the state is off, both are dropped by the activation below. A fade-in therefore
    // has to be started after SetActive(true), not before.
    mState.SetPaused(true);
    mState.FadeIn(1);
    mState.SetActive(true);
    EXPECT_TRUE(mState.IsActive());
    EXPECT_FALSE(mState.IsPaused());
    EXPECT_FALSE(mState.IsFading());
}

//-----------------------------------------------------------------------
// Events

TEST_F(AnimationStateTest, EventsAreOwnedAndStartBlank)
{
    // The state owns what CreateEvent returns, so the test never deletes these pointers.
    cAnimationEvent* pFirst = mState.CreateEvent();
    cAnimationEvent* pSecond = mState.CreateEvent();
    ASSERT_EQ(2, mState.GetEventNum());
    EXPECT_EQ(pFirst, mState.GetEvent(0));
    EXPECT_EQ(pSecond, mState.GetEvent(1));
    // An index just past the end or below 0 gives null.
    EXPECT_EQ(nullptr, mState.GetEvent(2));
    EXPECT_EQ(nullptr, mState.GetEvent(-1));

    EXPECT_EQ(0.0f, pFirst->mfTime);
    // The end marker of the enum stands for a type that has not been chosen yet.
    EXPECT_EQ(eAnimationEventType_LastEnum, pFirst->mType);
    EXPECT_EQ("", pFirst->msValue);
    // Pins the numeric values, so reordering the enum or inserting into it shows up here.
    EXPECT_EQ(0, eAnimationEventType_PlaySound);
    EXPECT_EQ(1, eAnimationEventType_Step);
    EXPECT_EQ(2, eAnimationEventType_LastEnum);
}

TEST_F(AnimationStateTest, EachStepCoversTheIntervalFromThePreviousTime)
{
    struct Case
    {
        const char* msName;
        bool mbLoop;
        float mfStart;
        float mfStep;
        float mfEvent;
        bool mbCovered;
    };
    // A clamped step still covers the stretch it passed: from 1.9 it stops at 2, so 1.95 is
    // inside. A wrapping one goes from 1.9 to 0.1, and no time is both at least 1.9 and below 0.1.
    const Case aCases[] = {
        {"inside", false, 0.2f, 0.2f, 0.3f, true},
        {"at the start", false, 0.3f, 0.2f, 0.3f, true},
        {"at the end", false, 0.1f, 0.2f, 0.3f, false},
        {"ahead", false, 0.1f, 0.1f, 0.3f, false},
        {"reaching the clamp", false, 1.9f, 0.5f, 1.95f, true},
        // A wrapping step ends before it starts, so it covers nothing on either side.
        {"wrap, before the loop point", true, 1.9f, 0.2f, 1.95f, false},
        {"wrap, after the loop point", true, 1.9f, 0.2f, 0.05f, false},
        {"loop without wrapping", true, 1.0f, 0.2f, 1.1f, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.msName);
        std::unique_ptr<cAnimation> pAnim = MakeAnimation(2);
        cAnimationState state(pAnim.get(), "s", nullptr);
        state.SetActive(true);
        state.SetLoop(c.mbLoop);
        state.SetTimePosition(c.mfStart);
        state.Update(c.mfStep);
        EXPECT_EQ(c.mbCovered, Covers(state, c.mfEvent));
    }
}

TEST_F(AnimationStateTest, AClampedStateCoversItsLastStretchOnce)
{
    mState.SetTimePosition(1.8f);
    mState.Update(0.3f);
    // 1.8 + 0.3 is clamped to 2, so the covered interval runs from 1.8 up to, but not including,
    // 2.
    EXPECT_TRUE(Covers(mState, 1.9f));
    EXPECT_TRUE(mState.IsOver());

    // Standing at the end, later steps cover nothing; an event at the very end never fires.
    for (int i = 0; i < 3; ++i)
    {
        // The first of these steps moves the previous time to 2 as well, which leaves an interval
        // of no length.
        mState.Update(0.3f);
        EXPECT_FALSE(Covers(mState, 1.9f));
        EXPECT_FALSE(Covers(mState, 2.0f));
    }
}
