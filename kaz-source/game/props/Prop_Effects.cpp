// iKazProp: a prop's effects (particle systems, lights, billboards, sounds, self-illumination)
// switched on and off, at once or faded, and recreated from the look they had when loaded.
#include "map/Map.h"
#include "props/Prop.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    // A fade time of zero or less (a malformed entity variable reads as 0) ends the fade in
    // one step rather than dividing by zero.
    float FadeSpeed(float afTime)
    {
        // A time of 0.5 gives a speed of 2 per unit of time. The fallback of 1e6 moves the alpha
        // by 16000 in a step of 0.016, far past either end.
        return afTime > 0 ? 1.0f / afTime : 1e6f;
    }
} // namespace

// Compares pointers only. SetupEffectData stores the answer so that UpdateEffectFading can leave
// such billboards alone without searching the lights at each step.
bool iKazProp::BillboardConnectedToLight(cBillboard* apBillboard)
{
    for (iLight* pLight : mvLights)
        for (const cLightBillboardConnection& connection : pLight->GetBillboardVec())
            if (connection.mpBillboard == apBillboard)
                return true;
    return false;
}

// Takes the present look as the one to return to, so it must run while the effects still look as
// loaded; after a switch-off it would record the dark colours. Each data list is built in the
// order of its live list, and the two are later paired by index.
void iKazProp::SetupEffectData()
{
    mvPSData.clear();
    for (cParticleSystem* pPS : mvPS)
    {
        // An empty slot still gets a record, with no data name. That keeps the indices paired and
        // tells SetEffectsActive to create nothing there.
        cKazProp_PSData data;
        if (pPS)
        {
            // A plain pointer, not owned: the parent must still exist when the effects are
            // switched on again.
            data.mpParent = pPS->GetEntityParent();
            data.msName = pPS->GetName();
            data.msDataName = pPS->GetDataName();
            data.m_mtxTransform = pPS->GetLocalMatrix();
        }
        mvPSData.push_back(data);
    }
    mvLightData.clear();
    for (iLight* pLight : mvLights)
    {
        cKazProp_LightData data;
        data.mDiffuseColor = pLight->GetDiffuseColor();
        data.mfRadius = pLight->GetRadius();
        data.mbFlickering = pLight->GetFlickerActive();
        mvLightData.push_back(data);
    }
    mvBillboardData.clear();
    for (cBillboard* pBillboard : mvBillboards)
    {
        cKazProp_BillboardData data;
        data.mColor = pBillboard->GetColor();
        data.mbConnectedToLight = BillboardConnectedToLight(pBillboard);
        mvBillboardData.push_back(data);
    }
}

// Particle systems, lights and sounds are switched here; billboards and self-illumination follow
// in UpdateEffectFading. Without a world only the two flags change.
void iKazProp::SetEffectsActive(bool abActive, bool abFadeAndPlaySounds)
{
    if (abActive == mbEffectsActive)
        return;
    mbEffectsActive = abActive;
    // Set even for a switch without a fade, since the next UpdateEffectFading has to bring
    // billboards and mesh to the final alpha.
    mbEffectsFading = true;
    if (mpWorld == nullptr)
        return;

    if (abActive)
    {
        for (size_t i = 0; i < mvPS.size() && i < mvPSData.size(); ++i)
        {
            const cKazProp_PSData& data = mvPSData[i];
            cParticleSystem* pPS = data.msDataName.empty()
                                       ? nullptr
                                       : mpWorld->CreateParticleSystem(data.msName, data.msDataName,
                                                                       cVector3f(1, 1, 1), false);
            if (pPS)
            {
                // The stored matrix is relative to the parent, so it is set unchanged before the
                // system is attached.
                pPS->SetMatrix(data.m_mtxTransform);
                if (data.mpParent)
                    data.mpParent->AddChild(pPS);
            }
            mvPS[i] = pPS;
        }
        for (size_t i = 0; i < mvLights.size() && i < mvLightData.size(); ++i)
        {
            const cKazProp_LightData& data = mvLightData[i];
            if (abFadeAndPlaySounds)
            {
                // Flicker is not restored here; UpdateEffectFading turns it back on when the fade
                // ends.
                mvLights[i]->FadeTo(data.mDiffuseColor, data.mfRadius, mfEffectsOnTime);
            }
            else
            {
                mvLights[i]->SetDiffuseColor(data.mDiffuseColor);
                mvLights[i]->SetRadius(data.mfRadius);
                mvLights[i]->SetFlickerActive(data.mbFlickering);
            }
        }
        for (cSoundEntity* pSound : mvSounds)
        {
            if (abFadeAndPlaySounds)
                pSound->FadeIn(FadeSpeed(mfEffectsOnTime));
            else
                pSound->Play();
        }
    }
    else
    {
        for (cParticleSystem*& pPS : mvPS)
        {
            // A system may have ended by itself, so the world is asked before the pointer is used.
            // The slot is nulled in either case, and switching on creates a new system for it.
            if (pPS && mpWorld->ParticleSystemExists(pPS))
            {
                if (abFadeAndPlaySounds)
                    pPS->Kill();
                else
                    mpWorld->DestroyParticleSystem(pPS);
            }
            pPS = nullptr;
        }
        for (size_t i = 0; i < mvLights.size(); ++i)
        {
            iLight* pLight = mvLights[i];
            // A running fade or flicker would otherwise go on changing the light after the off
            // look is set.
            pLight->StopFading();
            pLight->SetFlickerActive(false);
            // A negative off radius means the light keeps its loaded one: -1 with a loaded radius
            // of 4 gives 4, while 0 gives 0.
            float fRadius = mfEffectsOffLightRadius;
            if (fRadius < 0 && i < mvLightData.size())
                fRadius = mvLightData[i].mfRadius;
            if (abFadeAndPlaySounds)
            {
                pLight->FadeTo(mEffectsOffLightColor, fRadius, mfEffectsOffTime);
            }
            else
            {
                pLight->SetDiffuseColor(mEffectsOffLightColor);
                pLight->SetRadius(fRadius);
            }
        }
        for (cSoundEntity* pSound : mvSounds)
        {
            if (abFadeAndPlaySounds)
                pSound->FadeOut(FadeSpeed(mfEffectsOffTime));
            else
                pSound->Stop();
        }
    }

    if (!abFadeAndPlaySounds)
    {
        // Already at the end value, so the next step of non-zero length passes the limit, is
        // clamped and ends the fade.
        mfEffectsAlpha = abActive ? 1.0f : 0.0f;
        return;
    }
    const tString& sFile = abActive ? msEffectsOnSound : msEffectsOffSound;
    if (sFile.empty())
        return;
    cSoundEntity* pSound = mpWorld->CreateSoundEntity(msName + "_lightlitchange", sFile, true);
    if (pSound)
        pSound->SetPosition(GetWorldCenterPos());
}

void iKazProp::UpdateEffectFading(float afTimeStep)
{
    if (!mbEffectsFading)
        return;
    if (mbEffectsActive)
    {
        mfEffectsAlpha += afTimeStep * FadeSpeed(mfEffectsOnTime);
        if (mfEffectsAlpha > 1)
        {
            mfEffectsAlpha = 1;
            for (size_t i = 0; i < mvLights.size() && i < mvLightData.size(); ++i)
                mvLights[i]->SetFlickerActive(mvLightData[i].mbFlickering);
            mbEffectsFading = false;
        }
    }
    else
    {
        mfEffectsAlpha -= afTimeStep * FadeSpeed(mfEffectsOffTime);
        if (mfEffectsAlpha < 0)
        {
            mfEffectsAlpha = 0;
            mbEffectsFading = false;
        }
    }
    // Scales the loaded colour rather than the current one, so repeated steps do not compound.
    for (size_t i = 0; i < mvBillboards.size() && i < mvBillboardData.size(); ++i)
        if (!mvBillboardData[i].mbConnectedToLight)
            mvBillboards[i]->SetColor(mvBillboardData[i].mColor * mfEffectsAlpha);
    if (mpMeshEntity)
        mpMeshEntity->SetIlluminationAmount(mfEffectsAlpha);
}
