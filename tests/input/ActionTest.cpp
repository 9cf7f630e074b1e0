/*
 * Checks how actions turn key and mouse button state into held, pressed, released and double-press
 * answers. A typical test sets buttons on a fake low-level device, runs one or more updates of the
 * input object, and then queries it by name, by id or through the action pointer. Edge answers are
 * used up by reading them, so the order of the expectations inside a test matters. The later tests
 * cover duplicate names, building a sub-action from whatever is held, and the log text written on
 * destruction.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeInput.h"
#include "LogCapture.h"
#include "input/Action.h"
#include "input/Input.h"
#include "input/SubAction.h"

using namespace vyr;

namespace
{
    constexpr float kStep = 1.0f / 60.0f;

    // The log capture is declared first, so it is destroyed last and still listens while the input
    // object is torn down. The fake device precedes mInput because mInput is given its address;
    // swapping them would leave mInput with a pointer to an already destroyed device in its own
    // destructor.
    class ActionTest : public ::testing::Test
    {
    protected:
        ActionTest() : mInput(&mLowLevel) {}

        // Writes straight into the fake keyboard's state. A Step has to follow before an action is
        // asked about the change.
        void Hold(eKey aKey, bool abDown) { mLowLevel.mpKeyboard->mvDown[aKey] = abDown; }
        void Step(int alSteps = 1)
        {
            for (int i = 0; i < alSteps; ++i)
                mInput.Update(kStep);
        }
        // Runs whole steps until about afSeconds have gone by.
        void StepFor(float afSeconds) { Step((int)(afSeconds / kStep + 0.5f)); }

        vyrtest::LogCapture mLog;
        vyrtest::FakeLowLevelInput mLowLevel;
        cInput mInput;
    };
} // namespace

TEST_F(ActionTest, EdgeQueriesAnswerOncePerPressAndOnceAfterTheRelease)
{
    cAction* pJump = mInput.CreateAction("Jump", 1);
    ASSERT_NE(pJump, nullptr);
    pJump->AddKey(eKey_Space);

    Hold(eKey_Space, true);
    // The key stays down for three updates, but only the first may report a new press. The held
    // state is true in all three, and no release may show up yet.
    for (int lStep = 0; lStep < 3; ++lStep)
    {
        Step();
        EXPECT_TRUE(mInput.IsTriggerd("Jump"));
        EXPECT_EQ(mInput.BecameTriggerd("Jump"), lStep == 0) << "step " << lStep;
        EXPECT_FALSE(mInput.WasTriggerd("Jump")) << "step " << lStep;
    }
    Hold(eKey_Space, false);
    Step();
    EXPECT_FALSE(mInput.IsTriggerd(1));
    EXPECT_FALSE(mInput.BecameTriggerd(1));
    EXPECT_TRUE(mInput.WasTriggerd(1));
    // The read one line up used the release. The id reaches the same action as the name, so the
    // later query by name, one update on, stays false as well.
    EXPECT_FALSE(mInput.WasTriggerd(1));
    Step();
    EXPECT_FALSE(mInput.WasTriggerd("Jump"));
}

TEST_F(ActionTest, AnActionHeldByTwoKeysIsReleasedWhenBothAreUp)
{
    cAction* pRun = mInput.CreateAction("Run", 3);
    pRun->AddKey(eKey_LeftShift);
    pRun->AddKey(eKey_RightShift);
    pRun->AddMouseButton(eMouseButton_Right);
    // Asserted rather than expected, because the lines below dereference sub-actions 0 to 2. Index
    // 3 is one past the end and must give null.
    ASSERT_EQ(pRun->GetSubActionNum(), 3);
    EXPECT_EQ(pRun->GetSubAction(0)->GetInputName(), "LeftShift");
    EXPECT_EQ(pRun->GetSubAction(0)->GetInputType(), "Keyboard");
    EXPECT_EQ(pRun->GetSubAction(2)->GetInputName(), "RightMouse");
    EXPECT_EQ(pRun->GetSubAction(2)->GetInputType(), "MouseButton");
    EXPECT_EQ(pRun->GetSubAction(3), nullptr);

    Hold(eKey_LeftShift, true);
    Hold(eKey_RightShift, true);
    Step();
    EXPECT_TRUE(pRun->BecameTriggerd());
    EXPECT_DOUBLE_EQ(pRun->GetSubAction(1)->GetValue(), 1.0);
    // With the right key still down the action stays triggered. Letting go of one of two inputs is
    // neither a release nor a new press.
    Hold(eKey_LeftShift, false);
    Step();
    EXPECT_TRUE(pRun->IsTriggerd());
    EXPECT_FALSE(pRun->WasTriggerd());
    EXPECT_FALSE(pRun->BecameTriggerd()) << "still the same press";
    Hold(eKey_RightShift, false);
    Step();
    EXPECT_DOUBLE_EQ(pRun->GetSubAction(1)->GetValue(), 0.0);
    EXPECT_TRUE(pRun->WasTriggerd());

    // A mouse button alone triggers it too; after ClearSubActions nothing does.
    mLowLevel.mpMouse->mvDown[eMouseButton_Right] = true;
    Step();
    EXPECT_TRUE(pRun->IsTriggerd());
    // The mouse button is still down here, so the action can only fall idle because its inputs are
    // gone.
    pRun->ClearSubActions();
    Step();
    EXPECT_EQ(pRun->GetSubActionNum(), 0);
    EXPECT_FALSE(pRun->IsTriggerd());
}

TEST_F(ActionTest, DoubleTriggerCountsOnlyTheTimeSpentReleasedBetweenEvaluatedPresses)
{
    struct Press
    {
        float mfReleasedBefore; // seconds released before this press
        float mfHeld;           // seconds held
        bool mbAsk;             // DoubleTriggerd(0.3) asked during the press
        bool mbDouble;          // its answer
    };
    // The clock starts at a press that was asked about and is no double. With 0.1 s between
    // presses the answers therefore alternate: start, double, start, double. A double consumes the
    // clock instead of restarting it, so three quick presses never give two doubles in a row.
    const Press vPresses[] = {
        {0.0f, 0.1f, true, false}, // the first press only starts the clock
        {0.1f, 0.1f, true, true},
        {0.1f, 0.1f, true, false}, // after a double the next press starts over
        {0.1f, 0.1f, true, true},
        {0.1f, 0.1f, true, false},
        {0.4f, 0.1f, true, false}, // too slow, but it starts the clock again
        {0.1f, 1.0f, true, true},  // a long hold does not count as released time
        {0.1f, 0.1f, true, false},
        {0.2f, 0.1f, false, false}, // not asked: the clock keeps running through it
        {0.2f, 0.1f, true, false},  // 0.4 s released since the last evaluated press
        {0.25f, 0.1f, true, true},
    };
    cAction* pUse = mInput.CreateAction("Use", 7);
    pUse->AddKey(eKey_E);
    int lRow = 0;
    for (const Press& press : vPresses)
    {
        // The key is also up during the release step that ended the previous row. A gap of 0.25 s
        // is 15 steps plus that one, about 0.267 s, still inside the 0.3 s window. The two gaps of
        // 0.2 s around the unasked press make 26 steps, about 0.433 s, and fall outside it.
        StepFor(press.mfReleasedBefore);
        Hold(eKey_E, true);
        Step();
        if (press.mbAsk)
        {
            EXPECT_EQ(mInput.DoubleTriggerd("Use", 0.3f), press.mbDouble) << "press " << lRow;
            EXPECT_FALSE(mInput.DoubleTriggerd("Use", 0.3f)) << "asked twice, press " << lRow;
            // A double counts as the press's BecameTriggerd.
            EXPECT_EQ(mInput.BecameTriggerd("Use"), !press.mbDouble) << "press " << lRow;
        }
        // One step of the hold has already run above, so it is taken off: 0.1 s becomes 5 further
        // steps, 6 in all.
        StepFor(press.mfHeld - kStep);
        Hold(eKey_E, false);
        Step();
        ++lRow;
    }
}

// The same timing as the first two rows of the table above, but without a query during the first
// press. The second press is then treated as a first one and still answers BecameTriggerd.
TEST_F(ActionTest, APressNeverAskedAboutLeavesTheDoubleClockUnstarted)
{
    cAction* pUse = mInput.CreateAction("Use", 7);
    pUse->AddKey(eKey_E);
    Hold(eKey_E, true);
    Step();
    Hold(eKey_E, false);
    StepFor(0.1f);
    Hold(eKey_E, true);
    Step();
    EXPECT_FALSE(mInput.DoubleTriggerd(7, 0.3f));
    EXPECT_TRUE(mInput.BecameTriggerd(7));
}

TEST_F(ActionTest, ResetHidesAHeldPressAndDropsAPendingRelease)
{
    cAction* pFire = mInput.CreateAction("Fire", 2);
    pFire->AddKey(eKey_F);
    cAction* pDuck = mInput.CreateAction("Duck", 4);
    pDuck->AddKey(eKey_C);

    Hold(eKey_F, true);
    Hold(eKey_C, true);
    Step();
    // Duck goes up and is updated, but nobody reads the release, so it is still pending when the
    // reset comes.
    Hold(eKey_C, false);
    Step();
    mInput.ResetActionsToCurrentState();

    EXPECT_TRUE(mInput.IsTriggerd("Fire"));
    EXPECT_FALSE(mInput.BecameTriggerd("Fire"));
    EXPECT_FALSE(mInput.DoubleTriggerd("Fire", 10.0f));
    EXPECT_FALSE(mInput.WasTriggerd("Duck")) << "the release before the reset is dropped";

    // The reset hid only the start of the press. Fire still counts as held, so letting go has to
    // produce a release.
    Hold(eKey_F, false);
    Step();
    EXPECT_TRUE(mInput.WasTriggerd("Fire")) << "the held press still ends with a release";
}

TEST_F(ActionTest, LookupsByNameAndIdAndQueriesOfUnknownActions)
{
    cAction* pFirst = mInput.CreateAction("Forward", 5);
    cAction* pSecond = mInput.CreateAction("Backward", 5);
    pFirst->AddKey(eKey_W);
    pSecond->AddKey(eKey_S);
    EXPECT_EQ(mInput.GetAction(5), pFirst) << "the earliest-created action of the id";
    EXPECT_EQ(mInput.GetAction("Backward"), pSecond);
    EXPECT_EQ(pSecond->GetName(), "Backward");
    EXPECT_EQ(pSecond->GetId(), 5);

    // Both known actions are active during the queries of unknown ones, so a false answer comes
    // from the failed lookup and not from idle input. The lookup by name is also case-sensitive.
    Hold(eKey_W, true);
    Hold(eKey_S, true);
    Step();
    EXPECT_EQ(mInput.GetAction("forward"), nullptr);
    EXPECT_EQ(mInput.GetAction(6), nullptr);
    EXPECT_FALSE(mInput.IsTriggerd("Nothing"));
    EXPECT_FALSE(mInput.IsTriggerd(99));
    EXPECT_FALSE(mInput.BecameTriggerd(99));
    EXPECT_FALSE(mInput.BecameTriggerd("Nothing"));
    EXPECT_FALSE(mInput.WasTriggerd(99));
    EXPECT_FALSE(mInput.WasTriggerd("Nothing"));
    EXPECT_FALSE(mInput.DoubleTriggerd(99, 1.0f));
    EXPECT_FALSE(mInput.DoubleTriggerd("Nothing", 1.0f));

    // An id may be shared, unlike a name. Once the first holder is destroyed, the id has to lead
    // to the next one; pFirst is not used again. Destroying null changes nothing.
    mInput.DestroyAction(pFirst);
    EXPECT_EQ(mInput.GetAction("Forward"), nullptr);
    EXPECT_EQ(mInput.GetAction(5), pSecond);
    EXPECT_FALSE(mInput.IsTriggerd("Forward"));
    mInput.DestroyAction(nullptr);
    EXPECT_EQ(mInput.GetAction(5), pSecond);
}

TEST_F(ActionTest, ASecondActionOfATakenNameIsRefusedWithAWarning)
{
    cAction* pFirst = mInput.CreateAction("Jump", 1);
    pFirst->AddKey(eKey_Space);
    EXPECT_EQ(mInput.CreateAction("Jump", 2), nullptr);
    EXPECT_TRUE(mLog.Contains("WARNING: Action 'Jump' already exists"));
    EXPECT_EQ(mInput.GetAction("Jump"), pFirst);
    EXPECT_EQ(mInput.GetAction(2), nullptr) << "nothing of the refused action is indexed";

    // The refused call must not disturb the existing action, which keeps its id and its key.
    Hold(eKey_Space, true);
    Step();
    EXPECT_TRUE(mInput.BecameTriggerd(1));
}

TEST_F(ActionTest, HeldInputBecomesANewSubActionLowestKeyFirst)
{
    EXPECT_FALSE(mInput.CheckForInput());
    EXPECT_EQ(mInput.InputToSubAction(), nullptr);

    mLowLevel.mpMouse->mvDown[eMouseButton_Middle] = true;
    mLowLevel.mpMouse->mvDown[eMouseButton_Button9] = true;
    EXPECT_TRUE(mInput.CheckForInput());
    // The caller owns the returned sub-action, hence the unique_ptr. Of the two held buttons the
    // lower value wins, Middle before Button9.
    std::unique_ptr<iSubAction> pButton(mInput.InputToSubAction());
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->GetInputType(), "MouseButton");
    EXPECT_EQ(pButton->GetInputName(), "MiddleMouse");

    // The mouse buttons are still held, so this also shows that the keyboard is searched before
    // the mouse. A wins over Z although Z was set first.
    Hold(eKey_Z, true);
    Hold(eKey_A, true);
    std::unique_ptr<iSubAction> pKey(mInput.InputToSubAction());
    ASSERT_NE(pKey, nullptr);
    EXPECT_EQ(pKey->GetInputType(), "Keyboard");
    EXPECT_EQ(pKey->GetInputName(), "A");
    EXPECT_TRUE(pKey->IsTriggerd());

    // The last key value counts as input too.
    Hold(eKey_Z, false);
    Hold(eKey_A, false);
    mLowLevel.mpMouse->mvDown[eMouseButton_Middle] = false;
    mLowLevel.mpMouse->mvDown[eMouseButton_Button9] = false;
    Hold(eKey_None, true);
    EXPECT_TRUE(mInput.CheckForInput());
    std::unique_ptr<iSubAction> pNone(mInput.InputToSubAction());
    ASSERT_NE(pNone, nullptr);
    EXPECT_EQ(pNone->GetInputName(), "None");
}

TEST_F(ActionTest, TheModuleLogsItsExitAndFreesItsActions)
{
    {
        // The inner scope ends both objects while mLog is still listening. The fixture's own
        // mInput lives on, so the exit text has to come from this local one.
        vyrtest::FakeLowLevelInput lowLevel;
        cInput input(&lowLevel);
        input.CreateAction("A", 1)->AddKey(eKey_A);
        input.CreateAction("B", 2)->AddMouseButton(eMouseButton_Left);
    }
    EXPECT_NE(mLog.Text().find("Exiting Input Module\n"
                               "--------------------------------------------------------\n"
                               "--------------------------------------------------------\n\n"),
              std::string::npos);
}
