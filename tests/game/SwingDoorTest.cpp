// Swing doors in the booted game with the real mouse: a locked door only rattles (at most once
// in half a second) and the room's script shows its locked message; an unlocked door swings
// open under the mouse and stays open, closes itself when let go near its frame unless the
// script said not to, and Attack throws it away from the viewer. The breakable door shows its
// damage meshes as blows hurt it, breaks into debris at 0, and a reset puts it back.
#include <gtest/gtest.h>

#include "PrivateDisplay.h"
#include "SwingDoorRoom.h"
#include "math/Math.h"
#include "physics/PhysicsJointHinge.h"
#include "scene/MeshEntity.h"

using vyrtest::cDoorRoom;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using vyrtest::CountOf;
using namespace vyr;

namespace
{
    // Door x positions of the room (their entity origin; the leaf spans origin + 0.1 to 1.1).
    const float kfDoor1 = -0.6f;
    const float kfDoor2 = 3.4f;
    const float kfDoor3 = 7.4f;

    // Opens a held door in small steps of the mouse until its hinge passes the angle, as a
    // player watching the door would; true once it has.
    bool NudgeOpen(vyrtest::cMouseHand& aMouse, const std::string& asDoor, float afDeg)
    {
        if (cDoorRoom::DoorAngle(asDoor) > cMath::ToRad(afDeg))
            return true;
        aMouse.Move(0, -2);
        return false;
    }
} // namespace

TEST(SwingDoor, ALockedDoorRattlesAtMostTwiceASecondAndShowsItsMessage)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cDoorRoom::Door("door_1"), nullptr) << game.LogText();
    vyrtest::cMouseHand mouse;
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum;
    std::string sMessage;
    int lRattles = 0;
    float fPrevCount = 0, fMaxAngle = -10;
    bool bRattleSound = false;
    game.Run(120,
             [&](int alFrame)
             {
                 cKazProp_SwingDoor* pDoor = cDoorRoom::Door("door_1");
                 if (alFrame == 1)
                     mouse.Grab();
                 else if (alFrame == 2)
                     mouse.MoveTo(400, 580);
                 else if (alFrame == 4)
                     cDoorRoom::StandAtDoor(kfDoor1);
                 // Taken at 10, again 0.3 s later, and again 0.8 s after the first.
                 else if (alFrame == 10 || alFrame == 28 || alFrame == 58)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 26 || alFrame == 50 || alFrame == 100)
                     cGrabRoom::Interact(false);
                 if (alFrame == 12)
                 {
                     stateHeld = cGrabRoom::State();
                     sMessage = cDoorRoom::Message();
                     bRattleSound = cDoorRoom::HasSound("door_1_InteractLocked");
                 }
                 if (alFrame > 12 && alFrame < 100)
                 {
                     mouse.Move(0, alFrame < 50 ? -8 : 8);
                     fMaxAngle = std::max(fMaxAngle, cDoorRoom::DoorAngle("door_1"));
                 }
                 if (pDoor->GetLockedSoundCount() > fPrevCount)
                     ++lRattles;
                 fPrevCount = pDoor->GetLockedSoundCount();
                 return true;
             });
    mouse.Release();
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractSwingDoor);
    EXPECT_TRUE(bRattleSound);
    EXPECT_EQ(sMessage, "The door is locked.");
    EXPECT_EQ(lRattles, 2);
    // Held within 2 degrees of its frame however hard it is pulled.
    EXPECT_LT(fMaxAngle, cMath::ToRad(3));
    EXPECT_TRUE(cDoorRoom::Door("door_1")->GetLocked());
    EXPECT_EQ(cDoorRoom::Door("door_1")->GetDoorState(), -1);
    game.Shutdown();
}

TEST(SwingDoor, LetGoNearItsFrameADoorClosesItselfAndSwungWideItStaysOpen)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cDoorRoom::Door("door_2"), nullptr) << game.LogText();
    vyrtest::cMouseHand mouse;
    bool bClosedAtStart = false, bOpenSound = false, bNudged = false, bNudgedAgain = false;
    bool bClosedNear = false, bCloseSound = false, bClosedOpen = true, bClosedKept = true;
    int lNudgedAt = 0, lNudgedAgainAt = 0, lStateOpen = -2;
    float fOpenAngle = 0, fNearAngle = 10, fKeptAngle = 0;
    game.Run(460,
             [&](int alFrame)
             {
                 cKazProp_SwingDoor* pDoor2 = cDoorRoom::Door("door_2");
                 if (alFrame == 1)
                 {
                     mouse.Grab();
                     bClosedAtStart = pDoor2->GetClosed();
                 }
                 else if (alFrame == 2 || alFrame == 160 || alFrame == 300)
                     mouse.MoveTo(400, 580);
                 else if (alFrame == 4 || alFrame == 162)
                     cDoorRoom::StandAtDoor(kfDoor2);
                 else if (alFrame == 302)
                     cDoorRoom::StandAtDoor(kfDoor3);
                 else if (alFrame == 10 || alFrame == 168 || alFrame == 308)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 12)
                     bOpenSound = cDoorRoom::HasSound("door_2_CloseOff");

                 // A few degrees open, held still a moment, let go: it shuts with its sound.
                 if (alFrame > 12 && alFrame < 100 && !bNudged)
                 {
                     bNudged = NudgeOpen(mouse, "door_2", 4);
                     lNudgedAt = alFrame;
                 }
                 else if (bNudged && alFrame == lNudgedAt + 15)
                 {
                     fNearAngle = cDoorRoom::DoorAngle("door_2");
                     cGrabRoom::Interact(false);
                 }
                 else if (bNudged && alFrame > lNudgedAt + 15 && alFrame < 150)
                 {
                     bClosedNear = bClosedNear || pDoor2->GetClosed();
                     bCloseSound = bCloseSound || cDoorRoom::HasSound("door_2_CloseOn");
                 }

                 // Wide open against its limit, then let go: it stays open.
                 if (alFrame > 170 && alFrame <= 200)
                     mouse.Move(0, -8);
                 else if (alFrame == 240)
                 {
                     cGrabRoom::Interact(false);
                     fOpenAngle = cDoorRoom::DoorAngle("door_2");
                     lStateOpen = pDoor2->GetDoorState();
                 }
                 else if (alFrame == 280)
                     bClosedOpen = pDoor2->GetClosed();

                 // Taking hold clears the script's wish; set again while the door is held, it
                 // keeps door_3 from shutting when let go near its frame.
                 if (alFrame > 310 && alFrame < 400 && !bNudgedAgain)
                 {
                     bNudgedAgain = NudgeOpen(mouse, "door_3", 4);
                     lNudgedAgainAt = alFrame;
                 }
                 else if (bNudgedAgain && alFrame == lNudgedAgainAt + 10)
                     cGrabRoom::Map()->RunScript("SetSwingDoorDisableAutoClose(\"door_3\", true)");
                 else if (bNudgedAgain && alFrame == lNudgedAgainAt + 15)
                     cGrabRoom::Interact(false);
                 else if (bNudgedAgain && alFrame == lNudgedAgainAt + 50)
                 {
                     bClosedKept = cDoorRoom::Door("door_3")->GetClosed();
                     fKeptAngle = cDoorRoom::DoorAngle("door_3");
                 }
                 return true;
             });
    mouse.Release();
    EXPECT_TRUE(bClosedAtStart);
    EXPECT_TRUE(bOpenSound);
    EXPECT_TRUE(bNudged);
    EXPECT_GT(fNearAngle, cMath::ToRad(3));
    EXPECT_LT(fNearAngle, cMath::ToRad(10));
    EXPECT_TRUE(bClosedNear);
    EXPECT_TRUE(bCloseSound);
    // Open against its 90-degree limit, and it stays open when let go.
    EXPECT_GT(fOpenAngle, cMath::ToRad(70));
    EXPECT_LT(fOpenAngle, cMath::ToRad(93));
    EXPECT_EQ(lStateOpen, 1);
    EXPECT_FALSE(bClosedOpen);
    EXPECT_TRUE(bNudgedAgain);
    EXPECT_FALSE(bClosedKept);
    EXPECT_GT(fKeptAngle, cMath::ToRad(3));
    game.Shutdown();
}

TEST(SwingDoor, AttackThrowsTheDoorAwayFromTheViewerAndLetsGo)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cDoorRoom::Door("door_3"), nullptr) << game.LogText();
    vyrtest::cMouseHand mouse;
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum, stateAfter = eKazPlayerState_LastEnum;
    float fAngleBefore = 10, fMaxAfter = 0;
    bool bOpened = false;
    int lOpenedAt = 0;
    game.Run(140,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     mouse.Grab();
                 else if (alFrame == 2)
                     mouse.MoveTo(400, 580);
                 else if (alFrame == 4)
                     cDoorRoom::StandAtDoor(kfDoor3);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 // Opened a quarter of the way first, held still, then thrown.
                 if (alFrame > 12 && alFrame < 80 && !bOpened)
                 {
                     bOpened = NudgeOpen(mouse, "door_3", 20);
                     lOpenedAt = alFrame;
                 }
                 else if (bOpened && alFrame == lOpenedAt + 15)
                 {
                     stateHeld = cGrabRoom::State();
                     fAngleBefore = cDoorRoom::DoorAngle("door_3");
                     cGrabRoom::Attack(true);
                 }
                 else if (bOpened && alFrame == lOpenedAt + 17)
                 {
                     cGrabRoom::Attack(false);
                     cGrabRoom::Interact(false);
                     stateAfter = cGrabRoom::State();
                 }
                 else if (bOpened && alFrame > lOpenedAt + 17)
                     fMaxAfter = std::max(fMaxAfter, cDoorRoom::DoorAngle("door_3"));
                 return true;
             });
    mouse.Release();
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractSwingDoor);
    EXPECT_EQ(stateAfter, eKazPlayerState_Normal);
    // Away from the viewer is the hinge's opening way here.
    EXPECT_GT(fMaxAfter, fAngleBefore + cMath::ToRad(15));
    game.Shutdown();
}

TEST(SwingDoor, ABreakableDoorShowsItsDamageBreaksIntoDebrisAndAResetMendsIt)
{
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_SwingDoor* pDoor = cDoorRoom::Door("door_4");
    ASSERT_NE(pDoor, nullptr) << game.LogText();
    ASSERT_NE(pDoor->GetDamageMeshEntity(1), nullptr) << game.LogText();
    ASSERT_NE(pDoor->GetDamageMeshEntity(2), nullptr) << game.LogText();
    // The damage level after each blow of 25, as an enemy's attack deals them (toughness 0,
    // strength 1).
    std::vector<int> vLevels;
    std::vector<bool> vMainVisible;
    bool bBrokenLeafActive = true, bDebris = false, bBreakSound = false, bMendedLeaf = false;
    bool bDebrisAfterReset = true;
    int lLevelAfterReset = -1;
    game.Run(120,
             [&](int alFrame)
             {
                 if (alFrame >= 10 && alFrame < 90 && alFrame % 20 == 10)
                 {
                     pDoor->GiveDamage(25, 1);
                     vLevels.push_back(pDoor->GetCurrentDamageLevel());
                     vMainVisible.push_back(pDoor->GetMeshEntity()->IsVisible());
                 }
                 if (alFrame == 71)
                 {
                     bBrokenLeafActive = pDoor->GetBody(1)->IsActive();
                     bDebris = cGrabRoom::Map()->GetEntityByName(
                                   "door_4_broken", eKazEntityType_Prop, -1) != nullptr;
                     bBreakSound = cDoorRoom::HasSound("door_4_BreakSound");
                 }
                 else if (alFrame == 100)
                     cGrabRoom::Map()->RunScript("ResetProp(\"door_4\")");
                 else if (alFrame == 104)
                 {
                     bDebrisAfterReset = cGrabRoom::Map()->GetEntityByName(
                                             "door_4_broken", eKazEntityType_Prop, -1) != nullptr;
                     bMendedLeaf = pDoor->GetBody(1)->IsActive() && !pDoor->GetBroken();
                     lLevelAfterReset = pDoor->GetCurrentDamageLevel();
                 }
                 return true;
             });
    const std::string sLog = game.LogText();
    // 75 shows nothing, 50 the first damage mesh, 25 the second, 0 breaks the door and shows
    // the main mesh again for what is left (the frame).
    EXPECT_EQ(vLevels, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(vMainVisible, (std::vector<bool>{true, false, false, true}));
    EXPECT_FALSE(bBrokenLeafActive);
    EXPECT_TRUE(bDebris) << sLog;
    EXPECT_TRUE(bBreakSound);
    EXPECT_EQ(CountOf(sLog, "door_room: door_4 Break\n"), 1) << sLog;
    EXPECT_FALSE(bDebrisAfterReset);
    EXPECT_TRUE(bMendedLeaf);
    EXPECT_EQ(lLevelAfterReset, 0);
    game.Shutdown();
}
