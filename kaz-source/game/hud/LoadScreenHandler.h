#pragma once
// The load screen between maps. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazLoadScreenHandler : public iKazUpdateable
{
public:
    cKazLoadScreenHandler();
    ~cKazLoadScreenHandler() override;

    // The loading picture straight to the screen, while a menu or map is being made.
    void DrawMenuScreen();
    // Exit and the like drop the rest of the minimum display time; nothing until it exists.
    virtual void ExitPressed() {}
};
