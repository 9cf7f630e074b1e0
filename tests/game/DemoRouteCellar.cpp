// The cellar: take the lantern and light it, take a tinderbox and light the lamp with it,
// then on through the doorway in the north wall into the hall.
#include <gtest/gtest.h>

#include "DemoRoute.h"
#include "inventory/Inventory.h"
#include "player/Player.h"
#include "player/PlayerHelper_Lantern.h"
#include "specialprops/Prop_Lamp.h"

using namespace vyr;

namespace vyrtest
{
    void PlayCellar(cDemoRoute& aRoute)
    {
        cMenuDriver& menu = aRoute.menu;
        menu.Do(
            []
            {
                const cVector3f vStart = PlayerFeet();
                EXPECT_NEAR(vStart.x, 0, 0.5f);
                EXPECT_NEAR(vStart.z, 0, 0.5f);
                EXPECT_GT(cGameHarness::ReadFrame().ShareAbove(30), 0.2f)
                    << "the lit cellar is seen";
                KeepFrame("03_cellar_start");
            });

        // The lantern hangs ahead at eye height: walk up to it, take it, light it.
        WalkNorthTo(menu, -1.2f, "the lantern");
        ClickAhead(menu);
        menu.Do(
            []
            {
                EXPECT_NE(gpBase->mpInventory->GetItem("lantern_1"), nullptr)
                    << "the lantern taken";
                KeepFrame("04_lantern_taken");
            });
        menu.Key(eKey_F);
        menu.WaitUntil([] { return gpBase->mpPlayer->GetLantern()->IsActive(); }, "the lantern lit",
                       60);

        // The tinderbox next, then the lamp beyond it, lit with the tinderbox.
        auto lTinderboxes = std::make_shared<int>(0);
        menu.Do([lTinderboxes] { *lTinderboxes = gpBase->mpPlayer->GetTinderboxes(); });
        WalkNorthTo(menu, -3.2f, "the tinderbox");
        ClickAhead(menu);
        menu.Do(
            [lTinderboxes]
            { EXPECT_EQ(gpBase->mpPlayer->GetTinderboxes(), *lTinderboxes + 1) << "one more"; });
        WalkNorthTo(menu, -5.7f, "the lamp");
        menu.Do(
            []
            {
                auto* pLamp = DemoEntityAs<cKazProp_Lamp>("lamp_1");
                ASSERT_NE(pLamp, nullptr);
                EXPECT_FALSE(pLamp->IsLit());
            });
        ClickAhead(menu);
        menu.WaitUntil(
            []
            {
                auto* pLamp = DemoEntityAs<cKazProp_Lamp>("lamp_1");
                return pLamp && pLamp->IsLit();
            },
            "the lamp lit", 120);
        menu.Do(
            [lTinderboxes]
            {
                EXPECT_EQ(gpBase->mpPlayer->GetTinderboxes(), *lTinderboxes) << "the one used";
                KeepFrame("05_lamp_lit");
            });

        // A step to the right, round the lamp, back to the middle past it, and north through
        // the doorway.
        StrafeToX(menu, 1.2f, "beside the lamp");
        WalkNorthTo(menu, -8.5f, "past the lamp");
        StrafeToX(menu, -0.1f, "before the doorway");
        LookNorth(menu, aRoute.mouse);
        WalkNorthTo(menu, -13.5f, "in the hall");
        menu.Do([] { EXPECT_TRUE(gpBase->mpPlayer->GetLantern()->IsActive()) << "still lit"; });
    }
} // namespace vyrtest

TEST(DemoRoom, CellarFromTheStartToTheHall)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("PlayerStartArea_1"));
    vyrtest::PlayCellar(route);
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}
