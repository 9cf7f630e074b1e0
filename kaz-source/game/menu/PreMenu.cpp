#include "menu/PreMenu.h"

#include <memory>

#include "core/ConfigHandler.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "menu/OptionCatalogue.h"
#include "menu/PreMenuDefinition.h"
#include "resources/LowLevelResources.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlNesting.h"

using namespace vyr;

namespace
{
    tWString Tr(const char* asCat, const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }

    bool WaitsForPlayer(const cKazPreMenuSection* apSection)
    {
        return apSection->HasTextElements() || apSection->mbHasGammaSettings;
    }

    void ShowWidget(iWidget* apWidget, bool abX)
    {
        apWidget->SetVisible(abX);
        apWidget->SetEnabled(abX);
    }
} // namespace

cKazPreMenu::cKazPreMenu()
    : iKazUpdateable("KazPreMenu"), mpGui(nullptr), mpGuiSet(nullptr), mpViewport(nullptr),
      mvGuiSetSize(800, 600), mvGuiSetOffset(0), mvBlackPos(0), mpBlackGfx(nullptr),
      mpBackgroundGfx(nullptr), mpCurrentSection(nullptr), mlCurrentSection(-1),
      mlState(eKazPreMenuState_Start), mfFadeAlpha(0), mfSectionTime(0), mbDone(false),
      mpContinueButton(nullptr), mpGammaLabel(nullptr), mpGammaSlider(nullptr), mfGammaMin(0.3f),
      mfGammaMax(2.0f), mfGammaStep(0.05f)
{
    cEngine* pEngine = gpBase->mpEngine;
    mpGui = pEngine->GetGui();
    LoadDefinition(gpBase->msPreMenuConfigFile);

    mpViewport = KazSetUpScreenGuiSet(mpGuiSet, cVector2f(800, 600), mvGuiSetSize, mvGuiSetOffset);
    mvBlackPos = cVector3f(-mvGuiSetOffset.x, -mvGuiSetOffset.y, 0);
    mpBlackGfx = mpGui->CreateGfxFilledRect(cColor(0, 1), eGuiMaterial_Alpha, true);

    const tWString sContinue = Tr("PreMenu", "Continue");
    mpContinueButton =
        mpGuiSet->CreateWidgetButton(cVector3f(340, 540, 5), cVector2f(120, 30), sContinue);
    mpContinueButton->AddCallback(eGuiMessage_ButtonPressed, this, Continue_Pressed_static_gui);
    ShowWidget(mpContinueButton, false);

    mpGammaLabel = mpGuiSet->CreateWidgetLabel(cVector3f(300, 400, 5), cVector2f(200, 20), L"");
    mpGammaLabel->SetTextAlign(eFontAlign_Center);
    ShowWidget(mpGammaLabel, false);
    mpGammaSlider = mpGuiSet->CreateWidgetSlider(eWidgetSliderOrientation_Horizontal,
                                                 cVector3f(250, 430, 5), cVector2f(300, 20), 0);
    const int lSteps = KazOptionSliderSteps(mfGammaMin, mfGammaMax, mfGammaStep);
    mpGammaSlider->SetMaxValue(lSteps);
    mpGammaSlider->SetBarValueSize((int)(lSteps * 0.25f + 0.5f));
    mpGammaSlider->AddCallback(eGuiMessage_SliderMove, this, Gamma_ChangeValue_static_gui);
    ShowWidget(mpGammaSlider, false);
}

cKazPreMenu::~cKazPreMenu()
{
    for (cKazPreMenuSection* pSection : mvSections)
        delete pSection;
}

void cKazPreMenu::LoadDefinition(const tWString& asFile)
{
    tString sSkin = "gui_default.skin";
    // The definition is read from its full path, so the document comes from the back end
    // rather than through the resource folders.
    std::unique_ptr<iXmlDocument> pDoc(
        gpBase->mpEngine->GetResources()->GetLowLevel()->CreateXmlDocument("premenu"));
    if (asFile.empty())
        Warning("No intro screens definition file is named\n");
    else if (!cXmlNesting::FileWithin(asFile) || !pDoc->CreateFromFile(asFile))
        Error("Could not load the intro screens definition '%s'\n",
              cString::To8Char(asFile).c_str());
    else
    {
        sSkin = pDoc->GetAttributeString("skin", sSkin);
        KazLoadPreMenuSections(pDoc.get(), mvSections);
    }
    mpGuiSet = mpGui->CreateSet("PreMenu", mpGui->CreateSkin(sSkin));
}

void cKazPreMenu::OnEnterContainer(const tString&)
{
    gpBase->mpInputHandler->ChangeState(eKazInputState_PreMenu);
    mpViewport->SetActive(true);
    mpViewport->SetVisible(true);
    mpGuiSet->SetActive(true);
    mpGuiSet->SetDrawMouse(true);
    mpGui->SetFocus(mpGuiSet);
    mlState = eKazPreMenuState_Start;
    mlCurrentSection = -1;
    mpCurrentSection = nullptr;
    mbDone = false;
    SetGammaValueToInput(gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetGammaCorrection(),
                         false);
}

void cKazPreMenu::OnLeaveContainer(const tString&)
{
    mpViewport->SetActive(false);
    mpViewport->SetVisible(false);
    mpGuiSet->SetActive(false);
}

void cKazPreMenu::Update(float afTimeStep)
{
    UpdateActions(afTimeStep);
    UpdateState();
    if (mbDone)
    {
        mbDone = false;
        gpBase->mpEngine->GetUpdater()->SetContainer("MainMenu");
    }
}

void cKazPreMenu::UpdateActions(float afTimeStep)
{
    switch (mlState)
    {
    case eKazPreMenuState_Start:
        mfFadeAlpha = 0;
        break;
    case eKazPreMenuState_FadeIn:
        mfFadeAlpha = mfFadeAlpha > 0 ? mfFadeAlpha - afTimeStep : 0;
        break;
    case eKazPreMenuState_FadeOut:
        mfFadeAlpha = mfFadeAlpha < 1 ? mfFadeAlpha + afTimeStep : 1;
        break;
    case eKazPreMenuState_FastFadeOut:
        mfFadeAlpha = mfFadeAlpha < 1 ? mfFadeAlpha + 2 * afTimeStep : 1;
        break;
    case eKazPreMenuState_Show:
        mfSectionTime -= afTimeStep;
        break;
    case eKazPreMenuState_Done:
        mbDone = true;
        break;
    }
}

void cKazPreMenu::UpdateState()
{
    switch (mlState)
    {
    case eKazPreMenuState_Start:
        mlState = eKazPreMenuState_FadeOut;
        break;
    case eKazPreMenuState_FadeIn:
        if (mfFadeAlpha == 0)
        {
            mfSectionTime = mpCurrentSection ? mpCurrentSection->mfTime : 0;
            mlState = eKazPreMenuState_Show;
        }
        break;
    case eKazPreMenuState_Show:
        if (mpCurrentSection && !WaitsForPlayer(mpCurrentSection) && mfSectionTime <= 0)
            mlState = eKazPreMenuState_FadeOut;
        break;
    case eKazPreMenuState_FadeOut:
    case eKazPreMenuState_FastFadeOut:
        if (mfFadeAlpha == 1)
            NextSection();
        break;
    default:
        break;
    }
}

void cKazPreMenu::NextSection()
{
    if (mpBackgroundGfx)
    {
        mpGui->DestroyGfx(mpBackgroundGfx);
        mpBackgroundGfx = nullptr;
    }
    for (cWidgetLabel* pLabel : mvLabels)
        mpGuiSet->DestroyWidget(pLabel);
    mvLabels.clear();

    ++mlCurrentSection;
    const bool bFirstStart = gpBase->mpConfigHandler && gpBase->mpConfigHandler->mbFirstStart;
    while (!bFirstStart && mlCurrentSection < (int)mvSections.size() &&
           mvSections[mlCurrentSection]->mbShowFirstStartOnly)
        ++mlCurrentSection;

    if (mlCurrentSection >= (int)mvSections.size())
    {
        mlState = eKazPreMenuState_Done;
        mpCurrentSection = nullptr;
        ShowWidget(mpContinueButton, false);
        ShowWidget(mpGammaLabel, false);
        ShowWidget(mpGammaSlider, false);
        return;
    }
    mlState = eKazPreMenuState_FadeIn;
    mpCurrentSection = mvSections[mlCurrentSection];
    mpBackgroundGfx = mpCurrentSection->CreateBackground(
        mpGui, gpBase->mpEngine->GetResources()->GetTextureManager());
    const bool bGamma = mpCurrentSection->mbHasGammaSettings;
    ShowWidget(mpGammaLabel, bGamma);
    ShowWidget(mpGammaSlider, bGamma);
    ShowWidget(mpContinueButton, WaitsForPlayer(mpCurrentSection));
    for (cKazPreMenuTextElement* pText : mpCurrentSection->mvTextElements)
        mvLabels.push_back(pText->CreateLabel(mpGuiSet));
    if (!mpCurrentSection->msMusic.empty())
        gpBase->mpEngine->GetSound()->GetMusicHandler()->Play(
            mpCurrentSection->msMusic, mpCurrentSection->mfMusicVolume,
            mpCurrentSection->mfMusicFadeTime > 0 ? 1 / mpCurrentSection->mfMusicFadeTime : 1, true,
            false);
}

void cKazPreMenu::ButtonPressed()
{
    if (mlState != eKazPreMenuState_Done)
        mlState = eKazPreMenuState_FastFadeOut;
}

bool cKazPreMenu::Continue_Pressed(iWidget*, const cGuiMessageData&)
{
    if (mlState != eKazPreMenuState_Done)
        mlState = eKazPreMenuState_FadeOut;
    return true;
}

bool cKazPreMenu::Gamma_ChangeValue(iWidget*, const cGuiMessageData&)
{
    const float fMax = (float)mpGammaSlider->GetMaxValue();
    const float fGamma =
        mfGammaMin + (fMax > 0 ? mpGammaSlider->GetValue() / fMax : 0) * (mfGammaMax - mfGammaMin);
    mpGammaLabel->SetText(Tr("OptionsMenu", "Gamma") + L": " +
                          KazOptionValueText(fGamma, mfGammaMin, mfGammaMax));
    gpBase->mpEngine->GetGraphics()->GetLowLevel()->SetGammaCorrection(fGamma);
    return true;
}

void cKazPreMenu::SetGammaValueToInput(float afGamma, bool abSendMessage)
{
    const int lSteps = mpGammaSlider->GetMaxValue();
    mpGammaSlider->SetValue(KazOptionSliderPos(afGamma, mfGammaMin, mfGammaMax, lSteps),
                            abSendMessage);
    mpGammaLabel->SetText(Tr("OptionsMenu", "Gamma") + L": " +
                          KazOptionValueText(afGamma, mfGammaMin, mfGammaMax));
}

void cKazPreMenu::OnDraw(float)
{
    mpGuiSet->DrawGfx(mpBlackGfx, mvBlackPos, mvGuiSetSize, cColor(1, 1));
    if (mpBackgroundGfx && mpCurrentSection)
    {
        if (mpCurrentSection->msImage.empty())
            mpGuiSet->DrawGfx(mpBackgroundGfx, mvBlackPos + cVector3f(0, 0, 1), mvGuiSetSize,
                              cColor(1, 1));
        else
            mpGuiSet->DrawGfx(mpBackgroundGfx, cVector3f(0, 0, 1), cVector2f(800, 600),
                              cColor(1, 1));
    }
    if (mfFadeAlpha > 0)
        mpGuiSet->DrawGfx(mpBlackGfx, mvBlackPos + cVector3f(0, 0, 50), mvGuiSetSize,
                          cColor(1, mfFadeAlpha));
}
