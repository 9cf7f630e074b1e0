/*
 * Answers for one key by asking the keyboard anew on each call, with no state kept between calls;
 * the value is 1 or 0.
 */
#include "input/ActionKeyboard.h"

#include "input/Input.h"
#include "input/Keyboard.h"

namespace vyr
{
    bool cActionKeyboard::IsTriggerd()
    {
        return mpInput->GetKeyboard()->KeyIsDown(mKey);
    }

    double cActionKeyboard::GetValue()
    {
        return IsTriggerd() ? 1.0 : 0.0;
    }

    tString cActionKeyboard::GetInputName()
    {
        return mpInput->GetKeyboard()->KeyToString(mKey);
    }
} // namespace vyr
