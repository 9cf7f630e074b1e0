// One logic step of a world holding 200 particle systems of two respawning emitters each, as
// torches, smoke and dust over a level: the particles section dominates a world update.
#include <benchmark/benchmark.h>

#include <memory>

#include "NullLowLevelSystem.h"
#include "RecordingGraphics.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/VertexBufferOGL_Array.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/ParticleEmitter.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    // Builds a small engine without a window, loads one particle file 200 times through the
    // resource system into a world, and times the world's update alone. The device mostly records
    // calls, but hands out array vertex buffers when one is asked for. Before timing, each emitter
    // is stamped as drawn in the current frame and the world is stepped until its particles are in
    // steady turnover. Nothing is rendered at any point, so the stamp is what stands in for a
    // visible frame.
    class ArrayDevice : public vyrtest::RecordingGraphics
    {
    public:
        iVertexBuffer* CreateVertexBuffer(eVertexBufferType, eVertexBufferDrawType aDraw,
                                          eVertexBufferUsageType aUsage, int alVtx,
                                          int alIdx) override
        {
            return new cVertexBufferOGL_Array(nullptr, aDraw, aUsage, alVtx, alIdx);
        }
    };

    // The pools of 40 and 20 make 60 particles a system, so 200 systems can reach 12,000, the
    // ceiling to compare the particles counter with.
    const char* kTorch = "<ParticleSystem>\n"
                         "  <ParticleEmitter Name=\"flame\" MaxParticleNum=\"40\" Respawn=\"true\" "
                         "ParticlesPerSecond=\"40\" MinLifeSpan=\"0.5\" MaxLifeSpan=\"1\" "
                         "MinStartVel=\"-0.1 0.5 -0.1\" MaxStartVel=\"0.1 1 0.1\" "
                         "GravityType=\"vector\" GravityAcc=\"0 0.5 0\"/>\n"
                         "  <ParticleEmitter Name=\"smoke\" MaxParticleNum=\"20\" Respawn=\"true\" "
                         "ParticlesPerSecond=\"10\" MinLifeSpan=\"1\" MaxLifeSpan=\"2\" "
                         "MinStartVel=\"0 0.2 0\" MaxStartVel=\"0 0.4 0\" UsePartSpin=\"true\" "
                         "MinSpinRange=\"-1\" MaxSpinRange=\"1\"/>\n"
                         "</ParticleSystem>\n";

    void BM_WorldUpdate200ParticleSystems(benchmark::State& state)
    {
        vyrtest::TempDir dir;
        vyrtest::WriteFile(dir.File("torch.ps"), kTorch);
        vyrtest::cNullLowLevelSystem nullSystem;
        cSystem system(&nullSystem);
        ArrayDevice device;
        cLowLevelResourcesSDL lowLevelResources(&device);
        cGraphics graphics(&device, &lowLevelResources);
        {
            // The inner block destroys the world first and the resources next, while the graphics,
            // device and system they were given pointers to still exist.
            cResources resources(&lowLevelResources, &device);
            resources.Init(&graphics, &system, nullptr, nullptr, nullptr, nullptr);
            resources.GetMaterialManager()->SetPhysicsMaterialsOnly(true);
            resources.AddResourceDir(cString::To16Char(dir.Path()));
            cWorld world("level", &graphics, &resources, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
            for (int i = 0; i < 200; ++i)
            {
                cParticleSystem* pPS = world.CreateParticleSystem(
                    "torch" + std::to_string(i), "torch", cVector3f(1, 1, 1), false);
                if (pPS == nullptr)
                {
                    state.SkipWithError("the particle file did not load");
                    return;
                }
                // A grid of 20 columns and 10 rows, 3 units apart: system 47 stands at x 21, z 6.
                pPS->SetPosition(cVector3f(float(i % 20) * 3, 0, float(i / 20) * 3));
            }
            // Unseen emitters pause; these count as drawn in the current frame, as a render
            // list stamps the emitters it takes.
            ++iRenderer::mlRenderFrameCount;
            for (cParticleSystem* pPS : world.GetParticleSystemList())
            {
                for (int i = 0; i < pPS->GetEmitterNum(); ++i)
                    pPS->GetEmitter(i)->mlRenderFrameCount = iRenderer::mlRenderFrameCount;
            }
            // Up to full pools before measuring.
            for (int i = 0; i < 120; ++i)
                world.Update(1.0f / 60);

            // The 120 steps before this are 2 seconds of game time, as long as the longest life in
            // the file, so births and deaths are both under way when timing starts.
            for (auto _ : state)
                world.Update(1.0f / 60);
            // An item is one particle system stepped once, so items per second divided by 200
            // gives world steps per second.
            state.SetItemsProcessed(state.iterations() * 200);
            // Counted after the timed loop, so the sum costs no measured time and shows the last
            // step, not an average.
            unsigned int lParticles = 0;
            for (cParticleSystem* pPS : world.GetParticleSystemList())
            {
                for (int i = 0; i < pPS->GetEmitterNum(); ++i)
                    lParticles += pPS->GetEmitter(i)->GetParticleNum();
            }
            state.counters["particles"] = lParticles;
        }
    }
    BENCHMARK(BM_WorldUpdate200ParticleSystems)->Unit(benchmark::kMicrosecond);
} // namespace
