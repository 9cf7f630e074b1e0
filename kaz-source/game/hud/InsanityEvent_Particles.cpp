/*
 * Keeps a particle system at the camera position for a set time, with an optional sound beside it.
 * OnStart creates both, Update moves the system and counts down, and OnExit kills the system and
 * ends the sound. Either can be missing without affecting the timer. The world and the sound
 * handler can drop their objects first, so each stored pointer is checked with them before later
 * use.
 */
#include "hud/InsanityEvent_Particles.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "resources/XmlDocument.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;

void cKazInstanityEvent_Particles::OnLoadData(cXmlElement* apElem)
{
    msSoundFile = apElem->GetAttributeString("SoundFile", "");
    mbLoopSound = apElem->GetAttributeBool("LoopSound", false);
    // The default is 0, so an element that names a sound without a volume plays it at volume 0.
    mfSoundVolume = apElem->GetAttributeFloat("SoundVolume", 0);
    mfSoundFadeInTime = apElem->GetAttributeFloat("SoundFadeInTime", 1);
    mfSoundFadeOutTime = apElem->GetAttributeFloat("SoundFadeOutTime", 1);
    msParticleSystem = apElem->GetAttributeString("ParticleSystem", "");
    mfDuration = apElem->GetAttributeFloat("Duration", 1);
}

void cKazInstanityEvent_Particles::OnStart()
{
    // Cleared first, so that a start which creates nothing does not leave OnExit with pointers
    // from an earlier run.
    mpSoundEntry = nullptr;
    mlSoundEntryId = -1;
    mpParticleSystem = nullptr;

    cSoundHandler* pSounds = GetSoundHandler();
    if (!msSoundFile.empty() && pSounds)
    {
        mpSoundEntry = pSounds->PlayGuiStream(msSoundFile, mbLoopSound, mfSoundVolume,
                                              cVector3f(0, 0, 1), eSoundEntryType_Gui);
        if (mpSoundEntry)
        {
            mlSoundEntryId = mpSoundEntry->GetId();
            // The fade takes a speed, the inverse of the time: 4 seconds give 0.25. A time of 0
            // would divide by zero, so the fade is skipped.
            if (mfSoundFadeInTime > 0)
                mpSoundEntry->FadeIn(1, 1.0f / mfSoundFadeInTime);
        }
    }

    if (!msParticleSystem.empty())
        if (cWorld* pWorld = GetCurrentWorld())
        {
            mpParticleSystem = pWorld->CreateParticleSystem(msName + "_PS", msParticleSystem,
                                                            cVector3f(1, 1, 1), true);
            if (mpParticleSystem)
            {
                mpParticleSystem->SetPosition(GetPlayerCameraPos());
                // Map snapshots leave it out.
                mpParticleSystem->SetSaved(false);
            }
        }
    mfTimeLeft = mfDuration;
}

void cKazInstanityEvent_Particles::Update(float afTimeStep)
{
    cWorld* pWorld = GetCurrentWorld();
    // The pointer is only compared by the world here; it must not be dereferenced until the world
    // confirms it.
    if (mpParticleSystem && pWorld && pWorld->ParticleSystemExists(mpParticleSystem))
        mpParticleSystem->SetPosition(GetPlayerCameraPos());
    mfTimeLeft -= afTimeStep;
    // The time has to drop below 0: a duration of 1 with steps of 0.25 reaches 0 on the fourth
    // step and ends on the fifth.
    if (mfTimeLeft < 0)
        mbOver = true;
}

void cKazInstanityEvent_Particles::OnExit()
{
    cWorld* pWorld = GetCurrentWorld();
    if (mpParticleSystem && pWorld && pWorld->ParticleSystemExists(mpParticleSystem))
        mpParticleSystem->Kill();
    mpParticleSystem = nullptr;

    cSoundHandler* pSounds = GetSoundHandler();
    if (mpSoundEntry && pSounds && pSounds->IsValid(mpSoundEntry, mlSoundEntryId))
    {
        // Without a fade-out time the sound is cut off at once.
        if (mfSoundFadeOutTime > 0)
            mpSoundEntry->FadeOut(1.0f / mfSoundFadeOutTime);
        else
            mpSoundEntry->Stop();
    }
    mpSoundEntry = nullptr;
}
