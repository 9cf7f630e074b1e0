// The key configuration reached from the options window: Jump is rebound with a click and a
// key, a key another action has is marked on both rows and OK warns before it keeps it, and the
// profile's key file takes the new binding when the game ends.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MainMenuWindows.h"
#include "MenuDriver.h"
#include "engine/Engine.h"
#include "gui/GuiSet.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabLabel.h"
#include "input/Action.h"
#include "input/Input.h"
#include "input/SubAction.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_KeyConfig.h"
#include "menu/MainMenu_Options.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;
using vyrtest::KeyConfigRow;
using vyrtest::KeyConfigWindow;
using vyrtest::OptionsTabLabel;
using vyrtest::OptionsWindow;

namespace
{
    // The pointer moved onto the widget's middle, as a player's mouse moves.
    void MoveTo(iWidget* apWidget)
    {
        // The centre is worked out at the moment of the call, so the widget must already be laid
        // out. That is why the tests call this from inside a Do step and not while the steps are
        // being listed.
        int lX = 0, lY = 0;
        cMenuDriver::WidgetCentre(apWidget, lX, lY);
        cGameHarness::PushMouseMotion(lX, lY, 1, 1);
    }

    // Compares the label's set colour exactly with full red and leaves alpha out. It tells what
    // the window asked for, not what reached the screen; the first test reads pixels for that.
    bool IsRed(const cWidgetLabel* apLabel)
    {
        const cColor& col = apLabel->GetDefaultFontColor();
        return col.r == 1 && col.g == 0 && col.b == 0;
    }

    // The label shows yellow text somewhere in its middle.
    bool YellowAt(iWidget* apLabel)
    {
        const vyrtest::cFrame frame = cGameHarness::ReadFrame();
        // WidgetCentre gives frame pixels, the same coordinates that frame.At takes.
        int lX = 0, lY = 0;
        cMenuDriver::WidgetCentre(apLabel, lX, lY);
        // A single point could fall between the strokes of a letter, so a box of 41 by 13 pixels
        // around the centre is searched and one hit is enough.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -20; dx <= 20; ++dx)
            {
                const unsigned char* p = frame.At(lX + dx, lY + dy);
                // The blue limit tells yellow from white: (255, 255, 0) passes, (255, 255, 255)
                // fails. The green limit rules out red text, (255, 0, 0).
                if (p[0] > 150 && p[1] > 150 && p[2] < 80)
                    return true;
            }
        return false;
    }

    // What the engine's action holds, as the key file writes it: "Keyboard::Space", ...
    std::vector<std::string> ActionInputs(const char* asAction)
    {
        // The list follows the action's own order, primary before secondary, so comparing it
        // checks order and count as well as names.
        std::vector<std::string> vInputs;
        cAction* pAction = gpBase->mpEngine->GetInput()->GetAction(asAction);
        // An action that isn't found ends the loop at once and gives an empty list, which then
        // fails the caller's comparison instead of crashing here.
        for (int i = 0; pAction && i < pAction->GetSubActionNum(); ++i)
            vInputs.push_back(pAction->GetSubAction(i)->GetInputType() +
                              "::" + pAction->GetSubAction(i)->GetInputName());
        return vInputs;
    }

    // Gives the action these keys, as another part of the game may while the window is away.
    void SetActionKeys(const char* asAction, const std::vector<eKey>& avKeys)
    {
        cAction* pAction = gpBase->mpEngine->GetInput()->GetAction(asAction);
        // ASSERT_NE returns from this helper only; the calling step goes on.
        ASSERT_NE(pAction, nullptr) << asAction;
        // Cleared first, so the keys given replace the old ones instead of joining them. The order
        // of avKeys becomes the order of the inputs.
        pAction->ClearSubActions();
        for (eKey key : avKeys)
            pAction->AddKey(key);
    }

    // What the window displays at position 0, the primary, or 1, the secondary. This is the
    // label's text and can differ from what the engine's action holds until OK is pressed;
    // ActionInputs reads the latter.
    std::wstring Shown(const char* asAction, int alPos)
    {
        return KeyConfigRow(asAction).mvInputLabels[alPos]->GetText();
    }

    // Needs the main menu up and a profile chosen, so it comes after WaitForMainMenu and
    // MakeAndChooseProfile. The widgets are passed as functions, so each is looked up when its
    // click is due and not while the steps are listed.
    void OpenKeyConfig(cMenuDriver& aMenu)
    {
        aMenu.Click([] { return cMenuDriver::TopMenuLabel("Options"); }, "Options");
        aMenu.Click([] { return OptionsTabLabel(eKazOptionTab_Input); }, "the input tab");
        aMenu.Click([] { return OptionsWindow()->GetKeyConfigButton(); }, "Key configuration");
        // The assertion ends only this lambda; it does not return from the test that called
        // OpenKeyConfig.
        aMenu.Do(
            []
            { ASSERT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_KeyConfig); });
    }
} // namespace

// Two visits to the window in one run: the first gives Jump K and leaves with OK, the second gives
// Crouch W and leaves with Cancel. The key file read at the end must therefore hold the first
// change and not the second.
TEST(KeyConfigWindow, RebindingJumpReachesTheKeyFileAndASharedKeyIsMarked)
{
    cGameHarness game;
    // Goes in before Boot, so that the game starts with the setting in place.
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    // The folder carries the name of the profile made below; the two must stay the same.
    const std::string sKeys = game.UserFolder() + "Tester/user_keys.cfg";

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    OpenKeyConfig(menu);
    menu.Do(
        []
        {
            EXPECT_EQ(KeyConfigRow("Jump").mvInputLabels[0]->GetText(), L"Space");
            EXPECT_FALSE(KeyConfigWindow()->HasInvalidInputs());
            EXPECT_TRUE(KeyConfigRow("Jump").mvInputLabels[0]->IsVisible())
                << "movement is shown first";
        });
    // A click on a binding starts the wait, and the next key pressed becomes the binding. The cast
    // makes the lambda return the base widget pointer in place of the label's own type.
    menu.Click([] { return (iWidget*)KeyConfigRow("Jump").mvInputLabels[0]; },
               "Jump's primary key");
    menu.Do(
        []
        {
            EXPECT_TRUE(KeyConfigWindow()->IsWaiting());
            EXPECT_EQ(KeyConfigRow("Jump").mvInputLabels[0]->GetText(), L"...");
        });
    // K is held by no other action here, as the check for invalid inputs after it shows; a key in
    // use would bring up the warning at OK.
    menu.Key(eKey_K, 'k');
    menu.Do(
        []
        {
            EXPECT_FALSE(KeyConfigWindow()->IsWaiting());
            EXPECT_EQ(KeyConfigRow("Jump").mvInputLabels[0]->GetText(), L"K");
            EXPECT_FALSE(KeyConfigWindow()->HasInvalidInputs());
        });
    menu.Click([] { return KeyConfigWindow()->GetOKButton(); }, "OK");
    menu.Do(
        []
        {
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_Options)
                << "back to the options";
        });

    // Crouch onto W, which Forward has: both are marked and OK asks first.
    menu.Click([] { return OptionsWindow()->GetKeyConfigButton(); }, "Key configuration again");
    // The window was closed and opened again, so K here means that OK stored the binding and it
    // did not just linger in a label.
    menu.Do([] { EXPECT_EQ(KeyConfigRow("Jump").mvInputLabels[0]->GetText(), L"K"); });
    menu.Click([] { return (iWidget*)KeyConfigRow("Crouch").mvInputLabels[0]; },
               "Crouch's primary key");
    menu.Key(eKey_W, 'w');
    menu.Do(
        []
        {
            EXPECT_TRUE(KeyConfigWindow()->HasInvalidInputs());
            EXPECT_TRUE(IsRed(KeyConfigRow("Crouch").mvInputLabels[0]));
            EXPECT_TRUE(IsRed(KeyConfigRow("Forward").mvInputLabels[0]));
            // Jump shares nothing, so it must stay unmarked: the red belongs to the rows in
            // conflict and not to the whole window.
            EXPECT_FALSE(IsRed(KeyConfigRow("Jump").mvInputLabels[0]));
        });
    // The marked rows are drawn red.
    menu.Do(
        []
        {
            // IsRed above looked at the colour set on the label; this looks at the frame itself.
            const vyrtest::cFrame frame = cGameHarness::ReadFrame();
            int lX = 0, lY = 0;
            cMenuDriver::WidgetCentre(KeyConfigRow("Forward").mvInputLabels[0], lX, lY);
            bool bRed = false;
            // Both loops stop on the first hit. If either ran on, the next pixel would overwrite
            // bRed and the hit would be lost.
            for (int dy = -6; dy <= 6 && !bRed; ++dy)
                for (int dx = -20; dx <= 20 && !bRed; ++dx)
                {
                    const unsigned char* p = frame.At(lX + dx, lY + dy);
                    // White and yellow both have high green and fail the second test, so an
                    // unmarked binding, even one under the pointer, does not count as red.
                    bRed = p[0] > 150 && p[1] < 80 && p[2] < 80;
                }
            EXPECT_TRUE(bRed) << "no red text at Forward's binding";
        });
    menu.Click([] { return KeyConfigWindow()->GetOKButton(); }, "OK with a shared key");
    // OK has not left the window: the current window stays the key configuration while the warning
    // lies over it.
    menu.Do(
        []
        {
            EXPECT_TRUE(gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive());
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_KeyConfig);
        });
    // The warning's Cancel and the window's own are found by the same text in the same GUI set, so
    // the moment of the lookup decides which one is clicked. This one is looked up while the
    // warning is up.
    menu.Click(
        []
        {
            return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(),
                                           cMenuDriver::Tr("Global", "Cancel"));
        },
        "the warning's Cancel");
    // Without this wait the next lookup of Cancel could find the warning's button again instead of
    // the window's.
    menu.WaitUntil([] { return !gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive(); },
                   "the warning to close");
    menu.Do(
        []
        {
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_KeyConfig)
                << "Cancel on the warning stays";
            // The warning's Cancel drops only the attempt to leave; the pending W is still shown
            // on Crouch.
            EXPECT_EQ(KeyConfigRow("Crouch").mvInputLabels[0]->GetText(), L"W");
        });
    menu.Click(
        []
        {
            return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(),
                                           cMenuDriver::Tr("Global", "Cancel"));
        },
        "Cancel");
    menu.Do([] { EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_Options); });
    // The driver receives the game only here, after the steps have been listed. What the steps
    // refer to must therefore live until this call returns.
    EXPECT_TRUE(menu.Run(game, 3000));
    // The key file is written when the game ends, so it is read only after Shutdown.
    game.Shutdown();

    std::ifstream in(sKeys);
    std::stringstream text;
    text << in.rdbuf();
    // Matches the element only up to its primary value, so whatever the secondary holds does not
    // matter. K also shows that cancelling the second visit did not undo the first.
    EXPECT_NE(text.str().find("<Jump Primary=\"Keyboard::K\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("<Crouch Primary=\"Keyboard::LeftControl\""), std::string::npos)
        << "the cancelled change is not kept";
}

// Set Default asks first: Cancel keeps the bindings shown, OK shows the defaults.
TEST(KeyConfigWindow, SetDefaultAsksBeforeItShowsTheDefaults)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    // Captures nothing and reads the global each time it is called, so it can be copied into the
    // steps below.
    auto PopUp = [] { return gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive(); };

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    OpenKeyConfig(menu);
    menu.Click([] { return (iWidget*)KeyConfigRow("Jump").mvInputLabels[0]; },
               "Jump's primary key");
    // Jump is moved off its default first; with Space still shown, keeping the bindings and
    // restoring the defaults would look the same.
    menu.Key(eKey_K, 'k');
    menu.Do([] { ASSERT_EQ(KeyConfigRow("Jump").mvInputLabels[0]->GetText(), L"K"); });

    const struct
    {
        const char* msAnswer;
        const wchar_t* msJump;
    } vAnswers[] = {{"Cancel", L"K"}, {"OK", L"Space"}};
    for (const auto& answer : vAnswers)
    {
        menu.Click([] { return KeyConfigWindow()->GetDefaultButton(); }, "Set Default");
        menu.Do(
            [=]
            {
                EXPECT_TRUE(PopUp()) << "the question";
                EXPECT_EQ(KeyConfigRow("Jump").mvInputLabels[0]->GetText(), L"K") << "nothing yet";
            });
        // A copy for the lambda to own, since the click is carried out after this round of the
        // loop is over.
        const std::string sAnswer = answer.msAnswer;
        menu.Click(
            [sAnswer]
            {
                return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(),
                                               cMenuDriver::Tr("Global", sAnswer.c_str()));
            },
            "the question's " + sAnswer);
        // The second round presses Set Default again, which needs the first question out of the
        // way.
        menu.WaitUntil([=] { return !PopUp(); }, "the question to close");
        menu.Do(
            [=]
            {
                // The captured copy of answer holds pointers to string literals, which last for
                // the whole program. The label's text is a string object, so the characters are
                // compared and not the addresses.
                EXPECT_EQ(KeyConfigRow("Jump").mvInputLabels[0]->GetText(), answer.msJump)
                    << answer.msAnswer;
                EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_KeyConfig);
            });
    }
    EXPECT_TRUE(menu.Run(game, 3000));
}

// The warning over a shared key lets the player keep it: its OK applies the binding as it is.
TEST(KeyConfigWindow, TheWarningsOKKeepsASharedKey)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    const std::string sKeys = game.UserFolder() + "Tester/user_keys.cfg";

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    OpenKeyConfig(menu);
    // W is Forward's primary key by default, so this one change is enough to make a conflict.
    menu.Click([] { return (iWidget*)KeyConfigRow("Crouch").mvInputLabels[0]; },
               "Crouch's primary key");
    menu.Key(eKey_W, 'w');
    menu.Do([] { ASSERT_TRUE(KeyConfigWindow()->HasInvalidInputs()); });
    menu.Click([] { return KeyConfigWindow()->GetOKButton(); }, "OK with a shared key");
    menu.Do([] { EXPECT_TRUE(gpBase->mpMainMenu->GetGuiSet()->PopUpIsActive()) << "the warning"; });
    // The window has an OK of its own, so this lookup relies on the warning being up, as the step
    // before checks.
    menu.Click(
        []
        {
            return cMenuDriver::FindButton(gpBase->mpMainMenu->GetGuiSet(),
                                           cMenuDriver::Tr("Global", "OK"));
        },
        "the warning's OK");
    // Waits for the options window and not just for the warning to close: one OK both accepts the
    // shared key and leaves the key configuration.
    menu.WaitUntil([]
                   { return gpBase->mpMainMenu->GetCurrentWindow() == eKazMainMenuWindow_Options; },
                   "the options window");
    EXPECT_TRUE(menu.Run(game, 3000));
    game.Shutdown();

    std::ifstream in(sKeys);
    std::stringstream text;
    text << in.rdbuf();
    // Both actions must have W in the file. Crouch gets it without it being taken away from
    // Forward.
    EXPECT_NE(text.str().find("<Crouch Primary=\"Keyboard::W\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("<Forward Primary=\"Keyboard::W\""), std::string::npos) << text.str();
}

// A binding under the pointer is drawn yellow and white again once the pointer leaves; while a
// binding waits for its key the pointer is not drawn.
TEST(KeyConfigWindow, ABindingUnderThePointerTurnsYellow)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    OpenKeyConfig(menu);
    // The starting state is checked first; if the text were yellow from the beginning, the check
    // under the pointer would prove nothing.
    menu.Do([=]
            { EXPECT_FALSE(YellowAt(KeyConfigRow("Jump").mvInputLabels[0])) << "white at first"; });
    menu.Do([=] { MoveTo(KeyConfigRow("Jump").mvInputLabels[0]); });
    // The motion is only pushed as an event. The game needs time to handle it and draw the label
    // anew before the pixels are read.
    menu.Wait(3);
    menu.Do(
        [=]
        { EXPECT_TRUE(YellowAt(KeyConfigRow("Jump").mvInputLabels[0])) << "under the pointer"; });
    // The OK button serves as a place in the window that belongs to no row.
    menu.Do([=] { MoveTo(KeyConfigWindow()->GetOKButton()); });
    menu.Wait(3);
    menu.Do([=]
            { EXPECT_FALSE(YellowAt(KeyConfigRow("Jump").mvInputLabels[0])) << "after it left"; });

    menu.Click([] { return (iWidget*)KeyConfigRow("Jump").mvInputLabels[0]; },
               "Jump's primary key");
    menu.Wait(2);
    // Looks at the GUI set's flag and not at pixels: it is off while the binding waits and on
    // again once K has arrived.
    menu.Do([] { EXPECT_FALSE(gpBase->mpMainMenu->GetGuiSet()->GetDrawMouse()) << "waiting"; });
    menu.Key(eKey_K, 'k');
    menu.Wait(2);
    menu.Do([] { EXPECT_TRUE(gpBase->mpMainMenu->GetGuiSet()->GetDrawMouse()) << "done"; });
    EXPECT_TRUE(menu.Run(game, 3000));
}

// The pointer over a row shows its action's tip in the line at the bottom, white on its dark
// strip within a third of a second; away from the rows the tip fades out within 1.25 s.
TEST(KeyConfigWindow, ARowUnderThePointerShowsItsActionsTipWhichFadesWhenItLeaves)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    auto Tip = [] { return KeyConfigWindow()->GetToolTipLabel(); };
    // Bright text pixels inside the tip's line.
    auto WhiteInTip = [=]
    {
        // The box runs from the tip's top left corner to its bottom right, both turned into frame
        // pixels, with the right and bottom edges left out.
        const vyrtest::cFrame frame = cGameHarness::ReadFrame();
        int lX0 = 0, lY0 = 0, lX1 = 0, lY1 = 0;
        cMenuDriver::WidgetPoint(Tip(), 0, 0, lX0, lY0);
        cMenuDriver::WidgetPoint(Tip(), Tip()->GetSize().x, Tip()->GetSize().y, lX1, lY1);
        int lWhite = 0;
        for (int y = lY0; y < lY1; ++y)
            for (int x = lX0; x < lX1; ++x)
            {
                const unsigned char* p = frame.At(x, y);
                // Each comparison counts as 0 or 1. Text that has partly faded over the dark strip
                // can fall below the limit, so a count of 0 alone does not prove the fade is over;
                // the tests check alpha too.
                lWhite += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return lWhite;
    };

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    OpenKeyConfig(menu);
    // With no white pixels at first, those counted later must come from the tip's text and not
    // from the background.
    menu.Do([=] { EXPECT_EQ(WhiteInTip(), 0) << "no tip at first"; });
    menu.Do([=] { MoveTo(KeyConfigRow("Forward").mpActionLabel); });
    menu.Wait(22);
    menu.Do(
        [=]
        {
            EXPECT_EQ(Tip()->GetText(), cMenuDriver::Tr("Actions", "ForwardTooltip"));
            EXPECT_FLOAT_EQ(Tip()->GetDefaultFontColor().a, 1);
            EXPECT_GT(WhiteInTip(), 20);
        });
    // Over the other row's binding: its own action's tip.
    menu.Do([=] { MoveTo(KeyConfigRow("Jump").mvInputLabels[1]); });
    menu.Wait(3);
    // Going straight from one row to another must change the text at once, without waiting for the
    // old tip to fade.
    menu.Do([=] { EXPECT_EQ(Tip()->GetText(), cMenuDriver::Tr("Actions", "JumpTooltip")); });
    // The category box lies inside the window but is not part of a row, so the tip has nothing to
    // show there.
    menu.Do([=] { MoveTo(static_cast<iWidget*>(KeyConfigWindow()->GetCategoryBox())); });
    menu.Wait(80);
    menu.Do(
        [=]
        {
            // At most 0 and not exactly 0, so that a last fade step that goes past zero still
            // passes.
            EXPECT_LE(Tip()->GetDefaultFontColor().a, 0);
            EXPECT_EQ(WhiteInTip(), 0) << "faded out";
        });
    EXPECT_TRUE(menu.Run(game, 3000));
}

// A row never takes a key or button twice: pressed for the other position, it stores nothing,
// the wait ends and both positions show what they held; OK writes each input once.
TEST(KeyConfigWindow, AKeyOrButtonTheRowsOtherPositionHoldsStoresNothing)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    // The window shows translated names, so the expected texts come from the language data as
    // well. Boot must have succeeded before they are looked up.
    const std::wstring sSpace = cMenuDriver::Tr("ButtonNames", "Space");
    const std::wstring sNone = cMenuDriver::Tr("ButtonNames", "None");
    const std::wstring sMiddle = cMenuDriver::Tr("ButtonNames", "MiddleMouse");

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    OpenKeyConfig(menu);
    menu.Do([=] { ASSERT_EQ(Shown("Jump", 0), sSpace); });

    const struct
    {
        const char* msWhat;
        int mlPos;
        eKey mKey; // eKey_LastEnum: the middle mouse button instead
        std::wstring msPrimary, msSecondary;
    } vSteps[] = {
        {"Space, the primary's, for the secondary", 1, eKey_Space, sSpace, sNone},
        {"the middle button for the secondary", 1, eKey_LastEnum, sSpace, sMiddle},
        {"the middle button, the secondary's, for the primary", 0, eKey_LastEnum, sSpace, sMiddle},
        {"Space again for the primary", 0, eKey_Space, sSpace, sMiddle},
    };
    for (const auto& step : vSteps)
    {
        // Copied out of the step so that the lambdas below can hold the number by value.
        const int lPos = step.mlPos;
        menu.Click([lPos] { return (iWidget*)KeyConfigRow("Jump").mvInputLabels[lPos]; },
                   step.msWhat);
        menu.Do([] { EXPECT_TRUE(KeyConfigWindow()->IsWaiting()); });
        // The first click only starts the wait. For a mouse button, a second click on the same
        // label, now with the middle button, is the input taken; otherwise a key is pressed.
        if (step.mKey == eKey_LastEnum)
            menu.Click([lPos] { return (iWidget*)KeyConfigRow("Jump").mvInputLabels[lPos]; },
                       step.msWhat, 2);
        else
            menu.Key(step.mKey, ' ');
        menu.Wait(2);
        menu.Do(
            [&step]
            {
                SCOPED_TRACE(step.msWhat);
                EXPECT_FALSE(KeyConfigWindow()->IsWaiting()) << "the wait ends";
                // The pointer must come back even when the input was refused, since the wait is
                // over either way.
                EXPECT_TRUE(gpBase->mpMainMenu->GetGuiSet()->GetDrawMouse());
                EXPECT_EQ(Shown("Jump", 0), step.msPrimary);
                EXPECT_EQ(Shown("Jump", 1), step.msSecondary);
                EXPECT_FALSE(IsRed(KeyConfigRow("Jump").mvInputLabels[0]));
                EXPECT_FALSE(IsRed(KeyConfigRow("Jump").mvInputLabels[1]));
                EXPECT_FALSE(KeyConfigWindow()->HasInvalidInputs());
            });
    }
    menu.Click([] { return KeyConfigWindow()->GetOKButton(); }, "OK");
    menu.Do(
        []
        {
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_Options);
            // Comparing the whole list catches a doubled input, a missing one and a wrong order.
            // The prefix tells a key from a mouse button.
            EXPECT_EQ(ActionInputs("Jump"),
                      (std::vector<std::string>{"Keyboard::Space", "MouseButton::MiddleMouse"}));
        });
    EXPECT_TRUE(menu.Run(game, 3000));
}

// While a binding waits, moving the pointer over other rows lights none of them and keeps the
// tip; once the key is in, the pointer works as before. The window holds the GUI's attention
// while it is shown, its category list included.
TEST(KeyConfigWindow, WhileABindingWaitsThePointerLightsNothingAndKeepsTheTip)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    // Gives the tip's text, not its label.
    auto Tip = [] { return KeyConfigWindow()->GetToolTipLabel()->GetText(); };
    auto Forward = [] { return KeyConfigRow("Forward").mvInputLabels[0]; };

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    OpenKeyConfig(menu);
    menu.Do(
        []
        {
            EXPECT_EQ(gpBase->mpMainMenu->GetGuiSet()->GetAttentionWidget(),
                      KeyConfigWindow()->GetWindow());
        });
    // The window's own category list still opens and takes a click: Actions, then Movement.
    for (int lRow : {1, 0})
    {
        menu.Click([] { return (iWidget*)KeyConfigWindow()->GetCategoryBox()->GetButton(); },
                   "the category list");
        // The rows of the open list are aimed at by position. With a font height of 14 a row is 16
        // high, so row 1 is clicked at 4 + 16 * 1.5 = 28 below the list's top and row 0 at 12,
        // each in its middle.
        menu.ClickWhere(
            [lRow](int& alX, int& alY)
            {
                cWidgetComboBox* pBox = KeyConfigWindow()->GetCategoryBox();
                const float fRow = pBox->GetDefaultFontSize().y + 2;
                cMenuDriver::WidgetPoint(pBox, 20, pBox->GetMenuPos().y + 4 + fRow * (lRow + 0.5f),
                                         alX, alY);
                return true;
            },
            "a category");
        menu.Do(
            [lRow]
            {
                EXPECT_EQ(KeyConfigWindow()->GetCategoryBox()->GetSelectedItem(), lRow);
                // Attack belongs to Actions and Jump to Movement, so exactly one of the two may be
                // visible after each pick.
                EXPECT_EQ(KeyConfigRow("Attack").mvInputLabels[0]->IsVisible(), lRow == 1);
                EXPECT_EQ(KeyConfigRow("Jump").mvInputLabels[0]->IsVisible(), lRow == 0);
            });
    }
    menu.Click([] { return (iWidget*)KeyConfigRow("Jump").mvInputLabels[0]; },
               "Jump's primary key");
    menu.Wait(2);
    // The click left the pointer on Jump's row, so Jump's tip is the one that has to last through
    // the wait.
    menu.Do([=] { ASSERT_EQ(Tip(), cMenuDriver::Tr("Actions", "JumpTooltip")); });
    // The pointer goes onto the binding, off to the action's name and back, so both of the row's
    // parts are entered while Jump waits.
    menu.Do([=] { MoveTo(Forward()); });
    menu.Wait(3);
    menu.Do([=] { MoveTo(KeyConfigRow("Forward").mpActionLabel); });
    menu.Wait(3);
    menu.Do([=] { MoveTo(Forward()); });
    menu.Wait(3);
    menu.Do(
        [=]
        {
            EXPECT_TRUE(KeyConfigWindow()->IsWaiting());
            EXPECT_FALSE(YellowAt(Forward())) << "lit while a binding waits";
            EXPECT_EQ(Tip(), cMenuDriver::Tr("Actions", "JumpTooltip"));
        });
    menu.Key(eKey_K, 'k');
    menu.Wait(3);
    menu.Do(
        [=]
        {
            EXPECT_FALSE(KeyConfigWindow()->IsWaiting());
            EXPECT_EQ(Shown("Jump", 0), L"K");
            // The pointer already rests on Forward's binding. It is moved off here and back on
            // below, so that it enters the label afresh once the wait has ended.
            MoveTo(KeyConfigRow("Forward").mpActionLabel);
        });
    menu.Wait(2);
    menu.Do([=] { MoveTo(Forward()); });
    menu.Wait(3);
    menu.Do(
        [=]
        {
            EXPECT_TRUE(YellowAt(Forward())) << "after the wait";
            EXPECT_EQ(Tip(), cMenuDriver::Tr("Actions", "ForwardTooltip"));
        });
    menu.Click([] { return KeyConfigWindow()->GetOKButton(); }, "OK");
    menu.Do(
        []
        {
            EXPECT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_Options);
            // The window must give up the attention when it closes, or it would still hold it over
            // the options window.
            EXPECT_NE(gpBase->mpMainMenu->GetGuiSet()->GetAttentionWidget(),
                      KeyConfigWindow()->GetWindow());
        });
    EXPECT_TRUE(menu.Run(game, 3000));
}

// OK writes back every row whose labels changed since the last OK, the first filling after the
// menu was built included: such an action keeps the two inputs shown. A row that reads as it
// did is left alone. A name that is neither a key nor a button reads "Unknown" and counts as
// a binding.
TEST(KeyConfigWindow, OKRewritesTheRowsWhoseLabelsChanged)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    menu.WaitForMainMenu();
    menu.MakeAndChooseProfile("Tester");
    // Runs after the menu is built but before the window is opened, so the labels are first filled
    // from these inputs.
    menu.Do(
        []
        {
            // Three keys for two positions: L has no label, which makes it possible to tell a
            // rewritten action from one left alone.
            SetActionKeys("Jump", {eKey_Space, eKey_K, eKey_L});
            // eKey_LastEnum is no real key and gives an input named "Unknown".
            SetActionKeys("Crouch", {eKey_LastEnum});
        });
    OpenKeyConfig(menu);
    menu.Do(
        []
        {
            EXPECT_EQ(Shown("Jump", 0), L"Space");
            EXPECT_EQ(Shown("Jump", 1), L"K");
            EXPECT_EQ(Shown("Crouch", 0), cMenuDriver::Tr("ButtonNames", "Unknown"));
            EXPECT_EQ(Shown("Crouch", 1), cMenuDriver::Tr("ButtonNames", "None"));
            EXPECT_FALSE(IsRed(KeyConfigRow("Crouch").mvInputLabels[0])) << "a binding";
            EXPECT_FALSE(KeyConfigWindow()->HasInvalidInputs());
        });

    const struct
    {
        const char* msWhat;
        std::vector<eKey> mvKeys;
        std::vector<std::string> mvAfterOK;
    } vRounds[] = {
        {"the first opening after the build", {}, {"Keyboard::Space", "Keyboard::K"}},
        {"the same two shown again",
         {eKey_Space, eKey_K, eKey_L},
         {"Keyboard::Space", "Keyboard::K", "Keyboard::L"}},
        {"another secondary shown",
         {eKey_Space, eKey_L, eKey_K},
         {"Keyboard::Space", "Keyboard::L"}},
    };
    bool bFirst = true;
    for (const auto& round : vRounds)
    {
        // The window is already open for the first round, with the keys set before it; that is why
        // its key list is empty and unused.
        if (!bFirst)
        {
            // The keys are set while the options window is up, so the click that follows fills the
            // labels from them.
            const std::vector<eKey> vKeys = round.mvKeys;
            menu.Do([vKeys] { SetActionKeys("Jump", vKeys); });
            menu.Click([] { return OptionsWindow()->GetKeyConfigButton(); }, round.msWhat);
        }
        bFirst = false;
        menu.Click([] { return KeyConfigWindow()->GetOKButton(); }, "OK");
        menu.Do(
            [&round]
            {
                ASSERT_EQ(gpBase->mpMainMenu->GetCurrentWindow(), eKazMainMenuWindow_Options)
                    << round.msWhat;
                EXPECT_EQ(ActionInputs("Jump"), round.mvAfterOK) << round.msWhat;
            });
    }
    // Still one input after three OKs: "Unknown" is kept as a binding, while the "None" shown as
    // the secondary adds nothing.
    menu.Do([]
            { EXPECT_EQ(ActionInputs("Crouch"), std::vector<std::string>{"Keyboard::Unknown"}); });
    EXPECT_TRUE(menu.Run(game, 3000));
}
