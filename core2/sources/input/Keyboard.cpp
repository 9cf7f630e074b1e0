/*
 * Turns key state into a modifier mask and converts keys to and from the text used in key
 * bindings. Both directions go through one name table indexed by eKey, so a name written by
 * KeyToString is found again by StringToKey. The table and the enum must therefore keep the same
 * order and length. Values or texts outside the table give "Unknown" or eKey_LastEnum and no
 * error.
 */
#include "input/Keyboard.h"

namespace vyr
{
    namespace
    {
        // In eKey order; the game's key bindings store these exact texts.
        const char* const kvKeyNames[eKey_LastEnum] = {
            "BackSpace",
            "Tab",
            "Clear",
            "Return",
            "Pause",
            "Escape",
            "Space",
            "Exclaim",
            "DblQoute",
            "Hash",
            "Dollar",
            "Ampersand",
            "Quote",
            "LeftParent",
            "RightParent",
            "Asterisk",
            "Plus",
            "Comma",
            "Minus",
            "Period",
            "Slash",
            "0",
            "1",
            "2",
            "3",
            "4",
            "5",
            "6",
            "7",
            "8",
            "9",
            "Colon",
            "SemiColon",
            "Less",
            "Equals",
            "Greater",
            "Question",
            "At",
            "LeftBracket",
            "BackSlash",
            "RightBracket",
            "Caret",
            "Underscore",
            "BackQuote",
            "A",
            "B",
            "C",
            "D",
            "E",
            "F",
            "G",
            "H",
            "I",
            "J",
            "K",
            "L",
            "M",
            "N",
            "O",
            "P",
            "Q",
            "R",
            "S",
            "T",
            "U",
            "V",
            "W",
            "X",
            "Y",
            "Z",
            "Delete",
            "KP_0",
            "KP_1",
            "KP_2",
            "KP_3",
            "KP_4",
            "KP_5",
            "KP_6",
            "KP_7",
            "KP_8",
            "KP_9",
            "KP_Period",
            "KP_Divide",
            "KP_Multiply",
            "KP_Minus",
            "KP_Plus",
            "KP_Enter",
            "KP_Equals",
            "Up",
            "Down",
            "Right",
            "Left",
            "Insert",
            "Home",
            "End",
            "PageUp",
            "PageDown",
            "F1",
            "F2",
            "F3",
            "F4",
            "F5",
            "F6",
            "F7",
            "F8",
            "F9",
            "F10",
            "F11",
            "F12",
            "F13",
            "F14",
            "F15",
            "NumLock",
            "CapsLock",
            "ScrollLock",
            "RightShift",
            "LeftShift",
            "RightControl",
            "LeftControl",
            "RightAlt",
            "LeftAlt",
            "RightMeta",
            "LeftMeta",
            "LeftSuper",
            "RightSuper",
            "Mode",
            "Help",
            "Print",
            "SysReq",
            "Break",
            "Menu",
            "Power",
            "Euro",
            "None",
        };
    } // namespace

    // Builds the mask afresh from the current key state on each call. The left and right key of a
    // pair set the same flag, so holding both looks like holding one. Ctrl and Shift held together
    // give eKeyModifier_Ctrl | eKeyModifier_Shift; the Meta and Super keys add nothing.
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

    // eKey_LastEnum itself also gives "Unknown", so the failure result of StringToKey can be
    // passed in without reading past the table.
    tString iKeyboard::KeyToString(eKey aKey)
    {
        // Unsigned, so that negative values fall outside the table too.
        if ((unsigned)aKey >= (unsigned)eKey_LastEnum)
            return "Unknown";
        return kvKeyNames[aKey];
    }

    // Takes one flag, not a mask put together by GetModifier: the switch compares the whole value,
    // and a value equal to none of the four cases ends at "Unknown". To print a combination, test
    // its flags one at a time and convert each.
    tString iKeyboard::ModifierKeyToString(eKeyModifier aModifier)
    {
        switch (aModifier)
        {
        case eKeyModifier_None:
            return "";
        case eKeyModifier_Ctrl:
            return "CTRL";
        case eKeyModifier_Shift:
            return "SHIFT";
        case eKeyModifier_Alt:
            return "ALT";
        }
        return "Unknown";
    }

    // A linear search for an exact match, so case counts: "Space" is found and "space" is not. The
    // first match wins, which means a text repeated in the table would always resolve to its
    // earlier key.
    eKey iKeyboard::StringToKey(const tString& asKey)
    {
        for (int i = 0; i < eKey_LastEnum; ++i)
        {
            if (asKey == kvKeyNames[i])
                return (eKey)i;
        }
        // One past the last valid key, so callers must test for it before using the result as an
        // index. The text "Unknown" ends up here too.
        return eKey_LastEnum;
    }
} // namespace vyr
