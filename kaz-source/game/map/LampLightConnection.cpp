/*
 * Recomputes the light's diffuse colour from its default on each Update, so nothing builds up
 * between calls and a removed entry stops counting at the next one. The list owns its entries;
 * lamps and light are only pointed to.
 */
#include "map/LampLightConnection.h"

#include "scene/Light.h"

using namespace vyr;

cKazLampLightConnection::~cKazLampLightConnection()
{
    for (cKazLampLightConnection_Lamp* pEntry : mlstLamps)
    {
        if (pEntry->mpLamp)
            pEntry->mpLamp->OnLightConnectionDeleted(this);
        delete pEntry;
    }
}

void cKazLampLightConnection::AddLamp(iKazLampLightSource* apLamp, float afAmount,
                                      bool abUseOnColor, bool abUseSpec)
{
    cKazLampLightConnection_Lamp* pEntry = new cKazLampLightConnection_Lamp();
    pEntry->mpLamp = apLamp;
    pEntry->mfAmount = afAmount;
    pEntry->mbUseOnColor = abUseOnColor;
    pEntry->mbUseSpec = abUseSpec;
    mlstLamps.push_back(pEntry);
}

void cKazLampLightConnection::RemoveLamp(iKazLampLightSource* apLamp)
{
    for (auto it = mlstLamps.begin(); it != mlstLamps.end();)
    {
        if ((*it)->mpLamp == apLamp)
        {
            delete *it;
            // erase returns the following entry, so the walk continues past the deleted one.
            it = mlstLamps.erase(it);
        }
        else
            ++it;
    }
}

void cKazLampLightConnection::Update()
{
    if (mpLight == nullptr)
        return;
    cColor sum = mpLight->GetDefaultDiffuseColor();
    for (cKazLampLightConnection_Lamp* pEntry : mlstLamps)
    {
        cColor col(0, 0);
        if (pEntry->mpLamp == nullptr ||
            !pEntry->mpLamp->GetConnectionColor(pEntry->mbUseOnColor, col))
            continue;
        // Without this flag the light keeps its own alpha.
        if (!pEntry->mbUseSpec)
            col.a = 0;
        // Default red 0.2 and lamp red 0.8 at amount 0.5 and fade 0.25 give 0.2 + 0.1 = 0.3.
        sum = sum + col * pEntry->mfAmount * pEntry->mpLamp->GetConnectionFade();
    }
    // Not clamped: several lamps may drive a light past white.
    mpLight->SetDiffuseColor(sum);
}
