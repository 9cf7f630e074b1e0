#pragma once
// One playing voice of a sound. The channel holds one user of its data for its whole life.
#include "math/MathTypes.h"

namespace vyr
{
    class iSoundData;
    class cSoundManager;

    // A priority given in a sound entity file plus a distance bonus or a channel's modifier:
    // the sum saturates, so that a huge priority stays the highest instead of wrapping to the
    // lowest.
    int AddSoundPriorities(int alA, int alB);

    class iSoundChannel
    {
    public:
        // Adds one user to the data.
        iSoundChannel(iSoundData* apData, cSoundManager* apSoundManager);
        virtual ~iSoundChannel() {}

        iSoundChannel(const iSoundChannel&) = delete;
        iSoundChannel& operator=(const iSoundChannel&) = delete;

        virtual void Play() = 0;
        virtual void Stop() = 0;
        virtual void SetPaused(bool abX) = 0;
        virtual void SetSpeed(float afSpeed) = 0;
        virtual void SetVolume(float afVolume) = 0;
        virtual void SetLooping(bool abLoop) = 0;
        virtual void SetPan(float afPan) = 0;
        virtual void Set3D(bool ab3D) = 0;
        virtual void SetPriority(int alX) = 0;
        virtual int GetPriority() = 0;
        virtual void SetPositionIsRelative(bool abRelative) = 0;
        virtual void SetPosition(const cVector3f& avPos) = 0;
        virtual void SetVelocity(const cVector3f& avVel) = 0;
        virtual void SetMinDistance(float afMin) = 0;
        virtual void SetMaxDistance(float afMax) = 0;
        virtual bool IsPlaying() = 0;
        virtual bool IsBufferUnderrun() = 0;
        virtual double GetElapsedTime() = 0;
        virtual double GetTotalTime() = 0;
        virtual void SetElapsedTime(double afTime) = 0;
        virtual void SetAffectedByEnv(bool abX) { mbAffectedByEnv = abX; }
        virtual void SetFiltering(bool abEnabled, int alFlags) = 0;
        virtual void SetFilterGain(float afGain) = 0;
        virtual void SetFilterGainHF(float afGainHF) = 0;

        // Gives the channel's user of its data back to the sound manager.
        void DestroyData();

        iSoundData* GetData() const { return mpData; }
        bool GetLooping() const { return mbLooping; }
        bool GetPaused() const { return mbPaused; }
        bool GetPositionIsRelative() const { return mbPositionRelative; }
        bool Get3D() const { return mb3D; }
        float GetSpeed() const { return mfSpeed; }
        float GetVolume() const { return mfVolume; }
        float GetMaxDistance() const { return mfMaxDistance; }
        float GetMinDistance() const { return mfMinDistance; }
        const cVector3f& GetVelocity() const { return mvVelocity; }
        const cVector3f& GetPosition() const { return mvPosition; }
        void SetRelPosition(const cVector3f& avPos) { mvRelPosition = avPos; }
        const cVector3f& GetRelPosition() const { return mvRelPosition; }
        void SetBlockable(bool abX) { mbBlockable = abX; }
        bool GetBlockable() const { return mbBlockable; }
        void SetBlockVolumeMul(float afX) { mfBlockVolumeMul = afX; }
        float GetBlockVolumeMul() const { return mfBlockVolumeMul; }
        bool GetAffectedByEnv() const { return mbAffectedByEnv; }
        // Added (saturating) to every priority given later, the sum at most 255.
        void SetPriorityModifier(int alX) { mlPriorityModifier = alX; }
        int GetPriorityModifier() const { return mlPriorityModifier; }
        // Set by Stop, cleared by Play.
        bool GetStopUsed() const { return mbStopUsed; }

    protected:
        iSoundData* mpData;
        cSoundManager* mpSoundManager;

        bool mbLooping = false;
        bool mbPaused = true;
        bool mbPositionRelative = false;
        bool mb3D = false;
        float mfSpeed = 1;
        float mfVolume = 1;
        float mfMaxDistance = 0;
        float mfMinDistance = 0;
        cVector3f mvVelocity = cVector3f(0, 0, 0);
        cVector3f mvPosition = cVector3f(0, 0, 0);
        cVector3f mvRelPosition = cVector3f(0, 0, 0);
        bool mbBlockable = false;
        float mfBlockVolumeMul = 1.0f;
        bool mbAffectedByEnv = false;
        int mlPriorityModifier = 0;
        bool mbStopUsed = false;
    };
} // namespace vyr
