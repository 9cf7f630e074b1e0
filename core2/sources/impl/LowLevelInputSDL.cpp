#include "impl/LowLevelInputSDL.h"

#include <SDL.h>

#include "impl/KeyboardSDL.h"
#include "impl/MouseSDL.h"

namespace vyr
{
    cLowLevelInputSDL::cLowLevelInputSDL() : mbQuitRequested(false)
    {
        LockInput(true);
    }

    cLowLevelInputSDL::~cLowLevelInputSDL()
    {
        mlstEvents.clear();
    }

    void cLowLevelInputSDL::LockInput(bool abX)
    {
        // Without a window there is nothing to grab, and SDL 1.2 does not check for one.
        if (SDL_GetVideoSurface() == nullptr)
            return;
        SDL_WM_GrabInput(abX ? SDL_GRAB_ON : SDL_GRAB_OFF);
    }

    void cLowLevelInputSDL::BeginInputUpdate()
    {
        SDL_Event sdlEvent;
        while (SDL_PollEvent(&sdlEvent))
        {
            if (sdlEvent.type == SDL_QUIT)
                mbQuitRequested = true;
            mlstEvents.push_back(sdlEvent);
        }
    }

    void cLowLevelInputSDL::EndInputUpdate()
    {
        mlstEvents.clear();
    }

    iMouse* cLowLevelInputSDL::CreateMouse()
    {
        return new cMouseSDL(this);
    }

    iKeyboard* cLowLevelInputSDL::CreateKeyboard()
    {
        return new cKeyboardSDL(this);
    }
} // namespace vyr
