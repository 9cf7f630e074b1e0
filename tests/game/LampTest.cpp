// The fixture lamp lit by the player with a tinderbox (the real mouse button): the count, the
// sanity gain, the ignite crosshair and "x <count>" focus text, the map light it drives, the
// photocell beside it that reports the light, and the refusal without tinderboxes.
#include <gtest/gtest.h>

#include "ItemRoom.h"
#include "PlayerTestWorld.h"
#include "scene/Light.h"
#include "scene/World.h"
#include "specialprops/Prop_Lamp.h"
#include "specialprops/Prop_Photocell.h"

using namespace vyr;
using vyrtest::cItemRoom;

TEST(Lamp, ThePlayerLightsItWithATinderboxAndThePhotocellBesideItReports)
{
    cItemRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cKazProp_Lamp* pLamp = static_cast<cKazProp_Lamp*>(cItemRoom::Prop("lamp_1"));
    cKazProp_Photocell* pCell = static_cast<cKazProp_Photocell*>(cItemRoom::Prop("cell_1"));
    iLight* pRoomLight = cItemRoom::Map()->GetWorld()->GetLight("room_light");
    ASSERT_NE(pLamp, nullptr);
    ASSERT_NE(pCell, nullptr);
    ASSERT_NE(pRoomLight, nullptr);
    // "Lit" false in the map.
    EXPECT_FALSE(pLamp->IsLit());
    EXPECT_FALSE(pLamp->GetEffectsActive());

    const cVector3f vLampHome = pLamp->mvBodies[0]->GetWorldPosition();
    eKazFocusCrosshair crossUnlit = eKazFocusCrosshair_Default, crossLit = eKazFocusCrosshair_Pick;
    std::string sFocusText, sFocusTextNone, sNoTinderMessage;
    float fSanityAfter = 0;
    int lTinderAfter = -1;
    bool bLitAfterClick = false, bLitWithout = true;
    int lCellLitFrame = 0, lCellUnlitFrame = 0;
    cColor roomLit(0, 0), roomUnlit(0, 0);
    game.mGame.Run(
        300,
        [&](int alFrame)
        {
            if (alFrame == 1)
            {
                vyrtest::StartPlayerInput();
                // Only the lamp moves the sanity.
                pPlayer->mbSanityDrainDisabled = true;
                pPlayer->SetSanity(50);
                pPlayer->mlTinderboxes = 1;
            }
            else if (alFrame == 20)
                cItemRoom::PutInFront("lamp_1");
            else if (alFrame == 26)
            {
                crossUnlit = pLamp->GetFocusCrosshair(pLamp->mvBodies[0], cVector3f(0, 0, 0));
                sFocusText = cString::To8Char(pPlayer->msFocusText);
                cItemRoom::Click(true);
            }
            else if (alFrame == 28)
                cItemRoom::Click(false);
            else if (alFrame == 32)
            {
                fSanityAfter = pPlayer->GetSanity();
                lTinderAfter = pPlayer->GetTinderboxes();
                bLitAfterClick = pLamp->IsLit();
                crossLit = pLamp->GetFocusCrosshair(pLamp->mvBodies[0], cVector3f(0, 0, 0));
                // Back beside the cell.
                pLamp->mvBodies[0]->SetPosition(vLampHome);
            }
            else if (alFrame == 150)
            {
                roomLit = pRoomLight->GetDiffuseColor();
                // As the script function or a connection would.
                pLamp->SetLit(false, false);
            }
            else if (alFrame == 200)
            {
                roomUnlit = pRoomLight->GetDiffuseColor();
                cItemRoom::PutInFront("lamp_1");
            }
            else if (alFrame == 206)
            {
                sFocusTextNone = cString::To8Char(pPlayer->msFocusText);
                cItemRoom::Click(true);
            }
            else if (alFrame == 208)
                cItemRoom::Click(false);
            else if (alFrame == 212)
            {
                bLitWithout = pLamp->IsLit();
                sNoTinderMessage = cItemRoom::Message();
            }
            const std::string sLog = game.mGame.LogText();
            if (lCellLitFrame == 0 && sLog.find("items_a: cell cell_1 1") != std::string::npos)
                lCellLitFrame = alFrame;
            if (lCellUnlitFrame == 0 && sLog.find("items_a: cell cell_1 -1") != std::string::npos)
                lCellUnlitFrame = alFrame;
            return true;
        });

    EXPECT_EQ(crossUnlit, eKazFocusCrosshair_Ignite);
    EXPECT_EQ(sFocusText, "x 1");
    EXPECT_TRUE(bLitAfterClick);
    EXPECT_EQ(crossLit, eKazFocusCrosshair_Default);
    EXPECT_EQ(lTinderAfter, 0);
    // Shipped gains 2 and 6; at sanity 50 a quarter of the way: 0.75 * 2 + 0.25 * 6.
    EXPECT_NEAR(fSanityAfter, 53, 0.01f);
    EXPECT_EQ(vyrtest::CountOf(game.mGame.LogText(), "items_a: lamp lamp_1 OnIgnite"), 1);

    // The cell saw the lamp once it was back beside it, and the dark once it went out.
    EXPECT_GT(lCellLitFrame, 32);
    EXPECT_LT(lCellLitFrame, 150);
    EXPECT_GT(lCellUnlitFrame, 150);
    EXPECT_LT(lCellUnlitFrame, 200);
    EXPECT_FALSE(pCell->mbLit);

    // The map light's own colour plus half the lamp's, without its specular part.
    EXPECT_NEAR(roomLit.r, 0.1f + 0.5f, 0.02f);
    EXPECT_NEAR(roomLit.g, 0.2f + 0.4f, 0.02f);
    EXPECT_NEAR(roomLit.b, 0.3f + 0.25f, 0.02f);
    EXPECT_NEAR(roomLit.a, 1, 0.02f);
    EXPECT_NEAR(roomUnlit.r, 0.1f, 0.02f);
    EXPECT_NEAR(roomUnlit.b, 0.3f, 0.02f);

    // No tinderbox left: the count in the focus text, a message, and the lamp stays out.
    EXPECT_EQ(sFocusTextNone, "x 0");
    EXPECT_FALSE(bLitWithout);
    EXPECT_EQ(sNoTinderMessage, "You have no tinderboxes left.");
    game.mGame.Shutdown();
}

TEST(Lamp, TheSanityGainRunsFromTheLeastAtFullSanityToTheMostAtNone)
{
    struct
    {
        float mfSanity, mfExpected;
    } vCases[] = {{100, 2}, {50, 3}, {0, 6}, {80, 2 * 0.96f + 6 * 0.04f}};
    for (const auto& c : vCases)
        EXPECT_NEAR(cKazProp_Lamp::SanityGain(c.mfSanity, 2, 6), c.mfExpected, 1e-4f) << c.mfSanity;
    // Both keys missing: nothing.
    EXPECT_EQ(cKazProp_Lamp::SanityGain(30, 0, 0), 0);
}
