#pragma once
// Plays every short sound, GUI sound and streamed voice, and keeps one entry per sound until it
// is over: priorities by listener distance, linear 3D volume, occlusion, global volume and
// speed layers, fades and pause.
#include <list>

#include "math/MathTypes.h"
#include "physics/PhysicsWorld.h"
#include "system/MultipleSettingsHandler.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelSound;
    class iSoundChannel;
    class cResources;
    class cWorld;
    class cSoundHandler;

    enum eSoundEntryType
    {
        eSoundEntryType_World = 1,
        eSoundEntryType_Gui = 2,
    };

    // Told when a looping sound lost its voice to the voice manager.
    class iSoundEntryCallback
    {
    public:
        virtual ~iSoundEntryCallback() {}
        virtual void OnPriorityRelease() = 0;
    };

    class cSoundRayCallback : public iPhysicsRayCallback
    {
    public:
        bool BeforeIntersect(iPhysicsBody* apBody) override;
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override;
        void Reset() { mbHit = false; }
        bool HasCollided() const { return mbHit; }

    private:
        bool mbHit = false;
    };

    class cSoundEntry
    {
    public:
        // Takes the channel.
        cSoundEntry(const tString& asName, iSoundChannel* apChannel, float afVolume,
                    eSoundEntryType aType, bool ab3D, int alId, cSoundHandler* apHandler);
        // Stops the channel and deletes it.
        ~cSoundEntry();

        cSoundEntry(const cSoundEntry&) = delete;
        cSoundEntry& operator=(const cSoundEntry&) = delete;

        // False once the sound is over.
        bool Update(float afTimeStep);
        void Update3DSpecifics(float afTimeStep);
        void UpdateVolumeMulFade(float afTimeStep);
        void UpdateSpeedMulFade(float afTimeStep);

        // Nothing while stop-locked; the next update removes the entry.
        void Stop();
        void SetPaused(bool abX);

        void SetDefaultVolume(float afX) { mfDefaultVolume = afX; }
        float GetDefaultVolume() const { return mfDefaultVolume; }
        void SetDefaultSpeed(float afX) { mfDefaultSpeed = afX; }
        float GetDefaultSpeed() const { return mfDefaultSpeed; }

        void SetVolumeMul(float afX);
        float GetVolumeMul() const { return mfVolumeMul; }
        float GetVolumeMulGoal() const { return mfVolumeMulGoal; }
        void SetSpeedMul(float afX);
        float GetSpeedMul() const { return mfSpeedMul; }
        // The sign of the speed is set to point from the current value to the goal.
        void FadeVolumeMulTo(float afGoal, float afSpeed);
        void FadeSpeedMulTo(float afGoal, float afSpeed);
        void FadeIn(float afGoal, float afSpeed);
        // To silence, then the channel is stopped.
        void FadeOut(float afSpeed);

        float GetOcclusionMul() const { return mfOcclusionMul; }
        float GetOcclusionMulGoal() const { return mfOcclusionMulGoal; }

        void SetStopLocked(bool abX) { mbStopLocked = abX; }
        bool GetStopLocked() const { return mbStopLocked; }
        void SetCallback(iSoundEntryCallback* apCallback) { mpCallback = apCallback; }
        iSoundEntryCallback* GetCallback() const { return mpCallback; }

        const tString& GetName() const { return msName; }
        iSoundChannel* GetChannel() const { return mpChannel; }
        eSoundEntryType GetType() const { return mType; }
        int GetId() const { return mlId; }
        bool Is3D() const { return mb3D; }
        bool IsFirstTime() const { return mbFirstTime; }

    private:
        tString msName;
        iSoundChannel* mpChannel;
        cSoundHandler* mpHandler;
        eSoundEntryType mType;
        int mlId;
        bool mb3D;

        float mfDefaultVolume;
        float mfDefaultSpeed = 1;

        float mfVolumeMul = 1;
        float mfVolumeMulGoal = 1;
        float mfVolumeFadeSpeed = 0;
        bool mbStopAfterFadeOut = false;

        float mfSpeedMul = 1;
        float mfSpeedMulGoal = 1;
        float mfSpeedFadeSpeed = 0;

        bool mbFirstTime = true;

        float mfOcclusionMul = 1;
        float mfOcclusionMulGoal = 1;
        float mfOcclusionFadeSpeed = 0;

        bool mbStopLocked = false;
        iSoundEntryCallback* mpCallback = nullptr;
    };

    typedef std::list<cSoundEntry*> tSoundEntryList;
    typedef tSoundEntryList::iterator tSoundEntryListIt;

    class cSoundHandler
    {
    public:
        // Neither pointer is owned.
        cSoundHandler(iLowLevelSound* apLowLevelSound, cResources* apResources);
        // Deletes every entry (and so stops its channel).
        ~cSoundHandler();

        cSoundHandler(const cSoundHandler&) = delete;
        cSoundHandler& operator=(const cSoundHandler&) = delete;

        // Null when the sound cannot play; *apNotPlayed is then true only when no voice was
        // free.
        cSoundEntry* Play(const tString& asName, bool abLoop, float afVolume,
                          const cVector3f& avPos, float afMinDist, float afMaxDist,
                          eSoundEntryType aType, bool abRelative, bool ab3D, int alPriorityModifier,
                          bool abStream, bool* apNotPlayed = nullptr);
        cSoundEntry* Play3D(const tString& asName, bool abLoop, float afVolume,
                            const cVector3f& avPos, float afMinDist, float afMaxDist,
                            eSoundEntryType aType, bool abRelative, int alPriorityModifier,
                            bool abStream, bool* apNotPlayed = nullptr);
        cSoundEntry* PlayGui(const tString& asName, bool abLoop, float afVolume,
                             const cVector3f& avPos = cVector3f(0, 0, 1),
                             eSoundEntryType aType = eSoundEntryType_Gui,
                             bool* apNotPlayed = nullptr);
        cSoundEntry* PlayGuiStream(const tString& asName, bool abLoop, float afVolume,
                                   const cVector3f& avPos = cVector3f(0, 0, 1),
                                   eSoundEntryType aType = eSoundEntryType_Gui,
                                   bool* apNotPlayed = nullptr);
        // A random main sound of the sound entity file, played as a GUI sound.
        cSoundEntry* PlaySoundEntityGui(const tString& asSoundEntity, bool abLoop, float afVolume,
                                        eSoundEntryType aType = eSoundEntryType_Gui,
                                        const cVector3f& avPos = cVector3f(0, 0, 1),
                                        bool* apNotPlayed = nullptr);

        // The entry is still alive and still the one that had that id.
        bool IsValid(cSoundEntry* apEntry, int alId);

        cSoundEntry* GetEntry(const tString& asName);
        bool IsPlaying(const tString& asName);
        bool Stop(const tString& asName);

        void StopAll(int alTypes);
        void PauseAll(int alTypes);
        void ResumeAll(int alTypes);
        void StopAllExcept(const tString& asName);
        void FadeOutAll(int alTypes, float afFadeSpeed, bool abDisableStop);

        // A negative layer id makes a new layer; returns the layer id.
        int SetGlobalVolume(float afVolume, int alTypes, int alLayer);
        int SetGlobalSpeed(float afSpeed, int alTypes, int alLayer);
        int FadeGlobalVolume(float afDestVolume, float afSpeed, int alTypes, int alLayer,
                             bool abDestroyLayerAtEnd);
        int FadeGlobalSpeed(float afDestSpeed, float afSpeed, int alTypes, int alLayer,
                            bool abDestroyLayerAtEnd);
        float GetGlobalVolume(eSoundEntryType aType) const;
        float GetGlobalSpeed(eSoundEntryType aType) const;
        // The layers themselves, for callers that read one layer's own value.
        cMultipleSettingsHandler& GetGlobalVolumeSettings() { return mGlobalVolumeHandler; }
        cMultipleSettingsHandler& GetGlobalSpeedSettings() { return mGlobalSpeedHandler; }

        // While raised, new sounds stop at once and entries do not start.
        void SetPreUpdate(bool abX) { mbPreUpdate = abX; }
        bool GetPreUpdate() const { return mbPreUpdate; }

        void SetWorld(cWorld* apWorld) { mpWorld = apWorld; }
        cWorld* GetWorld() const { return mpWorld; }
        tSoundEntryList* GetEntryList() { return &mlstEntries; }
        iLowLevelSound* GetLowLevel() const { return mpLowLevelSound; }

        // A body that blocks sound lies between the position and the listener.
        bool CheckSoundIsBlocked(const cVector3f& avPos);
        iSoundChannel* CreateChannel(const tString& asName, int alPriority, bool abStream,
                                     bool* apNotPlayed);

        void Update(float afTimeStep);

    private:
        int SetGlobalLayer(cMultipleSettingsHandler& aHandler, float afValue, int alTypes,
                           int alLayer);
        int FadeGlobalLayer(cMultipleSettingsHandler& aHandler, float afDest, float afSpeed,
                            int alTypes, int alLayer, bool abDestroy);

        iLowLevelSound* mpLowLevelSound;
        cResources* mpResources;
        tSoundEntryList mlstEntries;
        bool mbPreUpdate = false;
        cWorld* mpWorld = nullptr;
        cSoundRayCallback mSoundRayCallback;
        int mlIdCount = 0;

        float mfGlobalVolumeWorld = 1;
        float mfGlobalVolumeGui = 1;
        float mfGlobalSpeedWorld = 1;
        float mfGlobalSpeedGui = 1;
        cMultipleSettingsHandler mGlobalVolumeHandler;
        cMultipleSettingsHandler mGlobalSpeedHandler;
    };
} // namespace vyr
