// Filling a list box: n items added one by one, each add re-laying out the box (slider range,
// selection check). With a selection held the check walks the selection, not the items, so the
// time per item stays flat from 1,000 to 10,000 items. Needs a display (the skin's images live
// on the GL device).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "graphics/Graphics.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/WidgetListBox.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/Resources.h"
#include "support/BenchGL.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    struct GuiFrame
    {
        std::unique_ptr<cLowLevelSystemSDL> mpLowLevelSystem;
        std::unique_ptr<cSystem> mpSystem;
        std::unique_ptr<cLowLevelResourcesSDL> mpLowLevelResources;
        std::unique_ptr<cGraphics> mpGraphics;
        std::unique_ptr<cResources> mpResources;
        std::unique_ptr<cGui> mpGui;
        cGuiSet* mpSet = nullptr;
    };

    GuiFrame* Frame()
    {
        static GuiFrame* pFrame = nullptr;
        static bool bTried = false;
        if (bTried)
            return pFrame;
        bTried = true;
        SetLogFile(L"/tmp/bench_gui_listbox.log");
        cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(1024, 768);
        if (pDevice == nullptr)
            return nullptr;

        auto* p = new GuiFrame();
        p->mpLowLevelSystem.reset(cLowLevelSystemSDL::Create());
        p->mpSystem = std::make_unique<cSystem>(p->mpLowLevelSystem.get());
        p->mpLowLevelResources = std::make_unique<cLowLevelResourcesSDL>(pDevice);
        p->mpGraphics = std::make_unique<cGraphics>(pDevice, p->mpLowLevelResources.get());
        p->mpResources = std::make_unique<cResources>(p->mpLowLevelResources.get(), pDevice);
        p->mpGui = std::make_unique<cGui>();
        p->mpResources->Init(p->mpGraphics.get(), p->mpSystem.get(), nullptr, nullptr,
                             p->mpGui.get(), nullptr);
        p->mpResources->AddResourceDir(cString::To16Char(std::string(VYR_CONTENT_DIR) + "/gui"),
                                       false, "*.*");
        p->mpGui->Init(p->mpResources.get(), p->mpGraphics.get(), nullptr, nullptr, nullptr);
        cGuiSkin* pSkin = p->mpGui->CreateSkin("gui_default.skin");
        if (pSkin == nullptr)
            return nullptr;

        cGuiSet* pSet = p->mpGui->CreateSet("bench", pSkin);
        pSet->SetVirtualSize(cVector2f(800, 600), -1000, 1000);
        p->mpSet = pSet;
        pFrame = p;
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
