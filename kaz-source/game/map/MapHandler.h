#pragma once
// Loads, changes and keeps the game's maps. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"
namespace vyr
{
    class cViewport;
}
class cKazMap;

class cKazMapHandler : public iKazUpdateable
{
public:
    cKazMapHandler();
    ~cKazMapHandler() override;

    // The game view and the current map's name; none until maps load.
    virtual vyr::cViewport* GetViewport() { return nullptr; }
    // The map the player is in; null before the first map loads (a script run from the global
    // script at game start sees none).
    virtual cKazMap* GetCurrentMap() { return nullptr; }
    // Empty while no map is current.
    virtual vyr::tString GetCurrentMapName() { return ""; }
};
