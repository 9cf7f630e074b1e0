// What the debug handler calls above the core: the current map, its world and start nodes,
// the player's place and overlay lines, the scripts' recompiles, the insanity events, the load
// screen, the viewport's culling switch and the change-map save test. The core includes only
// the debug handler sits above every game folder and calls them directly.
#include "control/DebugCalls.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Renderer.h"
#include "gui/GuiSet.h"
#include "hud/InsanityEvent.h"
#include "hud/InsanityHandler.h"
#include "hud/LoadScreenHandler.h"
#include "inventory/Inventory.h"
#include "map/AreaNodes.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/CharacterBody.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "player/PlayerHands.h"
#include "player/PlayerHelper_LightLevel.h"
#include "player/PlayerHelper_Sanity.h"
#include "player/PlayerState.h"
#include "save/SavedGameMap.h"
#include "scene/AnimationState.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/Viewport.h"
#include "script/GlobalDataHandler.h"
#include "system/LowLevelSystem.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Null when no map is loaded, which the callers have to test for.
    cKazMap* CurrentMap()
    {
        return gpBase->mpMapHandler->GetCurrentMap();
    }

    iCharacterBody* PlayerBody()
    {
        return gpBase->mpPlayer->GetCharacterBody();
    }

    // Six decimals for each axis: (1, 2.5, 0) becomes "1.000000 : 2.500000 : 0.000000". snprintf
    // cuts off text too long for the buffer instead of writing past it.
    tWString VecText(const cVector3f& avVec)
    {
        char sBuffer[128];
        snprintf(sBuffer, sizeof(sBuffer), "%f : %f : %f", avVec.x, avVec.y, avVec.z);
        return cString::To16Char(sBuffer);
    }
} // namespace

cViewport* KazDebugGameViewport()
{
    return gpBase->mpMapHandler->GetViewport();
}

cWorld* KazDebugCurrentWorld()
{
    cKazMap* pMap = CurrentMap();
    return pMap ? pMap->GetWorld() : nullptr;
}

// Empty without a map; otherwise the name that KazDebugTestChangeMapSave also uses to load the map
// again.
tString KazDebugCurrentMapFile()
{
    cKazMap* pMap = CurrentMap();
    return pMap ? pMap->GetFileName() : tString();
}

// The names are in the map's own order, and each can be passed to KazDebugPlacePlayerAtStart.
std::vector<tString> KazDebugPlayerStartNames()
{
    std::vector<tString> vNames;
    if (cKazMap* pMap = CurrentMap())
        for (cKazNode_PlayerStart* pNode : pMap->GetPlayerStartVec())
            vNames.push_back(pNode->msName);
    return vNames;
}

void KazDebugPlacePlayerAtStart(const tString& asName)
{
    if (cKazMap* pMap = CurrentMap())
        pMap->PlacePlayerAtStartPos(asName);
}

// The two vectors are written only when the result is true.
bool KazDebugPlayerCameraRay(cVector3f& avStart, cVector3f& avForward)
{
    cCamera* pCamera = gpBase->mpPlayer->GetCamera();
    if (pCamera == nullptr)
        return false;
    avStart = pCamera->GetPosition();
    avForward = pCamera->GetForward();
    return true;
}

// The position is the body's and the angles are the camera's, matching what KazDebugSetPlayerPose
// writes back. Roll is not part of a pose.
bool KazDebugGetPlayerPose(cKazDebugPlayerPose& aPose)
{
    iCharacterBody* pBody = PlayerBody();
    cCamera* pCamera = gpBase->mpPlayer->GetCamera();
    if (pBody == nullptr || pCamera == nullptr)
        return false;
    aPose.mvPosition = pBody->GetPosition();
    aPose.mfPitch = pCamera->GetPitch();
    aPose.mfYaw = pCamera->GetYaw();
    return true;
}

void KazDebugSetPlayerPose(const cKazDebugPlayerPose& aPose)
{
    iCharacterBody* pBody = PlayerBody();
    cCamera* pCamera = gpBase->mpPlayer->GetCamera();
    if (pBody == nullptr || pCamera == nullptr)
        return;
    pCamera->SetPitch(aPose.mfPitch);
    pCamera->SetYaw(aPose.mfYaw);
    // A pose has no roll, so any tilt the camera had is removed.
    pCamera->SetRoll(0);
    pBody->SetPosition(aPose.mvPosition, false);
    // The body takes the yaw read back from the camera, so the two face the same way even if the
    // camera changed the value it was given.
    pBody->SetYaw(pCamera->GetYaw());
}

// Draws one line of text after another from afY down and returns the y for the next free line, so
// the caller can stack further blocks below. Lines whose source is missing are skipped and leave
// no gap.
float KazDebugDrawPlayerInfo(cGuiSet* apSet, iFontData* apFont, float afY)
{
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    iCharacterBody* pBody = PlayerBody();
    if (pPlayer == nullptr || pBody == nullptr)
        return afY;
    const cVector2f vSize(14, 14);
    const cColor white(1, 1, 1, 1);
    float fY = afY;
    // Gives the place of the current line and moves fY on to the next: with fY at 100 the text
    // goes to y 100 and fY becomes 115.
    auto Next = [&]() { return cVector3f(5, (fY += 15) - 15, 10); };

    // Tells whether the body has a forward or sideways move speed of its own; a body pushed by a
    // force alone does not count as moved.
    const bool bMoved = pBody->IsActive() && (pBody->GetMoveSpeed(eCharDir_Forward) != 0 ||
                                              pBody->GetMoveSpeed(eCharDir_Right) != 0);
    apSet->DrawFont(apFont, Next(), vSize, white,
                    L"Position: %ls OnGround: %d Moved: %d Mass: %f ActiveSize: %d\n",
                    VecText(pBody->GetPosition()).c_str(), pBody->IsOnGround() ? 1 : 0,
                    bMoved ? 1 : 0, pBody->GetMass(), pBody->GetActiveSize());
    // GetVelocity() needs the length of one update step to turn movement into speed.
    const float fStep = gpBase->mpEngine->GetStepSize();
    apSet->DrawFont(apFont, Next(), vSize, white, L"MoveSpeed: %f, %f (%f) Mul: %f AvgSpeed: %f\n",
                    pBody->GetMoveSpeed(eCharDir_Forward), pBody->GetMoveSpeed(eCharDir_Right),
                    pBody->GetVelocity(fStep).Length(), pPlayer->mfInteractionMoveSpeedMul,
                    pPlayer->mfAvgSpeed);
    apSet->DrawFont(apFont, Next(), vSize, white, L"Climbing: %d\n", pBody->IsClimbing() ? 1 : 0);

    // The cast holds only because the state is tested to be the normal one first. In any other
    // move state pNormal is null, and both the crouch line and the head bob line are left out.
    cKazMoveState_Normal* pNormal =
        pPlayer->GetCurrentMoveState() == eKazMoveState_Normal
            ? static_cast<cKazMoveState_Normal*>(pPlayer->GetMoveStateData(eKazMoveState_Normal))
            : nullptr;
    if (pNormal)
        apSet->DrawFont(apFont, Next(), vSize, white,
                        L"Crouching: %d Running: %d MoveSpeedMul %f RunSpeedMul %f\n",
                        pNormal->mbCrouching ? 1 : 0, pNormal->mbRunning ? 1 : 0,
                        pNormal->GetMoveSpeedMul(), pNormal->GetRunSpeedMul());
    apSet->DrawFont(apFont, Next(), vSize, white, L"ForceVel: %ls\n",
                    VecText(pBody->GetForceVelocity()).c_str());
    if (cKazPlayerLightLevel* pLight = pPlayer->GetLightLevel())
        apSet->DrawFont(apFont, Next(), vSize, white, L"ExtLightLevel: %f NormalLightlevel: %f\n",
                        pLight->GetExtLightLevel(), pLight->GetNormalLightLevel());
    apSet->DrawFont(apFont, Next(), vSize, white, L"Health: %f Terror: %f\n", pPlayer->GetHealth(),
                    pPlayer->mfTerror);
    apSet->DrawFont(apFont, Next(), vSize, white, L"Oil: %f Sanity: %f Tinderboxes: %d",
                    pPlayer->GetLampOil(), pPlayer->GetSanity(), pPlayer->GetTinderboxes());
    apSet->DrawFont(apFont, Next(), vSize, white, L"State: %d\n",
                    static_cast<int>(pPlayer->GetCurrentState()));

    // Hands, their mesh and the current animation may each be absent; the chain then ends in null
    // and the line is not drawn.
    cKazPlayerHands* pHands = pPlayer->GetHands();
    cMeshEntity* pHandsMesh = pHands ? pHands->GetHandsEntity() : nullptr;
    cAnimationState* pAnim =
        pHandsMesh ? pHandsMesh->GetAnimationStateFromName(pHands->GetCurrentAnim()) : nullptr;
    if (pAnim)
        apSet->DrawFont(apFont, Next(), vSize, white, L"HandAnim: '%ls' Time: %f/%f\n",
                        cString::To16Char(pAnim->GetName()).c_str(), pAnim->GetTimePosition(),
                        pAnim->GetRelativeTimePosition());
    // The count is used as an angle in radians, so the line shows the phase of the bob beside its
    // sine and cosine.
    if (pNormal)
        apSet->DrawFont(apFont, Next(), vSize, white, L"HeadBob: %f cos: %f sin: %f\n",
                        pNormal->mfHeadBobCount, std::cos(pNormal->mfHeadBobCount),
                        std::sin(pNormal->mfHeadBobCount));
    apSet->DrawFont(
        apFont, Next(), vSize, white, L"Sanity Between event time: %f AtLowSanityCount: %f\n",
        KazDebugInsanityNewEventCount(),
        pPlayer->GetSanityHelper() ? pPlayer->GetSanityHelper()->mfAtLowSanityCount : 0.0f);
    // The current player state draws its own lines from fY on and returns where it stopped.
    if (iKazPlayerState* pState = pPlayer->GetCurrentStateData())
        fY = pState->DrawDebug(apSet, apFont, fY);
    return fY;
}

// Each active entity starts where the one before it ended, so one that draws nothing should return
// the y it was given. Without a map afY comes back unchanged.
float KazDebugDrawEntityInfo(cGuiSet* apSet, iFontData* apFont, float afY)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
        return afY;
    float fY = afY;
    for (iKazEntity* pEntity : pMap->GetEntityList())
        if (pEntity->IsActive())
            fY = pEntity->DrawDebug(apSet, apFont, fY);
    return fY;
}

float KazDebugInsanityNewEventCount()
{
    return gpBase->mpInsanityHandler->mfNewEventCount;
}

// alWhich picks the script: 0 the map's, 1 the inventory's, 2 the global one. An absent owner or
// any other number counts as success, and apOutput is then left untouched.
bool KazDebugRecompileScript(int alWhich, tString* apOutput)
{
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

void KazDebugDrawLoadScreen()
{
    gpBase->mpLoadScreenHandler->DrawMenuScreen();
}

// Takes the current map through a map change by way of a file: save its state, destroy it, write
// and read the collection, load the map again and restore the state. The saved collection is
// replaced by what came back from the file. False means that there was no map, that the file
// failed or that the map could not be loaded again.
bool KazDebugTestChangeMapSave(const tWString& asFile)
{
    cKazMapHandler* pHandler = gpBase->mpMapHandler;
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
        return false;
    cKazSavedGameMapCollection* pSavedMaps = pHandler->GetSavedMapCollection();
    // Copied now, because the map that holds the name is destroyed before it is loaded again.
    const tString sFile = pMap->GetFileName();

    // The state must be taken while the map still exists, so this comes before DestroyMap.
    pSavedMaps->SaveMap(pMap);
    pHandler->DestroyMap(pMap, false);

    bool bOk = cSerializeClass::SaveToFile(pSavedMaps, asFile, "SavedMaps");
    if (!bOk)
        Error("Change-map test: could not write '%s'.\n", cString::To8Char(asFile).c_str());
    // Emptied so that whatever is restored below can only have come from the file, not from
    // memory.
    pSavedMaps->Reset();
    if (bOk && !cSerializeClass::LoadFromFile(pSavedMaps, asFile))
    {
        Error("Change-map test: could not read '%s' back.\n", cString::To8Char(asFile).c_str());
        // A failed write or read does not stop the test: the map is still loaded again so that the
        // game can go on, and the failure is returned at the end.
        bOk = false;
    }

    // The map handler's own folder is already part of the remembered name.
    const tString sFolder = pHandler->msMapFolder;
    // With the folder left in place LoadMap would put it in front of a name that already has it.
    // It is restored straight after the load, before the null test, so a failure keeps it too.
    pHandler->msMapFolder = "";
    cKazMap* pNewMap = pHandler->LoadMap(sFile, true);
    pHandler->msMapFolder = sFolder;
    if (pNewMap == nullptr)
        return false;
    pHandler->SetCurrentMap(pNewMap, false, false, "");
    // The same order as in a real map change: current map, saved state, then OnEnter(). OnStart()
    // is not run, since the map counts as visited.
    pSavedMaps->LoadMap(pNewMap);
    pNewMap->RunScript("OnEnter()");
    return bOk;
}

void KazDebugSetOcclusionCulling(bool abX)
{
    if (gpBase->mpMapHandler->GetViewport())
        gpBase->mpMapHandler->GetViewport()->GetRenderSettings()->mbUseOcclusionCulling = abX;
}

// False also when there is no viewport, so false alone does not prove that culling was switched
// off.
bool KazDebugGetOcclusionCulling()
{
    if (gpBase->mpMapHandler->GetViewport())
        return gpBase->mpMapHandler->GetViewport()->GetRenderSettings()->mbUseOcclusionCulling;
    return false;
}

// Position i in the list is the handler's event i, the kind of index KazDebugStartInsanityEvent
// passes on. Without a handler the list is empty.
std::vector<tString> KazDebugInsanityEventNames()
{
    std::vector<tString> vNames;
    cKazInsanityHandler* pHandler = gpBase->mpInsanityHandler;
    if (pHandler)
        for (int i = 0; i < pHandler->GetEventNum(); ++i)
            vNames.push_back(pHandler->GetEvent(i)->GetName());
    return vNames;
}

void KazDebugStartInsanityEvent(int alIndex)
{
    gpBase->mpInsanityHandler->StartEvent(alIndex);
}

// Names and indices fetched before a reload may no longer match the events, so ask for
// KazDebugInsanityEventNames again.
void KazDebugReloadInsanityEvents()
{
    gpBase->mpInsanityHandler->ReloadEvents();
}
