#pragma once
// The inventory screen. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazInventory : public iKazUpdateable
{
public:
    cKazInventory();
    ~cKazInventory() override;

    // What the input dispatch calls; until the screen exists these do nothing.
    virtual void ExitPressed() {}
    virtual void OpenJournal() {}
    // Set by the script function that disables the inventory.
    bool IsDisabled() const { return mbDisabled; }
    // While an item message is shown.
    bool IsMessageActive() const { return mbMessageActive; }

    bool mbDisabled = false;
    bool mbMessageActive = false;
};
