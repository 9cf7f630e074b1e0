#pragma once
// The sound device over OpenAL. Until the sound subsystem's loaders exist it only opens and
// closes the output device and sets the master volume; loading sound data fails (logged).
#include "sound/LowLevelSound.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace vyr
{
    class cLowLevelSoundOpenAL : public iLowLevelSound
    {
    public:
        // Opens nothing; Init does.
        cLowLevelSoundOpenAL();
        ~cLowLevelSoundOpenAL() override;

        cLowLevelSoundOpenAL(const cLowLevelSoundOpenAL&) = delete;
        cLowLevelSoundOpenAL& operator=(const cLowLevelSoundOpenAL&) = delete;

        // "WAV", then "OGG".
        void GetSupportedFormats(tStringList& alstFormats) override;
        iSoundData* LoadSoundData(const tString& asName, const tWString& asFilePath,
                                  const tString& asType, bool abStream, bool abLoopStream) override;
        void UpdateSound(float afTimeStep) override;

        void SetListenerAttributes(const cVector3f& avPos, const cVector3f& avVel,
                                   const cVector3f& avForward, const cVector3f& avUp) override;
        void SetListenerPosition(const cVector3f& avPos) override;
        void SetListenerAttenuation(bool abEnabled) override;
        void SetSetRolloffFactor(float afFactor) override;
        void SetVolume(float afVolume) override;

        // Opens the configured device, or the first one, or the driver's choice. When none
        // opens, logs an error and returns false: the game goes on silently.
        bool Init(int alSoundDeviceID, bool abUseEnvironment, int alMaxChannels,
                  int alStreamUpdateFreq, bool abUseThreading, bool abUseVoiceManagement,
                  int alMaxMonoSourceHint, int alMaxStereoSourceHint, int alStreamingBufferSize,
                  int alStreamingBufferCount, bool abEnableLowLevelLog) override;

        // The environment switch is off, so these are inert.
        void SetEnvVolume(float afEnvVolume) override;
        iSoundEnvironment* LoadSoundEnvironment(const tString& asFilePath) override;
        void SetSoundEnvironment(iSoundEnvironment* apSoundEnv) override;
        void FadeSoundEnvironment(iSoundEnvironment* apSourceSoundEnv,
                                  iSoundEnvironment* apDestSoundEnv, float afT) override;

        // No device list is kept yet.
        iSoundDeviceIdentifier* GetCurrentSoundDevice() override { return nullptr; }

        bool IsInitialized() const { return mbInitialized; }
        // The name of the opened device; empty before a successful Init.
        const tString& GetDeviceName() const { return msDeviceName; }

    private:
        bool OpenDevice(const tString& asName);

        bool mbLogSounds;
        bool mbInitialized;
        int mlCurrentDeviceID;
        tString msDeviceName;
        ALCdevice_struct* mpDevice;
        ALCcontext_struct* mpContext;
    };
} // namespace vyr
