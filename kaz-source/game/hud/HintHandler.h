#pragma once
// Gameplay hints under a pulsing "HINT:" label near the top of the screen. A named hint is
// given once per game; blocked names are never given. The inventory runs the update and the
// drawing itself while it is open, so a hint keeps showing over it.
#include <set>

#include "core/KazUpdateable.h"
#include "core/WorldHints.h"
#include "hud/LinearOscillation.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiSet;
    class iFontData;
} // namespace vyr

class cKazHintHandler : public iKazUpdateable, public iKazWorldHints
{
public:
    cKazHintHandler();
    ~cKazHintHandler() override;

    void OnStart() override {}
    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;
    void LoadUserConfig() override;
    void SaveUserConfig() override;
    void LoadFonts() override;

    // False when a hint shows, the name is blocked or was given already.
    bool Add(const vyr::tString& asName, const vyr::tWString& asText, float afTime);
    void ShowHint(const vyr::tString& asName, const vyr::tString& asEntry) override;
    void Block(const vyr::tString& asName);
    void UnBlock(const vyr::tString& asName);
    // True when the name had been given.
    bool Remove(const vyr::tString& asName);

    void SetActive(bool abX);
    bool IsActive() const { return mbActive; }

    void UpdateHintText(float afTimeStep);
    void DrawHintText(float afFrameTime, vyr::cGuiSet* apSet);

    float GetHintAlpha() const { return mfHintAlpha; }
    float GetHintTime() const { return mfHintTime; }
    const vyr::tWString& GetHintText() const { return msHintText; }
    float GetYPos() const { return mfYPos; }
    const vyr::cVector2f& GetFontSize() const { return mvFontSize; }

    std::set<vyr::tString> mlstHintsGiven;
    std::set<vyr::tString> mlstHintsBlocked;

private:
    vyr::iFontData* mpFont;
    float mfYPos;
    vyr::cVector2f mvFontSize;
    float mfTextDurationMul;
    bool mbActive;

    cKazLinearOscillation mLabelPulse;
    float mfHintAlpha;
    float mfHintTime;
    vyr::tWString msHintText;
};
