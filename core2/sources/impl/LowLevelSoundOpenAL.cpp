#include "impl/LowLevelSoundOpenAL.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // The output devices OpenAL lists, in its order; empty when it cannot enumerate.
        tStringVec ListOutputDevices()
        {
            tStringVec vNames;
            if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") != ALC_TRUE)
                return vNames;
            // A run of NUL-terminated names ended by an empty one.
            const ALCchar* pList = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
            while (pList && *pList)
            {
                tString sName(pList);
                vNames.push_back(sName);
                pList += sName.size() + 1;
            }
            return vNames;
        }
    } // namespace

    cLowLevelSoundOpenAL::cLowLevelSoundOpenAL()
        : mbLogSounds(false), mbInitialized(false), mlCurrentDeviceID(-1), mpDevice(nullptr),
          mpContext(nullptr)
    {
    }

    cLowLevelSoundOpenAL::~cLowLevelSoundOpenAL()
    {
        if (mpContext)
        {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(mpContext);
        }
        if (mpDevice)
            alcCloseDevice(mpDevice);
    }

    void cLowLevelSoundOpenAL::GetSupportedFormats(tStringList& alstFormats)
    {
        alstFormats.push_back("WAV");
        alstFormats.push_back("OGG");
    }

    iSoundData* cLowLevelSoundOpenAL::LoadSoundData(const tString& asName,
                                                    const tWString& asFilePath,
                                                    const tString& asType, bool abStream,
                                                    bool abLoopStream)
    {
        (void)asName;
        (void)asType;
        (void)abLoopStream;
        if (abStream)
            Error("Couldn't load sound stream '%s'\n", cString::To8Char(asFilePath).c_str());
        else
            Error("Couldn't load sound data '%s'\n", cString::To8Char(asFilePath).c_str());
        return nullptr;
    }

    void cLowLevelSoundOpenAL::UpdateSound(float afTimeStep)
    {
        (void)afTimeStep;
    }

    void cLowLevelSoundOpenAL::SetListenerAttributes(const cVector3f& avPos, const cVector3f& avVel,
                                                     const cVector3f& avForward,
                                                     const cVector3f& avUp)
    {
        if (!mbInitialized)
            return;
        alListener3f(AL_POSITION, avPos.x, avPos.y, avPos.z);
        alListener3f(AL_VELOCITY, avVel.x, avVel.y, avVel.z);
        // OpenAL looks along its "at" vector; the engine's forward points the other way.
        const ALfloat vOrientation[6] = {-avForward.x, -avForward.y, -avForward.z,
                                         avUp.x,       avUp.y,       avUp.z};
        alListenerfv(AL_ORIENTATION, vOrientation);
    }

    void cLowLevelSoundOpenAL::SetListenerPosition(const cVector3f& avPos)
    {
        if (mbInitialized)
            alListener3f(AL_POSITION, avPos.x, avPos.y, avPos.z);
    }

    void cLowLevelSoundOpenAL::SetListenerAttenuation(bool abEnabled)
    {
        mbListenerAttenuation = abEnabled;
    }

    void cLowLevelSoundOpenAL::SetSetRolloffFactor(float afFactor)
    {
        (void)afFactor;
    }

    void cLowLevelSoundOpenAL::SetVolume(float afVolume)
    {
        mfVolume = afVolume;
        if (mbInitialized)
            alListenerf(AL_GAIN, afVolume);
    }

    bool cLowLevelSoundOpenAL::OpenDevice(const tString& asName)
    {
        ALCdevice* pDevice = alcOpenDevice(asName.empty() ? nullptr : asName.c_str());
        if (pDevice == nullptr)
            return false;
        ALCcontext* pContext = alcCreateContext(pDevice, nullptr);
        if (pContext == nullptr || alcMakeContextCurrent(pContext) != ALC_TRUE)
        {
            if (pContext)
                alcDestroyContext(pContext);
            alcCloseDevice(pDevice);
            return false;
        }
        mpDevice = pDevice;
        mpContext = pContext;
        const ALCchar* pName = alcGetString(pDevice, ALC_DEVICE_SPECIFIER);
        msDeviceName = pName ? pName : asName;
        return true;
    }

    bool cLowLevelSoundOpenAL::Init(int alSoundDeviceID, bool abUseEnvironment, int alMaxChannels,
                                    int alStreamUpdateFreq, bool abUseThreading,
                                    bool abUseVoiceManagement, int alMaxMonoSourceHint,
                                    int alMaxStereoSourceHint, int alStreamingBufferSize,
                                    int alStreamingBufferCount, bool abEnableLowLevelLog)
    {
        (void)abUseEnvironment;
        (void)alMaxChannels;
        (void)alStreamUpdateFreq;
        (void)abUseThreading;
        (void)abUseVoiceManagement;
        (void)alMaxMonoSourceHint;
        (void)alMaxStereoSourceHint;
        if (mbInitialized)
            return true;

        mbLogSounds = abEnableLowLevelLog;
        Log(" Initializing OpenAL\n");
        if (mbLogSounds)
            Log("  Sound logging enabled\n");

        tStringVec vDevices = ListOutputDevices();
        const ALCchar* pDefault = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
        tString sDefault = pDefault ? pDefault : "";
        Log("  Available OpenAL devices:\n");
        for (size_t i = 0; i < vDevices.size(); ++i)
        {
            bool bDefault = !sDefault.empty() && vDevices[i].find(sDefault) != tString::npos;
            Log("   %i. %s%s\n", (int)i, vDevices[i].c_str(), bDefault ? "(OpenAL default)" : "");
        }

        tString sName;
        if (alSoundDeviceID >= 0 && alSoundDeviceID < (int)vDevices.size())
            sName = vDevices[alSoundDeviceID];

        Log("  Trying to open device '%s'... ", sName.c_str());
        bool bOpened = OpenDevice(sName);
        if (!bOpened && !sName.empty())
        {
            Log("Failed\n  Trying to let your OpenAL driver pick the device... ");
            bOpened = OpenDevice("");
        }
        if (!bOpened)
        {
            Log("Failed\n");
            Error("No sound device could be opened; continuing without sound\n");
            return false;
        }

        mlCurrentDeviceID = alSoundDeviceID;
        for (size_t i = 0; i < vDevices.size(); ++i)
        {
            if (vDevices[i] == msDeviceName)
            {
                mlCurrentDeviceID = (int)i;
                break;
            }
        }
        mbInitialized = true;
        Log("Success!\n");
        Log("  Device name: %s\n", msDeviceName.c_str());
        Log("  Streaming setup: %d Buffers x %d bytes each\n", alStreamingBufferCount,
            alStreamingBufferSize);

        // The sound handler attenuates by distance itself.
        alDistanceModel(AL_NONE);
        // The first orientation goes to OpenAL as stored, without the negation of later
        // listener updates.
        const ALfloat vOrientation[6] = {0, 0, 1, 0, 1, 0};
        alListener3f(AL_POSITION, 0, 0, 0);
        alListener3f(AL_VELOCITY, 0, 0, 0);
        alListenerfv(AL_ORIENTATION, vOrientation);
        SetVolume(1.0f);
        return true;
    }

    void cLowLevelSoundOpenAL::SetEnvVolume(float afEnvVolume)
    {
        (void)afEnvVolume;
    }

    iSoundEnvironment* cLowLevelSoundOpenAL::LoadSoundEnvironment(const tString& asFilePath)
    {
        (void)asFilePath;
        return nullptr;
    }

    void cLowLevelSoundOpenAL::SetSoundEnvironment(iSoundEnvironment* apSoundEnv)
    {
        (void)apSoundEnv;
    }

    void cLowLevelSoundOpenAL::FadeSoundEnvironment(iSoundEnvironment* apSourceSoundEnv,
                                                    iSoundEnvironment* apDestSoundEnv, float afT)
    {
        (void)apSourceSoundEnv;
        (void)apDestSoundEnv;
        (void)afT;
    }
} // namespace vyr
