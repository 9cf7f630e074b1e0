#pragma once
// The oil lantern: a point light at the camera, lit and put out with checks for the lantern
// item, the oil and the player state; it burns oil while lit, dims as the oil runs low, shows
// the lantern hand object and tells the map script when it is lit or put out.
#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "player/PlayerHelper.h"

namespace vyr
{
    class iLight;
}

class cKazPlayerLantern : public iKazPlayerHelper
{
public:
    explicit cKazPlayerLantern(cKazPlayer* apPlayer);

    void OnStart() override {}
    void Update(float afTimeStep) override;
    void Reset() override;
    void OnMapEnter(cKazMap*) override {}
    void OnMapLeave(cKazMap*) override {}
    void DestroyWorldEntities(cKazMap* apMap) override;
    void CreateWorldEntities(cKazMap* apMap) override;

    // abCheckForOilAndItems: the lantern item check (lighting only) and the oil check;
    // abCheckIfAllowed: the player state's say.
    void SetActive(bool abX, bool abUseEffects, bool abCheckForOilAndItems, bool abCheckIfAllowed);
    // Disabling puts a lit lantern out the normal way, with its sounds.
    void SetDisabled(bool abX);
    bool IsActive() const { return mbActive; }
    bool IsDisabled() const { return mbDisabled; }
    vyr::iLight* GetLight() const { return mpLight; }

    vyr::cColor mLightColor;
    float mfRadius;
    vyr::tString msGobo;
    vyr::cVector3f mvLocalOffset;
    vyr::tString msTurnOnSound;
    vyr::tString msTurnOffSound;
    vyr::tString msOutOfOilSound;
    float mfLowerOilSpeed;
    float mfFadeLightOilAmount;
    bool mbDisabled;
    bool mbActive;
    float mfAlpha;
    vyr::iLight* mpLight;
};
