// The cellar: take the lantern and the tinderbox hanging ahead and light the lantern, pick the
// crate off its stand and throw it, light the lamp west of the way with the tinderbox and see
// the cellar's north end light up, find the door north locked, push the lever beside it
// and then the door open, pull the cabinet's drawer out and read the note in it, take the lamp
// oil, and go through the door into the hall. Held, the lever and the door take the mouse's
// moves up the screen and the drawer its moves down, so the pointer ends near the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "DemoRoute.h"
#include "SwingDoorRoom.h"
#include "hud/MessageHandler.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "player/Player.h"
#include "player/PlayerHelper_Lantern.h"
#include "specialprops/Prop_Lamp.h"

using namespace vyr;

namespace
{
    using vyrtest::cDoorRoom;
    using vyrtest::cFrame;
    using vyrtest::cGrabRoom;
    using vyrtest::cMenuDriver;
    using vyrtest::cMouseHand;
    using vyrtest::cSilhouette;
    using vyrtest::DemoEntityAs;

    // Where the lantern and the tinderbox hang, either side of the way north; the lamp west
    // of the way, and the middle of the cellar's north end, the door and the cabinet.
    const cVector3f kLantern(0.45f, 2.05f, -1.7f);
    const cVector3f kTinderbox(-0.45f, 2.05f, -1.7f);
    const cVector3f kLamp(-1.6f, 2.2f, -6.0f);
    const cVector3f kNorthEnd(0.6f, 1.3f, -11.8f);

    // Of a thing's silhouette, the share of pixels under half the brightness of its brighter
    // part: on a written sheet, the ink.
    float InkShare(const vyrtest::cFrame& aShown, const vyrtest::cFrame& aHidden,
                   const vyrtest::cSilhouette& aSeen)
    {
        std::vector<int> vLevels;
        for (int y = aSeen.mlY0; y < aSeen.mlY1; ++y)
            for (int x = aSeen.mlX0; x < aSeen.mlX1; ++x)
            {
                const unsigned char* a = aShown.At(x, y);
                const unsigned char* b = aHidden.At(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30)
                    vLevels.push_back(a[0] + a[1] + a[2]);
            }
        if (vLevels.empty())
            return 0;
        std::sort(vLevels.begin(), vLevels.end());
        const int lPaper = vLevels[vLevels.size() * 3 / 4];
        const auto lInk = std::count_if(vLevels.begin(), vLevels.end(),
                                        [lPaper](int lLevel) { return lLevel * 2 < lPaper; });
        return static_cast<float>(lInk) / vLevels.size();
    }

    float DoorAngle()
    {
        return cDoorRoom::DoorAngle("door_1");
    }

    // Holds Interact on what the crosshair is on and strokes the mouse up or down the screen
    // (alDY a frame, every other frame a third of it back, as a hand does; held, the mouse
    // moves the thing and not the view) until aDone holds, then lets go.
    void StrokeHeld(cMenuDriver& aMenu, cMouseHand& aMouse, int alDY, std::function<bool()> aDone,
                    const std::string& asWhat, int alFrames = 240)
    {
        aMenu.Do([] { vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
        aMenu.Wait(4);
        auto lFrame = std::make_shared<int>(0);
        aMenu.WaitUntil(
            [&aMouse, alDY, aDone, lFrame]
            {
                if (aDone())
                    return true;
                aMouse.Move(0, ++*lFrame % 2 ? alDY : -alDY / 3);
                return false;
            },
            asWhat, alFrames);
        aMenu.Do([] { vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300); });
        aMenu.Wait(20);
    }
} // namespace

namespace vyrtest
{
    void PlayCellar(cDemoRoute& aRoute)
    {
        cMenuDriver& menu = aRoute.menu;
        cMouseHand& mouse = aRoute.mouse;
        menu.Do(
            []
            {
                const cVector3f vStart = PlayerFeet();
                EXPECT_NEAR(vStart.x, 0, 0.5f);
                EXPECT_NEAR(vStart.z, 0, 0.5f);
                EXPECT_GT(cGameHarness::ReadFrame().ShareAbove(30), 0.2f)
                    << "the lit cellar is seen";
                KeepFrame("03_cellar_start");
            });

        // The lantern and the tinderbox hang ahead either side of the way: walk up to them,
        // take both and light the lantern.
        auto lTinderboxes = std::make_shared<int>(0);
        menu.Do([lTinderboxes] { *lTinderboxes = gpBase->mpPlayer->GetTinderboxes(); });
        WalkNorthTo(menu, -0.5f, "the lantern");
        LookAt(menu, mouse, kLantern);
        ClickAhead(menu);
        menu.Do(
            []
            {
                EXPECT_NE(gpBase->mpInventory->GetItem("lantern_1"), nullptr)
                    << "the lantern taken";
                KeepFrame("04_lantern_taken");
            });
        LookAt(menu, mouse, kTinderbox);
        ClickAhead(menu);
        menu.Do(
            [lTinderboxes]
            { EXPECT_EQ(gpBase->mpPlayer->GetTinderboxes(), *lTinderboxes + 1) << "one more"; });
        menu.Key(eKey_F);
        menu.WaitUntil([] { return gpBase->mpPlayer->GetLantern()->IsActive(); }, "the lantern lit",
                       60);
        menu.Do(
            [&aRoute]
            {
                EXPECT_NE(aRoute.game.LogText().find("demo_cellar: the lantern lit"),
                          std::string::npos)
                    << "the script hears of it";
            });

        // The crate on its stand to the left: take it, turn west and throw it.
        auto vCrateFrom = std::make_shared<cVector3f>(0, 0, 0);
        menu.Do([vCrateFrom] { *vCrateFrom = cGrabRoom::Pos("crate_1"); });
        LookAt(menu, mouse, cVector3f(-1.0f, 1.45f, -2.15f));
        menu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
        menu.WaitUntil(
            [] { return gpBase->mpPlayer->GetCurrentState() == eKazPlayerState_InteractGrab; },
            "the crate held", 30);
        AimWithMouse(menu, mouse,
                     [](float& afYaw, float& afPitch)
                     {
                         afYaw = 0.9f;
                         afPitch = 0.25f;
                     });
        menu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_RIGHT, true, 400, 300); });
        menu.Wait(2);
        menu.Do(
            []
            {
                cGameHarness::PushMouseButton(SDL_BUTTON_RIGHT, false, 400, 300);
                cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300);
            });
        menu.Wait(2);
        menu.Do(
            []
            {
                EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_Normal)
                    << "the throw lets go";
                KeepFrame("05_crate_thrown");
            });
        menu.WaitUntil(
            []
            {
                iPhysicsBody* pBody = cGrabRoom::Body("crate_1");
                return pBody && pBody->GetLinearVelocity().Length() < 0.05f &&
                       cGrabRoom::Pos("crate_1").y < 0.5f;
            },
            "the crate to land", 300);
        menu.Do(
            [vCrateFrom]
            {
                const cVector3f vAt = cGrabRoom::Pos("crate_1");
                EXPECT_GT(cVector3f(vAt.x - vCrateFrom->x, 0, vAt.z - vCrateFrom->z).Length(), 1.5f)
                    << "the crate flew from " << vCrateFrom->x << "," << vCrateFrom->z << " to "
                    << vAt.x << "," << vAt.z;
                EXPECT_LT(vAt.x, -2.0f) << "thrown west, off the way north";
                EXPECT_NEAR(vAt.y, 0.2f, 0.1f) << "on the floor";
            });
        LookNorth(menu, mouse);

        // The lamp hangs west of the way: lit with the tinderbox, it lights the cellar's north
        // end, which the lantern alone leaves dim. The same view of it is read back before
        // and after.
        WalkNorthTo(menu, -4.9f, "short of the lamp");
        StrafeToX(menu, -0.6f, "beside the lamp");
        menu.Do(
            []
            {
                auto* pLamp = DemoEntityAs<cKazProp_Lamp>("lamp_1");
                ASSERT_NE(pLamp, nullptr);
                EXPECT_FALSE(pLamp->IsLit());
            });
        auto fUnlit = std::make_shared<float>(0);
        ReadBrightnessAt(menu, mouse, kNorthEnd, fUnlit, "06_north_end_unlit");
        LookAt(menu, mouse, kLamp);
        ClickAhead(menu);
        menu.WaitUntil(
            []
            {
                auto* pLamp = DemoEntityAs<cKazProp_Lamp>("lamp_1");
                return pLamp && pLamp->IsLit();
            },
            "the lamp lit", 120);
        menu.Do(
            [lTinderboxes]
            {
                EXPECT_EQ(gpBase->mpPlayer->GetTinderboxes(), *lTinderboxes) << "the one used";
                KeepFrame("06_lamp_lit");
            });
        // The lamp fades up over a second or so.
        menu.Wait(120);
        auto fLit = std::make_shared<float>(0);
        ReadBrightnessAt(menu, mouse, kNorthEnd, fLit, "06_north_end_lit");
        menu.Do(
            [fUnlit, fLit]
            {
                EXPECT_GT(*fLit, 1.6f * *fUnlit)
                    << "the lit lamp brightens the north end from " << *fUnlit << " to " << *fLit;
            });

        // On north to the door: it is locked, and trying it says so.
        StrafeToX(menu, 0.0f, "back on the way");
        LookNorth(menu, mouse);
        WalkNorthTo(menu, -9.8f, "before the door");
        LookAt(menu, mouse, cVector3f(0.1f, 1.8f, -11.95f));
        menu.Do([] { EXPECT_TRUE(DemoEntityAs<cKazProp_SwingDoor>("door_1")->GetLocked()); });
        ClickAhead(menu);
        menu.WaitUntil(
            []
            {
                return cDoorRoom::Message().find(cString::To8Char(
                           cMenuDriver::Tr("Doors", "Locked"))) != std::string::npos;
            },
            "the locked door's message", 60);
        menu.Do([] { EXPECT_LT(std::fabs(DoorAngle()), 0.05f) << "the locked door stays shut"; });

        // The lever west of the door: pushed away to its upper limit, it unlocks the door. Held,
        // the mouse moves the handle and not the view, and the pointer comes out higher up.
        LookNorth(menu, mouse);
        StrafeToX(menu, -2.0f, "before the lever");
        LookAt(menu, mouse, cVector3f(-2.0f, 2.15f, -11.0f));
        StrokeHeld(
            menu, mouse, -9,
            []
            {
                auto* pLever = DemoEntityAs<cKazProp_Lever>("lever_1");
                return pLever && pLever->GetState() == 1;
            },
            "the lever at its limit");
        menu.WaitUntil([] { return !DemoEntityAs<cKazProp_SwingDoor>("door_1")->GetLocked(); },
                       "the lever to unlock the door", 120);
        // The player is told what the lever did.
        menu.Do(
            []
            {
                tWString sShown;
                for (const tWString& sRow : gpBase->mpMessageHandler->GetMessageRows())
                    sShown += (sShown.empty() ? L"" : L" ") + sRow;
                EXPECT_EQ(sShown, cMenuDriver::Tr("DemoCellar", "DoorUnlocked"));
            });
        menu.Do([] { KeepFrame("07_lever_pulled"); });

        // Up to the door, and push it open.
        LookNorth(menu, mouse);
        StrafeToX(menu, 0.1f, "before the door");
        WalkNorthTo(menu, -10.8f, "at the door");
        LookAt(menu, mouse, cVector3f(0.2f, 1.8f, -11.95f));
        StrokeHeld(
            menu, mouse, -9, [] { return DoorAngle() > 1.3f; }, "the door pushed open");
        menu.Do(
            []
            {
                EXPECT_GT(DoorAngle(), 1.2f) << "the door pushed open";
                KeepFrame("08_door_open");
            });

        // Back from the door and over to the cabinet east of it; the note lies in its drawer.
        LookNorth(menu, mouse);
        HoldKeyUntil(
            menu, eKey_S, [] { return PlayerFeet().z >= -10.0f; }, "back from the door");
        StrafeToX(menu, 2.5f, "before the cabinet");
        menu.Do([] { EXPECT_NE(DemoEntity("note_1"), nullptr) << "the note in the drawer"; });
        auto fDrawerIn = std::make_shared<float>(0);
        menu.Do([fDrawerIn] { *fDrawerIn = cGrabRoom::Pos("drawer_1").z; });
        LookAt(menu, mouse, cVector3f(2.5f, 1.29f, -11.21f));
        StrokeHeld(
            menu, mouse, 12,
            [fDrawerIn] { return cGrabRoom::Pos("drawer_1").z > *fDrawerIn + 0.36f; },
            "the drawer out");
        menu.Do(
            [fDrawerIn]
            {
                EXPECT_GT(cGrabRoom::Pos("drawer_1").z, *fDrawerIn + 0.3f) << "the drawer out";
                EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_Normal);
            });
        // The note came out with it: take it, and the journal opens on it.
        AimWithMouse(menu, mouse,
                     [](float& afYaw, float& afPitch)
                     { AnglesTo(cGrabRoom::Pos("note_1"), afYaw, afPitch); });
        // What the player sees of it: a sheet of yellowed paper with dark strokes of writing,
        // not the neutral grey checker a surface without its texture shows.
        CompareWithout(menu, "09_note_in_drawer", ShowEntity("note_1"),
                       [](const cFrame& aShown, const cFrame& aHidden)
                       {
                           const cSilhouette note =
                               Silhouette(aShown, aHidden, 0, 0, aShown.mlW, aShown.mlH);
                           ASSERT_GE(note.mlCount, 300) << "the note is seen";
                           const float* m = note.mvMean;
                           EXPECT_LT(m[2], 0.7f * m[0])
                               << "paper, not grey: " << m[0] << " " << m[1] << " " << m[2];
                           EXPECT_GT(InkShare(aShown, aHidden, note), 0.04f) << "written on";
                       });
        ClickAhead(menu);
        menu.WaitUntil(
            []
            {
                return cMenuDriver::Container() == "Journal" &&
                       gpBase->mpJournal->GetState() == eKazJournalState_Note &&
                       gpBase->mpJournal->GetAlpha() >= 1;
            },
            "the note open in the journal", 200);
        menu.Do(
            []
            {
                cKazJournal* pJournal = gpBase->mpJournal;
                ASSERT_FALSE(pJournal->mvNotes.empty());
                EXPECT_EQ(pJournal->mvNotes.back()->msTextEntry, "Note_cellar_Text");
                EXPECT_EQ(pJournal->msHeader, cMenuDriver::Tr("Journal", "Note_cellar_Name"));
                std::wstring sShown;
                for (const cKazNotePage& page : pJournal->mvNotePages)
                    for (const std::wstring& sRow : page.mvRows)
                        sShown += sRow + L" ";
                EXPECT_NE(cString::To8Char(sShown).find("the lever beside it opens it"),
                          std::string::npos)
                    << cString::To8Char(sShown);
                KeepFrame("09_note_read");
            });
        menu.Key(eKey_Escape);
        menu.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game again", 200);
        menu.Do([] { EXPECT_EQ(DemoEntity("note_1"), nullptr) << "the note taken"; });

        // The lamp oil on the cabinet, kept for the lantern.
        LookAt(menu, mouse, cVector3f(2.3f, 1.65f, -11.4f));
        ClickAhead(menu);
        menu.Do(
            []
            {
                EXPECT_EQ(DemoEntity("oil_1"), nullptr) << "the oil taken";
                EXPECT_NE(gpBase->mpInventory->GetItem("oil_1"), nullptr) << "the oil carried";
            });

        // Back before the open doorway.
        LookNorth(menu, mouse);
        StrafeToX(menu, 0.1f, "before the doorway");
        LookNorth(menu, mouse);

        // North through the doorway.
        LookNorth(menu, mouse);
        WalkNorthTo(menu, -13.5f, "in the hall");
        menu.Do([] { EXPECT_TRUE(gpBase->mpPlayer->GetLantern()->IsActive()) << "still lit"; });
        aRoute.ExpectAtStart(0, -13.5f);
        LookNorth(menu, mouse);
    }
} // namespace vyrtest

TEST(DemoRoom, CellarFromTheStartToTheHall)
{
    vyrtest::PlayRoomAlone("PlayerStartArea_1",
                           [](vyrtest::cDemoRoute& aRoute)
                           {
                               vyrtest::PlayCellar(aRoute);
                               aRoute.menu.Do(
                                   [&aRoute] {
                                       EXPECT_NE(
                                           aRoute.game.LogText().find("demo_cellar: lever_1 1"),
                                           std::string::npos);
                                   });
                           });
}
