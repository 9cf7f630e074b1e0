// What a new player meets walking straight on from the start, the view as the start left it:
// the crosshair passes between the lantern and the tinderbox and first rests on the locked door
// at the cellar's north end; the lamp that cannot be lit without a tinderbox is never under it,
// and a click ahead all the way says nothing of tinderboxes. Walking up to the lantern or the
// tinderbox instead, the player is stopped by what it hangs from while it is still seen whole
// and within reach (the frames are kept as demo_playthrough/walked_up_to_<item>.ppm).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DemoRoute.h"
#include "hud/MessageHandler.h"
#include "player/Player.h"
#include "scene/Camera.h"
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

namespace
{
    struct cHungItem
    {
        const char* msName;
        vyr::cVector3f mvAt;
    };

    class DemoWalkUpTo : public ::testing::TestWithParam<cHungItem>
    {
    };
} // namespace

// Walking up to the item with it kept under the crosshair, as a player does, the player stops
// at what it stands on: the item is then within reach, under the crosshair, and drawn whole in
// the middle of the view, not passed, walked into or cut by the camera.
TEST_P(DemoWalkUpTo, TheItemStaysInViewAndInReach)
{
    const cHungItem item = GetParam();
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin());
    vyrtest::cMenuDriver& menu = route.menu;
    vyrtest::LookAt(menu, route.mouse, item.mvAt);
    menu.Do([] { vyrtest::cGameHarness::PushKey(eKey_W, true); });
    // On until the player has come no nearer for a third of a second.
    auto vWalk = std::make_shared<std::pair<float, int>>(1e9f, 0);
    vyrtest::cMouseHand& mouse = route.mouse;
    menu.WaitUntil(
        [item, vWalk, &mouse]
        {
            float fYaw = 0, fPitch = 0;
            vyrtest::AnglesTo(item.mvAt, fYaw, fPitch);
            cCamera* pCamera = gpBase->mpPlayer->GetCamera();
            const int lDX =
                static_cast<int>(std::lround(-vyrtest::WrapAngle(fYaw - pCamera->GetYaw()) * 400));
            const int lDY = static_cast<int>(std::lround(-(fPitch - pCamera->GetPitch()) * 300));
            mouse.Move(std::max(-40, std::min(40, lDX)), std::max(-40, std::min(40, lDY)));
            const cVector3f vEye = pCamera->GetPosition();
            const float fAcross = std::hypot(item.mvAt.x - vEye.x, item.mvAt.z - vEye.z);
            if (fAcross < vWalk->first - 0.005f)
                *vWalk = {fAcross, 0};
            return ++vWalk->second >= 20;
        },
        "the player to stop", 400);
    menu.Do([] { vyrtest::cGameHarness::PushKey(eKey_W, false); });
    menu.Wait(20);
    vyrtest::LookAt(menu, route.mouse, item.mvAt);
    menu.Do(
        [item]
        {
            const cVector3f vEye = gpBase->mpPlayer->GetCamera()->GetPosition();
            const float fAcross = std::hypot(item.mvAt.x - vEye.x, item.mvAt.z - vEye.z);
            EXPECT_LT(fAcross, 0.6f) << "the player did not come up to " << item.msName;
            EXPECT_GT(fAcross, 0.25f) << "the player walked into " << item.msName;
            ::iKazEntity* pFocus = gpBase->mpPlayer->mpEntityInFocus;
            EXPECT_EQ(pFocus ? pFocus->GetName() : std::string("nothing"), item.msName)
                << "under the crosshair, within reach";
        });
    vyrtest::CompareWithout(
        menu, std::string("walked_up_to_") + item.msName, vyrtest::ShowEntity(item.msName),
        [item](const vyrtest::cFrame& aShown, const vyrtest::cFrame& aHidden)
        {
            const int w = aShown.mlW, h = aShown.mlH;
            const vyrtest::cSilhouette seen = vyrtest::Silhouette(aShown, aHidden, 0, 0, w, h);
            EXPECT_GE(seen.mlCount, 4000) << item.msName << " is not seen up close";
            // Whole: clear of the frame's edges, round the crosshair.
            EXPECT_GT(seen.mlX0, 0) << item.msName;
            EXPECT_LT(seen.mlX1, w) << item.msName;
            EXPECT_GT(seen.mlY0, 0) << item.msName;
            EXPECT_LT(seen.mlY1, h) << item.msName;
            EXPECT_TRUE(seen.mlX0 < w / 2 && w / 2 < seen.mlX1) << item.msName;
        });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(HungItems, DemoWalkUpTo,
                         ::testing::Values(cHungItem{"lantern_1", cVector3f(0.45f, 2.05f, -1.7f)},
                                           cHungItem{"tinderbox_1",
                                                     cVector3f(-0.45f, 2.05f, -1.7f)}),
                         [](const ::testing::TestParamInfo<cHungItem>& aInfo)
                         { return std::string(aInfo.param.msName); });
