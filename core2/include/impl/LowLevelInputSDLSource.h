#pragma once
// Where the SDL input back end gets its events, its relative mouse motion and its input grab.
// The engine uses SDL itself; tests put their own source in to feed events and motion.
#include <SDL_events.h>

#include "math/MathTypes.h"

namespace vyr
{
    class iLowLevelInputSDLSource
    {
    public:
        virtual ~iLowLevelInputSDLSource() {}

        // Takes the next pending event; false when none is left.
        virtual bool PollEvent(SDL_Event* apEvent) = 0;
        virtual void PumpEvents() = 0;
        // The pointer's motion since the previous call.
        virtual cVector2l GetRelativeMouseState() = 0;
        virtual void GrabInput(bool abGrab) = 0;
    };

    class cLowLevelInputSDLSource : public iLowLevelInputSDLSource
    {
    public:
        bool PollEvent(SDL_Event* apEvent) override;
        void PumpEvents() override;
        cVector2l GetRelativeMouseState() override;
        // Does nothing without a window: SDL 1.2 does not check for one.
        void GrabInput(bool abGrab) override;
    };
} // namespace vyr
