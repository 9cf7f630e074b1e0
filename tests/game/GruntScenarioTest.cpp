// The Grunt's room played through the game's main loop, the map loaded by the map handler with
// its script: the player walks in (W held) until the Grunt wakes, the Grunt patrols the nodes
// the script gave it, the player sets off the script's noise and the Grunt investigates it,
// sees the player, hunts and strikes; the player gets away twice, the Grunt pauses where it
// lost them and searches; then it is struck down. Then the door room, where the player shuts a
// door between them and the Grunt, and the player's club landing on the Grunt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "GrabRoom.h"
#include "GruntStartRoom.h"
#include "PlayerTestWorld.h"
#include "PrivateDisplay.h"
#include "core/KazBase.h"
#include "enemies/Enemy_Grunt.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsJointHinge.h"
#include "player/Player.h"
#include "player/PlayerHands.h"
#include "props/Prop_SwingDoor.h"
#include "scene/Camera.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;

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
    // A small window: what is drawn does not matter here.
    game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width", "160");
    game.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height", "120");
    ASSERT_TRUE(game.BootAtMap("test/game/", "test_a.map", "PlayerStart_A"));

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

// The door room (grunt_door.map): the player stands on the far side of an open doorway, the
// Grunt sees them through it and hunts; the player pulls the door shut with the mouse and steps
// away along the wall. Behind the closed door the Grunt no longer sees them: it runs to where
// they were last known, pauses and searches, and leaves the door whole.
TEST(GruntScenario, HuntingItLosesThePlayerBehindTheDoorTheyCloseAndSearches)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootGruntMap(game, "grunt_door.map", "PlayerStart_Door", false))
        << cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    auto* g = vyrtest::MapEnemy<cKazEnemy_Grunt>("grunt");
    auto* pDoor =
        dynamic_cast<cKazProp_SwingDoor*>(pMap->GetEntityByName("door", eKazEntityType_Prop, -1));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(pDoor, nullptr);
    const float fDarknessRange = g->mfDarknessSightRange;
    vyrtest::cMouseHand mouse;

    std::vector<int> vStates;
    int lHuntAt = -1, lHoldAt = -1, lLetGoAt = -1, lClosedAt = -1, lSearchAt = -1;
    bool bOpenAtStart = false, bSeenThroughDoorway = false, bSeenBehindDoor = false;
    eKazPlayerState stateHolding = eKazPlayerState_LastEnum;
    game.Run(40 * 60,
             [&](int alFrame)
             {
                 cKazPlayer* pPlayer = gpBase->mpPlayer;
                 const int lState = g->GetCurrentState();
                 if (vStates.empty() || vStates.back() != lState)
                     vStates.push_back(lState);
                 pPlayer->SetHealth(100);
                 if (lHuntAt < 0 && alFrame > 600)
                     return false;
                 if (alFrame == 1)
                 {
                     bOpenAtStart = !pDoor->GetClosed();
                     mouse.Grab();
                     mouse.MoveTo(400, 20);
                 }
                 else if (alFrame == 3)
                 {
                     // Facing back through the doorway at the open leaf.
                     vyrtest::StartPlayerInput();
                     pPlayer->PlaceAt(cVector3f(0.7f, 0, 0.7f), 0.46f);
                 }
                 else if (lHuntAt < 0 && alFrame > 3 && lState != eKazEnemyState_Idle)
                 {
                     pMap->RunScript("ShowEnemyPlayerPosition(\"grunt\");");
                     if (lState == eKazEnemyState_Hunt)
                         lHuntAt = alFrame;
                 }
                 else if (lHuntAt > 0 && lHoldAt < 0)
                 {
                     bSeenThroughDoorway = bSeenThroughDoorway || g->mbCanSeePlayer;
                     if (bSeenThroughDoorway || alFrame == lHuntAt + 300)
                     {
                         cGrabRoom::Interact(true);
                         lHoldAt = alFrame;
                     }
                 }
                 else if (lHoldAt > 0 && lLetGoAt < 0)
                 {
                     if (alFrame == lHoldAt + 2)
                         stateHolding = pPlayer->GetCurrentState();
                     // Pulled toward the player a little each frame until nearly shut, then
                     // let go for it to close itself.
                     if (pDoor->GetJointData()[0].mpJoint->GetAngle() < cMath::ToRad(8))
                     {
                         cGrabRoom::Interact(false);
                         lLetGoAt = alFrame;
                     }
                     else if (alFrame > lHoldAt + 70)
                         return false;
                     else
                         mouse.Move(0, 8);
                 }
                 else if (lLetGoAt > 0 && lClosedAt < 0)
                 {
                     if (pDoor->GetClosed())
                     {
                         cGameHarness::PushKey(eKey_A, true);
                         lClosedAt = alFrame;
                     }
                     else if (alFrame > lLetGoAt + 60)
                         return false;
                 }
                 else if (lClosedAt > 0)
                 {
                     if (alFrame == lClosedAt + 120)
                         cGameHarness::PushKey(eKey_A, false);
                     if (alFrame > lClosedAt + 30)
                         bSeenBehindDoor = bSeenBehindDoor || g->mbCanSeePlayer;
                     if (lSearchAt < 0 && lState == eKazEnemyState_Search)
                         lSearchAt = alFrame;
                     if (lSearchAt > 0 && alFrame == lSearchAt + 120)
                         return false;
                 }
                 return true;
             });
    mouse.Release();

    std::string sSeen;
    for (int s : vStates)
        sSeen += cString::To8Char(KazEnemyStateName(s)) + " ";
    EXPECT_TRUE(bOpenAtStart);
    ASSERT_GT(lHuntAt, 0) << sSeen;
    EXPECT_TRUE(bSeenThroughDoorway);
    EXPECT_EQ(stateHolding, eKazPlayerState_InteractSwingDoor);
    ASSERT_GT(lClosedAt, 0) << sSeen << " door angle "
                            << pDoor->GetJointData()[0].mpJoint->GetAngle();
    EXPECT_FALSE(bSeenBehindDoor);
    EXPECT_GT(lSearchAt, lClosedAt) << sSeen;
    const std::vector<int> vWant = {eKazEnemyState_Hunt, eKazEnemyState_HuntPause,
                                    eKazEnemyState_Search};
    size_t lAt = 0;
    for (int s : vStates)
        if (lAt < vWant.size() && s == vWant[lAt])
            ++lAt;
    EXPECT_EQ(lAt, vWant.size()) << sSeen;
    EXPECT_EQ(std::count(vStates.begin(), vStates.end(), eKazEnemyState_BreakDoor), 0) << sSeen;
    EXPECT_TRUE(pDoor->GetClosed());
    EXPECT_FALSE(pDoor->GetBroken());
    EXPECT_FLOAT_EQ(g->mfDarknessSightRange, fDarknessRange);
    game.Shutdown();
}

// The player's club against the Grunt in its room: each swing of the drawn club (the Attack
// button) that lands takes health off it.
TEST(GruntScenario, EachSwingOfThePlayersClubThatLandsHurtsIt)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootGruntMap(game, "grunt_a.map", "PlayerStart_Grunt", true))
        << cString::To8Char(gpBase->msErrorMessage);
    auto* g = vyrtest::MapEnemy<cKazEnemy_Grunt>("grunt");
    ASSERT_NE(g, nullptr);

    std::vector<float> vHealthAfterSwing;
    eKazPlayerState stateArmed = eKazPlayerState_LastEnum;
    int lSwings = 0, lDeadAt = -1;
    game.Run(12 * 90 + 60,
             [&](int alFrame)
             {
                 cKazPlayer* pPlayer = gpBase->mpPlayer;
                 pPlayer->SetHealth(100);
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     pPlayer->GetHands()->SetActiveHandObject("club");
                     pPlayer->ChangeState(eKazPlayerState_HandObject);
                 }
                 // A metre in front of it, facing it and looking down at its shoulders; put
                 // back there before every swing.
                 if (alFrame == 30 || (alFrame > 30 && alFrame % 90 == 0))
                 {
                     pPlayer->PlaceAt(
                         g->GetCharacterBody()->GetFeetPosition() + cVector3f(0, 0, 1.1f), 0);
                     pPlayer->GetCamera()->SetPitch(-0.6f);
                 }
                 if (alFrame == 40)
                     stateArmed = pPlayer->GetCurrentState();
                 if (alFrame > 30 && alFrame % 90 == 10 && lDeadAt < 0)
                 {
                     cGameHarness::PushMouseButton(3, true, 400, 300);
                     ++lSwings;
                 }
                 else if (alFrame > 30 && alFrame % 90 == 13)
                     cGameHarness::PushMouseButton(3, false, 400, 300);
                 else if (alFrame > 30 && alFrame % 90 == 80 && lDeadAt < 0)
                     vHealthAfterSwing.push_back(g->GetHealth());
                 if (lDeadAt < 0 && g->GetCurrentState() == eKazEnemyState_Dead)
                     lDeadAt = alFrame;
                 return lDeadAt < 0 || alFrame < lDeadAt + 30;
             });

    EXPECT_EQ(stateArmed, eKazPlayerState_HandObject);
    // Every blow that lands takes health, none gives it back.
    std::string sHealth;
    int lLanded = 0;
    float fBefore = 100;
    for (float f : vHealthAfterSwing)
    {
        sHealth += std::to_string(f) + " ";
        EXPECT_LE(f, fBefore);
        lLanded += f < fBefore ? 1 : 0;
        fBefore = f;
    }
    EXPECT_GE(lLanded, 3) << lSwings << " swings: " << sHealth;
    EXPECT_LT(g->GetHealth(), 70) << sHealth;
    game.Shutdown();
}
