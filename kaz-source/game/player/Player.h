#pragma once
// The player. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazPlayer : public iKazUpdateable
{
public:
    cKazPlayer();
    ~cKazPlayer() override;
};
