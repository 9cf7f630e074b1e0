/*
 * Holds the item list, the highlight and the parent link that menu types share. Items are created
 * through the set and appended here, and the derived class then lays them out. An item removes
 * itself through ForgetMenuItem when it is destroyed, so the list and the highlight do not keep a
 * dangling pointer. The parent item links a sub-menu upward, which is how the top of a chain is
 * found.
 */
#include "gui/WidgetMenu.h"

#include <algorithm>

#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetMenuItem.h"

namespace vyr
{
    iWidgetMenu::iWidgetMenu(eWidgetType aType, cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(aType, apSet, apSkin), mpHighlightedItem(nullptr), mvTextOffset(0, 0, 0),
          mvArrowOffset(0, 0, 0), mvCheckOffset(0, 0, 0), mpParentItem(nullptr),
          mpPrevAttention(nullptr), mbMustHide(false)
    {
    }

    iWidgetMenu::~iWidgetMenu()
    {
        if (mpSet != nullptr && !mpSet->IsDestroyingSet())
            ClearMenuItems();
    }

    cWidgetMenuItem* iWidgetMenu::AddMenuItem(const tWString& asText)
    {
        cWidgetMenuItem* pItem =
            mpSet->CreateWidgetMenuItem(cVector3f(0, 0, 0), cVector2f(0, 0), asText, this, "");
        mvMenuItems.push_back(pItem);
        // Must follow push_back, as the layout looks up the previous item by its distance from the
        // end of the list.
        UpdateMenuItemsPos(pItem);
        UpdateMenuItemsSize(pItem);
        return pItem;
    }

    void iWidgetMenu::ClearMenuItems()
    {
        // Forget first: an item's destruction must not find itself highlighted.
        mpHighlightedItem = nullptr;
        // Destroying an item calls back into ForgetMenuItem, which erases from mvMenuItems;
        // looping over a swapped-out copy keeps the iteration valid.
        std::vector<cWidgetMenuItem*> vItems;
        vItems.swap(mvMenuItems);
        for (cWidgetMenuItem* pItem : vItems)
            mpSet->DestroyWidget(pItem);
    }

    void iWidgetMenu::ForgetMenuItem(cWidgetMenuItem* apItem)
    {
        if (mpHighlightedItem == apItem)
            mpHighlightedItem = nullptr;
        mvMenuItems.erase(std::remove(mvMenuItems.begin(), mvMenuItems.end(), apItem),
                          mvMenuItems.end());
    }

    iWidgetMenu* iWidgetMenu::GetParentMenu() const
    {
        if (mpParentItem == nullptr)
            return nullptr;
        return mpParentItem->GetMenu();
    }

    iWidgetMenu* iWidgetMenu::GetTopMostMenu()
    {
        iWidgetMenu* pMenu = this;
        while (pMenu->GetParentMenu() != nullptr)
            pMenu = pMenu->GetParentMenu();
        return pMenu;
    }

    bool iWidgetMenu::IsSubmenuOpen() const
    {
        // An open sub-menu counts only while its item is highlighted.
        return mpHighlightedItem != nullptr && mpHighlightedItem->IsMenuOpen();
    }

    float iWidgetMenu::SkinFontHeight() const
    {
        return mpDefaultFont != nullptr ? mpDefaultFont->mvSize.y : mvDefaultFontSize.y;
    }
} // namespace vyr
