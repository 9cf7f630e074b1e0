// The wheel: the circular-gesture detector on its own (circles turn it one way or the other,
// the wheel's back side reverses it, a zigzag does nothing, and nothing happens before four
// steps), then in the booted game with the real mouse going round: the wheel turns three full
// revolutions to its upper limit and tells its callback once; and its angle and stuck state
// as the script sets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>

#include "PrivateDisplay.h"
#include "SwingDoorRoom.h"
#include "math/Math.h"
#include "physics/PhysicsJointHinge.h"
#include "player/PlayerState_InteractWheel.h"
#include "props/Prop_MoveObject.h"

using vyrtest::cDoorRoom;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using vyrtest::CountOf;
using namespace vyr;

namespace
{
    // alNum mouse steps of length afLength whose direction turns by afTurn radians each step.
    std::list<cVector2f> Steps(int alNum, float afTurn, float afLength = 0.02f)
    {
        std::list<cVector2f> lstSteps;
        for (int i = 0; i < alNum; ++i)
            lstSteps.push_back(cVector2f(std::cos(afTurn * i), std::sin(afTurn * i)) * afLength);
        return lstSteps;
    }
} // namespace

TEST(Wheel, TheGestureDetectorTurnsCirclesIntoSignedSpeed)
{
    struct cRow
    {
        const char* msWhat;
        std::list<cVector2f> mlstSteps;
        bool mbPinAway;
        int mlSign; // of the result; 0: exactly 0
    };
    // Mouse events do not come every step: some steps of a circle bring no movement.
    std::list<cVector2f> lstGappy;
    int lStep = 0;
    for (const cVector2f& vStep : Steps(10, 0.5f))
        lstGappy.push_back(lStep++ % 3 == 1 ? cVector2f(0, 0) : vStep);
    std::list<cVector2f> lstZigzag;
    for (int i = 0; i < 10; ++i)
        lstZigzag.push_back(cVector2f(i % 2 ? -0.02f : 0.02f, 0));
    const std::vector<cRow> vRows = {
        {"three steps are too few", Steps(3, 0.2f), true, 0},
        {"counterclockwise", Steps(10, 0.2f), true, 1},
        {"clockwise", Steps(10, -0.2f), true, -1},
        {"counterclockwise seen from the back", Steps(10, 0.2f), false, -1},
        {"the fourth step of a circle already turns", Steps(4, 0.3f), true, 1},
        {"a zigzag is not round", lstZigzag, true, 0},
        // Fast circles, a quarter turn and more a step, are as round as slow ones.
        {"a fast circle", Steps(10, 1.6f), true, 1},
        {"a fast clockwise circle", Steps(10, -1.2f), true, -1},
        {"a slow circle", Steps(10, 0.05f), true, 1},
        {"a straight stroke is not round", Steps(10, 0.0f), true, 0},
        {"a circle with steps without movement", lstGappy, true, 1},
    };
    for (const cRow& row : vRows)
    {
        const cVector2f vLast = row.mlstSteps.back();
        const float fGain =
            cKazPlayerState_InteractWheel::CircularGesture(row.mlstSteps, vLast, row.mbPinAway);
        if (row.mlSign == 0)
            EXPECT_EQ(fGain, 0.0f) << row.msWhat;
        else
            EXPECT_FLOAT_EQ(fGain, row.mlSign * vLast.Length()) << row.msWhat;
    }
}

TEST(Wheel, CirclesOfTheMouseTurnItThreeRevolutionsToItsLimitAndRaiseTheGate)
{
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_Wheel* pWheel = cDoorRoom::Wheel("wheel_1");
    ASSERT_NE(pWheel, nullptr) << game.LogText();
    cKazProp_MoveObject* pGate = cDoorRoom::Prop<cKazProp_MoveObject>("gate_1");
    ASSERT_NE(pGate, nullptr) << game.LogText();
    const float fGateStartY = pGate->GetBody(0)->GetLocalPosition().y;
    float fGateY = 0;
    vyrtest::cMouseHand mouse;
    eKazPlayerState stateHeld = eKazPlayerState_LastEnum;
    int lFrameAtLimit = -1, lStateAtStart = -2;
    float fMaxAngle = -100, fMaxJointAngleSize = 0;
    game.Run(560,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     mouse.Grab();
                 else if (alFrame == 2)
                     mouse.MoveTo(400, 240);
                 else if (alFrame == 4)
                     cDoorRoom::StandAtWheel();
                 else if (alFrame == 8)
                     lStateAtStart = pWheel->GetState();
                 else if (alFrame == 10)
                     cGrabRoom::Interact(true);
                 else if (alFrame == 14)
                     stateHeld = cGrabRoom::State();
                 // Round and round, 60 pixels from the centre, 0.25 radians a step.
                 if (alFrame > 14 && alFrame < 540)
                 {
                     const float fT = -0.25f * static_cast<float>(alFrame - 14);
                     mouse.MoveTo(400 + static_cast<int>(std::lround(60 * std::sin(fT))),
                                  300 - static_cast<int>(std::lround(60 * std::cos(fT))));
                     fMaxAngle = std::max(fMaxAngle, pWheel->GetAngle());
                     fMaxJointAngleSize =
                         std::max(fMaxJointAngleSize, std::fabs(pWheel->GetJointAngle()));
                     if (lFrameAtLimit < 0 && pWheel->GetState() == 1)
                         lFrameAtLimit = alFrame;
                 }
                 else if (alFrame == 540)
                     cGrabRoom::Interact(false);
                 else if (alFrame == 559)
                     fGateY = pGate->GetBody(0)->GetLocalPosition().y;
                 return true;
             });
    mouse.Release();
    const std::string sLog = game.LogText();
    // It starts at its lower limit (0), which it tells at once.
    EXPECT_EQ(lStateAtStart, -1);
    EXPECT_EQ(stateHeld, eKazPlayerState_InteractWheel);
    // Three revolutions, the hinge's own angle wrapping past half a turn on the way, and no
    // further than the limit.
    EXPECT_GT(lFrameAtLimit, 0) << "angle " << cMath::ToDeg(pWheel->GetAngle());
    EXPECT_GT(fMaxAngle, cMath::ToRad(1075));
    // The player still pushing presses it a little into its limit.
    EXPECT_LT(fMaxAngle, cMath::ToRad(1095));
    EXPECT_GT(fMaxJointAngleSize, cMath::ToRad(170));
    EXPECT_EQ(pWheel->GetState(), 1);
    EXPECT_EQ(CountOf(sLog, "OnWheel wheel_1 1\n"), 1) << sLog;
    EXPECT_EQ(CountOf(sLog, "OnWheel wheel_1 -1\n"), 1) << sLog;
    // The gate the wheel is connected to follows it up, 2 m at three turns.
    EXPECT_NEAR(pGate->GetMoveState(), 1, 0.02f);
    EXPECT_NEAR(fGateY - fGateStartY, 2, 0.05f);
    game.Shutdown();
}

TEST(Wheel, FastAndSlowCirclesOfTheMouseTurnItSteadilyOneWay)
{
    struct cPace
    {
        const char* msWhat;
        float mfTurnPerStep; // radians of the circle the pointer goes a step; < 0 the other way
        int mlRadius;        // pixels
        int mlMaxFrames;
        int mlLimit; // the limit the circles turn it to, from the other one
    };
    // About six circles a second, and one circle in two seconds; the other way round the wheel
    // starts at its upper limit and goes down to its lower one.
    const cPace vPaces[] = {{"fast circles", 0.65f, 70, 700, 1},
                            {"slow circles", 0.05f, 80, 2200, 1},
                            {"fast circles the other way", -0.65f, 70, 700, -1}};
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    for (const cPace& pace : vPaces)
    {
        SCOPED_TRACE(pace.msWhat);
        cGameHarness game;
        ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
        cKazProp_Wheel* pWheel = cDoorRoom::Wheel("wheel_1");
        ASSERT_NE(pWheel, nullptr) << game.LogText();
        vyrtest::cMouseHand mouse;
        int lFrameAtLimit = -1;
        const float fDir = static_cast<float>(pace.mlLimit);
        float fFurthest = -1e9f, fLargestDrop = 0;
        game.Run(pace.mlMaxFrames,
                 [&](int alFrame)
                 {
                     if (alFrame == 1)
                         mouse.Grab();
                     else if (alFrame == 2)
                         mouse.MoveTo(400, 300 - pace.mlRadius);
                     else if (alFrame == 4)
                         cDoorRoom::StandAtWheel();
                     else if (alFrame == 6 && pace.mlLimit < 0)
                         pWheel->SetAngle(pWheel->mfMaxLimit, false);
                     else if (alFrame == 10)
                         cGrabRoom::Interact(true);
                     if (alFrame <= 14)
                         return true;
                     const float fT = -pace.mfTurnPerStep * static_cast<float>(alFrame - 14);
                     mouse.MoveTo(400 + static_cast<int>(std::lround(pace.mlRadius * std::sin(fT))),
                                  300 -
                                      static_cast<int>(std::lround(pace.mlRadius * std::cos(fT))));
                     const float fAhead = fDir * pWheel->GetAngle();
                     fFurthest = std::max(fFurthest, fAhead);
                     fLargestDrop = std::max(fLargestDrop, fFurthest - fAhead);
                     if (pWheel->GetState() == pace.mlLimit)
                     {
                         lFrameAtLimit = alFrame;
                         return false;
                     }
                     return true;
                 });
        mouse.Release();
        EXPECT_GT(lFrameAtLimit, 0) << "angle " << cMath::ToDeg(pWheel->GetAngle());
        // No rocking back: the wheel never gives back more than a few degrees on the way.
        EXPECT_LT(fLargestDrop, cMath::ToRad(10)) << cMath::ToDeg(fLargestDrop);
        game.Shutdown();
    }
}

TEST(Wheel, AScriptAngleTurnsItThereOrOnlyRenamesWhereItIs)
{
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_Wheel* pWheel = cDoorRoom::Wheel("wheel_2");
    ASSERT_NE(pWheel, nullptr) << game.LogText();
    float fJointBefore = 0, fJointAfterRename = 0, fAngleRenamed = 0, fAngleAuto = 0;
    bool bStuckHeld = false;
    int lStuckState = -2;
    game.Run(420,
             [&](int alFrame)
             {
                 cKazMap* pMap = cGrabRoom::Map();
                 // Turning there by itself: past the upper limit (three turns, 18.85 radians)
                 // asks for the limit.
                 if (alFrame == 4)
                     pMap->RunScript("SetWheelAngle(\"wheel_2\", 25, true)");
                 else if (alFrame == 290)
                     fAngleAuto = pWheel->GetAngle();
                 else if (alFrame == 300)
                 {
                     fJointBefore = pWheel->GetJointAngle();
                     pMap->RunScript("SetWheelAngle(\"wheel_2\", 6.2831853, false)");
                     fAngleRenamed = pWheel->GetAngle();
                 }
                 else if (alFrame == 310)
                 {
                     fJointAfterRename = pWheel->GetJointAngle();
                     pMap->RunScript("SetWheelStuckState(\"wheel_2\", 1, false)");
                     lStuckState = pWheel->GetStuckState();
                 }
                 else if (alFrame == 400)
                     bStuckHeld = std::fabs(pWheel->GetAngle() -
                                            (cMath::ToRad(1080) - 0.5f * cMath::ToRad(5))) <
                                  cMath::ToRad(1.5f);
                 return true;
             });
    // The script's angle is in radians, as the wheel keeps it.
    EXPECT_NEAR(fAngleAuto, cMath::ToRad(1080), cMath::ToRad(1));
    EXPECT_FALSE(pWheel->GetAutoMoving());
    EXPECT_NEAR(fAngleRenamed, 6.2831853f, 1e-4f);
    EXPECT_NEAR(fJointAfterRename, fJointBefore, cMath::ToRad(1));
    EXPECT_EQ(lStuckState, 1);
    EXPECT_TRUE(bStuckHeld);
    EXPECT_EQ(pWheel->GetState(), 1);
    game.Shutdown();
}
