#pragma once
// Background music: one current song that fades to its volume, earlier songs fading out, the
// positions stopped songs were at, and a volume multiplier over all of it.
#include <list>

#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelSound;
    class iSoundChannel;
    class cResources;

    class cMusicEntry
    {
    public:
        cMusicEntry() {}
        // Deletes the channel.
        ~cMusicEntry();

        cMusicEntry(const cMusicEntry&) = delete;
        cMusicEntry& operator=(const cMusicEntry&) = delete;

        tString msFileName;
        iSoundChannel* mpStream = nullptr;
        float mfMaxVolume = 1;
        float mfVolume = 0;
        // Signed for the current song, a magnitude for a fading one.
        float mfVolumeAdd = 0.01f;
        bool mbLoop = false;
    };

    class cMusicResumeEntry
    {
    public:
        tString msFileName;
        double mfPos = 0;
    };

    // While set on the handler, play requests are only recorded here.
    class cMusicLock
    {
    public:
        tString msFileName;
        float mfVolume = 0;
        bool mbLoop = false;
    };

    typedef std::list<cMusicEntry*> tMusicEntryList;
    typedef tMusicEntryList::iterator tMusicEntryListIt;
    typedef std::list<cMusicResumeEntry*> tMusicResumeEntryList;

    class cMusicHandler
    {
    public:
        // Neither pointer is owned.
        cMusicHandler(iLowLevelSound* apLowLevelSound, cResources* apResources);
        ~cMusicHandler();

        cMusicHandler(const cMusicHandler&) = delete;
        cMusicHandler& operator=(const cMusicHandler&) = delete;

        // False when the file cannot be streamed; then no song is current.
        bool Play(const tString& asFileName, float afVolume, float afFadeStepSize, bool abLoop,
                  bool abResume);
        void Stop(float afFadeStepSize);
        void Pause();
        void Resume();

        void Update(float afTimeStep);

        void SetVolumeMul(float afMul);
        float GetVolumeMul() const { return mfVolumeMul; }
        // The multiplier moves to the goal at |afSpeed| per second.
        void FadeVolumeMul(float afDestination, float afSpeed);

        cMusicEntry* GetCurrentSong() const { return mpMainSong; }
        tString GetCurrentSongName() const;
        float GetCurrentSongVolume() const;
        const tMusicEntryList& GetFadingSongs() const { return mlstFadingSongs; }

        // Not owned.
        void Lock(cMusicLock* apLock) { mpLock = apLock; }
        void UnLock() { mpLock = nullptr; }

        void ResetResumeData();
        // Created at position 0 when the song has none yet.
        cMusicResumeEntry* GetResumeEntry(const tString& asFileName);

    private:
        bool LoadAndStart(const tString& asFileName, cMusicEntry* apSong, float afVolume,
                          bool abLoop, bool abResume);
        void UpdateResumeEntry(cMusicEntry* apSong, float afFadeStepSize);

        iLowLevelSound* mpLowLevelSound;
        cResources* mpResources;

        tMusicEntryList mlstFadingSongs;
        cMusicEntry* mpMainSong = nullptr;
        cMusicLock* mpLock = nullptr;
        bool mbIsPaused = false;

        float mfVolumeMul = 1;
        float mfVolumeMulGoal = 1;
        float mfVolumeMulSpeed = 1;

        tMusicResumeEntryList mlstResumeEntries;
    };
} // namespace vyr
