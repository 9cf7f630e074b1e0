// Broken door, lever and wheel files in a booted room (test/game/doors/door_bad.map): each says
// what is wrong once, however long the room runs, and a prop without its hinge cannot be taken
// hold of; limit zones of a negative width fall back to their default, and limits the wrong way
// round are swapped. A door body on no joint taken by the player ends the hold at once instead
// of reading a joint it does not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SwingDoorRoom.h"
#include "math/Math.h"
#include "physics/PhysicsJointHinge.h"

using vyrtest::cDoorRoom;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using vyrtest::CountOf;
using namespace vyr;

TEST(SwingDoorBadInput, EachBrokenFileSaysSoOnceAndAPropWithoutItsHingeStaysInert)
{
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game, "door_bad.map", "PlayerStart_Bad"))
        << cString::To8Char(gpBase->msErrorMessage);
    game.Run(120);
    const std::string sLog = game.LogText();

    struct cRow
    {
        const char* msEntity;
        const char* msLogLine;
        bool mbInert;
    };
    const std::vector<cRow> vRows = {
        {"bad_nojoint", "ERROR: Swing door 'bad_nojoint' has no hinge joint!\n", true},
        {"bad_lever_nojoint", "ERROR: Lever bad_lever_nojoint does not have a hinge joint!\n",
         true},
        {"bad_lever_slider", "ERROR: Lever bad_lever_slider does not have a hinge joint!\n", true},
        {"bad_wheel_nojoint", "ERROR: Wheel bad_wheel_nojoint does not have a hinge joint!\n",
         true},
        {"bad_lever_range",
         "WARNING: Entity 'bad_lever_range': variable 'MinLimitRange' is negative; using 5\n",
         false},
        {"bad_wheel_range",
         "WARNING: Entity 'bad_wheel_range': variable 'MaxLimitRange' is negative; using 5\n",
         false},
        {"bad_wheel_limits",
         "WARNING: Wheel bad_wheel_limits has MinLimit above MaxLimit; they are swapped\n", false},
        {"bad_lever_limits",
         "WARNING: Lever bad_lever_limits has its hinge limits the wrong way round; they are "
         "swapped\n",
         false},
    };
    for (const cRow& row : vRows)
    {
        iKazProp* pProp = cDoorRoom::Prop<iKazProp>(row.msEntity);
        ASSERT_NE(pProp, nullptr) << row.msEntity << "\n" << sLog;
        EXPECT_EQ(CountOf(sLog, row.msLogLine), 1) << row.msEntity << "\n" << sLog;
        bool bAnyTakes = false;
        for (int i = 0; i < pProp->GetBodyNum(); ++i)
            bAnyTakes = bAnyTakes || pProp->CanInteract(pProp->GetBody(i)) ||
                        pProp->GetFocusCrosshair(pProp->GetBody(i), cVector3f(0, 0, 0)) != 0;
        EXPECT_EQ(bAnyTakes, !row.mbInert) << row.msEntity;
    }

    // What the fall-backs left.
    EXPECT_FLOAT_EQ(cDoorRoom::Lever("bad_lever_range")->mfMinLimitRange, cMath::ToRad(5));
    EXPECT_FLOAT_EQ(cDoorRoom::Wheel("bad_wheel_range")->mfMaxLimitRange, cMath::ToRad(5));
    EXPECT_FLOAT_EQ(cDoorRoom::Wheel("bad_wheel_limits")->mfMinLimit, cMath::ToRad(-360));
    EXPECT_FLOAT_EQ(cDoorRoom::Wheel("bad_wheel_limits")->mfMaxLimit, cMath::ToRad(360));
    cKazProp_Lever* pSwapped = cDoorRoom::Lever("bad_lever_limits");
    EXPECT_FLOAT_EQ(pSwapped->GetMinAngle(), cMath::ToRad(-60));
    EXPECT_FLOAT_EQ(pSwapped->GetMaxAngle(), cMath::ToRad(60));
    EXPECT_FLOAT_EQ(pSwapped->GetHingeJoint()->GetMinAngle(), cMath::ToRad(-60));
    EXPECT_FLOAT_EQ(pSwapped->GetHingeJoint()->GetMaxAngle(), cMath::ToRad(60));
    // A lever without its hinge has no state to report, and script calls on it change none.
    cKazProp_Lever* pInert = cDoorRoom::Lever("bad_lever_nojoint");
    pInert->SetStuckState(1, true);
    EXPECT_EQ(pInert->GetStuckState(), 0);
    EXPECT_EQ(pInert->GetState(), 0);
    game.Shutdown();
}

TEST(SwingDoorBadInput, TakingADoorBodyOnNoJointEndsTheHoldAtOnce)
{
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game, "door_bad.map", "PlayerStart_Bad"))
        << cString::To8Char(gpBase->msErrorMessage);
    cKazProp_SwingDoor* pDoor = cDoorRoom::Door("bad_loose");
    ASSERT_NE(pDoor, nullptr) << game.LogText();
    ASSERT_EQ(pDoor->GetBodyNum(), 3);
    iPhysicsBody* pLoose = pDoor->GetBody(2);
    eKazPlayerState stateTaken = eKazPlayerState_LastEnum, stateAfter = eKazPlayerState_LastEnum;
    bool bHeldAfter = true, bGravityAfter = false;
    game.Run(40,
             [&](int alFrame)
             {
                 // As the focus would hand it over: the loose board is a body of the door.
                 if (alFrame == 10)
                 {
                     pDoor->OnInteract(pLoose, pLoose->GetWorldPosition());
                     stateTaken = cGrabRoom::State();
                 }
                 else if (alFrame == 20)
                 {
                     stateAfter = cGrabRoom::State();
                     bHeldAfter = pDoor->mbIsInteractedWith;
                     bGravityAfter = pLoose->GetGravity();
                 }
                 return true;
             });
    const std::string sLog = game.LogText();
    EXPECT_EQ(stateTaken, eKazPlayerState_InteractSwingDoor);
    EXPECT_EQ(stateAfter, eKazPlayerState_Normal);
    EXPECT_FALSE(bHeldAfter);
    EXPECT_TRUE(bGravityAfter);
    EXPECT_EQ(CountOf(sLog, "Could not find swing door data for body"), 1) << sLog;
    EXPECT_EQ(CountOf(sLog, "has no joint to turn about\n"), 1) << sLog;
    game.Shutdown();
}
