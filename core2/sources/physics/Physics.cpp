#include "physics/Physics.h"

#include "physics/PhysicsWorld.h"

#include "system/LowLevelSystem.h"

namespace vyr
{
    cPhysics::cPhysics(iLowLevelPhysics* apLowLevelPhysics)
        : iUpdateable("VYR_Physics"), mpLowLevelPhysics(apLowLevelPhysics), mpResources(nullptr)
    {
    }

    cPhysics::~cPhysics()
    {
        Log("Exiting Physics Module\n");
        Log("--------------------------------------------------------\n");
        Log("--------------------------------------------------------\n\n");
    }

    void cPhysics::DestroyWorld(iPhysicsWorld* apWorld)
    {
        delete apWorld;
    }
} // namespace vyr
