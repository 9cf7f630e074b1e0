/*
 * Converts mouse buttons to and from their binding texts through one table in eMouseButton order,
 * with "Unknown" and eMouseButton_LastEnum as the results for no match.
 */
#include "input/Mouse.h"

namespace vyr
{
    namespace
    {
        // In eMouseButton order; the game's key bindings store these exact texts.
        const char* const kvButtonNames[eMouseButton_LastEnum] = {
            "LeftMouse", "MiddleMouse", "RightMouse", "WheelUp", "WheelDown",
            "Mouse6",    "Mouse7",      "Mouse8",     "Mouse9",
        };
    } // namespace

    tString iMouse::ButtonToString(eMouseButton aButton)
    {
        // The cast turns -1 into a huge unsigned number, so one comparison rejects both ends of
        // the range.
        if ((unsigned)aButton >= (unsigned)eMouseButton_LastEnum)
            return "Unknown";
        return kvButtonNames[aButton];
    }

    eMouseButton iMouse::StringToButton(const tString& asButton)
    {
        for (int i = 0; i < eMouseButton_LastEnum; ++i)
        {
            if (asButton == kvButtonNames[i])
                return (eMouseButton)i;
        }
        return eMouseButton_LastEnum;
    }
} // namespace vyr
