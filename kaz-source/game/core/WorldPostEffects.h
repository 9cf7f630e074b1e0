#pragma once
// What the player's sanity asks of the post effects. Implemented by cKazPostEffectHandler.

class iKazWorldPostEffects
{
public:
    virtual ~iKazWorldPostEffects() = default;

    // The insanity post effect on or off; the three parameters are set only when on.
    virtual void SetInsanityEffect(bool abActive, float afWaveAlpha, float afWaveSpeed,
                                   float afZoomAlpha) = 0;
};
