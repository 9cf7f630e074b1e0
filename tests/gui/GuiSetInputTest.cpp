// Input driven in screen pixels of a 1024x768 screen into a focused 800x600 set.
#include <gtest/gtest.h>

#include <vector>

#include "GuiFixture.h"
#include "gui/GuiPopUpMessageBox.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetWindow.h"

using namespace vyr;
using vyrtest::CallbackCounter;

namespace
{
    class GuiSetInputTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override
        {
            GuiFixture::SetUp();
            if (HasFatalFailure())
                return;
            SetUpSet(false);
            if (HasFatalFailure())
                return;
            // Label bar (104, 104) to (496, 122); button (120, 140) to (220, 170).
            mpWindow = mpSet->CreateWidgetWindow(0, cVector3f(100, 100, 0), cVector2f(400, 300),
                                                 L"Window");
            mpButton = mpSet->CreateWidgetButton(cVector3f(20, 40, 1), cVector2f(100, 30), L"OK",
                                                 mpWindow);
            mpButton->AddCallback(eGuiMessage_ButtonPressed, &mPressed, CallbackCounter::Count);
        }

        cWidgetWindow* mpWindow = nullptr;
        cWidgetButton* mpButton = nullptr;
        CallbackCounter mPressed;
    };

    TEST_F(GuiSetInputTest, ScreenPixelsArriveInVirtualUnits)
    {
        mpGui->SendMousePos(cVector2l(512, 384), cVector2l(0, 0));
        EXPECT_EQ(mpSet->GetMousePos(), cVector2f(400, 300));
        mpSet->SetVirtualSize(cVector2f(800, 600), -1000, 1000, cVector2f(100, 50));
        mpGui->SendMousePos(cVector2l(512, 384), cVector2l(0, 0));
        EXPECT_EQ(mpSet->GetMousePos(), cVector2f(300, 250));
    }

    TEST_F(GuiSetInputTest, AClickFiresOnceAndAPressDraggedOutFiresNothing)
    {
        Click(170, 155);
        EXPECT_EQ(mPressed.mlCount, 1);
        EXPECT_EQ(mPressed.mpLastWidget, mpButton);

        MoveTo(170, 155);
        EXPECT_TRUE(Press());
        EXPECT_TRUE(mpButton->IsPressed());
        MoveTo(300, 300);
        Release();
        EXPECT_EQ(mPressed.mlCount, 1);
        EXPECT_FALSE(mpButton->IsPressed());

        // Not the left button: not a click, and not consumed by the button.
        MoveTo(170, 155);
        Press(eGuiMouseButton_Right);
        Release(eGuiMouseButton_Right);
        EXPECT_EQ(mPressed.mlCount, 1);
    }

    TEST_F(GuiSetInputTest, AMessageBoxTakesTheAttentionAndReportsItsButton)
    {
        CallbackCounter result;
        cGuiPopUpMessageBox* pBox = mpSet->CreatePopUpMessageBox(
            L"Question", L"Sure?", L"Yes", L"No", &result, CallbackCounter::Count);
        ASSERT_NE(pBox, nullptr);
        EXPECT_TRUE(mpSet->PopUpIsActive());
        EXPECT_EQ(mpSet->GetAttentionWidget(), pBox->GetWindow());
        // At least 200 wide, centred; the buttons sit at h + 50 inside it.
        EXPECT_EQ(pBox->GetWindow()->GetSize(), cVector2f(200, 102));
        EXPECT_EQ(pBox->GetWindow()->GetGlobalPosition().x, 300);

        // The button behind the box gets nothing.
        Click(170, 155);
        EXPECT_EQ(mPressed.mlCount, 0);

        // The second button: (410, 311) to (490, 341).
        Click(450, 326);
        ASSERT_EQ(result.mlCount, 1);
        EXPECT_EQ(result.mLast.mlVal, 1);
        EXPECT_EQ(result.mpLastWidget, pBox->GetButton(1));
        Step();
        EXPECT_FALSE(mpSet->PopUpIsActive());
        EXPECT_EQ(mpSet->GetAttentionWidget(), nullptr);
        Click(170, 155);
        EXPECT_EQ(mPressed.mlCount, 1);

        // Escape closes without a result; only the on-destroy callback runs.
        CallbackCounter destroyed;
        cGuiPopUpMessageBox* pSecond = mpSet->CreatePopUpMessageBox(
            L"Question", L"Sure?", L"Yes", L"No", &result, CallbackCounter::Count);
        pSecond->AddOnDestroyCallback(&destroyed, CallbackCounter::Count);
        // Escape with a modifier held does nothing.
        Key(eKey_Escape, eKeyModifier_Shift);
        Step();
        EXPECT_TRUE(mpSet->PopUpIsActive());
        EXPECT_TRUE(Key(eKey_Escape));
        Step();
        EXPECT_EQ(result.mlCount, 1);
        EXPECT_EQ(destroyed.mlCount, 1);
        EXPECT_FALSE(mpSet->PopUpIsActive());
    }

    // With mouse movement off the pointer's moves reach no widget: hover states stay as they
    // were, so clicks and keys still go to the widget that was under the pointer.
    TEST_F(GuiSetInputTest, WithMouseMovementOffHoverStaysAndClicksGoWhereTheyWent)
    {
        EXPECT_TRUE(mpSet->mbMouseMovementEnabled) << "on for a new set";
        // Two labels at (150, 450) and (350, 450), each 100 x 20.
        cWidgetLabel* vLabels[2];
        CallbackCounter vEnter[2], vLeave[2], vMove[2], vDown[2], vKeys[2];
        for (int i = 0; i < 2; ++i)
        {
            vLabels[i] = mpSet->CreateWidgetLabel(cVector3f(150 + 200.0f * i, 450, 1),
                                                  cVector2f(100, 20), L"Label");
            vLabels[i]->AddCallback(eGuiMessage_MouseEnter, &vEnter[i], CallbackCounter::Count);
            vLabels[i]->AddCallback(eGuiMessage_MouseLeave, &vLeave[i], CallbackCounter::Count);
            vLabels[i]->AddCallback(eGuiMessage_MouseMove, &vMove[i], CallbackCounter::Count);
            vLabels[i]->AddCallback(eGuiMessage_MouseDown, &vDown[i], CallbackCounter::Count);
            vLabels[i]->AddCallback(eGuiMessage_KeyPress, &vKeys[i], CallbackCounter::Count);
        }
        auto Counts = [&](int i)
        {
            return std::vector<int>{vEnter[i].mlCount, vLeave[i].mlCount, vMove[i].mlCount,
                                    vDown[i].mlCount, vKeys[i].mlCount};
        };

        MoveTo(200, 460);
        ASSERT_TRUE(vLabels[0]->GetMouseIsOver());
        EXPECT_EQ(Counts(0), (std::vector<int>{1, 0, 1, 0, 0}));

        mpSet->mbMouseMovementEnabled = false;
        // Onto the second label, over the window's button and off every widget.
        for (const cVector2f& vTo : {cVector2f(400, 460), cVector2f(170, 155), cVector2f(700, 50)})
        {
            MoveTo(vTo.x, vTo.y);
            EXPECT_TRUE(vLabels[0]->GetMouseIsOver()) << vTo.x;
            EXPECT_FALSE(vLabels[1]->GetMouseIsOver()) << vTo.x;
            EXPECT_FALSE(mpButton->GetMouseIsOver()) << vTo.x;
        }
        MoveTo(400, 460);
        EXPECT_EQ(Counts(0), (std::vector<int>{1, 0, 1, 0, 0})) << "no leave, no move";
        EXPECT_EQ(Counts(1), (std::vector<int>{0, 0, 0, 0, 0})) << "no enter, no move";
        // A press and a key go to the first label, which the pointer was over.
        Press(eGuiMouseButton_Right);
        Release(eGuiMouseButton_Right);
        Key(eKey_K);
        EXPECT_EQ(Counts(0), (std::vector<int>{1, 0, 1, 1, 1}));
        EXPECT_EQ(Counts(1), (std::vector<int>{0, 0, 0, 0, 0}));
        EXPECT_EQ(vDown[0].mLast.mlVal, eGuiMouseButton_Right);

        // On again: the next move is seen where the pointer is now.
        mpSet->mbMouseMovementEnabled = true;
        MoveTo(400, 460);
        EXPECT_FALSE(vLabels[0]->GetMouseIsOver());
        EXPECT_TRUE(vLabels[1]->GetMouseIsOver());
        EXPECT_EQ(vLeave[0].mlCount, 1);
        EXPECT_EQ(vEnter[1].mlCount, 1);
        EXPECT_EQ(vMove[1].mlCount, 1);
        Press();
        Release();
        EXPECT_EQ(vDown[1].mlCount, 1);
        EXPECT_EQ(vDown[0].mlCount, 1);
    }

    TEST_F(GuiSetInputTest, DraggingTheLabelBarMovesTheWindow)
    {
        MoveTo(200, 110);
        EXPECT_TRUE(Press());
        EXPECT_TRUE(mpWindow->IsMoving());
        EXPECT_EQ(mpSet->GetAttentionWidget(), mpWindow);
        MoveTo(230, 130);
        MoveTo(250, 160);
        Release();
        EXPECT_FALSE(mpWindow->IsMoving());
        EXPECT_EQ(mpSet->GetFocusedWidget(), mpWindow);
        EXPECT_NEAR(mpWindow->GetGlobalPosition().x, 150, 0.5f);
        EXPECT_NEAR(mpWindow->GetGlobalPosition().y, 150, 0.5f);
        // The children came along.
        EXPECT_NEAR(mpButton->GetGlobalPosition().x, 170, 0.5f);

        // A press on the body starts no drag; a static window does not take it.
        MoveTo(300, 300);
        EXPECT_TRUE(Press());
        Release();
        EXPECT_FALSE(mpWindow->IsMoving());
        mpWindow->SetStatic(true);
        MoveTo(250, 160);
        Press();
        MoveTo(300, 200);
        Release();
        EXPECT_NEAR(mpWindow->GetGlobalPosition().x, 150, 0.5f);
    }

    TEST_F(GuiSetInputTest, TabAndShiftTabCycle)
    {
        cWidgetButton* pSecond =
            mpSet->CreateWidgetButton(cVector3f(20, 80, 1), cVector2f(100, 30), L"Two", mpWindow);
        cWidgetButton* pThird = mpSet->CreateWidgetButton(cVector3f(20, 120, 1), cVector2f(100, 30),
                                                          L"Three", mpWindow);
        mpSet->AddToTabOrder(mpButton);
        mpSet->AddToTabOrder(pSecond);
        mpSet->AddToTabOrder(pThird);

        std::vector<iWidget*> vSeen;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(Key(eKey_Tab));
            vSeen.push_back(mpSet->GetFocusedWidget());
        }
        EXPECT_EQ(vSeen, (std::vector<iWidget*>{pSecond, pThird, mpButton, pSecond}));
        EXPECT_TRUE(Key(eKey_Tab, eKeyModifier_Shift));
        EXPECT_EQ(mpSet->GetFocusedWidget(), mpButton);
        EXPECT_TRUE(Key(eKey_Tab, eKeyModifier_Shift));
        EXPECT_EQ(mpSet->GetFocusedWidget(), pThird);
        // Ctrl+Tab stays and is consumed; hidden widgets are stepped over.
        EXPECT_TRUE(Key(eKey_Tab, eKeyModifier_Ctrl));
        EXPECT_EQ(mpSet->GetFocusedWidget(), pThird);
        mpButton->SetVisible(false);
        EXPECT_TRUE(Key(eKey_Tab));
        EXPECT_EQ(mpSet->GetFocusedWidget(), pSecond);
    }

    // The shortcut fires for exactly Ctrl, and running it leaves the focus alone: a key the
    // focused widget does not use sends it no lost- or got-focus message.
    TEST_F(GuiSetInputTest, ACtrlShortcutFiresOnlyWithExactlyCtrl)
    {
        mpButton->AddShortcut(eKeyModifier_Ctrl, eKey_S, eGuiMessage_ButtonPressed);
        cWidgetButton* pOther =
            mpSet->CreateWidgetButton(cVector3f(20, 80, 1), cVector2f(100, 30), L"Two", mpWindow);
        CallbackCounter lost;
        CallbackCounter got;
        pOther->AddCallback(eGuiMessage_LostFocus, &lost, CallbackCounter::Count);
        pOther->AddCallback(eGuiMessage_GotFocus, &got, CallbackCounter::Count);
        mpSet->SetFocusedWidget(pOther);
        EXPECT_EQ(got.mlCount, 1);

        struct
        {
            int mods;
            int fired;
        } cases[] = {{eKeyModifier_Ctrl, 1},
                     {eKeyModifier_Ctrl | eKeyModifier_Shift, 0},
                     {0, 0},
                     {eKeyModifier_Alt, 0}};
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.mods);
            mPressed.mlCount = 0;
            EXPECT_EQ(Key(eKey_S, c.mods), c.fired == 1);
            EXPECT_EQ(mPressed.mlCount, c.fired);
        }
        EXPECT_EQ(mpSet->GetFocusedWidget(), pOther);
        EXPECT_EQ(lost.mlCount, 0);
        EXPECT_EQ(got.mlCount, 1);
    }

    TEST_F(GuiSetInputTest, ASliderFollowsADragAndPagesOnATrackClick)
    {
        // Track 114 to 286; bar 172 / 11 long; 15.64 units per value.
        cWidgetSlider* pSlider = mpSet->CreateWidgetSlider(
            eWidgetSliderOrientation_Horizontal, cVector3f(100, 450, 0), cVector2f(200, 16), 10);
        CallbackCounter moved;
        pSlider->AddCallback(eGuiMessage_SliderMove, &moved, CallbackCounter::Count);
        EXPECT_NEAR(pSlider->GetValueStep(), (172 - 172.0f / 11) / 10, 1e-3f);

        MoveTo(120, 458);
        EXPECT_TRUE(Press());
        MoveTo(120 + 3 * pSlider->GetValueStep(), 458);
        EXPECT_EQ(pSlider->GetValue(), 3);
        EXPECT_EQ(moved.mLast.mlVal, 3);
        Release();

        const int lMessages = moved.mlCount;
        Click(280, 458);
        EXPECT_EQ(pSlider->GetValue(), 10);
        EXPECT_EQ(moved.mlCount, lMessages + 1);
        Click(120, 458);
        EXPECT_EQ(pSlider->GetValue(), 0);

        // The arrow buttons step by one; at 0 the left one sends nothing.
        const int lBefore = moved.mlCount;
        Click(105, 458);
        EXPECT_EQ(pSlider->GetValue(), 0);
        EXPECT_EQ(moved.mlCount, lBefore);
        Click(295, 458);
        EXPECT_EQ(pSlider->GetValue(), 1);
    }

    TEST_F(GuiSetInputTest, AFrameShowsItsScrollBarWhenItsChildrenOverflow)
    {
        cWidgetFrame* pFrame = mpSet->CreateWidgetFrame(cVector3f(550, 100, 0), cVector2f(200, 100),
                                                        true, nullptr, false, true);
        cWidgetButton* pTall =
            mpSet->CreateWidgetButton(cVector3f(0, 0, 1), cVector2f(50, 250), L"Tall", pFrame);
        cWidgetSlider* pBar = pFrame->GetVerticalSlider();
        ASSERT_NE(pBar, nullptr);
        Step();
        EXPECT_TRUE(pBar->IsVisible());
        EXPECT_EQ(pBar->GetMaxValue(), 151);
        EXPECT_EQ(pBar->GetBarValueSize(), 60);
        EXPECT_EQ(pBar->GetButtonValueAdd(), 10);

        // The wheel over the frame scrolls by three steps.
        MoveTo(600, 150);
        EXPECT_TRUE(Press(eGuiMouseButton_WheelDown));
        Step();
        EXPECT_EQ(pBar->GetValue(), 30);
        EXPECT_EQ(pTall->GetGlobalPosition().y, 100 - 30);

        // Everything fits again: back at 0, then hidden.
        pTall->SetSize(cVector2f(50, 50));
        for (int i = 0; i < 3; ++i)
            Step();
        EXPECT_FALSE(pBar->IsVisible());
        EXPECT_EQ(pBar->GetValue(), 0);
        EXPECT_EQ(pTall->GetGlobalPosition().y, 100);
    }
} // namespace
