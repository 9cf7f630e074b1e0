// The map helper's queries per call on the game's query room (needs a display): the light
// level at a point lit by a point light, at a point behind a shadow-casting spot (which casts
// a line-of-sight ray), and a line-of-sight ray past a pillar and through open air. The
// reference is one bare ray cast of the physics world over the same segment with a callback
// that takes every hit.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "map/MapHelper.h"
#include "physics/PhysicsWorld.h"
#include "support/BenchFolder.h"
#include "support/BenchGame.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    class cTakeAll final : public iPhysicsRayCallback
    {
    public:
        bool OnIntersect(iPhysicsBody*, cPhysicsRayParams*) override
        {
            ++mlHits;
            return true;
        }
        int mlHits = 0;
    };

    using vyrbench::EndGame;

    // The game started in the query room. False with the reason as the benchmark's error.
    bool StartGame(benchmark::State& aState)
    {
        return vyrbench::StartGameAt(aState, "test_q.map", "test/game/", "PlayerStart_Q");
    }

    enum eQuery
    {
        eQuery_LightPoint,
        eQuery_LightShadowSpot,
        eQuery_SightBlocked,
        eQuery_SightOpen,
        eQuery_BareRay,
    };

    void BM_MapQuery(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        cKazMapHelper* pHelper = gpBase->mpMapHelper;
        iPhysicsWorld* pWorld = gpBase->mpMapHandler->GetCurrentMap()->GetPhysicsWorld();
        const eQuery query = static_cast<eQuery>(aState.range(0));
        const cVector3f vBlockedA(-2, 0.25f, 0), vBlockedB(2, 0.25f, 0);
        float fSum = 0;
        cTakeAll ray;
        for (auto _ : aState)
        {
            switch (query)
            {
            case eQuery_LightPoint:
                fSum += pHelper->GetLightLevelAtPos(cVector3f(-10, 1, 12), nullptr, 0);
                break;
            case eQuery_LightShadowSpot:
                fSum += pHelper->GetLightLevelAtPos(cVector3f(-11, 0.25f, 20), nullptr, 0);
                break;
            case eQuery_SightBlocked:
                fSum += pHelper->CheckLineOfSight(vBlockedA, vBlockedB, false) ? 1.0f : 0.0f;
                break;
            case eQuery_SightOpen:
                fSum += pHelper->CheckLineOfSight(cVector3f(-2, 3, 0), cVector3f(6, 3, 0), false)
                            ? 1.0f
                            : 0.0f;
                break;
            case eQuery_BareRay:
                pWorld->CastRay(&ray, vBlockedA, vBlockedB, false, false, false, false);
                break;
            }
        }
        benchmark::DoNotOptimize(fSum);
        // The answers the query room gives; anything else means the scene did not load right.
        const bool bOk = (query == eQuery_LightPoint && fSum > 0) ||
                         (query == eQuery_LightShadowSpot && fSum > 0) ||
                         (query == eQuery_SightBlocked && fSum == 0) ||
                         (query == eQuery_SightOpen && fSum > 0) ||
                         (query == eQuery_BareRay && ray.mlHits > 0);
        EndGame();
        if (!bOk)
            aState.SkipWithError("the query room gave a wrong answer");
    }
} // namespace

BENCHMARK(BM_MapQuery)
    ->ArgName("query")
    ->Arg(eQuery_LightPoint)
    ->Arg(eQuery_LightShadowSpot)
    ->Arg(eQuery_SightBlocked)
    ->Arg(eQuery_SightOpen)
    ->Arg(eQuery_BareRay)
    ->Unit(benchmark::kNanosecond);
