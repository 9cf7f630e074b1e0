// One GUI frame of about 20,000 glyph quads: 40 labels of 500 characters in a window, every
// tenth inside a clipping frame of its own, drawn with the generated default skin. DrawAll walks
// the widgets and fills the sorted render list; Render batches and draws it on the GL device
// (1024x768 window, virtual size 800x600). The counters give the quads queued and the batch
// flushes, which follow material, texture and clip-region changes, not quads.
#include <benchmark/benchmark.h>

#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetWindow.h"
#include "support/BenchGui.h"

using namespace vyr;

namespace
{
    constexpr int kLabels = 40;
    constexpr int kCharsPerLabel = 500;

    using vyrbench::GuiFrame;

    GuiFrame* Frame()
    {
        static GuiFrame* pFrame = nullptr;
        static bool bTried = false;
        if (bTried)
            return pFrame;
        bTried = true;
        GuiFrame* p = vyrbench::OpenGuiFrame("bench_gui_render.log");
        if (p == nullptr)
            return nullptr;
        cGuiSet* pSet = p->mpSet;
        cWidgetWindow* pWindow =
            pSet->CreateWidgetWindow(0, cVector3f(10, 10, 0), cVector2f(780, 580), L"Bench");
        const tWString sText(kCharsPerLabel, L'x');
        for (int i = 0; i < kLabels; ++i)
        {
            const cVector3f vPos(10, 30 + 13.0f * i, 1);
            iWidget* pParent = pWindow;
            const bool bFramed = i % 10 == 9;
            // Wide enough for the whole text: the region changes, the glyph count does not.
            if (bFramed)
                pParent = pSet->CreateWidgetFrame(vPos, cVector2f(6000, 12), false, pWindow);
            pSet->CreateWidgetLabel(bFramed ? cVector3f(0, 0, 0) : vPos, cVector2f(6000, 12), sText,
                                    pParent);
        }
        pFrame = p;
        return pFrame;
    }

    // Batch flushes the list needs: one per run of equal material, texture and region.
    int CountRuns(const tGuiRenderObjectSet& aObjects)
    {
        int lRuns = 0;
        const cGuiRenderObject* pPrev = nullptr;
        for (const cGuiRenderObject& object : aObjects)
        {
            auto Material = [](const cGuiRenderObject& o)
            { return o.mpCustomMaterial != nullptr ? o.mpCustomMaterial : o.mpGfx->GetMaterial(); };
            if (pPrev == nullptr || Material(*pPrev) != Material(object) ||
                pPrev->mpGfx->GetTexture(0) != object.mpGfx->GetTexture(0) ||
                pPrev->mpClipRegion != object.mpClipRegion)
                ++lRuns;
            pPrev = &object;
        }
        return lRuns;
    }

    void BM_GuiDrawAll(benchmark::State& state)
    {
        GuiFrame* pFrame = Frame();
        if (pFrame == nullptr)
        {
            state.SkipWithError("no display or no skin");
            return;
        }
        size_t lQuads = 0;
        for (auto _ : state)
        {
            pFrame->mpSet->DrawAll(1.0f / 60);
            lQuads = pFrame->mpSet->GetRenderObjects().size();
            state.PauseTiming();
            pFrame->mpSet->ClearRenderObjects();
            state.ResumeTiming();
        }
        state.counters["quads"] = static_cast<double>(lQuads);
    }
    BENCHMARK(BM_GuiDrawAll)->Unit(benchmark::kMillisecond);

    void BM_GuiRender(benchmark::State& state)
    {
        GuiFrame* pFrame = Frame();
        if (pFrame == nullptr)
        {
            state.SkipWithError("no display or no skin");
            return;
        }
        iLowLevelGraphics* pDevice = pFrame->mpGraphics->GetLowLevel();
        size_t lQuads = 0;
        int lRuns = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            pFrame->mpSet->DrawAll(1.0f / 60);
            lQuads = pFrame->mpSet->GetRenderObjects().size();
            lRuns = CountRuns(pFrame->mpSet->GetRenderObjects());
            state.ResumeTiming();

            pFrame->mpSet->Render(nullptr);
            pDevice->WaitAndFinishRendering();

            state.PauseTiming();
            pFrame->mpSet->ClearRenderObjects();
            state.ResumeTiming();
        }
        state.counters["quads"] = static_cast<double>(lQuads);
        state.counters["flushes"] = lRuns;
    }
    BENCHMARK(BM_GuiRender)->Unit(benchmark::kMillisecond);
} // namespace
