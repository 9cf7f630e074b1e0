// A profile whose settings or key bindings cannot be read: the game still starts, on the
// default copies, says so at the top of the screen and in the log, and keeps the damaged file
// beside the new one. Nothing of the player's is written over: an earlier kept copy stays, and
// a file that could not be kept is replaced only when a setting changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "StartNoticePixels.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "core/StartNotice.h"
#include "gui/WidgetListBox.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_Profile.h"
#include "resources/ConfigFile.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{
    // The saved profile's settings as a player's copy: the main settings, a marker line, then
    // the profile's user settings cut short.
    struct cDamagedProfile
    {
        std::string msMainSettings;
        std::string msUserSettings;
    };

    cDamagedProfile ReadFixture()
    {
        const std::string sText = vyrtest::ReadFile(std::string(VYR_TEST_SOURCE_DIR) +
                                                    "/game/data/profile-settings-cut-short.cfg");
        const std::string sMarker = "<!--@@user@@-->\n";
        const size_t lAt = sText.find(sMarker);
        EXPECT_NE(lAt, std::string::npos);
        if (lAt == std::string::npos)
            return {};
        return {sText.substr(0, lAt), sText.substr(lAt + sMarker.size())};
    }

    // The menus off, so the game starts at once in the profile "Player", whose folder is
    // made. The path of the profile's file asFile.
    std::string StartInProfile(cGameHarness& aGame, const std::string& asFile)
    {
        aGame.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowMenu", "false");
        aGame.SetConfigKey("config/default_main_settings.cfg", "Main", "DefaultProfileName",
                           "Player");
        std::filesystem::create_directories(aGame.UserFolder() + "Player");
        return aGame.UserFolder() + "Player/" + asFile;
    }

    // True when the file reads as settings and holds the default copy's value of each key.
    ::testing::AssertionResult HoldsDefaults(const std::string& asFile,
                                             const std::vector<std::vector<const char*>>& avKeys)
    {
        cConfigFile file(cString::To16Char(asFile));
        if (!file.Load())
            return ::testing::AssertionFailure() << asFile << " does not read";
        for (const auto& key : avKeys)
        {
            const tString sValue = file.GetString(key[0], key[1], "(missing)");
            if (sValue != key[2])
                return ::testing::AssertionFailure() << key[0] << "/" << key[1] << " is '" << sValue
                                                     << "', not '" << key[2] << "'";
        }
        return ::testing::AssertionSuccess();
    }

    const std::vector<std::vector<const char*>> kDefaultUserSettings = {
        {"Debug", "ShowFPS", "false"},
        {"Debug", "ReloadFromCurrentPosition", "true"},
        {"Input", "SmoothMouse", "true"},
        {"Game", "ShowDeathHints", "true"},
    };
} // namespace

TEST(ProfileSettingsFallback, ACutShortProfileStartsTheGameOnItsDefaults)
{
    const cDamagedProfile fixture = ReadFixture();
    cGameHarness game;
    const std::string sUser = game.UserFolder();
    const std::string sFile = sUser + "Player/user_settings.cfg";
    std::filesystem::create_directories(sUser + "Player");
    vyrtest::WriteFile(sUser + "main_settings.cfg", fixture.msMainSettings);
    vyrtest::WriteFile(sFile, fixture.msUserSettings);

    // The menus are off: the profile's game starts at once.
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    EXPECT_EQ(cMenuDriver::Container(), "Default");
    EXPECT_EQ(gpBase->mpSettings->msProfileName, L"Player");
    const std::string sLog = game.LogText();
    EXPECT_NE(sLog.find("The user settings '" + sFile + "' could not be read; kept as '" + sFile +
                        ".bad'"),
              std::string::npos)
        << sLog;
    EXPECT_EQ(sLog.find("Failed to load config file!"), std::string::npos);
    EXPECT_GT(vyrtest::RunAndCountStartNoticePixels(game), 200)
        << "no notice at the top of the screen";
    game.Shutdown();

    EXPECT_EQ(vyrtest::ReadFile(sFile + ".bad"), fixture.msUserSettings);
    EXPECT_TRUE(HoldsDefaults(sFile, kDefaultUserSettings));

    // The next start reads the new file and keeps no second copy.
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(game.LogText().find("could not be read"), std::string::npos);
    game.Shutdown();
    EXPECT_FALSE(vyrtest::FileExists(sFile + ".bad1"));
}

TEST(ProfileSettingsFallback, EitherDamagedFileIsKeptBesideAnEarlierCopy)
{
    struct Case
    {
        const char* msFile;
        const char* msWhat;
        std::vector<std::vector<const char*>> mvDefaults;
    };
    const std::vector<Case> vCases = {
        {"user_settings.cfg", "user settings", kDefaultUserSettings},
        // A profile on the default bindings gets the Command key as its second attack key.
        {"user_keys.cfg",
         "key bindings",
         {{"Attack", "Secondary", "Keyboard::LeftMeta"}, {"Forward", "Primary", "Keyboard::W"}}},
    };
    const std::string sCut = "<Input InvertMouse=\"tr";
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msFile);
        cGameHarness game;
        const std::string sFile = StartInProfile(game, c.msFile);
        vyrtest::WriteFile(sFile, sCut);
        vyrtest::WriteFile(sFile + ".bad", "an earlier damage");

        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        EXPECT_NE(game.LogText().find(std::string("The ") + c.msWhat + " '" + sFile +
                                      "' could not be read; kept as '" + sFile + ".bad1'"),
                  std::string::npos);
        EXPECT_GT(vyrtest::RunAndCountStartNoticePixels(game), 200)
            << "no notice at the top of the screen";
        game.Shutdown();

        EXPECT_EQ(vyrtest::ReadFile(sFile + ".bad"), "an earlier damage");
        EXPECT_EQ(vyrtest::ReadFile(sFile + ".bad1"), sCut);
        EXPECT_TRUE(HoldsDefaults(sFile, c.mvDefaults));
    }
}

TEST(ProfileSettingsFallback, AFileThatCannotBeKeptIsReplacedOnlyWhenASettingChanges)
{
    cGameHarness game;
    const std::string sFile = StartInProfile(game, "user_settings.cfg");
    const std::string sCut = "<Debug ShowFPS=\"tr";
    vyrtest::WriteFile(sFile, sCut);
    // Every name a copy could take holds other bytes.
    vyrtest::WriteFile(sFile + ".bad", "older");
    for (int i = 1; i < 100; ++i)
        vyrtest::WriteFile(sFile + ".bad" + std::to_string(i), "older");

    // An unchanged session leaves the damaged file as it was.
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    EXPECT_NE(game.LogText().find("could not be read nor kept aside"), std::string::npos);
    // The notice says the file stays, and names it: it promises no copy.
    ASSERT_NE(gpBase->mpStartNotice, nullptr);
    std::wstring sShown;
    for (const tWString& sRow : gpBase->mpStartNotice->GetRows())
        sShown += sRow + L" ";
    EXPECT_NE(sShown.find(L"stays as it is"), std::wstring::npos) << cString::To8Char(sShown);
    EXPECT_NE(sShown.find(L"Player/user_settings.cfg"), std::wstring::npos);
    EXPECT_EQ(sShown.find(L"was kept"), std::wstring::npos);
    game.Run(3);
    game.Shutdown();
    EXPECT_EQ(vyrtest::ReadFile(sFile), sCut);
    EXPECT_NE(game.LogText().find("the user's file is kept"), std::string::npos);

    // A changed setting is the player's choice, and is saved.
    ASSERT_TRUE(game.Boot());
    gpBase->mpInputHandler->SetInvertMouse(true);
    game.Run(3);
    game.Shutdown();
    EXPECT_TRUE(
        HoldsDefaults(sFile, {{"Input", "InvertMouse", "true"}, {"Debug", "ShowFPS", "false"}}));
    EXPECT_EQ(vyrtest::ReadFile(sFile + ".bad99"), "older");
}

TEST(ProfileSettingsFallback, ADamagedProfileChosenInTheMenuIsToldThere)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    const std::string sFile = game.UserFolder() + "Player/user_settings.cfg";
    std::filesystem::create_directories(game.UserFolder() + "Player");
    const std::string sCut = ReadFixture().msUserSettings;
    vyrtest::WriteFile(sFile, sCut);
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);

    auto Profile = []
    {
        return static_cast<cKazMainMenu_Profile*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_Profile));
    };
    cMenuDriver menu;
    menu.WaitUntil([]
                   { return gpBase->mpMainMenu->GetCurrentWindow() == eKazMainMenuWindow_Profile; },
                   "the profile window");
    int lPixelsBefore = -1;
    menu.Do([&] { lPixelsBefore = vyrtest::StartNoticePixels(cGameHarness::ReadFrame()); });
    menu.ClickWhere(
        [&](int& alX, int& alY)
        {
            cWidgetListBox* pList = Profile()->GetList();
            if (pList->GetItemNum() != 1 || pList->GetItemText(0) != L"Player")
                return false;
            cMenuDriver::WidgetPoint(pList, 40, 2 + pList->GetRowHeight() * 0.5f, alX, alY);
            return true;
        },
        "Player's row");
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Select"); }, "Select");
    menu.WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; }, "the top menu");
    int lPixelsAfter = -1;
    menu.Do([&] { lPixelsAfter = vyrtest::StartNoticePixels(cGameHarness::ReadFrame()); });
    ASSERT_TRUE(menu.Run(game, 1200));

    EXPECT_EQ(gpBase->mpSettings->msProfileName, L"Player");
    EXPECT_EQ(cMenuDriver::Container(), "MainMenu");
    EXPECT_GT(lPixelsAfter, lPixelsBefore + 200)
        << "no notice at the top of the menu (" << lPixelsAfter << " against " << lPixelsBefore
        << ")";
    EXPECT_EQ(vyrtest::ReadFile(sFile + ".bad"), sCut);
    game.Shutdown();
    EXPECT_TRUE(HoldsDefaults(sFile, kDefaultUserSettings));
}
