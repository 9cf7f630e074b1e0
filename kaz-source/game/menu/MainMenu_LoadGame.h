#pragma once
// The load-game window: the saves of the current save folder, newest first; OK asks once more
// and hands the chosen file to the save handler.
#include <vector>

#include "gui/GuiTypes.h"
#include "menu/MainMenuWindow.h"
#include "system/Platform.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cWidgetListBox;
} // namespace vyr

// The save file names of a folder's "*.sav" files (any letter case), newest modification
// first; equal dates keep the listing order.
std::vector<vyr::tWString> KazListSaveFilesNewestFirst(const vyr::tWString& asFolder);

// Tells the player in a message box of apSet that the save asFile (its file name, "" for an
// unknown one) cannot be loaded, naming it as the load list shows it; a name too long for the
// screen is cut short. apObject's apCallback, when given, hears the box's OK.
void KazShowLoadFailed(vyr::cGuiSet* apSet, const vyr::tWString& asFile, void* apObject,
                       vyr::tGuiCallbackFunc apCallback);

class cKazMainMenu_LoadGame : public iKazMainMenuWindow
{
public:
    cKazMainMenu_LoadGame(vyr::cGuiSet* apSet, vyr::cGuiSkin* apSkin);

    void CreateGui() override;
    void ExitPressed() override;

    void PopulateSavedGameList();
    void LoadGame(int alIndex);

    vyr::cWidgetListBox* GetList() const { return mpSaveList; }
    const std::vector<vyr::tWString>& GetSaveFiles() const { return mvSaveFiles; }

protected:
    void OnSetActive(bool abX) override;

private:
    void Leave();

    bool PressOK(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_LoadGame, PressOK)
    bool LoadGameCallback(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_LoadGame, LoadGameCallback)
    bool PressCancel(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_LoadGame, PressCancel)

    vyr::cVector2f mvWindowSize;
    std::vector<vyr::tWString> mvSaveFiles;
    vyr::cWidgetListBox* mpSaveList;
};
