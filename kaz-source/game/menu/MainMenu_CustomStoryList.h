#pragma once
// The custom story list: every valid story folder under the custom story path, read afresh
// each time the window opens; OK (or a double click) shows the chosen story's window.
#include <vector>

#include "gui/GuiTypes.h"
#include "menu/MainMenuWindow.h"

namespace vyr
{
    class cWidgetListBox;
} // namespace vyr

class cKazCustomStorySettings;
class cKazMainMenu_CustomStory;

class cKazMainMenu_CustomStoryList : public iKazMainMenuWindow
{
public:
    cKazMainMenu_CustomStoryList(vyr::cGuiSet* apSet, vyr::cGuiSkin* apSkin,
                                 cKazMainMenu_CustomStory* apStoryWindow);
    ~cKazMainMenu_CustomStoryList() override;

    void CreateGui() override;
    void ExitPressed() override;

    void PopulateStoryList();
    void ClearStoryList();

    vyr::cWidgetListBox* GetList() const { return mpStoryList; }

protected:
    void OnSetActive(bool abX) override;

private:
    bool WindowOnUpdate(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_CustomStoryList, WindowOnUpdate)
    bool SelectStory(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_CustomStoryList, SelectStory)
    bool PressOK(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_CustomStoryList, PressOK)
    bool PressCancel(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_CustomStoryList, PressCancel)

    vyr::cVector2f mvWindowSize;
    cKazMainMenu_CustomStory* mpStoryWindow;
    vyr::cWidgetListBox* mpStoryList;
    // The settings the list items point to. Kept here so that they are freed even when the
    // GUI set has already dropped the list's widgets (a rebuild, or shut-down).
    std::vector<cKazCustomStorySettings*> mvStories;
};
