#pragma once
// The end-of-demo screen: a picture, the closing message and two text buttons, buy and exit.
// Either fades to black and ends the program; buy opens the configured web address after.
#include <vector>

#include "core/KazUpdateable.h"
#include "graphics/Color.h"
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"
#include "menu/MainMenuWindow.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGui;
    class cGuiGfxElement;
    class cGuiSet;
    class cViewport;
    class cWidgetLabel;
    class iFontData;
} // namespace vyr

// True for an address the browser may be sent to: "http://" or "https://" (any letter case)
// followed by a host, without blanks or control characters.
bool KazIsWebAddress(const vyr::tString& asURL);

class cKazDemoEnd : public iKazUpdateable
{
public:
    cKazDemoEnd();
    ~cKazDemoEnd() override;

    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    void OnLeaveContainer(const vyr::tString& asNewContainer) override;
    void AppGotInputFocus() override;
    void AppLostInputFocus() override;
    void LoadFonts() override;

    // Starts the fade that ends the program; abOpenLink opens the web address after it.
    virtual void Exit(bool abOpenLink);

    vyr::cWidgetLabel* GetBuyNowLabel() const { return mpBuyNowLabel; }
    vyr::cWidgetLabel* GetExitLabel() const { return mpExitLabel; }
    vyr::cGuiSet* GetGuiSet() const { return mpGuiSet; }
    bool IsExiting() const { return mbExiting; }
    float GetFadeAlpha() const { return mfFadeAlpha; }

private:
    void SetUpButtonLabel(vyr::cWidgetLabel* apLabel, float* apHover,
                          vyr::tGuiCallbackFunc apPressed);

    bool ButtonLabelOnUpdate(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazDemoEnd, ButtonLabelOnUpdate)
    bool ButtonLabelOnMouseEnter(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazDemoEnd, ButtonLabelOnMouseEnter)
    bool ButtonLabelOnMouseLeave(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazDemoEnd, ButtonLabelOnMouseLeave)
    bool BuyNowOnPressed(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazDemoEnd, BuyNowOnPressed)
    bool ExitOnPressed(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazDemoEnd, ExitOnPressed)

    vyr::cGui* mpGui;
    vyr::cGuiSet* mpGuiSet;
    vyr::iFontData* mpFontMessage;
    vyr::iFontData* mpFontButton;
    vyr::cViewport* mpViewport;
    vyr::cGuiGfxElement* mpBlackGfx;
    vyr::cVector2f mvGuiSetSize;
    vyr::cVector2f mvGuiSetBaseSize;
    vyr::cVector2f mvGuiSetOffset;
    vyr::cVector3f mvBlackPos;
    float mfTextWidth, mfTextY, mfAvailableAtY, mfBuyButtonY, mfExitButtonY;
    vyr::cVector2f mvMessageFontSize, mvAvailableAtFontSize, mvButtonFontSize;
    vyr::cColor mMessageFontColor, mAvailableAtFontColor, mButtonFontColor;
    float mfFadeAlpha;
    bool mbExiting;
    bool mbBuyNowPressed;
    float mfBuyNowHover;
    vyr::cWidgetLabel* mpBuyNowLabel;
    float mfExitHover;
    vyr::cWidgetLabel* mpExitLabel;
    vyr::tString msBackgroundImage;
    vyr::cGuiGfxElement* mpBackgroundGfx;
    std::vector<vyr::tWString> mvMessageRows;
    vyr::tString msDestinationURL;
};
