#pragma once
// Screen effects: fades, flashes, shakes, voices. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"
#include "core/InputHandler.h"

class cKazEffectHandler : public iKazUpdateable
{
public:
    cKazEffectHandler();
    ~cKazEffectHandler() override;

    // What the input dispatch calls; until the handler exists the player is never paused.
    virtual void DoAction(eKazPlayerAction aAction, bool abPressed)
    {
        (void)aAction, (void)abPressed;
    }
    bool GetPlayerIsPaused() const { return mbPlayerIsPaused; }

    bool mbPlayerIsPaused = false;
};
