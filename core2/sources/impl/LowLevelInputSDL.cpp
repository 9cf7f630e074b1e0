/*
 * Drains the SDL event queue into mlstEvents at BeginInputUpdate and empties the list at
 * EndInputUpdate, so events can be read between the two calls. Begin does not clear the list
 * first: without an End in between, events from two rounds pile up.
 */
#include "impl/LowLevelInputSDL.h"

#include "impl/KeyboardSDL.h"
#include "impl/MouseSDL.h"

namespace vyr
{
    cLowLevelInputSDL::cLowLevelInputSDL(bool abGrabInput, iLowLevelInputSDLSource* apSource)
        : mpSource(apSource ? apSource : &mSDLSource), mbGrabInput(abGrabInput),
          mbQuitRequested(false)
    {
        LockInput(true);
    }

    cLowLevelInputSDL::~cLowLevelInputSDL()
    {
        mlstEvents.clear();
    }

    void cLowLevelInputSDL::LockInput(bool abX)
    {
        // A grab left on would hold the pointer of a shared test display.
        if (!mbGrabInput)
            return;
        mpSource->GrabInput(abX);
    }

    void cLowLevelInputSDL::BeginInputUpdate()
    {
        SDL_Event sdlEvent;
        while (mpSource->PollEvent(&sdlEvent))
        {
            // Nothing here sets the flag back, so a quit request outlives the clearing of the
            // list.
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
