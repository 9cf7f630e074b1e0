// The load-game window on fixture saves: listed newest first by their dates, OK with nothing
// chosen says so, Cancel in the question keeps the window, OK hands the chosen file to the
// save handler and the game takes over.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "core/InputHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/GuiSet.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_LoadGame.h"
#include "save/SaveHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{
    // Saving itself is not built: this one says a save exists and records what it is given.
    class RecSaveHandler : public cKazSaveHandler
    {
    public:
        bool SaveFileExists() override { return true; }
        vyr::tWString GetProperSaveName(const vyr::tWString& asFile) override
        {
            return L"save " + asFile;
        }
        bool LoadGameFromFile(const vyr::tWString& asFile) override
        {
            mvLoaded.push_back(cString::To8Char(asFile));
            return true;
        }
        std::vector<std::string> mvLoaded;
    };

    cKazMainMenu_LoadGame* LoadWindow()
    {
        return static_cast<cKazMainMenu_LoadGame*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_LoadGame));
    }

    bool PopUp()
    {
        return gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive();
    }

    float LoadWindowRowHeight()
    {
        return LoadWindow()->GetList()->GetRowHeight();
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
            cWidgetListBox* pList = LoadWindow()->GetList();
            ASSERT_EQ(pList->GetItemNum(), 3);
            EXPECT_EQ(pList->GetItemText(0), L"save hall_2026-01-04.SAV");
            EXPECT_EQ(pList->GetItemText(1), L"save attic_2026-01-03.sav");
            EXPECT_EQ(pList->GetItemText(2), L"save cellar_2026-01-02.sav");
            EXPECT_EQ(pList->GetSelectedItem(), -1);
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); },
               "OK with nothing chosen");
    menu.Do([] { EXPECT_TRUE(PopUp()) << "the no-game message"; });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "the message's OK");
    menu.WaitUntil([] { return !PopUp(); }, "the message to close");

    // The second row, then OK: the question; Cancel keeps the window and the choice.
    menu.ClickAt([] { return (iWidget*)LoadWindow()->GetList(); }, 40,
                 2 + LoadWindowRowHeight() * 1.5f, "the second save");
    menu.Do([] { EXPECT_EQ(LoadWindow()->GetList()->GetSelectedItem(), 1); });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "OK");
    menu.Do([] { EXPECT_TRUE(PopUp()) << "the question"; });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); },
               "the question's Cancel");
    menu.Do(
        [&]
        {
            EXPECT_TRUE(saves.mvLoaded.empty());
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_LoadGame);
            EXPECT_EQ(LoadWindow()->GetList()->GetSelectedItem(), 1);
        });
    menu.WaitUntil([] { return !PopUp(); }, "the question to close");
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
