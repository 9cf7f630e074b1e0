/*
 * Builds small scripts through the low level system and checks what they do, what Run returns and
 * what lands in the log. The fixture registers C++ functions and a counter with a new system for
 * each test; Load writes source text to a file and builds it. Scripts answer by calling Record, so
 * one vector shows which calls ran and in what order. Log text is compared as a whole, so an
 * unexpected extra line fails a test as well. The tests at the end feed messages straight to the
 * output collector, without an engine.
 */
#include "impl/SqScript.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <angelscript.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestSupport.h"
#include "impl/LowLevelSystemSDL.h"
#include "system/Script.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Creating a system writes this text, and the fixture captures the log from before that point,
    // so expected logs in the fixture's tests begin with it.
    const std::string kHeader = "-------- THE VYR ENGINE LOG ------------\n"
                                "Engine build ID 20100828133220\n\n";

    // What the scripts hand back through the registered functions.
    std::vector<std::string> gvRecorded;
    // Registered by address: a script that assigns to gCounter changes this variable directly.
    int glCounter = 0;

    // The cast at registration drops the function's type, so the C++ compiler cannot check it
    // against the script declaration. Change the parameters here and the declaration string in
    // SetUp together.
    void Record(const std::string& asText)
    {
        gvRecorded.push_back(asText);
    }
    void PauseScript()
    {
        // Suspend only asks the context to stop. This function still returns normally, and the
        // script halts before its next statement, so a Record call after PauseScript() is not
        // reached.
        AngelScript::asGetActiveContext()->Suspend();
    }
    // The script a registered function calls back into, as game callbacks do.
    iScript* gpCalledBack = nullptr;
    // The result travels back into the calling script, where joining it to a string gives "true"
    // or "false". gpCalledBack has to be set before a script calls this.
    bool CallBack(const std::string& asCall)
    {
        return gpCalledBack->Run(asCall);
    }
    // Looks the function up by bare name, without parentheses, unlike the call text that CallBack
    // takes.
    bool CallBackByHandle(const std::string& asFunc)
    {
        return gpCalledBack->Run(gpCalledBack->GetFuncHandle(asFunc));
    }

    // Scripts made in a test body are locals of that body, so they are gone before the fixture
    // destroys the system that made them.
    class ScriptTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // The recorded calls and the counter are globals and outlive the fixture object, so
            // without this reset one test would see the results of another.
            gvRecorded.clear();
            glCounter = 41;
            mpSystem.reset(cLowLevelSystemSDL::Create());
            // A fatal failure here makes gtest skip the test body, which uses mpSystem without
            // checking it.
            ASSERT_NE(mpSystem, nullptr);
            ASSERT_TRUE(mpSystem->AddScriptFunc("void Record(string &in asText)",
                                                reinterpret_cast<void*>(&Record)));
            ASSERT_TRUE(mpSystem->AddScriptFunc("void PauseScript()",
                                                reinterpret_cast<void*>(&PauseScript)));
            ASSERT_TRUE(mpSystem->AddScriptFunc("bool CallBack(string &in asCall)",
                                                reinterpret_cast<void*>(&CallBack)));
            ASSERT_TRUE(mpSystem->AddScriptFunc("bool CallBackByHandle(string &in asFunc)",
                                                reinterpret_cast<void*>(&CallBackByHandle)));
            ASSERT_TRUE(mpSystem->AddScriptVar("int gCounter", &glCounter));
        }

        std::string Path(const std::string& asFile) const { return mDir.File(asFile); }

        // Writes the code to a file and builds a new script from it; null when the build fails.
        std::unique_ptr<iScript> Load(const std::string& asFile, const std::string& asCode,
                                      std::string* apOutput = nullptr)
        {
            // ASSERT macros return without a value and so cannot be used in a function that
            // returns one; a failed write is noted here and the build then goes on.
            EXPECT_TRUE(vyrtest::WriteFile(Path(asFile), asCode));
            std::unique_ptr<iScript> pScript(mpSystem->CreateScript(asFile));
            if (!pScript->CreateFromFile(cString::To16Char(Path(asFile)), apOutput))
                return nullptr;
            return pScript;
        }

        // Declared first so the system's log lines land in the capture.
        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        // Declared last and therefore destroyed first, while the log capture and the directory
        // still exist.
        std::unique_ptr<cLowLevelSystemSDL> mpSystem;
    };
} // namespace

TEST(LowLevelSystemSDLTest, ConstructionWritesTheLogHeader)
{
    // The capture has to exist before Create, which writes the header while it runs.
    vyrtest::LogCapture log;
    std::unique_ptr<cLowLevelSystemSDL> pSystem(cLowLevelSystemSDL::Create());
    ASSERT_NE(pSystem, nullptr);
    EXPECT_EQ(log.Text(), kHeader);
}

TEST(LowLevelSystemSDLTest, ScriptEngineThatCannotStartFailsTheSystem)
{
    vyrtest::LogCapture log;
    // A library of another minor version refuses to make an engine.
    std::unique_ptr<cLowLevelSystemSDL> pSystem(cLowLevelSystemSDL::Create(21603));
    EXPECT_EQ(pSystem, nullptr);
    // The error stands before the header: the engine is tried first, and the header is still
    // written when that fails.
    EXPECT_EQ(log.Text(), "ERROR: Failed to start angel script!\n" + kHeader);
}

TEST_F(ScriptTest, OnStartCallsRegisteredFunctionAndReadsRegisteredVariable)
{
    // A preset text shows that a build without messages sets the output to empty and does not
    // merely leave it alone.
    std::string sOutput = "stale";
    std::unique_ptr<iScript> pScript = Load("level.hps",
                                            "void OnStart()\n"
                                            "{\n"
                                            "    Record(\"counter \" + gCounter);\n"
                                            "    gCounter = gCounter + 1;\n"
                                            "}\n",
                                            &sOutput);
    ASSERT_NE(pScript, nullptr);
    EXPECT_EQ(sOutput, "");
    EXPECT_EQ(pScript->GetName(), "level.hps");
    EXPECT_EQ(pScript->GetFullPath(), cString::To16Char(Path("level.hps")));

    // The same function is started once by call text, with parentheses, and once by handle from
    // its bare name.
    EXPECT_TRUE(pScript->Run("OnStart()"));
    int lHandle = pScript->GetFuncHandle("OnStart");
    ASSERT_GE(lHandle, 0);
    EXPECT_TRUE(pScript->Run(lHandle));

    // The first run records 41 and stores 42, the second records 42 and stores 43, so the script
    // reads the live variable each time and not a copy taken at build.
    EXPECT_EQ(gvRecorded, (std::vector<std::string>{"counter 41", "counter 42"}));
    EXPECT_EQ(glCounter, 43);
    EXPECT_EQ(mLog.Text(), kHeader);
}

TEST_F(ScriptTest, RejectedRegistrationsLogAndFail)
{
    // The address is a good one in both calls, so the declaration alone causes the refusal: an
    // unclosed parameter list here, an unknown type below.
    EXPECT_FALSE(mpSystem->AddScriptFunc("void Broken(", reinterpret_cast<void*>(&Record)));
    EXPECT_FALSE(mpSystem->AddScriptVar("NoSuchType gValue", &glCounter));
    EXPECT_EQ(mLog.Text(), kHeader + "ERROR: Couldn't add func 'void Broken('\n"
                                     "ERROR: Couldn't add var 'NoSuchType gValue'\n");
}

TEST_F(ScriptTest, NullAddressesAreRefusedAndScriptsStillBuild)
{
    // The reverse case: the declarations are well formed and only the addresses are null.
    EXPECT_FALSE(mpSystem->AddScriptFunc("void Nothing()", nullptr));
    EXPECT_FALSE(mpSystem->AddScriptVar("int gNowhere", nullptr));
    EXPECT_EQ(mLog.Text(), kHeader + "ERROR: Couldn't add func 'void Nothing()'\n"
                                     "ERROR: Couldn't add var 'int gNowhere'\n");

    // Never reachable from a script, and the engine is not left unusable.
    std::string sOutput;
    EXPECT_EQ(Load("calls.hps", "void OnStart() { Nothing(); }\n", &sOutput), nullptr);
    // The message quotes the missing name, which ties the failed build to the refused function and
    // not to some other error in the script.
    EXPECT_NE(sOutput.find("'Nothing'"), std::string::npos) << sOutput;
    std::unique_ptr<iScript> pScript = Load("fine.hps", "void OnStart() { Record(\"ok\"); }\n");
    ASSERT_NE(pScript, nullptr);
    EXPECT_TRUE(pScript->Run("OnStart()"));
    EXPECT_EQ(gvRecorded, std::vector<std::string>{"ok"});
}

TEST_F(ScriptTest, BrokenScriptLogsItsCompilerOutputBlock)
{
    std::string sOutput;
    EXPECT_EQ(Load("broken.hps",
                   "void OnStart()\n"
                   "{\n"
                   "    int x = ;\n"
                   "}\n",
                   &sOutput),
              nullptr);

    // Every collected line has the fixed form, and the error names line 3.
    ASSERT_FALSE(sOutput.empty());
    EXPECT_EQ(sOutput.back(), '\n');
    // The severity words are four characters wide, "ERR " with a trailing blank, so the columns
    // line up. The last part needs at least one character of message text.
    std::regex lineForm(R"(main \(\d+, \d+\) : (ERR |WARN|INFO) : .+)");
    size_t lStart = 0;
    // Relies on the text ending in a line break, as checked above: find then always hits, and the
    // last step puts lStart exactly at size().
    while (lStart < sOutput.size())
    {
        size_t lEnd = sOutput.find('\n', lStart);
        std::string sLine = sOutput.substr(lStart, lEnd - lStart);
        EXPECT_TRUE(std::regex_match(sLine, lineForm)) << sLine;
        lStart = lEnd + 1;
    }
    // Row 3 is fixed while the column is left open, so the check does not depend on where in the
    // line the compiler places the error.
    EXPECT_NE(sOutput.find("main (3, "), std::string::npos) << sOutput;
    EXPECT_NE(sOutput.find(" : ERR  : "), std::string::npos) << sOutput;

    // The text between the markers has to be the same, character for character, as what the caller
    // received through the output string.
    EXPECT_EQ(mLog.Text(), kHeader + "ERROR: Couldn't build script '" + Path("broken.hps") +
                               "'!\n"
                               "------- SCRIPT OUTPUT BEGIN --------------------------\n" +
                               sOutput +
                               "------- SCRIPT OUTPUT END ----------------------------\n");

    // The collector was emptied: the next build starts clean.
    std::string sNext = "stale";
    EXPECT_NE(Load("good.hps", "void OnStart() {}\n", &sNext), nullptr);
    EXPECT_EQ(sNext, "");
}

TEST_F(ScriptTest, WarningsOfASuccessfulBuildReachTheCallerOnce)
{
    std::string sOutput;
    // Giving -1 to an unsigned variable draws a warning but still compiles.
    ASSERT_NE(Load("warn.hps", "void OnStart() { uint x = -1; }\n", &sOutput), nullptr);
    EXPECT_NE(sOutput.find(" : WARN : "), std::string::npos) << sOutput;
    // Warnings of a build that succeeds go to the caller alone; the log keeps just its header.
    EXPECT_EQ(mLog.Text(), kHeader);

    std::string sNext = "stale";
    ASSERT_NE(Load("plain.hps", "void OnStart() {}\n", &sNext), nullptr);
    EXPECT_EQ(sNext, "");
}

TEST_F(ScriptTest, MissingFileLogsAndFails)
{
    // Load is not used here because it would create the very file that has to be missing.
    std::unique_ptr<iScript> pScript(mpSystem->CreateScript("gone.hps"));
    std::string sOutput = "untouched";
    EXPECT_FALSE(pScript->CreateFromFile(cString::To16Char(Path("gone.hps")), &sOutput));
    // With no file to read, the output string is not touched, whereas a clean build sets it to
    // empty.
    EXPECT_EQ(sOutput, "untouched");
    EXPECT_EQ(mLog.Text(), kHeader + "ERROR: Couldn't load script '" + Path("gone.hps") + "'!\n");
}

TEST_F(ScriptTest, RunReportsWhetherTheScriptRanToItsEnd)
{
    // The divisor is a variable, so the division passes the compiler and fails only when run. The
    // exception comes while the argument is being worked out, so that Record call never happens.
    std::unique_ptr<iScript> pScript = Load("runs.hps", "void OnStart() { Record(\"start\"); }\n"
                                                        "void Divide()\n"
                                                        "{\n"
                                                        "    int z = 0;\n"
                                                        "    Record(\"\" + (1 / z));\n"
                                                        "}\n"
                                                        "void Pause()\n"
                                                        "{\n"
                                                        "    PauseScript();\n"
                                                        "    Record(\"after pause\");\n"
                                                        "}\n");
    ASSERT_NE(pScript, nullptr);

    // sFunc holds a bare name when bByHandle is set and a full call text otherwise.
    struct Case
    {
        const char* sWhat;
        std::string sFunc;
        bool bByHandle;
    };
    const Case vCases[] = {
        {"missing function by handle", "Missing", true},
        {"missing function by call text", "Missing()", false},
        {"call text that does not compile", "OnStart(", false},
        {"script exception by handle", "Divide", true},
        {"script exception by call text", "Divide()", false},
        {"suspended run by handle", "Pause", true},
        {"suspended run by call text", "Pause()", false},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.sWhat);
        gvRecorded.clear();
        if (c.bByHandle)
            EXPECT_FALSE(pScript->Run(pScript->GetFuncHandle(c.sFunc)));
        else
            EXPECT_FALSE(pScript->Run(c.sFunc));
        // gtest evaluates the streamed part only when the check fails, so front() is never called
        // on an empty vector.
        EXPECT_TRUE(gvRecorded.empty()) << gvRecorded.front();

        // The context is ready again for the next run.
        EXPECT_TRUE(pScript->Run("OnStart()"));
        EXPECT_TRUE(pScript->Run(pScript->GetFuncHandle("OnStart")));
        EXPECT_EQ(gvRecorded, (std::vector<std::string>{"start", "start"}));
    }
    // Failure to find a function shows as a negative handle, and the first case above proves that
    // Run refuses such a handle.
    EXPECT_LT(pScript->GetFuncHandle("Missing"), 0);
}

// A registered function that runs one of the script's functions while the script runs: the
// inner call runs once, its result comes back, and the outer call goes on where it was.
TEST_F(ScriptTest, ARunFromInsideARunningScriptRunsItsCallAndTheOuterCallGoesOn)
{
    // Each line of Outer records what the callback returned, so a lost result or an outer call
    // that stops early would show in the list.
    std::unique_ptr<iScript> pScript =
        Load("nested.hps", "void Inner(int n) { Record(\"inner \" + n); }\n"
                           "void Twice() { Record(\"twice\"); }\n"
                           "void Divide() { int z = 0; Record(\"\" + (1 / z)); }\n"
                           "void Outer()\n"
                           "{\n"
                           "    Record(\"outer\");\n"
                           "    Record(\"\" + CallBack(\"Inner(1)\"));\n"
                           "    Record(\"\" + CallBackByHandle(\"Twice\"));\n"
                           "    Record(\"\" + CallBack(\"Divide()\"));\n"
                           "    Record(\"\" + CallBack(\"CallBack(\\\"Inner(2)\\\")\"));\n"
                           "    Record(\"outer end\");\n"
                           "}\n");
    ASSERT_NE(pScript, nullptr);
    // A bare pointer that does not keep the script alive; it has to be set before Outer runs,
    // since the callbacks use it unchecked.
    gpCalledBack = pScript.get();
    EXPECT_TRUE(pScript->Run("Outer()"));
    // CallBack("Divide()") adds only "false": the exception ends the inner call before its Record,
    // and Outer goes on. The next line nests one level deeper: the inner text calls CallBack
    // again, which records "inner 2", and both levels finish, giving "true".
    EXPECT_EQ(gvRecorded, (std::vector<std::string>{"outer", "inner 1", "true", "twice", "true",
                                                    "false", "inner 2", "true", "outer end"}));
    // The script's own context is free again.
    gvRecorded.clear();
    EXPECT_TRUE(pScript->Run(pScript->GetFuncHandle("Twice")));
    EXPECT_EQ(gvRecorded, (std::vector<std::string>{"twice"}));
    // pScript dies at the end of this test, so the global is cleared to keep it from dangling.
    gpCalledBack = nullptr;
}

TEST_F(ScriptTest, RunOnlyStartsFunctionsOfItsOwnScript)
{
    // Created but never given a file, so it has no functions of its own to run.
    std::unique_ptr<iScript> pEmpty(mpSystem->CreateScript("empty.hps"));
    EXPECT_FALSE(pEmpty->Run("OnStart()")) << "nothing loaded yet";
    EXPECT_LT(pEmpty->GetFuncHandle("OnStart"), 0);

    std::unique_ptr<iScript> pOther = Load("other.hps", "void OnStart() { Record(\"other\"); }\n");
    // Holds a variable and no function, so there is no id that this script may run.
    std::unique_ptr<iScript> pData = Load("data.hps", "int gData = 1;\n");
    ASSERT_NE(pOther, nullptr);
    ASSERT_NE(pData, nullptr);

    // Handles are engine-wide ids; registered C++ functions have ids as well and would be
    // called with empty arguments.
    EXPECT_FALSE(pData->Run(pOther->GetFuncHandle("OnStart")));
    // The results are ignored because the proof is the empty record: a call to Record or to the
    // other script's OnStart would have left an entry.
    for (int lId = -1; lId < 1000; ++lId)
        pData->Run(lId);
    EXPECT_TRUE(gvRecorded.empty()) << gvRecorded.front();
}

TEST_F(ScriptTest, EachScriptKeepsItsOwnGlobals)
{
    // Both scripts get the same name, file and code, so a module looked up by name alone would be
    // shared between them and the second would go on counting at 3.
    const std::string sCode = "int gCount = 0;\n"
                              "void Bump() { gCount = gCount + 1; Record(\"\" + gCount); }\n";
    std::unique_ptr<iScript> pFirst = Load("bump.hps", sCode);
    std::unique_ptr<iScript> pSecond = Load("bump.hps", sCode);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);

    EXPECT_TRUE(pFirst->Run("Bump()"));
    EXPECT_TRUE(pFirst->Run("Bump()"));
    EXPECT_TRUE(pSecond->Run("Bump()"));
    // Deleting one script discards its module only.
    pFirst.reset();
    EXPECT_TRUE(pSecond->Run("Bump()"));
    // The first two entries come from pFirst. pSecond then starts at "1" and reaches "2" after
    // pFirst is gone, so its module and its count both survived.
    EXPECT_EQ(gvRecorded, (std::vector<std::string>{"1", "2", "1", "2"}));
}

TEST(ScriptOutputTest, FormatsEachMessageAsOneLine)
{
    vyrtest::LogCapture log;
    struct Case
    {
        AngelScript::asEMsgType type;
        const char* sWord;
    };
    const Case vCases[] = {
        {AngelScript::asMSGTYPE_ERROR, "ERR "},
        {AngelScript::asMSGTYPE_WARNING, "WARN"},
        {AngelScript::asMSGTYPE_INFORMATION, "INFO"},
    };
    for (const Case& c : vCases)
    {
        // A new collector for each case, since messages add up in one object.
        cScriptOutput output;
        AngelScript::asSMessageInfo msg = {"main", 3, 7, c.type, "Expected ';'"};
        output.AddMessage(&msg);
        // "ERR " brings its own trailing blank, so an error line shows two blanks before the
        // second colon.
        EXPECT_EQ(output.GetText(), std::string("main (3, 7) : ") + c.sWord + " : Expected ';'\n");
    }

    // A line longer than the format buffer stays whole.
    cScriptOutput output;
    const std::string sLong(3000, 'x');
    AngelScript::asSMessageInfo msg = {"main", 1, 2, AngelScript::asMSGTYPE_ERROR, sLong.c_str()};
    output.AddMessage(&msg);
    EXPECT_EQ(output.GetText(), "main (1, 2) : ERR  : " + sLong + "\n");
}

TEST(ScriptOutputTest, DisplayWritesLongTextVerbatim)
{
    vyrtest::LogCapture log;
    cScriptOutput output;
    // Longer than one log message may be, and full of format directives.
    const std::string sText = std::string(2000, 'a') + " 100% %s %n %d";
    // Each line has a 21 character prefix, 2014 characters of text and a line break, 2036 in all,
    // so the four lines make 8144 and pass the limit checked below.
    for (int i = 0; i < 4; ++i)
    {
        AngelScript::asSMessageInfo msg = {"main", i, 0, AngelScript::asMSGTYPE_ERROR,
                                           sText.c_str()};
        output.AddMessage(&msg);
    }
    // Taken before Display so that the comparison does not depend on what Display does to the
    // collected text.
    const std::string sExpected = output.GetText();
    ASSERT_GT(sExpected.size(), 8000u);

    output.Display();
    // If the text were used as a format string, "%s" and "%d" would read arguments that were never
    // passed and "%n" would write through one. Finding them unchanged shows that the text is
    // passed as data.
    EXPECT_EQ(log.Text(), sExpected);
}
