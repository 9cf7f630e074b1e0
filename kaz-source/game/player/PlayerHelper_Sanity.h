#pragma once
// Turns the sanity meter into experience: drains it while an enemy is seen or a spider is
// near, regains it slowly, rescues a player kept too long at very low sanity, and drives the
// screen and sound effects of losing sanity, low sanity and a sanity hit.
#include "player/PlayerHelper.h"

class cKazPlayerSanity : public iKazPlayerHelper
{
public:
    explicit cKazPlayerSanity(cKazPlayer* apPlayer);

    void OnDraw(float) override {}
    void Update(float afTimeStep) override;
    void Reset() override;

    // Called by the player for every sanity loss with effect.
    void SetSanityLost() { mfSanityLostCount = 1; }
    // The sanity-hit zoom with its sound.
    void StartHit();

    float mfHitAlpha;
    bool mbHitZoomIn;
    float mfSanityLostCount;
    float mfAtLowSanityCount;
    bool mbHitThisUpdate;
    bool mbLosingThisUpdate;
    float mfPantCount;
    float mfCheckEnemyCount;
    bool mbCameraEffectsSet;
    float mfT;
    float mfInsanityAlpha;
    float mfDrainSoundCount;
    float mfLosingSanityAlpha;
    float mfHeartbeatCount;
    float mfEnemySeenAlpha;
    bool mbEnemySeen;
    float mfLowSanityHintCount;

    float mfHitZoomInSpeed;
    float mfHitZoomOutSpeed;
    float mfHitZoomInFOVMul;
    float mfHitZoomInAspectMul;
    float mfSanityRegainSpeed;
    float mfSanityRegainLimit;
    float mfSanityVeryLowLimit;
    float mfSanityEffectsStart;
    float mfSanityWaveAlphaMul;
    float mfSanityWaveSpeedMul;
    float mfSanityLowLimit;
    float mfSanityLowLimitMaxTime;
    float mfSanityLowNewSanityAmount;
    float mfCheckNearEnemyInterval;
    float mfNearEnemyDecrease;
    float mfNearCritterDecrease;

private:
    void UpdateCheckEnemySeen(float afTimeStep);
    // Sets each enemy's seen-by-player flag; true when any is seen.
    bool CheckEnemiesSeen();
    void UpdateEnemySeenEffect(float afTimeStep);
    void UpdateHit(float afTimeStep);
    void UpdateInsaneEffects(float afTimeStep);
    void UpdateInsanityVisuals(float afTimeStep);
    void UpdateLosingSanity(float afTimeStep);
    void UpdateLowSanity(float afTimeStep);
};
