#pragma once
// Turns keys and mouse buttons into the game's actions and sends them on by input state. Its
// behaviour comes with its own work; for now it takes part in the module order, the messages and
// the shut-down.
#include "core/KazUpdateable.h"

class cKazInputHandler : public iKazUpdateable
{
public:
    cKazInputHandler();
    ~cKazInputHandler() override;

    // Until input states exist: the window system's quit request and Escape end the game.
    void Update(float afTimeStep) override;
};
