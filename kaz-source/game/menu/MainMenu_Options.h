#pragma once
// The options window: four tabs of options, each option's widget tied to its entry of the
// option catalogue, live previews of gamma, sensitivity and volume, a tip line, and OK (apply,
// save, warn once when a restart is needed) or Cancel (previews restored). The tabs are built
// in MainMenu_Options_Layout.cpp, the graphics tab's two panes in MainMenu_Options_Graphics.cpp.
#include <vector>

#include "gui/GuiTypes.h"
#include "menu/MainMenuWindow.h"
#include "menu/OptionCatalogue.h"

namespace vyr
{
    class cResourceVarsObject;
    class iSoundDeviceIdentifier;
    class cWidgetComboBox;
    class cWidgetDummy;
    class cWidgetLabel;
    class cWidgetSlider;
    class cWidgetTab;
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

    // The widget of the catalogue's option (null for an unknown name or an option not offered).
    vyr::iWidget* GetOptionWidget(const char* asVar) const;
    // The value label on a slider option (null for other options).
    vyr::cWidgetLabel* GetValueLabel(const char* asVar) const;
    vyr::iWidget* GetTab(eKazOptionTab aTab) const { return mvTabs[aTab]; }
    vyr::iWidget* GetOKButton() const { return mpOKButton; }
    vyr::iWidget* GetCancelButton() const { return mpCancelButton; }
    vyr::iWidget* GetKeyConfigButton() const { return mpKeyConfigButton; }
    vyr::iWidget* GetGfxToggleButton() const { return mpGfxToggleButton; }
    vyr::iWidget* GetBasicPane() const { return mpBasicPane; }
    vyr::iWidget* GetAdvancedPane() const { return mpAdvancedPane; }
    // The scrolling frame of the advanced pane, which holds its groups.
    vyr::iWidget* GetAdvancedFrame() const { return mpAdvancedFrame; }
    vyr::iWidget* GetGammaImage() const { return mpGammaImage; }
    vyr::cWidgetLabel* GetTipLabel() const { return mpTipLabel; }
    size_t GetOptionDataCount() const { return mvOptionData.size(); }

    // One for the whole program: the values the window shows when it opens.
    static vyr::cResourceVarsObject mInitialValues;

protected:
    void OnSetActive(bool abX) override;

private:
    void ClearOptionData();
    void Close();

    // Building (MainMenu_Options_Layout.cpp and MainMenu_Options_Graphics.cpp).
    void CreateMainGui();
    void AddGameOptions(vyr::cWidgetTab* apTab);
    void AddInputOptions(vyr::cWidgetTab* apTab);
    void AddSoundOptions(vyr::cWidgetTab* apTab);
    void AddGraphicsOptions(vyr::cWidgetTab* apTab);
    void AddBasicGfxOptions(vyr::cWidgetDummy* apPane);
    void AddAdvancedGfxOptions(vyr::cWidgetDummy* apPane);
    cKazOption_ExtData* AddOptionData(bool abNeedsRestart, const vyr::tWString& asTip);
    // Hangs one option's record on its widget and caption (which may be null) and registers
    // the hover and change callbacks.
    cKazOption_ExtData* SetUpInput(vyr::cWidgetLabel* apLabel, vyr::iWidget* apWidget,
                                   bool abNeedsRestart, const vyr::tWString& asTip);
    // The same for a catalogue option, whose restart flag the catalogue holds; the widget
    // becomes the option's.
    void SetUpOption(const char* asVar, vyr::cWidgetLabel* apLabel, vyr::iWidget* apWidget,
                     const vyr::tWString& asTip);
    // A caption sized to its text.
    vyr::cWidgetLabel* AddCaption(const vyr::cVector3f& avPos, const vyr::tWString& asText,
                                  vyr::iWidget* apParent);
    // A check box sized to its box and text, as the catalogue option asVar.
    vyr::iWidget* AddCheckBox(const char* asVar, const vyr::cVector3f& avPos,
                              const vyr::tWString& asText, const vyr::tWString& asTip,
                              vyr::iWidget* apParent);
    // A combo box with its caption, as the catalogue option asVar.
    vyr::cWidgetComboBox* AddComboBox(const char* asVar, vyr::cWidgetLabel* apCaption,
                                      const vyr::cVector3f& avPos, const vyr::cVector2f& avSize,
                                      const vyr::tWString& asTip, vyr::iWidget* apParent);
    // A horizontal slider with its value label centred on it, between the option's bounds.
    vyr::cWidgetSlider* AddSlider(const char* asVar, vyr::cWidgetLabel* apCaption,
                                  const vyr::cVector3f& avPos, float afWidth,
                                  const vyr::tWString& asTip, vyr::iWidget* apParent);
    // A place given from the tab's top-left corner, as a place in the tab's page, which holds
    // the tab's widgets under its labels.
    static vyr::cVector3f InTab(vyr::cWidgetTab* apTab, const vyr::cVector3f& avPos);
    // The language files of the game language folder, in listing order, each shown by its
    // name's entry under "Languages".
    void PopulateLanguageList();
    // The sound devices offered, each item carrying its device; the one in use is added as
    // unsupported when the list leaves it out.
    void PopulateSoundDevices();
    int OptionIndex(const char* asVar) const;

    // The option's items, listed anew.
    void FillFoundItems(vyr::cWidgetComboBox* apCombo, const cKazOptionDef& aDef);
    // The widget's value as the option stores it; a combo box without a choice gives -1.
    float WidgetValue(int alOption) const;
    // A combo box takes the item index its option's value stands for.
    void SetWidgetValue(int alOption, float afValue);
    // The item of the language file named exactly so, and of the device with the identifier;
    // -1 for none.
    int LanguageIndex(const vyr::tString& asFile) const;
    int SoundDeviceIndex(int alID) const;

    bool Option_OnMouseOver(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, Option_OnMouseOver)
    bool Option_OnChangeValue(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, Option_OnChangeValue)
    // Another language is stored by OK and loaded at the next start: nothing changes now.
    bool ChangeLanguage(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Options, ChangeLanguage)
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
    bool mbShowCommentaryOption;
    std::vector<vyr::tWString> mvLanguageFiles;
    std::vector<vyr::iWidget*> mvTabs;
    std::vector<vyr::iWidget*> mvOptionWidgets;
    std::vector<vyr::cWidgetLabel*> mvValueLabels;
    vyr::cWidgetLabel* mpTipLabel;
    vyr::iWidget* mpOKButton;
    vyr::iWidget* mpCancelButton;
    vyr::iWidget* mpKeyConfigButton;
    vyr::iWidget* mpGfxToggleButton;
    vyr::iWidget* mpBasicPane;
    vyr::iWidget* mpAdvancedPane;
    vyr::iWidget* mpAdvancedFrame;
    vyr::iWidget* mpGammaImage;
    bool mbTipFadeIn;
    bool mbTipTextChanged;
    bool mbTipHidden;
    vyr::iWidget* mpCurrentTipWidget;
    std::vector<cKazOption_ExtData*> mvOptionData;
    bool mbSettingInputValues;
    bool mbReturnFromKeyConfig;
    std::vector<vyr::iSoundDeviceIdentifier*> mvSoundDevices;
};
