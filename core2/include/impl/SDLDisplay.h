#pragma once
// Starting SDL's video on the X window system, and saying why it could not start.
//
// When X cannot be opened, SDL 1.2 falls back to its other video drivers, among them text
// terminal ones that take the terminal over and can never give the OpenGL window the engine
// needs. So only X11 is tried, unless the user names a driver in SDL_VIDEODRIVER.
#include <SDL.h>

#include "system/SystemTypes.h"

namespace vyr
{
    // SDL_Init(alFlags) with SDL_INIT_VIDEO among them, on the driver chosen as above; returns
    // what SDL_Init returns. The environment is left as it was found.
    int InitSDLWithDisplay(Uint32 alFlags);

    // Why no window could be opened, for the user: DISPLAY not set, the X display it names
    // not reachable, or what SDL said about the video mode or about the driver the user named.
    tString DescribeDisplayFailure();

    // Writes "No display could be opened: " and DescribeDisplayFailure() as one line to stderr;
    // the log keeps its own lines.
    void ReportDisplayFailure();
} // namespace vyr
