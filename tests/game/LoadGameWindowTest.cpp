// The load-game window on fixture saves: listed newest first by their dates, OK with nothing
// chosen asks for a choice, Cancel in the question keeps the window, OK hands the chosen file
// to the save handler and the game takes over; and on real saves, one that cannot be loaded
// leaves the menu as it was and Continue passes over it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "MainMenuWindows.h"
#include "control/InputHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/GuiSet.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_LoadGame.h"
#include "save/SaveGameData.h"
#include "save/SaveHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::LoadGameWindow;
using vyrtest::LoadListRowHeight;
using vyrtest::LoadTheListsFirstSave;
using vyrtest::MainMenuPopUp;

namespace
{
    // The fixture files are no real saves: this handler says a save exists, takes any file
    // and records what it is asked to load.
    class RecSaveHandler : public cKazSaveHandler
    {
    public:
        bool SaveFileExists() override { return true; }
        vyr::tWString GetProperSaveName(const vyr::tWString& asFile) override
        {
            return L"save " + asFile;
        }
        tKazSaveRecord ReadSaveFile(const vyr::tWString&) override
        {
            return tKazSaveRecord(new cKazSaveGame_SaveData());
        }
        void LoadGameFromRecord(tKazSaveRecord, const vyr::tWString& asFile) override
        {
            mvLoaded.push_back(cString::To8Char(asFile));
        }
        std::vector<std::string> mvLoaded;
    };

} // namespace

namespace
{
    // A visible label of the main menu's set with this text: what a message box says.
    bool MenuShowsText(const tWString& asText)
    {
        for (iWidget* pWidget : gpBase->mpMainMenu->GetGuiSet()->GetWidgets())
            if (pWidget->GetType() == eWidgetType_Label && pWidget->IsVisible() &&
                pWidget->GetText() == asText)
                return true;
        return false;
    }

    bool Has(const cGameHarness& aGame, const std::string& asText)
    {
        return aGame.LogText().find(asText) != std::string::npos;
    }

    std::string Container()
    {
        return gpBase->mpEngine->GetUpdater()->GetCurrentContainerName();
    }

    bool AtMap(const char* asName)
    {
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        return pMap && pMap->msName == asName && Container() == "Default";
    }

    // Nothing of the menu moved: its container and input state, the window open and its list
    // with the same row chosen.
    void ExpectLoadWindowAsItWas(int alItems, int alSelected)
    {
        EXPECT_EQ(Container(), "MainMenu");
        EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_MainMenu);
        EXPECT_EQ(gpBase->mpMapHandler->GetCurrentMap(), nullptr);
        EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_LoadGame);
        EXPECT_FALSE(gpBase->mpMainMenu->GetTopMenuVisible());
        EXPECT_EQ(LoadGameWindow()->GetList()->GetItemNum(), alItems);
        EXPECT_EQ(LoadGameWindow()->GetList()->GetSelectedItem(), alSelected);
    }
} // namespace

TEST(LoadGameWindow, ListsSavesNewestFirstAndLoadsTheChosenOneAfterTheQuestion)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sProfile = game.UserFolder() + "Tester/";
    RecSaveHandler saves;
    cKazSaveHandler* pRealSaves = gpBase->mpSaveHandler;
    gpBase->mpSaveHandler = &saves;

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Do(
        [&]
        {
            namespace fs = std::filesystem;
            const auto tNow = fs::file_time_type::clock::now();
            const std::pair<const char*, int> vFiles[] = {{"cellar_2026-01-02.sav", 48},
                                                          {"hall_2026-01-04.SAV", 1},
                                                          {"attic_2026-01-03.sav", 10},
                                                          {"readme.txt", 0}};
            for (const auto& file : vFiles)
            {
                std::ofstream(sProfile + file.first) << "fixture";
                fs::last_write_time(sProfile + file.first, tNow - std::chrono::hours(file.second));
            }
            fs::create_directory(sProfile + "folder.sav");
        });
    menu.Click([] { return cMenuDriver::TopMenuLabel("Load Game"); }, "Load Game");
    menu.Do(
        []
        {
            ASSERT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_LoadGame);
            cWidgetListBox* pList = LoadGameWindow()->GetList();
            ASSERT_EQ(pList->GetItemNum(), 3);
            EXPECT_EQ(pList->GetItemText(0), L"save hall_2026-01-04.SAV");
            EXPECT_EQ(pList->GetItemText(1), L"save attic_2026-01-03.sav");
            EXPECT_EQ(pList->GetItemText(2), L"save cellar_2026-01-02.sav");
            EXPECT_EQ(pList->GetSelectedItem(), -1);
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); },
               "OK with nothing chosen");
    menu.Do(
        [&]
        {
            EXPECT_TRUE(MainMenuPopUp());
            ASSERT_FALSE(cMenuDriver::Tr("LoadGame", "NoGame").empty());
            EXPECT_TRUE(MenuShowsText(cMenuDriver::Tr("LoadGame", "NoGame")));
            EXPECT_TRUE(saves.mvLoaded.empty());
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "the message's OK");
    menu.WaitUntil([] { return !MainMenuPopUp(); }, "the message to close");

    // The second row, then OK: the question; Cancel keeps the window and the choice.
    menu.ClickAt([] { return (iWidget*)LoadGameWindow()->GetList(); }, 40,
                 2 + LoadListRowHeight() * 1.5f, "the second save");
    menu.Do([] { EXPECT_EQ(LoadGameWindow()->GetList()->GetSelectedItem(), 1); });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "OK");
    menu.Do([] { EXPECT_TRUE(MainMenuPopUp()) << "the question"; });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); },
               "the question's Cancel");
    menu.Do(
        [&]
        {
            EXPECT_TRUE(saves.mvLoaded.empty());
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_LoadGame);
            EXPECT_EQ(LoadGameWindow()->GetList()->GetSelectedItem(), 1);
        });
    menu.WaitUntil([] { return !MainMenuPopUp(); }, "the question to close");
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "OK again");
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "the question's OK");
    menu.WaitUntil(
        [] { return gpBase->mpEngine->GetUpdater()->GetCurrentContainerName() == "Default"; },
        "the game");
    menu.Do(
        [&]
        {
            ASSERT_EQ(saves.mvLoaded.size(), 1u);
            EXPECT_EQ(saves.mvLoaded[0], sProfile + "attic_2026-01-03.sav");
            EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game);
        });
    EXPECT_TRUE(menu.Run(game, 2000));
    gpBase->mpSaveHandler = pRealSaves;
}

// A real save made by save and exit, then a newer one damaged: loading the damaged one says so
// and leaves the menu as it was; Continue passes over it to the good one; with every save
// damaged, Continue says so and the title menu comes back.
TEST(LoadGameWindow, ASaveThatCannotBeLoadedLeavesTheMenuAsItWasAndContinueTakesTheNext)
{
    cGameHarness game;
    game.SetStartMap("test/game/save/", "save_a.map", "PlayerStart_SaveA");
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sProfile = game.UserFolder() + "Tester/";
    const std::string sDamaged = "AutoSave_NULL_2099_1_1_0_0_0_0.sav";
    // Every save damaged, Continue names the newest, the one it tried first.
    const auto Failed = [&]
    {
        return cKazSaveHandler::LoadFailedText(
            gpBase->mpSaveHandler->GetProperSaveName(cString::To16Char(sDamaged)));
    };
    std::string sGood;

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.StartNewGame();
    menu.WaitUntil([] { return AtMap("save_a"); }, "the game", 900);
    menu.Wait(10);
    menu.SaveAndExitToTitle();
    menu.Do(
        [&]
        {
            // Cut in half.
            sGood = vyrtest::PlantNewerSave(sProfile, sDamaged,
                                            [](const std::string& asGood)
                                            { return asGood.substr(0, asGood.size() / 2); });
            ASSERT_FALSE(sGood.empty());
        });

    // The damaged save from the load window: the box, and the menu as it was.
    menu.Click([] { return cMenuDriver::TopMenuLabel("Load Game"); }, "Load Game");
    menu.Do([] { ASSERT_EQ(LoadGameWindow()->GetList()->GetItemNum(), 2); });
    LoadTheListsFirstSave(menu, "the damaged save");
    menu.Do(
        [&]
        {
            EXPECT_TRUE(MainMenuPopUp());
            EXPECT_TRUE(MenuShowsText(Failed())) << "the player is told";
            ExpectLoadWindowAsItWas(2, 0);
            EXPECT_TRUE(Has(game, "Could not load save file '" + sProfile + sDamaged));
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "the message's OK");
    menu.WaitUntil([] { return !MainMenuPopUp(); }, "the message to close");
    menu.Wait(5);
    menu.Do([] { ExpectLoadWindowAsItWas(2, 0); });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); }, "Cancel");
    menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; }, "the top menu");

    // Continue passes over the damaged save to the good one.
    menu.Click([] { return cMenuDriver::TopMenuLabel("Continue"); }, "Continue");
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Yes"); }, "Yes");
    menu.WaitUntil([] { return AtMap("save_a"); }, "the good save", 900);
    menu.Do(
        [&]
        {
            EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game);
            EXPECT_TRUE(Has(game, "BEGIN LOAD FROM " + sGood));
            EXPECT_FALSE(Has(game, "BEGIN LOAD FROM " + sProfile + sDamaged));
        });

    // Every save damaged: Continue says so and the title menu comes back.
    menu.Wait(10);
    menu.Key(eKey_Escape);
    menu.WaitUntil([] { return cMenuDriver::TopMenuLabel("ExitToMainMenu") != nullptr; },
                   "the pause menu again");
    menu.Click([] { return (iWidget*)cMenuDriver::TopMenuLabel("ExitToMainMenu"); },
               "Exit to the main menu");
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Yes"); }, "Yes");
    menu.WaitUntil(
        []
        {
            return gpBase->mpMapHandler->GetCurrentMap() == nullptr &&
                   cMenuDriver::TopMenuLabel("Continue") != nullptr &&
                   gpBase->mpMainMenu->GetTopMenuAlpha() >= 1;
        },
        "the title menu again", 900);
    menu.Do([&] { vyrtest::WriteFile(sGood, "<SaveGame>"); });
    menu.Click([] { return cMenuDriver::TopMenuLabel("Continue"); }, "Continue");
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Yes"); }, "Yes");
    menu.Wait(30);
    menu.Do(
        [&]
        {
            EXPECT_TRUE(MenuShowsText(Failed()));
            EXPECT_EQ(Container(), "MainMenu");
            EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_MainMenu);
            EXPECT_FALSE(gpBase->mpMainMenu->IsExiting());
            EXPECT_EQ(gpBase->mpMapHandler->GetCurrentMap(), nullptr);
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "the message's OK");
    menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; },
                   "the top menu after the message");
    menu.Do([] { EXPECT_TRUE(gpBase->mpMainMenu->GetTopMenuVisible()); });
    EXPECT_TRUE(menu.Run(game, 6000));
}
