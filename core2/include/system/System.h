#pragma once
// The system module: hands out the low-level system back end and makes logic timers.

namespace vyr
{
    class iLowLevelSystem;
    class cLogicTimer;

    class cSystem
    {
    public:
        // The back end is not owned; the engine setup deletes it.
        explicit cSystem(iLowLevelSystem* apLowLevelSystem);
        ~cSystem();

        iLowLevelSystem* GetLowLevel() const { return mpLowLevelSystem; }

        // The caller owns the timer.
        cLogicTimer* CreateLogicTimer(unsigned int alUpdatesPerSec);

    private:
        iLowLevelSystem* mpLowLevelSystem;
    };
} // namespace vyr
