// The study: north through it into the end room, whose area ends the demo; the end-of-demo
// screen, and Exit.
#include <gtest/gtest.h>

#include <cmath>

#include "DemoRoute.h"
#include "core/InputHandler.h"
#include "menu/DemoEnd.h"
#include "player/Player.h"

using namespace vyr;

namespace vyrtest
{
    void PlayStudy(cDemoRoute& aRoute)
    {
        cMenuDriver& menu = aRoute.menu;
        LookNorth(menu, aRoute.mouse);
        // Forward until the end area starts the end-of-demo screen; every frame of the walk
        // shows the room.
        auto fDarkest = std::make_shared<float>(1.0f);
        auto lWalkFrames = std::make_shared<int>(0);
        menu.Do([] { cGameHarness::PushKey(eKey_W, true); });
        menu.WaitUntil(
            [fDarkest, lWalkFrames]
            {
                if (cMenuDriver::Container() == "DemoEnd")
                    return true;
                ++*lWalkFrames;
                const cVector3f vFeet = PlayerFeet();
                EXPECT_TRUE(std::isfinite(vFeet.x) && std::isfinite(vFeet.y) &&
                            std::isfinite(vFeet.z));
                if (*lWalkFrames % 20 == 0)
                    *fDarkest = std::min(*fDarkest, cGameHarness::ReadFrame().ShareAbove(30));
                if (*lWalkFrames == 60)
                    KeepFrame("20_study_walk");
                return false;
            },
            "the end of the demo", 1500);
        menu.Do(
            [fDarkest]
            {
                cGameHarness::PushKey(eKey_W, false);
                EXPECT_LT(PlayerFeet().z, -50.0f) << "walked into the end room";
                EXPECT_GT(*fDarkest, 0.1f) << "no dark frame on the way";
                EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_DemoEnd);
            });
        menu.WaitUntil([] { return gpBase->mpDemoEnd->GetFadeAlpha() <= 0; }, "the end screen",
                       300);
        menu.Do([] { KeepFrame("29_demo_end"); });
        menu.Do([&aRoute] { aRoute.mouse.Release(); });
        menu.Click([] { return (iWidget*)gpBase->mpDemoEnd->GetExitLabel(); }, "Exit");
    }
} // namespace vyrtest

TEST(DemoRoom, StudyFromItsStartToTheEndOfTheDemo)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("DemoStart_Study"));
    vyrtest::PlayStudy(route);
    route.menu.Wait(1000);
    EXPECT_FALSE(route.menu.Run(route.game, 20000, false)) << "Exit ends the main loop";
    EXPECT_NE(route.game.LogText().find("demo_cellar: the end of the demo"), std::string::npos);
    EXPECT_EQ(route.ErrorLines(), "");
}
