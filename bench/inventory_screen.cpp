// The inventory page at 640x480 (needs a display), over the game's first test map with six
// items carried: opening it (the switch to its container, which captures the game view twice
// and runs the background effect, plus the first frame drawn with the page) and one frame of
// the open page (the logic step of the page and its widgets, its draw pass and the scene's
// render of the GUI set). The reference, measured in the same run and alternated with the
// measured work, is one drawn frame of the game view itself. Counters: each figure in
// milliseconds and its ratio to the reference.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updateable.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "hud/EffectHandler.h"
#include "hud/ScreenEffects.h"
#include "inventory/Inventory.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "scene/Scene.h"
#include "support/BenchFolder.h"
#include "support/BenchGame.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    using tClock = std::chrono::steady_clock;
    const float kStep = 1.0f / 60.0f;

    double Since(tClock::time_point aStart)
    {
        return std::chrono::duration<double, std::milli>(tClock::now() - aStart).count();
    }

    using vyrbench::EndGame;

    bool StartGame(benchmark::State& aState)
    {
        if (!vyrbench::StartGameAt(aState, "items_a.map", "test/game/items/", "PlayerStart_Items",
                                   640, 480))
            return false;
        gpBase->mpEffectHandler->GetFade()->FadeIn(0);
        cKazInventory* pInv = gpBase->mpInventory;
        for (const char* sColour : {"red", "green", "blue", "oil"})
            pInv->AddItem(std::string("bench_") + sColour, eKazItemType_Puzzle,
                          std::string("inv_") + sColour,
                          std::string("inventory_test_") + sColour + ".tga", 1, "", "");
        for (int i = 0; i < 3; ++i)
            pInv->AddItem("bench_potion", eKazItemType_Health, "inv_potion",
                          "inventory_test_blue.tga", 20, "", "");
        pInv->AddItem("bench_oil", eKazItemType_LampOil, "inv_oil", "inventory_test_oil.tga", 20,
                      "", "");
        gpBase->mpEngine->GetUpdater()->SetContainer("Default");
        return true;
    }

    // One frame as the main loop draws it: the draw message, the render, the swap. With the
    // page open its own logic step runs first (the page's fade and faders, the GUI's update
    // with the widgets' handlers); the game's logic is left out of both, so the reference is
    // the game view's drawing alone.
    double Frame(bool abPageStep)
    {
        cEngine* pEngine = gpBase->mpEngine;
        iLowLevelGraphics* pDevice = pEngine->GetGraphics()->GetLowLevel();
        const tClock::time_point start = tClock::now();
        if (abPageStep)
        {
            gpBase->mpInventory->Update(kStep);
            pEngine->GetGui()->Update(kStep);
        }
        pEngine->GetUpdater()->RunMessage(eUpdateableMessage_OnDraw, kStep);
        pEngine->GetScene()->Render(kStep, 0xFFFFFFFFu);
        pDevice->FlushRendering();
        pDevice->WaitAndFinishRendering();
        pDevice->SwapBuffers();
        // The GUI sets empty their drawn lists here.
        pEngine->GetUpdater()->RunMessage(eUpdateableMessage_OnPostBufferSwap, 0);
        return Since(start);
    }

    void Report(benchmark::State& aState, double afSum, double afRefSum, int alCount)
    {
        if (alCount == 0)
            return;
        aState.counters["ms"] = afSum / alCount;
        aState.counters["reference_ms"] = afRefSum / alCount;
        aState.counters["ratio"] = afRefSum > 0 ? afSum / afRefSum : 0;
    }

    void Close()
    {
        // Straight back to the game, without the fade-out.
        gpBase->mpEngine->GetUpdater()->SetContainer("Default");
    }

    void BM_InventoryOpen640x480(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
        for (int i = 0; i < 4; ++i)
            Frame(false);
        double fOpen = 0, fRef = 0;
        int lCount = 0;
        for (auto _ : aState)
        {
            fRef += Frame(false);
            const tClock::time_point start = tClock::now();
            pUpdater->SetContainer("Inventory");
            Frame(true);
            fOpen += Since(start);
            aState.PauseTiming();
            if (gpBase->mpInventory->GetScreen() == nullptr ||
                pUpdater->GetCurrentContainerName() != "Inventory")
                aState.SkipWithError("the inventory did not open");
            Close();
            aState.ResumeTiming();
            ++lCount;
        }
        Report(aState, fOpen, fRef, lCount);
        EndGame();
    }
    BENCHMARK(BM_InventoryOpen640x480)->Unit(benchmark::kMillisecond);

    void BM_InventoryFrame640x480(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
        cKazInventory* pInv = gpBase->mpInventory;
        for (int i = 0; i < 4; ++i)
            Frame(false);
        double fPage = 0, fRef = 0;
        int lCount = 0;
        pUpdater->SetContainer("Inventory");
        pInv->mfAlpha = 1;
        for (auto _ : aState)
        {
            fPage += Frame(true);
            aState.PauseTiming();
            Close();
            aState.ResumeTiming();
            fRef += Frame(false);
            aState.PauseTiming();
            pUpdater->SetContainer("Inventory");
            pInv->mfAlpha = 1;
            aState.ResumeTiming();
            ++lCount;
        }
        Close();
        Report(aState, fPage, fRef, lCount);
        EndGame();
    }
    BENCHMARK(BM_InventoryFrame640x480)->Unit(benchmark::kMillisecond);
} // namespace
