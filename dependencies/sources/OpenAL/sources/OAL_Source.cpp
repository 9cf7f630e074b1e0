/*
 * Drives one OpenAL source as a reusable voice: binding data queues its buffers and takes voices
 * from the manager's budget, and Stop resets the parameters, detaches the buffers and gives the
 * voices back. Most setters store a value and then push it to OpenAL, and the effect sends and
 * filters are touched only while EFX is active. Play and Pause keep flags of their own, which
 * GetSourceStatus combines with the OpenAL state to tell a finished voice from a starved one, and
 * Update acts on the answer. Methods here do not take the mutex themselves; callers bracket them
 * with Lock and Unlock.
 */
#include "OALWrapper/OAL_Source.h"

#include <AL/al.h>
#include <AL/efx.h>

#include "OALWrapper/OAL_AudioData.h"
#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_EffectSlot.h"
#include "OALWrapper/OAL_Filter.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_LoggerObject.h"
#include "OALWrapper/OAL_Sample.h"
#include "OALWrapper/OAL_SourceManager.h"
#include "OALWrapper/OAL_SourceSend.h"
#include "OALWrapper/OAL_Stream.h"

namespace
{
    void Log(eOAL_LogVerbose aLevel, eOAL_LogMsg aType, const char* asText)
    {
        iOAL_LoggerObject::LogMsg("", aLevel, aType, "%s", asText);
    }
} // namespace

cOAL_Source::cOAL_Source(cOAL_SourceManager* apManager, int alId, int alSends)
    : mlId(alId), mpManager(apManager)
{
    Log(eOAL_LogVerbose_High, eOAL_LogMsg_Info, "cOAL_Source constructor called...\n");
    if (mpManager->GetUseThread())
        mpMutex = SDL_CreateMutex();
    if (alSends > 0 && EFXActive())
    {
        Log(eOAL_LogVerbose_High, eOAL_LogMsg_Info, "Activating EFX Source stuff\n");
        for (int i = 0; i < alSends; ++i)
            mvSends.push_back(new cOAL_SourceSend());
    }
    if (CreateLowLevelID())
    {
        Log(eOAL_LogVerbose_High, eOAL_LogMsg_Info, "Success\n");
        Stop(true);
    }
    else
        Log(eOAL_LogVerbose_High, eOAL_LogMsg_Error, "Failed\n");
}

cOAL_Source::~cOAL_Source()
{
    Log(eOAL_LogVerbose_High, eOAL_LogMsg_Command, "Source Destructor called\n");
    // Comes first because resetting a bound voice still uses the filter, the sends and the source
    // id that are released below.
    Stop(true);
    if (mpMutex)
    {
        Log(eOAL_LogVerbose_High, eOAL_LogMsg_Info, "Destroying Mutex...\n");
        SDL_DestroyMutex(mpMutex);
        mpMutex = nullptr;
    }
    if (mpFilter)
    {
        Log(eOAL_LogVerbose_High, eOAL_LogMsg_Info, "Destroying Filter...\n");
        delete mpFilter;
    }
    if (!mvSends.empty())
    {
        Log(eOAL_LogVerbose_High, eOAL_LogMsg_Info, "Destroying Sends...\n");
        for (cOAL_SourceSend* pSend : mvSends)
            delete pSend;
        mvSends.clear();
    }
    Log(eOAL_LogVerbose_High, eOAL_LogMsg_Info, "Destroying Low Level Object...\n");
    DestroyLowLevelID();
}

bool cOAL_Source::EFXActive() const
{
    return gpDevice && gpDevice->IsEFXActive();
}

// SDL mutexes are recursive, so a thread that already holds the lock may take it again, provided
// each Lock is matched by an Unlock.
void cOAL_Source::Lock()
{
    if (mpMutex && mpManager->GetUseThread())
        SDL_mutexP(mpMutex);
}

void cOAL_Source::Unlock()
{
    if (mpMutex && mpManager->GetUseThread())
        SDL_mutexV(mpMutex);
}

bool cOAL_Source::CreateLowLevelID()
{
    // OpenAL holds on to an error until it is read, so a stale one would be blamed on the call
    // below. The same clear, call, check sequence recurs through the class.
    ClearALErrors();
    alGenSources(1, &mlObjectId);
    return !OAL_ALFailed("alGenSources(1, &mlObjectId)", "CreateLowLevelID");
}

bool cOAL_Source::DestroyLowLevelID()
{
    ClearALErrors();
    alDeleteSources(1, &mlObjectId);
    return !OAL_ALFailed("alDeleteSources(1, &mlObjectId)", "DestroyLowLevelID");
}

bool cOAL_Source::IsValidObject()
{
    bool bValid = alIsSource(mlObjectId) == AL_TRUE;
    OAL_ALFailed("(alIsSource(mlObjectId) == AL_TRUE)", "cOAL_Source::IsValidObject");
    return bValid;
}

// Returns to the manager what the eOAL_SourceParam_Buffers step took: the channel count with voice
// management on, otherwise 1. A stereo sound thus costs 2 at bind and gives 2 back here. Pass
// false when the data must not be asked to drop this voice, either because it is walking its own
// list or because the voice was not registered yet.
void cOAL_Source::ReleaseData(bool abRemove)
{
    if (mpAudioData == nullptr)
        return;
    mpManager->AddAvailableVoices(mpManager->GetVoiceManagement() ? mpAudioData->GetChannels() : 1);
    if (abRemove)
        mpAudioData->RemoveBoundSource(this);
    mpAudioData = nullptr;
}

// Returns a handle for the new binding, or -1 on failure. Whatever the voice held before is
// released first, even if the new sample is then refused.
int cOAL_Source::BindData(cOAL_Sample* apSample)
{
    Stop(true);
    if (apSample == nullptr || !apSample->IsValid())
        return -1;
    // Stop returns at once while this is false, so it has to be set before the voice takes on any
    // state that needs undoing.
    mbNeedsReset = true;
    mpAudioData = apSample;
    if (!LowLevelSet(eOAL_SourceParam_Buffers))
    {
        // Not registered with the sample yet: give back what the queue step took.
        ReleaseData(false);
        return -1;
    }
    apSample->AddBoundSource(this);
    // Must precede the packing, so that this handle differs from the one the voice gave out for
    // its previous sound.
    IncRefCount();
    return GetPackedHandle(mlRefCount, mlId);
}

// Works like the sample version, except that a stream can feed just one voice: one that already
// has a bound source is refused.
int cOAL_Source::BindData(cOAL_Stream* apStream)
{
    Stop(true);
    if (apStream == nullptr || !apStream->IsValid() || apStream->GetBoundSource() != nullptr)
        return -1;
    mbNeedsReset = true;
    mpAudioData = apStream;
    // Has to follow Stop, which puts the priority back to 255.
    mlPriority = OAL_STREAM_PRIORITY;
    // Rewinds before the buffers are queued, so a stream left part-way by earlier use starts from
    // its beginning.
    apStream->Seek(0, true);
    if (!LowLevelSet(eOAL_SourceParam_Buffers))
    {
        ReleaseData(false);
        return -1;
    }
    apStream->AddBoundSource(this);
    IncRefCount();
    return GetPackedHandle(mlRefCount, mlId);
}

// While the voice is paused only the flag is set, and Pause(false) starts the source later. A
// repeated call is ignored because alSourcePlay on a playing source would restart it from the
// beginning.
void cOAL_Source::Play()
{
    if (mbPlaying)
        return;
    mbPlaying = true;
    if (!mbPaused)
        LowLevelPlay();
}

void cOAL_Source::Pause(bool abPause)
{
    if (abPause && !mbPaused)
        LowLevelPause();
    else if (!abPause && mbPaused)
        LowLevelPlay();
    mbPaused = abPause;
}

// Puts the voice back to neutral settings so the next sound inherits nothing. The order matters:
// OpenAL refuses to change the buffer of a playing or paused source, so the source is stopped
// first, and SetLoop needs the bound data to clear AL_LOOPING, so the data is released last.
void cOAL_Source::Stop(bool abRemove)
{
    if (!mbNeedsReset)
        return;
    LowLevelStop();
    SetLoop(false);
    SetGain(0);
    SetPitch(1);
    if (EFXActive())
    {
        SetDirectFilter(nullptr);
        // 255 has both flag bits set, so this detaches the direct filter and the filter of send 0.
        SetFilterEnabled(false, 255);
        SetFilterGain(1);
        SetFilterGainHF(1);
        SetFilterGainLF(1);
        SetFilterType(eOALFilterType_Null);
        for (int i = 0; i < GetNumSends(); ++i)
            SetAuxSend(i, nullptr, nullptr);
    }
    // Written directly because SetPriority would keep the stream priority while a stream is still
    // bound.
    mlPriority = 255;
    mbPaused = false;
    mbPlaying = false;
    mbNeedsReset = false;
    if (GetQueuedBuffers() > 0)
    {
        ClearALErrors();
        // Setting AL_BUFFER to none drops the whole queue in one call, processed or not. Left in
        // place, the old buffers would play ahead of the next sound's.
        alSourcei(mlObjectId, AL_BUFFER, AL_NONE);
        OAL_ALFailed("alSourcei (mlObjectId,AL_BUFFER,AL_NONE)", "\"cOAL_Source::Stop\"");
    }
    ReleaseData(abRemove);
}

void cOAL_Source::Update()
{
    int lStatus = GetSourceStatus();
    if (lStatus == eOAL_SourceStatus_Free)
        return;
    if (mpAudioData && mpAudioData->IsLoaded())
    {
        mpAudioData->Update();
        // On an underrun OpenAL has stopped the source although the sound is not over. The restart
        // follows the data's own Update, so that new buffers can be queued before playback
        // resumes.
        if (lStatus == eOAL_SourceStatus_BufferUnderrun)
            LowLevelPlay();
    }
    else
        Stop(true);
}

void cOAL_Source::SetGain(float afGain)
{
    // Clamps to 0.00001..1: 0.5 stays, 3 becomes 1, and zero, negative values and NaN become
    // 0.00001.
    mfGain = afGain > 0 ? (afGain < 1 ? afGain : 1.0f) : 0.00001f;
    LowLevelSet(eOAL_SourceParam_Gain);
}

void cOAL_Source::SetPitch(float afPitch)
{
    // OpenAL does not accept a pitch of 0, so zero, negative values and NaN become 0.0001; 3 is
    // cut to 2.
    mfPitch = afPitch > 0 ? (afPitch < 2 ? afPitch : 2.0f) : 0.0001f;
    LowLevelSet(eOAL_SourceParam_Pitch);
}

void cOAL_Source::SetPosition(const float* apPos)
{
    for (int i = 0; i < 3; ++i)
        mvPos[i] = apPos[i];
    LowLevelSet(eOAL_SourceParam_Position);
}

void cOAL_Source::SetVelocity(const float* apVel)
{
    for (int i = 0; i < 3; ++i)
        mvVel[i] = apVel[i];
    LowLevelSet(eOAL_SourceParam_Velocity);
}

void cOAL_Source::SetLoop(bool abLoop)
{
    mbLoop = abLoop;
    // A stream only records the flag. With AL_LOOPING on, OpenAL would repeat the queued buffers
    // without marking them processed, and none could be unqueued for refilling.
    if (mpAudioData && mpAudioData->GetType() == eOAL_AudioDataType_Sample)
    {
        ClearALErrors();
        alSourcei(mlObjectId, AL_LOOPING, static_cast<ALint>(abLoop));
        OAL_ALFailed("alSourcei(mlObjectId, AL_LOOPING, (ALint)abLoop)",
                     "\"cOAL_Source::SetLoop()\"");
    }
}

void cOAL_Source::SetPriority(unsigned int alPriority)
{
    // A stream keeps its fixed priority whatever is asked for; other voices are capped at 255, so
    // 300 becomes 255.
    if (mpAudioData && mpAudioData->GetType() == eOAL_AudioDataType_Stream)
        mlPriority = OAL_STREAM_PRIORITY;
    else
        mlPriority = alPriority > 255 ? 255 : alPriority;
}

void cOAL_Source::SetElapsedTime(double afTime)
{
    if (mpAudioData == nullptr)
        return;
    if (mpAudioData->GetType() == eOAL_AudioDataType_Sample)
    {
        // A zero-length sample has no offset but 0 to go to.
        float fTime = mpAudioData->GetTotalTime() > 0 ? static_cast<float>(afTime) : 0.0f;
        ClearALErrors();
        alSourcef(mlObjectId, AL_SEC_OFFSET, fTime);
        OAL_ALFailed("alSourcef(mlObjectId, AL_SEC_OFFSET, (float)afTime)",
                     "\"cOAL_Source::SetElapsedTime()\"");
    }
    else
    {
        // Seek takes a fraction of the length, not seconds: 30 s into a 120 s stream gives 0.25. A
        // length of 0 would divide by zero, so it maps to the start.
        double fTotal = mpAudioData->GetTotalTime();
        float fWhere = fTotal > 0 ? static_cast<float>(static_cast<float>(afTime) / fTotal) : 0.0f;
        static_cast<cOAL_Stream*>(mpAudioData)->Seek(fWhere, true);
    }
}

// Adds the time of buffers already played and unqueued, as the data reports it, to the source's
// offset within what is queued now. If the offset can't be read, the first part alone is returned.
double cOAL_Source::GetElapsedTime()
{
    if (mpAudioData == nullptr)
        return 0;
    double fTime = mpAudioData->GetProcessedBuffersTime();
    if (gpDevice && gpDevice->IsExtensionAvailable(4))
    {
        ClearALErrors();
        float fOffset = 0;
        alGetSourcef(mlObjectId, AL_SEC_OFFSET, &fOffset);
        if (!OAL_ALFailed("alGetSourcef(mlObjectId,AL_SEC_OFFSET, &fTime)",
                          "\"cOAL_Source::GetElapsedTime()\""))
            fTime += fOffset;
    }
    double fTotal = mpAudioData->GetTotalTime();
    // Brings a position that ran past the end back into range by one length: 62 s in a 60 s sound
    // gives 2 s.
    if (fTime > fTotal)
        fTime -= fTotal;
    return fTime;
}

double cOAL_Source::GetTotalTime()
{
    return mpAudioData ? mpAudioData->GetTotalTime() : 0;
}

int cOAL_Source::GetSourceStatus()
{
    ClearALErrors();
    ALint lStatus = 0;
    alGetSourcei(mlObjectId, AL_SOURCE_STATE, &lStatus);
    if (OAL_ALFailed("alGetSourcei(mlObjectId, AL_SOURCE_STATE, &lStatus)",
                     "cOAL_Source::GetSourceStatus"))
        lStatus = 0;
    if (mpAudioData == nullptr)
        return eOAL_SourceStatus_Free;
    if (lStatus != AL_STOPPED && lStatus != AL_INITIAL)
        return eOAL_SourceStatus_Busy;
    // A voice paused before its first play is still AL_INITIAL in OpenAL, yet it is in use and
    // must not count as free.
    if (mbPaused)
        return eOAL_SourceStatus_Busy;
    // Play was requested but OpenAL is no longer playing: either the sound has ended or its queue
    // ran dry, and the data knows which.
    if (mbPlaying)
        return mpAudioData->HasBufferUnderrun() ? eOAL_SourceStatus_BufferUnderrun
                                                : eOAL_SourceStatus_Free;
    return eOAL_SourceStatus_Free;
}

int cOAL_Source::GetSourceType()
{
    return mpAudioData ? mpAudioData->GetType() : 0;
}

void cOAL_Source::Queue(cOAL_Buffer* apBuffer)
{
    if (apBuffer == nullptr)
        return;
    ClearALErrors();
    alSourceQueueBuffers(mlObjectId, 1, apBuffer->GetObjectIDPointer());
    OAL_ALFailed("alSourceQueueBuffers( mlObjectId, 1, apBuffer->GetObjectIDPointer())", "Queue");
}

// Takes the oldest buffer off the queue. OpenAL refuses if that buffer is not processed yet, and
// the result is then nullptr. The bound data turns the raw id back into its buffer object, so this
// has to run before ReleaseData.
cOAL_Buffer* cOAL_Source::Unqueue()
{
    ClearALErrors();
    ALuint lTempBuffer = 0;
    alSourceUnqueueBuffers(mlObjectId, 1, &lTempBuffer);
    if (OAL_ALFailed("alSourceUnqueueBuffers(mlObjectId,1,&lTempBuffer)", "Unqueue"))
        return nullptr;
    return mpAudioData ? mpAudioData->GetBufferByID(lTempBuffer) : nullptr;
}

// A failed query counts as zero, which makes Stop skip detaching the buffers.
int cOAL_Source::GetQueuedBuffers()
{
    ClearALErrors();
    ALint lQueuedBuffers = 0;
    alGetSourcei(mlObjectId, AL_BUFFERS_QUEUED, &lQueuedBuffers);
    if (OAL_ALFailed("alGetSourcei( mlObjectId, AL_BUFFERS_QUEUED, &lQueuedBuffers )",
                     "cOAL_Source::GetQueuedBuffers"))
        return 0;
    return lQueuedBuffers;
}

int cOAL_Source::GetProcessedBuffers()
{
    ClearALErrors();
    ALint lProcessedBuffers = 0;
    alGetSourcei(mlObjectId, AL_BUFFERS_PROCESSED, &lProcessedBuffers);
    if (OAL_ALFailed("alGetSourcei( mlObjectId, AL_BUFFERS_PROCESSED, &lProcessedBuffers )",
                     "cOAL_Source::GetProcessedBuffers"))
        return 0;
    return lProcessedBuffers;
}

void cOAL_Source::LowLevelPlay()
{
    if (!IsValidObject() || mpAudioData == nullptr)
        return;
    ClearALErrors();
    alSourcePlay(mlObjectId);
    OAL_ALFailed("alSourcePlay(mlObjectId)", "cOAL_Source::LowLevelPlay");
}

void cOAL_Source::LowLevelPause()
{
    if (!IsValidObject())
        return;
    ClearALErrors();
    alSourcePause(mlObjectId);
    OAL_ALFailed("alSourcePause(mlObjectId)", "cOAL_Source::LowLevelPause");
}

void cOAL_Source::LowLevelStop()
{
    if (!IsValidObject())
        return;
    ClearALErrors();
    alSourceStop(mlObjectId);
    OAL_ALFailed("alSourceStop(mlObjectId)", "cOAL_Source::LowLevelStop");
}

// Leaves the source in AL_INITIAL, where LowLevelStop leaves a played one in AL_STOPPED.
void cOAL_Source::LowLevelRewind()
{
    if (!IsValidObject())
        return;
    ClearALErrors();
    alSourceRewind(mlObjectId);
    OAL_ALFailed("alSourceRewind(mlObjectId)", "cOAL_Source::LowLevelRewind");
}

// Leaves mfGain alone while muting, so unmuting only has to push the stored gain again.
void cOAL_Source::LowLevelSetMuted(bool abMuted)
{
    if (!IsValidObject())
        return;
    if (!abMuted)
    {
        LowLevelSet(eOAL_SourceParam_Gain);
        return;
    }
    ClearALErrors();
    alSourcef(mlObjectId, AL_GAIN, 0.00001f);
    OAL_ALFailed("alSourcef(mlObjectId, AL_GAIN, 0.00001f)", "LowLevelSetMuted");
}

// Pushes one stored member to OpenAL, chosen by the parameter. Returns false if the source id is
// invalid or OpenAL reports an error; a parameter without a case does nothing and returns true.
bool cOAL_Source::LowLevelSet(eOAL_SourceParam aParam)
{
    if (!IsValidObject())
        return false;
    const char* sContext = "cOAL_Source::LowLevelSet";
    ClearALErrors();
    switch (aParam)
    {
    case eOAL_SourceParam_Gain:
        alSourcef(mlObjectId, AL_GAIN, mfGain);
        return !OAL_ALFailed("alSourcef( mlObjectId, AL_GAIN, mfGain )", sContext);
    case eOAL_SourceParam_Pitch:
        alSourcef(mlObjectId, AL_PITCH, mfPitch);
        return !OAL_ALFailed("alSourcef( mlObjectId, AL_PITCH, mfPitch )", sContext);
    case eOAL_SourceParam_Position:
        alSourcefv(mlObjectId, AL_POSITION, mvPos);
        return !OAL_ALFailed("alSourcefv ( mlObjectId, AL_POSITION, mvPos )", sContext);
    case eOAL_SourceParam_Velocity:
        alSourcefv(mlObjectId, AL_VELOCITY, mvVel);
        return !OAL_ALFailed("alSourcefv ( mlObjectId, AL_VELOCITY, mvVel )", sContext);
    case eOAL_SourceParam_Buffers:
    {
        if (mpAudioData == nullptr)
            return false;
        alSourceQueueBuffers(mlObjectId, mpAudioData->GetBuffersUsed(),
                             mpAudioData->GetOALBufferPointer());
        bool bFailed = OAL_ALFailed("alSourceQueueBuffers(mlObjectId, "
                                    "mpAudioData->GetBuffersUsed(), "
                                    "mpAudioData->GetOALBufferPointer())",
                                    sContext);
        // Charged even when queueing failed, because the BindData methods answer a failure with
        // ReleaseData, which adds the same amount back.
        mpManager->AddAvailableVoices(
            -(mpManager->GetVoiceManagement() ? mpAudioData->GetChannels() : 1));
        return !bFailed;
    }
    default:
        return true;
    }
}

void cOAL_Source::SetDirectFilter(cOAL_Filter* apFilter)
{
    if (!EFXActive())
        return;
    // Remembered so that UpdateFiltering(unsigned int) can attach the same filter again.
    mpDirectFilter = apFilter;
    ClearALErrors();
    ALint lFilter = apFilter ? static_cast<ALint>(apFilter->GetObjectID()) : AL_FILTER_NULL;
    alSourcei(mlObjectId, AL_DIRECT_FILTER, lFilter);
    OAL_ALFailed("alSourcei(mlObjectId, AL_DIRECT_FILTER, lFilter)",
                 "\"cOAL_Source::SetDirectFilter()\"");
}

// OpenAL sets a send's slot and filter in one call, so changing either one resends both. The index
// is not checked here; callers must have done so.
void cOAL_Source::SendAux(int alSendId)
{
    cOAL_SourceSend* pSend = mvSends[alSendId];
    ClearALErrors();
    alSource3i(mlObjectId, AL_AUXILIARY_SEND_FILTER,
               pSend->GetSlot() ? static_cast<ALint>(pSend->GetSlot()->GetObjectID())
                                : AL_EFFECTSLOT_NULL,
               alSendId,
               pSend->GetFilter() ? static_cast<ALint>(pSend->GetFilter()->GetObjectID())
                                  : AL_FILTER_NULL);
    OAL_ALFailed("alSource3i(mlObjectId, AL_AUXILIARY_SEND_FILTER, pSend->GetSlot(), alSendId, "
                 "pSend->GetFilter())",
                 "\"\"");
}

void cOAL_Source::SetAuxSend(int alSendId, cOAL_EffectSlot* apSlot, cOAL_Filter* apFilter)
{
    if (!EFXActive() || alSendId < 0 || alSendId >= GetNumSends())
        return;
    mvSends[alSendId]->SetSlot(apSlot);
    mvSends[alSendId]->SetFilter(apFilter);
    SendAux(alSendId);
}

void cOAL_Source::SetAuxSendSlot(int alSendId, cOAL_EffectSlot* apSlot)
{
    if (!EFXActive() || alSendId < 0 || alSendId >= GetNumSends())
        return;
    mvSends[alSendId]->SetSlot(apSlot);
    SendAux(alSendId);
}

void cOAL_Source::SetAuxSendFilter(int alSendId, cOAL_Filter* apFilter)
{
    if (!EFXActive() || alSendId < 0 || alSendId >= GetNumSends())
        return;
    mvSends[alSendId]->SetFilter(apFilter);
    SendAux(alSendId);
}

// Bit 1 of the flags selects the direct path and bit 2 selects send 0, so 3 means both; other
// sends are not touched. Enabling while mpFilter is null detaches, just as disabling does.
void cOAL_Source::SetFilterEnabled(bool abEnabled, int alFlags)
{
    if (!EFXActive())
        return;
    cOAL_Filter* pFilter = abEnabled ? mpFilter : nullptr;
    if (alFlags & 1)
        SetDirectFilter(pFilter);
    if (alFlags & 2)
        SetAuxSendFilter(0, pFilter);
}

void cOAL_Source::UpdateFiltering()
{
    SetFilterEnabled(true, 3);
}

// EFX copies a filter's settings when it is attached, so later changes to the filter object are
// not heard until it is attached again. This does that for the direct filter and the sends, each
// with its own filter; the argument is ignored and only selects the overload.
void cOAL_Source::UpdateFiltering(unsigned int)
{
    if (!EFXActive())
        return;
    if (mpDirectFilter)
    {
        ClearALErrors();
        alSourcei(mlObjectId, AL_DIRECT_FILTER, static_cast<ALint>(mpDirectFilter->GetObjectID()));
        OAL_ALFailed("alSourcei(mlObjectId, AL_DIRECT_FILTER, mpDirectFilter->GetObjectID());",
                     "\"\"");
    }
    for (int i = 0; i < GetNumSends(); ++i)
        SendAux(i);
}

// Like the filter setters after it, this changes the filter object only; the source picks the
// change up when the filter is next attached, for example by UpdateFiltering.
void cOAL_Source::SetFilterGain(float afGain)
{
    if (EFXActive() && mpFilter)
        mpFilter->SetGain(afGain);
}

void cOAL_Source::SetFilterGainHF(float afGain)
{
    if (EFXActive() && mpFilter)
        mpFilter->SetGainHF(afGain);
}

void cOAL_Source::SetFilterGainLF(float afGain)
{
    if (EFXActive() && mpFilter)
        mpFilter->SetGainLF(afGain);
}

void cOAL_Source::SetFilterType(_eOALFilterType aType)
{
    if (EFXActive() && mpFilter)
        mpFilter->SetType(aType);
}

// Keeps the count within 19 bits: 0x7FFFF is followed by 0. Shifted left by 12 it then still fits
// a positive 32-bit int, so a handle can't be mistaken for the -1 that signals failure.
void cOAL_Source::IncRefCount()
{
    ++mlRefCount;
    if (mlRefCount >= 0x80000)
        mlRefCount = 0;
}

// The id takes the low 12 bits and the count the bits above: count 3 and id 5 give 3 * 4096 + 5 =
// 12293. Ids must stay below 4096, or they would spill into the count.
int cOAL_Source::GetPackedHandle(int alRefCount, int alId)
{
    return (alRefCount << 12) | alId;
}
