#pragma once
// Plays the menus as a player does, inside one run of the game's main loop: a queue of steps,
// one taken per frame, each a click on a widget found when the step starts, a key, a wait
// for a condition, or a look at the game. The widgets' places come from the GUI set they
// live in, turned into window pixels.
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "input/InputTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiSet;
    class cWidgetLabel;
    class iWidget;
} // namespace vyr

namespace vyrtest
{
    class cMenuDriver
    {
    public:
        // A step gives true when it is done; a false keeps it for the next frame.
        using tStep = std::function<bool()>;

        // An action, taken after a drawn frame: it may read the picture.
        void Do(std::function<void()> aAction);
        void Wait(int alFrames);
        // Fails the test (naming asWhat) when the condition is not met within alMaxFrames.
        void WaitUntil(std::function<bool()> aCondition, const std::string& asWhat,
                       int alMaxFrames = 900);
        // The same for a condition that reads the picture: tested after drawn frames only.
        void WaitUntilDrawn(std::function<bool()> aCondition, const std::string& asWhat,
                            int alMaxFrames = 900);
        // The waits queued from now on count logic steps (1/60 s of game time each) and run
        // with no frame drawn between their steps, as far as the engine goes without drawing
        // (six steps a frame): a long walk or wait costs its logic, not its pictures. Off by
        // default, when every step has its frame.
        void WaitsUndrawn(bool abOn = true) { mbWaitsUndrawn = abOn; }
        // Each WaitUntil queued from now on says on stderr, with the game time, that it passed
        // (or was given up): a run stopped from outside names the last one.
        void SayWaits(bool abOn = true) { mbSayWaits = abOn; }
        // Moves the mouse to the widget's middle, then presses and lets go of the button.
        void Click(std::function<vyr::iWidget*()> aWidget, const std::string& asWhat,
                   int alSdlButton = 1);
        // The same at a point of the widget, from its top-left corner in its set's units.
        void ClickAt(std::function<vyr::iWidget*()> aWidget, float afX, float afY,
                     const std::string& asWhat);
        // The same at a window pixel found when the click starts; false there is nothing to
        // click.
        void ClickWhere(std::function<bool(int&, int&)> aPoint, const std::string& asWhat);
        void Key(vyr::eKey aKey, int alUnicode = 0);
        // Letters, digits and '.' typed one key each.
        void Type(const std::string& asText);

        // From the main menu's profile window, as the player does it: the name typed over the
        // proposal, Enter, then Select; waits for the top menu.
        void MakeAndChooseProfile(const std::string& asName);
        // Waits for the main menu with its profile window open (ShowPreMenu off).
        void WaitForMainMenu();
        // Passes the title card with its Continue and waits for the intro screens' last
        // section, the brightness one, which waits for Continue too.
        void WaitForBrightnessSection();
        // On the title menu: Start Game, and Yes to its question.
        void StartNewGame();
        // In a game: Escape, Save and exit, Yes; waits for the title menu with Continue.
        void SaveAndExitToTitle();

        // Runs the steps in the booted game; true when every step ran. Unless abExpectAll is
        // off, a run that ends first fails the test.
        bool Run(cGameHarness& aGame, int alMaxFrames, bool abExpectAll = true);
        int FramesRun() const { return mlFrames; }

        // The window pixel at the middle of a widget.
        // The topmost visible window of the main menu's set: the message box while one is open.
        static vyr::iWidget* TopWindow();
        static void WidgetCentre(vyr::iWidget* apWidget, int& alX, int& alY);
        static void WidgetPoint(vyr::iWidget* apWidget, float afX, float afY, int& alX, int& alY);
        // The topmost visible button of the set with the text.
        static vyr::iWidget* FindButton(vyr::cGuiSet* apSet, const vyr::tWString& asText);
        static vyr::tWString Tr(const char* asCat, const char* asEntry);
        // The main menu's top-menu entry with the "MainMenu" entry's text, or null.
        static vyr::cWidgetLabel* TopMenuLabel(const char* asEntry);
        // The topmost visible button of the main menu's set with the translated text.
        static vyr::iWidget* MainMenuButton(const char* asCat, const char* asEntry);
        // The update container running: PreMenu, MainMenu, Default, Journal, DemoEnd, ...
        static std::string Container();

    private:
        void ClickPoint(std::function<vyr::iWidget*()> aWidget, float afX, float afY, bool abCentre,
                        const std::string& asWhat, int alSdlButton);
        void ClickAtPixel(std::function<bool(int&, int&)> aPoint, const std::string& asWhat,
                          int alSdlButton);

        struct cStep
        {
            tStep mStep;
            // Taken only after a drawn frame.
            bool mbDrawn;
        };
        void Add(tStep aStep, bool abDrawn);
        void AddWaitUntil(std::function<bool()> aCondition, const std::string& asWhat,
                          int alMaxFrames, bool abDrawn);
        static void SayPassed(const std::string& asWhat);

        std::vector<cStep> mvSteps;
        size_t mlNext = 0;
        int mlFrames = 0;
        bool mbWaitsUndrawn = false;
        bool mbSayWaits = false;
        // A step was taken since the last logic step.
        bool mbTakenSinceStep = false;
    };
} // namespace vyrtest
