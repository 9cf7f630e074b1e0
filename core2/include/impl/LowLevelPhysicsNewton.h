#pragma once
// The physics back end of this platform: it makes worlds over the physics kit.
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
