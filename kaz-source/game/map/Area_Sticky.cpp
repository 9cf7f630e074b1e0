/*
 * Catches a body, moves it into place and gives it back unchanged in mass and gravity. While
 * nothing is held, UpdateCollision looks for a candidate and may ask a script before calling
 * AttachBody. AttachBody records the body's start matrix and physical settings, and
 * UpdateAttachBody then blends from that matrix to the area's pose over later updates. DetachBody
 * restores the recorded settings. mfSetMtxTime is the progress of the pose, from 0 at the catch to
 * 1 or more when done, and mpLastAttachedBody keeps a released body from being caught again
 * straight away.
 */
#include "map/Area_Sticky.h"

#include <cmath>

#include "core/KazBase.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "props/Prop.h"
#include "map/Area_Vars.h"
#include "map/Map.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CollideData.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // Gives null for a null body as well as for a body without user data, so callers need only one
    // test. The cast relies on a body's user data being its iKazEntity.
    iKazEntity* OwnerOf(iPhysicsBody* apBody)
    {
        return apBody ? static_cast<iKazEntity*>(apBody->GetUserData()) : nullptr;
    }

    // The mass centre is kept relative to the body, so it goes through the body's matrix before it
    // can be compared with the area's bounds.
    cVector3f WorldMassCentre(iPhysicsBody* apBody)
    {
        return cMath::MatrixMul(apBody->GetLocalMatrix(), apBody->GetMassCentre());
    }
} // namespace

iKazArea* cKazArea_Sticky_SaveData::CreateArea(cKazMap* apMap)
{
    return new cKazArea_Sticky(msName, mlID, apMap);
}

VYR_SERIALIZE_BEGIN(cKazArea_Sticky_SaveData, iKazArea_SaveData)
VYR_SERIALIZE_VAR(msAttachFunction, eSerializeType_String)
VYR_SERIALIZE_VAR(msDetachFunction, eSerializeType_String)
VYR_SERIALIZE_VAR(msAttachSound, eSerializeType_String)
VYR_SERIALIZE_VAR(msDetachSound, eSerializeType_String)
VYR_SERIALIZE_VAR(msAttachPS, eSerializeType_String)
VYR_SERIALIZE_VAR(msDetachPS, eSerializeType_String)
VYR_SERIALIZE_VAR(mbCanDetach, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfPoseTime, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbCheckCenterInArea, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msAttachableBodyName, eSerializeType_String)
VYR_SERIALIZE_VAR(mlAttachedEntityID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlAttachedBodyID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfAttachedBodyMass, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbAttachedBodyGravity, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbAttachedEntityFullGameSaved, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfSetMtxTime, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazArea_Sticky_SaveData)

//------------------------------------------------------------------

cKazArea_Sticky::cKazArea_Sticky(const tString& asName, int alID, cKazMap* apMap)
    : iKazArea(asName, alID, apMap, eKazAreaType_Sticky), mbMoveBody(true), mbRotateBody(true),
      mbCheckCenterInArea(true), mbCanDetach(true), mfPoseTime(0.2f), mbAttachedBodyGravity(true),
      mfAttachedBodyMass(0), mbAttachedEntityFullGameSaved(false), mpAttachedBody(nullptr),
      mpLastAttachedBody(nullptr), mfSetMtxTime(1), m_mtxAttachedBodyStart(cMatrixf::Identity)
{
    // The save record names the held body by ID and carries the mass and gravity to give back, so
    // the area is flagged for a full save just as a caught entity is.
    mbFullGameSave = true;
}

cKazArea_Sticky::~cKazArea_Sticky() {}

// The script receives the area's name first and the body's name second; a null body gives an empty
// second argument.
tString cKazArea_Sticky::GetCallbackFunc(const tString& asFunction, iPhysicsBody* apBody)
{
    return asFunction + "(" + KazScriptStringArg(msName) + "," +
           KazScriptStringArg(apBody ? apBody->GetName() : "") + ")";
}

// This only answers the question. DetachBody does not ask it, so a direct release works even with
// mbCanDetach off or in the middle of a pose.
bool cKazArea_Sticky::IsDetachable(iPhysicsBody* apBody) const
{
    return apBody && apBody == mpAttachedBody && mbCanDetach && mfSetMtxTime >= 1;
}

void cKazArea_Sticky::OnUpdate(float afTimeStep)
{
    UpdateAttachBody(afTimeStep);
    // One body at a time: the scan and its script calls are skipped while something is held.
    if (mpAttachedBody == nullptr)
        UpdateCollision();
}

void cKazArea_Sticky::AttachBody(iPhysicsBody* apBody)
{
    // Beyond the one-body rule, this protects the recorded settings: a second call for the held
    // body would store gravity off and mass 0 as its originals.
    if (mpAttachedBody || apBody == nullptr)
        return;
    // The player's current state hears that a body is being caught.
    gpBase->mpPlayer->GetCurrentStateData()->OnAttachBodyToStickyArea(apBody);

    m_mtxAttachedBodyStart = apBody->GetLocalMatrix();
    // Progress 0 starts the pose; from 1 on, UpdateAttachBody leaves the body alone.
    mfSetMtxTime = 0;
    apBody->SetLinearVelocity(cVector3f(0, 0, 0));
    apBody->SetAngularVelocity(cVector3f(0, 0, 0));
    // Gravity and mass must be read before they are overwritten, because DetachBody hands back
    // exactly these values.
    mbAttachedBodyGravity = apBody->GetGravity();
    apBody->SetGravity(false);
    mfAttachedBodyMass = apBody->GetMass();
    // Mass 0 also makes the scan of any other sticky area pass over this body, unless it is a
    // character body.
    apBody->SetMass(0);

    // The caught entity is saved in full while it is held.
    iKazEntity* pEntity = OwnerOf(apBody);
    // The entity's own setting is remembered so that DetachBody can put it back rather than simply
    // clear it.
    mbAttachedEntityFullGameSaved = pEntity ? pEntity->GetFullGameSave() : false;
    if (pEntity)
        pEntity->SetFullGameSave(true);

    mpAttachedBody = apBody;
    mpLastAttachedBody = apBody;
}

void cKazArea_Sticky::DetachBody()
{
    if (mpAttachedBody == nullptr)
        return;
    // The callback runs before anything is restored, so GetAttachedBody still returns the body
    // during the call.
    if (!msDetachFunction.empty())
        RunScript(GetCallbackFunc(msDetachFunction, mpAttachedBody));
    StartEffects(msDetachSound, "DetachSound", msDetachPS, "DetachPS");

    mpAttachedBody->SetGravity(mbAttachedBodyGravity);
    mpAttachedBody->SetMass(mfAttachedBodyMass);
    mpAttachedBody->Enable();
    if (iKazEntity* pEntity = OwnerOf(mpAttachedBody))
        pEntity->SetFullGameSave(mbAttachedEntityFullGameSaved);
    // mpLastAttachedBody is kept. The body usually still lies in the box, and the next scan would
    // otherwise catch it at once.
    mpAttachedBody = nullptr;
}

// Both effects play at the area's own body, not at the caught one. An empty name skips just that
// effect, and without a world or area body neither is made.
void cKazArea_Sticky::StartEffects(const tString& asSound, const char* asSoundName,
                                   const tString& asPS, const char* asPSName)
{
    cWorld* pWorld = mpMap ? mpMap->GetWorld() : nullptr;
    if (pWorld == nullptr || mpBody == nullptr)
        return;
    if (!asSound.empty())
    {
        cSoundEntity* pSound = pWorld->CreateSoundEntity(asSoundName, asSound, true);
        if (pSound)
            pSound->SetPosition(mpBody->GetWorldPosition());
    }
    if (!asPS.empty())
    {
        cParticleSystem* pPS =
            pWorld->CreateParticleSystem(asPSName, asPS, cVector3f(1, 1, 1), true);
        // The particles take the whole matrix and so follow the area's rotation, while the sound
        // needs only a position.
        if (pPS)
            pPS->SetMatrix(mpBody->GetWorldMatrix());
    }
}

// With mbCheckCenterInArea the mass centre itself must be within the bounds; otherwise overlapping
// bounds are enough. A box 1 wide, with its mass centre in the middle, that reaches 0.4 into the
// area has its centre 0.1 outside: the first test refuses it, the second accepts it.
bool cKazArea_Sticky::BodyIsInside(iPhysicsBody* apBody)
{
    cBoundingVolume* pAreaBV = mpBody->GetBoundingVolume();
    if (mbCheckCenterInArea)
        return cMath::CheckPointInBVIntersection(WorldMassCentre(apBody), *pAreaBV);
    return cMath::CheckBVIntersection(*apBody->GetBoundingVolume(), *pAreaBV);
}

void cKazArea_Sticky::UpdateCollision()
{
    iPhysicsWorld* pPhysics = mpMap ? mpMap->GetPhysicsWorld() : nullptr;
    if (pPhysics == nullptr || mpBody == nullptr)
        return;
    std::vector<iPhysicsBody*> vBodies;
    pPhysics->GetBodiesInBV(mpBody->GetBoundingVolume(), &vBodies);
    for (iPhysicsBody* pBody : vBodies)
    {
        if (pBody == mpBody || !pBody->GetCollide() || !pBody->IsActive())
            continue;
        // Bodies of mass 0 are passed over, which covers fixed ones and those held by another
        // sticky area. Character bodies are let through whatever their mass.
        if (pBody->GetMass() == 0 && !pBody->IsCharacter())
            continue;
        if (!BodyIsInside(pBody))
        {
            // The released body still touches the area's bounds but no longer counts as inside, so
            // it may be caught again.
            if (pBody == mpLastAttachedBody)
                mpLastAttachedBody = nullptr;
            continue;
        }
        if (pBody == mpLastAttachedBody)
            continue;

        // Cleared for each candidate, so that permission given for one body never carries over to
        // the next.
        mbAllowStickyAttachment = false;
        if (!msAttachableBodyName.empty())
        {
            // Part of a name is enough: "gem" accepts "big_gem_1".
            if (pBody->GetName().find(msAttachableBodyName) == tString::npos)
                continue;
            // A matching name grants permission in advance, and the attach callback can still
            // withdraw it. Without a name filter the flag stays false, so a callback has to grant
            // it. With no callback the flag is not consulted.
            mbAllowStickyAttachment = true;
        }

        // The bounds are only a rough test, so the real shapes must touch as well. One contact
        // settles the question, hence the size of 1.
        cCollideData collideData;
        collideData.SetMaxSize(1);
        if (!pPhysics->CheckShapeCollision(pBody->GetShape(), pBody->GetLocalMatrix(),
                                           mpBody->GetShape(), mpBody->GetLocalMatrix(),
                                           collideData, 1, false))
            continue;

        if (msAttachFunction.empty())
        {
            AttachBody(pBody);
        }
        else
        {
            // If the script attaches the body itself, the AttachBody call below finds a held body
            // and does nothing.
            RunScript(GetCallbackFunc(msAttachFunction, pBody));
            if (mbAllowStickyAttachment)
                AttachBody(pBody);
        }
    }
}

void cKazArea_Sticky::UpdateAttachBody(float afTimeStep)
{
    if (mpAttachedBody == nullptr || mfSetMtxTime >= 1)
        return;
    // A pose time of 0 finishes in one step and avoids the division. With a pose time of 0.2 and
    // steps of 0.05, each update adds 0.25 and the fourth completes the pose.
    if (mbMoveBody || mbRotateBody)
        mfSetMtxTime = mfPoseTime == 0 ? 1 : mfSetMtxTime + afTimeStep / mfPoseTime;
    const float fT = mfSetMtxTime;
    const cMatrixf mtxArea = mpBody->GetWorldMatrix();
    const cVector3f vAreaPos = mpBody->GetWorldPosition();
    // The goal is for the body's origin, so the mass centre's offset is taken off: an area at x =
    // 5 and an offset of 0.5 give 4.5.
    const cVector3f vGoalPos = vAreaPos - mpAttachedBody->GetMassCentre();

    // Each blend starts from the matrix stored at the catch, not from the current pose, so
    // progress stays even. Moving only, from x = 2 to x = 4 at progress 0.25, gives 2 * 0.75 + 4 *
    // 0.25 = 2.5.
    if (mbMoveBody && mbRotateBody)
    {
        cMatrixf mtxGoal = mtxArea;
        mtxGoal.SetTranslation(vGoalPos);
        mpAttachedBody->SetMatrix(cMath::MatrixSlerp(fT, m_mtxAttachedBodyStart, mtxGoal, true));
    }
    else if (mbMoveBody)
    {
        mpAttachedBody->SetPosition(m_mtxAttachedBodyStart.GetTranslation() * (1 - fT) +
                                    vGoalPos * fT);
    }
    else if (mbRotateBody)
    {
        cMatrixf mtxBlend = cMath::MatrixSlerp(fT, m_mtxAttachedBodyStart, mtxArea, true);
        // The blend also mixes the translations; the body's current position is put back so that
        // it only turns.
        mtxBlend.SetTranslation(mpAttachedBody->GetWorldPosition());
        mpAttachedBody->SetMatrix(mtxBlend);
    }
    else
    {
        // With neither movement nor rotation wanted there is no pose to run: the catch counts as
        // complete and the body stays where it was.
        mfSetMtxTime = 1;
        return;
    }

    // Reached once per catch, since the test at the top returns on later updates.
    if (mfSetMtxTime >= 1)
        StartEffects(msAttachSound, "AttachSound", msAttachPS, "AttachPS");
}

iKazEntity_SaveData* cKazArea_Sticky::CreateSaveData()
{
    return new cKazArea_Sticky_SaveData();
}

void cKazArea_Sticky::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SaveToSaveData(apSaveData);
    cKazArea_Sticky_SaveData* pData = static_cast<cKazArea_Sticky_SaveData*>(apSaveData);
    pData->msAttachFunction = msAttachFunction;
    pData->msDetachFunction = msDetachFunction;
    pData->msAttachSound = msAttachSound;
    pData->msDetachSound = msDetachSound;
    pData->msAttachPS = msAttachPS;
    pData->msDetachPS = msDetachPS;
    pData->mbCanDetach = mbCanDetach;
    pData->mfPoseTime = mfPoseTime;
    pData->mbCheckCenterInArea = mbCheckCenterInArea;
    pData->msAttachableBodyName = msAttachableBodyName;
    iKazEntity* pEntity = OwnerOf(mpAttachedBody);
    // -1 stands for nothing held, or for a body without an owning entity that could be found
    // again. Testing pEntity also covers a null mpAttachedBody in the next line.
    pData->mlAttachedEntityID = pEntity ? pEntity->GetID() : -1;
    pData->mlAttachedBodyID = pEntity ? mpAttachedBody->GetUniqueID() : -1;
    pData->mfAttachedBodyMass = mfAttachedBodyMass;
    pData->mbAttachedBodyGravity = mbAttachedBodyGravity;
    pData->mbAttachedEntityFullGameSaved = mbAttachedEntityFullGameSaved;
    pData->mfSetMtxTime = mfSetMtxTime;
}

void cKazArea_Sticky::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::LoadFromSaveData(apSaveData);
    cKazArea_Sticky_SaveData* pData = static_cast<cKazArea_Sticky_SaveData*>(apSaveData);
    // A saved name later becomes script text in GetCallbackFunc, so anything but a function name
    // is dropped.
    msAttachFunction = KazMapIsCallbackName(pData->msAttachFunction) ? pData->msAttachFunction : "";
    msDetachFunction = KazMapIsCallbackName(pData->msDetachFunction) ? pData->msDetachFunction : "";
    msAttachSound = pData->msAttachSound;
    msDetachSound = pData->msDetachSound;
    msAttachPS = pData->msAttachPS;
    msDetachPS = pData->msDetachPS;
    mbCanDetach = pData->mbCanDetach;
    // An unusable pose time becomes 1; 0 is accepted and completes the pose in one step.
    mfPoseTime = std::isfinite(pData->mfPoseTime) && pData->mfPoseTime >= 0 ? pData->mfPoseTime : 1;
    mbCheckCenterInArea = pData->mbCheckCenterInArea;
    msAttachableBodyName = pData->msAttachableBodyName;
    mfAttachedBodyMass = pData->mfAttachedBodyMass;
    mbAttachedBodyGravity = pData->mbAttachedBodyGravity;
    mbAttachedEntityFullGameSaved = pData->mbAttachedEntityFullGameSaved;
    mfSetMtxTime = std::isfinite(pData->mfSetMtxTime) ? pData->mfSetMtxTime : 1;
    // A pose that was running goes on from where the body now is.
    mbMoveBody = mbRotateBody = true;

    // The plain settings are all restored by this point, so an area that held nothing can stop
    // here. Otherwise the prop must already exist on the map to be found by its ID.
    if (pData->mlAttachedEntityID < 0 || mpMap == nullptr)
        return;
    iKazEntity* pEntity =
        mpMap->GetEntityByID(pData->mlAttachedEntityID, eKazEntityType_LastEnum, -1);
    // The type check is what makes the cast to iKazProp below valid.
    if (pEntity == nullptr || pEntity->GetEntityType() != eKazEntityType_Prop)
    {
        Error("Could not load prop with id %d\n", pData->mlAttachedEntityID);
        return;
    }
    iPhysicsBody* pBody = static_cast<iKazProp*>(pEntity)->GetBodyFromID(pData->mlAttachedBodyID);
    if (pBody == nullptr)
        Error("Could not load body with id %d in prop '%s'\n", pData->mlAttachedBodyID,
              pEntity->GetName().c_str());
    // Set directly instead of through AttachBody, which would record the held body's present
    // gravity and mass over the saved originals. A body that was not found leaves the area empty.
    mpAttachedBody = pBody;
    mpLastAttachedBody = pBody;
    if (pBody)
        m_mtxAttachedBodyStart = pBody->GetLocalMatrix();
}

void cKazArea_Sticky::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaLoader_Sticky::cKazAreaLoader_Sticky(const tString& asName) : iKazAreaLoader(asName) {}

// The constructor's pose time of 0.2 lasts until LoadVariables, where a missing PoseTime gives 1.
iKazArea* cKazAreaLoader_Sticky::CreateArea(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazArea_Sticky(asName, alID, apMap);
}

void cKazAreaLoader_Sticky::LoadVariables(iKazArea* apArea, cWorld*)
{
    cKazArea_Sticky* pArea = static_cast<cKazArea_Sticky*>(apArea);
    const tString& sName = pArea->GetName();
    // A refused callback name comes back empty, and the area then behaves as if none had been set.
    pArea->msAttachFunction = KazAreaVarCallback(this, sName, "AttachFunction");
    pArea->msDetachFunction = KazAreaVarCallback(this, sName, "DetachFunction");
    pArea->msAttachSound = GetVarString("AttachSound", "");
    pArea->msDetachSound = GetVarString("DetachSound", "");
    pArea->msAttachPS = GetVarString("AttachPS", "");
    pArea->msDetachPS = GetVarString("DetachPS", "");
    pArea->msAttachableBodyName = GetVarString("AttachableBodyName", "");
    pArea->mbMoveBody = GetVarBool("MoveBody", true);
    pArea->mbRotateBody = GetVarBool("RotateBody", true);
    pArea->mbCheckCenterInArea = GetVarBool("CheckCenterInArea", true);
    pArea->mbCanDetach = GetVarBool("CanDetach", true);
    // A negative or endless pose would never complete.
    pArea->mfPoseTime = KazAreaVarFloat(this, sName, "PoseTime", 1, 0);

    // Requested while the area loads, ahead of the first catch or release that needs them.
    gpBase->PreloadSound(pArea->msAttachSound);
    gpBase->PreloadSound(pArea->msDetachSound);
    gpBase->PreloadParticleSystem(pArea->msAttachPS);
    gpBase->PreloadParticleSystem(pArea->msDetachPS);
}
