// cKazDebugHandler: what the debug tools reach in the running game: the current map, its world
// and start nodes, the player's camera and place, the scripts' recompiles, the insanity events,
// the load screen, the game viewport's culling switch and the change-map save test. Each does
// nothing, or answers empty, while there is no current map or the module it needs is missing.
#include "control/DebugHandler.h"
#include "core/KazBase.h"
#include "hud/InsanityEvent.h"
#include "hud/InsanityHandler.h"
#include "hud/LoadScreenHandler.h"
#include "inventory/Inventory.h"
#include "map/AreaNodes.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "save/SavedGameMap.h"
#include "scene/Camera.h"
#include "scene/Viewport.h"
#include "script/GlobalDataHandler.h"
#include "system/LowLevelSystem.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Asks the player anew on each call instead of keeping a pointer. A missing player gives null,
    // and the getter's own result is passed on untested, so callers check for null in both cases.
    iCharacterBody* PlayerBody()
    {
        return gpBase->mpPlayer ? gpBase->mpPlayer->GetCharacterBody() : nullptr;
    }

    cCamera* PlayerCamera()
    {
        return gpBase->mpPlayer ? gpBase->mpPlayer->GetCamera() : nullptr;
    }
} // namespace

//------------------------------------------------------------------
// Map

cKazMap* cKazDebugHandler::CurrentMap() const
{
    return gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
}

cViewport* cKazDebugHandler::GameViewport() const
{
    return gpBase->mpMapHandler ? gpBase->mpMapHandler->GetViewport() : nullptr;
}

cWorld* cKazDebugHandler::CurrentWorld() const
{
    cKazMap* pMap = CurrentMap();
    return pMap ? pMap->GetWorld() : nullptr;
}

tString cKazDebugHandler::CurrentMapFile() const
{
    cKazMap* pMap = CurrentMap();
    return pMap ? pMap->GetFileName() : tString();
}

// The names are copied in the order of the map's start vector, so the list stays usable after the
// map has been destroyed. Without a map the list is empty.
std::vector<tString> cKazDebugHandler::PlayerStartNames() const
{
    std::vector<tString> vNames;
    if (cKazMap* pMap = CurrentMap())
        for (cKazNode_PlayerStart* pNode : pMap->GetPlayerStartVec())
            vNames.push_back(pNode->msName);
    return vNames;
}

// The name goes to the map as it is; the toolbar passes the text of the item chosen in its start
// box.
void cKazDebugHandler::PlacePlayerAtStart(const tString& asName)
{
    if (cKazMap* pMap = CurrentMap())
        pMap->PlacePlayerAtStartPos(asName);
}

// Saves the current map's state, destroys the map, sends the state through the file and back, then
// loads the same map and puts the state on it. True means the write, the read and the map load all
// worked. False does not mean that nothing changed: once past the first test the old map is
// destroyed in any case.
bool cKazDebugHandler::SaveAndReloadCurrentMap(const tWString& asFile)
{
    cKazMapHandler* pHandler = gpBase->mpMapHandler;
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
        return false;
    cKazSavedGameMapCollection* pSavedMaps = pHandler->GetSavedMapCollection();
    // Copied while the map still exists; pMap must not be used after DestroyMap, and LoadMap below
    // needs the name.
    const tString sFile = pMap->GetFileName();

    // The state has to be taken before the next line destroys its source.
    pSavedMaps->SaveMap(pMap);
    pHandler->DestroyMap(pMap, false);

    bool bOk = cSerializeClass::SaveToFile(pSavedMaps, asFile, "SavedMaps");
    if (!bOk)
        Error("Change-map test: could not write '%s'.\n", cString::To8Char(asFile).c_str());
    // Reset stands between write and read so that the state applied further down comes from the
    // file and not from what was left in memory.
    pSavedMaps->Reset();
    // A failed write skips the read. Either failure just clears bOk, and the map is still loaded
    // below, so the game is not left without one because of a bad file.
    if (bOk && !cSerializeClass::LoadFromFile(pSavedMaps, asFile))
    {
        Error("Change-map test: could not read '%s' back.\n", cString::To8Char(asFile).c_str());
        bOk = false;
    }

    // The map handler's own folder is already part of the remembered name.
    const tString sFolder = pHandler->msMapFolder;
    pHandler->msMapFolder = "";
    cKazMap* pNewMap = pHandler->LoadMap(sFile, true);
    // Restored before the null test, so a failed load cannot leave the handler with an empty
    // folder.
    pHandler->msMapFolder = sFolder;
    if (pNewMap == nullptr)
        return false;
    // The order matters: the map becomes current, then takes its saved state, and OnEnter runs
    // last, so the script sees the restored state.
    pHandler->SetCurrentMap(pNewMap, false, false, "");
    pSavedMaps->LoadMap(pNewMap);
    pNewMap->RunScript("OnEnter()");
    return bOk;
}

//------------------------------------------------------------------
// Player

bool cKazDebugHandler::PlayerCameraRay(cVector3f& avStart, cVector3f& avForward) const
{
    cCamera* pCamera = PlayerCamera();
    // On false both outputs keep the values the caller gave them.
    if (pCamera == nullptr)
        return false;
    avStart = pCamera->GetPosition();
    avForward = pCamera->GetForward();
    return true;
}

// The position comes from the body and the angles from the camera, so both must exist; otherwise
// aPose is left untouched.
bool cKazDebugHandler::GetPlayerPose(cPlayerPose& aPose) const
{
    iCharacterBody* pBody = PlayerBody();
    cCamera* pCamera = PlayerCamera();
    if (pBody == nullptr || pCamera == nullptr)
        return false;
    aPose.mvPosition = pBody->GetPosition();
    aPose.mfPitch = pCamera->GetPitch();
    aPose.mfYaw = pCamera->GetYaw();
    return true;
}

void cKazDebugHandler::SetPlayerPose(const cPlayerPose& aPose)
{
    iCharacterBody* pBody = PlayerBody();
    cCamera* pCamera = PlayerCamera();
    if (pBody == nullptr || pCamera == nullptr)
        return;
    // The angles go to the camera first, because the body's yaw is read back from it at the end
    // and the two must agree.
    pCamera->SetPitch(aPose.mfPitch);
    pCamera->SetYaw(aPose.mfYaw);
    // Roll is not part of a pose, so it is zeroed here and an earlier tilt does not survive the
    // move.
    pCamera->SetRoll(0);
    pBody->SetPosition(aPose.mvPosition, false);
    pBody->SetYaw(pCamera->GetYaw());
}

//------------------------------------------------------------------
// Scripts and screens

bool cKazDebugHandler::RecompileOneScript(int alWhich, tString* apOutput)
{
    // 0 is the map's script, 1 the inventory's and 2 the global one. A missing module or another
    // number counts as success, so false always comes from a compile that was really tried.
    switch (alWhich)
    {
    case 0:
    {
        cKazMap* pMap = CurrentMap();
        return pMap == nullptr || pMap->RecompileScript(apOutput);
    }
    case 1:
        return gpBase->mpInventory == nullptr || gpBase->mpInventory->RecompileScript(apOutput);
    case 2:
        return gpBase->mpGlobalDataHandler == nullptr ||
               gpBase->mpGlobalDataHandler->RecompileScript(apOutput);
    default:
        return true;
    }
}

void cKazDebugHandler::DrawLoadScreen()
{
    if (gpBase->mpLoadScreenHandler)
        gpBase->mpLoadScreenHandler->DrawMenuScreen();
}

// The switch lives in the viewport's render settings and not in this class, so without a viewport
// the wish is dropped and GetOcclusionCulling answers false.
void cKazDebugHandler::SetOcclusionCulling(bool abX)
{
    if (cViewport* pViewport = GameViewport())
        pViewport->GetRenderSettings()->mbUseOcclusionCulling = abX;
}

bool cKazDebugHandler::GetOcclusionCulling() const
{
    cViewport* pViewport = GameViewport();
    return pViewport && pViewport->GetRenderSettings()->mbUseOcclusionCulling;
}

//------------------------------------------------------------------
// Insanity events

float cKazDebugHandler::InsanityNewEventCount() const
{
    return gpBase->mpInsanityHandler ? gpBase->mpInsanityHandler->mfNewEventCount : 0;
}

// A name's place in the list is its event index: the toolbar fills its box in this order and hands
// the chosen index to StartInsanityEvent. Leaving out or sorting names here would start the wrong
// event.
std::vector<tString> cKazDebugHandler::InsanityEventNames() const
{
    std::vector<tString> vNames;
    if (cKazInsanityHandler* pHandler = gpBase->mpInsanityHandler)
        for (int i = 0; i < pHandler->GetEventNum(); ++i)
            vNames.push_back(pHandler->GetEvent(i)->GetName());
    return vNames;
}

// The index is not checked here; it must come from the present event list.
void cKazDebugHandler::StartInsanityEvent(int alIndex)
{
    if (gpBase->mpInsanityHandler)
        gpBase->mpInsanityHandler->StartEvent(alIndex);
}

// Names and indices fetched earlier may no longer fit after this, which is why the toolbar empties
// and refills its box around the call.
void cKazDebugHandler::ReloadInsanityEvents()
{
    if (gpBase->mpInsanityHandler)
        gpBase->mpInsanityHandler->ReloadEvents();
}
