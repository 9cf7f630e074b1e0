#pragma once
// The game's modules and loaders are created by the game's top level, which sees every
// folder; the game base in core only calls these two.
namespace vyr
{
    class cResources;
}
class cKazBase;

// Creates the 24 modules in their fixed order, registering each and setting its member.
void KazCreateModules(cKazBase* apBase);
// Registers the entity loaders, then the area loaders, under their type names.
void KazAddLoaders(vyr::cResources* apResources);
// The last start-up step: the intro screens, the main menu, or a game at once. False when
// the game cannot start.
bool KazStartFirstScreen(cKazBase* apBase);
