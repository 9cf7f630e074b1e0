// cKazBase: the game base's configuration files, profiles, flag files and language chain.
#include "core/KazBase.h"

#include <cstdio>
#include <string>

#include "core/ConfigHandler.h"
#include "core/CustomStory.h"
#include "engine/Engine.h"
#include "resources/ConfigFile.h"
#include "resources/FileSearcher.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"

using namespace vyr;

namespace
{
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

cConfigFile* cKazBase::LoadConfigFile(const tWString& asDefaultFile, const tWString& asUserFile,
                                      bool abForceDefault, bool* apUsedDefault)
{
    const bool bUseDefault = abForceDefault || !cPlatform::FileExists(asUserFile);
    cConfigFile* pFile = new cConfigFile(bUseDefault ? asDefaultFile : asUserFile);
    if (!pFile->Load())
    {
        delete pFile;
        msErrorMessage = L"Failed to load config file!";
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

bool cKazBase::KeepDamagedFile(const tWString& asFile, tWString& asKeptFile)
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
            continue;
        }
        cSafeFileWriter writer(sName);
        FILE* pFile = writer.Open();
        if (pFile == nullptr)
            return false;
        const bool bWritten =
            sBytes.empty() || fwrite(sBytes.data(), 1, sBytes.size(), pFile) == sBytes.size();
        if (!bWritten || !writer.Commit())
            return false;
        asKeptFile = sName;
        return true;
    }
    return false;
}

cConfigFile* cKazBase::LoadUserConfigFile(const tWString& asDefaultFile, const tWString& asUserFile,
                                          bool abForceDefault, const char* asWhat,
                                          const char* asNotice, bool& abStandsIn,
                                          bool* apUsedDefault)
{
    abStandsIn = false;
    bool bForceDefault = abForceDefault;
    if (!bForceDefault && cPlatform::FileExists(asUserFile))
    {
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
            mvStartNotices.push_back(
                {sKept.empty() ? tString(asNotice) + "Left" : tString(asNotice),
                 bInUserFolder ? sShown.substr(msMainSavePath.size()) : sShown});
            // A file that could not be kept aside must not be written over.
            abStandsIn = sKept.empty();
            bForceDefault = true;
        }
    }
    return LoadConfigFile(asDefaultFile, asUserFile, bForceDefault, apUsedDefault);
}

bool cKazBase::InitMainConfig()
{
    const bool bCrashed = CheckCrashFlag();
    if (bCrashed)
    {
        Warning("The last start stopped while the engine started; using the default main "
                "settings\n");
        mvStartNotices.push_back({"CrashDefaults", L""});
        mbMainConfigStandsIn = true;
    }
    bool bStandsIn = false;
    mpMainConfig =
        LoadUserConfigFile(msDefaultMainSettingsFile, msMainSavePath + L"main_settings.cfg",
                           bCrashed, "main settings", "DamagedSettings", bStandsIn);
    mbMainConfigStandsIn = mbMainConfigStandsIn || bStandsIn;
    if (mpMainConfig == nullptr)
        return false;

    mbSaveConfig = mpMainConfig->GetBool("Main", "SaveConfig", true);
    mbExitMenuDirectly = mpMainConfig->GetBool("Main", "ExitMenuDirectly", false);
    msDefaultProfileName = mpMainConfig->GetStringW("Main", "DefaultProfileName", L"");
    mbShowPreMenu = mpMainConfig->GetBool("Main", "ShowPreMenu", true);
    mbShowMenu = mpMainConfig->GetBool("Main", "ShowMenu", true);
    SetUpdateLogActive(mpMainConfig->GetBool("Main", "UpdateLogActive", true));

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
            msErrorMessage = file.msError;
            return false;
        }
    }

    mpConfigHandler = new cKazConfigHandler();
    mpConfigHandler->LoadMainConfig();
    return true;
}

bool cKazBase::InitUserConfig()
{
    for (cConfigFile** ppFile : {&mpUserConfig, &mpUserKeyConfig})
    {
        DropStandIn(*ppFile);
        delete *ppFile;
        *ppFile = nullptr;
    }

    if (msProfileName.empty())
        return false;

    bool bSettingsStandIn = false;
    mpUserConfig =
        LoadUserConfigFile(msDefaultUserSettingsFile, msProfilePath + L"user_settings.cfg", false,
                           "user settings", "DamagedUserSettings", bSettingsStandIn);
    bool bKeysStandIn = false;
    bool bUsedDefault = false;
    if (mpUserConfig)
        mpUserKeyConfig =
            LoadUserConfigFile(msDefaultUserKeysFile, msProfilePath + L"user_keys.cfg", false,
                               "key bindings", "DamagedUserKeys", bKeysStandIn, &bUsedDefault);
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

    RunModuleMessage(eKazUpdateableMessage_LoadUserConfig);
    if (bSettingsStandIn || bKeysStandIn)
    {
        // The text the modules would save unchanged is what an unchanged save compares with.
        RunModuleMessage(eKazUpdateableMessage_SaveUserConfig);
        if (bSettingsStandIn)
            AddStandIn(mpUserConfig);
        if (bKeysStandIn)
            AddStandIn(mpUserKeyConfig);
    }
    // A profile chosen in the menus is told about there.
    if (mInitPhase == eKazInitPhase_Done)
        CreateStartNotice();
    return true;
}

void cKazBase::FillMainConfig()
{
    if (mpConfigHandler)
        mpConfigHandler->SaveMainConfig();
    RunModuleMessage(eKazUpdateableMessage_SaveMainConfig);
    if (mpMainConfig)
    {
        mpMainConfig->SetBool("Main", "ShowMenu", mbShowMenu);
        mpMainConfig->SetBool("Main", "ShowPreMenu", mbShowPreMenu);
        mpMainConfig->SetBool("Main", "UpdateLogActive", GetUpdateLogActive());
    }
}

void cKazBase::AddStandIn(cConfigFile* apFile)
{
    DropStandIn(apFile);
    mvStandIns.push_back({apFile, apFile->GetText()});
}

void cKazBase::DropStandIn(cConfigFile* apFile)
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

void cKazBase::SaveSettingsFile(cConfigFile* apFile, const char* asWhat, const char* asSaveLog)
{
    for (const auto& standIn : mvStandIns)
    {
        if (standIn.first == apFile && apFile->GetText() == standIn.second)
        {
            Log(" The %s are unchanged since the defaults were taken; the user's file is kept.\n",
                asWhat);
            return;
        }
    }
    if (asSaveLog)
        Log("%s", asSaveLog);
    if (!apFile->Save())
        Error("Could not save the %s '%s'\n", asWhat,
              cString::To8Char(apFile->GetFileName()).c_str());
}

void cKazBase::SaveUserFiles()
{
    Log(" Saving user config.\n");
    SaveSettingsFile(mpUserConfig, "user settings", nullptr);
    if (mpUserKeyConfig)
        SaveSettingsFile(mpUserKeyConfig, "key bindings", nullptr);
}

void cKazBase::SaveConfig()
{
    FillMainConfig();
    if (mpUserConfig)
        RunModuleMessage(eKazUpdateableMessage_SaveUserConfig);

    if (mpMainConfig)
        SaveSettingsFile(mpMainConfig, "main settings", " Saving main config.\n");
    if (mpUserConfig)
        SaveUserFiles();
}

//------------------------------------------------------------------

bool KazCleanProfileName(const tWString& asName, tWString& asClean)
{
    size_t lStart = 0;
    size_t lEnd = asName.size();
    while (lStart < lEnd && (asName[lStart] == L' ' || asName[lStart] == L'\t'))
        ++lStart;
    while (lEnd > lStart && (asName[lEnd - 1] == L' ' || asName[lEnd - 1] == L'\t'))
        --lEnd;
    asClean = asName.substr(lStart, lEnd - lStart);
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

bool KazIsInsideFolderPath(const tString& asPath)
{
    if (asPath.empty() || asPath[0] == '/')
        return false;
    size_t lStart = 0;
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
        if (c == '\\' || static_cast<unsigned char>(c) < 32)
            return false;
    }
    return true;
}

bool cKazBase::CreateProfile(const tWString& asName)
{
    tWString sName;
    if (!KazCleanProfileName(asName, sName))
    {
        Error("'%s' is not a usable profile name\n", cString::To8Char(asName).c_str());
        return false;
    }
    const tWString sFolder = msMainSavePath + sName + L"/";
    if (cPlatform::FolderExists(sFolder))
        return false;
    if (!cPlatform::CreateFolder(sFolder))
    {
        Error("Could not create the profile folder '%s'\n", cString::To8Char(sFolder).c_str());
        return false;
    }
    return true;
}

void cKazBase::SetProfile(const tWString& asName)
{
    tWString sName;
    if (!asName.empty() && !KazCleanProfileName(asName, sName))
    {
        Error("'%s' is not a usable profile name; no profile is set\n",
              cString::To8Char(asName).c_str());
        sName.clear();
    }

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

bool cKazBase::LoadLanguage(const tString& asLanguageFile, bool abForce)
{
    const tString sLower = cString::ToLowerCase(asLanguageFile);
    if (sLower == msCurrentLanguage && !abForce)
        return false;

    cResources* pResources = mpEngine->GetResources();
    if (!msCurrentLanguage.empty())
        pResources->ClearTranslations();
    msCurrentLanguage = sLower;

    const tString sFile = cString::SetFileExt(asLanguageFile, "lang");
    const tString sBaseFile = "base_" + sFile;

    auto Add = [&](const tString& asPath, bool abResourceDirs)
    {
        const bool bOk = pResources->AddLanguageFile(asPath, abResourceDirs);
        if (!bOk)
            Error("Could not load language file '%s'\n", asPath.c_str());
        return bOk;
    };

    // A story's own texts win over the game's.
    const tString sStoryFolder =
        mpCustomStory ? cString::To8Char(mpCustomStory->msFolder) : tString();
    if (mpCustomStory && !mpCustomStory->msExtraLangFilePrefix.empty())
    {
        const tString sExtra = mpCustomStory->msExtraLangFilePrefix + sFile;
        if (!pResources->GetFileSearcher()->GetFilePath(sExtra).empty())
            Add(sStoryFolder + sExtra, true);
    }
    bool bGameTexts = Add(msGameLanguageFolder + sFile, true);
    Add(msBaseLanguageFolder + sBaseFile, true);
    if (mpCustomStory && mpCustomStory->msDefaultExtraLangFile != sFile)
        Add(sStoryFolder + mpCustomStory->msExtraLangFilePrefix +
                mpCustomStory->msDefaultExtraLangFile,
            false);
    if (msDefaultGameLanguage != sFile)
        bGameTexts = Add(msGameLanguageFolder + msDefaultGameLanguage, false) || bGameTexts;
    if (msDefaultBaseLanguage != sBaseFile)
        Add(msBaseLanguageFolder + msDefaultBaseLanguage, false);

    mbLanguageLoaded = bGameTexts;
    return true;
}

//------------------------------------------------------------------

bool cKazBase::CheckFirstStartFlag()
{
    return cPlatform::FileExists(msFirstStartFlagFile);
}

void cKazBase::RaiseFirstStartFlag()
{
    if (cPlatform::FileExists(msFirstStartFlagFile))
        return;
    FILE* pFile = cPlatform::OpenFile(msFirstStartFlagFile, L"w");
    if (pFile)
        fclose(pFile);
}

void cKazBase::LowerFirstStartFlag()
{
    cPlatform::RemoveFile(msFirstStartFlagFile);
}
