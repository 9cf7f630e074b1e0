/*
 * Implements one entry of a menu: its text, shortcut label, check mark and optional sub-menu. The
 * sub-menu is created on the first AddMenuItem call and is shown from OnUpdate once the hover
 * timer reaches the open delay. Mouse messages drive the highlight, which is stored in the owning
 * menu and decides which item may open or be clicked. The owning menu's type selects between
 * context menu and main menu behaviour for hovering, placement and drawing.
 */
#include "gui/WidgetMenuItem.h"

#include "graphics/FontData.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetContextMenu.h"
#include "gui/WidgetMenu.h"
#include "system/String.h"

namespace vyr
{
    // apMenu must not be null: the set, the skin and the menu type are all read from it.
    cWidgetMenuItem::cWidgetMenuItem(iWidgetMenu* apMenu)
        : iWidget(eWidgetType_MenuItem, apMenu->GetSet(), apMenu->GetSet()->GetSkin()),
          mpMenu(apMenu), mMenuType(apMenu->GetType()), mbChecked(false), mfHoverTimer(0),
          mfOpenDelay(0.5f), mpSubMenu(nullptr), mpGfxHighlight(nullptr), mpGfxArrow(nullptr),
          mpGfxSeparator(nullptr), mfVPadding(0), mfSeparatorPadding(0), mfSeparatorHeight(0)
    {
        mvGfxCheck[0] = mvGfxCheck[1] = nullptr;
        LoadGraphics();
    }

    cWidgetMenuItem::~cWidgetMenuItem()
    {
        // While the whole set is being torn down, neither the sub-menu nor the owning menu is
        // touched.
        if (mpSet == nullptr || mpSet->IsDestroyingSet())
            return;
        if (mpSubMenu != nullptr)
            mpSet->DestroyWidget(mpSubMenu);
        mpMenu->ForgetMenuItem(this);
    }

    void cWidgetMenuItem::OnLoadGraphics()
    {
        // Set before the skin check, so GetTextLength has a fallback size even without a skin.
        mvDefaultFontSize = cVector2f(12.5f, 12.5f);
        if (mpSkin == nullptr)
            return;
        mpGfxHighlight = mpSkin->GetGfx(eGuiSkinGfx_TextBoxSelectedTextBack);
        mpGfxArrow = mpSkin->GetGfx(eGuiSkinGfx_MenuItemArrow);
        // Index 0 is the disabled check mark and index 1 the enabled one; OnDraw picks by the
        // enabled state.
        mvGfxCheck[0] = mpSkin->GetGfx(eGuiSkinGfx_MenuDisabledChecked);
        mvGfxCheck[1] = mpSkin->GetGfx(eGuiSkinGfx_MenuEnabledChecked);
        mpGfxSeparator = mpSkin->GetGfx(eGuiSkinGfx_MenuSeparatorLine);
        mfVPadding = mpSkin->GetAttribute(eGuiSkinAttribute_ContextMenuItemVPadding).x;
        mfSeparatorPadding = mpSkin->GetAttribute(eGuiSkinAttribute_MenuSeparatorPadding).x;
        mfSeparatorHeight = mpSkin->GetAttribute(eGuiSkinAttribute_MenuSeparatorHeight).x;
    }

    void cWidgetMenuItem::OnInit()
    {
        const float fFont = mpDefaultFont != nullptr ? mpDefaultFont->mvSize.y : 12;
        // With a padding of 2 and a font height of 12 a normal item is 16 high; a separator 1 high
        // gives 5.
        mvSize = cVector2f(mpMenu->GetMenuItemWidth(),
                           2 * mfVPadding + (IsSeparator() ? mfSeparatorHeight : fFont));
    }

    //------------------------------------------------------------------
    // Sub-menu

    cWidgetMenuItem* cWidgetMenuItem::AddMenuItem(const tWString& asText, const tWString& asSecond)
    {
        (void)asSecond;
        if (mpSubMenu == nullptr)
        {
            // The sub-menu is parented to the owning menu, not to this item, and stays hidden
            // until ShowSubMenu places it.
            mpSubMenu = mpSet->CreateWidgetContextMenu(cVector3f(0, 0, 0), cVector2f(0, 0),
                                                       tWString(), mpMenu, "");
            mpSubMenu->SetVisible(false);
            // This link is what GetParentMenu and GetTopMostMenu climb, so without it a click deep
            // in the chain could not close the menus above.
            mpSubMenu->SetParentItem(this);
        }
        return mpSubMenu->AddMenuItem(asText);
    }

    void cWidgetMenuItem::AddSeparator()
    {
        // Goes through AddMenuItem, so a separator can also be the entry that first creates the
        // sub-menu.
        AddMenuItem(tWString(), tWString());
    }

    void cWidgetMenuItem::ClearMenuItems()
    {
        if (mpSubMenu == nullptr)
            return;
        // An open sub-menu is closed before it is destroyed.
        if (mpMenu->GetHighlightedItem() == this && mpSubMenu->IsVisible())
            mpSubMenu->Hide();
        mpSet->DestroyWidget(mpSubMenu);
        // With the pointer cleared, a later AddMenuItem builds a new sub-menu instead of using the
        // destroyed one.
        mpSubMenu = nullptr;
    }

    bool cWidgetMenuItem::IsMenuOpen() const
    {
        return mpSubMenu != nullptr && mpSubMenu->IsVisible();
    }

    void cWidgetMenuItem::ShowSubMenu()
    {
        if (mpSubMenu == nullptr)
            return;
        cVector3f vPos = mpMenu->GetGlobalPosition() + cVector3f(0, mvPosition.y, mvPosition.z);
        if (mMenuType == eWidgetType_ContextMenu)
        {
            const float fMenuWidth = mpMenu->GetSize().x;
            const float fSubWidth = mpSubMenu->GetSize().x;
            // The sub-menu opens to the right if it fits, else to the left. On a screen 800 wide
            // with a menu 100 wide and a sub-menu 80 wide, a menu at x 500 puts it at 600, while
            // one at x 700 would reach 880 and puts it at 620.
            if (vPos.x + fMenuWidth + fSubWidth > mpSet->GetVirtualSize().x)
                vPos.x -= fSubWidth;
            else
                vPos.x += fMenuWidth;
        }
        else
        {
            // From a main menu the sub-menu drops down directly below the item.
            vPos.x += mvPosition.x;
            vPos.y += mvSize.y;
        }
        mpSet->ShowContextMenu(mpSubMenu, vPos);
    }

    float cWidgetMenuItem::GetTextLength() const
    {
        if (mpDefaultFontType == nullptr)
            return 0;
        const cVector2f vSize =
            mpDefaultFont != nullptr ? mpDefaultFont->mvSize : mvDefaultFontSize;
        // Includes the shortcut text, since both share one line in a context menu.
        return mpDefaultFontType->GetLength(vSize, msText.c_str()) +
               mpDefaultFontType->GetLength(vSize, msShortcutText.c_str());
    }

    cGuiGlobalShortcut* cWidgetMenuItem::AddShortcut(int alModifiers, eKey aKey,
                                                     eGuiMessage aMessage, bool abSkipVisibleCheck,
                                                     bool abSkipEnabledCheck)
    {
        (void)aMessage;
        (void)abSkipVisibleCheck;
        (void)abSkipEnabledCheck;
        cGuiGlobalShortcut* pShortcut =
            iWidget::AddShortcut(alModifiers, aKey, eGuiMessage_ButtonPressed, true, false);
        // Several shortcuts on one item are listed with commas between them.
        if (!msShortcutText.empty())
            msShortcutText += L",";
        msShortcutText += cString::To16Char(pShortcut->ToString());
        // The label has just grown, so the menu is told the new text length.
        mpMenu->UpdateMenuWidth(GetTextLength());
        return pShortcut;
    }

    //------------------------------------------------------------------
    // Input

    bool cWidgetMenuItem::HasAttentionOrIsConnected()
    {
        iWidget* pAttention = mpSet->GetAttentionWidget();
        // With no attention widget set, an item may react; otherwise it must be connected to the
        // one that has attention.
        return pAttention == nullptr || IsConnectedTo(pAttention, true);
    }

    void cWidgetMenuItem::OnUpdate(float afTimeStep)
    {
        if (!IsVisible() || !HasAttentionOrIsConnected())
            return;
        // Time adds up only in context menus, which therefore open a sub-menu after half a second
        // of hovering. A main menu item gets its timer filled by OnMouseDown and so needs a click.
        if (mMenuType == eWidgetType_ContextMenu && mbMouseIsOver)
            mfHoverTimer += afTimeStep;
        if (mpMenu->GetHighlightedItem() == this && mpSubMenu != nullptr &&
            mfHoverTimer >= mfOpenDelay && !IsMenuOpen())
            ShowSubMenu();
    }

    bool cWidgetMenuItem::OnMouseMove(const cGuiMessageData& aData)
    {
        (void)aData;
        if (IsVisible() && mpSet->GetDrawMouse() && HasAttentionOrIsConnected() && mbMouseIsOver)
            mpMenu->SetHighlightedItem(this);
        return true;
    }

    bool cWidgetMenuItem::OnMouseDown(const cGuiMessageData& aData)
    {
        (void)aData;
        if (IsSeparator())
            return false;
        // Filling the timer lets the next OnUpdate open the sub-menu without waiting.
        mfHoverTimer = mfOpenDelay;
        return true;
    }

    bool cWidgetMenuItem::OnMouseUp(const cGuiMessageData& aData)
    {
        if (IsSeparator() || mpMenu->GetHighlightedItem() != this)
            return false;
        // An item without a sub-menu ends the selection, so the chain is told to hide from its top
        // before the button message goes out. An item with a sub-menu leaves the menus open.
        if (mpSubMenu == nullptr)
            mpMenu->GetTopMostMenu()->Hide();
        ProcessMessage(eGuiMessage_ButtonPressed, aData, true, true);
        return true;
    }

    bool cWidgetMenuItem::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetMenuItem::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        iWidget* pAttention = mpSet->GetAttentionWidget();
        if (pAttention != nullptr && !IsConnectedTo(pAttention, true))
            return false;
        // The highlight has to outlive the mouse while the sub-menu is open, because IsSubmenuOpen
        // and cWidgetMainMenu::Hide find the sub-menu through it.
        if (!IsMenuOpen())
            mpMenu->SetHighlightedItem(nullptr);
        mfHoverTimer = 0;
        return true;
    }

    bool cWidgetMenuItem::OnGotFocus(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetMenuItem::OnLostFocus(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetMenuItem::OnKeyPress(const cGuiMessageData& aData)
    {
        if (mpSubMenu == nullptr)
            return false;
        // Keys travel down the chain: the sub-menu gets the message in turn.
        return mpSubMenu->ProcessMessage(eGuiMessage_KeyPress, aData);
    }

    //------------------------------------------------------------------
    // Drawing

    void cWidgetMenuItem::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        const cVector3f vGlobal = GetGlobalPosition();
        if (IsSeparator())
        {
            mpSet->DrawGfx(
                mpGfxSeparator, vGlobal + cVector3f(mfSeparatorPadding, 0.5f * mvSize.y - 1, 0.2f),
                cVector2f(mvSize.x - 2 * mfSeparatorPadding, mfSeparatorHeight), cColor(1, 1));
            return;
        }

        const bool bHighlighted = mpMenu->GetHighlightedItem() == this;
        const bool bEnabled = IsEnabled();
        cColor color = bHighlighted ? mDefaultFontHighlightColor : mDefaultFontColor;
        // The disabled colour is chosen last and so wins over the highlight colour.
        if (!bEnabled && mpSkin != nullptr && mpSkin->GetFont(eGuiSkinFont_Disabled) != nullptr)
            color = mpSkin->GetFont(eGuiSkinFont_Disabled)->mColor;

        if (mMenuType == eWidgetType_ContextMenu)
        {
            const cVector3f& vArrow = mpMenu->GetArrowOffset();
            const cVector3f& vText = mpMenu->GetTextOffset();
            // The arrow and the shortcut text use the same x offset, so an item with a sub-menu
            // shows the arrow in place of its shortcut.
            if (mpSubMenu != nullptr)
                mpSet->DrawGfx(mpGfxArrow, vGlobal + vArrow, cVector2f(-1, -1), cColor(1, 1));
            else
                DrawDefaultText(msShortcutText, vGlobal + cVector3f(vArrow.x, vText.y, vText.z),
                                eFontAlign_Right, color);
            if (mbChecked)
                mpSet->DrawGfx(mvGfxCheck[bEnabled ? 1 : 0], vGlobal + mpMenu->GetCheckOffset(),
                               cVector2f(-1, -1), cColor(1, 1));
        }
        if (bHighlighted)
            mpSet->DrawGfx(mpGfxHighlight, vGlobal + cVector3f(0, 0, 0.1f), mvSize, cColor(1, 1));
        DrawDefaultText(msText, vGlobal + mpMenu->GetTextOffset(), eFontAlign_Left, color);
    }
} // namespace vyr
