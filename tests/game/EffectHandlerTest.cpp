// The timed screen effects: fade, flash and sanity-gain flash timing, overlapping shakes, the
// post-effect drivers, and what the handler's Reset and map leave do in the booted game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameHarness.h"
#include "engine/Engine.h"
#include "graphics/PostEffect.h"
#include "graphics/PostEffect_RadialBlur.h"
#include "hud/EffectHandler.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/String.h"
#include "NoGameBase.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    const float kStep = 1.0f / 60.0f;

    // Updates until the predicate holds; the number of updates, or -1 after alMax.
    template <class EFFECT, class PRED>
    int StepsUntil(EFFECT& aEffect, float afStep, PRED aDone, int alMax = 10000)
    {
        for (int i = 1; i <= alMax; ++i)
        {
            aEffect.Update(afStep);
            if (aDone())
                return i;
        }
        return -1;
    }

    float MaxAbs(const cVector3f& avV)
    {
        return std::max(std::fabs(avV.x), std::max(std::fabs(avV.y), std::fabs(avV.z)));
    }
} // namespace

TEST(EffectFade, TimingTable)
{
    struct cCase
    {
        float mfOutTime;
        float mfInTime;
        int mlOutSteps; // updates until the fade out no longer fades
        int mlInSteps;  // updates until the fade in deactivates
    } vCases[] = {
        {1.5f, 2.0f, 90, 121}, // a map change: 1.5 s out, 2 s in
        {0.5f, 0.25f, 30, 16},
        {0.0f, 1.0f, 0, 61}, // instant black
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.mfOutTime);
        cKazEffect_Fade fade(nullptr);
        fade.FadeOut(c.mfOutTime);
        EXPECT_TRUE(fade.mbActive);
        int lOut = fade.IsFading() ? StepsUntil(fade, kStep, [&] { return !fade.IsFading(); }) : 0;
        // Float sums may need one more step than the exact time.
        EXPECT_NEAR(lOut, c.mlOutSteps, 1);
        EXPECT_FLOAT_EQ(fade.mfAlpha, 1);
        // A finished fade out stays active and black.
        fade.Update(kStep);
        EXPECT_TRUE(fade.mbActive);
        EXPECT_FLOAT_EQ(fade.mfAlpha, 1);

        fade.FadeIn(c.mfInTime);
        EXPECT_TRUE(fade.IsFading());
        int lIn = StepsUntil(fade, kStep, [&] { return !fade.mbActive; });
        EXPECT_NEAR(lIn, c.mlInSteps, 1);
        EXPECT_FLOAT_EQ(fade.mfAlpha, 0);
        EXPECT_FALSE(fade.IsFading());
    }
}

TEST(EffectFade, InstantFadeInStaysActiveButClear)
{
    cKazEffect_Fade fade(nullptr);
    fade.FadeOut(0);
    fade.FadeIn(0);
    EXPECT_FLOAT_EQ(fade.mfAlpha, 0);
    EXPECT_TRUE(fade.mbActive);
    EXPECT_FALSE(fade.IsFading());
    fade.Update(kStep);
    EXPECT_TRUE(fade.mbActive);
    // A fade in continues from where the fade out was.
    fade.FadeOut(1);
    for (int i = 0; i < 30; ++i)
        fade.Update(kStep);
    fade.FadeIn(1);
    fade.Update(kStep);
    EXPECT_NEAR(fade.mfAlpha, 0.5f - kStep, 1e-4);
}

TEST(EffectFlash, StepsTable)
{
    struct cCase
    {
        float mfIn, mfWhite, mfOut, mfStep;
        int mlWhiteAt; // the update in which full white is reached
        int mlOutAt;   // the update that starts the fade out
        int mlEndAt;   // the update that deactivates
    } vCases[] = {
        {0, 0, 0, kStep, 1, 2, 3},
        {0.5f, 1.0f, 0.5f, 0.1f, 5, 15, 20},
        {0.1f, 0, 0.2f, 0.05f, 2, 3, 7},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.mfIn + 10 * c.mfWhite + 100 * c.mfOut);
        cKazEffect_Flash flash(nullptr);
        flash.Start(c.mfIn, c.mfWhite, c.mfOut);
        int lWhite = -1, lOut = -1, lEnd = -1;
        for (int i = 1; i <= 1000 && lEnd < 0; ++i)
        {
            flash.Update(c.mfStep);
            if (lWhite < 0 && flash.mlStep == 1)
                lWhite = i;
            if (lOut < 0 && flash.mlStep == 2)
                lOut = i;
            if (!flash.mbActive)
                lEnd = i;
        }
        EXPECT_NEAR(lWhite, c.mlWhiteAt, 1);
        EXPECT_NEAR(lOut, c.mlOutAt, 1);
        EXPECT_NEAR(lEnd, c.mlEndAt, 1);
    }

    // (0, 0, 0): white after the first update, still white after the second, gone in the third.
    cKazEffect_Flash flash(nullptr);
    flash.Start(0, 0, 0);
    flash.Update(kStep);
    EXPECT_FLOAT_EQ(flash.mfAlpha, 1);
    flash.Update(kStep);
    EXPECT_FLOAT_EQ(flash.mfAlpha, 1);
    EXPECT_TRUE(flash.mbActive);
    flash.Update(kStep);
    EXPECT_FALSE(flash.mbActive);

    // A restart begins again from nothing.
    flash.Start(1, 1, 1);
    EXPECT_FLOAT_EQ(flash.mfAlpha, 0);
    EXPECT_EQ(flash.mlStep, 0);
}

TEST(EffectFlash, SanityGainWithZeroTimesHoldsForAFrameTwentieth)
{
    cKazEffect_SanityGainFlash flash(nullptr, cColor(0.5f, 1, 0, 1), "", 0, 0);
    flash.Start();
    flash.Update(kStep);
    EXPECT_FLOAT_EQ(flash.mfAlpha, 1);
    // 20 per second: the white step takes three 1/60 s updates.
    int lSteps = 0;
    while (flash.mlStep == 1 && lSteps < 100)
    {
        flash.Update(kStep);
        ++lSteps;
    }
    EXPECT_EQ(lSteps, 3);
    EXPECT_TRUE(flash.mbActive);
    flash.Update(kStep);
    EXPECT_FALSE(flash.mbActive);
}

TEST(EffectShake, StrongestShakeSetsTheRangeAndTheLastLeavesNoOffset)
{
    vyrtest::cNoGameBase base;
    cKazEffect_ShakeScreen shake;
    shake.Start(0.1f, 1.0f, 0, 0);
    shake.Start(0.3f, 0.5f, 0, 0);
    for (int i = 0; i < 20; ++i)
    {
        shake.Update(kStep);
        EXPECT_FLOAT_EQ(shake.mfLargest, 0.3f);
        EXPECT_LE(MaxAbs(shake.mvHeadOffset), 0.3f);
    }
    // The stronger one runs out at 0.5 s; a fade-out of 0 adds nothing in its last update.
    for (int i = 0; i < 20; ++i)
        shake.Update(kStep);
    EXPECT_EQ(shake.mlstShakes.size(), 1u);
    EXPECT_FLOAT_EQ(shake.mfLargest, 0.1f);
    EXPECT_LE(MaxAbs(shake.mvHeadOffset), 0.1f);

    int lSteps = StepsUntil(shake, kStep, [&] { return !shake.mbActive; });
    EXPECT_GT(lSteps, 0);
    EXPECT_TRUE(shake.mlstShakes.empty());
    EXPECT_EQ(shake.mvHeadOffset, cVector3f(0, 0, 0));
}

TEST(EffectShake, FadeInRampsUpFromNothing)
{
    vyrtest::cNoGameBase base;
    cKazEffect_ShakeScreen shake;
    shake.Start(0.2f, 0, 1.0f, 0);
    shake.Update(0.25f);
    EXPECT_NEAR(shake.mfLargest, 0.05f, 1e-5);
    shake.Update(0.25f);
    EXPECT_NEAR(shake.mfLargest, 0.1f, 1e-5);
}

TEST(EffectPostEffects, DriversReachTheirGoalAndSwitchTheEffectOff)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazEffectHandler* pEffects = gpBase->mpEffectHandler;
    cKazMapHandler* pMaps = gpBase->mpMapHandler;
    ASSERT_NE(pMaps->mpPostEffectRadialBlur, nullptr);
    ASSERT_NE(pMaps->mpPostEffectSepia, nullptr);
    ASSERT_NE(pMaps->mpPostEffectImageTrail, nullptr);
    ASSERT_NE(pMaps->mpPostEffectBloom, nullptr);
    // The chain as made: bloom on, the three driven effects off.
    EXPECT_TRUE(pMaps->mpPostEffectBloom->IsActive());
    EXPECT_FALSE(pMaps->mpPostEffectRadialBlur->IsActive());
    EXPECT_FALSE(pMaps->mpPostEffectSepia->IsActive());
    EXPECT_FALSE(pMaps->mpPostEffectImageTrail->IsActive());

    cKazEffect_RadialBlur* pBlur = pEffects->GetRadialBlur();
    EXPECT_EQ(pBlur->GetPostEffect(), pMaps->mpPostEffectRadialBlur);
    pBlur->FadeTo(0.15f, 3);
    EXPECT_TRUE(pMaps->mpPostEffectRadialBlur->IsActive());
    for (int i = 0; i < 3; ++i)
        pEffects->Update(kStep);
    EXPECT_FLOAT_EQ(pBlur->GetSize(), 0.15f);
    EXPECT_FALSE(pBlur->mbActive);
    EXPECT_TRUE(pMaps->mpPostEffectRadialBlur->IsActive());
    cPostEffectParams_RadialBlur params;
    pMaps->mpPostEffectRadialBlur->GetParams(&params);
    EXPECT_FLOAT_EQ(params.mfSize, 0.15f);

    pBlur->SetBlurStartDist(0.4f);
    pMaps->mpPostEffectRadialBlur->GetParams(&params);
    EXPECT_FLOAT_EQ(params.mfBlurStartDist, 0.4f);
    EXPECT_FALSE(pBlur->mbActive);

    pBlur->FadeTo(0, 1);
    pEffects->Update(0.1f);
    EXPECT_NEAR(pBlur->GetSize(), 0.05f, 1e-5);
    EXPECT_TRUE(pMaps->mpPostEffectRadialBlur->IsActive());
    pEffects->Update(0.1f);
    EXPECT_FLOAT_EQ(pBlur->GetSize(), 0);
    EXPECT_FALSE(pMaps->mpPostEffectRadialBlur->IsActive());

    // A fade of the sepia colour to its own amount ends at once; at 0 the effect goes off.
    cKazEffect_SepiaColor* pSepia = pEffects->GetSepiaColor();
    pSepia->FadeTo(0, 1);
    EXPECT_TRUE(pMaps->mpPostEffectSepia->IsActive());
    pEffects->Update(kStep);
    EXPECT_FALSE(pSepia->mbActive);
    EXPECT_FALSE(pMaps->mpPostEffectSepia->IsActive());

    // Leaving a map fades sepia and blur out at speed 1.
    pSepia->FadeTo(0.5f, 100);
    pEffects->Update(kStep);
    pEffects->OnMapLeave(nullptr);
    EXPECT_TRUE(pSepia->mbActive);
    EXPECT_FLOAT_EQ(pSepia->mfFadeSpeed, 1);
    EXPECT_TRUE(pBlur->mbActive);
    game.Shutdown();
}

TEST(EffectHandler, ResetRestsEveryEffectTheSoundLayersAndThePlayer)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazEffectHandler* pEffects = gpBase->mpEffectHandler;
    cSoundHandler* pSound = gpBase->mpEngine->GetSound()->GetSoundHandler();

    pEffects->GetFade()->FadeOut(0);
    pEffects->GetFlash()->Start(1, 1, 1);
    pEffects->GetShakeScreen()->Start(0.2f, 5, 0, 0);
    pEffects->GetImageTrail()->FadeTo(0.6f, 10);
    pEffects->Update(kStep);
    pSound->SetGlobalVolume(0.25f, eSoundEntryType_World, 3);
    pSound->SetGlobalSpeed(0.5f, eSoundEntryType_World, 5);
    pEffects->SetPlayerIsPaused(true);
    EXPECT_FALSE(gpBase->mpPlayer->IsActive());
    pSound->Update(0.01f);
    EXPECT_NEAR(pSound->GetGlobalVolume(eSoundEntryType_World), 0.25f, 1e-5);
    EXPECT_NEAR(pSound->GetGlobalSpeed(eSoundEntryType_World), 0.5f, 1e-5);

    pEffects->Reset();
    for (iKazEffect* pEffect : pEffects->GetEffects())
        EXPECT_FALSE(pEffect->mbActive);
    EXPECT_FLOAT_EQ(pEffects->GetFade()->mfAlpha, 0);
    EXPECT_TRUE(pEffects->GetShakeScreen()->mlstShakes.empty());
    EXPECT_FLOAT_EQ(pEffects->GetImageTrail()->GetAmount(), 0);
    EXPECT_FALSE(gpBase->mpMapHandler->mpPostEffectImageTrail->IsActive());
    pSound->Update(0.01f);
    EXPECT_FLOAT_EQ(pSound->GetGlobalVolume(eSoundEntryType_World), 1);
    EXPECT_FLOAT_EQ(pSound->GetGlobalSpeed(eSoundEntryType_World), 1);
    EXPECT_FALSE(pEffects->GetPlayerIsPaused());

    // Only active effects update: a stopped flash stands still.
    pEffects->Update(kStep);
    EXPECT_FLOAT_EQ(pEffects->GetFlash()->mfAlpha, 0);
    game.Shutdown();
}

// Drawn through the game's HUD set: a white flash fills the frame that was dark before it.
TEST(EffectHandler, AFlashReachesTheScreen)
{
    cGameHarness game;
    ASSERT_TRUE(game.BootAtMap("test/game/", "test_a.map", ""))
        << cString::To8Char(gpBase->msErrorMessage);
    cKazEffectHandler* pEffects = gpBase->mpEffectHandler;
    float fBefore = -1, fWhite = -1;
    game.Run(30,
             [&](int alFrame)
             {
                 const vyrtest::cFrame frame = cGameHarness::ReadFrame();
                 if (alFrame == 2)
                 {
                     // Off the centre, where the player's crosshair is drawn.
                     fBefore = frame.Brightness(frame.mlW / 4, frame.mlH / 4);
                     pEffects->GetFlash()->Start(0, 100, 0);
                 }
                 if (alFrame == 6)
                     fWhite = frame.Brightness(frame.mlW / 4, frame.mlH / 4);
                 return alFrame < 6;
             });
    EXPECT_LT(fBefore, 128);
    EXPECT_GT(fWhite, 250);
    game.Shutdown();
}
