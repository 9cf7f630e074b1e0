/*
 * Finds the window through SDL and sends it focus events over a short-lived X connection, so SDL's
 * own connection is not touched from another thread.
 */
#include "WindowFocus.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace vyrtest
{
    unsigned long GameFocusWindow()
    {
        SDL_SysWMinfo info;
        // SDL reads this version to judge the struct's layout, so it must be filled in before the
        // call.
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
            return 0;
        return info.info.x11.wmwindow;
    }

    bool SendWindowFocus(unsigned long alWindow, bool abIn)
    {
        if (alWindow == 0)
            return false;
        Display* pDisplay = XOpenDisplay(nullptr);
        if (pDisplay == nullptr)
            return false;
        XEvent event = {};
        event.xfocus.type = abIn ? FocusIn : FocusOut;
        event.xfocus.display = pDisplay;
        event.xfocus.window = alWindow;
        event.xfocus.mode = NotifyNormal;
        event.xfocus.detail = NotifyNonlinear;
        const Status sent = XSendEvent(pDisplay, alWindow, False, FocusChangeMask, &event);
        // Flushes the request and waits until the server has handled it, before the connection
        // closes.
        XSync(pDisplay, False);
        XCloseDisplay(pDisplay);
        return sent != 0;
    }

    bool WindowHasInputFocus()
    {
        return (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0;
    }
} // namespace vyrtest
