#pragma once
// The keyboard: which keys are held, and the presses and releases of the last update.
#include "input/InputDevice.h"

namespace vyr
{
    class iKeyboard : public iInputDevice
    {
    public:
        explicit iKeyboard(const tString& asName) : iInputDevice(asName, eInputDeviceType_Keyboard)
        {
        }
        ~iKeyboard() override {}

        // Whether the key was held after the last Update.
        virtual bool KeyIsDown(eKey aKey) = 0;
        // Removes and returns the oldest queued press; only while KeyIsPressed is true.
        virtual cKeyPress GetKey() = 0;
        virtual bool KeyIsPressed() = 0;
        // The eKeyModifier bits of the modifier keys held now.
        virtual int GetModifier();
        // The same as GetKey and KeyIsPressed for releases.
        virtual cKeyPress GetReleasedKey() = 0;
        virtual bool KeyIsReleased() = 0;

        // The key's stored name (key bindings keep these); "Unknown" outside the 134 keys.
        virtual tString KeyToString(eKey aKey);
        // One modifier bit's name; the empty text for none, "Unknown" for combinations.
        virtual tString ModifierKeyToString(eKeyModifier aModifier);
        // Exact, case-sensitive; eKey_LastEnum for a text that names no key.
        virtual eKey StringToKey(const tString& asKey);
    };
} // namespace vyr
