#pragma once
// The input back end: gathers the window system's events once per logic step for the devices.

namespace vyr
{
    class iMouse;
    class iKeyboard;

    class iLowLevelInput
    {
    public:
        virtual ~iLowLevelInput() {}

        // True keeps the pointer and the keyboard inside the game window.
        virtual void LockInput(bool abX) = 0;
        // Collects the pending events; the devices read them in their Update.
        virtual void BeginInputUpdate() = 0;
        // Discards them.
        virtual void EndInputUpdate() = 0;

        // The caller owns the devices.
        virtual iMouse* CreateMouse() = 0;
        virtual iKeyboard* CreateKeyboard() = 0;

        // Whether the window system asked the program to end (window closed, SIGINT, SIGTERM)
        // since the start. The engine itself does not act on it; the game decides.
        virtual bool GetQuitRequested() { return false; }
    };
} // namespace vyr
