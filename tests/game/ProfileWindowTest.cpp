// The profile window's refusals and deletions played with the mouse: a name whose folder
// cannot be made is not reported as made, a profile is deleted after its question and the
// one before it is selected, deleting the current one leaves no profile, and a profile folder
// that is a link is not followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "MainMenuWindows.h"
#include "engine/Engine.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetTextBox.h"
#include "gui/WidgetWindow.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_Profile.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::MainMenuPopUp;
namespace fs = std::filesystem;

namespace
{
    cKazMainMenu_Profile* Profile()
    {
        return static_cast<cKazMainMenu_Profile*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_Profile));
    }

    iWidget* Button(const char* asEntry)
    {
        return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(),
                                       cMenuDriver::Tr("MainMenu", asEntry));
    }

    void CloseMessage(cMenuDriver& aMenu)
    {
        aMenu.Click([] { return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(), L"OK"); },
                    "the message's OK");
        aMenu.WaitUntil([] { return !MainMenuPopUp(); }, "the message to close");
    }
} // namespace

TEST(ProfileWindow, AFolderThatCannotBeMadeIsNotReportedAsMade)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sUser = game.UserFolder();
    // A file where the folder would go: the folder cannot be made.
    std::ofstream(sUser + "Blocked") << "not a folder";

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.Type("Blocked");
    menu.Key(eKey_Return);
    menu.Do(
        [&]
        {
            EXPECT_TRUE(MainMenuPopUp());
            EXPECT_TRUE(Profile()->GetEnterNameWindow()->IsVisible()) << "the name stays";
            EXPECT_EQ(Profile()->GetEnterNameTextBox()->GetText(), L"Blocked");
            EXPECT_EQ(Profile()->GetList()->GetItemNum(), 0);
            EXPECT_TRUE(fs::is_regular_file(sUser + "Blocked"));
            EXPECT_NE(game.LogText().find("Could not create the profile folder"),
                      std::string::npos);
        });
    EXPECT_TRUE(menu.Run(game, 600));
}

TEST(ProfileWindow, DeletingTheCurrentProfileLeavesNoneAndALinkedFolderIsNotFollowed)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    const std::string sUser = game.UserFolder();
    // A profile folder that is a link to a folder elsewhere, holding a file of its own.
    const std::string sOutside = game.File("outside");
    fs::create_directories(sOutside);
    fs::create_directories(sUser + "Alpha");
    std::ofstream(sOutside + "/keep.txt") << "keep";
    fs::create_directory_symlink(sOutside, sUser + "Linked");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    menu.WaitUntil([]
                   { return gpBase->mpMainMenu->GetCurrentWindow() == eKazMainMenuWindow_Profile; },
                   "the profile window");
    // Two profiles listed: Alpha is chosen with a click on its row and Select.
    menu.ClickWhere(
        [](int& alX, int& alY)
        {
            cWidgetListBox* pList = Profile()->GetList();
            for (int i = 0; i < pList->GetItemNum(); ++i)
                if (pList->GetItemText(i) == L"Alpha")
                {
                    cMenuDriver::WidgetPoint(pList, 40, 2 + pList->GetRowHeight() * (i + 0.5f), alX,
                                             alY);
                    return true;
                }
            return false;
        },
        "Alpha's row");
    menu.Click([] { return Button("Select"); }, "Select");
    menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; }, "the top menu");
    menu.Do([] { EXPECT_EQ(gpBase->mpSettings->msProfileName, L"Alpha"); });
    menu.Click(
        []
        {
            const tWString sText = cMenuDriver::Tr("MainMenu", "Change Profile");
            for (iWidget* pLabel : gpBase->mpMainMenu->GetTopMenuLabels())
                if (pLabel->GetText() == sText)
                    return pLabel;
            return (iWidget*)nullptr;
        },
        "Change Profile");
    auto RowOf = [](const wchar_t* asName)
    {
        cWidgetListBox* pList = Profile()->GetList();
        for (int i = 0; i < pList->GetItemNum(); ++i)
            if (pList->GetItemText(i) == asName)
                return i;
        return -1;
    };
    int lAlpha = -1;
    menu.Do(
        [&]
        {
            ASSERT_EQ(Profile()->GetList()->GetItemNum(), 2);
            lAlpha = RowOf(L"Alpha");
            ASSERT_GE(lAlpha, 0);
        });
    auto ClickRowOf = [&](const wchar_t* asName)
    {
        menu.ClickWhere(
            [RowOf, asName](int& alX, int& alY)
            {
                const int lRow = RowOf(asName);
                if (lRow < 0)
                    return false;
                cWidgetListBox* pList = Profile()->GetList();
                cMenuDriver::WidgetPoint(pList, 40, 2 + pList->GetRowHeight() * (lRow + 0.5f), alX,
                                         alY);
                return true;
            },
            cString::To8Char(asName));
    };

    // The current profile, deleted after its question.
    ClickRowOf(L"Alpha");
    menu.Click([] { return Button("Delete"); }, "Delete");
    menu.Do([] { EXPECT_TRUE(MainMenuPopUp()) << "the question"; });
    menu.Click([] { return Button("Yes"); }, "Yes");
    menu.Do(
        [&]
        {
            EXPECT_FALSE(fs::exists(sUser + "Alpha"));
            EXPECT_TRUE(gpBase->mpSettings->msProfileName.empty());
            EXPECT_EQ(gpBase->mpSettings->mpUserConfig, nullptr);
            ASSERT_EQ(Profile()->GetList()->GetItemNum(), 1);
            EXPECT_EQ(Profile()->GetList()->GetSelectedItem(), lAlpha - 1);
        });

    // The linked folder: its removal is refused and the folder it points at keeps its file.
    ClickRowOf(L"Linked");
    menu.Click([] { return Button("Delete"); }, "Delete the linked one");
    menu.Click([] { return Button("Yes"); }, "Yes");
    menu.Do(
        [&]
        {
            EXPECT_TRUE(MainMenuPopUp()) << "could not remove";
            EXPECT_TRUE(fs::exists(sOutside + "/keep.txt"));
            EXPECT_TRUE(fs::is_symlink(sUser + "Linked"));
            EXPECT_EQ(Profile()->GetList()->GetItemNum(), 1);
        });
    CloseMessage(menu);

    // No profile now: the window's close button asks to quit; No keeps it open.
    menu.Click(
        []
        { return (iWidget*)static_cast<cWidgetWindow*>(Profile()->GetWindow())->GetCloseButton(); },
        "the close button");
    menu.Do([] { EXPECT_TRUE(MainMenuPopUp()) << "the quit question"; });
    menu.Click([] { return Button("No"); }, "No");
    menu.Wait(2);
    menu.Do(
        []
        {
            EXPECT_TRUE(Profile()->GetWindow()->IsVisible());
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_Profile);
        });
    EXPECT_TRUE(menu.Run(game, 1500));
}

// The name window, opened by itself for the first profile and with the button for the next,
// takes what the player types; after a refused name and its message it still does.
TEST(ProfileWindow, TheNameFieldTakesTheTypedNameEachTimeTheWindowOpens)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    const std::string sUser = game.UserFolder();
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    menu.WaitUntil([] { return Profile()->GetEnterNameWindow()->IsVisible(); }, "the name window");
    menu.Type("Bob");
    menu.Do([] { EXPECT_EQ(Profile()->GetEnterNameTextBox()->GetText(), L"Bob"); });
    menu.Key(eKey_Return);
    menu.Do(
        [&]
        {
            EXPECT_TRUE(fs::is_directory(sUser + "Bob"));
            EXPECT_FALSE(Profile()->GetEnterNameWindow()->IsVisible());
            EXPECT_EQ(Profile()->GetList()->GetItemNum(), 1);
        });

    menu.Click([] { return Button("Create"); }, "Create");
    menu.WaitUntil([] { return Profile()->GetEnterNameWindow()->IsVisible(); }, "the name window");
    menu.Type("Bob");
    menu.Key(eKey_Return);
    menu.Do(
        []
        { EXPECT_EQ(gpBase->mpMainMenu->GetGuiSet()->GetPopUpCount(), 1) << "the name is taken"; });
    CloseMessage(menu);
    // The refused name is selected: what is typed replaces it.
    menu.Type("Cy");
    menu.Do([] { EXPECT_EQ(Profile()->GetEnterNameTextBox()->GetText(), L"Cy"); });
    menu.Key(eKey_Return);
    menu.Do([&] { EXPECT_TRUE(fs::is_directory(sUser + "Cy")); });
    EXPECT_TRUE(menu.Run(game, 900));
}
