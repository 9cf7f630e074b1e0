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
    // Boots in the map; a failure carries the game's error (kept in gpBase too).
    inline ::testing::AssertionResult BootGruntMap(cGameHarness& aGame, const std::string& asMap,
                                                   const std::string& asStart, bool abSmallWindow)
    {
        if (abSmallWindow)
        {
            aGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width", "160");
            aGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height", "120");
        }
        ::testing::AssertionResult booted = aGame.BootAtMap("test/game/grunt/", asMap, asStart);
        if (booted && gpBase->mpMapHandler->GetCurrentMap() == nullptr)
            return ::testing::AssertionFailure() << "no map after booting";
        return booted;
    }

    template <class T> T* MapEnemy(const std::string& asName)
    {
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        return pMap ? dynamic_cast<T*>(pMap->GetEntityByName(asName, eKazEntityType_Enemy, -1))
                    : nullptr;
    }
} // namespace vyrtest
