/*
 * Hands the low-level system given at construction to each logic timer it creates. A timer comes
 * from a plain new, so deleting it is left to the caller.
 */
#include "system/System.h"

#include "system/LogicTimer.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cSystem::cSystem(iLowLevelSystem* apLowLevelSystem) : mpLowLevelSystem(apLowLevelSystem) {}

    cSystem::~cSystem()
    {
        Log("Exiting System Module\n");
        Log("--------------------------------------------------------\n");
        Log("--------------------------------------------------------\n\n");
    }

    cLogicTimer* cSystem::CreateLogicTimer(unsigned int alUpdatesPerSec)
    {
        return new cLogicTimer(static_cast<int>(alUpdatesPerSec), mpLowLevelSystem);
    }
} // namespace vyr
