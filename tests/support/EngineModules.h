#pragma once
// The modules a material or resource test works in over a real device: the low-level system,
// the system, the low-level resources, graphics and resources, the resources initialised with
// graphics and system only (no sound, physics, scene or gui). Fixtures derive from it and free
// the modules in the order their types need.
#include <memory>

#include "graphics/Graphics.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/Resources.h"
#include "system/System.h"

namespace vyrtest
{
    class EngineModules
    {
    protected:
        // False, with nothing made, when the low-level system cannot be made.
        bool CreateEngineModules(vyr::cLowLevelGraphicsSDL* apDevice);

        std::unique_ptr<vyr::cLowLevelSystemSDL> mpLowLevelSystem;
        std::unique_ptr<vyr::cSystem> mpSystem;
        std::unique_ptr<vyr::cLowLevelResourcesSDL> mpLowLevelResources;
        std::unique_ptr<vyr::cGraphics> mpGraphics;
        std::unique_ptr<vyr::cResources> mpResources;
    };
} // namespace vyrtest
