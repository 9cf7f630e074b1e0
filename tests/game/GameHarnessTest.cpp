// The harness itself: pushed SDL events reach the game in the next step, frames read back, and
// a failed boot says why.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"

using vyrtest::cGameHarness;

TEST(GameHarness, PushedEventsReachTheGameAndFramesReadBack)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    vyr::cInput* pInput = gpBase->mpEngine->GetInput();
    int lLast = 0;
    bool bKeyDown = false;
    bool bButtonDown = false;
    vyrtest::cFrame frame;
    game.Run(120,
             [&](int alFrame)
             {
                 lLast = alFrame;
                 if (alFrame == 1)
                 {
                     frame = cGameHarness::ReadFrame();
                     cGameHarness::PushKey(vyr::eKey_A, true, 'a');
                     cGameHarness::PushMouseButton(1, true, 10, 10);
                 }
                 if (alFrame == 2)
                 {
                     bKeyDown = pInput->GetKeyboard()->KeyIsDown(vyr::eKey_A);
                     bButtonDown = pInput->GetMouse()->ButtonIsDown(vyr::eMouseButton_Left);
                     cGameHarness::PushQuit();
                 }
                 return true;
             });
    EXPECT_TRUE(bKeyDown);
    EXPECT_TRUE(bButtonDown);
    // The step after the quit request ends the loop, after its frame.
    EXPECT_EQ(lLast, 3);
    ASSERT_EQ(frame.mlW, 800);
    ASSERT_EQ(frame.mlH, 600);
    // The menus draw nothing yet.
    EXPECT_EQ(frame.At(400, 300)[0], 0);
    EXPECT_NE(game.LogText().find("User Exit\n"), std::string::npos);
}

// A boot that fails says why: the game's error message and the last lines of its log, whichever
// way the test booted.
TEST(GameHarness, AFailedBootCarriesTheErrorAndTheLogsLastLines)
{
    const std::vector<
        std::pair<const char*, std::function<::testing::AssertionResult(cGameHarness&)>>>
        vBoots = {
            {"Boot", [](cGameHarness& aGame) { return aGame.Boot(); }},
            {"BootAtMap", [](cGameHarness& aGame)
             { return aGame.BootAtMap("test/game/", "test_a.map", "PlayerStart_A"); }},
        };
    for (const auto& boot : vBoots)
    {
        SCOPED_TRACE(boot.first);
        cGameHarness game;
        game.SetConfigKey("config/main_init.cfg", "ConfigFiles", "Game", "config/no_such_game.cfg");
        const ::testing::AssertionResult booted = boot.second(game);
        ASSERT_FALSE(booted);
        const std::string sMessage = booted.message();
        EXPECT_NE(sMessage.find("failed: Failed to load game config file!"), std::string::npos)
            << sMessage;
        // The log's last line is in the message, after the tail's heading.
        std::string sLog = game.LogText();
        while (!sLog.empty() && sLog.back() == '\n')
            sLog.pop_back();
        const std::string sLastLine = sLog.substr(sLog.rfind('\n') + 1);
        ASSERT_FALSE(sLastLine.empty());
        const size_t lTail = sMessage.find("\n--- log tail ---\n");
        ASSERT_NE(lTail, std::string::npos) << sMessage;
        EXPECT_NE(sMessage.find(sLastLine, lTail), std::string::npos) << sMessage;
    }
}
