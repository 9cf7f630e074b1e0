/*
 * Selection is held in two places: a flag in each item and a list of indices here. An item whose
 * flag changes reports to its container, which reaches this class through AddItemToSelection and
 * RemoveItemFromSelection, so both sides have to agree. The mouse and keyboard handlers work with
 * the cursor, the previous cursor and the range anchor, all of them positions in the item list.
 */
#pragma once
// The behaviour shared by the list boxes: rows of items with a keyboard cursor, single or
// multiple selection with Shift and Ctrl, and a vertical slider. The concrete classes only
// draw the rows.
#include <list>

#include "gui/Widget.h"
#include "gui/WidgetItemContainer.h"

namespace vyr
{
    class cWidgetSlider;

    enum eListBoxSelectType
    {
        eListBoxSelectType_Select,
        eListBoxSelectType_Toggle,
        eListBoxSelectType_RangeFromPrevious,
        eListBoxSelectType_RangeFromAnchor,
    };

    class iWidgetListBoxBase : public iWidget, public iWidgetItemContainer
    {
    public:
        iWidgetListBoxBase(cGuiSet* apSet, cGuiSkin* apSkin);
        // Destroys the slider unless the set is going away.
        ~iWidgetListBoxBase() override;

        // The most recently selected index, -1 for none.
        int GetSelectedItem() const;
        // The list runs from oldest to newest. After selecting 4, 1 and 7 in turn, this gives 3,
        // GetMultiSelection(0) gives 4 and GetSelectedItem gives 7.
        int GetMultiSelectionNum() const { return static_cast<int>(mlstSelection.size()); }
        // Counted from the oldest; -1 outside.
        int GetMultiSelection(int alIdx) const;
        // The defaults replace the current selection and announce it, but leave the keyboard
        // cursor where it was.
        void SetSelectedItem(int alIndex, bool abMoveCursor = false, bool abSendMessage = true,
                             eListBoxSelectType aType = eListBoxSelectType_Select,
                             bool abClearSelection = true);
        void ClearSelection();
        void SelectRange(int alFrom, int alTo);
        void SetCursorPos(int alPos, bool abScrollToCursor, bool abClamp);
        int GetCursorPos() const { return mlCursorPos; }
        int GetFirstItem() const { return mlFirstItem; }
        int GetMaxItems() const { return mlMaxItems; }
        // Only flips the flag; a selection of several items made earlier is not trimmed here.
        void SetAllowMultiSelect(bool abX) { mbAllowMultiSelect = abX; }
        bool GetAllowMultiSelect() const { return mbAllowMultiSelect; }
        cWidgetSlider* GetSlider() const { return mpSlider; }
        // The row height follows the font with two units added, so a font height of 12 gives rows
        // of 14.
        float GetRowHeight() const { return mvDefaultFontSize.y + 2; }

        void UpdateProperties() override;
        void AddItemToSelection(cWidgetItem* apItem) override;
        void RemoveItemFromSelection(cWidgetItem* apItem) override;

    protected:
        // Virtual so that a derived list can move the point where its rows begin.
        virtual cVector3f GetItemStartPos();
        virtual void DrawItems(float afTimeStep, cGuiClipRegion* apClipRegion)
        {
            (void)afTimeStep;
            (void)apClipRegion;
        }
        // Every stored index past the removed one is now off by one. With 2 and 5 selected and
        // item 3 removed, 2 still fits but the other item has moved to 4.
        void OnItemRemoved(int alPosition) override;

        void OnLoadGraphics() override;
        void OnChangeSize() override;
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnDrawAfterClip(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseDoubleClick(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;
        bool OnKeyPress(const cGuiMessageData& aData) override;

        bool MoveSlider(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(iWidgetListBoxBase, MoveSlider)

        float ListWidth() const { return mvSize.x - mfSliderWidth; }

        float mfBackgroundZ;
        float mfSliderWidth;
        int mlFirstItem;
        int mlMaxItems;
        // A std::list has no indexed access, so reaching the nth selected entry means walking from
        // the front.
        std::list<int> mlstSelection;
        int mlCursorPos;
        int mlPrevCursorPos;
        int mlRangeAnchor;
        int mlClickCount;

        cGuiGfxElement* mpGfxBackground;
        cGuiGfxElement* mpGfxCursor;
        cGuiGfxElement* mpGfxSelection;
        cGuiGfxElement* mvGfxBorders[4];
        cGuiGfxElement* mvGfxCorners[4];

        cWidgetSlider* mpSlider;
        bool mbAllowMultiSelect;
        // Marks a clear in progress, since deselecting items reports back into the same selection
        // list that is being emptied.
        bool mbClearing;
        int mlItemCount;
        int mlHeaderRows;
    };
} // namespace vyr
