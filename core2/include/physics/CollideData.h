#pragma once
// The contacts a shape collision test writes: the caller sizes the point array, the test fills
// at most that many points and says how many.
#include <vector>

#include "math/MathTypes.h"

namespace vyr
{
    class cCollidePoint
    {
    public:
        cVector3f mvPoint;
        cVector3f mvNormal;
        float mfDepth = 0.0f; // penetration
    };

    typedef std::vector<cCollidePoint> tCollidePointVec;
    typedef tCollidePointVec::iterator tCollidePointVecIt;

    class cCollideData
    {
    public:
        void SetMaxSize(int alSize) { mvContactPoints.resize(alSize > 0 ? alSize : 0); }

        tCollidePointVec mvContactPoints;
        int mlNumOfPoints = 0;
    };
} // namespace vyr
