#pragma once
// Microsecond stopwatch over the system's monotonic clock.
#include <cstdint>

#include "system/Timer.h"

namespace vyr
{
    class cTimerSDL : public iTimer
    {
    public:
        cTimerSDL();

        void Start() override;
        void Stop() override;
        double GetTimeInMicroSec() override;

    private:
        double mfStartTime;
        double mfStopTime;
        bool mbStopped;
        // Raw readings as seconds and microseconds.
        int64_t mlStartSec;
        int64_t mlStartMicroSec;
        int64_t mlStopSec;
        int64_t mlStopMicroSec;
    };
} // namespace vyr
