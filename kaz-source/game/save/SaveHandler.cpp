/*
 * Writes the running game to save files and brings it back from them. Saving fills a record
 * through the save modules, adds the map handler's collection of left maps and hands it to the
 * serialiser; an automatic save then deletes the oldest files over the limit. Loading has two
 * stages: ReadSaveFile reads and checks a record without touching the running game, then
 * LoadSaveGameData tears the game down and rebuilds it from the record. The collection of left
 * maps is borrowed by a save, but owned by a loaded record until the map handler takes it over.
 */
#include "save/SaveHandler.h"

#include <algorithm>

#include "core/CustomStory.h"
#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/ModelCache.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "hud/LoadScreenHandler.h"
#include "hud/MessageHandler.h"
#include "inventory/Inventory.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/FileSearcher.h"
#include "resources/Resources.h"
#include "save/SaveGameCheck.h"
#include "save/SaveGameData.h"
#include "save/SaveModules.h"
#include "save/SaveName.h"
#include "save/SavedGameMap.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "script/GlobalDataHandler.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"
#include "system/SafeFileWriter.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* const kRootName = "SaveGame";
    const wchar_t* const kAutoSavePrefix = L"AutoSave";

    tString Narrow(const tWString& asText)
    {
        return cString::To8Char(asText);
    }

    // The save folder of the profile (or of the custom story in it); empty without a profile.
    tWString CurrentSaveFolder()
    {
        return gpBase->mpSettings->msProfileSavePath;
    }

    cKazMap* CurrentMap()
    {
        // Null both when there is no map handler yet and when it has no map.
        return gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
    }
} // namespace

//------------------------------------------------------------------
// Handler

cKazSaveHandler::cKazSaveHandler() : iKazUpdateable("KazSaveHandler")
{
    // 20 applies when the config has no entry; without a game config the member keeps the value it
    // was declared with.
    if (gpBase->mpSettings->mpGameConfig)
        mlMaxAutoSaves = gpBase->mpSettings->mpGameConfig->GetInt("Saving", "MaxAutoSaves", 20);
}

cKazSaveHandler::~cKazSaveHandler() {}

// The fallback is used when there is no engine to translate with and when the translation comes
// back empty, so the player gets a readable text either way.
tWString cKazSaveHandler::Text(const char* asEntry, const wchar_t* asFallback)
{
    tWString sText;
    if (gpBase->mpEngine)
        sText = gpBase->mpEngine->GetResources()->Translate("Saving", asEntry);
    return sText.empty() ? tWString(asFallback) : sText;
}

tWString cKazSaveHandler::LoadFailedText(const tWString& asShownName)
{
    if (asShownName.empty())
        return Text("LoadFailed", L"The saved game could not be loaded.");
    // The name is added here, never put in by the language file's text.
    return Text("LoadFailedNamed", L"This saved game could not be loaded:") + L" " + asShownName;
}

void cKazSaveHandler::TellPlayer(const char* asEntry, const wchar_t* asFallback)
{
    if (gpBase->mpMessageHandler == nullptr)
        return;
    gpBase->mpMessageHandler->SetMessage(Text(asEntry, asFallback), 0);
}

//------------------------------------------------------------------
// Names

tWString cKazSaveHandler::GetSaveName(const tWString& asPrefix)
{
    return GetSaveNameAt(asPrefix, cPlatform::GetDate());
}

tWString cKazSaveHandler::GetSaveNameAt(const tWString& asPrefix, const cDate& aDate)
{
    cKazMap* pMap = CurrentMap();
    const tString sEntry = KazSaveNameEntry(pMap ? pMap->msDisplayNameEntry : "");
    // The counter depends on the date of the previous name, so mLastSaveDate may be replaced only
    // after this call. Each call moves this state on, even if no file is written under the name.
    mlSaveNameCount = KazNextSaveCounter(mLastSaveDate, aDate, mlSaveNameCount);
    mLastSaveDate = aDate;
    return KazMakeSaveName(asPrefix, sEntry, aDate, mlSaveNameCount);
}

tWString cKazSaveHandler::GetProperSaveName(const tWString& asFile)
{
    std::vector<tWString> vPieces;
    size_t lStart = 0;
    for (;;)
    {
        // Empty pieces are dropped, so doubled underscores do not shift the pieces that follow.
        const size_t lPos = asFile.find(L'_', lStart);
        const tWString sPiece = asFile.substr(lStart, lPos - lStart);
        if (!sPiece.empty())
            vPieces.push_back(sPiece);
        if (lPos == tWString::npos)
            break;
        lStart = lPos + 1;
    }
    // The indexes below need all nine pieces; the ninth is counted but not shown.
    if (vPieces.size() != 9)
        return L"INVALID SAVE FILE SYNTAX";

    auto TwoDigits = [](const tWString& asPiece)
    { return asPiece.size() == 1 ? L"0" + asPiece : asPiece; };
    tWString sLevel;
    if (gpBase->mpEngine)
        sLevel = gpBase->mpEngine->GetResources()->Translate("Levels", Narrow(vPieces[1]));
    // "AutoSave_Hall_2020_3_7_9_5_30_1" becomes "AutoSave - ", the translated level, then " -
    // 7/3-2020 09:05:30". Only the three time pieces are padded to two digits.
    return vPieces[0] + L" - " + sLevel + L" - " + vPieces[4] + L"/" + vPieces[3] + L"-" +
           vPieces[2] + L" " + TwoDigits(vPieces[5]) + L":" + TwoDigits(vPieces[6]) + L":" +
           TwoDigits(vPieces[7]);
}

//------------------------------------------------------------------
// Folder

void cKazSaveHandler::DeleteOldestSaveFiles(const tWString& asFolder, int alMaxFiles,
                                            const tWString& asKeep)
{
    if (asFolder.empty())
        return;
    tWStringVec vSaves = KazListOwnSaves(asFolder);
    // The save just written stays even when its clock is behind the others.
    vSaves.erase(std::remove(vSaves.begin(), vSaves.end(), asKeep), vSaves.end());
    // The kept file takes one place of the limit, which is at least 1. With a limit of 20 and
    // asKeep set, 19 others may stay; if there are 22 others, the first three are removed. A
    // negative excess removes nothing.
    const int lKeepOthers = std::max(alMaxFiles, 1) - (asKeep.empty() ? 0 : 1);
    const int lExcess = (int)vSaves.size() - lKeepOthers;
    // The list runs from oldest to newest, the same order GetNewestSaveFile relies on when it
    // takes the last entry.
    for (int i = 0; i < lExcess; ++i)
        cPlatform::RemoveFile(asFolder + vSaves[(size_t)i]);
}

void cKazSaveHandler::RemoveStaleTempSaves(const tWString& asFolder)
{
    if (asFolder.empty())
        return;
    tWStringList lstFiles;
    cPlatform::FindFilesInDir(lstFiles, asFolder, L"*.sav.tmp-*");
    for (const tWString& sFile : lstFiles)
    {
        tString sTarget;
        // The pattern alone is too wide: the file must have the form of a temporary name, and the
        // name it was meant to become must parse as a save name. Other files are left alone.
        if (!cSafeFileWriter::IsTempName(Narrow(sFile), &sTarget) ||
            !KazParseSaveName(cString::To16Char(sTarget), nullptr))
            continue;
        if (cSafeFileWriter::RemoveAbandonedTemp(Narrow(asFolder + sFile)))
            Log(" Removed '%s', left by a save that was stopped while it was written\n",
                Narrow(sFile).c_str());
    }
}

void cKazSaveHandler::LoadUserConfig()
{
    RemoveStaleTempSaves(CurrentSaveFolder());
}

tWString cKazSaveHandler::GetNewestSaveFile(const tWString& asFolder)
{
    if (asFolder.empty())
        return L"";
    const tWStringVec vSaves = KazListOwnSaves(asFolder);
    return vSaves.empty() ? L"" : vSaves.back();
}

bool cKazSaveHandler::SaveFileExists()
{
    // Only the listing is consulted and no save is read, so a true answer does not promise that
    // AutoLoad will succeed.
    const tWString sFolder = CurrentSaveFolder();
    return !sFolder.empty() && !GetNewestSaveFile(sFolder).empty();
}

//------------------------------------------------------------------
// Saving

bool cKazSaveHandler::WriteAutoSave()
{
    const tWString sFolder = CurrentSaveFolder();
    if (sFolder.empty())
    {
        Error("Could not save the game: no profile is set, so there is no save folder\n");
        TellPlayer("SaveFailed", L"The game could not be saved.");
        return false;
    }
    // Without a current map there is nothing to save; this is only logged, while a missing profile
    // or a failed write is also shown to the player.
    if (CurrentMap() == nullptr)
    {
        Error("Could not save the game: no map is running\n");
        return false;
    }
    if (!cPlatform::FolderExists(sFolder))
        cPlatform::CreateFolder(sFolder);
    RemoveStaleTempSaves(sFolder);

    const tWString sName = GetSaveName(kAutoSavePrefix);
    // Old saves are deleted only after the new one has been written, so a failed write costs none
    // of them.
    if (!SaveGameToFile(sFolder + sName, false))
        return false;
    DeleteOldestSaveFiles(sFolder, mlMaxAutoSaves, sName);
    return true;
}

bool cKazSaveHandler::SaveGameToFile(const tWString& asPath, bool abSaveSnapshot)
{
    Log("-------- BEGIN SAVE TO: %s ---------\n", Narrow(asPath).c_str());
    cKazSaveGame_SaveData* pData = CreateSaveGameData();
    // Borrowed from the map handler. The record must therefore be freed with a plain delete, as
    // below; cKazSaveRecordDeleter would delete the handler's collection as well.
    pData->mpSavedMaps = gpBase->mpMapHandler->GetSavedMapCollection();
    const bool bOk = cSerializeClass::SaveToFile(pData, asPath, kRootName);
    delete pData;

    if (abSaveSnapshot)
    {
        iLowLevelGraphics* pLowGfx = gpBase->mpEngine->GetGraphics()->GetLowLevel();
        if (cBitmap* pBitmap = pLowGfx->CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(-1, -1)))
        {
            // The picture lies beside the save under the same name: "x.sav" gives "x.jpg".
            const tWString sPicture = cString::SetFileExtW(asPath, L"jpg");
            gpBase->mpEngine->GetResources()->GetBitmapLoaderHandler()->SaveBitmap(pBitmap,
                                                                                   sPicture, 0);
            delete pBitmap;
        }
    }

    if (!bOk)
    {
        // The serialiser named the step that failed; the old saves are all still there.
        Error("Could not save the game to '%s'\n", Narrow(asPath).c_str());
        TellPlayer("SaveFailed", L"The game could not be saved.");
    }
    Log("-------- END SAVE ---------\n");
    return bOk;
}

cKazSaveGame_SaveData* cKazSaveHandler::CreateSaveGameData()
{
    cKazSaveGame_SaveData* pData = new cKazSaveGame_SaveData();
    pData->msMapFolder = gpBase->mpMapHandler->msMapFolder;
    // A module may leave out any of its functions, so each is tested before the call. mpSavedMaps
    // is not set here; SaveGameToFile does that.
    for (const cKazSaveModule& module : KazSaveModules())
        if (module.mSave)
            module.mSave(*pData);
    return pData;
}

//------------------------------------------------------------------
// Loading

std::vector<tString> cKazSaveHandler::GetKnownMapFolders()
{
    // The list may hold empty or repeated folders; KazCheckSaveMapFile skips the empty ones.
    std::vector<tString> vFolders;
    vFolders.push_back(gpBase->msStartMapFolder);
    if (gpBase->mpSettings->mpUserConfig)
        vFolders.push_back(gpBase->mpSettings->mpUserConfig->GetString("Map", "Folder", ""));
    if (gpBase->mpCustomStory)
        vFolders.push_back(gpBase->mpCustomStory->msMapFolder);
    if (gpBase->mpMapHandler)
        vFolders.push_back(gpBase->mpMapHandler->msMapFolder);
    return vFolders;
}

// For records read from a file, which own their collection until LoadSaveGameData hands it over
// and clears the pointer. After that only the record itself is deleted.
void cKazSaveRecordDeleter::operator()(cKazSaveGame_SaveData* apData) const
{
    if (apData == nullptr)
        return;
    delete apData->mpSavedMaps;
    delete apData;
}

bool cKazSaveHandler::AutoLoad(bool abResetProgLog)
{
    const tWString sFolder = CurrentSaveFolder();
    tWString sFile;
    tKazSaveRecord pRecord = ReadNewestLoadableSave(sFolder, sFile);
    if (!pRecord)
    {
        // An empty sFile means the folder holds no saves; a name without a record means there are
        // saves but none could be loaded, and only then is the player told.
        if (sFile.empty())
        {
            Error("Could not find a save file in '%s'!\n", Narrow(sFolder).c_str());
        }
        else
        {
            Error("No save file in '%s' can be loaded; the game goes on\n",
                  Narrow(sFolder).c_str());
            TellPlayer("LoadFailed", L"The saved game could not be loaded.");
        }
        return false;
    }
    // Done only once a record has passed its checks, so a failed load leaves the progress log as
    // it was.
    if (abResetProgLog && gpBase->mpProgressLogHandler)
        gpBase->mpProgressLogHandler->CreateAndResetLogFile();
    LoadGameFromRecord(std::move(pRecord), sFolder + sFile);
    return true;
}

tKazSaveRecord cKazSaveHandler::ReadNewestLoadableSave(const tWString& asFolder, tWString& asFile)
{
    asFile.clear();
    if (asFolder.empty())
        return nullptr;
    const tWStringVec vSaves = KazListOwnSaves(asFolder);
    // Goes from newest to oldest, so a damaged newest save falls back to the one before it.
    for (auto it = vSaves.rbegin(); it != vSaves.rend(); ++it)
    {
        if (tKazSaveRecord pRecord = ReadSaveFile(asFolder + *it))
        {
            asFile = *it;
            return pRecord;
        }
    }
    // Tells the caller that saves exist although null is returned.
    if (!vSaves.empty())
        asFile = vSaves.back();
    return nullptr;
}

tKazSaveRecord cKazSaveHandler::ReadSaveFile(const tWString& asFile)
{
    tKazSaveRecord pData(new cKazSaveGame_SaveData());
    tString sReason;
    // An empty sReason means the record passed. KazCheckSaveGame fills it when it refuses, and the
    // file search runs only for a map name that check has accepted.
    if (!cSerializeClass::LoadFromFile(pData.get(), asFile))
        sReason = "it cannot be read or holds parts that cannot be used";
    else if (pData->mMap.msFileName.empty())
        sReason = "it holds no map";
    else if (KazCheckSaveGame(pData.get(), GetKnownMapFolders(), &sReason))
    {
        cFileSearcher* pSearcher = gpBase->mpEngine->GetResources()->GetFileSearcher();
        if (pSearcher->GetFilePath(pData->mMap.msFileName).empty())
            sReason = "its map '" + pData->mMap.msFileName + "' is not among the game's files";
    }
    if (sReason.empty())
        return pData;
    Error("Could not load save file '%s': %s; the game goes on\n", Narrow(asFile).c_str(),
          sReason.c_str());
    return nullptr;
}

void cKazSaveHandler::LoadGameFromRecord(tKazSaveRecord aRecord, const tWString& asFile)
{
    Log("-------- BEGIN LOAD FROM %s ---------\n", Narrow(asFile).c_str());
    // The record is owned by this function and is freed when it returns, together with the
    // collection if that is still attached.
    LoadSaveGameData(aRecord.get());
    Log("-------- END LOAD ---------\n");
}

bool cKazSaveHandler::LoadGameFromFile(const tWString& asFile)
{
    tKazSaveRecord pRecord = ReadSaveFile(asFile);
    if (!pRecord)
    {
        TellPlayer("LoadFailed", L"The saved game could not be loaded.");
        return false;
    }
    LoadGameFromRecord(std::move(pRecord), asFile);
    return true;
}

// The record must have passed ReadSaveFile, because from here on the running game is taken apart
// and there is no way back to it.
void cKazSaveHandler::LoadSaveGameData(cKazSaveGame_SaveData* apData)
{
    Log("LOADING SAVE GAME!\n");
    cKazMapHandler* pMaps = gpBase->mpMapHandler;
    gpBase->mpLoadScreenHandler->DrawMenuScreen();
    pMaps->DestroyDataCache();

    cKazMap* pMap = pMaps->GetCurrentMap();
    if (pMap)
    {
        // Skipped when no map is running. The modules drop their world entities while the map
        // still exists, and are reset after that.
        gpBase->RunModuleMessage(eKazUpdateableMessage_DestroyWorldEntities, pMap);
        for (const cKazSaveModule& module : KazSaveModules())
            if (module.mReset)
                module.mReset();
        pMaps->ClearSaveMapCollection();
        gpBase->mpEngine->GetSound()->GetSoundHandler()->StopAll(eSoundEntryType_World |
                                                                 eSoundEntryType_Gui);
        gpBase->mpEngine->GetSound()->GetMusicHandler()->Stop(100);
    }

    cKazModelCache modelCache;
    modelCache.Create();

    // Kept before it is overwritten, since the test for the same map below needs the old folder.
    // The new folder is set before the scripts and the map are loaded.
    const tString sOldFolder = pMaps->msMapFolder;
    pMaps->msMapFolder = apData->msMapFolder;
    gpBase->mpInventory->LoadScript();
    gpBase->mpGlobalDataHandler->LoadScript();

    // The file name and the folder must both match. Then the loaded map and its world are kept and
    // only their contents are replaced, which avoids loading the map again.
    if (pMap && sOldFolder == apData->msMapFolder && apData->mMap.msFileName == pMap->msFileName)
    {
        pMap->GetWorld()->DestroyAllSoundEntities();
        pMap->GetWorld()->DestroyAllParticleSystems();
        pMap->DestroyAllEntities();
        // Systems still dying after the calls above are collected first, so the world's list is
        // not walked while they are being killed.
        std::vector<cParticleSystem*> vDying;
        for (cParticleSystem* pPS : pMap->GetWorld()->GetParticleSystemList())
            if (pPS->IsDying())
                vDying.push_back(pPS);
        for (cParticleSystem* pPS : vDying)
            pPS->KillInstantly();
        // Counterpart of the DestroyWorldEntities message above: the map stays, so the modules
        // must make their entities in it again before they are restored.
        gpBase->RunModuleMessage(eKazUpdateableMessage_CreateWorldEntities, pMap);
    }
    else
    {
        // Checked before anything was reset: the name is the folder followed by the file.
        const tString sFile = apData->mMap.msFileName.substr(apData->msMapFolder.size());
        // The new map is loaded before the old one is destroyed, so pMap is still valid if loading
        // fails.
        cKazMap* pNewMap = pMaps->LoadMap(sFile, false);
        if (pNewMap == nullptr)
        {
            // The map loader has ended the game with its reason.
            Error("Could not load quicksave map '%s'\n", sFile.c_str());
            // The pointer is cleared after the delete because the record's deleter would otherwise
            // delete the collection a second time.
            delete apData->mpSavedMaps;
            apData->mpSavedMaps = nullptr;
            return;
        }
        if (pMap)
            pMaps->DestroyMap(pMap, false);
        pMaps->SetCurrentMap(pNewMap, false, false, "");
        // Sounds and particle systems that came with the freshly loaded map go, as in the branch
        // above, before the modules restore the saved state.
        pNewMap->GetWorld()->DestroyAllSoundEntities();
        pNewMap->GetWorld()->DestroyAllParticleSystems();
        pMap = pNewMap;
    }

    // Runs in the order of the module list, with pMap being the kept or the newly loaded map, so
    // the restore functions need not know which branch was taken.
    for (const cKazSaveModule& module : KazSaveModules())
        if (module.mRestore)
            module.mRestore(*apData, pMap);

    // A file without the collection keeps no left maps, but the map handler always has one.
    pMaps->SetSavedMapCollection(apData->mpSavedMaps);
    // The map handler has the collection now; clearing the pointer keeps the record's deleter from
    // freeing it.
    apData->mpSavedMaps = nullptr;

    gpBase->mpHelpFuncs->CleanupData();
    modelCache.Destroy();
}
