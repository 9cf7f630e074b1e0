#pragma once
// The game's post effects. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazPostEffectHandler : public iKazUpdateable
{
public:
    cKazPostEffectHandler();
    ~cKazPostEffectHandler() override;
};
