#pragma once
// The kit keeps the translation in a matrix's last row, the engine in its last column: every
// matrix crosses the boundary transposed, both ways.
#include <cstring>

#include "math/MathTypes.h"

namespace vyr
{
    inline cMatrixf ToNewtonMatrix(const cMatrixf& a_mtxEngine)
    {
        return a_mtxEngine.GetTranspose();
    }

    inline cMatrixf FromNewtonMatrix(const float* apKit)
    {
        cMatrixf mtxKit;
        std::memcpy(mtxKit.v, apKit, sizeof(mtxKit.v));
        return mtxKit.GetTranspose();
    }
} // namespace vyr
