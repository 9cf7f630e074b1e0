// cKazInventory: what the world asks of the inventory, the item props' pick-up, the carried
// oil, the use-item state's picture and name and the hand object.
#include "inventory/Inventory.h"

using namespace vyr;

bool cKazInventory::GetEquippedHandObject(tString* apName)
{
    if (mpEquippedHandItem == nullptr)
        return false;
    *apName = mpEquippedHandItem->GetSubType();
    return true;
}

bool cKazInventory::PickUpItem(const tString& asName, eKazItemType aType, const tString& asSubType,
                               const tString& asImageName, float afAmount, const tString& asVal,
                               const tString& asExtraVal)
{
    bool bTaken = false;
    AddItem(asName, aType, asSubType, asImageName, afAmount, asVal, asExtraVal, &bTaken);
    return bTaken;
}

bool cKazInventory::ItemTypeShowsPickUpMessage(eKazItemType aType)
{
    iKazItemType* pType = GetItemType(aType);
    return pType && pType->mbShowPickUpMessage;
}

float cKazInventory::GetCarriedOil()
{
    float fOil = 0;
    for (cKazInventory_Item* pItem : GetItems())
        if (pItem->mType == eKazItemType_LampOil)
            fOil += static_cast<float>(pItem->mlCount) * pItem->mfAmount;
    return fOil;
}

// The use-item state keeps its item after a script or a stack took it out of the list.
cGuiGfxElement* cKazInventory::GetCarriedItemImage(cKazInventory_Item* apItem)
{
    return apItem && GetItemIndex(apItem) >= 0 ? apItem->mpImage : nullptr;
}

tString cKazInventory::GetCarriedItemName(cKazInventory_Item* apItem)
{
    return apItem && GetItemIndex(apItem) >= 0 ? apItem->msName : tString();
}
