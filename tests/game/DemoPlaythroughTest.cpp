// The demo played as a new player plays it, with real keys and clicks only: the intro screens,
// a new profile, Start Game into the demo's cellar, every room north to the end area, the
// end-of-demo screen and Exit. Nothing may be logged as an error or a missing text on the way,
// no frame may be black, and what the player sees at each step is kept beside the test binary
// (demo_playthrough/*.ppm) for a person to look at. Its waits cost logic steps, not frames, and
// each says on stderr as it passes, so a run stopped from outside names where it stood.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "DemoRoute.h"
#include "engine/Engine.h"

TEST(DemoPlaythrough, FromTheIntroScreensThroughEveryRoomToTheEndOfTheDemo)
{
    vyrtest::cDemoRoute route;
    route.Cheaply();
    ASSERT_TRUE(route.Begin());
    const std::pair<const char*, void (*)(vyrtest::cDemoRoute&)> rooms[] = {
        {"the cellar", vyrtest::PlayCellar},
        {"the hall", vyrtest::PlayHall},
        {"the crypt", vyrtest::PlayCrypt},
        {"the study", vyrtest::PlayStudy}};
    for (const auto& [sRoom, play] : rooms)
    {
        route.menu.Do([sRoom = sRoom] { std::fprintf(stderr, "[route] into %s\n", sRoom); });
        play(route);
    }
    route.menu.Wait(1000);
    EXPECT_FALSE(route.menu.Run(route.game, 60000, false)) << "Exit ends the main loop";
    std::fprintf(stderr, "[route] %d frames drawn over %.1f s of game time\n",
                 route.menu.FramesRun(), route.game.Base()->mpEngine->GetGameTime());

    const std::string sLog = route.game.LogText();
    EXPECT_NE(sLog.find("demo_cellar: OnStart"), std::string::npos);
    EXPECT_NE(sLog.find("demo_cellar: the end of the demo"), std::string::npos);
    EXPECT_EQ(route.ErrorLines(), "");
    // Every text the player was shown was in the language file.
    EXPECT_EQ(route.MissingTexts(), "");
}
