// The front end played with real clicks and keys on an empty HOME: the intro screens end in
// the main menu, the profile window opens by itself, a bad profile name is refused, a profile
// is made and chosen, Start Game starts the demo level, Escape opens the pause menu and
// Back To Game returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "control/InputHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetTextBox.h"
#include "gui/WidgetWindow.h"
#include "map/MapHandler.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_Profile.h"
#include "menu/PreMenu.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{

    cKazMainMenu_Profile* ProfileWindow()
    {
        return static_cast<cKazMainMenu_Profile*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_Profile));
    }

    std::vector<std::string> TopMenuTexts()
    {
        std::vector<std::string> vTexts;
        for (cWidgetLabel* pLabel : gpBase->mpMainMenu->GetTopMenuLabels())
            vTexts.push_back(cString::To8Char(pLabel->GetText()));
        return vTexts;
    }

} // namespace

TEST(MenuFlow, FirstStartFromTheIntroScreensToAGameAndThePauseMenu)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_EQ(cMenuDriver::Container(), "PreMenu");
    const std::string sUser = game.UserFolder();

    cMenuDriver menu;
    // The first start shows the brightness section too; it waits for Continue.
    menu.WaitForBrightnessSection();
    menu.Do(
        []
        {
            EXPECT_TRUE(gpBase->mpPreMenu->GetContinueButton()->IsVisible());
            EXPECT_TRUE(gpBase->mpPreMenu->GetGammaSlider()->IsVisible());
        });
    menu.Wait(30);
    menu.Do([]
            { EXPECT_EQ(cMenuDriver::Container(), "PreMenu") << "the brightness section waits"; });
    menu.Click([] { return (iWidget*)gpBase->mpPreMenu->GetContinueButton(); }, "Continue");
    menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the main menu");

    // No profile yet: the profile window and its enter-name window are open.
    menu.Do(
        []
        {
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_Profile);
            EXPECT_FALSE(gpBase->mpMainMenu->GetTopMenuVisible());
            EXPECT_TRUE(ProfileWindow()->GetEnterNameWindow()->IsVisible());
            EXPECT_EQ(ProfileWindow()->GetEnterNameTextBox()->GetText(), L"New Player");
        });

    // ".." replaces the selected proposal and is refused with a message.
    menu.Type("..");
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Create"); }, "Create");
    menu.Do(
        [&]
        {
            EXPECT_TRUE(gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive());
            EXPECT_NE(game.LogText().find("Profile name '..' is not allowed"), std::string::npos);
            EXPECT_TRUE(ProfileWindow()->GetEnterNameWindow()->IsVisible());
            EXPECT_EQ(ProfileWindow()->GetList()->GetItemNum(), 0);
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "the message's OK");
    menu.WaitUntil([] { return !gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive(); },
                   "the message to close");

    // A good name, typed over the old one and sent with Enter.
    menu.Click([] { return (iWidget*)ProfileWindow()->GetEnterNameTextBox(); }, "the name field");
    for (int i = 0; i < 3; ++i)
        menu.Key(eKey_BackSpace);
    menu.Type("Tester");
    menu.Key(eKey_Return);
    menu.Do(
        [&]
        {
            EXPECT_TRUE(std::filesystem::is_directory(sUser + "Tester"));
            EXPECT_FALSE(ProfileWindow()->GetEnterNameWindow()->IsVisible());
            cWidgetListBox* pList = ProfileWindow()->GetList();
            ASSERT_EQ(pList->GetItemNum(), 1);
            EXPECT_EQ(pList->GetItemText(0), L"Tester");
            EXPECT_EQ(pList->GetSelectedItem(), 0);
            EXPECT_TRUE(gpBase->mpSettings->msProfileName.empty()) << "made, not chosen";
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Select"); }, "Select");
    menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; },
                   "the top menu to fade in");
    menu.Do(
        []
        {
            EXPECT_EQ(gpBase->mpSettings->msProfileName, L"Tester");
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_LastEnum);
            const std::vector<std::string> vTitle = {"Start game", "Options", "Change profile",
                                                     "Exit"};
            EXPECT_EQ(TopMenuTexts(), vTitle);
        });
    // The title menu's entries are drawn white on the dark screen.
    menu.Do(
        []
        {
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            float fBrightest = 0;
            cWidgetLabel* pStart = cMenuDriver::TopMenuLabel("Start Game");
            ASSERT_NE(pStart, nullptr);
            const int lSteps = 24;
            for (int i = 0; i <= lSteps; ++i)
            {
                int lX = 0, lY = 0;
                cMenuDriver::WidgetPoint(pStart, pStart->GetSize().x * i / lSteps,
                                         pStart->GetSize().y / 2, lX, lY);
                fBrightest = std::max(fBrightest, frame.Brightness(lX, lY, 1));
            }
            EXPECT_GT(fBrightest, 150.0f);
            EXPECT_LT(frame.Brightness(20, frame.mlH / 2, 3), 30.0f);
        });

    // Start Game asks first; No brings the top menu back.
    menu.Click([] { return (iWidget*)cMenuDriver::TopMenuLabel("Start Game"); }, "Start Game");
    menu.Do([] { EXPECT_FALSE(gpBase->mpMainMenu->GetTopMenuVisible()); });
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "No"); }, "No");
    menu.Do([] { EXPECT_TRUE(gpBase->mpMainMenu->GetTopMenuVisible()); });
    menu.StartNewGame();
    menu.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game");
    menu.Do(
        []
        {
            EXPECT_NE(gpBase->mpMapHandler->GetCurrentMap(), nullptr);
            EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game);
        });

    // Escape pauses; the pause menu has its own entries; Back To Game returns.
    menu.Wait(5);
    menu.Key(eKey_Escape);
    menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the pause menu");
    menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; },
                   "the pause menu to fade in");
    menu.Do(
        []
        {
            const std::vector<std::string> vPause = {"Back to game", "Options", "Exit to main menu",
                                                     "Save and exit"};
            EXPECT_EQ(TopMenuTexts(), vPause);
            EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_MainMenu);
        });
    menu.Click([] { return (iWidget*)cMenuDriver::TopMenuLabel("Back To Game"); }, "Back To Game");
    menu.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game again");
    menu.Do([] { EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game); });
    EXPECT_TRUE(menu.Run(game, 4000));
}
