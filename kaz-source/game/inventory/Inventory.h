#pragma once
// The inventory screen. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazInventory : public iKazUpdateable
{
public:
    cKazInventory();
    ~cKazInventory() override;
};
