// The surface data file: physics materials with their impact, hit, scrape and roll settings.
#include "FuzzSupport.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    static vyr::cLowLevelPhysicsNewton lowLevel;
    const std::string sPath = vyrfuzz::WriteInput("input.cfg", apData, alSize);
    vyr::cPhysics physics(&lowLevel);
    if (physics.LoadSurfaceData(sPath))
    {
        // Every surface becomes a material of a new world.
        vyr::iPhysicsWorld* pWorld = physics.CreateWorld(true);
        physics.DestroyWorld(pWorld);
    }
    return 0;
}
