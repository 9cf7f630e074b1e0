/*
 * Lists the save files of the profile's save folder in a window and loads the chosen one. Opening
 * the window refills the list; OK or a double click asks for confirmation, and the answer reaches
 * LoadGame through a callback. List rows and mvSaveFiles run in parallel, so a row number is also
 * the index of the file name. CreateGui has to run before the list is filled or read, since it
 * creates the list box.
 */
#include "menu/MainMenu_LoadGame.h"

#include <map>

#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetWindow.h"
#include "menu/MainMenu.h"
#include "resources/Resources.h"
#include "save/SaveHandler.h"

using namespace vyr;

namespace
{
    tWString Tr(const char* asCat, const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }

    struct cNewestFirst
    {
        // Reversed comparison: the map iterates from its smallest key, which here is the latest
        // date.
        bool operator()(const cDate& a, const cDate& b) const { return a > b; }
    };
} // namespace

// The folder is joined to each name with nothing between them, so it must end with a separator.
// Files modified on Monday, Wednesday and Tuesday come out as Wednesday, Tuesday, Monday. A
// multimap is needed because a plain map would drop a second file with the same date.
std::vector<tWString> KazListSaveFilesNewestFirst(const tWString& asFolder)
{
    tWStringList lstFiles;
    cPlatform::FindFilesInDir(lstFiles, asFolder, L"*.sav");
    std::multimap<cDate, tWString, cNewestFirst> mapByDate;
    for (const tWString& sName : lstFiles)
        mapByDate.insert(std::make_pair(cPlatform::FileModifiedDate(asFolder + sName), sName));
    std::vector<tWString> vNames;
    for (const auto& entry : mapByDate)
        vNames.push_back(entry.second);
    return vNames;
}

void KazShowLoadFailed(cGuiSet* apSet, const tWString& asFile, void* apObject,
                       tGuiCallbackFunc apCallback)
{
    tWString sName = asFile.empty() ? L"" : gpBase->mpSaveHandler->GetProperSaveName(asFile);
    tWString sText = cKazSaveHandler::LoadFailedText(sName);
    // The box is its text and 20 on each side wide, and keeps 20 from each edge of the screen.
    const cGuiSkinFont* pFont =
        apSet->GetSkin() ? apSet->GetSkin()->GetFont(eGuiSkinFont_Default) : nullptr;
    if (pFont != nullptr && pFont->mpFont != nullptr)
    {
        // The 80 is four times 20: on a virtual screen 800 wide the text may take 720.
        const float fRoom = apSet->GetVirtualSize().x - 80;
        while (!sName.empty() && pFont->mpFont->GetLength(pFont->mvSize, sText.c_str()) > fRoom)
        {
            // Characters come off the bare name and the dots are added anew on each pass, so they
            // never pile up. The loop ends at an empty name even if the fixed text alone is too
            // wide. Without a skin or font nothing can be measured and the text stays whole.
            sName.pop_back();
            sText = cKazSaveHandler::LoadFailedText(sName + L"...");
        }
    }
    apSet->CreatePopUpMessageBox(Tr("Global", "Warning"), sText, Tr("Global", "OK"), L"", apObject,
                                 apCallback);
}

cKazMainMenu_LoadGame::cKazMainMenu_LoadGame(cGuiSet* apSet, cGuiSkin* apSkin)
    : iKazMainMenuWindow(apSet, apSkin), mvWindowSize(600, 440), mpSaveList(nullptr)
{
}

void cKazMainMenu_LoadGame::CreateGui()
{
    const float fW = mvWindowSize.x, fH = mvWindowSize.y;
    cWidgetWindow* pWindow = mpGuiSet->CreateWidgetWindow(0, cVector3f(0, 0, 5), mvWindowSize,
                                                          Tr("LoadGame", "LoadGameTitle"));
    mpWindow = pWindow;
    mpSaveList =
        mpGuiSet->CreateWidgetListBox(cVector3f(15, 75, 1.1f), cVector2f(fW - 30, 300), pWindow);
    mpSaveList->AddCallback(eGuiMessage_SelectionDoubleClick, this, PressOK_static_gui);
    // With the 600 by 440 window OK lands at x 432, y 405. Cancel starts 83 further right, at 515,
    // which leaves a gap of 3 after the 80 wide OK and 5 up to the window's right edge.
    cWidgetButton* pOK =
        mpGuiSet->CreateWidgetButton(cVector3f(fW - 160 - 3 - 5, fH - 25 - 10, 0.1f),
                                     cVector2f(80, 30), Tr("Global", "OK"), pWindow);
    pOK->AddCallback(eGuiMessage_ButtonPressed, this, PressOK_static_gui);
    cWidgetButton* pCancel =
        mpGuiSet->CreateWidgetButton(cVector3f(fW - 160 - 3 - 5 + 83, fH - 25 - 10, 0.1f),
                                     cVector2f(80, 30), Tr("Global", "Cancel"), pWindow);
    pCancel->AddCallback(eGuiMessage_ButtonPressed, this, PressCancel_static_gui);
}

void cKazMainMenu_LoadGame::OnSetActive(bool abX)
{
    if (abX)
        PopulateSavedGameList();
}

void cKazMainMenu_LoadGame::ExitPressed()
{
    if (!mpGuiSet->PopUpIsActive())
        gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_LastEnum);
}

void cKazMainMenu_LoadGame::PopulateSavedGameList()
{
    mpSaveList->ClearItems();
    // Cleared along with the rows and before the early return, so that an empty save path leaves
    // both empty and no old index stays valid.
    mvSaveFiles.clear();
    if (gpBase->mpSettings->msProfileSavePath.empty())
        return;
    for (const tWString& sName : KazListSaveFilesNewestFirst(gpBase->mpSettings->msProfileSavePath))
    {
        mpSaveList->AddItem(gpBase->mpSaveHandler->GetProperSaveName(sName));
        mvSaveFiles.push_back(sName);
    }
}

void cKazMainMenu_LoadGame::Leave()
{
    gpBase->mpMainMenu->SetWindowActive(gpBase->mpCustomStory ? eKazMainMenuWindow_CustomStory
                                                              : eKazMainMenuWindow_LastEnum);
}

// Checks the index itself, so -1 for no selection, or any index past the files, does nothing.
void cKazMainMenu_LoadGame::LoadGame(int alIndex)
{
    if (alIndex < 0 || alIndex >= (int)mvSaveFiles.size())
        return;
    const tWString sFile = gpBase->mpSettings->msProfileSavePath + mvSaveFiles[alIndex];
    // Read and checked while the menu is still as it was: a save that cannot be loaded leaves
    // it so, with the same row chosen.
    tKazSaveRecord pRecord = gpBase->mpSaveHandler->ReadSaveFile(sFile);
    if (!pRecord)
    {
        KazShowLoadFailed(mpGuiSet, mvSaveFiles[alIndex], nullptr, nullptr);
        return;
    }
    // From here on there is no way back to the menu state. The window is left, and the world reset
    // and its log file made anew, before the record is loaded; a reset after that would reach the
    // freshly loaded game.
    Leave();
    gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
    cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
    pUpdater->SetContainer("Default");
    pUpdater->BroadcastMessageToAll(eUpdateableMessage_Reset, 0);
    gpBase->mpProgressLogHandler->CreateAndResetLogFile();
    // The record is given away here, so pRecord must not be used afterwards.
    gpBase->mpSaveHandler->LoadGameFromRecord(std::move(pRecord), sFile);
}

bool cKazMainMenu_LoadGame::PressOK(iWidget*, const cGuiMessageData&)
{
    if (mpSaveList->GetSelectedItem() < 0)
    {
        // One text for an empty list and for saves listed but none chosen.
        mpGuiSet->CreatePopUpMessageBox(Tr("Global", "Warning"), Tr("LoadGame", "NoGame"),
                                        Tr("Global", "OK"), L"", nullptr, nullptr);
        return true;
    }
    mpGuiSet->CreatePopUpMessageBox(Tr("Global", "Warning"), Tr("LoadGame", "LoadGameMessage"),
                                    Tr("Global", "OK"), Tr("Global", "Cancel"), this,
                                    LoadGameCallback_static_gui);
    return true;
}

bool cKazMainMenu_LoadGame::LoadGameCallback(iWidget*, const cGuiMessageData& aData)
{
    // Value 0 stands for the box's first button, OK. The selection is read now, not when the box
    // was opened, and LoadGame checks it again.
    if (aData.mlVal == 0)
        LoadGame(mpSaveList->GetSelectedItem());
    return true;
}

bool cKazMainMenu_LoadGame::PressCancel(iWidget*, const cGuiMessageData&)
{
    Leave();
    return true;
}
