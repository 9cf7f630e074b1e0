/*
 * Lets the user pick the path of a file to save or load, by joining a pop-up window to the file
 * browser base that keeps the current path and the filter categories. The browser hooks refill the
 * widgets, and the widgets' callbacks steer the browser. The confirm button, Enter in the name box
 * and a double click on a file all end in Button_Pressed, which checks the name, writes the
 * destination and closes. Init must run before a destination or category is set, because those
 * fill widgets that Init creates.
 */
#include "gui/GuiPopUpFilePicker.h"

#include <sys/stat.h>

#include <cstdio>

#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetMultiPropertyListBox.h"
#include "gui/WidgetTextBox.h"
#include "gui/WidgetWindow.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // A pipe, a device or a link to nothing exists without being a file to load: opening
        // a pipe would wait for a writer forever.
        bool IsRegularFile(const tWString& asPath)
        {
            // stat follows links, so a link to a regular file passes. A path that converts to an
            // empty string is refused before stat is asked.
            const tString sPath = cString::To8Char(asPath);
            struct stat info;
            return !sPath.empty() && stat(sPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        }
    } // namespace

    // Builds no widgets beyond the base window; that waits for Init. The default name is cut down
    // to its file name, so a folder in it has no effect.
    cGuiPopUpFilePicker::cGuiPopUpFilePicker(cGuiSet* apSet, cGuiSkin* apSkin,
                                             eFilePickerType aType, const tWString& asStartPath,
                                             bool abShowHidden, void* apCallbackObject,
                                             tGuiCallbackFunc apCallback,
                                             const tWString& asDefaultName)
        : iGuiPopUp(apSet, false, cVector2f(600, 500)), iFileBrowser(asStartPath, abShowHidden),
          msDefaultFileName(cString::GetFileNameW(asDefaultName)), mpSaveFileDest(nullptr),
          mpLoadFileListDest(nullptr), mPickerType(aType), mpGfxUpButton(nullptr),
          mpDirectoryBox(nullptr), mpFileList(nullptr), mpFileNameBox(nullptr),
          mpFilterBox(nullptr), mpPickerSkin(apSkin), mpCallbackObject(apCallbackObject),
          mpCallback(apCallback)
    {
        // The icons stay null when there is no skin, and PopulateFileList hands them on as they
        // are.
        for (cGuiGfxElement*& pIcon : mvFileTypeIcons)
            pIcon = nullptr;
        mvButtons[0] = mvButtons[1] = mvButtons[2] = nullptr;
    }

    cGuiPopUpFilePicker::~cGuiPopUpFilePicker()
    {
        if (mpSet == nullptr || mpSet->IsDestroyingSet())
            return;
        // The icons and the up-button image belong to the skin and are left alone. The widgets go
        // before the base destructor destroys their parent window.
        iWidget* vWidgets[] = {mvButtons[0],  mvButtons[1], mvButtons[2], mpDirectoryBox,
                               mpFileNameBox, mpFileList,   mpFilterBox};
        for (iWidget* pWidget : vWidgets)
            if (pWidget != nullptr)
                mpSet->DestroyWidget(pWidget);
    }

    void cGuiPopUpFilePicker::Init()
    {
        // Used twice, as the window title and as the text of the confirm button: "Save file" or
        // "Load file".
        const tWString sTitle =
            tWString(mPickerType == eFilePickerType_Save ? L"Save" : L"Load") + L" file";
        mpWindow->SetText(sTitle);
        const float fHeight = mpWindow->GetDefaultFontSize().y;

        if (mpPickerSkin != nullptr)
        {
            // The icon values lie in a row in the enum, so i picks one of six. PopulateFileList
            // indexes the same array with the browser's file type, which must therefore stay below
            // 6.
            for (int i = 0; i < 6; ++i)
                mvFileTypeIcons[i] = mpPickerSkin->GetGfx(
                    static_cast<eGuiSkinGfx>(eGuiSkinGfx_FilePickerIconGraphics + i));
            mpGfxUpButton = mpPickerSkin->GetGfx(eGuiSkinGfx_FilePickerUpButton);
        }

        mpDirectoryBox = mpSet->CreateWidgetComboBox(
            cVector3f(30, 60, 0.1f), cVector2f(400, fHeight + 2), tWString(), mpWindow, "");
        mpDirectoryBox->SetCanEdit(false);
        mpDirectoryBox->AddCallback(eGuiMessage_SelectionChange, this,
                                    Directory_OnSelectionChange_static_gui);

        // Index 0 goes up a folder, 1 confirms and 2 cancels; Button_Pressed tells them apart by
        // these slots.
        for (cWidgetButton*& pButton : mvButtons)
        {
            pButton = mpSet->CreateWidgetButton(cVector3f(0, 0, 0), cVector2f(0, 0), tWString(),
                                                mpWindow, false, "");
            pButton->AddCallback(eGuiMessage_ButtonPressed, this, Button_Pressed_static_gui);
        }
        if (mpGfxUpButton != nullptr)
            mvButtons[0]->SetImage(mpGfxUpButton, false);
        mvButtons[0]->SetPosition(cVector3f(435, 60, 0.1f));
        mvButtons[0]->SetSize(cVector2f(23, 23));
        mvButtons[1]->SetText(sTitle);
        mvButtons[1]->SetPosition(cVector3f(500, 425, 0.5f));
        mvButtons[1]->SetSize(cVector2f(70, 20));
        mvButtons[2]->SetText(L"Cancel");
        mvButtons[2]->SetPosition(cVector3f(500, 450, 0.5f));
        mvButtons[2]->SetSize(cVector2f(70, 20));

        mpFileNameBox = mpSet->CreateWidgetTextBox(
            cVector3f(30, 425, 0.5f), cVector2f(400, fHeight + 2), msDefaultFileName, mpWindow,
            eWidgetTextBoxInputType_Normal, 1, true, "");
        // Enter in the name box counts as pressing confirm. Losing the focus must not send it, or
        // a click on the list or on Cancel would confirm the dialog.
        mpFileNameBox->SetAlwaysSendEnter(true);
        mpFileNameBox->SetEnterOnLostFocus(false);
        mpFileNameBox->AddCallback(eGuiMessage_TextBoxEnter, this, Button_Pressed_static_gui);

        mpFilterBox = mpSet->CreateWidgetComboBox(
            cVector3f(30, 450, 0.5f), cVector2f(300, fHeight + 2), tWString(), mpWindow, "");
        mpFilterBox->AddCallback(eGuiMessage_SelectionChange, this,
                                 FilterList_OnSelectionChange_static_gui);

        mpFileList = mpSet->CreateWidgetMultiPropertyListBox(cVector3f(30, 90, 1),
                                                             cVector2f(540, 300), mpWindow, "");
        // The second argument matches the order in which PopulateFileList adds properties: icon,
        // name, size, date. The list handlers read property 1 as the file name, so the two places
        // must change together.
        mpFileList->AddColumn("", 0, eFontAlign_Left);
        mpFileList->SetColumnWidth(0, 24);
        mpFileList->AddColumn("Name", 1, eFontAlign_Left);
        mpFileList->SetColumnWidth(1, 300);
        mpFileList->AddColumn("Size", 2, eFontAlign_Right);
        mpFileList->SetColumnWidth(2, 75);
        mpFileList->AddColumn("Date modified", 3, eFontAlign_Left);
        mpFileList->SetColumnWidth(3, 125);
        mpFileList->AddCallback(eGuiMessage_SelectionChange, this,
                                FileList_OnSelectionChange_static_gui);
        mpFileList->AddCallback(eGuiMessage_SelectionDoubleClick, this,
                                FileList_OnSelectionDblClick_static_gui);

        // Comes last because the browser hooks write to the widgets made above.
        InitBrowser();
    }

    void cGuiPopUpFilePicker::SetSaveFileDest(tWString& asDest)
    {
        // The address is kept and written when the user confirms, so asDest must outlive the
        // pop-up.
        mpSaveFileDest = &asDest;
        if (mpFileNameBox != nullptr)
            mpFileNameBox->SetText(cString::GetFileNameW(asDest));
    }

    //------------------------------------------------------------------
    // Browser hooks and the list

    void cGuiPopUpFilePicker::OnAddFilter()
    {
        // The browser base may call this hook before Init has made the box.
        if (mpFilterBox == nullptr)
            return;
        mpFilterBox->ClearItems();
        for (const cFileBrowserCategory* pCategory : mvCategories)
        {
            // Builds entries such as "Images (*.png, *.jpg)". The box index equals the index in
            // mvCategories, which PopulateFileList relies on when it passes the selection to the
            // browser.
            tWString sEntry = pCategory->msName + L" (";
            for (size_t i = 0; i < pCategory->mvFilters.size(); ++i)
                sEntry += (i > 0 ? L", " : L"") + pCategory->mvFilters[i];
            mpFilterBox->AddItem(sEntry + L")");
        }
        mpFilterBox->SetSelectedItem(0, false, true);
    }

    void cGuiPopUpFilePicker::OnNavigate()
    {
        if (mpDirectoryBox == nullptr)
            return;
        // Item 0 is the root and item i stands for mvCurrentPath[i - 1].
        // Directory_OnSelectionChange turns a selection back into a path by this layout.
        mpDirectoryBox->ClearItems();
        mpDirectoryBox->AddItem(L"<System Root>");
        for (const tWString& sPart : mvCurrentPath)
            mpDirectoryBox->AddItem(sPart);
        // The box shows the whole path as its text, while its items hold one folder name each.
        mpDirectoryBox->SetText(GetCurrentFullPath());
        PopulateFileList();
    }

    void cGuiPopUpFilePicker::PopulateFileList()
    {
        if (mpFilterBox == nullptr || mpFileList == nullptr)
            return;
        const int lCategory = mpFilterBox->GetSelectedItem();
        // With no filter selected the list keeps its old rows, as this returns before clearing
        // them.
        if (lCategory < 0)
            return;
        mpFileList->ClearItems();
        const tWString sFolder = GetCurrentFullPath();
        tWStringList lstNames;
        GetFilesAndFoldersInCurrentPath(lCategory, lstNames);
        for (const tWString& sName : lstNames)
        {
            // Names are appended directly, so GetCurrentFullPath has to end in a separator.
            const tWString sPath = sFolder + sName;
            cWidgetItem* pItem = mpFileList->AddItem();
            pItem->AddProperty(mvFileTypeIcons[GetFileTypeByName(sName)]);
            pItem->AddProperty(sName);
            const int32_t lSize = cPlatform::GetFileSize(sPath);
            // A negative size counts as 0; cast directly, -1 would show as about four billion
            // bytes.
            pItem->AddProperty(GetHumanReadableSize(static_cast<uint32_t>(lSize < 0 ? 0 : lSize)));
            const cDate date = cPlatform::FileModifiedDate(sPath);
            char sDate[64];
            // The month is counted from 0, so 1 is added for display. The order is day, month,
            // year.
            snprintf(sDate, sizeof(sDate), "%d/%d/%d %d:%02d:%02d", date.month_day, date.month + 1,
                     date.year, date.hours, date.minutes, date.seconds);
            pItem->AddProperty(cString::To16Char(sDate));
        }
    }

    //------------------------------------------------------------------
    // Callbacks

    bool cGuiPopUpFilePicker::FilterList_OnSelectionChange(iWidget* apWidget,
                                                           const cGuiMessageData& aData)
    {
        (void)apWidget;
        (void)aData;
        PopulateFileList();
        return true;
    }

    bool cGuiPopUpFilePicker::Directory_OnSelectionChange(iWidget* apWidget,
                                                          const cGuiMessageData& aData)
    {
        (void)apWidget;
        (void)aData;
        const int lCount = mpDirectoryBox->GetItemNum();
        const int lSelected = mpDirectoryBox->GetSelectedItem();
        // The last item is the folder already shown, so choosing it changes nothing.
        if (lSelected < 0 || lSelected >= lCount - 1)
            return true;
        // Copied before navigating, because OnNavigate clears and refills this box.
        const tWString sText = mpDirectoryBox->GetItemText(lSelected);
        if (lSelected == 0)
            mvCurrentPath.clear();
        else
            mvCurrentPath.resize(static_cast<size_t>(lSelected - 1));
        NavigateTo(sText);
        return true;
    }

    bool cGuiPopUpFilePicker::FileList_OnSelectionChange(iWidget* apWidget,
                                                         const cGuiMessageData& aData)
    {
        (void)apWidget;
        (void)aData;
        if (mpDirectoryBox->GetSelectedItem() == 0)
            return true;
        // A missing row or property gives an empty name, which the test below ignores. Folders are
        // kept out of the name box, since it names the file to save or load.
        cWidgetItem* pRow = mpFileList->GetItem(mpFileList->GetSelectedItem());
        const tWString sName = pRow != nullptr && pRow->GetProperty(1) != nullptr
                                   ? pRow->GetProperty(1)->GetText()
                                   : tWString();
        if (!sName.empty() && !cPlatform::FolderExists(GetCurrentFullPath() + sName))
            mpFileNameBox->SetText(sName);
        return true;
    }

    bool cGuiPopUpFilePicker::FileList_OnSelectionDblClick(iWidget* apWidget,
                                                           const cGuiMessageData& aData)
    {
        (void)apWidget;
        cWidgetItem* pRow = mpFileList->GetItem(mpFileList->GetSelectedItem());
        if (pRow == nullptr || pRow->GetProperty(1) == nullptr)
            return true;
        // A row that cannot be entered as a folder is treated as a file: this acts like the
        // confirm button on the name that the selection handler put in the box.
        if (!NavigateTo(pRow->GetProperty(1)->GetText()))
            Button_Pressed(mvButtons[1], aData);
        return true;
    }

    void cGuiPopUpFilePicker::ShowMessage(const tWString& asCaption, const tWString& asText)
    {
        // Carries no callback: the message needs no answer and the picker stays open behind it.
        mpSet->CreatePopUpMessageBox(asCaption, asText, L"OK", L"", nullptr, nullptr);
    }

    bool cGuiPopUpFilePicker::Button_Pressed(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)aData;
        if (apWidget == mvButtons[0])
        {
            NavigateUp();
            return true;
        }
        if (apWidget == mvButtons[2])
        {
            ClosePopUp(false);
            return true;
        }
        // Anything but the confirm button and the name box is ignored.
        if (apWidget != mvButtons[1] && apWidget != mpFileNameBox)
            return true;

        tWString sName = mpFileNameBox->GetText();
        if (sName.empty())
        {
            ShowMessage(L"Error", L"File name must not be empty");
            return true;
        }
        // The name box names a file in the shown folder, never a way out of it.
        if (sName.find(L'/') != tWString::npos || sName.find(L'\\') != tWString::npos ||
            sName.find(L"..") != tWString::npos)
        {
            ShowMessage(L"Error", L"File name must not contain a folder.");
            return true;
        }
        tWString sPath = GetCurrentFullPath() + sName;

        if (mPickerType == eFilePickerType_Save)
        {
            // The extension comes from the first filter of the first category, whatever the filter
            // box shows. With "*.map", sExt is "map" and "level" becomes "level.map"; a filter of
            // two characters or fewer adds nothing.
            const cFileBrowserCategory* pCategory = GetCategory(0);
            if (pCategory != nullptr && !pCategory->mvFilters.empty())
            {
                const tWString& sFilter = pCategory->mvFilters[0];
                const tWString sExt = sFilter.size() > 2 ? sFilter.substr(2) : tWString();
                // A wildcard extension names no extension to add.
                const bool bWildcard = sExt.find_first_of(L"*?") != tWString::npos;
                if (!sExt.empty() && !bWildcard && cString::GetFileExtW(sPath) != sExt)
                {
                    sName += sFilter.substr(1);
                    sPath += sFilter.substr(1);
                    // The box must hold the completed name, as BuildSaveFileName reads the name
                    // from there and not from sName.
                    mpFileNameBox->SetText(sName);
                }
            }
            // Only the exact file that would be written is worth the question.
            if (cPlatform::FileExists(sPath))
            {
                // The answer arrives later in MessageBoxReturnCallback, where "Yes" is button 0.
                // Until then the picker stays open and nothing is written.
                mpSet->CreatePopUpMessageBox(L"Warning", L"File already exists. Overwrite?", L"Yes",
                                             L"No", this, MessageBoxReturnCallback_static_gui);
                return true;
            }
            // The destination is filled before closing, because ClosePopUp runs the caller's
            // callback.
            BuildSaveFileName();
            ClosePopUp(true);
            return true;
        }

        // Only a regular file can be loaded.
        if (IsRegularFile(sPath))
        {
            BuildLoadFileList();
            ClosePopUp(true);
        }
        else
        {
            ShowMessage(L"Error", L"File does not exist. Please choose a valid file.");
        }
        return true;
    }

    bool cGuiPopUpFilePicker::MessageBoxReturnCallback(iWidget* apWidget,
                                                       const cGuiMessageData& aData)
    {
        (void)apWidget;
        // Any other answer leaves the picker open, so the user can choose another name.
        if (aData.mlVal == 0 && mPickerType == eFilePickerType_Save)
        {
            BuildSaveFileName();
            ClosePopUp(true);
        }
        return true;
    }

    void cGuiPopUpFilePicker::BuildSaveFileName()
    {
        if (mpSaveFileDest != nullptr)
            *mpSaveFileDest = GetCurrentFullPath() + mpFileNameBox->GetText();
    }

    void cGuiPopUpFilePicker::BuildLoadFileList()
    {
        if (mpLoadFileListDest == nullptr)
            return;
        // Earlier contents are dropped: the result is one path.
        mpLoadFileListDest->clear();
        mpLoadFileListDest->push_back(GetCurrentFullPath() + mpFileNameBox->GetText());
    }

    void cGuiPopUpFilePicker::ClosePopUp(bool abOk)
    {
        // A confirmed folder is registered as a resource directory before the callback runs, so
        // the callback can already count on it.
        if (abOk)
            mpSet->AddResourceDirOnce(GetCurrentFullPath());
        if (mpCallback != nullptr && mpCallbackObject != nullptr)
        {
            cGuiMessageData data;
            // The caller learns the outcome from mlVal: 1 for confirmed, 0 for cancelled.
            // Cancelling calls back too, with the destination untouched.
            data.mlVal = abOk ? 1 : 0;
            mpCallback(mpCallbackObject, nullptr, data);
        }
        // Queues the deletion, so the handlers above this call can still return through a live
        // object.
        SelfDestruct();
    }
} // namespace vyr
