// The end-of-demo screen started as the level script starts it: Exit fades out and ends the
// main loop; Buy opens the configured web address through the browser opener, and an address
// that is not a web address is refused with a log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include <SDL.h>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "core/InputHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "gui/WidgetLabel.h"
#include "menu/DemoEnd.h"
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
