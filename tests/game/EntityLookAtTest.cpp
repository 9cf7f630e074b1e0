// An entity's look-at callback follows what the player's view does: it runs with 1 when the
// crate comes into view on the crosshair's line and with -1 when the player turns away; with
// the remove flag it runs once with 1 and never again.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "GrabRoom.h"
#include "PrivateDisplay.h"
#include "map/Map.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;

namespace
{
    int CountOf(const std::string& asText, const std::string& asPart)
    {
        int lCount = 0;
        for (size_t lPos = asText.find(asPart); lPos != std::string::npos;
             lPos = asText.find(asPart, lPos + 1))
            ++lCount;
        return lCount;
    }
} // namespace

TEST(EntityLookAt, TheCallbackFollowsTheViewOntoTheCrateAndAwayAndOnceWithTheRemoveFlag)
{
    // The mouse turns the view by warps of the pointer: on a display of its own.
    vyrtest::cPrivateDisplay display;
    ASSERT_TRUE(display.Ok()) << display.Failure();
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    vyrtest::cMouseHand mouse;
    int lOnAtStart = -1, lOffAfterTurn = -1, lOnAfterBack = -1, lOnRemoved = -1, lOffRemoved = -1;
    game.Run(150,
             [&](int alFrame)
             {
                 const std::string sLog = game.LogText();
                 switch (alFrame)
                 {
                 case 1:
                     mouse.Grab();
                     break;
                 case 2:
                     // The grab's own jump of the pointer reaches the game with the next warp:
                     // let it come before the player is placed.
                     mouse.Move(0, 0);
                     break;
                 case 4:
                     // The crate on its shelf, straight ahead at eye height.
                     cGrabRoom::Stand(0, 0);
                     break;
                 case 5:
                     cGrabRoom::Map()->RunScript(
                         "SetEntityPlayerLookAtCallback(\"crate\", \"OnLook\", false)");
                     break;
                 case 30:
                     lOnAtStart = CountOf(sLog, "grab_room: look crate 1\n");
                     // A quarter turn to the right.
                     mouse.Move(300, 0);
                     break;
                 case 60:
                     lOffAfterTurn = CountOf(sLog, "grab_room: look crate -1\n");
                     mouse.Move(-300, 0);
                     break;
                 case 90:
                     lOnAfterBack = CountOf(sLog, "grab_room: look crate 1\n");
                     cGrabRoom::Map()->RunScript(
                         "SetEntityPlayerLookAtCallback(\"vase\", \"OnLook\", true)");
                     // Over to the vase's station: the vase on its shelf straight ahead.
                     cGrabRoom::Stand(6, 0);
                     break;
                 case 120:
                     // Away again: the vase's callback was removed when it ran.
                     mouse.Move(-300, 0);
                     break;
                 case 149:
                     lOnRemoved = CountOf(sLog, "grab_room: look vase 1\n");
                     lOffRemoved = CountOf(sLog, "grab_room: look vase -1\n");
                     break;
                 }
                 return true;
             });
    mouse.Release();
    EXPECT_EQ(lOnAtStart, 1) << game.LogText();
    EXPECT_EQ(lOffAfterTurn, 1);
    EXPECT_EQ(lOnAfterBack, 2);
    EXPECT_EQ(CountOf(game.LogText(), "grab_room: look crate -1\n"), 2)
        << "going over to the vase took the view off the crate";
    EXPECT_EQ(lOnRemoved, 1);
    EXPECT_EQ(lOffRemoved, 0) << "a removed callback never runs with -1";
}
