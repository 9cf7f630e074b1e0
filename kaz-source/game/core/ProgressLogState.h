#pragma once
// What the progress log asks of the game above the core (control/CoreQueries.h implements it):
// the current map's name and the player's meters. Fields it cannot read keep their values.
#include "system/SystemTypes.h"

struct cKazProgressLogPlayerValues;

class iKazProgressLogState
{
public:
    virtual ~iKazProgressLogState() = default;

    virtual void ReadGameState(vyr::tString& asMap, cKazProgressLogPlayerValues& aPlayer) = 0;
};
