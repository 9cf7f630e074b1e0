#pragma once
// The base of menu bars and pop-up menus: owns its items, knows the highlighted one and lays
// items out through the layout hooks of the concrete menus.
#include <vector>

#include "gui/Widget.h"

namespace vyr
{
    class cWidgetMenuItem;

    class iWidgetMenu : public iWidget
    {
    public:
        iWidgetMenu(eWidgetType aType, cGuiSet* apSet, cGuiSkin* apSkin);
        // Destroys the items unless the set is going away.
        ~iWidgetMenu() override;

        virtual cWidgetMenuItem* AddMenuItem(const tWString& asText);
        virtual void AddSeparator() {}
        virtual void ClearMenuItems();
        virtual void Hide() {}
        virtual void SetMustHide(bool abX) { mbMustHide = abX; }
        virtual void OnChildMenuHide() {}
        virtual float GetMenuItemWidth() { return 0; }
        virtual void UpdateMenuItemsPos(cWidgetMenuItem* apItem) { (void)apItem; }
        virtual void UpdateMenuItemsSize(cWidgetMenuItem* apItem) { (void)apItem; }
        virtual void UpdateMenuWidth(float afTextLength) { (void)afTextLength; }

        void SetParentItem(cWidgetMenuItem* apItem) { mpParentItem = apItem; }
        cWidgetMenuItem* GetParentItem() const { return mpParentItem; }
        iWidgetMenu* GetParentMenu() const;
        iWidgetMenu* GetTopMostMenu();
        bool IsSubmenuOpen() const;

        cWidgetMenuItem* GetHighlightedItem() const { return mpHighlightedItem; }
        void SetHighlightedItem(cWidgetMenuItem* apItem) { mpHighlightedItem = apItem; }
        const std::vector<cWidgetMenuItem*>& GetMenuItems() const { return mvMenuItems; }
        // An item going away on its own: the menu forgets it.
        void ForgetMenuItem(cWidgetMenuItem* apItem);

        const cVector3f& GetTextOffset() const { return mvTextOffset; }
        const cVector3f& GetArrowOffset() const { return mvArrowOffset; }
        const cVector3f& GetCheckOffset() const { return mvCheckOffset; }
        bool GetMustHide() const { return mbMustHide; }

    protected:
        // The skin font's height, which menus lay out by.
        float SkinFontHeight() const;

        std::vector<cWidgetMenuItem*> mvMenuItems;
        cWidgetMenuItem* mpHighlightedItem;
        cVector3f mvTextOffset;
        cVector3f mvArrowOffset;
        cVector3f mvCheckOffset;
        cWidgetMenuItem* mpParentItem;
        iWidget* mpPrevAttention;
        bool mbMustHide;
    };
} // namespace vyr
