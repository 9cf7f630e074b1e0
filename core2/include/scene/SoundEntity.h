#pragma once
// A sound placed in a world. Plays the sounds of one sound entity file: an optional start
// sound, the main sound (looping, or repeated at random intervals) and an optional stop sound;
// stops a looping sound while the listener is out of range and restarts it on return, and
// restarts a looping sound whose voice was taken.
#include <list>

#include "scene/Entity3D.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cSoundEntityManager;
    class cWorld;
    class cSoundEntity;

    class iSoundEntityGlobalCallback
    {
    public:
        virtual ~iSoundEntityGlobalCallback() {}
        // An entity's main sound was started by its update.
        virtual void OnStart(cSoundEntity* apSoundEntity) = 0;
    };

    typedef std::list<iSoundEntityGlobalCallback*> tSoundEntityGlobalCallbackList;

    class cSoundEntityChannelCallback : public iSoundEntryCallback
    {
    public:
        explicit cSoundEntityChannelCallback(cSoundEntity* apEntity) : mpEntity(apEntity) {}
        void OnPriorityRelease() override;

    private:
        cSoundEntity* mpEntity;
    };

    class cSoundEntity : public iEntity3D
    {
        friend class cSoundEntityChannelCallback;

    public:
        // Holds the caller's user of the data; none of the pointers is owned.
        cSoundEntity(const tString& asName, cSoundEntityData* apData,
                     cSoundEntityManager* apSoundEntityManager, cWorld* apWorld,
                     cSoundHandler* apSoundHandler, bool abRemoveWhenOver, int alCreationID);
        // Stops every sound still playing and gives the data's user back.
        ~cSoundEntity() override;

        cSoundEntity(const cSoundEntity&) = delete;
        cSoundEntity& operator=(const cSoundEntity&) = delete;

        tString GetEntityType() override { return "SoundEntity"; }
        void UpdateLogic(float afTimeStep) override;

        void Play(bool abPlayStart = true);
        void Stop(bool abPlayEnd = true);
        void FadeIn(float afSpeed);
        void FadeOut(float afSpeed);

        // Stopped, with no stop sound still playing.
        virtual bool IsStopped();
        bool IsFadingOut() const { return mbFadingOut; }
        bool GetRemoveWhenOver() const { return mbRemoveWhenOver; }

        cSoundEntry* GetSoundEntry(eSoundEntityType aType, bool abCheckValid = true);
        cSoundEntityData* GetData() const { return mpData; }
        // The world's creation number; (entity, number) identifies a live entity.
        int GetCreationCount() const { return mlCreationID; }
        void SetCreationCount(int alX) { mlCreationID = alX; }

        void SetForcePlayAsGuiSound(bool abX) { mbForcePlayAsGuiSound = abX; }
        bool GetForcePlayAsGuiSound() const { return mbForcePlayAsGuiSound; }
        void SetVolume(float afX) { mfVolume = afX; }
        float GetVolume() const { return mfVolume; }
        float GetMinDistance() const { return mfMinDistance; }
        float GetMaxDistance() const { return mfMaxDistance; }
        void SetMinDistance(float afX) { mfMinDistance = afX; }
        void SetMaxDistance(float afX);

        bool CheckIsOutOfRange();
        float GetListenerSqrLength();

        static void AddGlobalCallback(iSoundEntityGlobalCallback* apCallback);
        static void RemoveGlobalCallback(iSoundEntityGlobalCallback* apCallback);

    private:
        bool PlaySound(eSoundEntityType aType, bool abLoop);
        bool IsIntervalMode() const;

        cSoundEntityManager* mpSoundEntityManager;
        cSoundHandler* mpSoundHandler;
        cSoundEntityData* mpData;
        cWorld* mpWorld;

        cSoundEntry* mvSoundEntries[eSoundEntityType_LastEnum] = {nullptr, nullptr, nullptr};
        int mvSoundEntryIds[eSoundEntityType_LastEnum] = {-1, -1, -1};

        int mlCreationID;
        bool mbForcePlayAsGuiSound = false;
        float mfMinDistance;
        float mfMaxDistance;
        float mfVolume;
        bool mbStopped = false;
        bool mbRemoveWhenOver;
        bool mbOutOfRange = false;
        float mfIntervalCount;
        cSoundEntityChannelCallback* mpChannelCallback;
        bool mbStarted = false;
        bool mbFadingOut = false;
        bool mbPrioRemove = false;
        bool mbSkipStartEnd = false;
        float mfSleepCount = 0;

        static tSoundEntityGlobalCallbackList mlstGobalCallbacks;
    };
} // namespace vyr
