#include "inventory/Inventory.h"

cKazInventory::cKazInventory() : iKazUpdateable("KazInventory") {}

cKazInventory::~cKazInventory() {}
