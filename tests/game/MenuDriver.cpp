/*
 * Turns a test's script of menu actions into a queue of small steps, then plays them against the
 * running game. The calls that click, type or wait only append lambdas to the queue, and nothing
 * reaches the game until Run takes the steps in the order they were queued. Clicks are all built
 * by ClickAtPixel from a point found when the step runs, and timed waits by AddWaitUntil, so a
 * widget need not exist yet when the script is written. The lookups go through the global gpBase,
 * so they need a booted game. Failures are reported through gtest, and the queue then moves on to
 * the next step.
 */
#include "MenuDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <SDL.h>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "engine/Updater.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetTextBox.h"
#include "map/MapHandler.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_Profile.h"
#include "menu/PreMenu.h"
#include "gui/Widget.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;

namespace vyrtest
{
    void cMenuDriver::Add(tStep aStep, bool abDrawn)
    {
        mvSteps.push_back({std::move(aStep), abDrawn});
    }

    // The step is done after one call whatever aAction finds. A failed ASSERT inside aAction
    // leaves only aAction, so the queue still advances.
    void cMenuDriver::Do(std::function<void()> aAction)
    {
        Add(
            [aAction]
            {
                aAction();
                return true;
            },
            true);
    }

    void cMenuDriver::Wait(int alFrames)
    {
        // The count is shared through a pointer because it must survive from one call of the step
        // to the next. Wait(3) is called three times, counting 2, 1, 0; Wait(0) still takes one
        // turn, since the count drops before it is tested.
        auto pLeft = std::make_shared<int>(alFrames);
        Add([pLeft] { return --*pLeft <= 0; }, !mbWaitsUndrawn);
    }

    void cMenuDriver::WaitUntil(std::function<bool()> aCondition, const std::string& asWhat,
                                int alMaxFrames)
    {
        AddWaitUntil(std::move(aCondition), asWhat, alMaxFrames, !mbWaitsUndrawn);
    }

    void cMenuDriver::WaitUntilDrawn(std::function<bool()> aCondition, const std::string& asWhat,
                                     int alMaxFrames)
    {
        AddWaitUntil(std::move(aCondition), asWhat, alMaxFrames, true);
    }

    // The condition is tested before the count drops, so it gets at most alMaxFrames tests: with
    // 3, the third false result leaves 0 and gives up. Giving up records a failure but returns
    // true, so later steps still run and may fail in turn.
    void cMenuDriver::AddWaitUntil(std::function<bool()> aCondition, const std::string& asWhat,
                                   int alMaxFrames, bool abDrawn)
    {
        auto pLeft = std::make_shared<int>(alMaxFrames);
        // Copied now, so SayWaits affects only waits queued after it and not those already in the
        // queue.
        const bool bSay = mbSayWaits;
        Add(
            [aCondition, asWhat, pLeft, bSay]
            {
                if (aCondition())
                {
                    if (bSay)
                        SayPassed(asWhat);
                    return true;
                }
                if (--*pLeft > 0)
                    return false;
                ADD_FAILURE() << "gave up waiting for: " << asWhat;
                if (bSay)
                    SayPassed("gave up waiting for: " + asWhat);
                return true;
            },
            abDrawn);
    }

    void cMenuDriver::SayPassed(const std::string& asWhat)
    {
        // Straight to stderr, unbuffered: a run stopped from outside still shows its last line.
        const double fGameSeconds =
            gpBase && gpBase->mpEngine ? gpBase->mpEngine->GetGameTime() : 0.0;
        std::fprintf(stderr, "[route %7.1f s] %s\n", fGameSeconds, asWhat.c_str());
    }

    void cMenuDriver::Click(std::function<iWidget*()> aWidget, const std::string& asWhat,
                            int alSdlButton)
    {
        ClickPoint(aWidget, 0, 0, true, asWhat, alSdlButton);
    }

    void cMenuDriver::ClickAt(std::function<iWidget*()> aWidget, float afX, float afY,
                              const std::string& asWhat)
    {
        ClickPoint(aWidget, afX, afY, false, asWhat, 1);
    }

    // Wraps the widget lookup as a point finder for ClickAtPixel. The lookup runs once, in the
    // step that moves the mouse, and a null widget becomes a "nothing to click" failure. With
    // abCentre set, afX and afY are ignored.
    void cMenuDriver::ClickPoint(std::function<iWidget*()> aWidget, float afX, float afY,
                                 bool abCentre, const std::string& asWhat, int alSdlButton)
    {
        ClickAtPixel(
            [aWidget, afX, afY, abCentre](int& alX, int& alY)
            {
                iWidget* pWidget = aWidget();
                if (pWidget == nullptr)
                    return false;
                if (abCentre)
                    WidgetCentre(pWidget, alX, alY);
                else
                    WidgetPoint(pWidget, afX, afY, alX, alY);
                return true;
            },
            asWhat, alSdlButton);
    }

    void cMenuDriver::ClickWhere(std::function<bool(int&, int&)> aPoint, const std::string& asWhat)
    {
        ClickAtPixel(aPoint, asWhat, 1);
    }

    void cMenuDriver::ClickAtPixel(std::function<bool(int&, int&)> aPoint,
                                   const std::string& asWhat, int alSdlButton)
    {
        // Shared by the three steps below: the motion step fills it in, and the press and release
        // reuse it. Both therefore land where the mouse was moved, even if the widget has moved
        // since.
        auto pPos = std::make_shared<std::pair<int, int>>(-1, -1);
        Add(
            [aPoint, asWhat, pPos]
            {
                if (!aPoint(pPos->first, pPos->second))
                {
                    ADD_FAILURE() << "nothing to click: " << asWhat;
                    return true;
                }
                cGameHarness::PushMouseMotion(pPos->first, pPos->second, 0, 0);
                return true;
            },
            true);
        // Press and release are steps of their own, because Run takes at most one step between two
        // logic steps and the game thus sees each event separately.
        Add(
            [pPos, alSdlButton]
            {
                cGameHarness::PushMouseButton(alSdlButton, true, pPos->first, pPos->second);
                return true;
            },
            true);
        Add(
            [pPos, alSdlButton]
            {
                cGameHarness::PushMouseButton(alSdlButton, false, pPos->first, pPos->second);
                return true;
            },
            true);
        // The up reaches the GUI in the next step; the click's effects are seen after it.
        Wait(1);
    }

    void cMenuDriver::Key(eKey aKey, int alUnicode)
    {
        // Only the press carries the character; the release names just the key.
        Do([aKey, alUnicode] { cGameHarness::PushKey(aKey, true, alUnicode); });
        Do([aKey] { cGameHarness::PushKey(aKey, false); });
        Wait(1);
    }

    // Characters are mapped while queueing, not while running. Upper and lower case give the same
    // key and differ only in the character passed along: 'c' and 'C' both give eKey_A + 2. This
    // relies on the letter and digit keys being consecutive in eKey.
    void cMenuDriver::Type(const std::string& asText)
    {
        for (char c : asText)
        {
            eKey key = eKey_None;
            if (c >= 'a' && c <= 'z')
                key = (eKey)(eKey_A + (c - 'a'));
            else if (c >= 'A' && c <= 'Z')
                key = (eKey)(eKey_A + (c - 'A'));
            else if (c >= '0' && c <= '9')
                key = (eKey)(eKey_0 + (c - '0'));
            else if (c == '.')
                key = eKey_Period;
            else if (c == '/')
                key = eKey_Slash;
            // Leaves Type at the first character without a key: those before it are already
            // queued, the rest are not.
            ASSERT_NE(key, eKey_None) << "no key for '" << c << "'";
            Key(key, c);
        }
    }

    void cMenuDriver::WaitForMainMenu()
    {
        WaitUntil(
            []
            {
                return gpBase->mpEngine->GetUpdater()->GetCurrentContainerName() == "MainMenu" &&
                       gpBase->mpMainMenu->GetCurrentWindow() == eKazMainMenuWindow_Profile;
            },
            "the main menu's profile window");
    }

    void cMenuDriver::WaitForBrightnessSection()
    {
        // The title card before it waits for Continue too.
        WaitUntil(
            []
            {
                cKazPreMenu* pPre = gpBase->mpPreMenu;
                // Sections count from 0, so with five of them the title card is section 3 and the
                // brightness one section 4. The Show state is required too, so that Continue is
                // not clicked during a change of section.
                return pPre->GetState() == eKazPreMenuState_Show &&
                       pPre->GetCurrentSection() == pPre->GetSectionNum() - 2;
            },
            "the title card");
        Click([] { return (iWidget*)gpBase->mpPreMenu->GetContinueButton(); },
              "the title card's Continue");
        WaitUntil(
            []
            {
                cKazPreMenu* pPre = gpBase->mpPreMenu;
                return pPre->GetState() == eKazPreMenuState_Show &&
                       pPre->GetCurrentSection() == pPre->GetSectionNum() - 1;
            },
            "the brightness section");
    }

    // Gives null when no window is visible. Among windows at the same depth the first in the set's
    // list wins, unlike FindButton, where the last does.
    iWidget* cMenuDriver::TopWindow()
    {
        iWidget* pTop = nullptr;
        for (iWidget* pWidget : gpBase->mpMainMenu->GetGuiSet()->GetWidgets())
            if (pWidget->GetType() == eWidgetType_Window && pWidget->IsVisible() &&
                (pTop == nullptr || pWidget->GetGlobalPosition().z > pTop->GetGlobalPosition().z))
                pTop = pWidget;
        return pTop;
    }

    void cMenuDriver::StartNewGame()
    {
        Click([] { return (iWidget*)TopMenuLabel("Start Game"); }, "Start Game");
        // Yes is looked up once, with no wait for it: the question must have opened by the time
        // the click on Start Game has run through its closing Wait(1).
        Click([] { return MainMenuButton("MainMenu", "Yes"); }, "Yes");
    }

    void cMenuDriver::SaveAndExitToTitle()
    {
        Key(eKey_Escape);
        WaitUntil([] { return TopMenuLabel("ExitAndSave") != nullptr; }, "the pause menu");
        Click([] { return (iWidget*)TopMenuLabel("ExitAndSave"); }, "Save and exit");
        Click([] { return MainMenuButton("MainMenu", "Yes"); }, "Yes");
        WaitUntil(
            []
            {
                // All three must hold: the map is gone, the menu offers Continue, and the menu is
                // fully faded in. TopMenuLabel does not look at visibility, so finding the label
                // alone would not show that the menu is ready.
                return gpBase->mpMapHandler->GetCurrentMap() == nullptr &&
                       TopMenuLabel("Continue") != nullptr &&
                       gpBase->mpMainMenu->GetTopMenuAlpha() >= 1;
            },
            "the title menu with Continue", 900);
    }

    void cMenuDriver::MakeAndChooseProfile(const std::string& asName)
    {
        auto Profile = []
        {
            return static_cast<cKazMainMenu_Profile*>(
                gpBase->mpMainMenu->GetWindow(eKazMainMenuWindow_Profile));
        };
        // The proposal is selected, so the first key replaces it.
        Type(asName);
        Key(eKey_Return);
        Do(
            [Profile, asName]
            {
                cWidgetListBox* pList = Profile()->GetList();
                // Guards the next line, which needs a valid index; -1 means no item is selected.
                ASSERT_GT(pList->GetSelectedItem(), -1);
                EXPECT_EQ(pList->GetItemText(pList->GetSelectedItem()), cString::To16Char(asName));
            });
        Click([] { return FindButton(gpBase->mpMainMenu->GetGuiSet(), Tr("MainMenu", "Select")); },
              "Select");
        WaitUntil([] { return gpBase->mpMainMenu->GetTopMenuAlpha() >= 1; },
                  "the top menu after choosing a profile");
    }

    // The position in the queue is kept between calls, so a second Run goes on after the last
    // finished step, and mlFrames keeps adding up. A step must not queue further steps, as growing
    // mvSteps could move the function that is being run.
    bool cMenuDriver::Run(cGameHarness& aGame, int alMaxFrames, bool abExpectAll)
    {
        // One step between two logic steps, so input events land in separate steps; a step
        // that looks at the picture is taken after a drawn frame, the others may be taken
        // between logic steps with no frame drawn.
        mbTakenSinceStep = false;
        aGame.Run(
            alMaxFrames,
            [this](int)
            {
                ++mlFrames;
                if (mlNext >= mvSteps.size())
                    return false;
                if (mbTakenSinceStep)
                    return true;
                // Set even if the step returns false, so a wait counts down at most once per logic
                // step however many frames are drawn in between.
                mbTakenSinceStep = true;
                if (mvSteps[mlNext].mStep())
                    ++mlNext;
                return mlNext < mvSteps.size();
            },
            [this]
            {
                // Takes a step here only if the frame callback has not taken one since the last
                // logic step and the next step does not need a picture.
                if (!mbTakenSinceStep && mlNext < mvSteps.size() && !mvSteps[mlNext].mbDrawn &&
                    mvSteps[mlNext].mStep())
                    ++mlNext;
                mbTakenSinceStep = false;
                // True only while the next step can also go without a picture; a drawn step at the
                // head of the queue gets its frame first.
                return mlNext < mvSteps.size() && !mvSteps[mlNext].mbDrawn;
            });
        if (abExpectAll)
        {
            EXPECT_EQ(mlNext, mvSteps.size()) << "the run ended before the steps";
        }
        return mlNext == mvSteps.size();
    }

    void cMenuDriver::WidgetCentre(iWidget* apWidget, int& alX, int& alY)
    {
        const cVector2f& vSize = apWidget->GetSize();
        WidgetPoint(apWidget, vSize.x / 2, vSize.y / 2, alX, alY);
    }

    // Adds the set's offset to the point, then scales from virtual units to window pixels,
    // dropping fractions. With a 1280x720 virtual size, offset (160, 0) and a 1920x1080 screen,
    // point (20, 10) of a widget at (100, 50) becomes (280, 60), then pixel (420, 90).
    void cMenuDriver::WidgetPoint(iWidget* apWidget, float afX, float afY, int& alX, int& alY)
    {
        cGuiSet* pSet = apWidget->GetSet();
        const cVector2f vScreen =
            gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();
        const cVector2f& vVirtual = pSet->GetVirtualSize();
        const cVector2f& vOffset = pSet->GetVirtualOffset();
        const cVector3f& vPos = apWidget->GetGlobalPosition();
        const float fX = vPos.x + afX + vOffset.x;
        const float fY = vPos.y + afY + vOffset.y;
        alX = (int)(fX * vScreen.x / vVirtual.x);
        alY = (int)(fY * vScreen.y / vVirtual.y);
    }

    // Disabled buttons are passed over as well as hidden ones, so null can mean that the button is
    // there but cannot be pressed yet. The text must match exactly.
    iWidget* cMenuDriver::FindButton(cGuiSet* apSet, const tWString& asText)
    {
        // The topmost: a pop-up's button lies above the window that opened it.
        iWidget* pFound = nullptr;
        for (iWidget* pWidget : apSet->GetWidgets())
            if (pWidget->GetType() == eWidgetType_Button && pWidget->GetText() == asText &&
                pWidget->IsVisible() && pWidget->IsEnabled() &&
                (pFound == nullptr ||
                 pWidget->GetGlobalPosition().z >= pFound->GetGlobalPosition().z))
                pFound = pWidget;
        return pFound;
    }

    cWidgetLabel* cMenuDriver::TopMenuLabel(const char* asEntry)
    {
        const tWString sText = Tr("MainMenu", asEntry);
        for (cWidgetLabel* pLabel : gpBase->mpMainMenu->GetTopMenuLabels())
            if (pLabel->GetText() == sText)
                return pLabel;
        return nullptr;
    }

    iWidget* cMenuDriver::MainMenuButton(const char* asCat, const char* asEntry)
    {
        return FindButton(gpBase->mpMainMenu->GetGuiSet(), Tr(asCat, asEntry));
    }

    std::string cMenuDriver::Container()
    {
        return gpBase->mpEngine->GetUpdater()->GetCurrentContainerName();
    }

    // Searches compare translated text, so scripts name entries and work with whichever language
    // the resources hold.
    tWString cMenuDriver::Tr(const char* asCat, const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }
} // namespace vyrtest
