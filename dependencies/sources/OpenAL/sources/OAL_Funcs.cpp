/*
 * Offers the wrapper as plain functions over the one device in gpDevice. OAL_Init creates that
 * device and OAL_Close removes it; outside that span, calls that need it do nothing or return a
 * neutral value such as 0, null, false or -1. Calls on a playing sound go through WithSource,
 * which turns the handle into a source and locks it, and QuerySource adds a return value to that.
 * When the source manager has no thread of its own, the program has to call OAL_Update to keep
 * streams supplied.
 */
#include "OALWrapper/OAL_Funcs.h"

#include <cstdarg>
#include <cstdlib>

#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_LoggerObject.h"
#include "OALWrapper/OAL_Sample.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_SourceManager.h"
#include "OALWrapper/OAL_Stream.h"
#include "OALWrapper/OAL_ScopedLock.h"

namespace
{
    // Runs aOp on the voice of a live handle, under the voice's lock.
    template <typename tOp> void WithSource(int alSource, tOp aOp)
    {
        if (gpDevice == nullptr)
            return;
        cOAL_Source* pSource = gpDevice->GetSource(alSource);
        if (pSource == nullptr)
            return;
        cOAL_ScopedLock lock(pSource);
        aOp(pSource);
    }

    // The neutral value comes back when there is no device or no source for the handle. A caller
    // cannot tell it from a real result: an elapsed time of 0.0 may mean a sound that just began
    // or a dead handle.
    template <typename tResult, typename tOp>
    tResult QuerySource(int alSource, tResult aNeutral, tOp aOp)
    {
        tResult result = aNeutral;
        WithSource(alSource, [&](cOAL_Source* pSource) { result = aOp(pSource); });
        return result;
    }
} // namespace

bool OAL_Init(cOAL_Init_Params& acParams)
{
    OAL_Log(eOAL_LogVerbose_None, eOAL_LogMsg_Text,
            "-------------------------------------\n----- OpenAL Wrapper Log opened "
            "-----\n-------------------------------------\n");
    // A second start without a close first would leak the running device.
    if (gpDevice)
        OAL_Close();
    // Stored before Init: the voices made during start-up reach the device through it.
    gpDevice = new cOAL_Device();
    if (gpDevice->Init(acParams))
    {
        // Closes the device at program exit if the program has not done so. After an earlier
        // OAL_Close, or when several starts have registered it more than once, the extra calls
        // find gpDevice null and return.
        atexit(OAL_Close);
        return true;
    }
    // Frees the device that failed to start and puts gpDevice back to null, so later calls see no
    // device.
    OAL_Close();
    return false;
}

void OAL_Close()
{
    if (gpDevice == nullptr)
        return;
    // Has to come before Close, while there is still an open device to take the gain.
    gpDevice->SetListenerGain(0);
    gpDevice->Close();
    delete gpDevice;
    // The other functions test this pointer, so it must not outlive the delete.
    gpDevice = nullptr;
    OAL_Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Text,
            "-------------------------------------\n----- OpenAL Wrapper Log closed "
            "-----\n-------------------------------------\n");
}

// Refills streams on the calling thread, but just when the manager has no thread for it. Such a
// program must call this often enough that the queued buffers do not run out.
void OAL_Update()
{
    if (gpDevice == nullptr || gpDevice->GetSourceManager() == nullptr)
        return;
    cOAL_SourceManager* pManager = gpDevice->GetSourceManager();
    if (!pManager->GetUseThread())
        pManager->UpdateStreaming();
}

void OAL_SetupLogging(bool abLogSounds, eOAL_LogOutput aOutput, eOAL_LogVerbose aVerbose,
                      std::string asLogFilename)
{
    iOAL_LoggerObject::SetLogEnabled(abLogSounds);
    iOAL_LoggerObject::SetLogOutput(aOutput);
    iOAL_LoggerObject::SetLogVerbose(aVerbose);
    // Set before the file is touched, because the lines below ask the logger for this name.
    iOAL_LoggerObject::SetLogFilename(asLogFilename);
    // Each run starts with no old log; the first line written makes the file again.
    if (FILE* pFile = OAL_OpenFile(iOAL_LoggerObject::GetLogFilename(), "a"))
    {
        // Closed before the removal, since Windows does not remove a file that is still open.
        fclose(pFile);
        remove(OAL_To8Char(iOAL_LoggerObject::GetLogFilename()).c_str());
    }
}

void OAL_Log(eOAL_LogVerbose aLevel, eOAL_LogMsg aType, const char* asFormat, ...)
{
    va_list args;
    va_start(args, asFormat);
    // Variable arguments cannot be handed on as they are, so the logger's va_list form is used.
    iOAL_LoggerObject::LogV("", aLevel, aType, asFormat, args);
    va_end(args);
}

void OAL_SetDistanceModel(eOAL_DistanceModel aModel)
{
    if (gpDevice)
        gpDevice->SetDistanceModel(aModel);
}

void OAL_SetRollOffFactor(float) {}
void OAL_LogSourcePoolStatus() {}

int OAL_Info_GetMajorVersion()
{
    return gpDevice ? gpDevice->GetMajorVersion() : 0;
}
int OAL_Info_GetMinorVersion()
{
    return gpDevice ? gpDevice->GetMinorVersion() : 0;
}

// The source manager is tested apart from the device, as a device may exist without one.
int OAL_Info_GetNumSources()
{
    return (gpDevice && gpDevice->GetSourceManager()) ? gpDevice->GetSourceManager()->GetNumVoices()
                                                      : 0;
}

bool OAL_Info_IsEFXActive()
{
    return gpDevice && gpDevice->IsEFXActive();
}
// Read from a static member, so this and the buffer size below can be asked without a device.
int OAL_Info_GetStreamBufferCount()
{
    return cOAL_Stream::mlBufferCount;
}
int OAL_Info_GetStreamBufferSize()
{
    return cOAL_Stream::mlBufferSize;
}

// Null without a device, as with the vendor and renderer names below, so test the result before
// printing it.
const char* OAL_Info_GetDeviceName()
{
    return gpDevice ? gpDevice->GetDeviceName().c_str() : nullptr;
}

const char* OAL_Info_GetVendorName()
{
    return gpDevice ? gpDevice->GetVendorName().c_str() : nullptr;
}

const char* OAL_Info_GetRendererName()
{
    return gpDevice ? gpDevice->GetRenderer().c_str() : nullptr;
}

// Needs no device object, so a program can list the outputs before it calls OAL_Init.
tStringList OAL_Info_GetOutputDevices()
{
    return cOAL_Device::GetOutputDevices();
}
std::string OAL_Info_GetDefaultOutputDevice()
{
    return cOAL_Device::GetDefaultDeviceName();
}

cOAL_Sample* OAL_Sample_Load(const std::wstring& asFilename)
{
    return gpDevice ? gpDevice->LoadSample(asFilename) : nullptr;
}

cOAL_Stream* OAL_Stream_Load(const std::wstring& asFilename)
{
    return gpDevice ? gpDevice->LoadStream(asFilename) : nullptr;
}

void OAL_Sample_Unload(cOAL_Sample* apSample)
{
    if (gpDevice)
        gpDevice->UnloadSample(apSample);
}

void OAL_Stream_Unload(cOAL_Stream* apStream)
{
    if (gpDevice)
        gpDevice->UnloadStream(apStream);
}

void OAL_Sample_SetLoop(cOAL_Sample* apSample, bool abLoop)
{
    if (gpDevice && apSample)
        apSample->SetLoop(abLoop);
}

void OAL_Stream_SetLoop(cOAL_Stream* apStream, bool abLoop)
{
    if (gpDevice == nullptr || apStream == nullptr)
        return;
    // The updater reads the flag in its refill pass, under the bound voice's lock.
    cOAL_StreamListLock lock(gpDevice->GetSourceManager());
    apStream->SetLoop(abLoop);
}

int OAL_Sample_GetChannels(cOAL_Sample* apSample)
{
    return (gpDevice && apSample) ? apSample->GetChannels() : 0;
}

int OAL_Stream_GetChannels(cOAL_Stream* apStream)
{
    return (gpDevice && apStream) ? apStream->GetChannels() : 0;
}

// Returns what PlaySample gives, or -1 without a device. Mind the order: PlaySample takes the
// priority before the volume, the reverse of this function, and numeric arguments in the wrong
// order would be converted without an error.
int OAL_Sample_Play(int alSource, cOAL_Sample* apSample, float afVolume, bool abStartPaused,
                    int alPriority)
{
    return gpDevice ? gpDevice->PlaySample(alSource, apSample, alPriority, afVolume, abStartPaused)
                    : -1;
}

int OAL_Stream_Play(int alSource, cOAL_Stream* apStream, float afVolume, bool abStartPaused)
{
    return gpDevice ? gpDevice->PlayStream(alSource, apStream, afVolume, abStartPaused) : -1;
}

void OAL_Test_Sample_Play(cOAL_Sample*) {}
void OAL_Test_Stream_Play(cOAL_Stream*) {}

void OAL_Source_Stop(int alSource)
{
    WithSource(alSource, [](cOAL_Source* p) { p->Stop(true); });
}

void OAL_Source_SetVolume(int alSource, float afVolume)
{
    WithSource(alSource, [&](cOAL_Source* p) { p->SetGain(afVolume); });
}

void OAL_Source_SetPitch(int alSource, float afPitch)
{
    WithSource(alSource, [&](cOAL_Source* p) { p->SetPitch(afPitch); });
}

void OAL_Source_SetPaused(int alSource, bool abPaused)
{
    WithSource(alSource, [&](cOAL_Source* p) { p->Pause(abPaused); });
}

void OAL_Source_SetLoop(int alSource, bool abLoop)
{
    WithSource(alSource, [&](cOAL_Source* p) { p->SetLoop(abLoop); });
}

// Position and velocity are set under one lock, so another holder of it does not see a new
// position with an old velocity.
void OAL_Source_SetAttributes(int alSource, const float* apPos, const float* apVel)
{
    WithSource(alSource,
               [&](cOAL_Source* p)
               {
                   p->SetPosition(apPos);
                   p->SetVelocity(apVel);
               });
}

void OAL_Source_SetPriority(int alSource, int alPriority)
{
    // Limited to 0 to 255 before the cast: -5 becomes 0 and 300 becomes 255. Casting -5 directly
    // would give a huge unsigned number, and so the highest priority value instead of the lowest.
    unsigned int lPriority =
        static_cast<unsigned int>(alPriority < 0 ? 0 : (alPriority > 255 ? 255 : alPriority));
    WithSource(alSource, [&](cOAL_Source* p) { p->SetPriority(lPriority); });
}

void OAL_Source_SetElapsedTime(int alSource, double afTime)
{
    WithSource(alSource, [&](cOAL_Source* p) { p->SetElapsedTime(afTime); });
}

double OAL_Source_GetElapsedTime(int alSource)
{
    return QuerySource(alSource, 0.0, [](cOAL_Source* p) { return p->GetElapsedTime(); });
}

double OAL_Source_GetTotalTime(int alSource)
{
    return QuerySource(alSource, 0.0, [](cOAL_Source* p) { return p->GetTotalTime(); });
}

// Any status other than free counts as playing, so true does not prove that the sound can be
// heard. A handle without a source gives false.
bool OAL_Source_IsPlaying(int alSource)
{
    return QuerySource(alSource, false,
                       [](cOAL_Source* p)
                       { return p->GetSourceStatus() != eOAL_SourceStatus_Free; });
}

int OAL_Source_GetPriority(int alSource)
{
    return QuerySource(alSource, 0,
                       [](cOAL_Source* p) { return static_cast<int>(p->GetPriority()); });
}

// The neutral 0 looks the same as a source that is turned down to silence.
float OAL_Source_GetGain(int alSource)
{
    return QuerySource(alSource, 0.0f, [](cOAL_Source* p) { return p->GetGain(); });
}

float OAL_Source_GetPitch(int alSource)
{
    return QuerySource(alSource, 0.0f, [](cOAL_Source* p) { return p->GetPitch(); });
}

void OAL_Source_SetMinMaxDistance(int alSource, float, float)
{
    WithSource(alSource, [](cOAL_Source*) {});
}

void OAL_Source_SetPositionRelative(int alSource, bool)
{
    WithSource(alSource, [](cOAL_Source*) {});
}

bool OAL_Source_IsBufferUnderrun(int)
{
    return false;
}
void OAL_Source_Log(int, int, const char*, ...) {}

void OAL_Listener_SetMasterVolume(float afVolume)
{
    if (gpDevice)
        gpDevice->SetListenerGain(afVolume);
}

// Sets the whole listener state in one call. Forward and up go together because OpenAL takes the
// orientation as one set of six floats.
void OAL_Listener_SetAttributes(const float* apPos, const float* apVel, const float* apForward,
                                const float* apUp)
{
    if (gpDevice == nullptr)
        return;
    gpDevice->SetListenerPosition(apPos);
    gpDevice->SetListenerVelocity(apVel);
    gpDevice->SetListenerOrientation(apForward, apUp);
}
