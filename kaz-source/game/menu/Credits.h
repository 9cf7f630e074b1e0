#pragma once
// The credits screen: the translated credits text scrolls up over black with music, fades to
// The End and the code of the ending reached, and a press takes the game back to the main
// menu. The demo does not create it; a level script of the full game starts it.
#include <vector>

#include "core/KazUpdateable.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGui;
    class cGuiGfxElement;
    class cGuiSet;
    class cViewport;
    class iFontData;
} // namespace vyr

enum eKazCreditsState
{
    eKazCreditsState_Scroll,
    eKazCreditsState_FadeOut,
    eKazCreditsState_FadeInEnd,
    eKazCreditsState_ShowEnd,
    eKazCreditsState_FadeToMenu,
};

class cKazCredits : public iKazUpdateable
{
public:
    cKazCredits();
    ~cKazCredits() override;

    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    void OnLeaveContainer(const vyr::tString& asNewContainer) override;
    void AppGotInputFocus() override;
    void AppLostInputFocus() override;
    void LoadFonts() override;

    void Setup(const vyr::tString& asMusic, bool abLoopMusic, const vyr::tString& asTextCat,
               const vyr::tString& asTextEntry, int alEndNum);
    // Skips to the end of the scrolling, or from The End to the menu, after 3 seconds.
    virtual void ExitPressed();

    int GetState() const { return mlState; }
    float GetYPos() const { return mfYPos; }
    const std::vector<vyr::tWString>& GetRows() const { return mvRows; }
    // The code drawn under The End; empty for an ending without one.
    static const wchar_t* EndCode(int alEndNum);
    // The y below the last row for rows starting at afYPos (fixed row heights).
    static float TextBottom(const std::vector<vyr::tWString>& avRows, float afYPos);

private:
    vyr::cGui* mpGui;
    vyr::cGuiSet* mpGuiSet;
    vyr::iFontData* mpFontNormal;
    vyr::iFontData* mpFontHeader;
    vyr::cViewport* mpViewport;
    vyr::cGuiGfxElement* mpBlackGfx;
    vyr::cVector2f mvGuiSetSize;
    vyr::cVector2f mvGuiSetBaseSize;
    vyr::cVector2f mvGuiSetOffset;
    vyr::cVector3f mvBlackPos;
    vyr::cVector2f mvFontSizeNormal, mvFontSizeHeader, mvFontSizeTheEnd;
    float mfScrollSpeed, mfFadeSpeed;
    vyr::tString msMusic;
    bool mbLoopMusic;
    int mlEndNum;
    std::vector<vyr::tWString> mvRows;
    float mfYPos;
    int mlState;
    float mfTime;
    float mfFadeAlpha;
};
