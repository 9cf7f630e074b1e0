/*
 * Opens and closes the OpenAL device and context, and is the hub through which sounds are loaded,
 * played and freed. Init opens the device, makes a context current, then builds the optional EFX
 * manager and the voice pool; Close takes it all down in a fixed order. Loaded samples and streams
 * belong to the device's two lists until they are unloaded or the device closes. A play call gets
 * a voice from the pool, binds and starts it under its lock, and returns a handle or -1. The
 * listener and distance settings go straight to the current context.
 */
#include "OALWrapper/OAL_Device.h"

#include <AL/efx.h>

#include "OALWrapper/OAL_EFXManager.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_LoggerObject.h"
#include "OALWrapper/OAL_OggSample.h"
#include "OALWrapper/OAL_OggStream.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_SourceManager.h"
#include "OALWrapper/OAL_WAVSample.h"
#include "OALWrapper/OAL_ScopedLock.h"

// Null until a device is assigned, so code that reads it must allow for that.
cOAL_Device* gpDevice = nullptr;

namespace
{
    // The position in this table is also the index into mvbExtensions. Entries 0 to 3 are asked of
    // the device, 4 to 12 of the current context, and 13 is only the text for an unknown index.
    // Moving an entry changes which query it gets and breaks the EFX test on index 1.
    const std::string sExtensionNames[14] = {"ALC_EXT_CAPTURE",
                                             "ALC_EXT_EFX",
                                             "ALC_ENUMERATION_EXT",
                                             "ALC_ENUMERATE_ALL_EXT",
                                             "AL_EXT_OFFSET",
                                             "AL_EXT_LINEAR_DISTANCE",
                                             "AL_EXT_EXPONENT_DISTANCE",
                                             "EAX",
                                             "EAX2.0",
                                             "EAX3.0",
                                             "EAX4.0",
                                             "EAX5.0",
                                             "EAX-RAM",
                                             "No extension"};

    void Log(eOAL_LogVerbose aLevel, eOAL_LogMsg aType, const char* asText)
    {
        // The text is passed as an argument, not as the format, so a percent sign in it is printed
        // as it stands.
        iOAL_LoggerObject::LogMsg("", aLevel, aType, "%s", asText);
    }

    std::string SafeString(const char* apText)
    {
        // OpenAL returns null for a string query that fails, and building a std::string from null
        // is undefined.
        return apText ? apText : "";
    }
} // namespace

// Negative indexes and those from 13 up give "No extension".
std::string cOAL_Device::GetExtensionName(int alWhich) const
{
    return (alWhich >= 0 && alWhich < 13) ? sExtensionNames[alWhich] : sExtensionNames[13];
}

// Returns false at the first step that cannot be done without: device, context, required version
// or voice pool. What was opened by then stays in the members, and Close frees it, since it tests
// each pointer first. EFX is optional and its failure does not fail Init. acParams is also written
// to: a source hint of -1 is replaced in the caller's structure.
bool cOAL_Device::Init(cOAL_Init_Params& acParams)
{
    const char* sContext = "cOAL_Device::Init";
    ClearALCErrors();
    ClearALErrors();
    iOAL_LoggerObject::LogMsg(
        "", eOAL_LogVerbose_Low, eOAL_LogMsg_Command, "Initializing device: %s...\n",
        acParams.msDeviceName.empty() ? "\"preferred\"" : acParams.msDeviceName.c_str());

    Log(eOAL_LogVerbose_High, eOAL_LogMsg_Info, "Configuring streaming options:\n");
    // Only sizes and counts above 0 are taken; anything else keeps the current value.
    if (acParams.mlStreamingBufferSize > 0)
    {
        // These are static values that a stream copies when it is made, so a change reaches only
        // streams loaded later.
        cOAL_Stream::mlBufferSize = acParams.mlStreamingBufferSize;
        iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_High, eOAL_LogMsg_Info,
                                  "\tSetting buffer size to %d bytes\n", cOAL_Stream::mlBufferSize);
    }
    if (acParams.mlStreamingBufferCount > 0)
    {
        cOAL_Stream::mlBufferCount = acParams.mlStreamingBufferCount;
        iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_High, eOAL_LogMsg_Info,
                                  "\tSetting queue length to %d buffers\n",
                                  cOAL_Stream::mlBufferCount);
    }

    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Attempting to open device...\n");
    // A null name asks OpenAL for its preferred device.
    mpDevice =
        alcOpenDevice(acParams.msDeviceName.empty() ? nullptr : acParams.msDeviceName.c_str());
    if (mpDevice == nullptr)
    {
        Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Error, "Error opening device\n");
        return false;
    }
    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Success.\n");

    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Checking present ALC extensions\n");
    // These extensions belong to the device and can be queried before a context exists.
    for (int i = 0; i < 4; ++i)
    {
        mvbExtensions[i] = alcIsExtensionPresent(mpDevice, sExtensionNames[i].c_str()) == ALC_TRUE;
        OAL_ALCFailed("(alcIsExtensionPresent(mpDevice,sExtensionNames[i].c_str()) == ALC_TRUE)",
                      sContext);
        if (mvbExtensions[i])
            iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_High, eOAL_LogMsg_Info, "\t%s\n",
                                      sExtensionNames[i].c_str());
    }

    // The list is pairs of key and value closed by 0. The send count is only a request, which is
    // why the number actually granted is read back further down.
    ALCint lAttrList[] = {ALC_FREQUENCY, acParams.mlOutputFreq, ALC_MAX_AUXILIARY_SENDS,
                          acParams.mlNumSendsHint, 0};
    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Creating context\n");
    mpContext = alcCreateContext(mpDevice, lAttrList);
    OAL_ALCFailed("alcCreateContext ( mpDevice, lAttrList )", sContext);
    // With no context the second call is skipped, and bCurrent stays false.
    bool bCurrent = mpContext && alcMakeContextCurrent(mpContext) == ALC_TRUE;
    if (!mpContext || OAL_ALCFailed("alcMakeContextCurrent ( mpContext )", sContext) || !bCurrent)
    {
        Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Error, "Error creating context\n");
        return false;
    }

    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Checking present AL extensions\n");
    // The AL extensions can be asked for only now, because alIsExtensionPresent needs a current
    // context.
    for (int i = 4; i < 13; ++i)
    {
        mvbExtensions[i] = alIsExtensionPresent(sExtensionNames[i].c_str()) == AL_TRUE;
        OAL_ALFailed("(alIsExtensionPresent(sExtensionNames[i].c_str()) == AL_TRUE)", sContext);
        if (mvbExtensions[i])
            iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_High, eOAL_LogMsg_Info, "\t%s\n",
                                      sExtensionNames[i].c_str());
    }

    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Retrieving Output Devices\n");
    for (const std::string& sName : GetOutputDevices())
        iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "\t%s\n",
                                  sName.c_str());

    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Retrieving info\n");
    // The name is read back from the opened device, so it is filled in even when the caller asked
    // for the preferred one.
    msDeviceName = SafeString(alcGetString(mpDevice, ALC_DEVICE_SPECIFIER));
    OAL_ALCFailed("alcGetString(mpDevice, ALC_DEVICE_SPECIFIER)", sContext);
    msVendorName = SafeString(alGetString(AL_VENDOR));
    OAL_ALFailed("alGetString( AL_VENDOR )", sContext);
    msRenderer = SafeString(alGetString(AL_RENDERER));
    OAL_ALFailed("alGetString ( AL_RENDERER )", sContext);
    alcGetIntegerv(mpDevice, ALC_MAJOR_VERSION, sizeof(ALCint), &mlMajorVersion);
    OAL_ALCFailed("alcGetIntegerv ( mpDevice, ALC_MAJOR_VERSION, sizeof(ALCint), "
                  "&mlMajorVersion )",
                  sContext);
    alcGetIntegerv(mpDevice, ALC_MINOR_VERSION, sizeof(ALCint), &mlMinorVersion);
    OAL_ALCFailed("alcGetIntegerv ( mpDevice, ALC_MINOR_VERSION, sizeof(ALCint), "
                  "&mlMinorVersion )",
                  sContext);
    // This count, not the hint, is what both managers below are given.
    alcGetIntegerv(mpDevice, ALC_MAX_AUXILIARY_SENDS, sizeof(ALCint), &mlEFXSends);
    OAL_ALCFailed("alcGetIntegerv ( mpDevice, ALC_MAX_AUXILIARY_SENDS, sizeof(ALCint), "
                  "&mlEFXSends)",
                  sContext);
    iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_High, eOAL_LogMsg_Info, "Device name: %s\n",
                              msDeviceName.c_str());
    iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_High, eOAL_LogMsg_Info, "OpenAL version: %d.%d\n",
                              mlMajorVersion, mlMinorVersion);

    // The major number decides first and the minor only on a tie: with 1.1 required, 1.0 is
    // refused, while 1.1 and 2.0 pass.
    if (mlMajorVersion < acParams.mlMajorVersionReq ||
        (mlMajorVersion == acParams.mlMajorVersionReq &&
         mlMinorVersion < acParams.mlMinorVersionReq))
    {
        iOAL_LoggerObject::LogMsg("", eOAL_LogVerbose_None, eOAL_LogMsg_Error,
                                  "Version required: %d.%d\n", acParams.mlMajorVersionReq,
                                  acParams.mlMinorVersionReq);
        return false;
    }

    // -1 stands for as many voices as a handle can name: its id field has 12 bits, so ids run from
    // 0 to 4095.
    if (acParams.mlNumSourcesHint == -1)
        acParams.mlNumSourcesHint = 4096;

    // Index 1 is ALC_EXT_EFX in the name table.
    if (acParams.mbUseEFX && mvbExtensions[1])
    {
        Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Starting EFX on request\n");
        mpEFXManager = new cOAL_EFXManager();
        mbEFXActive = mpEFXManager->Initialize(acParams.mlNumSlotsHint, mlEFXSends,
                                               acParams.mbUseThread, acParams.mlSlotUpdateFreq);
        if (!mbEFXActive)
        {
            // A manager that failed to start is removed at once, so a non-null mpEFXManager after
            // this block means that EFX is running.
            mpEFXManager->Destroy();
            delete mpEFXManager;
            mpEFXManager = nullptr;
        }
    }

    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Creating Source Manager\n");
    mpSourceManager = new cOAL_SourceManager();
    if (!mpSourceManager->Initialize(acParams.mbVoiceManagement, acParams.mlNumSourcesHint,
                                     acParams.mbUseThread, acParams.mlUpdateFreq, mlEFXSends))
    {
        Log(eOAL_LogVerbose_None, eOAL_LogMsg_Error, "Error creating Source Manager\n");
        return false;
    }
    return true;
}

// Works after a complete or a partial Init, because every member is tested and then set back to
// null or emptied. Everything that owns AL objects goes while the context is still current; the
// context and the device come last.
void cOAL_Device::Close()
{
    ClearALCErrors();
    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Command, "Closing device...\n");

    // Both updaters stop first: nothing may refill a stream or re-attach an effect while the
    // objects they use are freed.
    if (mpSourceManager)
        mpSourceManager->StopUpdaterThread();
    if (mpEFXManager)
        mpEFXManager->StopUpdaterThread();

    // Sounds go before the voice pool, because deleting a sound stops the voices bound to it and
    // those must still exist.
    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Cleaning up Samples...\n");
    for (cOAL_Sample* pSample : mlstSamples)
        delete pSample;
    mlstSamples.clear();
    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Cleaning up Streams...\n");
    for (cOAL_Stream* pStream : mlstStreams)
        delete pStream;
    mlstStreams.clear();

    if (mpSourceManager)
    {
        Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Cleaning up Source Manager...\n");
        mpSourceManager->Destroy();
        delete mpSourceManager;
        mpSourceManager = nullptr;
    }
    // The EFX manager outlives the voices, whose sends and filters point at its objects.
    if (mpEFXManager)
    {
        Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Cleaning up EFX Manager...\n");
        mpEFXManager->Destroy();
        delete mpEFXManager;
        mpEFXManager = nullptr;
    }
    mbEFXActive = false;

    Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info,
        "Cleaning up Context and closing Low Level Device...\n");
    const char* sContext = "\"cOAL_Device::Close()\"";
    // A context must not be current when it is destroyed, so it is released first.
    alcMakeContextCurrent(nullptr);
    OAL_ALCFailed("alcMakeContextCurrent ( NULL )", sContext);
    if (mpContext)
    {
        alcDestroyContext(mpContext);
        OAL_ALCFailed("alcDestroyContext ( mpContext )", sContext);
        mpContext = nullptr;
    }
    // Only a failure of alcCloseDevice holds back the final "Done"; earlier errors do not affect
    // it.
    bool bFailed = false;
    if (mpDevice)
    {
        alcCloseDevice(mpDevice);
        bFailed = OAL_ALCFailed("alcCloseDevice ( mpDevice )", sContext);
        mpDevice = nullptr;
    }
    if (!bFailed)
        Log(eOAL_LogVerbose_Low, eOAL_LogMsg_Info, "Done\n");
}

// Leaves the ref count check on, so the generation in the handle counts here, unlike in the play
// functions, which skip it. Null when there is no voice pool.
cOAL_Source* cOAL_Device::GetSource(int alSourceHandle)
{
    return mpSourceManager ? mpSourceManager->GetSource(alSourceHandle, false) : nullptr;
}

namespace
{
    // Binds the data to the voice under its lock and starts it (held paused when asked); a
    // failed bind frees the voice. The handle, or -1.
    template <class tData>
    int BindAndStart(cOAL_Source* apSource, tData* apData, float afVolume, bool abStartPaused,
                     unsigned int alPriority)
    {
        // One lock covers everything from binding to start, so no other thread that locks the
        // voice sees it half set up. It is also released on the early return.
        cOAL_ScopedLock lock(apSource);
        int lHandle = apSource->BindData(apData);
        if (lHandle == -1)
        {
            apSource->Stop(true);
            return -1;
        }
        apSource->SetPriority(alPriority);
        apSource->SetGain(afVolume);
        // Gain and pause state are set before Play, so the sound does not begin at an old volume
        // or run briefly when it should start paused.
        apSource->Pause(abStartPaused);
        apSource->Play();
        return lHandle;
    }
} // namespace

// Returns the handle of the started voice, or -1 when the sample is null, no pool exists, no voice
// is found or binding fails. The priority is held to 0 to 255: -5 becomes 0 and 300 becomes 255,
// which keeps every sample below the stream priority of 256.
int cOAL_Device::PlaySample(int alSource, cOAL_Sample* apSample, int alPriority, float afVolume,
                            bool abStartPaused)
{
    if (apSample == nullptr || mpSourceManager == nullptr)
        return -1;
    // A negative priority must not turn into a huge unsigned one.
    unsigned int lPriority =
        static_cast<unsigned int>(alPriority < 0 ? 0 : (alPriority > 255 ? 255 : alPriority));
    // OAL_FREE lets the pool choose, and it is told the channel count because a stereo sound may
    // take two voices. Any other value is taken as a particular voice.
    cOAL_Source* pSource =
        alSource == OAL_FREE
            ? mpSourceManager->GetAvailableSource(lPriority, apSample->GetChannels())
            : mpSourceManager->GetSource(alSource, true);
    if (pSource == nullptr)
        return -1;
    return BindAndStart(pSource, apSample, afVolume, abStartPaused, lPriority);
}

// Differs from PlaySample in that the priority is fixed and the voice must also join the list the
// updater refills.
int cOAL_Device::PlayStream(int alSource, cOAL_Stream* apStream, float afVolume, bool abStartPaused)
{
    if (apStream == nullptr || mpSourceManager == nullptr)
        return -1;
    cOAL_Source* pSource =
        alSource == OAL_FREE
            ? mpSourceManager->GetAvailableSource(OAL_STREAM_PRIORITY, apStream->GetChannels())
            : mpSourceManager->GetSource(alSource, true);
    if (pSource == nullptr)
        return -1;
    // A voice bound to a stream keeps the stream priority whatever it is given.
    const int lHandle =
        BindAndStart(pSource, apStream, afVolume, abStartPaused, OAL_STREAM_PRIORITY);
    // The stream list is never locked inside a voice lock.
    if (lHandle != -1)
        mpSourceManager->AddActiveStream(pSource);
    // The handle is returned even though registration came after the start; a failed bind never
    // reaches the stream list.
    return lHandle;
}

// The extension alone picks the decoder, and one other than ogg or wav gives null without a
// message. The returned sample stays owned by the device, so callers release it through
// UnloadSample and do not delete it.
cOAL_Sample* cOAL_Device::LoadSample(const std::wstring& asFilename)
{
    std::wstring sExt = OAL_GetExtension(asFilename);
    cOAL_Sample* pSample = nullptr;
    if (sExt == L"ogg")
        pSample = new cOAL_OggSample();
    else if (sExt == L"wav")
        pSample = new cOAL_WAVSample();
    else
        return nullptr;
    if (!pSample->CreateFromFile(asFilename))
    {
        // The sample is not in the list yet, so this is the only place that can free it.
        delete pSample;
        return nullptr;
    }
    mlstSamples.push_back(pSample);
    return pSample;
}

// Only ogg can be streamed; another extension is reported as an error and gives null. Ownership is
// as in LoadSample.
cOAL_Stream* cOAL_Device::LoadStream(const std::wstring& asFilename)
{
    if (OAL_GetExtension(asFilename) != L"ogg")
    {
        OAL_EngineError("File '%s' does not have ogg as extension!\n",
                        OAL_To8Char(asFilename).c_str());
        return nullptr;
    }
    cOAL_Stream* pStream = new cOAL_OggStream();
    if (!pStream->CreateFromFile(asFilename))
    {
        delete pStream;
        return nullptr;
    }
    mlstStreams.push_back(pStream);
    return pStream;
}

void cOAL_Device::UnloadSample(cOAL_Sample* apSample)
{
    if (apSample == nullptr)
        return;
    // Taken off the list before deletion, so that Close does not delete it a second time.
    mlstSamples.remove(apSample);
    // The updater never touches sample voices; each bound voice is locked while it stops.
    delete apSample;
}

void cOAL_Device::UnloadStream(cOAL_Stream* apStream)
{
    if (apStream == nullptr)
        return;
    // The device's own list is not the one the updater walks, so it is changed before the
    // stream-list lock is taken.
    mlstStreams.remove(apStream);
    // The stream-list lock holds the updater off for the whole deletion (list lock before
    // voice lock, as everywhere).
    cOAL_StreamListLock lock(mpSourceManager);
    // The lock object was declared last and lives until the function ends, so the deletion is
    // complete before the updater can continue. With no pool the lock does nothing.
    delete apStream;
}

// Needs no open device, since the queries pass a null one. The list is empty when enumeration is
// not supported. It clears pending ALC errors, so a caller must have checked its own before.
tStringList cOAL_Device::GetOutputDevices()
{
    tStringList lstDevices;
    ClearALCErrors();
    bool bEnum = alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") == AL_TRUE;
    OAL_ALCFailed("alcIsExtensionPresent(NULL, (const ALCchar*)\"ALC_ENUMERATION_EXT\") == "
                  "AL_TRUE",
                  "cOAL_Device::GetOutputDevices");
    bool bEnumAll = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == AL_TRUE;
    OAL_ALCFailed("alcIsExtensionPresent(NULL, (const ALCchar*)\"ALC_ENUMERATE_ALL_EXT\") == "
                  "AL_TRUE",
                  "cOAL_Device::GetOutputDevices");
    if (!bEnum)
        return lstDevices;
    // The wider specifier may be used only if its extension is present; otherwise the basic list
    // is read.
    const ALCchar* pList =
        alcGetString(nullptr, bEnumAll ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    while (pList && *pList)
    {
        std::string sName = pList;
        lstDevices.push_back(sName);
        // The names lie end to end, each closed by a zero, with an empty name after the last. For
        // "One" and "Two" the pointer moves 4 characters twice and then meets the empty name,
        // which ends the loop.
        pList += sName.size() + 1;
    }
    return lstDevices;
}

std::string cOAL_Device::GetDefaultDeviceName()
{
    ClearALCErrors();
    // A null device asks for the system default, so this works before Init; a null answer becomes
    // an empty string.
    return SafeString(alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER));
}

void cOAL_Device::SetDistanceModel(eOAL_DistanceModel aModel)
{
    // The order must match the values of eOAL_DistanceModel, because the enum value is the index:
    // 2 gives AL_LINEAR_DISTANCE, and 6 gives AL_NONE.
    static const ALenum vModels[] = {AL_INVERSE_DISTANCE,
                                     AL_INVERSE_DISTANCE_CLAMPED,
                                     AL_LINEAR_DISTANCE,
                                     AL_LINEAR_DISTANCE_CLAMPED,
                                     AL_EXPONENT_DISTANCE,
                                     AL_EXPONENT_DISTANCE_CLAMPED,
                                     AL_NONE};
    int lIdx = static_cast<int>(aModel);
    // An unknown model turns distance attenuation off.
    ALenum distModel = (lIdx >= 0 && lIdx < 7) ? vModels[lIdx] : AL_NONE;
    ClearALErrors();
    alDistanceModel(distModel);
    OAL_ALFailed("alDistanceModel(distModel)", "\"OAL_SetDistanceModel\"");
}

void cOAL_Device::SetListenerPosition(const float* apPos)
{
    ClearALErrors();
    // AL reads three floats here, so apPos must point to at least x, y and z; the velocity call
    // below expects the same.
    alListenerfv(AL_POSITION, apPos);
    OAL_ALFailed("alListenerfv ( AL_POSITION, apPos )", "\"cOAL_Device::SetListenerPosition()\"");
}

void cOAL_Device::SetListenerVelocity(const float* apVel)
{
    ClearALErrors();
    alListenerfv(AL_VELOCITY, apVel);
    OAL_ALFailed("alListenerfv (AL_VELOCITY,apVel)", "\"cOAL_Device::SetListenerVelocity()\"");
}

void cOAL_Device::SetListenerOrientation(const float* apForward, const float* apUp)
{
    // AL_ORIENTATION takes one array of six floats, the forward vector first and then the up
    // vector.
    float fOrientation[6] = {apForward[0], apForward[1], apForward[2], apUp[0], apUp[1], apUp[2]};
    ClearALErrors();
    alListenerfv(AL_ORIENTATION, fOrientation);
    OAL_ALFailed("alListenerfv ( AL_ORIENTATION, fOrientation )",
                 "\"cOAL_Device::SetListenerOrientation()\"");
}

void cOAL_Device::SetListenerGain(float afGain)
{
    // Written as a negated test so that NaN, for which every comparison is false, also becomes 0.
    // Thus -0.5 gives 0 and 1.5 gives 1.
    if (!(afGain > 0))
        afGain = 0;
    else if (afGain > 1)
        afGain = 1;
    ClearALErrors();
    alListenerf(AL_GAIN, afGain);
    OAL_ALFailed("alListenerf ( AL_GAIN, afGain )", "\"cOAL_Device::SetListenerGain()\"");
}

// Makes the device's context current again and resumes its processing. False means there is no
// context or it could not be made current.
bool cOAL_Device::RegainContext()
{
    if (mpContext == nullptr)
        return false;
    ClearALCErrors();
    bool bOk = alcMakeContextCurrent(mpContext) == ALC_TRUE;
    OAL_ALCFailed("(alcMakeContextCurrent(mpContext) == AL_TRUE)",
                  "\"cOAL_Device::RegainContext\"");
    if (!bOk)
        return false;
    // An error from this call is checked for but does not change the result, since the context is
    // already current.
    alcProcessContext(mpContext);
    OAL_ALCFailed("alcProcessContext(mpContext)", "\"cOAL_Device::RegainContext\"");
    return true;
}
