#pragma once
// The voice pool: every voice OpenAL gave at start, stealing by priority, and the list of
// voices whose streams the updater refills.
#include <atomic>
#include <list>
#include <vector>

#include <SDL/SDL_mutex.h>
#include <SDL/SDL_thread.h>

#include "OAL_ScopedLock.h"
#include "OAL_Types.h"

class cOAL_SourceManager
{
public:
    bool Initialize(bool abVoiceManagement, int alNumSourcesHint, bool abUseThreading,
                    int alUpdateFreq, int alEFXSends);
    void Destroy();
    // Stops and joins the updater; the locks stay in use until Destroy.
    void StopUpdaterThread();

    cOAL_Source* GetSource(int alSourceHandle, bool abSkipRefCountCheck);
    cOAL_Source* GetAvailableSource(unsigned int alPriority, int alNumVoicesNeeded);

    void AddActiveStream(cOAL_Source* apSource);
    void UpdateStreaming();
    void LockStreamList();
    void UnlockStreamList();

    static int GetUnpackedSourceId(int alHandle) { return alHandle & 0xFFF; }
    static int GetUnpackedRefCount(int alHandle) { return (alHandle >> 12) & 0x7FFFF; }

    static int UpdaterThread(void* apData);

    bool GetVoiceManagement() const { return mbVoiceManagement; }
    bool GetUseThread() const { return mbUseThread; }
    int GetNumVoices() const { return mlNumOfVoices; }
    int GetAvailableVoices() const { return mlAvailableVoices; }
    void AddAvailableVoices(int alX) { mlAvailableVoices += alX; }
    int GetThreadWaitTime() const { return mlThreadWaitTime; }
    int GetNumStreamEntries();
    // Finished stream-update passes, for callers that wait for the updater.
    long GetUpdatePasses() const { return mlUpdatePasses; }

private:
    bool mbVoiceManagement = true;
    int mlNumOfVoices = 0;
    // A stereo sound with voice management takes two, so this may fall below 0.
    std::atomic<int> mlAvailableVoices{0};
    SDL_mutex* mpStreamListMutex = nullptr;
    SDL_Thread* mpUpdaterThread = nullptr;
    int mlThreadWaitTime = 0;
    // Threading is on: the locks exist and are taken. Stays set until the locks go away.
    bool mbUseThread = false;
    // The updater's own run flag, cleared to stop it.
    std::atomic<bool> mbUpdaterRunning{false};
    std::atomic<long> mlUpdatePasses{0};
    std::vector<cOAL_Source*> mvSources;
    std::list<cOAL_Source*> mlstStreamingSources;
};

// Holds the stream list's lock for one scope (taken before any voice lock, never inside one).
typedef cOAL_ScopedLock<cOAL_SourceManager, &cOAL_SourceManager::LockStreamList,
                        &cOAL_SourceManager::UnlockStreamList>
    cOAL_StreamListLock;
