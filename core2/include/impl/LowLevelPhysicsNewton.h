#pragma once
// The physics back end of this platform. It does no work until a world is created; worlds
// arrive with the physics subsystem, until then CreateWorld refuses.
#include "physics/LowLevelPhysics.h"

namespace vyr
{
    class cLowLevelPhysicsNewton : public iLowLevelPhysics
    {
    public:
        cLowLevelPhysicsNewton() {}
        ~cLowLevelPhysicsNewton() override {}

        iPhysicsWorld* CreateWorld() override;
    };
} // namespace vyr
