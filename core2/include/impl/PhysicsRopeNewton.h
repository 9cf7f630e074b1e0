#pragma once
// The rope type of kit-backed worlds; ropes call nothing of the kit.
#include "physics/PhysicsRope.h"

namespace vyr
{
    class cPhysicsRopeNewton : public iPhysicsRope
    {
    public:
        cPhysicsRopeNewton(const tString& asName, iPhysicsWorld* apWorld, const cVector3f& avStart,
                           const cVector3f& avEnd)
            : iPhysicsRope(asName, apWorld, avStart, avEnd)
        {
        }
        ~cPhysicsRopeNewton() override {}
    };
} // namespace vyr
