/*
 * Checks how SDL events become key states, key queues and mouse button states. Two helpers build
 * the events, each test places them in the low-level input's mlstEvents, and an Update of the
 * keyboard, the mouse or the whole input reads them before the states are queried. A batch is
 * replaced or cleared after the step that reads it, so that no event is fed twice. The conversion
 * tables need no events and are tested directly through the static translators.
 */
#include "impl/KeyboardSDL.h"
#include "impl/LowLevelInputSDL.h"
#include "impl/MouseSDL.h"
#include "input/Action.h"
#include "input/Input.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"

using namespace vyr;

namespace
{
    // Zeroing the event first leaves every field not set here at 0. The symbol and modifiers come
    // in as int, so that ORed KMOD_ bits need no cast at the call, and are cast here to the enum
    // types SDL declares. An alUnicode of 0 means the key carries no character.
    SDL_Event KeyEvent(Uint8 alType, int alSym, int alMod = 0, Uint16 alUnicode = 0)
    {
        SDL_Event event = {};
        event.type = alType;
        event.key.keysym.sym = (SDLKey)alSym;
        event.key.keysym.mod = (SDLMod)alMod;
        event.key.keysym.unicode = alUnicode;
        return event;
    }

    // Only the type and the button are filled in, so the event's position stays at 0, 0; a test
    // that needs a position adds a motion event.
    SDL_Event ButtonEvent(Uint8 alType, Uint8 alButton)
    {
        SDL_Event event = {};
        event.type = alType;
        event.button.button = alButton;
        return event;
    }
} // namespace

// The table samples the ends of the runs and the values just outside them. SDL names letter keys
// by their lower-case code, so 97 gives eKey_A while 65, the code of a capital A, gives none. 296
// is the last function key and 297 already falls in a gap.
TEST(KeyboardSDLTest, SymbolsTranslateRunByRunAndTheGapsGiveNone)
{
    struct Case
    {
        int mlSym;
        eKey mKey;
    };
    const Case vCases[] = {
        {8, eKey_BackSpace}, {9, eKey_Tab},          {12, eKey_Clear},     {13, eKey_Return},
        {19, eKey_Pause},    {27, eKey_Escape},      {32, eKey_Space},     {36, eKey_Dollar},
        {37, eKey_None},     {38, eKey_Ampersand},   {48, eKey_0},         {64, eKey_At},
        {65, eKey_None},     {91, eKey_LeftBracket}, {92, eKey_BackSlash}, {96, eKey_BackQuote},
        {97, eKey_A},        {122, eKey_Z},          {127, eKey_Delete},   {160, eKey_None},
        {256, eKey_KP_0},    {271, eKey_KP_Enter},   {282, eKey_F1},       {296, eKey_F15},
        {297, eKey_None},    {300, eKey_NumLock},    {313, eKey_Mode},     {314, eKey_None},
        {315, eKey_Help},    {321, eKey_Euro},       {322, eKey_None},     {0, eKey_None},
    };
    for (const Case& c : vCases)
        EXPECT_EQ(cKeyboardSDL::SDLToKey(c.mlSym), c.mKey) << "SDL symbol " << c.mlSym;
}

// Left and right keys fold into one bit, and combined keys add up: Ctrl 1, Shift 2 and Alt 4 give
// 7. Meta, Num, Caps and Mode have no bit of their own, so together they give 0, and beside Alt
// they leave just the Alt bit.
TEST(KeyboardSDLTest, EitherSideOfAModifierKeyGivesItsBit)
{
    struct Case
    {
        int mlSDLMod;
        int mlMask;
    };
    const Case vCases[] = {
        {KMOD_NONE, eKeyModifier_None},
        {KMOD_LCTRL, eKeyModifier_Ctrl},
        {KMOD_RCTRL, eKeyModifier_Ctrl},
        {KMOD_LSHIFT, eKeyModifier_Shift},
        {KMOD_RSHIFT, eKeyModifier_Shift},
        {KMOD_LALT, eKeyModifier_Alt},
        {KMOD_RALT, eKeyModifier_Alt},
        {KMOD_LCTRL | KMOD_RSHIFT, eKeyModifier_Ctrl | eKeyModifier_Shift},
        {KMOD_RCTRL | KMOD_LSHIFT | KMOD_RALT, 7},
        {KMOD_LMETA | KMOD_RMETA | KMOD_NUM | KMOD_CAPS | KMOD_MODE, 0},
        {KMOD_RMETA | KMOD_LALT, eKeyModifier_Alt},
    };
    for (const Case& c : vCases)
        EXPECT_EQ(cKeyboardSDL::SDLToModifier(c.mlSDLMod), c.mlMask) << "SDL bits " << c.mlSDLMod;
}

TEST(KeyboardSDLTest, AStepsEventsBecomeKeyStatesAndQueues)
{
    // Destruction runs in reverse order: the input goes before the low-level object it points to,
    // and the log capture goes last.
    vyrtest::LogCapture log;
    cLowLevelInputSDL lowLevel;
    cInput input(&lowLevel);
    iKeyboard* pKeyboard = input.GetKeyboard();

    // The Shift bit and the character belong to the first event alone. The mouse press at the end
    // checks that a keyboard step copes with an event that is not a key.
    lowLevel.mlstEvents = {KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT, 'A'),
                           KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), KeyEvent(SDL_KEYDOWN, SDLK_b),
                           KeyEvent(SDL_KEYUP, SDLK_b),
                           ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)};
    pKeyboard->Update();
    EXPECT_TRUE(pKeyboard->KeyIsDown(eKey_A));
    EXPECT_TRUE(pKeyboard->KeyIsDown(eKey_Escape));
    EXPECT_FALSE(pKeyboard->KeyIsDown(eKey_B)) << "pressed and released in the same step";
    // eKey_LastEnum is the number of keys, not a key, so the query has to answer false instead of
    // reading a state for it.
    EXPECT_FALSE(pKeyboard->KeyIsDown(eKey_LastEnum));

    std::vector<eKey> vPressed;
    // The count value marks that no press has been stored yet, so the loop below keeps the first
    // press whole and just the keys of the later ones.
    cKeyPress first;
    first.mKey = eKey_LastEnum;
    // Each GetKey takes one press off the queue, which is what ends this loop.
    while (pKeyboard->KeyIsPressed())
    {
        cKeyPress press = pKeyboard->GetKey();
        if (first.mKey == eKey_LastEnum)
            first = press;
        vPressed.push_back(press.mKey);
    }
    // The queue keeps the order of the events and still holds B, although its state is already up
    // again.
    EXPECT_EQ(vPressed, (std::vector<eKey>{eKey_A, eKey_Escape, eKey_B}));
    EXPECT_EQ(first.mlUnicode, 'A');
    EXPECT_EQ(first.mlModifier, eKeyModifier_Shift);
    // Asserted before the key is taken, since an empty queue would hand out a blank press and hide
    // the real failure.
    ASSERT_TRUE(pKeyboard->KeyIsReleased());
    EXPECT_EQ(pKeyboard->GetReleasedKey().mKey, eKey_B);
    EXPECT_FALSE(pKeyboard->KeyIsReleased());

    // The next step's queues hold only its own events; held keys stay held.
    lowLevel.mlstEvents = {KeyEvent(SDL_KEYUP, SDLK_a)};
    pKeyboard->Update();
    EXPECT_FALSE(pKeyboard->KeyIsDown(eKey_A));
    EXPECT_TRUE(pKeyboard->KeyIsDown(eKey_Escape));
    EXPECT_FALSE(pKeyboard->KeyIsPressed());
    EXPECT_EQ(pKeyboard->GetKey().mKey, eKey_None) << "an empty queue gives a blank press";
}

// SDL reports a wheel notch as a button press and release together. The wheel button must still
// read as down for that step and drop in the next, while an ordinary button stays down until its
// release arrives.
TEST(MouseSDLTest, ButtonsFollowTheEventsAndAWheelStepLastsOneStep)
{
    vyrtest::LogCapture log;
    cLowLevelInputSDL lowLevel;
    cInput input(&lowLevel);
    iMouse* pMouse = input.GetMouse();

    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 120;
    motion.motion.y = 45;
    lowLevel.mlstEvents = {motion, ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
                           ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP),
                           ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP),
                           ButtonEvent(SDL_MOUSEBUTTONDOWN, 7)};
    pMouse->Update();
    EXPECT_EQ(pMouse->GetAbsPosition(), cVector2l(120, 45));
    EXPECT_TRUE(pMouse->ButtonIsDown(eMouseButton_Right));
    EXPECT_TRUE(pMouse->ButtonIsDown(eMouseButton_WheelUp));
    EXPECT_FALSE(pMouse->ButtonIsDown(eMouseButton_Button7)) << "SDL buttons above 5 are ignored";
    EXPECT_FALSE(pMouse->ButtonIsDown(eMouseButton_LastEnum));

    // With no new events the right button stays held, because no release came, and the relative
    // movement falls back to 0.
    lowLevel.mlstEvents.clear();
    pMouse->Update();
    EXPECT_FALSE(pMouse->ButtonIsDown(eMouseButton_WheelUp));
    EXPECT_TRUE(pMouse->ButtonIsDown(eMouseButton_Right));
    EXPECT_EQ(pMouse->GetRelPosition(), cVector2l(0, 0));
}

// A button changes once a step: what SDL sends in one batch is spread over the steps after
// it, so a click quicker than a frame is still seen held for a step and let go in the next.
TEST(MouseSDLTest, AClickWithinOneBatchIsHeldForAStepThenLetGo)
{
    struct Case
    {
        const char* msWhat;
        bool mbHeldBefore;
        std::vector<Uint8> mvBatch;
        std::vector<bool> mvSteps; // the left button at this step and the ones after
    };
    // In the double click the four events take steps 0 to 3 and the fifth step shows the button
    // staying up. A second press while the button is down changes nothing, so both steps read
    // true.
    const Case vCases[] = {
        {"a click", false, {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}, {true, false, false}},
        {"a double click",
         false,
         {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP},
         {true, false, true, false, false}},
        {"held, let go and pressed again",
         true,
         {SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN},
         {false, true, true}},
        {"a press repeated", false, {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN}, {true, true}},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        vyrtest::LogCapture log;
        cLowLevelInputSDL lowLevel;
        cInput input(&lowLevel);
        iMouse* pMouse = input.GetMouse();
        // The earlier press gets a step of its own; placed in the batch it would count as its
        // first change and move all the expected steps by one.
        if (c.mbHeldBefore)
        {
            lowLevel.mlstEvents = {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)};
            pMouse->Update();
            ASSERT_TRUE(pMouse->ButtonIsDown(eMouseButton_Left));
        }
        lowLevel.mlstEvents.clear();
        for (Uint8 lType : c.mvBatch)
            lowLevel.mlstEvents.push_back(ButtonEvent(lType, SDL_BUTTON_LEFT));
        for (size_t i = 0; i < c.mvSteps.size(); ++i)
        {
            pMouse->Update();
            // The batch is delivered at step 0 alone, so later steps show what the mouse itself
            // has kept back.
            lowLevel.mlstEvents.clear();
            EXPECT_EQ(pMouse->ButtonIsDown(eMouseButton_Left), c.mvSteps[i]) << "step " << i;
        }
    }
}

// Through the action the game polls: the click reaches it as one press and one release.
TEST(MouseSDLTest, AQuickClickTriggersAMouseActionOnce)
{
    vyrtest::LogCapture log;
    cLowLevelInputSDL lowLevel;
    cInput input(&lowLevel);
    cAction* pAction = input.CreateAction("Click", 0);
    pAction->AddMouseButton(eMouseButton_Left);
    lowLevel.mlstEvents = {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
                           ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)};
    int lPressed = 0, lReleased = 0;
    // One step takes the press and one the release; the two left over would expose a repeated
    // trigger.
    for (int i = 0; i < 4; ++i)
    {
        input.Update(0.02f);
        lowLevel.mlstEvents.clear();
        lPressed += input.BecameTriggerd(0) ? 1 : 0;
        lReleased += input.WasTriggerd(0) ? 1 : 0;
    }
    EXPECT_EQ(lPressed, 1);
    EXPECT_EQ(lReleased, 1);
}
