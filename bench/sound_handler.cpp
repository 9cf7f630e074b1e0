// One logic step of the sound handler with 64 looping 3D sounds around the listener, each
// tested for occlusion by a ray through the physics world, against the same step with no
// physics world (no rays).
#include <benchmark/benchmark.h>

#include "AudioFixtures.h"
#include "FakePhysicsWorld.h"
#include "scene/World.h"
#include "sound/SoundHandler.h"
#include "support/BenchSound.h"

using namespace vyr;

namespace
{
    // Sets up a sound device, a row of box walls and 64 looping sounds behind them, then times the
    // sound handler's update. Both benchmarks run this same body, and the flag only decides
    // whether the handler is given the world that leads to the physics. Rays cast during the timed
    // steps are counted and reported per step.
    void Run(benchmark::State& aState, bool abWithRays)
    {
        vyrbench::cBenchSound sound(80);
        if (!sound.Ready())
        {
            aState.SkipWithError("no sound device");
            return;
        }
        oaltest::WriteWav(sound.File("hum.wav"), oaltest::Tone(220, 1.0f, 22050), 22050, 1);
        sound.Index();

        vyrtest::cFakePhysicsWorld physics;
        physics.mbRecordRays = false;
        // A few walls, half of them blocking sound.
        for (int i = 0; i < 8; ++i)
        {
            float x = -8.0f + 2.0f * static_cast<float>(i);
            // Wall 3 spans x -2 to -1 and lets sound through; even-numbered walls block it.
            physics.AddBox(cVector3f(x, -1, 3), cVector3f(x + 1, 1, 4))->SetBlocksSound(i % 2 == 0);
        }
        cWorld world("bench", nullptr, sound.mpResources.get(), sound.mpSound.get(), nullptr,
                     nullptr, nullptr, nullptr, nullptr);
        world.SetPhysicsWorld(&physics);
        cSoundHandler* pHandler = sound.mpSound->GetSoundHandler();
        if (abWithRays)
            pHandler->SetWorld(&world);

        for (int i = 0; i < 64; ++i)
        {
            // Sounds sit 0.25 apart in x, in four rows at z 6 to 9: sound 13 is at (-4.75, 0, 7).
            cVector3f vPos(-8.0f + 0.25f * static_cast<float>(i), 0, 6.0f + (i % 4));
            if (pHandler->Play3D("hum", true, 0.5f, vPos, 1, 40, eSoundEntryType_World, false, 0,
                                 false) == nullptr)
            {
                aState.SkipWithError("not enough voices");
                return;
            }
        }
        pHandler->Update(1.0f / 60.0f);
        // Taken after one untimed update, so rays cast by that first step stay out of the average.
        size_t lRaysBefore = physics.mlCastNum;
        for (auto _ : aState)
            pHandler->Update(1.0f / 60.0f);
        aState.counters["rays_per_step"] = static_cast<double>(physics.mlCastNum - lRaysBefore) /
                                           static_cast<double>(aState.iterations());
        // The world is destroyed before the sound module, so the handler lets go of it first.
        pHandler->SetWorld(nullptr);
    }

    void BM_SoundHandlerUpdate64_OcclusionRays(benchmark::State& aState)
    {
        Run(aState, true);
    }
    void BM_SoundHandlerUpdate64_NoPhysicsWorld(benchmark::State& aState)
    {
        Run(aState, false);
    }
} // namespace

BENCHMARK(BM_SoundHandlerUpdate64_OcclusionRays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundHandlerUpdate64_NoPhysicsWorld)->Unit(benchmark::kMicrosecond);
