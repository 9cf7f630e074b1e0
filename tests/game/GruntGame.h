#pragma once
// A map of test/game/grunt/ as the booted game's start map, without the menu, and the enemy of
// that map by name. A small window suits tests that read no pixels and move no mouse.
#include <string>

#include "GameHarness.h"
#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"

namespace vyrtest
{
    inline void ConfigureGruntMap(cGameHarness& aGame, const std::string& asMap,
                                  const std::string& asStart, bool abSmallWindow)
    {
        aGame.SetConfigKey("config/main_init.cfg", "StartMap", "File", asMap);
        aGame.SetConfigKey("config/main_init.cfg", "StartMap", "Folder", "test/game/grunt/");
        aGame.SetConfigKey("config/main_init.cfg", "StartMap", "Pos", asStart);
        aGame.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowMenu", "false");
        if (!abSmallWindow)
            return;
        aGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width", "160");
        aGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height", "120");
    }

    // Configures and boots; false (with the game's error kept in gpBase) when booting fails.
    inline bool BootGruntMap(cGameHarness& aGame, const std::string& asMap,
                             const std::string& asStart, bool abSmallWindow)
    {
        ConfigureGruntMap(aGame, asMap, asStart, abSmallWindow);
        return aGame.Boot() && gpBase->mpMapHandler->GetCurrentMap() != nullptr;
    }

    template <class T> T* MapEnemy(const std::string& asName)
    {
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        return pMap ? dynamic_cast<T*>(pMap->GetEntityByName(asName, eKazEntityType_Enemy, -1))
                    : nullptr;
    }
} // namespace vyrtest
