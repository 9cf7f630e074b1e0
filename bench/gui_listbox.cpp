// Filling a list box: n items added one by one, each add re-laying out the box (slider range,
// selection check). With a selection held the check walks the selection, not the items, so the
// time per item stays flat from 1,000 to 10,000 items. Needs a display (the skin's images live
// on the GL device).
#include <benchmark/benchmark.h>

#include "gui/WidgetListBox.h"
#include "support/BenchGui.h"

using namespace vyr;

namespace
{
    using vyrbench::GuiFrame;

    GuiFrame* Frame()
    {
        static GuiFrame* pFrame = vyrbench::OpenGuiFrame("bench_gui_listbox.log");
        return pFrame;
    }

    void BM_ListBoxFill(benchmark::State& state)
    {
        GuiFrame* pFrame = Frame();
        if (pFrame == nullptr)
        {
            state.SkipWithError("no GL device or skin");
            return;
        }
        const int lItems = static_cast<int>(state.range(0));
        const tWString sText = L"saved game 0000";
        for (auto _ : state)
        {
            cWidgetListBox* pList =
                pFrame->mpSet->CreateWidgetListBox(cVector3f(10, 10, 0), cVector2f(300, 400));
            pList->SetAllowMultiSelect(true);
            for (int i = 0; i < lItems; ++i)
            {
                cWidgetItem* pItem = pList->AddItem(sText);
                // A few selected rows, as a settings screen would keep.
                if (i % 1000 == 0)
                    pItem->SetSelected(true);
            }
            benchmark::DoNotOptimize(pList->GetItemNum());
            pFrame->mpSet->DestroyWidget(pList);
        }
        state.SetItemsProcessed(state.iterations() * lItems);
        state.SetComplexityN(lItems);
    }
    BENCHMARK(BM_ListBoxFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace
