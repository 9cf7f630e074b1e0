// The intro screens from their definition file: timed sections pass by themselves and a
// first-start-only section is left out on a later start; a broken or empty definition is
// reported and the game goes on to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "menu/PreMenu.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

TEST(PreMenuScreen, TimedSectionsPassAndTheFirstStartSectionIsLeftOutLater)
{
    cGameHarness game;
    // Not the first start: the first-start flag's file is there.
    game.Write("home/Library/Application Support/Kestrane/Morvane/Demo/first_start_flag", "");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    ASSERT_EQ(cMenuDriver::Container(), "PreMenu");
    ASSERT_EQ(gpBase->mpPreMenu->GetSectionNum(), 3);
    int lShown = 0, lLastShown = -1;
    cMenuDriver menu;
    menu.WaitUntil(
        [&]
        {
            const int lSection = gpBase->mpPreMenu->GetCurrentSection();
            if (gpBase->mpPreMenu->GetState() == eKazPreMenuState_Show && lSection != lLastShown)
            {
                lLastShown = lSection;
                ++lShown;
            }
            return cMenuDriver::Container() == "MainMenu";
        },
        "the main menu after the timed sections", 1200);
    menu.Do(
        [&]
        {
            EXPECT_EQ(lShown, 2) << "the brightness section is for the first start only";
            EXPECT_EQ(lLastShown, 1);
        });
    EXPECT_TRUE(menu.Run(game, 1500));
}

TEST(PreMenuScreen, ABrokenOrEmptyDefinitionGoesOnToTheMainMenu)
{
    struct Row
    {
        const char* msText;
        const char* msLog;
    };
    const Row vRows[] = {
        {"<PreMenu><Section Time=\"1\"", "Could not load the intro screens definition"},
        {"<PreMenu />", ""},
    };
    for (const Row& row : vRows)
    {
        SCOPED_TRACE(row.msText);
        cGameHarness game;
        game.Write("config/premenu.cfg", row.msText);
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        EXPECT_EQ(gpBase->mpPreMenu->GetSectionNum(), 0);
        if (row.msLog[0])
        {
            EXPECT_NE(game.LogText().find(row.msLog), std::string::npos);
        }
        cMenuDriver menu;
        menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the main menu", 200);
        EXPECT_TRUE(menu.Run(game, 300));
    }
}
