#pragma once
// The item types every layer names: the props that lie in the map, the player's lantern checks
// and the inventory that holds the items.
#include "system/SystemTypes.h"

enum eKazItemType
{
    eKazItemType_Puzzle,
    eKazItemType_Coins,
    eKazItemType_Note,
    eKazItemType_Diary,
    eKazItemType_Lantern,
    eKazItemType_Health,
    eKazItemType_Sanity,
    eKazItemType_LampOil,
    eKazItemType_Tinderbox,
    eKazItemType_HandObject,
    eKazItemType_LastEnum
};

// What the layers below the inventory ask of it (defined in ItemCalls.cpp). Without an
// inventory module they answer false.
bool KazInventoryHasItemOfType(eKazItemType aType);
