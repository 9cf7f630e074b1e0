#pragma once
// The main menu's options window, its tabs and its pop-ups, as the menu tests look at them.
#include "gui/GuiSet.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabLabel.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_Options.h"

namespace vyrtest
{
    inline cKazMainMenu_Options* OptionsWindow()
    {
        return static_cast<cKazMainMenu_Options*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_Options));
    }

    inline vyr::iWidget* OptionsTabLabel(eKazOptionTab aTab)
    {
        return static_cast<vyr::cWidgetTab*>(OptionsWindow()->GetTab(aTab))->GetLabel();
    }

    // A message or question box of the main menu holds the pointer.
    inline bool MainMenuPopUp()
    {
        return gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive();
    }
} // namespace vyrtest
