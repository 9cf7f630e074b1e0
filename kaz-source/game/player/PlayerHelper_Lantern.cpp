/*
 * Keeps a lit flag apart from a brightness that follows it, so the light fades instead of jumping.
 * SetActive is the gate for lighting and putting out: it runs the checks, then updates the sound,
 * the hand object and the map script together. Update moves the brightness, burns oil, calls
 * SetActive when the oil runs out and places the light at the camera. The light itself lives in
 * the map's world and is made and destroyed with it, while the lit flag carries over to the next
 * map.
 */
#include "player/PlayerHelper_Lantern.h"

#include <algorithm>

#include "core/KazBase.h"
#include "core/WorldEffects.h"
#include "core/WorldHints.h"
#include "core/WorldInventory.h"
#include "map/Map.h"
#include "math/Math.h"
#include "player/Player.h"
#include "player/PlayerHands.h"
#include "player/PlayerState.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/World.h"

using namespace vyr;

cKazPlayerLantern::cKazPlayerLantern(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerLantern"), mLightColor(0, 0, 0, 1), mfRadius(0),
      mvLocalOffset(0, 0, 0), mfLowerOilSpeed(0), mfFadeLightOilAmount(0), mbDisabled(false),
      mbActive(false), mfAlpha(0), mpLight(nullptr)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    if (pConfig == nullptr)
        return;
    const char* sSection = "Player_Lantern";
    mLightColor = pConfig->GetColor(sSection, "Color", cColor(0, 0, 0, 1));
    mfRadius = pConfig->GetFloat(sSection, "Radius", 0);
    msGobo = pConfig->GetString(sSection, "Gobo", "");
    mvLocalOffset = pConfig->GetVector3f(sSection, "LocalOffset", cVector3f(0, 0, 0));
    mfLowerOilSpeed = pConfig->GetFloat(sSection, "LowerOilSpeed", 0);
    mfFadeLightOilAmount = pConfig->GetFloat(sSection, "FadeLightOilAmount", 0);
    msOutOfOilSound = pConfig->GetString(sSection, "OutOfOilSound", "");
    msTurnOnSound = pConfig->GetString(sSection, "TurnOnSound", "");
    msTurnOffSound = pConfig->GetString(sSection, "TurnOffSound", "");
}

void cKazPlayerLantern::Reset()
{
    mbDisabled = false;
    // Cleared directly and not through SetActive, so a reset plays no sound and runs no script.
    mbActive = false;
    mpLight = nullptr;
    mfAlpha = 0;
}

void cKazPlayerLantern::SetActive(bool abX, bool abUseEffects, bool abCheckForOilAndItems,
                                  bool abCheckIfAllowed)
{
    // Asking for the state it already has does nothing, so sounds and the script callback come
    // only on a real change.
    if (abX == mbActive)
        return;
    // The player state can refuse putting out as well as lighting.
    if (abCheckIfAllowed && !mpPlayer->GetCurrentStateData()->AllowLantern())
        return;
    // Only lighting needs the item: a lantern whose item a script took away while lit must
    // still go out, or running dry would retry (sound and hint) every step.
    if (abCheckForOilAndItems && abX &&
        !gpBase->mWorldHooks.mpInventory->HasItemOfType(eKazItemType_Lantern))
    {
        gpBase->mWorldHooks.mpHints->ShowHint("LanternNoItem", "LanternNoItem");
        return;
    }
    if (abX && mbDisabled)
        return;
    if (abCheckForOilAndItems && abX && mpPlayer->GetLampOil() <= 0)
    {
        // Without effects an empty lantern refuses silently. The missing item hint above is shown
        // either way.
        if (abUseEffects)
        {
            gpBase->mWorldHooks.mpHints->ShowHint("LanternNoOil", "LanternNoOil");
            PlayGuiSound(msOutOfOilSound, false, 1);
        }
        return;
    }

    // Set before the steps below, which read the new value for the sound, the hand object and the
    // script argument.
    mbActive = abX;
    if (abUseEffects)
        PlayGuiSound(mbActive ? msTurnOnSound : msTurnOffSound, false, 1);
    mpPlayer->GetHands()->SetActiveHandObject(mbActive ? "lantern" : "");

    cKazMap* pMap = CurrentMap();
    // A callback named "OnLantern" is run as "OnLantern(true)" or "OnLantern(false)".
    if (pMap && !pMap->msLanternLitCallback.empty())
        pMap->RunScript(pMap->msLanternLitCallback + "(" + (mbActive ? "true" : "false") + ")");
}

void cKazPlayerLantern::SetDisabled(bool abX)
{
    // The flag blocks only lighting. Enabling again does not relight the lantern.
    mbDisabled = abX;
    if (abX)
        SetActive(false, true, true, true);
}

void cKazPlayerLantern::CreateWorldEntities(cKazMap* apMap)
{
    if (apMap == nullptr || apMap->GetWorld() == nullptr)
        return;
    mpLight = apMap->GetWorld()->CreateLightPoint("PlayerLantern", msGobo, false);
    if (mpLight)
    {
        mpLight->SetDiffuseColor(cColor(0, 0, 0, 0));
        mpLight->SetRadius(mfRadius);
        mpLight->SetSaved(false);
    }
    if (mbActive)
    {
        // SetActive returns early when the state is unchanged, so the flag is dropped first.
        // Relighting then repeats the checks and shows the hand object again, but without the
        // sound; if a check fails, the lantern stays out.
        mbActive = false;
        SetActive(true, false, true, true);
    }
}

void cKazPlayerLantern::DestroyWorldEntities(cKazMap* apMap)
{
    if (mpLight && apMap && apMap->GetWorld())
        apMap->GetWorld()->DestroyLight(mpLight);
    mpLight = nullptr;
}

void cKazPlayerLantern::Update(float afTimeStep)
{
    if (mbActive)
    {
        mfAlpha = std::min(mfAlpha + afTimeStep, 1.0f);
    }
    else
    {
        if (mfAlpha <= 0)
            return;
        // Going out takes half a second, lighting a full one. The return above waits for a
        // brightness of 0 at the start of a step, so the step that reaches 0 still writes black to
        // the light.
        mfAlpha = std::max(mfAlpha - 2 * afTimeStep, 0.0f);
    }

    const float fOil = mpPlayer->GetLampOil();
    cColor color = mLightColor;
    // With a fade amount of 20, oil at 5 leaves a quarter of the colour.
    if (fOil < mfFadeLightOilAmount)
        color = mLightColor * (fOil / mfFadeLightOilAmount);
    if (mpLight)
        mpLight->SetDiffuseColor(color * mfAlpha);

    // No oil is burned during an emotion flash, though the light stays on.
    if (mbActive && !gpBase->mWorldHooks.mpEffects->EmotionFlashActive())
    {
        const float fNewOil = fOil - afTimeStep * mfLowerOilSpeed;
        if (fNewOil > 0)
        {
            mpPlayer->SetLampOil(fNewOil);
        }
        else
        {
            PlayGuiSound(msOutOfOilSound, false, 1);
            // The oil check applies only to lighting, so an empty lantern can still be put out
            // here.
            SetActive(false, true, true, true);
            mpPlayer->SetLampOil(0);
        }
    }

    cCamera* pCam = mpPlayer->GetCamera();
    if (mpLight && pCam)
    {
        cMatrixf mtx = cMath::MatrixRotate(
            cVector3f(pCam->GetPitch(), pCam->GetYaw(), pCam->GetRoll()), eEulerRotationOrder_XYZ);
        mtx.SetTranslation(pCam->GetPosition());
        // The offset is applied inside the camera's own space, so the light keeps its place in
        // view as the player looks around.
        mpLight->SetMatrix(cMath::MatrixMul(mtx, cMath::MatrixTranslate(mvLocalOffset)));
    }
}
