#pragma once
// The game's start-up, driven from the top level: the base's own steps, in their order, with
// the module creation, the loaders and the first screen, which only this level can reach. The
// base below never calls up into the folders built on it.
#include "system/SystemTypes.h"

namespace vyr
{
    class cResources;
}
class cKazBase;

// The whole start-up of the base: the main init file, the settings, the engine, the graphics
// features, the game layer and the first screen. Stops at the first failing step with
// msErrorMessage set by it (or empty) and mInitPhase at that step, after freeing what the
// start made; false then.
bool KazStartUp(cKazBase* apBase, const vyr::tString& asCommandLine);

// The game layer on a started engine: the base's GUI sets, font and containers, the modules,
// the loaders, then the modules' fonts and main settings.
void KazInitGame(cKazBase* apBase);

// Creates the 24 modules in their fixed order, registering each and setting its member.
void KazCreateModules(cKazBase* apBase);
// Registers the entity loaders, then the area loaders, under their type names.
void KazAddLoaders(vyr::cResources* apResources);
// The last start-up step: the intro screens, the main menu, or a game at once. False when
// the game cannot start.
bool KazStartFirstScreen(cKazBase* apBase);
