#pragma once
// A slow white flash with a translated text in the middle of the screen. The player is held
// while the text shows, the view narrows and blurs, and the enemies give up the chase.
#include "hud/ScreenEffects.h"

namespace vyr
{
    class iFontData;
}

class cKazEffect_EmotionFlash : public iKazEffect
{
public:
    explicit cKazEffect_EmotionFlash(vyr::cGui* apGui);

    void Start(const vyr::tString& asTextCat, const vyr::tString& asTextEntry,
               const vyr::tString& asSound);

    void LoadFonts();
    void ClearFonts();

    void Update(float afTimeStep) override;
    void OnDraw(float afFrameTime) override;
    void Reset() override {}
    // A press while the text shows ends the text at the next update.
    void DoAction(eKazPlayerAction aAction, bool abPressed) override;

    cKazFullScreenGfx mWhiteGfx;
    vyr::iFontData* mpFont = nullptr;
    vyr::cVector2f mvFontSize = vyr::cVector2f(20, 20);

    // 0 flash in, 1 text, 2 fade out.
    int mlStep = 0;
    float mfFlashAlpha = 0;
    float mfTextAlpha = 0;
    float mfTextTime = 0;
    vyr::tWStringVec mvTextRows;
};
