/*
 * Runs the intro screens as a small state machine, then hands control to the main menu. The
 * constructor reads the sections from the definition file and builds one continue button and one
 * set of gamma widgets, which the sections share. Each Update first moves the fade or the
 * section's clock and then decides on the next state; once the screen is fully black, NextSection
 * swaps the contents. Player input only changes the state, so a skipped section also leaves
 * through a fade. OnDraw lays a black rectangle over the section at the current fade strength.
 */
#include "menu/PreMenu.h"

#include <cmath>
#include <memory>

#include "core/ConfigHandler.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/FontData.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetDummy.h"
#include "gui/WidgetImage.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "hud/LoadScreenHandler.h"
#include "input/Input.h"
#include "input/LowLevelInput.h"
#include "map/MapHandler.h"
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

    // Both the timeout in UpdateState and the continue button in NextSection depend on this one
    // test, so a section that does not time out always shows a button to leave it.
    bool WaitsForPlayer(const cKazPreMenuSection* apSection)
    {
        return apSection->HasTextElements() || apSection->mbHasGammaSettings;
    }

    // Sets both flags together, so a widget that is not shown is disabled as well.
    void ShowWidget(iWidget* apWidget, bool abX)
    {
        apWidget->SetVisible(abX);
        apWidget->SetEnabled(abX);
    }
} // namespace

// The gamma range and step repeat those of the Gamma row in gvKazOptions, so that both sliders
// have the same 34 steps. Change them together.
cKazPreMenu::cKazPreMenu()
    : iKazUpdateable("KazPreMenu"), mpGui(nullptr), mpGuiSet(nullptr), mpViewport(nullptr),
      mvGuiSetSize(800, 600), mvGuiSetBaseSize(800, 600), mvGuiSetOffset(0), mvBlackPos(0),
      mpBlackGfx(nullptr), mpBackgroundGfx(nullptr), mpCurrentSection(nullptr),
      mlCurrentSection(-1), mlState(eKazPreMenuState_Start), mfFadeAlpha(0), mfSectionTime(0),
      mbDone(false), mpContinueButton(nullptr), mpGammaGroup(nullptr), mpGammaImage(nullptr),
      mpGammaLabel(nullptr), mpGammaSlider(nullptr), mfGammaMin(0.3f), mfGammaMax(2.0f),
      mfGammaStep(0.05f)
{
    mpGui = gpBase->mpEngine->GetGui();
    mpGuiSet = mpGui->CreateSet("PreMenu", nullptr);
    // The size and offset members are handed over here, so anything derived from them, like the
    // black rectangle's position below, has to come after this call. An offset of (100, 0) puts
    // that rectangle at x = -100.
    mpViewport = KazSetUpScreenGuiSet(mpGuiSet, mvGuiSetBaseSize, mvGuiSetSize, mvGuiSetOffset);
    mvBlackPos = cVector3f(-mvGuiSetOffset.x, -mvGuiSetOffset.y, 0);
    // The pointer shows only on a section that waits for the player.
    mpGuiSet->SetDrawMouse(false);
    mpBlackGfx = mpGui->CreateGfxFilledRect(cColor(0, 1), eGuiMaterial_Alpha, true);

    // The definition's skin comes first, so that the widgets below take their fonts from it.
    LoadPreMenuSections();
    CreateContinueButton();
    CreateGammaWidgets();
}

// The loader fills mvSections with plain pointers, and this class owns them.
cKazPreMenu::~cKazPreMenu()
{
    for (cKazPreMenuSection* pSection : mvSections)
        delete pSection;
}

// On a missing name or a file that fails to load, mvSections stays empty and the skin is not set.
// The intro then runs one fade on black and goes on to the main menu, since NextSection finds
// nothing to show.
void cKazPreMenu::LoadPreMenuSections()
{
    const tWString& sFile = gpBase->mpSettings->msPreMenuConfigFile;
    // The definition is read from its full path, so the document comes from the back end
    // rather than through the resource folders.
    std::unique_ptr<iXmlDocument> pDoc(
        gpBase->mpEngine->GetResources()->GetLowLevel()->CreateXmlDocument("premenu"));
    if (sFile.empty())
    {
        Warning("No intro screens definition file is named\n");
        return;
    }
    // FileWithin is asked first, and when it refuses the file the parser is never started on it.
    if (!cXmlNesting::FileWithin(sFile) || !pDoc->CreateFromFile(sFile))
    {
        Error("Could not load the intro screens definition '%s'\n",
              cString::To8Char(sFile).c_str());
        return;
    }
    mpGuiSet->SetSkin(mpGui->CreateSkin(pDoc->GetAttributeString("skin", "gui_default.skin")));
    // The document is destroyed when this method returns, so the sections must not keep pointers
    // into it.
    KazLoadPreMenuSections(pDoc.get(), mvSections);
}

void cKazPreMenu::CreateContinueButton()
{
    const tWString sContinue = Tr("PreMenu", "Continue");
    // Created with no size because the font that measures the text is taken from the button
    // itself.
    mpContinueButton = mpGuiSet->CreateWidgetButton(cVector3f(0), cVector2f(0), sContinue);
    // Sized to its text at the font's own height, centred 10 units above the layout's bottom.
    iFontData* pFont = mpContinueButton->GetDefaultFontType();
    // Without a font both measures are 0 and the button shrinks to its 30 by 10 margin. A text 100
    // long at height 20 gives a button of 130 by 30 at x = (800 - 130) / 2 = 335 and y = 600 - 30
    // - 10 = 560.
    const float fHeight = pFont ? pFont->GetHeight() : 0;
    const float fLength = pFont ? pFont->GetLength(cVector2f(fHeight), sContinue.c_str()) : 0;
    const cVector2f vSize(fLength + 30, fHeight + 10);
    mpContinueButton->SetSize(vSize);
    mpContinueButton->SetPosition(
        cVector3f((mvGuiSetBaseSize.x - vSize.x) / 2, mvGuiSetBaseSize.y - vSize.y - 10, 0.1f));
    mpContinueButton->AddCallback(eGuiMessage_ButtonPressed, this, Continue_Pressed_static_gui);
    ShowWidget(mpContinueButton, false);
}

// The widgets hang on one group, so their positions are relative to it and the whole block moves
// by placing the group. Order matters here: the label must exist before the slider can send its
// message, because the handler writes to the label.
void cKazPreMenu::CreateGammaWidgets()
{
    mpGammaGroup = mpGuiSet->CreateWidgetDummy(cVector3f(0));

    mpGammaImage = mpGuiSet->CreateWidgetImage("menu_gamma.tga", cVector3f(0), cVector2f(-1),
                                               eGuiMaterial_Alpha, false, mpGammaGroup);
    const cVector2f vImage = mpGammaImage->GetSize() * 1.25f;
    mpGammaImage->SetSize(vImage);
    ShowWidget(mpGammaImage, false);

    mpGammaLabel = mpGuiSet->CreateWidgetLabel(cVector3f(0), cVector2f(0), L"", mpGammaGroup);
    ShowWidget(mpGammaLabel, false);

    mpGammaSlider = mpGuiSet->CreateWidgetSlider(eWidgetSliderOrientation_Horizontal, cVector3f(0),
                                                 cVector2f(vImage.x, 25), 10, mpGammaGroup);
    mpGammaSlider->AddCallback(eGuiMessage_SliderMove, this, Gamma_ChangeValue_static_gui);
    const int lSteps = KazOptionSliderSteps(mfGammaMin, mfGammaMax, mfGammaStep);
    mpGammaSlider->SetMaxValue(lSteps);
    // A quarter of the steps, rounded to the nearest: 34 steps give floor(8.5 + 0.5) = 9.
    mpGammaSlider->SetBarValueSize((int)std::floor(lSteps * 0.25f + 0.5f));
    // Starts the slider at the device's present gamma. The message goes through Gamma_ChangeValue,
    // which also sets the device to the value of the nearest position, so 1.02 becomes 1.0.
    SetGammaValueToInput(gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetGammaCorrection(),
                         true);
    ShowWidget(mpGammaSlider, false);

    // The picture, its value and the slider under it; the group takes their extent and is
    // centred on the layout, a little below the middle.
    mpGammaImage->SetPosition(cVector3f(0, 0, 0.1f));
    mpGammaLabel->SetPosition(cVector3f(0, vImage.y + 10, 0.1f));
    mpGammaSlider->SetPosition(cVector3f(0, vImage.y + 35, 0.1f));
    // Read only after the three children are placed, as the extent depends on them. A group of 320
    // by 380 would stand at x = 400 - 160 = 240 and y = 300 - 190 + 20 = 130.
    const cVector2f& vGroup = mpGammaGroup->GetSize();
    mpGammaGroup->SetPosition(cVector3f(mvGuiSetBaseSize.x / 2 - vGroup.x / 2,
                                        mvGuiSetBaseSize.y / 2 - vGroup.y / 2 + 20, 0.1f));
}

void cKazPreMenu::OnEnterContainer(const tString&)
{
    // In a window the pointer may leave it while the intro runs.
    if (gpBase->mpConfigHandler && !gpBase->mpConfigHandler->mbFullScreen)
        gpBase->mpEngine->GetInput()->GetLowLevel()->LockInput(false);
    gpBase->mpInputHandler->ChangeState(eKazInputState_PreMenu);
    mpViewport->SetActive(true);
    mpViewport->SetVisible(true);
    mpGuiSet->SetActive(true);
    mpGui->SetFocus(mpGuiSet);
    // One before the first section, because NextSection increments before it looks.
    mlCurrentSection = -1;
    mpBackgroundGfx = nullptr;
    mpCurrentSection = nullptr;
    mlState = eKazPreMenuState_Start;
}

void cKazPreMenu::OnLeaveContainer(const tString&)
{
    // Puts back the lock that OnEnterContainer released, under the same condition.
    if (gpBase->mpConfigHandler && !gpBase->mpConfigHandler->mbFullScreen)
        gpBase->mpEngine->GetInput()->GetLowLevel()->LockInput(true);
    mpViewport->SetActive(false);
    mpViewport->SetVisible(false);
    mpGuiSet->SetActive(false);
    // Stands on the screen while the next screen makes itself.
    gpBase->mpLoadScreenHandler->DrawMenuScreen();
}

// Resumes the music that AppLostInputFocus paused. Both act only while no map is loaded and use
// the same test, so a pause made here is not left without its resume by a differing condition.
void cKazPreMenu::AppGotInputFocus()
{
    if (gpBase->mpMapHandler == nullptr || gpBase->mpMapHandler->GetCurrentMap() == nullptr)
        gpBase->mpEngine->GetSound()->GetMusicHandler()->Resume();
}

void cKazPreMenu::AppLostInputFocus()
{
    if (gpBase->mpMapHandler == nullptr || gpBase->mpMapHandler->GetCurrentMap() == nullptr)
        gpBase->mpEngine->GetSound()->GetMusicHandler()->Pause();
}

// The fade is moved before the state is tested, so the step that brings it to its end value also
// makes the transition. Done works the other way round: NextSection sets it in UpdateState, and
// mbDone follows in the next call.
void cKazPreMenu::Update(float afTimeStep)
{
    UpdateActions(afTimeStep);
    UpdateState();
    // Set only by the constructor and the last section: the intro runs once per start.
    if (mbDone)
        gpBase->mpEngine->GetUpdater()->SetContainer("MainMenu");
}

void cKazPreMenu::UpdateActions(float afTimeStep)
{
    switch (mlState)
    {
    case eKazPreMenuState_Start:
        mfFadeAlpha = 0;
        break;
    case eKazPreMenuState_FadeIn:
        // The fade may pass slightly below 0 and is set to exactly 0 one step later: 0.01 less a
        // step of 0.02 gives -0.01, then 0. The fades towards 1 end the same way, and the equality
        // tests in UpdateState depend on it.
        mfFadeAlpha = mfFadeAlpha > 0 ? mfFadeAlpha - afTimeStep : 0;
        break;
    case eKazPreMenuState_FadeOut:
        mfFadeAlpha = mfFadeAlpha < 1 ? mfFadeAlpha + afTimeStep : 1;
        break;
    case eKazPreMenuState_FastFadeOut:
        // Twice the speed of the normal fade, so a skipped section is gone in half the time.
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
        // The fade starts from 0 with no section present, so the intro opens with one full fade
        // over plain black before the first section is fetched.
        mlState = eKazPreMenuState_FadeOut;
        break;
    case eKazPreMenuState_FadeIn:
        if (mfFadeAlpha == 0)
        {
            // The clock is loaded only when the fade in has ended, so the fade does not use up any
            // of the section's time.
            mfSectionTime = mpCurrentSection ? mpCurrentSection->mfTime : 0;
            mlState = eKazPreMenuState_Show;
        }
        break;
    case eKazPreMenuState_Show:
        // A section that waits for the player ignores its time, even though the clock keeps
        // counting down past zero.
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

// Called only when the fade is at 1, so the old contents are removed and the new ones built behind
// full black.
void cKazPreMenu::NextSection()
{
    if (mpBackgroundGfx)
    {
        mpGui->DestroyGfx(mpBackgroundGfx);
        mpBackgroundGfx = nullptr;
    }
    // These labels belong to a single section. The list is cleared straight after, or the next
    // call would destroy the same widgets twice.
    for (cWidgetLabel* pLabel : mvLabels)
        mpGuiSet->DestroyWidget(pLabel);
    mvLabels.clear();

    ++mlCurrentSection;
    const bool bFirstStart = gpBase->mpConfigHandler && gpBase->mpConfigHandler->mbFirstStart;
    // Without a configuration handler this counts as a later start. With three sections of which
    // the second is for the first start only, a later start goes from index 0 to 1, skips it and
    // shows index 2. The bound is tested before the section is read, as the skipping may run off
    // the end.
    while (!bFirstStart && mlCurrentSection < (int)mvSections.size() &&
           mvSections[mlCurrentSection]->mbShowFirstStartOnly)
        ++mlCurrentSection;

    // Also reached on the first call when no sections were loaded. The fade is left at 1, so the
    // screen stays black until the container changes.
    if (mlCurrentSection >= (int)mvSections.size())
    {
        mlState = eKazPreMenuState_Done;
        mpCurrentSection = nullptr;
        // After the last section only the black background is drawn.
        ShowWidget(mpContinueButton, false);
        ShowWidget(mpGammaImage, false);
        ShowWidget(mpGammaLabel, false);
        ShowWidget(mpGammaSlider, false);
        mpGuiSet->SetDrawMouse(false);
        return;
    }
    mlState = eKazPreMenuState_FadeIn;
    mpCurrentSection = mvSections[mlCurrentSection];
    mpBackgroundGfx = mpCurrentSection->CreateBackground(
        mpGui, gpBase->mpEngine->GetResources()->GetTextureManager());
    const bool bGamma = mpCurrentSection->mbHasGammaSettings;
    ShowWidget(mpGammaImage, bGamma);
    ShowWidget(mpGammaLabel, bGamma);
    ShowWidget(mpGammaSlider, bGamma);
    const bool bWaits = WaitsForPlayer(mpCurrentSection);
    ShowWidget(mpContinueButton, bWaits);
    mpGuiSet->SetDrawMouse(bWaits);
    for (cKazPreMenuTextElement* pText : mpCurrentSection->mvTextElements)
        mvLabels.push_back(pText->CreateLabel(mpGuiSet));
    // No fade time starts the music at its volume within a step.
    const float fFade = mpCurrentSection->mfMusicFadeTime;
    if (!mpCurrentSection->msMusic.empty())
        gpBase->mpEngine->GetSound()->GetMusicHandler()->Play(
            mpCurrentSection->msMusic, mpCurrentSection->mfMusicVolume,
            fFade == 0 ? 100 : 1 / fFade, true, false);
}

// Leaves any section, even one that waits for the continue button. The fade goes on from its
// present strength, so a press during a fade in turns it around without a jump. Done is left
// alone, since going back to a fade would call NextSection again past the last section.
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
    // The division is done in float, as whole numbers would cut every position but the last to 0.
    // Position 14 of 34 gives 0.3 + 14 / 34 * 1.7 = 1.0, the reverse of KazOptionSliderPos.
    const float fGamma =
        mfGammaMin + (fMax > 0 ? mpGammaSlider->GetValue() / fMax : 0) * (mfGammaMax - mfGammaMin);
    mpGammaLabel->SetText(Tr("OptionsMenu", "Gamma") + L": " + cString::ToStringW(fGamma, 2, true));
    gpBase->mpEngine->GetGraphics()->GetLowLevel()->SetGammaCorrection(fGamma);
    return true;
}

// Only a change of position sends the slider's message, which sets the label and the device.
void cKazPreMenu::SetGammaValueToInput(float afGamma, bool abSendMessage)
{
    // The position is scaled by the slider's maximum, so SetMaxValue has to be called first. A
    // gamma outside the range lands on the nearer end: 2.5 is taken as 2.0 and gives 34.
    mpGammaSlider->SetValue(
        KazOptionSliderPos(afGamma, mfGammaMin, mfGammaMax, mpGammaSlider->GetMaxValue()),
        abSendMessage);
}

void cKazPreMenu::OnDraw(float)
{
    // The fade over everything the section shows, the black ground under it.
    mpGuiSet->DrawGfx(mpBlackGfx, mvBlackPos + cVector3f(0, 0, 2), mvGuiSetSize,
                      cColor(1, mfFadeAlpha));
    mpGuiSet->DrawGfx(mpBlackGfx, mvBlackPos + cVector3f(0, 0, -2), mvGuiSetSize, cColor(1, 1));
    // There is no background before the first section and after the last one, and then only the
    // black rectangles are drawn.
    if (mpBackgroundGfx == nullptr)
        return;
    const cVector2f& vImage = mpBackgroundGfx->GetImageSize();
    if (vImage.x <= 0 || vImage.y <= 0)
    {
        // A plain colour has no shape of its own: it fills the screen.
        mpGuiSet->DrawGfx(mpBackgroundGfx, mvBlackPos, mvGuiSetSize, cColor(1, 1));
        return;
    }
    // The picture fills the layout's height, keeps its aspect and stands centred.
    const float r = (vImage.x / vImage.y) / 1.3333334f;
    // Here r is the picture's aspect relative to the 4:3 layout. A 1920 by 1080 picture gives r =
    // 1.333, so it is 1067 wide and starts at x = -133, running over both sides equally. A square
    // one gives r = 0.75, is 600 wide and starts at x = 100, with black on either side.
    mpGuiSet->DrawGfx(mpBackgroundGfx, cVector3f((1 - r) * 400, 0, 0), cVector2f(r * 800, 600),
                      cColor(1, 1));
}
