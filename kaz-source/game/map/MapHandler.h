#pragma once
// Loads, changes and keeps the game's maps. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazMapHandler : public iKazUpdateable
{
public:
    cKazMapHandler();
    ~cKazMapHandler() override;
};
