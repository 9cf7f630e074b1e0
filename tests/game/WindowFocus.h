#pragma once
// The game window losing and getting back the input focus, as the X server tells a window when
// the user moves to another one: a focus event sent to the window alone, so that the other
// windows on a shared test display keep theirs.

namespace vyrtest
{
    // The X window SDL reads its focus events from; 0 when there is none. Main thread.
    unsigned long GameFocusWindow();
    // Sends the event over a connection of its own, so any thread may call it, also while the
    // game sleeps waiting for the focus. False when it could not be sent.
    bool SendWindowFocus(unsigned long alWindow, bool abIn);
    // Whether SDL counts the window as having the input focus.
    bool WindowHasInputFocus();
} // namespace vyrtest
