/*
 * Runs an iThreadClass on an SDL thread, calling UpdateThread and sleeping in turn until
 * mbThreadActive is cleared. Start, Stop and the destructor share that flag and the thread handle,
 * which WaitForWorker joins and clears.
 */
#include "impl/ThreadSDL.h"

#include <SDL.h>

namespace vyr
{
    cThreadSDL::cThreadSDL(iThreadClass* apThreadClass)
        : iThread(apThreadClass), mpThreadHandle(nullptr)
    {
    }

    cThreadSDL::~cThreadSDL()
    {
        mbThreadActive = false;
        WaitForWorker();
    }

    void cThreadSDL::Start()
    {
        if (mpThreadClass == nullptr || mbThreadActive)
            return;

        // A worker that was told to stop from inside its own update may still be finishing.
        WaitForWorker();

        // Set before the thread exists, because the loop tests the flag first and would otherwise
        // end at once.
        mbThreadActive = true;
        mpThreadHandle = SDL_CreateThread(&cThreadSDL::ThreadLoop, this);
        if (mpThreadHandle == nullptr)
            mbThreadActive = false;
    }

    void cThreadSDL::Stop()
    {
        mbThreadActive = false;
        // A worker stopping itself cannot wait for its own end; the handle stays for the next
        // Start or the destructor to join.
        if (mpThreadHandle != nullptr && SDL_GetThreadID(mpThreadHandle) == SDL_ThreadID())
            return;
        WaitForWorker();
    }

    void cThreadSDL::WaitForWorker()
    {
        if (mpThreadHandle == nullptr)
            return;
        SDL_WaitThread(mpThreadHandle, nullptr);
        mpThreadHandle = nullptr;
    }

    void cThreadSDL::Sleep(unsigned int alMillisecs)
    {
        SDL_Delay(alMillisecs);
    }

    void cThreadSDL::SetPriority(eThreadPrio aPrio)
    {
        iThread::SetPriority(aPrio);
    }

    int cThreadSDL::TranslateEnginePrio(eThreadPrio)
    {
        return 0;
    }

    int cThreadSDL::ThreadLoop(void* apData)
    {
        cThreadSDL* pThread = static_cast<cThreadSDL*>(apData);
        if (pThread == nullptr)
            return -1;

        // The flag is read once per round, so Stop may wait for one update plus one sleep.
        while (pThread->mbThreadActive)
        {
            pThread->mpThreadClass->UpdateThread();
            pThread->Sleep(static_cast<unsigned int>(pThread->mlSleepTime.load()));
        }
        return 0;
    }
} // namespace vyr
