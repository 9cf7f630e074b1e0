#pragma once
// Samples the light falling on the player's body twice a second. The extended level (lights
// grown by RadiusAdd) decides darkness; the normal level drives the ambient light and what
// enemies see.
#include "player/PlayerHelper.h"

class cKazPlayerLightLevel : public iKazPlayerHelper
{
public:
    explicit cKazPlayerLightLevel(cKazPlayer* apPlayer);

    void OnStart() override {}
    void Update(float afTimeStep) override;
    void Reset() override;
    void OnMapEnter(cKazMap* apMap) override;

    float GetExtLightLevel() const { return mfExtLightLevel; }
    float GetNormalLightLevel() const { return mfNormalLightLevel; }

    float mfExtLightLevel;
    float mfNormalLightLevel;
    float mfUpdateCount;
    float mfRadiusAdd;
};
