/*
 * Counts how many OpenAL sources the device will give, keeps one cOAL_Source for each as a pool of
 * voices, and finds a voice for a new sound, stopping a less important one if need be. Initialize
 * comes first, and Destroy empties the pool again. Voices that play streams are also on a shared
 * list, which UpdateStreaming walks to refill them. The updater thread makes those passes when
 * there is one; without it they must be called from outside. Handles carry a voice's id and
 * reference count, so an old handle can be told from a current one.
 */
#include "OALWrapper/OAL_SourceManager.h"

#include <AL/al.h>
#include <SDL/SDL_timer.h>

#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_LoggerObject.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_ScopedLock.h"

namespace
{
    // The probe's name table: at most this many voices, whatever the hint.
    const int kMaxProbedSources = 256;

    void Info(eOAL_LogVerbose aLevel, const char* asText)
    {
        // Passing the text through "%s" keeps a percent sign in it from being read as a format.
        iOAL_LoggerObject::LogMsg("", aLevel, eOAL_LogMsg_Info, "%s", asText);
    }
} // namespace

bool cOAL_SourceManager::Initialize(bool abVoiceManagement, int alNumSourcesHint,
                                    bool abUseThreading, int alUpdateFreq, int alEFXSends)
{
    // OpenAL holds an error until it is read, so an old one would make the first alGenSources look
    // failed.
    ClearALErrors();
    Info(eOAL_LogVerbose_Medium, "Initializing Source Manager...\n");
    Info(eOAL_LogVerbose_Medium, "Calculating Max Sources\n");

    ALuint lTempSource[kMaxProbedSources];
    mlNumOfVoices = 0;
    // Ends at the hint, at the table's size or at the first failure: with a hint of 32 and a
    // device that fails on the 17th source, the count is 16.
    while (mlNumOfVoices < alNumSourcesHint && mlNumOfVoices < kMaxProbedSources)
    {
        alGenSources(1, &lTempSource[mlNumOfVoices]);
        if (OAL_ALFailed("alGenSources(1,&lTempSource[mlNumOfVoices])",
                         "cOAL_SourceManager::Initialize"))
            break;
        ++mlNumOfVoices;
        Info(eOAL_LogVerbose_High, "Source Object successfully created\n");
    }
    if (mlNumOfVoices == 0)
        return false;

    iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_Medium, eOAL_LogMsg_Info,
                              "Created %d Low Level Sources, %d hinted\n", mlNumOfVoices,
                              alNumSourcesHint);
    // The probe holds the very sources it counted, so they go back before the voices are built.
    alDeleteSources(mlNumOfVoices, lTempSource);
    OAL_ALFailed("alDeleteSources ( mlNumOfVoices, lTempSource )",
                 "cOAL_SourceManager::Initialize");

    mbVoiceManagement = abVoiceManagement;
    mlAvailableVoices = mlNumOfVoices;
    // Stored before the voices exist, so that each one makes its lock.
    mbUseThread = abUseThreading && alUpdateFreq > 0;

    Info(eOAL_LogVerbose_Medium, "Creating High Level Sources\n");
    mvSources.resize(mlNumOfVoices);
    for (int i = 0; i < mlNumOfVoices; ++i)
        mvSources[i] = new cOAL_Source(this, i, alEFXSends);
    Info(eOAL_LogVerbose_Medium, "Done creating Sources\n");

    if (mbUseThread)
    {
        Info(eOAL_LogVerbose_Medium, "Launching updater thread...\n");
        // Milliseconds between passes: 20 updates a second give 50. The wait, the mutex and the
        // running flag are set before the thread starts, because it reads them at once.
        mlThreadWaitTime = 1000 / alUpdateFreq;
        mpStreamListMutex = SDL_CreateMutex();
        mbUpdaterRunning = true;
        mpUpdaterThread = SDL_CreateThread(UpdaterThread, this);
        if (mpUpdaterThread == nullptr)
            mbUpdaterRunning = false;
        Info(eOAL_LogVerbose_Medium, "Done\n");
    }
    return true;
}

void cOAL_SourceManager::StopUpdaterThread()
{
    if (mpUpdaterThread == nullptr)
        return;
    Info(eOAL_LogVerbose_Medium, "Stopping updater thread...\n");
    // The locks stay on while the thread finishes its last pass.
    mbUpdaterRunning = false;
    // Do not call this holding the stream-list lock: the thread may be waiting for it in
    // UpdateStreaming and would never end.
    SDL_WaitThread(mpUpdaterThread, nullptr);
    mpUpdaterThread = nullptr;
}

void cOAL_SourceManager::Destroy()
{
    // The thread must be gone first, since its passes use the voices and the list torn down below.
    StopUpdaterThread();
    Info(eOAL_LogVerbose_Medium, "Deleting Sources...\n");
    for (cOAL_Source* pSource : mvSources)
    {
        pSource->Stop(true);
        delete pSource;
    }
    mvSources.clear();
    mlNumOfVoices = 0;
    Info(eOAL_LogVerbose_Medium, "Deleting active streams list...\n");
    mlstStreamingSources.clear();
    if (mpStreamListMutex)
    {
        SDL_DestroyMutex(mpStreamListMutex);
        mpStreamListMutex = nullptr;
    }
    mbUseThread = false;
}

cOAL_Source* cOAL_SourceManager::GetSource(int alSourceHandle, bool abSkipRefCountCheck)
{
    if (alSourceHandle < 0)
        return nullptr;
    int lId = GetUnpackedSourceId(alSourceHandle);
    if (lId >= mlNumOfVoices)
        return nullptr;
    cOAL_Source* pSource = mvSources[lId];
    if (abSkipRefCountCheck)
        return pSource;
    // If the voice has moved on to count 8, a handle made at count 7 gives nullptr.
    cOAL_ScopedLock lock(pSource);
    return pSource->GetRefCount() == GetUnpackedRefCount(alSourceHandle) ? pSource : nullptr;
}

cOAL_Source* cOAL_SourceManager::GetAvailableSource(unsigned int alPriority, int alNumVoicesNeeded)
{
    int lNeeded = mbVoiceManagement ? alNumVoicesNeeded : 1;
    unsigned int lThreshold = alPriority;
    while (mlAvailableVoices < lNeeded)
    {
        cOAL_Source* pVictim = nullptr;
        for (cOAL_Source* pSource : mvSources)
        {
            unsigned int lPriority;
            {
                cOAL_ScopedLock lock(pSource);
                lPriority = pSource->GetPriority();
            }
            if (lPriority < lThreshold)
            {
                lThreshold = lPriority;
                pVictim = pSource;
            }
        }
        if (pVictim == nullptr)
        {
            if (mlAvailableVoices >= lNeeded)
                break;
            return nullptr;
        }
        cOAL_ScopedLock lock(pVictim);
        pVictim->Stop(true);
        // Makes handles to the stopped sound stale, so GetSource no longer matches them to this
        // voice.
        pVictim->IncRefCount();
    }
    for (cOAL_Source* pSource : mvSources)
    {
        cOAL_ScopedLock lock(pSource);
        if (pSource->GetSourceStatus() == eOAL_SourceStatus_Free)
            return pSource;
    }
    return nullptr;
}

void cOAL_SourceManager::AddActiveStream(cOAL_Source* apSource)
{
    if (apSource == nullptr)
        return;
    cOAL_StreamListLock lock(this);
    mlstStreamingSources.push_back(apSource);
}

void cOAL_SourceManager::UpdateStreaming()
{
    {
        // List lock first, then voice lock: code that needs both must keep this order or it can
        // deadlock with the updater.
        cOAL_StreamListLock lock(this);
        for (auto it = mlstStreamingSources.begin(); it != mlstStreamingSources.end();)
        {
            cOAL_Source* pSource = *it;
            cOAL_ScopedLock voiceLock(pSource);
            if (pSource->GetSourceType() == eOAL_AudioDataType_Stream)
            {
                pSource->Update();
                ++it;
            }
            else
                it = mlstStreamingSources.erase(it);
        }
    }
    // Counted after the locks are released, so a higher number means a whole pass is over.
    ++mlUpdatePasses;
}

void cOAL_SourceManager::LockStreamList()
{
    if (mbUseThread && mpStreamListMutex)
        SDL_mutexP(mpStreamListMutex);
}

void cOAL_SourceManager::UnlockStreamList()
{
    if (mbUseThread && mpStreamListMutex)
        SDL_mutexV(mpStreamListMutex);
}

int cOAL_SourceManager::GetNumStreamEntries()
{
    // The count can include voices that have stopped streaming, until the next pass drops them.
    cOAL_StreamListLock lock(this);
    return static_cast<int>(mlstStreamingSources.size());
}

int cOAL_SourceManager::UpdaterThread(void* apData)
{
    cOAL_SourceManager* pManager = static_cast<cOAL_SourceManager*>(apData);
    int lWait = pManager->mlThreadWaitTime;
    while (pManager->mbUpdaterRunning)
    {
        pManager->UpdateStreaming();
        // The wait follows the pass, so a turn lasts the pass's own time plus lWait.
        SDL_Delay(lWait);
    }
    return 0;
}
