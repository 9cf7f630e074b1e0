#pragma once
// What a map load needs without a window: a headless device, physics through the kit, the
// resources module and a scene. Made in member order and torn down in reverse, the scene first.
#include <cstdio>
#include <memory>
#include <string>

#include "HeadlessGraphics.h"
#include "NullLowLevelSystem.h"
#include "graphics/Graphics.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/LowLevelResourcesSDL.h"
#include "physics/Physics.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "resources/WorldLoaderHandler.h"
#include "resources/WorldLoaderVyrMap.h"
#include "scene/Scene.h"
#include "system/System.h"

namespace vyrbench
{
    class cMapModules
    {
    public:
        // With abCreators the graphics module starts its creators (no screen), which meshes made
        // from primitives need.
        explicit cMapModules(bool abCreators)
            : mpResources(std::make_unique<vyr::cResources>(&mLowLevelResources, &mDevice)),
              mpScene(std::make_unique<vyr::cScene>(&mGraphics, mpResources.get(), nullptr,
                                                    &mPhysics, &mSystem, nullptr, nullptr, nullptr))
        {
            mpResources->Init(&mGraphics, &mSystem, nullptr, mpScene.get(), nullptr, &mPhysics);
            mpResources->GetMaterialManager()->SetPhysicsMaterialsOnly(true);
            mPhysics.Init(mpResources.get());
            if (abCreators)
                mGraphics.Init(64, 64, 32, 0, 0, vyr::eGpuProgramFormat_GLSL, "",
                               vyr::cVector2l(0, 0), mpResources.get(), 0);
        }

        vyr::cWorldLoaderVyrMap* MapLoader()
        {
            return dynamic_cast<vyr::cWorldLoaderVyrMap*>(
                mpResources->GetWorldLoaderHandler()->GetLoaderForFile(L"x.map"));
        }

        vyrtest::cNullLowLevelSystem mNullSystem;
        vyr::cSystem mSystem{&mNullSystem};
        vyrtools::cHeadlessGraphics mDevice;
        vyr::cLowLevelResourcesSDL mLowLevelResources{&mDevice};
        vyr::cGraphics mGraphics{&mDevice, &mLowLevelResources};
        vyr::cLowLevelPhysicsNewton mLowLevelPhysics;
        vyr::cPhysics mPhysics{&mLowLevelPhysics};
        std::unique_ptr<vyr::cResources> mpResources;
        std::unique_ptr<vyr::cScene> mpScene;
    };

    // The figure after asLine in the last map load's lines ("  Entities: 12 ms" gives 12), or
    // -1 when the load wrote no such line.
    inline int PhaseMs(const std::string& asLog, const std::string& asLine)
    {
        const size_t lStart = asLog.rfind(" -------- Loading map");
        const size_t lPos = asLog.find(asLine, lStart == std::string::npos ? 0 : lStart);
        int lMs = -1;
        if (lPos != std::string::npos)
            std::sscanf(asLog.c_str() + lPos + asLine.size(), "%d", &lMs);
        return lMs;
    }
} // namespace vyrbench
