/*
 * Runs a door that swings on hinge joints and can be closed, locked, damaged in steps and broken
 * into debris. OnSetupAfterLoad records each hinge with its loaded limit, and closing and opening
 * then work by swapping that limit for a very small one and back. The player's interaction opens
 * the door, the update shuts a single-hinge door that comes near its frame, and locking closes it
 * as well. Falling health switches between up to three meshes, of which slot 0 is the prop's own,
 * and at 0 the moving parts are hidden and a debris entity takes their place. The door entity
 * itself stays in the map, so a reset can bring it back and a saved map can restore its state.
 */
#include "props/Prop_SwingDoor.h"

#include <cmath>

#include "core/KazBase.h"
#include "core/WorldHints.h"
#include "engine/Engine.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsJointHinge.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "props/Prop_Object.h"
#include "resources/ConfigFile.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/ResourceVarsObject.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // The three angles are in radians and must keep their order. A closed door can open to at most
    // 2 degrees, which GetDoorState still reports as closed below 5, and the automatic closing
    // already takes hold below 10.
    const float kfClosedMaxAngle = 0.0349066f; // 2 degrees
    const float kfClosedState = 0.0872665f;    // 5 degrees
    const float kfAutoClose = 0.1745329f;      // 10 degrees
} // namespace

cKazProp_SwingDoor::cKazProp_SwingDoor(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_SwingDoor)
{
}

cKazProp_SwingDoor::~cKazProp_SwingDoor()
{
    if (mpWorld == nullptr)
        return;
    // Starts at 1 because slot 0 is only a second pointer to the prop's own mesh entity, not a
    // mesh made by this class.
    for (int i = 1; i < 3; ++i)
        if (mvMeshEntities[i])
            mpWorld->DestroyMeshEntity(mvMeshEntities[i]);
}

//------------------------------------------------------------------
// Bodies

iPhysicsBody* cKazProp_SwingDoor::FirstMovingBody()
{
    // Mass 0 marks a static body such as a frame. With masses 0, 10 and 8 this gives the body of
    // mass 10, while EffectBody, searching from the end, gives the one of mass 8. Null means that
    // no body can move.
    for (iPhysicsBody* pBody : mvBodies)
        if (pBody->GetMass() != 0)
            return pBody;
    return nullptr;
}

iPhysicsBody* cKazProp_SwingDoor::EffectBody()
{
    for (auto it = mvBodies.rbegin(); it != mvBodies.rend(); ++it)
        if ((*it)->GetMass() != 0)
            return *it;
    return nullptr;
}

// Switches the moving bodies and the sub-meshes parented to them, and leaves static ones alone, so
// the frame of a broken door stays visible and solid. Only the main mesh entity is handled here;
// the damage meshes are switched by SetCurrentDamageLevel.
void cKazProp_SwingDoor::SetMovingPartsActive(bool abActive)
{
    for (iPhysicsBody* pBody : mvBodies)
    {
        if (pBody->GetMass() == 0)
            continue;
        pBody->SetActive(abActive);
        if (mpMeshEntity == nullptr)
            continue;
        for (int i = 0; i < mpMeshEntity->GetSubMeshEntityNum(); ++i)
        {
            cSubMeshEntity* pSub = mpMeshEntity->GetSubMeshEntity(static_cast<unsigned>(i));
            if (pSub->GetEntityParent() != pBody)
                continue;
            pSub->SetActive(abActive);
            pSub->SetVisible(abActive);
        }
    }
}

//------------------------------------------------------------------
// Set-up

void cKazProp_SwingDoor::OnSetupAfterLoad(cWorld* apWorld)
{
    // Starts afresh, so running the set-up again does not list a hinge twice.
    mvJointData.clear();
    for (iPhysicsJoint* pJoint : mvJoints)
    {
        if (pJoint == nullptr || pJoint->GetType() != ePhysicsJointType_Hinge)
            continue;
        iPhysicsJointHinge* pHinge = static_cast<iPhysicsJointHinge*>(pJoint);
        cKazSwingDoorJointData data;
        data.mpJoint = pHinge;
        data.mpBody = pHinge->GetChildBody();
        // The loaded limit has to be read before the door is first closed, because SetClosed
        // overwrites it on the joint and later restores it from this copy.
        data.mfMax = pHinge->GetMaxAngle();
        mvJointData.push_back(data);
        pHinge->SetStickyMinLimit(true);
        pHinge->SetStickyMaxLimit(true);
    }
    // A door without a hinge has nothing to swing on; it stays a fixed object.
    if (mvJointData.empty())
        Error("Swing door '%s' has no hinge joint!\n", msName.c_str());

    // The inverse is taken from the body's pose at load and must be ready before
    // CreateDamageMeshes, which uses it to bring sub-meshes into that body's space.
    iPhysicsBody* pFirst = FirstMovingBody();
    m_mtxInvFirstBody =
        pFirst ? cMath::MatrixInverse(pFirst->GetLocalMatrix()) : cMatrixf::Identity;

    mvMeshEntities[0] = mpMeshEntity;
    CreateDamageMeshes(apWorld);
}

// Builds the optional meshes for damage levels 1 and 2 and ties their parts to the same bodies as
// the main mesh, so they swing with the door even while hidden. A level with an empty or
// unloadable file is passed over and its slot is not filled.
void cKazProp_SwingDoor::CreateDamageMeshes(cWorld* apWorld)
{
    if (apWorld == nullptr || mpMeshEntity == nullptr)
        return;
    cMeshManager* pManager = gpBase->mpEngine->GetResources()->GetMeshManager();
    iPhysicsBody* pFirst = FirstMovingBody();
    const tString* vFiles[2] = {&msDamageMesh1, &msDamageMesh2};
    for (int j = 1; j <= 2; ++j)
    {
        const tString& sFile = *vFiles[j - 1];
        if (sFile.empty())
            continue;
        cMesh* pMesh = pManager->CreateMesh(sFile, 0);
        if (pMesh == nullptr)
        {
            Error("Could not load damage mesh '%s' for '%s'\n", sFile.c_str(), msFileName.c_str());
            continue;
        }
        cMeshEntity* pEntity =
            apWorld->CreateMeshEntity(msName + "damage" + std::to_string(j), pMesh, false);
        if (pEntity == nullptr)
            continue;
        pEntity->SetMatrix(mpMeshEntity->GetLocalMatrix());
        cMesh* pMainMesh = mpMeshEntity->GetMesh();
        for (int i = 0; i < pEntity->GetSubMeshEntityNum(); ++i)
        {
            cSubMeshEntity* pSub = pEntity->GetSubMeshEntity(static_cast<unsigned>(i));
            // Parts are paired by sub-mesh name. The index found in the main mesh is then used on
            // its mesh entity, hence the check against the number of sub-mesh entities.
            const int lMain =
                pMainMesh ? pMainMesh->GetSubMeshIndex(pSub->GetSubMesh()->GetName()) : -1;
            if (lMain >= 0 && lMain < mpMeshEntity->GetSubMeshEntityNum())
            {
                cSubMeshEntity* pMainSub =
                    mpMeshEntity->GetSubMeshEntity(static_cast<unsigned>(lMain));
                // A paired part takes both the matrix and the parent of its counterpart, since the
                // matrix is relative to that parent.
                pSub->SetMatrix(pMainSub->GetLocalMatrix());
                if (pMainSub->GetEntityParent())
                    pMainSub->GetEntityParent()->AddChild(pSub);
            }
            else if (pFirst)
            {
                // A part without a counterpart hangs on the first moving body. Its place is worked
                // out in the world and then brought into the body's space: an entity at x 2 with a
                // part at 1.5 gives 3.5, and with the body at x 3 the part sits at 0.5.
                pSub->SetMatrix(cMath::MatrixMul(
                    m_mtxInvFirstBody, cMath::MatrixMul(m_mtxOnLoadTransform,
                                                        pSub->GetSubMesh()->GetLocalTransform())));
                pFirst->AddChild(pSub);
            }
        }
        // Hidden until SetCurrentDamageLevel picks this level; otherwise it would be drawn over
        // the intact door.
        pEntity->SetVisible(false);
        pEntity->SetActive(false);
        mvMeshEntities[j] = pEntity;
    }
}

// Turns each hinged body by a share of its loaded limit, then lets a door that is nearly shut
// start closed. An amount of 0 or less moves nothing, which is how OnResetProperties uses it.
void cKazProp_SwingDoor::SetupDoorPhysics(float afOpenAmount)
{
    if (afOpenAmount > 0)
    {
        for (cKazSwingDoorJointData& data : mvJointData)
        {
            if (data.mpBody == nullptr)
                continue;
            const cVector3f vPivot = data.mpJoint->GetPivotPoint();
            cVector3f vPin = data.mpJoint->GetPinDir();
            if (vPin.Length() > 1e-8f)
                vPin.Normalize();
            // The stored limit is used, not the joint's current one, which may be the small closed
            // limit. An amount of 0.5 with a limit of 1.6 turns the body by -0.8 radians around
            // the pin.
            const cMatrixf mtxRot =
                cMath::MatrixQuaternion(cQuaternion(-(afOpenAmount * data.mfMax), vPin));
            const cMatrixf mtxBody = data.mpBody->GetLocalMatrix();
            cMatrixf mtxNew = cMath::MatrixMul(mtxRot, mtxBody.GetRotation());
            // Rotating only the offset from the pivot keeps the body at its distance from the
            // hinge; rotating the full position would swing it around the world's origin.
            mtxNew.SetTranslation(vPivot +
                                  cMath::MatrixMul(mtxRot, mtxBody.GetTranslation() - vPivot));
            data.mpBody->SetMatrix(mtxNew);
        }
    }
    // The size counts joints of every type, so a door with two leaves is never closed from here.
    // No sound is played, as this is set-up and not something the player did.
    if (mvJoints.size() == 1 && NearClosed())
        SetClosed(true, false);
}

// One hinge within 10 degrees is enough for true. Both callers first check that the door has a
// single joint, so for them one hinge speaks for the whole door. Without hinges the answer is
// false.
bool cKazProp_SwingDoor::NearClosed()
{
    for (cKazSwingDoorJointData& data : mvJointData)
        if (std::fabs(data.mpJoint->GetAngle()) < kfAutoClose)
            return true;
    return false;
}

//------------------------------------------------------------------
// Closing and locking

void cKazProp_SwingDoor::SetClosed(bool abClosed, bool abPlaySound)
{
    // OnInteract asks for an open door on each grab and relies on this test, which keeps the sound
    // from playing again when the door is open already.
    if (abClosed == mbClosed)
        return;
    mbClosed = abClosed;
    for (cKazSwingDoorJointData& data : mvJointData)
    {
        // Closing narrows the range to 2 degrees and opening gives back the limit kept from load.
        // The sticky limits go the opposite way to the closed state, matching the set-up, where
        // they start switched on.
        data.mpJoint->SetMaxAngle(abClosed ? kfClosedMaxAngle : data.mfMax);
        data.mpJoint->SetStickyMinLimit(!abClosed);
        data.mpJoint->SetStickyMaxLimit(!abClosed);
    }
    for (iPhysicsBody* pBody : mvBodies)
        pBody->AddForce(cVector3f(1, 1, 1));
    if (abPlaySound)
    {
        if (abClosed)
            PlaySound("CloseOn", msCloseOnSound, true, true);
        else
            PlaySound("CloseOff", msCloseOffSound, true, true);
    }
}

void cKazProp_SwingDoor::SetLocked(bool abLocked, bool abPlaySound)
{
    if (abLocked == mbLocked)
        return;
    mbLocked = abLocked;
    // A locked door is held by the closed limits, so locking has to close it too; the closing is
    // silent because the lock has its own sound. Unlocking leaves the door closed until the next
    // interaction opens it.
    if (abLocked)
        SetClosed(true, false);
    if (abPlaySound)
    {
        if (abLocked)
            PlaySound("LockedOn", msLockOnSound, true, true);
        else
            PlaySound("LockedOff", msLockOffSound, true, true);
    }
}

// Gives -1 when all hinges are closed, 1 when all are open past 70 percent of their limit, and 0
// for anything between, for mixed leaves or for no hinge. With a limit of 1.6 a leaf counts as
// open above 1.12, so leaves at 1.2 and 1.3 give 1, while 0.02 and 1.2 give 0.
int cKazProp_SwingDoor::GetDoorState()
{
    int lState = 0;
    for (cKazSwingDoorJointData& data : mvJointData)
    {
        const float fAngle = std::fabs(data.mpJoint->GetAngle());
        if (fAngle < kfClosedState)
        {
            if (lState == 1)
                return 0;
            lState = -1;
        }
        else if (fAngle > 0.7f * std::fabs(data.mfMax))
        {
            if (lState == -1)
                return 0;
            lState = 1;
        }
        else
            return 0;
    }
    return lState;
}

// The pointer leads into mvJointData and goes stale when that list changes, as it does in
// OnSetupAfterLoad and can do in LoadFromSaveData.
cKazSwingDoorJointData* cKazProp_SwingDoor::GetJointDataFromJoint(iPhysicsJoint* apJoint)
{
    for (cKazSwingDoorJointData& data : mvJointData)
        if (data.mpJoint == apJoint)
            return &data;
    return nullptr;
}

// Matches only the child body of a hinge, so a static frame or an extra body gives null.
cKazSwingDoorJointData* cKazProp_SwingDoor::GetJointDataFromBody(iPhysicsBody* apBody)
{
    for (cKazSwingDoorJointData& data : mvJointData)
        if (data.mpBody == apBody)
            return &data;
    return nullptr;
}

//------------------------------------------------------------------
// Update and interaction

void cKazProp_SwingDoor::UpdatePropSpecific(float afTimeStep)
{
    // Runs down the pause that OnInteract sets between two sounds of a locked door.
    if (mfLockedSoundCount > 0)
        mfLockedSoundCount -= afTimeStep;
    // Without the test for interaction, a door the player has just opened would still be within 10
    // degrees at the next update and would snap shut in his hand.
    if (!mbClosed && !mbIsInteractedWith && !mbDisableAutoClose && mvJoints.size() == 1 &&
        NearClosed())
        SetClosed(true, true);
}

bool cKazProp_SwingDoor::CanInteract(iPhysicsBody* apBody)
{
    if (apBody == nullptr || mvJointData.empty())
        return false;
    // A body with mass 0 is accepted only if the entity file allows it or if the map finds it in a
    // sticky area it can be detached from.
    return apBody->GetMass() != 0 || mbCanInteractWithStaticBody ||
           (mpMap && mpMap->BodyIsInDetachableStickyArea(apBody));
}

eKazFocusCrosshair cKazProp_SwingDoor::GetFocusCrosshair(iPhysicsBody* apBody, const cVector3f&)
{
    return CanInteract(apBody) ? eKazFocusCrosshair_Grab : eKazFocusCrosshair_Default;
}

bool cKazProp_SwingDoor::OnInteract(iPhysicsBody* apBody, const cVector3f& avPos)
{
    if (apBody == nullptr || mvJointData.empty())
        return true;
    iPhysicsBody* pBody = apBody;
    // A grab on the static frame is passed on to the first moving body, since the frame itself
    // cannot be swung.
    if (pBody->GetMass() == 0 && mbCanInteractWithStaticBody && FirstMovingBody())
        pBody = FirstMovingBody();
    if (GetJointDataFromBody(pBody) == nullptr)
        Error("Could not find swing door data for body '%s'\n", pBody->GetName().c_str());
    // The body must be free of a sticky area before the player starts to move it.
    if (mpMap)
        mpMap->DetachBodyFromStickyArea(pBody);

    // A locked door skips only the opening. The player still enters the interaction state below
    // and can move the door within its closed limits.
    if (mbLocked)
    {
        if (mfLockedSoundCount <= 0)
        {
            PlaySound("InteractLocked", msInteractLockedSound, true, true);
            // Half a second must pass before the sound plays again, so repeated grabs do not pile
            // it up.
            mfLockedSoundCount = 0.5f;
        }
    }
    else
        SetClosed(false, true);
    // The ban on automatic closing lasts only until the player next takes hold of the door.
    mbDisableAutoClose = false;
    if (!mbLocked && mbShowHints)
        gpBase->mWorldHooks.mpHints->ShowHint("EntitySwingDoor", "EntitySwingDoor");

    // The body and the grabbed point are handed over before the state change, so they are in place
    // when the new state starts.
    cKazPlayerStateVars::SetupInteraction(pBody, avPos);
    gpBase->mpPlayer->ChangeState(eKazPlayerState_InteractSwingDoor);
    return true;
}

void cKazProp_SwingDoor::OnConnectionStateChange(iKazEntity*, int alState)
{
    // Any state above 0 locks the door; 0 and negative states unlock it.
    SetLocked(alState > 0, true);
}

//------------------------------------------------------------------
// Damage and breaking

void cKazProp_SwingDoor::PlayBreakEffects(iPhysicsBody* apBody, const tString& asSound,
                                          const tString& asPS)
{
    if (apBody == nullptr || mpWorld == nullptr)
        return;
    if (!asSound.empty())
    {
        cSoundEntity* pSound = mpWorld->CreateSoundEntity(msName + "_BreakSound", asSound, true);
        if (pSound)
            pSound->SetPosition(apBody->GetLocalPosition());
    }
    if (!asPS.empty())
    {
        cParticleSystem* pPS =
            mpWorld->CreateParticleSystem(msName + "_BreakPS", asPS, cVector3f(1, 1, 1), true);
        if (pPS)
            pPS->SetMatrix(apBody->GetLocalMatrix());
    }
}

void cKazProp_SwingDoor::Break(iPhysicsBody* apEffectBody)
{
    // Set first, because OnHealthChange ignores a broken door and further hits then cannot break
    // it twice.
    mbBroken = true;
    // The order matters: SetMovingPartsActive hides parts of the main mesh only. Going back to
    // level 0 first removes any damage mesh and shows the main one, so that just its static parts
    // remain.
    SetCurrentDamageLevel(0);
    SetMovingPartsActive(false);
    if (apEffectBody && !msBrokenEntity.empty() && mpMap)
    {
        // Looks up the body's index, because the extra data runs parallel to mvBodies. If the
        // index has no entry, the identity stands in and the debris takes the body's own matrix.
        size_t lIdx = 0;
        while (lIdx < mvBodies.size() && mvBodies[lIdx] != apEffectBody)
            ++lIdx;
        const cMatrixf mtxExtra = lIdx < mvBodyExtraData.size()
                                      ? mvBodyExtraData[lIdx].m_mtxLocalTransform
                                      : cMatrixf::Identity;
        const cMatrixf mtxDebris =
            cMath::MatrixMul(apEffectBody->GetLocalMatrix(), cMath::MatrixInverse(mtxExtra));
        // Cleared so that a failed creation is not mistaken for an entity made earlier, which
        // would then be pushed and remembered as debris.
        mpMap->SetLatestEntity(nullptr);
        mpMap->CreateEntity(msName + "_broken", msBrokenEntity, mtxDebris, mvOnLoadScale);
        iKazEntity* pDebris = mpMap->GetLatestEntity();
        if (pDebris && mpMap->EntityExists(pDebris) &&
            pDebris->GetEntityType() == eKazEntityType_Prop)
        {
            // The ID and not the pointer is kept: it can be saved, and OnResetProperties can look
            // it up even if the debris has gone by then.
            mlBrokenEntityID = pDebris->GetID();
            const cVector3f vCentre = mtxDebris.GetTranslation();
            const cVector3f vVel = apEffectBody->GetLinearVelocity();
            for (iPhysicsBody* pBody : static_cast<iKazProp*>(pDebris)->mvBodies)
            {
                cVector3f vDir =
                    cMath::MatrixMul(pBody->GetLocalMatrix(), pBody->GetMassCentre()) - vCentre;
                if (vDir.Length() > 1e-8f)
                    vDir.Normalize();
                // Each piece flies outward from the debris origin and also carries on with the
                // velocity of the door leaf. With BreakImpulse at its default of 0 only that
                // velocity is left.
                pBody->AddImpulse(vDir * mfBreakImpulse + vVel);
            }
        }
    }
    PlayBreakEffects(apEffectBody, msBreakSound, msBreakPS);
    RunCallbackFunc("Break");
}

void cKazProp_SwingDoor::OnHealthChange()
{
    if (!mbBreakable || mbDisableBreakable || mbBroken)
        return;
    iPhysicsBody* pEffectBody = EffectBody();
    if (mfHealth <= 0)
    {
        Break(pEffectBody);
        return;
    }
    int lNew = -1;
    // The worse level is tested first, so one heavy hit can skip a step. With thresholds 60 and
    // 30, health falling from 100 to 50 gives level 1 and then 20 gives level 2, while 100
    // straight to 20 gives level 2 at once. Levels only rise here, so regained health does not
    // mend the mesh.
    if (mfHealth < mfHealthDamage2 && mlCurrentMeshEntity < 2)
        lNew = 2;
    else if (mfHealth < mfHealthDamage1 && mlCurrentMeshEntity == 0)
        lNew = 1;
    if (lNew < 0)
        return;
    SetCurrentDamageLevel(lNew);
    PlayBreakEffects(pEffectBody, msDamageSound, msDamagePS);
}

void cKazProp_SwingDoor::SetCurrentDamageLevel(int alLevel)
{
    if (alLevel == mlCurrentMeshEntity)
        return;
    mlCurrentMeshEntity = alLevel;
    for (int i = 0; i < 3; ++i)
    {
        if (mvMeshEntities[i] == nullptr)
            continue;
        // At most one of the three meshes is shown and active, because all of them stand in the
        // same place.
        mvMeshEntities[i]->SetVisible(i == alLevel);
        mvMeshEntities[i]->SetActive(i == alLevel);
    }
}

cMeshEntity* cKazProp_SwingDoor::GetEffectMeshEntity()
{
    if (mlCurrentMeshEntity < 0 || mlCurrentMeshEntity > 2)
        return nullptr;
    return mvMeshEntities[mlCurrentMeshEntity];
}

void cKazProp_SwingDoor::ImplementedOnSetActive(bool abActive)
{
    for (int i = 0; i < 3; ++i)
    {
        if (mvMeshEntities[i] == nullptr)
            continue;
        // The current level is respected, so a damaged door that is switched off and on again
        // returns with its damage mesh and not the intact one.
        mvMeshEntities[i]->SetVisible(abActive && i == mlCurrentMeshEntity);
        mvMeshEntities[i]->SetActive(abActive && i == mlCurrentMeshEntity);
    }
}

// Undoes a break and any damage: the debris is removed if it still exists, the intact mesh returns
// and the moving parts are switched on again.
void cKazProp_SwingDoor::OnResetProperties()
{
    if (mbBroken)
    {
        mbBroken = false;
        if (mlBrokenEntityID >= 0 && mpMap)
        {
            iKazEntity* pDebris =
                mpMap->GetEntityByID(mlBrokenEntityID, eKazEntityType_LastEnum, -1);
            if (pDebris)
                mpMap->DestroyEntity(pDebris);
        }
    }
    SetupDoorPhysics(0);
    // Level 0 comes before the moving parts, as those are switched on in the main mesh.
    SetCurrentDamageLevel(0);
    SetMovingPartsActive(true);
}

//------------------------------------------------------------------
// Saving

iKazEntity_SaveData* cKazProp_SwingDoor::CreateSaveData()
{
    return new cKazProp_SwingDoor_SaveData();
}

void cKazProp_SwingDoor::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    // The cast is unchecked, so the record has to be one made by CreateSaveData.
    cKazProp_SwingDoor_SaveData* pData = static_cast<cKazProp_SwingDoor_SaveData*>(apSaveData);
    pData->mbLocked = mbLocked;
    pData->mbBroken = mbBroken;
    pData->mbClosed = mbClosed;
    pData->mlBrokenEntityID = mlBrokenEntityID;
    pData->mlCurrentMeshEntity = mlCurrentMeshEntity;
    pData->mbDisableBreakable = mbDisableBreakable;
    pData->mbDisableAutoClose = mbDisableAutoClose;
    if (mvMeshEntities[1])
        pData->mDamageMesh1.FromMeshEntity(mvMeshEntities[1]);
    if (mvMeshEntities[2])
        pData->mDamageMesh2.FromMeshEntity(mvMeshEntities[2]);
}

void cKazProp_SwingDoor::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    // Loading the base part can leave the prop without some of its joints. Their entries must go
    // before SetClosed below uses the joint pointers. Walking from the end keeps the remaining
    // indices right after an erase.
    for (size_t i = mvJointData.size(); i-- > 0;)
        if (!HoldsJoint(mvJointData[i].mpJoint))
            mvJointData.erase(mvJointData.begin() + static_cast<long>(i));
    // A record of another type restores only the base part.
    cKazProp_SwingDoor_SaveData* pData = dynamic_cast<cKazProp_SwingDoor_SaveData*>(apSaveData);
    if (pData == nullptr)
        return;
    // SetClosed is called because the joint limits must follow the flag. The lock is then written
    // directly, as SetLocked would also close the door, and the saved closed state is already in
    // force. No sound plays during a load.
    SetClosed(pData->mbClosed, false);
    mbLocked = pData->mbLocked;
    // Only the flag and the debris ID are restored; Break is not run again, so no second debris,
    // effect or callback comes from loading.
    mbBroken = pData->mbBroken;
    mlBrokenEntityID = pData->mlBrokenEntityID;
    // A record's level out of range would index past the three meshes.
    mlCurrentMeshEntity = pData->mlCurrentMeshEntity >= 0 && pData->mlCurrentMeshEntity < 3
                              ? pData->mlCurrentMeshEntity
                              : 0;
    mbDisableBreakable = pData->mbDisableBreakable;
    mbDisableAutoClose = pData->mbDisableAutoClose;
    if (mvMeshEntities[1])
        pData->mDamageMesh1.ToMeshEntity(mvMeshEntities[1]);
    if (mvMeshEntities[2])
        pData->mDamageMesh2.ToMeshEntity(mvMeshEntities[2]);
}

void cKazProp_SwingDoor::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

VYR_SERIALIZE_BEGIN(cKazProp_SwingDoor_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mbLocked, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbBroken, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbClosed, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlBrokenEntityID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlCurrentMeshEntity, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbDisableBreakable, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbDisableAutoClose, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mDamageMesh1, eSerializeType_Class)
VYR_SERIALIZE_VAR(mDamageMesh2, eSerializeType_Class)
VYR_SERIALIZE_END(cKazProp_SwingDoor_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_SwingDoor::cKazPropLoader_SwingDoor(const tString& asName) : iKazPropLoader(asName)
{
    mfDefaultMaxFocusDistance = gpBase->mpSettings->mpGameConfig->GetFloat(
        "Player_Interaction", "SwingDoor_DefaultMaxFocusDist", 0);
}

iKazProp* cKazPropLoader_SwingDoor::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_SwingDoor(asName, alID, apMap);
}

void cKazPropLoader_SwingDoor::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    // CreateProp of this loader makes only swing doors, which is what allows the cast.
    cKazProp_SwingDoor* pDoor = static_cast<cKazProp_SwingDoor*>(apProp);
    const tString& sName = pDoor->GetName();
    pDoor->mMoveData.mfMaxSpeed = ReadFloat(this, sName, "MoveMaxSpeed", 13.5f);
    pDoor->mMoveData.mfSlowDownFactor = ReadFloat(this, sName, "MoveSlowDownFactor", 3);
    pDoor->mMoveData.mfSpeedFactor = ReadFloat(this, sName, "MoveSpeedFactor", 1);
    pDoor->mMoveData.mfThrowImpulse = ReadFloat(this, sName, "MoveThrowImpulse", 6);
    pDoor->mbCanInteractWithStaticBody = ReadBool(this, sName, "CanInteractWithStaticBody", false);
    pDoor->msCloseOnSound = GetVarString("CloseOnSound", "");
    pDoor->msCloseOffSound = GetVarString("CloseOffSound", "");
    pDoor->msLockOnSound = GetVarString("LockOnSound", "");
    pDoor->msLockOffSound = GetVarString("LockOffSound", "");
    pDoor->msInteractLockedSound = GetVarString("InteractLockedSound", "");
    pDoor->mbBreakable = ReadBool(this, sName, "Breakable", false);
    pDoor->msDamageMesh1 = GetVarString("DamageMesh1", "");
    pDoor->msDamageMesh2 = GetVarString("DamageMesh2", "");
    pDoor->msBrokenEntity = GetVarString("BrokenEntity", "");
    pDoor->msDamageSound = GetVarString("DamageSound", "");
    pDoor->msDamagePS = GetVarString("DamagePS", "");
    pDoor->msBreakSound = GetVarString("BreakSound", "");
    pDoor->msBreakPS = GetVarString("BreakPS", "");
    pDoor->mfBreakImpulse = ReadFloat(this, sName, "BreakImpulse", 0);
    // At the default of 0 a threshold never applies: health below 0 has already led to the break
    // before the levels are compared.
    pDoor->mfHealthDamage1 = ReadFloat(this, sName, "HealthDamage1", 0);
    pDoor->mfHealthDamage2 = ReadFloat(this, sName, "HealthDamage2", 0);
}

void cKazPropLoader_SwingDoor::LoadInstanceVariables(iKazProp* apProp,
                                                     cResourceVarsObject* apInstanceVars)
{
    cKazProp_SwingDoor* pDoor = static_cast<cKazProp_SwingDoor*>(apProp);
    const tString& sName = pDoor->GetName();
    pDoor->mbDisableBreakable = ReadBool(apInstanceVars, sName, "DisableBreakable", false);
    // Locking and opening both work through mvJointData, so OnSetupAfterLoad must have run before
    // them to have an effect on the hinges. The lock is set without a sound, as the door only
    // takes on its starting state.
    pDoor->SetLocked(ReadBool(apInstanceVars, sName, "Locked", false), false);
    pDoor->SetupDoorPhysics(ReadFloat(apInstanceVars, sName, "OpenAmount", 0));
}
