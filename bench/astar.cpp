// A* GetPath over a 100 x 100 node container (10,000 nodes one unit apart, four-way edges):
// an open field, a wall with a far gap that the heuristic runs into, and a goal that is cut off
// (every reachable node expanded). Then the edge cache: Compile of 2000 nodes with ray-tested
// edges against loading the same edges from their node file.
#include "RayCastBoxWorld.h"
#include "TestSupport.h"
#include "ai/AINodeContainer.h"
#include "ai/AStar.h"
#include "system/String.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

using namespace vyr;

namespace
{
    const int kSide = 100;

    std::unique_ptr<cAINodeContainer> MakeGrid(int alW, int alD,
                                               const std::function<bool(int, int)>& aBlocked,
                                               iPhysicsWorld* apWorld, bool abFourWay)
    {
        std::unique_ptr<cAINodeContainer> pContainer(
            new cAINodeContainer("grid", "Default", apWorld, cVector3f(0.4f, 1, 0.4f)));
        if (abFourWay)
        {
            pContainer->SetMaxEdgeDistance(1);
            pContainer->SetMinEdges(0);
        }
        pContainer->ReserveSpace(alW * alD);
        int lID = 0;
        for (int z = 0; z < alD; ++z)
            for (int x = 0; x < alW; ++x)
                if (aBlocked(x, z) == false)
                    pContainer->AddNode(std::to_string(x) + "_" + std::to_string(z), lID++,
                                        cVector3f(float(x), 0, float(z)), nullptr);
        pContainer->Compile();
        return pContainer;
    }

    // Start and goal 0.16 apart in height, more than 1.5 x the maximum height: the direct
    // way is not tried, so every call searches.
    void RunPath(benchmark::State& aState, cAINodeContainer* apContainer, const cVector3f& avStart,
                 const cVector3f& avGoal, bool abExpectFound)
    {
        cAStarHandler handler(apContainer);
        size_t lLength = 0;
        for (auto _ : aState)
        {
            tAINodeList lstPath;
            bool bFound = handler.GetPath(avStart, avGoal, &lstPath);
            if (bFound != abExpectFound)
            {
                aState.SkipWithError("unexpected search result");
                return;
            }
            lLength = lstPath.size();
            benchmark::DoNotOptimize(lstPath);
        }
        aState.counters["path_nodes"] = double(lLength);
    }

    void BM_AStarOpenField(benchmark::State& aState)
    {
        static std::unique_ptr<cAINodeContainer> pGrid = MakeGrid(
            kSide, kSide, [](int, int) { return false; }, nullptr, true);
        RunPath(aState, pGrid.get(), cVector3f(0, 0.08f, 0), cVector3f(99, -0.08f, 99), true);
    }
    BENCHMARK(BM_AStarOpenField)->Unit(benchmark::kMicrosecond);

    void BM_AStarWallWithFarGap(benchmark::State& aState)
    {
        // A wall of missing nodes along x 50, open only at z 95 and above.
        static std::unique_ptr<cAINodeContainer> pGrid = MakeGrid(
            kSide, kSide, [](int x, int z) { return x == 50 && z < 95; }, nullptr, true);
        RunPath(aState, pGrid.get(), cVector3f(10, 0.08f, 10), cVector3f(90, -0.08f, 10), true);
    }
    BENCHMARK(BM_AStarWallWithFarGap)->Unit(benchmark::kMicrosecond);

    void BM_AStarGoalCutOff(benchmark::State& aState)
    {
        // The goal corner is walled off: all other nodes are expanded before the search fails.
        static std::unique_ptr<cAINodeContainer> pGrid = MakeGrid(
            kSide, kSide, [](int x, int z) { return (x == 90 && z >= 90) || (z == 90 && x >= 90); },
            nullptr, true);
        RunPath(aState, pGrid.get(), cVector3f(0, 0.08f, 0), cVector3f(99, -0.08f, 99), false);
    }
    BENCHMARK(BM_AStarGoalCutOff)->Unit(benchmark::kMillisecond);

    //------------------------------------------------------------------
    // Edge cache: 50 x 40 nodes with the default edge settings, pillars among them.

    struct sCacheFixture
    {
        sCacheFixture()
        {
            mWorld.mbRecordRays = false;
            for (int i = 0; i < 40; ++i)
            {
                float fX = 2.5f + float((i * 7) % 45), fZ = 2.5f + float((i * 11) % 35);
                mWorld.AddBox(cVector3f(fX - 0.3f, -1, fZ - 0.3f),
                              cVector3f(fX + 0.3f, 2, fZ + 0.3f));
            }
            mpContainer = MakeGrid(
                50, 40, [](int, int) { return false; }, &mWorld, false);
            msFile = cString::To16Char(mDir.File("level_grid.nodes"));
            mpContainer->SaveToFile(msFile);
        }

        vyrtest::TempDir mDir;
        vyrtest::cRayCastBoxWorld mWorld;
        std::unique_ptr<cAINodeContainer> mpContainer;
        tWString msFile;
    };

    sCacheFixture& CacheFixture()
    {
        static sCacheFixture fixture;
        return fixture;
    }

    void BM_NodeEdgesCompile2000(benchmark::State& aState)
    {
        sCacheFixture& fixture = CacheFixture();
        size_t lCasts = 0;
        for (auto _ : aState)
        {
            size_t lBefore = fixture.mWorld.mlCastNum;
            fixture.mpContainer->Compile();
            lCasts = fixture.mWorld.mlCastNum - lBefore;
        }
        // The fake world tests every box per ray: most of the time is its ray casting.
        aState.counters["rays"] = double(lCasts);
    }
    BENCHMARK(BM_NodeEdgesCompile2000)->Unit(benchmark::kMillisecond);

    void BM_NodeEdgesLoad2000(benchmark::State& aState)
    {
        sCacheFixture& fixture = CacheFixture();
        for (auto _ : aState)
        {
            if (fixture.mpContainer->LoadFromFile(fixture.msFile) == false)
            {
                aState.SkipWithError("node file did not load");
                return;
            }
        }
    }
    BENCHMARK(BM_NodeEdgesLoad2000)->Unit(benchmark::kMillisecond);
} // namespace
