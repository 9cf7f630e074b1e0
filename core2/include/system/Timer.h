#pragma once
// Microsecond stopwatch handed out by cPlatform::CreateTimer.

namespace vyr
{
    class iTimer
    {
    public:
        virtual ~iTimer() {}
        virtual void Start() = 0;
        virtual void Stop() = 0;
        // Time between the last Start and the last Stop; does not read the clock itself, so
        // the usual pattern is Stop, GetTimeInMicroSec, Start.
        virtual double GetTimeInMicroSec() = 0;
    };
} // namespace vyr
