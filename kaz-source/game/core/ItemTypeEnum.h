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

// The type of a name in any letter case; an unknown name is logged and gives Puzzle.
eKazItemType KazItemTypeFromString(const vyr::tString& asType);
