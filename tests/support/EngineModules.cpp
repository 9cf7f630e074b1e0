/*
 * Makes the modules in order of need, since the later ones are handed pointers to earlier ones or
 * to the device; a null low-level system ends the call with false before the others are made.
 */
#include "EngineModules.h"

namespace vyrtest
{
    bool EngineModules::CreateEngineModules(vyr::cLowLevelGraphicsSDL* apDevice)
    {
        mpLowLevelSystem.reset(vyr::cLowLevelSystemSDL::Create());
        if (mpLowLevelSystem == nullptr)
            return false;
        mpSystem = std::make_unique<vyr::cSystem>(mpLowLevelSystem.get());
        mpLowLevelResources = std::make_unique<vyr::cLowLevelResourcesSDL>(apDevice);
        mpGraphics = std::make_unique<vyr::cGraphics>(apDevice, mpLowLevelResources.get());
        mpResources = std::make_unique<vyr::cResources>(mpLowLevelResources.get(), apDevice);
        mpResources->Init(mpGraphics.get(), mpSystem.get(), nullptr, nullptr, nullptr, nullptr);
        return true;
    }
} // namespace vyrtest
