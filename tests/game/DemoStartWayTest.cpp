// What a new player meets walking straight on from the start, the view as the start left it:
// the crosshair passes between the lantern and the tinderbox and first rests on the locked door
// at the cellar's north end; the lamp that cannot be lit without a tinderbox is never under it,
// and a click ahead all the way says nothing of tinderboxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DemoRoute.h"
#include "hud/MessageHandler.h"
#include "player/Player.h"
#include "system/String.h"

using namespace vyr;

TEST(DemoStartWay, WalkingStraightOnMeetsNoLampThatCannotBeLitYet)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("PlayerStartArea_1", false));
    vyrtest::cMenuDriver& menu = route.menu;
    auto vFocused = std::make_shared<std::vector<std::string>>();
    auto lFrame = std::make_shared<int>(0);
    const std::string sNoTinderbox =
        cString::To8Char(vyrtest::cMenuDriver::Tr("Game", "NoMoreTinderboxes"));
    auto bToldNoTinderbox = std::make_shared<bool>(false);
    menu.Do([] { vyrtest::cGameHarness::PushKey(eKey_W, true); });
    // Every twentieth frame a click on what is ahead, as a player tries what they walk up to.
    menu.WaitUntil(
        [vFocused, lFrame, sNoTinderbox, bToldNoTinderbox]
        {
            ::iKazEntity* pFocus = gpBase->mpPlayer->mpEntityInFocus;
            if (pFocus && (vFocused->empty() || vFocused->back() != pFocus->GetName()))
                vFocused->push_back(pFocus->GetName());
            std::string sShown;
            for (const tWString& sRow : gpBase->mpMessageHandler->GetMessageRows())
                sShown += cString::To8Char(sRow);
            *bToldNoTinderbox = *bToldNoTinderbox || sShown.find(sNoTinderbox) != std::string::npos;
            const int lStep = ++*lFrame % 20;
            if (lStep == 0)
                vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
            else if (lStep == 2)
                vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
            return vyrtest::PlayerFeet().z <= -10.2f;
        },
        "the walk to the door", 900);
    menu.Do(
        [vFocused, bToldNoTinderbox]
        {
            vyrtest::cGameHarness::PushKey(eKey_W, false);
            vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
            vyrtest::KeepFrame("start_way_at_the_door");
            std::string sSeen;
            for (const std::string& sName : *vFocused)
                sSeen += " " + sName;
            ASSERT_FALSE(vFocused->empty()) << "nothing came under the crosshair";
            EXPECT_EQ(vFocused->front(), "door_1") << "under the crosshair on the way:" << sSeen;
            for (const std::string& sName : *vFocused)
                EXPECT_NE(sName, "lamp_1") << "under the crosshair on the way:" << sSeen;
            EXPECT_FALSE(*bToldNoTinderbox);
        });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}
