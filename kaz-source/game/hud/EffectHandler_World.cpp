// cKazEffectHandler: what the world asks of the effects.
#include "hud/EffectHandler.h"

#include "hud/Effect_EmotionFlash.h"
#include "hud/Effect_PlayCommentary.h"
#include "hud/Effect_PlayVoice.h"

using namespace vyr;

// Like the other calls below, this hands its arguments on unchanged and returns at once; the
// effect then plays out over later Update calls.
void cKazEffectHandler::ShakeScreen(float afAmount, float afTime, float afFadeInTime,
                                    float afFadeOutTime)
{
    GetShakeScreen()->Start(afAmount, afTime, afFadeInTime, afFadeOutTime);
}

void cKazEffectHandler::StartFlash(float afFadeIn, float afWhite, float afFadeOut)
{
    GetFlash()->Start(afFadeIn, afWhite, afFadeOut);
}

void cKazEffectHandler::StartSanityGainFlash()
{
    GetSanityGainFlash()->Start();
}

// The first value is the target and the second the speed: OnMapLeave uses 0 and 1 on the same
// effect to take the sepia away.
void cKazEffectHandler::FadeSepia(float afAmount, float afSpeed)
{
    GetSepiaColor()->FadeTo(afAmount, afSpeed);
}

void cKazEffectHandler::FadeImageTrail(float afAmount, float afSpeed)
{
    GetImageTrail()->FadeTo(afAmount, afSpeed);
}

void cKazEffectHandler::FadeRadialBlur(float afSize, float afSpeed)
{
    GetRadialBlur()->FadeTo(afSize, afSpeed);
}

// Sets the start distance only; the blur's size is driven separately by FadeRadialBlur.
void cKazEffectHandler::SetRadialBlurStartDist(float afDist)
{
    GetRadialBlur()->SetBlurStartDist(afDist);
}

void cKazEffectHandler::AddVoice(const tString& asVoice, const tString& asEffect,
                                 const tString& asTextCat, const tString& asTextEntry)
{
    // World callers choose just the files and the text entry. The remaining arguments are fixed
    // here, with a zero vector for the position.
    GetPlayVoice()->AddVoice(asVoice, asEffect, asTextCat, asTextEntry, false, cVector3f(0, 0, 0),
                             0, 0);
}

bool cKazEffectHandler::VoiceDonePlaying()
{
    return GetPlayVoice()->VoiceDonePlaying();
}

void cKazEffectHandler::StartEmotionFlash(const tString& asTextCat, const tString& asTextEntry,
                                          const tString& asSound)
{
    GetEmotionFlash()->Start(asTextCat, asTextEntry, asSound);
}

bool cKazEffectHandler::EmotionFlashActive()
{
    // This is the same flag the update loop tests, so it reads false straight after Reset.
    return GetEmotionFlash()->mbActive;
}

void cKazEffectHandler::StartCommentary(const tString& asTalker, const tString& asTopic,
                                        const tString& asFile, int alIconID)
{
    GetPlayCommentary()->Start(asTalker, asTopic, asFile, alIconID);
}

void cKazEffectHandler::StopCommentary()
{
    // Called whether or not commentary is running, whereas OnMapLeave checks mbActive first.
    GetPlayCommentary()->Stop();
}
