// The end-of-demo screen started as the level script starts it: Exit fades out and ends the
// main loop; Buy opens the configured web address through the browser opener, and an address
// that is not a web address is refused with a log line. Reached by walking into the end room,
// one click on Exit ends the demo whatever the mouse did before, and a pointer brought onto
// Exit in small motions turns it red before its click ends the demo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include <SDL.h>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "control/InputHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/WidgetLabel.h"
#include "menu/DemoEnd.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "script/ScriptHandler.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{
    // A browser opener on PATH that writes its arguments into a file.
    class cFakeOpener
    {
    public:
        explicit cFakeOpener(const cGameHarness& aGame)
            : msBin(aGame.File("bin")), msOut(aGame.File("opened.txt"))
        {
            aGame.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + msOut + "'\n");
            chmod((msBin + "/xdg-open").c_str(), 0755);
            const char* sPath = std::getenv("PATH");
            msOldPath = sPath ? sPath : "";
            setenv("PATH", (msBin + ":" + msOldPath).c_str(), 1);
        }
        ~cFakeOpener() { setenv("PATH", msOldPath.c_str(), 1); }

        // What the opener was given, waiting a moment for the child to finish.
        std::string Opened(int alTries) const
        {
            for (int i = 0; i < alTries; ++i)
            {
                std::ifstream in(msOut);
                std::stringstream text;
                text << in.rdbuf();
                if (!text.str().empty())
                    return text.str();
                SDL_Delay(20);
            }
            return "";
        }

    private:
        std::string msBin, msOut, msOldPath;
    };

    void ShowDemoEnd(cMenuDriver& aMenu)
    {
        aMenu.Wait(2);
        aMenu.Do(
            []
            {
                gpBase->mpScriptHandler->StartDemoEnd();
                EXPECT_EQ(gpBase->mpEngine->GetUpdater()->GetCurrentContainerName(), "DemoEnd");
                EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_DemoEnd);
            });
        aMenu.WaitUntil([] { return gpBase->mpDemoEnd->GetFadeAlpha() <= 0; }, "the fade-in", 200);
    }
} // namespace

TEST(DemoEndScreen, ExitFadesOutAndEndsTheMainLoop)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cFakeOpener opener(game);
    cMenuDriver menu;
    ShowDemoEnd(menu);
    menu.Do(
        []
        {
            // The picture and the message are drawn: the screen is not all black.
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            EXPECT_GT(frame.ShareAbove(40), 0.05f);
            // The availability line is all the screen says about the full game: it is a whole
            // sentence, not the start of one that points at nothing.
            const tWString sAvailable = cMenuDriver::Tr("Demo", "AvailableAt");
            ASSERT_FALSE(sAvailable.empty());
            EXPECT_NE(tWString(L".!?").find(sAvailable.back()), tWString::npos)
                << cString::To8Char(sAvailable);
        });
    menu.Click([] { return (iWidget*)gpBase->mpDemoEnd->GetExitLabel(); }, "Exit");
    menu.Do([] { EXPECT_TRUE(gpBase->mpDemoEnd->IsExiting()); });
    // The run ends by itself once the fade is over.
    menu.Wait(1000);
    EXPECT_FALSE(menu.Run(game, 1200, false)) << "the main loop ended before the last wait";
    EXPECT_LT(menu.FramesRun(), 1000);
    // The program's result is 0: the loop ended without an error to report.
    EXPECT_FALSE(gpBase->mbQuitWithError) << cString::To8Char(gpBase->msErrorMessage);
    EXPECT_EQ(opener.Opened(20), "") << "Exit opens nothing";
}

TEST(DemoEndScreen, BuyOpensOnlyAWebAddress)
{
    struct Row
    {
        const char* msURL;
        bool mbOpened;
    };
    const Row vRows[] = {{"https://example.com/morvane", true},
                         {"file:///etc/passwd", false},
                         {"-x https://example.com", false}};
    for (const Row& row : vRows)
    {
        SCOPED_TRACE(row.msURL);
        cGameHarness game;
        game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
        game.SetConfigKey("config/demo.cfg", "DemoEnd", "DestinationURL", row.msURL);
        ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
        cFakeOpener opener(game);
        cMenuDriver menu;
        ShowDemoEnd(menu);
        menu.Click([] { return (iWidget*)gpBase->mpDemoEnd->GetBuyNowLabel(); }, "Buy now");
        menu.Wait(1000);
        EXPECT_FALSE(menu.Run(game, 1200, false));
        if (row.mbOpened)
        {
            EXPECT_EQ(opener.Opened(1500), std::string(row.msURL) + "\n");
        }
        else
        {
            EXPECT_EQ(opener.Opened(20), "");
            EXPECT_NE(game.LogText().find("is not a web address; it is not opened"),
                      std::string::npos);
        }
    }
}

namespace
{
    // The pointer's window pixel at the middle of the Exit button.
    std::pair<int, int> ExitPixel()
    {
        std::pair<int, int> pos;
        cMenuDriver::WidgetCentre(gpBase->mpDemoEnd->GetExitLabel(), pos.first, pos.second);
        return pos;
    }

    // How the player's one click on Exit comes, and what the player did before it.
    enum class eBefore
    {
        Nothing,       // the screen has faded in
        ButtonHeld,    // the left button held since the game, let go off the buttons
        PointerOnExit, // the pointer left where Exit shows, then no move at all
        FadingIn,      // the click comes while the screen still fades in
    };
} // namespace

// The demo ends as a player ends it: walking from the study's north door into the end room
// with W held, the mouse as the game left it. Then one click on Exit, a press and a release
// in one frame as a quick click on a slow frame comes, ends the program after the fade.
TEST(DemoEndScreen, OneClickOnExitEndsTheDemoWhateverThePlayerDidBefore)
{
    const struct
    {
        const char* msWhat;
        eBefore mBefore;
    } vCases[] = {
        {"after the fade-in", eBefore::Nothing},
        {"with the button held from the game", eBefore::ButtonHeld},
        {"with the pointer already on Exit", eBefore::PointerOnExit},
        {"during the fade-in", eBefore::FadingIn},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        cGameHarness game;
        ASSERT_TRUE(game.BootAtMap("maps/demo/", "demo_cellar.map", "DemoStart_Study"))
            << cString::To8Char(gpBase->msErrorMessage);
        cMenuDriver menu;
        auto pExit = std::make_shared<std::pair<int, int>>(-1, -1);
        menu.Wait(5);
        menu.Do(
            [&c, pExit]
            {
                ASSERT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game);
                // Past the study's north door, in the end room's doorway, looking north.
                gpBase->mpPlayer->GetCharacterBody()->SetFeetPosition(cVector3f(0, 0.05f, -50.8f));
                *pExit = ExitPixel();
                if (c.mBefore == eBefore::PointerOnExit)
                    cGameHarness::PushMouseMotion(pExit->first, pExit->second, 0, 0);
            });
        if (c.mBefore == eBefore::ButtonHeld)
            menu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
        menu.Do([] { cGameHarness::PushKey(eKey_W, true); });
        menu.WaitUntil([] { return cMenuDriver::Container() == "DemoEnd"; }, "the end screen", 300);
        menu.Do([] { cGameHarness::PushKey(eKey_W, false); });
        if (c.mBefore == eBefore::ButtonHeld)
        {
            menu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 20, 20); });
            menu.Wait(3);
            menu.Do([] { EXPECT_FALSE(gpBase->mpDemoEnd->IsExiting()) << "let go off Exit"; });
        }
        if (c.mBefore == eBefore::FadingIn)
            menu.Wait(10);
        else
            menu.WaitUntil([] { return gpBase->mpDemoEnd->GetFadeAlpha() <= 0; }, "the fade-in",
                           300);
        if (c.mBefore != eBefore::PointerOnExit)
        {
            menu.Do([pExit] { cGameHarness::PushMouseMotion(pExit->first, pExit->second, 0, 0); });
            menu.Wait(2);
        }
        menu.Do(
            [&c, pExit]
            {
                if (c.mBefore == eBefore::FadingIn)
                {
                    EXPECT_GT(gpBase->mpDemoEnd->GetFadeAlpha(), 0.5f);
                }
                EXPECT_FALSE(gpBase->mpDemoEnd->IsExiting());
                cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, pExit->first, pExit->second);
                cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, pExit->first, pExit->second);
            });
        // The fade to black takes at most 1.4 s: the main loop ends well within these frames.
        menu.Wait(600);
        EXPECT_FALSE(menu.Run(game, 1200, false)) << "the main loop ended after one click";
        EXPECT_FALSE(gpBase->mbQuitWithError) << cString::To8Char(gpBase->msErrorMessage);
        EXPECT_NE(game.LogText().find("demo_cellar: the end of the demo"), std::string::npos);
        game.Shutdown();
    }
}

namespace
{
    // The drawn pixels of a label's word that are clearly red: the hover colour.
    int RedPixels(const vyrtest::cFrame& aFrame, iWidget* apLabel)
    {
        int lX0 = 0, lY0 = 0, lX1 = 0, lY1 = 0;
        cMenuDriver::WidgetPoint(apLabel, 0, 0, lX0, lY0);
        cMenuDriver::WidgetPoint(apLabel, apLabel->GetSize().x, apLabel->GetSize().y, lX1, lY1);
        int lRed = 0;
        for (int y = lY0; y < lY1; ++y)
            for (int x = lX0; x < lX1; ++x)
            {
                const unsigned char* p = aFrame.At(x, y);
                lRed += p[0] > 150 && p[1] < 90 && p[2] < 90 ? 1 : 0;
            }
        return lRed;
    }
} // namespace

// The pointer comes to Exit as a player's does: from where the game left it, by a run of
// small motions, each with its relative part, until it rests on the word. The word turns red
// on screen under it; the button goes down, stays down a few frames, comes up, and the demo
// fades out and ends.
TEST(DemoEndScreen, APointerMovedOntoExitLightsItAndItsClickEndsTheDemo)
{
    cGameHarness game;
    ASSERT_TRUE(game.BootAtMap("maps/demo/", "demo_cellar.map", "DemoStart_Study"))
        << cString::To8Char(gpBase->msErrorMessage);
    cMenuDriver menu;
    auto pPointer = std::make_shared<std::pair<int, int>>(400, 300);
    menu.Wait(5);
    // Looking about on the way: the pointer wanders off to the lower right.
    for (int i = 0; i < 20; ++i)
        menu.Do(
            [pPointer]
            {
                pPointer->first += 17;
                pPointer->second += 13;
                cGameHarness::PushMouseMotion(pPointer->first, pPointer->second, 17, 13);
            });
    menu.Do(
        [] { gpBase->mpPlayer->GetCharacterBody()->SetFeetPosition(cVector3f(0, 0.05f, -50.8f)); });
    menu.Do([] { cGameHarness::PushKey(eKey_W, true); });
    menu.WaitUntil([] { return cMenuDriver::Container() == "DemoEnd"; }, "the end screen", 300);
    menu.Do([] { cGameHarness::PushKey(eKey_W, false); });
    menu.WaitUntil([] { return gpBase->mpDemoEnd->GetFadeAlpha() <= 0; }, "the fade-in", 300);
    menu.Do(
        []
        {
            EXPECT_EQ(RedPixels(cGameHarness::ReadFrame(), gpBase->mpDemoEnd->GetExitLabel()), 0)
                << "Exit is red before the pointer came";
        });
    // Steps of at most 12 pixels towards the word's middle, one a frame, until there.
    menu.WaitUntil(
        [pPointer]
        {
            int lX = 0, lY = 0;
            cMenuDriver::WidgetCentre(gpBase->mpDemoEnd->GetExitLabel(), lX, lY);
            const int lDX = std::max(-12, std::min(12, lX - pPointer->first));
            const int lDY = std::max(-12, std::min(12, lY - pPointer->second));
            if (lDX == 0 && lDY == 0)
                return true;
            pPointer->first += lDX;
            pPointer->second += lDY;
            cGameHarness::PushMouseMotion(pPointer->first, pPointer->second, lDX, lDY);
            return false;
        },
        "the pointer on Exit", 200);
    // At rest on the word for half a second: its text has turned red.
    menu.Wait(30);
    menu.Do(
        []
        {
            EXPECT_GT(RedPixels(cGameHarness::ReadFrame(), gpBase->mpDemoEnd->GetExitLabel()), 20)
                << "no hover colour on Exit";
            EXPECT_FALSE(gpBase->mpDemoEnd->IsExiting());
        });
    menu.Do(
        [pPointer] {
            cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, pPointer->first, pPointer->second);
        });
    menu.Wait(6);
    menu.Do([]
            { EXPECT_FALSE(gpBase->mpDemoEnd->IsExiting()) << "the click acts on the release"; });
    menu.Do(
        [pPointer] {
            cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, pPointer->first,
                                          pPointer->second);
        });
    menu.Wait(600);
    EXPECT_FALSE(menu.Run(game, 1500, false)) << "the main loop ended after the click";
    EXPECT_FALSE(gpBase->mbQuitWithError) << cString::To8Char(gpBase->msErrorMessage);
}
