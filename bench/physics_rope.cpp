// One step of a 50-particle rope: Verlet moves, three constraint passes and the smoothed draw
// positions; free, and with its end on a body.
#include <benchmark/benchmark.h>

#include "impl/PhysicsWorldNewton.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsRope.h"

using namespace vyr;

namespace
{
    const float kStep = 1.0f / 60.0f;

    // Laid out sideways with 49 segments of 0.5, so it swings.
    iPhysicsRope* MakeRope(iPhysicsWorld& aWorld)
    {
        iPhysicsRope* pRope =
            aWorld.CreateRope("rope", cVector3f(0, 30, 0), cVector3f(24.5f, 30, 0));
        pRope->SetSegmentLength(0.5f);
        return pRope;
    }

    void RopeStep(benchmark::State& aState, iPhysicsRope* apRope)
    {
        if (apRope->GetParticleList().size() != 50)
        {
            aState.SkipWithError("the rope does not have 50 particles");
            return;
        }
        for (auto _ : aState)
        {
            // A settled rope would fall asleep and cost nothing.
            apRope->SetSleeping(false);
            apRope->UpdateBeforeSimulate(kStep);
            apRope->UpdateAfterSimulate(kStep);
            benchmark::DoNotOptimize(apRope->GetEndParticle()->mvSmoothPosition);
        }
        aState.SetItemsProcessed(aState.iterations() * 50);
    }
} // namespace

static void BM_RopeStep50Free(benchmark::State& aState)
{
    cPhysicsWorldNewton world;
    RopeStep(aState, MakeRope(world));
}
BENCHMARK(BM_RopeStep50Free);

static void BM_RopeStep50WithBody(benchmark::State& aState)
{
    cPhysicsWorldNewton world;
    iPhysicsRope* pRope = MakeRope(world);
    iPhysicsBody* pBody = world.CreateBody("box", world.CreateBoxShape(cVector3f(0.5f), nullptr));
    pBody->SetPosition(pRope->GetEndParticle()->mvPosition);
    pBody->SetMass(1);
    pRope->SetAttachedEndBody(pBody);
    RopeStep(aState, pRope);
}
BENCHMARK(BM_RopeStep50WithBody);
