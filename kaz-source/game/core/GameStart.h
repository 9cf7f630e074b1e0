#pragma once
// What the core asks of the game above it to start a new game in a map: the map handler, the
// global script and the load screen are above the core. Implemented by cKazGameStarter.
#include "system/SystemTypes.h"

class iKazGameStart
{
public:
    virtual ~iKazGameStart() = default;

    // Empty arguments fall back to the story, the user settings, then the main init file's
    // start map. True also when the map could not be loaded: that has ended the game.
    virtual bool StartGame(const vyr::tString& asMapFile, const vyr::tString& asMapFolder,
                           const vyr::tString& asStartPos) = 0;
};
