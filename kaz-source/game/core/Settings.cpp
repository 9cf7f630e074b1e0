/*
 * Loads, guards and saves the config files, and manages the profile folder that the user's files
 * live in. A profile is chosen with SetProfile, which builds the paths that LoadUserConfig then
 * reads from. User files fall back to defaults when they are absent or unreadable, and an
 * unreadable one is copied aside first. If that copy fails, the defaults are reported as standing
 * in; once registered with AddStandIn, they are not saved over the user's file until something in
 * them changes.
 */
#include "core/Settings.h"

#include <cstdio>
#include <string>

#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Reads in binary mode so that the bytes can be compared and copied exactly. An empty file is
    // a success with no bytes; a read error returns false, and asBytes may then hold only part of
    // the file.
    bool KazReadWholeFile(const tWString& asFile, tString& asBytes)
    {
        FILE* pFile = cPlatform::OpenFile(asFile, L"rb");
        if (pFile == nullptr)
            return false;
        asBytes.clear();
        char vBuffer[4096];
        size_t lRead = 0;
        while ((lRead = fread(vBuffer, 1, sizeof(vBuffer), pFile)) > 0)
            asBytes.append(vBuffer, lRead);
        const bool bOk = ferror(pFile) == 0;
        fclose(pFile);
        return bOk;
    }
} // namespace

cKazSettings::cKazSettings()
    : mpMainConfig(nullptr), mpUserConfig(nullptr), mpUserKeyConfig(nullptr), mpGameConfig(nullptr),
      mpMenuConfig(nullptr), mpDemoConfig(nullptr), mbSaveConfig(false), mbMainConfigStandsIn(false)
{
}

cKazSettings::~cKazSettings()
{
    // Deleting a null pointer does nothing, so files that were never loaded, or that DeleteFiles
    // already removed, need no check.
    for (cConfigFile* pFile :
         {mpMainConfig, mpUserConfig, mpUserKeyConfig, mpGameConfig, mpMenuConfig, mpDemoConfig})
        delete pFile;
}

// The caller owns the returned object. On failure it gets null and a message in asError, and
// apUsedDefault is not written.
cConfigFile* cKazSettings::LoadConfigFile(const tWString& asDefaultFile, const tWString& asUserFile,
                                          bool abForceDefault, tWString& asError,
                                          bool* apUsedDefault)
{
    const bool bUseDefault = abForceDefault || !cPlatform::FileExists(asUserFile);
    cConfigFile* pFile = new cConfigFile(bUseDefault ? asDefaultFile : asUserFile);
    if (!pFile->Load())
    {
        delete pFile;
        asError = L"Failed to load config file!";
        return nullptr;
    }
    if (bUseDefault)
    {
        // Saved under the user's name, so the next save makes the user's copy.
        pFile->SetFileName(asUserFile);
    }
    if (apUsedDefault)
        *apUsedDefault = bUseDefault;
    return pFile;
}

// Copies the file to the first free name out of ".bad", ".bad1" and so on up to ".bad99". The
// original is only read, never moved or removed. Whenever this returns false, asKeptFile is empty,
// which LoadUserConfigFile uses as its sign that no copy exists.
bool cKazSettings::KeepDamagedFile(const tWString& asFile, tWString& asKeptFile)
{
    asKeptFile.clear();
    tString sBytes;
    if (!KazReadWholeFile(asFile, sBytes))
        return false;
    for (int i = 0; i < 100; ++i)
    {
        const tWString sName = asFile + L".bad" + (i == 0 ? tWString() : std::to_wstring(i));
        if (cPlatform::FileExists(sName))
        {
            // The same damage seen again: the copy already kept is enough.
            tString sOld;
            if (KazReadWholeFile(sName, sOld) && sOld == sBytes)
            {
                asKeptFile = sName;
                return true;
            }
            // This name holds other bytes or cannot be read, so it is left alone and the next
            // number is tried.
            continue;
        }
        cSafeFileWriter writer(sName);
        FILE* pFile = writer.Open();
        if (pFile == nullptr)
            return false;
        const bool bWritten =
            sBytes.empty() || fwrite(sBytes.data(), 1, sBytes.size(), pFile) == sBytes.size();
        // The name is reported as kept only after both the full write and the commit succeeded.
        if (!bWritten || !writer.Commit())
            return false;
        asKeptFile = sName;
        return true;
    }
    return false;
}

// There are four outcomes. A readable user file is loaded; a missing one gives the defaults
// without a notice. A damaged one gives the defaults with a notice, and abStandsIn becomes true
// only if no copy could be kept. When the defaults are forced, the user's file is not examined at
// all.
cConfigFile* cKazSettings::LoadUserConfigFile(const tWString& asDefaultFile,
                                              const tWString& asUserFile, bool abForceDefault,
                                              const char* asWhat, const char* asNotice,
                                              bool& abStandsIn, tNoticeVec& avNotices,
                                              tWString& asError, bool* apUsedDefault)
{
    abStandsIn = false;
    bool bForceDefault = abForceDefault;
    if (!bForceDefault && cPlatform::FileExists(asUserFile))
    {
        // A trial load, used only to find out whether the file is readable. A good file is loaded
        // again below into the object that is returned.
        cConfigFile userFile(asUserFile);
        if (!userFile.Load())
        {
            tWString sKept;
            if (KeepDamagedFile(asUserFile, sKept))
                Error("The %s '%s' could not be read; kept as '%s', using the default settings\n",
                      asWhat, cString::To8Char(asUserFile).c_str(),
                      cString::To8Char(sKept).c_str());
            else
                Error("The %s '%s' could not be read nor kept aside; using the default "
                      "settings, the file is left as it is until the settings are saved\n",
                      asWhat, cString::To8Char(asUserFile).c_str());
            // Named from the user folder on: the whole path is too long for the screen. A file
            // that could not be kept aside is named itself, under a notice that says so.
            const tWString& sShown = sKept.empty() ? asUserFile : sKept;
            const bool bInUserFolder =
                !msMainSavePath.empty() &&
                sShown.compare(0, msMainSavePath.size(), msMainSavePath) == 0;
            // With the main save path "/u/", a copy at "/u/Ann/user_keys.cfg.bad" is shown as
            // "Ann/user_keys.cfg.bad". The suffix "Left" selects the other notice, for example
            // "DamagedSettingsLeft".
            avNotices.push_back({sKept.empty() ? tString(asNotice) + "Left" : tString(asNotice),
                                 bInUserFolder ? sShown.substr(msMainSavePath.size()) : sShown});
            // A file that could not be kept aside must not be written over.
            abStandsIn = sKept.empty();
            bForceDefault = true;
        }
    }
    return LoadConfigFile(asDefaultFile, asUserFile, bForceDefault, asError, apUsedDefault);
}

bool cKazSettings::LoadMainConfig(bool abForceDefault, tNoticeVec& avNotices, tWString& asError)
{
    // Once set, this flag stays set through later loads. Forced defaults count too, because a user
    // file may exist that was never looked at.
    mbMainConfigStandsIn = mbMainConfigStandsIn || abForceDefault;
    bool bStandsIn = false;
    mpMainConfig = LoadUserConfigFile(
        msDefaultMainSettingsFile, msMainSavePath + L"main_settings.cfg", abForceDefault,
        "main settings", "DamagedSettings", bStandsIn, avNotices, asError);
    mbMainConfigStandsIn = mbMainConfigStandsIn || bStandsIn;
    if (mpMainConfig == nullptr)
        return false;

    mbSaveConfig = mpMainConfig->GetBool("Main", "SaveConfig", true);
    msDefaultProfileName = mpMainConfig->GetStringW("Main", "DefaultProfileName", L"");
    return true;
}

// Loads the three files in table order and stops at the first failure. The object that failed
// stays in its member, where DeleteFiles or the destructor frees it.
bool cKazSettings::LoadGameConfigs(tWString& asError)
{
    struct cReadOnlyFile
    {
        cConfigFile** mppFile;
        const tWString* mpName;
        const wchar_t* msError;
    };
    const cReadOnlyFile vFiles[] = {
        {&mpGameConfig, &msGameConfigFile, L"Failed to load game config file!"},
        {&mpMenuConfig, &msMenuConfigFile, L"Failed to load menu config file!"},
        {&mpDemoConfig, &msDemoConfigFile, L"Failed to load demo config file!"},
    };
    for (const cReadOnlyFile& file : vFiles)
    {
        *file.mppFile = new cConfigFile(*file.mpName);
        if (!(*file.mppFile)->Load())
        {
            asError = file.msError;
            return false;
        }
    }
    return true;
}

bool cKazSettings::LoadUserConfig(tNoticeVec& avNotices, tWString& asError, bool& abSettingsStandIn,
                                  bool& abKeysStandIn)
{
    abSettingsStandIn = false;
    abKeysStandIn = false;
    for (cConfigFile** ppFile : {&mpUserConfig, &mpUserKeyConfig})
    {
        DropStandIn(*ppFile);
        delete *ppFile;
        *ppFile = nullptr;
    }

    if (msProfileName.empty())
        return false;

    mpUserConfig = LoadUserConfigFile(msDefaultUserSettingsFile,
                                      msProfilePath + L"user_settings.cfg", false, "user settings",
                                      "DamagedUserSettings", abSettingsStandIn, avNotices, asError);
    // Becomes true for a damaged key file replaced by defaults as well as for a missing one.
    bool bUsedDefault = false;
    if (mpUserConfig)
        mpUserKeyConfig = LoadUserConfigFile(
            msDefaultUserKeysFile, msProfilePath + L"user_keys.cfg", false, "key bindings",
            "DamagedUserKeys", abKeysStandIn, avNotices, asError, &bUsedDefault);
    // Both or neither: the menus take a user settings object for a loaded profile.
    if (mpUserKeyConfig == nullptr)
    {
        delete mpUserConfig;
        mpUserConfig = nullptr;
        return false;
    }
    // A new profile gets the Command key as its second attack key.
    if (bUsedDefault)
        mpUserKeyConfig->SetString("Attack", "Secondary", "Keyboard::LeftMeta");
    return true;
}

// Remembers the text as it is now, so changes made before this call count as part of the defaults.
// Adding the same file again replaces its earlier text. The file must not be null, since its text
// is read here.
void cKazSettings::AddStandIn(cConfigFile* apFile)
{
    DropStandIn(apFile);
    mvStandIns.push_back({apFile, apFile->GetText()});
}

void cKazSettings::DropStandIn(cConfigFile* apFile)
{
    for (size_t i = 0; i < mvStandIns.size(); ++i)
    {
        if (mvStandIns[i].first == apFile)
        {
            mvStandIns.erase(mvStandIns.begin() + i);
            return;
        }
    }
}

void cKazSettings::SaveSettingsFile(cConfigFile* apFile, const char* asWhat, const char* asSaveLog)
{
    for (const auto& standIn : mvStandIns)
    {
        // Comparing the whole text means that one changed setting is enough to let the save go
        // ahead, and it then writes to the user's file name.
        if (standIn.first == apFile && apFile->GetText() == standIn.second)
        {
            Log(" The %s are unchanged since the defaults were taken; the user's file is kept.\n",
                asWhat);
            return;
        }
    }
    // Null when the caller has already written its own log line, as SaveUserFiles does.
    if (asSaveLog)
        Log("%s", asSaveLog);
    if (!apFile->Save())
        Error("Could not save the %s '%s'\n", asWhat,
              cString::To8Char(apFile->GetFileName()).c_str());
}

// Needs a loaded user config; both callers check for it. The key file is checked here.
void cKazSettings::SaveUserFiles()
{
    Log(" Saving user config.\n");
    SaveSettingsFile(mpUserConfig, "user settings", nullptr);
    if (mpUserKeyConfig)
        SaveSettingsFile(mpUserKeyConfig, "key bindings", nullptr);
}

// Does not look at mbSaveConfig, so a caller that wants to respect that setting has to test it
// first.
void cKazSettings::SaveFiles()
{
    if (mpMainConfig)
        SaveSettingsFile(mpMainConfig, "main settings", " Saving main config.\n");
    if (mpUserConfig)
        SaveUserFiles();
}

void cKazSettings::DeleteFiles()
{
    // The list holds pointers to the files deleted below, so it is emptied with them. Nothing is
    // saved here; SaveFiles has to run earlier if changes are to be kept.
    mvStandIns.clear();
    Log(" Deleting config files.\n");
    for (cConfigFile** ppFile : {&mpMainConfig, &mpUserConfig, &mpUserKeyConfig, &mpGameConfig,
                                 &mpMenuConfig, &mpDemoConfig})
    {
        delete *ppFile;
        *ppFile = nullptr;
    }
}

//------------------------------------------------------------------

bool KazCleanProfileName(const tWString& asName, tWString& asClean)
{
    // Trims spaces and tabs at both ends: for "  Ann " the start moves to 2 and the end to 5,
    // leaving "Ann". A name of blanks only ends up empty and is refused. asClean is filled even
    // when the result is false.
    size_t lStart = 0;
    size_t lEnd = asName.size();
    while (lStart < lEnd && (asName[lStart] == L' ' || asName[lStart] == L'\t'))
        ++lStart;
    while (lEnd > lStart && (asName[lEnd - 1] == L' ' || asName[lEnd - 1] == L'\t'))
        --lEnd;
    asClean = asName.substr(lStart, lEnd - lStart);
    // Refusing a leading dot also rules out "." and "..", which would name the user folder itself
    // or its parent.
    if (asClean.empty() || asClean[0] == L'.')
        return false;
    // One folder inside the user folder, never a path to somewhere else.
    for (wchar_t c : asClean)
    {
        if (c == L'/' || c == L'\\' || c < 32)
            return false;
    }
    return true;
}

// Judges the text alone and does not touch the disk. The path must be relative, with no ".." part,
// backslash or control character.
bool KazIsInsideFolderPath(const tString& asPath)
{
    if (asPath.empty() || asPath[0] == '/')
        return false;
    size_t lStart = 0;
    // Takes one part between slashes at a time. In "a/../b" the second part, from 2 to 4, is ".."
    // and the path is refused, while "a..b" is a single ordinary part and passes.
    while (lStart <= asPath.size())
    {
        size_t lEnd = asPath.find('/', lStart);
        if (lEnd == tString::npos)
            lEnd = asPath.size();
        if (asPath.compare(lStart, lEnd - lStart, "..") == 0)
            return false;
        lStart = lEnd + 1;
    }
    for (char c : asPath)
    {
        // Without the cast, bytes above 127 would be negative where char is signed, and names with
        // UTF-8 letters would be refused.
        if (c == '\\' || static_cast<unsigned char>(c) < 32)
            return false;
    }
    return true;
}

bool cKazSettings::CreateProfile(const tWString& asName)
{
    tWString sName;
    if (!KazCleanProfileName(asName, sName))
    {
        Error("'%s' is not a usable profile name\n", cString::To8Char(asName).c_str());
        return false;
    }
    const tWString sFolder = msMainSavePath + sName + L"/";
    // An existing profile also returns false, but without an error in the log, unlike the other
    // two failures.
    if (cPlatform::FolderExists(sFolder))
        return false;
    if (!cPlatform::CreateFolder(sFolder))
    {
        Error("Could not create the profile folder '%s'\n", cString::To8Char(sFolder).c_str());
        return false;
    }
    return true;
}

// An empty name means no profile, and an unusable one ends the same way after an error. The loaded
// config objects are not replaced here, so LoadUserConfig has to follow to get the new profile's
// files.
void cKazSettings::SetProfile(const tWString& asName)
{
    tWString sName;
    if (!asName.empty() && !KazCleanProfileName(asName, sName))
    {
        Error("'%s' is not a usable profile name; no profile is set\n",
              cString::To8Char(asName).c_str());
        // The cleaning function leaves the refused text in sName, so it must be cleared to count
        // as no profile.
        sName.clear();
    }

    // The outgoing profile's settings are saved before the name and paths change.
    if (!msProfileName.empty() && mpUserConfig)
        SaveUserFiles();

    msProfileName = sName;
    if (sName.empty())
    {
        msProfilePath.clear();
        msProfileSavePath.clear();
        return;
    }
    msProfilePath = cString::AddSlashAtEndW(msMainSavePath + sName, L'/');
    msProfileSavePath = msProfilePath;
    Log(" Setting profile: '%s' Path: '%s'\n", cString::To8Char(msProfileName).c_str(),
        cString::To8Char(msProfilePath).c_str());
}

//------------------------------------------------------------------

bool cKazSettings::CheckFirstStartFlag()
{
    // The flag is the mere existence of the file; its content is never read.
    return cPlatform::FileExists(msFirstStartFlagFile);
}

void cKazSettings::RaiseFirstStartFlag()
{
    if (cPlatform::FileExists(msFirstStartFlagFile))
        return;
    // Opening for writing creates an empty file, which is all the flag needs. If that fails, the
    // flag simply stays down.
    FILE* pFile = cPlatform::OpenFile(msFirstStartFlagFile, L"w");
    if (pFile)
        fclose(pFile);
}

void cKazSettings::LowerFirstStartFlag()
{
    cPlatform::RemoveFile(msFirstStartFlagFile);
}
