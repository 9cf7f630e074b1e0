#include "math/MathTypes.h"

namespace vyr
{
    // Both constants use the constexpr constructor, so they are constant-initialised and hold
    // their values before any dynamic initialiser of any other file runs.
    template <>
    const cMatrix<float> cMatrix<float>::Identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

    template <>
    const cMatrix<float> cMatrix<float>::Zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
} // namespace vyr
