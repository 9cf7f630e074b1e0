// The whole game started from its shipped content: the user folder, the modules in their
// order, the loaders by type name, the flag files and the settings written at exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "core/ConfigHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/GuiSet.h"
#include "resources/Resources.h"
#include "system/String.h"

using vyr::cResources;
using vyrtest::cGameHarness;

namespace
{
    // Follows the order of the vector itself, so a caller comparing the result checks the sequence
    // of the modules as well as which ones exist. It reads gpBase without a null check and so
    // needs a game whose base is still up.
    std::vector<std::string> ModuleNames()
    {
        std::vector<std::string> vNames;
        for (iKazUpdateable* pModule : gpBase->mvModules)
            vNames.push_back(pModule->GetName());
        return vNames;
    }
} // namespace

TEST(GameStart, UserFolderModulesAndFilesOfANormalStart)
{
    cGameHarness game;
    // An ASSERT, because the checks below go through gpBase and its engine, which a failed start
    // may not have made.
    ASSERT_TRUE(game.Boot()) << vyr::cString::To8Char(gpBase->msErrorMessage);
    // Kept as a copy, since the same folder is looked into again after the shutdown.
    const std::string sUser = game.UserFolder();
    EXPECT_TRUE(std::filesystem::is_directory(sUser));
    EXPECT_FALSE(vyrtest::FileExists(sUser + "crash_flag"));
    EXPECT_NE(game.LogText().find("- DEMO VERSION -\n"), std::string::npos);

    const std::vector<std::string> vExpected = {"KazInputHandler",
                                                "KazHelpFuncs",
                                                "KazSaveHandler",
                                                "KazScriptHandler",
                                                "KazProgressLogHandler",
                                                "KazMapHandler",
                                                "KazMapHelper",
                                                "KazPlayer",
                                                "KazInsanityHandler",
                                                "KazDebugHandler",
                                                "KazEffectRenderer",
                                                "KazMusicHandler",
                                                "KazMessageHandler",
                                                "KazEffectHandler",
                                                "KazCompletionCountHandler",
                                                "KazGlobalDataHandler",
                                                "KazHintHandler",
                                                "KazPostEffectHandler",
                                                "KazPreMenu",
                                                "KazMainMenu",
                                                "KazInventory",
                                                "KazJournal",
                                                "KazDemoEnd",
                                                "KazLoadScreenHandler"};
    // Vector equality compares the length and each position, so a module that is added, dropped or
    // moved fails here. The log checks at the end rely on the first and last names of this list.
    EXPECT_EQ(ModuleNames(), vExpected);
    // The shipped settings show the intro screens first.
    EXPECT_EQ(gpBase->mpEngine->GetUpdater()->GetCurrentContainerName(), "PreMenu");
    EXPECT_EQ(gpBase->mpCredits, nullptr);

    // Neither a flag nor the user's settings are written before the game ends.
    EXPECT_FALSE(vyrtest::FileExists(sUser + "main_settings.cfg"));
    // Checked before the run so that finding the same two files after the shutdown proves that
    // ending the game wrote them.
    EXPECT_FALSE(vyrtest::FileExists(sUser + "first_start_flag"));
    game.Run(3);
    game.Shutdown();
    EXPECT_TRUE(vyrtest::FileExists(sUser + "main_settings.cfg"));
    EXPECT_TRUE(vyrtest::FileExists(sUser + "first_start_flag"));
    EXPECT_FALSE(vyrtest::FileExists(sUser + "crash_flag"));
    // Read again after the shutdown, because the deletion lines looked for below are written while
    // the game ends.
    const std::string sLog = game.LogText();
    // The three lines are searched as one string, so they must follow each other directly: the
    // settings are saved before the first module is deleted, and deletion starts with the module
    // that heads the list.
    EXPECT_NE(sLog.find(" Saving main config.\n Deleting game modules.\n   'KazInputHandler'\n"),
              std::string::npos);
    // The last module of the list is directly followed by the config files, so no config file
    // deletion is logged until the modules are gone.
    EXPECT_NE(sLog.find("   'KazLoadScreenHandler'\n Deleting config files.\n"), std::string::npos);
}

// Asks the booted engine's resources for each type name and looks only at whether a loader comes
// back. Entities and areas are looked up through separate calls, so a name has to be found on its
// own side. The streamed type name tells which entry of a loop failed.
TEST(GameStart, LoadersAreRegisteredByTypeNameOnly)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cResources* pResources = gpBase->mpEngine->GetResources();
    for (const char* sType :
         {"StaticProp", "Object", "SwingDoor", "Lever", "Wheel", "Lamp", "Photocell", "MoveObject",
          "Item", "Chest", "LevelDoor", "Button", "OilBarrel", "CritterBug", "CritterSpider",
          "Enemy_Grunt", "Enemy_WaterLurker"})
        EXPECT_NE(pResources->GetEntityLoader(sType), nullptr) << sType;
    for (const char* sType : {"PlayerStart", "PathNode", "PosNode", "Script", "Flashback", "Liquid",
                              "Insanity", "Examine", "Sign", "SlimeDamage", "Rope"})
        EXPECT_NE(pResources->GetAreaLoader(sType), nullptr) << sType;
    // Written but not registered, and no default loader stands in for them.
    for (const char* sType : {"NPC", "EmotionStone", "MultiSlider", "CommentaryIcon"})
        EXPECT_EQ(pResources->GetEntityLoader(sType), nullptr) << sType;
    for (const char* sType : {"Ladder", "Sticky"})
        EXPECT_EQ(pResources->GetAreaLoader(sType), nullptr) << sType;
}

TEST(GameStart, BootsAgainInTheSameProcessAfterAShutdown)
{
    // One harness serves both rounds, so the second boot meets whatever the first shutdown left
    // behind in the process, such as globals that were not reset.
    cGameHarness game;
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(game.Boot()) << "boot " << i;
        game.Run(2);
        game.Shutdown();
    }
    // Shutdown has to clear the global pointer as well as free the base.
    EXPECT_EQ(gpBase, nullptr);
}

// Runs one broken setting per row, each in a harness of its own, and expects the start to fail in
// the row's phase with its modules and configs already released. The base outlives the failed
// start, so its phase and message can still be read until Shutdown.
TEST(GameStart, AStartThatStopsFreesWhatItMade)
{
    // Each stops at another step, after more of the game was made: LeakSanitizer's run of this
    // test finds anything the stopped start did not free.
    struct Case
    {
        const char* msWhat;
        const char* msFile;
        const char* msSection;
        const char* msKey;
        const char* msValue;
        // The phase the start is expected to have reached when it stops.
        eKazInitPhase mPhase;
        // Compared in full with the base's message; a null here would skip that comparison.
        const wchar_t* msError;
    };
    const Case vCases[] = {
        {"a missing game configuration file", "config/main_init.cfg", "ConfigFiles", "Game",
         "config/no_such_game.cfg", eKazInitPhase_Settings, L"Failed to load game config file!"},
        {"a missing resource folder list", "config/main_init.cfg", "ConfigFiles", "Resources",
         "config/no_such_resources.cfg", eKazInitPhase_Engine,
         L"Could not load resource folder list: config/no_such_resources.cfg"},
        {"no profile to start the game in", "config/default_main_settings.cfg", "Main",
         "DefaultProfileName", "", eKazInitPhase_Modules, L""},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        cGameHarness game;
        game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowMenu", "false");
        game.SetConfigKey("config/default_main_settings.cfg", "Main", "DefaultProfileName",
                          "Tester");
        // Set after the common keys because the last row changes DefaultProfileName, which was
        // just given as Tester; in the other order Tester would replace the row's value. All keys
        // must be set before Boot.
        game.SetConfigKey(c.msFile, c.msSection, c.msKey, c.msValue);

        ASSERT_FALSE(game.Boot());
        EXPECT_EQ(gpBase->mInitPhase, c.mPhase);
        if (c.msError)
        {
            EXPECT_EQ(gpBase->msErrorMessage, c.msError);
        }
        // Freed before the base goes, as Exit frees them after a run.
        EXPECT_TRUE(gpBase->mvModules.empty());
        // The pointers themselves must be null, not just their files freed. The settings object
        // that holds them is still there at this point.
        for (vyr::cConfigFile* pFile :
             {gpBase->mpSettings->mpMainConfig, gpBase->mpSettings->mpUserConfig,
              gpBase->mpSettings->mpUserKeyConfig, gpBase->mpSettings->mpGameConfig,
              gpBase->mpSettings->mpMenuConfig, gpBase->mpSettings->mpDemoConfig})
            EXPECT_EQ(pFile, nullptr);
        EXPECT_EQ(gpBase->mpConfigHandler, nullptr);
        const std::string sLog = game.LogText();
        EXPECT_NE(sLog.find(" Deleting config files.\n"), std::string::npos);
        // Only the row that stops in the modules phase is expected to log module deletions, again
        // ending with the last module right before the config files.
        if (c.mPhase == eKazInitPhase_Modules)
        {
            EXPECT_NE(sLog.find("   'KazLoadScreenHandler'\n Deleting config files.\n"),
                      std::string::npos);
        }
        // Comes after the checks on gpBase, since the shutdown takes the base away.
        game.Shutdown();
        // Nothing of a stopped start is saved.
        EXPECT_FALSE(vyrtest::FileExists(game.UserFolder() + "main_settings.cfg"));
        EXPECT_FALSE(vyrtest::FileExists(game.UserFolder() + "crash_flag"));
    }
}
