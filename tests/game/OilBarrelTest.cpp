// The fixture oil barrel used by the player (the real mouse button): its content is fixed by the
// first look from the lantern's and the carried oil, a refill and then the empty barrel; and the
// refill's arithmetic and messages over a table of lantern and barrel amounts.
#include <gtest/gtest.h>

#include "ItemRoom.h"
#include "PlayerTestWorld.h"
#include "specialprops/Prop_OilBarrel.h"

using namespace vyr;
using vyrtest::cItemRoom;

// The callback acts at chosen frame numbers, and the frames between them give the game time to
// take in the focus and each press and release. What it reads goes into locals that are compared
// after the run.
TEST(OilBarrel, TheFirstLookFixesTheContentAndARefillTakesIt)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazProp_OilBarrel* pBarrel = static_cast<cKazProp_OilBarrel*>(cItemRoom::Prop("barrel_1"));
    ASSERT_NE(pBarrel, nullptr);
    EXPECT_EQ(pBarrel->msFillSound, "fixture_item_fill.snt");
    EXPECT_FALSE(pBarrel->mbAmountCalculated);

    std::string sFocus, sRefill, sEmpty;
    // The barrel's amount starts at -1, so the later check against 0 cannot pass if frame 32 is
    // not reached.
    float fOilAfter = 0, fBarrelAfter = -1;
    game.mGame.Run(80,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                       {
                           vyrtest::StartPlayerInput();
                           pPlayer->SetLampOil(40);
                           for (const char* sName : {"oil_a", "oil_b"})
                               gpBase->mpInventory->AddItem(sName, eKazItemType_LampOil, "oil",
                                                            "fixture_item.tga", 25, "", "");
                       }
                       else if (alFrame == 20)
                           cItemRoom::PutInFront("barrel_1");
                       else if (alFrame == 26)
                       {
                           sFocus = cString::To8Char(pPlayer->msFocusText);
                           // Used up after the look: the content stays.
                           pPlayer->SetLampOil(35);
                           // With 35 in the lantern and 50 carried the stock is now 85, which
                           // would give a barrel of 25 if it were worked out again. The 55
                           // expected below is 35 + 20, so it shows that the first look's amount
                           // was kept.
                           cItemRoom::Click(true);
                       }
                       else if (alFrame == 28)
                           cItemRoom::Click(false);
                       else if (alFrame == 32)
                       {
                           // The results of the refill are read before the second press, whose
                           // message takes the place of this one.
                           fOilAfter = pPlayer->GetLampOil();
                           fBarrelAfter = pBarrel->mfOilAmount;
                           sRefill = cItemRoom::Message();
                           cItemRoom::Click(true);
                       }
                       else if (alFrame == 34)
                           cItemRoom::Click(false);
                       else if (alFrame == 38)
                           sEmpty = cItemRoom::Message();
                       return true;
                   });
    // Stock 40 + 2 x 25 = 90: a barrel of 20, a quarter.
    EXPECT_EQ(sFocus, "Barrel, a quarter full");
    EXPECT_FLOAT_EQ(fOilAfter, 55);
    EXPECT_FLOAT_EQ(fBarrelAfter, 0);
    EXPECT_EQ(sRefill, "A little oil taken.");
    EXPECT_EQ(sEmpty, "The barrel is empty.");
    // The carried oil was not touched.
    EXPECT_EQ(gpBase->mpInventory->GetItemFromSubType("oil")->mlCount, 2);
    game.mGame.Shutdown();
}

TEST(OilBarrel, RefillsOverATableOfLanternAndBarrelAmounts)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazProp_OilBarrel* pBarrel = static_cast<cKazProp_OilBarrel*>(cItemRoom::Prop("barrel_1"));
    ASSERT_NE(pBarrel, nullptr);

    // The content from the stock: always 10 more than what is missing, 10 to 100.
    const float vStock[][2] = {{0, 100}, {10, 100}, {50, 60}, {90, 20}, {100, 10}, {130, 10}};
    // The ends show the limits: a stock of 0 would give 110 and is cut to 100, and 130 would give
    // -20 and is raised to 10.
    for (const auto& s : vStock)
        EXPECT_FLOAT_EQ(cKazProp_OilBarrel::OilAmountForStock(s[0]), s[1]) << s[0];

    // The lantern holds 100. From 95 it takes 5, so 10.5 leaves 5.5, while 5.7 would leave 0.7 and
    // becomes 0. Missing 1 is enough for a refill, missing 0.5 is refused. Unless the lantern ends
    // full, the message goes by the amount taken.
    struct
    {
        float mfLantern, mfBarrel;
        bool mbResult;
        float mfLanternAfter, mfBarrelAfter;
        const char* msMessage;
    } vCases[] = {
        {95, 10.5f, true, 100, 5.5f, "The lantern is filled up."},
        // A remainder below 1 empties the barrel.
        {95, 5.7f, true, 100, 0, "The lantern is filled up."},
        {99, 20, true, 100, 19, "The lantern is filled up."},
        {99.5f, 20, false, 99.5f, 20, "The lantern is full."},
        {10, 30, true, 40, 0, "Some oil taken."},
        {0, 60, true, 60, 0, "Much oil taken."},
        {0, 80, true, 80, 0, "Plenty of oil taken."},
        {50, 0, false, 50, 0, "The barrel is empty."},
    };
    for (const auto& c : vCases)
    {
        pPlayer->SetLampOil(c.mfLantern);
        // Marks the content as worked out, so the refill uses the table's amount and not one from
        // the stock.
        pBarrel->mbAmountCalculated = true;
        pBarrel->mfOilAmount = c.mfBarrel;
        // A placeholder replaces the last row's text. Neighbouring rows expect the same message,
        // so a leftover could otherwise pass.
        gpBase->mpMessageHandler->SetMessage(L"-", 0);
        EXPECT_EQ(pBarrel->OnInteract(pBarrel->mvBodies[0], cVector3f(0, 0, 0)), c.mbResult)
            << c.mfLantern << " " << c.mfBarrel;
        EXPECT_NEAR(pPlayer->GetLampOil(), c.mfLanternAfter, 1e-4f) << c.mfLantern;
        EXPECT_NEAR(pBarrel->mfOilAmount, c.mfBarrelAfter, 1e-4f) << c.mfLantern;
        // No frames run in this test, so the message handler is updated by hand before its text is
        // read.
        gpBase->mpMessageHandler->Update(0.01f);
        EXPECT_EQ(cItemRoom::Message(), c.msMessage) << c.mfLantern << " " << c.mfBarrel;
    }
    game.mGame.Shutdown();
}
