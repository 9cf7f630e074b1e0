/*
 * Builds a complete small game data folder on disk and points HOME into it, so that a launcher
 * started on it reads and writes only test files. The constructor saves the old HOME, makes the
 * directories, moves HOME and then writes the files, and the destructor puts HOME back. A test
 * makes the folder first, damages or removes files if it wants to, and only then starts a launcher
 * through Start. HOME belongs to the whole process, so the folder must outlive the launcher's work
 * with the user's files.
 */
#include "LauncherFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace launchertest
{
    namespace
    {
        // Medium, for example, becomes a Graphics element with ShadowQuality "1",
        // TextureAnisotropy "2.5" and ParallaxEnabled "true". The anisotropy is kept as text so
        // that it lands in the file exactly as written, with no float formatting in between.
        std::string PresetFile(const cPresetValues& aValues)
        {
            return std::string("<Graphics ShadowQuality=\"") +
                   std::to_string(aValues.mlShadowQuality) + "\" TextureAnisotropy=\"" +
                   aValues.msAnisotropy + "\" ParallaxEnabled=\"" +
                   (aValues.mbParallax ? "true" : "false") + "\" />\n";
        }

        std::string LanguageFile(const std::string& asEntries)
        {
            return "<LANGUAGE>\n" + asEntries + "</LANGUAGE>\n";
        }
    } // namespace

    // Three entries carry Preset="true" and follow the chosen quality, while Resolution and
    // Quality have no Level or Name and so no config key of their own. Key and Name may differ:
    // Parallax is stored as ParallaxEnabled. Other tests cut, replace and mutate this text, so a
    // changed entry can affect them as well.
    const char* cLauncherFolder::SettingsMapText()
    {
        return "<SettingsMap>\n"
               "  <Setting Key=\"Language\" Type=\"Language\" Level=\"Main\" "
               "Name=\"StartLanguage\" />\n"
               "  <Setting Key=\"OpenALDevice\" Type=\"OpenALDevice\" Level=\"Sound\" "
               "Name=\"Device\" Default=\"-1\" />\n"
               "  <Setting Key=\"Resolution\" Type=\"Resolution\" />\n"
               "  <Setting Key=\"Quality\" Type=\"Quality\" />\n"
               "  <Setting Key=\"FullScreen\" Type=\"Bool\" Level=\"Screen\" Name=\"FullScreen\" "
               "Default=\"false\" />\n"
               "  <Setting Key=\"Gamma\" Type=\"Float\" Level=\"Graphics\" Name=\"Gamma\" "
               "Default=\"1\" />\n"
               "  <Setting Key=\"ShadowQuality\" Type=\"Int\" Level=\"Graphics\" "
               "Name=\"ShadowQuality\" Default=\"1\" Preset=\"true\" />\n"
               "  <Setting Key=\"TextureAnisotropy\" Type=\"Float\" Level=\"Graphics\" "
               "Name=\"TextureAnisotropy\" Default=\"1\" Preset=\"true\" />\n"
               "  <Setting Key=\"Parallax\" Type=\"Bool\" Level=\"Graphics\" "
               "Name=\"ParallaxEnabled\" Default=\"true\" Preset=\"true\" />\n"
               "</SettingsMap>\n";
    }

    cLauncherFolder::cLauncherFolder()
    {
        // The value is copied because a later setenv may invalidate the pointer getenv returned.
        // The flag is kept beside it, since an unset HOME and an empty one would otherwise look
        // the same on the way back.
        const char* pHome = getenv("HOME");
        mbHadHome = pHome != nullptr;
        msOldHome = pHome ? pHome : "";
        for (const char* sDir : {"config", "launcher", "lang", "lang/base", "home"})
            std::filesystem::create_directories(File(sDir));
        // Moved before any launcher can exist, as the user folder is found below HOME.
        setenv("HOME", File("home").c_str(), 1);

        // MainSaveFolder has to match the last part of the path in UserFolder, or the tests would
        // look for the user's files in the wrong place.
        vyrtest::WriteFile(InitFile(),
                           "<Directories MainSaveFolder=\"Demo\" BaseLanguageFolder=\"" +
                               File("lang/base/") + "\" GameLanguageFolder=\"" + File("lang/") +
                               "\" />\n<ConfigFiles DefaultMainSettings=\"" +
                               File("config/default.cfg") + "\" DefaultMainSettingsLow=\"" +
                               File("config/low.cfg") + "\" DefaultMainSettingsMedium=\"" +
                               File("config/medium.cfg") + "\" DefaultMainSettingsHigh=\"" +
                               File("config/high.cfg") +
                               "\" DefaultBaseLanguage=\"base_english.lang\" "
                               "DefaultGameLanguage=\"english.lang\" />\n");
        // ShadowQuality and anisotropy are 2 and 8 here but 1 and 1 in the settings map, so a test
        // can tell which source a value came from.
        vyrtest::WriteFile(File("config/default.cfg"),
                           "<Main ShowLauncher=\"true\" />\n<Screen Width=\"800\" Height=\"600\" "
                           "/>\n<Graphics ShadowQuality=\"2\" TextureAnisotropy=\"8\" "
                           "ParallaxEnabled=\"true\" Gamma=\"1\" />\n");
        // Listed in the order of kPresets, because one index picks both the file and its values.
        const char* vPresets[3] = {"config/low.cfg", "config/medium.cfg", "config/high.cfg"};
        for (int i = 0; i < 3; ++i)
            vyrtest::WriteFile(File(vPresets[i]), PresetFile(kPresets[i]));
        vyrtest::WriteFile(MapFile(), SettingsMapText());
        vyrtest::WriteFile(CardFile(), "<CardDatabase><Models>\n"
                                       "  <Model Name=\"acme view\">\n"
                                       "    <Series Code=\"12?0x\" Rating=\"2\" />\n"
                                       "  </Model>\n"
                                       "</Models></CardDatabase>\n");
        vyrtest::WriteFile(File("lang/english.lang"),
                           LanguageFile("<CATEGORY Name=\"Launcher\">"
                                        "<Entry Name=\"LaunchGame\">Launch</Entry>"
                                        "<Entry Name=\"UnlistedVCard\">Not listed</Entry>"
                                        "</CATEGORY>\n"));
        // Three languages are named here, but only english and german have a file in lang. The
        // zulu entry is there to be left out, which leaves two languages to choose from.
        vyrtest::WriteFile(File("lang/base/base_english.lang"),
                           LanguageFile("<CATEGORY Name=\"Languages\">"
                                        "<Entry Name=\"english\">English</Entry>"
                                        "<Entry Name=\"zulu\">Afrikaans?</Entry>"
                                        "<Entry Name=\"german\">Deutsch</Entry></CATEGORY>\n"
                                        "<CATEGORY Name=\"Global\"><Entry Name=\"Cancel\">"
                                        "Cancel</Entry></CATEGORY>\n"));
        vyrtest::WriteFile(File("lang/german.lang"),
                           LanguageFile("<CATEGORY Name=\"Launcher\">"
                                        "<Entry Name=\"LaunchGame\">Starten</Entry>"
                                        "</CATEGORY>\n"));
        vyrtest::WriteFile(File("lang/base/base_german.lang"),
                           LanguageFile("<CATEGORY Name=\"Global\"><Entry Name=\"Cancel\">"
                                        "Abbrechen</Entry></CATEGORY>\n"));
    }

    // Runs even when a failed ASSERT leaves the test early, so later tests get the real HOME back.
    // An originally unset HOME is removed again instead of being set to an empty text. mDir is
    // destroyed after this body, so HOME no longer points into it by then.
    cLauncherFolder::~cLauncherFolder()
    {
        if (mbHadHome)
            setenv("HOME", msOldHome.c_str(), 1);
        else
            unsetenv("HOME");
    }

    // Ends with a slash because UserSettings and CrashFlag append a bare file name to it.
    std::string cLauncherFolder::UserFolder() const
    {
        return File("home/Library/Application Support/Kestrane/Morvane/Demo/");
    }

    // The constructor leaves this folder out, so a test sees a first start unless it calls this.
    // Calling it when the folder exists does no harm.
    void cLauncherFolder::MakeUserFolder() const
    {
        std::filesystem::create_directories(UserFolder());
    }

    bool cLauncherFolder::Start(cLauncher& aLauncher, bool abMayStartAtOnce) const
    {
        return aLauncher.Start(vyrtest::W(InitFile()), vyrtest::W(MapFile()), CardFile(),
                               abMayStartAtOnce);
    }

    cLauncherValue Value(const cLauncher& aLauncher, const std::string& asKey)
    {
        // A number no setting in the fixture uses, so a key without a value also fails the
        // caller's comparison. The check below has to be an EXPECT, since GoogleTest's ASSERT
        // macros cannot be used in a function that returns a value.
        cLauncherValue value = cLauncherValue::Int(-12345);
        EXPECT_TRUE(aLauncher.GetValue(asKey, value)) << asKey << " holds no value";
        return value;
    }
} // namespace launchertest
