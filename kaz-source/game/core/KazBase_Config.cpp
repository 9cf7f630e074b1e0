// cKazBase: the game base's loads and saves of its settings, with the modules' keys, and the
// language chain.
#include "core/KazBase.h"

#include "core/ConfigHandler.h"
#include "core/CustomStory.h"
#include "engine/Engine.h"
#include "resources/ConfigFile.h"
#include "resources/FileSearcher.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

// Loads the settings, gathers them back for saving and builds the chain of language files.
// InitMainConfig comes first, because it makes the mpConfigHandler whose values InitEngine reads.
// InitUserConfig then loads a profile's files and hands them to the modules by message, and
// SaveConfig goes the other way: modules to settings objects, objects to files. LoadLanguage needs
// the engine, so it cannot run during InitMainConfig.
bool cKazBase::InitMainConfig()
{
    // Read before InitEngine, which raises the same flag again; a flag found here can only be left
    // from an earlier start.
    const bool bCrashed = CheckCrashFlag();
    if (bCrashed)
    {
        Warning("The last start stopped while the engine started; using the default main "
                "settings\n");
        mvStartNotices.push_back({"CrashDefaults", L""});
    }
    if (!mpSettings->LoadMainConfig(bCrashed, mvStartNotices, msErrorMessage))
        return false;

    cConfigFile* pMain = mpSettings->mpMainConfig;
    mbExitMenuDirectly = pMain->GetBool("Main", "ExitMenuDirectly", false);
    mbShowPreMenu = pMain->GetBool("Main", "ShowPreMenu", true);
    mbShowMenu = pMain->GetBool("Main", "ShowMenu", true);
    SetUpdateLogActive(pMain->GetBool("Main", "UpdateLogActive", true));

    if (!mpSettings->LoadGameConfigs(msErrorMessage))
        return false;

    mpConfigHandler = new cKazConfigHandler();
    mpConfigHandler->LoadMainConfig();
    return true;
}

bool cKazBase::InitUserConfig()
{
    bool bSettingsStandIn = false;
    bool bKeysStandIn = false;
    if (!mpSettings->LoadUserConfig(mvStartNotices, msErrorMessage, bSettingsStandIn, bKeysStandIn))
        return false;

    RunModuleMessage(eKazUpdateableMessage_LoadUserConfig);
    if (bSettingsStandIn || bKeysStandIn)
    {
        // The text the modules would save unchanged is what an unchanged save compares with.
        RunModuleMessage(eKazUpdateableMessage_SaveUserConfig);
        // Registered after the save message above, so the modules' keys are already in the object.
        if (bSettingsStandIn)
            mpSettings->AddStandIn(mpSettings->mpUserConfig);
        if (bKeysStandIn)
            mpSettings->AddStandIn(mpSettings->mpUserKeyConfig);
    }
    // A profile chosen in the menus is told about there.
    if (mInitPhase == eKazInitPhase_Done)
        CreateStartNotice();
    return true;
}

// Changes only the settings object in memory; SaveConfig calls this before SaveFiles writes to
// disk.
void cKazBase::FillMainConfig()
{
    if (mpConfigHandler)
        mpConfigHandler->SaveMainConfig();
    RunModuleMessage(eKazUpdateableMessage_SaveMainConfig);
    if (cConfigFile* pMain = mpSettings->mpMainConfig)
    {
        pMain->SetBool("Main", "ShowMenu", mbShowMenu);
        pMain->SetBool("Main", "ShowPreMenu", mbShowPreMenu);
        pMain->SetBool("Main", "UpdateLogActive", GetUpdateLogActive());
    }
}

void cKazBase::SaveConfig()
{
    FillMainConfig();
    // Without a loaded profile there is no user file for the modules to write into, so only the
    // main settings are filled.
    if (mpSettings->mpUserConfig)
        RunModuleMessage(eKazUpdateableMessage_SaveUserConfig);
    mpSettings->SaveFiles();
}

//------------------------------------------------------------------

bool cKazBase::LoadLanguage(const tString& asLanguageFile, bool abForce)
{
    cKazSettings* pSettings = mpSettings;
    const tString sLower = cString::ToLowerCase(asLanguageFile);
    // False means the language is already active, not that a load failed. The stored name is lower
    // case, so "English.lang" after "english.lang" is skipped unless abForce is set.
    if (sLower == pSettings->msCurrentLanguage && !abForce)
        return false;

    cResources* pResources = mpEngine->GetResources();
    if (!pSettings->msCurrentLanguage.empty())
        pResources->ClearTranslations();
    pSettings->msCurrentLanguage = sLower;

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
        // The extra file is optional: looking it up first keeps its absence from being logged as
        // an error.
        if (!pResources->GetFileSearcher()->GetFilePath(sExtra).empty())
            Add(sStoryFolder + sExtra, true);
    }
    bool bGameTexts = Add(pSettings->msGameLanguageFolder + sFile, true);
    Add(pSettings->msBaseLanguageFolder + sBaseFile, true);
    if (mpCustomStory && mpCustomStory->msDefaultExtraLangFile != sFile)
        Add(sStoryFolder + mpCustomStory->msExtraLangFilePrefix +
                mpCustomStory->msDefaultExtraLangFile,
            false);
    // Add stands left of the || so that the default file is loaded even when the chosen language
    // was found; the other way round it would be skipped and untranslated entries would have no
    // fallback.
    if (pSettings->msDefaultGameLanguage != sFile)
        bGameTexts =
            Add(pSettings->msGameLanguageFolder + pSettings->msDefaultGameLanguage, false) ||
            bGameTexts;
    if (pSettings->msDefaultBaseLanguage != sBaseFile)
        Add(pSettings->msBaseLanguageFolder + pSettings->msDefaultBaseLanguage, false);

    // Only the game's own texts count here. Missing base or story files are logged and the start
    // goes on.
    mbLanguageLoaded = bGameTexts;
    return true;
}
