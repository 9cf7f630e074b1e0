#pragma once
// One menu entry: a text, a shortcut text, a check mark, and an optional sub-menu that opens
// after hovering (in pop-up menus) or on a click. An empty text makes a separator.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetContextMenu;
    class iWidgetMenu;

    class cWidgetMenuItem : public iWidget
    {
    public:
        explicit cWidgetMenuItem(iWidgetMenu* apMenu);
        // Destroys the sub-menu unless the set is going away.
        ~cWidgetMenuItem() override;

        cWidgetMenuItem* AddMenuItem(const tWString& asText, const tWString& asSecond = tWString());
        void AddSeparator();
        void ClearMenuItems();
        bool IsMenuOpen() const;
        void SetChecked(bool abX) { mbChecked = abX; }
        bool IsChecked() const { return mbChecked; }
        void ShowSubMenu();
        float GetTextLength() const;
        bool IsSeparator() const { return msText.empty(); }
        cWidgetContextMenu* GetSubMenu() const { return mpSubMenu; }
        iWidgetMenu* GetMenu() const { return mpMenu; }
        const tWString& GetShortcutText() const { return msShortcutText; }
        void SetOpenDelay(float afX) { mfOpenDelay = afX; }

        // Always presses the item, also while its menu is hidden, never while disabled.
        cGuiGlobalShortcut* AddShortcut(int alModifiers, eKey aKey, eGuiMessage aMessage,
                                        bool abSkipVisibleCheck = false,
                                        bool abSkipEnabledCheck = false) override;

    protected:
        void OnLoadGraphics() override;
        void OnChangeSize() override {}
        void OnInit() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnUpdate(float afTimeStep) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;
        bool OnGotFocus(const cGuiMessageData& aData) override;
        bool OnLostFocus(const cGuiMessageData& aData) override;
        bool OnKeyPress(const cGuiMessageData& aData) override;

    private:
        bool HasAttentionOrIsConnected();

        iWidgetMenu* mpMenu;
        eWidgetType mMenuType;
        bool mbChecked;
        float mfHoverTimer;
        float mfOpenDelay;
        cWidgetContextMenu* mpSubMenu;
        cGuiGfxElement* mpGfxHighlight;
        cGuiGfxElement* mpGfxArrow;
        cGuiGfxElement* mvGfxCheck[2];
        cGuiGfxElement* mpGfxSeparator;
        float mfVPadding;
        float mfSeparatorPadding;
        float mfSeparatorHeight;
        tWString msShortcutText;
    };
} // namespace vyr
