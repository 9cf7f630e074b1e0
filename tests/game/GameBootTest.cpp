// Start-up choices seen through the booted game: the user's settings over the defaults, the
// crash flag's fallback, the HUD on a wide screen, the first screen, and the language chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "core/ConfigHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/GuiSet.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "system/String.h"

using vyrtest::cGameHarness;
using namespace vyr;

namespace
{
    cVector2f ScreenSize()
    {
        return gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();
    }

    void WriteUserSettings(const cGameHarness& aGame, const std::string& asText)
    {
        std::filesystem::create_directories(aGame.UserFolder());
        vyrtest::WriteFile(aGame.UserFolder() + "main_settings.cfg", asText);
    }
} // namespace

TEST(GameBoot, TheUsersSettingsWinUntilAStartDiesWithTheCrashFlagUp)
{
    cGameHarness game;
    WriteUserSettings(game,
                      "<Screen Width=\"640\" Height=\"480\" />\n<Main ShowPreMenu=\"true\" />\n");
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(gpBase->mpConfigHandler->mlScreenWidth, 640);
    EXPECT_EQ(ScreenSize().x, 640);
    EXPECT_EQ(ScreenSize().y, 480);
    game.Shutdown();

    // A start that died while the engine started leaves the flag: the next start takes the
    // default settings, and saving them unchanged keeps the user's.
    vyrtest::WriteFile(game.UserFolder() + "crash_flag", "");
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(gpBase->mpConfigHandler->mlScreenWidth, 800);
    EXPECT_EQ(ScreenSize().x, 800);
    EXPECT_NE(game.LogText().find("using the default main settings"), std::string::npos);
    EXPECT_FALSE(vyrtest::FileExists(game.UserFolder() + "crash_flag"));
    game.Run(2);
    game.Shutdown();
    EXPECT_NE(vyrtest::ReadFile(game.UserFolder() + "main_settings.cfg").find("Width=\"640\""),
              std::string::npos);

    // And the start after that is normal again.
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(game.LogText().find("using the default main settings"), std::string::npos);
}

TEST(GameBoot, AWideScreenWidensTheHudSetAndKeepsItsProportions)
{
    cGameHarness game;
    WriteUserSettings(game, "<Screen Width=\"1280\" Height=\"720\" />\n");
    ASSERT_TRUE(game.Boot());
    EXPECT_NEAR(gpBase->mvHudVirtualSize.x, 1066.667f, 0.01f);
    EXPECT_NEAR(gpBase->mvHudVirtualSize.y, 600, 0.01f);
    EXPECT_NEAR(gpBase->mvHudVirtualOffset.x, 133.333f, 0.01f);
    EXPECT_NEAR(gpBase->mvHudVirtualStartPos.x, -133.333f, 0.01f);
    EXPECT_NEAR(gpBase->mpGameHudSet->GetVirtualSize().x, 1066.667f, 0.01f);
    EXPECT_NEAR(gpBase->mpGameHudSet->GetVirtualOffset().x, 133.333f, 0.01f);
    // Debug output is drawn over the HUD.
    EXPECT_GT(gpBase->mpGameDebugSet->GetDrawPriority(), gpBase->mpGameHudSet->GetDrawPriority());
}

TEST(GameBoot, TheMenuSwitchesChooseTheFirstScreen)
{
    struct Case
    {
        const char* msMenu;
        const char* msPreMenu;
        const char* msContainer;
    };
    const Case vCases[] = {
        {"true", "true", "PreMenu"},
        {"true", "false", "MainMenu"},
        {"false", "true", "Default"},
        {"false", "false", "Default"},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(std::string("ShowMenu ") + c.msMenu + ", ShowPreMenu " + c.msPreMenu);
        cGameHarness game;
        WriteUserSettings(game, std::string("<Main ShowMenu=\"") + c.msMenu + "\" ShowPreMenu=\"" +
                                    c.msPreMenu + "\" DefaultProfileName=\"Tester\" />\n");
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        EXPECT_EQ(gpBase->mpEngine->GetUpdater()->GetCurrentContainerName(), c.msContainer);
        const bool bAtOnce = std::string(c.msMenu) == "false";
        EXPECT_EQ(gpBase->mpSettings->msProfileName, bAtOnce ? L"Tester" : L"");
        EXPECT_EQ(gpBase->mpSettings->mpUserConfig != nullptr, bAtOnce);
        game.Run(1);
        game.Shutdown();
        // The started game's profile is saved with its settings and keys.
        EXPECT_EQ(vyrtest::FileExists(game.UserFolder() + "Tester/user_settings.cfg"), bAtOnce);
        EXPECT_EQ(vyrtest::FileExists(game.UserFolder() + "Tester/user_keys.cfg"), bAtOnce);
    }
}

TEST(GameBoot, TheLanguageChainFallsBackStepByStep)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cResources* pResources = gpBase->mpEngine->GetResources();
    EXPECT_EQ(gpBase->mpSettings->msCurrentLanguage, "english.lang");
    EXPECT_EQ(pResources->Translate("Global", "OK"), L"OK");
    EXPECT_EQ(pResources->Translate("Levels", "demo_level"), L"The Old Rooms");

    // The loaded one again, in any letter case, changes nothing unless forced.
    EXPECT_FALSE(gpBase->LoadLanguage("english.lang", false));
    EXPECT_FALSE(gpBase->LoadLanguage("ENGLISH.lang", false));
    EXPECT_TRUE(gpBase->LoadLanguage("english.lang", true));
    EXPECT_EQ(pResources->Translate("Global", "OK"), L"OK");

    // A language the game does not have: its files are reported, the defaults stand in.
    EXPECT_TRUE(gpBase->LoadLanguage("german", false));
    EXPECT_EQ(gpBase->mpSettings->msCurrentLanguage, "german");
    const std::string sLog = game.LogText();
    EXPECT_NE(sLog.find("ERROR: Could not load language file 'lang/german.lang'"),
              std::string::npos);
    EXPECT_NE(sLog.find("ERROR: Could not load language file 'lang/base/base_german.lang'"),
              std::string::npos);
    EXPECT_EQ(pResources->Translate("Global", "OK"), L"OK");
    EXPECT_EQ(pResources->Translate("Levels", "demo_level"), L"The Old Rooms");
}

TEST(GameBoot, WithoutAStartLanguageTheInitFilesDefaultIsLoaded)
{
    cGameHarness game;
    WriteUserSettings(game, "<Main ShowMenu=\"true\" />\n");
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(gpBase->mpSettings->msCurrentLanguage, "english.lang");
    EXPECT_EQ(gpBase->mpConfigHandler->msStartLanguage, "english.lang");
    EXPECT_EQ(game.LogText().find("Could not load language file"), std::string::npos);
}
