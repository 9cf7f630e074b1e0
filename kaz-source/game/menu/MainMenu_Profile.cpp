/*
 * Shows the folders under the save path as player profiles and lets the player select, create or
 * delete one. AddProfilesInListBox rebuilds mvProfiles and the list box in the same order, so a
 * row number is also an index into mvProfiles; creating and deleting both end by running it again.
 * SelectProfile passes the chosen name to the settings, loads that profile's user config and hands
 * control back to the menu. Names are typed in a second window, hidden until needed. Questions are
 * answered through callbacks, so a handler that asks returns before the player has replied.
 */
#include "menu/MainMenu_Profile.h"

#include <algorithm>
#include <sys/stat.h>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/GuiPopUpMessageBox.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetTextBox.h"
#include "gui/WidgetWindow.h"
#include "menu/MainMenu.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Used twice: the name box gets it as its list of illegal characters, and
    // KazProfileNameAllowed tests against it again. One list keeps the two in agreement.
    const wchar_t* const kIllegalNameChars = L"*/\\:<>|\"?";

    tWString Tr(const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate("MainMenu", asEntry);
    }

    // Needs both a user config and a profile name. WindowCloses uses the answer to decide between
    // leaving and asking to quit, and deletion uses it to see whether the loaded profile is the
    // one to go.
    bool UserSettingsLoaded()
    {
        return gpBase->mpSettings->mpUserConfig != nullptr &&
               !gpBase->mpSettings->msProfileName.empty();
    }

    // A profile folder that is a link would take the removal somewhere else.
    bool IsLink(const tWString& asPath)
    {
        // lstat describes the link itself, where stat would follow it to its target. A path that
        // cannot be examined gives false, so false does not mean that the folder exists.
        struct stat info;
        return lstat(cString::To8Char(asPath).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    }
} // namespace

// Oldest first: a folder made on Monday comes before one made on Tuesday. PressEnterNameCreate
// relies on this when it selects the last row. The comparison is strict, as std::sort requires.
bool KazProfileSort(const cKazGameProfile* apA, const cKazGameProfile* apB)
{
    return apB->mDate > apA->mDate;
}

// Decides whether a typed name may become a folder name. A leading dot is refused because
// AddProfilesInListBox skips such folders, so the profile would not appear in the list. "a/b"
// fails on its slash.
bool KazProfileNameAllowed(const tWString& asName, int alMaxLength)
{
    if (asName.empty() || (int)asName.size() > alMaxLength || asName[0] == L'.')
        return false;
    for (wchar_t c : asName)
    {
        // The first test turns away control characters such as a line break. It also has to catch
        // a zero character, for which wcschr would return the list's own terminator.
        if (c < 32 || std::wcschr(kIllegalNameChars, c) != nullptr)
            return false;
    }
    // The cleaned text is dropped; just the verdict counts here.
    tWString sClean;
    return KazCleanProfileName(asName, sClean);
}

// Reads the layout and leaves the widget pointers null until CreateGui runs, which is why
// OnSetActive and Update test them. An index of -1 means that no profile has been chosen yet.
cKazMainMenu_Profile::cKazMainMenu_Profile(cGuiSet* apSet, cGuiSkin* apSkin)
    : iKazMainMenuWindow(apSet, apSkin), mvWindowSize(0), mfInformationWidth(0), mvListFontSize(0),
      mvEnterNameWindowSize(0), mfEnterNameButtonLength(0), mlSelectedProfile(-1),
      mpProfileList(nullptr), mpEnterNameWindow(nullptr), mpEnterNameTextBox(nullptr),
      mbKeepOpen(false)
{
    // The text that PressCreateProfile puts into the name box as a suggestion.
    msNewProfileName = Tr("New Player");
    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    mvWindowSize = pMenu->GetVector2f("Profiles", "WindowSize", cVector2f(0));
    mfInformationWidth = pMenu->GetFloat("Profiles", "InformationWidth", 0);
    mvListFontSize = pMenu->GetVector2f("Profiles", "ListFontSize", cVector2f(0));
    mvEnterNameWindowSize = pMenu->GetVector2f("Profiles", "EnterNameWindowSize", cVector2f(0));
    mfEnterNameButtonLength = pMenu->GetFloat("Profiles", "EnterNameButtonLength", 0);
}

cKazMainMenu_Profile::~cKazMainMenu_Profile()
{
    // The profile records belong to this window and are freed here and in AddProfilesInListBox.
    for (cKazGameProfile* pProfile : mvProfiles)
        delete pProfile;
}

// Both windows are built together. The create handlers use the name window without a null check,
// so neither may be left out.
void cKazMainMenu_Profile::CreateGui()
{
    CreateMainGui();
    CreateEnterNameGui();
}

void cKazMainMenu_Profile::CreateMainGui()
{
    const cVector2f& vW = mvWindowSize;
    cWidgetWindow* pWindow = mpGuiSet->CreateWidgetWindow(kWidgetWindowFlag_CloseButton,
                                                          cVector3f(0, 0, 5), vW, Tr("Profiles"));
    pWindow->AddCallback(eGuiMessage_WindowClose, this, WindowCloses_static_gui);
    mpWindow = pWindow;

    cVector3f vPos(35, 75, 1);
    // Leaves room for the information column at the right and the buttons below. A window of 600
    // by 500 with 200 of information gives a list of 330 by 315.
    const cVector2f vListSize(vW.x - mfInformationWidth - 70, vW.y - 75 - 40 - 70);
    mpProfileList = mpGuiSet->CreateWidgetListBox(vPos, vListSize, pWindow);
    mpProfileList->SetDefaultFontSize(mvListFontSize);
    mpProfileList->AddCallback(eGuiMessage_SelectionChange, this, SelectedProfileChange_static_gui);
    mpProfileList->AddCallback(eGuiMessage_SelectionDoubleClick, this,
                               DoubleClickSelection_static_gui);
    // 35 below the list. For a list 315 high that is 75 + 315 + 35 = 425, which is 75 above the
    // bottom of a window 500 high.
    vPos.y = 75 + vListSize.y + 35;

    // Has to come before the selection below, which needs the rows to exist.
    AddProfilesInListBox();
    if (mpProfileList->GetItemNum() > 0)
    {
        // Takes up the row chosen earlier if the list still reaches that far. On a first build the
        // index is -1, so the next test falls back to the first row.
        if (mlSelectedProfile >= 0 && mlSelectedProfile < mpProfileList->GetItemNum())
            mpProfileList->SetSelectedItem(mlSelectedProfile);
        if (mpProfileList->GetSelectedItem() < 0)
            mpProfileList->SetSelectedItem(0);
    }

    // Three buttons share the list's width. For 330 each is 107 wide, they start at 35, 145 and
    // 255, and the last one ends 3 before the list's right edge.
    const float fB = vListSize.x / 3 - 3;
    struct cButton
    {
        const char* msText;
        tGuiCallbackFunc mpFunc;
    };
    // Pairs a translation entry with its handler; the order is the order from left to right, and
    // the loop's count has to match the number of pairs.
    const cButton vButtons[] = {{"Select", PressSelectProfile_static_gui},
                                {"Create", PressCreateProfile_static_gui},
                                {"Delete", PressDeleteProfile_static_gui}};
    for (int i = 0; i < 3; ++i)
    {
        vPos.x = 35 + i * (fB + 3);
        cWidgetButton* pButton =
            mpGuiSet->CreateWidgetButton(vPos, cVector2f(fB, 30), Tr(vButtons[i].msText), pWindow);
        pButton->AddCallback(eGuiMessage_ButtonPressed, this, vButtons[i].mpFunc);
    }
}

void cKazMainMenu_Profile::CreateEnterNameGui()
{
    const cVector2f& vE = mvEnterNameWindowSize;
    const float fL = mfEnterNameButtonLength;
    mpEnterNameWindow = mpGuiSet->CreateWidgetWindow(kWidgetWindowFlag_CloseButton,
                                                     cVector3f(0, 0, 10), vE, Tr("Create Profile"));

    cVector3f vPos(5, 35, 1);
    cWidgetLabel* pLabel = mpGuiSet->CreateWidgetLabel(
        vPos, cVector2f(-1, -1), Tr("Enter name of Profile"), mpEnterNameWindow);
    // Set before the height is read, because the text box is placed directly under the label.
    pLabel->SetAutogenerateSize(true);
    vPos.y += pLabel->GetSize().y + 5;

    mpEnterNameTextBox =
        mpGuiSet->CreateWidgetTextBox(vPos, cVector2f(vE.x - 10, 20), L"", mpEnterNameWindow,
                                      eWidgetTextBoxInputType_Normal, 1, true);
    mpEnterNameTextBox->SetAlwaysSendEnter(true);
    // Only Return or the Create button submit the name: a message box taking the focus must
    // not submit it a second time.
    mpEnterNameTextBox->SetEnterOnLostFocus(false);
    mpEnterNameTextBox->SetIllegalChars(kIllegalNameChars);
    mpEnterNameTextBox->SetMaxTextLength(kMaxNameLength);
    // Return and the Create button share one handler. It reads the name from the text box and
    // ignores its arguments, so it does not matter which of them sent the message.
    mpEnterNameTextBox->AddCallback(eGuiMessage_TextBoxEnter, this,
                                    PressEnterNameCreate_static_gui);

    // The buttons end 5 above the bottom, and Cancel is placed from the right edge: in a window
    // 300 wide with buttons of 100 it runs from 195 to 295.
    vPos.y = vE.y - 30 - 5;
    cWidgetButton* pCreate = mpGuiSet->CreateWidgetButton(
        cVector3f(5, vPos.y, 1), cVector2f(fL, 30), Tr("Create"), mpEnterNameWindow);
    pCreate->AddCallback(eGuiMessage_ButtonPressed, this, PressEnterNameCreate_static_gui);
    cWidgetButton* pCancel = mpGuiSet->CreateWidgetButton(
        cVector3f(vE.x - 5 - fL, vPos.y, 1), cVector2f(fL, 30), Tr("Cancel"), mpEnterNameWindow);
    pCancel->AddCallback(eGuiMessage_ButtonPressed, this, PressEnterNameCancel_static_gui);

    // Built hidden and disabled; PressCreateProfile sets both flags and CloseEnterName clears
    // them.
    mpEnterNameWindow->SetVisible(false);
    mpEnterNameWindow->SetEnabled(false);
    mpEnterNameWindow->CenterGlobalPositionInSet();
}

// With no profile in the list there is nothing to select, so the name window opens at once. The
// handler ignores its arguments, so a null widget and empty data will do.
void cKazMainMenu_Profile::OnSetActive(bool abX)
{
    if (abX && mpProfileList && mpProfileList->GetItemNum() == 0)
        PressCreateProfile(nullptr, cGuiMessageData());
}

// Brings the window back after it was closed without a loaded profile. WindowCloses sets
// mbKeepOpen, and it is cleared here first, so one close leads to one reopening.
void cKazMainMenu_Profile::Update(float)
{
    if (!mbKeepOpen || mpWindow == nullptr)
        return;
    mbKeepOpen = false;
    mpWindow->SetVisible(true);
    mpWindow->SetEnabled(true);
}

// Rebuilds from the disk, so earlier cKazGameProfile pointers are invalid afterwards and row
// numbers may have changed.
void cKazMainMenu_Profile::AddProfilesInListBox()
{
    mpProfileList->ClearItems();
    for (cKazGameProfile* pProfile : mvProfiles)
        delete pProfile;
    // Must follow the deletions: pointers left in the vector would be freed again by the next
    // rebuild or by the destructor.
    mvProfiles.clear();

    tWStringList lstFolders;
    cPlatform::FindFoldersInDir(lstFolders, gpBase->mpSettings->msMainSavePath, false);
    for (const tWString& sName : lstFolders)
    {
        if (sName.empty() || sName[0] == L'.')
            continue;
        cKazGameProfile* pProfile = new cKazGameProfile();
        pProfile->msName = sName;
        // The name is appended directly, so msMainSavePath has to end with a separator.
        pProfile->mDate = cPlatform::FileCreationDate(gpBase->mpSettings->msMainSavePath + sName);
        mvProfiles.push_back(pProfile);
    }
    // Sorted before the rows are added, so that row i and mvProfiles[i] are the same profile.
    std::sort(mvProfiles.begin(), mvProfiles.end(), KazProfileSort);
    for (cKazGameProfile* pProfile : mvProfiles)
        mpProfileList->AddItem(pProfile->msName);
}

// Callers pass the list's selected item as it is. The range check covers the negative index of an
// empty selection, and nothing happens then.
void cKazMainMenu_Profile::SelectProfile(int alIndex)
{
    if (alIndex < 0 || alIndex >= (int)mvProfiles.size())
        return;
    mlSelectedProfile = alIndex;
    // The profile has to be set before InitUserConfig, which sets up the user config for the
    // profile that is current.
    gpBase->mpSettings->SetProfile(mvProfiles[alIndex]->msName);
    gpBase->InitUserConfig();
    cKazMainMenu* pMenu = gpBase->mpMainMenu;
    pMenu->SetRecreateGui();
    // LastEnum stands for no window, so the menu leaves the profile window.
    pMenu->SetWindowActive(eKazMainMenuWindow_LastEnum);
    pMenu->SetTopMenuAlpha(0.01f);
}

void cKazMainMenu_Profile::MessageBox(const char* asText)
{
    // The OK button's call, not the box's destruction: a box still open when the menus go
    // must not call back into this window.
    mpGuiSet->CreatePopUpMessageBox(L"", Tr(asText), L"OK", L"", this, MessageClosed_static_gui);
}

bool cKazMainMenu_Profile::MessageClosed(iWidget*, const cGuiMessageData&)
{
    // A refused name leaves the name window open: typing goes on in its field.
    if (mpEnterNameWindow && mpEnterNameWindow->IsVisible())
    {
        // The whole text is selected, so that the next typed character replaces the refused name.
        mpEnterNameTextBox->SetSelectedText(0, (int)mpEnterNameTextBox->GetText().size());
        mpGuiSet->SetFocusedWidget(mpEnterNameTextBox);
    }
    return true;
}

// Undoes what PressCreateProfile did, including the attention, which would otherwise stay on a
// window that is no longer visible.
void cKazMainMenu_Profile::CloseEnterName()
{
    mpEnterNameWindow->SetVisible(false);
    mpEnterNameWindow->SetEnabled(false);
    mpGuiSet->SetAttentionWidget(nullptr);
}

//------------------------------------------------------------------
// Handlers

bool cKazMainMenu_Profile::SelectedProfileChange(iWidget*, const cGuiMessageData&)
{
    // Nothing to do on a mere change of row: the handlers read the selection from the list when a
    // button is pressed.
    return true;
}

bool cKazMainMenu_Profile::DoubleClickSelection(iWidget*, const cGuiMessageData&)
{
    SelectProfile(mpProfileList->GetSelectedItem());
    return true;
}

bool cKazMainMenu_Profile::PressSelectProfile(iWidget*, const cGuiMessageData&)
{
    SelectProfile(mpProfileList->GetSelectedItem());
    return true;
}

bool cKazMainMenu_Profile::PressCreateProfile(iWidget*, const cGuiMessageData&)
{
    mpEnterNameWindow->SetVisible(true);
    mpEnterNameWindow->SetEnabled(true);
    mpEnterNameWindow->CenterGlobalPositionInSet();
    // The name window holds the attention until CloseEnterName gives it up.
    mpGuiSet->SetAttentionWidget(mpEnterNameWindow);
    // The text is set before it is selected, because the selection spans its length. With the
    // focus set as well, typing replaces the suggested name at once.
    mpEnterNameTextBox->SetText(msNewProfileName);
    mpEnterNameTextBox->SetSelectedText(0, (int)mpEnterNameTextBox->GetText().size());
    mpGuiSet->SetFocusedWidget(mpEnterNameTextBox);
    return true;
}

// Every refusal returns with the name window still open, and MessageClosed depends on that to put
// the player back in the text box. Success alone reaches CloseEnterName.
bool cKazMainMenu_Profile::PressEnterNameCreate(iWidget*, const cGuiMessageData&)
{
    const tWString sName = mpEnterNameTextBox->GetText();
    // A typed name reaches a path only as one plain folder name.
    if (!sName.empty() && !KazProfileNameAllowed(sName, kMaxNameLength))
    {
        Warning("Profile name '%s' is not allowed\n", cString::To8Char(sName).c_str());
        MessageBox("The profile name is not allowed");
        return true;
    }
    if (sName.empty() || !gpBase->mpSettings->CreateProfile(sName))
    {
        MessageBox("The profile name already exists");
        return true;
    }
    CloseEnterName();
    AddProfilesInListBox();
    if (mpProfileList->GetItemNum() > 0)
    {
        // The rebuilt list is in order of creation, so the folder just made is expected in the
        // last row.
        mpProfileList->ClearSelection();
        mpProfileList->SetSelectedItem(mpProfileList->GetItemNum() - 1);
    }
    return true;
}

bool cKazMainMenu_Profile::PressEnterNameCancel(iWidget*, const cGuiMessageData&)
{
    CloseEnterName();
    return true;
}

// Asks and removes nothing itself; the work is done in PressDeleteProfilePopupClose once the
// player has answered.
bool cKazMainMenu_Profile::PressDeleteProfile(iWidget*, const cGuiMessageData&)
{
    if (mpProfileList->GetSelectedItem() < 0)
    {
        MessageBox("No profile to be deleted!");
        return true;
    }
    mpGuiSet->CreatePopUpMessageBox(L"", Tr("Sure you want to delete profile"), Tr("Yes"), Tr("No"),
                                    this, PressDeleteProfilePopupClose_static_gui);
    return true;
}

bool cKazMainMenu_Profile::PressDeleteProfilePopupClose(iWidget*, const cGuiMessageData& aData)
{
    // The row is read again from the list when the answer arrives; the question does not remember
    // it.
    const int lSelected = mpProfileList->GetSelectedItem();
    // 0 is the first button, Yes. Any other answer, or a list without a selection, ends here.
    if (aData.mlVal != 0 || lSelected < 0)
        return true;
    const tWString sName = mpProfileList->GetItemText(lSelected);
    // The loaded profile is let go before its folder is removed, so the settings no longer name a
    // profile that is about to disappear.
    if (UserSettingsLoaded() && gpBase->mpSettings->msProfileName == sName)
    {
        gpBase->mpSettings->SetProfile(L"");
        gpBase->InitUserConfig();
    }
    tWString sClean;
    const tWString sFolder = gpBase->mpSettings->msMainSavePath + sName;
    // The tests run from left to right and stop at the first that fails, so RemoveFolder is
    // reached just for a name that cleaning leaves unchanged and a path that is not a link. If
    // cleaning shortened a name, the path built from the original would be refused.
    if (!KazCleanProfileName(sName, sClean) || sClean != sName || IsLink(sFolder) ||
        !cPlatform::RemoveFolder(sFolder, true, true))
    {
        Error("Could not remove the profile folder '%s'\n", cString::To8Char(sFolder).c_str());
        MessageBox("Could not remove profile");
        return true;
    }
    AddProfilesInListBox();
    mpProfileList->ClearSelection();
    // The row above takes over the selection: after deleting row 2, row 1 is selected. After
    // deleting row 0, nothing is.
    if (lSelected - 1 >= 0)
        mpProfileList->SetSelectedItem(lSelected - 1);
    return true;
}

// With a profile loaded the window may close and the menu takes over. Without one the game has
// nothing to go on with, so the player is asked whether to quit.
bool cKazMainMenu_Profile::WindowCloses(iWidget*, const cGuiMessageData&)
{
    if (UserSettingsLoaded())
    {
        cKazMainMenu* pMenu = gpBase->mpMainMenu;
        pMenu->SetWindowActive(eKazMainMenuWindow_LastEnum);
        pMenu->SetTopMenuAlpha(0.01f);
        mpWindow->SetEnabled(false);
        mpWindow->SetVisible(false);
        // Gives up the attention only if this window holds it, so that of another widget is left
        // alone.
        if (mpGuiSet->GetAttentionWidget() == mpWindow)
            mpGuiSet->SetAttentionWidget(nullptr);
        return true;
    }
    // Set before asking, so the window returns at the next Update whether or not the question has
    // been answered.
    mbKeepOpen = true;
    mpGuiSet->CreatePopUpMessageBox(L"", Tr("Sure you want to quit?"), Tr("Yes"), Tr("No"), this,
                                    ClickedExitPopup_static_gui);
    return true;
}

bool cKazMainMenu_Profile::ClickedExitPopup(iWidget*, const cGuiMessageData& aData)
{
    // 0 is Yes. After No nothing is left to do, because Update brings the profile window back by
    // itself.
    if (aData.mlVal == 0)
        gpBase->mpEngine->Exit();
    return true;
}
