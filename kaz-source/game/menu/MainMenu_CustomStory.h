#pragma once
// The custom story window: the chosen story's name, author, description and picture, with
// Continue and Load Game (only when the story has saves), Start and Cancel.
#include <vector>

#include "gui/GuiTypes.h"
#include "menu/MainMenuWindow.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cWidgetButton;
    class cWidgetImage;
    class cWidgetLabel;
} // namespace vyr

class cKazCustomStorySettings;

class cKazMainMenu_CustomStory : public iKazMainMenuWindow
{
public:
    cKazMainMenu_CustomStory(vyr::cGuiSet* apSet, vyr::cGuiSkin* apSkin);

    void CreateGui() override;
    // The exit key leaves the story window open.
    void ExitPressed() override {}

    // Shows the story and makes a copy of it the game's active story; null clears the active
    // story. The settings are read at once and not kept.
    void SetCurrentStory(cKazCustomStorySettings* apSettings);

    vyr::cWidgetImage* GetImage() const { return mpImage; }
    vyr::cWidgetLabel* GetAuthorLabel() const { return mpAuthorLabel; }
    vyr::cWidgetLabel* GetDescriptionLabel() const { return mpDescriptionLabel; }
    const std::vector<vyr::cWidgetButton*>& GetButtons() const { return mvButtons; }

private:
    void SetImageFile(const vyr::tString& asFile);
    void PlaceButtons();

    bool PressContinue(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_CustomStory, PressContinue)
    bool PressStart(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_CustomStory, PressStart)
    bool PressLoadGame(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_CustomStory, PressLoadGame)
    bool PressBack(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_CustomStory, PressBack)

    vyr::cVector2f mvWindowSize;
    // The story shown is known by its folder: the list frees its settings objects right after
    // choosing, and a new object may get a freed one's address.
    bool mbHasStory;
    vyr::tWString msCurrentFolder;
    vyr::cWidgetImage* mpImage;
    vyr::cWidgetLabel* mpAuthorLabel;
    vyr::cWidgetLabel* mpDescriptionLabel;
    std::vector<vyr::cWidgetButton*> mvButtons;
};
