#pragma once
// Owns the game's post effects, puts them into the map viewport's post-effect chain, steps
// the running ones and keeps the user's switch for the insanity effect.
#include <vector>

#include "core/KazUpdateable.h"
#include "core/WorldPostEffects.h"

class iKazPostEffect;
class cKazPostEffect_Insanity;

class cKazPostEffectHandler : public iKazUpdateable, public iKazWorldPostEffects
{
public:
    cKazPostEffectHandler();
    ~cKazPostEffectHandler() override;

    cKazPostEffectHandler(const cKazPostEffectHandler&) = delete;
    cKazPostEffectHandler& operator=(const cKazPostEffectHandler&) = delete;

    void OnStart() override {}
    void Update(float afTimeStep) override;
    void Reset() override {}
    void LoadMainConfig() override;
    void SaveMainConfig() override;

    // Takes the effect; it stays inactive until something switches it on.
    void AddEffect(iKazPostEffect* apEffect, int alPriority);

    cKazPostEffect_Insanity* GetInsanity() const { return mpInsanity; }
    void SetInsanityEffect(bool abActive, float afWaveAlpha, float afWaveSpeed,
                           float afZoomAlpha) override;
    const std::vector<iKazPostEffect*>& GetPostEffects() const { return mvPostEffects; }

    cKazPostEffect_Insanity* mpInsanity = nullptr;

private:
    std::vector<iKazPostEffect*> mvPostEffects;
};
