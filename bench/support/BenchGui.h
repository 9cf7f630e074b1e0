#pragma once
// The GUI benchmarks' modules: a 1024x768 GL window, the generated default skin and one
// 800x600 set drawn without its mouse pointer. Made once per program, kept to its end.
#include <memory>
#include <string>

#include "graphics/Graphics.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/Resources.h"
#include "BenchFolder.h"
#include "BenchGL.h"
#include "system/String.h"
#include "system/System.h"

namespace vyrbench
{
    struct GuiFrame
    {
        std::unique_ptr<vyr::cLowLevelSystemSDL> mpLowLevelSystem;
        std::unique_ptr<vyr::cSystem> mpSystem;
        std::unique_ptr<vyr::cLowLevelResourcesSDL> mpLowLevelResources;
        std::unique_ptr<vyr::cGraphics> mpGraphics;
        std::unique_ptr<vyr::cResources> mpResources;
        std::unique_ptr<vyr::cGui> mpGui;
        vyr::cGuiSet* mpSet = nullptr;
    };

    // Null when there is no display or the skin does not load. The log goes to asLogName in
    // the benchmark's own folder.
    inline GuiFrame* OpenGuiFrame(const std::string& asLogName)
    {
        LogToBenchFolder(asLogName);
        vyr::cLowLevelGraphicsSDL* pDevice = OpenBenchDevice(1024, 768);
        if (pDevice == nullptr)
            return nullptr;

        auto p = std::make_unique<GuiFrame>();
        p->mpLowLevelSystem.reset(vyr::cLowLevelSystemSDL::Create());
        p->mpSystem = std::make_unique<vyr::cSystem>(p->mpLowLevelSystem.get());
        p->mpLowLevelResources = std::make_unique<vyr::cLowLevelResourcesSDL>(pDevice);
        p->mpGraphics = std::make_unique<vyr::cGraphics>(pDevice, p->mpLowLevelResources.get());
        p->mpResources = std::make_unique<vyr::cResources>(p->mpLowLevelResources.get(), pDevice);
        p->mpGui = std::make_unique<vyr::cGui>();
        p->mpResources->Init(p->mpGraphics.get(), p->mpSystem.get(), nullptr, nullptr,
                             p->mpGui.get(), nullptr);
        p->mpResources->AddResourceDir(
            vyr::cString::To16Char(std::string(VYR_CONTENT_DIR) + "/gui"), false, "*.*");
        p->mpGui->Init(p->mpResources.get(), p->mpGraphics.get(), nullptr, nullptr, nullptr);
        vyr::cGuiSkin* pSkin = p->mpGui->CreateSkin("gui_default.skin");
        if (pSkin == nullptr)
            return nullptr;

        p->mpSet = p->mpGui->CreateSet("bench", pSkin);
        p->mpSet->SetVirtualSize(vyr::cVector2f(800, 600), -1000, 1000);
        p->mpSet->SetDrawMouse(false);
        return p.release();
    }
} // namespace vyrbench
