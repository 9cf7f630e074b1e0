// The harness itself: pushed SDL events reach the game in the next step, frames read back.
#include <gtest/gtest.h>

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
