#pragma once
// The keyboard over SDL 1.2 key events.
#include <list>

#include "input/Keyboard.h"

namespace vyr
{
    class cLowLevelInputSDL;

    class cKeyboardSDL : public iKeyboard
    {
    public:
        // Turns on SDL's character translation and key repeat (500 ms, then every 30 ms).
        explicit cKeyboardSDL(cLowLevelInputSDL* apLowLevelInputSDL);

        // Rebuilds the queues from this step's events and follows the key states.
        void Update() override;

        bool KeyIsDown(eKey aKey) override;
        cKeyPress GetKey() override;
        bool KeyIsPressed() override;
        cKeyPress GetReleasedKey() override;
        bool KeyIsReleased() override;

        // An SDL 1.2 key symbol as a key; eKey_None for symbols without one.
        static eKey SDLToKey(int alKey);
        // The eKeyModifier bits of SDL's modifier bits (Control, Shift, Alt only).
        static int SDLToModifier(int alSDLMod);

        // Appends the press of the key with its character and the modifiers it was made with.
        void AddKeyToList(int alSDLMod, eKey aKey, int alUnicode, std::list<cKeyPress>& alstKeys);
        void ClearKeyList();

    private:
        bool mvKeyArray[eKey_LastEnum];
        std::list<cKeyPress> mlstKeysPressed;
        std::list<cKeyPress> mlstKeysReleased;
        cLowLevelInputSDL* mpLowLevelInputSDL;
    };
} // namespace vyr
