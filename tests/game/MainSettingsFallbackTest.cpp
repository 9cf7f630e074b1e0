// Starts on which the player's main settings cannot be used: after a start that crashed (the
// crash flag left behind) and with a settings file that cannot be read. The game runs on the
// defaults, says so at the top of the screen and in the log, and loses nothing of the
// player's: the file the crash made untrusted is written over only when a setting changed,
// and an unreadable file is kept beside the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "StartNoticePixels.h"
#include "core/ConfigHandler.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabLabel.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_Options.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{
    const char* kUserSettings = "<Main ShowPreMenu=\"false\" />\n"
                                "<Screen Width=\"640\" Height=\"480\" />\n"
                                "<Graphics Gamma=\"1.3\" />\n";

    // Boots, runs a few frames and gives the notice's pixels of the last one.
    int BootAndCountNoticePixels(cGameHarness& aGame)
    {
        EXPECT_TRUE(aGame.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        return vyrtest::RunAndCountStartNoticePixels(aGame);
    }

    float Gamma()
    {
        return gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetGammaCorrection();
    }

    void PrepareGame(cGameHarness& aGame)
    {
        aGame.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
        std::filesystem::create_directories(aGame.UserFolder());
    }
} // namespace

TEST(MainSettingsFallback, AfterACrashTheDefaultsRunAndTheUntouchedUserFileIsKept)
{
    cGameHarness game;
    PrepareGame(game);
    const std::string sFile = game.UserFolder() + "main_settings.cfg";
    vyrtest::WriteFile(sFile, kUserSettings);

    // A normal start: the player's settings, no notice.
    const int lPlainPixels = BootAndCountNoticePixels(game);
    EXPECT_EQ(gpBase->mpConfigHandler->mlScreenWidth, 640);
    EXPECT_NEAR(Gamma(), 1.3f, 1e-4f);
    game.Shutdown();
    const std::string sSaved = vyrtest::ReadFile(sFile);
    ASSERT_NE(sSaved.find("Width=\"640\""), std::string::npos) << sSaved;

    // After a crash: the defaults, told on screen and in the log.
    vyrtest::WriteFile(game.UserFolder() + "crash_flag", "");
    const int lNoticePixels = BootAndCountNoticePixels(game);
    EXPECT_EQ(gpBase->mpConfigHandler->mlScreenWidth, 800);
    EXPECT_NEAR(Gamma(), 1.0f, 1e-4f);
    EXPECT_NE(game.LogText().find("using the default main settings"), std::string::npos);
    EXPECT_GT(lNoticePixels, lPlainPixels + 200)
        << "no notice at the top of the screen (" << lNoticePixels << " against " << lPlainPixels
        << ")";
    EXPECT_FALSE(vyrtest::FileExists(game.UserFolder() + "crash_flag"));
    game.Shutdown();
    // Nothing was changed, so the player's file is as it was.
    EXPECT_EQ(vyrtest::ReadFile(sFile), sSaved);
    EXPECT_NE(game.LogText().find("the user's file is kept"), std::string::npos);

    // The next start is the player's again.
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(gpBase->mpConfigHandler->mlScreenWidth, 640);
    EXPECT_NEAR(Gamma(), 1.3f, 1e-4f);
}

TEST(MainSettingsFallback, AfterACrashASettingChangedInTheOptionsIsSaved)
{
    cGameHarness game;
    PrepareGame(game);
    const std::string sFile = game.UserFolder() + "main_settings.cfg";
    vyrtest::WriteFile(sFile, kUserSettings);
    vyrtest::WriteFile(game.UserFolder() + "crash_flag", "");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const bool bEdgeSmoothBefore = gpBase->mpConfigHandler->mbEdgeSmooth;

    auto Options = []
    {
        return static_cast<cKazMainMenu_Options*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_Options));
    };
    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    menu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
    menu.Click(
        [&]
        { return static_cast<cWidgetTab*>(Options()->GetTab(eKazOptionTab_Graphics))->GetLabel(); },
        "the graphics tab");
    menu.Click([&] { return Options()->GetGfxToggleButton(); }, "the advanced pane");
    // Edge smoothing is in the pane's last group, which the wheel scrolls into view.
    for (int i = 0; i < 2; ++i)
        menu.Click([&] { return Options()->GetAdvancedFrame(); }, "the wheel", 5);
    menu.Click([&] { return Options()->GetOptionWidget("EdgeSmooth"); }, "edge smoothing");
    menu.Click([&] { return Options()->GetOKButton(); }, "OK");
    menu.Click([] { return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(), L"OK"); },
               "the restart warning's OK");
    ASSERT_TRUE(menu.Run(game, 3000));
    game.Shutdown();

    // The defaults with the player's change replace the file.
    const std::string sSaved = vyrtest::ReadFile(sFile);
    EXPECT_NE(sSaved.find("Width=\"800\""), std::string::npos) << sSaved;
    EXPECT_NE(sSaved.find(std::string("EdgeSmooth=\"") + (bEdgeSmoothBefore ? "false" : "true")),
              std::string::npos)
        << sSaved;
}

TEST(MainSettingsFallback, AnUnreadableFileIsKeptAsideAndTheDefaultsRun)
{
    struct Case
    {
        const char* msName;
        std::string msBytes;
    };
    const std::string sFull = kUserSettings;
    const std::vector<Case> vCases = {
        {"empty", ""},
        {"cut off inside a tag", sFull.substr(0, sFull.find("Height") + 4)},
        {"not XML", std::string("\x01\x02 binary \xff", 12)},
    };

    cGameHarness game;
    PrepareGame(game);
    const std::string sFile = game.UserFolder() + "main_settings.cfg";
    for (size_t i = 0; i < vCases.size(); ++i)
    {
        const Case& c = vCases[i];
        SCOPED_TRACE(c.msName);
        vyrtest::WriteFile(sFile, c.msBytes);

        const int lPixels = BootAndCountNoticePixels(game);
        ASSERT_EQ(gpBase->mInitPhase, eKazInitPhase_Done);
        EXPECT_EQ(gpBase->mpConfigHandler->mlScreenWidth, 800);
        EXPECT_GT(lPixels, 200) << "no notice at the top of the screen";
        // Each damaged file has a copy of its own; none replaces an earlier one.
        const std::string sKept = sFile + ".bad" + (i == 0 ? "" : std::to_string(i));
        EXPECT_TRUE(vyrtest::FileExists(sKept));
        EXPECT_EQ(vyrtest::ReadFile(sKept), c.msBytes);
        const std::string sLog = game.LogText();
        EXPECT_NE(sLog.find("could not be read; kept as '" + sKept + "'"), std::string::npos)
            << sLog;
        game.Shutdown();
        // The defaults are saved in its place and read at the next start.
        ASSERT_TRUE(game.Boot());
        EXPECT_EQ(game.LogText().find("could not be read"), std::string::npos);
        game.Shutdown();
    }

    // The same damage again makes no second copy.
    vyrtest::WriteFile(sFile, vCases[0].msBytes);
    ASSERT_TRUE(game.Boot());
    EXPECT_NE(game.LogText().find("kept as '" + sFile + ".bad'"), std::string::npos);
    game.Shutdown();
    EXPECT_FALSE(vyrtest::FileExists(sFile + ".bad" + std::to_string(vCases.size())));
}
