// The game-flow script functions as a level script calls them: the current map's sky, fog,
// display name and check point, the deferred map change, and the world's lights.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/LoadScreenHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "scene/Light.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    ::testing::AssertionResult BootInTestA(cGameHarness& aGame)
    {
        // The result is handed back instead of asserted here, so the ASSERT_TRUE in each test can
        // stop that test and add the engine's own error message.
        return aGame.BootAtMap("test/game/", "test_a.map", "PlayerStart_A");
    }
} // namespace

// Every step runs a line of script and then reads the C++ object that the call should have
// changed: the world, the map, the player's death, the load screen handler, the map handler or the
// updater.
TEST(MapChangeScriptFuncs, SkyFogNameAndCheckPointOfTheCurrentMap)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    ASSERT_NE(pMap, nullptr);
    cWorld* pWorld = pMap->GetWorld();

    // One string may hold several statements, and their effects can be read as soon as RunScript
    // returns, with no frame run in between. The colour's channels all differ, so a swapped pair
    // would show.
    pMap->RunScript("SetSkyBoxActive(true); SetSkyBoxColor(0.1f, 0.2f, 0.3f, 1);"
                    "SetSkyBoxTexture(\"\");");
    EXPECT_TRUE(pWorld->GetSkyBoxActive());
    EXPECT_EQ(pWorld->GetSkyBoxColor(), cColor(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(pWorld->GetSkyBoxTexture(), nullptr);

    // Start 2, end 30 and exponent 1.5 are all different, so arguments passed on in the wrong
    // order would fail one of the checks below.
    pMap->RunScript("SetFogActive(true); SetFogColor(0.5f, 0.25f, 0, 1);"
                    "SetFogProperties(2, 30, 1.5f, true);");
    EXPECT_TRUE(pWorld->GetFogActive());
    EXPECT_EQ(pWorld->GetFogColor(), cColor(0.5f, 0.25f, 0, 1));
    EXPECT_FLOAT_EQ(pWorld->GetFogStart(), 2);
    EXPECT_FLOAT_EQ(pWorld->GetFogEnd(), 30);
    EXPECT_FLOAT_EQ(pWorld->GetFogFalloffExp(), 1.5f);
    EXPECT_TRUE(pWorld->GetFogCulling());

    // The five arguments part ways: name, start node and callback stay on the map, while the last
    // two go to the player's death object as hint category and entry.
    pMap->RunScript("SetMapDisplayNameEntry(\"Hall\");"
                    "CheckPoint(\"cp\", \"PlayerStart_Back\", \"OnCheckPoint\", \"Hints\", "
                    "\"Fall\");");
    EXPECT_EQ(pMap->msDisplayNameEntry, "Hall");
    EXPECT_EQ(pMap->msCheckPointName, "cp");
    EXPECT_EQ(pMap->msCheckPointStartPos, "PlayerStart_Back");
    EXPECT_EQ(pMap->msCheckPointCallback, "OnCheckPoint");
    // The check point's death hint is the player's death's.
    EXPECT_EQ(gpBase->mpPlayer->GetDeath()->msHintCategory, "Hints");
    EXPECT_EQ(gpBase->mpPlayer->GetDeath()->msHintEntry, "Fall");

    // The next load screens' text and picture.
    pMap->RunScript("SetupLoadScreen(\"LoadTexts\", \"Hall\", 3, \"hall.jpg\");");
    EXPECT_EQ(gpBase->mpLoadScreenHandler->msLoadTextCat, "LoadTexts");
    EXPECT_EQ(gpBase->mpLoadScreenHandler->msLoadTextEntry, "Hall");
    EXPECT_EQ(gpBase->mpLoadScreenHandler->mlTextRandomNum, 3);
    EXPECT_EQ(gpBase->mpLoadScreenHandler->msLoadTextImage, "hall.jpg");

    // The change is only asked for: the map stays until the fade has run.
    pMap->RunScript("ChangeMap(\"test_b\", \"PlayerStart_B\", \"\", \"\");");
    // No frame is run after the call, so the request can be seen while it still waits. The start
    // node is already stored with it.
    EXPECT_TRUE(gpBase->mpMapHandler->GetMapChangePending());
    EXPECT_EQ(gpBase->mpMapHandler->GetCurrentMap(), pMap);
    EXPECT_EQ(gpBase->mpMapHandler->GetMapChangeStartPos(), "PlayerStart_B");

    // The demo has an end screen and no credits.
    pMap->RunScript("StartCredits(\"\", false, \"\", \"\", 0);");
    // The credits call is checked first, while the updater is still in its Default container.
    // After StartDemoEnd, which switches at once, this check could no longer hold.
    EXPECT_EQ(gpBase->mpEngine->GetUpdater()->GetCurrentContainerName(), "Default");
    pMap->RunScript("StartDemoEnd();");
    EXPECT_EQ(gpBase->mpEngine->GetUpdater()->GetCurrentContainerName(), "DemoEnd");
    game.Shutdown();
}

TEST(MapChangeScriptFuncs, LightsByNameAndTheirMissingMessage)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    ASSERT_NE(pMap, nullptr);
    // The light is made here and not taken from the map file, so its colour, radius, flicker and
    // visibility are all known before the script touches them.
    iLight* pLight = pMap->GetWorld()->CreateLightPoint("lamp", "", false);
    ASSERT_NE(pLight, nullptr);
    pLight->SetDiffuseColor(cColor(0.25f, 0.5f, 0.75f, 1));
    pLight->SetRadius(6);
    pLight->SetFlickerActive(true);
    // Flicker on and light hidden are the opposite of what FadeLightTo should leave behind, so
    // both checks after the call prove a change.
    pLight->SetVisible(false);

    // Every value below 0 keeps the light's own; flicker goes off, the light shows.
    pMap->RunScript("FadeLightTo(\"lamp\", -1, -1, -1, -1, -1, 2);");
    EXPECT_FALSE(pLight->GetFlickerActive());
    EXPECT_TRUE(pLight->GetVisible());
    // The light counts as fading even though its targets equal its present values.
    EXPECT_TRUE(pLight->IsFading());
    EXPECT_EQ(pLight->GetDestColor(), cColor(0.25f, 0.5f, 0.75f, 1));
    EXPECT_FLOAT_EQ(pLight->GetDestRadius(), 6);
    // Each channel is decided by itself. Red 1 is taken, green -1 keeps 0.5, blue 0 is not below 0
    // and so is taken, and alpha -1 keeps 1, which gives (1, 0.5, 0, 1). The radius goes to 3.
    pMap->RunScript("FadeLightTo(\"lamp\", 1, -1, 0, -1, 3, 1);");
    EXPECT_EQ(pLight->GetDestColor(), cColor(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(pLight->GetDestRadius(), 3);

    // The fade left the light visible and without flicker, so each setter has to turn its value
    // round to pass.
    pMap->RunScript("SetLightVisible(\"lamp\", false); SetLightFlickerActive(\"lamp\", true);");
    EXPECT_FALSE(pLight->GetVisible());
    EXPECT_TRUE(pLight->GetFlickerActive());

    for (const char* sCall :
         {"SetLightVisible(\"nolamp\", true);", "FadeLightTo(\"nolamp\", 1, 1, 1, 1, 2, 1);",
          "SetLightFlickerActive(\"nolamp\", false);"})
    {
        SCOPED_TRACE(sCall);
        // All three calls log the same message. Searching only the text added after this point
        // keeps the first call's message from answering for the other two.
        const size_t lBefore = game.LogText().size();
        pMap->RunScript(sCall);
        EXPECT_NE(game.LogText().substr(lBefore).find("Could not find light 'nolamp'"),
                  std::string::npos);
    }
    game.Shutdown();
}

// A check point's callback becomes call text later: a name that is not an identifier is refused
// and the check point set before stays.
TEST(MapChangeScriptFuncs, ACheckPointWithABadCallbackNameIsRefused)
{
    cGameHarness game;
    ASSERT_TRUE(BootInTestA(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    ASSERT_NE(pMap, nullptr);
    // A valid check point goes first, so there is one that the refused call could overwrite.
    pMap->RunScript("CheckPoint(\"cp\", \"PlayerStart_A\", \"OnCheckPoint\", \"\", \"\");");
    // With an argument list put behind it, this callback name would read as two calls. The check
    // point name differs too, so the checks below show that the call is refused as a whole and not
    // just its callback.
    pMap->RunScript("CheckPoint(\"bad\", \"PlayerStart_B\", \"On(); Quit\", \"\", \"\");");
    EXPECT_EQ(pMap->msCheckPointName, "cp");
    EXPECT_EQ(pMap->msCheckPointCallback, "OnCheckPoint");
    EXPECT_NE(game.LogText().find("WARNING: CheckPoint: 'On(); Quit' is not a script function "
                                  "name; ignored\n"),
              std::string::npos)
        << game.LogText();
    game.Shutdown();
}
