#pragma once
// Texts on the game HUD: the timed message that fades in, stays and fades out; the pause
// message over a darkened screen that stops the map until the player answers, optionally
// with a yes/no question; and the quest-added notice in the bottom-right corner. It also
// holds the two subtitle switches of the user settings.
#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazUpdateable.h"
#include "core/WorldMessages.h"
#include "hud/LinearOscillation.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiGfxElement;
    class iFontData;
} // namespace vyr

class cKazMessageHandler : public iKazUpdateable, public iKazWorldMessages
{
public:
    cKazMessageHandler();
    ~cKazMessageHandler() override;

    void OnStart() override {}
    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;
    void LoadUserConfig() override;
    void SaveUserConfig() override;
    void LoadFonts() override;
    void OnMapEnter(cKazMap* apMap) override;
    void OnMapLeave(cKazMap*) override {}

    // A time of 0 or less stands for the text's reading time.
    void SetMessage(const vyr::tWString& asText, float afTime) override;
    void StartPauseMessage(const vyr::tWString& asText, bool abYesNo,
                           iKazMessageCallback* apCallback) override;
    void SetPauseMessageActive(bool abX);
    // Presses close the pause message; releases do nothing.
    virtual void DoAction(eKazPlayerAction aAction, bool abPressed);
    void StarQuestAddedMessage();

    bool IsPauseMessageActive() const override { return mbPauseMessageActive; }
    bool GetShowSubtitles() const { return mbShowSubtitles; }
    void SetShowSubtitles(bool abX) { mbShowSubtitles = abX; }
    bool GetShowEffectSubtitles() const { return mbShowEffectSubtitles; }
    void SetShowEffectSubtitles(bool abX) { mbShowEffectSubtitles = abX; }

    const vyr::tWStringVec& GetMessageRows() const { return mvMessageRows; }
    float GetMessageAlpha() const { return mfMessageAlpha; }
    float GetMessageTime() const { return mfMessageTime; }
    const vyr::tWStringVec& GetPauseRows() const { return mvPauseMessageRows; }
    float GetPauseAlpha() const { return mfPauseMessageAlpha; }
    bool GetQuestAddedActive() const { return mbQuestAddedActive; }
    float GetQuestAddedAlpha() const { return mfQuestAddedAlpha; }
    const vyr::cVector2f& GetFontSize() const { return mvFontSize; }

    bool mbPauseMessageActive = false;

private:
    void DrawMessage();
    void DrawPauseMessage();
    void DrawQuestAdded();
    void WrapInto(const vyr::tWString& asText, float afMaxWidth, vyr::tWStringVec& avRows);

    vyr::cGuiGfxElement* mpBlackGfx;
    vyr::cGuiGfxElement* mpQuestAddedIcon;
    vyr::iFontData* mpFont;
    vyr::tString msQuestAddedSound;
    vyr::cVector2f mvFontSize;

    bool mbShowSubtitles;
    bool mbShowEffectSubtitles;

    vyr::tWStringVec mvMessageRows;
    float mfMessageAlpha;
    float mfMessageTime;

    float mfPauseMessageAlpha;
    vyr::tWStringVec mvPauseMessageRows;
    bool mbMessageIsYesNo;
    iKazMessageCallback* mpMessageCallback;

    bool mbQuestAddedActive;
    float mfQuestAddedAlpha;
    float mfQuestAddedTime;
    cKazLinearOscillation mQuestAddedGlow;
};
