// The photocell's glow between its limits, and its hysteresis over measurements of the fixture
// cell under a lamp switched on and off.
#include <gtest/gtest.h>

#include "ItemRoom.h"
#include "specialprops/Prop_Lamp.h"
#include "specialprops/Prop_Photocell.h"

using namespace vyr;
using vyrtest::cItemRoom;

TEST(Photocell, TheGlowFollowsTheLevelBetweenTheLimits)
{
    struct
    {
        float mfLevel, mfOff, mfOn, mfCurrent, mfExpected;
    } vCases[] = {
        {0.4f, 0.3f, 0.5f, 0, 0.5f},
        {0.2f, 0.3f, 0.5f, 1, 0},
        {0.9f, 0.3f, 0.5f, 0, 1},
        // Equal limits: a step, and a level on the limit keeps the glow.
        {0.1f, 0, 0, 0, 1},
        {0, 0, 0, 0.3f, 0.3f},
        {0.2f, 0.5f, 0.5f, 1, 0},
    };
    for (const auto& c : vCases)
        EXPECT_FLOAT_EQ(cKazProp_Photocell::GlowTarget(c.mfLevel, c.mfOff, c.mfOn, c.mfCurrent),
                        c.mfExpected)
            << c.mfLevel << " " << c.mfOff << " " << c.mfOn;
}

TEST(Photocell, ItMeasuresThirtyTimesASecondAndSendsEachChangeOnce)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazProp_Photocell* pCell = static_cast<cKazProp_Photocell*>(cItemRoom::Prop("cell_1"));
    cKazProp_Lamp* pLamp = static_cast<cKazProp_Lamp*>(cItemRoom::Prop("lamp_1"));
    ASSERT_NE(pCell, nullptr);
    ASSERT_NE(pLamp, nullptr);
    EXPECT_FLOAT_EQ(pCell->mfLightLevelOnLimit, 0.3f);
    EXPECT_FLOAT_EQ(pCell->mfLightLevelOffLimit, 0.1f);

    // Two short steps measure on the second; the count starts over.
    pCell->mfLightLevelCheckCount = 0;
    pCell->UpdateLightLevel(0.02f);
    EXPECT_FLOAT_EQ(pCell->mfLightLevelCheckCount, 0.02f);
    pCell->UpdateLightLevel(0.02f);
    EXPECT_FLOAT_EQ(pCell->mfLightLevelCheckCount, 0);
    EXPECT_FALSE(pCell->mbLit);

    const size_t lStart = game.mGame.LogText().size();
    pLamp->SetLit(true, false);
    for (int i = 0; i < 3; ++i)
        pCell->UpdateLightLevel(0.05f);
    EXPECT_TRUE(pCell->mbLit);
    EXPECT_GT(pCell->mfLightLevel, 0.3f);
    pLamp->SetLit(false, false);
    for (int i = 0; i < 3; ++i)
        pCell->UpdateLightLevel(0.05f);
    EXPECT_FALSE(pCell->mbLit);
    const std::string sLog = game.mGame.LogText().substr(lStart);
    EXPECT_EQ(vyrtest::CountOf(sLog, "items_a: cell cell_1 1\n"), 1) << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "items_a: cell cell_1 -1\n"), 1) << sLog;

    // Saved and restored, the state comes back without a change being sent.
    cKazProp_Photocell_SaveData data;
    pCell->mfLightLevelCheckCount = 0.01f;
    pCell->SaveToSaveData(&data);
    EXPECT_FALSE(data.mbLit);
    EXPECT_FLOAT_EQ(data.mfLightLevelCheckCount, 0.01f);
    EXPECT_FLOAT_EQ(data.mfLightLevelOnLimit, 0.3f);
    data.mbLit = true;
    pCell->LoadFromSaveData(&data);
    EXPECT_TRUE(pCell->mbLit);
    game.mGame.Shutdown();
}
