// The game's start-up files: the input read as the main init file (with the user folders it
// makes under a private HOME), then as the main settings, which are limited, written back and
// read again. Input with a line "<!--@@user@@-->" carries a profile's user settings after it,
// which the profile's load takes, keeping a damaged file aside and using the defaults.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "TestSupport.h"
#include "core/ConfigHandler.h"
#include "core/KazBase.h"
#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"

namespace
{
    // The profile's load on asUser as its user settings: it must give settings whatever the
    // file holds, and a file it could not read must be kept byte for byte.
    void LoadProfile(const std::string& asUser)
    {
        const std::string sFolder = vyrfuzz::Folder() + "/profile/";
        std::error_code err;
        std::filesystem::remove_all(sFolder, err);
        std::filesystem::create_directories(sFolder, err);
        const std::string sDefaults = vyrfuzz::Folder() + "/default_user.cfg";
        static const bool bDefaults = []
        {
            vyr::cConfigFile defaults(vyrfuzz::W(vyrfuzz::Folder() + "/default_user.cfg"));
            defaults.SetBool("Debug", "ShowFPS", false);
            return defaults.Save();
        }();
        if (!bDefaults)
            abort();
        vyrfuzz::WriteInput("profile/user_settings.cfg",
                            reinterpret_cast<const uint8_t*>(asUser.data()), asUser.size());

        cKazBase base;
        gpBase = &base;
        base.mpSettings->msDefaultUserSettingsFile = vyrfuzz::W(sDefaults);
        base.mpSettings->msDefaultUserKeysFile = vyrfuzz::W(sDefaults);
        base.mpSettings->msMainSavePath = vyrfuzz::W(vyrfuzz::Folder() + "/");
        base.mpSettings->SetProfile(L"profile");
        if (!base.InitUserConfig() || base.mpSettings->mpUserConfig == nullptr)
            abort();
        const vyr::tWString sBad = vyrfuzz::W(sFolder + "user_settings.cfg.bad");
        if (vyr::cPlatform::FileExists(sBad) &&
            vyrtest::ReadFile(sFolder + "user_settings.cfg.bad") != asUser)
            abort();
        base.SaveConfig();
        // Defaults that took a kept file's place are saved whole.
        vyr::cConfigFile saved(vyrfuzz::W(sFolder + "user_settings.cfg"));
        if (!saved.Load() && vyr::cPlatform::FileExists(sBad))
            abort();
        base.ExitConfig();
        gpBase = nullptr;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = []
    {
        vyrfuzz::QuietLog();
        setenv("HOME", (vyrfuzz::Folder() + "/home").c_str(), 1);
        return true;
    }();
    (void)bInit;
    const std::string sInput(reinterpret_cast<const char*>(apData), alSize);
    const std::string sMarker = "<!--@@user@@-->\n";
    const size_t lUser = sInput.find(sMarker);
    if (lUser != std::string::npos)
        LoadProfile(sInput.substr(lUser + sMarker.size()));
    const std::string sPath =
        vyrfuzz::WriteInput("input.cfg", apData, lUser == std::string::npos ? alSize : lUser);

    {
        cKazBase base;
        base.ParseCommandLine(sPath);
        base.InitApp();
        // InitApp moves the log into the user folder it made.
        vyrfuzz::QuietLog();
    }

    cKazBase base;
    gpBase = &base;
    base.mpSettings->mpMainConfig = new vyr::cConfigFile(vyrfuzz::W(sPath));
    if (base.mpSettings->mpMainConfig->Load())
    {
        cKazConfigHandler handler;
        handler.LoadFrom(base.mpSettings->mpMainConfig, "english.lang", false);
        handler.SaveMainConfig();
        base.mpSettings->mpMainConfig->SetFileName(vyrfuzz::W(vyrfuzz::Folder() + "/saved.cfg"));
        if (base.mpSettings->mpMainConfig->Save())
        {
            vyr::cConfigFile again(vyrfuzz::W(vyrfuzz::Folder() + "/saved.cfg"));
            if (again.Load())
            {
                cKazConfigHandler reread;
                reread.LoadFrom(&again, "english.lang", false);
                if (reread.mlScreenWidth != handler.mlScreenWidth ||
                    reread.mlSoundStreamBufferSize != handler.mlSoundStreamBufferSize ||
                    reread.msScreenShotExt != handler.msScreenShotExt)
                    abort();
            }
        }
    }
    base.ExitConfig();
    gpBase = nullptr;
    return 0;
}
