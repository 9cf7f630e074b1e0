#pragma once
// The modal file dialog: a folder box, an up button, a file list with icons, sizes and dates,
// a name box, a category box and OK and Cancel. OK writes the chosen path to the creator's
// destination, adds the folder to the resource folders and reports through the callback.
#include "gui/FileBrowser.h"
#include "gui/GuiPopUp.h"

namespace vyr
{
    class cGuiGfxElement;
    class cWidgetButton;
    class cWidgetComboBox;
    class cWidgetMultiPropertyListBox;
    class cWidgetTextBox;

    enum eFilePickerType
    {
        eFilePickerType_Save = 0,
        eFilePickerType_Load = 1,
    };

    class cGuiPopUpFilePicker : public iGuiPopUp, public iFileBrowser
    {
    public:
        cGuiPopUpFilePicker(cGuiSet* apSet, cGuiSkin* apSkin, eFilePickerType aType,
                            const tWString& asStartPath, bool abShowHidden, void* apCallbackObject,
                            tGuiCallbackFunc apCallback, const tWString& asDefaultName);
        ~cGuiPopUpFilePicker() override;

        // Creates the widgets and goes to the start path; once, right after construction.
        void Init();
        void SetSaveFileDest(tWString& asDest);
        void SetLoadFileListDest(tWStringVec* apDest) { mpLoadFileListDest = apDest; }
        void ClosePopUp(bool abOk);

        cWidgetComboBox* GetDirectoryBox() const { return mpDirectoryBox; }
        cWidgetMultiPropertyListBox* GetFileList() const { return mpFileList; }
        cWidgetTextBox* GetFileNameBox() const { return mpFileNameBox; }
        cWidgetComboBox* GetFilterBox() const { return mpFilterBox; }
        cWidgetButton* GetButton(int alIdx) const { return mvButtons[alIdx % 3]; }

    protected:
        void OnAddFilter() override;
        void OnNavigate() override;

    private:
        void PopulateFileList();
        void BuildSaveFileName();
        void BuildLoadFileList();
        void ShowMessage(const tWString& asCaption, const tWString& asText);

        bool Button_Pressed(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiPopUpFilePicker, Button_Pressed)
        bool Directory_OnSelectionChange(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiPopUpFilePicker, Directory_OnSelectionChange)
        bool FilterList_OnSelectionChange(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiPopUpFilePicker, FilterList_OnSelectionChange)
        bool FileList_OnSelectionChange(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiPopUpFilePicker, FileList_OnSelectionChange)
        bool FileList_OnSelectionDblClick(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiPopUpFilePicker, FileList_OnSelectionDblClick)
        bool MessageBoxReturnCallback(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiPopUpFilePicker, MessageBoxReturnCallback)

        tWString msDefaultFileName;
        tWString* mpSaveFileDest;
        tWStringVec* mpLoadFileListDest;
        eFilePickerType mPickerType;
        cGuiGfxElement* mvFileTypeIcons[6];
        cGuiGfxElement* mpGfxUpButton;
        cWidgetComboBox* mpDirectoryBox;
        cWidgetMultiPropertyListBox* mpFileList;
        cWidgetTextBox* mpFileNameBox;
        cWidgetComboBox* mpFilterBox;
        cWidgetButton* mvButtons[3];
        cGuiSkin* mpPickerSkin;
        void* mpCallbackObject;
        tGuiCallbackFunc mpCallback;
    };
} // namespace vyr
