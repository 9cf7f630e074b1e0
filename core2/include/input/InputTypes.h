#pragma once
// Keys, modifier bits, key presses and mouse buttons. The key values follow SDL 1.2's symbol
// order and are stored in key bindings, so they never change. The types are int-wide so that
// any stored int, bad ones included, converts safely and is then refused by the lookups.

namespace vyr
{
    enum eInputDeviceType
    {
        eInputDeviceType_Keyboard = 0,
        eInputDeviceType_Mouse = 1,
        eInputDeviceType_LastEnum
    };

    enum eMouseButton : int
    {
        eMouseButton_Left = 0,
        eMouseButton_Middle = 1,
        eMouseButton_Right = 2,
        eMouseButton_WheelUp = 3,
        eMouseButton_WheelDown = 4,
        eMouseButton_Button6 = 5,
        eMouseButton_Button7 = 6,
        eMouseButton_Button8 = 7,
        eMouseButton_Button9 = 8,
        eMouseButton_LastEnum = 9
    };

    enum eKeyModifier : int
    {
        eKeyModifier_None = 0,
        eKeyModifier_Ctrl = 1,
        eKeyModifier_Shift = 2,
        eKeyModifier_Alt = 4,
    };

    enum eKey : int
    {
        eKey_BackSpace,
        eKey_Tab,
        eKey_Clear,
        eKey_Return,
        eKey_Pause,
        eKey_Escape,
        eKey_Space,
        eKey_Exclaim,
        eKey_DblQoute,
        eKey_Hash,
        eKey_Dollar,
        eKey_Ampersand,
        eKey_Quote,
        eKey_LeftParent,
        eKey_RightParent,
        eKey_Asterisk,
        eKey_Plus,
        eKey_Comma,
        eKey_Minus,
        eKey_Period,
        eKey_Slash,
        eKey_0,
        eKey_1,
        eKey_2,
        eKey_3,
        eKey_4,
        eKey_5,
        eKey_6,
        eKey_7,
        eKey_8,
        eKey_9,
        eKey_Colon,
        eKey_SemiColon,
        eKey_Less,
        eKey_Equals,
        eKey_Greater,
        eKey_Question,
        eKey_At,
        eKey_LeftBracket,
        eKey_BackSlash,
        eKey_RightBracket,
        eKey_Caret,
        eKey_Underscore,
        eKey_BackQuote,
        eKey_A,
        eKey_B,
        eKey_C,
        eKey_D,
        eKey_E,
        eKey_F,
        eKey_G,
        eKey_H,
        eKey_I,
        eKey_J,
        eKey_K,
        eKey_L,
        eKey_M,
        eKey_N,
        eKey_O,
        eKey_P,
        eKey_Q,
        eKey_R,
        eKey_S,
        eKey_T,
        eKey_U,
        eKey_V,
        eKey_W,
        eKey_X,
        eKey_Y,
        eKey_Z,
        eKey_Delete,
        eKey_KP_0,
        eKey_KP_1,
        eKey_KP_2,
        eKey_KP_3,
        eKey_KP_4,
        eKey_KP_5,
        eKey_KP_6,
        eKey_KP_7,
        eKey_KP_8,
        eKey_KP_9,
        eKey_KP_Period,
        eKey_KP_Divide,
        eKey_KP_Multiply,
        eKey_KP_Minus,
        eKey_KP_Plus,
        eKey_KP_Enter,
        eKey_KP_Equals,
        eKey_Up,
        eKey_Down,
        eKey_Right,
        eKey_Left,
        eKey_Insert,
        eKey_Home,
        eKey_End,
        eKey_PageUp,
        eKey_PageDown,
        eKey_F1,
        eKey_F2,
        eKey_F3,
        eKey_F4,
        eKey_F5,
        eKey_F6,
        eKey_F7,
        eKey_F8,
        eKey_F9,
        eKey_F10,
        eKey_F11,
        eKey_F12,
        eKey_F13,
        eKey_F14,
        eKey_F15,
        eKey_NumLock,
        eKey_CapsLock,
        eKey_ScrollLock,
        eKey_RightShift,
        eKey_LeftShift,
        eKey_RightControl,
        eKey_LeftControl,
        eKey_RightAlt,
        eKey_LeftAlt,
        eKey_RightMeta,
        eKey_LeftMeta,
        eKey_LeftSuper,
        eKey_RightSuper,
        eKey_Mode,
        eKey_Help,
        eKey_Print,
        eKey_SysReq,
        eKey_Break,
        eKey_Menu,
        eKey_Power,
        eKey_Euro,
        // A real key: every key the back end cannot translate.
        eKey_None,
        eKey_LastEnum
    };

    // One key press or release as the keyboard queues it.
    class cKeyPress
    {
    public:
        cKeyPress() : mKey(eKey_None), mlUnicode(0), mlModifier(0) {}
        cKeyPress(eKey aKey, int alUnicode, int alModifier)
            : mKey(aKey), mlUnicode(alUnicode), mlModifier(alModifier)
        {
        }

        eKey mKey;
        // The character produced (at most 16 bits); 0 for none.
        int mlUnicode;
        // eKeyModifier bits held at the press.
        int mlModifier;
    };
} // namespace vyr
