#pragma once
// The profile window: the profile folders inside the user folder, oldest first; a small
// enter-name window creates one, Delete removes one after a question, Select makes one
// current. It opens by itself while no profile is loaded.
#include <vector>

#include "gui/GuiTypes.h"
#include "menu/MainMenuWindow.h"
#include "system/Platform.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cWidgetListBox;
    class cWidgetTextBox;
    class cWidgetWindow;
} // namespace vyr

struct cKazGameProfile
{
    vyr::tWString msName;
    vyr::cDate mDate;
};

// Oldest first: year, month, day, hour, minute, second.
bool KazProfileSort(const cKazGameProfile* apA, const cKazGameProfile* apB);

// A name typed for a new profile as a folder name: not empty, at most alMaxLength characters,
// no folder separator or character the text box refuses, nothing that starts with ".".
bool KazProfileNameAllowed(const vyr::tWString& asName, int alMaxLength);

class cKazMainMenu_Profile : public iKazMainMenuWindow
{
public:
    cKazMainMenu_Profile(vyr::cGuiSet* apSet, vyr::cGuiSkin* apSkin);
    ~cKazMainMenu_Profile() override;

    void CreateGui() override;
    void ExitPressed() override {}
    void Update(float afTimeStep) override;

    void AddProfilesInListBox();
    void SelectProfile(int alIndex);

    vyr::cWidgetListBox* GetList() const { return mpProfileList; }
    vyr::cWidgetWindow* GetEnterNameWindow() const { return mpEnterNameWindow; }
    vyr::cWidgetTextBox* GetEnterNameTextBox() const { return mpEnterNameTextBox; }

    static const int kMaxNameLength = 20;

protected:
    void OnSetActive(bool abX) override;

private:
    void CreateMainGui();
    void CreateEnterNameGui();
    void MessageBox(const char* asText);
    void CloseEnterName();

    bool SelectedProfileChange(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, SelectedProfileChange)
    bool DoubleClickSelection(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, DoubleClickSelection)
    bool PressSelectProfile(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, PressSelectProfile)
    bool PressCreateProfile(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, PressCreateProfile)
    bool PressDeleteProfile(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, PressDeleteProfile)
    bool MessageClosed(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, MessageClosed)
    bool PressDeleteProfilePopupClose(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, PressDeleteProfilePopupClose)
    bool PressEnterNameCreate(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, PressEnterNameCreate)
    bool PressEnterNameCancel(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, PressEnterNameCancel)
    bool WindowCloses(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, WindowCloses)
    bool ClickedExitPopup(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_Profile, ClickedExitPopup)

    vyr::tWString msNewProfileName;
    vyr::cVector2f mvWindowSize;
    float mfInformationWidth;
    vyr::cVector2f mvListFontSize;
    vyr::cVector2f mvEnterNameWindowSize;
    float mfEnterNameButtonLength;
    int mlSelectedProfile;
    vyr::cWidgetListBox* mpProfileList;
    vyr::cWidgetWindow* mpEnterNameWindow;
    vyr::cWidgetTextBox* mpEnterNameTextBox;
    std::vector<cKazGameProfile*> mvProfiles;
    // The window hides itself on its close button; with no profile it must stay.
    bool mbKeepOpen;
};
