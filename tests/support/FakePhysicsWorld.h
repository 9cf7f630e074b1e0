#pragma once
// The ray-cast box world under its earlier names, for the tests not yet moved to
// RayCastBoxWorld.h.
#include "RayCastBoxWorld.h"

namespace vyrtest
{
    typedef cBoxBody cFakeBody;
    typedef cRayCastBoxWorld cFakePhysicsWorld;
} // namespace vyrtest
