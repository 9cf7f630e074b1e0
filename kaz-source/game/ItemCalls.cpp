// What the layers below the inventory call in it: the item props' pick-up, the oil barrel's
// look at the carried oil, the use-item state's picture and name, the lantern's item checks.
// The lower folders include only what is below the inventory; these live beside the module
// setup, which knows every module.
#include "core/ItemTypeEnum.h"
#include "core/KazBase.h"
#include "inventory/Inventory.h"

using namespace vyr;

bool KazInventoryHasItemOfType(eKazItemType aType)
{
    return gpBase && gpBase->mpInventory && gpBase->mpInventory->HasItemOfType(aType);
}
