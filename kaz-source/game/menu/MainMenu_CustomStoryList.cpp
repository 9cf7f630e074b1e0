/*
 * Builds the list window, fills it with one cKazCustomStorySettings object for each folder that
 * loads, and hands the chosen one to mpStoryWindow. CreateGui makes the widgets; after that,
 * OnSetActive fills the list when the window is shown and empties it when it is hidden. The
 * objects are owned by mvStories, while the list items carry only bare pointers to them as user
 * data. The two therefore have to be filled and emptied together, which PopulateStoryList and
 * ClearStoryList do.
 */
#include "menu/MainMenu_CustomStoryList.h"

#include "core/CustomStory.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/GuiPopUpMessageBox.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetItem.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetWindow.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_CustomStory.h"
#include "resources/Resources.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    tWString Tr(const char* asCat, const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }
} // namespace

cKazMainMenu_CustomStoryList::cKazMainMenu_CustomStoryList(cGuiSet* apSet, cGuiSkin* apSkin,
                                                           cKazMainMenu_CustomStory* apStoryWindow)
    : iKazMainMenuWindow(apSet, apSkin), mvWindowSize(600, 440), mpStoryWindow(apStoryWindow),
      mpStoryList(nullptr)
{
}

// Frees what mvStories still owns without touching mpStoryList, whose widget may be gone by now.
cKazMainMenu_CustomStoryList::~cKazMainMenu_CustomStoryList()
{
    for (cKazCustomStorySettings* pStory : mvStories)
        delete pStory;
}

void cKazMainMenu_CustomStoryList::CreateGui()
{
    // The menu has just dropped every widget, the old list with its items among them.
    for (cKazCustomStorySettings* pStory : mvStories)
        delete pStory;
    // Without this the destructor or the next ClearStoryList would delete the same objects again.
    mvStories.clear();

    const float fW = mvWindowSize.x, fH = mvWindowSize.y;
    cWidgetWindow* pWindow = mpGuiSet->CreateWidgetWindow(0, cVector3f(0, 0, 5), mvWindowSize,
                                                          Tr("MainMenu", "Custom Map"));
    pWindow->AddCallback(eGuiMessage_Update, this, WindowOnUpdate_static_gui);
    mpWindow = pWindow;

    mpStoryList =
        mpGuiSet->CreateWidgetListBox(cVector3f(15, 75, 1.1f), cVector2f(fW - 30, 300), pWindow);
    mpStoryList->AddCallback(eGuiMessage_SelectionChange, this, SelectStory_static_gui);
    mpStoryList->AddCallback(eGuiMessage_SelectionDoubleClick, this, PressOK_static_gui);

    // For the 600 by 440 window OK lands at x 432, y 405, and Cancel 83 further at x 515, ending 5
    // short of the right edge. The list above ends at y 375.
    const cVector3f vOKPos(fW - 160 - 3 - 5, fH - 25 - 10, 0.1f);
    cWidgetButton* pOK =
        mpGuiSet->CreateWidgetButton(vOKPos, cVector2f(80, 30), Tr("Global", "OK"), pWindow, false);
    pOK->AddCallback(eGuiMessage_ButtonPressed, this, PressOK_static_gui);
    cWidgetButton* pCancel = mpGuiSet->CreateWidgetButton(
        vOKPos + cVector3f(83, 0, 0), cVector2f(80, 30), Tr("Global", "Cancel"), pWindow, false);
    pCancel->AddCallback(eGuiMessage_ButtonPressed, this, PressCancel_static_gui);
}

void cKazMainMenu_CustomStoryList::OnSetActive(bool abX)
{
    if (abX)
        PopulateStoryList();
    else
        ClearStoryList();
}

// Leaves the same way as PressCancel, but not while a pop-up such as the warning from PressOK is
// open.
void cKazMainMenu_CustomStoryList::ExitPressed()
{
    if (!mpGuiSet->PopUpIsActive())
        gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_LastEnum);
}

void cKazMainMenu_CustomStoryList::PopulateStoryList()
{
    // Clearing first lets the method be called repeatedly without doubling the list. Before
    // CreateGui there is no list box, and nothing is read.
    ClearStoryList();
    if (mpStoryList == nullptr)
        return;
    tWString sPath = cString::To16Char(gpBase->mpSettings->msCustomStoryPath);
    // Folder names are appended directly, so "stories" becomes "stories/". An empty path stays
    // empty and ends the method with an empty list.
    if (!sPath.empty() && sPath.back() != L'/')
        sPath += L"/";
    if (sPath.empty())
        return;

    tWStringList lstFolders;
    cPlatform::FindFoldersInDir(lstFolders, sPath, false, false);
    for (const tWString& sName : lstFolders)
    {
        // Hidden folders are not stories, whatever they hold.
        if (sName.empty() || sName[0] == L'.')
            continue;
        cKazCustomStorySettings* pStory = new cKazCustomStorySettings();
        // A folder that fails to load is freed here and gets neither an entry in mvStories nor a
        // list item.
        if (!pStory->CreateFromPath(sPath + sName))
        {
            delete pStory;
            continue;
        }
        mvStories.push_back(pStory);
        cWidgetItem* pItem = mpStoryList->AddItem(pStory->msName);
        pItem->SetUserData(pStory);
    }
}

// Objects and items go in one call, so no item is left pointing to freed settings. It may be
// called before the list box exists or twice in a row.
void cKazMainMenu_CustomStoryList::ClearStoryList()
{
    for (cKazCustomStorySettings* pStory : mvStories)
        delete pStory;
    mvStories.clear();
    if (mpStoryList)
        mpStoryList->ClearItems();
}

bool cKazMainMenu_CustomStoryList::WindowOnUpdate(iWidget*, const cGuiMessageData&)
{
    return true;
}

// Nothing is stored on a selection change; PressOK asks the list box for the selection when it
// needs it.
bool cKazMainMenu_CustomStoryList::SelectStory(iWidget*, const cGuiMessageData&)
{
    return true;
}

bool cKazMainMenu_CustomStoryList::PressOK(iWidget*, const cGuiMessageData&)
{
    // A negative index means no selection, so GetItem is not called for it. That case and an item
    // without settings both end in the warning.
    const int lSelected = mpStoryList->GetSelectedItem();
    cWidgetItem* pItem = lSelected >= 0 ? mpStoryList->GetItem(lSelected) : nullptr;
    if (pItem == nullptr || pItem->GetUserData() == nullptr)
    {
        cGuiPopUpMessageBox* pBox = mpGuiSet->CreatePopUpMessageBox(
            Tr("Global", "Warning"), Tr("CustomStory", "NoValidStory"), Tr("Global", "OK"), L"",
            nullptr, nullptr);
        // The exit key leaves the warning and the list as they are.
        pBox->SetKillOnEscapeKey(false);
        return true;
    }
    // Handed over before the window switch, while mvStories still holds the object.
    mpStoryWindow->SetCurrentStory(static_cast<cKazCustomStorySettings*>(pItem->GetUserData()));
    gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_CustomStory);
    return true;
}

bool cKazMainMenu_CustomStoryList::PressCancel(iWidget*, const cGuiMessageData&)
{
    gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_LastEnum);
    return true;
}
