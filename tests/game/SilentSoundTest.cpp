// The game played on a machine without a sound device: the menus' clicks, the hall's music and
// its drip all play silently, and the log says once why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DemoRoute.h"
#include "TestSupport.h"

TEST(SilentSound, WithoutADeviceTheGameSaysSoOnceAndPlaysOnSilently)
{
    // Read by the sound library when the engine opens its device; this process has not yet.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("DemoStart_Hall"));
    // Into the hall, which starts its music and the drip by the pool, and a while there.
    vyrtest::WalkNorthTo(route.menu, -17.0f, "past the hall's check point");
    route.menu.Wait(120);
    ASSERT_TRUE(route.Run());
    const std::string sLog = route.game.LogText();
    EXPECT_EQ(route.ErrorLines(),
              "ERROR: No sound device could be opened; continuing without sound\n")
        << sLog;
    // The map loaded without errors, so its cache was saved as on a machine with sound.
    EXPECT_EQ(sLog.find("No cache file is saved"), std::string::npos) << sLog;
}
