#pragma once
// The modules a material or resource test works in over a real device: the SDL low-level
// system, the system, graphics and resources over the test's device (no sound, physics, scene
// or gui). A cTestEngine under the name the graphics and resources fixtures derive from.
#include "TestEngine.h"

namespace vyrtest
{
    class EngineModules : public cTestEngine
    {
    protected:
        // False, with nothing made, when the low-level system cannot be made.
        bool CreateEngineModules(vyr::iLowLevelGraphics* apDevice)
        {
            cTestEngineSetup setup;
            setup.mGraphics = eTestGraphics::Device;
            setup.mpGraphicsDevice = apDevice;
            return Start(setup);
        }
    };
} // namespace vyrtest
