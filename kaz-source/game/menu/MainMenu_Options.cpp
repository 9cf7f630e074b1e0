/*
 * Moves option values between the settings, a snapshot of them and the widgets of the options
 * window. The catalogue gvKazOptions drives it: an option's index there is also its index in
 * mvOptionWidgets and mvValueLabels, and a null widget marks an option not offered. Opening the
 * window fills the widgets from mInitialValues, OK writes them through the catalogue's apply
 * functions and saves, and Cancel applies the snapshot's slider values. While the widgets are
 * being filled, mbSettingInputValues keeps the change handlers quiet.
 */
#include "menu/MainMenu_Options.h"

#include <cmath>

#include "core/ConfigHandler.h"
#include "core/KazBase.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "gui/GuiSet.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetItem.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "menu/MainMenu.h"
#include "resources/ConfigFile.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "sound/Sound.h"
#include "sound/SoundDeviceIdentifier.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

using namespace vyr;

// Holds the values under their option names, plus the flag "InitialValuesSet", which tells whether
// the snapshot still counts.
cResourceVarsObject cKazMainMenu_Options::mInitialValues;

namespace
{
    tWString Tr(const char* asCat, const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }

    // Value and bounds are scaled alike, so the text is formed in the label's own units: with a
    // scale of 100, a value of 0.5 between 0 and 1 is passed on as 50 between 0 and 100.
    tWString SliderLabelText(const cKazOptionDef& aDef, float afValue)
    {
        const float s = aDef.mfLabelScale;
        return KazOptionValueText(afValue * s, aDef.mfMin * s, aDef.mfMax * s);
    }
} // namespace

cKazMainMenu_Options::cKazMainMenu_Options(cGuiSet* apSet, cGuiSkin* apSkin)
    : iKazMainMenuWindow(apSet, apSkin), mvWindowSize(620, 460),
      mbShowCommentaryOption(
          gpBase->mpSettings->mpMenuConfig->GetBool("Options", "ShowCommentary", false)),
      mvTabs(eKazOptionTab_LastEnum, nullptr), mpTipLabel(nullptr), mpOKButton(nullptr),
      mpCancelButton(nullptr), mpKeyConfigButton(nullptr), mpGfxToggleButton(nullptr),
      mpBasicPane(nullptr), mpAdvancedPane(nullptr), mpAdvancedFrame(nullptr),
      mpGammaImage(nullptr), mbTipFadeIn(false), mbTipTextChanged(true), mbTipHidden(false),
      mpCurrentTipWidget(nullptr), mbSettingInputValues(false), mbReturnFromKeyConfig(false)
{
}

cKazMainMenu_Options::~cKazMainMenu_Options()
{
    ClearOptionData();
}

// The window owns these records, while the widgets only carry plain pointers to them as user data.
// No handler may run for such a widget after this.
void cKazMainMenu_Options::ClearOptionData()
{
    for (cKazOption_ExtData* pData : mvOptionData)
        delete pData;
    mvOptionData.clear();
}

void cKazMainMenu_Options::CreateGui()
{
    // The widgets of the last build are gone with the set's; so are the records they carried.
    ClearOptionData();
    int lCount = 0;
    // The catalogue ends at the entry whose msVar is null; each loop over it relies on that.
    while (gvKazOptions[lCount].msVar)
        ++lCount;
    mvTabs.assign(eKazOptionTab_LastEnum, nullptr);
    mvOptionWidgets.assign(lCount, nullptr);
    mvValueLabels.assign(lCount, nullptr);
    // Would otherwise point to a widget of the previous build, which Window_OnUpdate would read
    // for its tip.
    mpCurrentTipWidget = nullptr;
    mbTipFadeIn = false;
    mbTipTextChanged = true;
    mbTipHidden = false;
    CreateMainGui();
}

// Compares the characters, not the pointers, so any string with the same text finds the option.
int cKazMainMenu_Options::OptionIndex(const char* asVar) const
{
    for (int i = 0; gvKazOptions[i].msVar; ++i)
        if (tString(gvKazOptions[i].msVar) == asVar)
            return i;
    return -1;
}

iWidget* cKazMainMenu_Options::GetOptionWidget(const char* asVar) const
{
    const int i = OptionIndex(asVar);
    // Before the first CreateGui the vectors are empty, and the size check turns that into null.
    return i >= 0 && i < (int)mvOptionWidgets.size() ? mvOptionWidgets[i] : nullptr;
}

cWidgetLabel* cKazMainMenu_Options::GetValueLabel(const char* asVar) const
{
    const int i = OptionIndex(asVar);
    return i >= 0 && i < (int)mvValueLabels.size() ? mvValueLabels[i] : nullptr;
}

//------------------------------------------------------------------
// Values

void cKazMainMenu_Options::OnSetActive(bool abX)
{
    if (!abX)
        return;
    // Coming back from the key window keeps the widgets as they were, so choices not yet confirmed
    // survive the detour. The flag is used up at once, and the next opening fills the widgets
    // again.
    if (mbReturnFromKeyConfig)
    {
        mbReturnFromKeyConfig = false;
        return;
    }
    // The snapshot is taken at the first opening and at the first one after OK, since ApplyChanges
    // clears the flag. After Cancel the flag is still set and the earlier snapshot serves again.
    if (!mInitialValues.GetVarBool("InitialValuesSet", false))
        DumpInitialValues(mInitialValues);
    SetInputValues(mInitialValues);
    mInitialValues.AddVarBool("InitialValuesSet", true);
}

// The type stored here has to match the getter SetInputValues uses for the same option: text for
// the language file, an integer for the sound device, a float for the rest.
void cKazMainMenu_Options::DumpInitialValues(cResourceVarsObject& aValues)
{
    for (int i = 0; gvKazOptions[i].msVar; ++i)
    {
        const cKazOptionDef& def = gvKazOptions[i];
        if (def.mpReadText)
            aValues.AddVarString(def.msVar, def.mpReadText());
        else if (def.mValue == eKazOptionValue_SoundDevice)
            aValues.AddVarInt(def.msVar, (int)std::floor(def.mpRead() + 0.5f));
        else
            aValues.AddVarFloat(def.msVar, def.mpRead());
    }
}

int cKazMainMenu_Options::LanguageIndex(const tString& asFile) const
{
    // Names are compared as they stand: another case names another file.
    for (size_t i = 0; i < mvLanguageFiles.size(); ++i)
        if (cString::To8Char(mvLanguageFiles[i]) == asFile)
            return (int)i;
    return -1;
}

// The result is used as an item index by SetWidgetValue, so mvSoundDevices must keep the order of
// the combo box's items.
int cKazMainMenu_Options::SoundDeviceIndex(int alID) const
{
    for (size_t i = 0; i < mvSoundDevices.size(); ++i)
        if (mvSoundDevices[i]->GetID() == alID)
            return (int)i;
    return -1;
}

// The widget must exist, so callers skip null entries first. The casts trust the catalogue's kind
// to match the widget that was built for the option.
float cKazMainMenu_Options::WidgetValue(int alOption) const
{
    const cKazOptionDef& def = gvKazOptions[alOption];
    iWidget* pWidget = mvOptionWidgets[alOption];
    switch (def.mKind)
    {
    case eKazOptionKind_Check:
        return static_cast<cWidgetCheckBox*>(pWidget)->IsChecked() ? 1.0f : 0.0f;
    case eKazOptionKind_Combo:
    {
        const cWidgetComboBox* pCombo = static_cast<cWidgetComboBox*>(pWidget);
        const int lItem = pCombo->GetSelectedItem();
        if (lItem < 0)
            return -1;
        switch (def.mValue)
        {
        case eKazOptionValue_Reversed:
            // The list shows the highest stored value first: of four items, item 0 gives 3 and
            // item 3 gives 0. SetWidgetValue uses the same formula for the way back.
            return (float)(pCombo->GetItemNum() - 1 - lItem);
        case eKazOptionValue_SoundDevice:
        {
            const cWidgetItem* pItem = pCombo->GetItem(lItem);
            iSoundDeviceIdentifier* pDevice =
                pItem ? static_cast<iSoundDeviceIdentifier*>(pItem->GetUserData()) : nullptr;
            // The identifier comes from the item's own device, not from its row. An item without a
            // device gives -1, which ApplyChanges takes as no choice.
            return pDevice ? (float)pDevice->GetID() : -1;
        }
        default:
            return (float)lItem;
        }
    }
    case eKazOptionKind_Slider:
    {
        // SetWidgetValue derives the step count from the same bounds and step; the two must agree,
        // or a stored value would come back as another one.
        const int lSteps = KazOptionSliderSteps(def.mfMin, def.mfMax, def.mfStep);
        return KazOptionSliderValue(static_cast<cWidgetSlider*>(pWidget)->GetValue(), def.mfMin,
                                    def.mfMax, lSteps);
    }
    }
    return 0;
}

void cKazMainMenu_Options::SetWidgetValue(int alOption, float afValue)
{
    const cKazOptionDef& def = gvKazOptions[alOption];
    iWidget* pWidget = mvOptionWidgets[alOption];
    switch (def.mKind)
    {
    case eKazOptionKind_Check:
        static_cast<cWidgetCheckBox*>(pWidget)->SetChecked(afValue > 0.5f, false);
        break;
    case eKazOptionKind_Combo:
    {
        cWidgetComboBox* pCombo = static_cast<cWidgetComboBox*>(pWidget);
        // Stored values are floats, so 1.9999 has to be rounded to item 2, not cut to 1.
        int lItem = (int)std::floor(afValue + 0.5f);
        if (def.mValue == eKazOptionValue_Reversed)
            lItem = pCombo->GetItemNum() - 1 - lItem;
        // Tested after the reversal, so it means the last item as listed. With four items, both -1
        // and 7 become 3.
        if (def.mFallback == eKazOptionFallback_Last &&
            (lItem < 0 || lItem >= pCombo->GetItemNum()))
            lItem = pCombo->GetItemNum() - 1;
        // -1 leaves the box without a choice; an index past the items keeps the last choice.
        pCombo->SetSelectedItem(lItem, true, false);
        // Only steps in when the box has no selection at all; a choice already held is not
        // replaced.
        if (def.mFallback == eKazOptionFallback_First && pCombo->GetSelectedItem() < 0)
            pCombo->SetSelectedItem(0, true, false);
        break;
    }
    case eKazOptionKind_Slider:
    {
        const int lSteps = KazOptionSliderSteps(def.mfMin, def.mfMax, def.mfStep);
        static_cast<cWidgetSlider*>(pWidget)->SetValue(
            KazOptionSliderPos(afValue, def.mfMin, def.mfMax, lSteps), false);
        // Written here because Slider_OnMove does nothing while the widgets are being filled. The
        // label shows the value passed in, not one read back from the slider.
        if (mvValueLabels[alOption])
            mvValueLabels[alOption]->SetText(SliderLabelText(def, afValue));
        break;
    }
    }
}

// The old items go first, or each opening would add the list once more. The selection has to be
// set again afterwards, which SetInputValues does in its second loop.
void cKazMainMenu_Options::FillFoundItems(cWidgetComboBox* apCombo, const cKazOptionDef& aDef)
{
    apCombo->ClearItems();
    std::vector<tWString> vFound;
    aDef.mpItems(vFound);
    for (const tWString& sItem : vFound)
        apCombo->AddItem(sItem);
}

void cKazMainMenu_Options::SetInputValues(cResourceVarsObject& aValues)
{
    // Filling is not a change by the player: with this flag set, no restart is noted, no preview
    // is applied and no step sound plays.
    mbSettingInputValues = true;
    // The screen sizes may differ from the last opening (a custom size goes once another is
    // applied); the fixed lists are listed anew too.
    for (int i = 0; gvKazOptions[i].msVar; ++i)
        if (mvOptionWidgets[i] && gvKazOptions[i].mpItems)
            FillFoundItems(static_cast<cWidgetComboBox*>(mvOptionWidgets[i]), gvKazOptions[i]);
    for (int i = 0; gvKazOptions[i].msVar; ++i)
    {
        const cKazOptionDef& def = gvKazOptions[i];
        if (mvOptionWidgets[i] == nullptr)
            continue;
        switch (def.mValue)
        {
        case eKazOptionValue_LanguageFile:
            // The snapshot holds a file name, while the box needs a row. A name not in the list
            // gives -1, and the option's fallback then decides.
            SetWidgetValue(i, (float)LanguageIndex(aValues.GetVarString(
                                  def.msVar, gpBase->mpSettings->msDefaultGameLanguage)));
            break;
        case eKazOptionValue_SoundDevice:
            SetWidgetValue(i, (float)SoundDeviceIndex(aValues.GetVarInt(def.msVar, 0)));
            break;
        default:
            SetWidgetValue(i, aValues.GetVarFloat(def.msVar, 0));
            break;
        }
    }
    mbSettingInputValues = false;
}

void cKazMainMenu_Options::ApplyChanges()
{
    // Makes the next opening take a new snapshot, so that it shows what was applied here.
    mInitialValues.AddVarBool("InitialValuesSet", false);
    for (int i = 0; gvKazOptions[i].msVar; ++i)
    {
        // An option not offered, or a combo box without a selection, leaves its setting alone.
        if (mvOptionWidgets[i] == nullptr)
            continue;
        const cKazOptionDef& def = gvKazOptions[i];
        // Only combo boxes use a negative value for no choice; a slider's range may itself go
        // below zero, so the test is limited to them.
        if (def.mKind == eKazOptionKind_Combo && WidgetValue(i) < 0)
            continue;
        if (def.mValue == eKazOptionValue_LanguageFile)
        {
            const int lItem = (int)WidgetValue(i);
            // The row is an index into mvLanguageFiles, and the file name is applied, not the
            // caption shown in the box.
            if (lItem < (int)mvLanguageFiles.size())
                def.mpApplyText(cString::To8Char(mvLanguageFiles[lItem]));
            continue;
        }
        def.mpApply(WidgetValue(i));
    }
}

//------------------------------------------------------------------
// Handlers

bool cKazMainMenu_Options::Option_OnMouseOver(iWidget* apWidget, const cGuiMessageData&)
{
    // Widgets without a record have no tip, so the one shown before stays.
    if (!apWidget->GetMouseIsOver() || apWidget->GetUserData() == nullptr)
        return true;
    if (apWidget == mpCurrentTipWidget)
        mbTipFadeIn = true;
    else
    {
        // The first message from another widget only has the text exchanged; the fade-in starts
        // with that widget's next message.
        mpCurrentTipWidget = apWidget;
        mbTipTextChanged = true;
    }
    return true;
}

bool cKazMainMenu_Options::Option_OnChangeValue(iWidget* apWidget, const cGuiMessageData&)
{
    if (mbSettingInputValues)
        return true;
    cKazOption_ExtData* pData = static_cast<cKazOption_ExtData*>(apWidget->GetUserData());
    // Every later change of such an option clears mbRestartWarningShown again, even if a warning
    // was shown for an earlier one.
    if (pData && pData->mbNeedsRestart && gpBase->mpConfigHandler)
    {
        gpBase->mpConfigHandler->mbRestartIsNeeded = true;
        gpBase->mpConfigHandler->mbRestartWarningShown = false;
    }
    return true;
}

bool cKazMainMenu_Options::ChangeLanguage(iWidget*, const cGuiMessageData&)
{
    return true;
}

bool cKazMainMenu_Options::Slider_OnMove(iWidget* apWidget, const cGuiMessageData&)
{
    if (mbSettingInputValues)
        return true;
    // The message brings only the widget, so the option is found by comparing pointers; a slider
    // that is not in the table does nothing.
    for (int i = 0; gvKazOptions[i].msVar; ++i)
    {
        if (mvOptionWidgets[i] != apWidget)
            continue;
        const cKazOptionDef& def = gvKazOptions[i];
        const float fValue = WidgetValue(i);
        if (mvValueLabels[i])
            mvValueLabels[i]->SetText(SliderLabelText(def, fValue));
        // Previews act at once; Cancel puts the opening values back.
        def.mpApply(fValue);
        // Named without its extension: the sound manager finds the format that was shipped.
        if (def.msStepSound)
            gpBase->mpEngine->GetSound()->GetSoundHandler()->PlayGui(
                def.msStepSound, false, 1, cVector3f(0, 0, 1), eSoundEntryType_Gui);
    }
    return true;
}

// Runs the tip's fade and text. A fade-in from 0 is complete once the mfVal amounts add up to a
// third, since 3 times that is 1. A fade-out from 1 takes 1.25, at 0.8 each. A fully shown tip
// starts to fade at the next update unless another mouse-over message has set mbTipFadeIn again.
bool cKazMainMenu_Options::Window_OnUpdate(iWidget*, const cGuiMessageData& aData)
{
    if (mpGuiSet->PopUpIsActive() || mpTipLabel == nullptr)
        return true;
    cColor col = mpTipLabel->GetDefaultFontColor();
    if (mbTipFadeIn)
    {
        // A tip shown again starts at the top of its text.
        if (mbTipHidden)
        {
            mbTipHidden = false;
            mpTipLabel->SetScrollOffset(0);
        }
        col.a += 3 * aData.mfVal;
        if (col.a >= 1)
        {
            col.a = 1;
            mbTipFadeIn = false;
        }
        mpTipLabel->SetDefaultFontColor(col);
    }
    else if (col.a > 0)
    {
        col.a -= 0.8f * aData.mfVal;
        mpTipLabel->SetDefaultFontColor(col);
    }
    else
    {
        // Reached one update after the alpha has come down to zero or below. A tip brought back
        // before that keeps its scroll position.
        mbTipHidden = true;
    }
    // The flag starts out set while there is no widget yet; in that case it is just cleared and
    // the label keeps its text.
    if (mbTipTextChanged)
    {
        mbTipTextChanged = false;
        cKazOption_ExtData* pData =
            mpCurrentTipWidget ? static_cast<cKazOption_ExtData*>(mpCurrentTipWidget->GetUserData())
                               : nullptr;
        if (pData)
        {
            tWString sText = pData->msTip;
            if (pData->mbNeedsRestart)
                sText += L" (" + Tr("OptionsMenu", "ReqRestart") + L")";
            mpTipLabel->SetText(sText);
        }
    }
    return true;
}

void cKazMainMenu_Options::Close()
{
    gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_LastEnum);
}

bool cKazMainMenu_Options::PressOK(iWidget*, const cGuiMessageData&)
{
    // Applied before saving, so that the saved configuration holds the new values.
    ApplyChanges();
    gpBase->SaveConfig();
    // When the restart warning is shown, the window stays open behind it and MessageBoxCallback
    // closes it; otherwise it closes right away.
    if (!gpBase->mpConfigHandler ||
        !gpBase->mpConfigHandler->ShowRestartWarning(mpGuiSet, this, MessageBoxCallback_static_gui))
        Close();
    return true;
}

bool cKazMainMenu_Options::PressCancel(iWidget*, const cGuiMessageData&)
{
    // Only sliders act while they are moved, so only they need to be put back; check boxes and
    // combo boxes reach the settings through ApplyChanges alone.
    for (int i = 0; gvKazOptions[i].msVar; ++i)
        if (gvKazOptions[i].mKind == eKazOptionKind_Slider)
            gvKazOptions[i].mpApply(mInitialValues.GetVarFloat(gvKazOptions[i].msVar, 0));
    Close();
    return true;
}

void cKazMainMenu_Options::ExitPressed()
{
    if (!mpGuiSet->PopUpIsActive())
        Close();
}

// The answer is not looked at: the values are applied and saved by now, and all that is left is to
// close.
bool cKazMainMenu_Options::MessageBoxCallback(iWidget*, const cGuiMessageData&)
{
    Close();
    return true;
}

bool cKazMainMenu_Options::PressToggleShowGfxOptions(iWidget*, const cGuiMessageData&)
{
    // The advanced pane's visibility is the only record of which pane is showing. Both panes are
    // switched together, in visibility and in being enabled, so that the hidden one takes no
    // input.
    const bool bAdvanced = !mpAdvancedPane->IsVisible();
    mpAdvancedPane->SetVisible(bAdvanced);
    mpAdvancedPane->SetEnabled(bAdvanced);
    mpBasicPane->SetVisible(!bAdvanced);
    mpBasicPane->SetEnabled(!bAdvanced);
    // The button names the pane it leads to, not the one on show.
    mpGfxToggleButton->SetText(Tr("OptionsMenu", bAdvanced ? "BasicOptions" : "AdvancedOptions"));
    return true;
}

bool cKazMainMenu_Options::PressKeyConfig(iWidget*, const cGuiMessageData&)
{
    // Set before the window changes, so that the next OnSetActive(true) finds it and leaves the
    // widgets alone.
    mbReturnFromKeyConfig = true;
    gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_KeyConfig);
    return true;
}
