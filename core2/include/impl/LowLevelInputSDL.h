#pragma once
// The input back end over SDL 1.2's event queue: once per logic step it gathers every pending
// event for the keyboard and the mouse, then discards them.
#include <list>

#include <SDL_events.h>

#include "input/LowLevelInput.h"

namespace vyr
{
    class cLowLevelInputSDL : public iLowLevelInput
    {
    public:
        // Grabs the input from the start.
        cLowLevelInputSDL();
        ~cLowLevelInputSDL() override;

        cLowLevelInputSDL(const cLowLevelInputSDL&) = delete;
        cLowLevelInputSDL& operator=(const cLowLevelInputSDL&) = delete;

        void LockInput(bool abX) override;
        // Copies every pending event, whatever its type, in SDL's order.
        void BeginInputUpdate() override;
        void EndInputUpdate() override;

        iMouse* CreateMouse() override;
        iKeyboard* CreateKeyboard() override;

        // Set by an SDL quit event: the window's close button, or SIGINT / SIGTERM, which SDL
        // turns into that event.
        bool GetQuitRequested() override { return mbQuitRequested; }

        // This step's events, read by the devices.
        std::list<SDL_Event> mlstEvents;

    private:
        bool mbQuitRequested;
    };
} // namespace vyr
