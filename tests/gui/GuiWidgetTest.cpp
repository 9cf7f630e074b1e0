// The simple widgets' own rules: toggle and repeat buttons, check boxes and their labels,
// label limits and scrolling, dummies and groups.
#include <gtest/gtest.h>

#include <algorithm>

#include "GuiFixture.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetDummy.h"
#include "gui/WidgetGroup.h"
#include "gui/WidgetLabel.h"

using namespace vyr;
using vyrtest::CallbackCounter;

namespace
{
    class GuiWidgetTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override { SetUpSetWithoutMouse(); }

        // Glyph quads queued for one drawing of the set.
        size_t QueuedQuads()
        {
            mpSet->DrawAll(0);
            const size_t lCount = mpSet->GetRenderObjects().size();
            mpGui->OnPostBufferSwap();
            return lCount;
        }
    };

    TEST_F(GuiWidgetTest, ToggleAndRepeatButtons)
    {
        cWidgetButton* pToggle =
            mpSet->CreateWidgetButton(cVector3f(10, 10, 0), cVector2f(50, 20), L"T", nullptr, true);
        CallbackCounter toggled;
        pToggle->AddCallback(eGuiMessage_ButtonPressed, &toggled, CallbackCounter::Count);
        Click(20, 20);
        EXPECT_TRUE(pToggle->IsPressed());
        Click(20, 20);
        EXPECT_FALSE(pToggle->IsPressed());
        EXPECT_EQ(toggled.mlCount, 2);
        pToggle->SetPressed(true, false);
        EXPECT_TRUE(pToggle->IsPressed());
        EXPECT_EQ(toggled.mlCount, 2);

        cWidgetButton* pPush =
            mpSet->CreateWidgetButton(cVector3f(100, 10, 0), cVector2f(50, 20), L"P");
        pPush->SetPressed(true, true);
        EXPECT_FALSE(pPush->IsPressed());

        // Three repeats a second, held for two seconds: one message per third of a second
        // gathered, none at the release.
        CallbackCounter repeated;
        pPush->AddCallback(eGuiMessage_ButtonPressed, &repeated, CallbackCounter::Count);
        pPush->SetRepeatActive(true);
        pPush->SetRepeatFreq(3);
        MoveTo(120, 20);
        Press();
        for (int i = 0; i < 20; ++i)
            Step(0.1f);
        const int lHeld = repeated.mlCount;
        EXPECT_GE(lHeld, 4);
        EXPECT_LE(lHeld, 6);
        Release();
        EXPECT_EQ(repeated.mlCount, lHeld);

        // Disabled: no clicks.
        pPush->SetRepeatActive(false);
        pPush->SetEnabled(false);
        Click(120, 20);
        EXPECT_EQ(repeated.mlCount, lHeld);
    }

    TEST_F(GuiWidgetTest, ACheckBoxTogglesFromItsBoxAndItsLabel)
    {
        cWidgetCheckBox* pBox =
            mpSet->CreateWidgetCheckBox(cVector3f(100, 100, 0), cVector2f(0, 0), L"Check");
        CallbackCounter changed;
        pBox->AddCallback(eGuiMessage_CheckChange, &changed, CallbackCounter::Count);
        // The box width, plus the label's place (box and 3 units), plus the label.
        EXPECT_EQ(pBox->GetSize(), cVector2f(12 + 15 + TextLength(L"Check"), 12));
        ASSERT_GT(pBox->GetSize().x, 150 - 100);

        Click(105, 105);
        EXPECT_TRUE(pBox->IsChecked());
        EXPECT_EQ(changed.mLast.mlVal, 1);
        Click(130, 105); // on the label
        EXPECT_FALSE(pBox->IsChecked());
        EXPECT_EQ(changed.mLast.mlVal, 0);
        // The right button on the label is taken but toggles nothing.
        MoveTo(130, 105);
        EXPECT_TRUE(Press(eGuiMouseButton_Right));
        Release(eGuiMouseButton_Right);
        EXPECT_FALSE(pBox->IsChecked());

        pBox->SetChecked(true, true);
        pBox->SetChecked(true, true);
        EXPECT_EQ(changed.mlCount, 3);
    }

    TEST_F(GuiWidgetTest, LabelLimitsAutoSizeAndScrolling)
    {
        cWidgetLabel* pLabel =
            mpSet->CreateWidgetLabel(cVector3f(10, 10, 0), cVector2f(80, 12), L"aaaaaa bbbbbb");
        pLabel->SetWordWrap(true);
        // Rows of 6 and 6: a limit of 10 draws the first whole and 4 of the second.
        pLabel->SetMaxTextLength(10);
        EXPECT_EQ(QueuedQuads(), 10u);
        pLabel->SetWordWrap(false);
        pLabel->SetMaxTextLength(13);
        EXPECT_EQ(QueuedQuads(), 13u); // the blank has a glyph too

        cWidgetLabel* pAuto =
            mpSet->CreateWidgetLabel(cVector3f(10, 50, 0), cVector2f(-1, -1), L"abc");
        EXPECT_EQ(pAuto->GetSize(), cVector2f(TextLength(L"abc"), 12));
        pAuto->SetAutogenerateSize(true);
        pAuto->SetText(L"abcd");
        EXPECT_EQ(pAuto->GetSize(), cVector2f(TextLength(L"abcd"), 12));
        EXPECT_GT(TextLength(L"abcd"), TextLength(L"abc"));

        // Two rows in 12 units of height: after the wait the rows move up and back.
        pLabel->SetWordWrap(true);
        pLabel->SetText(L"aaaaaa bbbbbb cccccc");
        QueuedQuads();
        ASSERT_GT(pLabel->GetTextHeight(), pLabel->GetSize().y);
        Step(0.5f);
        EXPECT_EQ(pLabel->GetScrollOffset(), 0);
        for (int i = 0; i < 10; ++i)
            Step(1);
        EXPECT_GT(pLabel->GetScrollOffset(), 0);
        EXPECT_LE(pLabel->GetScrollOffset() + pLabel->GetSize().y, pLabel->GetTextHeight());
    }

    // A label's scroll put back to 0 draws its first row where it stood before the scroll.
    TEST_F(GuiWidgetTest, AScrolledLabelPutBackToItsStartDrawsItsFirstRowAtTheTop)
    {
        cWidgetLabel* pLabel = mpSet->CreateWidgetLabel(cVector3f(10, 10, 0), cVector2f(80, 12),
                                                        L"aaaaaa bbbbbb cccccc");
        pLabel->SetWordWrap(true);
        pLabel->SetScrollSpeed(4);
        auto TopGlyph = [this]
        {
            mpSet->DrawAll(0);
            float fTop = 1e9f;
            for (const cGuiRenderObject& object : mpSet->GetRenderObjects())
                fTop = std::min(fTop, object.mvPos.y);
            mpGui->OnPostBufferSwap();
            return fTop;
        };
        const float fStart = TopGlyph();
        for (int i = 0; i < 5; ++i)
            Step(1);
        ASSERT_GT(pLabel->GetScrollOffset(), 0);
        EXPECT_LT(TopGlyph(), fStart);
        pLabel->SetScrollOffset(0);
        EXPECT_EQ(pLabel->GetScrollOffset(), 0);
        EXPECT_EQ(TopGlyph(), fStart);
    }

    TEST_F(GuiWidgetTest, ADummyTakesTheExtentOfItsChildren)
    {
        cWidgetDummy* pDummy = mpSet->CreateWidgetDummy(cVector3f(5, 5, 0));
        mpSet->CreateWidgetButton(cVector3f(10, 10, 0), cVector2f(20, 5), L"", pDummy);
        mpSet->CreateWidgetButton(cVector3f(40, 0, 0), cVector2f(10, 10), L"", pDummy);
        EXPECT_EQ(pDummy->GetSize(), cVector2f(40, 15));
        EXPECT_EQ(pDummy->GetLocalPosition(), cVector3f(5, 5, 0));
    }

    TEST_F(GuiWidgetTest, AGroupTitleFollowsItsText)
    {
        cWidgetGroup* pGroup =
            mpSet->CreateWidgetGroup(cVector3f(100, 100, 0), cVector2f(200, 100), L"Title");
        ASSERT_NE(pGroup->GetLabel(), nullptr);
        // At the header offset, half above the upper edge.
        EXPECT_EQ(pGroup->GetLabel()->GetLocalPosition(), cVector3f(10, -6, 0.1f));
        EXPECT_EQ(pGroup->GetLabel()->GetSize(), cVector2f(TextLength(L"Title"), 12));
        pGroup->SetText(L"Longer title");
        EXPECT_EQ(pGroup->GetLabel()->GetText(), L"Longer title");
        EXPECT_EQ(pGroup->GetLabel()->GetSize(), cVector2f(TextLength(L"Longer title"), 12));
        // Background, borders (the upper in two pieces), corners, and the title's glyphs.
        EXPECT_EQ(QueuedQuads(), 10u + 12u);
        mpSet->DestroyWidget(pGroup);
        EXPECT_EQ(QueuedQuads(), 0u);
    }
} // namespace
