/*
 * Brings two kinds of call together on the same effect objects. Update, OnDraw, DoAction and Reset
 * walk the whole list, while the world calls and the fade calls each go straight to one effect.
 * Code that needs more than those calls offer can fetch the effect itself through its getter. The
 * constructor has to finish before any of this is used, since it fills both the named pointers and
 * the list.
 */
#pragma once
// Owns the game's timed screen effects, the voices, the emotion flash and commentary, and runs
// the active ones in a fixed order. Map changes wait on its fade.
#include <vector>

#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazUpdateable.h"
#include "core/WorldEffects.h"
#include "hud/ScreenEffects.h"

// Forward declarations are enough for the pointers held here; code that calls into these three
// effects must include their own headers.
class cKazEffect_EmotionFlash;
class cKazEffect_PlayCommentary;
class cKazEffect_PlayVoice;

class cKazEffectHandler : public iKazUpdateable, public iKazWorldEffects
{
public:
    cKazEffectHandler();
    ~cKazEffectHandler() override;

    // The destructor deletes the effects through raw pointers, so a copy would delete the same
    // objects a second time.
    cKazEffectHandler(const cKazEffectHandler&) = delete;
    cKazEffectHandler& operator=(const cKazEffectHandler&) = delete;

    void Update(float afTimeStep) override;
    void OnDraw(float afFrameTime) override;
    void Reset() override;
    void OnMapLeave(cKazMap* apMap) override;
    void LoadFonts() override;
    void OnClearFonts() override;

    // Presses and releases the input dispatch sends while an effect holds the player.
    virtual void DoAction(eKazPlayerAction aAction, bool abPressed);

    // The player is inactive while the flag is set.
    void SetPlayerIsPaused(bool abX);
    bool GetPlayerIsPaused() const { return mbPlayerIsPaused; }

    void FadeScreenOut(float afTime) override;
    void FadeScreenIn(float afTime) override;
    bool IsScreenFading() override;

    // The getters lend out the effect: the handler keeps ownership, and the pointer is valid only
    // while the handler lives.
    cKazEffect_Fade* GetFade() const { return mpFade; }
    cKazEffect_Flash* GetFlash() const { return mpFlash; }
    cKazEffect_SanityGainFlash* GetSanityGainFlash() const { return mpSanityGainFlash; }
    cKazEffect_ImageTrail* GetImageTrail() const { return mpImageTrail; }
    cKazEffect_ShakeScreen* GetShakeScreen() const { return mpShakeScreen; }
    cKazEffect_SepiaColor* GetSepiaColor() const { return mpSepiaColor; }
    cKazEffect_RadialBlur* GetRadialBlur() const { return mpRadialBlur; }
    cKazEffect_PlayVoice* GetPlayVoice() const { return mpPlayVoice; }
    cKazEffect_EmotionFlash* GetEmotionFlash() const { return mpEmotionFlash; }
    cKazEffect_PlayCommentary* GetPlayCommentary() const { return mpPlayCommentary; }
    // The list cannot be changed through this reference, but the effects in it can. Inactive
    // effects are included, so check mbActive where it matters.
    const std::vector<iKazEffect*>& GetEffects() const { return mvEffects; }

    // What the world asks of the effects (EffectHandler_World.cpp).
    void ShakeScreen(float afAmount, float afTime, float afFadeInTime,
                     float afFadeOutTime) override;
    void StartFlash(float afFadeIn, float afWhite, float afFadeOut) override;
    void StartSanityGainFlash() override;
    void FadeSepia(float afAmount, float afSpeed) override;
    void FadeImageTrail(float afAmount, float afSpeed) override;
    void FadeRadialBlur(float afSize, float afSpeed) override;
    void SetRadialBlurStartDist(float afDist) override;
    void AddVoice(const vyr::tString& asVoice, const vyr::tString& asEffect,
                  const vyr::tString& asTextCat, const vyr::tString& asTextEntry) override;
    bool VoiceDonePlaying() override;
    void StartEmotionFlash(const vyr::tString& asTextCat, const vyr::tString& asTextEntry,
                           const vyr::tString& asSound) override;
    bool EmotionFlashActive() override;
    void StartCommentary(const vyr::tString& asTalker, const vyr::tString& asTopic,
                         const vyr::tString& asFile, int alIconID) override;
    void StopCommentary() override;

    // The world-sound layers Reset restores to 1.
    static const int kSoundLayerCount = 6;

    // Set it through SetPlayerIsPaused; writing the flag directly leaves the player's active state
    // as it was.
    bool mbPlayerIsPaused = false;

private:
    // Each of these points to an object that is also in mvEffects, and deletion goes through that
    // list alone. A new effect needs both a pointer here and an entry there.
    cKazEffect_Fade* mpFade;
    cKazEffect_Flash* mpFlash;
    cKazEffect_SanityGainFlash* mpSanityGainFlash;
    cKazEffect_PlayVoice* mpPlayVoice;
    cKazEffect_ImageTrail* mpImageTrail;
    cKazEffect_ShakeScreen* mpShakeScreen;
    cKazEffect_SepiaColor* mpSepiaColor;
    cKazEffect_RadialBlur* mpRadialBlur;
    cKazEffect_EmotionFlash* mpEmotionFlash;
    cKazEffect_PlayCommentary* mpPlayCommentary;

    // Update, draw and action order.
    std::vector<iKazEffect*> mvEffects;
};
