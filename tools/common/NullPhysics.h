#pragma once
// A physics back end that makes no worlds: the physics module over it loads surface data and
// keeps its impact counts, and every world it is asked for is null, which its callers handle.
#include "physics/LowLevelPhysics.h"

namespace vyrtools
{
    class cNullPhysics : public vyr::iLowLevelPhysics
    {
    public:
        vyr::iPhysicsWorld* CreateWorld() override { return nullptr; }
    };
} // namespace vyrtools
