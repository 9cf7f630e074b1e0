/*
 * Reads a story from the settings file in its folder, makes it the active one and starts it.
 * CreateFromPath fills and checks a settings object, and SetActive gives the game base a heap copy
 * of it. The base then moves the save path, adds the story's resource folder and reloads the
 * language; StartCustomStory later runs that copy. Since the base owns the copy, the object that
 * was read is no longer needed after SetActive.
 */
#include "core/CustomStory.h"

#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazBase.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* const kSettingsFile = "custom_story_settings.cfg";
} // namespace

// Copies field by field: a field added to the class must be added here too, or the active story
// made by SetActive lacks it.
cKazCustomStorySettings::cKazCustomStorySettings(const cKazCustomStorySettings* apSettings)
    : msName(apSettings->msName), msAuthor(apSettings->msAuthor), msImgFile(apSettings->msImgFile),
      msFolder(apSettings->msFolder), msStartMap(apSettings->msStartMap),
      msStartPos(apSettings->msStartPos), msMapFolder(apSettings->msMapFolder),
      msExtraLangFilePrefix(apSettings->msExtraLangFilePrefix),
      msDefaultExtraLangFile(apSettings->msDefaultExtraLangFile)
{
}

bool cKazCustomStorySettings::CreateFromPath(const tWString& asFolder)
{
    if (!cPlatform::FolderExists(asFolder))
        return false;

    const tWString sFolder = cString::AddSlashAtEndW(asFolder, L'/');
    cConfigFile config(sFolder + cString::To16Char(kSettingsFile));
    if (!config.Load())
    {
        Log("Error creating custom story from path \"%ls\" : %s.\n", asFolder.c_str(),
            "could not find custom_story_settings.cfg file or it was invalid");
        return false;
    }

    msFolder = sFolder;
    const tString sMapsFolder = config.GetString("Main", "MapsFolder", "maps");
    // The joined path ends in a slash: MapsFolder 'maps' under 'x/story/' gives 'x/story/maps/',
    // so the start map's name can be appended directly.
    msMapFolder = cString::AddSlashAtEnd(cString::To8Char(msFolder) + sMapsFolder, '/');
    msStartMap = config.GetString("Main", "StartMap", "");
    msStartPos = config.GetString("Main", "StartPos", "");

    // A failed check does not return at once: name, author and image are still filled in below, so
    // they can be read even though the result is false.
    bool bOk = true;
    const char* sError = "";
    // A story's maps and scripts are its own: nothing it names may lead out of its folder.
    if (!KazIsInsideFolderPath(sMapsFolder) ||
        (!msStartMap.empty() && !KazIsInsideFolderPath(msStartMap)))
    {
        sError = "its map folder or start map is outside the story folder";
        bOk = false;
    }
    else if (msStartMap.empty() ||
             !cPlatform::FileExists(cString::To16Char(msMapFolder + msStartMap)))
    {
        sError = "could not find start map";
        bOk = false;
    }

    // A story read with no engine running has no language file for its fallback texts.
    cResources* pResources = gpBase->mpEngine ? gpBase->mpEngine->GetResources() : nullptr;
    msName = cString::To16Char(config.GetString("Main", "Name", ""));
    if (msName.empty() && pResources)
        msName = pResources->Translate("CustomStory", "NoName");
    msAuthor = cString::To16Char(config.GetString("Main", "Author", ""));
    if (msAuthor.empty() && pResources)
        msAuthor = pResources->Translate("CustomStory", "NoAuthor");
    msImgFile = config.GetString("Main", "ImgFile", "");
    msExtraLangFilePrefix = config.GetString("Main", "ExtraLangFilePrefix", "extra_");
    msDefaultExtraLangFile =
        config.GetString("Main", "DefaultExtraLangFile", gpBase->mpSettings->msDefaultGameLanguage);

    if (!bOk)
        Log("Error creating custom story from path \"%ls\" : %s.\n", asFolder.c_str(), sError);
    return bOk;
}

bool cKazCustomStorySettings::SetActive()
{
    // The base takes ownership of the new copy and deletes it when another story, or null, is set.
    return gpBase->SetCustomStory(new cKazCustomStorySettings(this));
}

bool cKazCustomStorySettings::StartGame()
{
    // The story window hides itself before it starts the story; leaving the menu's container
    // hides the menu's GUI set.
    gpBase->mCoreHooks.mpInputControl->ChangeState(eKazInputState_Game);
    gpBase->mpEngine->GetUpdater()->SetContainer("Default");
    return gpBase->StartGame(msStartMap, msMapFolder, msStartPos);
}

//------------------------------------------------------------------
// The game base's active story

bool cKazBase::SetCustomStory(cKazCustomStorySettings* apSettings)
{
    // Setting the pointer already held must stop here, since the delete below would free the very
    // object being set. Null with no story active ends here as well.
    if (apSettings == mpCustomStory)
        return false;
    delete mpCustomStory;
    mpCustomStory = apSettings;

    if (mpCustomStory)
    {
        // The story's own folder name keeps its saves apart from the main game's.
        tWStringVec vParts;
        const tWString sSep = L"/";
        cString::GetStringVecW(mpCustomStory->msFolder, vParts, &sSep);
        // Only the last folder name counts: a story in 'x/castle/' saves under msProfilePath +
        // 'custom/castle/'.
        const tWString sName = vParts.empty() ? tWString() : vParts.back();
        mpSettings->msProfileSavePath = mpSettings->msProfilePath + L"custom/" + sName + L"/";
        mpEngine->GetResources()->AddResourceDir(mpCustomStory->msFolder, true, "*.*");
    }
    else
    {
        mpSettings->msProfileSavePath = mpSettings->msProfilePath;
    }
    // The language is reloaded after each change, to a story or back to the main game, and the
    // result of that load is what SetActive returns.
    return LoadLanguage(mpSettings->msCurrentLanguage, true);
}

bool cKazBase::StartCustomStory()
{
    return mpCustomStory ? mpCustomStory->StartGame() : false;
}
