// The cost of surface effects in a world step: 100 crates kept sliding, landing and rolling
// on a floor, with impact, scrape and roll sounds through the sound module on OpenAL Soft's
// null output. Against the same world with the bodies' surface effects off.
#include <benchmark/benchmark.h>

#include <string>

#include "AudioFixtures.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "physics/CollideShape.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/World.h"
#include "support/BenchSound.h"

using namespace vyr;

namespace
{
    // The sound names here must match the .snt files that Run writes. Only Wood, the props'
    // material, names sounds; the floor's Stone has none.
    const char* kSurfaces = R"(<Materials>
  <Material Name="Wood" Priority="1" MinScrapeContacts="1" ScrapeSoundName="scrape"
            RollSoundName="roll" RollAxis="x, z">
    <Impact MinSpeed="3" SoundName="hard"/>
    <Impact MinSpeed="1" SoundName="soft"/>
  </Material>
  <Material Name="Stone"/>
</Materials>
)";

    // Wraps one sample in sound entity text. Run asks for a loop for scrape and roll, which last
    // as long as the contact, and not for the two impacts.
    std::string Snt(const char* asFile, bool abLoop)
    {
        return std::string("<SoundEntity><SOUNDS><Main><S File=\"") + asFile +
               "\"/></Main></SOUNDS><PROPERTIES Stream=\"false\" MaxDistance=\"50\" Loop=\"" +
               (abLoop ? "true" : "false") + "\"/></SoundEntity>";
    }

    // Both benchmarks come through here and differ only in abEffects, so the gap between their
    // times is the cost of the effects. Setup stays outside the timed loop. The sound object is
    // declared first and so destroyed last, after the world and physics that hold pointers to its
    // modules.
    void Run(benchmark::State& aState, bool abEffects)
    {
        vyrbench::cBenchSound sound(32);
        if (!sound.Ready())
        {
            aState.SkipWithError("no sound device");
            return;
        }
        for (const char* pName : {"hard", "soft", "scrape", "roll"})
        {
            oaltest::WriteWav(sound.File(std::string(pName) + ".wav"),
                              oaltest::Tone(220, 0.5f, 22050), 22050, 1);
            vyrtest::WriteFile(
                sound.File(std::string(pName) + ".snt"),
                Snt(pName, std::string(pName) == "scrape" || std::string(pName) == "roll"));
        }
        vyrtest::WriteFile(sound.File("materials.cfg"), kSurfaces);
        // Comes after every sound file and the material file have been written to the folder.
        sound.Index();

        cLowLevelPhysicsNewton lowLevel;
        cPhysics physics(&lowLevel);
        physics.Init(sound.mpResources.get());
        physics.LoadSurfaceData(sound.File("materials.cfg"));
        cWorld world("bench", nullptr, sound.mpResources.get(), sound.mpSound.get(), &physics,
                     nullptr, nullptr, nullptr, nullptr);
        world.SetSoundActive(true);
        iPhysicsWorld* pWorld = physics.CreateWorld(true);
        world.SetPhysicsWorld(pWorld, true);

        iPhysicsBody* pFloor =
            pWorld->CreateBody("floor", pWorld->CreateBoxShape(cVector3f(200, 1, 200), nullptr));
        // A box 1 high centred at -0.5 has its top face at y = 0.
        pFloor->SetPosition(cVector3f(0, -0.5f, 0));
        pFloor->SetMaterial(pWorld->GetMaterialFromName("Stone"));
        iCollideShape* pCrate = pWorld->CreateBoxShape(cVector3f(0.5f, 0.5f, 0.5f), nullptr);
        iCollideShape* pBall = pWorld->CreateSphereShape(cVector3f(0.3f, 0.3f, 0.3f), nullptr);
        std::vector<iPhysicsBody*> vBodies;
        // Every fourth prop is a ball, giving 25 balls and 75 crates that share two shapes. They
        // stand 4 units apart in ten rows of ten: i = 37 gives x = 7 * 4 - 20 = 8 and z = 3 * 4 -
        // 20 = -8.
        for (int i = 0; i < 100; ++i)
        {
            iPhysicsBody* pBody = pWorld->CreateBody("prop", i % 4 == 0 ? pBall : pCrate);
            pBody->SetPosition(cVector3f(static_cast<float>(i % 10) * 4 - 20, 0.3f,
                                         static_cast<float>(i / 10) * 4 - 20));
            pBody->SetMass(2);
            // Keeps resting bodies in the simulation, so a step does not get cheaper as the props
            // settle.
            pBody->SetAutoDisable(false);
            pBody->SetMaterial(pWorld->GetMaterialFromName("Wood"));
            pBody->SetUseSurfaceEffects(abEffects);
            vBodies.push_back(pBody);
        }

        // Every 90 steps each prop is thrown up and sideways, back and forth: it lands,
        // slides or rolls, and comes to rest.
        int lStep = 0;
        for (auto _ : aState)
        {
            // At 60 steps a second a throw comes every 1.5 seconds. Step 0 throws towards +x, step
            // 90 towards -x and step 180 towards +x again. The spin about z changes sign with the
            // direction, so it always turns the way a body rolling along that path would.
            if (lStep % 90 == 0)
            {
                const float fDir = (lStep / 90) % 2 ? -1.0f : 1.0f;
                for (iPhysicsBody* pBody : vBodies)
                {
                    pBody->SetLinearVelocity(cVector3f(3 * fDir, 2, 0));
                    pBody->SetAngularVelocity(cVector3f(0, 0, -6 * fDir));
                }
            }
            // The sound and physics module updates are timed along with the world's, all with the
            // same fixed step, so results do not depend on how fast the machine runs.
            world.Update(1.0f / 60.0f);
            sound.mpSound->Update(1.0f / 60.0f);
            physics.Update(1.0f / 60.0f);
            ++lStep;
        }
        // A snapshot after the last step, at most two loops per prop. It varies with where in the
        // 90-step cycle the run ended.
        int lLoops = 0;
        for (iPhysicsBody* pBody : vBodies)
            lLoops += (pBody->GetScrapeSoundEntity() != nullptr) +
                      (pBody->GetRollSoundEntity() != nullptr);
        aState.counters["loop_sounds"] = static_cast<double>(lLoops);
    }

    void BM_WorldStepSurfaceEffects(benchmark::State& aState)
    {
        Run(aState, true);
    }
    void BM_WorldStepSurfaceEffectsOff(benchmark::State& aState)
    {
        Run(aState, false);
    }
} // namespace

BENCHMARK(BM_WorldStepSurfaceEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldStepSurfaceEffectsOff)->Unit(benchmark::kMicrosecond);
