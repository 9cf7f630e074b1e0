// Loading the generated benchmark map of 2,000 static rocks (about 336,000 triangles in four
// materials) with a ground plane: the static pass reads, sorts into its tree and merges them
// into meshes and static bodies. Three loads for each fast-load mode. Counters: the phase lines
// of the load log in milliseconds (static objects in all, mesh entity loading, tree
// compilation, combining and its sort, mesh and body sums) and the merged meshes and bodies.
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

using namespace vyr;

namespace
{

    void Run(benchmark::State& aState, unsigned int alFlags)
    {
        vyrtest::LogCapture log;
        vyrbench::cMapModules modules(true);
        for (const char* pName : {"Rock", "Wood", "Metal"})
            modules.mPhysics.CreateSurfaceData(pName);
        modules.mpResources->AddResourceDir(
            cString::To16Char(std::string(VYR_CONTENT_DIR) + "/bench/static"));
        cWorldLoaderVyrMap* pLoader = modules.MapLoader();
        cScene* pScene = modules.mpScene.get();

        const char* vPhases[] = {
            "  Static Objects: ", "    MeshEntity Loading: ", "    Compilation: ",
            "    Combining: ",    "     Sorting: ",           "     Meshes: ",
            "     Bodies: "};
        const char* vNames[] = {"static_ms",  "mesh_entities_ms", "tree_ms",  "combining_ms",
                                "sorting_ms", "meshes_ms",        "bodies_ms"};
        double vSums[7] = {0, 0, 0, 0, 0, 0, 0};
        size_t lMeshes = 0;
        size_t lBodies = 0;
        for (auto _ : aState)
        {
            // The static pass each time, never the cache the previous load wrote.
            aState.PauseTiming();
            for (const char* pExt : {".map_cache", ".map_cache_fastload", ".map_cache_fastphysics",
                                     ".map_cache_fastload_fastphysics"})
                std::remove(
                    (std::string(VYR_CONTENT_DIR) + "/bench/static/bench_static" + pExt).c_str());
            aState.ResumeTiming();
            cWorld* pWorld = pScene->LoadWorld("bench_static.map", alFlags);
            aState.PauseTiming();
            if (pWorld == nullptr || pLoader == nullptr)
            {
                aState.SkipWithError("the map did not load");
                break;
            }
            const std::string sLog = log.Text();
            for (int i = 0; i < 7; ++i)
                vSums[i] += vyrbench::PhaseMs(sLog, vPhases[i]);
            lMeshes = pLoader->GetStaticGeometry().mvMeshes.size();
            lBodies = pLoader->GetStaticGeometry().mvBodies.size();
            pScene->DestroyWorld(pWorld);
            aState.ResumeTiming();
        }
        if (log.Contains("ERROR: "))
            aState.SkipWithError("the load logged an error");
        else if (lMeshes == 0)
            aState.SkipWithError("nothing was merged");
        for (int i = 0; i < 7; ++i)
            aState.counters[vNames[i]] =
                benchmark::Counter(vSums[i], benchmark::Counter::kAvgIterations);
        aState.counters["meshes"] = static_cast<double>(lMeshes);
        aState.counters["bodies"] = static_cast<double>(lBodies);
    }

    void BM_MapStatic_2000Objects(benchmark::State& aState)
    {
        Run(aState, 0);
    }
    void BM_MapStatic_2000Objects_FastPhysics(benchmark::State& aState)
    {
        Run(aState, eWorldLoadFlag_FastPhysicsLoad);
    }
    void BM_MapStatic_2000Objects_FastStatic(benchmark::State& aState)
    {
        Run(aState, eWorldLoadFlag_FastStaticLoad);
    }
} // namespace

BENCHMARK(BM_MapStatic_2000Objects)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MapStatic_2000Objects_FastPhysics)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MapStatic_2000Objects_FastStatic)->Unit(benchmark::kMillisecond)->Iterations(3);
