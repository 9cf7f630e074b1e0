// The demo played as a new player plays it, with real keys and clicks only: the intro screens,
// a new profile, Start Game into the demo's cellar, the walk north to its end area, the
// end-of-demo screen and Exit. Nothing may be logged as an error on the way, no frame of the
// walk may be black, and what the player sees at each step is kept beside the test binary
// (demo_playthrough/*.ppm) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <filesystem>
#include <sstream>
#include <string>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "core/InputHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetLabel.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "menu/DemoEnd.h"
#include "menu/MainMenu.h"
#include "menu/PreMenu.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "inventory/Inventory.h"
#include "player/PlayerHelper_Lantern.h"
#include "specialprops/Prop_Lamp.h"
#include "system/String.h"

#include <SDL.h>

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{

    // Keeps what the player sees, named by the step.
    void KeepFrame(const std::string& asStep)
    {
        const std::filesystem::path dir =
            std::filesystem::path(VYR_TEST_BINARY_DIR) / "demo_playthrough";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(cGameHarness::ReadFrame().SavePpm((dir / (asStep + ".ppm")).string()))
            << asStep;
    }

    // The lines of the log that report an error.
    std::string ErrorLines(const std::string& asLog)
    {
        std::istringstream in(asLog);
        std::string sLine, sErrors;
        while (std::getline(in, sLine))
            if (sLine.find("ERROR") != std::string::npos)
                sErrors += sLine + "\n";
        return sErrors;
    }

    cVector3f PlayerFeet()
    {
        iCharacterBody* pBody = gpBase->mpPlayer->GetCharacterBody();
        return pBody ? pBody->GetPosition() : cVector3f(0, 0, 0);
    }

    // Holds a key until the player is where the test wants, then lets go and waits for the
    // body to come to rest.
    void HoldKeyUntil(cMenuDriver& aMenu, eKey aKey, std::function<bool()> aThere,
                      const std::string& asWhere)
    {
        aMenu.Do([aKey] { cGameHarness::PushKey(aKey, true); });
        aMenu.WaitUntil(aThere, asWhere, 600);
        aMenu.Do([aKey] { cGameHarness::PushKey(aKey, false); });
        aMenu.Wait(30);
    }

    // Walks north until the feet are afZ or further.
    void WalkNorthTo(cMenuDriver& aMenu, float afZ, const std::string& asWhere)
    {
        HoldKeyUntil(
            aMenu, eKey_W, [afZ] { return PlayerFeet().z <= afZ; }, asWhere);
    }

    // Interact on what the crosshair is on: the left button at the middle of the screen.
    void ClickAhead(cMenuDriver& aMenu)
    {
        aMenu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
        aMenu.Wait(3);
        aMenu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300); });
        aMenu.Wait(10);
    }

    cKazProp_Lamp* Lamp()
    {
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        return pMap ? dynamic_cast<cKazProp_Lamp*>(
                          pMap->GetEntityByName("lamp_1", eKazEntityType_LastEnum, -1))
                    : nullptr;
    }
} // namespace

TEST(DemoPlaythrough, FromTheIntroScreensThroughTheCellarToTheEndOfTheDemo)
{
    cGameHarness game;
    game.SetConfigKey("config/main_init.cfg", "StartMap", "File", "demo_cellar.map");
    game.SetConfigKey("config/main_init.cfg", "StartMap", "Folder", "maps/demo/");
    game.SetConfigKey("config/main_init.cfg", "StartMap", "Pos", "PlayerStartArea_1");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_EQ(cMenuDriver::Container(), "PreMenu");

    cMenuDriver menu;
    // The intro screens end in the brightness section, which waits for Continue.
    menu.WaitUntil(
        []
        {
            cKazPreMenu* pPre = gpBase->mpPreMenu;
            return pPre->GetState() == eKazPreMenuState_Show &&
                   pPre->GetCurrentSection() == pPre->GetSectionNum() - 1;
        },
        "the brightness section");
    menu.Do([] { KeepFrame("01_brightness"); });
    menu.Click([] { return (iWidget*)gpBase->mpPreMenu->GetContinueButton(); }, "Continue");
    menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the main menu");
    menu.MakeAndChooseProfile("Tester");
    menu.Do([] { KeepFrame("02_main_menu"); });

    menu.Click([] { return (iWidget*)cMenuDriver::TopMenuLabel("Start Game"); }, "Start Game");
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Yes"); }, "Yes");
    menu.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game");
    menu.Do(
        []
        {
            cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
            ASSERT_NE(pMap, nullptr);
            EXPECT_EQ(pMap->GetFileName(), "maps/demo/demo_cellar.map");
            EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game);
        });
    // Let the fade-in end before looking.
    menu.Wait(90);
    cVector3f vStart(0, 0, 0);
    menu.Do(
        [&vStart]
        {
            vStart = PlayerFeet();
            EXPECT_NEAR(vStart.x, 0, 0.5f);
            EXPECT_NEAR(vStart.z, 0, 0.5f);
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            EXPECT_GT(frame.ShareAbove(30), 0.2f) << "the lit cellar is seen";
            KeepFrame("03_cellar_start");
        });

    // The lantern hangs ahead at eye height: walk up to it, take it, light it.
    WalkNorthTo(menu, -1.2f, "the lantern");
    ClickAhead(menu);
    menu.Do(
        []
        {
            EXPECT_NE(gpBase->mpInventory->GetItem("lantern_1"), nullptr) << "the lantern taken";
            KeepFrame("04_lantern_taken");
        });
    menu.Key(eKey_F);
    menu.WaitUntil([] { return gpBase->mpPlayer->GetLantern()->IsActive(); }, "the lantern lit",
                   60);

    // The tinderbox next, then the lamp beyond it, lit with the tinderbox.
    int lTinderboxes = 0;
    menu.Do([&lTinderboxes] { lTinderboxes = gpBase->mpPlayer->GetTinderboxes(); });
    WalkNorthTo(menu, -3.2f, "the tinderbox");
    ClickAhead(menu);
    menu.Do([&lTinderboxes]
            { EXPECT_EQ(gpBase->mpPlayer->GetTinderboxes(), lTinderboxes + 1) << "one more"; });
    WalkNorthTo(menu, -5.7f, "the lamp");
    menu.Do(
        []
        {
            ASSERT_NE(Lamp(), nullptr);
            EXPECT_FALSE(Lamp()->IsLit());
        });
    ClickAhead(menu);
    menu.WaitUntil([] { return Lamp() && Lamp()->IsLit(); }, "the lamp lit", 120);
    menu.Do(
        [&lTinderboxes]
        {
            EXPECT_EQ(gpBase->mpPlayer->GetTinderboxes(), lTinderboxes) << "the one used";
            KeepFrame("05_lamp_lit");
        });
    // A step to the right, round the lamp.
    HoldKeyUntil(
        menu, eKey_D, [] { return PlayerFeet().x >= 1.2f; }, "beside the lamp");

    // Forward until the end area starts the end-of-demo screen; every frame of the walk
    // shows the cellar.
    float fDarkest = 1;
    int lWalkFrames = 0;
    menu.Do([] { cGameHarness::PushKey(eKey_W, true); });
    menu.WaitUntil(
        [&fDarkest, &lWalkFrames]
        {
            if (cMenuDriver::Container() == "DemoEnd")
                return true;
            ++lWalkFrames;
            const cVector3f vFeet = PlayerFeet();
            EXPECT_TRUE(std::isfinite(vFeet.x) && std::isfinite(vFeet.y) && std::isfinite(vFeet.z));
            if (lWalkFrames % 20 == 0)
                fDarkest = std::min(fDarkest, cGameHarness::ReadFrame().ShareAbove(30));
            if (lWalkFrames == 60)
                KeepFrame("06_cellar_walk");
            return false;
        },
        "the end of the demo", 1500);
    menu.Do(
        [&vStart, &fDarkest]
        {
            cGameHarness::PushKey(eKey_W, false);
            EXPECT_LT(PlayerFeet().z, vStart.z - 9) << "walked north through the cellar";
            EXPECT_TRUE(gpBase->mpPlayer->GetLantern()->IsActive()) << "still lit";
            EXPECT_GT(fDarkest, 0.1f) << "no dark frame on the way";
            EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_DemoEnd);
        });
    menu.WaitUntil([] { return gpBase->mpDemoEnd->GetFadeAlpha() <= 0; }, "the end screen", 300);
    menu.Do([] { KeepFrame("07_demo_end"); });
    menu.Click([] { return (iWidget*)gpBase->mpDemoEnd->GetExitLabel(); }, "Exit");
    menu.Wait(1000);
    EXPECT_FALSE(menu.Run(game, 4000, false)) << "Exit ends the main loop";

    const std::string sLog = game.LogText();
    EXPECT_NE(sLog.find("demo_cellar: OnStart"), std::string::npos);
    EXPECT_NE(sLog.find("demo_cellar: the end of the demo"), std::string::npos);
    EXPECT_EQ(ErrorLines(sLog), "");
}
