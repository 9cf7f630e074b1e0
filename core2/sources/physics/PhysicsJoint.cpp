/*
 * Holds what joints share: the link between a parent and a child body, movement and limit sounds,
 * breakage, and the controllers that drive the joint. OnPhysicsUpdate carries the pivot and pin
 * along with the parent and runs the movement sound from the relative speed. The limit handlers
 * act once per arrival, guarded by mbHasCollided, which OnNoLimit clears when the joint has moved
 * away. Requests to stop the child go through its force-sleep flag, which the body serves after
 * the step. Either body may be null.
 */
#include "physics/PhysicsJoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsController.h"
#include "physics/PhysicsWorld.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cJointLimitEffect::cJointLimitEffect() {}

    // LimitEffect plays this sound for hits from the minimum speed upwards, and its volume is full
    // at the maximum.
    VYR_SERIALIZE_BEGIN_ROOT(cJointLimitEffect)
    VYR_SERIALIZE_VAR(msSound, eSerializeType_String)
    VYR_SERIALIZE_VAR(mfMinSpeed, eSerializeType_Float32)
    VYR_SERIALIZE_VAR(mfMaxSpeed, eSerializeType_Float32)
    VYR_SERIALIZE_END(cJointLimitEffect)

    //------------------------------------------------------------------

    iPhysicsJoint::iPhysicsJoint(const tString& asName, iPhysicsBody* apParentBody,
                                 iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                                 const cVector3f& avPivotPoint, const cVector3f& avPinDir)
        : msName(asName), mpParentBody(apParentBody), mpChildBody(apChildBody), mpWorld(apWorld),
          m_mtxParentBodySetup(cMatrixf::Identity), m_mtxChildBodySetup(cMatrixf::Identity),
          mvPinDir(avPinDir), mvPivotPoint(avPivotPoint), mvStartPivotPoint(avPivotPoint),
          mvStartPinDir(avPinDir), mvLocalPivot(avPivotPoint), mvLocalPin(avPinDir),
          m_mtxPrevChild(cMatrixf::Identity), m_mtxPrevParent(cMatrixf::Identity)
    {
        if (mpParentBody != nullptr)
        {
            // Registering with both bodies is what lets either one take the joint down with it in
            // Destroy.
            mpParentBody->AddJoint(this);
            m_mtxParentBodySetup = mpParentBody->GetLocalMatrix();

            // Pivot and pin are kept in the parent's space so that they can follow it later. The
            // pin is a direction, so only the rotation applies to it. Without a parent both stay
            // in world space as given.
            const cMatrixf mtxInvParent = cMath::MatrixInverse(m_mtxParentBodySetup);
            mvLocalPivot = cMath::MatrixMul(mtxInvParent, avPivotPoint);
            mvLocalPin = cMath::MatrixMul(mtxInvParent.GetRotation(), avPinDir);
        }
        if (mpChildBody != nullptr)
        {
            mpChildBody->AddJoint(this);
            m_mtxChildBodySetup = mpChildBody->GetLocalMatrix();
        }
    }

    iPhysicsJoint::~iPhysicsJoint()
    {
        // The joint owns the callback only when mbAutoDeleteCallback is set; otherwise it just
        // forgets it.
        if (mbAutoDeleteCallback)
            delete mpCallback;
        mpCallback = nullptr;

        // Copied out first: destroying a controller must not disturb the walk.
        std::vector<iPhysicsController*> vControllers;
        for (auto& entry : m_mapControllers)
            vControllers.push_back(entry.second);
        m_mapControllers.clear();
        for (iPhysicsController* pController : vControllers)
        {
            if (mpWorld != nullptr)
                mpWorld->DestroyController(pController);
            else
                delete pController;
        }

        // A body that is being destroyed has already cleared its pointer here through RemoveBody,
        // so only surviving bodies are asked to drop the joint.
        if (mpChildBody != nullptr)
            mpChildBody->RemoveJoint(this);
        if (mpParentBody != nullptr)
            mpParentBody->RemoveJoint(this);

        cWorld* pWorld = mpWorld != nullptr ? mpWorld->GetWorld() : nullptr;
        if (cSoundEntity* pSound = mSound.Alive(pWorld))
            pWorld->DestroySoundEntity(pSound);
    }

    // Both ends are tested separately because the same body may be parent and child.
    void iPhysicsJoint::RemoveBody(iPhysicsBody* apBody)
    {
        if (apBody == nullptr)
            return;
        if (mpParentBody == apBody)
            mpParentBody = nullptr;
        if (mpChildBody == apBody)
            mpChildBody = nullptr;
    }

    void iPhysicsJoint::SetSound(cSoundEntity* apSound)
    {
        mSound.Set(apSound);
    }

    //------------------------------------------------------------------

    bool iPhysicsJoint::OnPhysicsUpdate()
    {
        // False means there is nothing left to update: the child is gone, or both bodies rest and
        // no sound is playing. A playing sound keeps the updates coming until it has been faded
        // out below.
        if (mpChildBody == nullptr)
            return false;
        const bool bParentAsleep = mpParentBody == nullptr || mpParentBody->GetEnabled() == false;
        if (bParentAsleep && mpChildBody->GetEnabled() == false && mSound.Get() == nullptr)
            return false;

        // Done before the sound code and its early returns, so pivot and pin stay current for
        // silent joints too. A joint without a parent keeps its starting values.
        if (mpParentBody != nullptr)
        {
            const cMatrixf& mtxParent = mpParentBody->GetLocalMatrix();
            mvPivotPoint = cMath::MatrixMul(mtxParent, mvLocalPivot);
            mvPinDir = cMath::MatrixMul(mtxParent.GetRotation(), mvLocalPin);
        }

        cWorld* pWorld = mpWorld != nullptr ? mpWorld->GetWorld() : nullptr;
        if (pWorld == nullptr || msMoveSound.empty())
            return true;
        cSound* pSound = pWorld->GetSound();
        if (pSound == nullptr || pSound->GetSoundHandler() == nullptr ||
            pSound->GetSoundHandler()->GetPreUpdate())
            return true;

        // The speed is relative to the parent. A child and parent both moving at (2, 0, 0) give 0,
        // so a joint carried along on a moving parent makes no sound.
        cVector3f vVel = mMoveSpeedType == ePhysicsJointSpeed_Angular
                             ? mpChildBody->GetAngularVelocity()
                             : mpChildBody->GetLinearVelocity();
        if (mpParentBody != nullptr)
            vVel -= mMoveSpeedType == ePhysicsJointSpeed_Angular
                        ? mpParentBody->GetAngularVelocity()
                        : mpParentBody->GetLinearVelocity();

        // A body the kit left where it was reports no speed, whatever its velocity says.
        const cMatrixf& mtxChild = mpChildBody->GetLocalMatrix();
        bool bStill = mtxChild == m_mtxPrevChild;
        if (mpParentBody != nullptr)
        {
            bStill = bStill && mpParentBody->GetLocalMatrix() == m_mtxPrevParent;
            m_mtxPrevParent = mpParentBody->GetLocalMatrix();
        }
        // Stored only after the comparison; storing first would make the child look still on each
        // update.
        m_mtxPrevChild = mtxChild;
        const float fSpeed = bStill ? 0.0f : vVel.Length();

        // The entity may have ended since the last update. Dropping the reference here makes the
        // unchecked uses below valid and allows a new sound to start.
        if (mSound.Alive(pWorld) == nullptr)
            SetSound(nullptr);

        if (mSound.Get() != nullptr)
        {
            // The stop speed lies below the start speed so that the sound does not flicker around
            // one threshold. With a minimum of 0.5 it starts above 0.5 and fades at 0.3 or less;
            // with 0.2 the floor of 0.1 applies.
            if (fSpeed <= std::max(mfMinMoveSpeed - 0.2f, 0.1f))
            {
                mSound.Get()->FadeOut(4.3f);
                // The fading entity is released at once, so renewed movement starts a new one.
                SetSound(nullptr);
            }
            else
            {
                cSoundEntry* pEntry = mSound.Get()->GetSoundEntry(eSoundEntityType_Main, true);
                if (pEntry != nullptr)
                {
                    float fFreq = 1, fVol = 1;
                    CalcSoundFreq(fSpeed, &fFreq, &fVol);
                    pEntry->SetSpeedMul(fFreq);
                    pEntry->SetVolumeMul(fVol);
                }
                mSound.Get()->SetPosition(mvPivotPoint);
            }
            return true;
        }

        if (fSpeed > mfMinMoveSpeed)
        {
            // Starts on the fourth update in a row above the speed, so a jolt stays silent.
            if (mlSpeedCount > 2)
            {
                mlSpeedCount = 0;
                cSoundEntity* pEntity = pWorld->CreateSoundEntity("MoveSound", msMoveSound, true);
                if (pEntity != nullptr)
                {
                    SetSound(pEntity);
                    pEntity->SetSaved(false);
                    pEntity->FadeIn(3.3f);
                    pEntity->SetPosition(mvPivotPoint);
                }
            }
            else
            {
                ++mlSpeedCount;
            }
        }
        else
        {
            // One slow update restarts the count, so only an unbroken run of fast ones starts the
            // sound.
            mlSpeedCount = 0;
        }
        return true;
    }

    // Maps speed to pitch and volume in two linear pieces that meet at the middle speed, where
    // pitch is 1. With middle speed 1, top speed 3, top pitch 1.5 and volumes 0.5 and 1, a speed
    // of 2 gives fT 0.5, pitch 1.25 and volume 0.75. Beyond either end the end values hold. Either
    // output pointer may be null.
    void iPhysicsJoint::CalcSoundFreq(float afSpeed, float* apFreq, float* apVol)
    {
        const float fSpeed = std::fabs(afSpeed);
        float fFreq = 1, fVol = mfMiddleMoveVolume;
        if (fSpeed >= mfMiddleMoveSpeed)
        {
            if (fSpeed >= mfMaxMoveFreqSpeed)
            {
                fFreq = mfMaxMoveFreq;
                fVol = mfMaxMoveVolume;
            }
            else
            {
                // The divisor is above zero here: the speed is at least the middle speed and below
                // the top one, so the two differ. The lower half is protected in the same way.
                const float fT =
                    (fSpeed - mfMiddleMoveSpeed) / (mfMaxMoveFreqSpeed - mfMiddleMoveSpeed);
                fFreq = mfMaxMoveFreq * fT + (1 - fT);
                fVol = (1 - fT) * mfMiddleMoveVolume + fT * mfMaxMoveVolume;
            }
        }
        else
        {
            if (fSpeed <= mfMinMoveFreqSpeed)
            {
                fFreq = mfMinMoveFreq;
                fVol = mfMinMoveVolume;
            }
            else
            {
                const float fT =
                    (mfMiddleMoveSpeed - fSpeed) / (mfMiddleMoveSpeed - mfMinMoveFreqSpeed);
                fFreq = mfMinMoveFreq * fT + (1 - fT);
                fVol = (1 - fT) * mfMiddleMoveVolume + fT * mfMinMoveVolume;
            }
        }
        if (apFreq != nullptr)
            *apFreq = fFreq;
        if (apVol != nullptr)
            *apVol = fVol;
    }

    //------------------------------------------------------------------

    void iPhysicsJoint::OnMinLimit()
    {
        // Acts on arrival only; staying at the limit repeats nothing until OnNoLimit clears the
        // flag.
        if (mbHasCollided == false)
        {
            if (mpCallback != nullptr)
                mpCallback->OnMinLimit(this);
            // Tested again because the callback may itself have led to the limit being handled, in
            // which case the controllers have already had their turn.
            if (mbHasCollided == false)
                HandOverControllers(ePhysicsControllerEnd_OnMin);
        }
        // Comes last because it sets mbHasCollided, which would block the callback and the
        // hand-over above.
        LimitEffect(&mMinLimit);
    }

    void iPhysicsJoint::OnMaxLimit()
    {
        if (mbHasCollided == false)
        {
            if (mpCallback != nullptr)
                mpCallback->OnMaxLimit(this);
            if (mbHasCollided == false)
                HandOverControllers(ePhysicsControllerEnd_OnMax);
        }
        LimitEffect(&mMaxLimit);
    }

    // A joint resting against its limit jitters, so it must move a margin away before the next
    // arrival counts. With a maximum of 1.5, a value of 1.4995 still counts as at the limit, while
    // 1.498 clears the flag.
    void iPhysicsJoint::OnNoLimit(float afValue, float afMin, float afMax)
    {
        // Radians for hinges, metres for sliders and screws.
        const float kLeaveMargin = 0.001f;
        const bool bNearMax = afValue <= afMax && afValue > afMax - kLeaveMargin;
        const bool bNearMin = afValue >= afMin && afValue < afMin + kLeaveMargin;
        if (bNearMax || bNearMin)
            return;
        mbHasCollided = false;
    }

    void iPhysicsJoint::HandOverControllers(ePhysicsControllerEnd aEnd)
    {
        // The ending ones are picked first: a controller switched on here waits for the next
        // arrival, instead of ending in the same pass and skipping down the chain.
        std::vector<iPhysicsController*> vEnding;
        for (auto& entry : m_mapControllers)
        {
            if (entry.second->IsActive() && entry.second->GetEndType() == aEnd)
                vEnding.push_back(entry.second);
        }
        for (iPhysicsController* pController : vEnding)
        {
            // The finished controller goes off even if its successor is missing; then the warning
            // is logged and nothing replaces it.
            pController->SetActive(false);
            iPhysicsController* pNext = GetController(pController->GetNextController());
            if (pNext != nullptr)
                pNext->SetActive(true);
            else
                Warning("Controller '%s' does not exist in joint '%s'\n",
                        pController->GetNextController().c_str(), msName.c_str());
        }
    }

    // Stops the child when the step's previous value lay strictly past a sticky limit, for example
    // 1.52 with a maximum of 1.5. It applies only if the parent is absent or has mass zero, since
    // zeroing the child's velocity would not hold it to a parent that moves freely.
    void iPhysicsJoint::StickyStop(float afPrevious, float afMin, float afMax)
    {
        if (mpChildBody == nullptr)
            return;
        if (mpParentBody != nullptr && mpParentBody->GetMass() != 0)
            return;
        // Through the force-sleep request, after the step: velocities written from inside the
        // kit's step would be overwritten by its solver.
        if ((mbStickyMaxLimit && afPrevious > afMax) || (mbStickyMinLimit && afPrevious < afMin))
            mpChildBody->SetForceSleepRequest(true);
    }

    // Plays the hit sound on the first contact and marks the limit as reached. The mark is set
    // even when there is no world or sound, because the handlers and OnNoLimit depend on it.
    void iPhysicsJoint::LimitEffect(cJointLimitEffect* apEffect)
    {
        cWorld* pWorld = mpWorld != nullptr ? mpWorld->GetWorld() : nullptr;
        if (pWorld != nullptr && apEffect->msSound.empty() == false && mpChildBody != nullptr)
        {
            cVector3f vVel = mpChildBody->GetLinearVelocity();
            if (mpParentBody != nullptr)
                vVel -= mpParentBody->GetLinearVelocity();
            // Capped at the maximum so that the volume cannot exceed 1. With speeds 1 to 5, a hit
            // at 3 gives (3 - 1) / 4 = 0.5, and a hit at 9 counts as 5 and gives 1.
            const float fSpeed = std::min(vVel.Length(), apEffect->mfMaxSpeed);

            if (fSpeed >= apEffect->mfMinSpeed && mbHasCollided == false)
            {
                cSoundEntity* pEntity =
                    pWorld->CreateSoundEntity("LimitSound", apEffect->msSound, true);
                if (pEntity != nullptr)
                {
                    // Equal speeds leave no range to grow over: any hit that sounds is full.
                    const float fRange = apEffect->mfMaxSpeed - apEffect->mfMinSpeed;
                    const float fVolume =
                        fRange > 0 ? (fSpeed - apEffect->mfMinSpeed) / fRange : 1.0f;
                    pEntity->SetSaved(false);
                    pEntity->SetVolume(fVolume);
                    pEntity->SetPosition(mpChildBody->GetLocalPosition());
                }
            }
        }
        mbHasCollided = true;
    }

    // Puts the child to rest after it has stayed close to either limit for a number of checks in a
    // row. With mlLimitAutoSleepNumSteps at 3, the first three checks only count and the fourth
    // makes the request, as does each later one while it stays there. Leaving the range starts the
    // count over.
    void iPhysicsJoint::CheckLimitAutoSleep(iPhysicsJoint* apJoint, float afMin, float afMax,
                                            float afValue)
    {
        if (apJoint->mbLimitAutoSleep == false)
            return;
        const float fDist = apJoint->mfLimitAutoSleepDist;
        if (std::fabs(afMax - afValue) < fDist || std::fabs(afValue - afMin) < fDist)
        {
            if (apJoint->mlLimitStepCount < apJoint->mlLimitAutoSleepNumSteps)
                ++apJoint->mlLimitStepCount;
            else if (apJoint->mpChildBody != nullptr)
                apJoint->mpChildBody->SetForceSleepRequest(true);
        }
        else
        {
            apJoint->mlLimitStepCount = 0;
        }
    }

    //------------------------------------------------------------------

    bool iPhysicsJoint::CheckBreakage()
    {
        if (mbBreakable == false)
            return false;
        const float fForce = GetForceSize();
        // A force equal to the break force is enough. Once mbBroken is set the force no longer
        // matters, which is how Break gets its result through here.
        if (fForce < mfBreakForce && mbBroken == false)
            return false;

        mbBroken = true;
        cWorld* pWorld = mpWorld != nullptr ? mpWorld->GetWorld() : nullptr;
        if (pWorld != nullptr && msBreakSound.empty() == false)
        {
            cSoundEntity* pEntity = pWorld->CreateSoundEntity("BreakSound", msBreakSound, true);
            if (pEntity != nullptr)
            {
                pEntity->SetSaved(false);
                pEntity->SetPosition(mvPivotPoint);
            }
        }
        return true;
    }

    // Only marks the joint; the sound and the true result come from the next CheckBreakage.
    // mbBreakable has to be set too, or that check would return before looking at mbBroken.
    void iPhysicsJoint::Break()
    {
        mbBroken = true;
        mbBreakable = true;
    }

    //------------------------------------------------------------------

    void iPhysicsJoint::AddController(iPhysicsController* apController)
    {
        if (apController == nullptr)
            return;
        // Names are unique within a joint. A second controller with a taken name is left out,
        // without body or joint being set, and the destructor will not destroy it.
        if (m_mapControllers
                .insert(tPhysicsControllerMap::value_type(apController->GetName(), apController))
                .second == false)
            return;
        // Controllers act on the child body, never on the parent.
        apController->SetBody(mpChildBody);
        apController->SetJoint(this);
    }

    iPhysicsController* iPhysicsJoint::GetController(const tString& asName)
    {
        tPhysicsControllerMapIt it = m_mapControllers.find(asName);
        return it != m_mapControllers.end() ? it->second : nullptr;
    }

    // Searches by pointer, so another controller that has the same name is not removed by mistake.
    // The controller is only unlisted, not deleted.
    void iPhysicsJoint::RemoveController(iPhysicsController* apController)
    {
        for (tPhysicsControllerMapIt it = m_mapControllers.begin(); it != m_mapControllers.end();
             ++it)
        {
            if (it->second == apController)
            {
                m_mapControllers.erase(it);
                // Leaving at once matters, as the erased iterator cannot be advanced.
                return;
            }
        }
    }

    // Makes the named controller the only active one. An unknown name returns false and leaves the
    // current ones running. If the chosen one was active already, SetActive ignores the call and
    // its PID state survives.
    bool iPhysicsJoint::ChangeController(const tString& asName)
    {
        iPhysicsController* pNew = GetController(asName);
        if (pNew == nullptr)
            return false;
        for (auto& entry : m_mapControllers)
            entry.second->SetActive(entry.second == pNew);
        return true;
    }

    // Pausing is separate from being active, so the same controllers carry on when the pause ends.
    void iPhysicsJoint::SetAllControllersPaused(bool abX)
    {
        for (auto& entry : m_mapControllers)
            entry.second->SetPaused(abX);
    }

    cPhysicsControllerIterator iPhysicsJoint::GetControllerIterator()
    {
        // The iterator receives a pointer to the joint's own map, not a copy of it.
        return cPhysicsControllerIterator(&m_mapControllers);
    }
} // namespace vyr
