/*
 * Starts SDL with the x11 video driver unless the environment names another, and words a failed
 * start for stderr. The environment steers both halves: SDL_VIDEODRIVER and DISPLAY are read again
 * when the failure is described, so the report has to come before they or SDL's error text change.
 */
#include "impl/SDLDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vyr
{
    namespace
    {
        // A variable that is set but empty counts as unset, so an empty SDL_VIDEODRIVER still
        // leads to x11.
        const char* NonEmptyEnv(const char* apName)
        {
            const char* pValue = std::getenv(apName);
            return pValue != nullptr && pValue[0] != '\0' ? pValue : nullptr;
        }
    } // namespace

    int InitSDLWithDisplay(Uint32 alFlags)
    {
        if (NonEmptyEnv("SDL_VIDEODRIVER") != nullptr)
            return SDL_Init(alFlags);

        // SDL reads the variable only while its video starts.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        int lResult = SDL_Init(alFlags);
        // Removed whatever the result, so DescribeDisplayFailure doesn't take x11 for the user's
        // own choice.
        unsetenv("SDL_VIDEODRIVER");
        return lResult;
    }

    tString DescribeDisplayFailure()
    {
        const char* pDriver = NonEmptyEnv("SDL_VIDEODRIVER");
        if (pDriver != nullptr && std::strcmp(pDriver, "x11") != 0)
            return tString("the SDL video driver \"") + pDriver +
                   "\" named by SDL_VIDEODRIVER gave no OpenGL window: " + SDL_GetError();

        const char* pDisplay = NonEmptyEnv("DISPLAY");
        if (pDisplay == nullptr)
            return "DISPLAY is not set, so there is no X display to open the window on";
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return tString("the X display \"") + pDisplay +
                   "\" named by DISPLAY could not be opened";
        return tString("the X display \"") + pDisplay +
               "\" gave no OpenGL window: " + SDL_GetError();
    }

    void ReportDisplayFailure()
    {
        std::fprintf(stderr, "No display could be opened: %s\n", DescribeDisplayFailure().c_str());
        std::fflush(stderr);
    }
} // namespace vyr
