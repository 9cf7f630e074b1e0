#pragma once
// The physics back end: its one job is to make physics worlds.

namespace vyr
{
    class iPhysicsWorld;

    class iLowLevelPhysics
    {
    public:
        virtual ~iLowLevelPhysics() {}

        // A new world owned by the caller; null when the back end cannot make one (logged).
        virtual iPhysicsWorld* CreateWorld() = 0;
    };
} // namespace vyr
