#include "impl/LowLevelPhysicsNewton.h"

#include "system/LowLevelSystem.h"

namespace vyr
{
    iPhysicsWorld* cLowLevelPhysicsNewton::CreateWorld()
    {
        Error("Could not create a physics world: no physics world type in this build\n");
        return nullptr;
    }
} // namespace vyr
