#pragma once
// A vertical pop-up menu with a frame; also the sub-menu of every menu item. Hidden until the
// set shows it; hides on Escape, on a chosen item, when the focus leaves its tree, or when its
// parent menu highlights another item.
#include "gui/WidgetMenu.h"

namespace vyr
{
    class cWidgetContextMenu : public iWidgetMenu
    {
    public:
        cWidgetContextMenu(cGuiSet* apSet, cGuiSkin* apSkin);

        void AddSeparator() override;
        void Hide() override;
        void OnChildMenuHide() override;
        float GetMenuItemWidth() override;
        void UpdateMenuItemsPos(cWidgetMenuItem* apItem) override;
        void UpdateMenuItemsSize(cWidgetMenuItem* apItem) override;
        void UpdateMenuWidth(float afTextLength) override;
        // The attention widget to give back when this menu hides as a top-level menu.
        void SavePrevAttentionWidget();

    protected:
        void OnLoadGraphics() override;
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnUpdate(float afTimeStep) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;
        bool OnGotFocus(const cGuiMessageData& aData) override;
        bool OnLostFocus(const cGuiMessageData& aData) override;
        bool OnKeyPress(const cGuiMessageData& aData) override;

    private:
        float ImageWidth(int alBorder) const;
        float ImageHeight(int alBorder) const;
        float PaddingSum() const;

        float mfHideTimer;
        float mfHideDelay;
        float mfHPadding;
        float mfTextLeftPadding;
        float mfTextRightPadding;
        float mfVPadding;
        float mfSeparation;
        float mfArrowSize;
        float mfCheckSize;
        cGuiGfxElement* mpGfxBackground;
        cGuiGfxElement* mvGfxBorders[4];
        cGuiGfxElement* mvGfxCorners[4];
    };
} // namespace vyr
