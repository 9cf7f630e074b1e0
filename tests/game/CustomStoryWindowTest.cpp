// The custom story list and story window, played with real clicks and keys. No top-menu entry
// leads there, so the test opens the list the way the menu's handler does. The list shows
// only valid, visible story folders; OK with nothing chosen warns; the story window shows a
// story's texts or their stand-ins, its picture, and Continue and Load Game only when the
// story has saves; Cancel clears the active story; Start makes the save folders first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "MainMenuWindows.h"
#include "core/CustomStory.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetImage.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_CustomStory.h"
#include "menu/MainMenu_CustomStoryList.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::MainMenuPopUp;

namespace
{
    // Unchecked cast: it holds only while the menu keeps the list window under this enum value.
    // The helpers here go through gpBase->mpMainMenu, so they may be called only once the game has
    // booted and its menu exists.
    cKazMainMenu_CustomStoryList* ListWindow()
    {
        return static_cast<cKazMainMenu_CustomStoryList*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_CustomStoryList));
    }

    cKazMainMenu_CustomStory* StoryWindow()
    {
        return static_cast<cKazMainMenu_CustomStory*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_CustomStory));
    }

    // eKazMainMenuWindow_LastEnum is what this gives when no window is open, as after leaving the
    // list with the exit key.
    eKazMainMenuWindow Current()
    {
        return gpBase->mpMainMenu->GetCurrentWindow();
    }

    // Finds a row by the text it shows, not by its folder. The first match wins, so fixture
    // stories need different names; -1 means no row has that text.
    int RowOf(const tWString& asName)
    {
        cWidgetListBox* pList = ListWindow()->GetList();
        for (int i = 0; i < pList->GetItemNum(); ++i)
            if (pList->GetItemText(i) == asName)
                return i;
        return -1;
    }

    // A click on the story's row, then OK (or a double click on the row).
    void ChooseStory(cMenuDriver& aMenu, const tWString& asName, bool abDoubleClick = false)
    {
        const std::string sName = cString::To8Char(asName);
        // Each pass queues one click, so a double click is two click steps with nothing queued
        // between them.
        for (int lClicks = 0; lClicks < (abDoubleClick ? 2 : 1); ++lClicks)
            aMenu.ClickWhere(
                [asName](int& x, int& y)
                {
                    // The row is looked up when the click is played, not when it is queued,
                    // because the list has no rows to search until its window has been opened. The
                    // name is captured by value, as the caller's string may be gone by then.
                    const int lRow = RowOf(asName);
                    // False tells the driver that there is no point to click.
                    if (lRow < 0)
                        return false;
                    cWidgetListBox* pList = ListWindow()->GetList();
                    // Aims at the middle of the row's height: with rows 20 high, row 1 gives 2 +
                    // 20 * 1.5 = 32. Scrolling is not reckoned with, so the row must be in view
                    // with the list at its top.
                    cMenuDriver::WidgetPoint(pList, 40, 2 + pList->GetRowHeight() * (lRow + 0.5f),
                                             x, y);
                    return true;
                },
                "the row of " + sName);
        // A single click only selects the row and needs OK to open the story; a double click must
        // open it without OK.
        if (!abDoubleClick)
            aMenu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); },
                        "the list's OK");
        aMenu.WaitUntil([] { return Current() == eKazMainMenuWindow_CustomStory; },
                        "the story window of " + sName);
    }

    // Gives each usable button as its text and height, such as "Start@185", so one comparison
    // checks both which buttons are offered and where they stand. Hidden or disabled ones are left
    // out, and a set makes the order of creation irrelevant.
    std::set<std::string> ShownButtons()
    {
        std::set<std::string> vShown;
        for (cWidgetButton* pButton : StoryWindow()->GetButtons())
            if (pButton->IsVisible() && pButton->IsEnabled())
                vShown.insert(cString::To8Char(pButton->GetText()) + "@" +
                              std::to_string((int)pButton->GetLocalPosition().y));
        return vShown;
    }

    // An empty result means no story is active, which fails the EndsWith checks rather than
    // reading through a null pointer.
    std::string ActiveStoryFolder()
    {
        return gpBase->mpCustomStory ? cString::To8Char(gpBase->mpCustomStory->msFolder) : "";
    }

    bool EndsWith(const std::string& asText, const std::string& asEnd)
    {
        // The length test must come first: with a text shorter than the end, the unsigned
        // subtraction would wrap round and compare would throw.
        return asText.size() >= asEnd.size() &&
               asText.compare(asText.size() - asEnd.size(), asEnd.size(), asEnd) == 0;
    }
} // namespace

// The menu calls below only queue steps; they are played in order by menu.Run at the end. Values
// that change during play must therefore be read inside the lambdas, and locals captured by
// reference must live until Run returns.
TEST(CustomStoryWindow, ListChooseShowBackAndStartAStory)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    // Read after Boot, since the settings exist only then. Folder names are appended directly, so
    // the path must end in a slash.
    const std::string sStories =
        cString::To8Char(cString::To16Char(gpBase->mpSettings->msCustomStoryPath));
    game.Write(sStories + "alpha/maps/start.map",
               "<Level><MapData><MapContents><Entities /></MapContents></MapData></Level>\n");
    game.Write(sStories + "alpha/custom_story_settings.cfg",
               "<Main Name=\"Alpha Story\" Author=\"Ann\" ImgFile=\"premenu_logo.tga\" "
               "StartMap=\"start.map\" />\n");
    game.Write(sStories + "bare/maps/start.map", "<Level />\n");
    game.Write(sStories + "bare/custom_story_settings.cfg", "<Main StartMap=\"start.map\" />\n");
    // No settings file here, so this folder must be refused with an error in the log.
    game.Write(sStories + "broken/maps/start.map", "<Level />\n");
    // Complete and valid apart from the dot that begins its folder name, so only that dot can keep
    // it off the list.
    game.Write(sStories + ".hidden/maps/start.map", "<Level />\n");
    game.Write(sStories + ".hidden/custom_story_settings.cfg",
               "<Main Name=\"Hidden\" StartMap=\"start.map\" />\n");
    const std::string sProfile = game.UserFolder() + "Tester/";
    const tWString sNoName = cMenuDriver::Tr("CustomStory", "NoName");

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Do([] { gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_CustomStoryList); });
    menu.Do(
        [&]
        {
            cWidgetListBox* pList = ListWindow()->GetList();
            std::set<tWString> vNames;
            for (int i = 0; i < pList->GetItemNum(); ++i)
                vNames.insert(pList->GetItemText(i));
            // Compared as a set because the order in which folders are read from disk is not
            // fixed.
            EXPECT_EQ(vNames, (std::set<tWString>{L"Alpha Story", sNoName}));
            EXPECT_NE(game.LogText().find("Error creating custom story from path"),
                      std::string::npos);
        });

    // OK with nothing chosen warns; the exit key does nothing while the warning is open.
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); },
               "OK with nothing chosen");
    menu.Do([] { EXPECT_TRUE(MainMenuPopUp()) << "the warning"; });
    menu.Key(eKey_Escape);
    menu.Do([] { EXPECT_EQ(Current(), eKazMainMenuWindow_CustomStoryList); });
    // The list's own OK has the same text; the wait for the box to close shows that the click
    // reached the warning.
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "the warning's OK");
    menu.WaitUntil([] { return !MainMenuPopUp(); }, "the warning to close");

    // A story without name, author or description shows the stand-ins; no saves, so only
    // Start and Cancel, one under the other.
    ChooseStory(menu, sNoName);
    menu.Do(
        [&]
        {
            cKazMainMenu_CustomStory* pStory = StoryWindow();
            EXPECT_EQ(pStory->GetWindow()->GetText(), sNoName);
            EXPECT_EQ(pStory->GetAuthorLabel()->GetText(),
                      cMenuDriver::Tr("CustomStory", "By") + L" " +
                          cMenuDriver::Tr("CustomStory", "NoAuthor"));
            EXPECT_EQ(pStory->GetDescriptionLabel()->GetText(),
                      cMenuDriver::Tr("CustomStory", "NoDescription"));
            EXPECT_EQ(pStory->GetImage()->GetImage(), nullptr);
            // With two buttons Cancel moves up to the second place, 185 + 36 = 221, instead of
            // leaving gaps for Continue and Load Game.
            EXPECT_EQ(ShownButtons(), (std::set<std::string>{"Start@185", "Cancel@221"}));
            EXPECT_TRUE(EndsWith(ActiveStoryFolder(), "bare/"));
            // Choosing a story also points the save path at that story's own folder, which keeps
            // its saves apart from the main game's.
            EXPECT_EQ(cString::To8Char(gpBase->mpSettings->msProfileSavePath),
                      sProfile + "custom/bare/");
        });
    // The exit key leaves the story window open.
    menu.Key(eKey_Escape);
    // Gives the key time to act; checked too early, the window would still be open whatever the
    // key did.
    menu.Wait(2);
    menu.Do([] { EXPECT_EQ(Current(), eKazMainMenuWindow_CustomStory); });

    // Cancel clears the active story; a story with a picture shows it; back again, the same
    // bare story chosen anew (now with a save) shows no picture and all four buttons.
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); },
               "the story's Cancel");
    menu.WaitUntil([] { return Current() == eKazMainMenuWindow_CustomStoryList; }, "the list");
    menu.Do(
        [&]
        {
            EXPECT_EQ(gpBase->mpCustomStory, nullptr);
            // The save path must go back as well, or the main game would go on using the story's
            // folder.
            EXPECT_EQ(cString::To8Char(gpBase->mpSettings->msProfileSavePath), sProfile);
        });
    ChooseStory(menu, L"Alpha Story", true);
    menu.Do(
        []
        {
            EXPECT_NE(StoryWindow()->GetImage()->GetImage(), nullptr);
            EXPECT_EQ(StoryWindow()->GetAuthorLabel()->GetText(),
                      cMenuDriver::Tr("CustomStory", "By") + L" Ann");
            EXPECT_TRUE(EndsWith(ActiveStoryFolder(), "alpha/"));
            // The game's active story is a copy; it keeps everything the story's file said.
            ASSERT_NE(gpBase->mpCustomStory, nullptr);
            // The ASSERT above leaves only this lambda when it fails, which is enough to keep
            // these reads off a null story.
            EXPECT_EQ(gpBase->mpCustomStory->msImgFile, "premenu_logo.tga");
            EXPECT_EQ(gpBase->mpCustomStory->msName, L"Alpha Story");
            EXPECT_EQ(gpBase->mpCustomStory->msAuthor, L"Ann");
        });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); },
               "the story's Cancel");
    menu.WaitUntil([] { return Current() == eKazMainMenuWindow_CustomStoryList; }, "the list");
    menu.Do(
        [&]
        {
            // Nothing has started this story yet, so its save folder has to be made by hand. The
            // save must be there before the story is chosen again, so that the window opens with
            // it.
            std::filesystem::create_directories(sProfile + "custom/bare");
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the next step. Its content is no real save: the test only lists it and never
            // loads it.
            std::ofstream(sProfile + "custom/bare/AutoSave_Start_2026_1_1_10_0_0_0.sav")
                << "fixture";
        });
    ChooseStory(menu, sNoName);
    menu.Do(
        []
        {
            // The window showed Alpha's picture last, so this catches a picture left over from the
            // story before.
            EXPECT_EQ(StoryWindow()->GetImage()->GetImage(), nullptr);
            const tWString vTexts[] = {
                cMenuDriver::Tr("MainMenu", "Continue"), cMenuDriver::Tr("CustomStory", "Start"),
                cMenuDriver::Tr("MainMenu", "Load Game"), cMenuDriver::Tr("Global", "Cancel")};
            std::set<std::string> vExpected;
            // Four places, 36 apart from 185 down: Continue 185, Start 221, Load Game 257, Cancel
            // 293.
            for (int i = 0; i < 4; ++i)
                vExpected.insert(cString::To8Char(vTexts[i]) + "@" + std::to_string(185 + 36 * i));
            EXPECT_EQ(ShownButtons(), vExpected);
        });
    // Load Game lists the story's own saves; its Cancel comes back to the story window.
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Load Game"); }, "Load Game");
    menu.Do([] { EXPECT_EQ(Current(), eKazMainMenuWindow_LoadGame); });
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); },
               "the load window's Cancel");
    menu.Do([] { EXPECT_EQ(Current(), eKazMainMenuWindow_CustomStory); });

    // Alpha's first Start makes its save folder, then the game takes over.
    menu.Click([] { return cMenuDriver::MainMenuButton("Global", "Cancel"); },
               "the story's Cancel");
    menu.WaitUntil([] { return Current() == eKazMainMenuWindow_CustomStoryList; }, "the list");
    ChooseStory(menu, L"Alpha Story");
    // Alpha has been opened twice by now without being started; the folder's absence here proves
    // that Start makes it.
    menu.Do([&] { EXPECT_FALSE(std::filesystem::exists(sProfile + "custom/alpha")); });
    menu.Click([] { return cMenuDriver::MainMenuButton("CustomStory", "Start"); }, "Start");
    menu.WaitUntil(
        [] { return gpBase->mpEngine->GetUpdater()->GetCurrentContainerName() == "Default"; },
        "the game");
    menu.Do(
        [&]
        {
            EXPECT_TRUE(std::filesystem::is_directory(sProfile + "custom/alpha"));
            EXPECT_TRUE(EndsWith(ActiveStoryFolder(), "alpha/"));
        });
    EXPECT_TRUE(menu.Run(game, 3000));
}

TEST(CustomStoryWindow, AnEmptyOrMissingStoryPathListsNothingAndEscapeLeaves)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    for (const char* sPath : {"", "no_such_folder"})
    {
        // The path is captured by value because the loop is over before any of these steps is
        // played.
        menu.Do(
            [sPath]
            {
                // The path must be set before the window is activated, since that is when the list
                // is filled; the count is checked in the same step.
                gpBase->mpSettings->msCustomStoryPath = sPath;
                gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_CustomStoryList);
                EXPECT_EQ(ListWindow()->GetList()->GetItemNum(), 0) << "path '" << sPath << "'";
            });
        menu.Key(eKey_Escape);
        // The list must be closed again here so that the second pass opens it afresh with its own
        // path.
        menu.Do([] { EXPECT_EQ(Current(), eKazMainMenuWindow_LastEnum); });
    }
    EXPECT_TRUE(menu.Run(game, 1500));
}
