#pragma once
// The input back end over SDL 1.2's event queue: once per logic step it gathers every pending
// event for the keyboard and the mouse, then discards them.
#include <list>

#include <SDL_events.h>

#include "impl/LowLevelInputSDLSource.h"
#include "input/LowLevelInput.h"

namespace vyr
{
    class cLowLevelInputSDL : public iLowLevelInput
    {
    public:
        // Locks the input from the start. abGrabInput off (tests, headless runs) leaves the
        // pointer and keyboard free whatever LockInput asks. A null source means SDL itself;
        // a given source is not owned.
        explicit cLowLevelInputSDL(bool abGrabInput = false,
                                   iLowLevelInputSDLSource* apSource = nullptr);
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

        iLowLevelInputSDLSource* GetSource() const { return mpSource; }
        bool GetGrabInput() const { return mbGrabInput; }

        // This step's events, read by the devices.
        std::list<SDL_Event> mlstEvents;

    private:
        cLowLevelInputSDLSource mSDLSource;
        iLowLevelInputSDLSource* mpSource;
        bool mbGrabInput;
        bool mbQuitRequested;
    };
} // namespace vyr
