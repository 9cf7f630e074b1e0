// The demo's start as a player meets it (needs a display), in a throw-away working folder
// with HOME inside it. Start to main menu: from the game base's creation through the game's
// start-up, with the intro screens left out, to the main menu's first drawn frame. Main menu
// to level: from what Start Game does once its popup is answered to the first drawn frame of
// the demo level; once with the map cache removed before each start (the level read from its
// map file, the static geometry merged and the cache written), once from the cache the start
// before wrote. Each start is a new game, booted to its main menu outside the timing.
#include "demo_game.h"

using namespace vyr;
using namespace demobench;

namespace
{
    void BM_DemoStartToMainMenu(benchmark::State& aState)
    {
        double fTotal = 0;
        for (auto _ : aState)
        {
            const tClock::time_point start = tClock::now();
            if (!BootToMainMenu(aState))
                return;
            Frame();
            fTotal += Ms(start, tClock::now());
            aState.PauseTiming();
            EndGame();
            aState.ResumeTiming();
        }
        aState.counters["to_main_menu_ms"] = fTotal / aState.iterations();
    }

    void MenuToLevel(benchmark::State& aState, bool abFromCache)
    {
        namespace fs = std::filesystem;
        double fTotal = 0, fLoad = 0;
        bool bFromWhereAsked = true;
        for (auto _ : aState)
        {
            aState.PauseTiming();
            if (!BootToMainMenu(aState))
                return;
            Frame();
            std::error_code err;
            if (!abFromCache)
                fs::remove(MapCache(), err);
            else if (!fs::exists(MapCache()))
            {
                // The first start writes the cache the timed ones read.
                if (!StartDemo(aState))
                    return;
                EndGame();
                if (!BootToMainMenu(aState))
                    return;
                Frame();
            }
            const auto tCacheBefore = fs::exists(MapCache()) ? fs::last_write_time(MapCache())
                                                             : fs::file_time_type::min();
            aState.ResumeTiming();

            const tClock::time_point start = tClock::now();
            if (!StartDemo(aState))
                return;
            const tClock::time_point loaded = tClock::now();
            Frame();
            fTotal += Ms(start, tClock::now());
            fLoad += Ms(start, loaded);

            aState.PauseTiming();
            // Read from the map, the cache is new; read from the cache, it is untouched.
            const bool bCacheNow = fs::exists(MapCache());
            if (!bCacheNow || (abFromCache != (fs::last_write_time(MapCache()) == tCacheBefore)))
                bFromWhereAsked = false;
            EndGame();
            aState.ResumeTiming();
        }
        if (!bFromWhereAsked)
            aState.SkipWithError(abFromCache ? "a start did not read the map cache"
                                             : "a start did not write the map cache");
        aState.counters["to_first_frame_ms"] = fTotal / aState.iterations();
        // The start itself (map, script, entities, the player placed), without the frame.
        aState.counters["start_game_ms"] = fLoad / aState.iterations();
    }

    void BM_DemoMainMenuToLevel_FromMap(benchmark::State& aState)
    {
        MenuToLevel(aState, false);
    }
    void BM_DemoMainMenuToLevel_FromCache(benchmark::State& aState)
    {
        MenuToLevel(aState, true);
    }
} // namespace

BENCHMARK(BM_DemoStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DemoMainMenuToLevel_FromMap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DemoMainMenuToLevel_FromCache)->Unit(benchmark::kMillisecond)->Iterations(3);
