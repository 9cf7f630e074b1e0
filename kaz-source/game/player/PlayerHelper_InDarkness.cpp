/*
 * Turns the two light levels measured by the player's light level helper into a sanity drain and a
 * faint light near the camera. The normal level switches the light, while the extended level
 * raises or lowers a darkness amount between 0 and 1 that scales the drain. The light belongs to
 * the map's world: it is made in CreateWorldEntities and must be dropped in DestroyWorldEntities
 * before that world goes. Update copes with having no light and still runs the drain.
 */
#include "player/PlayerHelper_InDarkness.h"

#include <algorithm>

#include "core/KazBase.h"
#include "core/WorldEffects.h"
#include "core/WorldHints.h"
#include "map/Map.h"
#include "player/Player.h"
#include "player/PlayerHelper_Flashback.h"
#include "player/PlayerHelper_LightLevel.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/World.h"

using namespace vyr;

cKazPlayerInDarkness::cKazPlayerInDarkness(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerInDarkness"), mfMinLightLevel(0),
      mfAmbientLightMinLightLevel(0), mfAmbientLightRadius(0), mfAmbientLightIntensity(0),
      mfAmbientLightFadeInTime(0), mfAmbientLightFadeOutTime(0), mAmbientLightColor(0, 0, 0, 1),
      mfSanityLossPerSecond(0), mfDarknessAmount(0), mfHintCount(0), mpAmbientLight(nullptr),
      mbAmbientLightOn(false)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    if (pConfig == nullptr)
        return;
    const char* sSection = "Player_Darkness";
    mfMinLightLevel = pConfig->GetFloat(sSection, "MinLightLevel", 0);
    mfAmbientLightMinLightLevel = pConfig->GetFloat(sSection, "AmbientLightMinLightLevel", 0);
    mfAmbientLightRadius = pConfig->GetFloat(sSection, "AmbientLightRadius", 0);
    mfAmbientLightIntensity = pConfig->GetFloat(sSection, "AmbientLightIntensity", 0);
    mfAmbientLightFadeInTime = pConfig->GetFloat(sSection, "AmbientLightFadeInTime", 0);
    mfAmbientLightFadeOutTime = pConfig->GetFloat(sSection, "AmbientLightFadeOutTime", 0);
    mAmbientLightColor = pConfig->GetColor(sSection, "AmbientLightColor", cColor(0, 0, 0, 1));
    mfSanityLossPerSecond = pConfig->GetFloat(sSection, "SanityLossPerSecond", 0);
}

bool cKazPlayerInDarkness::InDarkness() const
{
    // A level equal to the limit counts as dark, the same split that Update makes.
    return mfMinLightLevel >= mpPlayer->GetLightLevel()->GetExtLightLevel();
}

void cKazPlayerInDarkness::Reset()
{
    mpAmbientLight = nullptr;
    mbAmbientLightOn = false;
    mfDarknessAmount = 0;
    mfHintCount = 0;
}

void cKazPlayerInDarkness::OnMapEnter(cKazMap*)
{
    // A newly made light is black. Clearing the flag lets the next dark update start its fade in,
    // which would be skipped if the flag were still set from the last map.
    mbAmbientLightOn = false;
}

void cKazPlayerInDarkness::CreateWorldEntities(cKazMap* apMap)
{
    if (apMap == nullptr || apMap->GetWorld() == nullptr)
        return;
    mpAmbientLight = apMap->GetWorld()->CreateLightPoint("PlayerDarknessAmbient", "", false);
    if (mpAmbientLight == nullptr)
        return;
    // Black until Update fades it in, so entering a lit map shows no flash of it.
    mpAmbientLight->SetDiffuseColor(cColor(0, 0, 0, 0));
    mpAmbientLight->SetRadius(mfAmbientLightRadius);
    mpAmbientLight->SetCastShadows(false);
    mpAmbientLight->SetSaved(false);
}

void cKazPlayerInDarkness::DestroyWorldEntities(cKazMap* apMap)
{
    if (mpAmbientLight && apMap && apMap->GetWorld())
        apMap->GetWorld()->DestroyLight(mpAmbientLight);
    mpAmbientLight = nullptr;
}

void cKazPlayerInDarkness::Update(float afTimeStep)
{
    const float fExt = mpPlayer->GetLightLevel()->GetExtLightLevel();
    const float fNormal = mpPlayer->GetLightLevel()->GetNormalLightLevel();

    if (mpAmbientLight)
    {
        if (mpPlayer->GetCamera())
            mpAmbientLight->SetPosition(mpPlayer->GetCamera()->GetPosition() -
                                        cVector3f(0, 0.3f, 0));
        // Both levels are measured with this light left out, so its own glow can't switch it off
        // again.
        if (fNormal > mfAmbientLightMinLightLevel)
        {
            if (mbAmbientLightOn)
            {
                // The flag lets a fade start only when the limit is crossed, not on every step.
                mbAmbientLightOn = false;
                mpAmbientLight->FadeTo(cColor(0, 0, 0, 0), mpAmbientLight->GetRadius(),
                                       mfAmbientLightFadeOutTime);
            }
        }
        else if (!mbAmbientLightOn)
        {
            mbAmbientLightOn = true;
            mpAmbientLight->FadeTo(mAmbientLightColor * mfAmbientLightIntensity,
                                   mpAmbientLight->GetRadius(), mfAmbientLightFadeInTime);
        }
    }

    if (fExt > mfMinLightLevel)
    {
        // Darkness fades three times as fast as it builds: 10 seconds in the dark fill it from 0
        // to 1, and a little over 3 seconds of light empty it.
        mfDarknessAmount = std::max(mfDarknessAmount - 0.3f * afTimeStep, 0.0f);
        return;
    }
    mfDarknessAmount = std::min(mfDarknessAmount + 0.1f * afTimeStep, 1.0f);
    if (mpPlayer->GetFlashback()->IsActive() || mpPlayer->mbSanityDrainDisabled ||
        gpBase->mWorldHooks.mpEffects->EmotionFlashActive())
        return;

    // The loss grows with the time spent in the dark: after 5 seconds from 0 the amount is 0.5, so
    // half the configured loss applies.
    mpPlayer->LowerSanity(afTimeStep * mfSanityLossPerSecond * mfDarknessAmount, true);
    // From a fresh start the hint waits about half a second of darkness, then asks again after 3
    // seconds. That wait counts down only on steps that drain sanity.
    if (mfHintCount <= 0 && mfDarknessAmount > 0.05f)
    {
        mfHintCount = 3;
        gpBase->mWorldHooks.mpHints->ShowHint("DarknessDecrease", "DarknessDecrease");
    }
    else
    {
        mfHintCount -= afTimeStep;
    }
}
