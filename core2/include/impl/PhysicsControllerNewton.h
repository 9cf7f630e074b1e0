#pragma once
// The controller type of kit-backed worlds; controllers call nothing of the kit.
#include "physics/PhysicsController.h"

namespace vyr
{
    class cPhysicsControllerNewton : public iPhysicsController
    {
    public:
        cPhysicsControllerNewton(const tString& asName, iPhysicsWorld* apWorld)
            : iPhysicsController(asName, apWorld)
        {
        }
        ~cPhysicsControllerNewton() override {}
    };
} // namespace vyr
