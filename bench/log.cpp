// Cost of one engine log line, which is written and flushed to the file at once.
#include <benchmark/benchmark.h>

#include <string>

#include "TestSupport.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace
{
    // Sends the log into a throw-away folder for the whole run.
    class cTempLog
    {
    public:
        cTempLog() : msFile(mDir.File("vyr.log"))
        {
            vyr::SetLogFile(vyr::cString::To16Char(msFile));
        }

        // Starts the file over (a new name empties it) so it does not grow through the run.
        void Restart(benchmark::State& state)
        {
            state.PauseTiming();
            mbOther = !mbOther;
            vyr::SetLogFile(vyr::cString::To16Char(msFile + (mbOther ? ".2" : "")));
            state.ResumeTiming();
        }

    private:
        vyrtest::TempDir mDir;
        std::string msFile;
        bool mbOther = false;
    };

    cTempLog& TempLog()
    {
        static cTempLog gTempLog;
        return gTempLog;
    }

    // Lines written between two restarts of the file.
    const int kLinesPerFile = 8192;
} // namespace

static void BM_LogPlainLine(benchmark::State& state)
{
    cTempLog& log = TempLog();
    int lLines = 0;
    for (auto _ : state)
    {
        vyr::Log("Loading texture\n");
        if (++lLines == kLinesPerFile)
        {
            log.Restart(state);
            lLines = 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogPlainLine);

static void BM_LogFormattedLine(benchmark::State& state)
{
    cTempLog& log = TempLog();
    int lLines = 0;
    for (auto _ : state)
    {
        vyr::Warning("Could not load '%s' (%d of %d) at %.3f s\n", "wall_stone.dds", lLines, 100,
                     1.25);
        if (++lLines == kLinesPerFile)
        {
            log.Restart(state);
            lLines = 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogFormattedLine);

// Long lines, the last one beyond the buffer and cut.
static void BM_LogLongLine(benchmark::State& state)
{
    cTempLog& log = TempLog();
    std::string sText((size_t)state.range(0), 'x');
    int lLines = 0;
    for (auto _ : state)
    {
        vyr::Log("%s\n", sText.c_str());
        if (++lLines == kLinesPerFile)
        {
            log.Restart(state);
            lLines = 0;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LogLongLine)->Arg(256)->Arg(4000)->Arg(16000);

// The update trace is called several times per frame and is off by default.
static void BM_LogUpdateInactive(benchmark::State& state)
{
    vyr::SetUpdateLogActive(false);
    for (auto _ : state)
        vyr::LogUpdate("Updating %s in file %s at line %d\n", "VYR_Scene", __FILE__, __LINE__);
}
BENCHMARK(BM_LogUpdateInactive);
