#pragma once
// The main menu's options, key configuration and load windows, the options' tabs and the
// menu's pop-ups, as the menu tests look at them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "MenuDriver.h"
#include "TestSupport.h"
#include "core/KazBase.h"
#include "core/Settings.h"
#include "gui/GuiSet.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabLabel.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_KeyConfig.h"
#include "menu/MainMenu_LoadGame.h"
#include "menu/MainMenu_Options.h"
#include "save/SaveHandler.h"
#include "system/String.h"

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

    inline cKazMainMenu_KeyConfig* KeyConfigWindow()
    {
        return static_cast<cKazMainMenu_KeyConfig*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_KeyConfig));
    }

    // The key configuration's row of the action; a failure, and the first row, when it has
    // none.
    inline const cKazInputMenuEntry& KeyConfigRow(const char* asAction)
    {
        const int lRow = KeyConfigWindow()->FindEntry(asAction);
        EXPECT_GE(lRow, 0) << asAction;
        return KeyConfigWindow()->GetEntries()[lRow < 0 ? 0 : lRow];
    }

    inline cKazMainMenu_LoadGame* LoadGameWindow()
    {
        return static_cast<cKazMainMenu_LoadGame*>(
            gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_LoadGame));
    }

    inline float LoadListRowHeight()
    {
        return LoadGameWindow()->GetList()->GetRowHeight();
    }

    // Loads the load list's first save as a player does: a click on its row, then OK and the
    // question's OK.
    inline void LoadTheListsFirstSave(cMenuDriver& aMenu, const std::string& asWhat)
    {
        aMenu.ClickAt([] { return (vyr::iWidget*)LoadGameWindow()->GetList(); }, 40,
                      2 + LoadListRowHeight() * 0.5f, asWhat);
        aMenu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); }, "OK");
        aMenu.Click([] { return cMenuDriver::MainMenuButton("Global", "OK"); },
                    "the question's OK");
        aMenu.Wait(5);
    }

    // Beside the profile's newest save, a file named asName (in the profile's folder
    // asProfile) of the text aMake makes from that save's, dated an hour after it: newer by its
    // name and its date. The newest save's path, "" (a failure) when there is none.
    inline std::string PlantNewerSave(const std::string& asProfile, const std::string& asName,
                                      const std::function<std::string(const std::string&)>& aMake)
    {
        const vyr::tWString sSave =
            gpBase->mpSaveHandler->GetNewestSaveFile(gpBase->mpSettings->msProfileSavePath);
        EXPECT_FALSE(sSave.empty());
        if (sSave.empty())
            return "";
        const std::string sGood = asProfile + vyr::cString::To8Char(sSave);
        vyrtest::WriteFile(asProfile + asName, aMake(vyrtest::ReadFile(sGood)));
        namespace fs = std::filesystem;
        fs::last_write_time(asProfile + asName, fs::last_write_time(sGood) + std::chrono::hours(1));
        return sGood;
    }

    // A message or question box of the main menu holds the pointer.
    inline bool MainMenuPopUp()
    {
        return gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive();
    }
} // namespace vyrtest
