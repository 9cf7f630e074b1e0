#pragma once
// The end-of-demo screen. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazDemoEnd : public iKazUpdateable
{
public:
    cKazDemoEnd();
    ~cKazDemoEnd() override;

    // Starts closing the screen; nothing until it exists.
    virtual void Exit(bool abOpenLink) { (void)abOpenLink; }
};
