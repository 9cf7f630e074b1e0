/*
 * Lays out a horizontal bar of menu items and closes the sub-menu hanging from it. The skin
 * supplies the spacing, OnInit fits the bar to its parent, and the two UpdateMenuItems methods
 * place and size an item when iWidgetMenu::AddMenuItem appends it. Hide does not touch the
 * visibility of the bar itself: it closes the open sub-menu and drops the highlight.
 */
#include "gui/WidgetMainMenu.h"

#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetContextMenu.h"
#include "gui/WidgetMenuItem.h"

namespace vyr
{
    cWidgetMainMenu::cWidgetMainMenu(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidgetMenu(eWidgetType_MainMenu, apSet, apSkin), mfSeparation(0), mfVPadding(0),
          mfTextPadding(0), mpGfxBackground(nullptr)
    {
        LoadGraphics();
    }

    void cWidgetMainMenu::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mfSeparation = mpSkin->GetAttribute(eGuiSkinAttribute_MainMenuItemSeparation).x;
        mfVPadding = mpSkin->GetAttribute(eGuiSkinAttribute_MainMenuItemVPadding).x;
        mfTextPadding = mpSkin->GetAttribute(eGuiSkinAttribute_MainMenuItemTextPadding).x;
        mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_ButtonUpBackground);
    }

    void cWidgetMainMenu::OnInit()
    {
        float fWidth = 0;
        float fOffset = 0;
        if (mpParent == nullptr || mpParent->GetType() == eWidgetType_Root)
        {
            fWidth = mpSet->GetVirtualSize().x;
        }
        else if (mpParent->GetType() == eWidgetType_Window)
        {
            // Inside a window 2 units stay free on both sides: a window 200 wide gives a bar 196
            // wide that starts 2 further right.
            fWidth = mpParent->GetSize().x - 4;
            fOffset = 2;
        }
        else
        {
            fWidth = mpParent->GetSize().x;
        }
        SetSize(cVector2f(fWidth, SkinFontHeight() + 8));
        SetPosition(mvPosition + cVector3f(fOffset, 0, 0));
    }

    void cWidgetMainMenu::UpdateMenuItemsPos(cWidgetMenuItem* apItem)
    {
        // AddMenuItem has already appended apItem, so a single entry means it is the first, and
        // otherwise its predecessor sits at size() - 2.
        if (mvMenuItems.size() < 2)
        {
            apItem->SetPosition(cVector3f(3, mfVPadding, 1));
            return;
        }
        cWidgetMenuItem* pPrev = mvMenuItems[mvMenuItems.size() - 2];
        // With the first item at x 3 and 40 wide and a separation of 5, the second lands at 3 + 3
        // + 40 + 5 = 51.
        apItem->SetPosition(cVector3f(
            3 + pPrev->GetLocalPosition().x + pPrev->GetSize().x + mfSeparation, mfVPadding, 1));
    }

    void cWidgetMainMenu::UpdateMenuItemsSize(cWidgetMenuItem* apItem)
    {
        apItem->SetSize(cVector2f(apItem->GetTextLength() + 2 * mfTextPadding,
                                  SkinFontHeight() + 2 * mfVPadding));
        // One offset serves the whole menu; cWidgetMenuItem::OnDraw adds it to the item's own
        // position.
        mvTextOffset = cVector3f(mfTextPadding, mfVPadding, 0.2f);
    }

    void cWidgetMainMenu::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        mpSet->DrawGfx(mpGfxBackground, GetGlobalPosition(), cVector2f(mvSize.x, mvSize.y - 1),
                       cColor(1, 1));
    }

    void cWidgetMainMenu::OnUpdate(float afTimeStep)
    {
        (void)afTimeStep;
        if (mbMustHide)
        {
            Hide();
            mbMustHide = false;
        }
    }

    void cWidgetMainMenu::Hide()
    {
        if (IsSubmenuOpen())
        {
            // The sub-menu is reached through the highlighted item, so the highlight may be
            // cleared only afterwards.
            mpHighlightedItem->GetSubMenu()->Hide();
            mpHighlightedItem = nullptr;
        }
        mbMustHide = false;
    }

    void cWidgetMainMenu::OnChildMenuHide()
    {
        mpSet->SetAttentionWidget(mpPrevAttention);
    }
} // namespace vyr
