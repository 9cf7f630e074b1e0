/*
 * Lays out and runs a pop-up menu whose entries may open further menus. As entries are added, the
 * item methods widen the menu to the longest text and extend it downwards, using mvSize as the
 * running total. Hiding runs down through open sub-menus and then returns focus to the parent
 * menu, or attention to the widget that had it before. A loss of focus marks the topmost menu, and
 * OnUpdate carries out the closing later.
 */
#include "gui/WidgetContextMenu.h"

#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetMenuItem.h"
#include "input/InputTypes.h"

namespace vyr
{
    cWidgetContextMenu::cWidgetContextMenu(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidgetMenu(eWidgetType_ContextMenu, apSet, apSkin), mfHideTimer(0), mfHideDelay(0),
          mfHPadding(0), mfTextLeftPadding(0), mfTextRightPadding(0), mfVPadding(0),
          mfSeparation(0), mfArrowSize(0), mfCheckSize(0), mpGfxBackground(nullptr)
    {
        for (int i = 0; i < 4; ++i)
            mvGfxBorders[i] = mvGfxCorners[i] = nullptr;
    }

    void cWidgetContextMenu::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mfHPadding = mpSkin->GetAttribute(eGuiSkinAttribute_ContextMenuItemHPadding).x;
        mfTextLeftPadding =
            mpSkin->GetAttribute(eGuiSkinAttribute_ContextMenuItemTextLeftPadding).x;
        mfTextRightPadding =
            mpSkin->GetAttribute(eGuiSkinAttribute_ContextMenuItemTextRightPadding).x;
        mfVPadding = mpSkin->GetAttribute(eGuiSkinAttribute_ContextMenuItemVPadding).x;
        mfSeparation = mpSkin->GetAttribute(eGuiSkinAttribute_ContextMenuItemSeparation).x;
        mfArrowSize = mpSkin->GetAttribute(eGuiSkinAttribute_ContextMenuItemArrowSize).x;
        mfCheckSize = mpSkin->GetAttribute(eGuiSkinAttribute_ContextMenuItemCheckSize).x;
        mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_ButtonUpBackground);
        for (int i = 0; i < 4; ++i)
        {
            // Borders and corners are shared with the combo box, and each group of four
            // identifiers must be consecutive in the enum for the index sum to hold.
            mvGfxBorders[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_ComboBoxBorderRight + i));
            mvGfxCorners[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_ComboBoxCornerLU + i));
        }
    }

    void cWidgetContextMenu::OnInit()
    {
        // A menu starts out hidden.
        SetVisible(false);
    }

    float cWidgetContextMenu::ImageWidth(int alBorder) const
    {
        return mvGfxBorders[alBorder] != nullptr ? mvGfxBorders[alBorder]->GetImageSize().x : 0;
    }

    float cWidgetContextMenu::ImageHeight(int alBorder) const
    {
        return mvGfxBorders[alBorder] != nullptr ? mvGfxBorders[alBorder]->GetImageSize().y : 0;
    }

    // The width an entry needs besides its text: the check mark, the arrow, the text's own margins
    // and the outer padding on both sides.
    float cWidgetContextMenu::PaddingSum() const
    {
        return mfHPadding + mfCheckSize + mfTextLeftPadding + mfTextRightPadding + mfArrowSize +
               mfHPadding;
    }

    // The inverse of the sum in UpdateMenuWidth: the menu's width without its two side borders.
    float cWidgetContextMenu::GetMenuItemWidth()
    {
        return mvSize.x - ImageWidth(0) - ImageWidth(1);
    }

    void cWidgetContextMenu::UpdateMenuWidth(float afTextLength)
    {
        float fWidth = GetMenuItemWidth();
        const float fPadding = PaddingSum();
        // Grows the entries only when the text doesn't fit, and then all of them, so they keep a
        // common width. With an entry width of 100 and 40 of padding, a text of 80 exceeds the 60
        // available and the width becomes 120.
        if (afTextLength > fWidth - fPadding)
        {
            fWidth = fPadding + afTextLength;
            for (cWidgetMenuItem* pItem : mvMenuItems)
                pItem->SetSize(cVector2f(fWidth, pItem->GetSize().y));
        }
        SetSize(cVector2f(fWidth + ImageWidth(0) + ImageWidth(1), mvSize.y));
        // The arrow is measured from the right edge, so its offset has to follow each change of
        // width; the text and check offsets count from the left.
        mvArrowOffset = cVector3f(fWidth - (mfArrowSize + mfHPadding), mfArrowSize * 0.5f, 0.2f);
        mvTextOffset = cVector3f(mfHPadding + mfCheckSize + mfTextLeftPadding, mfVPadding, 0.2f);
        mvCheckOffset = cVector3f(mfHPadding, mfVPadding, 0.2f);
    }

    // Works from the height reached so far, and expects the entry to be in mvMenuItems already, so
    // a size of 1 means the first one. Later entries start where the bottom border was: a height
    // of 28 with a border of 4 puts the next one at 24.
    void cWidgetContextMenu::UpdateMenuItemsPos(cWidgetMenuItem* apItem)
    {
        const float fY =
            mvMenuItems.size() == 1 ? mvSize.y + ImageHeight(2) : mvSize.y - ImageHeight(2);
        apItem->SetPosition(cVector3f(ImageWidth(0), fY, 0.1f));
    }

    void cWidgetContextMenu::UpdateMenuItemsSize(cWidgetMenuItem* apItem)
    {
        // The width is settled first because the SetSize at the end reuses mvSize.x.
        UpdateMenuWidth(apItem->GetTextLength());
        float fGap = 0;
        if (mvMenuItems.size() == 1)
        {
            // The first entry restarts the height from the two borders alone, dropping whatever
            // size the menu had before.
            mvSize.y = ImageHeight(2) + ImageHeight(3);
        }
        else
        {
            // The new entry is already the last in the list, so its predecessor is the second from
            // the end. The extra gap applies between two entries with text; a separator, whose
            // text is empty, gets none on either side.
            cWidgetMenuItem* pPrev = mvMenuItems[mvMenuItems.size() - 2];
            if (!pPrev->GetText().empty() && !apItem->GetText().empty())
                fGap = mfSeparation;
        }
        SetSize(cVector2f(mvSize.x, mvSize.y + apItem->GetSize().y + fGap));
    }

    void cWidgetContextMenu::AddSeparator()
    {
        AddMenuItem(tWString());
    }

    // Has to be called before the menu takes the attention, or Hide would hand it back to the menu
    // itself.
    void cWidgetContextMenu::SavePrevAttentionWidget()
    {
        mpPrevAttention = mpSet->GetAttentionWidget();
    }

    void cWidgetContextMenu::Hide()
    {
        // Read before anything changes, since the depth below may be given back only once for each
        // showing; hiding an already hidden menu must not lower it again.
        const bool bWasVisible = IsVisible();
        // The open sub-menu is reached through the highlighted entry, so it must be hidden before
        // that pointer is cleared.
        if (IsSubmenuOpen())
            mpHighlightedItem->GetSubMenu()->Hide();
        mpHighlightedItem = nullptr;
        // Hidden before the attention and focus move on, so that losing the focus on the way
        // does not ask the tree to close at a later update (which would close it again right
        // after it is reopened).
        SetVisible(false);
        mfHideTimer = 0;

        iWidgetMenu* pParent = GetParentMenu();
        if (pParent != nullptr)
            pParent->OnChildMenuHide();
        else
            mpSet->SetAttentionWidget(mpPrevAttention);
        // Showing raised the set's menu depth for a top-level menu and for a menu bar's
        // sub-menu alike: both give it back, so opening menus again and again keeps them in
        // the set's depth range.
        if (bWasVisible && (pParent == nullptr || pParent->GetType() == eWidgetType_MainMenu))
            mpSet->SetContextMenuZ(mpSet->GetContextMenuZ() - 5);
    }

    void cWidgetContextMenu::OnChildMenuHide()
    {
        // Focus returns to this menu when a sub-menu closes, so key presses keep working in the
        // level above.
        mpSet->SetFocusedWidget(this);
    }

    void cWidgetContextMenu::OnUpdate(float afTimeStep)
    {
        if (IsVisible() && mpParentItem != nullptr)
        {
            iWidgetMenu* pParent = GetParentMenu();
            // Once the parent highlights a different entry, this sub-menu lingers for mfHideDelay
            // before closing. Getting the focus resets the timer, so moving into the sub-menu in
            // time starts the wait afresh.
            if (pParent != nullptr && pParent->GetHighlightedItem() != mpParentItem)
            {
                mfHideTimer += afTimeStep;
                if (mfHideTimer >= mfHideDelay)
                    Hide();
            }
        }
        if (mbMustHide)
        {
            Hide();
            // Cleared after Hide, so a request raised on this menu during the hiding is dropped as
            // well.
            mbMustHide = false;
        }
    }

    void cWidgetContextMenu::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        DrawBordersAndCorners(mpGfxBackground, mvGfxBorders, mvGfxCorners, GetGlobalPosition(),
                              mvSize, false);
    }

    bool cWidgetContextMenu::OnMouseDown(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetContextMenu::OnMouseUp(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetContextMenu::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetContextMenu::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        // With a sub-menu open the highlight must stay: Hide finds the sub-menu through it, and
        // the sub-menu's OnUpdate would start its closing timer if it changed.
        if (!IsSubmenuOpen())
            mpHighlightedItem = nullptr;
        return true;
    }

    bool cWidgetContextMenu::OnGotFocus(const cGuiMessageData& aData)
    {
        (void)aData;
        mfHideTimer = 0;
        return true;
    }

    bool cWidgetContextMenu::OnLostFocus(const cGuiMessageData& aData)
    {
        (void)aData;
        // A menu already hidden (after Escape, say) keeps the focus until something else takes
        // it; closing the tree then would close a menu the user just opened again.
        if (!IsVisible())
            return true;
        iWidget* pFocused = mpSet->GetFocusedWidget();
        // Focus moving to a widget above or below this one in the same tree keeps the menus open.
        // Otherwise the topmost menu is marked, and its Hide takes the open sub-menus with it.
        if (pFocused == nullptr ||
            (!pFocused->IsConnectedTo(this, false) && !IsConnectedTo(pFocused, false)))
            GetTopMostMenu()->SetMustHide(true);
        return true;
    }

    bool cWidgetContextMenu::OnKeyPress(const cGuiMessageData& aData)
    {
        if (aData.mKeyPress.mKey == eKey_Escape)
        {
            // Escape closes this level and the menus below it, not the parent.
            Hide();
            return true;
        }
        // Loops over a copy, because an entry's handler may change mvMenuItems and invalidate
        // iterators into it. The first entry that handles the key ends the search.
        const std::vector<cWidgetMenuItem*> vItems = mvMenuItems;
        for (cWidgetMenuItem* pItem : vItems)
            if (pItem->ProcessMessage(eGuiMessage_KeyPress, aData))
                break;
        return true;
    }
} // namespace vyr
