#pragma once
// The playback of one animation on one mesh entity: time, speed, blend weight, fades, looping,
// pausing and the timed events the entity fires. The entity fires an event when
// previous time <= event time < time after an Update; a step that wraps a looping state gives
// an empty interval, so that step fires nothing.
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class cAnimation;
    class cAnimationManager;

    enum eAnimationEventType
    {
        eAnimationEventType_PlaySound,
        eAnimationEventType_Step,
        eAnimationEventType_LastEnum
    };

    class cAnimationEvent
    {
    public:
        float mfTime = 0.0f;
        eAnimationEventType mType = eAnimationEventType_LastEnum;
        // For a sound event, the sound entity file to play.
        tString msValue;
    };

    typedef std::vector<cAnimationEvent*> tAnimationEventVec;
    typedef tAnimationEventVec::iterator tAnimationEventVecIt;

    class cAnimationState
    {
    public:
        // With a manager the state holds a user of the animation and releases it when deleted.
        cAnimationState(cAnimation* apAnimation, const tString& asName,
                        cAnimationManager* apAnimationManager);
        ~cAnimationState();

        cAnimationState(const cAnimationState&) = delete;
        cAnimationState& operator=(const cAnimationState&) = delete;

        const tString& GetName() const { return msName; }
        cAnimation* GetAnimation() const { return mpAnimation; }

        float GetLength() const { return mfLength; }
        // Never below 0.
        void SetLength(float afLength);

        float GetWeight() const { return mfWeight; }
        void SetWeight(float afWeight) { mfWeight = afWeight; }
        float GetSpeed() const { return mfSpeed; }
        void SetSpeed(float afSpeed) { mfSpeed = afSpeed; }
        float GetBaseSpeed() const { return mfBaseSpeed; }
        void SetBaseSpeed(float afSpeed) { mfBaseSpeed = afSpeed; }

        float GetTimePosition() const { return mfTimePos; }
        float GetPreviousTimePosition() const { return mfPrevTimePos; }
        // Wrapped when looping, clamped otherwise; the previous time is left alone.
        void SetTimePosition(float afPosition);
        // Nothing while paused.
        void AddTimePosition(float afAdd);
        // 0 for a state of length 0.
        float GetRelativeTimePosition() const;
        void SetRelativeTimePosition(float afPosition);

        bool IsLooping() const { return mbLoop; }
        void SetLoop(bool abX) { mbLoop = abX; }
        bool IsPaused() const { return mbPaused; }
        void SetPaused(bool abX) { mbPaused = abX; }
        bool IsActive() const { return mbActive; }
        // A change also unpauses and stops any fade.
        void SetActive(bool abActive);

        // Weight per second towards 1 (in) or 0 (out); a time of 0 fades in one step.
        void FadeIn(float afTime);
        void FadeOut(float afTime);
        bool IsFading() const { return mfFadeSpeed != 0.0f; }
        // Weight change per second: 1/t fading in, -1/t fading out, 0 when not fading.
        float GetFadeStep() const { return mfFadeSpeed; }
        void SetFadeStep(float afX) { mfFadeSpeed = afX; }

        // Never for a looping state.
        bool IsOver() const;

        float GetSpecialEventTime() const { return mfSpecialEventTime; }
        void SetSpecialEventTime(float afTime) { mfSpecialEventTime = afTime; }
        bool IsAfterSpecialEvent() const { return mfTimePos > mfSpecialEventTime; }
        bool IsBeforeSpecialEvent() const { return mfTimePos < mfSpecialEventTime; }

        // Advances the time, then runs the fade (a paused state still fades).
        void Update(float afTimeStep);

        // Appends an event the caller fills in; the state owns it.
        cAnimationEvent* CreateEvent();
        int GetEventNum() const { return static_cast<int>(mvEvents.size()); }
        // Null for an index out of range.
        cAnimationEvent* GetEvent(int alIndex) const;

    private:
        float BringIntoRange(float afTime) const;

        tString msName;
        cAnimationManager* mpAnimationManager;
        cAnimation* mpAnimation;
        tAnimationEventVec mvEvents;

        float mfLength;
        float mfWeight;
        float mfSpeed;
        float mfTimePos;
        float mfPrevTimePos;
        float mfBaseSpeed;
        float mfSpecialEventTime;

        bool mbActive;
        bool mbLoop;
        bool mbPaused;

        float mfFadeSpeed;
    };
} // namespace vyr
