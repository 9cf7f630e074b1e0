// What the player's helpers ask of the modules above the player tier. The player folder may
// not include the HUD or the inventory; these answers sit beside the module setup instead.
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "core/ItemTypeEnum.h"
#include "hud/CompletionCountHandler.h"
#include "hud/Effect_EmotionFlash.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/EffectHandler.h"
#include "hud/EffectRenderer.h"
#include "hud/HintHandler.h"
#include "hud/MusicHandler.h"
#include "hud/PostEffectHandler.h"
#include "hud/PostEffect_Insanity.h"
#include "inventory/Inventory.h"
#include "player/PlayerHelperCalls.h"
#include "resources/Resources.h"

using namespace vyr;

namespace
{
    // Null without a game or an effect handler, so the callers test the result before they use it.
    cKazEffectHandler* Effects()
    {
        return gpBase ? gpBase->mpEffectHandler : nullptr;
    }
} // namespace

bool KazHelperHasLanternItem()
{
    // A player without the game around it has no inventory to ask.
    if (gpBase == nullptr || gpBase->mpInventory == nullptr)
        return true;
    return KazInventoryHasItemOfType(eKazItemType_Lantern);
}

// Gives the sub type of the item in hand, not its item name. apName is written only when the
// result is true, and must then point to a string.
bool KazHelperEquippedHandObject(tString* apName)
{
    if (gpBase == nullptr || gpBase->mpInventory == nullptr ||
        gpBase->mpInventory->mpEquippedHandItem == nullptr)
        return false;
    *apName = gpBase->mpInventory->mpEquippedHandItem->GetSubType();
    return true;
}

void KazHelperClearOutlines()
{
    if (gpBase && gpBase->mpEffectRenderer)
        gpBase->mpEffectRenderer->ClearOutlineObjects();
}

// Outlines add up in the effect renderer's list; KazHelperClearOutlines empties it. A null object
// is ignored.
void KazHelperAddOutline(iRenderable* apObject)
{
    if (gpBase && gpBase->mpEffectRenderer && apObject)
        gpBase->mpEffectRenderer->AddOutlineObject(apObject);
}

// The one name serves twice: as the hint's own name and as the entry of its text in the "Hints"
// category.
void KazHelperShowHint(const tString& asName)
{
    if (gpBase == nullptr || gpBase->mpHintHandler == nullptr || gpBase->mpEngine == nullptr)
        return;
    gpBase->mpHintHandler->Add(asName, gpBase->mpEngine->GetResources()->Translate("Hints", asName),
                               0);
}

// False also when there is no effect handler or no emotion flash, so nobody waits for a flash that
// cannot run.
bool KazHelperEmotionFlashActive()
{
    return Effects() && Effects()->GetEmotionFlash() && Effects()->GetEmotionFlash()->mbActive;
}

void KazHelperFlashStart(float afFadeIn, float afWhite, float afFadeOut)
{
    if (Effects())
        Effects()->GetFlash()->Start(afFadeIn, afWhite, afFadeOut);
}

// Takes no times, unlike KazHelperFlashStart; the effect's own Start() decides how it runs.
void KazHelperSanityGainFlash()
{
    if (Effects() && Effects()->GetSanityGainFlash())
        Effects()->GetSanityGainFlash()->Start();
}

void KazHelperFadeSepia(float afAmount, float afSpeed)
{
    if (Effects())
        Effects()->GetSepiaColor()->FadeTo(afAmount, afSpeed);
}

void KazHelperFadeImageTrail(float afAmount, float afSpeed)
{
    if (Effects())
        Effects()->GetImageTrail()->FadeTo(afAmount, afSpeed);
}

// Passes on only the size and speed; the distance at which the blur starts is set apart, by
// KazHelperSetRadialBlurStartDist.
void KazHelperFadeRadialBlur(float afSize, float afSpeed)
{
    if (Effects())
        Effects()->GetRadialBlur()->FadeTo(afSize, afSpeed);
}

void KazHelperSetRadialBlurStartDist(float afDist)
{
    if (Effects())
        Effects()->GetRadialBlur()->SetBlurStartDist(afDist);
}

// Without an effect handler or voice player the line is dropped silently, and
// KazHelperVoiceDonePlaying then reports that voices are done.
void KazHelperAddVoice(const tString& asVoice, const tString& asEffect, const tString& asTextCat,
                       const tString& asTextEntry)
{
    if (Effects() && Effects()->GetPlayVoice())
        Effects()->GetPlayVoice()->AddVoice(asVoice, asEffect, asTextCat, asTextEntry, false,
                                            cVector3f(0, 0, 0), 0, 0);
}

// True when nothing can play a voice; false would leave a caller that waits for the end of a voice
// waiting for ever.
bool KazHelperVoiceDonePlaying()
{
    return Effects() == nullptr || Effects()->GetPlayVoice() == nullptr ||
           Effects()->GetPlayVoice()->VoiceDonePlaying();
}

// Turning the effect off ignores the other three arguments, so its wave and zoom values stay as
// last set. Turning it on replaces all three.
void KazHelperSetInsanityEffect(bool abActive, float afWaveAlpha, float afWaveSpeed,
                                float afZoomAlpha)
{
    cKazPostEffect_Insanity* pEffect = gpBase && gpBase->mpPostEffectHandler
                                           ? gpBase->mpPostEffectHandler->GetInsanity()
                                           : nullptr;
    if (pEffect == nullptr)
        return;
    pEffect->SetActive(abActive);
    if (!abActive)
        return;
    pEffect->mfWaveAlpha = afWaveAlpha;
    pEffect->mfWaveSpeed = afWaveSpeed;
    pEffect->mfZoomAlpha = afZoomAlpha;
}

// Music is stopped priority by priority, because Stop() takes one at a time. The highest priority
// is included: with a maximum of 3 the loop makes four calls, for 0 to 3.
void KazHelperStopAllMusic(float afFadeSpeed)
{
    if (gpBase == nullptr || gpBase->mpMusicHandler == nullptr)
        return;
    for (int i = 0; i <= gpBase->mpMusicHandler->GetMaxPrio(); ++i)
        gpBase->mpMusicHandler->Stop(afFadeSpeed, i);
}

// 0 without a completion counter, so a flashback then adds nothing to the count.
int KazHelperFlashbackCompletionValue()
{
    return gpBase && gpBase->mpCompletionCountHandler
               ? gpBase->mpCompletionCountHandler->mlFlashbackCompletionValue
               : 0;
}
