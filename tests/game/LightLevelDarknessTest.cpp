// Light level and darkness in the booted game: the levels are sampled twice a second; standing
// in the dark drains sanity at a rate that grows over ten seconds and shows the darkness hint;
// a light on the player, or the lit lantern, keeps sanity where it is.
#include <gtest/gtest.h>

#include <set>

#include "PlayerHelperRoom.h"
#include "core/ItemTypeEnum.h"
#include "hud/HintHandler.h"
#include "inventory/Inventory.h"
#include "player/PlayerHelpers.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    const char* kLamp = "<PointLight Name=\"lamp\" ID=\"10\" WorldPos=\"0 1.5 0\" "
                        "Rotation=\"0 0 0\" Scale=\"1 1 1\" DiffuseColor=\"1 1 1 1\" "
                        "Radius=\"8\" />\n";

    class LightLevelDarknessTest : public vyrtest::PlayerHelperRoom
    {
    protected:
        // Sanity lost over three seconds of standing still (from frame 40, after the first
        // samples), with the levels seen each frame.
        float SanityLostIn3s(bool abLantern)
        {
            float fStart = 0, fEnd = 0;
            Play(230,
                 [&](int alFrame)
                 {
                     cKazPlayerLightLevel* pLevel = gpBase->mpPlayer->GetLightLevel();
                     if (alFrame == 2 && abLantern)
                     {
                         gpBase->mpInventory->AddItem("lantern", eKazItemType_Lantern, "",
                                                      "item_lantern.tga", 0, "", "");
                         cGameHarness::PushKey(eKey_F, true);
                     }
                     else if (alFrame == 3 && abLantern)
                         cGameHarness::PushKey(eKey_F, false);
                     else if (alFrame == 40)
                         fStart = gpBase->mpPlayer->GetSanity();
                     else if (alFrame == 220)
                         fEnd = gpBase->mpPlayer->GetSanity();
                     mvExtLevels.push_back(pLevel->GetExtLightLevel());
                     mvNormalLevels.push_back(pLevel->GetNormalLightLevel());
                     return true;
                 });
            return fStart - fEnd;
        }

        std::vector<float> mvExtLevels;
        std::vector<float> mvNormalLevels;
    };
} // namespace

// In the dark the darkness amount grows by 0.1 a second and the loss per second is
// SanityLossPerSecond (1) times it: from frame 40 to 220 about 0.05 * (t1^2 - t0^2).
TEST_F(LightLevelDarknessTest, DarknessDrainsSanityAtTheGrowingRateAndGivesItsHint)
{
    Enter("");
    const float fLost = SanityLostIn3s(false);
    const float fT0 = 39.0f / 60, fT1 = 219.0f / 60;
    EXPECT_NEAR(fLost, 0.05f * (fT1 * fT1 - fT0 * fT0), 0.03f);
    EXPECT_TRUE(gpBase->mpPlayer->GetInDarkness()->InDarkness());
    EXPECT_TRUE(gpBase->mpHintHandler->Remove("DarknessDecrease"));
    // The ambient light came on in the dark.
    EXPECT_TRUE(gpBase->mpPlayer->GetInDarkness()->mbAmbientLightOn);
}

// Under a lamp both levels are well above the darkness limit and sanity stays; the levels
// change only at the half-second samples (the first at once).
TEST_F(LightLevelDarknessTest, ALightOnThePlayerKeepsSanityAndLevelsChangeTwiceASecond)
{
    Enter(kLamp);
    EXPECT_FLOAT_EQ(SanityLostIn3s(false), 0);
    EXPECT_FALSE(gpBase->mpPlayer->GetInDarkness()->InDarkness());
    EXPECT_GT(mvNormalLevels.back(), 0.5f);
    EXPECT_GE(mvExtLevels.back(), mvNormalLevels.back());
    // Frames whose level differs from the frame before: at most one per 30 frames.
    int lChanges = 0;
    for (size_t i = 1; i < mvNormalLevels.size(); ++i)
        lChanges += mvNormalLevels[i] != mvNormalLevels[i - 1] ? 1 : 0;
    EXPECT_LE(lChanges, static_cast<int>(mvNormalLevels.size() / 30) + 1);
}

// The lit lantern counts as light: in the dark map nothing drains.
TEST_F(LightLevelDarknessTest, TheLitLanternKeepsThePlayerOutOfDarkness)
{
    Enter("");
    EXPECT_FLOAT_EQ(SanityLostIn3s(true), 0);
    EXPECT_GE(mvExtLevels.back(), 1);
}
