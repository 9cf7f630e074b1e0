/*
 * Answers for one mouse button by asking the mouse on each call, so the result is always its
 * current state, as 1 or 0.
 */
#include "input/ActionMouseButton.h"

#include "input/Input.h"
#include "input/Mouse.h"

namespace vyr
{
    bool cActionMouseButton::IsTriggerd()
    {
        return mpInput->GetMouse()->ButtonIsDown(mButton);
    }

    double cActionMouseButton::GetValue()
    {
        return IsTriggerd() ? 1.0 : 0.0;
    }

    tString cActionMouseButton::GetInputName()
    {
        return mpInput->GetMouse()->ButtonToString(mButton);
    }
} // namespace vyr
