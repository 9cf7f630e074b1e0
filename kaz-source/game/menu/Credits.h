#pragma once
// The credits screen. The demo never creates it; its input state exists for the full game.
#include "core/KazUpdateable.h"

class cKazCredits : public iKazUpdateable
{
public:
    cKazCredits() : iKazUpdateable("KazCredits") {}

    // Skips to the next part of the credits.
    virtual void ExitPressed() {}
};
