#pragma once
// "particles": a particle system that follows the player's view for a time, with an optional
// streamed sound that fades in and out.
#include "hud/InsanityEvent.h"

namespace vyr
{
    class cParticleSystem;
    class cSoundEntry;
} // namespace vyr

class cKazInstanityEvent_Particles : public iKazInstanityEvent
{
public:
    void Update(float afTimeStep) override;
    void OnLoadData(vyr::cXmlElement* apElem) override;
    void OnStart() override;
    void OnExit() override;

    float GetTimeLeft() const { return mfTimeLeft; }

    vyr::tString msSoundFile;
    bool mbLoopSound = false;
    float mfSoundVolume = 0;
    float mfSoundFadeInTime = 1;
    float mfSoundFadeOutTime = 1;
    vyr::tString msParticleSystem;
    float mfDuration = 1;

private:
    vyr::cSoundEntry* mpSoundEntry = nullptr;
    int mlSoundEntryId = -1;
    vyr::cParticleSystem* mpParticleSystem = nullptr;
    float mfTimeLeft = 0;
};
