/*
 * Runs the shared life of a prop from load setup through the per-step update to damage, reset and
 * teardown. SetupAfterLoad records the mass and character collision of the bodies, and
 * SetStaticPhysics and UpdateCheckIfOutsidePlayer later restore from those records by body index.
 * OnUpdate drives moves, fades, animation callbacks, attached props and connections in a fixed
 * order and ends in the kind's own step. Setters such as PlayAnimation and FadeInMeshEntity only
 * store state that the matching update method then works off. Attached props are split in two: the
 * prop owns the record, while the entity is created and destroyed through the map.
 */
#include "props/Prop.h"

#include "core/KazBase.h"
#include "map/InteractConnection.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/CharacterBody.h"
#include "physics/CollideData.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "scene/AnimationState.h"
#include "scene/BillBoard.h"
#include "scene/Beam.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

iKazProp::iKazProp(const tString& asName, int alID, cKazMap* apMap, eKazPropType aPropType)
    : iKazEntity(asName, alID, apMap, eKazEntityType_Prop), mPropType(aPropType)
{
    // Mirrors the kind into the entity's plain int, so it can be read without going through
    // mPropType.
    mlEntitySubType = static_cast<int>(aPropType);
}

// Attachment records and connections are freed even without a world. The engine objects can only
// be released through mpWorld, so they come after the null check.
iKazProp::~iKazProp()
{
    // While the map is clearing all its entities, the attached ones are left to that sweep and
    // only the records are deleted here.
    const bool bMapClears = mpMap && mpMap->mbDestroyingAllEntities;
    for (cKazProp_AttachedProp* pAttached : mlstAttachedProps)
    {
        // The lookup guards against a record whose entity has already left the map.
        if (!bMapClears && mpMap && pAttached->mpProp && mpMap->EntityExists(pAttached->mpProp))
            mpMap->DestroyEntity(pAttached->mpProp);
        delete pAttached;
    }
    mlstAttachedProps.clear();
    for (iKazInteractConnection* pConnection : mvInteractConnections)
        delete pConnection;
    mvInteractConnections.clear();

    if (mpWorld == nullptr)
        return;
    EndMoveLoopSound();
    iPhysicsWorld* pPhysics = mpWorld->GetPhysicsWorld();
    if (pPhysics)
    {
        // Joints go before the bodies they tie together. The lookup skips a joint that the physics
        // world no longer holds although its pointer is still in the list.
        for (iPhysicsJoint* pJoint : mvJoints)
            if (pJoint && pPhysics->JointExists(pJoint))
                pPhysics->DestroyJoint(pJoint);
        for (iPhysicsBody* pBody : mvBodies)
            pPhysics->DestroyBody(pBody);
    }
    if (mpMeshEntity)
        mpWorld->DestroyMeshEntity(mpMeshEntity);
    for (iLight* pLight : mvLights)
        mpWorld->DestroyLight(pLight);
    // Looked up first, since the list can still hold a system that the world has already dropped.
    for (cParticleSystem* pPS : mvPS)
        if (pPS && mpWorld->ParticleSystemExists(pPS))
            pPS->Kill();
    for (cBillboard* pBillboard : mvBillboards)
        mpWorld->DestroyBillboard(pBillboard);
    for (cBeam* pBeam : mvBeams)
        mpWorld->DestroyBeam(pBeam);
    for (cSoundEntity* pSound : mvSounds)
        mpWorld->DestroySoundEntity(pSound);
}

//------------------------------------------------------------------

void iKazProp::GiveDamage(float afAmount, int alStrength)
{
    // Strength is weighed against toughness in three bands. With toughness 3, lNeeded is 2:
    // strength 1 does nothing, strength 2 does half the damage, and strength 3 or more does all of
    // it.
    const int lNeeded = mlToughness - 1;
    if (alStrength < lNeeded)
        afAmount = 0;
    else if (alStrength == lNeeded)
        afAmount *= 0.5f;
    SetHealth(mfHealth - afAmount);
    // Runs even when the amount was cut to 0, so a kind can still react to a hit that did no harm.
    // It gets the scaled amount, and the health is already lowered by then.
    OnDamage(afAmount, alStrength);
}

// The value is not clamped, so health can fall below 0. The hook runs on each call, even if the
// value is the same, so an OnHealthChange that calls SetHealth without a stop condition would
// recurse.
void iKazProp::SetHealth(float afX)
{
    mfHealth = afX;
    OnHealthChange();
}

iPhysicsBody* iKazProp::GetMainBody()
{
    if (mpMainBody)
        return mpMainBody;
    return mvBodies.empty() ? nullptr : mvBodies[0];
}

// Other things attach to the main body when there is one. A prop without bodies offers its mesh,
// which may be null.
iEntity3D* iKazProp::GetAttachEntity()
{
    if (mvBodies.empty())
        return mpMeshEntity;
    return GetMainBody();
}

cVector3f iKazProp::GetWorldCenterPos()
{
    // Without bodies the centre of the mesh bounds stands in, and without a mesh the world origin.
    // With bodies the result is the main body's position, not a centre computed from the shapes.
    if (mvBodies.empty())
        return mpMeshEntity ? mpMeshEntity->GetBoundingVolume()->GetWorldCenter()
                            : cVector3f(0, 0, 0);
    return GetMainBody()->GetWorldPosition();
}

iPhysicsBody* iKazProp::GetBodyFromID(int alID)
{
    for (iPhysicsBody* pBody : mvBodies)
        if (pBody->GetUniqueID() == alID)
            return pBody;
    return nullptr;
}

int iKazProp::GetBodyIndexFromName(const tString& asName)
{
    // Body names carry the prop's name in front: for a prop "door_1", asking for "Body" finds
    // "door_1_Body". Callers pass the part without the prefix.
    const tString sFull = msName + "_" + asName;
    for (size_t i = 0; i < mvBodies.size(); ++i)
        if (mvBodies[i]->GetName() == sFull)
            return static_cast<int>(i);
    return -1;
}

//------------------------------------------------------------------

void iKazProp::SetupAfterLoad(cWorld* apWorld)
{
    // Remembers which bodies collide with characters as loaded. UpdateCheckIfOutsidePlayer only
    // turns the flag back on for those, so a body loaded without it stays without it.
    mvDefaultBodySettings.resize(mvBodies.size());
    for (size_t i = 0; i < mvBodies.size(); ++i)
        mvDefaultBodySettings[i].mbCollideCharacter = mvBodies[i]->GetCollideCharacter();

    if (!msMainPhysicsBody.empty())
    {
        const int lIdx = GetBodyIndexFromName(msMainPhysicsBody);
        // A name that matches nothing leaves mpMainBody null, and GetMainBody then falls back to
        // the first body.
        mpMainBody = lIdx >= 0 ? mvBodies[static_cast<size_t>(lIdx)] : nullptr;
        if (mpMainBody == nullptr)
            Warning("Could not find main physics body '%s'\n", msName.c_str());
    }

    // SetStaticPhysics sets the mass to 0 and takes the old value from here when it is switched
    // off again.
    mvBodyData.resize(mvBodies.size());
    for (size_t i = 0; i < mvBodies.size(); ++i)
        mvBodyData[i].mfMass = mvBodies[i]->GetMass();

    SetupEffectData();
    // Comes last so that the kind finds the main body, the body records and the effect data ready.
    OnSetupAfterLoad(apWorld);
}

// The order matters for attached props: they are placed after the scripted move has run, but
// before the kind's own step. If UpdatePropSpecific moves the main body, they follow on the next
// update.
void iKazProp::OnUpdate(float afTimeStep)
{
    UpdateMoving(afTimeStep);
    UpdateCheckIfOutsidePlayer(afTimeStep);
    UpdateEffectFading(afTimeStep);
    UpdateMeshFading(afTimeStep);
    UpdateAnimation(afTimeStep);
    UpdateAttachedProps(afTimeStep, false);
    UpdateInteractConnections(afTimeStep);
    UpdatePropSpecific(afTimeStep);
}

void iKazProp::BeforeEntityDestruction()
{
    // The mesh has to be handed over here, while it still exists, because the destructor destroys
    // it.
    if (mbDissolveOnDestruction && mpMeshEntity && mpMap)
        mpMap->AddDissolveEntity(mpMeshEntity, mfDissolveTime);
    BeforePropDestruction();
}

void iKazProp::OnSetActive(bool abActive)
{
    for (iPhysicsBody* pBody : mvBodies)
        pBody->SetActive(abActive);
    // With mbShowMesh off the mesh is left alone, so activating the prop does not make a hidden
    // mesh appear.
    if (mpMeshEntity && mbShowMesh)
    {
        mpMeshEntity->SetActive(abActive);
        mpMeshEntity->SetVisible(abActive);
    }
    KazSetWorldObjectsActive(mvLights, mvPS, mvBillboards, abActive);
    for (cBeam* pBeam : mvBeams)
    {
        pBeam->SetActive(abActive);
        pBeam->SetVisible(abActive);
    }
    for (cSoundEntity* pSound : mvSounds)
    {
        if (abActive)
            pSound->Play();
        else
            pSound->Stop();
    }
    ImplementedOnSetActive(abActive);
}

//------------------------------------------------------------------

void iKazProp::FadeInMeshEntity(float afTime)
{
    mfMeshFadeAmount = 0;
    // The amount runs from 0 to 1, so a time of 2 gives a speed of 0.5. A time of 0 or less would
    // divide by zero or run backwards; the huge speed instead completes the fade on the first
    // ordinary step.
    mfMeshFadeSpeed = afTime > 0 ? 1.0f / afTime : 1e6f;
    if (mpMeshEntity)
        mpMeshEntity->SetCoverageAmount(0);
}

void iKazProp::UpdateMeshFading(float afTimeStep)
{
    // The amount starts at 1, so a prop that was never told to fade in leaves here at once.
    if (mfMeshFadeAmount >= 1 || mpMeshEntity == nullptr)
        return;
    mfMeshFadeAmount += afTimeStep * mfMeshFadeSpeed;
    mpMeshEntity->SetCoverageAmount(mfMeshFadeAmount);
}

void iKazProp::PlayAnimation(const tString& asName, float afFadeTime, bool abLoop,
                             const tString& asCallback)
{
    if (mpMeshEntity == nullptr)
        return;
    const int lIdx = mpMeshEntity->GetAnimationStateIndex(asName);
    // An unknown name changes nothing: the running animation and its pending callback stay as they
    // were.
    if (lIdx < 0)
    {
        Error("Could not find animation '%s' for entity '%s'\n", asName.c_str(), msName.c_str());
        return;
    }
    mpMeshEntity->PlayFadeTo(lIdx, abLoop, afFadeTime);
    // A loop never ends, so there is nothing to wait for. The callback of an earlier one-shot is
    // dropped with it.
    if (abLoop)
    {
        mlCurrentNonLoopAnimIndex = -1;
        msAnimCallback = "";
    }
    else
    {
        mlCurrentNonLoopAnimIndex = lIdx;
        msAnimCallback = asCallback;
    }
}

void iKazProp::UpdateAnimation(float)
{
    if (mlCurrentNonLoopAnimIndex < 0 || mpMeshEntity == nullptr)
        return;
    cAnimationState* pAnim = mpMeshEntity->GetAnimationState(mlCurrentNonLoopAnimIndex);
    if (pAnim == nullptr || !pAnim->IsOver())
        return;
    // Cleared before the script runs, so the callback fires once. The script may also start a new
    // animation on this prop, and clearing afterwards would lose the index that PlayAnimation just
    // stored.
    mlCurrentNonLoopAnimIndex = -1;
    // Builds the call text: callback "OnOpen" on prop "door_1" runs OnOpen("door_1").
    if (!msAnimCallback.empty())
        RunScript(msAnimCallback + "(\"" + msName + "\")");
}

void iKazProp::SetStaticPhysics(bool abX)
{
    if (abX == mbStaticPhysics)
        return;
    mbStaticPhysics = abX;
    for (size_t i = 0; i < mvBodies.size(); ++i)
    {
        // A body without a record gets mass 0 in both cases.
        const float fMass = i < mvBodyData.size() ? mvBodyData[i].mfMass : 0;
        mvBodies[i]->SetMass(abX ? 0 : fMass);
        // Velocities are cleared in both directions, so a frozen body does not drift and a
        // released one starts from rest.
        mvBodies[i]->SetLinearVelocity(cVector3f(0, 0, 0));
        mvBodies[i]->SetAngularVelocity(cVector3f(0, 0, 0));
    }
}

void iKazProp::SetDisableCollisionUntilOutSidePlayer(bool abX)
{
    // Passing true turns character collision off now, and UpdateCheckIfOutsidePlayer brings it
    // back body by body. Passing false ends the watch without touching the flags.
    mbCheckOutsidePlayer = abX;
    if (abX)
        for (iPhysicsBody* pBody : mvBodies)
            pBody->SetCollideCharacter(false);
}

void iKazProp::UpdateCheckIfOutsidePlayer(float)
{
    if (!mbCheckOutsidePlayer)
        return;
    iPhysicsWorld* pPhysics = mpWorld ? mpWorld->GetPhysicsWorld() : nullptr;
    iCharacterBody* pChar = gpBase->mpPlayer->GetCharacterBody();
    iPhysicsBody* pPlayerBody = pChar ? pChar->GetCurrentBody() : nullptr;
    if (pPhysics == nullptr || pPlayerBody == nullptr)
    {
        // No player to stay clear of: the bodies collide with characters again at once.
        for (size_t i = 0; i < mvBodies.size() && i < mvDefaultBodySettings.size(); ++i)
            if (mvDefaultBodySettings[i].mbCollideCharacter)
                mvBodies[i]->SetCollideCharacter(true);
        mbCheckOutsidePlayer = false;
        return;
    }

    bool bAllOut = true;
    for (size_t i = 0; i < mvBodies.size() && i < mvDefaultBodySettings.size(); ++i)
    {
        iPhysicsBody* pBody = mvBodies[i];
        // Skips bodies that are already restored and those that did not collide with characters
        // when loaded.
        if (pBody->GetCollideCharacter() || !mvDefaultBodySettings[i].mbCollideCharacter)
            continue;
        cCollideData collideData;
        // One contact is enough, since only overlap or no overlap is asked.
        collideData.SetMaxSize(1);
        if (!pPhysics->CheckShapeCollision(pBody->GetShape(), pBody->GetLocalMatrix(),
                                           pPlayerBody->GetShape(), pPlayerBody->GetLocalMatrix(),
                                           collideData, 1, false))
        {
            // A body is restored as soon as it is clear itself, even while others still overlap.
            // The watch ends only on a pass where none does.
            pBody->SetCollideCharacter(true);
            continue;
        }
        // Still inside the player: nudge it out, mostly sideways.
        bAllOut = false;
        cVector3f vDir = pBody->GetLocalPosition() - pPlayerBody->GetLocalPosition();
        // An offset of (1, 2, 0) becomes (1, 0.2, 0), so a body above the player is pushed aside
        // rather than lifted.
        vDir.y *= 0.1f;
        if (vDir.Length() > 1e-8f)
            vDir.Normalize();
        // Only the speed along the push line counts. At 0.5 or more no impulse is added, which
        // keeps the pushes from piling up step after step.
        const cVector3f vAlong = vDir * cMath::Vector3Dot(pBody->GetLinearVelocity(), vDir);
        if (vAlong.Length() < 0.5f)
            pBody->AddImpulse(vDir * 0.5f);
    }
    if (bAllOut)
        mbCheckOutsidePlayer = false;
}

void iKazProp::ResetProperties()
{
    for (size_t i = 0; i < mvBodies.size(); ++i)
    {
        // Places the body by its own offset inside the prop's load transform. A body without extra
        // data goes to the load transform itself.
        const cMatrixf mtxLocal = i < mvBodyExtraData.size()
                                      ? mvBodyExtraData[i].m_mtxLocalTransform
                                      : cMatrixf::Identity;
        mvBodies[i]->SetMatrix(cMath::MatrixMul(m_mtxOnLoadTransform, mtxLocal));
        mvBodies[i]->SetLinearVelocity(cVector3f(0, 0, 0));
        mvBodies[i]->SetAngularVelocity(cVector3f(0, 0, 0));
    }
    mbMoving = false;
    mbMovingAngular = false;
    mbMovingLinear = false;
    mfMoveAngularSpeed = 0;
    // A loop sound left playing here would have no owner any more and never stop.
    EndMoveLoopSound();
    mfMoveSoundVolume = 0;
    // Written directly, so OnHealthChange does not run. Kinds bring their own state back in
    // OnResetProperties.
    mfHealth = 100;
    OnResetProperties();
}

//------------------------------------------------------------------

void iKazProp::AddAndAttachProp(const tString& asName, const tString& asFileName,
                                const cMatrixf& a_mtxOffset)
{
    if (GetMainBody() == nullptr || mpMap == nullptr)
    {
        Error("Could not attach prop %s to %s because it does not have a main body!\n",
              msName.c_str(), asFileName.c_str());
        return;
    }
    // Cleared first so that a failed creation reads back as null instead of as some earlier
    // entity.
    mpMap->SetLatestEntity(nullptr);
    mpMap->CreateEntity(asName, asFileName, cMatrixf::Identity, cVector3f(1, 1, 1));
    iKazEntity* pEntity = mpMap->GetLatestEntity();
    // The type test is what makes the cast below valid. The name test rejects an entity other than
    // the one just asked for.
    if (pEntity == nullptr || pEntity->GetEntityType() != eKazEntityType_Prop ||
        pEntity->GetName() != asName)
    {
        Error("Could not create attach entity '%s' for prop '%s'\n", asFileName.c_str(),
              msName.c_str());
        return;
    }
    iKazProp* pProp = static_cast<iKazProp*>(pEntity);
    pProp->SetIsSaved(false);
    // The attached bodies are only carried along by matrix, so they get no mass and no collision
    // that could push the main body or the player.
    for (iPhysicsBody* pBody : pProp->mvBodies)
    {
        pBody->SetMass(0);
        pBody->SetCollide(false);
        pBody->SetCollideCharacter(false);
        pBody->SetActive(false);
    }
    cKazProp_AttachedProp* pAttached = new cKazProp_AttachedProp();
    pAttached->msFileName = asFileName;
    pAttached->msName = asName;
    pAttached->m_mtxOffset = a_mtxOffset;
    pAttached->mpProp = pProp;
    mlstAttachedProps.push_back(pAttached);
    // Forced, so the prop is in place at once even if the main body is not enabled.
    UpdateAttachedProps(0, true);
}

bool iKazProp::DestroyAttachedProp(const tString& asName)
{
    for (auto it = mlstAttachedProps.begin(); it != mlstAttachedProps.end(); ++it)
    {
        cKazProp_AttachedProp* pAttached = *it;
        if (pAttached->msName != asName)
            continue;
        if (mpMap && pAttached->mpProp && mpMap->EntityExists(pAttached->mpProp))
            mpMap->DestroyEntity(pAttached->mpProp);
        delete pAttached;
        mlstAttachedProps.erase(it);
        // Returning right away matters, as erase has invalidated the iterator. Only the first
        // record with the name goes.
        return true;
    }
    return false;
}

void iKazProp::UpdateAttachedProps(float, bool abForce)
{
    if (mlstAttachedProps.empty())
        return;
    iPhysicsBody* pMain = GetMainBody();
    // While the main body is not enabled its followers keep their last place, unless the caller
    // forces a pass.
    if (pMain == nullptr || (!abForce && !pMain->GetEnabled()))
        return;
    for (cKazProp_AttachedProp* pAttached : mlstAttachedProps)
    {
        iKazProp* pProp = pAttached->mpProp;
        if (pProp == nullptr || pProp->mvBodies.empty())
            continue;
        const cMatrixf mtxInEntity = pProp->mvBodyExtraData.empty()
                                         ? cMatrixf::Identity
                                         : pProp->mvBodyExtraData[0].m_mtxLocalTransform;
        // Chains main body, offset and the body's own place in its entity. Without rotations, a
        // main body at (10, 0, 0), an offset of (0, 1, 0) and a local place of (0, 0, 2) give (10,
        // 1, 2). Only the first body is moved.
        pProp->mvBodies[0]->SetMatrix(cMath::MatrixMul(
            pMain->GetLocalMatrix(), cMath::MatrixMul(pAttached->m_mtxOffset, mtxInEntity)));
    }
}
