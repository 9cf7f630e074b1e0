#include "input/Keyboard.h"

namespace vyr
{
    int iKeyboard::GetModifier()
    {
        int lMod = eKeyModifier_None;
        if (KeyIsDown(eKey_RightControl) || KeyIsDown(eKey_LeftControl))
            lMod |= eKeyModifier_Ctrl;
        if (KeyIsDown(eKey_RightShift) || KeyIsDown(eKey_LeftShift))
            lMod |= eKeyModifier_Shift;
        if (KeyIsDown(eKey_RightAlt) || KeyIsDown(eKey_LeftAlt))
            lMod |= eKeyModifier_Alt;
        return lMod;
    }
} // namespace vyr
