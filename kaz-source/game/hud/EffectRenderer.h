#pragma once
// Draws the game's outline and flash effects. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazEffectRenderer : public iKazUpdateable
{
public:
    cKazEffectRenderer();
    ~cKazEffectRenderer() override;
};
