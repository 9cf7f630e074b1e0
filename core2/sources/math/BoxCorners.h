#pragma once
// The eight corners of an axis-aligned box in the one order the math code's edge and plane
// tables are written for: x from max to min slowest, then y, then z.
#include "math/MathTypes.h"

namespace vyr
{
    namespace math_detail
    {
        inline void GetBoxCorners(const cVector3f& avMin, const cVector3f& avMax,
                                  cVector3f* apCorners)
        {
            apCorners[0] = cVector3f(avMax.x, avMax.y, avMax.z);
            apCorners[1] = cVector3f(avMax.x, avMax.y, avMin.z);
            apCorners[2] = cVector3f(avMax.x, avMin.y, avMax.z);
            apCorners[3] = cVector3f(avMax.x, avMin.y, avMin.z);
            apCorners[4] = cVector3f(avMin.x, avMax.y, avMax.z);
            apCorners[5] = cVector3f(avMin.x, avMax.y, avMin.z);
            apCorners[6] = cVector3f(avMin.x, avMin.y, avMax.z);
            apCorners[7] = cVector3f(avMin.x, avMin.y, avMin.z);
        }
    } // namespace math_detail
} // namespace vyr
