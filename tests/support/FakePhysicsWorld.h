#pragma once
// Other names for the ray-cast box world and its body (RayCastBoxWorld.h), used by the World
// AI test.
#include "RayCastBoxWorld.h"

namespace vyrtest
{
    typedef cBoxBody cFakeBody;
    typedef cRayCastBoxWorld cFakePhysicsWorld;
} // namespace vyrtest
