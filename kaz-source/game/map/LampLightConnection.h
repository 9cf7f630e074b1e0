#pragma once
// A map light that follows the lamps connected to it: its loaded colour plus each lamp's
// weighted colour scaled by the lamp's effects fade. The map owns its connections and updates
// them after its entities; a lamp is seen through the small interface below.
#include <list>

#include "graphics/Color.h"

namespace vyr
{
    class iLight;
}

class cKazLampLightConnection;

// What a connection reads of a lamp, and the lamp's side of their link.
class iKazLampLightSource
{
public:
    // The colour of the lamp's first light: as it shows when lit (abOnColor) or as it shows
    // now. False when the lamp has no light.
    virtual bool GetConnectionColor(bool abOnColor, vyr::cColor& aColor) const = 0;
    // 1 while fully lit, 0 while fully unlit, between while fading.
    virtual float GetConnectionFade() const = 0;
    // The connection is being deleted: the lamp forgets it when it is its own.
    virtual void OnLightConnectionDeleted(cKazLampLightConnection* apConnection) = 0;

protected:
    ~iKazLampLightSource() = default;
};

class cKazLampLightConnection_Lamp
{
public:
    iKazLampLightSource* mpLamp = nullptr;
    float mfAmount = 0;
    bool mbUseOnColor = false;
    bool mbUseSpec = false;
};

class cKazLampLightConnection
{
public:
    explicit cKazLampLightConnection(vyr::iLight* apLight) : mpLight(apLight) {}
    // Clears the link of every listed lamp.
    ~cKazLampLightConnection();
    cKazLampLightConnection(const cKazLampLightConnection&) = delete;
    cKazLampLightConnection& operator=(const cKazLampLightConnection&) = delete;

    void AddLamp(iKazLampLightSource* apLamp, float afAmount, bool abUseOnColor, bool abUseSpec);
    // Every entry of the lamp.
    void RemoveLamp(iKazLampLightSource* apLamp);
    // The step is not needed: the colour follows the lamps' own fades.
    void Update();

    vyr::iLight* mpLight;
    std::list<cKazLampLightConnection_Lamp*> mlstLamps;
};
