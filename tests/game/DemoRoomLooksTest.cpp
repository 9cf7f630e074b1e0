// What a player sees standing at each room's start of the demo, looking north: a ceiling over
// them (the top third of the frame is not the sky box) and textured surfaces (no large lit
// stretch of the frame is one flat colour, as a surface without its texture shows); in the
// crypt, the glow of the way on round the wall that hides its door. The frames are kept as
// demo_playthrough/looks_<start>.ppm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "DemoRoute.h"
#include "map/MapHandler.h"
#include "scene/Light.h"
#include "scene/World.h"

namespace
{
    // The sky box's colour on screen (the map's 0.05 0.05 0.07).
    const int kSky[3] = {13, 13, 18};

    float SkyShareOfTopThird(const vyrtest::cFrame& aFrame)
    {
        int lSky = 0, lAll = 0;
        // The frame's rows run from the top of the screen.
        for (int y = 0; y < aFrame.mlH / 3; ++y)
            for (int x = 0; x < aFrame.mlW; ++x, ++lAll)
            {
                const unsigned char* p = aFrame.At(x, y);
                bool bSky = true;
                for (int c = 0; c < 3; ++c)
                    bSky = bSky && std::abs(p[c] - kSky[c]) <= 3;
                lSky += bSky ? 1 : 0;
            }
        return lAll ? static_cast<float>(lSky) / lAll : 1.0f;
    }

    // Of the 16 x 16 pixel blocks bright enough to be lit surface, the share whose brightness
    // spans no more than two levels: flat colour, where a texture would show its grain.
    float FlatShareOfLitBlocks(const vyrtest::cFrame& aFrame, int& alLit)
    {
        const int kBlock = 16;
        int lFlat = 0;
        alLit = 0;
        for (int by = 0; by + kBlock <= aFrame.mlH; by += kBlock)
            for (int bx = 0; bx + kBlock <= aFrame.mlW; bx += kBlock)
            {
                int lMin = 255, lMax = 0, lSum = 0;
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x)
                    {
                        const unsigned char* p = aFrame.At(x, y);
                        const int v = (p[0] + p[1] + p[2]) / 3;
                        lMin = std::min(lMin, v);
                        lMax = std::max(lMax, v);
                        lSum += v;
                    }
                if (lSum / (kBlock * kBlock) < 12)
                    continue;
                ++alLit;
                lFlat += lMax - lMin <= 2 ? 1 : 0;
            }
        return alLit ? static_cast<float>(lFlat) / alLit : 1.0f;
    }
} // namespace

class DemoRoomLooks : public ::testing::TestWithParam<const char*>
{
};

TEST_P(DemoRoomLooks, TheRoomHasACeilingAndTexturedSurfaces)
{
    const std::string sStart = GetParam();
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin(sStart));
    route.menu.Wait(30);
    route.menu.Do(
        [sStart]
        {
            const vyrtest::cFrame frame = vyrtest::cGameHarness::ReadFrame();
            vyrtest::KeepFrame("looks_" + sStart);
            EXPECT_LT(SkyShareOfTopThird(frame), 0.1f) << "the sky shows above " << sStart;
            int lLit = 0;
            const float fFlat = FlatShareOfLitBlocks(frame, lLit);
            EXPECT_GT(lLit, 100) << "too little of the room is lit at " << sStart;
            EXPECT_LT(fFlat, 0.2f)
                << "flat colour over " << fFlat << " of what is lit at " << sStart;
        });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryStart, DemoRoomLooks,
                         ::testing::Values("PlayerStartArea_1", "DemoStart_Hall", "DemoStart_Crypt",
                                           "DemoStart_Study"),
                         [](const ::testing::TestParamInfo<const char*>& aInfo)
                         { return std::string(aInfo.param); });

// The crypt's door stands behind a screen wall; from the crypt's entrance its warm light shows
// round the screen's ends and over the floor before it: a fair stretch of the view changes,
// warmer than the crypt's cold light, when that light is put out.
TEST(DemoRoomLooks, TheCryptsWayOnGlowsFromItsEntrance)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("DemoStart_Crypt"));
    route.menu.Wait(30);
    vyrtest::CompareWithout(
        route.menu, "looks_crypt_way_on",
        [](bool abShow)
        {
            vyr::iLight* pLight =
                gpBase->mpMapHandler->GetCurrentMap()->GetWorld()->GetLight("crypt_door_light");
            ASSERT_NE(pLight, nullptr);
            pLight->SetVisible(abShow);
        },
        [](const vyrtest::cFrame& aShown, const vyrtest::cFrame& aHidden)
        {
            const vyrtest::cSilhouette glow =
                vyrtest::Silhouette(aShown, aHidden, 0, 0, aShown.mlW, aShown.mlH, 15);
            EXPECT_GT(glow.mlCount, aShown.mlW * aShown.mlH / 40)
                << "the way on's light is hardly seen from the entrance";
            EXPECT_GT(glow.mvMean[0], 1.2f * glow.mvMean[2]) << "a warm light";
        });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}
