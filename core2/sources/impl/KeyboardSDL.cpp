/*
 * Turns SDL key events into a table of held keys and two queues, one of presses and one of
 * releases. Update reads the events that the input object holds in mlstEvents, so those have to be
 * gathered before it runs. The table lasts from one Update to the next, while the queues are
 * emptied at its start, so key presses not fetched by then are lost.
 */
#include "impl/KeyboardSDL.h"

#include <SDL.h>

#include "impl/LowLevelInputSDL.h"

namespace vyr
{
    cKeyboardSDL::cKeyboardSDL(cLowLevelInputSDL* apLowLevelInputSDL)
        : iKeyboard("SDL Portable Keyboard"), mpLowLevelInputSDL(apLowLevelInputSDL)
    {
        ClearKeyList();
        // SDL fills in the unicode field of key events only when this is on; Update passes that
        // field on.
        SDL_EnableUNICODE(1);
        // A held key repeats after 500 ms, then every 30 ms.
        SDL_EnableKeyRepeat(500, 30);
    }

    void cKeyboardSDL::Update()
    {
        mlstKeysPressed.clear();
        mlstKeysReleased.clear();
        for (const SDL_Event& sdlEvent : mpLowLevelInputSDL->mlstEvents)
        {
            if (sdlEvent.type != SDL_KEYDOWN && sdlEvent.type != SDL_KEYUP)
                continue;
            const SDL_keysym& sym = sdlEvent.key.keysym;
            eKey key = SDLToKey(sym.sym);
            // SDL's repeats arrive as more key-downs: the state stays true, the queue grows.
            if (sdlEvent.type == SDL_KEYDOWN)
            {
                mvKeyArray[key] = true;
                AddKeyToList(sym.mod, key, sym.unicode, mlstKeysPressed);
            }
            else
            {
                // A press and release in one Update leave the key up, yet show in both queues.
                mvKeyArray[key] = false;
                AddKeyToList(sym.mod, key, sym.unicode, mlstKeysReleased);
            }
        }
    }

    bool cKeyboardSDL::KeyIsDown(eKey aKey)
    {
        // As unsigned, a negative key becomes a huge number, so one comparison rejects both ends.
        if ((unsigned)aKey >= (unsigned)eKey_LastEnum)
            return false;
        return mvKeyArray[aKey];
    }

    cKeyPress cKeyboardSDL::GetKey()
    {
        // Asked with an empty queue: a caller error that must not read past the list.
        if (mlstKeysPressed.empty())
            return cKeyPress();
        cKeyPress key = mlstKeysPressed.front();
        mlstKeysPressed.pop_front();
        return key;
    }

    bool cKeyboardSDL::KeyIsPressed()
    {
        return !mlstKeysPressed.empty();
    }

    cKeyPress cKeyboardSDL::GetReleasedKey()
    {
        if (mlstKeysReleased.empty())
            return cKeyPress();
        cKeyPress key = mlstKeysReleased.front();
        mlstKeysReleased.pop_front();
        return key;
    }

    bool cKeyboardSDL::KeyIsReleased()
    {
        return !mlstKeysReleased.empty();
    }

    eKey cKeyboardSDL::SDLToKey(int alKey)
    {
        // Runs of SDL symbols that map, one by one, onto runs of keys.
        struct Run
        {
            int mlFirstSym;
            int mlLastSym;
            int mlFirstKey;
        };
        static const Run kRuns[] = {
            {SDLK_BACKSPACE, SDLK_BACKSPACE, eKey_BackSpace},
            {SDLK_TAB, SDLK_TAB, eKey_Tab},
            {SDLK_CLEAR, SDLK_CLEAR, eKey_Clear},
            {SDLK_RETURN, SDLK_RETURN, eKey_Return},
            {SDLK_PAUSE, SDLK_PAUSE, eKey_Pause},
            {SDLK_ESCAPE, SDLK_ESCAPE, eKey_Escape},
            {32, 36, eKey_Space},
            {38, 64, eKey_Ampersand},
            {91, 96, eKey_LeftBracket},
            {97, 122, eKey_A},
            {127, 127, eKey_Delete},
            {256, 296, eKey_KP_0},
            {300, 313, eKey_NumLock},
            {315, 321, eKey_Help},
        };
        for (const Run& run : kRuns)
        {
            // Relies on eKey having the same order as SDL inside a run: symbol 98 is in the run
            // from 97 and gives eKey_A + 1. Symbols in the gaps, such as 37, give eKey_None.
            if (alKey >= run.mlFirstSym && alKey <= run.mlLastSym)
                return (eKey)(run.mlFirstKey + (alKey - run.mlFirstSym));
        }
        return eKey_None;
    }

    int cKeyboardSDL::SDLToModifier(int alSDLMod)
    {
        // Left and right keys give the same flag, and several flags can be set at once. Other SDL
        // modifiers are dropped.
        int lMod = eKeyModifier_None;
        if (alSDLMod & (KMOD_LCTRL | KMOD_RCTRL))
            lMod |= eKeyModifier_Ctrl;
        if (alSDLMod & (KMOD_LSHIFT | KMOD_RSHIFT))
            lMod |= eKeyModifier_Shift;
        if (alSDLMod & (KMOD_LALT | KMOD_RALT))
            lMod |= eKeyModifier_Alt;
        return lMod;
    }

    void cKeyboardSDL::AddKeyToList(int alSDLMod, eKey aKey, int alUnicode,
                                    std::list<cKeyPress>& alstKeys)
    {
        // Only the low 16 bits of the character are kept.
        alstKeys.push_back(cKeyPress(aKey, alUnicode & 0xFFFF, SDLToModifier(alSDLMod)));
    }

    void cKeyboardSDL::ClearKeyList()
    {
        for (bool& bDown : mvKeyArray)
            bDown = false;
    }
} // namespace vyr
