// One pass of the engine's main loop with 20 empty updateables in the current container:
// one logic step (Update and PostUpdate to the engine modules and the 20), the swap of the
// previous frame and one drawn frame. Needs a display (the engine opens its window).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Updateable.h"
#include "engine/Updater.h"
#include "support/BenchFolder.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Run returns only once, so one benchmark iteration is one Run of many passes.
    const int kPassesPerRun = 2000;
    const int kEmptyUpdateables = 20;

    class cEmptyUpdateable : public iUpdateable
    {
    public:
        cEmptyUpdateable() : iUpdateable("Empty") {}
    };

    // Moves the driven clock on by one logic step per drawn frame, so that every pass runs
    // exactly one step, and ends the loop after the asked number of passes.
    class cPassDriver : public iUpdateable
    {
    public:
        explicit cPassDriver(cEngine* apEngine) : iUpdateable("PassDriver"), mpEngine(apEngine) {}

        void OnDraw(float) override
        {
            mlNowMs += 20;
            cPlatform::SetApplicationTimeOverride(true, mlNowMs);
            if (++mlPasses >= kPassesPerRun)
                mpEngine->Exit();
        }

        cEngine* mpEngine;
        uint32_t mlNowMs = 100000;
        int mlPasses = 0;
    };

    // The engine reads its core content from the working folder, as the game does: the
    // renderers build their shapes from its models when the window opens.
    bool CoreContentInWorkingFolder()
    {
        static bool bReady = false;
        if (bReady)
            return true;
        std::error_code err;
        std::filesystem::create_directory_symlink(std::string(VYR_CONTENT_DIR) + "/core",
                                                  vyrbench::BenchFolder().File("core"), err);
        bReady = !err && chdir(vyrbench::BenchFolder().Path().c_str()) == 0;
        return bReady;
    }

    // An engine with its window, 20 empty updateables and the driver in "Default".
    class cEngineFixture
    {
    public:
        cEngineFixture()
        {
            vyrbench::LogToBenchFolder();
            setenv("ALSOFT_DRIVERS", "null", 0);
            cPlatform::SetApplicationTimeOverride(true, 100000);
            if (getenv("DISPLAY") == nullptr || !CoreContentInWorkingFolder())
                return;
            cEngineInitVars vars;
            vars.mlUpdatesPerSec = 50; // a step of exactly 20 ms
            mpEngine = CreateVYREngine(eVyrAPI_SDL, kVyrSetup_All, &vars);
            if (mpEngine == nullptr)
                return;
            mpEngine->SetLimitFPS(false);
            for (int i = 0; i < kEmptyUpdateables; ++i)
            {
                mvEmpty.emplace_back(new cEmptyUpdateable());
                mpEngine->GetUpdater()->AddUpdate("Default", mvEmpty.back().get());
            }
            mpDriver.reset(new cPassDriver(mpEngine));
            mpEngine->GetUpdater()->AddUpdate("Default", mpDriver.get());
        }
        ~cEngineFixture()
        {
            DestroyVYREngine(mpEngine);
            cPlatform::SetApplicationTimeOverride(false, 0);
        }

        cEngine* mpEngine = nullptr;
        std::vector<std::unique_ptr<cEmptyUpdateable>> mvEmpty;
        std::unique_ptr<cPassDriver> mpDriver;
    };
} // namespace

// A whole pass: logic step, swap of the previous frame, drawn frame.
static void BM_MainLoopPass(benchmark::State& aState)
{
    cEngineFixture fixture;
    if (fixture.mpEngine == nullptr)
    {
        aState.SkipWithError("needs a display (DISPLAY) for the engine's window");
        return;
    }
    for (auto _ : aState)
    {
        auto start = std::chrono::steady_clock::now();
        fixture.mpEngine->Run();
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        aState.SetIterationTime(elapsed.count() / fixture.mpDriver->mlPasses);
    }
}
BENCHMARK(BM_MainLoopPass)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The logic step alone: Update and PostUpdate through the updater to the engine modules and
// the 21 updateables of the container.
static void BM_MainLoopLogicStep(benchmark::State& aState)
{
    cEngineFixture fixture;
    if (fixture.mpEngine == nullptr)
    {
        aState.SkipWithError("needs a display (DISPLAY) for the engine's window");
        return;
    }
    cUpdater* pUpdater = fixture.mpEngine->GetUpdater();
    for (auto _ : aState)
    {
        pUpdater->RunMessage(eUpdateableMessage_Update, 0.02f);
        pUpdater->RunMessage(eUpdateableMessage_PostUpdate, 0.02f);
    }
}
BENCHMARK(BM_MainLoopLogicStep)->Unit(benchmark::kMicrosecond);
