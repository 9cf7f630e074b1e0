// The door, lever and wheel script functions run as a level script runs them: setters act on
// every prop of their kind that a "*" pattern matches and pass over other kinds, getters read
// one prop and answer 0 with the type warning for a prop of another kind.
#include <gtest/gtest.h>

#include <string>

#include "SwingDoorRoom.h"

using vyrtest::cDoorRoom;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using vyrtest::CountOf;
using namespace vyr;

TEST(DoorScript, SettersTakePatternsOfTheirKindAndGettersAnswerForOneProp)
{
    cGameHarness game;
    ASSERT_TRUE(cDoorRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_NE(cDoorRoom::Door("door_1"), nullptr) << game.LogText();
    bool bDoor1Unlocked = false, bUnlockSound = false;
    game.Run(30,
             [&](int alFrame)
             {
                 cKazMap* pMap = cGrabRoom::Map();
                 if (alFrame == 2)
                 {
                     // "*_1" also matches lever_1 and wheel_1, which are no doors.
                     pMap->RunScript("SetSwingDoorLocked(\"*_1\", false, true)");
                     bDoor1Unlocked = !cDoorRoom::Door("door_1")->GetLocked();
                     bUnlockSound = cDoorRoom::HasSound("door_1_LockedOff");
                     pMap->RunScript("SetLeverStuckState(\"lever_1\", 1, false)");
                     pMap->RunScript("SetSwingDoorLocked(\"door_*\", true, false)");
                     pMap->RunScript("SetSwingDoorClosed(\"door_2\", false, true)");
                     pMap->RunScript("SetSwingDoorDisableAutoClose(\"door_*\", true)");
                     pMap->RunScript("SetLeverInteractionDisablesStuck(\"lever_*\", true)");
                     pMap->RunScript("SetWheelInteractionDisablesStuck(\"wheel_1\", true)");
                     pMap->RunScript("SetWheelStuckState(\"wheel_1\", -1, false)");
                 }
                 else if (alFrame == 4)
                 {
                     pMap->RunScript("Print(\"locked \" + GetSwingDoorLocked(\"door_3\") + \" "
                                     "closed \" + GetSwingDoorClosed(\"door_2\") + \" state \" + "
                                     "GetSwingDoorState(\"door_4\") + \"\\n\")");
                     pMap->RunScript("Print(\"lever \" + GetLeverState(\"lever_1\") + \" wheel \" "
                                     "+ GetLeverState(\"wheel_1\") + \" none \" + "
                                     "GetSwingDoorState(\"no_door\") + \"\\n\")");
                 }
                 return true;
             });
    const std::string sLog = game.LogText();
    EXPECT_TRUE(bDoor1Unlocked);
    EXPECT_TRUE(bUnlockSound);
    for (const char* sDoor : {"door_1", "door_2", "door_3", "door_4"})
    {
        EXPECT_TRUE(cDoorRoom::Door(sDoor)->GetLocked()) << sDoor;
        EXPECT_TRUE(cDoorRoom::Door(sDoor)->mbDisableAutoClose) << sDoor;
    }
    // door_2 was opened after it was locked: it stays locked but is no longer held shut.
    EXPECT_FALSE(cDoorRoom::Door("door_2")->GetClosed());
    EXPECT_EQ(cDoorRoom::Lever("lever_1")->GetStuckState(), 1);
    EXPECT_TRUE(cDoorRoom::Lever("lever_1")->mbInteractionDisablesStuck);
    EXPECT_TRUE(cDoorRoom::Wheel("wheel_1")->mbInteractionDisablesStuck);
    EXPECT_EQ(cDoorRoom::Wheel("wheel_1")->GetStuckState(), -1);
    EXPECT_EQ(CountOf(sLog, "locked true closed false state -1\n"), 1) << sLog;
    EXPECT_EQ(CountOf(sLog, "lever 1 wheel 0 none 0\n"), 1) << sLog;
    EXPECT_EQ(CountOf(sLog, "Entity 'wheel_1' is not correct type! (0 2)\n"), 1) << sLog;
    EXPECT_EQ(CountOf(sLog, "Entity 'no_door' does not exist!\n"), 1) << sLog;
    EXPECT_EQ(CountOf(sLog, "Could not find any entities with string"), 0) << sLog;
    game.Shutdown();
}
