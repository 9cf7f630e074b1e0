/*
 * Gives map entities their shared behaviour: script callbacks, connections between entities,
 * watching for the player's gaze, contact tests and saving. UpdateLogic runs the contact
 * callbacks, then the gaze check, then the subclass's OnUpdate. Events become script calls built
 * as text, which RunScript passes to the map. Saving turns entity pointers into IDs; a restore
 * sets plain values in LoadFromSaveData, and SetupSaveData turns the IDs back into pointers, which
 * needs the target entities to be in the map already.
 */
#include "map/Entity.h"
#include "scene/ParticleSystem.h"
#include "scene/Light.h"
#include "scene/BillBoard.h"

#include <algorithm>

#include "core/KazBase.h"
#include "player/Player.h"
#include "engine/Engine.h"
#include "graphics/Mesh.h"
#include "map/Area.h"
#include "map/CollideCallbacks.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "map/MapHelper.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/Camera.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

// LastEnum matches any entity and ends the test before the subtype is looked at, so LastEnum with
// subtype 3 still accepts everything but null. A negative subtype accepts any subtype of the given
// type.
bool KazIsCorrectType(iKazEntity* apEntity, eKazEntityType aType, int alSubType)
{
    if (apEntity == nullptr)
        return false;
    if (aType == eKazEntityType_LastEnum)
        return true;
    if (apEntity->GetEntityType() != aType)
        return false;
    if (alSubType < 0)
        return true;
    return apEntity->GetEntitySubType() == alSubType;
}

//------------------------------------------------------------------

void cKazEntityConnection_SaveData::FromConnection(cKazEntityConnection* apConnection)
{
    msName = apConnection->msName;
    // The pointer is stored as an ID, since an address means nothing in a later run; -1 stands for
    // no target.
    mlEntityId = apConnection->mpEntity ? apConnection->mpEntity->GetID() : -1;
    mbInvertStateSent = apConnection->mbInvertStateSent;
    mlStatesUsed = apConnection->mlStatesUsed;
    msCallbackFunc = apConnection->msCallbackFunc;
}

// The connection is filled and kept even when the target is not found; mpEntity is then null and
// ConnectionStateChange passes over it. A null map counts as not found.
void cKazEntityConnection_SaveData::ToConnection(cKazEntityConnection* apConnection, cKazMap* apMap)
{
    apConnection->msName = msName;
    apConnection->mbInvertStateSent = mbInvertStateSent;
    apConnection->mlStatesUsed = mlStatesUsed;
    apConnection->msCallbackFunc = msCallbackFunc;
    apConnection->mpEntity =
        apMap ? apMap->GetEntityByID(mlEntityId, eKazEntityType_LastEnum, -1) : nullptr;
    if (apConnection->mpEntity == nullptr)
        Error("Could not find entity  with id %d for connection '%s'\n", mlEntityId,
              msName.c_str());
}

VYR_SERIALIZE_BEGIN_ROOT(cKazEntityConnection_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlEntityId, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbInvertStateSent, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlStatesUsed, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msCallbackFunc, eSerializeType_String)
VYR_SERIALIZE_END(cKazEntityConnection_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(iKazEntity_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mbFullGameSave, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlEntityType, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfMaxFocusDistance, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbInteractionDisabled, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msCallbackFunc, eSerializeType_String)
VYR_SERIALIZE_VAR(msConnectionStateChangeCallback, eSerializeType_String)
VYR_SERIALIZE_VAR(msInteractCallback, eSerializeType_String)
VYR_SERIALIZE_VAR(mbInteractCallbackRemove, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msLookAtCallback, eSerializeType_String)
VYR_SERIALIZE_VAR(mbLookAtCallbackRemove, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbIsLookedAt, eSerializeType_Bool)
VYR_SERIALIZE_CONTAINER(mvConnections, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstCollideCallbacks, eSerializeType_Class)
VYR_SERIALIZE_END_ABSTRACT(iKazEntity_SaveData)

//------------------------------------------------------------------

iKazEntity::iKazEntity(const tString& asName, int alID, cKazMap* apMap, eKazEntityType aType)
    : msName(asName), mbFullGameSave(false), mbActive(true), mbIsSaved(true), mlID(alID),
      mbInteractionDisabled(false), mbInteractCallbackRemove(true), mbLookAtCallbackRemove(true),
      mfLookAtCheckTimer(0), mbIsLookedAt(false), mfMaxFocusDistance(2),
      mCustomFocusCrosshair(eKazFocusCrosshair_Default), mpMap(apMap), mbDestroyQueued(false),
      mpSaveDataToSetup(nullptr), mEntityType(aType)
{
}

// Containers that watch this entity hold plain pointers to it, so they must drop them here.
// Connections are owned and deleted, but not the entities they point to.
iKazEntity::~iKazEntity()
{
    if (!mvPreloadedMeshes.empty())
    {
        cMeshManager* pMeshManager = gpBase->mpEngine->GetResources()->GetMeshManager();
        for (cMesh* pMesh : mvPreloadedMeshes)
            pMeshManager->Destroy(pMesh);
    }
    mvPreloadedMeshes.clear();

    // Copied first: a container may be this entity's own parent.
    std::list<iKazCollideCallbackContainer*> lstParents;
    // After the swap the member list is empty, so a parent that unregisters during the loop cannot
    // disturb the iteration.
    lstParents.swap(mlstCollideCallbackParents);
    for (iKazCollideCallbackContainer* pParent : lstParents)
        pParent->RemoveCollideCallbackInstantly(this);

    for (cKazEntityConnection* pConnection : mvConnections)
        delete pConnection;
    mvConnections.clear();

    DestroyCollideCallbacks();
}

void iKazEntity::RunScript(const tString& asCommand)
{
    if (mpMap)
        mpMap->RunScript(asCommand);
}

// OnSetActive runs only on a real change, and with mbActive already at its new value. A new entity
// starts active, so SetActive(true) on it does nothing.
void iKazEntity::SetActive(bool abActive)
{
    if (abActive == mbActive)
        return;
    mbActive = abActive;
    OnSetActive(abActive);
}

void iKazEntity::SetPlayerInteractCallback(const tString& asFunc, bool abRemoveWhenInteracted)
{
    msInteractCallback = asFunc;
    mbInteractCallbackRemove = abRemoveWhenInteracted;
}

void iKazEntity::SetPlayerLookAtCallback(const tString& asFunc, bool abRemoveWhenLookedAt)
{
    msLookAtCallback = asFunc;
    mbLookAtCallbackRemove = abRemoveWhenLookedAt;
}

// An entity box_1 with callback OnBox and event Break runs OnBox with box_1 and Break as its two
// arguments. An empty or refused name runs nothing.
void iKazEntity::RunCallbackFunc(const tString& asEvent)
{
    if (msCallbackFunc.empty() || !KazCheckCallbackName(msCallbackFunc, "entity"))
        return;
    RunScript(msCallbackFunc + "(" + KazScriptStringArg(msName) + ", " +
              KazScriptStringArg(asEvent) + ")");
}

void iKazEntity::RunInteractCallbackFunc()
{
    if (msInteractCallback.empty())
        return;
    // Copied: the script may set a new callback while it runs.
    const tString sFunc = msInteractCallback;
    // Cleared before the script runs; clearing afterwards would wipe a callback the script had
    // just set. A name that fails the check below is cleared too.
    if (mbInteractCallbackRemove)
        msInteractCallback = "";
    if (KazCheckCallbackName(sFunc, "interact"))
        RunScript(sFunc + "(" + KazScriptStringArg(msName) + ")");
}

// The target is not owned. Nothing checks for duplicates, so adding the same connection twice
// makes a state change reach the target twice.
void iKazEntity::AddConnection(const tString& asName, iKazEntity* apEntity, bool abInvertStateSent,
                               int alStatesUsed, const tString& asCallbackFunc)
{
    cKazEntityConnection* pConnection = new cKazEntityConnection();
    pConnection->msName = asName;
    pConnection->mpEntity = apEntity;
    pConnection->mbInvertStateSent = abInvertStateSent;
    pConnection->mlStatesUsed = alStatesUsed;
    pConnection->msCallbackFunc = asCallbackFunc;
    mvConnections.push_back(pConnection);
}

void iKazEntity::ConnectionStateChange(int alState)
{
    if (!msConnectionStateChangeCallback.empty() &&
        KazCheckCallbackName(msConnectionStateChangeCallback, "connection state"))
        RunScript(msConnectionStateChangeCallback + "(" + KazScriptStringArg(msName) + ", " +
                  std::to_string(alState) + ")");

    // By index: connections added by the calls below are visited too.
    for (size_t i = 0; i < mvConnections.size(); ++i)
    {
        cKazEntityConnection* pConnection = mvConnections[i];
        // The filter compares the state before inversion. With mlStatesUsed 1 and the invert flag,
        // a state of 1 passes and is sent as -1, while -1 is dropped; mlStatesUsed 0 lets both
        // through.
        if (pConnection->mlStatesUsed != 0 && pConnection->mlStatesUsed != alState)
            continue;
        // A connection whose target a load did not find passes nothing.
        if (pConnection->mpEntity == nullptr)
            continue;
        const int lSent = pConnection->mbInvertStateSent ? -alState : alState;
        iKazEntity* pTarget = pConnection->mpEntity;
        // Names are copied because the target's reaction may change or remove this connection
        // before the script call is built.
        const tString sConnName = pConnection->msName;
        const tString sFunc = pConnection->msCallbackFunc;
        pTarget->OnConnectionStateChange(this, lSent);
        if (!sFunc.empty() && KazCheckCallbackName(sFunc, "connection"))
            RunScript(sFunc + "(" + KazScriptStringArg(sConnName) + "," +
                      KazScriptStringArg(msName) + "," + KazScriptStringArg(pTarget->GetName()) +
                      "," + std::to_string(lSent) + ")");
    }
}

void iKazEntity::UpdateLogic(float afTimeStep)
{
    UpdateCheckCollideCallback(afTimeStep);
    UpdatePlayerLookAt(afTimeStep);
    OnUpdate(afTimeStep);
}

// Calls the script when the player's gaze arrives (1) and when it leaves (-1), by comparing each
// check with mbIsLookedAt. Without a callback the check is skipped altogether.
void iKazEntity::UpdatePlayerLookAt(float afTimeStep)
{
    if (msLookAtCallback.empty())
        return;
    // The check is spaced out. At 0.25 second updates a check sets 0.3, the next two updates bring
    // it to 0.05 and -0.2 and return, and the third checks again.
    if (mfLookAtCheckTimer > 0)
    {
        mfLookAtCheckTimer -= afTimeStep;
        return;
    }
    mfLookAtCheckTimer = 0.3f;

    if (IsLookedAtByPlayer())
    {
        if (!mbIsLookedAt)
        {
            // Copied: with the remove flag the name is cleared before the script runs.
            const tString sFunc = msLookAtCallback;
            // With the flag set no -1 call follows: the empty name ends later updates at the top,
            // unless the script sets a new callback.
            if (mbLookAtCallbackRemove)
                msLookAtCallback = "";
            if (KazCheckCallbackName(sFunc, "look-at"))
                RunScript(sFunc + "(" + KazScriptStringArg(msName) + ", 1)");
        }
        mbIsLookedAt = true;
        return;
    }
    if (mbIsLookedAt && KazCheckCallbackName(msLookAtCallback, "look-at"))
        RunScript(msLookAtCallback + "(" + KazScriptStringArg(msName) + ", -1)");
    mbIsLookedAt = false;
}

// One body is enough. It must be in the view frustum, within 50 units, crossed by the view ray and
// in line of sight; a body that fails a test is skipped and the next is tried.
bool iKazEntity::IsLookedAtByPlayer()
{
    cCamera* pCamera = gpBase->mpPlayer->GetCamera();
    if (pCamera == nullptr)
        return false;
    const cVector3f vEye = pCamera->GetPosition();
    const cVector3f vForward = pCamera->GetForward();
    const cVector3f vUp = pCamera->GetUp();
    const cVector3f vRight = pCamera->GetRight();
    for (int i = 0; i < GetBodyNum(); ++i)
    {
        iPhysicsBody* pBody = GetBody(i);
        cBoundingVolume* pBV = pBody ? pBody->GetBoundingVolume() : nullptr;
        if (pBV == nullptr ||
            pCamera->GetFrustum()->CollideBoundingVolume(pBV) == eCollision_Outside)
            continue;
        const cVector3f vCentre = pBV->GetWorldCenter();
        cVector3f vToCentre = vCentre - vEye;
        const float fDistSqr = vToCentre.SqrLength();
        // Compares squares to spare a root: 2500 is 50 * 50, the same reach as the view ray below.
        if (fDistSqr > 2500)
            continue;
        cVector3f vHit;
        float fT = 0;
        // Being on screen is not enough: the ray straight ahead from the eye must cross the body's
        // bounding box. Only the yes or no is used, not the hit point.
        if (!cMath::CheckAABBLineIntersection(pBV->GetMin(), pBV->GetMax(), vEye,
                                              vEye + vForward * 50, &vHit, &fT))
            continue;
        const float fRadius = pBV->GetRadius();
        // An eye inside the bounding sphere, or just outside it, sees the body without a
        // line-of-sight test, as the near point below would lie behind or right at the eye. With
        // radius 1 this holds for squared distances below 1.05.
        if (fRadius * fRadius + 0.05f > fDistSqr)
            return true;
        if (vToCentre.Length() > 1e-8f)
            vToCentre.Normalize();
        // The nearest point of the bounding sphere, and four around it.
        const cVector3f vNear = vCentre - vToCentre * fRadius;
        const float fHalf = 0.5f * fRadius;
        // For a sphere of radius 2 whose centre is 10 units off, the near point is at 8 and the
        // others lie 1 unit up, down, right and left of it. One clear line is enough, so a partly
        // hidden body still counts.
        const cVector3f vEnds[] = {vNear, vNear + vUp * fHalf, vNear - vUp * fHalf,
                                   vNear + vRight * fHalf, vNear - vRight * fHalf};
        for (const cVector3f& vEnd : vEnds)
            if (gpBase->mpMapHelper->CheckLineOfSight(vEye, vEnd, false))
                return true;
    }
    return false;
}

// Runs on every update, without the spacing of the look-at check. The entity's name becomes the
// first argument of the script calls.
void iKazEntity::UpdateCheckCollideCallback(float)
{
    CheckCollisionCallback(msName, mpMap);
}

bool iKazEntity::CollidesWithPlayer()
{
    iCharacterBody* pCharBody = gpBase->mpPlayer->GetCharacterBody();
    iPhysicsBody* pPlayerBody = pCharBody ? pCharBody->GetCurrentBody() : nullptr;
    if (pPlayerBody == nullptr)
        return false;
    for (int i = 0; i < GetBodyNum(); ++i)
        if (KazBodiesCollide(GetBody(i), pPlayerBody, mpMap))
            return true;
    return false;
}

// The sound entity is named after both: box_1 playing Break makes box_1_Break. Returns null
// without a file, map or world.
cSoundEntity* iKazEntity::PlaySound(const tString& asName, const tString& asSoundFile,
                                    bool abRemoveWhenOver, bool abAttach)
{
    if (asSoundFile.empty() || mpMap == nullptr || mpMap->GetWorld() == nullptr)
        return nullptr;
    cSoundEntity* pSound =
        mpMap->GetWorld()->CreateSoundEntity(msName + "_" + asName, asSoundFile, abRemoveWhenOver);
    iEntity3D* pAttach = GetAttachEntity();
    if (pSound && pAttach)
    {
        // An attached sound follows the entity; otherwise it stays where the entity was at the
        // start.
        if (abAttach)
            pAttach->AddChild(pSound);
        else
            pSound->SetPosition(pAttach->GetWorldPosition());
    }
    return pSound;
}

// Loads the entity file only to find its mesh, then holds that mesh until the destructor so that
// later users find it loaded. Calling it twice for one file adds two entries, each given back
// once.
void iKazEntity::PreloadEntityModel(const tString& asFile)
{
    cResources* pResources = gpBase->mpEngine->GetResources();
    const tString sFile = cString::SetFileExt(asFile, "ent");
    iXmlDocument* pDoc = pResources->LoadXmlDocument(sFile);
    if (pDoc == nullptr)
    {
        Error("Could not load xml file '%s'\n", sFile.c_str());
        return;
    }

    cXmlElement* pModelElem = pDoc->GetFirstElement("ModelData");
    cXmlElement* pMeshElem = pModelElem ? pModelElem->GetFirstElement("Mesh") : nullptr;
    if (pMeshElem == nullptr)
    {
        Error("Could not find the mesh of '%s' when preloading!\n", sFile.c_str());
    }
    else
    {
        const tString sMesh = pMeshElem->GetAttributeString("Filename", "");
        cMesh* pMesh = pResources->GetMeshManager()->CreateMesh(sMesh, 0);
        if (pMesh)
            mvPreloadedMeshes.push_back(pMesh);
        else
            Error("Could not load mesh '%s' when preloading!\n", sMesh.c_str());
    }
    pResources->DestroyXmlDocument(pDoc);
}

// Parents are the containers with a callback on this entity. The destructor calls each one, so a
// container that goes first must remove itself or a dead pointer stays here.
void iKazEntity::AddCollideCallbackParent(iKazCollideCallbackContainer* apContainer)
{
    mlstCollideCallbackParents.push_back(apContainer);
}

void iKazEntity::RemoveCollideCallbackParent(iKazCollideCallbackContainer* apContainer)
{
    mlstCollideCallbackParents.remove(apContainer);
}

//------------------------------------------------------------------
// Save protocol

void iKazEntity::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    apSaveData->mlEntityType = static_cast<int>(mEntityType);
    apSaveData->msName = msName;
    apSaveData->mbFullGameSave = mbFullGameSave;
    apSaveData->mbActive = mbActive;
    apSaveData->mlID = mlID;
    apSaveData->mbInteractionDisabled = mbInteractionDisabled;
    apSaveData->mfMaxFocusDistance = mfMaxFocusDistance;
    apSaveData->msCallbackFunc = msCallbackFunc;
    apSaveData->msConnectionStateChangeCallback = msConnectionStateChangeCallback;
    apSaveData->msInteractCallback = msInteractCallback;
    apSaveData->mbInteractCallbackRemove = mbInteractCallbackRemove;
    apSaveData->msLookAtCallback = msLookAtCallback;
    apSaveData->mbLookAtCallbackRemove = mbLookAtCallbackRemove;
    apSaveData->mbIsLookedAt = mbIsLookedAt;

    // Resized and filled by index, so records left from an earlier save are overwritten or cut
    // off.
    apSaveData->mvConnections.mvVector.resize(mvConnections.size());
    for (size_t i = 0; i < mvConnections.size(); ++i)
        apSaveData->mvConnections.mvVector[i].FromConnection(mvConnections[i]);

    apSaveData->mlstCollideCallbacks.Clear();
    for (cKazCollideCallback* pCallback : mlstCollideCallbacks)
    {
        cKazCollideCallback_SaveData record;
        record.FromCallback(pCallback);
        apSaveData->mlstCollideCallbacks.mlstList.push_back(record);
    }
}

// Restores only what needs no other entity. Connections and collide callbacks wait for
// SetupSaveData.
void iKazEntity::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    msName = apSaveData->msName;
    mbFullGameSave = apSaveData->mbFullGameSave;
    // Goes through the setter so the subclass switches its own objects; they must exist by now.
    SetActive(apSaveData->mbActive);
    mlID = apSaveData->mlID;
    mbInteractionDisabled = apSaveData->mbInteractionDisabled;
    mfMaxFocusDistance = apSaveData->mfMaxFocusDistance;
    msCallbackFunc = apSaveData->msCallbackFunc;
    msConnectionStateChangeCallback = apSaveData->msConnectionStateChangeCallback;
    msInteractCallback = apSaveData->msInteractCallback;
    msLookAtCallback = apSaveData->msLookAtCallback;
    mbInteractCallbackRemove = apSaveData->mbInteractCallbackRemove;
    mbLookAtCallbackRemove = apSaveData->mbLookAtCallbackRemove;
    mbIsLookedAt = apSaveData->mbIsLookedAt;
}

// Connections made before the restore are thrown away first, so they do not stand beside the saved
// ones.
void iKazEntity::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    for (cKazEntityConnection* pConnection : mvConnections)
        delete pConnection;
    mvConnections.clear();
    for (cKazEntityConnection_SaveData& record : apSaveData->mvConnections.mvVector)
    {
        cKazEntityConnection* pConnection = new cKazEntityConnection();
        record.ToConnection(pConnection, mpMap);
        mvConnections.push_back(pConnection);
    }

    for (cKazCollideCallback_SaveData& record : apSaveData->mlstCollideCallbacks.mlstList)
    {
        cKazCollideCallback* pCallback = new cKazCollideCallback();
        record.ToCallback(mpMap, this, pCallback);
        AddLoadedCollideCallback(pCallback);
    }
}

// Returns the entity the map last recorded, or null when the file made none; the value is cleared
// first so an earlier entity is not returned.
iKazEntity* KazCreateEntityFromFile(cKazMap* apMap, const tString& asName,
                                    const cMatrixf& a_mtxTransform, const tString& asFileName,
                                    int alID, const cVector3f& avScale)
{
    if (apMap == nullptr || apMap->GetWorld() == nullptr)
        return nullptr;
    apMap->SetLatestEntity(nullptr);
    // The loaders add what they make to the map being loaded.
    const bool bSetLoading = gpBase->mpMapBeingLoaded == nullptr;
    // If a map load is already running its pointer stays untouched, here and below; clearing it
    // would leave that load without its map.
    if (bSetLoading)
        gpBase->mpMapBeingLoaded = apMap;
    apMap->GetWorld()->CreateEntity(asName, a_mtxTransform, asFileName, alID, true, avScale,
                                    nullptr, false);
    if (bSetLoading)
        gpBase->mpMapBeingLoaded = nullptr;
    return apMap->GetLatestEntity();
}

// Visibility and activity are switched together. Only the particle list may hold nulls; a light or
// billboard pointer must be valid.
void KazSetWorldObjectsActive(const std::vector<iLight*>& avLights,
                              const std::vector<cParticleSystem*>& avParticleSystems,
                              const std::vector<cBillboard*>& avBillboards, bool abActive)
{
    for (iLight* pLight : avLights)
    {
        pLight->SetVisible(abActive);
        pLight->SetActive(abActive);
    }
    for (cParticleSystem* pPS : avParticleSystems)
    {
        if (pPS == nullptr)
            continue;
        pPS->SetVisible(abActive);
        pPS->SetActive(abActive);
    }
    for (cBillboard* pBillboard : avBillboards)
    {
        pBillboard->SetActive(abActive);
        pBillboard->SetVisible(abActive);
    }
}
