// The toolbar's script tools in a map of the test's own folder, whose script the test breaks
// and mends while the game runs: a failed recompile shows the compiler's output under the
// title of the map's script, and a reload then stays in the running map; the change-map save
// test writes its file and brings the map back with its OnEnter run again; translations are
// read again in the player's language.
#include <gtest/gtest.h>

#include <string>

#include "TextSearch.h"
#include "DebugRoom.h"
#include "MenuDriver.h"
#include "TestSupport.h"
#include "control/InputHandler.h"
#include "engine/Engine.h"
#include "resources/Resources.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetWindow.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::ClickDebugButton;
using vyrtest::cMenuDriver;
using vyrtest::CurrentMap;
using vyrtest::Debug;
using vyrtest::FindDebugWidget;

namespace
{
    // Each function prints its own mark to the log, so counting a mark in the log text tells how
    // often that function has run.
    const char* const kGoodScript = "void OnStart()\n{\n    Print(\"dbgroom: OnStart\\n\");\n}\n"
                                    "void OnEnter()\n{\n    Print(\"dbgroom: OnEnter\\n\");\n}\n";
    // The parameter list, the Print call and the body are all left open, so this text cannot
    // compile.
    const char* const kBrokenScript = "void OnStart(\n{\n    Print(\"no end\"\n";

    using vyrtest::Count;

    // The pick room's map in a resource folder of the test's own, with a script it may change.
    void WriteRoom(cGameHarness& aGame)
    {
        const std::string sCfg = aGame.File("config/resources.cfg");
        std::string sText = vyrtest::ReadFile(sCfg);
        const size_t lEnd = sText.find("</Resources>");
        ASSERT_NE(lEnd, std::string::npos);
        // Inserted just before the closing tag, the entry becomes the last child of Resources.
        // AddSubDirs takes in the dbgroom folder below it, and the tests boot the map by file name
        // with an empty folder.
        sText.insert(lEnd, "  <Directory Path=\"/testmaps\" AddSubDirs=\"true\" />\n");
        ASSERT_TRUE(vyrtest::WriteFile(sCfg, sText));
        aGame.Write(
            "testmaps/dbgroom/dbgroom.map",
            vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/test/game/debug/debug_pick.map"));
        // The script lies beside the map under the same base name. A test that changes it must
        // write to this same path.
        aGame.Write("testmaps/dbgroom/dbgroom.hps", kGoodScript);
    }
} // namespace

// The menu calls only queue steps, which are played in order inside Run. Locals captured by
// reference therefore have to live until Run returns.
TEST(DebugScriptTools, AFailedRecompileShowsItsOutputAndStopsTheReload)
{
    cGameHarness game;
    WriteRoom(game);
    ASSERT_TRUE(vyrtest::BootDebugGame(game, true, "dbgroom.map", "", "PlayerStart_Pick"))
        << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    cKazMap* pMap = nullptr;
    menu.WaitUntil([] { return CurrentMap() != nullptr; }, "the room");
    menu.Wait(5);
    menu.Do(
        [&]
        {
            pMap = CurrentMap();
            // The script is broken only once the room is running, so the boot itself has compiled
            // the good one.
            game.Write("testmaps/dbgroom/dbgroom.hps", kBrokenScript);
        });
    menu.Key(eKey_F1);
    ClickDebugButton(menu, L"Recompile Script and Lang");
    menu.WaitUntil([] { return Debug()->GetScriptOutputWindow()->IsVisible(); },
                   "the script output window", 30);
    menu.Do(
        [&]
        {
            cWidgetWindow* pWindow = Debug()->GetScriptOutputWindow();
            EXPECT_EQ(pWindow->GetText(), L"Script output for Map");
            EXPECT_TRUE(pWindow->IsEnabled());
            EXPECT_FALSE(Debug()->GetScriptOutputLabels().empty()) << "no compiler output";
        });
    ClickDebugButton(menu, L"Close Window");
    // The window has to be hidden before the reload is clicked. Otherwise the last visibility
    // check would pass on the window left over from the recompile.
    menu.WaitUntil([] { return !Debug()->GetScriptOutputWindow()->IsVisible(); },
                   "the window closed", 30);

    ClickDebugButton(menu, L"Reload Map");
    menu.Wait(5);
    menu.Do(
        [&]
        {
            const std::string sLog = game.LogText();
            EXPECT_NE(sLog.find("Map reload stopped: a script does not compile."),
                      std::string::npos);
            // The stop message alone would not show that the reload never began, so the log must
            // also lack the reload's own line and the map must still be the same object.
            EXPECT_EQ(sLog.find("-------- Reloading map"), std::string::npos);
            EXPECT_EQ(CurrentMap(), pMap) << "the reload left the running map";
            EXPECT_TRUE(Debug()->GetScriptOutputWindow()->IsVisible());
        });
    ASSERT_TRUE(menu.Run(game, 800));
    // A script that fails to compile is reported in the window and must not end the program with
    // an error.
    EXPECT_FALSE(gpBase->mbQuitWithError);
}

TEST(DebugScriptTools, TheChangeMapSaveTestWritesItsFileAndComesBackIntoTheMap)
{
    cGameHarness game;
    WriteRoom(game);
    ASSERT_TRUE(vyrtest::BootDebugGame(game, true, "dbgroom.map", "", "PlayerStart_Pick"))
        << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    menu.WaitUntil([] { return CurrentMap() != nullptr; }, "the room");
    menu.Wait(5);
    menu.Key(eKey_F1);
    ClickDebugButton(menu, L"Test Change Map Save");
    // The boot prints the first OnEnter and the return to the room the second, so a count of 2
    // marks the round trip as done.
    menu.WaitUntil([&] { return Count(game.LogText(), "dbgroom: OnEnter") == 2; },
                   "OnEnter run again", 60);
    menu.Do(
        [&]
        {
            ASSERT_NE(CurrentMap(), nullptr);
            EXPECT_EQ(CurrentMap()->GetName(), "dbgroom");
            // OnEnter has run twice but OnStart still only once: the room came back as a visited
            // map, not as a newly started one.
            EXPECT_EQ(Count(game.LogText(), "dbgroom: OnStart"), 1u);
        });
    ASSERT_TRUE(menu.Run(game, 600));

    // The file is read after Run, while the harness that gives its path is still alive.
    const std::string sSave = vyrtest::ReadFile(game.File("_debug_test_change_map.save"));
    EXPECT_NE(sSave.find("<SavedMaps"), std::string::npos) << sSave.substr(0, 400);
    EXPECT_NE(sSave.find("dbgroom"), std::string::npos);
    EXPECT_FALSE(gpBase->mbQuitWithError);
}

TEST(DebugScriptTools, ReloadedTranslationsStayInThePlayersLanguage)
{
    cGameHarness game;
    // A language folder of the test's own: the shipped English and a language of its own.
    const std::string sEnglish =
        vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/lang/english.lang");
    const std::string sOk = "<Entry Name=\"Saving\">Saving...</Entry>";
    const size_t lOk = sEnglish.find(sOk);
    // The exact entry must be present. If its wording changes in the shipped file, the test stops
    // here and not in the replace below.
    ASSERT_NE(lOk, std::string::npos);
    std::string sTester = sEnglish;
    // The two files differ in this entry alone, so its translation tells which is in use: "Fine"
    // for tester, "Saving..." for english.
    sTester.replace(lOk, sOk.size(), "<Entry Name=\"Saving\">Fine</Entry>");
    game.Write("testlang/english.lang", sEnglish);
    game.Write("testlang/tester.lang", sTester);
    // Both keys are set before the boot, which has to find the folder and the start language in
    // place.
    game.SetConfigKey("config/main_init.cfg", "Directories", "GameLanguageFolder", "testlang/");
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "StartLanguage", "tester.lang");
    ASSERT_TRUE(vyrtest::BootDebugGame(game, true)) << cString::To8Char(gpBase->msErrorMessage);

    auto Ok = [] { return gpBase->mpEngine->GetResources()->Translate("Game", "Saving"); };
    cMenuDriver menu;
    menu.WaitUntil([] { return CurrentMap() != nullptr; }, "the start map");
    // This shows that tester was loaded at the start, without which the same check after the
    // reload would prove little.
    menu.Do([&] { ASSERT_EQ(Ok(), L"Fine"); });
    menu.Key(eKey_F1);
    ClickDebugButton(menu, L"Recompile Script and Lang");
    // The text should read the same before and after, so there is no change to wait for and a
    // fixed wait is used.
    menu.Wait(3);
    menu.Do([&] { EXPECT_EQ(Ok(), L"Fine") << "the reload went back to the default language"; });
    ASSERT_TRUE(menu.Run(game, 400));
}
