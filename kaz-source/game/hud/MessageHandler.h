#pragma once
// On-screen messages. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"
#include "core/InputHandler.h"

class cKazMessageHandler : public iKazUpdateable
{
public:
    cKazMessageHandler();
    ~cKazMessageHandler() override;

    // What the input dispatch calls; until the handler exists it shows no pause message.
    virtual void DoAction(eKazPlayerAction aAction, bool abPressed)
    {
        (void)aAction, (void)abPressed;
    }
    bool IsPauseMessageActive() const { return mbPauseMessageActive; }

    bool mbPauseMessageActive = false;
};
