#pragma once
// Debug switches and on-screen debug messages. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazDebugHandler : public iKazUpdateable
{
public:
    cKazDebugHandler();
    ~cKazDebugHandler() override;

    // What the input dispatch calls; until the debug window exists it never opens.
    virtual void SetDebugWindowActive(bool abX) { (void)abX; }
    // The user setting Debug/AllowQuickSave.
    bool GetAllowQuickSave() const { return mbAllowQuickSave; }

    bool mbAllowQuickSave = false;
};
