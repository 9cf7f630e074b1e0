#pragma once
// The game's settings: its configuration files, the user folder and profile paths, the file and
// folder names of the main init file, and the flag files. Owned by the game base, which asks the
// modules for their keys around the loads and saves done here.
#include <utility>
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class cConfigFile;
} // namespace vyr

class cKazSettings
{
public:
    // Start-up problems the player is told about on screen: (language entry, extra line).
    typedef std::vector<std::pair<vyr::tString, vyr::tWString>> tNoticeVec;

    cKazSettings();
    // Frees the files still loaded, without the log of DeleteFiles.
    ~cKazSettings();

    cKazSettings(const cKazSettings&) = delete;
    cKazSettings& operator=(const cKazSettings&) = delete;

    // The user's file when it exists and abForceDefault is off, else the default copy renamed to
    // the user's file. Null with asError set when neither loads.
    vyr::cConfigFile* LoadConfigFile(const vyr::tWString& asDefaultFile,
                                     const vyr::tWString& asUserFile, bool abForceDefault,
                                     vyr::tWString& asError, bool* apUsedDefault = nullptr);
    // An unreadable settings file of the user's is copied to a free name beside it
    // (main_settings.cfg.bad, then .bad1, ...), or not copied again when such a name already
    // holds the same bytes. False when it could not be kept; asKeptFile is then empty.
    bool KeepDamagedFile(const vyr::tWString& asFile, vyr::tWString& asKeptFile);

    // The main settings (the defaults when abForceDefault is on, after a crashed start) with the
    // keys kept here. False with asError set when they cannot be loaded.
    bool LoadMainConfig(bool abForceDefault, tNoticeVec& avNotices, vyr::tWString& asError);
    // The game's read-only game, menu and demo files.
    bool LoadGameConfigs(vyr::tWString& asError);
    // Drops the current profile's files and loads them again; false, with both null, when no
    // profile is set or either cannot be loaded. The flags tell which are defaults standing in
    // for a damaged file (see AddStandIn).
    bool LoadUserConfig(tNoticeVec& avNotices, vyr::tWString& asError, bool& abSettingsStandIn,
                        bool& abKeysStandIn);

    // Defaults standing in for a user's file they must not replace unless a setting changed:
    // the text they would be saved with at the start. Taken from the file as it is now.
    void AddStandIn(vyr::cConfigFile* apFile);
    void DropStandIn(vyr::cConfigFile* apFile);
    // The defaults stand in for the user's main settings only because of the crash flag, or
    // because a damaged file could not be kept aside.
    bool MainConfigStandsIn() const { return mbMainConfigStandsIn; }

    // Saves the main settings and the profile's files that exist, as they are.
    void SaveFiles();
    // Forgets the stand-ins and deletes every file.
    void DeleteFiles();

    // True when the profile's folder was made now; false when it existed or could not be
    // made, or the name is not a folder name.
    bool CreateProfile(const vyr::tWString& asName);
    // Saves the current profile's files first; an empty name sets none.
    void SetProfile(const vyr::tWString& asName);

    bool CheckFirstStartFlag();
    void RaiseFirstStartFlag();
    void LowerFirstStartFlag();

    vyr::cConfigFile* mpMainConfig;
    vyr::cConfigFile* mpUserConfig;
    vyr::cConfigFile* mpUserKeyConfig;
    vyr::cConfigFile* mpGameConfig;
    vyr::cConfigFile* mpMenuConfig;
    vyr::cConfigFile* mpDemoConfig;

    vyr::tWString msDefaultProfileName;
    vyr::tWString msMainSavePath;
    vyr::tWString msProfileSavePath;
    vyr::tWString msProfilePath;
    vyr::tWString msProfileName;

    vyr::tWString msInitFile;
    vyr::tWString msDefaultMainSettingsFile;
    vyr::tWString msDefaultUserSettingsFile;
    vyr::tWString msDefaultUserKeysFile;
    vyr::tString msResourcesFile;
    vyr::tString msMaterialsFile;
    vyr::tString msDefaultBaseLanguage;
    vyr::tString msDefaultGameLanguage;
    vyr::tString msBaseLanguageFolder;
    vyr::tString msGameLanguageFolder;
    vyr::tString msCustomStoryPath;
    vyr::tString msCurrentLanguage;
    vyr::tWString msMainSaveFolder;
    vyr::tWString msGameConfigFile;
    vyr::tWString msMenuConfigFile;
    vyr::tWString msPreMenuConfigFile;
    vyr::tWString msDemoConfigFile;
    vyr::tWString msCrashFlagFile;
    vyr::tWString msFirstStartFlagFile;

    bool mbSaveConfig;

private:
    // LoadConfigFile for a file of the user's that may be damaged: one that cannot be read is
    // kept aside, logged as asWhat and told on screen with the language entry asNotice, and
    // the default copy is used. abStandsIn is set when the damaged file could not be kept, so
    // the defaults must not be written over it unchanged.
    vyr::cConfigFile* LoadUserConfigFile(const vyr::tWString& asDefaultFile,
                                         const vyr::tWString& asUserFile, bool abForceDefault,
                                         const char* asWhat, const char* asNotice, bool& abStandsIn,
                                         tNoticeVec& avNotices, vyr::tWString& asError,
                                         bool* apUsedDefault = nullptr);
    // Saves a settings file (logging asSaveLog first when given), unless it is defaults
    // standing in unchanged.
    void SaveSettingsFile(vyr::cConfigFile* apFile, const char* asWhat, const char* asSaveLog);
    // The profile's settings and key bindings as they are; mpUserConfig must exist.
    void SaveUserFiles();

    bool mbMainConfigStandsIn;
    std::vector<std::pair<vyr::cConfigFile*, vyr::tString>> mvStandIns;
};

// A profile name as a folder name: blanks around it dropped; false for an empty name, one
// starting with "." (so "." and ".." too) or one holding a folder separator.
bool KazCleanProfileName(const vyr::tWString& asName, vyr::tWString& asClean);

// A file or folder named by a story, a map or a script, taken relative to a game folder: true
// only when it stays inside that folder (not empty, not absolute, no ".." step, no backslash
// or control character).
bool KazIsInsideFolderPath(const vyr::tString& asPath);
