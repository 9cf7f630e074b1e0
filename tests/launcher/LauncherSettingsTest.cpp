// The launcher's settings model without a window: reading, every type's write-back, presets
// applied and recognised, the first start, the crash flag and Launch.
#include <gtest/gtest.h>

#include <filesystem>

#include "LauncherFixture.h"
#include "LogCapture.h"
#include "resources/ConfigFile.h"

using namespace launchertest;
using vyr::cConfigFile;

namespace
{
    // The user's saved settings, read back as the game would.
    struct cSaved
    {
        explicit cSaved(const std::string& asPath) : mFile(vyrtest::W(asPath))
        {
            // EXPECT and not ASSERT, because ASSERT returns from the function and gtest does not
            // allow that in a constructor. A failed load is therefore recorded and the test runs
            // on, with its later reads falling back to the defaults they pass.
            EXPECT_TRUE(mFile.Load()) << asPath;
        }
        cConfigFile mFile;
    };

    // Call this before Start, which is when the launcher reads the file. The folder is made first
    // because it does not exist in a fresh fixture.
    void WriteUserSettings(const cLauncherFolder& aFolder, const std::string& asText)
    {
        aFolder.MakeUserFolder();
        vyrtest::WriteFile(aFolder.UserSettings(), asText);
    }

    // The three graphics values other than Gamma match preset 2, so a launcher started on this
    // text shows Quality 2. Gamma belongs to no preset and can have any value here. The screen
    // size is one the fixture's displays offer. Changing a preset value here breaks the tests that
    // count on starting at Quality 2.
    const char* kHighUser = "<Graphics ShadowQuality=\"2\" TextureAnisotropy=\"8\" "
                            "ParallaxEnabled=\"true\" Gamma=\"1.3\" />\n"
                            "<Screen Width=\"1024\" Height=\"768\" />\n";
} // namespace

TEST(LauncherSettings, FirstStartAppliesMediumAndLaunchWritesTheUsersFile)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher)) << launcher.GetError();
    // Quality is an index: 0 to 2 are the presets and 3 is Custom. With no user file, the start
    // applies index 1, which sets shadow quality 1 and anisotropy 2.5.
    EXPECT_EQ(Value(launcher, "Quality").AsInt(), 1);
    EXPECT_EQ(Value(launcher, "ShadowQuality").AsInt(), 1);
    EXPECT_EQ(Value(launcher, "TextureAnisotropy").AsFloat(), 2.5f);
    // Start has changed the values in memory only. The file first appears when Launch saves it,
    // which the reads after Launch check.
    EXPECT_FALSE(vyrtest::FileExists(folder.UserSettings()));

    std::string sMessage;
    ASSERT_TRUE(launcher.Launch("/bin/true", sMessage)) << sMessage;
    cSaved saved(folder.UserSettings());
    // The fallback of -1 is a value no setting here uses, so a key missing from the saved file
    // fails the check and cannot pass for a stored value.
    EXPECT_EQ(saved.mFile.GetInt("Graphics", "ShadowQuality", -1), 1);
    EXPECT_EQ(saved.mFile.GetFloat("Graphics", "TextureAnisotropy", -1), 2.5f);
    EXPECT_EQ(saved.mFile.GetInt("Screen", "Width", -1), 800);
    ASSERT_EQ(folder.mStarter.mvStarted.size(), 1u);
}

TEST(LauncherSettings, UsersFileIsReadAndItsPresetRecognised)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    WriteUserSettings(folder, kHighUser);
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher)) << launcher.GetError();
    EXPECT_EQ(Value(launcher, "Quality").AsInt(), 2);
    EXPECT_EQ(Value(launcher, "Gamma").AsFloat(), 1.3f);
    // The user's text has no FullScreen, so this 0 comes from the settings underneath it: a
    // partial user file is completed, not rejected.
    EXPECT_EQ(Value(launcher, "FullScreen").AsInt(), 0);
    // 1024x768 twice in a row is one entry; sorted largest first.
    ASSERT_EQ(launcher.GetDisplayModes().mvEntries.size(), 2u);
    // Resolution holds an index into the display mode list, not a size. 1024x768 is the larger of
    // the two entries and so sits at index 0.
    EXPECT_EQ(Value(launcher, "Resolution").AsInt(), 0);
    // Stored device -1: the system's default device.
    EXPECT_EQ(Value(launcher, "OpenALDevice").AsInt(), 1);
}

TEST(LauncherSettings, PresetsApplyAndAreRecognised)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    WriteUserSettings(folder, kHighUser);
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    cConfigFile* pMain = launcher.GetMainConfig();

    // Each pass checks both sides of a change: the value the window would show and the number in
    // the main config. Reading Quality back at the end shows that the values just applied are
    // recognised as the same preset.
    for (int i = 0; i < 3; ++i)
    {
        launcher.ValueChanged("Quality", cLauncherValue::Int(i));
        EXPECT_EQ(Value(launcher, "ShadowQuality").AsInt(), kPresets[i].mlShadowQuality);
        EXPECT_EQ(Value(launcher, "Parallax").AsInt(), kPresets[i].mbParallax ? 1 : 0);
        EXPECT_EQ(pMain->GetInt("Graphics", "ShadowQuality", -1), kPresets[i].mlShadowQuality);
        EXPECT_EQ(Value(launcher, "Quality").AsInt(), i);
    }
    // A preset value changed by hand is Custom; set back, the preset shows again.
    launcher.ValueChanged("ShadowQuality", cLauncherValue::Int(0));
    // Shadow quality 0 with the rest of preset 2 matches none of the three presets, so the quality
    // becomes index 3. Putting the 2 back completes the preset again and gives index 2.
    EXPECT_EQ(Value(launcher, "Quality").AsInt(), 3);
    launcher.ValueChanged("ShadowQuality", cLauncherValue::Int(2));
    EXPECT_EQ(Value(launcher, "Quality").AsInt(), 2);
    // Choosing Custom changes nothing.
    launcher.ValueChanged("ShadowQuality", cLauncherValue::Int(0));
    // Shadow quality was just set to 0 by hand. If index 3 were applied like a preset, that 0
    // could be overwritten, so the config is read again afterwards.
    launcher.ValueChanged("Quality", cLauncherValue::Int(3));
    EXPECT_EQ(pMain->GetInt("Graphics", "ShadowQuality", -1), 0);
    // A setting outside the presets leaves the quality alone.
    launcher.ValueChanged("Gamma", cLauncherValue::Float(2.0f));
    EXPECT_EQ(Value(launcher, "Quality").AsInt(), 3);
}

TEST(LauncherSettings, FloatsAreWrittenBackExactlyAlsoThroughAPreset)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    WriteUserSettings(folder, kHighUser);
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    launcher.ValueChanged("Gamma", cLauncherValue::Float(1.3f));
    // Medium carries anisotropy 2.5; recognising it applies it again.
    launcher.ValueChanged("Quality", cLauncherValue::Int(1));
    // Called by hand to run the recognition once more after the preset was applied. A fraction cut
    // to an integer on the way would turn 2.5 into 2 and show up in the saved file.
    launcher.CheckEqualsPreset();
    EXPECT_EQ(Value(launcher, "Quality").AsInt(), 1);
    ASSERT_TRUE(launcher.SaveSettings());
    cSaved saved(folder.UserSettings());
    // The exact comparison is intended: 1.3 is written as decimal text and must parse back to the
    // same float, not just a near one.
    EXPECT_EQ(saved.mFile.GetFloat("Graphics", "Gamma", -1), 1.3f);
    EXPECT_EQ(saved.mFile.GetFloat("Graphics", "TextureAnisotropy", -1), 2.5f);
}

TEST(LauncherSettings, StartUpReadingRules)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    // Anisotropy below 1 shows as 1; a stored device beyond the list takes the default one.
    WriteUserSettings(folder, "<Graphics TextureAnisotropy=\"0\" Gamma=\"0.5\" />\n"
                              "<Sound Device=\"7\" />\n<Main StartLanguage=\"klingon.lang\" />\n");
    // The default device name matches nothing in the list either, so both ways of choosing a
    // device fail and the first entry, index 0, is taken.
    folder.mSounds.msDefault = "Not There";
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    EXPECT_EQ(Value(launcher, "TextureAnisotropy").AsFloat(), 1.0f);
    // Only anisotropy has the lower limit of 1. Gamma 0.5 in the same file must come through
    // unchanged.
    EXPECT_EQ(Value(launcher, "Gamma").AsFloat(), 0.5f);
    EXPECT_EQ(Value(launcher, "OpenALDevice").AsInt(), 0);
    // A start language not listed: the default game language's entry.
    ASSERT_EQ(launcher.GetLanguages().size(), 2u);
    // The Language value is an index into the list of languages. The size is asserted first so
    // that a short list stops the test before the list is indexed.
    EXPECT_EQ(launcher.GetLanguages()[Value(launcher, "Language").AsInt()].msFile, "english.lang");
}

namespace
{
    // One row changes one launcher value and names the place in the file where the result must
    // appear. The launcher's key and the file's setting are kept apart because they can differ:
    // "OpenALDevice" is written to Device under Sound. One key may also need several rows, as
    // Resolution does for width and height.
    struct cWriteBack
    {
        const char* msName;
        const char* msKey;
        cLauncherValue mValue;
        const char* msLevel;
        const char* msSetting;
        const char* msWritten; // the text in the saved file
    };
    // Rows print as their names, so the test names stay short.
    void PrintTo(const cWriteBack& aRow, std::ostream* apOut)
    {
        *apOut << aRow.msName;
    }
    // List values are given as indices: Language 0 is german.lang, since the list is sorted by
    // label, and Resolution 1 is 800x600, the second largest mode. An integer given to a float
    // setting is still written as a float, so 2 becomes "2.000000".
    const cWriteBack kWriteBacks[] = {
        {"Int", "ShadowQuality", cLauncherValue::Int(0), "Graphics", "ShadowQuality", "0"},
        {"Bool", "FullScreen", cLauncherValue::Int(1), "Screen", "FullScreen", "true"},
        {"ParallaxAlsoResetsItsQuality", "Parallax", cLauncherValue::Int(0), "Graphics",
         "ParallaxQuality", "0"},
        {"Float", "Gamma", cLauncherValue::Float(1.3f), "Graphics", "Gamma", "1.300000"},
        {"FloatGivenAsInteger", "Gamma", cLauncherValue::Int(2), "Graphics", "Gamma", "2.000000"},
        {"OpenALDevice", "OpenALDevice", cLauncherValue::Int(0), "Sound", "Device", "0"},
        {"Language", "Language", cLauncherValue::Int(0), "Main", "StartLanguage", "german.lang"},
        {"ResolutionWidth", "Resolution", cLauncherValue::Int(1), "Screen", "Width", "800"},
        {"ResolutionHeight", "Resolution", cLauncherValue::Int(1), "Screen", "Height", "600"},
        {"QualityAppliesThePreset", "Quality", cLauncherValue::Int(0), "Graphics",
         "ParallaxEnabled", "false"},
    };
    // Empty on purpose: it only ties the row type to the test. The folder and launcher are built
    // in the test body, so rows share no state.
    class LauncherWriteBack : public ::testing::TestWithParam<cWriteBack>
    {
    };
} // namespace

TEST_P(LauncherWriteBack, ReachesTheSettingsFile)
{
    const cWriteBack& row = GetParam();
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    // The added lines give language and device a start value that differs from what their rows
    // write: english.lang becomes german.lang and device 1 becomes 0. Without that, a change that
    // never reached the file could go unnoticed.
    WriteUserSettings(folder, std::string(kHighUser) + "<Main StartLanguage=\"english.lang\" />\n"
                                                       "<Sound Device=\"1\" />\n");
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    // Put straight into the config, past the launcher's own values, so that the "0" expected by
    // the parallax row can only come from switching Parallax off.
    launcher.GetMainConfig()->SetInt("Graphics", "ParallaxQuality", 3);
    launcher.ValueChanged(row.msKey, row.mValue);
    ASSERT_TRUE(launcher.SaveSettings());
    cSaved saved(folder.UserSettings());
    // The raw text is compared, not a parsed number, because the rows also fix the form of the
    // text, such as "true" for a bool given as 1 and six decimals for a float.
    const char* pText = saved.mFile.GetCharArray(row.msLevel, row.msSetting);
    ASSERT_NE(pText, nullptr);
    EXPECT_STREQ(pText, row.msWritten);
}

// The row's name becomes the end of the test's name. gtest accepts only letters, digits and
// underscores there and needs every name to be different, which holds for new rows too.
INSTANTIATE_TEST_SUITE_P(Types, LauncherWriteBack, ::testing::ValuesIn(kWriteBacks),
                         [](const ::testing::TestParamInfo<cWriteBack>& aInfo)
                         { return std::string(aInfo.param.msName); });

TEST(LauncherSettings, LanguagesComeFromTheGamesLanguageFolder)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    WriteUserSettings(folder, "<Main StartLanguage=\"german.lang\" />\n");
    // Not a language file: left out.
    vyrtest::WriteFile(folder.File("lang/readme.txt"), "x");
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    const std::vector<cLanguageEntry8>& vLanguages = launcher.GetLanguages();
    // Two entries although the folder now holds a third file, readme.txt. The assertion also
    // guards the indexing below.
    ASSERT_EQ(vLanguages.size(), 2u);
    // Sorted by label: "Deutsch" before "English".
    EXPECT_EQ(vLanguages[0].msFile, "german.lang");
    EXPECT_EQ(vLanguages[0].msKey, "german");
    EXPECT_EQ(vLanguages[0].msLabel, "Deutsch");
    EXPECT_EQ(vLanguages[1].msLabel, "English");
    EXPECT_EQ(Value(launcher, "Language").AsInt(), 0);
    // German texts first, then the default language's for what German lacks.
    EXPECT_EQ(launcher.GetTexts().Label("lblLaunch"), "Starten");
    EXPECT_EQ(launcher.GetTexts().Label("lblCancel"), "Abbrechen");
    // The German texts lack this entry, so the English one is returned. The lookup falls back for
    // each text, not for the whole language.
    EXPECT_EQ(launcher.Translate("UnlistedVCard", "Launcher"), "Not listed");

    // Index 1 is English in the sorted list. The texts are loaded again at once, without a save or
    // a restart, and no German label may be left over.
    launcher.ValueChanged("Language", cLauncherValue::Int(1));
    EXPECT_EQ(launcher.GetTexts().Label("lblLaunch"), "Launch");
    EXPECT_EQ(launcher.GetTexts().Label("lblCancel"), "Cancel");
}

TEST(LauncherSettings, LanguageFallbackOrder)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    cLauncherTexts texts;
    const std::string sGame = folder.File("lang/"), sBase = folder.File("lang/base/");
    // The returned list holds the files that were read, in order of precedence. "german" is given
    // without its extension and still finds german.lang, and the base file's name is the same name
    // with "base_" in front. Both folder paths end in a slash because file names are appended to
    // them directly.
    EXPECT_EQ(texts.LoadLanguage("german", sGame, sBase, "english.lang", "base_english.lang"),
              (vyr::tStringVec{sGame + "german.lang", sBase + "base_german.lang",
                               sGame + "english.lang", sBase + "base_english.lang"}));
    // The default language is not read twice.
    EXPECT_EQ(texts.LoadLanguage("english.lang", sGame, sBase, "english.lang", "base_english.lang"),
              (vyr::tStringVec{sGame + "english.lang", sBase + "base_english.lang"}));
    // A file that cannot be read is skipped.
    EXPECT_EQ(texts.LoadLanguage("french.lang", sGame, sBase, "english.lang", "base_english.lang"),
              (vyr::tStringVec{sGame + "english.lang", sBase + "base_english.lang"}));
    // Skipping is not silent: the log names the file, which is the only trace, as the returned
    // list looks just like the one for English.
    EXPECT_TRUE(log.Contains("french.lang"));
}

TEST(LauncherSettings, CrashFlagShowsTheDefaultsAndTheWindow)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    WriteUserSettings(folder, "<Main ShowLauncher=\"false\" />\n<Graphics ShadowQuality=\"0\" "
                              "Gamma=\"1.7\" />\n");
    // The flag file is empty, so its presence alone counts. It has to exist before Start, and it
    // outweighs the ShowLauncher="false" in the user's file, which would otherwise start the game
    // at once.
    vyrtest::WriteFile(folder.CrashFlag(), "");
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    EXPECT_FALSE(launcher.StartsGameAtOnce());
    // The user's file says 0 and the Medium preset of a first start would give 1. The 2 shows that
    // the plain defaults are in use, with neither the user's values nor a preset on top.
    EXPECT_EQ(Value(launcher, "ShadowQuality").AsInt(), 2);
    EXPECT_EQ(Value(launcher, "Gamma").AsFloat(), 1.0f);
    // The defaults with the change replace the user's file.
    launcher.ValueChanged("FullScreen", cLauncherValue::Int(1));
    ASSERT_TRUE(launcher.SaveSettings());
    cSaved saved(folder.UserSettings());
    EXPECT_EQ(saved.mFile.GetFloat("Graphics", "Gamma", -1), 1.0f);
    EXPECT_TRUE(saved.mFile.GetBool("Screen", "FullScreen", false));
    // The user's "false" is gone as well: the save writes the defaults plus the one change, and
    // does not merge them into the old file.
    EXPECT_TRUE(saved.mFile.GetBool("Main", "ShowLauncher", false));
}

TEST(LauncherSettings, ShowLauncherOffStartsAtOnce)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    WriteUserSettings(folder, "<Main ShowLauncher=\"false\" />\n");
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    EXPECT_TRUE(launcher.StartsGameAtOnce());
    // The command line reads the same file for its commands and does not start at once.
    cLauncher commands(folder.Platform());
    // The same file is read by a second launcher. Only the last argument of Start differs, and
    // false there keeps ShowLauncher from starting the game.
    ASSERT_TRUE(folder.Start(commands, false));
    EXPECT_FALSE(commands.StartsGameAtOnce());
}

TEST(LauncherSettings, LaunchDoesNotStartTheGameWhenSavingFailed)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    // The user folder is gone and a file stands in its place: nothing can be written there.
    std::filesystem::remove_all(folder.UserFolder());
    // The folder's path ends in a separator, which is cut off to get a name a plain file can have.
    // This is done after Start, which must still succeed. A file in the folder's place blocks
    // writing even for a user whom permissions would not stop.
    vyrtest::WriteFile(folder.UserFolder().substr(0, folder.UserFolder().size() - 1), "x");
    std::string sMessage;
    EXPECT_FALSE(launcher.Launch("/bin/true", sMessage));
    EXPECT_TRUE(folder.mStarter.mvStarted.empty());
    EXPECT_NE(sMessage.find("the game was not started"), std::string::npos) << sMessage;
    EXPECT_TRUE(log.Contains("the game was not started"));
}

TEST(LauncherSettings, LaunchSaysWhenTheGameCannotStart)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    std::string sMessage;
    // Two different failures give the same message. Here the program's path does not exist;
    // further down the path is good and the starter itself is told to fail.
    EXPECT_FALSE(launcher.Launch(folder.File("no-such-game"), sMessage));
    EXPECT_EQ(sMessage, "Could not start Morvane.");
    EXPECT_TRUE(folder.mStarter.mvStarted.empty());
    folder.mStarter.mbSucceeds = false;
    EXPECT_FALSE(launcher.Launch("/bin/true", sMessage));
    EXPECT_EQ(sMessage, "Could not start Morvane.");
}

TEST(LauncherSettings, DetectChoosesTheQuality)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    WriteUserSettings(folder, kHighUser);
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    EXPECT_EQ(launcher.GetRendererName(), "Acme View 1250X Engine");
    std::string sMessage;
    // The user's settings already give Quality 2, the very value Detect is expected to choose.
    // Moving to 0 first makes sure the 2 read afterwards was set by Detect.
    launcher.ValueChanged("Quality", cLauncherValue::Int(0));
    // Exact: the rating, no message.
    EXPECT_EQ(launcher.Detect(launcher.GetRendererName(), sMessage), 2);
    EXPECT_EQ(sMessage, "");
    EXPECT_EQ(Value(launcher, "Quality").AsInt(), 2);
    // Not listed: Medium, with the message; no renderer name at all is the same.
    EXPECT_EQ(launcher.Detect("", sMessage), 1);
    EXPECT_EQ(sMessage, "Not listed");
    EXPECT_EQ(Value(launcher, "Quality").AsInt(), 1);
}

TEST(LauncherSettings, AdvancedToggle)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    launcher.AdvancedToggle();
    // The tab is an ordinary launcher value, so the page shown can be checked without a window.
    // Two toggles must lead back to page 0.
    EXPECT_EQ(Value(launcher, "GraphicsTab").AsInt(), 1);
    launcher.AdvancedToggle();
    EXPECT_EQ(Value(launcher, "GraphicsTab").AsInt(), 0);
}

TEST(LauncherSettings, NoSystemListsStillStarts)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    folder.mDisplays.mvModes.clear();
    folder.mSounds.mbEnumerates = false;
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    EXPECT_TRUE(launcher.GetDisplayModes().mvEntries.empty());
    cLauncherValue value = cLauncherValue::Int(0);
    // With no modes nothing is selected, so there is no index to hand out and GetValue reports
    // that by returning false. The variable is given a value first only because the call takes it
    // as an argument to fill.
    EXPECT_FALSE(launcher.GetValue("Resolution", value));
    EXPECT_TRUE(launcher.GetSoundDevices().mvLabels.empty());
    // An index into an empty list writes nothing.
    launcher.ValueChanged("Resolution", cLauncherValue::Int(0));
    // 800 is the width from the defaults. Index 0 would be valid in a filled list, so the change
    // must be checked against the list's real size before a width is written.
    EXPECT_EQ(launcher.GetMainConfig()->GetInt("Screen", "Width", -1), 800);
}
