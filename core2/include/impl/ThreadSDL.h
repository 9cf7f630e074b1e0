#pragma once
// Worker thread over SDL's threads.
#include "system/Thread.h"

struct SDL_Thread;

namespace vyr
{
    class cThreadSDL : public iThread
    {
    public:
        explicit cThreadSDL(iThreadClass* apThreadClass);
        // Stops the worker first, so it never runs on a deleted object.
        ~cThreadSDL();

        // Does nothing while the worker runs or when there is no thread class.
        void Start() override;
        // Does nothing for a thread that was never started. Called from the worker itself it
        // only ends the loop; the owner's next Stop or the destructor waits for the worker.
        void Stop() override;
        void Sleep(unsigned int alMillisecs) override;
        void SetPriority(eThreadPrio aPrio) override;
        int TranslateEnginePrio(eThreadPrio aPrio) override;

    private:
        static int ThreadLoop(void* apData);
        void WaitForWorker();

        SDL_Thread* mpThreadHandle;
    };
} // namespace vyr
