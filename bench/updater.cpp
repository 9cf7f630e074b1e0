// Cost of sending one message through the updater to a game-sized set of modules.
#include "support/BenchFolder.h"
#include "engine/Updater.h"
#include "system/LowLevelSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vyr;

namespace
{
    // Times how an update message travels from cUpdater to its modules, each of which only adds
    // the time step to a float, so little but the delivery is measured. Each benchmark builds its
    // own sSetup before the timed loop: RunMessage serves the global modules and the current
    // container, BroadcastMessageToAll the other container as well. The traced variant repeats the
    // first with the update log switched on.
    class cCounter : public iUpdateable
    {
    public:
        explicit cCounter(const tString& asName) : iUpdateable(asName) {}
        void Update(float afTimeStep) override { mfTotal += afTimeStep; }

        float mfTotal = 0;
    };

    // 8 global modules and 22 in the current container, as in the game's "Default" screen,
    // plus a second screen that must not be reached.
    struct sSetup
    {
        sSetup() : mUpdater(nullptr)
        {
            mUpdater.AddContainer("Default");
            mUpdater.AddContainer("MainMenu");
            for (int i = 0; i < 30; ++i)
            {
                // Each module is its own heap object, so the raw pointers handed to the updater
                // stay valid when the vector grows. mvUpdates owns the modules.
                mvUpdates.emplace_back(new cCounter("Module" + std::to_string(i)));
                if (i < 8)
                    mUpdater.AddGlobalUpdate(mvUpdates.back().get());
                else
                    mUpdater.AddUpdate("Default", mvUpdates.back().get());
            }
            mvUpdates.emplace_back(new cCounter("Menu"));
            mUpdater.AddUpdate("MainMenu", mvUpdates.back().get());
            mUpdater.SetContainer("Default");
        }

        cUpdater mUpdater;
        std::vector<std::unique_ptr<cCounter>> mvUpdates;
    };

    void BM_RunMessageUpdate(benchmark::State& state)
    {
        sSetup setup;
        for (auto _ : state)
            setup.mUpdater.RunMessage(eUpdateableMessage_Update, 1.0f / 60.0f);
        // Reading a total after the loop keeps the additions observable to the optimiser.
        benchmark::DoNotOptimize(setup.mvUpdates[0]->mfTotal);
        // 8 global modules plus 22 in "Default" make 30 updates per message.
        state.SetItemsProcessed(state.iterations() * 30);
    }
    BENCHMARK(BM_RunMessageUpdate);

    void BM_BroadcastMessageToAllUpdate(benchmark::State& state)
    {
        sSetup setup;
        for (auto _ : state)
            setup.mUpdater.BroadcastMessageToAll(eUpdateableMessage_Update, 1.0f / 60.0f);
        benchmark::DoNotOptimize(setup.mvUpdates[0]->mfTotal);
        // One more than for RunMessage: the broadcast also reaches "Menu" in the container that is
        // not current.
        state.SetItemsProcessed(state.iterations() * 31);
    }
    BENCHMARK(BM_BroadcastMessageToAllUpdate);

    // With the update trace on every call writes and flushes two lines.
    void BM_RunMessageUpdateTraced(benchmark::State& state)
    {
        std::string sFile = vyrbench::BenchFolder().File("update.log");
        SetUpdateLogFile(tWString(sFile.begin(), sFile.end()));
        SetUpdateLogActive(true);

        sSetup setup;
        for (auto _ : state)
        {
            setup.mUpdater.RunMessage(eUpdateableMessage_Update, 1.0f / 60.0f);
            // Emptying the log is kept off the clock, and doing it every iteration stops the file
            // growing with the iteration count.
            state.PauseTiming();
            ClearUpdateLogFile();
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * 30);

        // The log is global state, so it is switched off again before the benchmarks that follow,
        // and before its file is removed.
        SetUpdateLogActive(false);
        std::remove(sFile.c_str());
    }
    BENCHMARK(BM_RunMessageUpdateTraced);
} // namespace
