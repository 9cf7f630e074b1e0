// What a hit shows in the booted game: the whole view flashes red and the flash is gone a
// quarter second later; the hit's blood splashes stay, slide and stretch downwards as they
// fade, and are gone two and a half seconds after the hit. The splash images are numbered
// files, read up to the first number that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HudView.h"
#include "PlayerHelperRoom.h"
#include "player/PlayerHelpers.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    // A lamp over the player: darkness would bring hints and effects of its own.
    const char* kLamp = "<PointLight Name=\"lamp\" ID=\"10\" WorldPos=\"0 1.5 0\" "
                        "Rotation=\"0 0 0\" Scale=\"1 1 1\" DiffuseColor=\"1 1 1 1\" "
                        "Radius=\"8\" />\n";

    // A small opaque red TGA, bottom-left origin.
    std::string RedTga(int alW, int alH)
    {
        std::string sData(18, '\0');
        sData[2] = 2;
        sData[12] = static_cast<char>(alW);
        sData[14] = static_cast<char>(alH);
        sData[16] = 32;
        sData[17] = 8;
        for (int i = 0; i < alW * alH; ++i)
            sData += std::string("\x00\x00\xff\xff", 4);
        return sData;
    }

    // What a frame shows of red: the share of pixels clearly red (red at least alLevel and
    // both other channels under a third of it) and the lowest such row, from the top.
    struct cRed
    {
        float mfShare = 0;
        int mlLowestRow = -1;
    };
    cRed RedIn(const vyrtest::cFrame& aFrame, int alLevel)
    {
        cRed red;
        long lCount = 0;
        for (int y = 0; y < aFrame.mlH; ++y)
            for (int x = 0; x < aFrame.mlW; ++x)
            {
                const unsigned char* p = aFrame.At(x, y);
                if (p[0] >= alLevel && p[1] * 3 < p[0] && p[2] * 3 < p[0])
                {
                    ++lCount;
                    red.mlLowestRow = std::max(red.mlLowestRow, y);
                }
            }
        red.mfShare = static_cast<float>(lCount) / (aFrame.mlW * aFrame.mlH);
        return red;
    }

    class HurtFeedbackTest : public vyrtest::PlayerHelperRoom
    {
    protected:
        vyrtest::cHudView mView;
    };
} // namespace

TEST_F(HurtFeedbackTest, AHitFlashesRedAndLeavesSplashesThatSlideDownAndFade)
{
    Enter(kLamp);
    const int kHit = 10;
    // Frames after the hit, and what they show.
    struct cShot
    {
        int mlAfter;
        const char* mpWhen;
        cRed mRed;
        float mfFlashRed = 0;
    } shots[] = {{-1, "before the hit", {}, 0},      {1, "as it lands", {}, 0},
                 {11, "the flash fading", {}, 0},    {18, "the flash gone", {}, 0},
                 {40, "splashes not moving", {}, 0}, {100, "splashes moved", {}, 0},
                 {160, "splashes gone", {}, 0}};
    size_t lSplashesAfterTwoHits = 0;
    Play(kHit + 161,
         [&](int alFrame)
         {
             if (alFrame == 1)
                 mView.Show();
             for (cShot& shot : shots)
                 if (alFrame == kHit + shot.mlAfter)
                 {
                     const vyrtest::cFrame frame = cGameHarness::ReadFrame();
                     // Faint red: the flash's own level at a third of its strength.
                     shot.mfFlashRed = RedIn(frame, 15).mfShare;
                     shot.mRed = RedIn(frame, 8);
                 }
             if (alFrame == kHit)
                 gpBase->mpPlayer->GiveDamage(10, 1, eKazDamageType_BloodSplat, false, false);
             return true;
         });
    // Two hits in one step give a pair of splashes each.
    cKazPlayerHudEffect* pEffect = gpBase->mpPlayer->GetHudEffect();
    pEffect->Reset();
    gpBase->mpPlayer->GiveDamage(5, 1, eKazDamageType_Claws, false, false);
    gpBase->mpPlayer->GiveDamage(5, 1, eKazDamageType_Slash, false, false);
    lSplashesAfterTwoHits = pEffect->GetSplashes().size();

    const cShot &before = shots[0], &lands = shots[1], &fading = shots[2], &gone = shots[3];
    const cShot &still = shots[4], &moved = shots[5], &over = shots[6];
    EXPECT_EQ(before.mRed.mfShare, 0);
    // (0.6, 0, 0) at half strength over the whole view.
    EXPECT_GT(lands.mfFlashRed, 0.97f);
    EXPECT_GT(fading.mfFlashRed, 0.9f);
    // What is left red is the splash pair, a small part of the view.
    EXPECT_GT(gone.mRed.mfShare, 0.002f);
    EXPECT_LT(gone.mRed.mfShare, 0.1f);
    EXPECT_GT(still.mRed.mfShare, 0.002f);
    // Between 0.5 s and 1.5 s after the hit the strong copy slides 6 and stretches 16 units a
    // second once faded below 0.8, so its lowest red row moves down.
    const vyrtest::cFrame frame = cGameHarness::ReadFrame();
    const float fUnit = frame.mlH / 600.0f;
    EXPECT_GT(moved.mRed.mlLowestRow, still.mRed.mlLowestRow + static_cast<int>(8 * fUnit))
        << still.mRed.mlLowestRow << " -> " << moved.mRed.mlLowestRow;
    EXPECT_EQ(over.mRed.mfShare, 0);
    EXPECT_EQ(lSplashesAfterTwoHits, 4u);
    for (eKazDamageType type :
         {eKazDamageType_BloodSplat, eKazDamageType_Claws, eKazDamageType_Slash})
        EXPECT_EQ(pEffect->GetDamageData(type).mvImages.size(), 3u) << type;
}

// Numbering stops at the first missing file; a file that is there but no image is skipped.
TEST_F(HurtFeedbackTest, SplashImagesAreReadUpToTheFirstMissingNumber)
{
    const std::string sRed = RedTga(4, 4);
    for (const char* pName : {"damage_gaps0", "damage_gaps1", "damage_gaps3", "damage_nozero1",
                              "damage_nozero2", "damage_broken1"})
        mGame.Write(std::string("testmaps/graphics/hud/") + pName + ".tga", sRed);
    mGame.Write("testmaps/graphics/hud/damage_broken0.tga", "not an image at all");
    Enter("");
    cKazPlayerHudEffect* pEffect = gpBase->mpPlayer->GetHudEffect();
    struct cCase
    {
        const char* mpName;
        size_t mlImages;
    } const cases[] = {{"gaps", 2}, {"nozero", 0}, {"broken", 1}, {"none_at_all", 0}};
    for (const cCase& c : cases)
    {
        cKazPlayerDamageData data;
        pEffect->LoadDamageData(&data, c.mpName);
        EXPECT_EQ(data.mvImages.size(), c.mlImages) << c.mpName;
        for (cGuiGfxElement* pImage : data.mvImages)
            EXPECT_NE(pImage, nullptr) << c.mpName;
    }
}
