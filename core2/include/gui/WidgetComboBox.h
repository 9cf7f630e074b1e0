/*
 * Joins a widget with an item container, so that the entries live in the inherited item list while
 * this class keeps only indices into it. A text box, a button and a slider are separate widgets
 * whose events come back through the private handlers. The selected, highlighted and first shown
 * entries are plain positions, so they have to follow whenever the list changes.
 */
#pragma once
// A one-line field with an arrow button that opens a drop-down list of entries below it. The
// drop-down is drawn, hit-tested and driven by the combo box itself, which holds the set's
// attention while it is open.
#include "gui/Widget.h"
#include "gui/WidgetItemContainer.h"

namespace vyr
{
    class cWidgetButton;
    class cWidgetSlider;
    class cWidgetTextBox;

    // Bases are destroyed after this class's own destructor body, the container first. By then the
    // overrides below can no longer be reached, so anything that needs both the items and the
    // child widgets belongs in this destructor.
    class cWidgetComboBox : public iWidget, public iWidgetItemContainer
    {
    public:
        cWidgetComboBox(cGuiSet* apSet, cGuiSkin* apSkin);
        // Destroys the text box, button and slider unless the set is going away.
        ~cWidgetComboBox() override;

        // An index at or past the count is ignored; -1 (or below) clears.
        void SetSelectedItem(int alIndex, bool abMoveView = false, bool abSendMessage = true);
        // Can be -1, so check it before using it as a position.
        int GetSelectedItem() const { return mlSelectedItem; }
        void SetMaxShownItems(int alX);
        int GetMaxShownItems() const { return mlMaxItems; }
        void SetCanEdit(bool abX);
        bool GetCanEdit() const;
        void SetDefaultFontSize(const cVector2f& avSize) override;
        // Overridden because the open drop-down lies below the field, outside the widget's own
        // rectangle.
        bool PointIsInside(const cVector2f& avPoint, bool abOnlyClipped) override;

        void OpenMenu();
        void CloseMenu();
        bool IsMenuOpen() const { return mbMenuOpen; }
        int GetHighlightedItem() const { return mlMouseOverSelection; }
        int GetFirstShownItem() const { return mlFirstItem; }
        float GetMenuHeight() const { return mfMenuHeight; }
        // Refers to the live member; copy the value if it must outlast a later change of the menu
        // position.
        const cVector3f& GetMenuPos() const { return mvMenuPos; }
        cWidgetTextBox* GetTextBox() const { return mpText; }
        cWidgetButton* GetButton() const { return mpButton; }
        cWidgetSlider* GetSlider() const { return mpSlider; }

        // Runs after every change of the item list, so filling the box with 100 entries one by one
        // comes through here 100 times.
        void UpdateProperties() override;

    protected:
        // Later items have already been renumbered when this runs. With entry 5 selected and entry
        // 2 removed, the same item now sits at position 4.
        void OnItemRemoved(int alPosition) override;
        void OnLoadGraphics() override;
        void OnChangeSize() override;
        void OnChangeText() override;
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;
        // Focus can leave from the combo box or from its slider, which is a widget of its own,
        // hence the separate SliderLostFocus handler.
        bool OnLostFocus(const cGuiMessageData& aData) override;

    private:
        bool PointInMenu(const cVector3f& avLocal) const;
        float ActiveHeight(cGuiGfxElement* apGfx) const;
        float ActiveWidth(cGuiGfxElement* apGfx) const;

        bool ButtonPress(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cWidgetComboBox, ButtonPress)
        bool SliderMove(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cWidgetComboBox, SliderMove)
        bool SliderLostFocus(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cWidgetComboBox, SliderLostFocus)
        bool DrawText(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cWidgetComboBox, DrawText)

        iWidget* mpPrevAttention;
        cWidgetTextBox* mpText;
        cWidgetButton* mpButton;
        cWidgetSlider* mpSlider;
        bool mbMenuOpen;
        bool mbPressedDown;
        float mfMenuHeight;
        cVector3f mvMenuPos;
        float mfButtonWidth;
        // Kept apart from the selected index, so that pointing at an entry is not the same as
        // choosing it.
        int mlMouseOverSelection;
        int mlSelectedItem;
        int mlFirstItem;
        int mlMaxItems;

        cGuiGfxElement* mpGfxBackground;
        cGuiGfxElement* mpGfxSelection;
        cGuiGfxElement* mvGfxBorders[4];
        cGuiGfxElement* mvGfxCorners[4];
    };
} // namespace vyr
