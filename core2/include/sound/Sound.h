#pragma once
// The sound module: owns the sound and music handlers and updates them, then the device, every
// logic step.
#include "engine/Updateable.h"

namespace vyr
{
    class iLowLevelSound;
    class cResources;
    class cSoundHandler;
    class cMusicHandler;

    class cSound : public iUpdateable
    {
    public:
        // The device is not owned; the engine setup deletes it after this module.
        explicit cSound(iLowLevelSound* apLowLevelSound);
        ~cSound();

        cSound(const cSound&) = delete;
        cSound& operator=(const cSound&) = delete;

        // Starts the device with the settings in the device's order and creates the handlers.
        // A device that cannot be opened leaves the game running without sound.
        void Init(cResources* apResources, int alSoundDeviceID, bool abUseEnvironment,
                  int alMaxChannels, int alStreamUpdateFreq, bool abUseThreading,
                  bool abUseVoiceManagement, int alMaxMonoSourceHint, int alMaxStereoSourceHint,
                  int alStreamingBufferSize, int alStreamingBufferCount, bool abEnableLowLevelLog);

        // The sound handler, the music handler, then the device.
        void Update(float afTimeStep) override;

        iLowLevelSound* GetLowLevel() const { return mpLowLevelSound; }
        cResources* GetResources() const { return mpResources; }
        // Null before Init.
        cSoundHandler* GetSoundHandler() const { return mpSoundHandler; }
        cMusicHandler* GetMusicHandler() const { return mpMusicHandler; }

    private:
        iLowLevelSound* mpLowLevelSound;
        cResources* mpResources;
        cSoundHandler* mpSoundHandler;
        cMusicHandler* mpMusicHandler;
    };
} // namespace vyr
