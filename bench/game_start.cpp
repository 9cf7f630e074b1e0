// The game's start-up as vyrMain runs it (needs a display), from the generated content in a
// throw-away working folder with HOME inside it: the time from the game base's creation to the
// first drawn frame of the main loop, split into its phases (init file and user folders, main
// settings and configuration files, engine with the feature check, game modules, loaders, and
// the first screen up to the first frame). The reference, measured in the same run, is a bare
// engine created with the default start values up to its first frame. Counters: each phase in
// ms, the start-up's ratio to the reference (on the reference's line), the peak resident memory
// after start-up in MB.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/KazBase.h"
#include "GameMain.h"
#include "engine/Engine.h"
#include "engine/Updateable.h"
#include "engine/Updater.h"
#include "support/BenchFolder.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    using tClock = std::chrono::steady_clock;

    double Ms(tClock::time_point aFrom, tClock::time_point aTo)
    {
        return std::chrono::duration<double, std::milli>(aTo - aFrom).count();
    }

    double PeakMB()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024.0;
    }

    // Ends the main loop after its first drawn frame.
    class cFirstFrame : public iUpdateable
    {
    public:
        explicit cFirstFrame(cEngine* apEngine) : iUpdateable("FirstFrame"), mpEngine(apEngine) {}
        void OnPostRender(float) override
        {
            mEnd = tClock::now();
            mpEngine->Exit();
        }
        cEngine* mpEngine;
        tClock::time_point mEnd;
    };

    // The game's working folder: the content linked in, HOME inside.
    void EnterGameFolder()
    {
        static bool bDone = false;
        if (bDone)
            return;
        bDone = true;
        const std::string sDir = vyrbench::BenchFolder().File("game");
        std::filesystem::create_directories(sDir + "/home");
        if (!vyrtest::LinkGameContent(VYR_CONTENT_DIR, sDir))
            abort();
        setenv("HOME", (sDir + "/home").c_str(), 1);
        if (chdir(sDir.c_str()) != 0)
            abort();
    }

    double RunToFirstFrame(cEngine* apEngine, tClock::time_point aStart)
    {
        cFirstFrame frame(apEngine);
        apEngine->GetUpdater()->AddGlobalUpdate(&frame);
        apEngine->Run();
        return Ms(aStart, frame.mEnd);
    }

    // A bare engine created with the default start values, run to its first frame: the
    // milliseconds, or a negative value when no engine could be made.
    double BareEngineToFirstFrame()
    {
        const tClock::time_point start = tClock::now();
        cEngineInitVars vars;
        cEngine* pEngine = CreateVYREngine(eVyrAPI_SDL, kVyrSetup_All, &vars);
        if (pEngine == nullptr)
            return -1;
        const double fMs = RunToFirstFrame(pEngine, start);
        DestroyVYREngine(pEngine);
        return fMs;
    }

    void BM_BareEngineToFirstFrame(benchmark::State& aState)
    {
        EnterGameFolder();
        vyrbench::LogToBenchFolder();
        double fTotal = 0;
        for (auto _ : aState)
        {
            const double fMs = BareEngineToFirstFrame();
            if (fMs < 0)
            {
                aState.SkipWithError("no engine");
                return;
            }
            fTotal += fMs;
        }
        aState.counters["ms"] = fTotal / aState.iterations();
    }

    void BM_GameStartToFirstFrame(benchmark::State& aState)
    {
        EnterGameFolder();
        double vPhases[6] = {0, 0, 0, 0, 0, 0};
        double fTotal = 0, fBare = 0;
        double fPeak = 0;
        // The process's first window and shader builds are paid here, by neither timing.
        vyrbench::LogToBenchFolder();
        if (BareEngineToFirstFrame() < 0)
        {
            aState.SkipWithError("no engine");
            return;
        }
        for (auto _ : aState)
        {
            const tClock::time_point start = tClock::now();
            gpBase = new cKazBase();
            bool bOk = gpBase->ParseCommandLine("") && gpBase->InitApp();
            const tClock::time_point tInit = tClock::now();
            bOk = bOk && gpBase->InitMainConfig();
            const tClock::time_point tSettings = tClock::now();
            bOk = bOk && gpBase->InitEngine() && gpBase->CheckFeatureSupport();
            const tClock::time_point tEngine = tClock::now();
            if (bOk)
                KazInitGame(gpBase);
            const tClock::time_point tModules = tClock::now();
            // The loaders are registered inside KazInitGame; the same registration once more
            // gives their share (a second loader of a type is kept and never looked up).
            if (bOk)
                KazAddLoaders(gpBase->mpEngine->GetResources());
            const tClock::time_point tLoaders = tClock::now();
            bOk = bOk && KazStartFirstScreen(gpBase);
            if (!bOk)
            {
                aState.SkipWithError(cString::To8Char(gpBase->msErrorMessage).c_str());
                delete gpBase;
                gpBase = nullptr;
                return;
            }
            gpBase->InitOver();
            const double fAll = RunToFirstFrame(gpBase->mpEngine, start);
            const double fLoaders = Ms(tModules, tLoaders);
            vPhases[0] += Ms(start, tInit);
            vPhases[1] += Ms(tInit, tSettings);
            vPhases[2] += Ms(tSettings, tEngine);
            vPhases[3] += Ms(tEngine, tModules) - fLoaders;
            vPhases[4] += fLoaders;
            vPhases[5] += fAll - Ms(start, tLoaders);
            // Without the second registration.
            fTotal += fAll - fLoaders;
            fPeak = std::max(fPeak, PeakMB());
            aState.PauseTiming();
            gpBase->Exit();
            delete gpBase;
            gpBase = nullptr;
            vyrbench::LogToBenchFolder();
            // The reference of this start, right after it on the same machine load.
            const double fBareMs = BareEngineToFirstFrame();
            if (fBareMs < 0)
            {
                aState.SkipWithError("no engine");
                return;
            }
            fBare += fBareMs;
            aState.ResumeTiming();
        }
        const double n = static_cast<double>(aState.iterations());
        const char* vNames[] = {"init_file_ms", "settings_ms", "engine_ms",
                                "modules_ms",   "loaders_ms",  "first_frame_ms"};
        for (int i = 0; i < 6; ++i)
            aState.counters[vNames[i]] = vPhases[i] / n;
        aState.counters["total_ms"] = fTotal / n;
        aState.counters["bare_engine_ms"] = fBare / n;
        aState.counters["game_vs_bare_engine"] = fBare > 0 ? fTotal / fBare : 0;
        aState.counters["peak_MB"] = fPeak;
    }
} // namespace

BENCHMARK(BM_GameStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareEngineToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
