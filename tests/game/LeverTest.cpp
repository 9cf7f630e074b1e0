// The lever in the booted game: pushed to its upper limit with the real mouse it tells its
// state-change callback once, and the room's script unlocks the locked door, which the mouse
// then swings open; let go it turns itself back to the middle, and each limit reached again
// is told once more. A handle wobbling at the edge of a limit's zone does not report the limit
// again, and a stuck lever only rattles.
#include <gtest/gtest.h>

#include <vector>

#include "PrivateDisplay.h"
#include "SwingDoorRoom.h"
#include "math/Math.h"
#include "physics/PhysicsJointHinge.h"

using vyrtest::cDoorRoom;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using vyrtest::CountOf;
using namespace vyr;

namespace
{
    float LeverAngle()
    {
        return cDoorRoom::Lever("lever_1")->GetHingeJoint()->GetAngle();
    }
} // namespace

TEST(Lever, PushedToItsLimitItReportsOnceAndTheScriptUnlocksTheDoor)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cDoorRoom::Lever("lever_1"), nullptr) << game.LogText();
    ASSERT_TRUE(cDoorRoom::Door("door_1")->GetLocked());
    vyrtest::cMouseHand mouse;

    eKazPlayerState stateHeld = eKazPlayerState_LastEnum;
    int lStateAtLimit = -2, lStateBack = -2, lOnesAfterFirst = -1, lOnesAfterSecond = -1;
    bool bLockedAfter = true, bUnlockSound = false, bGravityHeld = true;
    float fMaxAngle = -10, fAngleBack = 10, fDoorAngle = -10, fMaxAngle2 = -10;
    eKazPlayerState stateHeld2 = eKazPlayerState_LastEnum;
    game.Run(460,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     mouse.Grab();
                 else if (alFrame == 2 || alFrame == 200)
                     mouse.MoveTo(400, 580);
                 else if (alFrame == 4 || alFrame == 202)
                     cDoorRoom::StandAtLever();
                 else if (alFrame == 10 || alFrame == 206)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 14)
                 {
                     stateHeld = cGrabRoom::State();
                     bGravityHeld = cDoorRoom::Lever("lever_1")->GetHandleBody()->GetGravity();
                 }
                 // Up the screen pushes the handle away, toward its upper limit; then it is
                 // held there, still pushed.
                 if ((alFrame > 15 && alFrame <= 45) || (alFrame > 207 && alFrame <= 237))
                     mouse.Move(0, -8);
                 else if ((alFrame > 45 && alFrame <= 110) || (alFrame > 237 && alFrame <= 270))
                     mouse.Move(0, alFrame % 2 ? -3 : 1);
                 if (alFrame > 15 && alFrame < 110)
                 {
                     fMaxAngle = std::max(fMaxAngle, LeverAngle());
                     // The unlock sound plays where the script unlocks the door.
                     bUnlockSound = bUnlockSound || cDoorRoom::HasSound("door_1_LockedOff");
                 }
                 if (alFrame > 207 && alFrame < 272)
                     fMaxAngle2 = std::max(fMaxAngle2, LeverAngle());
                 if (alFrame == 210)
                     stateHeld2 = cGrabRoom::State();
                 if (alFrame == 110)
                 {
                     lStateAtLimit = cDoorRoom::Lever("lever_1")->GetState();
                     lOnesAfterFirst = CountOf(game.LogText(), "OnLever lever_1 1\n");
                     cGrabRoom::Interact(false);
                 }
                 else if (alFrame == 112)
                     bLockedAfter = cDoorRoom::Door("door_1")->GetLocked();
                 else if (alFrame == 190)
                 {
                     fAngleBack = LeverAngle();
                     lStateBack = cDoorRoom::Lever("lever_1")->GetState();
                 }
                 else if (alFrame == 272)
                     cGrabRoom::Interact(false);
                 else if (alFrame == 340)
                 {
                     lOnesAfterSecond = CountOf(game.LogText(), "OnLever lever_1 1\n");
                     // The unlocked door swings under the mouse.
                     mouse.MoveTo(400, 580);
                 }
                 else if (alFrame == 342)
                     cDoorRoom::StandAtDoor(-0.6f);
                 else if (alFrame == 348)
                     cGrabRoom::Interact(true);
                 if (alFrame > 350 && alFrame <= 380)
                     mouse.Move(0, -8);
                 else if (alFrame == 420)
                 {
                     fDoorAngle = cDoorRoom::DoorAngle("door_1");
                     cGrabRoom::Interact(false);
                 }
                 return true;
             });
    mouse.Release();
    const std::string sLog = game.LogText();
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractLever);
    EXPECT_FALSE(bGravityHeld);
    // At its 60-degree limit and not past it.
    EXPECT_GT(fMaxAngle, cMath::ToRad(55));
    EXPECT_LT(fMaxAngle, cMath::ToRad(63));
    EXPECT_EQ(lStateAtLimit, 1);
    EXPECT_EQ(lOnesAfterFirst, 1) << sLog;
    EXPECT_FALSE(bLockedAfter);
    EXPECT_TRUE(bUnlockSound);
    // Let go, it turns itself back to the middle of its range, which is no limit.
    EXPECT_NEAR(fAngleBack, 0, cMath::ToRad(6));
    EXPECT_EQ(lStateBack, 0);
    EXPECT_EQ(CountOf(sLog, "OnLever lever_1 0\n"), 2) << sLog;
    EXPECT_EQ(stateHeld2, eKazPlayerState_InteractLever);
    EXPECT_GT(fMaxAngle2, cMath::ToRad(55));
    EXPECT_EQ(lOnesAfterSecond, 2) << sLog;
    EXPECT_GT(fDoorAngle, cMath::ToRad(20));
    game.Shutdown();
}

TEST(Lever, AHandleWobblingAtTheEdgeOfALimitZoneReportsTheLimitOnce)
{
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_Lever* pLever = cDoorRoom::Lever("lever_1");
    ASSERT_NE(pLever, nullptr) << game.LogText();
    // Angles the handle reads in successive steps (degrees; its range is -60 to 60 with zones
    // of 5): each row says which states it must have gone through.
    struct cRow
    {
        const char* msWhat;
        std::vector<float> mvAngles;
        std::vector<int> mvStates;
    };
    const std::vector<cRow> vRows = {
        {"in and just out of the upper zone", {58, 54, 57, 53, 58, 52}, {1}},
        {"clear of the upper zone's margin", {58, 49, 58}, {1, 0, 1}},
        {"in and just out of the lower zone", {-58, -54, -57, -53}, {-1}},
        {"across the range", {58, 0, -58, 0}, {1, 0, -1, 0}},
    };
    game.Run(4,
             [&](int alFrame)
             {
                 if (alFrame != 2)
                     return true;
                 for (const cRow& row : vRows)
                 {
                     pLever->ChangeState(0, false);
                     std::vector<int> vSeen;
                     for (float fDeg : row.mvAngles)
                     {
                         pLever->UpdateCheckLimit(cMath::ToRad(fDeg), 1.0f / 60);
                         if (vSeen.empty() || vSeen.back() != pLever->GetState())
                             vSeen.push_back(pLever->GetState());
                     }
                     if (!vSeen.empty() && vSeen.front() == 0)
                         vSeen.erase(vSeen.begin());
                     EXPECT_EQ(vSeen, row.mvStates) << row.msWhat;
                 }
                 return true;
             });
    // Each reported change ran the callback once: the four rows' changes and the resets
    // between them.
    const std::string sLog = game.LogText();
    EXPECT_EQ(CountOf(sLog, "OnLever lever_1 1\n"), 4) << sLog;
    EXPECT_EQ(CountOf(sLog, "OnLever lever_1 -1\n"), 2) << sLog;
    game.Shutdown();
}

TEST(Lever, AStuckLeverRattlesUnderTheMouseAndAConnectedStateFreesIt)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_Lever* pLever = cDoorRoom::Lever("lever_1");
    ASSERT_NE(pLever, nullptr) << game.LogText();
    vyrtest::cMouseHand mouse;
    float fMaxAngle = -10;
    int lRattles = 0, lStateStuck = -2, lStuckAfterFree = -2;
    float fPrevCount = 0;
    bool bHeldStuck = false;
    game.Run(200,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     mouse.Grab();
                     // Stuck at its lower limit, as a script would leave it.
                     cGrabRoom::Map()->RunScript("SetLeverStuckState(\"lever_1\", -1, false)");
                     lStateStuck = pLever->GetState();
                 }
                 else if (alFrame == 2)
                     mouse.MoveTo(400, 580);
                 // The handle stuck toward the player is seen a little below the level view.
                 else if (alFrame == 4)
                     cGrabRoom::Stand(-4, 0, 0.24f);
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 if (alFrame > 15 && alFrame <= 150)
                 {
                     mouse.Move(0, alFrame % 20 < 10 ? -6 : 6);
                     fMaxAngle = std::max(fMaxAngle, LeverAngle());
                     bHeldStuck = bHeldStuck || cGrabRoom::State() == eKazPlayerState_InteractLever;
                     // A rattle restarts the count at 1.5 s.
                     if (pLever->GetStuckSoundCount() > fPrevCount &&
                         cDoorRoom::HasSound("lever_1_LeverStuck"))
                         ++lRattles;
                     fPrevCount = pLever->GetStuckSoundCount();
                 }
                 else if (alFrame == 152)
                     cGrabRoom::Interact(false);
                 else if (alFrame == 160)
                 {
                     pLever->OnConnectionStateChange(nullptr, 0);
                     lStuckAfterFree = pLever->GetStuckState();
                 }
                 return true;
             });
    mouse.Release();
    EXPECT_EQ(lStateStuck, -1);
    EXPECT_TRUE(bHeldStuck);
    // Held within the lower zone: -60 to -55 degrees.
    EXPECT_LT(fMaxAngle, cMath::ToRad(-53));
    // 135 steps of forcing: at most one rattle per 1.5 s.
    EXPECT_GE(lRattles, 1);
    EXPECT_LE(lRattles, 2);
    EXPECT_EQ(lStuckAfterFree, 0);
    game.Shutdown();
}
