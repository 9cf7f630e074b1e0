/*
 * Mixes the light of lamps into a map light. Each update starts again from the light's default
 * colour and adds the lamps' shares, so nothing builds up between updates. One list pairs
 * connections with their maps, which is how a second lamp for the same light finds the connection
 * made for the first. Removing the last lamp deletes the connection, so a pointer to it must not
 * be used afterwards.
 */
#include "specialprops/LampLightConnection.h"

#include <utility>

#include "graphics/Color.h"
#include "scene/Light.h"
#include "specialprops/Prop_Lamp.h"

using namespace vyr;

namespace
{
    std::list<std::pair<cKazMap*, cKazLampLightConnection*>>& Connections()
    {
        static std::list<std::pair<cKazMap*, cKazLampLightConnection*>> lstConnections;
        return lstConnections;
    }
} // namespace

cKazLampLightConnection::~cKazLampLightConnection()
{
    for (cKazLampLightConnection_Lamp* pEntry : mlstLamps)
    {
        // A lamp that by now links to another connection keeps that link.
        if (pEntry->mpLamp && pEntry->mpLamp->mpLightConnection == this)
            pEntry->mpLamp->mpLightConnection = nullptr;
        delete pEntry;
    }
}

void cKazLampLightConnection::AddLamp(cKazProp_Lamp* apLamp, float afAmount, bool abUseOnColor,
                                      bool abUseSpec)
{
    cKazLampLightConnection_Lamp* pEntry = new cKazLampLightConnection_Lamp();
    pEntry->mpLamp = apLamp;
    pEntry->mfAmount = afAmount;
    pEntry->mbUseOnColor = abUseOnColor;
    pEntry->mbUseSpec = abUseSpec;
    mlstLamps.push_back(pEntry);
}

void cKazLampLightConnection::RemoveLamp(cKazProp_Lamp* apLamp)
{
    for (auto it = mlstLamps.begin(); it != mlstLamps.end();)
    {
        // AddLamp does not check for duplicates, so the loop goes on after a match; erase gives
        // the next valid position.
        if ((*it)->mpLamp == apLamp)
        {
            delete *it;
            it = mlstLamps.erase(it);
        }
        else
            ++it;
    }
}

void cKazLampLightConnection::Update(float afTimeStep)
{
    (void)afTimeStep;
    if (mpLight == nullptr)
        return;
    cColor sum = mpLight->GetDefaultDiffuseColor();
    for (cKazLampLightConnection_Lamp* pEntry : mlstLamps)
    {
        cKazProp_Lamp* pLamp = pEntry->mpLamp;
        if (pLamp == nullptr || pLamp->mvLights.empty())
            continue;
        cColor col =
            pEntry->mbUseOnColor ? pLamp->GetOnLightColor() : pLamp->mvLights[0]->GetDiffuseColor();
        // Without the flag the lamp leaves the alpha sum as it was.
        if (!pEntry->mbUseSpec)
            col.a = 0;
        // With an amount of 0.5 and a fade of 0.4, a red of 1 adds 0.2.
        sum = sum + col * pEntry->mfAmount * pLamp->GetEffectsAlpha();
    }
    mpLight->SetDiffuseColor(sum);
}

cKazLampLightConnection* KazAddLampLightConnection(cKazMap* apMap, cKazProp_Lamp* apLamp,
                                                   iLight* apLight, float afAmount,
                                                   bool abUseOnColor, bool abUseSpec)
{
    cKazLampLightConnection* pConnection = nullptr;
    for (auto& entry : Connections())
        if (entry.first == apMap && entry.second->mpLight == apLight)
        {
            pConnection = entry.second;
            break;
        }
    if (pConnection == nullptr)
    {
        pConnection = new cKazLampLightConnection(apLight);
        Connections().emplace_back(apMap, pConnection);
    }
    pConnection->AddLamp(apLamp, afAmount, abUseOnColor, abUseSpec);
    // Update ignores the time step; the call only sets the colour.
    pConnection->Update(0.001f);
    return pConnection;
}

void KazRemoveLampFromConnection(cKazLampLightConnection* apConnection, cKazProp_Lamp* apLamp)
{
    if (apConnection == nullptr)
        return;
    apConnection->RemoveLamp(apLamp);
    if (!apConnection->mlstLamps.empty())
        return;
    // The entry goes before the delete, so no later lookup reads a freed connection.
    for (auto it = Connections().begin(); it != Connections().end(); ++it)
        if (it->second == apConnection)
        {
            Connections().erase(it);
            break;
        }
    delete apConnection;
}
