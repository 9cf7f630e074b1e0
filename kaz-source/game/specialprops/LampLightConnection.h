#pragma once
// A map light that follows the lamps connected to it: its loaded colour plus each lamp's
// weighted colour scaled by the lamp's effects fade.
#include <list>

#include "system/SystemTypes.h"

namespace vyr
{
    class iLight;
}

class cKazMap;
class cKazProp_Lamp;

class cKazLampLightConnection_Lamp
{
public:
    cKazProp_Lamp* mpLamp = nullptr;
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

    void AddLamp(cKazProp_Lamp* apLamp, float afAmount, bool abUseOnColor, bool abUseSpec);
    // Every entry of the lamp.
    void RemoveLamp(cKazProp_Lamp* apLamp);
    void Update(float afTimeStep);

    vyr::iLight* mpLight;
    std::list<cKazLampLightConnection_Lamp*> mlstLamps;
};

// The connections of each map, kept here until the map keeps them itself: the first one of
// the light, or a new one, with the lamp added and the colour set at once.
cKazLampLightConnection* KazAddLampLightConnection(cKazMap* apMap, cKazProp_Lamp* apLamp,
                                                   vyr::iLight* apLight, float afAmount,
                                                   bool abUseOnColor, bool abUseSpec);
// Takes the lamp out of its connection, and the connection away once no lamp is left.
void KazRemoveLampFromConnection(cKazLampLightConnection* apConnection, cKazProp_Lamp* apLamp);
