#pragma once
// What the special props and the use-item state need of the inventory and the HUD above them
// (defined in ItemCalls.cpp). Without the module each does nothing and answers false or 0.
#include "core/ItemTypeEnum.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiGfxElement;
    class cSubMeshEntity;
    class cWorld;
} // namespace vyr

class cKazInventory_Item;

// The translated text shown through the message handler for its reading time.
void KazShowGameMessage(const vyr::tString& asCategory, const vyr::tString& asEntry);
void KazShowGameMessage(const vyr::tWString& asText);
// True when the inventory took the item: added, stacked or consumed by its type.
bool KazInventoryAddItem(const vyr::tString& asName, eKazItemType aType,
                         const vyr::tString& asSubType, const vyr::tString& asImageName,
                         float afAmount, const vyr::tString& asVal, const vyr::tString& asExtraVal);
bool KazItemTypeShowsPickUpMessage(eKazItemType aType);
// Any letter case; an unknown name is logged and gives Puzzle.
eKazItemType KazItemTypeFromString(const vyr::tString& asType);
// Count times amount over the carried lamp-oil items.
float KazInventoryCarriedOil();
// The item's picture and name for the use-item state; null and empty for an item that is no
// longer carried.
vyr::cGuiGfxElement* KazInventoryItemImage(cKazInventory_Item* apItem);
vyr::tString KazInventoryItemName(cKazInventory_Item* apItem);
// Draws the sub-mesh glowing in this frame.
void KazAddFlashObject(vyr::cSubMeshEntity* apSubMesh, float afAlpha);
