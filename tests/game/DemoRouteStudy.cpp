// The study: the desk's button lights the lamp, and the lamp the study, and the oil beside it
// is taken; the pause menu's save-and-exit saves the game and Continue loads it back as it was
// (the player's place, the items carried, the lamps); the level door to the vault, where the
// diary is read and the key taken, and back to a study as it was left; the key used from the
// inventory on the locked north door, whose lock is heard and said to turn, the door opened
// with one push, and north into the end room, whose area ends the demo; the end-of-demo
// screen, and Exit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "DemoRoute.h"
#include "SwingDoorRoom.h"
#include "control/InputHandler.h"
#include "core/HelpFuncs.h"
#include "gui/WidgetImage.h"
#include "hud/HintHandler.h"
#include "hud/LoadScreenHandler.h"
#include "hud/MessageHandler.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventorySlot.h"
#include "inventory/Journal.h"
#include "inventory/JournalRecords.h"
#include "menu/DemoEnd.h"
#include "player/Player.h"
#include "props/Prop_Button.h"
#include "props/Prop_SwingDoor.h"
#include "save/SaveHandler.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "specialprops/Prop_Lamp.h"

using namespace vyr;

namespace vyrtest
{
    namespace
    {
        // The message at the bottom of the screen, its rows joined.
        // The hint on using a key from the inventory is on the screen, its key names filled in.
        bool KeyHintShows()
        {
            const tWString sHint =
                gpBase->mpHelpFuncs->ParseString(cMenuDriver::Tr("Hints", "DemoUseKey"));
            return gpBase->mpHintHandler->GetHintText() == sHint &&
                   gpBase->mpHintHandler->GetHintAlpha() > 0.5f;
        }

        // What the save must bring back and the vault trip must leave alone.
        struct cStudyState
        {
            cVector3f mvFeet{0, 0, 0};
            std::vector<std::string> mvItems;
            bool mbCellarLampLit = false;
            bool mbStudyLampLit = false;
            bool mbButtonOn = false;
        };

        std::string MapFile()
        {
            cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
            return pMap ? pMap->GetFileName() : "";
        }

        cStudyState ReadState()
        {
            cStudyState state;
            state.mvFeet = PlayerFeet();
            for (cKazInventory_Item* pItem : gpBase->mpInventory->GetItems())
                state.mvItems.push_back(pItem->GetName());
            // Played alone the cellar's lamp was never lit; chained it burns.
            if (auto* pLamp = DemoEntityAs<cKazProp_Lamp>("lamp_1"))
                state.mbCellarLampLit = pLamp->IsLit();
            if (auto* pLamp = DemoEntityAs<cKazProp_Lamp>("study_lamp"))
                state.mbStudyLampLit = pLamp->IsLit();
            if (auto* pButton = DemoEntityAs<cKazProp_Button>("study_button"))
                state.mbButtonOn = pButton->IsSwitchedOn();
            return state;
        }

        // The game is back in play on the map: its container, the map and the fade-in done.
        void WaitForMap(cMenuDriver& aMenu, const std::string& asMap, const std::string& asWhat)
        {
            aMenu.WaitUntil(
                [asMap]
                {
                    return cMenuDriver::Container() == "Default" && MapFile() == asMap &&
                           gpBase->mpInputHandler->GetState() == eKazInputState_Game;
                },
                asWhat, 1200);
            aMenu.Wait(90);
        }

        // After a menu or the inventory: the pointer taken again while the game reads no
        // motion (the jump to the middle reaches nobody).
        void Regrab(cDemoRoute& aRoute)
        {
            aRoute.menu.Do([&aRoute] { aRoute.mouse.Grab(); });
            aRoute.menu.Wait(2);
            aRoute.menu.Do([&aRoute] { aRoute.mouse.Move(0, 0); });
            aRoute.menu.Wait(5);
        }

        // Presses the button on the desk: the study's lamp lights, and with it the study (the
        // same view of the desk and the west wall read back before and after); the flask of
        // oil beside the lamp is taken.
        void LightTheLamp(cDemoRoute& aRoute)
        {
            cMenuDriver& menu = aRoute.menu;
            const cVector3f kRoom(-3.0f, 1.2f, -46.0f);
            WalkNorthTo(menu, -43.0f, "the desk");
            menu.Do([] { ASSERT_NE(DemoEntity("study_button"), nullptr); });
            auto fUnlit = std::make_shared<float>(0);
            ReadBrightnessAt(menu, aRoute.mouse, kRoom, fUnlit, "30_study_unlit");
            LookAt(menu, aRoute.mouse, cVector3f(-1.2f, 1.15f, -44.6f));
            ClickAhead(menu);
            menu.WaitUntil(
                []
                {
                    auto* pLamp = DemoEntityAs<cKazProp_Lamp>("study_lamp");
                    return pLamp && pLamp->IsLit();
                },
                "the study's lamp to light", 120);
            // Held, the mouse may have turned the view from the lamp: a text says it lit.
            menu.Do([] { EXPECT_EQ(ShownText(), cMenuDriver::Tr("DemoStudy", "LampLit")); });
            menu.Wait(120);
            auto fLit = std::make_shared<float>(0);
            ReadBrightnessAt(menu, aRoute.mouse, kRoom, fLit, "30_study_lamp_lit");
            menu.Do(
                [fUnlit, fLit]
                {
                    EXPECT_GT(*fLit, 1.5f * *fUnlit)
                        << "the lit lamp brightens the study from " << *fUnlit << " to " << *fLit;
                });
            // Flasks of a kind share a slot: what is carried grows by the flask's oil.
            auto fCarried = std::make_shared<float>(0);
            menu.Do([fCarried] { *fCarried = gpBase->mpInventory->GetCarriedOil(); });
            LookAt(menu, aRoute.mouse, cVector3f(-1.7f, 1.1f, -44.55f));
            ClickAhead(menu);
            menu.WaitUntil([] { return DemoEntity("study_oil") == nullptr; }, "the study's oil",
                           60);
            menu.Do([fCarried]
                    { EXPECT_FLOAT_EQ(gpBase->mpInventory->GetCarriedOil(), *fCarried + 75); });
            LookNorth(menu, aRoute.mouse);
        }

        // Escape, save and exit, Continue: the world the save brings back is the one left.
        void SaveAndLoad(cDemoRoute& aRoute)
        {
            cMenuDriver& menu = aRoute.menu;
            auto pBefore = std::make_shared<cStudyState>();
            menu.Do([pBefore] { *pBefore = ReadState(); });
            menu.Do([&aRoute] { aRoute.mouse.Release(); });
            menu.Key(eKey_Escape);
            menu.WaitUntil([] { return cMenuDriver::TopMenuLabel("ExitAndSave") != nullptr; },
                           "the pause menu");
            menu.Wait(30);
            menu.Do([] { KeepFrame("31_pause_menu"); });
            menu.Click([] { return (iWidget*)cMenuDriver::TopMenuLabel("ExitAndSave"); },
                       "Save and exit");
            menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Yes"); }, "Yes");
            menu.WaitUntil(
                []
                { return MapFile().empty() && cMenuDriver::TopMenuLabel("Continue") != nullptr; },
                "the title menu with Continue", 600);
            menu.Do([] { EXPECT_TRUE(gpBase->mpSaveHandler->SaveFileExists()); });
            menu.Wait(30);
            menu.Click([] { return (iWidget*)cMenuDriver::TopMenuLabel("Continue"); }, "Continue");
            menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Yes"); }, "Yes");
            // The pointer is taken while the menu fades out and no one reads its motion.
            Regrab(aRoute);
            WaitForMap(menu, "maps/demo/demo_cellar.map", "the saved game");
            menu.Do(
                [pBefore]
                {
                    const cStudyState after = ReadState();
                    EXPECT_LT((after.mvFeet - pBefore->mvFeet).Length(), 0.1f)
                        << "the player stands where the game was saved";
                    EXPECT_EQ(after.mvItems, pBefore->mvItems);
                    EXPECT_EQ(after.mbCellarLampLit, pBefore->mbCellarLampLit);
                    EXPECT_TRUE(after.mbStudyLampLit);
                    EXPECT_TRUE(after.mbButtonOn);
                    KeepFrame("32_saved_game_loaded");
                });
            LookNorth(menu, aRoute.mouse);
        }

        // Clicks the level door ahead and waits for the map it leads to.
        void TakeLevelDoor(cDemoRoute& aRoute, const std::string& asMap, const std::string& asText)
        {
            cMenuDriver& menu = aRoute.menu;
            LookNorth(menu, aRoute.mouse);
            ClickAhead(menu);
            menu.WaitUntil(
                [asText]
                {
                    return gpBase->mpMapHandler->GetMapChangePending() ||
                           gpBase->mpLoadScreenHandler->GetCurrentTextEntry() == asText;
                },
                "the level door to open", 120);
            WaitForMap(menu, asMap, asMap);
            menu.Do([asText]
                    { EXPECT_EQ(gpBase->mpLoadScreenHandler->GetCurrentTextEntry(), asText); });
            LookNorth(menu, aRoute.mouse);
        }

        // Looks at the thing hanging ahead and picks it up.
        void PickUp(cDemoRoute& aRoute, const char* asName, const cVector3f& avAt)
        {
            LookAt(aRoute.menu, aRoute.mouse, avAt);
            ClickAhead(aRoute.menu);
            aRoute.menu.WaitUntil([asName] { return DemoEntity(asName) == nullptr; }, asName, 120);
        }

        // Through the level door to the vault: the diary read in the journal, the key taken,
        // and back through the vault's level door to the study as it was left.
        void VisitTheVault(cDemoRoute& aRoute)
        {
            cMenuDriver& menu = aRoute.menu;
            auto pLeft = std::make_shared<cStudyState>();
            StrafeToX(menu, 2.8f, "the level door");
            WalkNorthTo(menu, -48.2f, "the level door");
            menu.Do([pLeft] { *pLeft = ReadState(); });
            TakeLevelDoor(aRoute, "maps/demo/demo_vault.map", "DemoVault");
            menu.Do([] { KeepFrame("33_vault"); });

            WalkNorthTo(menu, -1.2f, "the diary");
            PickUp(aRoute, "demo_vault_diary", cVector3f(0, 2.2f, -2.5f));
            // Kept as the last text read: the recent-text key opens it in the journal.
            menu.Key(eKey_N);
            menu.WaitUntil([] { return cMenuDriver::Container() == "Journal"; },
                           "the diary open in the journal", 120);
            menu.Wait(60);
            menu.Do(
                []
                {
                    cKazJournal* pJournal = gpBase->mpJournal;
                    ASSERT_EQ(pJournal->mvDiaryConts.size(), 1u);
                    ASSERT_EQ(pJournal->mvDiaryConts[0]->mvDiaries.size(), 1u);
                    EXPECT_EQ(pJournal->mvDiaryConts[0]->mvDiaries[0]->msTextEntry,
                              "Diary_demo_vault_Text1");
                    KeepFrame("34_vault_diary");
                });
            menu.Key(eKey_Escape);
            menu.WaitUntil([] { return cMenuDriver::Container() == "Default"; },
                           "the game after the diary", 300);
            menu.Wait(20);
            LookNorth(menu, aRoute.mouse);

            WalkNorthTo(menu, -3.2f, "the key");
            PickUp(aRoute, "demo_vault_key", cVector3f(0, 2.2f, -4.5f));
            // The first key carried: a hint tells how a key is used, once the hint on the text
            // just read has gone.
            menu.WaitUntil([] { return KeyHintShows(); }, "the hint on using the key", 600);
            menu.Do(
                []
                {
                    EXPECT_NE(gpBase->mpInventory->GetItem("demo_vault_key"), nullptr);
                    KeepFrame("35_vault_key");
                });
            LookNorth(menu, aRoute.mouse);
            WalkNorthTo(menu, -5.3f, "the vault's level door");
            TakeLevelDoor(aRoute, "maps/demo/demo_cellar.map", "DemoStudy");
            menu.Do(
                [pLeft]
                {
                    const cVector3f vFeet = PlayerFeet();
                    EXPECT_NEAR(vFeet.x, 2.8f, 0.3f);
                    EXPECT_NEAR(vFeet.z, -48.0f, 0.5f);
                    const cStudyState back = ReadState();
                    EXPECT_EQ(back.mbCellarLampLit, pLeft->mbCellarLampLit);
                    EXPECT_TRUE(back.mbStudyLampLit);
                    EXPECT_TRUE(back.mbButtonOn);
                    std::vector<std::string> vItems = pLeft->mvItems;
                    vItems.push_back("demo_vault_key");
                    EXPECT_EQ(back.mvItems, vItems);
                    auto* pDoor = DemoEntityAs<cKazProp_SwingDoor>("study_door");
                    ASSERT_NE(pDoor, nullptr);
                    EXPECT_TRUE(pDoor->GetLocked());
                    KeepFrame("36_study_again");
                });
        }

        // The key from the inventory onto the locked door, and the door pushed open.
        void UnlockTheDoor(cDemoRoute& aRoute)
        {
            cMenuDriver& menu = aRoute.menu;
            StrafeToX(menu, 0.0f, "the study's north door");
            LookNorth(menu, aRoute.mouse);
            WalkNorthTo(menu, -48.6f, "the study's north door");
            // Pushed while locked, the door says so, and with its key carried the hint on
            // using a key shows again.
            menu.WaitUntil([] { return gpBase->mpHintHandler->GetHintAlpha() <= 0; },
                           "the key's first hint to fade", 900);
            ClickAhead(menu);
            menu.Do([] { EXPECT_EQ(ShownText(), cMenuDriver::Tr("Doors", "Locked")); });
            menu.WaitUntil([] { return KeyHintShows(); }, "the key's hint again", 120);
            menu.Do([] { KeepFrame("37_key_hint_at_door"); });
            menu.Do([&aRoute] { aRoute.mouse.Release(); });
            menu.Key(eKey_Tab);
            menu.WaitUntil(
                [] {
                    return cMenuDriver::Container() == "Inventory" &&
                           gpBase->mpInventory->mfAlpha >= 1;
                },
                "the inventory", 120);
            menu.Do([] { KeepFrame("37_inventory_key"); });
            // A double click on the key's slot takes it in hand.
            auto pAt = std::make_shared<std::pair<int, int>>(-1, -1);
            menu.Do(
                [pAt]
                {
                    cKazInventory* pInv = gpBase->mpInventory;
                    const int lIndex = pInv->GetItemIndex(pInv->GetItem("demo_vault_key"));
                    ASSERT_GE(lIndex, 0);
                    cMenuDriver::WidgetCentre(pInv->mvSlots[lIndex]->GetWidget(), pAt->first,
                                              pAt->second);
                    cGameHarness::PushMouseMotion(pAt->first, pAt->second, 0, 0);
                });
            menu.Wait(4);
            for (int i = 0; i < 2; ++i)
            {
                menu.Do(
                    [pAt] {
                        cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, pAt->first,
                                                      pAt->second);
                    });
                menu.Do(
                    [pAt] {
                        cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, pAt->first,
                                                      pAt->second);
                    });
            }
            Regrab(aRoute);
            menu.WaitUntil([] { return cMenuDriver::Container() == "Default"; },
                           "the game with the key in hand", 300);
            menu.Wait(10);
            menu.Do([]
                    { EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_UseItem); });
            LookNorth(menu, aRoute.mouse);
            // A click with the key in hand on the door. The lock is heard to turn, and the
            // text that said the door was locked now says it is not. The clack is short: it
            // is listened for in every frame from the click on.
            auto bHeard = std::make_shared<bool>(false);
            menu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
            menu.WaitUntil(
                [bHeard]
                {
                    *bHeard = *bHeard || SoundPlaying("study_door_LockedOff");
                    auto* pDoor = DemoEntityAs<cKazProp_SwingDoor>("study_door");
                    return pDoor && !pDoor->GetLocked();
                },
                "the key to unlock the door", 120);
            menu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300); });
            menu.Wait(2);
            menu.Do(
                [bHeard]
                {
                    *bHeard = *bHeard || SoundPlaying("study_door_LockedOff");
                    EXPECT_TRUE(*bHeard) << "the lock is heard to turn";
                    EXPECT_EQ(ShownText(), cMenuDriver::Tr("DemoStudy", "DoorUnlocked"));
                    EXPECT_EQ(gpBase->mpInventory->GetItem("demo_vault_key"), nullptr)
                        << "the key stays in the lock";
                    EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_Normal);
                });
            menu.Wait(40);
            menu.Do([] { KeepFrame("37_study_door_unlocked"); });
            // One push of the mouse up the screen, let go: the door swings open.
            menu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
            menu.Wait(4);
            for (int i = 0; i < 12; ++i)
                menu.Do([&aRoute] { aRoute.mouse.Move(0, -12); });
            menu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300); });
            menu.WaitUntil([] { return cDoorRoom::DoorAngle("study_door") > 1.4f; },
                           "the door to swing open", 90);
            menu.Wait(10);
            menu.Do([] { KeepFrame("38_study_door_open"); });
        }
    } // namespace

    void PlayStudy(cDemoRoute& aRoute)
    {
        cMenuDriver& menu = aRoute.menu;
        LookNorth(menu, aRoute.mouse);
        LightTheLamp(aRoute);
        SaveAndLoad(aRoute);
        VisitTheVault(aRoute);
        UnlockTheDoor(aRoute);
        LookNorth(menu, aRoute.mouse);
        // Forward until the end area starts the end-of-demo screen; every frame of the walk
        // shows the room.
        auto fDarkest = std::make_shared<float>(1.0f);
        auto lWalkFrames = std::make_shared<int>(0);
        menu.Do([] { cGameHarness::PushKey(eKey_W, true); });
        menu.WaitUntilDrawn(
            [fDarkest, lWalkFrames]
            {
                if (cMenuDriver::Container() == "DemoEnd")
                    return true;
                ++*lWalkFrames;
                const cVector3f vFeet = PlayerFeet();
                EXPECT_TRUE(std::isfinite(vFeet.x) && std::isfinite(vFeet.y) &&
                            std::isfinite(vFeet.z));
                if (*lWalkFrames % 20 == 0)
                    *fDarkest = std::min(*fDarkest, cGameHarness::ReadFrame().ShareAbove(30));
                if (*lWalkFrames == 30)
                    KeepFrame("39_end_room_walk");
                return false;
            },
            "the end of the demo", 1500);
        menu.Do(
            [fDarkest]
            {
                cGameHarness::PushKey(eKey_W, false);
                EXPECT_LT(PlayerFeet().z, -50.0f) << "walked into the end room";
                EXPECT_GT(*fDarkest, 0.1f) << "no dark frame on the way";
                EXPECT_EQ(gpBase->mpInputHandler->GetState(), eKazInputState_DemoEnd);
            });
        menu.WaitUntil([] { return gpBase->mpDemoEnd->GetFadeAlpha() <= 0; }, "the end screen",
                       300);
        menu.Do([] { KeepFrame("29_demo_end"); });
        menu.Do([&aRoute] { aRoute.mouse.Release(); });
        menu.Click([] { return (iWidget*)gpBase->mpDemoEnd->GetExitLabel(); }, "Exit");
    }
} // namespace vyrtest

TEST(DemoRoom, StudyFromItsStartToTheEndOfTheDemo)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("DemoStart_Study"));
    vyrtest::PlayStudy(route);
    route.menu.Wait(1000);
    EXPECT_FALSE(route.menu.Run(route.game, 30000, false)) << "Exit ends the main loop";
    const std::string sLog = route.game.LogText();
    EXPECT_NE(sLog.find("demo_vault: read demo_vault_diary 1"), std::string::npos);
    EXPECT_NE(sLog.find("demo_cellar: the key opens the study door"), std::string::npos);
    EXPECT_NE(sLog.find("demo_cellar: the end of the demo"), std::string::npos);
    EXPECT_EQ(route.ErrorLines(), "");
}
