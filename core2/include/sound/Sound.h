#pragma once
// The sound module: starts the sound device and updates it every logic step.
#include "engine/Updateable.h"

namespace vyr
{
    class iLowLevelSound;
    class cResources;

    class cSound : public iUpdateable
    {
    public:
        // The device is not owned; the engine setup deletes it after this module.
        explicit cSound(iLowLevelSound* apLowLevelSound);
        ~cSound() override;

        cSound(const cSound&) = delete;
        cSound& operator=(const cSound&) = delete;

        // Starts the device with the settings in the device's order. A device that cannot be
        // opened leaves the game running without sound.
        void Init(cResources* apResources, int alSoundDeviceID, bool abUseEnvironment,
                  int alMaxChannels, int alStreamUpdateFreq, bool abUseThreading,
                  bool abUseVoiceManagement, int alMaxMonoSourceHint, int alMaxStereoSourceHint,
                  int alStreamingBufferSize, int alStreamingBufferCount, bool abEnableLowLevelLog);

        void Update(float afTimeStep) override;

        iLowLevelSound* GetLowLevel() const { return mpLowLevelSound; }
        cResources* GetResources() const { return mpResources; }

    private:
        iLowLevelSound* mpLowLevelSound;
        cResources* mpResources;
    };
} // namespace vyr
