/*
 * Runs the timing of the fade, the flashes, the screen shake and the engine post effects, and
 * draws the ones that need a full-screen rectangle. A start call stores goals, speeds or times and
 * sets mbActive; Update then moves the values by the time step and clears the flag once the effect
 * has ended. Fades and flashes draw their value as the colour of a white rectangle, the shake
 * passes a random offset to the player's head, and the drivers send their amount to a post effect.
 * Speeds are in units per second, so a time of 2 becomes a speed of 0.5.
 */
#include "hud/ScreenEffects.h"

#include <algorithm>

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "graphics/PostEffect.h"
#include "graphics/PostEffect_ColorConvTex.h"
#include "graphics/PostEffect_ImageTrail.h"
#include "graphics/PostEffect_RadialBlur.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "math/Math.h"
#include "player/Player.h"
#include "sound/SoundHandler.h"

using namespace vyr;

namespace
{
    // A time of 0 is instant.
    float SpeedOf(float afTime)
    {
        // A step of 0.016 seconds then moves the value by 16000, far past the 0 to 1 range, so the
        // step ends in one update and there is no division by zero.
        return afTime == 0 ? 1000000.0f : 1.0f / afTime;
    }
} // namespace

//------------------------------------------------------------------

cKazFullScreenGfx::cKazFullScreenGfx(cGui* apGui, bool abAdditive) : mpGui(apGui), mpGfx(nullptr)
{
    // The rectangle is plain white, so the colour given to Draw alone decides the result. The
    // material decides whether that colour multiplies the picture or is added to it.
    if (mpGui)
        mpGfx = mpGui->CreateGfxFilledRect(
            cColor(1, 1, 1, 1), abAdditive ? eGuiMaterial_Additive : eGuiMaterial_Modulative, true);
}

cKazFullScreenGfx::~cKazFullScreenGfx()
{
    if (mpGui && mpGfx)
        mpGui->DestroyGfx(mpGfx);
}

void cKazFullScreenGfx::Draw(cGuiSet* apSet, const cColor& aColor)
{
    // The fallback comes before the null test because the game's HUD set can be missing as well.
    if (apSet == nullptr)
        apSet = gpBase->mpGameHudSet;
    if (mpGfx == nullptr || apSet == nullptr)
        return;
    apSet->DrawGfx(mpGfx, gpBase->mvHudVirtualStartPos + cVector3f(0, 0, 3.2f),
                   gpBase->mvHudVirtualSize, aColor);
}

//------------------------------------------------------------------
// Fade

cKazEffect_Fade::cKazEffect_Fade(cGui* apGui) : mWhiteGfx(apGui, false) {}

void cKazEffect_Fade::FadeOut(float afTime)
{
    mfGoalAlpha = 1;
    if (afTime > 0)
        mfFadeSpeed = 1.0f / afTime;
    else
        mfAlpha = 1;
    mbActive = true;
}

void cKazEffect_Fade::FadeIn(float afTime)
{
    mfGoalAlpha = 0;
    if (afTime <= 0)
        mfAlpha = 0;
    else
        mfFadeSpeed = 1.0f / afTime;
    mbActive = true;
}

bool cKazEffect_Fade::IsFading() const
{
    // The exact comparisons work because the fade calls and Reset set the goal to 0 or 1 only, and
    // Update clamps the alpha to those ends.
    return (mfGoalAlpha == 0 && mfAlpha > 0) || (mfGoalAlpha == 1 && mfAlpha < 1);
}

void cKazEffect_Fade::Update(float afTimeStep)
{
    if (mfGoalAlpha == 0 && mfAlpha > 0)
    {
        mfAlpha -= afTimeStep * mfFadeSpeed;
        if (mfAlpha < 0)
        {
            mfAlpha = 0;
            // Only the way back to a clear screen ends the effect. After a fade out it stays
            // active at alpha 1, so the black picture is still drawn until FadeIn is called.
            mbActive = false;
        }
    }
    else if (mfGoalAlpha == 1 && mfAlpha < 1)
    {
        mfAlpha = std::min(1.0f, mfAlpha + afTimeStep * mfFadeSpeed);
    }
}

void cKazEffect_Fade::OnDraw(float)
{
    if (mfAlpha <= 0)
        return;
    // The rectangle multiplies the picture, so the colour is the share of light left: alpha 0.25
    // draws 0.75 and alpha 1 draws black.
    mWhiteGfx.Draw(nullptr, cColor(1 - mfAlpha, 1 - mfAlpha, 1 - mfAlpha, 1));
}

void cKazEffect_Fade::Reset()
{
    mfGoalAlpha = 0;
    mfAlpha = 0;
    mfFadeSpeed = 1;
}

//------------------------------------------------------------------
// Flash

cKazEffect_Flash::cKazEffect_Flash(cGui* apGui) : mWhiteGfx(apGui, true) {}

// Restarts from alpha 0 even when a flash is running. Start(0.5, 1, 2) gives speeds of 2, 1 and
// 0.5, so the flash rises for half a second, holds for one and falls for two.
void cKazEffect_Flash::Start(float afFadeInTime, float afWhiteTime, float afFadeOutTime)
{
    mbActive = true;
    mlStep = 0;
    mfAlpha = 0;
    mfFadeInSpeed = SpeedOf(afFadeInTime);
    mfWhiteSpeed = SpeedOf(afWhiteTime);
    mfFadeOutSpeed = SpeedOf(afFadeOutTime);
}

// A call works on one step only and time left over is not carried into the next, so even a flash
// with all times at 0 needs three updates.
void cKazEffect_Flash::UpdateSteps(float afTimeStep)
{
    if (mlStep == 0)
    {
        mfAlpha += afTimeStep * mfFadeInSpeed;
        if (mfAlpha >= 1)
        {
            mfAlpha = 1;
            mlStep = 1;
            // The hold counts from 1 down to 0 at the hold speed, so the same speed conversion
            // serves all three steps.
            mfWhiteCount = 1;
        }
    }
    else if (mlStep == 1)
    {
        mfWhiteCount -= afTimeStep * mfWhiteSpeed;
        if (mfWhiteCount <= 0)
            mlStep = 2;
    }
    else
    {
        mfAlpha -= afTimeStep * mfFadeOutSpeed;
        if (mfAlpha <= 0)
            mbActive = false;
    }
}

void cKazEffect_Flash::Update(float afTimeStep)
{
    UpdateSteps(afTimeStep);
}

void cKazEffect_Flash::OnDraw(float)
{
    mWhiteGfx.Draw(nullptr, cColor(mfAlpha, mfAlpha, mfAlpha, 1));
}

void cKazEffect_Flash::Reset()
{
    mlStep = 0;
    mfAlpha = 0;
}

//------------------------------------------------------------------
// Sanity-gain flash

cKazEffect_SanityGainFlash::cKazEffect_SanityGainFlash(cGui* apGui, const cColor& aColor,
                                                       const tString& asSound, float afFadeInTime,
                                                       float afFadeOutTime)
    : cKazEffect_Flash(apGui), mColor(aColor), msSound(asSound), mfFadeInTime(afFadeInTime),
      mfFadeOutTime(afFadeOutTime)
{
}

// Hides the base class's Start and takes its times from the configured fields, so it needs no
// arguments. The steps themselves still run in UpdateSteps.
void cKazEffect_SanityGainFlash::Start()
{
    if (!msSound.empty())
        gpBase->mpHelpFuncs->PlayGuiSoundData(msSound, eSoundEntryType_Gui, 1,
                                              eSoundEntityType_Main, true, nullptr);
    mbActive = true;
    mlStep = 0;
    mfAlpha = 0;
    // A configured time of 0 ends its step in the first update.
    mfFadeInSpeed = mfFadeInTime > 0 ? 1.0f / mfFadeInTime : 1e30f;
    // The hold lasts 1/20 of a second, whatever the configuration says.
    mfWhiteSpeed = 20;
    mfFadeOutSpeed = mfFadeOutTime > 0 ? 1.0f / mfFadeOutTime : 1e30f;
}

void cKazEffect_SanityGainFlash::DrawFlash(cGuiSet* apSet, float)
{
    // The last step can leave the alpha below 0, and the inventory goes on updating the flash, so
    // this test keeps negative colours out of the set.
    if (mfAlpha <= 0)
        return;
    mWhiteGfx.Draw(apSet, cColor(mColor.r * mfAlpha, mColor.g * mfAlpha, mColor.b * mfAlpha,
                                 mColor.a * mfAlpha));
}

void cKazEffect_SanityGainFlash::OnDraw(float afFrameTime)
{
    DrawFlash(gpBase->mpGameHudSet, afFrameTime);
}

void cKazEffect_SanityGainFlash::Reset()
{
    mfAlpha = 0;
}

//------------------------------------------------------------------
// Shake

void cKazEffect_ShakeScreen::Start(float afAmount, float afTime, float afFadeInTime,
                                   float afFadeOutTime)
{
    // The times count down, so their starting values are kept beside them as the divisors for the
    // fade ratios.
    cKazEffect_ShakeScreen_Shake shake;
    shake.mfMaxSize = afAmount;
    shake.mfSize = afAmount;
    shake.mfTime = afTime;
    shake.mfFadeInTime = afFadeInTime;
    shake.mfMaxFadeInTime = afFadeInTime;
    shake.mfFadeOutTime = afFadeOutTime;
    shake.mfMaxFadeOutTime = afFadeOutTime;
    mlstShakes.push_back(shake);
    mbActive = true;
}

void cKazEffect_ShakeScreen::Update(float afTimeStep)
{
    float fLargest = 0;
    for (auto it = mlstShakes.begin(); it != mlstShakes.end();)
    {
        cKazEffect_ShakeScreen_Shake& shake = *it;
        // The phases run strictly one after another. With an amount of 0.2, a fade in of 1 second
        // and a step of 0.25, the time left is 0.75 and the size 0.05.
        if (shake.mfFadeInTime > 0)
        {
            shake.mfFadeInTime = std::max(0.0f, shake.mfFadeInTime - afTimeStep);
            shake.mfSize = (1 - shake.mfFadeInTime / shake.mfMaxFadeInTime) * shake.mfMaxSize;
        }
        else if (shake.mfTime > 0)
        {
            shake.mfTime = std::max(0.0f, shake.mfTime - afTimeStep);
            shake.mfSize = shake.mfMaxSize;
        }
        else
        {
            shake.mfFadeOutTime = std::max(0.0f, shake.mfFadeOutTime - afTimeStep);
            shake.mfSize = shake.mfMaxFadeOutTime > 0
                               ? shake.mfFadeOutTime / shake.mfMaxFadeOutTime * shake.mfMaxSize
                               : 0;
        }
        // The size is counted before the shake can be erased, so one that ends in this update
        // still adds its last size while others are running.
        fLargest = std::max(fLargest, shake.mfSize);

        if (shake.mfTime <= 0 && shake.mfFadeOutTime <= 0 && shake.mfFadeInTime <= 0)
        {
            it = mlstShakes.erase(it);
            if (mlstShakes.empty())
            {
                mbActive = false;
                mfLargest = 0;
                // The offset has to be cleared here because an inactive effect gets no more
                // updates, and the head would stay at its last random position.
                SetHeadOffset(cVector3f(0, 0, 0));
                return;
            }
            continue;
        }
        ++it;
    }
    mfLargest = fLargest;
    SetHeadOffset(cVector3f(cMath::RandRectf(-fLargest, fLargest),
                            cMath::RandRectf(-fLargest, fLargest),
                            cMath::RandRectf(-fLargest, fLargest)));
}

void cKazEffect_ShakeScreen::SetHeadOffset(const cVector3f& avOffset)
{
    mvHeadOffset = avOffset;
    // The effect handler's own tests run the shake with no player.
    if (gpBase->mpPlayer)
        gpBase->mpPlayer->SetHeadPosAdd(eKazHeadPosAdd_ScreenShake, avOffset);
}

void cKazEffect_ShakeScreen::Reset()
{
    mlstShakes.clear();
    mfLargest = 0;
    SetHeadOffset(cVector3f(0, 0, 0));
}

//------------------------------------------------------------------
// Post-effect drivers

void iKazPostEffectDriver::FadeTo(float afGoal, float afSpeed)
{
    // The speed is in amount per second and should be positive. From 0 to 0.5 at speed 0.25 takes
    // 2 seconds.
    mfGoal = afGoal;
    mfFadeSpeed = afSpeed;
    mbActive = true;
    if (mpPostEffect)
        mpPostEffect->SetActive(true);
}

void iKazPostEffectDriver::Update(float afTimeStep)
{
    if (mfCurrent > mfGoal)
    {
        mfCurrent -= afTimeStep * mfFadeSpeed;
        if (mfGoal >= mfCurrent)
        {
            mfCurrent = mfGoal;
            // The driver stops at its goal, but the post effect stays on with the last amount sent
            // unless that amount is 0.
            mbActive = false;
        }
    }
    else
    {
        mfCurrent += afTimeStep * mfFadeSpeed;
        if (mfCurrent >= mfGoal)
        {
            mfCurrent = mfGoal;
            mbActive = false;
        }
    }
    // Sent after the clamp, so the effect gets the exact goal in the last update, before it may be
    // switched off below.
    SendParams();
    if (mfCurrent <= 0 && mpPostEffect)
        mpPostEffect->SetActive(false);
}

void iKazPostEffectDriver::Reset()
{
    mfCurrent = 0;
    mfGoal = 0;
    // Lets the derived driver clear its own values, such as the blur's start distance.
    ResetValues();
    if (mpPostEffect)
    {
        mpPostEffect->Reset();
        mpPostEffect->SetActive(false);
    }
}

void cKazEffect_ImageTrail::SetAmount(float afAmount, float afGoal)
{
    // Only stores the values. They reach the effect with the next Update, which runs only while
    // the driver is active.
    mfCurrent = afAmount;
    mfGoal = afGoal;
}

void cKazEffect_ImageTrail::SendParams()
{
    if (mpPostEffect == nullptr)
        return;
    cPostEffectParams_ImageTrail params;
    params.mfAmount = mfCurrent;
    mpPostEffect->SetParams(&params);
}

void cKazEffect_SepiaColor::SetAmount(float afAmount, float afGoal)
{
    mfCurrent = afAmount;
    mfGoal = afGoal;
}

void cKazEffect_SepiaColor::SendParams()
{
    if (mpPostEffect == nullptr)
        return;
    // No file name: the effect keeps the conversion texture it loaded.
    cPostEffectParams_ColorConvTex params;
    params.msTextureFile = "";
    params.mfFadeAlpha = mfCurrent;
    mpPostEffect->SetParams(&params);
}

void cKazEffect_RadialBlur::SetSize(float afSize, float afGoal)
{
    mfCurrent = afSize;
    mfGoal = afGoal;
}

void cKazEffect_RadialBlur::SetBlurStartDist(float afStartDist)
{
    mfBlurStartDist = afStartDist;
    // Sent at once, with the current size, so that a new distance also takes effect when the
    // driver has reached its goal and no longer updates.
    SendParams();
}

void cKazEffect_RadialBlur::SendParams()
{
    if (mpPostEffect == nullptr)
        return;
    cPostEffectParams_RadialBlur params;
    params.mfSize = mfCurrent;
    params.mfBlurStartDist = mfBlurStartDist;
    mpPostEffect->SetParams(&params);
}
