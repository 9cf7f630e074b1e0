#pragma once
// What the world asks of the load screen handler: the loading screen drawn while a map change
// loads, and its close after the rest of its reading time. Implemented by cKazLoadScreenHandler.
#include "system/SystemTypes.h"

class iKazWorldLoadScreen
{
public:
    virtual ~iKazWorldLoadScreen() = default;

    virtual void DrawGameScreen() = 0;
    // Plays the sound as the screen closes.
    virtual void GameScreenLoadDone(const vyr::tString& asExitSound, float afLoadTime) = 0;
};
