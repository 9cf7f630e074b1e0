// The demo played as a new player plays it, with real keys and clicks only: the intro screens,
// a new profile, Start Game into the demo's cellar, every room north to the end area, the
// end-of-demo screen and Exit. Nothing may be logged as an error or a missing text on the way,
// no frame may be black, and what the player sees at each step is kept beside the test binary
// (demo_playthrough/*.ppm) for a person to look at.
#include <gtest/gtest.h>

#include "DemoRoute.h"

TEST(DemoPlaythrough, FromTheIntroScreensThroughEveryRoomToTheEndOfTheDemo)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin());
    vyrtest::PlayCellar(route);
    vyrtest::PlayHall(route);
    vyrtest::PlayCrypt(route);
    vyrtest::PlayStudy(route);
    route.menu.Wait(1000);
    EXPECT_FALSE(route.menu.Run(route.game, 60000, false)) << "Exit ends the main loop";

    const std::string sLog = route.game.LogText();
    EXPECT_NE(sLog.find("demo_cellar: OnStart"), std::string::npos);
    EXPECT_NE(sLog.find("demo_cellar: the end of the demo"), std::string::npos);
    EXPECT_EQ(route.ErrorLines(), "");
    // Every text the player was shown was in the language file.
    EXPECT_EQ(route.MissingTexts(), "");
}
