#pragma once
// A worker thread that repeats one object's update at a fixed rate until it is stopped.
#include <atomic>

namespace vyr
{
    enum eThreadPrio
    {
        eThreadPrio_Low,
        eThreadPrio_Normal,
        eThreadPrio_High,
        eThreadPrio_LastEnum
    };

    // The work a thread repeats; owned by whoever created the thread.
    class iThreadClass
    {
    public:
        virtual ~iThreadClass() {}
        virtual void UpdateThread() = 0;
    };

    class iThread
    {
    public:
        explicit iThread(iThreadClass* apThreadClass)
            : mlSleepTime(0), mbThreadActive(false), mpThreadClass(apThreadClass),
              mPrio(eThreadPrio_Normal)
        {
        }
        virtual ~iThread() {}

        virtual void Start() = 0;
        // Ends the loop after the current update and pause, and waits for the worker.
        virtual void Stop() = 0;
        virtual void Sleep(unsigned int alMillisecs) = 0;
        virtual void SetPriority(eThreadPrio aPrio) = 0;
        virtual int TranslateEnginePrio(eThreadPrio aPrio) = 0;

        // Pause between updates = 1000 / rate, rounded to whole milliseconds. A rate that is not
        // above 0 leaves the pause as it was.
        void SetUpdateRate(float afUpdatesPerSec);

        int GetSleepTime() const { return mlSleepTime.load(); }
        bool IsActive() const { return mbThreadActive.load(); }
        eThreadPrio GetPriority() const { return mPrio; }
        iThreadClass* GetThreadClass() const { return mpThreadClass; }

    protected:
        // Read by the worker once per pass while the owner may change them.
        std::atomic<int> mlSleepTime;
        std::atomic<bool> mbThreadActive;
        iThreadClass* mpThreadClass;
        eThreadPrio mPrio;
    };

    inline void iThread::SetPriority(eThreadPrio aPrio)
    {
        mPrio = aPrio;
    }
} // namespace vyr
