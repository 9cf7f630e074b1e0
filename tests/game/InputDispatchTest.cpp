// The input handler in the booted game: real SDL key events reach the module each input state
// names, "$But" commands show the bound inputs, screenshots land on the desktop under their
// numbered name, the look is smoothed with the game's settings, and the profile's key file is
// read at start and written at exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "control/DebugHandler.h"
#include "core/HelpFuncs.h"
#include "control/InputHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "hud/LoadScreenHandler.h"
#include "input/Action.h"
#include "input/Input.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "menu/Credits.h"
#include "menu/DemoEnd.h"
#include "menu/MainMenu.h"
#include "menu/PreMenu.h"
#include "hud/MessageHandler.h"
#include "player/Player.h"
#include "save/SaveHandler.h"
#include "system/String.h"

using vyrtest::cGameHarness;
using namespace vyr;

namespace
{
    // Every call the dispatch made, as "Module.Call".
    std::vector<std::string> gvCalls;

    // The recorders here override the calls the tests watch, and each override only appends a
    // fixed text to gvCalls without calling its base class. The real screen therefore does not
    // react to the key, and a change of container in a test comes from the dispatch and not from
    // the module.
    class RecInventory : public cKazInventory
    {
    public:
        void ExitPressed() override { gvCalls.push_back("Inventory.ExitPressed"); }
        void OpenJournal() override { gvCalls.push_back("Inventory.OpenJournal"); }
    };
    class RecJournal : public cKazJournal
    {
    public:
        void ExitPressed(bool abClose) override
        {
            // The flag goes into the recorded name, so a table row can tell a step back (Escape)
            // from a full close (Tab), although both arrive through the same method.
            gvCalls.push_back(abClose ? "Journal.Close" : "Journal.Back");
        }
    };
    class RecMainMenu : public cKazMainMenu
    {
    public:
        void ExitPressed() override { gvCalls.push_back("MainMenu.ExitPressed"); }
    };
    class RecPreMenu : public cKazPreMenu
    {
    public:
        void ButtonPressed() override { gvCalls.push_back("PreMenu.ButtonPressed"); }
    };
    class RecDemoEnd : public cKazDemoEnd
    {
    public:
        void Exit(bool abOpenLink) override
        {
            // As in the journal, the argument picks the name. The Escape row expects the variant
            // without the link, so a call with true would fail it.
            gvCalls.push_back(abOpenLink ? "DemoEnd.ExitLink" : "DemoEnd.Exit");
        }
    };
    class RecLoadScreen : public cKazLoadScreenHandler
    {
    public:
        void ExitPressed() override { gvCalls.push_back("LoadScreen.ExitPressed"); }
    };
    class RecCredits : public cKazCredits
    {
    public:
        void ExitPressed() override { gvCalls.push_back("Credits.ExitPressed"); }
    };
    class RecDebug : public cKazDebugHandler
    {
    public:
        void SetDebugWindowActive(bool abX) override
        {
            // Opening and closing share one method. The F1 row of the Debug state expects the
            // closing call, that is, false.
            gvCalls.push_back(abX ? "Debug.Open" : "Debug.Close");
        }
    };

    // The recorders stand in for the screens while they live; the booted modules come back
    // before the game shuts down.
    class Recorders
    {
    public:
        // mSaved is declared ahead of the recorder members, so the booted pointers are copied
        // before any recorder is constructed and before the body below overwrites them. gpBase is
        // dereferenced here, so the game must have booted first.
        Recorders() : mSaved(*gpBase)
        {
            // gvCalls is a global shared by all tests of the process, so what an earlier test
            // recorded has to go.
            gvCalls.clear();
            gpBase->mpInventory = &mInventory;
            gpBase->mpJournal = &mJournal;
            gpBase->mpMainMenu = &mMainMenu;
            gpBase->mpPreMenu = &mPreMenu;
            gpBase->mpDemoEnd = &mDemoEnd;
            gpBase->mpLoadScreenHandler = &mLoadScreen;
            gpBase->mpCredits = &mCredits;
            gpBase->mpDebugHandler = &mDebug;
        }
        // A destructor's body runs before the members are destroyed, so gpBase has the booted
        // modules back while the recorders still exist and is not left pointing at a dead one.
        // This also holds when a failed assertion leaves the block early.
        ~Recorders()
        {
            gpBase->mpInventory = mSaved.mpInventory;
            gpBase->mpJournal = mSaved.mpJournal;
            gpBase->mpMainMenu = mSaved.mpMainMenu;
            gpBase->mpPreMenu = mSaved.mpPreMenu;
            gpBase->mpDemoEnd = mSaved.mpDemoEnd;
            gpBase->mpLoadScreenHandler = mSaved.mpLoadScreenHandler;
            gpBase->mpCredits = mSaved.mpCredits;
            gpBase->mpDebugHandler = mSaved.mpDebugHandler;
        }

        // Plain copies of the eight pointers that the constructor replaces. They own nothing. A
        // further recorder needs a line here, in the constructor and in the destructor, or gpBase
        // would keep pointing at it after it is gone.
        struct Saved
        {
            explicit Saved(const cKazBase& aBase)
                : mpInventory(aBase.mpInventory), mpJournal(aBase.mpJournal),
                  mpMainMenu(aBase.mpMainMenu), mpPreMenu(aBase.mpPreMenu),
                  mpDemoEnd(aBase.mpDemoEnd), mpLoadScreenHandler(aBase.mpLoadScreenHandler),
                  mpCredits(aBase.mpCredits), mpDebugHandler(aBase.mpDebugHandler)
            {
            }
            cKazInventory* mpInventory;
            cKazJournal* mpJournal;
            cKazMainMenu* mpMainMenu;
            cKazPreMenu* mpPreMenu;
            cKazDemoEnd* mpDemoEnd;
            cKazLoadScreenHandler* mpLoadScreenHandler;
            cKazCredits* mpCredits;
            cKazDebugHandler* mpDebugHandler;
        } mSaved;

        // The recorders are held by value, so they live exactly as long as this object, and the
        // pointers in gpBase are valid for that time only.
        RecInventory mInventory;
        RecJournal mJournal;
        RecMainMenu mMainMenu;
        RecPreMenu mPreMenu;
        RecDemoEnd mDemoEnd;
        RecLoadScreen mLoadScreen;
        RecCredits mCredits;
        RecDebug mDebug;
    };

    // Puts a comma between calls but none at the ends: one call gives its bare name, two give
    // "A,B", and no calls give an empty string, which is what rows without an expected call
    // compare with. A call made twice therefore fails its row.
    std::string Joined(const std::vector<std::string>& avCalls)
    {
        std::string sOut;
        for (const std::string& s : avCalls)
            sOut += (sOut.empty() ? "" : ",") + s;
        return sOut;
    }
} // namespace

// Each state, one key pressed and let go: what the dispatch called, and the container after.
TEST(InputDispatch, EachStateRoutesExitAndInventoryToItsModule)
{
    struct Row
    {
        eKazInputState mState;
        eKey mKey;
        const char* mpCalls;
        const char* mpContainer; // empty: unchanged
    };
    // The two Game rows expect no recorded call, because there the key shows its effect in the
    // container. The other rows leave the container alone and show their effect in the calls, or
    // have none, as with Tab in the main menu or either key in the None state.
    const Row vRows[] = {
        {eKazInputState_Game, eKey_Escape, "", "MainMenu"},
        {eKazInputState_Game, eKey_Tab, "", "Inventory"},
        {eKazInputState_MainMenu, eKey_Escape, "MainMenu.ExitPressed", ""},
        {eKazInputState_MainMenu, eKey_Tab, "", ""},
        {eKazInputState_Inventory, eKey_Escape, "Inventory.ExitPressed", ""},
        {eKazInputState_Inventory, eKey_Tab, "Inventory.ExitPressed", ""},
        {eKazInputState_Inventory, eKey_J, "Inventory.OpenJournal", ""},
        {eKazInputState_Journal, eKey_Escape, "Journal.Back", ""},
        {eKazInputState_Journal, eKey_Tab, "Journal.Close", ""},
        {eKazInputState_Debug, eKey_Escape, "", ""},
        {eKazInputState_Debug, eKey_F1, "Debug.Close", ""},
        {eKazInputState_PreMenu, eKey_Escape, "PreMenu.ButtonPressed", ""},
        {eKazInputState_PreMenu, eKey_Tab, "", ""},
        {eKazInputState_Credits, eKey_Escape, "Credits.ExitPressed", ""},
        {eKazInputState_Credits, eKey_Tab, "Credits.ExitPressed", ""},
        {eKazInputState_DemoEnd, eKey_Escape, "DemoEnd.Exit", ""},
        {eKazInputState_DemoEnd, eKey_Tab, "", ""},
        {eKazInputState_LoadScreen, eKey_Escape, "LoadScreen.ExitPressed", ""},
        {eKazInputState_LoadScreen, eKey_Tab, "LoadScreen.ExitPressed", ""},
        {eKazInputState_None, eKey_Escape, "", ""},
        {eKazInputState_None, eKey_Tab, "", ""},
    };
    // Taken from the array, so a new row lengthens the run and the result vectors by itself.
    const int lRows = sizeof(vRows) / sizeof(vRows[0]);

    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
    // Results are stored by row and compared after the run. They start empty, and no row expects
    // an empty container name, so a row that was never reached fails instead of passing unseen.
    std::vector<std::string> vCalls(lRows), vContainers(lRows);
    {
        Recorders recorders;
        // Four frames a row: state and key down, key up, then the look at what happened.
        game.Run(lRows * 4 + 2,
                 [&](int alFrame)
                 {
                     // Frames count from 1, so frames 1 to 4 belong to row 0 and frames 5 to 8 to
                     // row 1. With 21 rows the last one ends at frame 84.
                     const int lRow = (alFrame - 1) / 4;
                     // The run is two frames longer than the table. Those frames compute a row
                     // index equal to lRows, and without this return they would read past the end
                     // of vRows.
                     if (lRow >= lRows)
                         return true;
                     const Row& row = vRows[lRow];
                     switch ((alFrame - 1) % 4)
                     {
                     case 0:
                         // A row before this one may have moved to the menu or inventory
                         // container, so each row starts from the same one.
                         pUpdater->SetContainer("Default");
                         gpBase->mpInputHandler->ChangeState(row.mState);
                         // Cleared after the state change and before the key, so whatever the
                         // change itself might record is not counted as the key's doing.
                         gvCalls.clear();
                         cGameHarness::PushKey(row.mKey, true);
                         break;
                     // The key is let go within its own row, so it is not still held when the next
                     // row presses a key, often the same one.
                     case 1:
                         cGameHarness::PushKey(row.mKey, false);
                         break;
                     // Step 2 has no case: it is a frame left free between the release and the
                     // reading, so calls caused by the release are seen too.
                     case 3:
                         vCalls[lRow] = Joined(gvCalls);
                         vContainers[lRow] = pUpdater->GetCurrentContainerName();
                         break;
                     }
                     return true;
                 });
    }
    for (int i = 0; i < lRows; ++i)
    {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(vCalls[i], vRows[i].mpCalls);
        // An empty expectation stands for the container set at the start of the row, so this also
        // catches a key that switched containers when it should not have.
        EXPECT_EQ(vContainers[i], *vRows[i].mpContainer ? vRows[i].mpContainer : "Default");
    }
    game.Shutdown();
}

TEST(InputDispatch, ButCommandsShowTheBoundInputsByTheirLanguageNames)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazHelpFuncs* pHelp = gpBase->mpHelpFuncs;
    // Only the command word is replaced; the text around it stays as it was.
    EXPECT_EQ(pHelp->ParseString(L"Press $ButInteract to open."),
              L"Press Left mouse button to open.");
    // The key is added after boot and shows in the very next parse, behind the first input and a
    // slash, so the text follows the bindings as they are at that moment. The full stop is not
    // taken as part of the action's name.
    gpBase->mpEngine->GetInput()->GetAction("Interact")->AddKey(eKey_E);
    EXPECT_EQ(pHelp->ParseString(L"$ButInteract."), L"Left mouse button / E.");

    // Two different failures: the prefix is case sensitive, so "but" is no command at all, while
    // "But" with an unknown action gets as far as the lookup. Each leaves its own placeholder in
    // the text and its own log line, and the exclamation mark survives.
    EXPECT_EQ(pHelp->ParseString(L"$butInteract $ButNothing!"), L"BADCOMMAND BADACTION!");
    EXPECT_NE(
        game.LogText().find("String parser command prefix 'but' in command 'butInteract' invalid!"),
        std::string::npos);
    EXPECT_NE(game.LogText().find("String parser could not find action 'Nothing' invalid!"),
              std::string::npos);
    game.Shutdown();
}

TEST(InputDispatch, ScreenShotsGoToTheDesktopUnderTheirNumberedName)
{
    cGameHarness game;
    std::filesystem::create_directories(game.Home() + "/Desktop");
    // Number 000 is taken before the game runs, so the picture has to go to 001 and must leave
    // this file's text as it is.
    vyrtest::WriteFile(game.Home() + "/Desktop/Morvane_Screenshot_000.jpg", "taken");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    // The key goes down in frame 2 and up in frame 3, which leaves three more frames before the
    // file is looked for.
    game.Run(6,
             [&](int alFrame)
             {
                 if (alFrame == 2)
                     cGameHarness::PushKey(eKey_F8, true);
                 if (alFrame == 3)
                     cGameHarness::PushKey(eKey_F8, false);
                 return true;
             });
    const std::string sShot = game.Home() + "/Desktop/Morvane_Screenshot_001.jpg";
    EXPECT_TRUE(vyrtest::FileExists(sShot));
    // The size check rules out a file that was created but left without a picture in it.
    EXPECT_GT(std::filesystem::file_size(sShot), 100u);
    EXPECT_EQ(vyrtest::ReadFile(game.Home() + "/Desktop/Morvane_Screenshot_000.jpg"), "taken");
    EXPECT_FALSE(vyrtest::FileExists(game.Home() + "/Morvane_Screenshot_000.jpg"));
    game.Shutdown();
}

// The pointer's relative motion comes from the X server, whose one pointer the tests running
// beside this one move too; the look is followed from the samples the handler keeps.
TEST(InputDispatch, TheLookIsSmoothedWithTheGamesSettingsAndStartsOverOnAStateChange)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazInputHandler* pInput = gpBase->mpInputHandler;
    // The shipped game configuration.
    EXPECT_EQ(pInput->GetMaxSmoothMousePos(), 3);
    // Each sample further back counts half as much as the one after it, so with three samples the
    // weights are 1, 0.5 and 0.25, and the sum is divided by the weights in use.
    EXPECT_FLOAT_EQ(pInput->GetPrevSmoothMousePosMul(), 0.5f);
    EXPECT_TRUE(pInput->GetSmoothMouse());

    const float f = 2.0f / 800;
    pInput->ChangeState(eKazInputState_Game);
    // The first sample stands alone, so it comes back unchanged: 0.0025 divided by a weight of 1.
    EXPECT_FLOAT_EQ(pInput->GetSmoothMousePos(cVector2f(f, 0)).x, f);
    EXPECT_FLOAT_EQ(pInput->GetSmoothMousePos(cVector2f(f, 0)).x, (f + 0.5f * f) / 1.5f);
    // The third sample is zero, yet the look still moves: (0 + 0.00125 + 0.000625) / 1.75 is about
    // 0.00107.
    EXPECT_FLOAT_EQ(pInput->GetSmoothMousePos(cVector2f(0, 0)).x,
                    (0 + 0.5f * f + 0.25f * f) / 1.75f);
    // The fourth sample pushes out the first. Only the second one is still not zero, now at weight
    // 0.25, giving 0.000625 / 1.75, about 0.00036.
    EXPECT_FLOAT_EQ(pInput->GetSmoothMousePos(cVector2f(0, 0)).x, (0.25f * f) / 1.75f);
    EXPECT_EQ(pInput->GetMouseSamples().size(), 3u);

    // The steps in a menu keep no look samples: a state change empties them.
    game.Run(3,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                     pInput->ChangeState(eKazInputState_MainMenu);
                 return true;
             });
    EXPECT_TRUE(pInput->GetMouseSamples().empty());
    EXPECT_EQ(pInput->GetState(), eKazInputState_MainMenu);
    pInput->ChangeState(eKazInputState_Game);
    // With the old samples gone, the first one after the return comes back whole. Samples left
    // over would have pulled it towards zero.
    EXPECT_FLOAT_EQ(pInput->GetSmoothMousePos(cVector2f(f, -f)).y, -f);
    game.Shutdown();
}

// A profile's own key file reaches the actions when the game starts on it, and what the player
// ends with is written back at exit, with the mouse settings beside it.
TEST(InputDispatch, TheProfilesKeyFileIsReadAtStartAndWrittenAtExit)
{
    cGameHarness game;
    // The profile folder and its files have to be in place before Boot, which reads them.
    std::filesystem::create_directories(game.UserFolder() + "Tester");
    vyrtest::WriteFile(game.UserFolder() + "main_settings.cfg",
                       "<Main ShowMenu=\"false\" DefaultProfileName=\"Tester\" />\n");
    // Jump names the same key twice, in different letter case, and Exit asks for a key that must
    // not take effect.
    vyrtest::WriteFile(game.UserFolder() + "Tester/user_keys.cfg",
                       "<Jump Primary=\"keyboard::K\" Secondary=\"Keyboard::k\" />\n"
                       "<Exit Primary=\"Keyboard::Q\" />\n");
    vyrtest::WriteFile(game.UserFolder() + "Tester/user_settings.cfg",
                       "<Input MouseSensitivity=\"0.25\" InvertMouse=\"true\" />\n");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cInput* pInput = gpBase->mpEngine->GetInput();
    EXPECT_EQ(gpBase->mpInputHandler->GetInputName("Jump"), L"K");
    // Both entries mean the same key whatever their case, so the second one adds no further input.
    EXPECT_EQ(pInput->GetAction("Jump")->GetSubActionNum(), 1);
    EXPECT_EQ(gpBase->mpInputHandler->GetInputName("Exit"), L"Escape");
    EXPECT_FLOAT_EQ(gpBase->mpInputHandler->GetMouseSensitivity(), 0.25f);
    EXPECT_TRUE(gpBase->mpInputHandler->GetInvertMouse());
    // Missing sections give the defaults, Attack both of its own.
    EXPECT_EQ(pInput->GetAction("Attack")->GetSubActionNum(), 2);

    // Jump now holds K and then Space, which the written file must show as primary and secondary
    // in that order.
    pInput->GetAction("Jump")->AddKey(eKey_Space);
    game.Run(1);
    game.Shutdown();
    // Read only after Shutdown, since that is when the bindings are written.
    const std::string sKeys = vyrtest::ReadFile(game.UserFolder() + "Tester/user_keys.cfg");
    EXPECT_NE(sKeys.find("Primary=\"Keyboard::K\" Secondary=\"Keyboard::Space\""),
              std::string::npos)
        << sKeys;
    // A section of an action the player may not rebind is neither read nor written.
    EXPECT_NE(sKeys.find("<Exit Primary=\"Keyboard::Q\" />"), std::string::npos) << sKeys;
    // The closing quote is left out of the search, so the value may be written with more digits
    // after 0.25.
    EXPECT_NE(vyrtest::ReadFile(game.UserFolder() + "Tester/user_settings.cfg")
                  .find("MouseSensitivity=\"0.25"),
              std::string::npos);
}

namespace
{
    class RecSave : public cKazSaveHandler
    {
    public:
        void AutoSave() override { gvCalls.push_back("Save.AutoSave"); }
        // The comma operator records the call first and then yields false as the result.
        bool AutoLoad(bool) override { return gvCalls.push_back("Save.AutoLoad"), false; }
    };
} // namespace

// Exit opens the menu even under a pause message; quick saving needs the permission and a
// living player.
TEST(InputDispatch, GameStateExitComesBeforeTheMessageAndQuickSaveNeedsALivingPlayer)
{
    struct Row
    {
        bool mbPauseMessage;
        bool mbAllowQuickSave;
        float mfHealth;
        eKey mKey;
        const char* mpCalls;
        const char* mpContainer;
    };
    // The F4 rows that expect no call each differ from the saving row in one condition, the
    // permission or the health, so a failure points at the check concerned.
    const Row vRows[] = {
        {true, false, 100, eKey_Escape, "", "MainMenu"},
        {false, true, 100, eKey_F4, "Save.AutoSave", "Default"},
        {false, true, 100, eKey_F5, "Save.AutoLoad", "Default"},
        {false, false, 100, eKey_F4, "", "Default"},
        {false, true, 0, eKey_F4, "", "Default"},
    };
    const int lRows = sizeof(vRows) / sizeof(vRows[0]);

    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
    std::vector<std::string> vCalls(lRows), vContainers(lRows);
    RecSave save;
    // Recorders does not cover the save handler, so this test keeps and restores that pointer
    // itself.
    cKazSaveHandler* pSavedSave = gpBase->mpSaveHandler;
    {
        Recorders recorders;
        gpBase->mpSaveHandler = &save;
        game.Run(lRows * 4 + 2,
                 [&](int alFrame)
                 {
                     const int lRow = (alFrame - 1) / 4;
                     if (lRow >= lRows)
                         return true;
                     const Row& row = vRows[lRow];
                     switch ((alFrame - 1) % 4)
                     {
                     case 0:
                         pUpdater->SetContainer("Default");
                         gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
                         gpBase->mpMessageHandler->mbPauseMessageActive = row.mbPauseMessage;
                         // Set on the recorder, because gpBase's debug handler points to it during
                         // the run. Every row sets all three conditions anew, so nothing carries
                         // over from the row before.
                         recorders.mDebug.mbAllowQuickSave = row.mbAllowQuickSave;
                         gpBase->mpPlayer->mfHealth = row.mfHealth;
                         gvCalls.clear();
                         cGameHarness::PushKey(row.mKey, true);
                         break;
                     case 1:
                         cGameHarness::PushKey(row.mKey, false);
                         break;
                     case 3:
                         vCalls[lRow] = Joined(gvCalls);
                         vContainers[lRow] = pUpdater->GetCurrentContainerName();
                         break;
                     }
                     return true;
                 });
        // The booted handler returns before the local one is destroyed and before Shutdown. The
        // flag and the health are put back as well, since the last row leaves the player at 0.
        gpBase->mpSaveHandler = pSavedSave;
        gpBase->mpMessageHandler->mbPauseMessageActive = false;
        gpBase->mpPlayer->mfHealth = 100;
    }
    for (int i = 0; i < lRows; ++i)
    {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(vCalls[i], vRows[i].mpCalls);
        EXPECT_EQ(vContainers[i], vRows[i].mpContainer);
    }
    game.Shutdown();
}
