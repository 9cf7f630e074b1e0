// A new game through the game's own start: the global script's OnGameStart runs after the
// modules are reset and before the first map exists, and the level script runs after it.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "script/GlobalDataHandler.h"
#include "system/String.h"

using vyrtest::cGameHarness;

TEST(ScriptStart, TheGlobalScriptStartsBeforeTheFirstMapAndTheLevelRunsAfterIt)
{
    cGameHarness game;
    // Beside the shipped global.hps: the map folder's name ranks this one first.
    game.Write("config/global.hps", R"(
void OnGameStart()
{
    Print("global: OnGameStart\n");
    SetGlobalVarInt("Starts", GetGlobalVarInt("Starts") + 1);
    SetLocalVarInt("TooEarly", 1);
}
)");
    // No menus: the game starts at once in the fixture map, with the map folder naming the
    // config folder.
    ASSERT_TRUE(game.BootAtMap("config/", "test_a.map", "PlayerStart_A"))
        << vyr::cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    ASSERT_NE(pMap, nullptr);
    game.Run(60);

    const std::string sLog = game.LogText();
    const size_t lGlobal = sLog.find("global: OnGameStart\n");
    const size_t lLevel = sLog.find("test_a: OnStart\n");
    ASSERT_NE(lGlobal, std::string::npos) << sLog;
    ASSERT_NE(lLevel, std::string::npos) << sLog;
    EXPECT_LT(lGlobal, lLevel);
    EXPECT_NE(sLog.find("WARNING: SetLocalVarInt(..) failed! No map was set!\n"), std::string::npos)
        << sLog;
    // The level's own timer ran through the map's updates.
    EXPECT_NE(sLog.find("test_a: timer TimerA\n"), std::string::npos) << sLog;

    // The script ran once, and its variable stays with the game, not with the map.
    EXPECT_EQ(gpBase->mpGlobalDataHandler->GetVar("Starts")->msVal, "1");
    EXPECT_EQ(pMap->GetVarMap().count("TooEarly"), 0u);
}
