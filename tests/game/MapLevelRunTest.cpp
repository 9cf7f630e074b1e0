// A fixture map made current by the game's map handler and run by the main loop: its script's
// timer fires in time, and a collide callback on its trigger fires once as a body enters.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "core/KazBase.h"
#include "map/Area.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/PhysicsBody.h"

using namespace vyr;
using vyrtest::cGameHarness;

TEST(MapLevelRun, TheMainLoopRunsTheCurrentMapsTimersAndCollideCallbacks)
{
    cGameHarness game;
    // The game starts at once in test_a.
    ASSERT_TRUE(game.BootAtMap("test/game/", "test_a.map", "PlayerStart_A"));
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    ASSERT_NE(pMap, nullptr);
    EXPECT_EQ(pMap->msName, "test_a");
    EXPECT_EQ(pMap->msCheckPointName, "_auto");
    EXPECT_EQ(pMap->msCheckPointStartPos, "PlayerStart_A");

    iKazEntity* pTrigger = pMap->GetEntityByName("ScriptArea_Trigger", eKazEntityType_Area, 0);
    iKazEntity* pMover = pMap->GetEntityByName("ScriptArea_Mover", eKazEntityType_Area, 0);
    ASSERT_NE(pTrigger, nullptr);
    ASSERT_NE(pMover, nullptr);
    pTrigger->AddCollideCallback(pMover, "OnTriggerCollide", true, 1);

    int lTimerFrame = 0;
    game.Run(60,
             [&](int alFrame)
             {
                 if (alFrame == 10)
                     pMover->GetBody(0)->SetPosition(cVector3f(0, 1, 5));
                 if (lTimerFrame == 0 &&
                     game.LogText().find("test_a: timer TimerA") != std::string::npos)
                     lTimerFrame = alFrame;
                 return true;
             });

    const std::string sLog = game.LogText();
    EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: OnStart"), 1);
    EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: OnEnter"), 1);
    EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: timer TimerA"), 1);
    // Half a second of 60 steps a second.
    EXPECT_GE(lTimerFrame, 25);
    EXPECT_LE(lTimerFrame, 35);
    EXPECT_EQ(vyrtest::CountOf(sLog, "test_a: collide ScriptArea_Trigger ScriptArea_Mover 1"), 1)
        << sLog;
    EXPECT_TRUE(pTrigger->GetCollideCallbacks().empty());
    game.Shutdown();
}
