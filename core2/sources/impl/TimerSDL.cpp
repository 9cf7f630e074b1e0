/*
 * Measures the time between a Start and a Stop with the monotonic clock, keeping each reading as
 * seconds plus microseconds and joining them only when the result is asked for.
 */
#include "impl/TimerSDL.h"

#include <ctime>

namespace vyr
{
    namespace
    {
        // The monotonic clock: a wall-clock change must never give a negative frame time.
        void ReadClock(int64_t& alSec, int64_t& alMicroSec)
        {
            timespec now;
            clock_gettime(CLOCK_MONOTONIC, &now);
            alSec = static_cast<int64_t>(now.tv_sec);
            alMicroSec = static_cast<int64_t>(now.tv_nsec / 1000);
        }
    } // namespace

    cTimerSDL::cTimerSDL()
        : mfStartTime(0), mfStopTime(0), mbStopped(false), mlStartSec(0), mlStartMicroSec(0),
          mlStopSec(0), mlStopMicroSec(0)
    {
    }

    void cTimerSDL::Start()
    {
        mbStopped = false;
        ReadClock(mlStartSec, mlStartMicroSec);
    }

    void cTimerSDL::Stop()
    {
        ReadClock(mlStopSec, mlStopMicroSec);
        mbStopped = true;
    }

    double cTimerSDL::GetTimeInMicroSec()
    {
        mbStopped = false;
        // A start at 1 s 999000 and a stop at 2 s 500 give 2000500 - 1999000 = 1500 microseconds,
        // so both parts of each reading are needed.
        mfStartTime =
            static_cast<double>(mlStartSec) * 1000000.0 + static_cast<double>(mlStartMicroSec);
        mfStopTime =
            static_cast<double>(mlStopSec) * 1000000.0 + static_cast<double>(mlStopMicroSec);
        return mfStopTime - mfStartTime;
    }
} // namespace vyr
