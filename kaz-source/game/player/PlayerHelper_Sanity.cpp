/*
 * Runs a fixed chain of stages each update: the rescue timer, the check for seen enemies, the
 * radial blur, the hit zoom, and last the insanity visuals, sounds and slow regain. The stages
 * talk through shared members: the enemy check sets mbEnemySeen for the blur, and UpdateHit sets
 * mbHitThisUpdate, which makes UpdateInsaneEffects step aside. mbCameraEffectsSet remembers that
 * the image trail, aspect or field of view was changed and still has to be faded back.
 * SetSanityLost and StartHit only arm a countdown or a zoom, which later updates play out.
 */
#include "player/PlayerHelper_Sanity.h"

#include <algorithm>
#include <cmath>

#include "core/KazBase.h"
#include "core/WorldEffects.h"
#include "core/WorldHints.h"
#include "core/WorldPostEffects.h"
#include "enemies/Enemy.h"
#include "map/Map.h"
#include "map/MapHelper.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "specialprops/Prop_CritterBase.h"

using namespace vyr;

namespace
{
    // Within 35 m, not wholly outside the view, and two of five points of the body in line of
    // sight: its centre, its sides and near its top and bottom as the camera sees them.
    bool EnemyIsSeen(iKazEnemy* apEnemy, cCamera* apCamera, cKazMapHelper* apMapHelper)
    {
        iCharacterBody* pBody = apEnemy->GetCharacterBody();
        if (pBody == nullptr || pBody->GetCurrentBody() == nullptr)
            return false;
        const cVector3f vCamera = apCamera->GetPosition();
        const cVector3f vPos = pBody->GetPosition();
        // Squared lengths are compared, so the limit is 1225 and no root is taken. This test and
        // the frustum test come before the line-of-sight queries, which then run only for near
        // enemies in view.
        if ((vPos - vCamera).SqrLength() > 35 * 35)
            return false;
        if (apCamera->GetFrustum()->CollideBoundingVolume(
                pBody->GetCurrentBody()->GetBoundingVolume()) == eCollision_Outside)
            return false;
        const cVector3f vHalf = pBody->GetSize() * 0.5f;
        const cVector3f vRight = apCamera->GetRight() * vHalf.x;
        // The upper and lower points lie at 80 percent of the half height: on a body 2 m high, 0.8
        // m above and below the centre.
        const cVector3f vUp = apCamera->GetUp() * (vHalf.y * 0.8f);
        const cVector3f vPoints[] = {vPos, vPos + vRight, vPos - vRight, vPos + vUp, vPos - vUp};
        int lVisible = 0;
        // The count rises only for a point in clear sight, and the loop stops at the second one,
        // so a single visible point is not enough.
        for (const cVector3f& vPoint : vPoints)
            if (apMapHelper->CheckLineOfSight(vCamera, vPoint, false) && ++lVisible == 2)
                return true;
        return false;
    }
} // namespace

cKazPlayerSanity::cKazPlayerSanity(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerSanity")
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    // A missing config gives 0 for each setting, the same value as a missing key.
    auto Get = [pConfig](const char* asKey)
    { return pConfig ? pConfig->GetFloat("Player_Sanity", asKey, 0) : 0.0f; };
    mfHitZoomInSpeed = Get("HitZoomInSpeed");
    mfHitZoomOutSpeed = Get("HitZoomOutSpeed");
    mfHitZoomInFOVMul = Get("HitZoomInFOVMul");
    mfHitZoomInAspectMul = Get("HitZoomInAspectMul");
    mfSanityRegainSpeed = Get("SanityRegainSpeed");
    mfSanityRegainLimit = Get("SanityRegainLimit");
    mfSanityVeryLowLimit = Get("SanityVeryLowLimit");
    mfSanityEffectsStart = Get("SanityEffectsStart");
    mfSanityWaveAlphaMul = Get("SanityWaveAlphaMul");
    mfSanityWaveSpeedMul = Get("SanityWaveSpeedMul");
    mfSanityLowLimit = Get("SanityLowLimit");
    mfSanityLowLimitMaxTime = Get("SanityLowLimitMaxTime");
    mfSanityLowNewSanityAmount = Get("SanityLowNewSanityAmount");
    mfCheckNearEnemyInterval = Get("CheckNearEnemyInterval");
    mfNearEnemyDecrease = Get("NearEnemyDecrease");
    mfNearCritterDecrease = Get("NearCritterDecrease");
    Reset();
}

// Clears the running state and leaves the settings alone, so the constructor can call it after
// reading them. mfPantCount starts at 1, which puts the first pant about a second into very low
// sanity.
void cKazPlayerSanity::Reset()
{
    mfHitAlpha = 0;
    mbHitZoomIn = false;
    mfSanityLostCount = 0;
    mfAtLowSanityCount = 0;
    mbHitThisUpdate = false;
    mbLosingThisUpdate = false;
    mfPantCount = 1;
    mfCheckEnemyCount = 0;
    mbCameraEffectsSet = false;
    mfT = 0;
    mfInsanityAlpha = 0;
    mfDrainSoundCount = 0;
    mfLosingSanityAlpha = 0;
    mfHeartbeatCount = 0;
    mfEnemySeenAlpha = 0;
    mbEnemySeen = false;
    mfLowSanityHintCount = 0;
}

void cKazPlayerSanity::StartHit()
{
    // mfHitAlpha is left as it is, so a hit during the zoom out turns back inwards from the
    // present zoom instead of jumping.
    mbHitZoomIn = true;
    PlayGuiSound("sanity_damage", false, 1);
}

void cKazPlayerSanity::Update(float afTimeStep)
{
    mfT += afTimeStep;
    // Both flags hold for one update only and must be cleared before the stages that set them
    // again.
    mbHitThisUpdate = false;
    mbLosingThisUpdate = false;

    // Time above the limit drains the count at the rate it grew instead of clearing it. With a
    // maximum of 60 s, 50 s low and then 20 s above leave 30, so the rescue comes after about 30
    // more seconds low.
    if (mpPlayer->GetSanity() < mfSanityLowLimit)
    {
        mfAtLowSanityCount += afTimeStep;
        if (mfAtLowSanityCount > mfSanityLowLimitMaxTime)
        {
            mfAtLowSanityCount = 0;
            mpPlayer->SetSanity(mfSanityLowNewSanityAmount);
        }
    }
    else if (mfAtLowSanityCount > 0)
    {
        mfAtLowSanityCount = std::max(mfAtLowSanityCount - afTimeStep, 0.0f);
    }

    // The order matters: the blur reads the result of the enemy check, and the insanity effects
    // must know whether a hit was shown in this same update.
    UpdateCheckEnemySeen(afTimeStep);
    UpdateEnemySeenEffect(afTimeStep);
    UpdateHit(afTimeStep);
    UpdateInsaneEffects(afTimeStep);
}

void cKazPlayerSanity::UpdateCheckEnemySeen(float afTimeStep)
{
    if (mfCheckEnemyCount > 0)
    {
        mfCheckEnemyCount -= afTimeStep;
        return;
    }
    // Restarted before the check, so the interval counts whether or not anything is found.
    mfCheckEnemyCount = mfCheckNearEnemyInterval;
    KazSanityCheckNearCritter(mpPlayer, mfNearCritterDecrease);
    if (CheckEnemiesSeen())
    {
        // The loss is taken per check and not scaled by the time step, so a change to the interval
        // also changes the drain: 2 every half second is about 4 a second.
        mpPlayer->LowerSanity(mfNearEnemyDecrease, true);
        mbEnemySeen = true;
    }
    else if (mbEnemySeen)
    {
        // The blur is faded out once, on the change from seen to unseen, because
        // UpdateEnemySeenEffect no longer touches it after that.
        mbEnemySeen = false;
        gpBase->mWorldHooks.mpEffects->FadeRadialBlur(0, 0.06f);
    }
}

bool cKazPlayerSanity::CheckEnemiesSeen()
{
    cKazMap* pMap = CurrentMap();
    cCamera* pCamera = mpPlayer->GetCamera();
    if (pMap == nullptr || pCamera == nullptr || gpBase->mpMapHelper == nullptr)
        return false;
    bool bSeen = false;
    // Every enemy is tested: each one's flag says whether the player sees it now.
    for (iKazEnemy* pEnemy : pMap->GetEnemyList())
    {
        // Cleared before the tests, so an enemy that has become inactive or harmless to sanity
        // loses its flag too.
        pEnemy->mbSeenByPlayer = false;
        if (pEnemy->IsActive() && pEnemy->mbCausesSanityDecrease &&
            EnemyIsSeen(pEnemy, pCamera, gpBase->mpMapHelper))
        {
            pEnemy->mbSeenByPlayer = true;
            bSeen = true;
        }
    }
    return bSeen;
}

void cKazPlayerSanity::UpdateEnemySeenEffect(float afTimeStep)
{
    if (!mbEnemySeen)
    {
        // Fades from full in about 6.7 s, half as fast as it builds up, so a second sighting soon
        // after starts from a stronger blur.
        mfEnemySeenAlpha = std::max(mfEnemySeenAlpha - 0.15f * afTimeStep, 0.0f);
        return;
    }
    if (mfEnemySeenAlpha < 1)
    {
        mfEnemySeenAlpha += 0.3f * afTimeStep;
        // Reached only on the step that crosses 1, so the hint is asked for once per full
        // build-up, after about 3.3 s in all.
        if (mfEnemySeenAlpha > 1)
        {
            mfEnemySeenAlpha = 1;
            gpBase->mWorldHooks.mpHints->ShowHint("EnemySeen", "EnemySeen");
        }
    }
    gpBase->mWorldHooks.mpEffects->SetRadialBlurStartDist(0.2f);
    // The sine is squeezed into the range 0.5 to 1, so at full alpha the blur pulses between 0.06
    // and 0.12, once in about 2.5 s.
    gpBase->mWorldHooks.mpEffects->FadeRadialBlur(
        0.12f * mfEnemySeenAlpha * (0.5f + 0.5f * (0.5f + 0.5f * std::sin(2.5f * mfT))), 10);
}

void cKazPlayerSanity::UpdateHit(float afTimeStep)
{
    // Returning here leaves mbHitThisUpdate false, which lets UpdateInsaneEffects fade the camera
    // back, also when the player dies in the middle of a zoom.
    if (mpPlayer->GetHealth() <= 0 || (mfHitAlpha <= 0 && !mbHitZoomIn))
        return;
    mbHitThisUpdate = true;
    if (mbHitZoomIn)
    {
        mfHitAlpha += afTimeStep * mfHitZoomInSpeed;
        if (mfHitAlpha >= 1)
        {
            mfHitAlpha = 1;
            mbHitZoomIn = false;
        }
    }
    else
    {
        mfHitAlpha = std::max(mfHitAlpha - afTimeStep * mfHitZoomOutSpeed, 0.0f);
    }
    gpBase->mWorldHooks.mpEffects->FadeImageTrail(0.9f * mfHitAlpha, 100);
    // With mfHitAlpha 0.5 and a multiplier setting of 0.4, the target is 1 - 0.5 * 0.4 = 0.8.
    mpPlayer->FadeAspectMulTo(1 - mfHitAlpha * mfHitZoomInAspectMul, 100);
    mpPlayer->FadeFOVMulTo(1 - mfHitAlpha * mfHitZoomInFOVMul, 100);
    mbCameraEffectsSet = true;
}

void cKazPlayerSanity::UpdateInsaneEffects(float afTimeStep)
{
    // A hit drives the same trail, aspect and field of view, so the two must not run together. The
    // sanity regain and the losing-sanity countdown also wait until the hit is over.
    if (mbHitThisUpdate)
        return;
    if (mbCameraEffectsSet)
    {
        gpBase->mWorldHooks.mpEffects->FadeImageTrail(0, 1);
        mpPlayer->FadeAspectMulTo(1, 1);
        mpPlayer->FadeFOVMulTo(1, 1);
        mbCameraEffectsSet = false;
    }
    // Runs before the health test, so the visuals are still updated for a dead player, while
    // sounds, hints and regain stop.
    UpdateInsanityVisuals(afTimeStep);
    if (mpPlayer->GetHealth() <= 0)
        return;
    UpdateLosingSanity(afTimeStep);
    UpdateLowSanity(afTimeStep);

    if (mpPlayer->GetSanity() < mfSanityRegainLimit)
        mpPlayer->SetSanity(mpPlayer->GetSanity() + afTimeStep * mfSanityRegainSpeed);
}

void cKazPlayerSanity::UpdateInsanityVisuals(float afTimeStep)
{
    const float fSanity = mpPlayer->GetSanity();
    // High sanity alone does not switch the effect off: both alphas must have reached 0 first, so
    // it fades out instead of being cut.
    if (fSanity > mfSanityEffectsStart && mfLosingSanityAlpha <= 0 && mfInsanityAlpha <= 0)
    {
        gpBase->mWorldHooks.mpPostEffects->SetInsanityEffect(false, 0, 0, 0);
        return;
    }
    // With a start of 80 and a sanity of 20 the goal is 1 - 20 / 80 = 0.75. A start of 0 would
    // divide by zero and gives goal 0 instead.
    const float fGoal =
        mfSanityEffectsStart > 0 ? std::max(1 - fSanity / mfSanityEffectsStart, 0.0f) : 0.0f;
    if (mfInsanityAlpha < fGoal)
        mfInsanityAlpha = std::min(mfInsanityAlpha + afTimeStep, fGoal);
    else
        mfInsanityAlpha = std::max(mfInsanityAlpha - afTimeStep, fGoal);
    gpBase->mWorldHooks.mpPostEffects->SetInsanityEffect(
        true, mfInsanityAlpha * mfSanityWaveAlphaMul, mfInsanityAlpha * mfSanityWaveSpeedMul,
        (0.6f + 0.4f * (std::sin(2 * mfT) + 1) * 0.5f) * mfLosingSanityAlpha);
}

void cKazPlayerSanity::UpdateLosingSanity(float afTimeStep)
{
    if (mfSanityLostCount <= 0)
    {
        // Zeroed counts make the next loss wait a full beat before its first sound.
        mfHeartbeatCount = mfDrainSoundCount = 0;
        mfLosingSanityAlpha = std::max(mfLosingSanityAlpha - 0.5f * afTimeStep, 0.0f);
        return;
    }
    const float fSanity = mpPlayer->GetSanity();
    const float fS = fSanity / 100;
    const bool bAlive = mpPlayer->GetHealth() > 0;
    mbLosingThisUpdate = true;
    // SetSanityLost puts this back to 1, so one loss keeps the effect going for about a second and
    // repeated losses keep it alive without a gap.
    mfSanityLostCount -= afTimeStep;
    mfLosingSanityAlpha = std::min(mfLosingSanityAlpha + 0.1f * afTimeStep, 1.0f);
    // The rate grows from 1 at sanity 100 to 3 at sanity 0, which shortens the heartbeat interval
    // from 10 s to about 3.3 s and the drain sound from about 3 s to 1 s.
    const float fRate = afTimeStep * (1 + 2 * (1 - fS));

    mfHeartbeatCount += 0.1f * fRate;
    if (mfHeartbeatCount >= 1)
    {
        mfHeartbeatCount = 0;
        if (bAlive)
            PlayGuiSound("sanity_heartbeat", false, (1 - 0.5f * fS) * mfLosingSanityAlpha);
    }
    mfDrainSoundCount += 0.33f * fRate;
    if (mfDrainSoundCount >= 1)
    {
        mfDrainSoundCount = 0;
        if (bAlive)
            PlayGuiSound(fSanity > 75   ? "sanity_drain_low"
                         : fSanity > 50 ? "sanity_drain_med"
                                        : "sanity_drain_high",
                         false, mfLosingSanityAlpha);
    }
}

// Must run after UpdateLosingSanity, whose mbLosingThisUpdate decides whether the trail is shown.
void cKazPlayerSanity::UpdateLowSanity(float afTimeStep)
{
    if (mpPlayer->GetSanity() > mfSanityVeryLowLimit)
        return;
    if (mfLowSanityHintCount > 0)
    {
        mfLowSanityHintCount -= afTimeStep;
    }
    else
    {
        mfLowSanityHintCount = 3;
        gpBase->mWorldHooks.mpHints->ShowHint("SanityLow", "SanityLow");
    }
    if (!mbLosingThisUpdate)
    {
        gpBase->mWorldHooks.mpEffects->FadeImageTrail(1.6f, 3);
        // Makes the next UpdateInsaneEffects ask for a fade back to 0, so the trail ends once
        // sanity has risen and this line is no longer reached.
        mbCameraEffectsSet = true;
    }
    if (mfPantCount < 0)
    {
        // The next wait is drawn afresh each time, between half a second and five seconds, so the
        // pants keep no steady beat.
        mfPantCount = cMath::RandRectf(0.5f, 5);
        if (mpPlayer->GetHealth() > 0)
            PlayGuiSound("sanity_pant", false, 1);
    }
    else
    {
        mfPantCount -= afTimeStep;
    }
}
