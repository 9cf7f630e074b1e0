#include "sound/Sound.h"

#include "sound/LowLevelSound.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cSound::cSound(iLowLevelSound* apLowLevelSound)
        : iUpdateable("VYR_Sound"), mpLowLevelSound(apLowLevelSound), mpResources(nullptr)
    {
    }

    cSound::~cSound()
    {
        Log("Exiting Sound Module\n");
        Log("--------------------------------------------------------\n");
        Log("--------------------------------------------------------\n\n");
    }

    void cSound::Init(cResources* apResources, int alSoundDeviceID, bool abUseEnvironment,
                      int alMaxChannels, int alStreamUpdateFreq, bool abUseThreading,
                      bool abUseVoiceManagement, int alMaxMonoSourceHint, int alMaxStereoSourceHint,
                      int alStreamingBufferSize, int alStreamingBufferCount,
                      bool abEnableLowLevelLog)
    {
        mpResources = apResources;
        Log("Initializing Sound Module\n");
        Log("--------------------------------------------------------\n");

        mpLowLevelSound->Init(alSoundDeviceID, abUseEnvironment, alMaxChannels, alStreamUpdateFreq,
                              abUseThreading, abUseVoiceManagement, alMaxMonoSourceHint,
                              alMaxStereoSourceHint, alStreamingBufferSize, alStreamingBufferCount,
                              abEnableLowLevelLog);

        Log("--------------------------------------------------------\n\n");
    }

    void cSound::Update(float afTimeStep)
    {
        mpLowLevelSound->UpdateSound(afTimeStep);
    }
} // namespace vyr
