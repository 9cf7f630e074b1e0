// The debug toolbar played with real keys and clicks: F1 opens it over the game view (read
// back from the frame), each check box switches what it names, F1 closes it again; without
// the main setting LoadDebugMenu none of it exists and F1 changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DebugRoom.h"
#include "MenuDriver.h"
#include "core/ConfigHandler.h"
#include "control/InputHandler.h"
#include "engine/Engine.h"
#include "graphics/Renderer.h"
#include "gui/Gui.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetWindow.h"
#include "resources/ResourceBase.h"
#include "scene/Viewport.h"

using namespace vyr;
using vyrtest::cFrame;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::Debug;
using vyrtest::FindDebugWidget;

namespace
{
    // Mean difference of the three colour channels over a rectangle of two frames.
    float MeanDiff(const cFrame& aA, const cFrame& aB, int alX0, int alY0, int alX1, int alY1)
    {
        double fSum = 0;
        int lCount = 0;
        for (int y = alY0; y < alY1; ++y)
            for (int x = alX0; x < alX1; ++x, ++lCount)
                for (int c = 0; c < 3; ++c)
                    fSum += std::abs(aA.At(x, y)[c] - aB.At(x, y)[c]);
        return lCount ? static_cast<float>(fSum / (3.0 * lCount)) : 0;
    }

    using vyrtest::WhitePixels;

    // The lowest row of the rectangle holding a white pixel, or -1.
    int LowestWhiteRow(const cFrame& aFrame, int alX0, int alY0, int alX1, int alY1)
    {
        for (int y = alY1 - 1; y >= alY0; --y)
            for (int x = alX0; x < alX1; ++x)
            {
                const unsigned char* pPixel = aFrame.At(x, y);
                if (pPixel[0] > 200 && pPixel[1] > 200 && pPixel[2] > 200)
                    return y;
            }
        return -1;
    }

    bool ResourceLogging()
    {
        return iResourceBase::mbLogCreateAndDelete;
    }

    // Each check box of the toolbar that lies on the 800 x 600 screen and what it switches.
    struct cCheckCase
    {
        const wchar_t* msText;
        std::function<bool()> mGet;
    };
    std::vector<cCheckCase> CheckCases()
    {
        cKazDebugHandler* p = Debug();
        return {
            {L"Show FPS", [p] { return p->mbShowFPS; }},
            {L"Show player info", [p] { return p->mbShowPlayerInfo; }},
            {L"Show entity info", [p] { return p->mbShowEntityInfo; }},
            {L"Show sounds playing", [p] { return p->mbShowSoundPlaying; }},
            {L"Show debug messages", [p] { return p->mbShowDebugMessages; }},
            {L"Inspection mode", [p] { return p->mbInspectionMode; }},
            {L"Occlusion Culling",
             [] {
                 return gpBase->mpMapHandler->GetViewport()
                     ->GetRenderSettings()
                     ->mbUseOcclusionCulling;
             }},
            {L"Draw physics debug", [p] { return p->mbDrawPhysics; }},
            {L"Resource Logging", ResourceLogging},
            {L"Reload from current pos", [p] { return p->mbReloadFromCurrentPosition; }},
            {L"Fast Physics Load", [] { return gpBase->mpConfigHandler->mbFastPhysicsLoad; }},
        };
    }
} // namespace

TEST(DebugToolbar, F1OpensItOverTheGameAndItsCheckBoxesSwitchWhatTheyName)
{
    cGameHarness game;
    ASSERT_TRUE(vyrtest::BootDebugGame(game, true)) << cString::To8Char(gpBase->msErrorMessage);
    const bool bResourceLogging = iResourceBase::mbLogCreateAndDelete;

    cWidgetWindow* pWindow = Debug()->GetDebugWindow();
    ASSERT_NE(pWindow, nullptr);
    // The set's virtual screen is 800 wide.
    EXPECT_FLOAT_EQ(pWindow->GetGlobalPosition().x, 540);
    EXPECT_EQ(pWindow->GetText(), L"Debug Toolbar");
    EXPECT_NE(Debug()->GetScriptOutputWindow(), nullptr);
    EXPECT_FALSE(Debug()->GetScriptOutputWindow()->IsVisible());
    ASSERT_NE(Debug()->GetStartPosBox(), nullptr);
    ASSERT_NE(Debug()->GetInsanityEventBox(), nullptr);

    cMenuDriver menu;
    cFrame closed, open, fpsOn, fpsOff;
    int lX0 = 0, lY0 = 0, lX1 = 0, lY1 = 0;
    menu.WaitUntil([] { return vyrtest::CurrentMap() != nullptr; }, "the start map");
    menu.Wait(20);
    menu.Do(
        [&]
        {
            // The start chooser holds the map's starts, the first selected.
            cWidgetComboBox* pBox = Debug()->GetStartPosBox();
            ASSERT_EQ(pBox->GetItemNum(), 2);
            EXPECT_EQ(pBox->GetItemText(0), L"PlayerStart_A");
            EXPECT_EQ(pBox->GetSelectedItem(), 0);
            EXPECT_FALSE(Debug()->GetGuiSet()->IsActive());
            closed = cGameHarness::ReadFrame();
        });
    menu.Key(eKey_F1);
    menu.WaitUntil([] { return gpBase->mpInputHandler->GetState() == eKazInputState_Debug; },
                   "the debug input state");
    menu.Wait(2);
    menu.Do(
        [&]
        {
            EXPECT_TRUE(Debug()->GetGuiSet()->IsActive());
            EXPECT_EQ(gpBase->mpEngine->GetGui()->GetFocusedSet(), Debug()->GetGuiSet());
            open = cGameHarness::ReadFrame();
            cMenuDriver::WidgetPoint(pWindow, 0, 0, lX0, lY0);
            cMenuDriver::WidgetPoint(pWindow, pWindow->GetSize().x, 0, lX1, lY1);
        });

    // Every check box, clicked as the player clicks, flips its switch.
    std::vector<bool> vBefore;
    for (size_t i = 0; i < CheckCases().size(); ++i)
    {
        menu.Do([&vBefore, i] { vBefore.push_back(CheckCases()[i].mGet()); });
        const wchar_t* sText = CheckCases()[i].msText;
        menu.Click([sText] { return FindDebugWidget<cWidgetCheckBox>(sText); },
                   cString::To8Char(sText));
        menu.WaitUntil([&vBefore, i] { return CheckCases()[i].mGet() != vBefore[i]; },
                       cString::To8Char(sText) + " switched", 30);
    }

    // The frame time line appears with its switch on and goes with it off.
    menu.Wait(2);
    menu.Do([&] { fpsOn = cGameHarness::ReadFrame(); });
    menu.Click([] { return FindDebugWidget<cWidgetCheckBox>(L"Show FPS"); }, "Show FPS");
    menu.WaitUntil([] { return !Debug()->mbShowFPS; }, "the frame time line off", 30);
    menu.Wait(2);
    menu.Do([&] { fpsOff = cGameHarness::ReadFrame(); });

    menu.Key(eKey_F1);
    menu.WaitUntil([] { return gpBase->mpInputHandler->GetState() == eKazInputState_Game; },
                   "the game input state");
    menu.Do(
        [&]
        {
            EXPECT_FALSE(Debug()->GetGuiSet()->IsActive());
            EXPECT_EQ(gpBase->mpEngine->GetGui()->GetFocusedSet(), nullptr);
        });
    ASSERT_TRUE(menu.Run(game, 1500));

    // The window covers the right of the view and leaves the left as it was.
    ASSERT_GT(open.mlW, 0);
    const int lTop = std::max(lY0, lY1) + 5;
    EXPECT_GT(MeanDiff(closed, open, lX0 + 5, lTop, lX1 - 5, open.mlH - 5), 8.0f)
        << "no toolbar over the game view";
    EXPECT_LT(MeanDiff(closed, open, 5, 40, lX0 - 40, open.mlH - 60), 3.0f)
        << "the left of the view changed";
    // The frame time line is the first of the debug lines: with it on, the player's lines
    // below it sit one line lower.
    EXPECT_GT(LowestWhiteRow(fpsOn, 5, 5, 200, 400), LowestWhiteRow(fpsOff, 5, 5, 200, 400) + 10)
        << "no frame time line";

    const std::string sLog = game.LogText();
    EXPECT_NE(sLog.find("-------- Debug window open!"), std::string::npos);
    EXPECT_NE(sLog.find("-------- Debug window closed!"), std::string::npos);
    iResourceBase::mbLogCreateAndDelete = bResourceLogging;
}

TEST(DebugToolbar, WithoutTheDebugMenuF1ChangesNothingButTheOverlaysStillDraw)
{
    cGameHarness game;
    game.SetConfigKey("config/default_user_settings.cfg", "Debug", "ShowFPS", "true");
    ASSERT_TRUE(vyrtest::BootDebugGame(game, false)) << cString::To8Char(gpBase->msErrorMessage);

    EXPECT_EQ(Debug()->GetGuiSkin(), nullptr);
    EXPECT_EQ(Debug()->GetDebugWindow(), nullptr);
    EXPECT_EQ(Debug()->GetScriptOutputWindow(), nullptr);
    EXPECT_EQ(Debug()->GetStartPosBox(), nullptr);
    EXPECT_EQ(Debug()->GetInsanityEventBox(), nullptr);
    EXPECT_TRUE(Debug()->mbShowFPS);

    cMenuDriver menu;
    cFrame frame;
    menu.WaitUntil([] { return vyrtest::CurrentMap() != nullptr; }, "the start map");
    menu.Wait(10);
    menu.Key(eKey_F1);
    menu.Wait(3);
    menu.Do(
        [&]
        {
            EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game);
            EXPECT_FALSE(Debug()->GetGuiSet()->IsActive());
            EXPECT_NE(gpBase->mpEngine->GetGui()->GetFocusedSet(), Debug()->GetGuiSet());
            frame = cGameHarness::ReadFrame();
        });
    ASSERT_TRUE(menu.Run(game, 600));
    EXPECT_GT(WhitePixels(frame, 5, 5, 300, 20), 30) << "no frame time line";
    EXPECT_EQ(game.LogText().find("Debug window open"), std::string::npos);
}
