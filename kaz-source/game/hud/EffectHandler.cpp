/*
 * Builds every effect once, keeps them all in one list and passes each frame, draw and player
 * action to those whose mbActive is set. An effect therefore lives as long as the handler, and
 * starting or ending it only changes its flag. Reset switches everything off and puts the world
 * sound back to normal, while leaving a map only fades out or stops a few effects.
 */
#include "hud/EffectHandler.h"

#include "hud/Effect_EmotionFlash.h"
#include "hud/Effect_PlayCommentary.h"
#include "hud/Effect_PlayVoice.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;

cKazEffectHandler::cKazEffectHandler() : iKazUpdateable("KazEffectHandler")
{
    cGui* pGui = gpBase->mpEngine->GetGui();
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    cKazMapHandler* pMapHandler = gpBase->mpMapHandler;
    cSound* pSound = gpBase->mpEngine->GetSound();

    cColor sanityColor(0, 0, 0, 1);
    tString sSanitySound;
    float fSanityIn = 0, fSanityOut = 0;
    // The colour goes in as its own default, so a missing key keeps 0, 0, 0, 1.
    sanityColor = pConfig->GetColor("Player_General", "SanityGain_Color", sanityColor);
    sSanitySound = pConfig->GetString("Player_General", "SanityGain_Sound", "");
    fSanityIn = pConfig->GetFloat("Player_General", "SanityGain_FadeInTime", 0);
    fSanityOut = pConfig->GetFloat("Player_General", "SanityGain_FadeOutTime", 0);

    mpFade = new cKazEffect_Fade(pGui);
    mpFlash = new cKazEffect_Flash(pGui);
    mpSanityGainFlash =
        new cKazEffect_SanityGainFlash(pGui, sanityColor, sSanitySound, fSanityIn, fSanityOut);
    mpPlayVoice = new cKazEffect_PlayVoice(pSound ? pSound->GetSoundHandler() : nullptr);
    // The post effect pointers are read once, here, so the map handler must already have them at
    // this point; with no map handler the effect is built with null.
    mpImageTrail =
        new cKazEffect_ImageTrail(pMapHandler ? pMapHandler->mpPostEffectImageTrail : nullptr);
    mpShakeScreen = new cKazEffect_ShakeScreen();
    mpSepiaColor =
        new cKazEffect_SepiaColor(pMapHandler ? pMapHandler->mpPostEffectSepia : nullptr);
    mpRadialBlur =
        new cKazEffect_RadialBlur(pMapHandler ? pMapHandler->mpPostEffectRadialBlur : nullptr);
    mpEmotionFlash = new cKazEffect_EmotionFlash(pGui);
    // Commentary is handed the voice effect, so mpPlayVoice has to be created before it.
    mpPlayCommentary =
        new cKazEffect_PlayCommentary(pSound ? pSound->GetSoundHandler() : nullptr,
                                      pSound ? pSound->GetMusicHandler() : nullptr, mpPlayVoice);

    // An effect left out of this list would never be updated, drawn, reset or deleted.
    mvEffects = {mpFade,        mpFlash,      mpSanityGainFlash, mpPlayVoice,    mpImageTrail,
                 mpShakeScreen, mpSepiaColor, mpRadialBlur,      mpEmotionFlash, mpPlayCommentary};
}

cKazEffectHandler::~cKazEffectHandler()
{
    for (iKazEffect* pEffect : mvEffects)
        delete pEffect;
}

void cKazEffectHandler::Update(float afTimeStep)
{
    // The flag is tested when the loop reaches the effect: one switched on by an earlier entry
    // still runs in this pass, one switched on by a later entry waits for the next.
    for (iKazEffect* pEffect : mvEffects)
        if (pEffect->mbActive)
            pEffect->Update(afTimeStep);
}

void cKazEffectHandler::OnDraw(float afFrameTime)
{
    for (iKazEffect* pEffect : mvEffects)
        if (pEffect->mbActive)
            pEffect->OnDraw(afFrameTime);
}

void cKazEffectHandler::DoAction(eKazPlayerAction aAction, bool abPressed)
{
    for (iKazEffect* pEffect : mvEffects)
        if (pEffect->mbActive)
            pEffect->DoAction(aAction, abPressed);
}

void cKazEffectHandler::Reset()
{
    for (iKazEffect* pEffect : mvEffects)
    {
        pEffect->Reset();
        // Cleared after the effect's own Reset, so the effect ends up inactive whatever that call
        // did to the flag.
        pEffect->mbActive = false;
    }

    cSoundHandler* pSound =
        gpBase->mpEngine->GetSound() ? gpBase->mpEngine->GetSound()->GetSoundHandler() : nullptr;
    if (pSound)
    {
        for (int i = 0; i < kSoundLayerCount; ++i)
        {
            // Speed and volume return to 1 on layers 0 to 5, for world sounds only; other sound
            // entry types keep their settings.
            pSound->SetGlobalSpeed(1, eSoundEntryType_World, i);
            pSound->SetGlobalVolume(1, eSoundEntryType_World, i);
        }
    }
    mbPlayerIsPaused = false;
}

void cKazEffectHandler::LoadFonts()
{
    mpEmotionFlash->LoadFonts();
}

void cKazEffectHandler::OnClearFonts()
{
    mpEmotionFlash->ClearFonts();
}

void cKazEffectHandler::OnMapLeave(cKazMap*)
{
    // Sepia and blur are sent towards 0 at speed 1 rather than cut. The screen fade is left alone,
    // so one already running carries on across the map change.
    mpSepiaColor->FadeTo(0, 1);
    mpRadialBlur->FadeTo(0, 1);
    if (mpPlayCommentary->mbActive)
        mpPlayCommentary->Stop();
}

void cKazEffectHandler::FadeScreenOut(float afTime)
{
    mpFade->FadeOut(afTime);
}

void cKazEffectHandler::FadeScreenIn(float afTime)
{
    mpFade->FadeIn(afTime);
}

bool cKazEffectHandler::IsScreenFading()
{
    return mpFade->IsFading();
}

void cKazEffectHandler::SetPlayerIsPaused(bool abX)
{
    mbPlayerIsPaused = abX;
    // The flag is inverted here: pausing with true calls SetActive(false). Pauses are not counted,
    // so a single false ends any number of earlier trues.
    gpBase->mpPlayer->SetActive(!abX);
}
