// Loading the large generated static map (2,000 rocks in four materials and a ground plane)
// from its map file, with the static pass, against loading it from the map cache the first
// load wrote; in each fast-load mode. Three runs each. Counters: the static-objects phase or
// the cache phase of the load log, in milliseconds, and the meshes and bodies created.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "resources/Resources.h"
#include "resources/WorldLoaderVyrMap.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "support/BenchMapModules.h"
#include "system/String.h"
#include "TestSupport.h"

using namespace vyr;

namespace
{
    const std::string kBenchFolder = std::string(VYR_CONTENT_DIR) + "/bench/static";

    void Run(benchmark::State& aState, bool abFromCache)
    {
        const unsigned int lFlags = static_cast<unsigned int>(aState.range(0));
        vyrtest::LogCapture log;
        vyrtest::TempDir dir;
        // A copy of the map in a folder of its own: the cache lands beside it.
        vyrtest::WriteFile(dir.File("bench_cache.map"),
                           vyrtest::ReadFile(kBenchFolder + "/bench_static.map"));

        // The ground plane needs the mesh creator.
        vyrbench::cMapModules modules(true);
        cResources* pResources = modules.mpResources.get();
        cScene* pScene = modules.mpScene.get();
        pResources->AddResourceDir(cString::To16Char(dir.Path()));
        pResources->AddResourceDir(cString::To16Char(kBenchFolder));

        cWorldLoaderVyrMap* pLoader = modules.MapLoader();
        auto RemoveCaches = [&]()
        {
            for (const char* pExt : {".map_cache", ".map_cache_fastload", ".map_cache_fastphysics",
                                     ".map_cache_fastload_fastphysics"})
                std::remove(dir.File(std::string("bench_cache") + pExt).c_str());
        };
        RemoveCaches();
        if (abFromCache)
        {
            // The load that writes the cache the timed ones read.
            cWorld* pWorld = pScene->LoadWorld("bench_cache.map", lFlags);
            if (pWorld == nullptr || log.Contains("ERROR: "))
            {
                aState.SkipWithError("the map did not load cleanly");
                return;
            }
            pScene->DestroyWorld(pWorld);
        }

        int lPhaseMs = 0, lTotalMs = 0;
        int lMeshes = 0, lBodies = 0;
        for (auto _ : aState)
        {
            if (!abFromCache)
            {
                aState.PauseTiming();
                RemoveCaches();
                aState.ResumeTiming();
            }
            cWorld* pWorld = pScene->LoadWorld("bench_cache.map", lFlags);
            aState.PauseTiming();
            if (pWorld == nullptr)
            {
                aState.SkipWithError("the map did not load");
                break;
            }
            const std::string sLog = log.Text();
            const int lPhase =
                vyrbench::PhaseMs(sLog, abFromCache ? "    Cache Loading: " : "  Static Objects: ");
            if (lPhase < 0)
            {
                aState.SkipWithError(abFromCache ? "the load did not take the cache"
                                                 : "the load had no static pass");
                break;
            }
            lPhaseMs += lPhase;
            lTotalMs += vyrbench::PhaseMs(sLog, "  Total: ");
            lMeshes = static_cast<int>(pLoader->GetStaticGeometry().mvMeshes.size());
            lBodies = static_cast<int>(pLoader->GetStaticGeometry().mvBodies.size());
            pScene->DestroyWorld(pWorld);
            aState.ResumeTiming();
        }
        if (log.Contains("ERROR: "))
            aState.SkipWithError("the load logged an error");
        aState.counters["phase_ms"] =
            benchmark::Counter(lPhaseMs, benchmark::Counter::kAvgIterations);
        aState.counters["total_ms"] =
            benchmark::Counter(lTotalMs, benchmark::Counter::kAvgIterations);
        aState.counters["meshes"] = lMeshes;
        aState.counters["bodies"] = lBodies;
    }

    // The reference: the static pass of the map file.
    void BM_MapCache_FromMap(benchmark::State& aState)
    {
        Run(aState, false);
    }
    void BM_MapCache_FromCache(benchmark::State& aState)
    {
        Run(aState, true);
    }

    void Modes(benchmark::internal::Benchmark* apBench)
    {
        apBench->ArgName("flags");
        for (int lFlags : {0, static_cast<int>(eWorldLoadFlag_FastStaticLoad),
                           static_cast<int>(eWorldLoadFlag_FastPhysicsLoad)})
            apBench->Arg(lFlags);
        apBench->Iterations(3)->Unit(benchmark::kMillisecond);
    }
} // namespace

BENCHMARK(BM_MapCache_FromMap)->Apply(Modes);
BENCHMARK(BM_MapCache_FromCache)->Apply(Modes);
