// Cost of the game's script functions as level scripts meet them: one call of a registered
// function from a script against the same C++ call made directly (StringContains, a light one,
// and AddGlobalVarInt, which reads and writes a variable's text), and the compile time of a
// generated 2,000-line level script. The per-call ratio is script time over direct time per
// item; the bare script loop is given so its share can be told apart.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "core/KazBase.h"
#include "impl/LowLevelSystemSDL.h"
#include "script/GlobalDataHandler.h"
#include "script/ScriptHandler.h"
#include "system/Script.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const int kCallsPerRun = 1000;

    // A bare game base holding the global data module, and the script functions registered
    // with a script engine of their own.
    class cScriptBench
    {
    public:
        cScriptBench()
        {
            gpBase = &mBase;
            mBase.mpGlobalDataHandler = new cKazGlobalDataHandler();
            mpSystem.reset(cLowLevelSystemSDL::Create());
            mpHandler = std::make_unique<cKazScriptHandler>(mpSystem.get());
        }
        ~cScriptBench()
        {
            mpHandler.reset();
            delete mBase.mpGlobalDataHandler;
            mBase.mpGlobalDataHandler = nullptr;
            gpBase = nullptr;
        }

        // Null, with the error in aState, when the script does not build.
        std::unique_ptr<iScript> Compile(const std::string& asCode, benchmark::State& aState)
        {
            const std::string sPath = mDir.File("level.hps");
            vyrtest::WriteFile(sPath, asCode);
            std::unique_ptr<iScript> pScript(mpSystem->CreateScript("level"));
            if (!pScript->CreateFromFile(cString::To16Char(sPath), nullptr))
            {
                aState.SkipWithError("script did not build");
                return nullptr;
            }
            return pScript;
        }

    private:
        cKazBase mBase;
        vyrtest::TempDir mDir;
        std::unique_ptr<cLowLevelSystemSDL> mpSystem;
        std::unique_ptr<cKazScriptHandler> mpHandler;
    };

    const char* kCallScript = R"(
int Contains()
{
    int n = 0;
    for (int i = 0; i < 1000; ++i)
        if (StringContains("lamp_room_cellar_1", "cellar")) ++n;
    return n;
}
void AddVars()
{
    for (int i = 0; i < 1000; ++i)
        AddGlobalVarInt("Counter", 1);
}
int LoopOnly()
{
    int n = 0;
    string s = "lamp_room_cellar_1";
    for (int i = 0; i < 1000; ++i)
        if (s.length() > 3) ++n;
    return n;
}
)";

    // Twenty-line blocks of the kind a level script is made of, 100 of them.
    std::string LevelScript()
    {
        std::string s = "void OnStart()\n{\n";
        for (int i = 0; i < 100; ++i)
            s += "    AddTimer(\"door" + std::to_string(i) + "\", 1.5f, \"Timer_Door_" +
                 std::to_string(i) + "\");\n";
        s += "}\n\n";
        for (int i = 0; i < 100; ++i)
        {
            const std::string n = std::to_string(i);
            s += "void Timer_Door_" + n + "(string &in asTimer)\n{\n";
            s += "    if (GetLocalVarInt(\"Door" + n + "\") == 0)\n    {\n";
            s += "        SetLocalVarInt(\"Door" + n + "\", 1);\n";
            s += "        AddLocalVarFloat(\"Opened\", 0.5f);\n";
            s += "        AddGlobalVarInt(\"DoorsOpened\", 1);\n";
            s += "        Print(\"door " + n + " opened at \" + GetTimerTimeLeft(asTimer));\n";
            s += "    }\n    else\n    {\n";
            s += "        string sName = StringSub(asTimer, 0, 4) + \"_" + n + "\";\n";
            s += "        if (StringContains(sName, \"door\"))\n";
            s += "            AddDebugMessage(sName, true);\n";
            s += "        SetGlobalVarString(\"LastDoor\", sName);\n";
            s += "    }\n";
            s += "    if (RandInt(0, 10) > 5)\n";
            s += "        AddTimer(asTimer, RandFloat(1.0f, 2.0f), \"Timer_Door_" + n + "\");\n";
            s += "}\n";
        }
        return s;
    }
} // namespace

static void BM_ScriptCall_StringContains(benchmark::State& aState)
{
    cScriptBench bench;
    std::unique_ptr<iScript> pScript = bench.Compile(kCallScript, aState);
    if (!pScript)
        return;
    for (auto _ : aState)
        pScript->Run("Contains()");
    aState.SetItemsProcessed(aState.iterations() * kCallsPerRun);
}
BENCHMARK(BM_ScriptCall_StringContains);

static void BM_DirectCall_StringContains(benchmark::State& aState)
{
    const tString sText = "lamp_room_cellar_1";
    const tString sPiece = "cellar";
    for (auto _ : aState)
    {
        int n = 0;
        for (int i = 0; i < kCallsPerRun; ++i)
        {
            benchmark::DoNotOptimize(sText.data());
            if (cKazScriptHandler::StringContains(sText, sPiece))
                ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    aState.SetItemsProcessed(aState.iterations() * kCallsPerRun);
}
BENCHMARK(BM_DirectCall_StringContains);

static void BM_ScriptCall_AddGlobalVarInt(benchmark::State& aState)
{
    cScriptBench bench;
    std::unique_ptr<iScript> pScript = bench.Compile(kCallScript, aState);
    if (!pScript)
        return;
    for (auto _ : aState)
        pScript->Run("AddVars()");
    aState.SetItemsProcessed(aState.iterations() * kCallsPerRun);
    if (gpBase->mpGlobalDataHandler->GetVar("Counter")->msVal.empty())
        aState.SkipWithError("the script added nothing");
}
BENCHMARK(BM_ScriptCall_AddGlobalVarInt);

static void BM_DirectCall_AddGlobalVarInt(benchmark::State& aState)
{
    cScriptBench bench;
    const tString sName = "Counter";
    for (auto _ : aState)
        for (int i = 0; i < kCallsPerRun; ++i)
            cKazScriptHandler::AddGlobalVarInt(sName, 1);
    aState.SetItemsProcessed(aState.iterations() * kCallsPerRun);
}
BENCHMARK(BM_DirectCall_AddGlobalVarInt);

// The script's own loop and test, without a registered call.
static void BM_ScriptLoopOnly(benchmark::State& aState)
{
    cScriptBench bench;
    std::unique_ptr<iScript> pScript = bench.Compile(kCallScript, aState);
    if (!pScript)
        return;
    for (auto _ : aState)
        pScript->Run("LoopOnly()");
    aState.SetItemsProcessed(aState.iterations() * kCallsPerRun);
}
BENCHMARK(BM_ScriptLoopOnly);

static void BM_CompileLevelScript2000Lines(benchmark::State& aState)
{
    cScriptBench bench;
    const std::string sCode = LevelScript();
    int lLines = 0;
    for (char c : sCode)
        lLines += c == '\n';
    for (auto _ : aState)
    {
        std::unique_ptr<iScript> pScript = bench.Compile(sCode, aState);
        if (!pScript)
            return;
    }
    aState.counters["lines"] = lLines;
}
BENCHMARK(BM_CompileLevelScript2000Lines)->Unit(benchmark::kMillisecond);
