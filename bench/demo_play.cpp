// The demo level played (needs a display), the game started on it from its main menu as Start
// Game starts it, the player walking a slow circle in the cellar with the lantern lit.
// - One logic step of the whole game (every module and the engine's updates: the player, the
//   props and lamps, the level script and its timers, the enemies the map holds, physics and
//   sound) as a share of the 1/60 s step.
// - One drawn frame at 800x600 of the game (the renderer with the game's settings, the HUD,
//   post effects and the player's lantern) against, as the reference measured in the same
//   benchmark, the engine alone drawing the same map from the player's camera: the game's
//   overhead as a ratio.
// - The save handler's AutoSave, and loading that save.
// - The peak resident memory (VmHWM) from the game's start through thirty seconds of play.
// - An hour of play stepped faster than real time, with map changes to the vault and back:
//   how the heap in use and the peak resident memory move with play time and with changes.
#include "demo_engine_alone.h"

#include <malloc.h>

#include <algorithm>
#include <vector>

#include "enemies/Enemy.h"
#include "hud/EffectHandler.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "save/SaveHandler.h"
#include "scene/Camera.h"
#include "scene/Viewport.h"
#include "support/BenchSaveWrite.h"
#include "system/Platform.h"

using namespace vyr;
using namespace demobench;

namespace
{
    // The player walks forward and turns a little each step: a circle of a few metres.
    void Walk()
    {
        gpBase->mpPlayer->Move(eCharDir_Forward, 1);
        gpBase->mpPlayer->AddYaw(0.02f);
    }

    // The game booted to its main menu, started on the demo, the lantern lit and two seconds
    // played with a frame every fourth step, so shaders, shadow maps and the level's first
    // timers are done.
    bool PlayDemo(benchmark::State& aState, int alWidth = 0, int alHeight = 0)
    {
        if (!BootToMainMenu(aState, alWidth, alHeight))
            return false;
        Frame();
        if (!StartDemo(aState))
            return false;
        gpBase->mpPlayer->SetLampOil(100);
        gpBase->mpPlayer->GetLantern()->SetActive(true, false, false, false);
        for (int i = 0; i < 120; ++i)
        {
            Walk();
            Step();
            if (i % 4 == 0)
                Frame();
        }
        return true;
    }

    void CountEntities(benchmark::State& aState)
    {
        int lEnemies = 0;
        const tKazEntityList& lstEntities = gpBase->mpMapHandler->GetCurrentMap()->GetEntityList();
        for (iKazEntity* pEntity : lstEntities)
        {
            if (dynamic_cast<iKazEnemy*>(pEntity) != nullptr)
                ++lEnemies;
        }
        aState.counters["entities"] = static_cast<double>(lstEntities.size());
        aState.counters["enemies"] = lEnemies;
    }

    void BM_DemoLogicStep(benchmark::State& aState)
    {
        if (!PlayDemo(aState))
            return;
        double fUs = 0;
        for (auto _ : aState)
        {
            Walk();
            const tClock::time_point start = tClock::now();
            Step();
            fUs += std::chrono::duration<double, std::micro>(tClock::now() - start).count();
        }
        const double fMean = fUs / aState.iterations();
        aState.counters["step_us"] = fMean;
        aState.counters["share_of_1_60s"] = fMean / kStepBudgetUs;
        CountEntities(aState);
        if (gpBase->mpMapHandler->GetCurrentMap() == nullptr)
            aState.SkipWithError("the demo map was left while stepping");
        EndGame();
    }

    cView PlayerView()
    {
        cView view;
        cCamera* pCamera = gpBase->mpPlayer->GetCamera();
        view.mvPos = pCamera->GetPosition();
        view.mfYaw = pCamera->GetYaw();
        view.mfPitch = pCamera->GetPitch();
        view.mfRoll = pCamera->GetRoll();
        view.mfFOV = pCamera->GetFOV();
        view.mfAspect = pCamera->GetAspect();
        view.mfNear = pCamera->GetNearClipPlane();
        view.mfFar = pCamera->GetFarClipPlane();
        view.msResources = gpBase->mpSettings->msResourcesFile;
        view.msMaterials = gpBase->mpSettings->msMaterialsFile;
        view.mSwitches = cRendererSwitches::Current();
        return view;
    }

    void BM_DemoFrame800x600_Game(benchmark::State& aState)
    {
        if (!PlayDemo(aState, 800, 600))
            return;
        // The frames are drawn from a still view: no logic step between them.
        cFrameTimes times;
        for (auto _ : aState)
            times.Time(gpBase->mpEngine);
        aState.counters["frame_ms"] = times.Ms();
        aState.counters["thread_ms"] = times.CpuMs();
        EndGame();
    }

    // The pair in one benchmark, so the ratio is there in any order and run: blocks of the
    // game's frames in turn with as many of the engine alone drawing the same map from the
    // same view in its own process, so both halves see the machine's drift alike. A block is
    // about a tenth of a second of frames (the rasterizer on one thread makes a frame ten
    // times as long), and starts with an untimed frame, so the frames timed follow frames of
    // their own, as in play.
    void BM_DemoFrame800x600_GameAgainstEngineAlone(benchmark::State& aState)
    {
        if (!PlayDemo(aState, 800, 600))
            return;
        const tClock::time_point firstStart = tClock::now();
        Frame();
        const double fFirstMs = demobench::Ms(firstStart, tClock::now());
        const int lBlock = std::clamp(static_cast<int>(100.0 / std::max(fFirstMs, 1.0)), 1, 10);
        vyrbench::cSideProcess engineAlone;
        std::string sError;
        if (!StartEngineAlone(engineAlone, PlayerView(), sError))
        {
            aState.SkipWithError(sError.c_str());
            EndGame();
            return;
        }
        cFrameTimes game, engine;
        int lInBlock = 0;
        bool bDrawing = true;
        for (auto _ : aState)
        {
            if (lInBlock == 0)
                Frame();
            game.Time(gpBase->mpEngine);
            if (++lInBlock == lBlock)
            {
                bDrawing = EngineAloneBlock(engineAlone, lBlock, engine);
                lInBlock = 0;
                if (!bDrawing)
                    break;
            }
        }
        if (bDrawing && lInBlock > 0)
            bDrawing = EngineAloneBlock(engineAlone, lInBlock, engine);
        if (!bDrawing)
            aState.SkipWithError("the engine alone stopped drawing");
        engineAlone.Stop();
        EndGame();

        aState.counters["game_frame_ms"] = game.Ms();
        aState.counters["engine_frame_ms"] = engine.Ms();
        aState.counters["game_over_engine"] = engine.Ms() > 0 ? game.Ms() / engine.Ms() : 0;
        aState.counters["game_over_engine_thread"] =
            engine.CpuMs() > 0 ? game.CpuMs() / engine.CpuMs() : 0;
        // What makes the thread's share grow with the machine's load: its waits for the
        // rasterizer's threads, one for each pass that reads what an earlier one drew.
        aState.counters["game_waits"] = game.Waits();
        aState.counters["engine_waits"] = engine.Waits();
    }

    // Timed against writing the same bytes, as the big save is (bench_save_game).
    void BM_DemoAutoSave(benchmark::State& aState)
    {
        if (!PlayDemo(aState))
            return;
        cKazSaveHandler* pSaves = gpBase->mpSaveHandler;
        vyrbench::cSaveAgainstWrite timing;
        timing.Run(
            aState, [pSaves]() { return pSaves->WriteAutoSave(); },
            [pSaves]()
            {
                return cString::To8Char(
                    gpBase->mpSettings->msProfileSavePath +
                    pSaves->GetNewestSaveFile(gpBase->mpSettings->msProfileSavePath));
            },
            vyrbench::BenchFolder().File("copy.sav"));
        timing.Report(aState);
        EndGame();
    }

    void BM_DemoLoadAutoSave(benchmark::State& aState)
    {
        if (!PlayDemo(aState))
            return;
        if (!gpBase->mpSaveHandler->WriteAutoSave())
        {
            aState.SkipWithError("the auto save was not written");
            EndGame();
            return;
        }
        const tWString sSave =
            gpBase->mpSettings->msProfileSavePath +
            gpBase->mpSaveHandler->GetNewestSaveFile(gpBase->mpSettings->msProfileSavePath);
        const size_t lEntities = gpBase->mpMapHandler->GetCurrentMap()->GetEntityList().size();
        double fMs = 0;
        for (auto _ : aState)
        {
            const tClock::time_point start = tClock::now();
            const bool bLoaded = gpBase->mpSaveHandler->LoadGameFromFile(sSave);
            fMs += Ms(start, tClock::now());
            if (!bLoaded)
            {
                aState.SkipWithError("the auto save was not loaded");
                break;
            }
        }
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        if (pMap == nullptr || pMap->GetEntityList().size() != lEntities)
            aState.SkipWithError("the load did not bring the demo level back as saved");
        aState.counters["load_ms"] = fMs / aState.iterations();
        EndGame();
    }

    // Thirty seconds of play with a frame every tenth step (the frames are what the software
    // renderer makes slow, not what fills memory), from a high-water mark lowered before the
    // start. Repeated in one process, the resident figure before a later start is not what the
    // game before left alive (the heap still in use after a game's end barely changes from
    // game to game): it is the drivers the first game loaded and the freed heap the allocator
    // keeps rather than gives back, so it climbs for a few games and then levels off.
    void BM_DemoPeakMemory(benchmark::State& aState)
    {
        for (auto _ : aState)
        {
            if (!ResetPeakResident())
            {
                aState.SkipWithError("the high-water mark could not be lowered");
                return;
            }
            const double fBefore = PeakResidentMB();
            if (!PlayDemo(aState))
                return;
            for (int i = 0; i < 1800; ++i)
            {
                Walk();
                Step();
                if (i % 10 == 0)
                    Frame();
            }
            aState.counters["before_start_MB"] = fBefore;
            aState.counters["peak_MB"] = PeakResidentMB();
            EndGame();
        }
    }

    // The bytes the allocator has handed out and not had back, in MB: what the game holds,
    // apart from the freed heap the allocator keeps.
    double HeapInUseMB()
    {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    }

    // A map change through the fade, as a level door makes it, the fade not waited for.
    bool ChangeMap(const char* asMap, const char* asStart)
    {
        cKazMapHandler* pMaps = gpBase->mpMapHandler;
        pMaps->ChangeMap(asMap, asStart, "", "");
        gpBase->mpEffectHandler->GetFade()->FadeOut(0);
        pMaps->CheckMapChange(0);
        return pMaps->GetCurrentMapName() + ".map" == asMap;
    }

    // Twenty seconds in the vault, then back into the study of the demo's main map.
    bool VaultRoundTrip()
    {
        if (!ChangeMap("demo_vault.map", "DemoVault_Start"))
            return false;
        for (int i = 0; i < 1200; ++i)
        {
            Walk();
            Step();
        }
        return ChangeMap(kMap, "DemoStart_StudyFromVault");
    }

    // An hour of play (216000 logic steps, a frame every ten seconds of it) with the range's
    // number of map changes, in round trips to the vault spread over the hour, after a warm-up
    // that went there and back once, so both maps' resources have been loaded. The heap in use
    // is read at the end of every minute, always back in the main map; a minute with a round
    // trip and the quiet one after it against two quiet ones tells what a change leaves behind,
    // the quiet minutes what play time does. The resident memory is read at the end of every minute
    // too, and its highest reading in the first ten minutes is set against that in the last ten;
    // the peak (VmHWM) is taken over the same windows, and holds the map changes' own peaks.
    void BM_DemoHourOfPlay(benchmark::State& aState)
    {
        const int lRoundTrips = static_cast<int>(aState.range(0)) / 2;
        const int kMinutes = 60;
        const int kMinuteSteps = 3600;
        for (auto _ : aState)
        {
            if (!PlayDemo(aState))
                return;
            if (!VaultRoundTrip())
            {
                aState.SkipWithError("the change to the vault and back did not happen");
                EndGame();
                return;
            }
            for (int i = 0; i < 2 * kMinuteSteps; ++i)
            {
                Walk();
                Step();
            }
            const double fStartHeap = HeapInUseMB();
            double fLastHeap = fStartHeap, fQuietGrowth = 0;
            double fFirstPeak = 0, fLastPeak = 0, fFirstResident = 0, fLastResident = 0;
            int lQuiet = 0, lTrips = 0;
            bool bLastTrip = true;
            ResetPeakResident();
            for (int lMinute = 0; lMinute < kMinutes; ++lMinute)
            {
                if (lMinute == 10)
                    fFirstPeak = PeakResidentMB();
                else if (lMinute == kMinutes - 10)
                    ResetPeakResident();
                const bool bTrip =
                    lRoundTrips > 0 && (lMinute * lRoundTrips) % kMinutes < lRoundTrips;
                int lSteps = kMinuteSteps;
                if (bTrip)
                {
                    if (!VaultRoundTrip())
                    {
                        aState.SkipWithError("a change to the vault and back did not happen");
                        EndGame();
                        return;
                    }
                    lSteps -= 1200;
                }
                for (int i = 0; i < lSteps; ++i)
                {
                    Walk();
                    Step();
                    if (i % 600 == 0)
                        Frame();
                }
                const double fHeap = HeapInUseMB();
                if (lMinute < 10)
                    fFirstResident = std::max(fFirstResident, StatusMB("VmRSS:"));
                else if (lMinute >= kMinutes - 10)
                    fLastResident = std::max(fLastResident, StatusMB("VmRSS:"));
                // A quiet minute counts for play time only after another: the minute after a
                // trip still lets go of what the vault left fading.
                if (bTrip)
                    ++lTrips;
                else if (!bLastTrip)
                {
                    fQuietGrowth += fHeap - fLastHeap;
                    ++lQuiet;
                }
                bLastTrip = bTrip;
                fLastHeap = fHeap;
            }
            fLastPeak = PeakResidentMB();
            const double fQuietPerMinute = lQuiet > 0 ? fQuietGrowth / lQuiet : 0;
            aState.counters["heap_start_MB"] = fStartHeap;
            aState.counters["heap_growth_MB"] = fLastHeap - fStartHeap;
            // With a change every other minute no two quiet minutes follow each other.
            if (lQuiet > 0)
                aState.counters["heap_per_hour_MB"] = fQuietPerMinute * kMinutes;
            // The trip minutes and the quiet ones after them, less their share of play time.
            const double fAfterTrips = fLastHeap - fStartHeap - fQuietGrowth;
            aState.counters["heap_per_change_KB"] =
                lTrips > 0 ? 1024 * (fAfterTrips / lTrips - 2 * fQuietPerMinute) / 2 : 0;
            aState.counters["peak_first_10min_MB"] = fFirstPeak;
            aState.counters["peak_last_10min_MB"] = fLastPeak;
            aState.counters["peak_growth_MB"] = fLastPeak - fFirstPeak;
            aState.counters["resident_first_10min_MB"] = fFirstResident;
            aState.counters["resident_last_10min_MB"] = fLastResident;
            aState.counters["resident_growth_MB"] = fLastResident - fFirstResident;
            aState.counters["changes"] = 2 * lTrips;
            EndGame();
        }
    }
} // namespace

// Only in the copy the pair starts for its reference.
const bool gbServesEngineAlone =
    vyrbench::SideSocket() >= 0 &&
    benchmark::RegisterBenchmark(kEngineAloneServe, BM_EngineAloneServe)->Iterations(1) != nullptr;

BENCHMARK(BM_DemoLogicStep)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_DemoFrame800x600_Game)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_DemoFrame800x600_GameAgainstEngineAlone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK(BM_DemoAutoSave)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DemoLoadAutoSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DemoPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DemoHourOfPlay)->ArgName("changes")->Arg(12)->Unit(benchmark::kSecond)->Iterations(1);
