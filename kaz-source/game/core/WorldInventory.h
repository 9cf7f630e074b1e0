#pragma once
// What the world asks of the inventory: the item props' pick-up, the oil barrel's look at the
// carried oil, the use-item state's picture and name, the lantern and hand object checks.
// Implemented by cKazInventory.
#include "core/ItemTypeEnum.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiGfxElement;
}

class cKazInventory_Item;

class iKazWorldInventory
{
public:
    virtual ~iKazWorldInventory() = default;

    virtual bool HasItemOfType(eKazItemType aType) = 0;
    // The hand object named by the equipped hand item; false without one.
    virtual bool GetEquippedHandObject(vyr::tString* apName) = 0;
    // True when the inventory took the item: added, stacked or consumed by its type.
    virtual bool PickUpItem(const vyr::tString& asName, eKazItemType aType,
                            const vyr::tString& asSubType, const vyr::tString& asImageName,
                            float afAmount, const vyr::tString& asVal,
                            const vyr::tString& asExtraVal) = 0;
    virtual bool ItemTypeShowsPickUpMessage(eKazItemType aType) = 0;
    // Count times amount over the carried lamp-oil items.
    virtual float GetCarriedOil() = 0;
    // The item's picture and name; null and empty for an item that is no longer carried.
    virtual vyr::cGuiGfxElement* GetCarriedItemImage(cKazInventory_Item* apItem) = 0;
    virtual vyr::tString GetCarriedItemName(cKazInventory_Item* apItem) = 0;
};
