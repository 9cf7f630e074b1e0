/*
 * Starts a game in a fixed order. The load picture is drawn and the modules are reset, then map,
 * folder and start position are chosen, the global script is loaded, and the map is loaded and
 * made current. The modules hear of the start last, when there is a map to work with.
 */
#include "control/GameStarter.h"

#include "core/CustomStory.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/LoadScreenHandler.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "script/GlobalDataHandler.h"

using namespace vyr;

bool cKazGameStarter::StartGame(const tString& asMapFile, const tString& asMapFolder,
                                const tString& asStartPos)
{
    cKazBase* pBase = gpBase;
    if (pBase->mpLoadScreenHandler)
        pBase->mpLoadScreenHandler->DrawMenuScreen();
    pBase->mpEngine->GetUpdater()->BroadcastMessageToAll(eUpdateableMessage_Reset, 0);
    if (pBase->mpProgressLogHandler)
        pBase->mpProgressLogHandler->CreateAndResetLogFile();

    // The argument, else the story's or the profile's setting, else the main init file's.
    cKazCustomStorySettings* pStory = pBase->mpCustomStory;
    cConfigFile* pUserConfig = pBase->mpSettings->mpUserConfig;
    // The first value that is not empty wins. A running story shuts out the profile: with no
    // argument and an empty story setting, the init file's value is taken even if the profile
    // names one.
    auto Choose = [&](const tString& asArg, const tString& asStory, const char* asUserKey,
                      const tString& asInit)
    {
        tString sValue = asArg;
        if (sValue.empty())
            sValue = pStory
                         ? asStory
                         : (pUserConfig ? pUserConfig->GetString("Map", asUserKey, "") : tString());
        return sValue.empty() ? asInit : sValue;
    };
    const tString sMapFile =
        Choose(asMapFile, pStory ? pStory->msStartMap : "", "File", pBase->msStartMapFile);
    const tString sMapFolder =
        Choose(asMapFolder, pStory ? pStory->msMapFolder : "", "Folder", pBase->msStartMapFolder);
    const tString sStartPos =
        Choose(asStartPos, pStory ? pStory->msStartPos : "", "StartPos", pBase->msStartMapPos);
    // Set before LoadMap, which gets just the file name.
    pBase->mpMapHandler->msMapFolder = sMapFolder;

    if (pBase->mpGlobalDataHandler)
        pBase->mpGlobalDataHandler->LoadAndInitGlobalScript();

    cKazMap* pMap = pBase->mpMapHandler->LoadMap(sMapFile, true);
    // A map that cannot be loaded has ended the game with its reason.
    if (pMap == nullptr)
        return true;
    pBase->mpMapHandler->SetCurrentMap(pMap, true, true, sStartPos);
    pBase->RunModuleMessage(eKazUpdateableMessage_OnGameStart);
    return true;
}
