#pragma once
// The options window: four tabs built from the option catalogue, live previews of gamma,
// sensitivity and volume, a tip line, and OK (apply, save, warn once when a restart is
// needed) or Cancel (previews restored).
#include <vector>

#include "gui/GuiTypes.h"
#include "menu/MainMenuWindow.h"
#include "menu/OptionCatalogue.h"

namespace vyr
{
    class cResourceVarsObject;
    class cWidgetComboBox;
    class cWidgetLabel;
} // namespace vyr

class cKazMainMenu_Options : public iKazMainMenuWindow
{
public:
    cKazMainMenu_Options(vyr::cGuiSet* apSet, vyr::cGuiSkin* apSkin);
    ~cKazMainMenu_Options() override;

    void CreateGui() override;
    void ExitPressed() override;

    void DumpInitialValues(vyr::cResourceVarsObject& aValues);
    void SetInputValues(vyr::cResourceVarsObject& aValues);
    void ApplyChanges();

    // The widget of the catalogue's option (null for an unknown name).
    vyr::iWidget* GetOptionWidget(const char* asVar) const;
    // The value label beside a slider option (null for other options).
    vyr::cWidgetLabel* GetValueLabel(const char* asVar) const;
    vyr::iWidget* GetTab(eKazOptionTab aTab) const { return mvTabs[aTab]; }
    vyr::iWidget* GetOKButton() const { return mpOKButton; }
    vyr::iWidget* GetKeyConfigButton() const { return mpKeyConfigButton; }
    vyr::iWidget* GetGfxToggleButton() const { return mpGfxToggleButton; }
    vyr::iWidget* GetBasicPane() const { return mpBasicPane; }
    vyr::iWidget* GetAdvancedPane() const { return mpAdvancedPane; }
    vyr::iWidget* GetGammaImage() const { return mpGammaImage; }
    vyr::cWidgetLabel* GetTipLabel() const { return mpTipLabel; }
    size_t GetOptionDataCount() const { return mvOptionData.size(); }

    // One for the whole program: the values the window shows when it opens.
    static vyr::cResourceVarsObject mInitialValues;

protected:
    void OnSetActive(bool abX) override;

private:
    void ClearOptionData();
    // The option's items, found now (screen sizes, languages, devices) or from its list.
    void FillComboItems(vyr::cWidgetComboBox* apCombo, const cKazOptionDef& aDef);
    float WidgetValue(int alOption) const;
    void SetWidgetValue(int alOption, float afValue);
    void Close();

    bool Option_OnMouseOver(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, Option_OnMouseOver)
    bool Option_OnChangeValue(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, Option_OnChangeValue)
    bool Slider_OnMove(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, Slider_OnMove)
    bool Window_OnUpdate(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, Window_OnUpdate)
    bool PressOK(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, PressOK)
    bool PressCancel(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, PressCancel)
    bool PressKeyConfig(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, PressKeyConfig)
    bool PressToggleShowGfxOptions(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, PressToggleShowGfxOptions)
    bool MessageBoxCallback(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, MessageBoxCallback)

    vyr::cVector2f mvWindowSize;
    std::vector<vyr::iWidget*> mvTabs;
    std::vector<vyr::iWidget*> mvOptionWidgets;
    std::vector<vyr::cWidgetLabel*> mvValueLabels;
    vyr::cWidgetLabel* mpTipLabel;
    vyr::iWidget* mpOKButton;
    vyr::iWidget* mpKeyConfigButton;
    vyr::iWidget* mpGfxToggleButton = nullptr;
    vyr::iWidget* mpBasicPane = nullptr;
    vyr::iWidget* mpAdvancedPane = nullptr;
    vyr::iWidget* mpGammaImage = nullptr;
    bool mbTipFadeIn;
    bool mbTipTextChanged;
    vyr::iWidget* mpCurrentTipWidget;
    std::vector<cKazOption_ExtData*> mvOptionData;
    bool mbSettingInputValues;
    bool mbReturnFromKeyConfig;
};
