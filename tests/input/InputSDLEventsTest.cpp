/*
 * Checks the path from SDL events to keyboard, mouse and action state. Some tests push events into
 * SDL's real queue under the dummy video driver; the others replace SDL with a fake source that
 * serves events and mouse motion from memory. An update collects the waiting events, applies them
 * to the devices and then refreshes the actions. A key therefore leaves two traces: queued presses
 * and releases, which keep every event, and a held state, which keeps only the last. The symbol
 * table and the grabbing of input are tested apart from that path.
 */
#include <cstdlib>
#include <deque>
#include <vector>

#include <SDL.h>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "impl/KeyboardSDL.h"
#include "impl/LowLevelInputSDL.h"
#include "impl/LowLevelInputSDLSource.h"
#include "input/Action.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"

using namespace vyr;

namespace
{
    constexpr float kStep = 1.0f / 60.0f;

    // The symbol and modifier are plain ints because combined flags such as KMOD_LMETA | KMOD_NUM
    // have type int in C++; the casts turn them back into SDL's enums. The event is zeroed first,
    // so fields that are not set here hold no garbage. The pressed state follows from the event
    // type, which keeps the two consistent.
    SDL_Event KeyEvent(Uint8 alType, int alSym, int alMod = 0, Uint16 alUnicode = 0)
    {
        SDL_Event event = {};
        event.type = alType;
        event.key.type = alType;
        event.key.state = alType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = (SDLKey)alSym;
        event.key.keysym.mod = (SDLMod)alMod;
        event.key.keysym.unicode = alUnicode;
        return event;
    }

    // The state and position fields stay zero even for a button-down, so the event type is what
    // tells a press from a release.
    SDL_Event ButtonEvent(Uint8 alType, Uint8 alButton)
    {
        SDL_Event event = {};
        event.type = alType;
        event.button.type = alType;
        event.button.button = alButton;
        return event;
    }

    // GetKey takes a press off the queue, which is what ends the loop. A second call within the
    // same update finds nothing. Releases sit in a queue of their own and are not touched.
    std::vector<cKeyPress> DrainPresses(iKeyboard* apKeyboard)
    {
        std::vector<cKeyPress> v;
        while (apKeyboard->KeyIsPressed())
            v.push_back(apKeyboard->GetKey());
        return v;
    }

    // Feeds the back end from the test instead of SDL.
    class FakeSource : public iLowLevelInputSDLSource
    {
    public:
        // Follows the contract of SDL_PollEvent: one event per call, oldest first, and false once
        // nothing is left. The caller's event is not written in that case.
        bool PollEvent(SDL_Event* apEvent) override
        {
            if (mqEvents.empty())
                return false;
            *apEvent = mqEvents.front();
            mqEvents.pop_front();
            return true;
        }
        void PumpEvents() override { ++mlPumps; }
        // Reading clears the motion, as SDL_GetRelativeMouseState does by reporting movement since
        // the last call. The count lets a test see how often it was read.
        cVector2l GetRelativeMouseState() override
        {
            ++mlRelativeReads;
            cVector2l vMotion = mvMotion;
            mvMotion = cVector2l(0, 0);
            return vMotion;
        }
        // Keeps the calls in order, so a test can tell a lock followed by an unlock from no call
        // at all.
        void GrabInput(bool abGrab) override { mvGrabs.push_back(abGrab); }

        std::deque<SDL_Event> mqEvents;
        cVector2l mvMotion = cVector2l(0, 0);
        int mlPumps = 0;
        int mlRelativeReads = 0;
        std::vector<bool> mvGrabs;
    };

    // The declaration order is needed: the back end gets the address of mSource, and the input
    // object that of mLowLevel. Destruction runs the other way, so neither pointer is left
    // dangling. The false argument turns grabbing off.
    class InputSDLSeamTest : public ::testing::Test
    {
    protected:
        InputSDLSeamTest() : mLowLevel(false, &mSource), mInput(&mLowLevel) {}

        vyrtest::LogCapture mLog;
        FakeSource mSource;
        cLowLevelInputSDL mLowLevel;
        cInput mInput;
    };

    // SDL's own event queue without a display.
    class InputSDLDummyVideoTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Must be set before the video subsystem starts, because SDL picks its driver then.
            // SDL 1.2 needs video running for its event queue to work.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        }
        void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

        // Takes the event by value so that a temporary can be passed, since SDL wants an address
        // and copies the event. A failed assertion in here leaves only this helper, not the
        // calling test.
        void Push(SDL_Event aEvent) { ASSERT_EQ(SDL_PushEvent(&aEvent), 0) << SDL_GetError(); }

        vyrtest::LogCapture mLog;
    };
} // namespace

TEST_F(InputSDLDummyVideoTest, AKeyThroughSDLsQueueReachesTheActionAndThePressQueue)
{
    cLowLevelInputSDL lowLevel;
    cInput input(&lowLevel);
    iKeyboard* pKeyboard = input.GetKeyboard();
    cAction* pJump = input.CreateAction("Jump", 1);
    pJump->AddKey(eKey_A);
    cAction* pCrouch = input.CreateAction("Crouch", 2);
    pCrouch->AddKey(eKey_C);
    // The keyboard asked SDL for characters and for key repeat after 500 ms, every 30 ms.
    EXPECT_EQ(SDL_EnableUNICODE(-1), 1);
    int lDelay = 0;
    int lInterval = 0;
    SDL_GetKeyRepeat(&lDelay, &lInterval);
    EXPECT_EQ(lDelay, 500);
    EXPECT_EQ(lInterval, 30);

    // Shift goes in first, as it would on a real keyboard. It counts as a key press of its own,
    // which is why two presses come out below.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT, 'A'));
    input.Update(kStep);
    EXPECT_TRUE(input.IsTriggerd("Jump"));
    EXPECT_TRUE(input.BecameTriggerd("Jump"));
    EXPECT_FALSE(input.BecameTriggerd("Jump"));
    EXPECT_FALSE(input.WasTriggerd("Jump"));
    EXPECT_EQ(pKeyboard->GetModifier(), eKeyModifier_Shift);
    std::vector<cKeyPress> vPresses = DrainPresses(pKeyboard);
    ASSERT_EQ(vPresses.size(), 2u);
    EXPECT_EQ(vPresses[0].mKey, eKey_LeftShift);
    EXPECT_EQ(vPresses[1].mKey, eKey_A);
    EXPECT_EQ(vPresses[1].mlUnicode, 'A');
    EXPECT_EQ(vPresses[1].mlModifier, eKeyModifier_Shift);

    Push(KeyEvent(SDL_KEYUP, SDLK_a, KMOD_LSHIFT, 'A'));
    input.Update(kStep);
    EXPECT_FALSE(input.IsTriggerd("Jump"));
    EXPECT_FALSE(input.BecameTriggerd("Jump"));
    EXPECT_TRUE(input.WasTriggerd("Jump"));
    EXPECT_FALSE(input.WasTriggerd("Jump"));
    // The key-up adds nothing to the queue of presses and goes only into the queue of releases.
    EXPECT_FALSE(pKeyboard->KeyIsPressed());
    ASSERT_TRUE(pKeyboard->KeyIsReleased());
    EXPECT_EQ(pKeyboard->GetReleasedKey().mKey, eKey_A);

    // Pressed and released between two updates: typed, but never held for an action.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_c, 0, 'c'));
    // Both events are handled in one update. The press queue keeps the down event, but the held
    // state ends as up before the action looks at it. The action sees neither a press nor, one
    // update later, a release.
    Push(KeyEvent(SDL_KEYUP, SDLK_c, 0, 'c'));
    input.Update(kStep);
    vPresses = DrainPresses(pKeyboard);
    ASSERT_EQ(vPresses.size(), 1u);
    EXPECT_EQ(vPresses[0].mKey, eKey_C);
    EXPECT_EQ(vPresses[0].mlUnicode, 'c');
    EXPECT_FALSE(input.IsTriggerd("Crouch"));
    EXPECT_FALSE(input.BecameTriggerd("Crouch"));
    input.Update(kStep);
    EXPECT_FALSE(input.WasTriggerd("Crouch"));
}

TEST_F(InputSDLDummyVideoTest, EveryEventIsTakenFromSDLInOrderAndAQuitIsRemembered)
{
    cLowLevelInputSDL lowLevel;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    // The quit is placed in the middle to show that it does not stop the reading: the button event
    // behind it must still arrive, and the quit itself stays in the list.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_x));
    Push(quit);
    Push(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_FALSE(lowLevel.GetQuitRequested());
    lowLevel.BeginInputUpdate();
    std::vector<int> vTypes;
    for (const SDL_Event& event : lowLevel.mlstEvents)
        vTypes.push_back(event.type);
    EXPECT_EQ(vTypes, (std::vector<int>{SDL_KEYDOWN, SDL_QUIT, SDL_MOUSEBUTTONDOWN}));
    EXPECT_TRUE(lowLevel.GetQuitRequested());
    // Ends the update and drops the collected events. They live only between BeginInputUpdate and
    // this call.
    lowLevel.EndInputUpdate();
    EXPECT_TRUE(lowLevel.mlstEvents.empty());
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0) << "SDL's queue was emptied";
}

TEST(KeyboardSDLSymbolsTest, EverySymbolTranslatesByItsRowAndAllOthersGiveNone)
{
    struct Row
    {
        int mlFirstSym;
        int mlLastSym;
        eKey mFirstKey;
    };
    // Within a row, symbols and keys count up together. Symbol 99 lies in the row from 97 and
    // gives eKey_A + 2, which is eKey_C. The gaps count too: 37 and 314 are in no row and must
    // give eKey_None.
    const Row vRows[] = {
        {8, 8, eKey_BackSpace},   {9, 9, eKey_Tab},         {12, 12, eKey_Clear},
        {13, 13, eKey_Return},    {19, 19, eKey_Pause},     {27, 27, eKey_Escape},
        {32, 36, eKey_Space},     {38, 64, eKey_Ampersand}, {91, 96, eKey_LeftBracket},
        {97, 122, eKey_A},        {127, 127, eKey_Delete},  {256, 296, eKey_KP_0},
        {300, 313, eKey_NumLock}, {315, 321, eKey_Help},
    };
    int lTranslated = 0;
    // Runs a little past both ends of SDL's range, so values that are no SDL symbol at all are
    // covered as well.
    for (int lSym = -5; lSym <= SDLK_LAST + 5; ++lSym)
    {
        eKey expected = eKey_None;
        for (const Row& row : vRows)
        {
            // The rows do not overlap, so at most one matches and the loop needs no early exit.
            if (lSym >= row.mlFirstSym && lSym <= row.mlLastSym)
                expected = (eKey)(row.mFirstKey + (lSym - row.mlFirstSym));
        }
        // The rows add up to 133 symbols. As eKey_None comes after all the real keys, its number
        // equals how many there are, and the check below compares the two.
        if (expected != eKey_None)
            ++lTranslated;
        EXPECT_EQ(cKeyboardSDL::SDLToKey(lSym), expected) << "SDL symbol " << lSym;
    }
    // The rows reach every key but eKey_None, each once.
    EXPECT_EQ(lTranslated, (int)eKey_None);
    // The rows end where they should: the last of each run names the key the table says.
    EXPECT_EQ(cKeyboardSDL::SDLToKey(SDLK_DOLLAR), eKey_Dollar);
    EXPECT_EQ(cKeyboardSDL::SDLToKey(SDLK_AT), eKey_At);
    EXPECT_EQ(cKeyboardSDL::SDLToKey(SDLK_BACKQUOTE), eKey_BackQuote);
    EXPECT_EQ(cKeyboardSDL::SDLToKey(SDLK_BACKSLASH), eKey_BackSlash);
    EXPECT_EQ(cKeyboardSDL::SDLToKey(SDLK_F15), eKey_F15);
    EXPECT_EQ(cKeyboardSDL::SDLToKey(SDLK_MODE), eKey_Mode);
    EXPECT_EQ(cKeyboardSDL::SDLToKey(SDLK_EURO), eKey_Euro);
    EXPECT_EQ(cKeyboardSDL::SDLToKey(SDLK_LSUPER), eKey_LeftSuper);
    EXPECT_EQ(cKeyboardSDL::SDLToKey(SDLK_RSHIFT), eKey_RightShift);
}

TEST_F(InputSDLSeamTest, RepeatedKeyDownsQueueEveryPressWhileTheKeyStaysHeld)
{
    iKeyboard* pKeyboard = mInput.GetKeyboard();
    cAction* pType = mInput.CreateAction("Type", 1);
    pType->AddKey(eKey_Q);

    // Three key-downs with no key-up between them, as key repeat produces them. The last brings
    // another character and modifier, 0x40 with the right Alt key, yet it is still the Q key.
    mSource.mqEvents = {KeyEvent(SDL_KEYDOWN, SDLK_q, 0, 'q'),
                        KeyEvent(SDL_KEYDOWN, SDLK_q, 0, 'q'),
                        KeyEvent(SDL_KEYDOWN, SDLK_q, KMOD_RALT, 0x40)};
    mInput.Update(kStep);
    std::vector<cKeyPress> vPresses = DrainPresses(pKeyboard);
    ASSERT_EQ(vPresses.size(), 3u);
    for (const cKeyPress& press : vPresses)
        EXPECT_EQ(press.mKey, eKey_Q);
    EXPECT_EQ(vPresses[0].mlUnicode, 'q');
    EXPECT_EQ(vPresses[2].mlUnicode, 0x40);
    EXPECT_EQ(vPresses[2].mlModifier, eKeyModifier_Alt);
    EXPECT_TRUE(mInput.BecameTriggerd("Type"));

    // A repeat in a later update is typed again, but the key was already held, so the action sees
    // no new edge.
    mSource.mqEvents = {KeyEvent(SDL_KEYDOWN, SDLK_q, 0, 'q')};
    mInput.Update(kStep);
    EXPECT_EQ(DrainPresses(pKeyboard).size(), 1u);
    EXPECT_FALSE(mInput.BecameTriggerd("Type")) << "a repeat is not a new press for actions";

    // No events are waiting now. The update empties the press queue all the same, while the held
    // state survives until a key-up arrives.
    mInput.Update(kStep);
    EXPECT_FALSE(pKeyboard->KeyIsPressed()) << "the queue holds the last step only";
    EXPECT_TRUE(pKeyboard->KeyIsDown(eKey_Q));
}

TEST_F(InputSDLSeamTest, AnUntranslatedKeyIsHeldAsNoneAndStillTypesItsCharacter)
{
    iKeyboard* pKeyboard = mInput.GetKeyboard();
    // SDLK_COMPOSE has no row in the symbol table, so it lands on eKey_None. The character 0xE9 is
    // passed on regardless, so text entry does not depend on the key being known.
    mSource.mqEvents = {KeyEvent(SDL_KEYDOWN, SDLK_COMPOSE, KMOD_LMETA | KMOD_NUM, 0xE9)};
    mInput.Update(kStep);
    EXPECT_TRUE(pKeyboard->KeyIsDown(eKey_None));
    std::vector<cKeyPress> vPresses = DrainPresses(pKeyboard);
    ASSERT_EQ(vPresses.size(), 1u);
    EXPECT_EQ(vPresses[0].mKey, eKey_None);
    EXPECT_EQ(vPresses[0].mlUnicode, 0xE9);
    EXPECT_EQ(vPresses[0].mlModifier, 0) << "Meta and Num Lock carry no modifier bit";

    // An update without events must not release the key. Only the key-up below does, and it has to
    // translate to the same eKey_None slot to find it.
    mInput.Update(kStep);
    EXPECT_TRUE(pKeyboard->KeyIsDown(eKey_None));
    mSource.mqEvents = {KeyEvent(SDL_KEYUP, SDLK_COMPOSE)};
    mInput.Update(kStep);
    EXPECT_FALSE(pKeyboard->KeyIsDown(eKey_None));
}

TEST_F(InputSDLSeamTest, AWheelStepIsHeldForExactlyOneUpdate)
{
    iMouse* pMouse = mInput.GetMouse();
    cAction* pNext = mInput.CreateAction("NextItem", 1);
    pNext->AddMouseButton(eMouseButton_WheelUp);

    // Two steps of the wheel in one update, each with its release, count once.
    mSource.mqEvents = {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP),
                        ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP),
                        ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP),
                        ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP)};
    // SDL 1.2 reports a wheel step as a button going down and up at once. If the release took
    // effect as it does for a key, the button would be up again before the action looked and the
    // step would be lost.
    mInput.Update(kStep);
    EXPECT_TRUE(pMouse->ButtonIsDown(eMouseButton_WheelUp));
    EXPECT_FALSE(pMouse->ButtonIsDown(eMouseButton_WheelDown));
    EXPECT_TRUE(mInput.BecameTriggerd("NextItem"));

    // Nothing arrives in this update, and that is what lets the button go. The action gets its
    // release one update after the press.
    mInput.Update(kStep);
    EXPECT_FALSE(pMouse->ButtonIsDown(eMouseButton_WheelUp));
    EXPECT_TRUE(mInput.WasTriggerd("NextItem"));

    // A wheel release arriving alone does not hold the button either.
    mSource.mqEvents = {ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN)};
    mInput.Update(kStep);
    EXPECT_FALSE(pMouse->ButtonIsDown(eMouseButton_WheelDown));
    // The button falls back after one update even though no release was sent, so the end of a
    // wheel step does not depend on that event.
    mSource.mqEvents = {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN)};
    mInput.Update(kStep);
    EXPECT_TRUE(pMouse->ButtonIsDown(eMouseButton_WheelDown));
    mInput.Update(kStep);
    EXPECT_FALSE(pMouse->ButtonIsDown(eMouseButton_WheelDown));
}

TEST_F(InputSDLSeamTest, RelativeMotionIsReadOnceAndMotionBeforeTheFirstUpdateIsDropped)
{
    iMouse* pMouse = mInput.GetMouse();
    EXPECT_EQ(pMouse->GetAbsPosition(), cVector2l(0, 0));

    mSource.mvMotion = cVector2l(300, -200); // motion from before the game started
    mInput.Update(kStep);
    EXPECT_EQ(mSource.mlPumps, 1);
    // The first update reads the motion eleven times. The fake clears it on reading, so the first
    // read takes the whole (300, -200) and the rest return zero, which leaves a relative position
    // of (0, 0).
    EXPECT_EQ(mSource.mlRelativeReads, 11);
    EXPECT_EQ(pMouse->GetRelPosition(), cVector2l(0, 0));

    // The event sets only the absolute position. Its relative fields stay zero, and the relative
    // motion (5, -3) comes from the separate read of the source.
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 640;
    motion.motion.y = 480;
    mSource.mqEvents = {motion};
    mSource.mvMotion = cVector2l(5, -3);
    mInput.Update(kStep);
    EXPECT_EQ(mSource.mlPumps, 1) << "only the first update pumps";
    EXPECT_EQ(pMouse->GetAbsPosition(), cVector2l(640, 480));
    EXPECT_EQ(pMouse->GetRelPosition(), cVector2l(5, -3));
    // Reading the relative position also clears it, so a second read in the same update gives
    // zero.
    EXPECT_EQ(pMouse->GetRelPosition(), cVector2l(0, 0));

    // Motion of a step nobody read is replaced by the next step's.
    mSource.mvMotion = cVector2l(7, 7);
    mInput.Update(kStep);
    // Adding the two steps would give (6, 9). The expected (-1, 2) shows that the unread step is
    // discarded. The absolute position stays where the last motion event put it.
    mSource.mvMotion = cVector2l(-1, 2);
    mInput.Update(kStep);
    EXPECT_EQ(pMouse->GetRelPosition(), cVector2l(-1, 2));
    EXPECT_EQ(pMouse->GetAbsPosition(), cVector2l(640, 480));
}

TEST(LowLevelInputSDLTest, TheInputIsGrabbedOnlyWhenTheSettingAllowsIt)
{
    {
        FakeSource source;
        cLowLevelInputSDL lowLevel(false, &source);
        // With grabbing disabled in the constructor, neither the lock nor the unlock may reach the
        // source.
        lowLevel.LockInput(true);
        lowLevel.LockInput(false);
        EXPECT_FALSE(lowLevel.GetGrabInput());
        EXPECT_TRUE(source.mvGrabs.empty());
    }
    {
        FakeSource source;
        cLowLevelInputSDL lowLevel(true, &source);
        // The constructor itself locks the input when grabbing is allowed, so one call is already
        // recorded before LockInput is used. The later unlock is passed on as false.
        EXPECT_EQ(source.mvGrabs, (std::vector<bool>{true})) << "locked from the start";
        lowLevel.LockInput(false);
        EXPECT_EQ(source.mvGrabs, (std::vector<bool>{true, false}));
    }
}
