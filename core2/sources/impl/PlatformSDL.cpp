// The platform functions that rest on SDL: the clock, sleeping, window state, screen modes and
// the thread objects.
#include "system/Platform.h"

#include <SDL.h>

#include <atomic>
#include <ctime>

#include "graphics/GraphicsTypes.h"
#include "impl/MutexSDL.h"
#include "impl/ThreadSDL.h"
#include "impl/TimerSDL.h"

namespace vyr
{
    namespace
    {
        // Reads a clock that setting the system time does not move. 12 s and 345678901 ns give
        // 12345; the part below a millisecond is dropped.
        uint64_t MonotonicMs()
        {
            timespec now;
            clock_gettime(CLOCK_MONOTONIC, &now);
            return static_cast<uint64_t>(now.tv_sec) * 1000u +
                   static_cast<uint64_t>(now.tv_nsec / 1000000);
        }

        // The first call takes the start time and later calls return the same one. As a local
        // static it is ready even for a static initializer of another source file that runs
        // earlier.
        uint64_t StartMs()
        {
            static const uint64_t lStart = MonotonicMs();
            return lStart;
        }

        // Fixes the start before main runs, so the clock counts from program start.
        const uint64_t glProgramStartMs = StartMs();

        std::atomic<bool> gbTimeOverrideActive(false);
        std::atomic<uint32_t> glTimeOverride(0);
    } // namespace

    uint32_t cPlatform::GetApplicationTime()
    {
        if (gbTimeOverrideActive.load())
            return glTimeOverride.load();
        // The subtraction is done in 64 bits and then cut to 32, so the result starts again at 0
        // after 4294967296 ms, about 49.7 days.
        return static_cast<uint32_t>(MonotonicMs() - StartMs());
    }

    void cPlatform::SetApplicationTimeOverride(bool abActive, uint32_t alTimeMs)
    {
        // The value goes in before the flag, so a reader that sees the override switched on finds
        // the new time and not the previous one.
        glTimeOverride.store(alTimeMs);
        gbTimeOverrideActive.store(abActive);
    }

    void cPlatform::Sleep(unsigned int alMillisecs)
    {
        // Waits in real time, even while the override holds the application clock still.
        SDL_Delay(alMillisecs);
    }

    //------------------------------------------------------------------

    bool cPlatform::GetApplicationIsVisible()
    {
        return (SDL_GetAppState() & SDL_APPACTIVE) != 0;
    }

    bool cPlatform::GetApplicationHasInputFocus()
    {
        return (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0;
    }

    bool cPlatform::GetApplicationHasMouseFocus()
    {
        return (SDL_GetAppState() & SDL_APPMOUSEFOCUS) != 0;
    }

    bool cPlatform::HasWindowFocus(const tWString&)
    {
        // The title is ignored; the answer is about this application's own window.
        return GetApplicationHasInputFocus();
    }

    void cPlatform::SetWindowCaption(const tString& asName)
    {
        SDL_WM_SetCaption(asName.c_str(), "");
    }

    void cPlatform::GetAvailableVideoModes(std::vector<cVideoMode>& avScreenSizes, int, int)
    {
        const SDL_VideoInfo* pInfo = SDL_GetVideoInfo();
        if (pInfo == nullptr || pInfo->vfmt == nullptr)
            return;

        SDL_Rect** vModes = SDL_ListModes(pInfo->vfmt, SDL_OPENGL | SDL_FULLSCREEN);
        // Cleared only once the display info is known, so a failure above leaves the caller's list
        // as it was.
        avScreenSizes.clear();
        if (vModes == nullptr)
            return;

        const int lBpp = pInfo->vfmt->BitsPerPixel;
        // SDL returns the pointer value -1 when any size is allowed. It has to be caught before
        // the loop, which would dereference it.
        if (vModes == reinterpret_cast<SDL_Rect**>(-1))
        {
            // Any size goes: offer the display's own.
            if (pInfo->current_w > 0 && pInfo->current_h > 0)
                avScreenSizes.push_back(
                    cVideoMode(cVector2l(pInfo->current_w, pInfo->current_h), lBpp, 1));
            return;
        }
        for (int i = 0; vModes[i] != nullptr; ++i)
            avScreenSizes.push_back(cVideoMode(cVector2l(vModes[i]->w, vModes[i]->h), lBpp, 1));
    }

    //------------------------------------------------------------------

    iMutex* cPlatform::CreateMutEx()
    {
        return new cMutexSDL();
    }

    iThread* cPlatform::CreateThread(iThreadClass* apThreadClass)
    {
        return new cThreadSDL(apThreadClass);
    }

    iTimer* cPlatform::CreateTimer()
    {
        return new cTimerSDL();
    }
} // namespace vyr
