// The combo box opened, highlighted and chosen with the mouse, its scrolled drop-down, the
// shift at the bottom of the screen, and its selection when entries go.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/GuiGfxElement.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTextBox.h"

using namespace vyr;
using vyrtest::CallbackCounter;

namespace
{
    class ComboBoxTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override { SetUpSetWithoutMouse(); }

        cWidgetComboBox* MakeCombo(int alItems, float afY = 100)
        {
            cWidgetComboBox* pCombo = mpSet->CreateWidgetComboBox(cVector3f(100, afY, 0),
                                                                  cVector2f(150, 20), L"pick one");
            for (int i = 0; i < alItems; ++i)
                pCombo->AddItem(L"entry " + cString::ToStringW(i, 0));
            pCombo->AddCallback(eGuiMessage_SelectionChange, &mChange, CallbackCounter::Count);
            return pCombo;
        }

        void ClickButton(cWidgetComboBox* apCombo)
        {
            const cVector3f vPos = apCombo->GetButton()->GetGlobalPosition();
            const cVector2f& vSize = apCombo->GetButton()->GetSize();
            Click(vPos.x + vSize.x * 0.5f, vPos.y + vSize.y * 0.5f);
        }

        // The middle of a drop-down row, in set coordinates.
        cVector2f RowPos(cWidgetComboBox* apCombo, int alRow)
        {
            const cVector3f vGlobal = apCombo->GetGlobalPosition();
            const float fCorner = mpSkin->GetGfx(eGuiSkinGfx_ComboBoxCornerLU)->GetActiveSize().y;
            return cVector2f(vGlobal.x + 40,
                             vGlobal.y + apCombo->GetMenuPos().y + 2 + fCorner + alRow * 14.0f + 7);
        }

        CallbackCounter mChange;
    };

    TEST_F(ComboBoxTest, OpenHighlightAndChooseWithTheMouse)
    {
        cWidgetComboBox* pCombo = MakeCombo(5);
        EXPECT_EQ(pCombo->GetText(), L"pick one");
        EXPECT_EQ(pCombo->GetTextBox()->GetText(), L"pick one");
        EXPECT_FALSE(pCombo->GetCanEdit());
        pCombo->SetSelectedItem(1, false, true);
        EXPECT_EQ(pCombo->GetText(), L"entry 1");
        EXPECT_EQ(mChange.mlCount, 1);
        // The current index again: nothing sent.
        pCombo->SetSelectedItem(1, false, true);
        EXPECT_EQ(mChange.mlCount, 1);

        // The release of the opening click selects nothing.
        ClickButton(pCombo);
        ASSERT_TRUE(pCombo->IsMenuOpen());
        EXPECT_EQ(pCombo->GetHighlightedItem(), 1);
        EXPECT_EQ(mpSet->GetAttentionWidget(), pCombo);
        EXPECT_EQ(mpSet->GetFocusedWidget(), pCombo);
        EXPECT_FALSE(pCombo->GetSlider()->IsVisible());
        EXPECT_FLOAT_EQ(pCombo->GetMenuHeight(), 14 * 5 + 4);
        EXPECT_EQ(mChange.mlCount, 1);

        const cVector2f vRow3 = RowPos(pCombo, 3);
        MoveTo(vRow3.x, vRow3.y);
        EXPECT_EQ(pCombo->GetHighlightedItem(), 3);
        // Inside the drop-down but past its last row: the last entry.
        MoveTo(vRow3.x, RowPos(pCombo, 4).y + 6);
        EXPECT_EQ(pCombo->GetHighlightedItem(), 4);

        MoveTo(vRow3.x, vRow3.y);
        Press();
        Release();
        EXPECT_FALSE(pCombo->IsMenuOpen());
        EXPECT_EQ(pCombo->GetSelectedItem(), 3);
        EXPECT_EQ(pCombo->GetText(), L"entry 3");
        EXPECT_EQ(mChange.mlCount, 2);
        EXPECT_EQ(mChange.mLast.mlVal, 3);
        EXPECT_NE(mpSet->GetAttentionWidget(), pCombo);

        // A press above the drop-down's range closes it without a choice.
        ClickButton(pCombo);
        ASSERT_TRUE(pCombo->IsMenuOpen());
        Click(400, 20);
        EXPECT_FALSE(pCombo->IsMenuOpen());
        EXPECT_EQ(pCombo->GetSelectedItem(), 3);

        // Drawing open and closed queues without fault.
        ClickButton(pCombo);
        mpSet->DrawAll(0);
        mpGui->OnPostBufferSwap();
        ClickButton(pCombo);
        EXPECT_FALSE(pCombo->IsMenuOpen());
    }

    TEST_F(ComboBoxTest, LongListScrollsWithASlider)
    {
        cWidgetComboBox* pCombo = MakeCombo(20);
        ClickButton(pCombo);
        ASSERT_TRUE(pCombo->IsMenuOpen());
        EXPECT_FLOAT_EQ(pCombo->GetMenuHeight(), 14 * 12 + 4);
        cWidgetSlider* pSlider = pCombo->GetSlider();
        EXPECT_TRUE(pSlider->IsVisible());
        EXPECT_EQ(mpSet->GetFocusedWidget(), pSlider);
        EXPECT_EQ(pSlider->GetMaxValue(), 8);

        const cVector2f vRow = RowPos(pCombo, 2);
        MoveTo(vRow.x, vRow.y);
        Press(eGuiMouseButton_WheelDown);
        Press(eGuiMouseButton_WheelDown);
        EXPECT_EQ(pCombo->GetFirstShownItem(), 2 * pSlider->GetButtonValueAdd());
        MoveTo(vRow.x, vRow.y + 1);
        EXPECT_EQ(pCombo->GetHighlightedItem(), 2 + pCombo->GetFirstShownItem());
        Press();
        Release();
        EXPECT_EQ(pCombo->GetSelectedItem(), 2 + 2 * pSlider->GetButtonValueAdd());
        EXPECT_FALSE(pSlider->IsVisible());

        // Choosing from code with the view moved brings the entry into view.
        pCombo->SetSelectedItem(19, true, false);
        EXPECT_EQ(pCombo->GetFirstShownItem(), 8);
        pCombo->SetSelectedItem(0, true, false);
        EXPECT_EQ(pCombo->GetFirstShownItem(), 0);
    }

    TEST_F(ComboBoxTest, DropDownMovesUpAtTheBottomEdge)
    {
        cWidgetComboBox* pCombo = MakeCombo(6, 560);
        ClickButton(pCombo);
        ASSERT_TRUE(pCombo->IsMenuOpen());
        const float fBottom =
            pCombo->GetGlobalPosition().y + pCombo->GetMenuPos().y + pCombo->GetMenuHeight();
        EXPECT_FLOAT_EQ(fBottom, 600);

        // Still chosen by the row under the mouse.
        const cVector2f vRow = RowPos(pCombo, 1);
        MoveTo(vRow.x, vRow.y);
        EXPECT_EQ(pCombo->GetHighlightedItem(), 1);
    }

    TEST_F(ComboBoxTest, SelectionFollowsRemovedEntries)
    {
        cWidgetComboBox* pCombo = MakeCombo(5);
        pCombo->SetSelectedItem(3);
        mChange.mlCount = 0;

        // An earlier entry goes: the same entry stays chosen, nothing announced.
        pCombo->RemoveItem(0);
        EXPECT_EQ(pCombo->GetSelectedItem(), 2);
        EXPECT_EQ(pCombo->GetText(), L"entry 3");
        EXPECT_EQ(pCombo->GetItemText(pCombo->GetSelectedItem()), L"entry 3");
        EXPECT_EQ(mChange.mlCount, 0);

        // The chosen entry goes: the one in its place is shown and announced.
        pCombo->RemoveItem(L"entry 3");
        EXPECT_EQ(pCombo->GetText(), L"entry 4");
        EXPECT_EQ(pCombo->GetItemText(pCombo->GetSelectedItem()), L"entry 4");
        EXPECT_EQ(mChange.mlCount, 1);

        // The last one goes: the new last.
        pCombo->RemoveItem(pCombo->GetSelectedItem());
        EXPECT_EQ(pCombo->GetSelectedItem(), 1);
        EXPECT_EQ(pCombo->GetText(), L"entry 2");
        EXPECT_EQ(mChange.mLast.mlVal, 1);

        pCombo->ClearItems();
        EXPECT_EQ(pCombo->GetSelectedItem(), -1);
        EXPECT_EQ(pCombo->GetText(), L"");
        EXPECT_EQ(mChange.mLast.mlVal, -1);

        // Out of range: ignored or cleared, never a crash; an empty list does not open.
        const int lCount = mChange.mlCount;
        pCombo->SetSelectedItem(7);
        pCombo->SetSelectedItem(-5);
        EXPECT_EQ(mChange.mlCount, lCount);
        ClickButton(pCombo);
        EXPECT_FALSE(pCombo->IsMenuOpen());
        mpSet->DestroyWidget(pCombo);
    }
} // namespace
