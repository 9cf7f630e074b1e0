// The load screens in the running game: the numbered text entries with the tenth named "010",
// each once per pass; the setup that keeps or clears the record; the wait, fade and exit of
// the game load screen; and the menu loading picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameHarness.h"
#include "core/HelpFuncs.h"
#include "control/InputHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/LoadScreenHandler.h"
#include "math/Math.h"
#include "resources/Resources.h"

using vyrtest::cGameHarness;

TEST(LoadScreenHandler, NumberedEntriesEachOncePerPassWithTheTenthAs010)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cKazLoadScreenHandler& screen = *gpBase->mpLoadScreenHandler;
    vyr::cMath::Randomize(46);

    screen.SetupLoadText("LoadScreen", "Tip", 12, "");
    std::set<std::string> setSeen;
    for (int i = 0; i < 12; ++i)
        setSeen.insert(screen.GetGameScreenTextEntry());
    const std::set<std::string> setAll = {"Tip01", "Tip02", "Tip03", "Tip04",  "Tip05", "Tip06",
                                          "Tip07", "Tip08", "Tip09", "Tip010", "Tip11", "Tip12"};
    EXPECT_EQ(setSeen, setAll);
    EXPECT_EQ(screen.mlPrevTextNumBitFlags, 0xFFF);

    // The thirteenth starts a new pass with only its own entry recorded.
    const std::string sThirteenth = screen.GetGameScreenTextEntry();
    EXPECT_EQ(setAll.count(sThirteenth), 1u);
    EXPECT_EQ(__builtin_popcount((unsigned)screen.mlPrevTextNumBitFlags), 1);

    // The same setup keeps the record; any change clears it.
    screen.SetupLoadText("LoadScreen", "Tip", 12, "");
    EXPECT_EQ(__builtin_popcount((unsigned)screen.mlPrevTextNumBitFlags), 1);
    screen.SetupLoadText("LoadScreen", "Tip", 12, "menu_loading_screen.jpg");
    EXPECT_EQ(screen.mlPrevTextNumBitFlags, 0);

    // One or no numbered entries: the base name; an empty category or base: no text.
    const struct
    {
        const char* mpCat;
        const char* mpEntry;
        int mlCount;
        const char* mpExpected;
    } vRows[] = {{"LoadScreen", "Tip", 1, "Tip"},  {"LoadScreen", "Tip", 0, "Tip"},
                 {"LoadScreen", "Tip", -4, "Tip"}, {"", "Tip", 5, ""},
                 {"LoadScreen", "", 5, ""},        {"LoadScreen", "Tip", 2, nullptr}};
    for (const auto& row : vRows)
    {
        screen.SetupLoadText(row.mpCat, row.mpEntry, row.mlCount, "");
        const std::string sEntry = screen.GetGameScreenTextEntry();
        if (row.mpExpected)
            EXPECT_EQ(sEntry, row.mpExpected) << row.mlCount;
        else
            EXPECT_TRUE(sEntry == "Tip01" || sEntry == "Tip02") << sEntry;
    }

    // More entries than the record holds: only the first 32 take part, with a warning.
    screen.SetupLoadText("LoadScreen", "Many", 40, "");
    for (int i = 0; i < 64; ++i)
    {
        const std::string sEntry = screen.GetGameScreenTextEntry();
        EXPECT_LE(std::stoi(sEntry.substr(4)), 32) << sEntry;
    }
    game.Shutdown();
    EXPECT_NE(game.LogText().find("Load screen text 'Many' has 40 numbered entries; only the "
                                  "first 32 are used.\n"),
              std::string::npos);
}

TEST(LoadScreenHandler, GameScreenWaitsForItsTextThenFadesAndHandsBack)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cKazLoadScreenHandler& screen = *gpBase->mpLoadScreenHandler;
    vyr::cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
    pUpdater->SetContainer("Default");

    // The shipped language file names the tenth text "DemoText010".
    screen.SetupLoadText("LoadScreen", "DemoText010", 1, "menu_loading_screen.jpg");
    screen.DrawGameScreen();
    EXPECT_EQ(screen.GetCurrentTextEntry(), "DemoText010");
    const std::wstring& sText =
        gpBase->mpEngine->GetResources()->Translate("LoadScreen", "DemoText010");
    EXPECT_EQ(sText, L"Ten rooms in, the walls start to lean.");

    // The text's reading time (times 1) counts from the start of the load.
    const float fRead = gpBase->mpHelpFuncs->GetStringDuration(sText);
    screen.GameScreenLoadDone("", 0.5f);
    EXPECT_EQ(screen.GetMode(), 0);
    EXPECT_NEAR(screen.GetMinTimeLeft(), fRead - 0.5f, 1e-4f);
    EXPECT_EQ(pUpdater->GetCurrentContainerName(), "LoadScreen");
    EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_LoadScreen);

    // The picture fades at 0.33 per second while the time runs; no fade to black yet.
    screen.Update(1);
    EXPECT_NEAR(screen.GetImageAlpha(), 0.67f, 1e-4f);
    EXPECT_FLOAT_EQ(screen.GetFade(), 1);

    // Exit skips the rest of the time, not the fade (one second in the menu settings).
    screen.ExitPressed();
    EXPECT_FLOAT_EQ(screen.GetMinTimeLeft(), 0);
    screen.Update(0.5f);
    EXPECT_NEAR(screen.GetFade(), 0.5f, 1e-4f);
    EXPECT_EQ(pUpdater->GetCurrentContainerName(), "LoadScreen");
    screen.Update(0.6f);
    EXPECT_EQ(pUpdater->GetCurrentContainerName(), "Default");
    EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_Game);

    // A load longer than the reading time fades at once; Reset leaves nothing running.
    screen.DrawGameScreen();
    screen.GameScreenLoadDone("", fRead + 1);
    EXPECT_FLOAT_EQ(screen.GetMinTimeLeft(), 0);
    screen.Reset();
    EXPECT_EQ(screen.GetMode(), 1);
    EXPECT_TRUE(screen.msLoadTextEntry.empty());
    pUpdater->SetContainer("Default");
}

TEST(LoadScreenHandler, WithoutFadeTimeTheScreenEndsInTheFirstUpdateAfterTheWait)
{
    cGameHarness game;
    game.SetConfigKey("config/menu.cfg", "LoadScreen", "FadeOutTime", "0");
    ASSERT_TRUE(game.Boot());
    cKazLoadScreenHandler& screen = *gpBase->mpLoadScreenHandler;
    vyr::cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
    pUpdater->SetContainer("Default");

    // No text: only "Loading", no waiting.
    screen.SetupLoadText("", "", 0, "");
    screen.DrawGameScreen();
    EXPECT_TRUE(screen.GetCurrentTextEntry().empty());
    screen.GameScreenLoadDone("", 0.2f);
    EXPECT_FLOAT_EQ(screen.GetMinTimeLeft(), 0);
    EXPECT_EQ(pUpdater->GetCurrentContainerName(), "LoadScreen");
    screen.Update(0.016f);
    EXPECT_EQ(pUpdater->GetCurrentContainerName(), "Default");
}

TEST(LoadScreenHandler, GameLoadScreenShowsThePictureThenFadesToBlack)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot());
    cKazLoadScreenHandler& screen = *gpBase->mpLoadScreenHandler;
    gpBase->mpEngine->GetUpdater()->SetContainer("Default");

    // The picture is 320 x 240, centred on x = 400, its top at the menu settings' 60.
    vyrtest::cFrame early, late;
    game.Run(600,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     screen.SetupLoadText("LoadScreen", "DemoText", 2, "menu_loading_screen.jpg");
                     screen.DrawGameScreen();
                     screen.GameScreenLoadDone("", 0.1f);
                 }
                 if (alFrame == 5)
                     early = cGameHarness::ReadFrame();
                 if (alFrame == 600 ||
                     gpBase->mpEngine->GetUpdater()->GetCurrentContainerName() == "Default")
                 {
                     late = cGameHarness::ReadFrame();
                     return alFrame < 5;
                 }
                 return true;
             });
    ASSERT_EQ(early.mlW, 800);
    // The picture's light frame and its grey inside, on black around it.
    EXPECT_GT(early.Brightness(400, 62, 1), 150);
    EXPECT_GT(early.Brightness(400, 180, 2), 40);
    EXPECT_LT(early.Brightness(100, 150, 2), 5);
    EXPECT_LT(late.Brightness(400, 180, 2), 5);
    EXPECT_LT(late.Brightness(400, 62, 1), 5);
}

TEST(LoadScreenHandler, MenuLoadingPictureAndTheSkinLoad)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(gpBase->mpEngine->GetUpdater()->GetCurrentContainerName(), "MainMenu");
    game.Shutdown();
    const std::string sLog = game.LogText();
    EXPECT_EQ(sLog.find("menu_loading_screen"), std::string::npos) << sLog;
    // The load screen's own set finds its skin.
    EXPECT_EQ(sLog.find("Couldn't load skin file"), std::string::npos) << sLog;
}
