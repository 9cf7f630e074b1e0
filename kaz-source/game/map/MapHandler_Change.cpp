// cKazMapHandler: the map change behind the fade, and the saved-map collection that keeps the
// maps the player left.
#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "core/Settings.h"
#include "core/WorldEffects.h"
#include "core/WorldLoadScreen.h"
#include "core/WorldSavedMaps.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "sound/Sound.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    void PlayGuiSound(const tString& asFile)
    {
        if (!asFile.empty() && gpBase->mpHelpFuncs)
            gpBase->mpHelpFuncs->PlayGuiSoundData(asFile, eSoundEntryType_Gui, 1,
                                                  eSoundEntityType_Main, true, nullptr);
    }

    iKazWorldSavedMaps* SavedMaps()
    {
        return gpBase->mWorldHooks.mpSavedMaps;
    }
} // namespace

//------------------------------------------------------------------
// Saved-map collection

void cKazMapHandler::CreateSavedMaps()
{
    mpSavedMapsOwner = SavedMaps();
    mpSavedMaps = mpSavedMapsOwner->CreateCollection();
}

void cKazMapHandler::DeleteSavedMaps()
{
    if (mpSavedMaps && mpSavedMapsOwner)
        mpSavedMapsOwner->DeleteCollection(mpSavedMaps);
    mpSavedMaps = nullptr;
    mpSavedMapsOwner = nullptr;
}

void cKazMapHandler::ResetSavedMaps()
{
    if (mpSavedMaps)
        SavedMaps()->ResetCollection(mpSavedMaps);
}

void cKazMapHandler::SetSavedMapCollection(cKazSavedGameMapCollection* apCollection)
{
    if (apCollection == mpSavedMaps)
        return;
    DeleteSavedMaps();
    if (apCollection)
    {
        mpSavedMaps = apCollection;
        mpSavedMapsOwner = SavedMaps();
    }
    else
        CreateSavedMaps();
}

void cKazMapHandler::ClearSaveMapCollection()
{
    ResetSavedMaps();
}

//------------------------------------------------------------------
// Map change

void cKazMapHandler::ChangeMap(const tString& asMapFile, const tString& asStartPos,
                               const tString& asStartSound, const tString& asEndSound)
{
    // Map names come from scripts and entity files; none may reach outside the map folder.
    if (!KazIsInsideFolderPath(asMapFile))
    {
        Error("Map '%s' is not a map file inside the map folder; the map is not changed\n",
              asMapFile.c_str());
        return;
    }
    mbMapChangePending = true;
    msMapChangeFile = cString::SetFileExt(asMapFile, "map");
    msMapChangeStartPos = asStartPos;
    msMapChangeEndSound = asEndSound;

    PlayGuiSound(asStartSound);
    gpBase->mWorldHooks.mpEffects->FadeScreenOut(1.5f);
    gpBase->mpPlayer->SetActive(false);
}

void cKazMapHandler::CheckMapChange(float)
{
    iKazWorldEffects* pEffects = gpBase->mWorldHooks.mpEffects;
    if (!mbMapChangePending || pEffects->IsScreenFading())
        return;
    mbMapChangePending = false;

    pEffects->FadeScreenIn(2);
    gpBase->mpPlayer->SetActive(true);

    gpBase->mpHelpFuncs->CleanupData();

    iKazWorldLoadScreen* pLoadScreen = gpBase->mWorldHooks.mpLoadScreen;
    iKazWorldSavedMaps* pSavedMaps = mpSavedMaps ? SavedMaps() : nullptr;
    const tString sNewName = FileToMapName(msMapChangeFile);
    float fLoadTime = 0;
    if (mpCurrentMap == nullptr || sNewName != mpCurrentMap->msName)
    {
        if (mpCurrentMap)
            mpCurrentMap->RunScript("OnLeave()");
        const uint32_t lStart = cPlatform::GetApplicationTime();
        pLoadScreen->DrawGameScreen();

        if (mpCurrentMap && pSavedMaps)
            pSavedMaps->SaveMap(mpSavedMaps, mpCurrentMap);
        gpBase->mpEngine->GetSound()->GetSoundHandler()->FadeOutAll(eSoundEntryType_World, 0.5f,
                                                                    true);

        // Both maps are held while the new one loads: what the old one left free goes back
        // first, so the change's peak is the two maps, not the two and every hole before.
        ReleaseFreeHeap();
        cKazMap* pOldMap = mpCurrentMap;
        cKazMap* pNewMap = LoadMap(msMapChangeFile, true);
        if (pNewMap == nullptr)
        {
            // The game goes on in the map it was in.
            Error("Could not change to map '%s'; staying in '%s'.\n", msMapChangeFile.c_str(),
                  pOldMap ? pOldMap->msName.c_str() : "");
            ProgLog(2, cString::To16Char("Could not enter map " + sNewName));
            mfLastLoadTime = 0;
            return;
        }
        const bool bVisited = pSavedMaps && pSavedMaps->MapExists(mpSavedMaps, pNewMap->msName);
        SetCurrentMap(pNewMap, false, !bVisited, msMapChangeStartPos);
        if (pOldMap)
            DestroyMap(pOldMap, false);
        if (pSavedMaps)
            pSavedMaps->LoadMap(mpSavedMaps, mpCurrentMap);

        if (!bVisited)
            mpCurrentMap->RunScript("OnStart()");
        mpCurrentMap->RunScript("OnEnter()");

        fLoadTime = static_cast<float>(cPlatform::GetApplicationTime() - lStart) / 1000.0f;
        ProgLog(2, cString::To16Char("Entering map " + mpCurrentMap->msName));
    }
    else
    {
        mpCurrentMap->PlacePlayerAtStartPos(msMapChangeStartPos);
    }
    mfLastLoadTime = fLoadTime;
    // The load screen stays for the rest of its reading time and plays the sound as it closes.
    if (fLoadTime > 0)
        pLoadScreen->GameScreenLoadDone(msMapChangeEndSound, fLoadTime);
    else
        PlayGuiSound(msMapChangeEndSound);
}
