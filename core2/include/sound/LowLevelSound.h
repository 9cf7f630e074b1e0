#pragma once
// The abstract sound device the sound module plays through. The slot order is fixed.
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iSoundData;
    class iSoundEnvironment;
    class iSoundDeviceIdentifier;

    class iLowLevelSound
    {
    public:
        iLowLevelSound() : mfVolume(1.0f), mbListenerAttenuation(true) {}
        virtual ~iLowLevelSound() {}

        // Appends the file extensions the device can load.
        virtual void GetSupportedFormats(tStringList& alstFormats) = 0;
        // Null when the file cannot be loaded (logged).
        virtual iSoundData* LoadSoundData(const tString& asName, const tWString& asFilePath,
                                          const tString& asType, bool abStream,
                                          bool abLoopStream) = 0;
        virtual void UpdateSound(float afTimeStep) = 0;

        virtual void SetListenerAttributes(const cVector3f& avPos, const cVector3f& avVel,
                                           const cVector3f& avForward, const cVector3f& avUp) = 0;
        virtual void SetListenerPosition(const cVector3f& avPos) = 0;
        virtual void SetListenerAttenuation(bool abEnabled) = 0;
        virtual void SetSetRolloffFactor(float afFactor) = 0;
        virtual void SetVolume(float afVolume) = 0;

        // Opens the output device. False when no device could be opened; the engine then runs
        // without sound.
        virtual bool Init(int alSoundDeviceID, bool abUseEnvironment, int alMaxChannels,
                          int alStreamUpdateFreq, bool abUseThreading, bool abUseVoiceManagement,
                          int alMaxMonoSourceHint, int alMaxStereoSourceHint,
                          int alStreamingBufferSize, int alStreamingBufferCount,
                          bool abEnableLowLevelLog) = 0;

        virtual void SetEnvVolume(float afEnvVolume) = 0;
        virtual iSoundEnvironment* LoadSoundEnvironment(const tString& asFilePath) = 0;
        virtual void SetSoundEnvironment(iSoundEnvironment* apSoundEnv) = 0;
        virtual void FadeSoundEnvironment(iSoundEnvironment* apSourceSoundEnv,
                                          iSoundEnvironment* apDestSoundEnv, float afT) = 0;

        virtual iSoundDeviceIdentifier* GetCurrentSoundDevice() = 0;

        float GetVolume() const { return mfVolume; }

    protected:
        float mfVolume;
        bool mbListenerAttenuation;
    };
} // namespace vyr
