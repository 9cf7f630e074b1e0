/*
 * Owns the game's post effects, adds them to the viewport's composite and steps those that are
 * running. An effect has two separate switches: disabled comes from the main config, active from
 * the game, and Update needs both to allow it. The insanity effect is created here and also kept
 * in its own pointer, for the config and for SetInsanityEffect.
 */
#include "hud/PostEffectHandler.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/PostEffectComposite.h"
#include "hud/PostEffect_Insanity.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "scene/Viewport.h"

using namespace vyr;

cKazPostEffectHandler::cKazPostEffectHandler() : iKazUpdateable("KazPostEffectHandler")
{
    mpInsanity = new cKazPostEffect_Insanity(gpBase->mpEngine->GetGraphics(),
                                             gpBase->mpEngine->GetResources());
    AddEffect(mpInsanity, 25);
    // Has to follow AddEffect, which switches the effect off.
    mpInsanity->SetActive(true);
}

cKazPostEffectHandler::~cKazPostEffectHandler()
{
    // The list owns its effects, mpInsanity among them, so that pointer needs no delete of its
    // own.
    for (iKazPostEffect* pEffect : mvPostEffects)
        delete pEffect;
    mvPostEffects.clear();
}

void cKazPostEffectHandler::AddEffect(iKazPostEffect* apEffect, int alPriority)
{
    mvPostEffects.push_back(apEffect);
    apEffect->SetActive(false);
    // Without a viewport or composite the effect is still owned and updated, but it isn't added
    // for drawing.
    cViewport* pViewport = gpBase->mpMapHandler->GetViewport();
    cPostEffectComposite* pComposite = pViewport ? pViewport->GetPostEffectComposite() : nullptr;
    if (pComposite)
        pComposite->AddPostEffect(apEffect, alPriority);
}

void cKazPostEffectHandler::Update(float afTimeStep)
{
    // By index: an effect may add another while it runs.
    for (size_t i = 0; i < mvPostEffects.size(); ++i)
    {
        iKazPostEffect* pEffect = mvPostEffects[i];
        if (!pEffect->IsDisabled() && pEffect->IsActive())
            pEffect->Update(afTimeStep);
    }
}

void cKazPostEffectHandler::LoadMainConfig()
{
    cConfigFile* pConfig = gpBase->mpSettings->mpMainConfig;
    if (mpInsanity == nullptr)
        return;
    // The config stores whether the effect is on and the effect whether it is off, hence the
    // negation here and in SaveMainConfig.
    mpInsanity->SetDisabled(!pConfig->GetBool("Graphics", "PostEffectInsanity", true));
}

void cKazPostEffectHandler::SaveMainConfig()
{
    cConfigFile* pConfig = gpBase->mpSettings->mpMainConfig;
    if (mpInsanity == nullptr)
        return;
    pConfig->SetBool("Graphics", "PostEffectInsanity", !mpInsanity->IsDisabled());
}

void cKazPostEffectHandler::SetInsanityEffect(bool abActive, float afWaveAlpha, float afWaveSpeed,
                                              float afZoomAlpha)
{
    if (mpInsanity == nullptr)
        return;
    mpInsanity->SetActive(abActive);
    // Switching off leaves the wave and zoom values as they were; the arguments are then ignored.
    if (!abActive)
        return;
    mpInsanity->mfWaveAlpha = afWaveAlpha;
    mpInsanity->mfWaveSpeed = afWaveSpeed;
    mpInsanity->mfZoomAlpha = afZoomAlpha;
}
