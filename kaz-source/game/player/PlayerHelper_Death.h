#pragma once
// Death: the camera sinks and rolls, the world's sound fades and slows, the screen goes black
// with the death hint in large wavering letters, and the player comes back at the check point
// with 50 health and at least 40 sanity.
#include "player/PlayerHelper.h"

namespace vyr
{
    class cGuiGfxElement;
    class iFontData;
} // namespace vyr

class cKazPlayerDeath : public iKazPlayerHelper
{
public:
    explicit cKazPlayerDeath(cKazPlayer* apPlayer);

    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;
    void LoadUserConfig() override;
    void SaveUserConfig() override;
    void LoadFonts() override;

    void Start();
    bool IsActive() const { return mbActive; }
    void SetHint(const vyr::tString& asCategory, const vyr::tString& asEntry)
    {
        msHintCategory = asCategory;
        msHintEntry = asEntry;
    }
    // Attack while dead: once the screen is black the wait is cut short.
    void OnPressButton();

    bool mbActive;
    bool mbShowHints;
    int mlState;
    vyr::tString msStartSound;
    vyr::tString msAwakenSound;
    // The next death starts without its start sound.
    bool mbDisableStartSound;
    float mfHeightAddSpeed;
    float mfRollSpeed;
    float mfHeightAdd;
    float mfHeightAddCrouch;
    float mfFadeTime;
    float mfHeightAddCount;
    float mfRoll;
    float mfT;
    float mfHeightAddGoal;
    vyr::tString msHintCategory;
    vyr::tString msHintEntry;
    vyr::tWString msHintText;
    vyr::cGuiGfxElement* mpFadeGfx;
    vyr::iFontData* mpFont;
    float mfFadeAlpha;
    float mfTextAlpha;
    float mfWaitCount;
    float mfAwakeCount;
    // Starts asked for, running or not.
    int mlStarts;

private:
    void ResetGame();
};
