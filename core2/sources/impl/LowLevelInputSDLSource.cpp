/*
 * Passes input requests on to SDL and turns its integer results into bool and cVector2l.
 */
#include "impl/LowLevelInputSDLSource.h"

#include <SDL.h>

namespace vyr
{
    bool cLowLevelInputSDLSource::PollEvent(SDL_Event* apEvent)
    {
        return SDL_PollEvent(apEvent) != 0;
    }

    void cLowLevelInputSDLSource::PumpEvents()
    {
        SDL_PumpEvents();
    }

    cVector2l cLowLevelInputSDLSource::GetRelativeMouseState()
    {
        int lX = 0;
        int lY = 0;
        SDL_GetRelativeMouseState(&lX, &lY);
        return cVector2l(lX, lY);
    }

    void cLowLevelInputSDLSource::GrabInput(bool abGrab)
    {
        // SDL has nothing to grab before a video mode is set, so a request made earlier is
        // dropped, not kept for later.
        if (SDL_GetVideoSurface() == nullptr)
            return;
        SDL_WM_GrabInput(abGrab ? SDL_GRAB_ON : SDL_GRAB_OFF);
    }
} // namespace vyr
