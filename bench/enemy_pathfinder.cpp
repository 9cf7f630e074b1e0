// The enemy path finder over a 20 x 20 grid of AI nodes (400 nodes one unit apart, with a wall
// of missing nodes and a gap at its far end): MoveTo from one side of the wall to the other,
// against the engine's own A* search on the same container, start and goal (the reference);
// and the node choice near a point, closest and random.
#include "RayCastBoxWorld.h"
#include "ai/AINodeContainer.h"
#include "ai/AStar.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPathfinder.h"
#include "physics/CharacterBody.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace vyr;

namespace
{
    const int kSide = 20;
    const cVector3f kBodySize(0.5f, 1.8f, 0.5f);
    // Feet one node row in front of the wall, goal behind it.
    const cVector3f kStartFeet(10, 0, 2);
    const cVector3f kGoal(10, 0, 17);

    // Hands out do-nothing bodies so a character body can be built without a physics back end.
    class cBodyWorld final : public vyrtest::cNullPhysicsWorld
    {
    public:
        iPhysicsBody* CreateBody(const tString& asName, iCollideShape* apShape) override
        {
            mvBodies.emplace_back(new vyrtest::cNullPhysicsBody(asName, this, apShape));
            return mvBodies.back().get();
        }
        std::vector<std::unique_ptr<iPhysicsBody>> mvBodies;
    };

    struct sFixture
    {
        sFixture()
        {
            // The wall is a box as well, so the way round it is found by the search and not
            // by a straight line.
            mRays.mbRecordRays = false;
            mRays.AddBox(cVector3f(-1, -1, 9.8f), cVector3f(float(kSide) - 2.5f, 3, 10.2f));
            mpContainer.reset(new cAINodeContainer("grid", "Default", &mRays, kBodySize));
            mpContainer->SetMaxEdgeDistance(1.5f);
            mpContainer->SetNodeIsAtCenter(false);
            int lID = 0;
            for (int z = 0; z < kSide; ++z)
                for (int x = 0; x < kSide; ++x)
                    if (!(z == 10 && x < kSide - 2))
                        mpContainer->AddNode(std::to_string(x) + "_" + std::to_string(z), lID++,
                                             cVector3f(float(x), 0, float(z)), nullptr);
            mpContainer->Compile();
            mpAStar.reset(new cAStarHandler(mpContainer.get()));

            mpBody.reset(new iCharacterBody("bench_enemy", &mWorld, kBodySize));
            mpBody->SetFeetPosition(kStartFeet, false);
            mEnemy.mpCharBody = mpBody.get();
            mpMover.reset(new cKazEnemyMover(&mEnemy, mpBody.get()));
            mpPathfinder.reset(new cKazEnemyPathfinder(&mEnemy, mpMover.get()));
            mpPathfinder->SetNodeContainer(mpContainer.get(), mpAStar.get());
        }
        ~sFixture() { mEnemy.mpCharBody = nullptr; }

        cBodyWorld mWorld;
        vyrtest::cRayCastBoxWorld mRays;
        std::unique_ptr<cAINodeContainer> mpContainer;
        std::unique_ptr<cAStarHandler> mpAStar;
        std::unique_ptr<iCharacterBody> mpBody;
        iKazEnemy mEnemy;
        std::unique_ptr<cKazEnemyMover> mpMover;
        std::unique_ptr<cKazEnemyPathfinder> mpPathfinder;
    };

    sFixture& Fixture()
    {
        static sFixture fixture;
        return fixture;
    }

    void BM_EnemyPathfinderMoveTo(benchmark::State& aState)
    {
        sFixture& f = Fixture();
        size_t lNodes = 0;
        for (auto _ : aState)
        {
            if (!f.mpPathfinder->MoveTo(kGoal))
            {
                aState.SkipWithError("no path around the wall");
                return;
            }
            lNodes = f.mpPathfinder->mlstPathNodes.size();
            benchmark::DoNotOptimize(f.mpPathfinder->mlstPathNodes);
        }
        if (lNodes == 0)
        {
            aState.SkipWithError("the goal was in straight reach");
            return;
        }
        aState.counters["path_nodes"] = double(lNodes);
    }
    BENCHMARK(BM_EnemyPathfinderMoveTo)->Unit(benchmark::kMicrosecond);

    // Reference: the engine's search alone, from the same feet position MoveTo starts at.
    void BM_AStarReferenceGetPath(benchmark::State& aState)
    {
        sFixture& f = Fixture();
        const cVector3f vStart = kStartFeet + cVector3f(0, 0.01f, 0);
        size_t lNodes = 0;
        for (auto _ : aState)
        {
            tAINodeList lstPath;
            if (!f.mpAStar->GetPath(vStart, kGoal, &lstPath))
            {
                aState.SkipWithError("no path around the wall");
                return;
            }
            lNodes = lstPath.size();
            benchmark::DoNotOptimize(lstPath);
        }
        if (lNodes == 0)
        {
            aState.SkipWithError("the goal was in straight reach");
            return;
        }
        aState.counters["path_nodes"] = double(lNodes);
    }
    BENCHMARK(BM_AStarReferenceGetPath)->Unit(benchmark::kMicrosecond);

    void BM_EnemyGetNodeAtPos(benchmark::State& aState)
    {
        sFixture& f = Fixture();
        const bool bClosest = aState.range(0) != 0;
        for (auto _ : aState)
        {
            cAINode* pNode = f.mpPathfinder->GetNodeAtPos(cVector3f(5.3f, 0, 6.7f), 0, 5, bClosest,
                                                          false, false, nullptr, -1, 2, false);
            if (pNode == nullptr)
            {
                aState.SkipWithError("no node near the point");
                return;
            }
            benchmark::DoNotOptimize(pNode);
        }
    }
    BENCHMARK(BM_EnemyGetNodeAtPos)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
} // namespace
