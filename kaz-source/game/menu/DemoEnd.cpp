/*
 * Shows the closing screen of the demo: a message over an optional background image, with one
 * label that leads to a web address and one that exits. The constructor reads the layout from the
 * demo settings and builds the labels, whose callbacks either animate their hover colour or call
 * Exit. Exit only sets flags; Update then fades to black, ends the engine and, if asked, opens the
 * browser. The same alpha first fades the screen in, and OnDraw draws it as a black overlay on
 * top.
 */
#include "menu/DemoEnd.h"

#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/WidgetLabel.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Alpha per second, so a full fade takes 1 / 0.7, about 1.4 seconds.
    const float kFadeSpeed = 0.7f;

    tWString Tr(const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate("Demo", asEntry);
    }

    cMusicHandler* Music()
    {
        return gpBase->mpEngine->GetSound()->GetMusicHandler();
    }
} // namespace

bool KazIsWebAddress(const tString& asURL)
{
    const tString sLower = cString::ToLowerCase(asURL);
    size_t lHost = 0;
    if (sLower.compare(0, 7, "http://") == 0)
        lHost = 7;
    else if (sLower.compare(0, 8, "https://") == 0)
        lHost = 8;
    else
        return false;
    if (asURL.size() <= lHost || asURL[lHost] == '/')
        return false;
    for (char c : asURL)
    {
        // Where char is signed, a byte above 127 is negative and would pass for a control
        // character; the cast keeps such bytes allowed.
        const unsigned char u = (unsigned char)c;
        if (u <= 32 || u == 127)
            return false;
    }
    return true;
}

// The alpha starts at 1, so the screen opens black and Update fades it in.
cKazDemoEnd::cKazDemoEnd()
    : iKazUpdateable("KazDemoEnd"), mpGui(nullptr), mpGuiSet(nullptr), mpFontMessage(nullptr),
      mpFontButton(nullptr), mpViewport(nullptr), mpBlackGfx(nullptr), mvGuiSetSize(800, 600),
      mvGuiSetBaseSize(800, 600), mvGuiSetOffset(0), mvBlackPos(0), mfTextWidth(0), mfTextY(0),
      mfAvailableAtY(0), mfBuyButtonY(0), mfExitButtonY(0), mvMessageFontSize(0),
      mvAvailableAtFontSize(0), mvButtonFontSize(0), mMessageFontColor(1, 1),
      mAvailableAtFontColor(1, 1), mButtonFontColor(1, 1), mfFadeAlpha(1), mbExiting(false),
      mbBuyNowPressed(false), mfBuyNowHover(0), mpBuyNowLabel(nullptr), mfExitHover(0),
      mpExitLabel(nullptr), mpBackgroundGfx(nullptr)
{
    cEngine* pEngine = gpBase->mpEngine;
    mpGui = pEngine->GetGui();
    mpGuiSet = mpGui->CreateSet("DemoEnd", nullptr);
    mpViewport = KazSetUpScreenGuiSet(mpGuiSet, mvGuiSetBaseSize, mvGuiSetSize, mvGuiSetOffset);
    mvBlackPos = cVector3f(-mvGuiSetOffset.x, -mvGuiSetOffset.y, 0);
    mpGuiSet->SetDrawMouse(false);

    cConfigFile* pDemo = gpBase->mpSettings->mpDemoConfig;
    tString sSkin = "gui_default.skin";
    sSkin = pDemo->GetString("DemoEnd", "Skin", "gui_default.skin");
    msBackgroundImage = pDemo->GetString("DemoEnd", "BackgroundImage", "");
    mvMessageFontSize = pDemo->GetVector2f("DemoEnd", "MessageFontSize", cVector2f(0));
    mMessageFontColor = pDemo->GetColor("DemoEnd", "MessageFontColor", cColor(1, 1));
    mvAvailableAtFontSize = pDemo->GetVector2f("DemoEnd", "AvailableAtFontSize", cVector2f(0));
    mAvailableAtFontColor = pDemo->GetColor("DemoEnd", "AvailableAtFontColor", cColor(1, 1));
    mvButtonFontSize = pDemo->GetVector2f("DemoEnd", "ButtonFontSize", cVector2f(0));
    mButtonFontColor = pDemo->GetColor("DemoEnd", "ButtonFontColor", cColor(1, 1));
    mfTextWidth = pDemo->GetFloat("DemoEnd", "TextWidth", 0);
    mfTextY = pDemo->GetFloat("DemoEnd", "TextY", 0);
    mfAvailableAtY = pDemo->GetFloat("DemoEnd", "AvailableAtY", 0);
    mfBuyButtonY = pDemo->GetFloat("DemoEnd", "BuyButtonY", 0);
    mfExitButtonY = pDemo->GetFloat("DemoEnd", "ExitButtonY", 0);
    msDestinationURL = pDemo->GetString("DemoEnd", "DestinationURL", "");
    mpGuiSet->SetSkin(mpGui->CreateSkin(sSkin));
    mpBlackGfx = mpGui->CreateGfxFilledRect(cColor(0, 1), eGuiMaterial_Alpha, true);

    // The labels are made after the settings are read, because their positions and font size come
    // from there. LoadFonts uses both labels without a null check, so they must exist before it
    // runs.
    mpBuyNowLabel = mpGuiSet->CreateWidgetLabel(cVector3f(400, mfBuyButtonY, 10),
                                                cVector2f(150, mvButtonFontSize.y), Tr("BuyNow"));
    mpExitLabel = mpGuiSet->CreateWidgetLabel(cVector3f(400, mfExitButtonY, 10),
                                              cVector2f(150, mvButtonFontSize.y), Tr("Exit"));
    SetUpButtonLabel(mpBuyNowLabel, &mfBuyNowHover, BuyNowOnPressed_static_gui);
    SetUpButtonLabel(mpExitLabel, &mfExitHover, ExitOnPressed_static_gui);
    Reset();
}

// The set, its widgets, the elements and the viewport belong to the GUI and the scene.
cKazDemoEnd::~cKazDemoEnd() {}

// The label keeps a pointer to its hover value, a member of this object, so the object has to stay
// in place for as long as the label gets messages.
void cKazDemoEnd::SetUpButtonLabel(cWidgetLabel* apLabel, float* apHover,
                                   tGuiCallbackFunc apPressed)
{
    apLabel->AddCallback(eGuiMessage_Update, this, ButtonLabelOnUpdate_static_gui);
    apLabel->AddCallback(eGuiMessage_MouseEnter, this, ButtonLabelOnMouseEnter_static_gui);
    apLabel->AddCallback(eGuiMessage_MouseLeave, this, ButtonLabelOnMouseLeave_static_gui);
    apLabel->AddCallback(eGuiMessage_MouseUp, this, apPressed);
    *apHover = 0;
    apLabel->SetUserData(apHover);
    apLabel->SetDefaultFontSize(mvButtonFontSize);
    apLabel->SetDefaultFontColor(mButtonFontColor);
    apLabel->SetTextAlign(eFontAlign_Center);
    apLabel->SetAutogenerateSize(true);
    // The size is read only after the font size and automatic sizing are set. Moving left by half
    // of it centres the label on its given x: at x 400 and 100 wide it goes to 350 and ends at
    // 450.
    cVector3f vPos = apLabel->GetLocalPosition();
    vPos.x -= apLabel->GetSize().x / 2;
    apLabel->SetPosition(vPos);
}

void cKazDemoEnd::LoadFonts()
{
    cConfigFile* pDemo = gpBase->mpSettings->mpDemoConfig;
    const tString sMessage = pDemo->GetString("DemoEnd", "MessageFont", "");
    const tString sButton = pDemo->GetString("DemoEnd", "ButtonFont", "");
    mpFontMessage = sMessage.empty() ? nullptr : LoadFont(sMessage);
    mpFontButton = sButton.empty() ? nullptr : LoadFont(sButton);
    // Without a button font the labels keep the font type they already have.
    if (mpFontButton)
    {
        mpBuyNowLabel->SetDefaultFontType(mpFontButton);
        mpExitLabel->SetDefaultFontType(mpFontButton);
    }
}

void cKazDemoEnd::Reset()
{
    mbExiting = false;
    mbBuyNowPressed = false;
}

void cKazDemoEnd::OnEnterContainer(const tString&)
{
    gpBase->mpInputHandler->ChangeState(eKazInputState_DemoEnd);
    mpViewport->SetActive(true);
    mpViewport->SetVisible(true);
    mpGuiSet->SetActive(true);
    mpGuiSet->SetDrawMouse(true);
    mpGui->SetFocus(mpGuiSet);
    Music()->Stop(0.3f);

    // The image element lives for one visit: it is made here and destroyed on leaving. Without a
    // configured image or a loaded texture the pointer stays null and the screen stays black
    // behind the text.
    if (!msBackgroundImage.empty())
    {
        iTexture* pTexture = gpBase->mpEngine->GetResources()->GetTextureManager()->Create2D(
            msBackgroundImage, false, eTextureType_Rect);
        if (pTexture)
            mpBackgroundGfx =
                mpGui->CreateGfxTexture(pTexture, true, eGuiMaterial_Alpha, cColor(1, 1), true,
                                        cVector2f(0, 0), cVector2f(1, 1));
    }

    // The rows are wrapped anew on each entry, which needs the message font from LoadFonts;
    // without it the list stays empty.
    mvMessageRows.clear();
    if (mpFontMessage)
        mpFontMessage->GetWordWrapRows(mfTextWidth, mvMessageFontSize.y + 2, mvMessageFontSize,
                                       Tr("EndMessage"), &mvMessageRows);
}

void cKazDemoEnd::OnLeaveContainer(const tString&)
{
    mpViewport->SetActive(false);
    mpViewport->SetVisible(false);
    mpGuiSet->SetActive(false);
    if (mpBackgroundGfx)
    {
        mpGui->DestroyGfx(mpBackgroundGfx);
        // Cleared so that OnDraw and a later leave do not use the destroyed element.
        mpBackgroundGfx = nullptr;
    }
}

void cKazDemoEnd::AppGotInputFocus()
{
    Music()->Resume();
}

void cKazDemoEnd::AppLostInputFocus()
{
    Music()->Pause();
}

// Nothing closes here; Update does the work once the fade is done. The input state and the mouse
// pointer are switched off at once, as the choice is made.
void cKazDemoEnd::Exit(bool abOpenLink)
{
    mbExiting = true;
    mbBuyNowPressed = abOpenLink;
    gpBase->mpInputHandler->ChangeState(eKazInputState_None);
    mpGuiSet->SetDrawMouse(false);
}

void cKazDemoEnd::Update(float afTimeStep)
{
    if (mbExiting)
    {
        // Starts from the present alpha, so a press during the fade in has less left to darken:
        // from 0.3 it takes one second.
        mfFadeAlpha += kFadeSpeed * afTimeStep;
        if (mfFadeAlpha <= 1)
            return;
        mfFadeAlpha = 1;
        gpBase->mpEngine->Exit();
        // The plain exit ends here; only the buy label goes on to the address.
        if (!mbBuyNowPressed)
            return;
        // The address comes from a settings file: only a web address goes to the browser.
        if (!KazIsWebAddress(msDestinationURL))
        {
            Error("The demo's destination '%s' is not a web address; it is not opened\n",
                  msDestinationURL.c_str());
            return;
        }
        if (!cPlatform::OpenBrowserWindow(cString::To16Char(msDestinationURL)))
            Error("Could not open '%s' in a browser\n", msDestinationURL.c_str());
        return;
    }
    if (mfFadeAlpha > 0)
    {
        mfFadeAlpha -= kFadeSpeed * afTimeStep;
        if (mfFadeAlpha < 0)
            mfFadeAlpha = 0;
    }
}

void cKazDemoEnd::OnDraw(float)
{
    mpGuiSet->DrawGfx(mpBlackGfx, mvBlackPos, mvGuiSetSize, cColor(1, 1));
    if (mpBackgroundGfx)
    {
        const cVector2f& vImage = mpBackgroundGfx->GetImageSize();
        // Scales the width so the image fills the height of 600 and keeps its shape, centred on x
        // 400. An image of 1600x900 gives r = 1.333, so it is about 1067 wide and starts at x
        // -133. A height of zero falls back to 1, the full 800.
        const float r = vImage.y > 0 ? (vImage.x / vImage.y) / 1.3333334f : 1;
        mpGuiSet->DrawGfx(mpBackgroundGfx, cVector3f((1 - r) * 400, 0, 5), cVector2f(r * 800, 600),
                          cColor(1, 1));
    }
    if (mpFontMessage)
    {
        float fY = mfTextY;
        for (const tWString& sRow : mvMessageRows)
        {
            if (!sRow.empty())
                mpGuiSet->DrawFont(sRow, mpFontMessage, cVector3f(400 - mfTextWidth / 2, fY, 10),
                                   mvMessageFontSize, mMessageFontColor);
            // Empty rows are not drawn but still take their height, which keeps the gaps between
            // paragraphs.
            fY += mvMessageFontSize.y + 1;
        }
        mpGuiSet->DrawFont(Tr("AvailableAt"), mpFontMessage, cVector3f(400, mfAvailableAtY, 10),
                           mvAvailableAtFontSize, mAvailableAtFontColor, eFontAlign_Center);
    }
    // Depth 20 puts the overlay above the image at 5 and the text and labels at 10, so the fade
    // covers them all.
    if (mfFadeAlpha > 0)
        mpGuiSet->DrawGfx(mpBlackGfx, mvBlackPos + cVector3f(0, 0, 20), mvGuiSetSize,
                          cColor(1, mfFadeAlpha));
}

// Moves the hover value between 0 and 1 and mixes the label's colour from it. The user value, set
// by the enter and leave callbacks, tells the direction.
bool cKazDemoEnd::ButtonLabelOnUpdate(iWidget* apWidget, const cGuiMessageData& aData)
{
    float* pHover = static_cast<float*>(apWidget->GetUserData());
    if (pHover == nullptr)
        return true;
    if (apWidget->GetUserValue() == 1)
    {
        // The value rises three times as fast as it falls, so a label lights up quickly and cools
        // slowly. Both ways it is clamped, as the mix below needs it within 0 and 1.
        if (*pHover < 1)
            *pHover = *pHover + 3 * aData.mfVal > 1 ? 1 : *pHover + 3 * aData.mfVal;
    }
    else if (*pHover > 0)
    {
        *pHover = *pHover - aData.mfVal < 0 ? 0 : *pHover - aData.mfVal;
    }
    const float h = *pHover;
    // Blends from the configured colour at 0 to opaque red at 1. White at a hover of 0.5 gives red
    // 1, green 0.5, blue 0.5 and alpha 1.
    apWidget->SetDefaultFontColor(cColor(1 * h + mButtonFontColor.r * (1 - h),
                                         mButtonFontColor.g * (1 - h), mButtonFontColor.b * (1 - h),
                                         1 * h + mButtonFontColor.a * (1 - h)));
    return true;
}

// Only notes that the mouse is over the label; the colour follows step by step in
// ButtonLabelOnUpdate.
bool cKazDemoEnd::ButtonLabelOnMouseEnter(iWidget* apWidget, const cGuiMessageData&)
{
    apWidget->SetUserValue(1);
    return true;
}

bool cKazDemoEnd::ButtonLabelOnMouseLeave(iWidget* apWidget, const cGuiMessageData&)
{
    apWidget->SetUserValue(0);
    return true;
}

bool cKazDemoEnd::BuyNowOnPressed(iWidget*, const cGuiMessageData&)
{
    Exit(true);
    return true;
}

bool cKazDemoEnd::ExitOnPressed(iWidget*, const cGuiMessageData&)
{
    Exit(false);
    return true;
}
