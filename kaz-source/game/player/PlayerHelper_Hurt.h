#pragma once
// Low health: slow health regain, a red flickering noise overlay, a slower player and, when
// the player stops after moving, heaving breath with panting sounds.
#include <vector>

#include "player/PlayerHelper.h"

namespace vyr
{
    class cGuiGfxElement;
}

class cKazPlayerHurt : public iKazPlayerHelper
{
public:
    explicit cKazPlayerHurt(cKazPlayer* apPlayer);

    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;

    // Eight slots; a slot whose texture did not load stays null and is not drawn.
    std::vector<vyr::cGuiGfxElement*> mvNoiseImages;
    int mlNoiseImage;
    float mfNoiseCount;
    float mfPantCount;
    float mfPantPos;
    float mfPantVel;
    float mfPantDir;
    float mfEffectAlpha;

    float mfEffectStartHealth;
    float mfMinSpeedMul;
    float mfMaxPantCount;
    float mfPantSpeed;
    float mfPantSize;
    float mfHealthRegainSpeed;
    float mfHealthRegainLimit;
    float mfNoiseFreq;
};
