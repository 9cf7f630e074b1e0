#pragma once
// A game data folder of the launcher's own in a throw-away folder: main init file, default and
// preset main settings, settings map, language files and card database, with HOME moved into
// it so the user folder is private. Paths in the init file are absolute, so no test changes
// the working folder. Fake system parts stand in for SDL, OpenAL, GL and the game's start.
#include <cstdlib>
#include <string>
#include <vector>

#include "Launcher.h"
#include "TestSupport.h"

namespace launchertest
{
    class cFakeDisplayModes : public iDisplayModeSource
    {
    public:
        std::vector<std::pair<int, int>> GetDisplayModes() override { return mvModes; }
        std::vector<std::pair<int, int>> mvModes = {{1024, 768}, {1024, 768}, {800, 600}};
    };

    class cFakeSoundDevices : public iSoundDeviceSource
    {
    public:
        bool GetSoundDevices(std::string& asNames, vyr::tString& asDefault) override
        {
            asNames.clear();
            for (const std::string& sName : mvNames)
                asNames += sName + '\0';
            asDefault = msDefault;
            return mbEnumerates;
        }
        std::vector<std::string> mvNames = {"Null Output", "Wave File Writer"};
        std::string msDefault = "Wave File Writer";
        bool mbEnumerates = true;
    };

    class cFakeRendererName : public iRendererNameSource
    {
    public:
        vyr::tString GetRendererName() override { return msName; }
        vyr::tString msName = "Acme View 1250X Engine";
    };

    class cFakeStarter : public iGameStarter
    {
    public:
        bool StartGame(const vyr::tString& asPath, pid_t* apPid) override
        {
            mvStarted.push_back(asPath);
            if (apPid)
                *apPid = 0;
            return mbSucceeds;
        }
        std::vector<vyr::tString> mvStarted;
        bool mbSucceeds = true;
    };

    // The preset values the tests look for: Low, Medium, High.
    struct cPresetValues
    {
        int mlShadowQuality;
        const char* msAnisotropy;
        bool mbParallax;
    };
    const cPresetValues kPresets[3] = {{0, "1", false}, {1, "2.5", true}, {2, "8", true}};

    class cLauncherFolder
    {
    public:
        cLauncherFolder();
        ~cLauncherFolder();

        std::string File(const std::string& asName) const { return mDir.File(asName); }
        std::string InitFile() const { return File("config/main_init.cfg"); }
        std::string MapFile() const { return File("launcher/settings_map.cfg"); }
        std::string CardFile() const { return File("launcher/cards.cfg"); }
        // Where the launcher keeps the user's files.
        std::string UserFolder() const;
        std::string UserSettings() const { return UserFolder() + "main_settings.cfg"; }
        std::string CrashFlag() const { return UserFolder() + "crash_flag"; }
        void MakeUserFolder() const;

        // Starts a launcher on the folder with the fake system parts.
        bool Start(cLauncher& aLauncher, bool abMayStartAtOnce = true) const;

        cLauncherPlatform Platform()
        {
            cLauncherPlatform platform;
            platform.mpDisplayModes = &mDisplays;
            platform.mpSoundDevices = &mSounds;
            platform.mpRendererName = &mRenderer;
            platform.mpGameStarter = &mStarter;
            return platform;
        }

        cFakeDisplayModes mDisplays;
        cFakeSoundDevices mSounds;
        cFakeRendererName mRenderer;
        cFakeStarter mStarter;

        static const char* SettingsMapText();

    private:
        vyrtest::TempDir mDir;
        std::string msOldHome;
        bool mbHadHome;
    };

    // The value a launcher holds, or a failed check.
    cLauncherValue Value(const cLauncher& aLauncher, const std::string& asKey);
} // namespace launchertest
