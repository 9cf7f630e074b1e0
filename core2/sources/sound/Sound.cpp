/*
 * Ties the sound module together: it sets up the low-level sound, builds the sound and music
 * handlers on top of it and passes the time step on to them. The handlers exist only after Init;
 * before that, Update drives the low-level sound alone.
 */
#include "sound/Sound.h"

#include "sound/LowLevelSound.h"
#include "sound/MusicHandler.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        const char* kDivider = "--------------------------------------------------------\n";
    }

    cSound::cSound(iLowLevelSound* apLowLevelSound)
        : iUpdateable("VYR_Sound"), mpLowLevelSound(apLowLevelSound), mpResources(nullptr),
          mpSoundHandler(nullptr), mpMusicHandler(nullptr)
    {
    }

    cSound::~cSound()
    {
        Log("Exiting Sound Module\n");
        Log("%s", kDivider);
        // The handlers are owned and deleted here, while the low-level sound is left to whoever
        // passed it in.
        delete mpSoundHandler;
        delete mpMusicHandler;
        Log("%s\n", kDivider);
    }

    void cSound::Init(cResources* apResources, int alSoundDeviceID, bool abUseEnvironment,
                      int alMaxChannels, int alStreamUpdateFreq, bool abUseThreading,
                      bool abUseVoiceManagement, int alMaxMonoSourceHint, int alMaxStereoSourceHint,
                      int alStreamingBufferSize, int alStreamingBufferCount,
                      bool abEnableLowLevelLog)
    {
        mpResources = apResources;
        Log("Initializing Sound Module\n");
        Log("%s", kDivider);

        // The low-level sound is initialized before the handlers are built, since both receive it
        // in their constructors.
        mpLowLevelSound->Init(alSoundDeviceID, abUseEnvironment, alMaxChannels, alStreamUpdateFreq,
                              abUseThreading, abUseVoiceManagement, alMaxMonoSourceHint,
                              alMaxStereoSourceHint, alStreamingBufferSize, alStreamingBufferCount,
                              abEnableLowLevelLog);

        // A repeated Init replaces the handlers, which also ends the songs they held. On the first
        // call both pointers are null and delete does nothing.
        delete mpSoundHandler;
        delete mpMusicHandler;
        mpSoundHandler = new cSoundHandler(mpLowLevelSound, mpResources);
        mpMusicHandler = new cMusicHandler(mpLowLevelSound, mpResources);

        Log("%s\n", kDivider);
    }

    void cSound::Update(float afTimeStep)
    {
        if (mpSoundHandler)
            mpSoundHandler->Update(afTimeStep);
        if (mpMusicHandler)
            mpMusicHandler->Update(afTimeStep);
        // This comes last, so the low-level update runs after the handlers have made their changes
        // for the step.
        mpLowLevelSound->UpdateSound(afTimeStep);
    }
} // namespace vyr
