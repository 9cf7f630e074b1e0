/*
 * Handles the mouse on the item grid and keeps the inventory's drag and description state. A slot
 * registers itself with its widget, and its handlers fetch the item at the slot's index anew,
 * because a combination or a use can change the list. The dragged item is held by the inventory
 * and not by a slot, so the press may reach one slot and the release another. Enter and leave
 * share mpCurrentWidget, which decides whether a leaving slot may clear the description. Text from
 * slots and from the fading widgets alike ends in SetDescText.
 */
#include "inventory/InventorySlot.h"

#include <algorithm>

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/WidgetImage.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryScreen.h"
#include "resources/Resources.h"

using namespace vyr;

namespace
{
    // Looks the entry up in the "Inventory" category and returns its own copy of the string, so
    // the handlers can join several texts.
    tWString Tr(const tString& asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate("Inventory", asEntry);
    }
} // namespace

cKazInventory_Slot::cKazInventory_Slot(cKazInventory* apInventory, cWidgetImage* apWidget,
                                       int alIndex)
    : mpInventory(apInventory), mpWidget(apWidget), mlIndex(alIndex), mfHighlightAlpha(0)
{
    cKazInventoryScreen* pScreen = apInventory->GetScreen();
    cKazInventoryLayout& layout = pScreen->Layout();
    cGui* pGui = pScreen->GetGui();

    mpWidget->SetImage(pGui->CreateGfxFilledRect(layout.mSlotColor, eGuiMaterial_Alpha));
    // Only (-1, -1) means no set size: (-1, 50) still goes to SetSize. The size is written back to
    // the screen's shared layout, so it reaches code beyond this slot.
    if (layout.mvSlotSize.x != -1 || layout.mvSlotSize.y != -1)
        mpWidget->SetSize(layout.mvSlotSize);
    else
        layout.mvSlotSize = mpWidget->GetSize();
    // Stays null when the layout names no slot image, whereas the mouse-over element falls back to
    // a filled rectangle in the same colour.
    if (!layout.msSlotImage.empty())
        mpSlotImage = pGui->CreateGfxImage(layout.msSlotImage, eGuiMaterial_Alpha, cColor(1, 1));
    if (!layout.msSlotMouseOverImage.empty())
        mpMouseOverImage = pGui->CreateGfxImage(layout.msSlotMouseOverImage, eGuiMaterial_Alpha,
                                                layout.mSlotMouseOverColor);
    else
        mpMouseOverImage =
            pGui->CreateGfxFilledRect(layout.mSlotMouseOverColor, eGuiMaterial_Alpha);

    // The widget gets this slot's address as callback object and the destructor takes no callback
    // back, so the slot must outlive the widget's messages and must not move in memory.
    mpWidget->AddCallback(eGuiMessage_MouseDown, this, OnMouseDown_static_gui);
    mpWidget->AddCallback(eGuiMessage_MouseUp, this, OnMouseUp_static_gui);
    mpWidget->AddCallback(eGuiMessage_MouseDoubleClick, this, OnMouseDoubleClick_static_gui);
    mpWidget->AddCallback(eGuiMessage_MouseEnter, this, OnMouseEnter_static_gui);
    mpWidget->AddCallback(eGuiMessage_MouseLeave, this, OnMouseLeave_static_gui);
    mpWidget->AddCallback(eGuiMessage_Update, this, OnUpdate_static_gui);
    mpWidget->AddCallback(eGuiMessage_Draw, this, OnDraw_static_gui);
}

cKazInventory_Item* cKazInventory_Slot::GetItem() const
{
    // Looked up on each call, never cached. With three items, slots 0 to 2 give one and slot 3
    // gives null. The sign is tested before the cast, as a negative index would turn into a huge
    // unsigned one.
    const std::vector<cKazInventory_Item*>& vItems = mpInventory->mvItems;
    return mlIndex >= 0 && static_cast<size_t>(mlIndex) < vItems.size() ? vItems[mlIndex] : nullptr;
}

bool cKazInventory_Slot::OnUpdate(iWidget*, const cGuiMessageData& aData)
{
    // Rises faster than it falls: an mfVal of 0.1 adds 0.2 or takes 0.15, held within 0 and 1. An
    // active message makes the highlight fade even with the mouse still over the slot.
    if (mpWidget->GetMouseIsOver() && !mpInventory->mbMessageActive)
        mfHighlightAlpha = std::min(1.0f, mfHighlightAlpha + 2.0f * aData.mfVal);
    else
        mfHighlightAlpha = std::max(0.0f, mfHighlightAlpha - 1.5f * aData.mfVal);
    return true;
}

bool cKazInventory_Slot::OnMouseDown(iWidget*, const cGuiMessageData&)
{
    cKazInventory_Item* pItem = GetItem();
    if (pItem == nullptr)
        return true;
    const cVector2f vImage = pItem->mpImage ? pItem->mpImage->GetImageSize() : cVector2f(0, 0);
    const cVector3f& vPos = mpWidget->GetGlobalPosition();
    // The image is centred in the slot, and the offset runs from the mouse to its top left corner,
    // so the picture need not jump when the drag starts. A slot at (100, 100) of size 80 with an
    // image of size 60 has its corner at (110, 110); a mouse at (130, 120) gives (-20, -10).
    const cVector2f vCorner = cVector2f(vPos.x, vPos.y) + (mpWidget->GetSize() - vImage) * 0.5f;
    mpInventory->SetPickedItem(pItem, vCorner - mpWidget->GetSet()->GetMousePos());
    return true;
}

bool cKazInventory_Slot::OnMouseUp(iWidget*, const cGuiMessageData&)
{
    cKazInventory_Item* pItem = GetItem();
    cKazInventory_Item* pPicked = mpInventory->mpPickedItem;
    // Releasing on the slot where the drag began is no combination, so a plain click passes
    // through here without a message.
    if (pItem == nullptr || pPicked == nullptr || pItem == pPicked)
        return true;
    // Lantern and oil first, then the pair's callback.
    if (!mpInventory->CombineItems(pItem, pPicked, mlIndex))
        mpInventory->SetMessageText(Tr("CombinationDoesNotWork"), 0);
    // The combination may have removed items: the slot may now show another or none.
    mpInventory->SetDescTextFromItem(GetItem());
    return true;
}

bool cKazInventory_Slot::OnMouseDoubleClick(iWidget*, const cGuiMessageData&)
{
    cKazInventory_Item* pItem = GetItem();
    if (pItem == nullptr)
        return true;
    mpInventory->UseItem(pItem, mlIndex);
    mpInventory->SetDescTextFromItem(GetItem());
    return true;
}

bool cKazInventory_Slot::OnMouseEnter(iWidget*, const cGuiMessageData&)
{
    cKazInventory_Item* pPicked = mpInventory->mpPickedItem;
    cKazInventory_Item* pItem = GetItem();
    // Set even for an empty slot, and before the text, so that a late leave message from the
    // previous widget finds another current widget and keeps its hands off the description.
    mpInventory->SetCurrentWidget(mpWidget);
    if (pItem && !mpInventory->mbMessageActive)
    {
        // While another item is dragged the name stays empty and the sentence names the dragged
        // item first, then this one. Over its own slot the dragged item gets its normal
        // description.
        if (pPicked && pPicked != pItem)
            mpInventory->SetDescText(L"", Tr("Combine") + L" " + Tr(pPicked->msGameNameEntry) +
                                              L" " + Tr("with") + L" " +
                                              Tr(pItem->msGameNameEntry) + L".");
        else
            mpInventory->SetDescTextFromItem(pItem);
    }
    else if (pPicked == nullptr)
        mpInventory->SetDescText(L"", L"");
    return true;
}

bool cKazInventory_Slot::OnMouseLeave(iWidget*, const cGuiMessageData&)
{
    // Gives up the current widget only if it is still this one; otherwise the newly entered widget
    // would lose the focus.
    if (mpInventory->mpCurrentWidget == mpWidget)
        mpInventory->SetCurrentWidget(nullptr);
    // Entered another widget already: its text stays.
    if (GetItem() && mpInventory->mpCurrentWidget == nullptr)
        mpInventory->SetDescText(L"", L"");
    return true;
}

//------------------------------------------------------------------
// The inventory's drag and description state

void cKazInventory::SetCurrentWidget(iWidget* apWidget)
{
    // A null widget clears the focus too. The screen is tested because the state can be set while
    // there is none.
    mpCurrentWidget = apWidget;
    if (mpScreen)
        mpScreen->GetGuiSet()->SetFocusedWidget(apWidget);
}

void cKazInventory::SetDescText(const tWString& asName, const tWString& asText)
{
    // Clearing moves the shown text to the previous pair at full alpha, so it is still there to
    // fade out. New text sets that alpha to 0, which drops the old one at once. The copy must come
    // before the new strings are assigned below.
    if (asName.empty() && asText.empty())
    {
        msPrevDescName = msDescName;
        msPrevDescText = msDescText;
        mfPrevDescAlpha = 1;
    }
    else
        mfPrevDescAlpha = 0;
    cKazHelpFuncs* pHelp = gpBase->mpHelpFuncs;
    msDescName = pHelp ? pHelp->ParseString(asName) : asName;
    msDescText = pHelp ? pHelp->ParseString(asText) : asText;
}

void cKazInventory::SetDescTextFromItem(cKazInventory_Item* apItem)
{
    if (apItem == nullptr)
    {
        SetDescText(L"", L"");
        return;
    }
    // The type may add to the name, as the lantern does with its on or off state; an unknown type
    // adds nothing.
    iKazItemType* pType = GetItemType(apItem->mType);
    SetDescText(Tr(apItem->msGameNameEntry) + (pType ? pType->GetDisplayedNameAdd(apItem) : L""),
                Tr(apItem->msGameDescEntry));
}

void cKazInventory::MouseOverWidgetUpdate(iWidget* apWidget, const tWString& asName,
                                          const tWString& asText)
{
    // The widget's user value is its index in mvWidgetFaders; one outside the list is ignored.
    const int lFader = apWidget->GetUserValue();
    if (lFader < 0 || static_cast<size_t>(lFader) >= mvWidgetFaders.size())
        return;
    cKazAlphaFader& fader = mvWidgetFaders[lFader];
    // Acts only when the state changes, with mbFadingIn as memory, so the text is set once per
    // entry and not on each update. A message counts as leaving; when it closes with the mouse
    // still over the widget, the text is set again.
    if (apWidget->GetMouseIsOver() && !mbMessageActive && !fader.mbFadingIn)
    {
        fader.mbFadingIn = true;
        SetDescText(asName, asText);
    }
    else if (fader.mbFadingIn && (!apWidget->GetMouseIsOver() || mbMessageActive))
    {
        fader.mbFadingIn = false;
        SetDescText(L"", L"");
    }
}

bool cKazInventory::OilOnMouseUp(iWidget*, const cGuiMessageData&)
{
    // Dropping dragged oil here goes through the same OnUse as a double click, with its lantern
    // and full-tank checks. The slot index 0 is a filler, as that method ignores it.
    if (mpPickedItem && mpPickedItem->mType == eKazItemType_LampOil)
        mvItemTypes[eKazItemType_LampOil]->OnUse(mpPickedItem, 0);
    return true;
}

bool cKazInventory::JournalMouseDown(iWidget*, const cGuiMessageData&)
{
    OpenJournal();
    return true;
}

bool cKazInventory::InventoryWidgetMouseEnter(iWidget*, const cGuiMessageData&)
{
    return true;
}

bool cKazInventory::InventoryWidgetMouseLeave(iWidget*, const cGuiMessageData&)
{
    return true;
}
