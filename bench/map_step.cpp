// One logic step of a loaded map (needs a display): the second fixture map with 500 script
// areas added, each with its box body, 50 running timers and 50 collide callbacks between
// neighbouring areas, made current so its script calls run. Counters: the step in
// microseconds, its share of the 1/60 s step budget, and its ratio to the reference measured in
// the same run, one step of the same map without the added entities, timers and callbacks.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/Area.h"
#include "map/Area_Script.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "support/BenchFolder.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const int kEntities = 500;
    const int kTimers = 50;
    const int kCallbacks = 50;
    const float kStep = 1.0f / 60.0f;

    // Answers GetCurrentMap with whatever mpMap points to. It does not own the map: RunSteps sets
    // the pointer after loading and clears it before deleting.
    class cCurrentMap : public cKazMapHandler
    {
    public:
        cKazMap* GetCurrentMap() override { return mpMap; }
        cKazMap* mpMap = nullptr;
    };

    // Starts the game on the first call; later calls just report whether that worked, by gpBase
    // being set.
    bool BootGame()
    {
        static bool bDone = false;
        if (bDone)
            return gpBase != nullptr;
        // Set before the work, so a failed start is not tried again. A second pass would also
        // throw at the links below, which would already exist.
        bDone = true;
        const std::string sDir = vyrbench::BenchFolder().File("game");
        std::filesystem::create_directories(sDir + "/home");
        for (const char* sFolder : {"core", "config", "lang", "fonts", "gui", "test"})
            std::filesystem::create_directory_symlink(std::string(VYR_CONTENT_DIR) + "/" + sFolder,
                                                      sDir + "/" + sFolder);
        setenv("HOME", (sDir + "/home").c_str(), 1);
        if (chdir(sDir.c_str()) != 0)
            return false;
        gpBase = new cKazBase();
        if (!gpBase->Init(""))
        {
            delete gpBase;
            gpBase = nullptr;
            return false;
        }
        return true;
    }

    // Stays zero until an empty-map run has finished. If the full benchmark is run alone, it
    // reports no ratio.
    double gfReferenceUs = 0;

    void RunSteps(benchmark::State& aState, bool abFull)
    {
        if (!BootGame())
        {
            aState.SkipWithError("the game did not start");
            return;
        }
        cCurrentMap current;
        cKazMapHandler* pGameHandler = gpBase->mpMapHandler;
        // The handler is a local of this function, so each return after this line must first put
        // the game's own handler back.
        gpBase->mpMapHandler = &current;

        cKazMap* pMap = new cKazMap("test_b");
        if (!pMap->LoadFromFile("test_b.map", true))
        {
            aState.SkipWithError("test_b did not load");
            gpBase->mpMapHandler = pGameHandler;
            delete pMap;
            return;
        }
        current.mpMap = pMap;
        if (abFull)
        {
            std::vector<iKazArea*> vAreas;
            for (int i = 0; i < kEntities; ++i)
            {
                cKazArea_Script* pArea =
                    new cKazArea_Script("bench_area_" + std::to_string(i), 1000 + i, pMap);
                // Area 27 is in row 1, column 2, and so lies at x = 1.8, z = 3.
                cMatrixf mtx = cMatrixf::Identity;
                // Rows of 25, neighbours overlapping along x.
                mtx.SetTranslation(cVector3f(static_cast<float>(i % 25) * 0.9f, 1,
                                             static_cast<float>(i / 25) * 3.0f));
                pArea->SetBody(
                    KazCreateAreaBody(pArea, pMap->GetPhysicsWorld(), cVector3f(1), mtx));
                pMap->AddEntity(pArea);
                vAreas.push_back(pArea);
            }
            // Pairs area 0 with 1, 2 with 3, up to 98 with 99, so no area is in two pairs. This
            // needs kEntities to be at least twice kCallbacks.
            for (int i = 0; i < kCallbacks; ++i)
                vAreas[static_cast<size_t>(2 * i)]->AddCollideCallback(
                    vAreas[static_cast<size_t>(2 * i + 1)], "OnStart", false, 0);
            // At 1/60 per step, 1e6 takes 60 million steps to run down, so the timers are still
            // running throughout the measurement.
            for (int i = 0; i < kTimers; ++i)
                pMap->AddTimer("bench_timer_" + std::to_string(i), 1e6f, "OnStart");
        }

        // Timed by hand as well, because the ratio needs the step time as a number inside this
        // function. The maximum with 1 keeps the division valid if no iteration ran.
        const auto tStart = std::chrono::steady_clock::now();
        for (auto _ : aState)
            pMap->Update(kStep);
        const double fUs =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - tStart)
                .count() /
            static_cast<double>(std::max<int64_t>(aState.iterations(), 1));

        // The pointer is cleared first, so anything that asks for the current map during the
        // delete gets null and not a half-destroyed map.
        current.mpMap = nullptr;
        delete pMap;
        gpBase->mpMapHandler = pGameHandler;

        aState.counters["step_us"] = fUs;
        // The budget is 1e6 / 60, about 16,667 microseconds, so a step of 500 gives a share of
        // 0.03.
        aState.counters["budget_share"] = fUs / (1e6 * kStep);
        if (!abFull)
            gfReferenceUs = fUs;
        else if (gfReferenceUs > 0)
            aState.counters["vs_empty_map"] = fUs / gfReferenceUs;
    }

    void BM_MapStepEmpty(benchmark::State& aState)
    {
        RunSteps(aState, false);
    }

    void BM_MapStep500Entities50Timers(benchmark::State& aState)
    {
        RunSteps(aState, true);
    }
} // namespace

// Registered first because benchmarks run in registration order by default, and the full run needs
// this one's result.
BENCHMARK(BM_MapStepEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapStep500Entities50Timers)->Unit(benchmark::kMicrosecond);
