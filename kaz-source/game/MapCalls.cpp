// The parts of the map layer that call the modules above it: the map change with its fade,
// the player and the saved-map collection, and the start of a new game. The map folder
// includes only the core; these live beside the module setup, which knows every module.
#include "core/CustomStory.h"
#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/EffectHandler.h"
#include "hud/EffectRenderer.h"
#include "hud/LoadScreenHandler.h"
#include "map/AreaNodes.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "save/SavedGameMap.h"
#include "script/GlobalDataHandler.h"
#include "sound/Sound.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // An empty name means no sound, so ChangeMap and CheckMapChange can pass on their sound names
    // untested.
    void PlayGuiSound(const tString& asFile)
    {
        if (!asFile.empty() && gpBase->mpHelpFuncs)
            gpBase->mpHelpFuncs->PlayGuiSoundData(asFile, eSoundEntryType_Gui, 1,
                                                  eSoundEntityType_Main, true, nullptr);
    }
} // namespace

//------------------------------------------------------------------
// Map handler: saved-map collection

void cKazMapHandler::CreateSavedMaps()
{
    // The map handler owns this collection; DeleteSavedMaps frees it, and SetSavedMapCollection
    // frees it when it puts another in its place.
    mpSavedMaps = new cKazSavedGameMapCollection();
}

void cKazMapHandler::DeleteSavedMaps()
{
    delete mpSavedMaps;
    // Nulled so that a second call deletes nothing.
    mpSavedMaps = nullptr;
}

void cKazMapHandler::ResetSavedMaps()
{
    mpSavedMaps->Reset();
}

// Only records the request and starts the fade; CheckMapChange does the change itself once the
// screen is dark. A second call before that replaces the file, start position and end sound of the
// first, so the last request wins.
void cKazMapHandler::ChangeMap(const tString& asMapFile, const tString& asStartPos,
                               const tString& asStartSound, const tString& asEndSound)
{
    // Map names come from scripts and entity files; none may reach outside the map folder.
    if (!KazIsInsideFolderPath(asMapFile))
    {
        Error("Map '%s' is not a map file inside the map folder; the map is not changed\n",
              asMapFile.c_str());
        // Returns before any member is written, so a refused name leaves an earlier pending change
        // as it was.
        return;
    }
    mbMapChangePending = true;
    // The extension is set here, so scripts may leave it out: "cellar" and "cellar.map" both
    // become "cellar.map".
    msMapChangeFile = cString::SetFileExt(asMapFile, "map");
    msMapChangeStartPos = asStartPos;
    msMapChangeEndSound = asEndSound;

    PlayGuiSound(asStartSound);
    gpBase->mpEffectHandler->GetFade()->FadeOut(1.5f);
    // The player stays inactive through the fade; CheckMapChange turns it on again.
    gpBase->mpPlayer->SetActive(false);
}

// Does nothing until ChangeMap has left a request and its fade has ended. The old map is left and
// saved before the new one loads, and it is destroyed only after the new one has become current,
// so a failed load still has a map to go back to.
void cKazMapHandler::CheckMapChange(float)
{
    if (!mbMapChangePending || gpBase->mpEffectHandler->GetFade()->IsFading())
        return;
    // Cleared before the work starts, so the request runs once, even when the load fails, and a
    // script run below may ask for another change.
    mbMapChangePending = false;

    // The fade and the player are restored before loading, so the early return on a failed load
    // leaves neither a dark screen nor an inactive player.
    gpBase->mpEffectHandler->GetFade()->FadeIn(2);
    gpBase->mpPlayer->SetActive(true);

    if (gpBase->mpHelpFuncs)
        gpBase->mpHelpFuncs->CleanupData();

    const tString sNewName = FileToMapName(msMapChangeFile);
    float fLoadTime = 0;
    // Going to the map the player is already in skips the saving, the loading and the scripts, and
    // only moves the player to the start position.
    if (mpCurrentMap == nullptr || sNewName != mpCurrentMap->msName)
    {
        // OnLeave() runs before SaveMap, so what the script changes in the old map is saved with
        // it.
        if (mpCurrentMap)
            mpCurrentMap->RunScript("OnLeave()");
        const uint32_t lStart = cPlatform::GetApplicationTime();
        if (gpBase->mpLoadScreenHandler)
            gpBase->mpLoadScreenHandler->DrawGameScreen();

        if (mpCurrentMap)
            mpSavedMaps->SaveMap(mpCurrentMap);
        gpBase->mpEngine->GetSound()->GetSoundHandler()->FadeOutAll(eSoundEntryType_World, 0.5f,
                                                                    true);

        // Kept because SetCurrentMap replaces mpCurrentMap, and the old map must still be
        // reachable for DestroyMap.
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
        // A map with an entry in the saved collection has been left before. For such a map
        // OnStart() is skipped, while OnEnter() runs on every arrival from another map.
        const bool bVisited = mpSavedMaps->MapExists(pNewMap->msName);
        SetCurrentMap(pNewMap, false, !bVisited, msMapChangeStartPos);
        if (pOldMap)
            DestroyMap(pOldMap, false);
        // The saved state goes in after the map is current and before its scripts run, so
        // OnEnter() sees the map as it was left.
        mpSavedMaps->LoadMap(mpCurrentMap);

        if (!bVisited)
            mpCurrentMap->RunScript("OnStart()");
        mpCurrentMap->RunScript("OnEnter()");

        // The clock counts milliseconds: 2500 passed gives 2.5 seconds. The time covers saving the
        // old map as well as loading the new one.
        fLoadTime = static_cast<float>(cPlatform::GetApplicationTime() - lStart) / 1000.0f;
        ProgLog(2, cString::To16Char("Entering map " + mpCurrentMap->msName));
    }
    else
    {
        mpCurrentMap->PlacePlayerAtStartPos(msMapChangeStartPos);
    }
    // Stays 0 when the player only moved within the same map, and the end sound is then played at
    // once below.
    mfLastLoadTime = fLoadTime;
    // The load screen stays for the rest of its reading time and plays the sound as it closes.
    if (fLoadTime > 0 && gpBase->mpLoadScreenHandler)
        gpBase->mpLoadScreenHandler->GameScreenLoadDone(msMapChangeEndSound, fLoadTime);
    else
        PlayGuiSound(msMapChangeEndSound);
}

// Takes ownership of apCollection and deletes the one held before, so the caller must not delete
// it afterwards.
void cKazMapHandler::SetSavedMapCollection(cKazSavedGameMapCollection* apCollection)
{
    // Without this test, passing in the collection already held would delete it and then keep the
    // dead pointer.
    if (apCollection == mpSavedMaps)
        return;
    delete mpSavedMaps;
    // Null gives an empty collection, because the other methods here use mpSavedMaps without
    // testing it.
    mpSavedMaps = apCollection ? apCollection : new cKazSavedGameMapCollection();
}

void cKazMapHandler::ClearSaveMapCollection()
{
    mpSavedMaps->Reset();
}

//------------------------------------------------------------------
// Game start

bool cKazBase::StartGame(const tString& asMapFile, const tString& asMapFolder,
                         const tString& asStartPos)
{
    if (mpLoadScreenHandler)
        mpLoadScreenHandler->DrawMenuScreen();
    mpEngine->GetUpdater()->BroadcastMessageToAll(eUpdateableMessage_Reset, 0);
    if (mpProgressLogHandler)
        mpProgressLogHandler->CreateAndResetLogFile();

    // The argument, else the story's or the profile's setting, else the main init file's.
    auto Choose = [&](const tString& asArg, const tString& asStory, const char* asUserKey,
                      const tString& asInit)
    {
        // With a custom story loaded, the profile is never asked: an argument of "" and a story
        // value of "" give the init file's value, even if the profile has one.
        tString sValue = asArg;
        if (sValue.empty())
            sValue = mpCustomStory ? asStory
                                   : (mpUserConfig ? mpUserConfig->GetString("Map", asUserKey, "")
                                                   : tString());
        return sValue.empty() ? asInit : sValue;
    };
    const tString sMapFile =
        Choose(asMapFile, mpCustomStory ? mpCustomStory->msStartMap : "", "File", msStartMapFile);
    const tString sMapFolder = Choose(asMapFolder, mpCustomStory ? mpCustomStory->msMapFolder : "",
                                      "Folder", msStartMapFolder);
    const tString sStartPos = Choose(asStartPos, mpCustomStory ? mpCustomStory->msStartPos : "",
                                     "StartPos", msStartMapPos);
    // The folder is set before LoadMap below, which looks for the map file with it.
    mpMapHandler->msMapFolder = sMapFolder;

    if (mpGlobalDataHandler)
        mpGlobalDataHandler->LoadAndInitGlobalScript();

    cKazMap* pMap = mpMapHandler->LoadMap(sMapFile, true);
    // A map that cannot be loaded has ended the game with its reason.
    if (pMap == nullptr)
        return true;
    // A new game's first map is current before the modules hear of the game start, so their
    // handlers can use it.
    mpMapHandler->SetCurrentMap(pMap, true, true, sStartPos);
    RunModuleMessage(eKazUpdateableMessage_OnGameStart);
    return true;
}

cCamera* KazPlayerCamera()
{
    return gpBase && gpBase->mpPlayer ? gpBase->mpPlayer->GetCamera() : nullptr;
}

// The map names the start node; the player, above the map, goes there.
void KazPlacePlayerAtStartNode(cKazNode_PlayerStart* apNode)
{
    if (gpBase && gpBase->mpPlayer)
        gpBase->mpPlayer->PlaceAtStartNode(apNode);
}

// Makes the player forget the enemies that held it in terror before the picture comes back; either
// step is skipped when its module is absent.
void KazReturnPlayerFromDeath(float afFadeInTime)
{
    if (gpBase == nullptr)
        return;
    if (gpBase->mpPlayer)
        gpBase->mpPlayer->ClearTerrorEnemies();
    if (gpBase->mpEffectHandler && gpBase->mpEffectHandler->GetFade())
        gpBase->mpEffectHandler->GetFade()->FadeIn(afFadeInTime);
}

void KazMapTellPlayerEntityDestroyed(iKazEntity* apEntity)
{
    if (gpBase && gpBase->mpPlayer)
        gpBase->mpPlayer->OnEntityDestroyed(apEntity);
}

// The player draws before the effect renderer, here and in the translucent pass. Both passes read
// gpBase untested, so they need the game to exist.
void KazRenderModulesSolid(cRendererCallbackFunctions* apFunctions)
{
    if (gpBase->mpPlayer)
        gpBase->mpPlayer->RenderSolid(apFunctions);
    if (gpBase->mpEffectRenderer)
        gpBase->mpEffectRenderer->RenderSolid(apFunctions);
}

void KazRenderModulesTrans(cRendererCallbackFunctions* apFunctions)
{
    if (gpBase->mpPlayer)
        gpBase->mpPlayer->RenderTrans(apFunctions);
    if (gpBase->mpEffectRenderer)
        gpBase->mpEffectRenderer->RenderTrans(apFunctions);
}

void KazClearEffectRenderLists()
{
    if (gpBase && gpBase->mpEffectRenderer)
        gpBase->mpEffectRenderer->ClearRenderLists();
}
