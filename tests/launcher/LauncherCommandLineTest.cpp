// The command line: what it refuses, and its commands run on a launcher.
#include <gtest/gtest.h>

#include <sstream>

#include "LauncherCommandLine.h"
#include "LauncherFixture.h"
#include "LogCapture.h"
#include "resources/ConfigFile.h"

using namespace launchertest;

namespace
{
    // Puts a program name in front, since the arguments proper start at index 1 as in main. The
    // vector is taken by value, so the insertion does not alter the caller's row. No null follows
    // the last entry, which leaves the count as the only mark of the end.
    bool Parse(cLauncherCommandLine& aLine, std::vector<const char*> avArgs, std::string& asMessage)
    {
        avArgs.insert(avArgs.begin(), "Launcher");
        return aLine.Parse(static_cast<int>(avArgs.size()), avArgs.data(), asMessage);
    }
} // namespace

TEST(LauncherCommandLine, RefusesWhatItDoesNotKnow)
{
    struct
    {
        std::vector<const char*> mvArgs;
        const char* msMessage;
    } const kRows[] = {
        {{"frobnicate"}, "unknown option or command 'frobnicate'"},
        {{"set"}, "set needs an argument"},
        {{"set", "Gamma"}, "set takes KEY=VALUE"},
        {{"set", "=1"}, "set takes KEY=VALUE"},
        {{"preset", "ultra"}, "preset is low, medium or high"},
        {{"detect"}, "detect needs an argument"},
        {{"--game"}, "--game needs a path"},
    };
    // Each row gets a fresh command line and message, so nothing parsed or reported for one row
    // can satisfy the next.
    for (const auto& row : kRows)
    {
        cLauncherCommandLine line;
        std::string sMessage;
        EXPECT_FALSE(Parse(line, row.mvArgs, sMessage));
        EXPECT_NE(sMessage.find(row.msMessage), std::string::npos) << sMessage;
    }
    cLauncherCommandLine line;
    std::string sMessage;
    ASSERT_TRUE(Parse(line,
                      {"--game", "/g", "--start-folder", "/d", "set", "Gamma=1.3", "preset", "high",
                       "detect", "Acme View 1250X", "list", "launch"},
                      sMessage));
    EXPECT_EQ(line.msGamePath, "/g");
    EXPECT_EQ(line.msStartFolder, "/d");
    // Options are kept apart from commands, so the five are set, preset, detect, list and launch.
    // Index 2 is therefore detect, whose argument keeps its spaces because it arrives as one
    // entry.
    ASSERT_EQ(line.mvCommands.size(), 5u);
    EXPECT_EQ(line.mvCommands[2].msArgument, "Acme View 1250X");
}

TEST(LauncherCommandLine, CommandsChangeAndSaveTheSettings)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher, false));
    cLauncherCommandLine line;
    std::string sMessage;
    // The order decides the outcome: the low preset sets ShadowQuality to 0, then detect rates the
    // card 2 and moves Quality there. The card 1350X does not fit the series 12?0x exactly, as its
    // second digit differs, yet that entry is reported as its match.
    ASSERT_TRUE(Parse(line,
                      {"preset", "low", "set", "Gamma=1.3", "detect", "Acme View 1350X", "list"},
                      sMessage));
    std::ostringstream out, err;
    EXPECT_EQ(line.Run(launcher, "/bin/true", out, err), 0) << err.str();
    EXPECT_NE(out.str().find("rating=2\nmessage= acme view 12?0x\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Gamma=1.3\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Quality=2\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("language.0=german.lang Deutsch\n"), std::string::npos) << out.str();
    EXPECT_TRUE(folder.mStarter.mvStarted.empty());
    // Reading the file back through a config file of its own shows what reached the disk, not just
    // what the launcher holds. No command asks for saving, so it happens as part of Run.
    vyr::cConfigFile saved(vyrtest::W(folder.UserSettings()));
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.GetFloat("Graphics", "Gamma", 0), 1.3f);
    // ShadowQuality is 2 because detect came after the low preset. Gamma kept its 1.3 above
    // because the map does not mark it as a preset setting.
    EXPECT_EQ(saved.GetInt("Graphics", "ShadowQuality", -1), 2);
}

// Parsing only checks the KEY=VALUE form, so "high" gets through and is refused when Run applies
// it. The failure ends the run: launch is never reached, and no user settings are written.
TEST(LauncherCommandLine, BadSetStopsWithExitCodeOne)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher, false));
    cLauncherCommandLine line;
    std::string sMessage;
    ASSERT_TRUE(Parse(line, {"set", "ShadowQuality=high", "launch"}, sMessage));
    std::ostringstream out, err;
    EXPECT_EQ(line.Run(launcher, "/bin/true", out, err), 1);
    EXPECT_NE(err.str().find("'high' is not a number for 'ShadowQuality'"), std::string::npos)
        << err.str();
    EXPECT_TRUE(folder.mStarter.mvStarted.empty());
    EXPECT_FALSE(vyrtest::FileExists(folder.UserSettings()));
}
