#pragma once
// What the player's helpers ask of the modules above the player tier (inventory, HUD effects,
// hints, music, completion count). The player folder may not include them, so these are
// declared here and defined in PlayerHelperCalls.cpp beside the module setup. Each call is
// safe without a booted game: it does nothing and answers the neutral value.
#include "system/SystemTypes.h"

// The effect renderer's outline list, which the looking-around states fill with items in reach.
namespace vyr
{
    class iRenderable;
}
void KazHelperClearOutlines();
void KazHelperAddOutline(vyr::iRenderable* apObject);

// Whether the inventory carries a lantern item; true without an inventory module to ask.
bool KazHelperHasLanternItem();
// The hand object named by the inventory's equipped hand item; false without one.
bool KazHelperEquippedHandObject(vyr::tString* apName);
// The hint of that name with the text "Hints"/name and the default display time.
void KazHelperShowHint(const vyr::tString& asName);
// While the emotion flash plays, oil does not burn and darkness does not drain sanity.
bool KazHelperEmotionFlashActive();

void KazHelperFlashStart(float afFadeIn, float afWhite, float afFadeOut);
// The effect handler's flash for sanity regained, with its sound.
void KazHelperSanityGainFlash();
void KazHelperFadeSepia(float afAmount, float afSpeed);
void KazHelperFadeImageTrail(float afAmount, float afSpeed);
void KazHelperFadeRadialBlur(float afSize, float afSpeed);
void KazHelperSetRadialBlurStartDist(float afDist);

// Voices queued one after another with their subtitles; done when none is queued or playing.
void KazHelperAddVoice(const vyr::tString& asVoice, const vyr::tString& asEffect,
                       const vyr::tString& asTextCat, const vyr::tString& asTextEntry);
bool KazHelperVoiceDonePlaying();

// The insanity post effect: on or off with its three parameters.
void KazHelperSetInsanityEffect(bool abActive, float afWaveAlpha, float afWaveSpeed,
                                float afZoomAlpha);

// Every music priority slot stopped with the fade speed.
void KazHelperStopAllMusic(float afFadeSpeed);
// The completion count's value of one flashback.
int KazHelperFlashbackCompletionValue();
