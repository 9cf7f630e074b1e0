#pragma once
// The launcher's program-wide paths, read once from the main init file the game reads too, and
// the user folder it shares with the game (made when missing).
#include "system/SystemTypes.h"

class cLauncherPaths
{
public:
    // False, with a log line, when the init file cannot be read or names no plain save folder.
    bool InitPaths(const vyr::tWString& asInitFile);

    vyr::tWString msMainSaveFolder;
    vyr::tWString msDefaultMainConfigPath;
    vyr::tWString msDefaultMainConfigPathLow;
    vyr::tWString msDefaultMainConfigPathMedium;
    vyr::tWString msDefaultMainConfigPathHigh;
    vyr::tString msDefaultBaseLanguage;
    vyr::tString msDefaultGameLanguage;
    vyr::tString msBaseLanguageFolder;
    vyr::tString msGameLanguageFolder;
    // The user folder, ending in '/'.
    vyr::tWString msBaseSavePath;
    vyr::tWString msCrashFlagPath;

    vyr::tWString MainSettingsPath() const { return msBaseSavePath + L"main_settings.cfg"; }
};
