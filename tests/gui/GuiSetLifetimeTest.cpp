// What the set must forget when widgets, pop-ups and frames go away.
#include <gtest/gtest.h>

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
    class GuiSetLifetimeTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override
        {
            GuiFixture::SetUp();
            // A failed ASSERT in the base only returns from the base's SetUp, so it has to be
            // asked for here before a set is built on a fixture that is not ready.
            if (HasFatalFailure())
                return;
            SetUpSet(false);
        }

        // The null callback pair means a button press is reported to nobody. Calls stack: a second
        // box takes the attention and saves the first one's window to give it back later.
        cGuiPopUpMessageBox* Box(const wchar_t* asText)
        {
            return mpSet->CreatePopUpMessageBox(L"Box", asText, L"Yes", L"No", nullptr, nullptr);
        }
    };

    TEST_F(GuiSetLifetimeTest, DestroyingAWidgetClearsTheFocusAndAttentionOnIt)
    {
        cWidgetButton* pButton =
            mpSet->CreateWidgetButton(cVector3f(10, 10, 0), cVector2f(50, 20), L"A");
        cWidgetWindow* pWindow =
            mpSet->CreateWidgetWindow(0, cVector3f(100, 100, 0), cVector2f(100, 100), L"W");
        mpSet->SetFocusedWidget(pButton);
        mpSet->DestroyWidget(pButton);
        EXPECT_EQ(mpSet->GetFocusedWidget(), nullptr);

        mpSet->SetAttentionWidget(pWindow);
        // Attention brings the focus along, so destroying this one widget has two pointers to
        // clear.
        EXPECT_EQ(mpSet->GetFocusedWidget(), pWindow);
        mpSet->DestroyWidget(pWindow);
        EXPECT_EQ(mpSet->GetAttentionWidget(), nullptr);
        EXPECT_EQ(mpSet->GetFocusedWidget(), nullptr);
        // With no focused widget the key is left unconsumed. The click then lands where the
        // destroyed window stood, (100, 100) to (200, 200), and must not reach it.
        EXPECT_FALSE(Key(eKey_A));
        Click(120, 110);
    }

    // The pop-up saved an attention widget that was destroyed while it was open; a new
    // widget (likely at the freed address) must not receive the attention when it closes.
    TEST_F(GuiSetLifetimeTest, ASavedAttentionComesBackOnlyWhileItsWidgetExists)
    {
        cWidgetWindow* pOld =
            mpSet->CreateWidgetWindow(0, cVector3f(10, 10, 0), cVector2f(100, 100), L"Old");
        mpSet->SetAttentionWidget(pOld);
        cGuiPopUpMessageBox* pBox = Box(L"Saved");
        EXPECT_EQ(pBox->GetPrevAttention(), pOld);
        mpSet->DestroyWidget(pOld);
        // The open box's saved pointer is cleared when the widget is destroyed, not when the box
        // closes, so an address reused later cannot match it.
        EXPECT_EQ(pBox->GetPrevAttention(), nullptr);
        cWidgetWindow* pNew =
            mpSet->CreateWidgetWindow(0, cVector3f(10, 10, 0), cVector2f(100, 100), L"New");
        (void)pNew;
        EXPECT_TRUE(Key(eKey_Escape));
        Step();
        EXPECT_EQ(mpSet->GetAttentionWidget(), nullptr);

        // The same for a window being dragged: it saved the frame that held the attention.
        cWidgetFrame* pModal =
            mpSet->CreateWidgetFrame(cVector3f(0, 0, 0), cVector2f(800, 600), false);
        cWidgetWindow* pDragged = mpSet->CreateWidgetWindow(0, cVector3f(300, 300, 5),
                                                            cVector2f(200, 100), L"Drag", pModal);
        mpSet->SetAttentionWidget(pModal);
        // The window's label bar runs from (304, 304) to (496, 322), so this press starts a drag.
        MoveTo(400, 310);
        EXPECT_TRUE(Press());
        // Without a drag under way there would be no saved attention, and the last check would
        // pass without testing anything.
        ASSERT_TRUE(pDragged->IsMoving());
        mpSet->DestroyWidget(pModal);
        mpSet->CreateWidgetFrame(cVector3f(0, 0, 0), cVector2f(800, 600), false);
        // The end of the drag is when the saved attention would be handed back; the frame that
        // held it is gone and a similar one has taken its place.
        Release();
        EXPECT_EQ(mpSet->GetAttentionWidget(), nullptr);
    }

    TEST_F(GuiSetLifetimeTest, DestroyAllWidgetsClosesOpenPopUps)
    {
        CallbackCounter destroyed;
        cGuiPopUpMessageBox* pBox = Box(L"One");
        pBox->AddOnDestroyCallback(&destroyed, CallbackCounter::Count);
        Box(L"Two");
        cGuiPopUpMessageBox* pQueued = Box(L"Three");
        // SelfDestruct only queues the box: the count below is still 3. DestroyAllWidgets
        // therefore meets open boxes and one already waiting for removal.
        pQueued->SelfDestruct();
        EXPECT_EQ(mpSet->GetPopUpCount(), 3);

        mpSet->DestroyAllWidgets();
        EXPECT_EQ(mpSet->GetPopUpCount(), 0);
        EXPECT_FALSE(mpSet->PopUpIsActive());
        EXPECT_EQ(destroyed.mlCount, 1);
        EXPECT_EQ(mpSet->GetAttentionWidget(), nullptr);
        // Only the new tool-tip widgets are left.
        EXPECT_EQ(mpSet->GetWidgets().size(), 3u);
        // Two more updates show that the closed box is not destroyed a second time: its callback
        // count stays at 1.
        Step();
        Step();
        EXPECT_EQ(destroyed.mlCount, 1);

        // The set still works.
        CallbackCounter pressed;
        cWidgetButton* pButton =
            mpSet->CreateWidgetButton(cVector3f(10, 10, 0), cVector2f(50, 20), L"A");
        pButton->AddCallback(eGuiMessage_ButtonPressed, &pressed, CallbackCounter::Count);
        Click(20, 20);
        EXPECT_EQ(pressed.mlCount, 1);
    }

    TEST_F(GuiSetLifetimeTest, ClosingTheOlderPopUpLeavesTheNewerOnesAttention)
    {
        cGuiPopUpMessageBox* pOlder = Box(L"Older");
        cGuiPopUpMessageBox* pNewer = Box(L"Newer");
        EXPECT_EQ(mpSet->GetAttentionWidget(), pNewer->GetWindow());
        EXPECT_EQ(pNewer->GetPrevAttention(), pOlder->GetWindow());

        // The older box sits in the middle of a chain: newer, older, nothing. Removing it must
        // relink the newer box to the older one's saved value, null here, and leave the current
        // attention alone.
        pOlder->SelfDestruct();
        EXPECT_EQ(mpSet->GetAttentionWidget(), pNewer->GetWindow());
        Step();
        EXPECT_EQ(mpSet->GetAttentionWidget(), pNewer->GetWindow());
        EXPECT_TRUE(mpSet->PopUpIsActive());
        // The newer one now gives back what the older one had saved.
        EXPECT_EQ(pNewer->GetPrevAttention(), nullptr);

        EXPECT_TRUE(Key(eKey_Escape));
        Step();
        EXPECT_FALSE(mpSet->PopUpIsActive());
        EXPECT_EQ(mpSet->GetAttentionWidget(), nullptr);

        // In the usual order the newer one gives the attention back to the older one.
        cGuiPopUpMessageBox* pFirst = Box(L"First");
        cGuiPopUpMessageBox* pSecond = Box(L"Second");
        pSecond->SelfDestruct();
        Step();
        EXPECT_EQ(mpSet->GetAttentionWidget(), pFirst->GetWindow());
        EXPECT_TRUE(mpSet->PopUpIsActive());
    }

    TEST_F(GuiSetLifetimeTest, ChildClipRegionsGoEveryFrameRenderedOrNot)
    {
        cWidgetFrame* pFrame =
            mpSet->CreateWidgetFrame(cVector3f(10, 10, 0), cVector2f(100, 100), true);
        mpSet->CreateWidgetFrame(cVector3f(10, 10, 0), cVector2f(50, 50), false, pFrame);
        for (int i = 0; i < 5; ++i)
        {
            mpGui->OnDraw(1.0f / 60);
            // OnDraw adds one region for the outer frame and, under it, one for the inner. Regions
            // kept from the round before would make this 2 on the second pass.
            EXPECT_EQ(mpSet->GetBaseClipRegion()->mlstChildren.size(), 1u);
            EXPECT_EQ(mpSet->GetBaseClipRegion()->mlstChildren.front()->mlstChildren.size(), 1u);
            EXPECT_FALSE(mpSet->GetRenderObjects().empty());
            // Not rendered by anyone this frame.
            mpGui->OnPostBufferSwap();
            EXPECT_TRUE(mpSet->GetBaseClipRegion()->mlstChildren.empty());
            EXPECT_TRUE(mpSet->GetRenderObjects().empty());
        }
    }

    // A slider without travel and a frame whose content ends at 0 used to turn infinities
    // and NaNs into ints.
    TEST_F(GuiSetLifetimeTest, SliderAndFrameArithmeticWithoutTravelOrContent)
    {
        // A maximum of 0 leaves a single value, so there is no travel to divide into steps and the
        // step is 0. The 50-unit drag below must then leave the value at 0.
        cWidgetSlider* pSlider = mpSet->CreateWidgetSlider(
            eWidgetSliderOrientation_Horizontal, cVector3f(100, 400, 0), cVector2f(200, 16), 0);
        EXPECT_EQ(pSlider->GetValueStep(), 0);
        MoveTo(200, 408);
        Press();
        MoveTo(250, 408);
        Release();
        Click(250, 408);
        EXPECT_EQ(pSlider->GetValue(), 0);
        // A bar filling the whole track.
        pSlider->SetMaxValue(10);
        pSlider->SetBarValueSize(50);
        // Values 0 to 10 are 11 in number, so a bar size of 50 is cut to 11 and leaves nothing to
        // scroll.
        EXPECT_EQ(pSlider->GetBarValueSize(), 11);
        Click(250, 408);
        Click(150, 408);
        EXPECT_EQ(pSlider->GetValue(), 0);

        cWidgetFrame* pFrame = mpSet->CreateWidgetFrame(cVector3f(400, 100, 0), cVector2f(200, 100),
                                                        false, nullptr, true, true);
        // Overflows above and to the left, ending exactly at 0.
        mpSet->CreateWidgetLabel(cVector3f(-40, -60, 0), cVector2f(40, 60), L"", pFrame);
        Step();
        // The label spans -40 to 0 and -60 to 0, so the content's far edge is 0 on both axes. Both
        // bars must still give a size between 0 and the number of values, maximum plus 1.
        for (cWidgetSlider* pBar : {pFrame->GetHorizontalSlider(), pFrame->GetVerticalSlider()})
        {
            EXPECT_GE(pBar->GetBarValueSize(), 0);
            EXPECT_LE(pBar->GetBarValueSize(), pBar->GetMaxValue() + 1);
            EXPECT_GE(pBar->GetValue(), 0);
        }
        mpGui->OnDraw(1.0f / 60);
        mpGui->OnPostBufferSwap();
    }
} // namespace
