/*
 * Stands in for real input devices: a test sets an entry in a device's array of down flags, and
 * the next query reads it straight back. The flags stay as set, since the update calls do nothing,
 * and the back end keeps a pointer to each device it makes so that the test can reach it.
 */
#pragma once
// A back end whose keyboard and mouse hold what the test sets, for the module and its actions.
#include "input/Keyboard.h"
#include "input/LowLevelInput.h"
#include "input/Mouse.h"

namespace vyrtest
{
    class FakeKeyboard : public vyr::iKeyboard
    {
    public:
        FakeKeyboard() : iKeyboard("Fake Keyboard") {}

        void Update() override {}
        bool KeyIsDown(vyr::eKey aKey) override
        {
            // The cast turns a negative key into a huge number, so this one comparison refuses
            // values on both sides of the array before it is indexed.
            return (unsigned)aKey < (unsigned)vyr::eKey_LastEnum && mvDown[aKey];
        }
        vyr::cKeyPress GetKey() override { return vyr::cKeyPress(); }
        bool KeyIsPressed() override { return false; }
        vyr::cKeyPress GetReleasedKey() override { return vyr::cKeyPress(); }
        bool KeyIsReleased() override { return false; }

        bool mvDown[vyr::eKey_LastEnum] = {};
    };

    class FakeMouse : public vyr::iMouse
    {
    public:
        FakeMouse() : iMouse("Fake Mouse") {}

        void Update() override {}
        bool ButtonIsDown(vyr::eMouseButton aButton) override
        {
            return (unsigned)aButton < (unsigned)vyr::eMouseButton_LastEnum && mvDown[aButton];
        }
        vyr::cVector2l GetAbsPosition() override { return vyr::cVector2l(0, 0); }
        vyr::cVector2l GetRelPosition() override { return vyr::cVector2l(0, 0); }

        bool mvDown[vyr::eMouseButton_LastEnum] = {};
    };

    // The module owns the devices; the pointers stay valid while it lives.
    class FakeLowLevelInput : public vyr::iLowLevelInput
    {
    public:
        void LockInput(bool abX) override { (void)abX; }
        void BeginInputUpdate() override {}
        void EndInputUpdate() override {}
        vyr::iMouse* CreateMouse() override { return mpMouse = new FakeMouse(); }
        vyr::iKeyboard* CreateKeyboard() override { return mpKeyboard = new FakeKeyboard(); }

        // Null until CreateKeyboard runs; a second call makes it point to the newer keyboard.
        FakeKeyboard* mpKeyboard = nullptr;
        FakeMouse* mpMouse = nullptr;
    };
} // namespace vyrtest
