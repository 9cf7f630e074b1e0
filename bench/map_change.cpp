// The game's map change and map update on two generated maps of 500 script areas each (needs a
// display): one change from the current map to the other, leaving it with its snapshot,
// loading the other and entering it (the fades are not waited for), with the snapshot's size
// as written to a save file; and one logic step of a loaded map with its 500 entities and 50
// running timers, as a share of the 1/60 s step budget, which is the reference.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameMain.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "resources/Resources.h"
#include "hud/EffectHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "save/SavedGameMap.h"
#include "support/BenchFolder.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const int kEntities = 500;
    const int kTimers = 50;
    const double kStepBudgetMs = 1000.0 / 60.0;
    using tClock = std::chrono::steady_clock;

    double Ms(tClock::time_point aFrom, tClock::time_point aTo)
    {
        return std::chrono::duration<double, std::milli>(aTo - aFrom).count();
    }

    // A map of kEntities script areas on a grid and one player start; its script starts
    // kTimers long timers.
    void WriteMap(const std::string& asDir, const std::string& asName)
    {
        std::ofstream map(asDir + "/" + asName + ".map");
        map << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Level>\n  <MapData>\n"
               "    <MapContents>\n      <FileIndex_Decals NumOfFiles=\"0\" />\n"
               "      <FileIndex_Entities NumOfFiles=\"0\" />\n"
               "      <FileIndex_StaticObjects NumOfFiles=\"0\" />\n      <Entities>\n"
               "        <Area Name=\"PlayerStart_1\" ID=\"1\" AreaType=\"PlayerStart\" "
               "WorldPos=\"0 0 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";
        for (int i = 0; i < kEntities; ++i)
            map << "        <Area Name=\"Area_" << i << "\" ID=\"" << (10 + i)
                << "\" AreaType=\"Script\" WorldPos=\"" << (i % 25) * 3 << " 1 " << (i / 25) * 3
                << "\" Rotation=\"0 0 0\" Scale=\"1 1 1\" />\n";
        map << "      </Entities>\n    </MapContents>\n  </MapData>\n</Level>\n";

        std::ofstream script(asDir + "/" + asName + ".hps");
        script << "void OnStart()\n{\n";
        for (int i = 0; i < kTimers; ++i)
            script << "    AddTimer(\"T" << i << "\", " << 1000 + i << ", \"OnTimer\");\n";
        script << "    SetLocalVarInt(\"visits\", 1);\n}\nvoid OnEnter() {}\nvoid OnLeave() {}\n"
                  "void OnTimer(string &in asTimer) {}\n";
    }

    // As vyrMain ends the game; each benchmark starts its own.
    void EndGame()
    {
        if (gpBase == nullptr)
            return;
        gpBase->Exit();
        delete gpBase;
        gpBase = nullptr;
        vyrbench::LogToBenchFolder();
    }

    // The game's working folder: the content linked in, the two maps.
    void MakeFolder(const std::string& asDir)
    {
        std::filesystem::create_directories(asDir + "/home");
        std::filesystem::create_directories(asDir + "/benchmaps");
        if (!vyrtest::LinkGameContent(VYR_CONTENT_DIR, asDir))
            abort();
        WriteMap(asDir + "/benchmaps", "bench_a");
        WriteMap(asDir + "/benchmaps", "bench_b");
    }

    // The game started in the first map. False with the reason as the benchmark's error.
    bool StartGame(benchmark::State& aState)
    {
        const std::string sDir = vyrbench::BenchFolder().File("game");
        static bool bFolderMade = false;
        if (!bFolderMade)
        {
            bFolderMade = true;
            MakeFolder(sDir);
        }
        if (chdir(sDir.c_str()) != 0)
            abort();
        setenv("HOME", (sDir + "/home").c_str(), 1);

        gpBase = new cKazBase();
        if (!KazStartUp(gpBase, ""))
        {
            aState.SkipWithError(cString::To8Char(gpBase->msErrorMessage).c_str());
            EndGame();
            return false;
        }
        vyrbench::LogToBenchFolder();
        // Maps and scripts are found through the resource folders.
        gpBase->mpEngine->GetResources()->AddResourceDir(cString::To16Char(sDir + "/benchmaps"));
        gpBase->StartGame("bench_a.map", "benchmaps/", "PlayerStart_1");
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        if (pMap == nullptr || static_cast<int>(pMap->GetEntityList().size()) != kEntities ||
            static_cast<int>(pMap->GetTimerList().size()) != kTimers)
        {
            aState.SkipWithError("the generated map did not load as made");
            EndGame();
            return false;
        }
        return true;
    }

    // Leave with snapshot, load, enter; the fade-out is ended at once, before the timing.
    void BM_MapChange(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        cKazMapHandler* pMaps = gpBase->mpMapHandler;
        double fTotal = 0;
        int lChanges = 0;
        for (auto _ : aState)
        {
            aState.PauseTiming();
            const bool bToB = pMaps->GetCurrentMapName() == "bench_a";
            pMaps->ChangeMap(bToB ? "bench_b" : "bench_a", "PlayerStart_1", "", "");
            gpBase->mpEffectHandler->GetFade()->FadeOut(0);
            aState.ResumeTiming();
            const tClock::time_point start = tClock::now();
            pMaps->CheckMapChange(0);
            fTotal += Ms(start, tClock::now());
            ++lChanges;
        }
        if (pMaps->GetCurrentMap() == nullptr ||
            static_cast<int>(pMaps->GetCurrentMap()->GetEntityList().size()) != kEntities)
        {
            aState.SkipWithError("a change did not end in a loaded map");
            EndGame();
            return;
        }
        aState.counters["change_ms"] = fTotal / lChanges;

        const std::string sFile = vyrbench::BenchFolder().File("saved_maps.save");
        cSerializeClass::SaveToFile(pMaps->GetSavedMapCollection(), cString::To16Char(sFile),
                                    "SavedMaps");
        const int lMaps = static_cast<int>(pMaps->GetSavedMapCollection()->mlstMaps.Size());
        aState.counters["snapshot_bytes_per_map"] =
            lMaps > 0 ? static_cast<double>(std::filesystem::file_size(sFile)) / lMaps : 0;
        EndGame();
    }

    void BM_MapLogicStep(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        cKazMapHandler* pMaps = gpBase->mpMapHandler;
        double fTotal = 0;
        int lSteps = 0;
        for (auto _ : aState)
        {
            const tClock::time_point start = tClock::now();
            pMaps->Update(1.0f / 60.0f);
            fTotal += Ms(start, tClock::now());
            ++lSteps;
        }
        const double fStep = fTotal / lSteps;
        aState.counters["step_ms"] = fStep;
        aState.counters["share_of_1_60s_budget"] = fStep / kStepBudgetMs;
        EndGame();
    }
} // namespace

BENCHMARK(BM_MapChange)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MapLogicStep)->Unit(benchmark::kMicrosecond)->Iterations(600);
