/*
 * Turns updates per second into a rounded sleep time in milliseconds: 60 gives floor(16.67 + 0.5),
 * which is 17.
 */
#include "system/Thread.h"

#include <climits>
#include <cmath>

namespace vyr
{
    void iThread::SetUpdateRate(float afUpdatesPerSec)
    {
        // Also rejects NaN.
        if (!(afUpdatesPerSec > 0.0f))
            return;

        double fSleep = std::floor(1000.0 / afUpdatesPerSec + 0.5);
        mlSleepTime = fSleep >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(fSleep);
    }
} // namespace vyr
