/*
 * Runs one playing sound: it fades volume and speed, follows the listener, and works out the
 * channel's volume from distance and blocking. The fade methods only set goals and speeds, which
 * Update then steps towards. Update returns false once the sound is over. Except in the
 * destructor, the channel is used without a null check, so an entry needs one to be updated.
 */
#include "math/Math.h"
#include "sound/LowLevelSound.h"
#include "sound/SoundChannel.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Moves the value by step x speed towards the goal without passing it.
        void StepTowards(float& afValue, float afGoal, float afSpeed, float afTimeStep)
        {
            if (afValue == afGoal)
                return;
            // The speed must already point at the goal. With value 0, goal 1 and speed -1, a step
            // of 0.1 gives -0.1, which is below the goal and so jumps straight to 1.
            afValue += afSpeed * afTimeStep;
            if (afSpeed < 0)
            {
                if (afValue < afGoal)
                    afValue = afGoal;
            }
            else if (afValue > afGoal)
            {
                afValue = afGoal;
            }
        }

        // The speed's sign made to point from the value to the goal.
        float TowardsGoal(float afValue, float afGoal, float afSpeed)
        {
            float fSpeed = std::fabs(afSpeed);
            if (afGoal < afValue)
                return -fSpeed;
            if (afGoal > afValue)
                return fSpeed;
            // Value and goal are equal here, so the sign does not matter: StepTowards returns at
            // once.
            return afSpeed;
        }

        // Blocked sounds fade down over 0.55 s and come back within 0.2 s.
        const float kOcclusionFadeDown = -1.0f / 0.55f;
        const float kOcclusionFadeUp = 5.0f;
    } // namespace

    cSoundEntry::cSoundEntry(const tString& asName, iSoundChannel* apChannel, float afVolume,
                             eSoundEntryType aType, bool ab3D, int alId, cSoundHandler* apHandler)
        : msName(cString::ToLowerCase(asName)), mpChannel(apChannel), mpHandler(apHandler),
          mType(aType), mlId(alId), mb3D(ab3D), mfDefaultVolume(afVolume)
    {
    }

    // The entry owns its channel and stops it before deleting it.
    cSoundEntry::~cSoundEntry()
    {
        if (mpChannel)
        {
            mpChannel->Stop();
            delete mpChannel;
        }
    }

    void cSoundEntry::UpdateVolumeMulFade(float afTimeStep)
    {
        StepTowards(mfVolumeMul, mfVolumeMulGoal, mfVolumeFadeSpeed, afTimeStep);
        // The flag is needed because a volume near zero is not by itself a reason to stop: a
        // fade-in starts there too.
        if (mbStopAfterFadeOut && std::fabs(mfVolumeMul) < 0.001f)
        {
            mpChannel->Stop();
            mbStopAfterFadeOut = false;
        }
    }

    void cSoundEntry::UpdateSpeedMulFade(float afTimeStep)
    {
        StepTowards(mfSpeedMul, mfSpeedMulGoal, mfSpeedFadeSpeed, afTimeStep);
    }

    bool cSoundEntry::Update(float afTimeStep)
    {
        UpdateVolumeMulFade(afTimeStep);
        UpdateSpeedMulFade(afTimeStep);

        float fSpeed = mfDefaultSpeed * mfSpeedMul * mpHandler->GetGlobalSpeed(mType);
        if (fSpeed != mpChannel->GetSpeed())
            mpChannel->SetSpeed(fSpeed);

        StepTowards(mfOcclusionMul, mfOcclusionMulGoal, mfOcclusionFadeSpeed, afTimeStep);

        iLowLevelSound* pLowLevel = mpHandler->GetLowLevel();
        // A relative position is turned into a world position first, because the distance and
        // blocking tests below read it back from the channel.
        if (mpChannel->GetPositionIsRelative())
            mpChannel->SetPosition(
                cMath::MatrixMul(pLowLevel->GetListenerMatrix(), mpChannel->GetRelPosition()));

        if (mb3D)
        {
            Update3DSpecifics(afTimeStep);
        }
        else
        {
            float fVolume = mfDefaultVolume * mfVolumeMul * mpHandler->GetGlobalVolume(mType);
            if (fVolume != mpChannel->GetVolume())
                mpChannel->SetVolume(fVolume);
        }

        // The first Play waits until speed, position and volume are set, so the sound does not
        // start with wrong values.
        if (mbFirstTime && !mpHandler->GetPreUpdate())
        {
            mpChannel->Play();
            mbFirstTime = false;
        }

        // A channel stopped by a call stays stopped even when its paused flag is still set
        // (a fade-out reaching silence while paused): such an entry is over.
        if (mpChannel->IsPlaying() || (mpChannel->GetPaused() && !mpChannel->GetStopUsed()))
            return true;

        // The callback is meant for a looping sound that went silent without being stopped. A stop
        // call or a fade towards zero is a wanted end and does not trigger it.
        if (mpCallback && !mpChannel->GetStopUsed() && mpChannel->GetLooping() &&
            mfVolumeMulGoal != 0)
        {
            mpCallback->OnPriorityRelease();
        }
        mpChannel->Stop();
        return false;
    }

    void cSoundEntry::Update3DSpecifics(float afTimeStep)
    {
        (void)afTimeStep;
        iLowLevelSound* pLowLevel = mpHandler->GetLowLevel();
        const cVector3f vPos = mpChannel->GetPosition();
        float fSqrDist = (pLowLevel->GetListenerPosition() - vPos).SqrLength();
        float fMax = mpChannel->GetMaxDistance();
        float fMin = mpChannel->GetMinDistance();
        // Squared distances are compared, so sounds out of range need no square root. They are
        // muted, get the lowest of the three priorities and skip the blocking test.
        if (fSqrDist >= fMax * fMax)
        {
            mpChannel->SetVolume(0);
            mpChannel->SetPriority(0);
            return;
        }

        if (mpHandler->CheckSoundIsBlocked(vPos))
        {
            mfOcclusionMulGoal = 0;
            mfOcclusionFadeSpeed = kOcclusionFadeDown;
        }
        else
        {
            mfOcclusionMulGoal = 1;
            mfOcclusionFadeSpeed = kOcclusionFadeUp;
        }
        // On the first update the value jumps to its goal, so a sound that begins behind an
        // obstacle starts out muffled instead of fading down.
        if (mbFirstTime)
            mfOcclusionMul = mfOcclusionMulGoal;

        float fDistMul = 1;
        if (fSqrDist < fMin * fMin)
        {
            mpChannel->SetPriority(100);
        }
        else
        {
            mpChannel->SetPriority(10);
            // Falls in a straight line from 1 at the minimum to 0 at the maximum distance: with 2
            // and 10, a distance of 4 gives 1 - 2/8 = 0.75. The divisor can't be zero, because
            // equal distances are caught by the two tests before.
            fDistMul = 1 - (std::sqrt(fSqrDist) - fMin) / (fMax - fMin);
        }

        // The block multiplier is the share of volume left when fully blocked. With 0.6, an
        // occlusion value of 0 gives 0.6, 0.5 gives 0.8 and 1 gives full volume.
        float fBlock = mpChannel->GetBlockVolumeMul();
        mpChannel->SetVolume(mfDefaultVolume * mfVolumeMul *
                             (fBlock + (1 - fBlock) * mfOcclusionMul) * fDistMul *
                             mpHandler->GetGlobalVolume(mType));
    }

    void cSoundEntry::Stop()
    {
        // The lock holds back only this method; the end of a fade-out and the destructor stop the
        // channel directly.
        if (mbStopLocked)
            return;
        if (mbFirstTime)
        {
            mpChannel->Play();
            // Clearing the flag keeps a later Update from starting a sound that was stopped before
            // its first play.
            mbFirstTime = false;
        }
        mpChannel->SetPaused(false);
        mpChannel->Stop();
    }

    void cSoundEntry::SetPaused(bool abX)
    {
        mpChannel->SetPaused(abX);
    }

    void cSoundEntry::SetVolumeMul(float afX)
    {
        mfVolumeMul = afX;
        // Value and goal are set together, which ends a running fade on the spot.
        mfVolumeMulGoal = afX;
    }

    void cSoundEntry::SetSpeedMul(float afX)
    {
        mfSpeedMul = afX;
        mfSpeedMulGoal = afX;
    }

    void cSoundEntry::FadeVolumeMulTo(float afGoal, float afSpeed)
    {
        mfVolumeMulGoal = afGoal;
        mfVolumeFadeSpeed = TowardsGoal(mfVolumeMul, afGoal, afSpeed);
    }

    void cSoundEntry::FadeSpeedMulTo(float afGoal, float afSpeed)
    {
        mfSpeedMulGoal = afGoal;
        mfSpeedFadeSpeed = TowardsGoal(mfSpeedMul, afGoal, afSpeed);
    }

    void cSoundEntry::FadeIn(float afGoal, float afSpeed)
    {
        // The volume restarts from silence, whatever it was before, so the goal should be above
        // zero for a sound to be heard.
        mfVolumeMul = 0;
        FadeVolumeMulTo(afGoal, afSpeed);
    }

    void cSoundEntry::FadeOut(float afSpeed)
    {
        mfVolumeMulGoal = 0;
        // The caller may pass the speed with either sign. From a volume of 1, both 0.5 and -0.5
        // reach zero in 2 seconds, and then UpdateVolumeMulFade stops the channel.
        if (mfVolumeMul > 0)
            mfVolumeFadeSpeed = afSpeed > 0 ? -afSpeed : afSpeed;
        else
            mfVolumeFadeSpeed = std::fabs(afSpeed);
        mbStopAfterFadeOut = true;
    }
} // namespace vyr
