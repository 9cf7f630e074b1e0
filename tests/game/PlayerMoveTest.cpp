// The player walking a flat world in the booted game, driven by real SDL key and mouse events
// through the input layer: walking and running, crouching, jumping, turning with the mouse,
// falls that hurt and falls that do not, and footsteps.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "GroundDistance.h"
#include "GameHarness.h"
#include "PrivateDisplay.h"
#include "PlayerTestWorld.h"
#include "control/InputHandler.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "player/MoveState_Normal.h"
#include "player/PlayerViewHelpers.h"
#include "player/Player.h"
#include "math/Math.h"
#include "physics/Physics.h"
#include "physics/PhysicsMaterial.h"
#include "physics/SurfaceData.h"
#include "scene/Camera.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

using vyrtest::cGameHarness;
using vyrtest::cPlayerTestWorld;
using namespace vyr;

namespace vyrtest
{
    void StartPlayerInput()
    {
        gpBase->mpEngine->GetUpdater()->SetContainer("Default");
        gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
        gpBase->mpInputHandler->SetSmoothMouse(false);
    }
} // namespace vyrtest

namespace
{
    using vyrtest::Dist2D;

    cKazMoveState_Normal* NormalMove()
    {
        return static_cast<cKazMoveState_Normal*>(
            gpBase->mpPlayer->GetMoveStateData(eKazMoveState_Normal));
    }

    // Two seconds of keys held from the start position; the distance the feet went.
    float WalkTwoSeconds(bool abRun)
    {
        cGameHarness game;
        EXPECT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        cPlayerTestWorld world;
        cVector3f vStart(0, 0, 0), vEnd(0, 0, 0);
        game.Run(150,
                 [&](int alFrame)
                 {
                     if (alFrame == 1)
                     {
                         vyrtest::StartPlayerInput();
                         world.Create();
                     }
                     else if (alFrame == 10)
                     {
                         vStart = world.Feet();
                         if (abRun)
                             cGameHarness::PushKey(eKey_LeftShift, true);
                         cGameHarness::PushKey(eKey_W, true);
                     }
                     else if (alFrame == 130)
                     {
                         vEnd = world.Feet();
                         cGameHarness::PushKey(eKey_W, false);
                         cGameHarness::PushKey(eKey_LeftShift, false);
                     }
                     return true;
                 });
        world.Destroy();
        game.Shutdown();
        return Dist2D(vStart, vEnd);
    }
} // namespace

// Forward moves the body; Run moves it further in the same time.
TEST(PlayerMove, ForwardWalksMoreThanAMetreInTwoSecondsAndRunGoesFurther)
{
    const float fWalk = WalkTwoSeconds(false);
    const float fRun = WalkTwoSeconds(true);
    EXPECT_GT(fWalk, 1.0f);
    EXPECT_GT(fRun, fWalk * 1.3f);
}

// Crouch toggles: the head offset goes down by the difference of the two body heights and the
// body takes the crouch size; a second press stands the player up again.
TEST(PlayerMove, CrouchLowersTheHeadOffsetAndTheBodyAndASecondPressStandsUp)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cPlayerTestWorld world;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    float fStandHeight = 0, fStandCam = 0, fCrouchHeight = 0, fCrouchCam = 0, fCrouchHead = 0;
    float fBackHead = -1, fBackHeight = 0;
    bool bCrouching = false, bBackCrouching = true;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     world.Create();
                 }
                 else if (alFrame == 20)
                 {
                     fStandHeight = pPlayer->GetCharacterBody()->GetSize().y;
                     fStandCam = pPlayer->GetCamera()->GetPosition().y;
                     cGameHarness::PushKey(eKey_LeftControl, true);
                 }
                 else if (alFrame == 22)
                     cGameHarness::PushKey(eKey_LeftControl, false);
                 else if (alFrame == 100)
                 {
                     fCrouchHeight = pPlayer->GetCharacterBody()->GetSize().y;
                     fCrouchCam = pPlayer->GetCamera()->GetPosition().y;
                     fCrouchHead = pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Crouch).y;
                     bCrouching = NormalMove()->mbCrouching;
                     cGameHarness::PushKey(eKey_LeftControl, true);
                 }
                 else if (alFrame == 102)
                     cGameHarness::PushKey(eKey_LeftControl, false);
                 else if (alFrame == 190)
                 {
                     fBackHead = pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Crouch).y;
                     fBackHeight = pPlayer->GetCharacterBody()->GetSize().y;
                     bBackCrouching = NormalMove()->mbCrouching;
                 }
                 return true;
             });
    EXPECT_TRUE(bCrouching);
    EXPECT_NEAR(fCrouchHead, -(pPlayer->mvBodySize.y - pPlayer->mvBodyCrouchSize.y), 0.01f);
    EXPECT_FLOAT_EQ(fStandHeight, pPlayer->mvBodySize.y);
    EXPECT_FLOAT_EQ(fCrouchHeight, pPlayer->mvBodyCrouchSize.y);
    // The camera follows the body's centre and the offset: both go down.
    EXPECT_LT(fCrouchCam, fStandCam - 0.5f);
    EXPECT_FALSE(bBackCrouching);
    EXPECT_NEAR(fBackHead, 0, 0.01f);
    EXPECT_FLOAT_EQ(fBackHeight, pPlayer->mvBodySize.y);
    world.Destroy();
    game.Shutdown();
}

// Jump leaves the ground, comes back down and stands on it again; a jump press with jumping
// disabled does nothing.
TEST(PlayerMove, JumpLeavesTheGroundAndLandsAndDisabledJumpStaysDown)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cPlayerTestWorld world;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    float fMaxY = 0, fMaxYDisabled = 0, fEndY = 1;
    bool bLeftGround = false, bOnGroundAtEnd = false;
    game.Run(260,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     world.Create();
                 }
                 else if (alFrame == 20)
                     cGameHarness::PushKey(eKey_Space, true);
                 else if (alFrame == 22)
                     cGameHarness::PushKey(eKey_Space, false);
                 else if (alFrame > 22 && alFrame < 120)
                 {
                     fMaxY = std::max(fMaxY, world.Feet().y);
                     bLeftGround = bLeftGround || !pPlayer->GetCharacterBody()->IsOnGround();
                 }
                 else if (alFrame == 120)
                 {
                     fEndY = world.Feet().y;
                     bOnGroundAtEnd = pPlayer->GetCharacterBody()->IsOnGround();
                     pPlayer->mbJumpDisabled = true;
                     cGameHarness::PushKey(eKey_Space, true);
                 }
                 else if (alFrame == 122)
                     cGameHarness::PushKey(eKey_Space, false);
                 else if (alFrame > 122)
                     fMaxYDisabled = std::max(fMaxYDisabled, world.Feet().y);
                 return true;
             });
    EXPECT_TRUE(bLeftGround);
    EXPECT_GT(fMaxY, 0.2f);
    EXPECT_NEAR(fEndY, 0, 0.02f);
    EXPECT_TRUE(bOnGroundAtEnd);
    EXPECT_LT(fMaxYDisabled, 0.02f);
    world.Destroy();
    game.Shutdown();
}

// A mouse move turns the camera by the move times the sensitivity over the screen size
// (doubled by the player); with inversion on the pitch goes the other way.
TEST(PlayerMove, MouseMotionTurnsTheCameraBySensitivityAndInversion)
{
    struct Row
    {
        float mfSensitivity;
        bool mbInvert;
        int mlRelX, mlRelY;
    };
    const Row vRows[] = {{1, false, 40, 20}, {2, false, 40, 20}, {1, true, 40, 20}};
    const int lRows = sizeof(vRows) / sizeof(vRows[0]);

    // The warps move the pointer of the whole display: on a display of its own no other
    // test's window takes them.
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cPlayerTestWorld world;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    float vYaw[lRows], vPitch[lRows];
    float fYaw0 = 0, fPitch0 = 0;
    game.Run(5 + lRows * 20,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     world.Create();
                     // Grabbed with the cursor hidden, SDL takes a warp as motion of its own
                     // window whatever other windows share the display, and counts the
                     // relative move itself.
                     SDL_WM_GrabInput(SDL_GRAB_ON);
                     return true;
                 }
                 if (alFrame < 5)
                     return true;
                 const int lRow = (alFrame - 5) / 20;
                 if (lRow >= lRows)
                     return true;
                 const Row& row = vRows[lRow];
                 switch ((alFrame - 5) % 20)
                 {
                 case 0:
                 case 5:
                     SDL_WarpMouse(200, 150);
                     break;
                 case 10:
                     gpBase->mpInputHandler->SetMouseSensitivity(row.mfSensitivity);
                     gpBase->mpInputHandler->SetInvertMouse(row.mbInvert);
                     // Level, away from the pitch limits the first warp may have reached.
                     pPlayer->GetCamera()->SetPitch(0);
                     fYaw0 = pPlayer->GetCamera()->GetYaw();
                     fPitch0 = pPlayer->GetCamera()->GetPitch();
                     SDL_WarpMouse(200 + row.mlRelX, 150 + row.mlRelY);
                     break;
                 case 19:
                     vYaw[lRow] = pPlayer->GetCamera()->GetYaw() - fYaw0;
                     vPitch[lRow] = pPlayer->GetCamera()->GetPitch() - fPitch0;
                     break;
                 }
                 return true;
             });
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    const cVector2f vScreen = gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();
    for (int i = 0; i < lRows; ++i)
    {
        SCOPED_TRACE("row " + std::to_string(i));
        const Row& row = vRows[i];
        const float fX = std::floor(row.mlRelX * row.mfSensitivity + 0.5f) / vScreen.x;
        const float fY = std::floor(row.mlRelY * row.mfSensitivity + 0.5f) / vScreen.y;
        EXPECT_NEAR(vYaw[i], -2 * fX, 1e-5f);
        EXPECT_NEAR(vPitch[i], (row.mbInvert ? 2 : -2) * fY, 1e-5f);
    }
    world.Destroy();
    game.Shutdown();
}

// A 6 m fall lands fast enough to hurt, but never below 10 health; a 1 m fall does not hurt.
// Both land with a footstep sound named after the surface.
TEST(PlayerMove, ASixMetreDropLowersHealthAndAOneMetreDropDoesNot)
{
    struct Row
    {
        float mfHeight;
        bool mbHurts;
    };
    const Row vRows[] = {{6, true}, {1, false}};
    for (const Row& row : vRows)
    {
        SCOPED_TRACE("height " + std::to_string(row.mfHeight));
        cGameHarness game;
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        cPlayerTestWorld world;
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        int lFootSounds = 0;
        game.Run(200,
                 [&](int alFrame)
                 {
                     if (alFrame == 1)
                     {
                         vyrtest::StartPlayerInput();
                         world.Create();
                     }
                     else if (alFrame == 20)
                     {
                         lFootSounds = NormalMove()->mlFootSounds;
                         world.Place(cVector3f(0, row.mfHeight, 0));
                     }
                     return true;
                 });
        EXPECT_NEAR(world.Feet().y, 0, 0.02f);
        if (row.mbHurts)
        {
            EXPECT_LT(pPlayer->GetHealth(), 100);
            EXPECT_GE(pPlayer->GetHealth(), 10);
        }
        else
        {
            EXPECT_FLOAT_EQ(pPlayer->GetHealth(), 100);
        }
        EXPECT_EQ(NormalMove()->mlFootSounds, lFootSounds + 1);
        EXPECT_EQ(NormalMove()->msLastFootSound, "step_run_rock");
        world.Destroy();
        game.Shutdown();
    }
}

// Walking bobs the head and steps once per bob cycle; the step is named by kind and surface.
TEST(PlayerMove, WalkingStepsWithTheHeadBob)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cPlayerTestWorld world;
    int lStepsBefore = 0, lSteps = 0;
    float fLowestBob = 0;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     world.Create();
                 }
                 else if (alFrame == 10)
                 {
                     lStepsBefore = NormalMove()->mlFootSounds;
                     cGameHarness::PushKey(eKey_W, true);
                 }
                 else if (alFrame > 10 && alFrame < 190)
                     fLowestBob = std::min(fLowestBob,
                                           gpBase->mpPlayer->GetHeadPosAdd(eKazHeadPosAdd_Bob).y);
                 else if (alFrame == 190)
                 {
                     lSteps = NormalMove()->mlFootSounds - lStepsBefore;
                     cGameHarness::PushKey(eKey_W, false);
                 }
                 return true;
             });
    // Three seconds at 0.9 to 1.6 bob cycles a second.
    EXPECT_GE(lSteps, 2);
    EXPECT_LE(lSteps, 6);
    EXPECT_LT(fLowestBob, -0.03f);
    EXPECT_EQ(NormalMove()->msLastFootSound, "step_walk_rock");
    // The steps are sound entities of the content.
    EXPECT_EQ(game.LogText().find("Couldn't create SoundEntity"), std::string::npos);
    world.Destroy();
    game.Shutdown();
}

// Steps sound after the surface under the feet: the floor without a physics material is rock,
// the shipped "Wood" plays its own steps, and a surface that names no step type (the shipped
// "Wood" with its step type taken away) is silent: walking on it tries to load no "step_walk_"
// sound at all.
TEST(PlayerMove, AStepSoundsOnlyWhereTheSurfaceNamesOne)
{
    struct Row
    {
        const char* mpSurface;
        bool mbSilenced;
        const char* mpStep;
    };
    const Row vRows[] = {
        {"", false, "step_walk_rock"}, {"Wood", false, "step_walk_wood"}, {"Wood", true, ""}};
    for (const Row& row : vRows)
    {
        SCOPED_TRACE(std::string("surface '") + row.mpSurface +
                     (row.mbSilenced ? "', silenced" : "'"));
        cGameHarness game;
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        cPlayerTestWorld world;
        std::string sStepsHeard;
        game.Run(200,
                 [&](int alFrame)
                 {
                     if (alFrame == 1)
                     {
                         vyrtest::StartPlayerInput();
                         world.Create();
                         if (row.mpSurface[0] != '\0')
                         {
                             cSurfaceData* pSurface =
                                 gpBase->mpEngine->GetPhysics()->GetSurfaceData(row.mpSurface);
                             EXPECT_NE(pSurface, nullptr);
                             if (pSurface == nullptr)
                                 return false;
                             EXPECT_EQ(pSurface->msStepType, "wood");
                             if (row.mbSilenced)
                                 pSurface->msStepType = "";
                             iPhysicsMaterial* pMaterial =
                                 world.mpPhysics->CreateMaterial(row.mpSurface);
                             pMaterial->SetSurfaceData(pSurface);
                             // The floor: the world's one box.
                             cPhysicsBodyIterator it = world.mpPhysics->GetBodyIterator();
                             while (it.HasNext())
                                 if (iPhysicsBody* pBody = it.Next(); pBody->GetName() == "box")
                                     pBody->SetMaterial(pMaterial);
                         }
                     }
                     else if (alFrame == 10)
                         cGameHarness::PushKey(eKey_W, true);
                     else if (alFrame == 190)
                         cGameHarness::PushKey(eKey_W, false);
                     for (cSoundEntry* pEntry :
                          *gpBase->mpEngine->GetSound()->GetSoundHandler()->GetEntryList())
                         if (pEntry->GetName().rfind("step_", 0) == 0 &&
                             sStepsHeard.find(pEntry->GetName()) == std::string::npos)
                             sStepsHeard += pEntry->GetName() + " ";
                     return true;
                 });
        if (row.mpStep[0] != '\0')
            EXPECT_NE(sStepsHeard.find(row.mpStep), std::string::npos) << sStepsHeard;
        else
            EXPECT_EQ(sStepsHeard, "");
        EXPECT_EQ(game.LogText().find("Couldn't create SoundEntity"), std::string::npos);
        world.Destroy();
        game.Shutdown();
    }
}

// Nothing finds a ledge, so the climb is entered directly: the body takes no move input and
// the player cannot interact, the view pitches toward level at the capped speed, and normal
// movement takes over once the head is back.
TEST(PlayerMove, ClimbLedgeBringsTheHeadBackAndHandsBackToNormal)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cPlayerTestWorld world;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cVector3f vFeetAtStart(0, 0, 0), vFeetClimbing(0, 0, 0);
    float fPitchStart = 0, fPitchAfterOne = 0;
    bool bAllowsInteraction = true;
    int lNormalAgainAt = 0;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     world.Create();
                 }
                 else if (alFrame == 10)
                 {
                     pPlayer->SetHeadPosAdd(eKazHeadPosAdd_ClimbLedge, cVector3f(0, -0.5f, 0));
                     pPlayer->GetCamera()->SetPitch(-0.5f);
                     pPlayer->ChangeMoveState(eKazMoveState_ClimbLedge);
                     bAllowsInteraction =
                         pPlayer->GetCurrentMoveStateData()->GetAllowsInteraction();
                     vFeetAtStart = world.Feet();
                     fPitchStart = pPlayer->GetCamera()->GetPitch();
                     cGameHarness::PushKey(eKey_W, true);
                 }
                 else if (alFrame == 11)
                     fPitchAfterOne = pPlayer->GetCamera()->GetPitch();
                 else if (alFrame == 30)
                     vFeetClimbing = world.Feet();
                 else if (alFrame > 10 && lNormalAgainAt == 0 &&
                          pPlayer->GetCurrentMoveState() == eKazMoveState_Normal)
                 {
                     lNormalAgainAt = alFrame;
                     cGameHarness::PushKey(eKey_W, false);
                 }
                 return true;
             });
    EXPECT_FALSE(bAllowsInteraction);
    // Factor 2 on a pitch of -0.5 asks for 1 rad/s; the cap is 0.4.
    EXPECT_NEAR(fPitchAfterOne - fPitchStart, 0.4f / 60, 1e-4f);
    EXPECT_LT(Dist2D(vFeetAtStart, vFeetClimbing), 0.01f);
    // 0.5 m back at 1.5 m/s, slowing inside the last 0.2 m: well under two seconds.
    EXPECT_GT(lNormalAgainAt, 20);
    EXPECT_LT(lNormalAgainAt, 130);
    EXPECT_LE(pPlayer->GetHeadPosAdd(eKazHeadPosAdd_ClimbLedge).Length(), 0.05f);
    world.Destroy();
    game.Shutdown();
}

// Holding a lean key leans the head to its full offset with a roll; a wall beside the head
// stops it short; letting go brings both back.
TEST(PlayerMove, LeanGoesToItsFullOffsetOrStopsAtAWallAndComesBack)
{
    struct Row
    {
        bool mbWall;
    };
    for (const Row& row : {Row{false}, Row{true}})
    {
        SCOPED_TRACE(row.mbWall ? "wall" : "open");
        cGameHarness game;
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        cPlayerTestWorld world;
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        float fLean = 0, fRollGoal = 0, fBack = 1;
        game.Run(260,
                 [&](int alFrame)
                 {
                     if (alFrame == 1)
                     {
                         vyrtest::StartPlayerInput();
                         world.Create();
                         // The wall's face 0.5 m to the right of the head.
                         if (row.mbWall)
                             world.AddBox(cVector3f(0.7f, 1.5f, 0), cVector3f(0.4f, 3, 2));
                     }
                     else if (alFrame == 10)
                         cGameHarness::PushKey(eKey_E, true);
                     else if (alFrame == 190)
                     {
                         fLean = pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Lean).x;
                         fRollGoal = pPlayer->mfRollGoal;
                         cGameHarness::PushKey(eKey_E, false);
                     }
                     else if (alFrame == 255)
                         fBack = pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Lean).x;
                     return true;
                 });
        if (row.mbWall)
        {
            EXPECT_GT(fLean, 0.05f);
            EXPECT_LT(fLean, 0.35f);
        }
        else
        {
            EXPECT_NEAR(fLean, 0.5f, 0.01f);
            EXPECT_NEAR(fRollGoal, -cMath::ToRad(15), 0.01f);
        }
        EXPECT_NEAR(fBack, 0, 0.01f);
        world.Destroy();
        game.Shutdown();
    }
}

// The look-at helper turns the view onto its target and keeps telling it is there.
TEST(PlayerMove, LookAtTurnsTheViewOntoItsTarget)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cPlayerTestWorld world;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazPlayerLookAt* pLookAt = nullptr;
    for (iKazPlayerHelper* pHelper : pPlayer->GetHelpers())
        if (pHelper->GetName() == "KazPlayerLookAt")
            pLookAt = static_cast<cKazPlayerLookAt*>(pHelper);
    ASSERT_NE(pLookAt, nullptr);
    cVector3f vTarget(0, 0, 0);
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     world.Create();
                 }
                 else if (alFrame == 5)
                 {
                     vTarget = pPlayer->GetCamera()->GetPosition() + cVector3f(5, 2, 0);
                     pLookAt->SetTarget(vTarget, 2, 9999, "OnLookedAt");
                     pLookAt->SetActive(true);
                 }
                 return true;
             });
    cVector3f vDir = vTarget - pPlayer->GetCamera()->GetPosition();
    vDir.Normalize();
    EXPECT_GT(cMath::Vector3Dot(pPlayer->GetCamera()->GetForward(), vDir), 0.99f);
    EXPECT_GT(pLookAt->mlAtTargetCalls, 10);
    pLookAt->SetActive(false);
    EXPECT_EQ(pLookAt->mvCurrentSpeed, cVector3f(0, 0, 0));
    world.Destroy();
    game.Shutdown();
}
