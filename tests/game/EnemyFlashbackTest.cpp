// Enemies while the player lives a flashback, in the booted game on the Grunt's room: the start
// of a flashback calls off a Grunt's hunt (it waits, out of the attack music and the player's
// terror), and while the memory plays it neither sees the player standing in its lane nor hears
// a noise beside it; once the flashback is over it notices the player again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "GruntStartRoom.h"
#include "PlayerTestWorld.h"
#include "core/KazBase.h"
#include "enemies/Enemy_Grunt.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    bool Hunting(int alState)
    {
        return alState == eKazEnemyState_Alert || alState == eKazEnemyState_Hunt ||
               alState == eKazEnemyState_HuntPause || alState == eKazEnemyState_AttackMeleeShort ||
               alState == eKazEnemyState_Investigate;
    }
} // namespace

TEST(EnemyFlashback, AFlashbackCallsOffTheHuntAndTheGruntIgnoresThePlayerUntilItIsOver)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootGruntMap(game, "grunt_a.map", "PlayerStart_Grunt", true))
        << cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    cKazEnemy_Grunt* g = vyrtest::MapEnemy<cKazEnemy_Grunt>("grunt");
    ASSERT_NE(g, nullptr);
    cKazPlayerFlashback* pFlashback = gpBase->mpPlayer->GetFlashback();

    std::vector<int> vStates;
    int lHuntAt = -1, lFlashAt = -1, lOverAt = -1, lNoticedAt = -1;
    int lStateAfterStart = -1;
    bool bTerrorInHunt = false, bTerrorAfterStart = true, bHuntedDuring = false;
    game.Run(60 * 60,
             [&](int alFrame)
             {
                 cKazPlayer* pPlayer = gpBase->mpPlayer;
                 const int lState = g->GetCurrentState();
                 if (vStates.empty() || vStates.back() != lState)
                     vStates.push_back(lState);
                 // Standing in the Grunt's lane, 8 m off, kept alive through its blows.
                 pPlayer->SetHealth(100);
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     pPlayer->PlaceAt(cVector3f(8, 0, -8), 0);
                 }
                 else if (lHuntAt < 0 && lState != eKazEnemyState_Idle)
                 {
                     pMap->RunScript("ShowEnemyPlayerPosition(\"grunt\");");
                     if (lState == eKazEnemyState_Hunt)
                         lHuntAt = alFrame;
                 }
                 else if (lHuntAt > 0 && lFlashAt < 0 && alFrame == lHuntAt + 30)
                 {
                     bTerrorInHunt = pPlayer->m_setTerrorEnemies.count(g) > 0;
                     pFlashback->Start("flashback_two.flash", "");
                     lFlashAt = alFrame;
                 }
                 else if (lFlashAt > 0 && alFrame == lFlashAt + 2)
                 {
                     lStateAfterStart = lState;
                     bTerrorAfterStart = pPlayer->m_setTerrorEnemies.count(g) > 0;
                     // A noise beside it, loud enough to be investigated at any other time.
                     pMap->RunScript("PlaySoundAtEntity(\"noise\", \"demo_impact.snt\", "
                                     "\"grunt\", 0, false);");
                 }
                 else if (lFlashAt > 0 && lOverAt < 0)
                 {
                     if (!pFlashback->IsActive())
                         lOverAt = alFrame;
                     else if (alFrame > lFlashAt + 2)
                     {
                         bHuntedDuring = bHuntedDuring || Hunting(lState);
                     }
                 }
                 else if (lOverAt > 0 && lNoticedAt < 0 && Hunting(lState))
                     lNoticedAt = alFrame;
                 return lNoticedAt < 0;
             });

    std::string sSeen;
    for (int s : vStates)
        sSeen += cString::To8Char(KazEnemyStateName(s)) + " ";
    ASSERT_GT(lHuntAt, 0) << sSeen;
    ASSERT_GT(lFlashAt, 0) << sSeen;
    EXPECT_EQ(lStateAfterStart, eKazEnemyState_Wait) << sSeen;
    EXPECT_TRUE(bTerrorInHunt);
    EXPECT_FALSE(bTerrorAfterStart);
    ASSERT_GT(lOverAt, lFlashAt) << sSeen;
    // The memory lasts its start time and its two voices: seconds with the player in view.
    EXPECT_GT(lOverAt - lFlashAt, 90);
    EXPECT_FALSE(bHuntedDuring) << sSeen;
    EXPECT_GT(lNoticedAt, lOverAt) << sSeen;
    game.Shutdown();
}
