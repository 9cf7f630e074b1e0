// Start-up on files that are missing or not what they should be: a clear message naming the
// file, a failed start, and nothing of the user's lost.
#include <gtest/gtest.h>

#include <functional>

#include "LauncherFixture.h"
#include "LogCapture.h"

using namespace launchertest;

namespace
{
    // One way of damaging the folder and what the launcher must say about it. mBreak gets a
    // complete, working folder and runs before the launcher is made, so its damage is the only
    // thing that can fail the start. msMessage has to open the error text, while msFileName may
    // stand anywhere in it.
    struct cBadStart
    {
        const char* msName;
        std::function<void(cLauncherFolder&)> mBreak;
        const char* msMessage;  // in GetError
        const char* msFileName; // the file the message names
    };
    // Rows print as their names, so the test names stay short.
    void PrintTo(const cBadStart& aRow, std::ostream* apOut)
    {
        *apOut << aRow.msName;
    }

    void Write(cLauncherFolder& aFolder, const std::string& asFile, const std::string& asText)
    {
        vyrtest::WriteFile(aFolder.File(asFile), asText);
    }

    // The rows cover three kinds of damage: a file that is gone, a file that is not well-formed
    // XML, and well-formed XML whose content is refused. Both settings map rows of the last kind
    // get the same message as a missing map.
    const cBadStart kBadStarts[] = {
        {"MissingSettingsMap", [](cLauncherFolder& f) { std::remove(f.MapFile().c_str()); },
         "Could not load the settings map: ", "launcher/settings_map.cfg"},
        {"SettingsMapNotXml",
         [](cLauncherFolder& f) { Write(f, "launcher/settings_map.cfg", "<<"); },
         "Could not load the settings map: ", "launcher/settings_map.cfg"},
        {"SettingsMapWithoutLanguage",
         [](cLauncherFolder& f)
         {
             Write(f, "launcher/settings_map.cfg",
                   "<SettingsMap><Setting Key=\"Quality\" Type=\"Quality\" /></SettingsMap>");
         },
         "Could not load the settings map: ", "launcher/settings_map.cfg"},
        {"SettingsMapUnknownType",
         [](cLauncherFolder& f)
         {
             // The searched text is exactly 10 characters long, which is the count replace needs.
             // It matches one entry, ShadowQuality, the only one of type Int. If the map text lost
             // that entry, find would return npos and replace would throw, so this row depends on
             // it.
             std::string sMap = cLauncherFolder::SettingsMapText();
             sMap.replace(sMap.find("Type=\"Int\""), 10, "Type=\"Long\"");
             Write(f, "launcher/settings_map.cfg", sMap);
         },
         "Could not load the settings map: ", "launcher/settings_map.cfg"},
        {"MissingMainInit", [](cLauncherFolder& f) { std::remove(f.InitFile().c_str()); },
         "Could not load main init file: ", "config/main_init.cfg"},
        {"MalformedMainInit",
         [](cLauncherFolder& f) { Write(f, "config/main_init.cfg", "<a><b>"); },
         "Could not load main init file: ", "config/main_init.cfg"},
        {"MissingDefaultMainSettings",
         [](cLauncherFolder& f) { std::remove(f.File("config/default.cfg").c_str()); },
         "Could not load main config file: ", "config/default.cfg"},
        {"MalformedUsersMainSettings",
         [](cLauncherFolder& f)
         {
             // The fixture creates no user folder, so it is made before the file is put there. The
             // element written next never closes, which makes the user's own settings the
             // malformed file while config/default.cfg stays good.
             f.MakeUserFolder();
             vyrtest::WriteFile(f.UserSettings(), "<Graphics ShadowQuality=\"2\"");
         },
         "Could not load main config file: ", "main_settings.cfg"},
    };

    class LauncherBadStart : public ::testing::TestWithParam<cBadStart>
    {
    };
} // namespace

TEST_P(LauncherBadStart, SaysWhichFileAndStops)
{
    const cBadStart& row = GetParam();
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    // The damage comes first, then the record of the user's file, then the start. The record has
    // to be taken after mBreak, because one row writes that file itself, and before Start, which
    // is what must not touch it.
    row.mBreak(folder);
    const bool bHadUserFile = vyrtest::FileExists(folder.UserSettings());
    const std::string sUserText = vyrtest::ReadFile(folder.UserSettings());
    cLauncher launcher(folder.Platform());
    EXPECT_FALSE(folder.Start(launcher));
    EXPECT_EQ(launcher.GetErrorCaption(), "Error loading configuration file!");
    // With start position 0, rfind can match only at the very beginning, so the result is 0 for a
    // message that opens with the expected text and npos for any other.
    EXPECT_EQ(launcher.GetError().rfind(row.msMessage, 0), 0u) << launcher.GetError();
    EXPECT_NE(launcher.GetError().find(row.msFileName), std::string::npos) << launcher.GetError();
    EXPECT_TRUE(log.Contains(row.msMessage)) << log.Text();
    // The user's file, even a broken one, stays as it was.
    EXPECT_EQ(vyrtest::FileExists(folder.UserSettings()), bHadUserFile);
    // In rows without a user file this also shows that a failed start did not create one with
    // content.
    EXPECT_EQ(vyrtest::ReadFile(folder.UserSettings()), sUserText);
}

// The row's name becomes the last part of the test name, as in
// Files/LauncherBadStart.SaysWhichFileAndStops/MissingMainInit. GoogleTest wants these names
// unique and free of spaces and punctuation, so a new row needs such a name too.
INSTANTIATE_TEST_SUITE_P(Files, LauncherBadStart, ::testing::ValuesIn(kBadStarts),
                         [](const ::testing::TestParamInfo<cBadStart>& aInfo)
                         { return std::string(aInfo.param.msName); });

// Unlike the files in the table above, the card database is not needed for a start: the damage is
// logged and detection falls back. The rating 1 is the middle index of Low, Medium, High, and the
// message is the UnlistedVCard entry of the fixture's english.lang.
TEST(LauncherBadInput, BrokenCardDatabaseStillStartsAndDetectChoosesMedium)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    vyrtest::WriteFile(folder.CardFile(), "<CardDatabase><Models>");
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher)) << launcher.GetError();
    EXPECT_TRUE(log.Contains("Could not parse the card database")) << log.Text();
    std::string sMessage;
    EXPECT_EQ(launcher.Detect(launcher.GetRendererName(), sMessage), 1);
    EXPECT_EQ(sMessage, "Not listed");
}

// A preset file that cannot be read does not leave the old values standing. Choosing Quality 0
// then applies the defaults from the settings map to the preset settings.
TEST(LauncherBadInput, UnreadablePresetIsTheDefaults)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    std::remove(folder.File("config/low.cfg").c_str());
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    // The expected numbers tell the sources apart. config/default.cfg holds ShadowQuality 2 and
    // anisotropy 8, so finding 1 and 1 means the values did change. The removed low preset would
    // have given ShadowQuality 0 and parallax off.
    launcher.ValueChanged("Quality", cLauncherValue::Int(0));
    // The map's defaults: ShadowQuality 1, anisotropy 1, parallax on.
    EXPECT_EQ(Value(launcher, "ShadowQuality").AsInt(), 1);
    EXPECT_EQ(Value(launcher, "TextureAnisotropy").AsFloat(), 1.0f);
    EXPECT_EQ(Value(launcher, "Parallax").AsInt(), 1);
}

TEST(LauncherBadInput, SettingsFromTextRefuseWhatTheKeyCannotTake)
{
    cLauncherFolder folder;
    vyrtest::LogCapture log;
    cLauncher launcher(folder.Platform());
    ASSERT_TRUE(folder.Start(launcher));
    // The upper limits come from the fixture: two game language files give Language the indexes 0
    // and 1, and Quality runs to 3, one past the three presets.
    struct
    {
        const char* msKey;
        const char* msText;
        const char* msMessage; // null: accepted
    } const kRows[] = {
        {"Gamma", "1.3", nullptr},
        {"FullScreen", "true", nullptr},
        {"ShadowQuality", "2", nullptr},
        {"NoSuchKey", "1", "unknown setting"},
        {"ShadowQuality", "1.5", "takes a whole number"},
        {"Gamma", "bright", "is not a number"},
        {"Gamma", "", "is not a number"},
        {"FullScreen", "2", "is on or off"},
        {"Language", "9", "is an index from 0 to 1"},
        {"Quality", "-1", "is an index from 0 to 3"},
    };
    // All rows act on the same launcher, so their order matters: the accepted Gamma comes before
    // the two refused ones, and the check after the loop relies on that.
    for (const auto& row : kRows)
    {
        std::string sMessage;
        EXPECT_EQ(launcher.SetFromText(row.msKey, row.msText, sMessage), row.msMessage == nullptr)
            << row.msKey << "=" << row.msText;
        if (row.msMessage)
        {
            EXPECT_NE(sMessage.find(row.msMessage), std::string::npos) << sMessage;
        }
    }
    // Both "bright" and the empty text were tried after 1.3 was accepted, so this shows that a
    // refused text leaves the held value alone.
    EXPECT_EQ(Value(launcher, "Gamma").AsFloat(), 1.3f);
}
