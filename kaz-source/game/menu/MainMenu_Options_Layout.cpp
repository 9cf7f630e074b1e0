// cKazMainMenu_Options: the window's frame, its Game, Input and Sound tabs, the tip line and
// the buttons. Rows run down each tab from (15, 31) below the tab's top-left corner, its labels
// included: a row advances by the height of its tallest widget and 15, so longer texts or a
// taller font push the later rows along.
#include "menu/MainMenu_Options.h"

#include <cmath>

#include "core/KazBase.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabFrame.h"
#include "gui/WidgetWindow.h"
#include "gui/WidgetItem.h"
#include "resources/Resources.h"
#include "sound/LowLevelSound.h"
#include "sound/Sound.h"
#include "sound/SoundDeviceIdentifier.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    tWString Tr(const char* asCat, const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }

    // Measures in the widget's own font and size, so the widget must exist first. Without a font
    // the result is 0 and the caller is left with just its padding.
    float TextWidth(iWidget* apWidget, const tWString& asText)
    {
        iFontData* pFont = apWidget->GetDefaultFontType();
        return pFont ? pFont->GetLength(apWidget->GetDefaultFontSize(), asText.c_str()) : 0;
    }

    // The next row starts 15 below the widget that sets a row's height.
    float RowStep(iWidget* apReference)
    {
        return apReference->GetSize().y + 15;
    }
} // namespace

// Builds from the outside in: the window, the tab frame, the empty tabs, then their content. The
// order matters because each step is given the widget made before it as parent, and mvWindowSize
// must be set beforehand since the layout is derived from it.
void cKazMainMenu_Options::CreateMainGui()
{
    cWidgetWindow* pWindow = mpGuiSet->CreateWidgetWindow(0, cVector3f(0, 0, 5), mvWindowSize,
                                                          Tr("MainMenu", "Options"));
    pWindow->AddCallback(eGuiMessage_Update, this, Window_OnUpdate_static_gui);
    pWindow->SetStatic(true);
    mpWindow = pWindow;

    // Room under the title and for the tip line and the buttons under the tabs.
    cWidgetTabFrame* pFrame = mpGuiSet->CreateWidgetTabFrame(
        cVector3f(30, 45, 1), cVector2f(mvWindowSize.x - 60, mvWindowSize.y - 30 - 30 - 25 - 20),
        L"", pWindow);
    // In a window of 800 by 600 the frame is 740 by 495 and ends at y = 540, 25 above the tip line
    // at 565. Tabs with more rows than fit there can scroll down, but not sideways.
    pFrame->SetHorizontalScrollEnabled(false);
    pFrame->SetVerticalScrollEnabled(true);
    // One entry for each tab, in the order of the eKazOptionTab values, because the loop below
    // uses the same number for the text and for mvTabs. A new tab needs its text at the matching
    // place.
    const char* const vTabEntries[] = {"OptionsGame", "OptionsGraphics", "OptionsInput",
                                       "OptionsSound"};
    for (int t = 0; t < eKazOptionTab_LastEnum; ++t)
        mvTabs[t] = pFrame->AddTab(Tr("MainMenu", vTabEntries[t]));

    // The casts are unchecked; they hold because mvTabs was filled from AddTab just above.
    AddGameOptions(static_cast<cWidgetTab*>(mvTabs[eKazOptionTab_Game]));
    AddGraphicsOptions(static_cast<cWidgetTab*>(mvTabs[eKazOptionTab_Graphics]));
    AddInputOptions(static_cast<cWidgetTab*>(mvTabs[eKazOptionTab_Input]));
    AddSoundOptions(static_cast<cWidgetTab*>(mvTabs[eKazOptionTab_Sound]));

    // Two rows of tip on a dark band; a longer tip scrolls inside it.
    mpTipLabel = mpGuiSet->CreateWidgetLabel(cVector3f(40, mvWindowSize.y - 35, 1),
                                             cVector2f(400, 30), L"", pWindow);
    mpTipLabel->SetDefaultFontColor(cColor(1, 1));
    mpTipLabel->SetWordWrap(true);
    mpTipLabel->SetClipsGraphics(true);
    mpTipLabel->SetScrollSpeed(4);
    mpTipLabel->SetDrawBackground(true);
    mpTipLabel->SetBackgroundColor(cColor(0, 0, 0, 0.5f));

    // Room for two buttons of 80, the 3 between them and 5 at the edge. In a window 800 wide OK
    // runs from 632 to 712 and Cancel from 715 to 795.
    const float fButtonX = mvWindowSize.x - 160 - 3 - 5;
    // Equal to the window's height less 35, so the buttons stand level with the tip line and, at
    // 30 high, end 5 above the bottom.
    const float fButtonY = mvWindowSize.y - 25 - 10;
    cWidgetButton* pOK = mpGuiSet->CreateWidgetButton(
        cVector3f(fButtonX, fButtonY, 1), cVector2f(80, 30), Tr("MainMenu", "OK"), pWindow);
    pOK->AddCallback(eGuiMessage_ButtonPressed, this, PressOK_static_gui);
    mpOKButton = pOK;
    cWidgetButton* pCancel =
        mpGuiSet->CreateWidgetButton(cVector3f(fButtonX + 83, fButtonY, 1), cVector2f(80, 30),
                                     Tr("MainMenu", "Cancel"), pWindow);
    pCancel->AddCallback(eGuiMessage_ButtonPressed, this, PressCancel_static_gui);
    mpCancelButton = pCancel;
}

//------------------------------------------------------------------
// Options and their widgets

cKazOption_ExtData* cKazMainMenu_Options::AddOptionData(bool abNeedsRestart, const tWString& asTip)
{
    // The record is allocated here and kept in mvOptionData. Widgets get the bare pointer as user
    // data, so a record must stay alive for as long as a widget that carries it can still call
    // back.
    cKazOption_ExtData* pData = new cKazOption_ExtData();
    pData->mbNeedsRestart = abNeedsRestart;
    pData->msTip = asTip;
    mvOptionData.push_back(pData);
    return pData;
}

// Connects a widget to the tip line and to the change handler. It is the common part for
// registered options and for inputs that have no entry in gvKazOptions, such as the key
// configuration button. apLabel may be null; apWidget may not.
cKazOption_ExtData* cKazMainMenu_Options::SetUpInput(cWidgetLabel* apLabel, iWidget* apWidget,
                                                     bool abNeedsRestart, const tWString& asTip)
{
    cKazOption_ExtData* pData = AddOptionData(abNeedsRestart, asTip);
    // The caption shows the same tip as its widget.
    if (apLabel)
    {
        // Caption and widget share one record, so a change to its tip shows on both.
        apLabel->SetUserData(pData);
        apLabel->AddCallback(eGuiMessage_MouseMove, this, Option_OnMouseOver_static_gui);
    }
    apWidget->SetUserData(pData);
    apWidget->AddCallback(eGuiMessage_MouseMove, this, Option_OnMouseOver_static_gui);
    // The message that reports a change differs by widget type, but all four lead to the same
    // handler. A type not listed here, such as the gamma picture, gets its hover tip and no change
    // callback; a new kind of input needs its own case.
    switch (apWidget->GetType())
    {
    case eWidgetType_Button:
        apWidget->AddCallback(eGuiMessage_ButtonPressed, this, Option_OnChangeValue_static_gui);
        break;
    case eWidgetType_Slider:
        apWidget->AddCallback(eGuiMessage_SliderMove, this, Option_OnChangeValue_static_gui);
        break;
    case eWidgetType_CheckBox:
        apWidget->AddCallback(eGuiMessage_CheckChange, this, Option_OnChangeValue_static_gui);
        break;
    case eWidgetType_ComboBox:
        apWidget->AddCallback(eGuiMessage_SelectionChange, this, Option_OnChangeValue_static_gui);
        break;
    default:
        break;
    }
    return pData;
}

// The name is turned into an index once, and that index serves both gvKazOptions and
// mvOptionWidgets. asVar has to name an entry of that table, and a second widget for the same
// option would take the first one's place.
void cKazMainMenu_Options::SetUpOption(const char* asVar, cWidgetLabel* apLabel, iWidget* apWidget,
                                       const tWString& asTip)
{
    const int lOption = OptionIndex(asVar);
    SetUpInput(apLabel, apWidget, gvKazOptions[lOption].mbNeedsRestart, asTip);
    mvOptionWidgets[lOption] = apWidget;
}

// The size is left open with -1, and callers read GetSize right after the call to place what
// stands beside or below the caption.
cWidgetLabel* cKazMainMenu_Options::AddCaption(const cVector3f& avPos, const tWString& asText,
                                               iWidget* apParent)
{
    return mpGuiSet->CreateWidgetLabel(avPos, cVector2f(-1, -1), asText, apParent);
}

// A check box carries its own text, so no caption is passed on. The widget is returned because
// callers place the next one by its size.
iWidget* cKazMainMenu_Options::AddCheckBox(const char* asVar, const cVector3f& avPos,
                                           const tWString& asText, const tWString& asTip,
                                           iWidget* apParent)
{
    cWidgetCheckBox* pCheck =
        mpGuiSet->CreateWidgetCheckBox(avPos, cVector2f(0, 0), asText, apParent);
    SetUpOption(asVar, nullptr, pCheck, asTip);
    return pCheck;
}

// The box comes back registered but without items. Its rows are added afterwards, either by the
// caller or by a function that finds it through its option name.
cWidgetComboBox* cKazMainMenu_Options::AddComboBox(const char* asVar, cWidgetLabel* apCaption,
                                                   const cVector3f& avPos, const cVector2f& avSize,
                                                   const tWString& asTip, iWidget* apParent)
{
    cWidgetComboBox* pCombo = mpGuiSet->CreateWidgetComboBox(avPos, avSize, L"", apParent);
    SetUpOption(asVar, apCaption, pCombo, asTip);
    return pCombo;
}

// The slider counts whole steps from 0, not the option's own values; the definition's minimum,
// maximum and step determine how many steps there are.
cWidgetSlider* cKazMainMenu_Options::AddSlider(const char* asVar, cWidgetLabel* apCaption,
                                               const cVector3f& avPos, float afWidth,
                                               const tWString& asTip, iWidget* apParent)
{
    const int lOption = OptionIndex(asVar);
    const cKazOptionDef& def = gvKazOptions[lOption];
    cWidgetSlider* pSlider = mpGuiSet->CreateWidgetSlider(
        eWidgetSliderOrientation_Horizontal, avPos, cVector2f(afWidth, 20), 0, apParent);
    const int lSteps = KazOptionSliderSteps(def.mfMin, def.mfMax, def.mfStep);
    pSlider->SetMaxValue(lSteps);
    // A quarter of the steps, rounded to the nearest whole number: 20 steps give 5, and 10 steps
    // give 2.5, which becomes 3.
    pSlider->SetBarValueSize((int)std::floor(lSteps * 0.25f + 0.5f));
    // The preview acts before the change is counted.
    pSlider->AddCallback(eGuiMessage_SliderMove, this, Slider_OnMove_static_gui);
    SetUpOption(asVar, apCaption, pSlider, asTip);

    // A child of the slider, so it moves with it. Centred text at half the width, 50 for a slider
    // 100 wide, stays in the middle however many digits it has. It starts out empty.
    cWidgetLabel* pValue = mpGuiSet->CreateWidgetLabel(cVector3f(afWidth * 0.5f, 2, 1),
                                                       cVector2f(-1, -1), L"", pSlider);
    pValue->SetTextAlign(eFontAlign_Center);
    // Filed under the option's index, the same one that mvOptionWidgets uses for the slider.
    mvValueLabels[lOption] = pValue;
    return pSlider;
}

// Children of a tab are placed from the corner of its page, so the page's own offset is taken off
// to make avPos count from the tab. With a page at (5, 20), the position (15, 31) becomes (10,
// 11). Depth passes through unchanged.
cVector3f cKazMainMenu_Options::InTab(cWidgetTab* apTab, const cVector3f& avPos)
{
    const cVector3f& vPage = apTab->GetPage()->GetLocalPosition();
    return cVector3f(avPos.x - vPage.x, avPos.y - vPage.y, avPos.z);
}

// Rows and mvLanguageFiles are emptied and filled together, so row i belongs to file i. Anything
// that adds, drops or sorts rows has to do the same to the file list.
void cKazMainMenu_Options::PopulateLanguageList()
{
    cWidgetComboBox* pCombo = static_cast<cWidgetComboBox*>(GetOptionWidget("Language"));
    pCombo->ClearItems();
    mvLanguageFiles.clear();
    tWStringList lstFiles;
    cPlatform::FindFilesInDir(lstFiles, cString::To16Char(gpBase->mpSettings->msGameLanguageFolder),
                              L"*.lang");
    for (const tWString& sFile : lstFiles)
    {
        // The translation key is the file name without its extension, in lower case:
        // "English.lang" gives "english". The list keeps the name as it was found, because a file
        // cannot be opened by its key where case matters.
        const tString sKey =
            cString::ToLowerCase(cString::To8Char(sFile.substr(0, sFile.rfind('.'))));
        pCombo->AddItem(gpBase->mpEngine->GetResources()->Translate("Languages", sKey));
        mvLanguageFiles.push_back(sFile);
    }
}

// Rows carry the device itself as user data. That is the link to rely on, since the list can hold
// one row more than mvSoundDevices.
void cKazMainMenu_Options::PopulateSoundDevices()
{
    cWidgetComboBox* pCombo = static_cast<cWidgetComboBox*>(GetOptionWidget("SoundDeviceID"));
    iSoundDeviceIdentifier* pCurrent =
        gpBase->mpEngine->GetSound()->GetLowLevel()->GetCurrentSoundDevice();
    pCombo->ClearItems();
    mvSoundDevices = iLowLevelSound::GetFilteredSoundDevices();
    bool bCurrentListed = false;
    for (iSoundDeviceIdentifier* pDevice : mvSoundDevices)
    {
        pCombo->AddItem(pDevice->GetName())->SetUserData(pDevice);
        // Devices are compared by pointer, not by name, so two devices with equal names are still
        // told apart.
        bCurrentListed = bCurrentListed || pDevice == pCurrent;
    }
    // A device in use that the filter left out still gets a row, at the end. With A and B listed
    // and C in use, the third row reads "(Unsupported) C"; if the filter returned nothing, the
    // sole row reads just "C". With no current device nothing is added.
    if (pCurrent && !bCurrentListed)
        pCombo->AddItem((mvSoundDevices.empty() ? "" : "(Unsupported) ") + pCurrent->GetName())
            ->SetUserData(pCurrent);
}

//------------------------------------------------------------------
// Tabs

void cKazMainMenu_Options::AddGameOptions(cWidgetTab* apTab)
{
    // vPos is the top left corner of the current row and moves down after a row is done; widgets
    // to the right take their x from the width of the one before them.
    cVector3f vPos = InTab(apTab, cVector3f(15, 31, 0.1f));

    // Boxes beside their captions stand 2 higher, so their text lines up with the caption's.
    cWidgetLabel* pLanguage = AddCaption(vPos, Tr("OptionsMenu", "Language"), apTab);
    cWidgetComboBox* pLanguageBox = AddComboBox(
        "Language", pLanguage, cVector3f(vPos.x + pLanguage->GetSize().x + 5, vPos.y - 2, 0.1f),
        cVector2f(150, 25), Tr("OptionsMenu", "LanguageTip"), apTab);
    // Comes after the general change handler that AddComboBox has already attached, so the
    // selection is first counted as a change like that of any other option.
    pLanguageBox->AddCallback(eGuiMessage_SelectionChange, this, ChangeLanguage_static_gui);
    vPos.y += RowStep(pLanguageBox);

    // Two boxes share this row. The second starts 15 past the first one's right edge, so a longer
    // translation pushes it along, and y advances once for both.
    iWidget* pSubtitles = AddCheckBox("ShowSubtitles", vPos, Tr("OptionsMenu", "ShowSubtitles"),
                                      Tr("OptionsMenu", "ShowSubtitlesTip"), apTab);
    AddCheckBox("ShowEffectSubtitles",
                cVector3f(vPos.x + pSubtitles->GetSize().x + 15, vPos.y, vPos.z),
                Tr("OptionsMenu", "ShowEffectSubtitles"),
                Tr("OptionsMenu", "ShowEffectSubtitlesTip"), apTab);
    vPos.y += RowStep(pSubtitles);

    // The box is built at the current vPos, and its height is added afterwards, so one statement
    // both fills the row and moves past it.
    vPos.y += RowStep(AddCheckBox("ShowHints", vPos, Tr("OptionsMenu", "ShowHints"),
                                  Tr("OptionsMenu", "ShowHintsTip"), apTab));
    vPos.y += RowStep(AddCheckBox("ShowDeathHints", vPos, Tr("OptionsMenu", "ShowDeathHints"),
                                  Tr("OptionsMenu", "ShowDeathHintsTip"), apTab));
    vPos.y += RowStep(AddCheckBox("ShowCrosshair", vPos, Tr("OptionsMenu", "ShowCrosshair"),
                                  Tr("OptionsMenu", "ShowCrosshairTip"), apTab));

    cWidgetLabel* pFocus = AddCaption(vPos, Tr("OptionsMenu", "FocusIconStyle"), apTab);
    cWidgetComboBox* pFocusBox = AddComboBox(
        "FocusIconStyle", pFocus, cVector3f(vPos.x + pFocus->GetSize().x + 5, vPos.y - 2, 0.1f),
        cVector2f(150, 25), Tr("OptionsMenu", "FocusIconStyleTip"), apTab);
    pFocusBox->AddItem(Tr("OptionsMenu", "FocusIconStyleDefault"));
    pFocusBox->AddItem(Tr("OptionsMenu", "FocusIconStyleSimple"));
    vPos.y += RowStep(pFocus);

    // Without the commentary option no widget is registered under this name, which code that goes
    // through mvOptionWidgets has to allow for. As the last row it can be absent without leaving a
    // gap.
    if (mbShowCommentaryOption)
        AddCheckBox("ShowCommentary", vPos, Tr("OptionsMenu", "Commentary"),
                    Tr("OptionsMenu", "CommentaryTip"), apTab);

    // Looks the box up by its option name, so it cannot run before the Language box is registered.
    PopulateLanguageList();
}

void cKazMainMenu_Options::AddInputOptions(cWidgetTab* apTab)
{
    cVector3f vPos = InTab(apTab, cVector3f(15, 31, 0.1f));
    vPos.y += RowStep(AddCheckBox("InvertMouse", vPos, Tr("OptionsMenu", "InvertMouse"),
                                  Tr("OptionsMenu", "InvertMouseTip"), apTab));
    vPos.y += RowStep(AddCheckBox("SmoothMouse", vPos, Tr("OptionsMenu", "SmoothMouse"),
                                  Tr("OptionsMenu", "SmoothMouseTip"), apTab));

    // The slider hangs under its caption, so a longer caption does not move it sideways.
    cWidgetLabel* pSensitivity = AddCaption(vPos, Tr("OptionsMenu", "MouseSensitivity"), apTab);
    cWidgetSlider* pSlider =
        AddSlider("MouseSensitivity", pSensitivity, cVector3f(0, pSensitivity->GetSize().y + 5, 0),
                  100, Tr("OptionsMenu", "MouseSensitivityTip"), pSensitivity);
    // The slider's position is relative to its caption, so it already includes the caption's
    // height. A caption 18 high puts the slider at 23, and with its height of 20 the row advances
    // by 23 + 20 + 15 = 58.
    vPos.y += pSlider->GetLocalPosition().y + pSlider->GetSize().y + 15;

    cWidgetButton* pKeys = mpGuiSet->CreateWidgetButton(
        vPos, cVector2f(0, 25), Tr("OptionsMenu", "KeyConfigButton"), apTab);
    // Created with no width because measuring needs the button's own font. A text 110 long makes
    // it 130 wide; the height stays as given.
    pKeys->SetSize(cVector2f(TextWidth(pKeys, pKeys->GetText()) + 20, pKeys->GetSize().y));
    // The button stands for no single option, so it gets a tip and a change callback but no place
    // in mvOptionWidgets.
    SetUpInput(nullptr, pKeys, false, Tr("OptionsMenu", "KeyConfigButtonTip"));
    // Counted as a change before the window gives way to the key configuration.
    pKeys->AddCallback(eGuiMessage_ButtonPressed, this, PressKeyConfig_static_gui);
    mpKeyConfigButton = pKeys;
}

void cKazMainMenu_Options::AddSoundOptions(cWidgetTab* apTab)
{
    cVector3f vPos = InTab(apTab, cVector3f(15, 31, 0.1f));

    // Here caption and box are both children of the tab, so the box takes its full position in the
    // tab, unlike the sensitivity slider, which hangs under its caption.
    cWidgetLabel* pDevice = AddCaption(vPos, Tr("OptionsMenu", "SoundDevice"), apTab);
    cWidgetComboBox* pDeviceBox = AddComboBox(
        "SoundDeviceID", pDevice, cVector3f(vPos.x, vPos.y + pDevice->GetSize().y + 5, 0.1f),
        cVector2f(400, 25), Tr("OptionsMenu", "SoundDeviceTip"), apTab);
    // The next row starts under the box, not a box's height below its caption.
    vPos.y = pDeviceBox->GetLocalPosition().y + pDeviceBox->GetSize().y + 15;

    cWidgetLabel* pVolume = AddCaption(vPos, Tr("OptionsMenu", "Volume"), apTab);
    AddSlider("SoundVolume", pVolume, cVector3f(vPos.x, vPos.y + pVolume->GetSize().y + 5, 0.1f),
              100, Tr("OptionsMenu", "VolumeTip"), apTab);

    // Finds the SoundDeviceID box by name, so it has to follow the box's registration above.
    PopulateSoundDevices();
}
