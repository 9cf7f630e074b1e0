#pragma once
// The distance between two points across the ground (x and z), heights left out.
#include <cmath>

#include "math/MathTypes.h"

namespace vyrtest
{
    inline float Dist2D(const vyr::cVector3f& avA, const vyr::cVector3f& avB)
    {
        return std::sqrt((avA.x - avB.x) * (avA.x - avB.x) + (avA.z - avB.z) * (avA.z - avB.z));
    }
} // namespace vyrtest
