#pragma once
// What the world asks of the HUD's effects: the fade to black, screen shake, flashes, the image
// post effects' fades, voices, the emotion flash and the commentary. Implemented by
// cKazEffectHandler.
#include "system/SystemTypes.h"

class iKazWorldEffects
{
public:
    virtual ~iKazWorldEffects() = default;

    // The screen's fade to and from black; a map change waits while it runs.
    virtual void FadeScreenOut(float afTime) = 0;
    virtual void FadeScreenIn(float afTime) = 0;
    virtual bool IsScreenFading() = 0;

    virtual void ShakeScreen(float afAmount, float afTime, float afFadeInTime,
                             float afFadeOutTime) = 0;
    virtual void StartFlash(float afFadeIn, float afWhite, float afFadeOut) = 0;
    // The flash for sanity regained, with its sound.
    virtual void StartSanityGainFlash() = 0;
    virtual void FadeSepia(float afAmount, float afSpeed) = 0;
    virtual void FadeImageTrail(float afAmount, float afSpeed) = 0;
    virtual void FadeRadialBlur(float afSize, float afSpeed) = 0;
    virtual void SetRadialBlurStartDist(float afDist) = 0;

    // Voices queued one after another with their subtitles; done when none is queued or playing.
    virtual void AddVoice(const vyr::tString& asVoice, const vyr::tString& asEffect,
                          const vyr::tString& asTextCat, const vyr::tString& asTextEntry) = 0;
    virtual bool VoiceDonePlaying() = 0;

    // The emotion flash with the language text of the category and entry and the sound entity
    // file (none when empty). While it plays, oil does not burn and darkness does not drain
    // sanity.
    virtual void StartEmotionFlash(const vyr::tString& asTextCat, const vyr::tString& asTextEntry,
                                   const vyr::tString& asSound) = 0;
    virtual bool EmotionFlashActive() = 0;

    // The commentary recording of an icon, streamed; the icon of that ID hears its end.
    virtual void StartCommentary(const vyr::tString& asTalker, const vyr::tString& asTopic,
                                 const vyr::tString& asFile, int alIconID) = 0;
    virtual void StopCommentary() = 0;
};
