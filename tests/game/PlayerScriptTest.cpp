// The player's script functions called from a fixture map's script: each one's effect on the
// player, the log lines of bad arguments, and the two that need a current map refusing with a
// warning without one.
#include <gtest/gtest.h>

#include "MapTestFixture.h"
#include "core/ItemTypeEnum.h"
#include "inventory/Inventory.h"
#include "map/Map.h"
#include "math/Math.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerViewHelpers.h"
#include "script/ScriptHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::MapTest;

namespace
{
    // Far lies off the origin on x and z, so the teleport check cannot pass for a player still
    // standing at Start.
    const char* kStarts = "<Area Name=\"Start\" ID=\"1\" AreaType=\"PlayerStart\" "
                          "WorldPos=\"0 0 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n"
                          "<Area Name=\"Far\" ID=\"2\" AreaType=\"PlayerStart\" "
                          "WorldPos=\"5 2 -3\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";

    // Meters runs into the limits on purpose: health goes 40 + 10 = 50, then a non-lethal hit of
    // 200 stops at 10; oil goes 30 - 50 = -20 and is held at 0; the boost lifts sanity from 60 to
    // 80. Its Print runs only if the script getters return exactly these values, so the log line
    // tests the getters too.
    const char* kScript =
        "void Meters()\n"
        "{\n"
        "    SetPlayerHealth(40);\n"
        "    AddPlayerHealth(10);\n"
        "    GivePlayerDamage(200, \"Claws\", false, false);\n"
        "    SetPlayerSanity(60);\n"
        "    GiveSanityBoost();\n"
        "    SetPlayerLampOil(30);\n"
        "    AddPlayerLampOil(-50);\n"
        "    if (GetPlayerHealth() == 10 && GetPlayerSanity() == 80 && GetPlayerLampOil() == 0)\n"
        "        Print(\"meters ok\\n\");\n"
        "}\n"
        "void Switches()\n"
        "{\n"
        "    SetPlayerMoveSpeedMul(0.5);\n"
        "    SetPlayerRunSpeedMul(0.25);\n"
        "    SetPlayerLookSpeedMul(2);\n"
        "    SetPlayerJumpDisabled(true);\n"
        "    SetPlayerCrouchDisabled(true);\n"
        "    ShowPlayerCrossHairIcons(false);\n"
        "    SetSanityDrainDisabled(true);\n"
        "    SetPlayerCrouching(true);\n"
        "    FadePlayerFOVMulTo(0.5, 2);\n"
        "    FadePlayerAspectMulTo(0.8, 1);\n"
        "    FadePlayerRollTo(90, 1, 45);\n"
        "    MovePlayerHeadPos(0, 1, 0, 2, 0.1);\n"
        "    SetLanternActive(true, false);\n"
        "    SetDeathHint(\"Hints\", \"DeathByFall\");\n"
        "    DisableDeathStartSound();\n"
        "    SetLanternLitCallback(\"OnLit\");\n"
        "    AddPlayerBodyForce(0, 600, 0, false);\n"
        "}\n"
        "void Teleport() { TeleportPlayer(\"Far\"); TeleportPlayer(\"Nowhere\"); }\n"
        "void LookAtNothing() { StartPlayerLookAt(\"nothing\", 1, 10, \"\"); }\n"
        "void Lantern() { SetLanternDisabled(true); SetLanternActive(true, false);\n"
        "    if (!GetLanternActive()) Print(\"lantern out\\n\"); }\n";
} // namespace

TEST_F(MapTest, PlayerScriptFunctionsChangeThePlayerAndTellBadArguments)
{
    AddMap("player/player.map", kStarts, kScript);
    BootGame();
    cKazMap* pMap = LoadMap("player.map");
    // Everything below goes through RunScript, so the test stops here if the map came up without
    // its script.
    ASSERT_NE(pMap->GetScript(), nullptr);
    // TeleportPlayer and SetLanternLitCallback act on the current map and refuse without one.
    MakeCurrent(pMap);
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    pPlayer->Reset();
    pPlayer->CreateWorldEntities(pMap);
    pPlayer->OnMapEnter(pMap);
    ASSERT_NE(pPlayer->GetCharacterBody(), nullptr);
    // Throws away what booting and loading logged, so the later read holds only lines from the
    // script calls.
    NewLog();

    pMap->RunScript("Meters()");
    EXPECT_FLOAT_EQ(pPlayer->GetHealth(), 10);
    EXPECT_FLOAT_EQ(pPlayer->GetSanity(), 80);
    EXPECT_FLOAT_EQ(pPlayer->GetLampOil(), 0);
    EXPECT_EQ(pPlayer->GetHudEffect()->GetSplashes().size(), 2u);

    // The lantern lights only with its item and some oil.
    gpBase->mpInventory->AddItem("lantern", eKazItemType_Lantern, "", "item_lantern.tga", 0, "",
                                 "");
    // Meters left the oil at 0, which would keep SetLanternActive in Switches from lighting the
    // lantern.
    pPlayer->SetLampOil(10);
    pMap->RunScript("Switches()");
    EXPECT_FLOAT_EQ(pPlayer->mfScriptMoveSpeedMul, 0.5f);
    EXPECT_FLOAT_EQ(pPlayer->mfScriptRunSpeedMul, 0.25f);
    EXPECT_FLOAT_EQ(pPlayer->mfLookSpeedMul, 2);
    EXPECT_TRUE(pPlayer->mbJumpDisabled && pPlayer->mbCrouchDisabled);
    EXPECT_FALSE(pPlayer->mbScriptShowFocusIconAndCrossHair);
    EXPECT_TRUE(pPlayer->mbSanityDrainDisabled);
    // Switches disables crouching before it calls SetPlayerCrouching(true), so this also shows
    // that the script call works in spite of the disable.
    EXPECT_TRUE(static_cast<cKazMoveState_Normal*>(pPlayer->GetMoveStateData(eKazMoveState_Normal))
                    ->mbCrouching);
    // No update runs after the script, so the fades have only stored their targets; the goals are
    // checked, not the current values.
    EXPECT_FLOAT_EQ(pPlayer->mfFOVMulGoal, 0.5f);
    EXPECT_FLOAT_EQ(pPlayer->mfAspectMulGoal, 0.8f);
    // The script gives roll angle and speed in degrees while the player keeps radians: 90 becomes
    // about 1.571 and 45 about 0.785.
    EXPECT_FLOAT_EQ(pPlayer->mfRollGoal, cMath::ToRad(90));
    EXPECT_FLOAT_EQ(pPlayer->mfRollMaxSpeed, cMath::ToRad(45));
    EXPECT_TRUE(pPlayer->mvHeadPosAdds[eKazHeadPosAdd_Script].mbMoving);
    EXPECT_EQ(pPlayer->mvHeadPosAdds[eKazHeadPosAdd_Script].mvMoveGoal, cVector3f(0, 1, 0));
    EXPECT_TRUE(pPlayer->GetLantern()->IsActive());
    EXPECT_EQ(pPlayer->GetDeath()->msHintEntry, "DeathByFall");
    EXPECT_TRUE(pPlayer->GetDeath()->mbDisableStartSound);
    EXPECT_EQ(pMap->msLanternLitCallback, "OnLit");
    EXPECT_EQ(pPlayer->GetCharacterBody()->GetForce(), cVector3f(0, 600, 0));

    // The second call in Teleport names a start that does not exist; it must log that and leave
    // the player at Far.
    pMap->RunScript("Teleport()");
    EXPECT_NEAR(pPlayer->GetCharacterBody()->GetFeetPosition().x, 5, 0.01f);
    EXPECT_NEAR(pPlayer->GetCharacterBody()->GetFeetPosition().z, -3, 0.01f);

    pMap->RunScript("LookAtNothing()");
    EXPECT_FALSE(pPlayer->GetLookAt()->IsActive());
    // The lantern is still lit from Switches, so "lantern out" is printed only if disabling puts
    // it out and the following SetLanternActive(true) is refused.
    pMap->RunScript("Lantern()");
    const std::string sLog = NewLog();
    EXPECT_NE(sLog.find("meters ok"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Start pos 'Nowhere' could not be found!"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("nothing"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("lantern out"), std::string::npos) << sLog;

    // Teardown mirrors the setup in reverse: leave the map, destroy the player's entities in it,
    // then clear the current map.
    pPlayer->OnMapLeave(pMap);
    pPlayer->DestroyWorldEntities(pMap);
    MakeCurrent(nullptr);
}

// Without a current map the two that need one say so and change nothing.
TEST_F(MapTest, TeleportAndLanternCallbackWithoutAMapWarnAndDoNothing)
{
    AddMap("player/player.map", kStarts, kScript);
    BootGame();
    cKazMap* pMap = LoadMap("player.map");
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    pPlayer->Reset();
    pPlayer->CreateWorldEntities(pMap);
    pPlayer->OnMapEnter(pMap);
    const cVector3f vFeet = pPlayer->GetCharacterBody()->GetFeetPosition();
    // The map stays loaded and the player's body stays in it, so a change made by mistake would
    // still show in the checks below.
    MakeCurrent(nullptr);
    NewLog();

    // Far exists in the loaded map, so only the lack of a current map can cause the refusal.
    cKazScriptHandler::TeleportPlayer("Far");
    cKazScriptHandler::SetLanternLitCallback("OnLit");
    const std::string sLog = NewLog();
    EXPECT_EQ(pPlayer->GetCharacterBody()->GetFeetPosition(), vFeet);
    EXPECT_EQ(pMap->msLanternLitCallback, "");
    EXPECT_NE(sLog.find("TeleportPlayer 'Far': no map is current"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("SetLanternLitCallback 'OnLit': no map is current"), std::string::npos)
        << sLog;

    pPlayer->OnMapLeave(pMap);
    pPlayer->DestroyWorldEntities(pMap);
}
