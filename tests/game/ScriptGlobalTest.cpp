// The global script and the general script functions, seen through the booted game: the
// shipped global.hps, a fixture global script calling each general function from its
// OnGameStart (before any map exists), and bad input that must leave the game running.
#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <string>

#include "GameHarness.h"
#include "NoGameBase.h"
#include "control/DebugHandler.h"
#include "core/ProgressLogHandler.h"
#include "map/MapHandler.h"
#include "script/GlobalDataHandler.h"
#include "script/ScriptHandler.h"
#include "system/String.h"

using vyrtest::cGameHarness;

namespace
{
    // A fixture global script goes into the copied config folder, which the game indexes at
    // start-up, and the map folder points there.
    void BootWithGlobalScript(cGameHarness& aGame, const std::string& asScript)
    {
        // The order of these three steps matters. The script has to be on disk before Boot, and
        // gpBase is used only once Boot has built the game.
        aGame.Write("config/global.hps", asScript);
        // ASSERT_TRUE leaves just this helper when it fails, not the calling test. A test that
        // must stop after a failed boot has to ask HasFatalFailure() itself.
        ASSERT_TRUE(aGame.Boot()) << vyr::cString::To8Char(gpBase->msErrorMessage);
        gpBase->mpMapHandler->msMapFolder = "config/";
    }

    // Reads a global variable as the text it is stored as, so numbers are compared as strings too.
    // GetVar makes a missing variable with an empty value, so an unset name reads as "" and is in
    // the variable map from then on.
    std::string Global(const std::string& asName)
    {
        return gpBase->mpGlobalDataHandler->GetVar(asName)->msVal;
    }

} // namespace

TEST(ScriptGlobal, TheShippedGlobalScriptStartsTheGamesVariables)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << vyr::cString::To8Char(gpBase->msErrorMessage);
    EXPECT_EQ(game.LogText().find("Couldn't add func"), std::string::npos);

    cKazGlobalDataHandler* pGlobal = gpBase->mpGlobalDataHandler;
    pGlobal->LoadAndInitGlobalScript();
    EXPECT_NE(pGlobal->GetScript(), nullptr);
    EXPECT_EQ(game.LogText().find("could not be created"), std::string::npos) << game.LogText();
    // The map is asked before Global() reads the name, because that read would add LitRooms itself
    // and the count would then be 1 whatever the script did.
    EXPECT_EQ(pGlobal->GetVarMap().count("LitRooms"), 1u);
    EXPECT_EQ(Global("LitRooms"), "0");

    // The lamp settings of the shipped game configuration.
    EXPECT_FLOAT_EQ(pGlobal->GetLightLampMinSanityIncrease(), 2);
    EXPECT_FLOAT_EQ(pGlobal->GetLightLampMaxSanityIncrease(), 6);

    // A new game drops them; the script's own start fills them again.
    pGlobal->Reset();
    EXPECT_TRUE(pGlobal->GetVarMap().empty());
    // Reset drops the script along with the variables, and the Run below shows that the game
    // carries on with neither.
    EXPECT_EQ(pGlobal->GetScript(), nullptr);
    game.Run(3);
}

// The script hands its results out through global variables, and the checks below compare their
// stored text. A new function can be covered by storing its result under a new name before the
// "Reached" line.
TEST(ScriptGlobal, OnGameStartCallsTheGeneralFunctions)
{
    cGameHarness game;
    // In a raw string the \n in Print reaches AngelScript as backslash and n, and the script
    // compiler turns it into a line break. The literal ends at the first closing parenthesis
    // followed by a quote, so the script must not contain that pair.
    BootWithGlobalScript(game, R"(
void OnGameStart()
{
    Print("global script says hello\n");
    AddDebugMessage("debug one", false);
    AddDebugMessage("debug one", false);
    AddDebugMessage("debug one", true);
    AddDebugMessage("debug two", true);
    ProgLog("MEDIUM", "prog medium");
    ProgLog("high", "prog high");
    ProgLog("whatever", "prog low");
    SetGlobalVarInt("ScriptDebug", ScriptDebugOn() ? 1 : 0);

    float f = RandFloat(2.0f, 3.0f);
    SetGlobalVarInt("RandFloatInRange", (f >= 2.0f && f <= 3.0f) ? 1 : 0);
    int lOk = 1;
    for (int i = 0; i < 200; ++i)
    {
        int r = RandInt(-2, 2);
        if (r < -2 || r > 2) lOk = 0;
        if (RandInt(7, 7) != 7) lOk = 0;
    }
    SetGlobalVarInt("RandIntInRange", lOk);

    SetGlobalVarInt("Contains", (StringContains("lamp_room", "room") ? 1 : 0)
                              + (StringContains("lamp_room", "Room") ? 10 : 0)
                              + (StringContains("", "") ? 100 : 0)
                              + (StringContains("abc", "") ? 1000 : 0));
    SetGlobalVarString("Sub", StringSub("abcde", 2, 100) + "|" + StringSub("abcde", 5, 1) + "|"
                              + StringSub("abcde", 1, 2) + "|" + StringSub("abcde", 3, -1));

    SetGlobalVarFloat("Half", 1.5f);
    SetGlobalVarFloat("Tenth", 0.1f);
    SetGlobalVarInt("HalfAsInt", GetGlobalVarInt("Half"));
    AddGlobalVarInt("Counter", 3);
    AddGlobalVarInt("Counter", 4);
    AddGlobalVarFloat("Sum", 0.25f);
    AddGlobalVarFloat("Sum", 0.5f);
    SetGlobalVarString("Word", "lamp");
    AddGlobalVarString("Word", "_1");
    SetGlobalVarInt("WordAsInt", GetGlobalVarInt("Word"));
    SetGlobalVarFloat("SumBack", GetGlobalVarFloat("Sum"));
    SetGlobalVarString("WordBack", GetGlobalVarString("Word"));
    SetGlobalVarString("case", "lower");
    SetGlobalVarString("CASE", "upper");
    SetGlobalVarInt("NewIsZero", GetGlobalVarInt("NeverSet") + (GetGlobalVarString("AlsoNew") == "" ? 0 : 5));

    // No map exists yet: each of these warns and gives its neutral value.
    AddTimer("t", 1.0f, "OnTimer");
    RemoveTimer("t");
    SetLocalVarInt("l", 1);
    SetLocalVarFloat("l", 1.0f);
    SetLocalVarString("l", "x");
    AddLocalVarInt("l", 1);
    AddLocalVarFloat("l", 1.0f);
    AddLocalVarString("l", "x");
    SetGlobalVarString("NoMap", "" + GetTimerTimeLeft("t") + "," + GetLocalVarInt("l") + ","
                                + GetLocalVarFloat("l") + "," + GetLocalVarString("l") + ".");
    SetGlobalVarString("Reached", "end");
}
)");
    // The debug messages and the progress log are switched on before the load, because OnGameStart
    // runs inside LoadAndInitGlobalScript.
    gpBase->mpDebugHandler->mbShowDebugMessages = true;
    cKazProgressLogHandler* pProgLog = gpBase->mpProgressLogHandler;
    pProgLog->SetActive(true);
    pProgLog->CreateAndResetLogFile();

    gpBase->mpGlobalDataHandler->LoadAndInitGlobalScript();
    const std::string sLog = game.LogText();
    // "Reached" is set by the script's last statement. If a script error had ended OnGameStart
    // early it would read as "", and the assertion stops here instead of reporting a string of
    // follow-on failures.
    ASSERT_EQ(Global("Reached"), "end") << sLog;

    EXPECT_NE(sLog.find("global script says hello\n"), std::string::npos);
    // Four calls leave three messages. The two unchecked "debug one" calls are both kept, the
    // third asks for a duplicate check and is dropped, and "debug two" is new and goes to the
    // front.
    const auto& lstMessages = gpBase->mpDebugHandler->GetMessages();
    // Newest first; the checked copy of a held text is dropped.
    ASSERT_EQ(lstMessages.size(), 3u);
    EXPECT_EQ(lstMessages.front().msText, L"debug two");
    EXPECT_EQ(lstMessages.back().msText, L"debug one");

    const std::string sProg = vyrtest::ReadFile(vyr::cString::To8Char(pProgLog->GetFilePath()));
    // The level is matched without regard to case: "MEDIUM" is filed under Medium and "high" under
    // High. The unknown level "whatever" falls back to Low.
    EXPECT_NE(sProg.find("# Medium #"), std::string::npos) << sProg;
    EXPECT_NE(sProg.find("> prog medium"), std::string::npos) << sProg;
    // The headings follow the order of the ProgLog calls, not the order of importance.
    EXPECT_LT(sProg.find("# Medium #"), sProg.find("# High #")) << sProg;
    EXPECT_LT(sProg.find("# High #"), sProg.find("# Low #")) << sProg;

    EXPECT_EQ(Global("ScriptDebug"), "0");
    EXPECT_EQ(Global("RandFloatInRange"), "1");
    EXPECT_EQ(Global("RandIntInRange"), "1");
    // Each test adds its own decimal digit, so the sum tells which ones were true. "room" is found
    // (1), "Room" is not because case counts (0), an empty text does not contain an empty one (0),
    // and "abc" does contain it (1000), which gives 1001.
    EXPECT_EQ(Global("Contains"), "1001");
    // The pieces are "cde" (a count of 100 is cut at the end), "" (start 5 is the length), "bc",
    // and "de" (a count of -1 takes the rest).
    EXPECT_EQ(Global("Sub"), "cde||bc|de");

    // Floats are stored with twenty decimals. 1.5 is exact in binary and ends in zeros, while 0.1f
    // shows the digits of the nearest float.
    EXPECT_EQ(Global("Half"), "1.50000000000000000000");
    EXPECT_EQ(Global("Tenth"), "0.10000000149011611938");
    // Reading "1.500..." as an int drops the fraction and gives 1.
    EXPECT_EQ(Global("HalfAsInt"), "1");
    // Adding to a variable that does not exist yet starts from zero: 0 + 3 + 4.
    EXPECT_EQ(Global("Counter"), "7");
    EXPECT_EQ(Global("Sum"), "0.75000000000000000000");
    EXPECT_EQ(Global("Word"), "lamp_1");
    // Text that does not start with a number reads as 0.
    EXPECT_EQ(Global("WordAsInt"), "0");
    EXPECT_EQ(Global("SumBack"), "0.75000000000000000000");
    EXPECT_EQ(Global("WordBack"), "lamp_1");
    EXPECT_EQ(Global("case"), "lower");
    EXPECT_EQ(Global("CASE"), "upper");
    // A variable that was never set reads as 0 and as "". The 5 would appear in the sum if the new
    // string were not empty.
    EXPECT_EQ(Global("NewIsZero"), "0");

    // The timer, the int and the float each give 0 and the string gives "". The closing dot shows
    // that nothing stood after the last comma.
    EXPECT_EQ(Global("NoMap"), "0,0,0,.");
    // The script calls each of these functions once, so exactly one warning per name is expected.
    // "(..)" is literal text in the message.
    for (const char* sFunc :
         {"AddTimer", "RemoveTimer", "GetTimerTimeLeft", "SetLocalVarInt", "SetLocalVarFloat",
          "SetLocalVarString", "AddLocalVarInt", "AddLocalVarFloat", "AddLocalVarString",
          "GetLocalVarInt", "GetLocalVarFloat", "GetLocalVarString"})
        EXPECT_EQ(vyrtest::CountOf(sLog, std::string("WARNING: ") + sFunc +
                                             "(..) failed! No map was set!\n"),
                  1)
            << sFunc << "\n"
            << sLog;
    game.Run(3);
}

TEST(ScriptGlobal, AMissingOrBrokenGlobalScriptIsLoggedAndTheGameGoesOn)
{
    struct cCase
    {
        const char* msName;
        const char* msScript; // null: no global.hps at all
        const char* msLogged;
    };
    // The second script lacks a comma. The third is well formed but calls an unregistered name,
    // which AngelScript resolves while building, so both fail with the same message.
    const cCase vCases[] = {
        {"missing", nullptr, "Couldn't create script 'config/global.hps'"},
        {"does not compile", "void OnGameStart() { SetGlobalVarInt(\"x\" 1); }\n",
         "Couldn't build script"},
        {"unknown function", "void OnGameStart() { NoSuchFunction(); }\n", "Couldn't build script"},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // The harness lives inside the loop, so each case boots a game of its own and the previous
        // one is gone by then.
        cGameHarness game;
        if (c.msScript)
            BootWithGlobalScript(game, c.msScript);
        else
        {
            // Files are found by name in every resource folder: the shipped one must not be.
            game.Write("config/resources.cfg",
                       "<Resources>\n"
                       "  <Directory Path=\"/config\" AddSubDirs=\"false\" />\n"
                       "  <Directory Path=\"/fonts\" AddSubDirs=\"false\" />\n"
                       "  <Directory Path=\"/gui\" AddSubDirs=\"false\" />\n"
                       "</Resources>\n");
            ASSERT_TRUE(game.Boot()) << vyr::cString::To8Char(gpBase->msErrorMessage);
            gpBase->mpMapHandler->msMapFolder = "config/";
        }
        // This variable is set before the failing load to show that the failure leaves existing
        // variables alone.
        gpBase->mpGlobalDataHandler->GetVar("Kept")->msVal = "yes";
        gpBase->mpGlobalDataHandler->LoadAndInitGlobalScript();
        const std::string sLog = game.LogText();
        EXPECT_NE(sLog.find(c.msLogged), std::string::npos) << sLog;
        EXPECT_NE(sLog.find("ERROR: Global script 'config/global.hps' could not be created!\n"),
                  std::string::npos)
            << sLog;
        EXPECT_EQ(gpBase->mpGlobalDataHandler->GetScript(), nullptr);
        EXPECT_EQ(Global("Kept"), "yes");

        std::string sOutput;
        // Recompiling fails in all three cases, but compiler errors reach sOutput only where there
        // is a script text to compile.
        EXPECT_FALSE(gpBase->mpGlobalDataHandler->RecompileScript(&sOutput));
        if (c.msScript)
        {
            EXPECT_NE(sOutput.find("ERR"), std::string::npos) << sOutput;
        }
        game.Run(3);
    }
}

TEST(ScriptGlobal, BadArgumentsGiveClearResultsAndTheScriptRunsOn)
{
    cGameHarness game;
    // RandInt gets its bounds in reverse order here and must still draw from 1 to 5. lLow and
    // lHigh start far outside that range, so the first draw replaces both.
    BootWithGlobalScript(game, R"(
void OnGameStart()
{
    int lLow = 100, lHigh = -100;
    for (int i = 0; i < 500; ++i)
    {
        int r = RandInt(5, 1);
        if (r < lLow) lLow = r;
        if (r > lHigh) lHigh = r;
    }
    SetGlobalVarString("Swapped", "" + lLow + "," + lHigh);
    SetGlobalVarString("PastEnd", StringSub("abc", 3, 2) + "|" + StringSub("abc", 99, 1) + "|"
                                  + StringSub("abc", -4, 2) + "|" + StringSub("", 0, 0));
    // Two results in one expression stay apart.
    SetGlobalVarString("Apart", StringSub("left", 0, 4) + StringSub("right", 0, 5));
    AddTimer("quoted", 1.0f, "Evil\"); Print(\"injected");
    AddTimer("spaced", 1.0f, "On Timer");
    SetGlobalVarString("Reached", "end");
}
)");
    gpBase->mpGlobalDataHandler->LoadAndInitGlobalScript();
    const std::string sLog = game.LogText();
    ASSERT_EQ(Global("Reached"), "end") << sLog;
    // 500 draws from five values: every one shows up.
    EXPECT_EQ(Global("Swapped"), "1,5");
    // A start at the length, far past it or below zero gives "", as does an empty text. Four empty
    // pieces joined by three bars make "|||".
    EXPECT_EQ(Global("PastEnd"), "|||");
    EXPECT_EQ(Global("Apart"), "leftright");
    // The quote is escaped in the script and again in this C++ literal, so both stand for the same
    // name. A callback with a quote, parentheses or a semicolon in it is refused, and the script
    // goes on to its next line.
    EXPECT_NE(sLog.find("WARNING: AddTimer: 'Evil\"); Print(\"injected' is not a script function "
                        "name; ignored\n"),
              std::string::npos)
        << sLog;
    EXPECT_NE(sLog.find("WARNING: AddTimer: 'On Timer' is not a script function name; ignored\n"),
              std::string::npos)
        << sLog;
    game.Run(3);
}

// Game code calls the functions too: two results held at once must not be one string.
TEST(ScriptGlobal, TwoStringSubResultsStayApart)
{
    // auto&& takes the result as it is returned. A string returned by value lives as long as the
    // reference. If both calls returned a reference to one shared buffer, sFirst would read
    // "right"; a plain std::string copy would hide that.
    auto&& sFirst = cKazScriptHandler::StringSub("left", 0, 4);
    auto&& sSecond = cKazScriptHandler::StringSub("right", 0, 5);
    EXPECT_EQ(sFirst, "left");
    EXPECT_EQ(sSecond, "right");
}

TEST(ScriptGlobal, EnemyActivationSoundsAreSpacedByFiveSeconds)
{
    vyrtest::cNoGameBase base;
    // Declared after base, so it is destroyed before it.
    cKazGlobalDataHandler global;
    EXPECT_TRUE(global.GetEnemyActivateSoundAllowed());
    global.SetEnemyActivateSoundMade();
    std::vector<bool> vAllowed;
    for (int i = 0; i < 6; ++i)
    {
        global.Update(1.0f);
        vAllowed.push_back(global.GetEnemyActivateSoundAllowed());
    }
    // Entry i is taken after i + 1 seconds: four seconds are still blocked, and the fifth update
    // opens the way again. Steps of 1.0f add up exactly, so the fifth lands right on the limit.
    EXPECT_EQ(vAllowed, (std::vector<bool>{false, false, false, false, true, true}));

    // A sound has just been made, so the check after Reset proves that Reset clears the wait.
    global.SetEnemyActivateSoundMade();
    global.Reset();
    EXPECT_TRUE(global.GetEnemyActivateSoundAllowed());

    // One variable per exact name, made on first use and kept.
    cKazScriptVar* pVar = global.GetVar("Door");
    EXPECT_EQ(pVar->msName, "Door");
    EXPECT_EQ(pVar->msVal, "");
    EXPECT_EQ(global.GetVar("Door"), pVar);
    // This lookup itself creates "door" as a second variable, which is why the map holds two
    // entries below.
    EXPECT_NE(global.GetVar("door"), pVar);
    EXPECT_EQ(global.GetVarMap().size(), 2u);
}

// The game-flow functions that act on the current map say so when the global script calls
// them before the first map, and change nothing.
TEST(ScriptGlobal, GameFlowFunctionsWithoutAMapWarnAndDoNothing)
{
    cGameHarness game;
    BootWithGlobalScript(game, "void OnGameStart()\n"
                               "{\n"
                               "    SetSkyBoxActive(true);\n"
                               "    SetFogActive(true);\n"
                               "    SetLightVisible(\"lamp\", false);\n"
                               "    SetMapDisplayNameEntry(\"Hall\");\n"
                               "    CheckPoint(\"cp\", \"Start\", \"OnCp\", \"\", \"\");\n"
                               "    SetGlobalVarInt(\"Done\", 1);\n"
                               "}\n");
    // Needed because a failed boot inside the helper does not end this test, and the next line
    // uses gpBase.
    ASSERT_FALSE(HasFatalFailure());
    gpBase->mpGlobalDataHandler->LoadAndInitGlobalScript();
    const std::string sLog = game.LogText();
    // "Done" is set after the five calls, so its value shows that none of the warnings ended the
    // script.
    ASSERT_EQ(Global("Done"), "1") << sLog;
    for (const char* sFunc : {"SetSkyBoxActive", "SetFogActive", "SetLightVisible",
                              "SetMapDisplayNameEntry", "CheckPoint"})
        EXPECT_EQ(vyrtest::CountOf(sLog, std::string("WARNING: ") + sFunc +
                                             "(..) failed! No map was set!\n"),
                  1)
            << sFunc << "\n"
            << sLog;
    game.Run(3);
}
