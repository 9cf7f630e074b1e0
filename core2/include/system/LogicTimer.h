#pragma once
// Paces the fixed-step logic against the application clock and drops the backlog when one pass
// of the main loop hits its step limit, so that a stall never makes the game race to catch up.

namespace vyr
{
    class iLowLevelSystem;

    class cLogicTimer
    {
    public:
        // At most alUpdatesPerSec / 10 steps per pass.
        cLogicTimer(int alUpdatesPerSec, iLowLevelSystem* apLowLevelSystem);

        // Sets the step length and resets the timer. A rate below 1 is refused (logged) and
        // keeps the current step length. The step limit per pass is not changed.
        void SetUpdatesPerSec(int alUpdatesPerSec);
        int GetUpdatesPerSec() const;
        // The step in seconds.
        float GetStepSize() const;
        void SetMaxUpdates(int alMax);

        // The next step becomes due now: any backlog is dropped.
        void Reset();

        // True when one more step is due and the pass limit is not reached; advances the timer
        // by one step when true.
        bool WantUpdate();
        void Update();
        // Ends a pass; a pass that met its step limit resets the timer.
        void EndUpdateLoop();

    private:
        double GetApplicationTime() const;

        double mfLocalTime;    // application ms at which the next step is due
        double mfLocalTimeAdd; // ms per step; kept in double so 1000/60 steps do not drift
        int mlMaxUpdates;
        int mlUpdateCount;
        iLowLevelSystem* mpLowLevelSystem;
    };
} // namespace vyr
