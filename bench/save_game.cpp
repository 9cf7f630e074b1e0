// Saving and loading a game with three visited maps of 500 items each (needs a display): the
// game goes through the three generated maps, so the current one is saved in full and the two
// left earlier as their snapshots. Save: the whole save written to disk, timed against writing
// the same bytes through the same replace-when-complete writer (the reference, measured in the
// same iteration), with the file's size and each side's main-thread processor time. Load: the save
// read, checked and applied onto the same map, its 500 entities made again.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/KazBase.h"
#include "hud/EffectHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "save/SaveHandler.h"
#include "save/SavedGameMap.h"
#include "support/BenchFolder.h"
#include "support/BenchGame.h"
#include "support/BenchSaveWrite.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const int kEntities = 500;
    using tClock = std::chrono::steady_clock;

    double Ms(tClock::time_point aFrom, tClock::time_point aTo)
    {
        return std::chrono::duration<double, std::milli>(aTo - aFrom).count();
    }

    using vyrbench::EndGame;

    bool ChangeTo(const std::string& asMap)
    {
        cKazMapHandler* pMaps = gpBase->mpMapHandler;
        pMaps->ChangeMap(asMap + ".map", "PlayerStart_Bench", "", "");
        gpBase->mpEffectHandler->GetFade()->FadeOut(0);
        pMaps->CheckMapChange(0);
        return pMaps->GetCurrentMapName() == asMap;
    }

    // The game in save_bench_3, having left save_bench_1 and save_bench_2.
    bool StartGame(benchmark::State& aState)
    {
        if (!vyrbench::StartGameAt(aState, "save_bench_1.map", "test/game/save/",
                                   "PlayerStart_Bench"))
            return false;
        if (!ChangeTo("save_bench_2") || !ChangeTo("save_bench_3") ||
            gpBase->mpMapHandler->GetSavedMapCollection()->mlstMaps.Size() != 2 ||
            (int)gpBase->mpMapHandler->GetCurrentMap()->GetEntityList().size() < kEntities)
        {
            aState.SkipWithError("the generated maps did not load as made");
            EndGame();
            return false;
        }
        return true;
    }

    std::string SavePath()
    {
        cPlatform::CreateFolder(gpBase->mpSettings->msProfileSavePath);
        return cString::To8Char(gpBase->mpSettings->msProfileSavePath) + "bench.sav";
    }

    void BM_SaveGame(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        const std::string sPath = SavePath();
        vyrbench::cSaveAgainstWrite timing;
        timing.Run(
            aState,
            [&sPath]()
            { return gpBase->mpSaveHandler->SaveGameToFile(cString::To16Char(sPath), false); },
            [&sPath]() { return sPath; }, vyrbench::BenchFolder().File("copy.sav"));
        timing.Report(aState);
        EndGame();
    }

    void BM_LoadGame(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        const std::string sPath = SavePath();
        if (!gpBase->mpSaveHandler->SaveGameToFile(cString::To16Char(sPath), false))
        {
            aState.SkipWithError("the save was not written");
            EndGame();
            return;
        }
        double fLoad = 0;
        int lRuns = 0;
        for (auto _ : aState)
        {
            const tClock::time_point start = tClock::now();
            if (!gpBase->mpSaveHandler->LoadGameFromFile(cString::To16Char(sPath)))
            {
                aState.SkipWithError("the save was not loaded");
                break;
            }
            fLoad += Ms(start, tClock::now());
            ++lRuns;
        }
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        if (pMap == nullptr || (int)pMap->GetEntityList().size() < kEntities ||
            gpBase->mpMapHandler->GetSavedMapCollection()->mlstMaps.Size() != 2)
            aState.SkipWithError("the load did not bring the game back as saved");
        if (lRuns > 0)
            aState.counters["load_ms"] = fLoad / lRuns;
        EndGame();
    }
} // namespace

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond)->Iterations(5);
