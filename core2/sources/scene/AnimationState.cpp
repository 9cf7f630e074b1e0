/*
 * Plays one animation: keeps its time, speed and blend weight and owns the events attached to it.
 * Update moves the time through AddTimePosition and then lets a running fade change the weight.
 * Times are set through BringIntoRange, which wraps or clamps them by mbLoop, so the length has to
 * be right before a time is set.
 */
#include "scene/AnimationState.h"

#include <cmath>

#include "graphics/Animation.h"
#include "math/Math.h"

#include "resources/AnimationManager.h"

namespace vyr
{
    cAnimationState::cAnimationState(cAnimation* apAnimation, const tString& asName,
                                     cAnimationManager* apAnimationManager)
        : msName(asName), mpAnimationManager(apAnimationManager), mpAnimation(apAnimation),
          mfLength(0.0f), mfWeight(1.0f), mfSpeed(1.0f), mfTimePos(0.0f), mfPrevTimePos(0.0f),
          mfBaseSpeed(1.0f), mfSpecialEventTime(0.0f), mbActive(false), mbLoop(false),
          mbPaused(false), mfFadeSpeed(0.0f)
    {
        if (mpAnimation != nullptr)
            SetLength(mpAnimation->GetLength());
    }

    cAnimationState::~cAnimationState()
    {
        STLDeleteAll(mvEvents);

        // The animation is handed back only through a manager; without one it is left alone.
        if (mpAnimationManager != nullptr && mpAnimation != nullptr)
            mpAnimationManager->Destroy(mpAnimation);
    }

    //-----------------------------------------------------------------------

    void cAnimationState::SetLength(float afLength)
    {
        // Written so that NaN also ends up as 0.
        mfLength = afLength > 0.0f ? afLength : 0.0f;
    }

    float cAnimationState::BringIntoRange(float afTime) const
    {
        // An empty animation has a single time to be at; wrapping would divide by 0.
        if (mfLength <= 0.0f)
            return 0.0f;
        if (mbLoop)
            return cMath::Wrap(afTime, 0.0f, mfLength);
        return cMath::Clamp(afTime, 0.0f, mfLength);
    }

    void cAnimationState::SetTimePosition(float afPosition)
    {
        mfTimePos = BringIntoRange(afPosition);
    }

    void cAnimationState::AddTimePosition(float afAdd)
    {
        if (mbPaused)
            return;

        mfPrevTimePos = mfTimePos;
        // With length 2, time 1.9 and a step of 0.2 at speeds of 1, a looping state lands at about
        // 0.1 and any other stops at 2. A negative speed runs backwards through the same range.
        mfTimePos = BringIntoRange(mfTimePos + afAdd * mfSpeed * mfBaseSpeed);
    }

    float cAnimationState::GetRelativeTimePosition() const
    {
        if (mfLength <= 0.0f)
            return 0.0f;
        return mfTimePos / mfLength;
    }

    void cAnimationState::SetRelativeTimePosition(float afPosition)
    {
        SetTimePosition(afPosition * mfLength);
    }

    //-----------------------------------------------------------------------

    void cAnimationState::SetActive(bool abActive)
    {
        // Setting the same value again keeps a pause and a fade going; a real change ends both.
        if (mbActive == abActive)
            return;

        mbActive = abActive;
        mbPaused = false;
        mfFadeSpeed = 0.0f;
    }

    void cAnimationState::FadeIn(float afTime)
    {
        // Only the speed is set: the weight goes on from where it is and mbActive is untouched. A
        // time of 0.5 gives a speed of 2, so a step of 0.1 adds 0.2.
        mfFadeSpeed = 1.0f / std::fabs(afTime);
    }

    void cAnimationState::FadeOut(float afTime)
    {
        mfFadeSpeed = -1.0f / std::fabs(afTime);
    }

    bool cAnimationState::IsOver() const
    {
        // A length of 0 is over at once unless it loops.
        return !mbLoop && mfLength <= mfTimePos;
    }

    //-----------------------------------------------------------------------

    void cAnimationState::Update(float afTimeStep)
    {
        // A pause holds only the time; the fade below goes on.
        AddTimePosition(afTimeStep);

        if (mfFadeSpeed == 0.0f)
            return;

        // A fade time of 0 gives an infinite speed; a step of 0 must not turn it into NaN.
        const float fChange = afTimeStep * mfFadeSpeed;
        if (!std::isnan(fChange))
            mfWeight += fChange;

        if (mfFadeSpeed < 0.0f)
        {
            if (mfWeight <= 0.0f)
            {
                mfWeight = 0.0f;
                // Fading out also switches the state off; fading in does not switch it on.
                mbActive = false;
                mfFadeSpeed = 0.0f;
            }
        }
        else if (mfWeight >= 1.0f)
        {
            mfWeight = 1.0f;
            mfFadeSpeed = 0.0f;
        }
    }

    //-----------------------------------------------------------------------

    cAnimationEvent* cAnimationState::CreateEvent()
    {
        cAnimationEvent* pEvent = new cAnimationEvent();
        mvEvents.push_back(pEvent);
        return pEvent;
    }

    cAnimationEvent* cAnimationState::GetEvent(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= static_cast<int>(mvEvents.size()))
            return nullptr;
        return mvEvents[alIndex];
    }
} // namespace vyr
