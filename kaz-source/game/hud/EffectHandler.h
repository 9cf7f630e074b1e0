#pragma once
// Screen effects: fades, flashes, shakes, voices. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazEffectHandler : public iKazUpdateable
{
public:
    cKazEffectHandler();
    ~cKazEffectHandler() override;
};
