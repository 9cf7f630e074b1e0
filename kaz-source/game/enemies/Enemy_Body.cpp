// iKazEnemy: the enemy's body from step to step: speed limits, animations with their fades and
// messages, ambient sounds by alert level, its own sounds, a closed door in its way, and the mesh
// kept on uneven ground.
#include "enemies/Enemy.h"

#include <cmath>

#include "enemies/EnemyMover.h"
#include "enemies/EnemyPathfinder.h"
#include "core/KazBase.h"
#include "map/MapHandler.h"
#include "map/MapHelper.h"
#include "map/Map.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "props/Prop.h"
#include "scene/AnimationState.h"
#include "scene/MeshEntity.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // Finds the nearest body on the ray that characters collide with, leaving out character bodies
    // and the enemy's own. mfDist means something only once mbHit is set.
    class cGroundRay final : public iPhysicsRayCallback
    {
    public:
        explicit cGroundRay(iCharacterBody* apSelf) : mpSelf(apSelf) {}
        bool BeforeIntersect(iPhysicsBody* apBody) override
        {
            return apBody->GetCollideCharacter() && !apBody->IsCharacter() &&
                   apBody->GetCharacterBody() != mpSelf;
        }
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override
        {
            // The filter is applied again here, so the result does not depend on BeforeIntersect
            // having been asked first. The distance test below then allows hits to arrive in any
            // order.
            if (!BeforeIntersect(apBody))
                return true;
            if (!mbHit || apParams->mfDist < mfDist)
                mfDist = apParams->mfDist;
            mbHit = true;
            return true;
        }
        iCharacterBody* mpSelf;
        bool mbHit = false;
        float mfDist = 0;
    };
} // namespace

// Copies one row of the speed tables into the current values. The body feels the change only when
// UpdateCharBody next writes them; an invalid speed keeps the old ones.
void iKazEnemy::SetMoveSpeed(eKazEnemyMoveSpeed aSpeed)
{
    if (aSpeed < 0 || aSpeed >= eKazEnemyMoveSpeed_LastEnum)
        return;
    mfForwardSpeed = mfMoveForwardSpeed[aSpeed];
    mfBackwardSpeed = mfMoveBackwardSpeed[aSpeed];
    mfForwardAcc = mfMoveForwardAcc[aSpeed];
    mfForwardDeacc = mfMoveForwardDeacc[aSpeed];
}

void iKazEnemy::UpdateCharBody(float afTimeStep)
{
    if (mpCharBody == nullptr || mpMover == nullptr)
        return;
    // The mover's multiplier scales the two speed limits but not the accelerations, so a slowed
    // enemy has a lower top speed yet gets there at the usual rate.
    const float fMul = mpMover->CalculateSpeedMul(afTimeStep);
    mpCharBody->SetMaxPositiveMoveSpeed(eCharDir_Forward, fMul * mfForwardSpeed);
    mpCharBody->SetMaxNegativeMoveSpeed(eCharDir_Forward, fMul * mfBackwardSpeed);
    mpCharBody->SetMoveAcc(eCharDir_Forward, mfForwardAcc);
    mpCharBody->SetMoveDeacc(eCharDir_Forward, mfForwardDeacc);
}

void iKazEnemy::PlayAnim(const tString& asName, bool abLoop, float afFadeTime,
                         bool abSpeedDependant, float afSpeedMul, bool abSyncRelativeTime,
                         bool abOverrideMoveState, bool abUseMoveAnimWhenOver)
{
    if (!mbUsesAnimations || mpMeshEntity == nullptr)
        return;
    // Asking again for a clip that is still running changes nothing, so callers may repeat the
    // call each step without restarting it. The other arguments are ignored then, even if they
    // differ.
    if (mpCurrentAnimation && mpCurrentAnimation->GetName() == asName &&
        mpCurrentAnimation->IsActive() && !mpCurrentAnimation->IsOver())
        return;

    cAnimationState* pAnim = mpMeshEntity->GetAnimationStateFromName(asName);
    if (pAnim == nullptr)
    {
        Warning("Animation '%s' does not exist!\n", asName.c_str());
        return;
    }

    pAnim->SetActive(true);
    if (mpCurrentAnimation && mpCurrentAnimation != pAnim)
    {
        mpCurrentAnimation->FadeOut(afFadeTime);
        // A clip still fading from an earlier change keeps its present weight and fades in from
        // there; setting it to 0 would make the pose jump.
        if (!pAnim->IsFading())
            pAnim->SetWeight(0);
        pAnim->FadeIn(afFadeTime);
    }
    else
    {
        // With no other clip to blend from, the animation gets full weight at once and afFadeTime
        // is not used.
        pAnim->SetWeight(1);
    }

    pAnim->SetLoop(abLoop);
    // Has to run before mpCurrentAnimation is replaced, since it reads the old clip's position.
    // With syncing, a clip left a quarter through makes the new one start a quarter through its
    // own length.
    if (abSyncRelativeTime && mpCurrentAnimation)
        pAnim->SetRelativeTimePosition(mpCurrentAnimation->GetRelativeTimePosition());
    else
        pAnim->SetTimePosition(0);

    mpCurrentAnimation = pAnim;
    mbAnimationIsSpeedDependant = abSpeedDependant;
    mfAnimationSpeedMul = afSpeedMul;
    mbUseMoveAnimWhenCurrentIsOver = abUseMoveAnimWhenOver;
    // UpdateAnimation works only while this flag is set, so a clip played without the override
    // sends neither the special event nor the over message.
    if (mpMover)
        mpMover->mbOverideMoveState = abOverrideMoveState;
}

void iKazEnemy::FadeOutCurrentAnim(float afFadeTime)
{
    if (mpCurrentAnimation == nullptr || mpCurrentAnimation->IsLooping())
        return;
    mpCurrentAnimation->FadeOut(afFadeTime);
    // Cleared before the move animations take over, so that a following PlayAnim finds no old clip
    // and does not fade it a second time. Looping clips never get here.
    mpCurrentAnimation = nullptr;
    if (mbUseMoveAnimWhenCurrentIsOver && mpMover)
        mpMover->UseMoveStateAnimations();
}

// Turns a fraction of the current clip into seconds: 0.5 of a 3 second clip is 1.5. Without a clip
// the result is 0.
float iKazEnemy::ConvertAnimToAbsoluteTime(float afRelativeTime)
{
    return mpCurrentAnimation ? afRelativeTime * mpCurrentAnimation->GetLength() : 0;
}

void iKazEnemy::UpdateAnimation(float afTimeStep)
{
    if (!mbUsesAnimations || mpMover == nullptr || !mpMover->mbOverideMoveState ||
        mpCurrentAnimation == nullptr)
        return;
    // Kept in a local because the calls below can replace mpCurrentAnimation; the rest of the step
    // still deals with the clip it began with.
    cAnimationState* pAnim = mpCurrentAnimation;
    const float fEvent = pAnim->GetSpecialEventTime();
    // The range includes its start but not its end, so an event is not sent twice by neighbouring
    // steps. An event at 0.5 is not sent by the step from 0.48 to 0.5, but by the one from 0.5 to
    // 0.52.
    if (fEvent >= pAnim->GetPreviousTimePosition() && fEvent < pAnim->GetTimePosition())
        SendMessage(eKazEnemyMessage_AnimationSpecialEvent, 0, false);

    if (pAnim->IsOver())
    {
        // The move animations come back before the message goes out. In the other order they could
        // replace a clip that a handler starts in answer to AnimationOver.
        if (mbUseMoveAnimWhenCurrentIsOver)
            mpMover->UseMoveStateAnimations();
        SendMessage(eKazEnemyMessage_AnimationOver, 0, false);
    }

    if (mbAnimationIsSpeedDependant && mpCharBody && afTimeStep > 0)
        pAnim->SetSpeed(mpCharBody->GetVelocity(afTimeStep).Length() * mfMoveSpeedAnimMul);
}

//------------------------------------------------------------------
// Sounds

void iKazEnemy::ChangeSoundState(eKazEnemySoundState aState)
{
    // Setting the same state again must not cut off the sound or draw a new waiting time, so it
    // returns early.
    if (aState == mlSoundState || aState < 0 || aState >= eKazEnemySoundState_LastEnum)
        return;
    mlSoundState = aState;
    if (cSoundEntity* pSound = mAmbientSound.Alive(mpWorld))
        pSound->FadeOut(1.0f / 3.0f);
    mAmbientSound.Reset();
    // A new state waits a random time from its own range before its first sound.
    mfAmbientSoundCount = cMath::RandRectf(mfAmbientMinTime[aState], mfAmbientMaxTime[aState]);
}

void iKazEnemy::UpdateSoundState(float afTimeStep)
{
    if (mlSoundState <= eKazEnemySoundState_None || mlSoundState >= eKazEnemySoundState_LastEnum ||
        msAmbientSound[mlSoundState].empty())
        return;
    // The wait runs down only while no sound is alive, so the time drawn when a sound starts is
    // the silence after its end. It is drawn even if PlaySound returns null, which spaces out the
    // next try.
    if (mAmbientSound.Get())
    {
        if (mAmbientSound.Alive(mpWorld))
            return;
        mAmbientSound.Reset();
    }
    if (mfAmbientSoundCount > 0)
    {
        mfAmbientSoundCount -= afTimeStep;
        return;
    }
    mAmbientSound.Set(PlaySound(msAmbientSound[mlSoundState]));
    mfAmbientSoundCount =
        cMath::RandRectf(mfAmbientMinTime[mlSoundState], mfAmbientMaxTime[mlSoundState]);
}

// Returns null for an empty name, so records without a sound can be passed as they are. The sound
// becomes a child of the mesh and moves with the enemy.
cSoundEntity* iKazEnemy::PlaySound(const tString& asSoundFile)
{
    if (asSoundFile.empty() || mpWorld == nullptr)
        return nullptr;
    cSoundEntity* pSound = mpWorld->CreateSoundEntity("EnemySound", asSoundFile, true);
    if (pSound && mpMeshEntity)
        mpMeshEntity->AddChild(pSound);
    return pSound;
}

//------------------------------------------------------------------
// Doors

void iKazEnemy::UpdateCheckStuckAtDoor(float afTimeStep)
{
    if (mpMover == nullptr || mpCharBody == nullptr || mpMap == nullptr)
        return;
    if (mpMover->mfStuckCounter < 0.1f)
    {
        mbStuckAtDoor = false;
        return;
    }
    mfCheckAtDoorCount -= afTimeStep;
    if (mfCheckAtDoorCount > 0)
        return;
    mfCheckAtDoorCount = 0.1f;
    mlStuckDoorID = -1;

    cVector3f vMoveDir;
    // On a path the wanted direction is towards the next goal, which can differ from where the
    // body faces; otherwise its forward direction has to do.
    if (mpPathfinder && mpPathfinder->IsMoving())
    {
        vMoveDir = mpPathfinder->GetNextGoalPos() - mpCharBody->GetPosition();
        vMoveDir.Normalize();
    }
    else
    {
        vMoveDir = mpCharBody->GetForward();
    }

    iPhysicsBody* pOwnBody = mpCharBody->GetCurrentBody();
    if (pOwnBody == nullptr)
        return;
    cKazEntityIterator it = mpMap->GetEntityIterator();
    while (it.HasNext())
    {
        iKazEntity* pEntity = it.Next();
        if (pEntity->GetEntityType() != eKazEntityType_Prop || pEntity->GetDestroyQueued())
            continue;
        iKazProp* pDoor = static_cast<iKazProp*>(pEntity);
        if (pDoor->GetPropType() != eKazPropType_SwingDoor)
            continue;
        for (int i = 0; i < pDoor->GetBodyNum(); ++i)
        {
            iPhysicsBody* pBody = pDoor->GetBody(i);
            if (pBody == nullptr || pBody->GetMass() == 0 ||
                !cMath::CheckBVIntersection(*pBody->GetBoundingVolume(),
                                            *pOwnBody->GetBoundingVolume()))
                continue;
            cVector3f vToDoor = pBody->GetWorldPosition() - mpCharBody->GetPosition();
            vToDoor.Normalize();
            // A dot product above 0.2 means within about 78 degrees of the wanted direction, so a
            // door brushed sideways or left behind does not count.
            if (cMath::Vector3Dot(vMoveDir, vToDoor) <= 0.2f)
                continue;

            mlStuckDoorID = pDoor->GetID();
            if (mbStuckAtDoor)
                return;
            mbStuckAtDoor = true;
            // The counter must build up to 0.1 again before doors are searched once more, which
            // keeps the message from going out at every check.
            mpMover->mfStuckCounter = 0;
            iPhysicsBody* pMain = pDoor->GetMainBody();
            if (pMain == nullptr)
                pMain = pDoor->GetBody(0);
            SendMessage(eKazEnemyMessage_StuckAtDoor, 0, false,
                        pMain ? pMain->GetWorldPosition() : pBody->GetWorldPosition());
            return;
        }
    }
    // No door blocks the way; mlStuckDoorID is already -1 from the start of the search.
    mbStuckAtDoor = false;
}

//------------------------------------------------------------------
// Ground

void iKazEnemy::UpdateAlignEntityWithGroundRay(float afTimeStep)
{
    if (!mbAlignEntityWithGroundRay || mpCharBody == nullptr || mpWorld == nullptr ||
        mpWorld->GetPhysicsWorld() == nullptr)
        return;
    mfGroundAlignCount -= afTimeStep;
    if (mfGroundAlignCount > 0)
        return;
    mfGroundAlignCount = 0.02f;

    // At yaw 0 forward is -z. The ray starts half the body's x size ahead, so the mesh adapts to
    // ground the enemy is about to step on, and 0.05 above the feet, so ground slightly higher is
    // found too.
    const cVector3f vForward =
        cMath::MatrixMul(cMath::MatrixRotateY(mpCharBody->GetYaw()), cVector3f(0, 0, -1));
    const cVector3f vStart = mpCharBody->GetFeetPosition() + cVector3f(0, 0.05f, 0) +
                             vForward * (0.5f * mpCharBody->GetSize().x);
    float fDist = 0;
    // In the current map the ground is what a character stands on, as the map helper tells it:
    // a small body the characters pass through does not lift the enemy.
    if (gpBase->mpMapHelper && mpMap && gpBase->mpMapHandler &&
        gpBase->mpMapHandler->GetCurrentMap() == mpMap)
    {
        if (!gpBase->mpMapHelper->GetClosestCharCollider(vStart, cVector3f(0, -1, 0), 0.5f, &fDist,
                                                         nullptr, nullptr))
            return;
    }
    else
    {
        cGroundRay ray(mpCharBody);
        mpWorld->GetPhysicsWorld()->CastRay(&ray, vStart, vStart + cVector3f(0, -0.5f, 0), true,
                                            false, false, true);
        if (!ray.mbHit)
            return;
        fDist = ray.mfDist;
    }
    // Taking off the 0.05 start height gives the ground's depth below the feet: a hit at 0.15
    // means 0.1 lower, one at 0.02 means 0.03 higher. When nothing is hit, the last offset stays
    // in use.
    mlstGroundAlignOffsets.push_back(fDist - 0.05f);
    // Averaging the latest samples smooths steps and edges: 0, 0 and 0.03 lower the mesh by only
    // 0.01. mlMaxGroundAlignOffsets has to be at least 1, since the mean divides by the list's
    // size.
    while (static_cast<int>(mlstGroundAlignOffsets.size()) > mlMaxGroundAlignOffsets)
        mlstGroundAlignOffsets.pop_front();
    float fMean = 0;
    for (float fOffset : mlstGroundAlignOffsets)
        fMean += fOffset;
    fMean /= static_cast<float>(mlstGroundAlignOffsets.size());
    // Starts from the unchanged base offset each time, so the corrections do not add up from one
    // sample to the next.
    cMatrixf mtxOffset = m_mtxCharBodyOffset;
    mtxOffset.SetTranslation(m_mtxCharBodyOffset.GetTranslation() - cVector3f(0, fMean, 0));
    mpCharBody->SetEntityOffset(mtxOffset);
}
