/*
 * Pins the names and numeric values of keys, modifiers and mouse buttons in both directions, using
 * the fake keyboard and mouse. The expected lists are written out here, with the index as the
 * value, so an enumerator that is added, dropped or moved shows up as a mismatch. The two
 * directions fail differently: a text that names nothing gives the LastEnum count, while a value
 * outside the range gives the text "Unknown".
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeInput.h"

using namespace vyr;

namespace
{
    // Every key name in value order, written out from the ranges the bindings rely on.
    std::vector<std::string> ExpectedKeyNames()
    {
        // The position in this list is the key's value, so the order is part of the test. These 21
        // names take 0 to 20 and the digits after them 21 to 30.
        std::vector<std::string> v = {
            "BackSpace",   "Tab",      "Clear", "Return", "Pause",     "Escape", "Space",
            "Exclaim",     "DblQoute", "Hash",  "Dollar", "Ampersand", "Quote",  "LeftParent",
            "RightParent", "Asterisk", "Plus",  "Comma",  "Minus",     "Period", "Slash"};
        for (char c = '0'; c <= '9'; ++c)
            v.push_back(std::string(1, c));
        // Thirteen names at 31 to 43, which puts the letter A at 44.
        for (const char* s :
             {"Colon", "SemiColon", "Less", "Equals", "Greater", "Question", "At", "LeftBracket",
              "BackSlash", "RightBracket", "Caret", "Underscore", "BackQuote"})
            v.push_back(s);
        for (char c = 'A'; c <= 'Z'; ++c)
            v.push_back(std::string(1, c));
        v.push_back("Delete");
        for (int i = 0; i <= 9; ++i)
            v.push_back("KP_" + std::to_string(i));
        // Delete is 70 and the keypad digits are 71 to 80, so these sixteen take 81 to 96 and F1
        // starts at 97.
        for (const char* s : {"KP_Period", "KP_Divide", "KP_Multiply", "KP_Minus", "KP_Plus",
                              "KP_Enter", "KP_Equals", "Up", "Down", "Right", "Left", "Insert",
                              "Home", "End", "PageUp", "PageDown"})
            v.push_back(s);
        for (int i = 1; i <= 15; ++i)
            v.push_back("F" + std::to_string(i));
        // The last 22 names take 112 to 133. None is a named key with a value of its own, the last
        // one before the count.
        for (const char* s :
             {"NumLock",     "CapsLock", "ScrollLock", "RightShift", "LeftShift", "RightControl",
              "LeftControl", "RightAlt", "LeftAlt",    "RightMeta",  "LeftMeta",  "LeftSuper",
              "RightSuper",  "Mode",     "Help",       "Print",      "SysReq",    "Break",
              "Menu",        "Power",    "Euro",       "None"})
            v.push_back(s);
        return v;
    }
} // namespace

TEST(KeyNamesTest, EveryKeyNameRoundTripsAtItsFixedValue)
{
    vyrtest::FakeKeyboard keyboard;
    const std::vector<std::string> vNames = ExpectedKeyNames();
    // Stops the test here on a wrong length, because the loop below indexes vNames up to
    // eKey_LastEnum.
    ASSERT_EQ(vNames.size(), (size_t)eKey_LastEnum);
    for (int i = 0; i < eKey_LastEnum; ++i)
    {
        EXPECT_EQ(keyboard.KeyToString((eKey)i), vNames[i]) << "key " << i;
        EXPECT_EQ(keyboard.StringToKey(vNames[i]), (eKey)i) << vNames[i];
    }
    // Spot checks against the enumerators the code uses by name.
    EXPECT_EQ(keyboard.StringToKey("A"), eKey_A);
    EXPECT_EQ((int)eKey_A, 44);
    EXPECT_EQ((int)eKey_None, 133);
    EXPECT_EQ(keyboard.KeyToString(eKey_LeftSuper), "LeftSuper");
}

// Names match as a whole and exactly: case, spaces and spelling all count, and "KP_10" must not be
// taken for "KP_1".
TEST(KeyNamesTest, TextsThatNameNoKeyGiveTheCountAndValuesOutsideGiveUnknown)
{
    vyrtest::FakeKeyboard keyboard;
    for (const char* sText : {"space", " Space", "Space ", "", "Unknown", "DblQuote", "dblqoute",
                              "KP_10", "F16", "a", "Left Shift"})
        EXPECT_EQ(keyboard.StringToKey(sText), eKey_LastEnum) << "'" << sText << "'";

    // 134 is eKey_LastEnum itself, the first value past None at 133.
    for (int lValue : {-1, 134, 135, 1000, -1000})
        EXPECT_EQ(keyboard.KeyToString((eKey)lValue), "Unknown") << lValue;
}

// Zero gives an empty name, not "Unknown". A combination such as 3, CTRL with SHIFT, has no name,
// and neither has 8, the first bit past ALT.
TEST(KeyNamesTest, ModifierNamesCoverSingleBitsOnly)
{
    vyrtest::FakeKeyboard keyboard;
    const std::pair<int, const char*> vCases[] = {{0, ""},        {1, "CTRL"},    {2, "SHIFT"},
                                                  {4, "ALT"},     {3, "Unknown"}, {6, "Unknown"},
                                                  {7, "Unknown"}, {8, "Unknown"}, {-1, "Unknown"}};
    for (const auto& c : vCases)
        EXPECT_EQ(keyboard.ModifierKeyToString((eKeyModifier)c.first), c.second) << c.first;
}

// The mask is worked out from the keys held at the time of the call. Two Shift keys set the same
// bit once, so with Alt they give 2 + 4 = 6; Meta, Super, Mode and CapsLock add nothing.
TEST(KeyNamesTest, TheModifierMaskFollowsTheHeldModifierKeys)
{
    struct Case
    {
        std::vector<eKey> mvHeld;
        int mlMask;
    };
    const Case vCases[] = {
        {{}, 0},
        {{eKey_LeftShift}, eKeyModifier_Shift},
        {{eKey_RightControl}, eKeyModifier_Ctrl},
        {{eKey_RightAlt}, eKeyModifier_Alt},
        {{eKey_LeftShift, eKey_RightShift, eKey_LeftAlt}, 6},
        {{eKey_LeftControl, eKey_RightShift, eKey_RightAlt}, 7},
        {{eKey_LeftMeta, eKey_RightMeta, eKey_LeftSuper, eKey_Mode, eKey_CapsLock}, 0},
    };
    for (const Case& c : vCases)
    {
        // A new keyboard for each case, so that no key stays held from the one before.
        vyrtest::FakeKeyboard keyboard;
        for (eKey key : c.mvHeld)
            keyboard.mvDown[key] = true;
        EXPECT_EQ(keyboard.GetModifier(), c.mlMask) << "first key " << c.mvHeld.size();
    }
}

// The numbering in the names skips 5: WheelDown is value 4 and "Mouse6" follows at value 5, so
// "Mouse5" must be unknown. Nine names fill 0 to 8, which makes 9 the first value outside.
TEST(KeyNamesTest, MouseButtonNamesRoundTripAndUnknownNamesGiveTheCount)
{
    vyrtest::FakeMouse mouse;
    const char* const vNames[] = {"LeftMouse", "MiddleMouse", "RightMouse", "WheelUp", "WheelDown",
                                  "Mouse6",    "Mouse7",      "Mouse8",     "Mouse9"};
    for (int i = 0; i < eMouseButton_LastEnum; ++i)
    {
        EXPECT_EQ(mouse.ButtonToString((eMouseButton)i), vNames[i]);
        EXPECT_EQ(mouse.StringToButton(vNames[i]), (eMouseButton)i) << vNames[i];
    }
    EXPECT_EQ(mouse.StringToButton("WheelUp"), eMouseButton_WheelUp);
    for (const char* sText : {"Mouse10", "Mouse5", "leftmouse", "", "Unknown", "None"})
        EXPECT_EQ(mouse.StringToButton(sText), eMouseButton_LastEnum) << sText;
    for (int lValue : {9, -1, 100})
        EXPECT_EQ(mouse.ButtonToString((eMouseButton)lValue), "Unknown") << lValue;
}
