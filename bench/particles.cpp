// One emitter of 10,000 respawning particles with gravity, drag, spin and size and colour
// curves, as a big fire or dust cloud: the logic step alone, then the step plus the vertex
// rewrite for one camera per draw type, on a client-memory buffer and on a GL vertex buffer
// object (the GL runs need a display; Xvfb is fine).
#include <benchmark/benchmark.h>

#include <memory>

#include "RecordingGraphics.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/XmlDocument.h"
#include "scene/ParticleEmitter_UserData.h"
#include "support/BenchGL.h"

using namespace vyr;

namespace
{
    constexpr float kStep = 1.0f / 60.0f;
    constexpr float kPi = 3.14159265f;

    // Stands in for a real device where no display is at hand. It ignores the requested buffer
    // type, so even a request for a hardware buffer ends up in client memory. The caller receives
    // a plain new pointer.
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

    // Builds the emitter's settings in memory from attribute strings, so no particle file is
    // needed. The result must outlive any emitter made from it, since MakeFullEmitter passes it on
    // as a raw pointer.
    std::unique_ptr<cParticleEmitterData_UserData> MakeData(const char* apDrawType)
    {
        cXmlElement e("ParticleEmitter", nullptr);
        e.SetAttribute("MaxParticleNum", "10000");
        e.SetAttribute("Respawn", "true");
        // At this rate a step of 1/60 s has room for about 1,667 new particles, enough to fill
        // 10,000 in some six steps. Even if all lived only the minimum of 1 s, 10,000 would die
        // per second, a tenth of the rate, so the emitter stays full.
        e.SetAttribute("ParticlesPerSecond", "100000");
        e.SetAttribute("MinLifeSpan", "1");
        e.SetAttribute("MaxLifeSpan", "3");
        e.SetAttribute("MinStartPos", "-1 0 -1");
        e.SetAttribute("MaxStartPos", "1 0.5 1");
        e.SetAttribute("MinStartVel", "-1 2 -1");
        e.SetAttribute("MaxStartVel", "1 4 1");
        e.SetAttribute("MinSpeedMultiply", "0.8");
        e.SetAttribute("MaxSpeedMultiply", "0.9");
        e.SetAttribute("GravityType", "vector");
        e.SetAttribute("GravityAcc", "0 -1 0");
        e.SetAttribute("UsePartSpin", "true");
        e.SetAttribute("MinSpinRange", "-2");
        e.SetAttribute("MaxSpinRange", "2");
        e.SetAttribute("MinStartSize", "0.1 0");
        e.SetAttribute("MaxStartSize", "0.3 0");
        e.SetAttribute("StartRelSize", "0.5");
        e.SetAttribute("MiddleRelSize", "1");
        e.SetAttribute("EndRelSize", "2");
        e.SetAttribute("MiddleRelSizeTime", "0.3");
        e.SetAttribute("MiddleRelSizeLength", "0.2");
        e.SetAttribute("StartRelColor", "1 1 1 0");
        e.SetAttribute("MiddleRelColor", "1 0.8 0.5 1");
        e.SetAttribute("EndRelColor", "0.2 0.2 0.2 0");
        e.SetAttribute("MiddleRelColorTime", "0.2");
        e.SetAttribute("MiddleRelColorLength", "0.4");
        e.SetAttribute("SubDiv", "4 4");
        e.SetAttribute("SubDivType", "animation");
        e.SetAttribute("DrawType", apDrawType);
        auto pData = std::make_unique<cParticleEmitterData_UserData>("bench", nullptr, nullptr);
        // The element is a local and must still exist here, while its attributes are being read.
        pData->LoadFromElement(&e);
        return pData;
    }

    // alIdx must be 0, 1 or 2, the values registered with Arg below. The names are string
    // literals, so the pointer stays valid for the whole run.
    const char* DrawTypeName(int alIdx)
    {
        static const char* vNames[] = {"point", "line", "axis"};
        return vNames[alIdx];
    }

    // A full emitter on the given graphics module (null: no vertex buffer), placed and run
    // for two seconds so every particle is alive and mid-life.
    std::unique_ptr<iParticleEmitter> MakeFullEmitter(cParticleEmitterData_UserData* apData,
                                                      cGraphics* apGraphics)
    {
        std::unique_ptr<iParticleEmitter> pEmitter(new cParticleEmitter_UserData(
            "bench", apData->GetMaterials(), cVector3f(1, 1, 1), apGraphics, nullptr, apData));
        cMatrixf mtx = cMath::MatrixRotateY(0.3f);
        // Seen from the eye at (0, 2, 5) in SetupCamera the emitter lies at (0, -1, -10), well
        // within the near and far planes of 0.1 and 100.
        mtx.SetTranslation(cVector3f(0, 1, -5));
        pEmitter->SetMatrix(mtx);
        // Two seconds lie between the shortest life of 1 s and the longest of 3 s, so by the end
        // some particles have already respawned while others are still in their first life.
        for (int i = 0; i < 120; ++i)
        {
            // Seen every step, so the unseen budget never stops it.
            pEmitter->mlRenderFrameCount = iRenderer::mlRenderFrameCount;
            pEmitter->UpdateLogic(kStep);
        }
        return pEmitter;
    }

    void SetupCamera(cFrustum& aFrustum)
    {
        const cVector3f vEye(0, 2, 5);
        // The eye has a position but no rotation, so the view matrix is just the translation by
        // (0, -2, -5).
        const cMatrixf mtxView = cMath::MatrixInverse(cMath::MatrixTranslate(vEye));
        const cMatrixf mtxProj =
            cMath::MatrixPerspectiveProjection(0.1f, 100, kPi / 2, 4.0f / 3, false);
        // Mind the argument order: here the far plane comes before the near one, while
        // MatrixPerspectiveProjection above takes near first. Both calls must be given the same
        // planes, angle and aspect, or the frustum would not fit its matrix.
        aFrustum.SetupPerspectiveProj(mtxProj, mtxView, 100, 0.1f, kPi / 2, 4.0f / 3, vEye);
    }

    // The timed loop shared by all the benchmarks below. A null frustum leaves out the vertex
    // rewrite and times the motion alone.
    void RunStep(benchmark::State& aState, iParticleEmitter* apEmitter, cFrustum* apFrustum)
    {
        for (auto _ : aState)
        {
            // Repeated in every iteration for the same reason as in MakeFullEmitter: the emitter
            // has to count as seen, or the loop could end up timing a stopped one.
            apEmitter->mlRenderFrameCount = iRenderer::mlRenderFrameCount;
            apEmitter->UpdateLogic(kStep);
            if (apFrustum != nullptr)
                benchmark::DoNotOptimize(apEmitter->UpdateGraphicsForViewport(apFrustum, kStep));
            // Makes the compiler treat the particle and vertex writes as observed, so it cannot
            // drop them.
            benchmark::ClobberMemory();
        }
        // Shows whether the emitter really was full. The same final count is multiplied by the
        // iterations for the item rate, which is right as long as the number holds steady.
        aState.counters["particles"] = static_cast<double>(apEmitter->GetParticleNum());
        aState.SetItemsProcessed(aState.iterations() * apEmitter->GetParticleNum());
    }

    //------------------------------------------------------------------

    void BM_ParticleMotion(benchmark::State& aState)
    {
        // The data is declared before the emitter here and in the benchmarks below, so the emitter
        // that points to it is destroyed first.
        auto pData = MakeData("point");
        auto pEmitter = MakeFullEmitter(pData.get(), nullptr);
        RunStep(aState, pEmitter.get(), nullptr);
    }
    BENCHMARK(BM_ParticleMotion)->Unit(benchmark::kMicrosecond);

    // Arg: draw type 0 point, 1 line, 2 axis.
    void BM_ParticleMotionAndVertices_ClientArrays(benchmark::State& aState)
    {
        // Device, graphics, data, emitter: locals are destroyed in reverse, so the emitter goes
        // before the graphics module and device behind its vertex buffer.
        ArrayDevice device;
        cGraphics graphics(&device, nullptr);
        auto pData = MakeData(DrawTypeName(static_cast<int>(aState.range(0))));
        auto pEmitter = MakeFullEmitter(pData.get(), &graphics);
        cFrustum frustum;
        SetupCamera(frustum);
        aState.SetLabel(DrawTypeName(static_cast<int>(aState.range(0))));
        RunStep(aState, pEmitter.get(), &frustum);
    }
    BENCHMARK(BM_ParticleMotionAndVertices_ClientArrays)
        ->Arg(0)
        ->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMicrosecond);

    void BM_ParticleMotionAndVertices_GL(benchmark::State& aState)
    {
        cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(320, 240);
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no display");
            return;
        }
        cGraphics graphics(pDevice, nullptr);
        auto pData = MakeData(DrawTypeName(static_cast<int>(aState.range(0))));
        auto pEmitter = MakeFullEmitter(pData.get(), &graphics);
        cFrustum frustum;
        SetupCamera(frustum);
        aState.SetLabel(DrawTypeName(static_cast<int>(aState.range(0))));
        RunStep(aState, pEmitter.get(), &frustum);
        // Runs after the timed loop, so the wait is not measured, and before the emitter and its
        // vertex buffer are destroyed.
        pDevice->WaitAndFinishRendering();
    }
    BENCHMARK(BM_ParticleMotionAndVertices_GL)
        ->Arg(0)
        ->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMicrosecond);
} // namespace
