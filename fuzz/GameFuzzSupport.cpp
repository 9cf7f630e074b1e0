/*
 * Points gpBase at one lazily built cKazBase, again on each call.
 */
#include "GameFuzzSupport.h"

#include "core/KazBase.h"

namespace vyrfuzz
{
    cKazBase& BareBase()
    {
        static cKazBase base;
        gpBase = &base;
        return base;
    }
} // namespace vyrfuzz
