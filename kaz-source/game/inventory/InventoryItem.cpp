/*
 * Stores what identifies a carried item and releases its picture when the item is destroyed.
 */
#include "inventory/InventoryItem.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/Gui.h"

using namespace vyr;

cKazInventory_Item::cKazInventory_Item(const tString& asName, eKazItemType aType,
                                       const tString& asSubType, cKazInventory* apInventory)
    : mpInventory(apInventory), msName(asName), mType(aType), msSubType(asSubType)
{
}

cKazInventory_Item::~cKazInventory_Item()
{
    // gpBase and its engine are touched only when a picture was set.
    if (mpImage && gpBase->mpEngine->GetGui())
        gpBase->mpEngine->GetGui()->DestroyGfx(mpImage);
}
