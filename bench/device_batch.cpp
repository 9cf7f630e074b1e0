// Cost of the device's vertex batch: filling it to its 20000-entry start capacity with GUI-style
// quads, and flushing it as one indexed draw. Needs an X display (Xvfb -noreset is fine).
#include <benchmark/benchmark.h>

#include <string>

#include "impl/LowLevelGraphicsSDL.h"
#include "support/BenchFolder.h"
#include "support/BenchGL.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace
{
    using namespace vyr;

    // The GUI's flush: positions, colours and unit 0's coordinates.
    const tFlag kGuiFlags = eVtxBatchFlag_Position | eVtxBatchFlag_Color0 | eVtxBatchFlag_Texture0;
    const int kQuads = kBatchStartCapacity / 4;

    // One 640x480 window for the whole run; null when there is no display or the device
    // does not start.
    cLowLevelGraphicsSDL* Device()
    {
        static cLowLevelGraphicsSDL* gpDevice = []
        {
            vyrbench::LogToBenchFolder();
            cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(640, 480);
            if (pDevice == nullptr)
                return pDevice;
            pDevice->SetOrthoProjection(cVector2f(640, 480), -1000, 1000);
            pDevice->SetDepthTestActive(false);
            pDevice->SetCullActive(false);
            return pDevice;
        }();
        return gpDevice;
    }

    // 5000 quads of 4x4 pixels spread over the window: 20000 vertices and 20000 indices.
    void FillBatch(cLowLevelGraphicsSDL* apDevice)
    {
        cVertex vtx(cVector3f(0, 0, 0), cVector3f(0, 0, 0), cColor(1, 1, 1, 1));
        const cColor kCol(0.5f, 0.75f, 1, 1);
        const float vOffsets[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        for (int q = 0; q < kQuads; ++q)
        {
            cVector3f vPos(float((q * 4) % 640), float(((q * 4) / 640) * 4 % 480), 0);
            for (int i = 0; i < 4; ++i)
            {
                vtx.tex = cVector3f(vOffsets[i][0] * 0.25f, vOffsets[i][1] * 0.25f, 0);
                apDevice->AddVertexToBatch_Size2D(&vtx, &vPos, &kCol, vOffsets[i][0],
                                                  vOffsets[i][1]);
                apDevice->AddIndexToBatch(q * 4 + i);
            }
        }
    }

    void BM_BatchFill(benchmark::State& state)
    {
        cLowLevelGraphicsSDL* pDevice = Device();
        if (pDevice == nullptr)
        {
            state.SkipWithError("no display");
            return;
        }
        for (auto _ : state)
        {
            FillBatch(pDevice);
            benchmark::DoNotOptimize(pDevice->GetBatchVertexCount());
            pDevice->ClearBatch();
        }
        state.SetItemsProcessed(state.iterations() * kQuads * 4);
    }
    BENCHMARK(BM_BatchFill);

    // One full batch drawn, waiting for GL to finish so the drawing is counted.
    void BM_BatchFlushFull(benchmark::State& state)
    {
        cLowLevelGraphicsSDL* pDevice = Device();
        if (pDevice == nullptr)
        {
            state.SkipWithError("no display");
            return;
        }
        FillBatch(pDevice);
        for (auto _ : state)
        {
            pDevice->FlushQuadBatch(kGuiFlags, false);
            pDevice->WaitAndFinishRendering();
        }
        pDevice->ClearBatch();
        state.SetItemsProcessed(state.iterations() * kQuads * 4);
    }
    BENCHMARK(BM_BatchFlushFull)->Unit(benchmark::kMillisecond);

    // The GUI's way: fill, flush with auto-clear, every frame.
    void BM_BatchFillAndFlush(benchmark::State& state)
    {
        cLowLevelGraphicsSDL* pDevice = Device();
        if (pDevice == nullptr)
        {
            state.SkipWithError("no display");
            return;
        }
        for (auto _ : state)
        {
            FillBatch(pDevice);
            pDevice->FlushQuadBatch(kGuiFlags, true);
            pDevice->WaitAndFinishRendering();
        }
        state.SetItemsProcessed(state.iterations() * kQuads * 4);
    }
    BENCHMARK(BM_BatchFillAndFlush)->Unit(benchmark::kMillisecond);
} // namespace
