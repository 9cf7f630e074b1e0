#pragma once
// The mouse: held buttons, the pointer's window position and the motion since the last read.
#include "input/InputDevice.h"
#include "math/MathTypes.h"

namespace vyr
{
    class iMouse : public iInputDevice
    {
    public:
        explicit iMouse(const tString& asName) : iInputDevice(asName, eInputDeviceType_Mouse) {}
        ~iMouse() override {}

        virtual bool ButtonIsDown(eMouseButton aButton) = 0;
        // Window pixels, top-left origin.
        virtual cVector2l GetAbsPosition() = 0;
        // The motion since the last call; reading zeroes it.
        virtual cVector2l GetRelPosition() = 0;

        // The button's stored name; "Unknown" outside the nine buttons.
        virtual tString ButtonToString(eMouseButton aButton);
        // Exact, case-sensitive; eMouseButton_LastEnum for a text that names no button.
        virtual eMouseButton StringToButton(const tString& asButton);
    };
} // namespace vyr
