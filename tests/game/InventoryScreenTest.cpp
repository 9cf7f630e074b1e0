// The inventory page opened and closed with the inventory key over the item fixture map, at
// 4:3 and at 16:9: the items in their slots with a stack count, the health and sanity meters
// showing the picture of their quarter, the oil gauge filled to the lamp's oil, the captured
// game view processed behind them; closing frees the captured view. While the page is open a
// voice line waits, and it goes on when the page closes. An empty lamp holds the gauge still,
// and the tinderbox count stands under its icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "InventoryPageRoom.h"
#include "PlayerTestWorld.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/ScreenEffects.h"
#include "control/InputHandler.h"
#include "sound/Sound.h"
#include "sound/SoundChannel.h"
#include "sound/SoundHandler.h"

using namespace vyr;
using vyrtest::cFrame;
using vyrtest::cGameHarness;
using vyrtest::cInventoryPage;
using vyrtest::cMenuDriver;

namespace
{
    struct cRgb
    {
        float r = 0, g = 0, b = 0;
    };

    // The mean colour of a square of 5 x 5 pixels.
    cRgb Mean(const cFrame& aFrame, int alX, int alY)
    {
        cRgb sum;
        for (int y = alY - 2; y <= alY + 2; ++y)
            for (int x = alX - 2; x <= alX + 2; ++x)
            {
                const unsigned char* p = aFrame.At(x, y);
                sum.r += p[0] / 25.0f;
                sum.g += p[1] / 25.0f;
                sum.b += p[2] / 25.0f;
            }
        return sum;
    }

    std::string Str(const cRgb& c)
    {
        return "(" + std::to_string((int)c.r) + ", " + std::to_string((int)c.g) + ", " +
               std::to_string((int)c.b) + ")";
    }

    // Pixels whose every channel is above 200 in a rectangle of the page: text drawn white.
    int WhitePixels(const cFrame& aFrame, float afX0, float afY0, float afX1, float afY1)
    {
        int x0, y0, x1, y1, lCount = 0;
        cInventoryPage::PagePixel(afX0, afY0, x0, y0);
        cInventoryPage::PagePixel(afX1, afY1, x1, y1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const unsigned char* p = aFrame.At(x, y);
                if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                    ++lCount;
            }
        return lCount;
    }

    // The mean brightness of the page's empty bottom-left corner.
    float CornerBrightness(const cFrame& aFrame)
    {
        int x, y;
        cInventoryPage::PagePixel(40, 540, x, y);
        return aFrame.Brightness(x, y, 20);
    }
} // namespace

TEST(InventoryScreen, ItemsMetersAndGaugeShowOverTheProcessedGameViewAtBothAspects)
{
    struct cSize
    {
        int w, h;
    };
    for (const cSize& size : {cSize{800, 600}, cSize{1024, 576}})
    {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        cInventoryPage page;
        ASSERT_TRUE(page.Boot(size.w, size.h)) << page.Game().LogText();
        ASSERT_NE(cInventoryPage::Screen()->GetEffectProgram(), nullptr) << page.Game().LogText();
        ASSERT_NE(cInventoryPage::Give("red_stone", eKazItemType_Puzzle, "red"), nullptr);
        cInventoryPage::Give("green_stone", eKazItemType_Puzzle, "green");
        cInventoryPage::Give("potion", eKazItemType_Health, "blue", 20, "inv_potion");
        cInventoryPage::Give("potion", eKazItemType_Health, "blue", 20, "inv_potion");
        cKazPlayer* pPlayer = gpBase->mpPlayer;

        float fBefore = -1, fAfter = -1;
        cMenuDriver steps;
        steps.Do(
            [&]
            {
                vyrtest::StartPlayerInput();
                // The map's own fade from black is not waited for.
                gpBase->mpEffectHandler->GetFade()->FadeIn(0);
                cInventoryPage::LightUpTheView();
                int x, y;
                cInventoryPage::PagePixel(30, 590, x, y);
                cInventoryPage::MoveTo(x, y);
            });
        steps.Wait(10);
        steps.Do([&] { fBefore = CornerBrightness(cGameHarness::ReadFrame()); });
        steps.Key(eKey_Tab);
        steps.Do(
            [&]
            {
                EXPECT_EQ(cInventoryPage::Container(), "Inventory");
                EXPECT_NE(cInventoryPage::Screen()->GetScreenTexture(), nullptr);
                EXPECT_NE(cInventoryPage::Screen()->GetScreenBlurTexture(), nullptr);
                // Values set once the page is open, as a potion drunk there would.
                pPlayer->SetHealth(80);
                pPlayer->SetSanity(30);
                pPlayer->SetLampOil(50);
            });
        steps.WaitUntil(cInventoryPage::FullyOpen, "the page's fade-in", 120);
        steps.Wait(2);
        steps.Do(
            [&]
            {
                const cFrame frame = cGameHarness::ReadFrame();
                cKazInventoryScreen* pScreen = cInventoryPage::Screen();
                int x, y;
                cInventoryPage::SlotPixel(0, x, y);
                const cRgb red = Mean(frame, x, y);
                EXPECT_TRUE(red.r > 180 && red.g < 80 && red.b < 80) << Str(red);
                cInventoryPage::SlotPixel(1, x, y);
                const cRgb green = Mean(frame, x, y);
                EXPECT_TRUE(green.g > 170 && green.r < 80 && green.b < 100) << Str(green);
                cInventoryPage::SlotPixel(2, x, y);
                const cRgb blue = Mean(frame, x, y);
                EXPECT_TRUE(blue.b > 180 && blue.r < 80) << Str(blue);
                cInventoryPage::SlotPixel(3, x, y);
                const cRgb empty = Mean(frame, x, y);
                EXPECT_LT(empty.r + empty.g + empty.b, 150) << Str(empty);
                // "x2" at the stacked potion's top-right corner, none at the single stones.
                const cVector3f vPotion =
                    cInventoryPage::Inv()->mvSlots[2]->GetWidget()->GetGlobalPosition();
                const cVector3f vStone =
                    cInventoryPage::Inv()->mvSlots[1]->GetWidget()->GetGlobalPosition();
                EXPECT_GT(
                    WhitePixels(frame, vPotion.x + 36, vPotion.y, vPotion.x + 70, vPotion.y + 22),
                    4);
                EXPECT_EQ(WhitePixels(frame, vStone.x + 36, vStone.y, vStone.x + 70, vStone.y + 22),
                          0);

                // Health 80: the top quarter's picture; sanity 30: the second quarter's.
                cInventoryPage::WidgetPixel(pScreen->mpHealthWidget, x, y);
                const cRgb health = Mean(frame, x, y);
                EXPECT_TRUE(health.r > 220 && health.g > 40 && health.g < 110) << Str(health);
                cInventoryPage::WidgetPixel(pScreen->mpSanityWidget, x, y);
                const cRgb sanity = Mean(frame, x, y);
                EXPECT_TRUE(sanity.b > 120 && sanity.b < 200 && sanity.r < 60) << Str(sanity);

                // Half the oil: the gauge's lower half is liquid, its upper half the dark tube.
                const cVector3f& vOil = pScreen->Layout().mvOilCenter;
                cInventoryPage::PagePixel(vOil.x, vOil.y + 30, x, y);
                const cRgb liquid = Mean(frame, x, y);
                EXPECT_TRUE(liquid.r > 150 && liquid.g > 100 && liquid.b < 120) << Str(liquid);
                cInventoryPage::PagePixel(vOil.x, vOil.y - 30, x, y);
                const cRgb tube = Mean(frame, x, y);
                EXPECT_LT(tube.r + tube.g + tube.b, 120) << Str(tube);

                fAfter = CornerBrightness(frame);
            });
        steps.Key(eKey_Tab);
        steps.WaitUntil([] { return cInventoryPage::Container() == "Default"; }, "closing", 120);
        steps.Do(
            []
            {
                EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game);
                EXPECT_EQ(cInventoryPage::Screen()->GetScreenTexture(), nullptr);
                EXPECT_EQ(cInventoryPage::Screen()->GetScreenBlurTexture(), nullptr);
                EXPECT_FALSE(cInventoryPage::Screen()->GetGuiSet()->IsActive());
            });
        ASSERT_TRUE(steps.Run(page.Game(), 400));
        // The processed view is darker than the game view it was taken from.
        EXPECT_GT(fBefore, 10);
        EXPECT_LT(fAfter, fBefore * 0.7f) << "before " << fBefore << " after " << fAfter;
        page.Game().Shutdown();
    }
}

TEST(InventoryScreen, AVoiceLineWaitsWhileThePageIsOpen)
{
    cInventoryPage page;
    page.AddVoiceFile();
    ASSERT_TRUE(page.Boot()) << page.Game().LogText();
    cKazEffect_PlayVoice* pVoices = gpBase->mpEffectHandler->GetPlayVoice();
    cSoundHandler* pSound = gpBase->mpEngine->GetSound()->GetSoundHandler();
    auto Playing = [pVoices, pSound]
    {
        return pVoices->mpVoiceSound &&
               pSound->IsValid(pVoices->mpVoiceSound, pVoices->mlVoiceSoundId);
    };
    auto Paused = [pVoices, Playing]
    { return Playing() && pVoices->mpVoiceSound->GetChannel()->GetPaused(); };
    cMenuDriver steps;
    steps.Do(
        [&]
        {
            vyrtest::StartPlayerInput();
            pVoices->AddVoice("inventory_test_voice.ogg", "", "", "", false, cVector3f(0, 0, 0), 0,
                              0);
        });
    steps.WaitUntil(Playing, "the voice line", 60);
    steps.Do([&] { EXPECT_FALSE(Paused()); });
    steps.Key(eKey_Tab);
    steps.WaitUntil(cInventoryPage::FullyOpen, "the page's fade-in", 120);
    steps.Wait(30);
    steps.Do([&] { EXPECT_TRUE(Paused()); });
    steps.Key(eKey_Tab);
    steps.WaitUntil([] { return cInventoryPage::Container() == "Default"; }, "closing", 120);
    steps.Do(
        [&]
        {
            ASSERT_TRUE(Playing());
            EXPECT_FALSE(Paused());
        });
    ASSERT_TRUE(steps.Run(page.Game(), 400));
    page.Game().Shutdown();
}

// The oil gauge with an empty lamp: the liquid is clipped away, the surface's clock and the
// bubbles stand still; with oil they move, rising from where they started.
TEST(InventoryScreen, TheOilGaugeStandsStillWhileTheLampIsEmpty)
{
    cInventoryPage page;
    ASSERT_TRUE(page.Boot()) << page.Game().LogText();
    cKazInventoryDraw& draw = cInventoryPage::Screen()->Draw();
    cVector3f vStart[3];
    cMenuDriver steps;
    steps.Do(
        [&]
        {
            vyrtest::StartPlayerInput();
            gpBase->mpPlayer->SetLampOil(0);
        });
    steps.Key(eKey_Tab);
    steps.WaitUntil(cInventoryPage::FullyOpen, "the page's fade-in", 120);
    steps.Do(
        [&]
        {
            EXPECT_FLOAT_EQ(draw.mfOilTime, 0);
            for (int j = 0; j < 3; ++j)
                vStart[j] = draw.mvOilBubblePos[j];
            // No liquid: the gauge's lower part is the dark tube.
            const cFrame frame = cGameHarness::ReadFrame();
            const cVector3f& vOil = cInventoryPage::Screen()->Layout().mvOilCenter;
            int x, y;
            cInventoryPage::PagePixel(vOil.x, vOil.y + 40, x, y);
            EXPECT_LT(frame.Brightness(x, y, 2), 60);
            gpBase->mpPlayer->SetLampOil(100);
        });
    steps.Wait(10);
    steps.Do(
        [&]
        {
            EXPECT_GT(draw.mfOilTime, 0.1f);
            for (int j = 0; j < 3; ++j)
            {
                EXPECT_LT(draw.mvOilBubblePos[j].y, vStart[j].y);
                EXPECT_FLOAT_EQ(draw.mvOilBubblePos[j].x, vStart[j].x);
            }
        });
    ASSERT_TRUE(steps.Run(page.Game(), 300));
    page.Game().Shutdown();
}

// The tinderbox count stands under its icon, in the band its frame leaves there: what changes
// on the page when the count does lies below the icon's picture and above the frame's foot,
// never over the picture.
TEST(InventoryScreen, TheTinderboxCountStandsUnderItsIcon)
{
    cInventoryPage page;
    ASSERT_TRUE(page.Boot()) << page.Game().LogText();
    auto pBefore = std::make_shared<cFrame>();
    cMenuDriver steps;
    steps.Do(
        []
        {
            vyrtest::StartPlayerInput();
            gpBase->mpPlayer->mlTinderboxes = 0;
        });
    steps.Key(eKey_Tab);
    steps.WaitUntil(cInventoryPage::FullyOpen, "the page's fade-in", 120);
    steps.Wait(3);
    steps.Do(
        [pBefore]
        {
            *pBefore = cGameHarness::ReadFrame();
            gpBase->mpPlayer->mlTinderboxes = 12;
        });
    steps.Wait(3);
    steps.Do(
        [pBefore]
        {
            const cFrame after = cGameHarness::ReadFrame();
            EXPECT_TRUE(
                after.SavePpm(std::string(VYR_TEST_BINARY_DIR) + "/inventory_tinderboxes.ppm"));
            cKazInventoryScreen* pScreen = cInventoryPage::Screen();
            iWidget* pIcon = pScreen->mpTinderboxWidget;
            const cVector3f vIcon = pIcon->GetGlobalPosition();
            int lX0, lY0, lX1, lY1, lFoot, lUnused;
            cInventoryPage::PagePixel(vIcon.x, vIcon.y, lX0, lY0);
            cInventoryPage::PagePixel(vIcon.x + pIcon->GetSize().x, vIcon.y + pIcon->GetSize().y,
                                      lX1, lY1);
            cInventoryPage::PagePixel(
                0, vIcon.y + pIcon->GetSize().y + pScreen->Layout().mTinderboxesFrame.mvVPadding.y,
                lUnused, lFoot);
            int lChanged = 0, lOverIcon = 0, lOutOfBand = 0;
            for (int y = std::max(0, lY0 - 40); y < std::min(after.mlH, lFoot + 40); ++y)
                for (int x = std::max(0, lX0 - 40); x < std::min(after.mlW, lX1 + 40); ++x)
                {
                    const unsigned char* a = after.At(x, y);
                    const unsigned char* b = pBefore->At(x, y);
                    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 60)
                        continue;
                    ++lChanged;
                    lOverIcon += x >= lX0 && x < lX1 && y >= lY0 && y < lY1 ? 1 : 0;
                    lOutOfBand += y < lY1 || y > lFoot ? 1 : 0;
                }
            EXPECT_GT(lChanged, 20) << "the count is not seen to change";
            EXPECT_EQ(lOverIcon, 0) << "the count is drawn over its icon";
            EXPECT_EQ(lOutOfBand, 0) << "the count leaves the band under the icon";
        });
    ASSERT_TRUE(steps.Run(page.Game(), 300));
    page.Game().Shutdown();
}
