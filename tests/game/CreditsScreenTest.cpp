// The credits screen in the booted game, made as the full game makes it and started as the
// level script does: the text scrolls, an early press is ignored, a press after three seconds
// ends the scrolling, The End and the ending's code are drawn, and a last press returns to
// the main menu.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "control/InputHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "menu/Credits.h"
#include "script/ScriptHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

TEST(CreditsScreen, ScrollsEndsOnTheEndAndReturnsToTheMainMenu)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    gpBase->mpCredits = static_cast<cKazCredits*>(gpBase->AddModule(new cKazCredits(), "Credits"));
    gpBase->mpCredits->LoadFonts();
    cKazCredits* pCredits = gpBase->mpCredits;

    cMenuDriver menu;
    menu.Wait(2);
    menu.Do(
        [&]
        {
            gpBase->mpScriptHandler->StartCredits("", false, "Credits", "Main", 1);
            ASSERT_EQ(cMenuDriver::Container(), "Credits");
            EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Credits);
            ASSERT_FALSE(pCredits->GetRows().empty());
            EXPECT_EQ(pCredits->GetRows()[0], L"*Morvane");
        });
    menu.Wait(60);
    menu.Do([&] { EXPECT_LT(pCredits->GetYPos(), 600.0f) << "the text moves up"; });
    // A second on the screen: the press is too early.
    menu.Key(eKey_Space);
    menu.Do([&] { EXPECT_EQ(pCredits->GetState(), eKazCreditsState_Scroll); });
    menu.Wait(150);
    menu.Key(eKey_Space);
    menu.Do([&] { EXPECT_EQ(pCredits->GetState(), eKazCreditsState_FadeOut); });
    menu.WaitUntil([&] { return pCredits->GetState() == eKazCreditsState_ShowEnd; }, "The End",
                   400);
    menu.Do(
        []
        {
            // The End is drawn in the middle, the code lower down, both on black.
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            const int lMid = frame.mlW / 2;
            float fEnd = 0, fCode = 0;
            for (int dx = -60; dx <= 60; dx += 4)
            {
                fEnd = std::max(fEnd, frame.Brightness(lMid + dx, frame.mlH * 305 / 600, 1));
                fCode = std::max(fCode, frame.Brightness(lMid + dx / 2, frame.mlH * 567 / 600, 1));
            }
            EXPECT_GT(fEnd, 100.0f);
            EXPECT_GT(fCode, 60.0f);
            EXPECT_LT(frame.Brightness(10, 10, 2), 10.0f);
        });
    // Three seconds count from the end of the scrolling, so The End stays a moment first.
    menu.Key(eKey_Space);
    menu.Do([&] { EXPECT_EQ(pCredits->GetState(), eKazCreditsState_ShowEnd); });
    menu.Wait(70);
    menu.Key(eKey_Space);
    menu.Do([&] { EXPECT_EQ(pCredits->GetState(), eKazCreditsState_FadeToMenu); });
    menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the main menu", 300);
    menu.Do([&] { EXPECT_TRUE(pCredits->GetRows().empty()) << "the Reset emptied the text"; });
    EXPECT_TRUE(menu.Run(game, 2000));
}
