// The Grunt's room played through the game's main loop, the map loaded by the map handler with
// its script: the player walks in (W held) until the Grunt wakes, the Grunt patrols the nodes
// the script gave it, the player sets off the script's noise and the Grunt investigates it,
// sees the player, hunts and strikes; the player gets away twice, the Grunt pauses where it
// lost them and searches; then it is struck down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "PlayerTestWorld.h"
#include "core/KazBase.h"
#include "enemies/Enemy_Grunt.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    enum eStage
    {
        eStage_WalkIn,
        eStage_Patrol,
        eStage_Noise,
        eStage_InView,
        eStage_Struck,
        eStage_Away,
        eStage_Search,
        eStage_Kill,
        eStage_Done
    };
} // namespace

TEST(GruntScenario, WakesPatrolsInvestigatesHuntsStrikesLosesSearchesAndDies)
{
    cGameHarness game;
    game.SetConfigKey("config/main_init.cfg", "StartMap", "File", "test_a.map");
    game.SetConfigKey("config/main_init.cfg", "StartMap", "Folder", "test/game/");
    game.SetConfigKey("config/main_init.cfg", "StartMap", "Pos", "PlayerStart_A");
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowMenu", "false");
    // A small window: what is drawn does not matter here.
    game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width", "160");
    game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height", "120");
    ASSERT_TRUE(game.Boot());

    cKazMap* pMap = nullptr;
    cKazEnemy_Grunt* g = nullptr;
    eStage stage = eStage_WalkIn;
    std::vector<int> vStates;
    float fWokenAt = -1;
    int lStageFrame = 0;
    float fHealthBefore = 0;
    size_t lLogAt = 0;
    auto NewLog = [&]
    {
        const std::string sLog = game.LogText();
        const std::string sNew = sLog.substr(std::min(lLogAt, sLog.size()));
        lLogAt = sLog.size();
        return sNew;
    };
    std::string sLogSeen;

    game.Run(80 * 60,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     cKazMapHandler* pHandler = gpBase->mpMapHandler;
                     pHandler->msMapFolder = "test/game/grunt/";
                     cMath::Randomize(99);
                     pMap = pHandler->LoadMap("grunt_a.map", true);
                     if (pMap == nullptr)
                         return false;
                     pHandler->SetCurrentMap(pMap, true, true, "PlayerStart_Grunt");
                     g = dynamic_cast<cKazEnemy_Grunt*>(
                         pMap->GetEntityByName("grunt", eKazEntityType_Enemy, -1));
                     return g != nullptr;
                 }
                 sLogSeen += NewLog();
                 if (vStates.empty() || vStates.back() != g->GetCurrentState())
                     vStates.push_back(g->GetCurrentState());
                 cKazPlayer* pPlayer = gpBase->mpPlayer;
                 const int lState = g->GetCurrentState();
                 ++lStageFrame;
                 auto Next = [&](eStage aStage)
                 {
                     stage = aStage;
                     lStageFrame = 0;
                 };
                 switch (stage)
                 {
                 case eStage_WalkIn:
                     if (alFrame == 5)
                         cGameHarness::PushKey(eKey_S, true);
                     if (lState != eKazEnemyState_Idle)
                     {
                         cGameHarness::PushKey(eKey_S, false);
                         fWokenAt = g->DistToPlayer();
                         Next(eStage_Patrol);
                     }
                     else if (lStageFrame > 20 * 60)
                         return false;
                     break;
                 case eStage_Patrol:
                     // Round the first node and on toward the second.
                     if (lState == eKazEnemyState_Patrol && g->mlCurrentPatrolNode == 1 &&
                         lStageFrame > 60)
                     {
                         pPlayer->PlaceAt(cVector3f(9, 0, 2), 0);
                         Next(eStage_Noise);
                     }
                     else if (lStageFrame > 30 * 60)
                         return false;
                     break;
                 case eStage_Noise:
                     if (lState == eKazEnemyState_Investigate && lStageFrame > 30)
                     {
                         // Out from behind cover into the investigating Grunt's view.
                         pPlayer->PlaceAt(cVector3f(7, 0, 3), 0);
                         fHealthBefore = pPlayer->GetHealth();
                         Next(eStage_InView);
                     }
                     else if (lStageFrame > 10 * 60)
                         return false;
                     break;
                 case eStage_InView:
                     if (pPlayer->GetHealth() < fHealthBefore)
                         Next(eStage_Struck);
                     else if (lStageFrame > 15 * 60)
                         return false;
                     break;
                 case eStage_Struck:
                     // The player gets away and keeps still in the dark room, where the Grunt
                     // sees only within 2 m (beyond 20.75 m it would switch off).
                     pPlayer->SetHealth(100);
                     g->mfDarknessSightRange = 2;
                     pPlayer->PlaceAt(cVector3f(7, 0, 11), 0);
                     Next(eStage_Away);
                     break;
                 case eStage_Away:
                     // Once its memory of the player's moves has run out, the player is elsewhere.
                     if (lStageFrame == 100)
                         pPlayer->PlaceAt(cVector3f(-7, 0, 12), 0);
                     if (lState == eKazEnemyState_Search)
                         Next(eStage_Search);
                     else if (lStageFrame > 20 * 60)
                         return false;
                     break;
                 case eStage_Search:
                     if (lStageFrame == 120)
                         Next(eStage_Kill);
                     break;
                 case eStage_Kill:
                     // Struck as a weapon strikes it.
                     if (lStageFrame % 30 == 1)
                         g->GiveDamage(150, 10);
                     if (lState == eKazEnemyState_Dead && lStageFrame > 30)
                         Next(eStage_Done);
                     break;
                 case eStage_Done:
                     return false;
                 }
                 return true;
             });
    sLogSeen += NewLog();

    ASSERT_NE(g, nullptr);
    std::string sSeen;
    for (int s : vStates)
        sSeen += cString::To8Char(KazEnemyStateName(s)) + " ";
    const cVector3f vPlayer = gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition();
    EXPECT_EQ(stage, eStage_Done) << "stopped at stage " << stage << "; states: " << sSeen
                                  << "; player at " << vPlayer.x << " " << vPlayer.y << " "
                                  << vPlayer.z << ", " << g->DistToPlayer() << " m off";
    // Woken on crossing its activation distance of 15 m.
    EXPECT_GT(fWokenAt, 14);
    EXPECT_LE(fWokenAt, 15.1f);
    EXPECT_NE(sLogSeen.find("grunt: noise"), std::string::npos);
    EXPECT_NE(sLogSeen.find("grunt: grunt OnDeath"), std::string::npos);
    const std::vector<int> vWant = {eKazEnemyState_Idle,        eKazEnemyState_Patrol,
                                    eKazEnemyState_Wait,        eKazEnemyState_Patrol,
                                    eKazEnemyState_Investigate, eKazEnemyState_Alert,
                                    eKazEnemyState_Hunt,        eKazEnemyState_AttackMeleeShort,
                                    eKazEnemyState_HuntPause,   eKazEnemyState_Search,
                                    eKazEnemyState_Dead};
    size_t lAt = 0;
    for (int s : vStates)
        if (lAt < vWant.size() && s == vWant[lAt])
            ++lAt;
    EXPECT_EQ(lAt, vWant.size()) << sSeen;
    game.Shutdown();
}
