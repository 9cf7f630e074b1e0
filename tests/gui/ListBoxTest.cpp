// Item containers and list boxes: indices and selections that stay right when items go,
// mouse and keyboard selection with Shift and Ctrl, scrolling, and out-of-range access.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetMultiPropertyListBox.h"
#include "gui/WidgetSlider.h"

using namespace vyr;
using vyrtest::CallbackCounter;

namespace
{
    // A container that counts what it is told.
    class CountingContainer : public iWidgetItemContainer
    {
    public:
        // Needed because the container is a plain local in the tests and is destroyed as this
        // type; the counters and the items share its lifetime.
        ~CountingContainer() = default;
        // Stands in for a real widget's re-layout. The tests compare this count with the number of
        // add, remove and clear calls, so it shows whether a call reached the widget at all.
        void UpdateProperties() override { ++mlUpdates; }
        void AddItemToSelection(cWidgetItem*) override { ++mlAdded; }
        void RemoveItemFromSelection(cWidgetItem*) override { ++mlRemoved; }
        int mlUpdates = 0;
        int mlAdded = 0;
        int mlRemoved = 0;
    };

    TEST(WidgetItemContainer, IndicesFollowPositionsAfterRemoval)
    {
        CountingContainer container;
        container.AddItem(L"a");
        container.AddItem(std::string("b"));
        container.AddItem(L"c");
        // One update for each of the three adds, whichever overload took the text; the narrow "b"
        // is read back as wide text further down.
        EXPECT_EQ(container.mlUpdates, 3);
        EXPECT_EQ(container.GetItem(2)->GetIndex(), 2);

        // Taking out the front item is the demanding case: both remaining items have to be
        // renumbered, "b" from 1 to 0 and "c" from 2 to 1.
        container.RemoveItem(0);
        ASSERT_EQ(container.GetItemNum(), 2);
        EXPECT_EQ(container.GetItemText(0), L"b");
        EXPECT_EQ(container.GetItem(0)->GetIndex(), 0);
        EXPECT_EQ(container.GetItem(1)->GetIndex(), 1);
        // A later add takes the next free index, never one already in use.
        cWidgetItem* pNew = container.AddItem(L"d");
        // Two items are left with indices 0 and 1, so the new one gets 2. A running count of items
        // ever added would give 3 and leave a gap.
        EXPECT_EQ(pNew->GetIndex(), 2);
        for (int i = 0; i < container.GetItemNum(); ++i)
            EXPECT_EQ(container.GetItem(i)->GetIndex(), i);
    }

    TEST(WidgetItemContainer, RemovalByTextAndOutOfRange)
    {
        CountingContainer container;
        container.AddItem(L"a");
        container.AddItem(L"b");
        container.AddItem(L"b");
        // Drops the three updates from the adds, so the counts below start with the first removal.
        container.mlUpdates = 0;
        // Two items match, but one call removes one of them: three items become two, and a "b" is
        // still at row 1.
        container.RemoveItem(L"b");
        EXPECT_EQ(container.GetItemNum(), 2);
        EXPECT_EQ(container.GetItemText(1), L"b");
        EXPECT_EQ(container.mlUpdates, 1);

        // Nothing matches or out of range: nothing changes, the widget still re-lays out.
        container.RemoveItem(L"zz");
        container.RemoveItem(7);
        container.RemoveItem(-1);
        EXPECT_EQ(container.GetItemNum(), 2);
        // One update from the matching removal plus three from the calls that found nothing.
        EXPECT_EQ(container.mlUpdates, 4);

        EXPECT_EQ(container.GetItem(-1), nullptr);
        EXPECT_EQ(container.GetItem(2), nullptr);
        EXPECT_EQ(container.GetItemText(-1), L"");
        // The item count itself is the first index past the end, the usual off-by-one case.
        EXPECT_EQ(container.GetItemText(container.GetItemNum()), L"");
        // With two items, index 5 has no target and the call must simply return; the write to
        // index 0 after it takes effect.
        container.SetItemText(5, L"x");
        container.SetItemText(0, L"Abc");
        EXPECT_TRUE(container.HasItem(std::string("Abc")));
        // The text search respects case, so "abc" does not find "Abc".
        EXPECT_FALSE(container.HasItem(L"abc"));

        container.ClearItems();
        EXPECT_EQ(container.GetItemNum(), 0);
        // Only the clear adds to the 4 from before; changing an item's text triggers no update.
        EXPECT_EQ(container.mlUpdates, 5);
    }

    TEST(WidgetItemContainer, SelectionHooksAndProperties)
    {
        CountingContainer container;
        cWidgetItem* pItem = container.AddItem(L"a");
        pItem->SetSelected(true);
        // The item is already selected, so the hook must not run again. A container that keeps a
        // selection list would otherwise hold the row twice.
        pItem->SetSelected(true);
        EXPECT_EQ(container.mlAdded, 1);
        // A new item starts unselected, so deselecting it is no change and the removal hook stays
        // quiet.
        container.AddItem(L"b")->SetSelected(false);
        EXPECT_EQ(container.mlRemoved, 0);

        // Disabling hides the selection rather than losing it: the item reports unselected while
        // disabled and selected again once enabled, with no new SetSelected call.
        pItem->SetEnabled(false);
        EXPECT_FALSE(pItem->IsSelected());
        pItem->SetEnabled(true);
        EXPECT_TRUE(pItem->IsSelected());

        pItem->AddProperty(L"text");
        // The cast picks the graphics overload explicitly. A null graphic still takes up a
        // property slot, and its type is 1 where text has 0.
        pItem->AddProperty(static_cast<const cGuiGfxElement*>(nullptr));
        ASSERT_EQ(pItem->GetPropertyNum(), 2);
        EXPECT_EQ(pItem->GetProperty(0)->GetType(), 0);
        EXPECT_EQ(pItem->GetProperty(0)->GetText(), L"text");
        EXPECT_EQ(pItem->GetProperty(1)->GetType(), 1);
        EXPECT_EQ(pItem->GetProperty(-1), nullptr);
        EXPECT_EQ(pItem->GetProperty(2), nullptr);
    }

    //------------------------------------------------------------------

    class ListBoxTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override { SetUpSetWithoutMouse(); }

        // A list at (100, 100) with room for four rows.
        cWidgetListBox* MakeList(int alItems, bool abMulti)
        {
            // The height is 4 * 14 + 4 = 60: four rows of 14 and 4 units left over, of which
            // ClickRow counts 2 above the first row.
            cWidgetListBox* pList =
                mpSet->CreateWidgetListBox(cVector3f(100, 100, 0), cVector2f(200, 4 * 14 + 4));
            // Row i gets the i-th letter, so a text check such as "d" tells which original row an
            // item came from.
            for (int i = 0; i < alItems; ++i)
                pList->AddItem(tWString(1, static_cast<wchar_t>(L'a' + i)));
            pList->SetAllowMultiSelect(abMulti);
            // Hooked up after filling, so only later changes are counted. Lists made in the same
            // test share both counters.
            pList->AddCallback(eGuiMessage_SelectionChange, &mChange, CallbackCounter::Count);
            pList->AddCallback(eGuiMessage_SelectionDoubleClick, &mDouble, CallbackCounter::Count);
            return pList;
        }

        // Mouse down and up on a visible row.
        void ClickRow(int alRow, int alMod = 0)
        {
            // Aims at the middle of the row: row 0 is at y 109, row 3 at y 151. The row counts
            // from the top of the view, so it equals the item index only while the list is not
            // scrolled.
            MoveTo(150, 100 + 2 + alRow * 14 + 7);
            mpGui->SendMouseClickDown(eGuiMouseButton_Left, alMod);
            mpGui->SendMouseClickUp(eGuiMouseButton_Left, alMod);
        }

        // Gives the rows in the order the list stores them, which is the order of selection.
        // SelectedRows asks the items instead and gives ascending rows, so using both checks that
        // list and items agree.
        std::vector<int> Selection(iWidgetListBoxBase* apList)
        {
            std::vector<int> vSel;
            for (int i = 0; i < apList->GetMultiSelectionNum(); ++i)
                vSel.push_back(apList->GetMultiSelection(i));
            return vSel;
        }
        std::vector<int> SelectedRows(iWidgetListBoxBase* apList)
        {
            std::vector<int> vRows;
            for (int i = 0; i < apList->GetItemNum(); ++i)
                if (apList->GetItem(i)->IsSelected())
                    vRows.push_back(i);
            return vRows;
        }

        // Google Test builds a new fixture for each test, so both counters start fresh every time.
        CallbackCounter mChange;
        CallbackCounter mDouble;
    };

    TEST_F(ListBoxTest, LayoutAndCursorScrolling)
    {
        cWidgetListBox* pList = MakeList(10, false);
        EXPECT_EQ(pList->GetMaxItems(), 4);
        cWidgetSlider* pSlider = pList->GetSlider();
        ASSERT_NE(pSlider, nullptr);
        // Ten items less four visible rows leave 6 as the last possible first row.
        EXPECT_EQ(pSlider->GetMaxValue(), 6);
        EXPECT_EQ(pSlider->GetBarValueSize(), 4);
        // A click on the bar moves by one row less than a page, 4 - 1 = 3, so one row stays in
        // view.
        EXPECT_EQ(pSlider->GetBarClickValueAdd(), 3);

        // The view scrolls just far enough: with row 7 at the bottom of four rows, the first is 7
        // - 4 + 1 = 4. Going to row 1, above the view, then makes row 1 the first.
        pList->SetCursorPos(7, true, false);
        EXPECT_EQ(pList->GetFirstItem(), 4);
        pList->SetCursorPos(1, true, false);
        EXPECT_EQ(pList->GetFirstItem(), 1);
        // A position past the end is not clamped to the last row but leaves no cursor, -1.
        pList->SetCursorPos(42, true, false);
        EXPECT_EQ(pList->GetCursorPos(), -1);

        // The wheel scrolls five rows, within 0..slider maximum.
        MoveTo(150, 120);
        Press(eGuiMouseButton_WheelDown);
        EXPECT_EQ(pList->GetFirstItem(), 6);
        // The first step goes from 6 to 1; the second would reach -4 and stops at 0.
        Press(eGuiMouseButton_WheelUp);
        Press(eGuiMouseButton_WheelUp);
        EXPECT_EQ(pList->GetFirstItem(), 0);

        cWidgetListBox* pEmpty = MakeList(0, false);
        pEmpty->SetCursorPos(3, true, true);
        EXPECT_EQ(pEmpty->GetCursorPos(), -1);
    }

    TEST_F(ListBoxTest, MouseSelectionWithShiftAndCtrl)
    {
        cWidgetListBox* pSingle = MakeList(6, false);
        ClickRow(1);
        // Without multi-select Ctrl has no effect: row 3 replaces row 1.
        ClickRow(3, eKeyModifier_Ctrl);
        EXPECT_EQ(SelectedRows(pSingle), std::vector<int>({3}));
        // The next list is made at the same place, so this one has to go first or two lists would
        // lie under the pointer.
        mpSet->DestroyWidget(pSingle);

        cWidgetListBox* pList = MakeList(6, true);
        ClickRow(2);
        ClickRow(0, eKeyModifier_Shift | eKeyModifier_Ctrl);
        ClickRow(3, eKeyModifier_Shift);
        // The anchor is still row 2, set by the plain click. Had the Shift+Ctrl click moved it to
        // row 0, this range would be 0 to 3. Shift without Ctrl also drops the rows selected
        // before.
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({2, 3}));
        ClickRow(2);
        mChange.mlCount = 0;
        // A second click on the only selection sends nothing.
        ClickRow(2);
        EXPECT_EQ(mChange.mlCount, 0);
        ClickRow(1, eKeyModifier_Shift);
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({1, 2}));
        // A range sends one message, not one per row, and its value is the clicked row.
        EXPECT_EQ(mChange.mlCount, 1);
        EXPECT_EQ(mChange.mLast.mlVal, 1);

        ClickRow(0);
        ClickRow(3, eKeyModifier_Ctrl);
        ClickRow(1, eKeyModifier_Ctrl);
        // The most recently selected, not the highest.
        EXPECT_EQ(pList->GetSelectedItem(), 1);
        // Click order, not row order: 0, then 3, then 1. The last entry is what GetSelectedItem
        // returned above.
        EXPECT_EQ(Selection(pList), std::vector<int>({0, 3, 1}));
        // Ctrl on a row that is already selected takes it out and leaves the others.
        ClickRow(3, eKeyModifier_Ctrl);
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({0, 1}));

        // Below the last item: nothing selected, reported as -1.
        pList->RemoveItem(5);
        pList->RemoveItem(4);
        ClickRow(3);
        ClickRow(3, 0);
        pList->RemoveItem(3);
        // The same point as ClickRow(3), y 151. Only three items are left, so it now falls on the
        // empty fourth row.
        MoveTo(150, 100 + 2 + 3 * 14 + 7);
        Press();
        Release();
        EXPECT_TRUE(SelectedRows(pList).empty());
        EXPECT_EQ(mChange.mLast.mlVal, -1);
        EXPECT_EQ(pList->GetCursorPos(), -1);
    }

    TEST_F(ListBoxTest, SelectionSurvivesMiddleRemoval)
    {
        cWidgetListBox* pList = MakeList(5, true);
        ClickRow(1);
        ClickRow(3, eKeyModifier_Ctrl);
        pList->RemoveItem(0);
        // "b" and "d" moved up to rows 0 and 2 and are still the ones selected.
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({0, 2}));
        EXPECT_EQ(Selection(pList), std::vector<int>({0, 2}));
        EXPECT_EQ(pList->GetItemText(pList->GetSelectedItem()), L"d");

        // A later item gets a row of its own; selecting it reports that row.
        pList->AddItem(L"f");
        // The final false keeps the rows already selected; rows 0 and 2 must still be there when
        // "d" is removed below.
        pList->SetSelectedItem(3, false, true, eListBoxSelectType_Toggle, false);
        EXPECT_EQ(pList->GetItemText(pList->GetSelectedItem()), L"e");
        pList->SetSelectedItem(4, false, true, eListBoxSelectType_Toggle, false);
        EXPECT_EQ(pList->GetItemText(pList->GetSelectedItem()), L"f");

        // Removing a selected row drops it; a plain selection then clears the rest.
        pList->RemoveItem(L"d");
        // Before the removal rows 0, 2, 3 and 4 were selected in b, c, d, e, f. Without "d" the
        // last two move up to 2 and 3.
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({0, 2, 3}));
        EXPECT_EQ(pList->GetMultiSelectionNum(), 3);
        pList->SetSelectedItem(1);
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({1}));
        EXPECT_EQ(Selection(pList), std::vector<int>({1}));

        pList->ClearItems();
        EXPECT_EQ(pList->GetMultiSelectionNum(), 0);
        EXPECT_EQ(pList->GetCursorPos(), -1);
        EXPECT_EQ(pList->GetSelectedItem(), -1);
    }

    TEST_F(ListBoxTest, DoubleClickNeedsTheSameRow)
    {
        // The test needs no pointer to the list: it is driven through the mouse and observed
        // through mDouble.
        MakeList(5, false);
        ClickRow(1);
        ClickRow(1);
        mpGui->SendMouseDoubleClick(eGuiMouseButton_Left);
        EXPECT_EQ(mDouble.mlCount, 1);
        // The count was reset: another double click without new clicks reports nothing.
        mpGui->SendMouseDoubleClick(eGuiMouseButton_Left);
        EXPECT_EQ(mDouble.mlCount, 1);

        // The two clicks before the double click hit different rows, so the count stays at 1.
        ClickRow(2);
        ClickRow(3);
        mpGui->SendMouseDoubleClick(eGuiMouseButton_Left);
        EXPECT_EQ(mDouble.mlCount, 1);
    }

    TEST_F(ListBoxTest, KeyboardCursorAndSelection)
    {
        // Eight items in a four-row view, so moving the cursor down also has to scroll.
        cWidgetListBox* pList = MakeList(8, true);
        ClickRow(0);
        auto Key2 = [&](eKey aKey, int alMod = 0)
        { return mpGui->SendKeyPress(cKeyPress(aKey, 0, alMod)); };
        EXPECT_TRUE(Key2(eKey_Down));
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({1}));
        Key2(eKey_Down, eKeyModifier_Shift);
        Key2(eKey_Down, eKeyModifier_Shift);
        // The plain Down set the anchor at row 1, and each Shift+Down stretches the range from
        // there.
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({1, 2, 3}));
        // Ctrl alone moves only the cursor; Ctrl+Space toggles there.
        Key2(eKey_Down, eKeyModifier_Ctrl);
        Key2(eKey_Down, eKeyModifier_Ctrl);
        EXPECT_EQ(pList->GetCursorPos(), 5);
        // The cursor at 5 must be the bottom row of four, so the view starts at 5 - 4 + 1 = 2.
        EXPECT_EQ(pList->GetFirstItem(), 2);
        Key2(eKey_Space, eKeyModifier_Ctrl);
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({1, 2, 3, 5}));
        // Space without Ctrl selects the cursor row alone and clears the others.
        Key2(eKey_Space);
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({5}));
        // Five presses take the cursor from 5 to 0; the other five must stay there and not wrap
        // round or become -1.
        for (int i = 0; i < 10; ++i)
            Key2(eKey_Up);
        EXPECT_EQ(pList->GetCursorPos(), 0);
        EXPECT_EQ(pList->GetFirstItem(), 0);
        // The list has no use for Left, and the false result reports the key as not handled.
        EXPECT_FALSE(Key2(eKey_Left));

        // Drawing a focused, scrolled list queues without fault.
        mpSet->DrawAll(0);
        mpGui->OnPostBufferSwap();
    }

    TEST_F(ListBoxTest, OutOfRangeSelectionIsHarmless)
    {
        cWidgetListBox* pList = MakeList(3, true);
        EXPECT_EQ(pList->GetMultiSelection(-1), -1);
        // Nothing is selected yet, so even index 0 is out of range.
        EXPECT_EQ(pList->GetMultiSelection(0), -1);
        pList->SetSelectedItem(1);
        pList->SetSelectedItem(99, true, true, eListBoxSelectType_Select, false);
        // The message carries the requested 99 unchanged, while the selection stays as it was and
        // the cursor is held at the last row, 2.
        EXPECT_EQ(mChange.mLast.mlVal, 99);
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({1}));
        EXPECT_EQ(pList->GetCursorPos(), 2);
        // Extreme values on both sides: a range has to be cut to the existing rows, here 0 to 2,
        // before anything walks along it.
        pList->SetSelectedItem(-1000000, false, true, eListBoxSelectType_RangeFromAnchor, false);
        pList->SetSelectedItem(2000000000, false, true, eListBoxSelectType_RangeFromPrevious, true);
        // From the previous cursor (0) to the end of the list, the rest cleared.
        EXPECT_EQ(SelectedRows(pList), std::vector<int>({0, 1, 2}));
        EXPECT_EQ(pList->GetMultiSelection(3), -1);
    }

    TEST_F(ListBoxTest, MultiPropertyColumnsAndHeader)
    {
        // Room for five rows of 14: the header takes the first, leaving four for items.
        cWidgetMultiPropertyListBox* pList = mpSet->CreateWidgetMultiPropertyListBox(
            cVector3f(100, 100, 0), cVector2f(300, 5 * 14 + 4));
        pList->AddColumn("Name", 0);
        pList->AddColumn("Size", 1, eFontAlign_Right);
        pList->SetColumnWidth(0, 120);
        // Too narrow for "Size", so the column gets the width its name needs instead of 1.
        pList->SetColumnWidth(1, 1);
        // There is no column 5; the call must neither fail nor create one, which the null label at
        // index 2 confirms below.
        pList->SetColumnWidth(5, 50);
        cWidgetLabel* pName = pList->GetColumnLabel(0);
        cWidgetLabel* pSize = pList->GetColumnLabel(1);
        ASSERT_NE(pSize, nullptr);
        EXPECT_FLOAT_EQ(pName->GetSize().x, 120);
        // Never narrower than the column's name, placed after the first column.
        EXPECT_GT(pSize->GetSize().x, 10);
        EXPECT_FLOAT_EQ(pSize->GetLocalPosition().x, 120);
        EXPECT_EQ(pList->GetColumnLabel(2), nullptr);

        for (int i = 0; i < 3; ++i)
        {
            // The item is added without text and its cells follow as properties, "file0" and "12"
            // in the first row.
            cWidgetItem* pItem = pList->AddItem();
            pItem->AddProperty(L"file" + tWString(1, static_cast<wchar_t>(L'0' + i)));
            pItem->AddProperty(L"12");
        }
        // The header row takes no click; the first item row is below it.
        MoveTo(150, 100 + 2 + 7);
        EXPECT_FALSE(Press());
        Release();
        EXPECT_EQ(pList->GetMultiSelectionNum(), 0);
        // One row lower than the header click, y 123 instead of 109, which is item 0.
        MoveTo(150, 100 + 2 + 14 + 7);
        Press();
        Release();
        EXPECT_EQ(pList->GetSelectedItem(), 0);

        mpSet->DrawAll(0);
        mpGui->OnPostBufferSwap();
        // Taken while the list still exists, to show that destroying it also removes the widgets
        // it made for itself.
        const size_t lWidgets = mpSet->GetWidgets().size();
        mpSet->DestroyWidget(pList);
        // The list, its slider (with two arrow buttons) and two labels.
        EXPECT_LT(mpSet->GetWidgets().size(), lWidgets - 3);
    }
} // namespace
