// Inputs a fuzzer found that made the launcher write a main settings file neither it nor the
// game can read, abort in the XML writer, or convert an out-of-range float to int. Each fixture
// holds the user's main settings, the settings map and the command line, in that order. A map
// with an entry the settings file cannot name is refused at start; every file the launcher
// saves reads back.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "LauncherCommandLine.h"
#include "LauncherFixture.h"
#include "LogCapture.h"
#include "resources/ConfigFile.h"

using namespace launchertest;

namespace
{
    struct cFixture
    {
        std::string msMainSettings;
        std::string msMap;
        std::vector<std::string> mvArgs;
    };

    cFixture ReadFixture(const std::string& asName)
    {
        const std::string sText =
            vyrtest::ReadFile(std::string(VYR_TEST_SOURCE_DIR) + "/launcher/fixtures/" + asName);
        EXPECT_FALSE(sText.empty()) << asName;
        cFixture fixture;
        const std::string sMapMark = "<!--@@map@@-->\n";
        const std::string sCommandMark = "<!--@@commands@@-->\n";
        const size_t lMap = sText.find(sMapMark);
        const size_t lCommands = sText.find(sCommandMark);
        fixture.msMainSettings = sText.substr(0, lMap);
        const size_t lMapStart = lMap == std::string::npos ? sText.size() : lMap + sMapMark.size();
        fixture.msMap = sText.substr(
            lMapStart, lCommands == std::string::npos ? std::string::npos : lCommands - lMapStart);
        if (lCommands != std::string::npos)
        {
            std::istringstream lines(sText.substr(lCommands + sCommandMark.size()));
            for (std::string sLine; std::getline(lines, sLine);)
                if (!sLine.empty())
                    fixture.mvArgs.push_back(sLine);
        }
        return fixture;
    }

    int RunCommands(cLauncher& aLauncher, const std::vector<std::string>& avArgs,
                    std::string& asErr)
    {
        std::vector<const char*> vArgv = {"Launcher"};
        for (const std::string& sArg : avArgs)
            vArgv.push_back(sArg.c_str());
        cLauncherCommandLine line;
        std::string sMessage;
        if (!line.Parse(static_cast<int>(vArgv.size()), vArgv.data(), sMessage))
        {
            asErr = sMessage;
            return -1;
        }
        std::ostringstream out, err;
        const int lCode = line.Run(aLauncher, "/bin/true", out, err);
        asErr = err.str();
        return lCode;
    }
} // namespace

TEST(LauncherSavedFile, MapEntriesTheSettingsFileCannotNameAreRefusedAtStart)
{
    const char* kFixtures[] = {
        "settings-map-entry-without-name-minimised-by-fuzzer.txt",
        "settings-map-entry-without-name-saves-unreadable-main-settings.txt",
        "settings-map-entry-without-name-then-new-key-aborts-in-xml-writer.txt",
        "settings-map-name-not-an-xml-name-saves-unreadable-main-settings.txt",
    };
    for (const char* sName : kFixtures)
    {
        SCOPED_TRACE(sName);
        const cFixture fixture = ReadFixture(sName);
        cLauncherFolder folder;
        folder.MakeUserFolder();
        vyrtest::WriteFile(folder.UserSettings(), fixture.msMainSettings);
        vyrtest::WriteFile(folder.MapFile(), fixture.msMap);
        vyrtest::LogCapture log;
        cLauncher launcher(folder.Platform());
        EXPECT_FALSE(folder.Start(launcher, false));
        EXPECT_TRUE(log.Contains("Settings map '" + folder.MapFile() + "'")) << log.Text();
        // Nothing was written over the player's file.
        EXPECT_EQ(vyrtest::ReadFile(folder.UserSettings()), fixture.msMainSettings);
    }

    // The full maps name the entry and why; the minimised one may not even parse.
    for (const char* sName : {kFixtures[1], kFixtures[3]})
    {
        const cFixture fixture = ReadFixture(sName);
        cLauncherFolder folder;
        vyrtest::WriteFile(folder.MapFile(), fixture.msMap);
        vyrtest::LogCapture log;
        cLauncherSettingsMap map;
        EXPECT_FALSE(map.Load(vyrtest::W(folder.MapFile())));
        EXPECT_TRUE(log.Contains("needs a Level and a Name that are XML names")) << log.Text();
    }
}

TEST(LauncherSavedFile, AFloatSetPastTheIntRangeIsSavedAndReadsBack)
{
    const cFixture fixture = ReadFixture("set-float-setting-2147483647-float-to-int-overflow.txt");
    cLauncherFolder folder;
    folder.MakeUserFolder();
    vyrtest::WriteFile(folder.UserSettings(), fixture.msMainSettings);
    vyrtest::WriteFile(folder.MapFile(), fixture.msMap);
    vyrtest::LogCapture log;
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher, false)) << log.Text();
    std::string sErr;
    EXPECT_EQ(RunCommands(launcher, fixture.mvArgs, sErr), 0) << sErr;

    vyr::cConfigFile saved(vyrtest::W(folder.UserSettings()));
    ASSERT_TRUE(saved.Load());
    EXPECT_FLOAT_EQ(saved.GetFloat("Graphics", "Gamma", 0), 2147483647.0f);
    // The launcher starts on what it wrote.
    cLauncher again(folder.Platform());
    EXPECT_TRUE(folder.Start(again, false)) << log.Text();
}

TEST(LauncherSavedFile, FloatValuesBecomeIntsWithinTheIntRange)
{
    const struct
    {
        float mfValue;
        int mlInt;
    } kRows[] = {
        {2147483647.0f, INT_MAX}, {3e38f, INT_MAX}, {INFINITY, INT_MAX}, {-2147483648.0f, INT_MIN},
        {-3e38f, INT_MIN},        {NAN, 0},         {1.9f, 1},           {-1.9f, -1},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(cLauncherValue::Float(row.mfValue).AsInt(), row.mlInt) << row.mfValue;
}
