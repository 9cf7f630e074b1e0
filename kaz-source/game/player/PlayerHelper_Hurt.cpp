/*
 * Works out one effect strength from the player's health and lets it drive the rest: the walking
 * speed, the depth of the red tint and how long the player pants. Update heals first, then moves
 * the strength toward its goal, picks the noise image and swings the head up and down. OnDraw only
 * reads the strength and image number that Update left behind. Settings are read once in the
 * constructor, and without a config they are all 0.
 */
#include "player/PlayerHelper_Hurt.h"

#include <algorithm>
#include <cmath>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"

using namespace vyr;

cKazPlayerHurt::cKazPlayerHurt(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerHurt"), mvNoiseImages(8, nullptr)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    auto Get = [pConfig](const char* asKey)
    { return pConfig ? pConfig->GetFloat("Player_General", asKey, 0) : 0.0f; };
    mfEffectStartHealth = Get("Hurt_EffectStartHealth");
    mfMinSpeedMul = Get("Hurt_MinSpeedMul");
    mfMaxPantCount = Get("Hurt_MaxPantCount");
    mfPantSpeed = Get("Hurt_PantSpeed");
    mfPantSize = Get("Hurt_PantSize");
    mfHealthRegainSpeed = Get("HealthRegainSpeed");
    mfHealthRegainLimit = Get("HealthRegainLimit");
    mfNoiseFreq = Get("Hurt_NoiseFreq");

    cGui* pGui = gpBase->mpEngine ? gpBase->mpEngine->GetGui() : nullptr;
    for (int i = 0; pGui && i < 8; ++i)
        mvNoiseImages[static_cast<size_t>(i)] =
            pGui->CreateGfxTexture("hud_hurt_noise0" + std::to_string(i) + ".dds",
                                   eGuiMaterial_Modulative, eTextureType_2D, cColor(1, 1), false);
    Reset();
}

void cKazPlayerHurt::Reset()
{
    mlNoiseImage = 0;
    mfNoiseCount = 0;
    mfPantCount = 0;
    mfPantPos = 0;
    mfPantVel = 0;
    mfPantDir = 1;
    mfEffectAlpha = 0;
}

void cKazPlayerHurt::Update(float afTimeStep)
{
    if (mpPlayer->GetHealth() < mfHealthRegainLimit)
        mpPlayer->AddHealth(afTimeStep * mfHealthRegainSpeed);

    const float fHealth = mpPlayer->GetHealth();
    // A strength above 0 keeps the update going after the player has healed, so the effect can
    // fade out and the speed can return to 1. At zero health everything below stays as it was.
    if ((mfEffectAlpha <= 0 && fHealth > mfEffectStartHealth) || fHealth <= 0)
        return;

    // With a start health of 40, a health of 10 gives a goal of 1 - 10 / 40 = 0.75. A start health
    // of 0 skips the division and gives 0.
    float fGoal = mfEffectStartHealth > 0 ? 1 - fHealth / mfEffectStartHealth : 0;
    fGoal = std::min(std::max(fGoal, 0.0f), 1.0f);
    if (mfEffectAlpha < fGoal)
        mfEffectAlpha = std::min(mfEffectAlpha + afTimeStep, fGoal);
    else
        mfEffectAlpha = std::max(mfEffectAlpha - afTimeStep, fGoal);

    // A blend from full speed to the minimum: strength 0.75 with a minimum of 0.5 gives 0.375 +
    // 0.25 = 0.625.
    mpPlayer->mfHurtMoveSpeedMul = mfEffectAlpha * mfMinSpeedMul + (1 - mfEffectAlpha);

    mfNoiseCount -= afTimeStep;
    if (mfNoiseCount <= 0)
    {
        // A step of 1 to 7 around eight slots can't land on the same slot, so the image changes
        // each time.
        mlNoiseImage = (mlNoiseImage + cMath::RandRectl(1, 7)) % 8;
        // A frequency of 0 changes the image once and then keeps it.
        mfNoiseCount = mfNoiseFreq > 0 ? 1 / mfNoiseFreq : 1e30f;
    }

    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    const float fSpeed = pBody ? pBody->GetVelocity(1.0f / 60.0f).Length() : 0;
    // Moving saves up panting time and standing still spends it. The cap shrinks with the
    // strength, so a lightly hurt player pants for less time.
    if (fSpeed >= 0.05f)
        mfPantCount = std::min(mfPantCount + afTimeStep, mfMaxPantCount * mfEffectAlpha);
    else if (mfPantCount > 0)
        mfPantCount -= afTimeStep;

    if (mfPantCount > 0 && fSpeed < 0.05f)
    {
        mfPantVel = std::min(std::max(mfPantVel + afTimeStep * mfPantDir, -1.0f), 1.0f);
        mfPantPos += mfPantVel * afTimeStep * mfPantSpeed;
        if (mfPantDir > 0 && mfPantPos > mfPantSize)
        {
            mfPantDir = -1;
            // Played only at the top turn, so once per breath. Strength 0.5 gives volume 0.8, and
            // from 0.7 up it is full.
            PlayGuiSound("hurt_pant", false, std::min(0.3f + mfEffectAlpha, 1.0f));
        }
        else if (mfPantDir <= 0 && mfPantPos < -0.5f * mfPantSize)
        {
            mfPantDir = 1;
        }
    }
    else if (mfPantPos != 0)
    {
        const float fDir = mfPantPos < 0 ? 1.0f : -1.0f;
        mfPantDir = 1;
        // The speed limit shrinks with the distance left, so the head eases back to rest instead
        // of swinging through it.
        const float fLimit = mfPantSize != 0 ? std::fabs(mfPantPos / mfPantSize) : 0;
        mfPantVel = std::min(std::max(mfPantVel + afTimeStep * fDir, -fLimit), fLimit);
        mfPantPos += mfPantVel * afTimeStep * mfPantSpeed;
        // Stepping past the middle snaps to exactly 0, which ends this branch on later updates.
        if ((fDir > 0 && mfPantPos > 0) || (fDir < 0 && mfPantPos < 0))
            mfPantPos = 0;
    }
    mpPlayer->SetHeadPosAdd(eKazHeadPosAdd_Hurt, cVector3f(0, mfPantPos, 0));
}

void cKazPlayerHurt::OnDraw(float)
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    cGuiGfxElement* pImage = mvNoiseImages[static_cast<size_t>(mlNoiseImage)];
    if (mfEffectAlpha <= 0 || pSet == nullptr || pImage == nullptr)
        return;
    const cVector2f vSize = gpBase->mvHudVirtualSize;
    const cVector3f vStart = gpBase->mvHudVirtualStartPos + cVector3f(0, 0, -1);
    // The extra column covers the remainder: a width of 800 gives 3 + 1 = 4 tiles, 1024 units in
    // all.
    const int lCols = static_cast<int>(vSize.x / 256) + 1;
    const int lRows = static_cast<int>(vSize.y / 256) + 1;
    const cColor color(1, 1 - mfEffectAlpha, 1 - mfEffectAlpha, 1);
    for (int y = 0; y < lRows; ++y)
        for (int x = 0; x < lCols; ++x)
            pSet->DrawGfx(pImage, vStart + cVector3f(x * 256.0f, y * 256.0f, 0),
                          cVector2f(256, 256), color);
}
