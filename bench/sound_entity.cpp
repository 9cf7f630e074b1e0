// Playing a sound entity file with its defaults: "Stream" is true, so every play opens and
// decodes its Ogg file. Against the same entity with "Stream" false, which plays a sample
// loaded once.
#include <benchmark/benchmark.h>

#include "AudioFixtures.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "support/BenchSound.h"

using namespace vyr;

namespace
{
    void Run(benchmark::State& aState, const char* asEntity)
    {
        vyrbench::cBenchSound sound(32);
        if (!sound.Ready())
        {
            aState.SkipWithError("no sound device");
            return;
        }
        oaltest::WriteOgg(sound.File("steps.ogg"), oaltest::Tone(330, 2.0f, 44100), 44100, 1);
        vyrtest::WriteFile(sound.File("streamed.snt"),
                           "<SoundEntity><SOUNDS><Main><S File=\"steps\"/></Main></SOUNDS>"
                           "<PROPERTIES MaxDistance=\"20\"/></SoundEntity>");
        vyrtest::WriteFile(sound.File("sample.snt"),
                           "<SoundEntity><SOUNDS><Main><S File=\"steps\"/></Main></SOUNDS>"
                           "<PROPERTIES Stream=\"false\" MaxDistance=\"20\"/></SoundEntity>");
        sound.Index();
        cWorld world("bench", nullptr, sound.mpResources.get(), sound.mpSound.get(), nullptr,
                     nullptr, nullptr, nullptr, nullptr);
        world.SetSoundActive(true);

        for (auto _ : aState)
        {
            cSoundEntity* pEntity = world.CreateSoundEntity("e", asEntity, false);
            // The first update starts the main sound.
            world.Update(1.0f / 60.0f);
            sound.mpSound->Update(1.0f / 60.0f);
            benchmark::DoNotOptimize(pEntity->GetSoundEntry(eSoundEntityType_Main, true));
            world.DestroySoundEntity(pEntity);
            sound.mpSound->Update(1.0f / 60.0f);
        }
    }

    void BM_PlayDefaultSoundEntity_Streamed(benchmark::State& aState)
    {
        Run(aState, "streamed");
    }
    void BM_PlaySoundEntity_Sample(benchmark::State& aState)
    {
        Run(aState, "sample");
    }
} // namespace

BENCHMARK(BM_PlayDefaultSoundEntity_Streamed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaySoundEntity_Sample)->Unit(benchmark::kMicrosecond);
