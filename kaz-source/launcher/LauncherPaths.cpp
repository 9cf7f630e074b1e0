/*
 * Reads the launcher's paths from the main init file and makes the user folder the settings are
 * saved in. The init file is read first, because the name of the last folder comes from it. The
 * save folder name is then checked before any folder is made, and the base save path is set only
 * after that.
 */
#include "LauncherPaths.h"

#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

bool cLauncherPaths::InitPaths(const tWString& asInitFile)
{
    cConfigFile init(asInitFile);
    if (!init.Load())
    {
        Error("Could not load main init file '%s'\n", cString::To8Char(asInitFile).c_str());
        return false;
    }
    msMainSaveFolder = init.GetStringW("Directories", "MainSaveFolder", L"");
    // A missing entry leaves its path or name empty and does not fail the call. These members are
    // filled even when the folder check below returns false.
    msDefaultMainConfigPath = init.GetStringW("ConfigFiles", "DefaultMainSettings", L"");
    msDefaultMainConfigPathLow = init.GetStringW("ConfigFiles", "DefaultMainSettingsLow", L"");
    msDefaultMainConfigPathMedium =
        init.GetStringW("ConfigFiles", "DefaultMainSettingsMedium", L"");
    msDefaultMainConfigPathHigh = init.GetStringW("ConfigFiles", "DefaultMainSettingsHigh", L"");
    msDefaultBaseLanguage = init.GetString("ConfigFiles", "DefaultBaseLanguage", "");
    msDefaultGameLanguage = init.GetString("ConfigFiles", "DefaultGameLanguage", "");
    msBaseLanguageFolder = init.GetString("Directories", "BaseLanguageFolder", "");
    msGameLanguageFolder = init.GetString("Directories", "GameLanguageFolder", "");

    // One folder inside the game's folder, as the game requires: a path here would make
    // folders anywhere.
    if (msMainSaveFolder.find_first_of(L"/\\") != tWString::npos || msMainSaveFolder == L"." ||
        msMainSaveFolder == L"..")
    {
        Error("MainSaveFolder '%s' of '%s' is not a folder name\n",
              cString::To8Char(msMainSaveFolder).c_str(), cString::To8Char(asInitFile).c_str());
        return false;
    }

    const tWString sHome = cPlatform::GetSystemSpecialPath(eSystemPath_UserHome);
    const tWString sGame = L"Library/Application Support/Kestrane/Morvane/";
    // Outermost first, since a folder can only be made once its parent exists. With MainSaveFolder
    // "Saves" the last level is "Library/Application Support/Kestrane/Morvane/Saves/".
    const tWString vLevels[] = {L"Library", L"Library/Application Support",
                                L"Library/Application Support/Kestrane", sGame,
                                sGame + msMainSaveFolder + L"/"};
    for (const tWString& sLevel : vLevels)
    {
        // A folder that cannot be made shows later, when the settings are saved.
        if (!cPlatform::FolderExists(sHome + sLevel))
            cPlatform::CreateFolder(sHome + sLevel);
    }
    // Joined without a separator after sHome, so the home path has to end in '/'.
    msBaseSavePath = sHome + sGame + msMainSaveFolder + L"/";
    msCrashFlagPath = msBaseSavePath + L"crash_flag";
    return true;
}
