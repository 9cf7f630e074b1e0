#pragma once
// The timed screen effects the effect handler runs. Each is active from its start call until
// its own update has run its course; only active effects are updated and drawn.
#include <list>

#include "core/InputActions.h"
#include "core/InputControl.h"
#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGui;
    class cGuiGfxElement;
    class cGuiSet;
    class iPostEffect;
} // namespace vyr

class iKazEffect
{
public:
    virtual ~iKazEffect() {}

    virtual void Update(float afTimeStep) = 0;
    virtual void OnDraw(float afFrameTime) = 0;
    virtual void Reset() = 0;
    virtual void DoAction(eKazPlayerAction /*aAction*/, bool /*abPressed*/) {}

    bool mbActive = false;
};

// A full-screen rectangle drawn into the HUD set; without a GUI (tests of the timing alone)
// nothing is drawn.
class cKazFullScreenGfx
{
public:
    cKazFullScreenGfx(vyr::cGui* apGui, bool abAdditive);
    ~cKazFullScreenGfx();
    cKazFullScreenGfx(const cKazFullScreenGfx&) = delete;
    cKazFullScreenGfx& operator=(const cKazFullScreenGfx&) = delete;

    // Into the set, or the game's HUD set when null.
    void Draw(vyr::cGuiSet* apSet, const vyr::cColor& aColor);

private:
    vyr::cGui* mpGui;
    vyr::cGuiGfxElement* mpGfx;
};

// Darkens the screen to black (alpha 1) and back.
class cKazEffect_Fade : public iKazEffect
{
public:
    explicit cKazEffect_Fade(vyr::cGui* apGui);

    void FadeOut(float afTime);
    void FadeIn(float afTime);
    bool IsFading() const;

    void Update(float afTimeStep) override;
    void OnDraw(float afFrameTime) override;
    void Reset() override;

    cKazFullScreenGfx mWhiteGfx;
    float mfGoalAlpha = 0;
    float mfAlpha = 0;
    float mfFadeSpeed = 1;
};

// White in, white hold, white out.
class cKazEffect_Flash : public iKazEffect
{
public:
    explicit cKazEffect_Flash(vyr::cGui* apGui);

    void Start(float afFadeInTime, float afWhiteTime, float afFadeOutTime);

    void Update(float afTimeStep) override;
    void OnDraw(float afFrameTime) override;
    void Reset() override;

    // The three steps, shared with the sanity-gain flash.
    void UpdateSteps(float afTimeStep);

    cKazFullScreenGfx mWhiteGfx;
    float mfAlpha = 0;
    int mlStep = 0;
    float mfWhiteCount = 0;
    float mfFadeInSpeed = 0;
    float mfWhiteSpeed = 0;
    float mfFadeOutSpeed = 0;
};

// A coloured flash with a sound, its look read from the game configuration.
class cKazEffect_SanityGainFlash : public cKazEffect_Flash
{
public:
    cKazEffect_SanityGainFlash(vyr::cGui* apGui, const vyr::cColor& aColor,
                               const vyr::tString& asSound, float afFadeInTime,
                               float afFadeOutTime);

    void Start();
    // Inventory and journal draw it into their own sets every frame; at alpha 0 it adds nothing.
    void DrawFlash(vyr::cGuiSet* apSet, float afFrameTime);

    void OnDraw(float afFrameTime) override;
    void Reset() override;

    vyr::cColor mColor;
    vyr::tString msSound;
    float mfFadeInTime;
    float mfFadeOutTime;
};

class cKazEffect_ShakeScreen_Shake
{
public:
    float mfMaxSize;
    float mfSize;
    float mfTime;
    float mfFadeInTime;
    float mfMaxFadeInTime;
    float mfFadeOutTime;
    float mfMaxFadeOutTime;
};

// Shakes side by side; the strongest sets the range of the random head offset.
class cKazEffect_ShakeScreen : public iKazEffect
{
public:
    void Start(float afAmount, float afTime, float afFadeInTime, float afFadeOutTime);

    void Update(float afTimeStep) override;
    void OnDraw(float) override {}
    void Reset() override;

    std::list<cKazEffect_ShakeScreen_Shake> mlstShakes;
    // The offset of this update and the range it was drawn from.
    vyr::cVector3f mvHeadOffset = vyr::cVector3f(0);
    float mfLargest = 0;

private:
    void SetHeadOffset(const vyr::cVector3f& avOffset);
};

// One engine post effect moved towards a goal amount; the effect is switched off when the
// amount reaches 0.
class iKazPostEffectDriver : public iKazEffect
{
public:
    explicit iKazPostEffectDriver(vyr::iPostEffect* apPostEffect) : mpPostEffect(apPostEffect) {}

    void FadeTo(float afGoal, float afSpeed);

    void Update(float afTimeStep) override;
    void OnDraw(float) override {}
    void Reset() override;

    vyr::iPostEffect* GetPostEffect() const { return mpPostEffect; }

protected:
    virtual void SendParams() = 0;
    virtual void ResetValues() = 0;

    vyr::iPostEffect* mpPostEffect;
    // The current amount (the blur's size) and its goal.
    float mfCurrent = 0;
    float mfGoal = 0;

public:
    float mfFadeSpeed = 0;
};

class cKazEffect_ImageTrail : public iKazPostEffectDriver
{
public:
    using iKazPostEffectDriver::iKazPostEffectDriver;
    float GetAmount() const { return mfCurrent; }
    float GetAmountGoal() const { return mfGoal; }
    void SetAmount(float afAmount, float afGoal);

protected:
    void SendParams() override;
    void ResetValues() override {}
};

class cKazEffect_SepiaColor : public iKazPostEffectDriver
{
public:
    using iKazPostEffectDriver::iKazPostEffectDriver;
    float GetAmount() const { return mfCurrent; }
    float GetAmountGoal() const { return mfGoal; }
    void SetAmount(float afAmount, float afGoal);

protected:
    void SendParams() override;
    void ResetValues() override {}
};

class cKazEffect_RadialBlur : public iKazPostEffectDriver
{
public:
    using iKazPostEffectDriver::iKazPostEffectDriver;
    float GetSize() const { return mfCurrent; }
    float GetSizeGoal() const { return mfGoal; }
    void SetSize(float afSize, float afGoal);
    void SetBlurStartDist(float afStartDist);

    float mfBlurStartDist = 0;

protected:
    void SendParams() override;
    void ResetValues() override { mfBlurStartDist = 0; }
};
