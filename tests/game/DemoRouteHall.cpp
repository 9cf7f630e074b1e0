// The hall: north through it to the crypt.
#include <gtest/gtest.h>

#include "DemoRoute.h"

using namespace vyr;

namespace vyrtest
{
    void PlayHall(cDemoRoute& aRoute)
    {
        cMenuDriver& menu = aRoute.menu;
        LookNorth(menu, aRoute.mouse);
        WalkNorthTo(menu, -27.5f, "in the crypt");
    }
} // namespace vyrtest

TEST(DemoRoom, HallFromItsStartToTheCrypt)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("DemoStart_Hall"));
    vyrtest::PlayHall(route);
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}
