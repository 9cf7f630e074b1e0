#pragma once
// The sound device over the engine's OpenAL wrapper: the output device list and the choice
// among it, the listener, the master volume and loading sound data.
#include "sound/LowLevelSound.h"

class cOAL_Init_Params;

namespace vyr
{
    // Where the output device names come from and how the wrapper is started. The wrapper's
    // own functions by default; tests put their own device list behind it.
    class iOpenALDeviceAccess
    {
    public:
        virtual ~iOpenALDeviceAccess() {}
        virtual tStringList GetOutputDevices() = 0;
        virtual tString GetDefaultOutputDevice() = 0;
        virtual bool Open(cOAL_Init_Params& aParams) = 0;
        // The name of the device that opened.
        virtual tString GetOpenedDeviceName() = 0;
    };

    class cLowLevelSoundOpenAL : public iLowLevelSound
    {
    public:
        cLowLevelSoundOpenAL();
        // Closes the wrapper when it was started.
        ~cLowLevelSoundOpenAL() override;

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

        // Opens the configured device, then falls back to the filtered devices, the default
        // devices and the driver's own choice. When none opens (or there is no device at
        // all) logs an error and returns false: the game goes on silently.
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

        iSoundDeviceIdentifier* GetCurrentSoundDevice() override;
        // The first default entry of the filtered list, else its first entry; null when empty.
        static iSoundDeviceIdentifier* GetFirstValidDefaultDevice();
        // As above, else the first default of the full list, else its first entry.
        static iSoundDeviceIdentifier* GetFirstDefaultDevice();

        bool IsInitialized() const { return mbInitialized; }
        bool IsSilent() const override { return !mbInitialized; }
        int GetCurrentDeviceID() const { return mlCurrentDeviceID; }

        // Not owned; null restores the wrapper's own functions. Forgets the device lists.
        static void SetDeviceAccess(iOpenALDeviceAccess* apAccess);
        static iOpenALDeviceAccess* GetDeviceAccess();

    private:
        bool TryOpen(const tString& asName, cOAL_Init_Params& aParams);

        bool mbLogSounds;
        bool mbInitialized;
        int mlCurrentDeviceID;
    };
} // namespace vyr
