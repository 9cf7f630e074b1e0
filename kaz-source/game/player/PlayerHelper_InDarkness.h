#pragma once
// Darkness: drains sanity (gently at first), gives the darkness hint and fades a faint light
// around the camera so the player is never in total black.
#include "graphics/Color.h"
#include "player/PlayerHelper.h"

namespace vyr
{
    class iLight;
}

class cKazPlayerInDarkness : public iKazPlayerHelper
{
public:
    explicit cKazPlayerInDarkness(cKazPlayer* apPlayer);

    void OnStart() override {}
    void Update(float afTimeStep) override;
    void Reset() override;
    void OnMapEnter(cKazMap* apMap) override;
    void OnMapLeave(cKazMap*) override {}
    void DestroyWorldEntities(cKazMap* apMap) override;
    void CreateWorldEntities(cKazMap* apMap) override;

    bool InDarkness() const;
    vyr::iLight* GetAmbientLight() const { return mpAmbientLight; }

    float mfMinLightLevel;
    float mfAmbientLightMinLightLevel;
    float mfAmbientLightRadius;
    float mfAmbientLightIntensity;
    float mfAmbientLightFadeInTime;
    float mfAmbientLightFadeOutTime;
    vyr::cColor mAmbientLightColor;
    float mfSanityLossPerSecond;
    float mfDarknessAmount;
    float mfHintCount;
    vyr::iLight* mpAmbientLight;
    bool mbAmbientLightOn;
};
