#include "menu/MainMenu_Options.h"

#include <algorithm>
#include <cmath>

#include "core/ConfigHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/WidgetDummy.h"
#include "gui/WidgetImage.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabFrame.h"
#include "gui/WidgetWindow.h"
#include "menu/MainMenu.h"
#include "resources/ConfigFile.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

using namespace vyr;

cResourceVarsObject cKazMainMenu_Options::mInitialValues;

namespace
{
    const char* const kTabNames[] = {"Game", "Graphics", "Input", "Sound"};

    tWString Tr(const char* asCat, const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }

    tWString SliderLabelText(const cKazOptionDef& aDef, float afValue)
    {
        const float s = aDef.mfLabelScale;
        return KazOptionValueText(afValue * s, aDef.mfMin * s, aDef.mfMax * s);
    }

    int OptionCount()
    {
        int n = 0;
        while (gvKazOptions[n].msVar)
            ++n;
        return n;
    }
} // namespace

cKazMainMenu_Options::cKazMainMenu_Options(cGuiSet* apSet, cGuiSkin* apSkin)
    : iKazMainMenuWindow(apSet, apSkin), mvWindowSize(620, 460), mpTipLabel(nullptr),
      mpOKButton(nullptr), mpKeyConfigButton(nullptr), mbTipFadeIn(false), mbTipTextChanged(true),
      mpCurrentTipWidget(nullptr), mbSettingInputValues(false), mbReturnFromKeyConfig(false)
{
}

cKazMainMenu_Options::~cKazMainMenu_Options()
{
    ClearOptionData();
}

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
    mvTabs.assign(eKazOptionTab_LastEnum, nullptr);
    mvOptionWidgets.assign(OptionCount(), nullptr);
    mvValueLabels.assign(OptionCount(), nullptr);
    mpCurrentTipWidget = nullptr;
    mbTipFadeIn = false;
    mbTipTextChanged = true;

    cWidgetWindow* pWindow = mpGuiSet->CreateWidgetWindow(0, cVector3f(0, 0, 5), mvWindowSize,
                                                          Tr("OptionsMenu", "Options"));
    pWindow->AddCallback(eGuiMessage_Update, this, Window_OnUpdate_static_gui);
    mpWindow = pWindow;

    cWidgetTabFrame* pFrame = mpGuiSet->CreateWidgetTabFrame(
        cVector3f(15, 35, 0.1f), cVector2f(mvWindowSize.x - 30, 330), L"", pWindow, false, false);
    std::vector<float> vRowY(eKazOptionTab_LastEnum, 15);
    for (int t = 0; t < eKazOptionTab_LastEnum; ++t)
        mvTabs[t] = pFrame->AddTab(Tr("OptionsMenu", kTabNames[t]));

    // The graphics tab holds two panes in one place; the advanced one, in two columns, shows
    // on request.
    iWidget* pGfxTab = mvTabs[eKazOptionTab_Graphics];
    mpBasicPane = mpGuiSet->CreateWidgetDummy(cVector3f(0, 0, 0.1f), pGfxTab);
    mpAdvancedPane = mpGuiSet->CreateWidgetDummy(cVector3f(0, 0, 0.1f), pGfxTab);
    mpAdvancedPane->SetVisible(false);
    mpAdvancedPane->SetEnabled(false);
    int lAdvanced = 0;
    const bool bCommentary =
        gpBase->mpSettings->mpMenuConfig->GetBool("Options", "ShowCommentary", false);

    for (int i = 0; gvKazOptions[i].msVar; ++i)
    {
        const cKazOptionDef& def = gvKazOptions[i];
        if (def.msOfferedBy && !(tString(def.msOfferedBy) == "ShowCommentary" && bCommentary))
            continue;
        iWidget* pTab = mvTabs[def.mTab];
        float fX = 20, fCaptionW = 180, fBoxX = 210, fBoxW = 160, fCheckW = 300;
        float fRowY = 0;
        float* pRowY = &vRowY[def.mTab];
        if (def.mTab == eKazOptionTab_Graphics)
            pTab = def.mbAdvanced ? mpAdvancedPane : mpBasicPane;
        if (def.mbAdvanced)
        {
            fX = 20 + 280 * (lAdvanced % 2);
            fRowY = 15 + 28 * (lAdvanced / 2);
            pRowY = &fRowY;
            fCaptionW = 130;
            fBoxX = fX + 135;
            fBoxW = 125;
            fCheckW = 260;
            ++lAdvanced;
        }
        else
        {
            fBoxX = fX + 190;
        }
        float& fY = *pRowY;
        cKazOption_ExtData* pData = new cKazOption_ExtData();
        pData->mbNeedsRestart = def.mbNeedsRestart;
        pData->msTip = Tr("OptionsMenu", def.msTip);
        mvOptionData.push_back(pData);

        iWidget* pWidget = nullptr;
        if (def.mKind == eKazOptionKind_Check)
        {
            cWidgetCheckBox* pCheck =
                mpGuiSet->CreateWidgetCheckBox(cVector3f(fX, fY, 0.1f), cVector2f(fCheckW, 20),
                                               Tr("OptionsMenu", def.msCaption), pTab);
            pCheck->AddCallback(eGuiMessage_CheckChange, this, Option_OnChangeValue_static_gui);
            pWidget = pCheck;
        }
        else
        {
            cWidgetLabel* pCaption =
                mpGuiSet->CreateWidgetLabel(cVector3f(fX, fY, 0.1f), cVector2f(fCaptionW, 20),
                                            Tr("OptionsMenu", def.msCaption), pTab);
            pCaption->SetUserData(pData);
            pCaption->AddCallback(eGuiMessage_MouseMove, this, Option_OnMouseOver_static_gui);
            if (def.mKind == eKazOptionKind_Combo)
            {
                cWidgetComboBox* pCombo = mpGuiSet->CreateWidgetComboBox(
                    cVector3f(fBoxX, fY, 0.2f), cVector2f(fBoxW, 20), L"", pTab);
                FillComboItems(pCombo, def);
                pCombo->AddCallback(eGuiMessage_SelectionChange, this,
                                    Option_OnChangeValue_static_gui);
                pWidget = pCombo;
            }
            else
            {
                cWidgetSlider* pSlider = mpGuiSet->CreateWidgetSlider(
                    eWidgetSliderOrientation_Horizontal, cVector3f(fBoxX, fY, 0.2f),
                    cVector2f(fBoxW, 20), 0, pTab);
                const int lSteps = KazOptionSliderSteps(def.mfMin, def.mfMax, def.mfStep);
                pSlider->SetMaxValue(lSteps);
                pSlider->SetBarValueSize((int)(lSteps * 0.25f + 0.5f));
                pSlider->AddCallback(eGuiMessage_SliderMove, this, Slider_OnMove_static_gui);
                pSlider->AddCallback(eGuiMessage_SliderMove, this, Option_OnChangeValue_static_gui);
                mvValueLabels[i] = mpGuiSet->CreateWidgetLabel(
                    cVector3f(fBoxX + fBoxW + 10, fY, 0.2f), cVector2f(60, 20), L"", pTab);
                pWidget = pSlider;
            }
        }
        pWidget->SetUserData(pData);
        pWidget->AddCallback(eGuiMessage_MouseMove, this, Option_OnMouseOver_static_gui);
        mvOptionWidgets[i] = pWidget;
        fY += 28;
    }

    // The brightness steps under the gamma slider, as wide as it, to set the gamma by.
    if (iWidget* pGamma = GetOptionWidget("Gamma"))
    {
        cWidgetImage* pImage = mpGuiSet->CreateWidgetImage(
            "menu_gamma.tga", pGamma->GetLocalPosition() + cVector3f(0, 28, 0),
            cVector2f(pGamma->GetSize().x, 32), eGuiMaterial_Alpha, false, pGamma->GetParent());
        cKazOption_ExtData* pData = new cKazOption_ExtData();
        pData->mbNeedsRestart = false;
        pData->msTip = Tr("OptionsMenu", "GammaInstructions");
        mvOptionData.push_back(pData);
        pImage->SetUserData(pData);
        pImage->AddCallback(eGuiMessage_MouseMove, this, Option_OnMouseOver_static_gui);
        mpGammaImage = pImage;
    }

    // The pane switch, at the tab's lower right, as wide as the longer of its two texts.
    const tWString sAdvanced = Tr("OptionsMenu", "AdvancedOptions");
    const tWString sBasic = Tr("OptionsMenu", "BasicOptions");
    cWidgetButton* pToggle =
        mpGuiSet->CreateWidgetButton(cVector3f(0, 0, 0), cVector2f(0, 25), sAdvanced, pGfxTab);
    float fToggleW = 0;
    if (iFontData* pFont = pToggle->GetDefaultFontType())
        fToggleW = std::max(pFont->GetLength(pToggle->GetDefaultFontSize(), sAdvanced.c_str()),
                            pFont->GetLength(pToggle->GetDefaultFontSize(), sBasic.c_str()));
    pToggle->SetSize(cVector2f(fToggleW + 10, 25));
    pToggle->SetPosition(
        cVector3f(pGfxTab->GetSize().x - fToggleW - 10 - 10, pGfxTab->GetSize().y - 50, 2));
    pToggle->AddCallback(eGuiMessage_ButtonPressed, this, PressToggleShowGfxOptions_static_gui);
    mpGfxToggleButton = pToggle;

    // The key configuration opens from the input tab.
    cWidgetButton* pKeys = mpGuiSet->CreateWidgetButton(
        cVector3f(20, vRowY[eKazOptionTab_Input] + 10, 0.1f), cVector2f(200, 30),
        Tr("OptionsMenu", "KeyConfig"), mvTabs[eKazOptionTab_Input]);
    pKeys->AddCallback(eGuiMessage_ButtonPressed, this, PressKeyConfig_static_gui);
    cKazOption_ExtData* pKeysData = new cKazOption_ExtData();
    pKeysData->mbNeedsRestart = false;
    pKeysData->msTip = Tr("OptionsMenu", "KeyConfigButtonTip");
    mvOptionData.push_back(pKeysData);
    pKeys->SetUserData(pKeysData);
    pKeys->AddCallback(eGuiMessage_MouseMove, this, Option_OnMouseOver_static_gui);
    mpKeyConfigButton = pKeys;

    mpTipLabel = mpGuiSet->CreateWidgetLabel(cVector3f(15, 375, 0.1f),
                                             cVector2f(mvWindowSize.x - 30, 40), L"", pWindow);
    mpTipLabel->SetWordWrap(true);
    mpTipLabel->SetDefaultFontColor(cColor(1, 0));

    const float fButtonY = mvWindowSize.y - 25 - 10;
    cWidgetButton* pOK =
        mpGuiSet->CreateWidgetButton(cVector3f(mvWindowSize.x - 160 - 3 - 5, fButtonY, 0.1f),
                                     cVector2f(80, 30), Tr("Global", "OK"), pWindow);
    pOK->AddCallback(eGuiMessage_ButtonPressed, this, PressOK_static_gui);
    mpOKButton = pOK;
    cWidgetButton* pCancel =
        mpGuiSet->CreateWidgetButton(cVector3f(mvWindowSize.x - 160 - 3 - 5 + 83, fButtonY, 0.1f),
                                     cVector2f(80, 30), Tr("Global", "Cancel"), pWindow);
    pCancel->AddCallback(eGuiMessage_ButtonPressed, this, PressCancel_static_gui);
}

iWidget* cKazMainMenu_Options::GetOptionWidget(const char* asVar) const
{
    for (int i = 0; gvKazOptions[i].msVar && i < (int)mvOptionWidgets.size(); ++i)
        if (tString(gvKazOptions[i].msVar) == asVar)
            return mvOptionWidgets[i];
    return nullptr;
}

cWidgetLabel* cKazMainMenu_Options::GetValueLabel(const char* asVar) const
{
    for (int i = 0; gvKazOptions[i].msVar && i < (int)mvValueLabels.size(); ++i)
        if (tString(gvKazOptions[i].msVar) == asVar)
            return mvValueLabels[i];
    return nullptr;
}

//------------------------------------------------------------------
// Values

void cKazMainMenu_Options::OnSetActive(bool abX)
{
    if (!abX)
        return;
    if (mbReturnFromKeyConfig)
    {
        mbReturnFromKeyConfig = false;
        return;
    }
    if (!mInitialValues.GetVarBool("InitialValuesSet", false))
        DumpInitialValues(mInitialValues);
    SetInputValues(mInitialValues);
    mInitialValues.AddVarBool("InitialValuesSet", true);
}

void cKazMainMenu_Options::DumpInitialValues(cResourceVarsObject& aValues)
{
    for (int i = 0; gvKazOptions[i].msVar; ++i)
        aValues.AddVarFloat(gvKazOptions[i].msVar, gvKazOptions[i].mpRead());
}

float cKazMainMenu_Options::WidgetValue(int alOption) const
{
    const cKazOptionDef& def = gvKazOptions[alOption];
    iWidget* pWidget = mvOptionWidgets[alOption];
    switch (def.mKind)
    {
    case eKazOptionKind_Check:
        return static_cast<cWidgetCheckBox*>(pWidget)->IsChecked() ? 1.0f : 0.0f;
    case eKazOptionKind_Combo:
        return (float)static_cast<cWidgetComboBox*>(pWidget)->GetSelectedItem();
    case eKazOptionKind_Slider:
    {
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
        // -1 leaves the box without a choice.
        static_cast<cWidgetComboBox*>(pWidget)->SetSelectedItem((int)std::floor(afValue + 0.5f),
                                                                true, false);
        break;
    case eKazOptionKind_Slider:
    {
        const int lSteps = KazOptionSliderSteps(def.mfMin, def.mfMax, def.mfStep);
        static_cast<cWidgetSlider*>(pWidget)->SetValue(
            KazOptionSliderPos(afValue, def.mfMin, def.mfMax, lSteps), false);
        if (mvValueLabels[alOption])
            mvValueLabels[alOption]->SetText(SliderLabelText(def, afValue));
        break;
    }
    }
}

void cKazMainMenu_Options::FillComboItems(cWidgetComboBox* apCombo, const cKazOptionDef& aDef)
{
    apCombo->ClearItems();
    std::vector<tWString> vFound;
    if (aDef.mpItems)
        aDef.mpItems(vFound);
    for (const tWString& sItem : vFound)
        apCombo->AddItem(sItem);
    for (int k = 0; aDef.mvItems && aDef.mvItems[k]; ++k)
    {
        const char* sItem = aDef.mvItems[k];
        // Numbers and sizes read the same in every language.
        if (sItem[0] >= '0' && sItem[0] <= '9')
            apCombo->AddItem(tString(sItem));
        else
            apCombo->AddItem(Tr("OptionsMenu", sItem));
    }
}

void cKazMainMenu_Options::SetInputValues(cResourceVarsObject& aValues)
{
    mbSettingInputValues = true;
    // The lists found at run time are found again: the screen sizes, languages and sound
    // devices may differ from the last opening (a custom size goes once another is applied).
    for (int i = 0; gvKazOptions[i].msVar; ++i)
        if (mvOptionWidgets[i] && gvKazOptions[i].mpItems)
            FillComboItems(static_cast<cWidgetComboBox*>(mvOptionWidgets[i]), gvKazOptions[i]);
    for (int i = 0; gvKazOptions[i].msVar; ++i)
        if (mvOptionWidgets[i])
            SetWidgetValue(i, aValues.GetVarFloat(gvKazOptions[i].msVar, 0));
    mbSettingInputValues = false;
}

void cKazMainMenu_Options::ApplyChanges()
{
    mInitialValues.AddVarBool("InitialValuesSet", false);
    for (int i = 0; gvKazOptions[i].msVar; ++i)
    {
        // An option not offered, or a combo box without a selection, leaves its setting alone.
        if (mvOptionWidgets[i] == nullptr)
            continue;
        if (gvKazOptions[i].mKind == eKazOptionKind_Combo && WidgetValue(i) < 0)
            continue;
        gvKazOptions[i].mpApply(WidgetValue(i));
    }
}

//------------------------------------------------------------------
// Handlers

bool cKazMainMenu_Options::Option_OnMouseOver(iWidget* apWidget, const cGuiMessageData&)
{
    if (!apWidget->GetMouseIsOver() || apWidget->GetUserData() == nullptr)
        return true;
    if (apWidget == mpCurrentTipWidget)
        mbTipFadeIn = true;
    else
    {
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
    if (pData && pData->mbNeedsRestart && gpBase->mpConfigHandler)
    {
        gpBase->mpConfigHandler->mbRestartIsNeeded = true;
        gpBase->mpConfigHandler->mbRestartWarningShown = false;
    }
    return true;
}

bool cKazMainMenu_Options::Slider_OnMove(iWidget* apWidget, const cGuiMessageData&)
{
    if (mbSettingInputValues)
        return true;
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

bool cKazMainMenu_Options::Window_OnUpdate(iWidget*, const cGuiMessageData& aData)
{
    if (mpGuiSet->PopUpIsActive() || mpTipLabel == nullptr)
        return true;
    cColor col = mpTipLabel->GetDefaultFontColor();
    if (mbTipFadeIn)
    {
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
    ApplyChanges();
    gpBase->SaveConfig();
    if (!gpBase->mpConfigHandler ||
        !gpBase->mpConfigHandler->ShowRestartWarning(mpGuiSet, this, MessageBoxCallback_static_gui))
        Close();
    return true;
}

bool cKazMainMenu_Options::PressCancel(iWidget*, const cGuiMessageData&)
{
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

bool cKazMainMenu_Options::MessageBoxCallback(iWidget*, const cGuiMessageData&)
{
    Close();
    return true;
}

bool cKazMainMenu_Options::PressToggleShowGfxOptions(iWidget*, const cGuiMessageData&)
{
    const bool bAdvanced = !mpAdvancedPane->IsVisible();
    mpAdvancedPane->SetVisible(bAdvanced);
    mpAdvancedPane->SetEnabled(bAdvanced);
    mpBasicPane->SetVisible(!bAdvanced);
    mpBasicPane->SetEnabled(!bAdvanced);
    mpGfxToggleButton->SetText(Tr("OptionsMenu", bAdvanced ? "BasicOptions" : "AdvancedOptions"));
    return true;
}

bool cKazMainMenu_Options::PressKeyConfig(iWidget*, const cGuiMessageData&)
{
    mbReturnFromKeyConfig = true;
    gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_KeyConfig);
    return true;
}
