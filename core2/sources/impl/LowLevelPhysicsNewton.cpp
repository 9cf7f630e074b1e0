/*
 * Makes a new Newton physics world per call and keeps no pointer to it.
 */
#include "impl/LowLevelPhysicsNewton.h"

#include "impl/PhysicsWorldNewton.h"

namespace vyr
{
    iPhysicsWorld* cLowLevelPhysicsNewton::CreateWorld()
    {
        return new cPhysicsWorldNewton();
    }
} // namespace vyr
