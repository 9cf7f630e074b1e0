// The crypt: north through it to the study.
#include <gtest/gtest.h>

#include "DemoRoute.h"

using namespace vyr;

namespace vyrtest
{
    void PlayCrypt(cDemoRoute& aRoute)
    {
        cMenuDriver& menu = aRoute.menu;
        LookNorth(menu, aRoute.mouse);
        WalkNorthTo(menu, -41.5f, "in the study");
    }
} // namespace vyrtest

TEST(DemoRoom, CryptFromItsStartToTheStudy)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("DemoStart_Crypt"));
    vyrtest::PlayCrypt(route);
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}
