// The hall: walking in sets its check point and starts its music and the drip by the pool; the
// player takes a flask of oil from a shelf, examines the pool, finds the gate shut across the
// north gateway, reads the plaque beside it, takes the flask on the shelf by the wheel, turns
// the wheel the wrong way and is told so, turns it the other way with the mouse, hears the gate
// grind and is told it rises, turns on until the gate is up, and walks on into the crypt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "DemoRoute.h"
#include "hud/MessageHandler.h"
#include "hud/MusicHandler.h"
#include "inventory/Inventory.h"
#include "map/Area_Insanity.h"
#include "map/Area_Liquid.h"
#include "math/BoundingVolume.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "props/Prop_MoveObject.h"
#include "props/Prop_Wheel.h"
#include "save/SaveHandler.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "specialprops/Prop_Critter_Bug.h"
#include "system/String.h"

using namespace vyr;

namespace vyrtest
{
    namespace
    {
        const cVector3f kWheel(2.9f, 1.9f, -25.45f);
        const cVector3f kSign(1.9f, 1.9f, -25.73f);
        const float kWheelStationX = 2.9f;
        const float kGateStationZ = -24.4f;
        const float kWheelStationZ = -24.5f;
        // The flasks of oil on their shelves, on the east wall and beside the wheel, and the
        // oil in each.
        const float kFlaskOil = 75;
        const cVector3f kOil1(3.65f, 1.425f, -17.0f);
        const cVector3f kOil2(3.55f, 1.425f, -25.65f);

        float GateState()
        {
            auto* pGate = DemoEntityAs<cKazProp_MoveObject>("hall_gate");
            return pGate ? pGate->GetMoveState() : -1;
        }

        // Looks at the flask and takes it: it leaves the shelf for the inventory.
        void TakeOil(cMenuDriver& aMenu, cMouseHand& aMouse, const char* asName,
                     const cVector3f& avAt)
        {
            auto fCarried = std::make_shared<float>(0);
            aMenu.Do([fCarried] { *fCarried = gpBase->mpInventory->GetCarriedOil(); });
            LookAt(aMenu, aMouse, avAt);
            ClickAhead(aMenu);
            aMenu.WaitUntil([asName] { return DemoEntity(asName) == nullptr; }, asName, 60);
            // Flasks of a kind stack in one slot: what is carried grows by the flask's oil.
            aMenu.Do(
                [asName, fCarried] {
                    EXPECT_FLOAT_EQ(gpBase->mpInventory->GetCarriedOil(), *fCarried + kFlaskOil)
                        << asName;
                });
            LookNorth(aMenu, aMouse);
        }

        // Holds Interact on the wheel ahead and goes round and round with the pointer about
        // the middle of the screen (afWay 1 or -1 gives the way round) until aDone holds,
        // then takes the pointer back to where it was and lets go. Held, the pointer turns
        // the wheel and not the view, so the view and the pointer still agree afterwards.
        // With alStepsAMove above 1 the pointer moves once in that many logic steps, that much
        // further each time, with no frames drawn between: the game on a loaded machine, a
        // few frames a second, each frame's mouse move reaching the first of its steps.
        void TurnWheelWithMouse(cMenuDriver& aMenu, cMouseHand& aMouse, float afWay,
                                std::function<bool(cKazProp_Wheel*)> aDone,
                                const std::string& asWhat, int alStepsAMove = 1)
        {
            auto vFrom = std::make_shared<std::pair<int, int>>();
            aMenu.Do(
                [&aMouse, vFrom]
                {
                    *vFrom = {aMouse.X(), aMouse.Y()};
                    cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300);
                });
            aMenu.Wait(4);
            aMenu.Do(
                []
                { EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_InteractWheel); });
            aMenu.Do([&aMouse] { aMouse.MoveTo(400, 240); });
            aMenu.Wait(4);
            auto lStep = std::make_shared<int>(0);
            auto turn = [&aMouse, lStep, afWay, aDone, alStepsAMove]
            {
                auto* pWheel = DemoEntityAs<cKazProp_Wheel>("hall_wheel");
                if (pWheel && aDone(pWheel))
                    return true;
                if (++*lStep % alStepsAMove != 0)
                    return false;
                const float fT = -0.25f * afWay * static_cast<float>(*lStep);
                aMouse.MoveTo(400 + static_cast<int>(std::lround(60 * std::sin(fT))),
                              300 - static_cast<int>(std::lround(60 * std::cos(fT))));
                return false;
            };
            // At a frame a step aDone may keep the frame.
            if (alStepsAMove > 1)
                aMenu.WaitUntil(turn, asWhat, 900 * alStepsAMove);
            else
                aMenu.WaitUntilDrawn(turn, asWhat, 900);
            aMenu.Do([&aMouse, vFrom] { aMouse.MoveTo(vFrom->first, vFrom->second); });
            aMenu.Wait(3);
            aMenu.Do([] { cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300); });
            aMenu.Wait(10);
        }
    } // namespace

    void PlayHall(cDemoRoute& aRoute)
    {
        cMenuDriver& menu = aRoute.menu;
        cMouseHand& mouse = aRoute.mouse;
        menu.Do(
            []
            {
                const cVector3f vStart = PlayerFeet();
                EXPECT_NEAR(vStart.x, 0, 0.5f);
                EXPECT_NEAR(vStart.z, -13.5f, 0.5f);
                EXPECT_NEAR(GateState(), 0, 0.01f) << "the gate starts down";
                ASSERT_NE(DemoEntityAs<cKazArea_Liquid>("hall_pool"), nullptr);
                ASSERT_NE(DemoEntityAs<cKazArea_Insanity>("hall_insanity"), nullptr);
                // The bugs wander about their homes by the west wall, off the way north.
                for (const char* sBug : {"hall_bug_1", "hall_bug_2"})
                {
                    auto* pBug = DemoEntityAs<cKazCritter_Bug>(sBug);
                    ASSERT_NE(pBug, nullptr) << sBug;
                    const cVector3f vBug = pBug->GetBody(0)->GetWorldPosition();
                    EXPECT_LT(vBug.x, -1.0f) << sBug;
                    // Kept its radius off the west wall's inner face.
                    const float fRadius = pBug->GetBody(0)->GetBoundingVolume()->GetSize().x * 0.5f;
                    EXPECT_GT(vBug.x, -3.8f + fRadius - 1e-3f) << sBug;
                    EXPECT_LT(vBug.z, -12.0f) << sBug;
                    EXPECT_GT(vBug.z, -26.0f) << sBug;
                }
                KeepFrame("10_hall_start");
            });
        LookNorth(menu, mouse);

        // In through the area across the hall's south end: the check point, with the hall's
        // music that the script started just before it, and the drip at the pool. On the way,
        // a flask of lamp oil on a shelf on the east wall, ahead on the right: taken.
        WalkNorthTo(menu, -15.5f, "into the hall");
        StrafeToX(menu, 2.6f, "toward the first shelf");
        TakeOil(menu, mouse, "hall_oil_1", kOil1);
        WalkNorthTo(menu, -17.0f, "past the hall's check point");
        menu.Do(
            []
            {
                cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
                EXPECT_EQ(pMap->msCheckPointName, "hall");
                EXPECT_EQ(pMap->msCheckPointStartPos, "DemoStart_Hall");
                EXPECT_EQ(pMap->msCheckPointMusic, "hall_music.ogg");
                EXPECT_EQ(gpBase->mpMusicHandler->GetSlot(1).msFile, "hall_music.ogg");
                EXPECT_TRUE(SoundPlaying("hall_drip"));
                EXPECT_NE(
                    gpBase->mpSaveHandler->GetNewestSaveFile(gpBase->mpSettings->msProfileSavePath),
                    L"")
                    << "the hall saves the game";
            });

        // The pool ahead on the right: its examine area above the water tells what is seen.
        // Coming from the shelf, the strafe west carries the player a little past its mark.
        StrafeToX(menu, 1.4f, "by the pool");
        LookAt(menu, mouse, cVector3f(2.0f, 1.1f, -18.4f));
        menu.Do([]
                { EXPECT_EQ(gpBase->mpPlayer->mpEntityInFocus, DemoEntity("hall_pool_examine")); });
        ClickAhead(menu);
        menu.Do(
            []
            {
                EXPECT_EQ(cString::To8Char(ShownText()),
                          "Black water. Something small stirs beneath it.");
                KeepFrame("11_pool_examined");
            });

        // Up to the gate: it is down, and walking on into it gets the player no further.
        StrafeToX(menu, 0.0f, "back on the way");
        LookNorth(menu, mouse);
        WalkNorthTo(menu, kGateStationZ + 0.1f, "before the gate");
        menu.Do([] { cGameHarness::PushKey(eKey_W, true); });
        menu.Wait(120);
        menu.Do(
            []
            {
                cGameHarness::PushKey(eKey_W, false);
                const float fZ = PlayerFeet().z;
                EXPECT_GT(fZ, -25.85f) << "the shut gate stops the player";
                EXPECT_LT(fZ, -25.2f) << "the player walked up to it";
                EXPECT_NEAR(GateState(), 0, 0.01f);
                KeepFrame("12_gate_shut");
            });
        menu.Wait(30);
        HoldKeyUntil(
            menu, eKey_S, [] { return PlayerFeet().z >= kGateStationZ; }, "back from the gate");

        // The plaque between gateway and wheel: its sign's text under the crosshair.
        StrafeToX(menu, kWheelStationX, "at the wheel");
        WalkNorthTo(menu, kWheelStationZ, "up to the wheel");
        // The second flask on the shelf beside the wheel.
        TakeOil(menu, mouse, "hall_oil_2", kOil2);
        LookAt(menu, mouse, kSign);
        menu.Wait(40);
        menu.Do(
            []
            {
                cKazPlayer* pPlayer = gpBase->mpPlayer;
                EXPECT_EQ(pPlayer->mpEntityInFocus, DemoEntity("hall_sign"));
                EXPECT_EQ(cString::To8Char(pPlayer->msFocusText),
                          "Turn the wheel to raise the gate.");
                EXPECT_GT(pPlayer->mfFocusTextAlpha, 0.9f) << "the text is faded in";
                KeepFrame("13_gate_sign");
            });

        // The wheel turned the wrong way first, as a new player may: it gives a little, then
        // clicks at its stop, and the player is told to turn it the other way. The gate
        // stays down.
        LookAt(menu, mouse, kWheel);
        menu.Do([] { EXPECT_EQ(gpBase->mpPlayer->mpEntityInFocus, DemoEntity("hall_wheel")); });
        auto bClicked = std::make_shared<bool>(false);
        TurnWheelWithMouse(
            menu, mouse, -1.0f,
            [bClicked](cKazProp_Wheel* apWheel)
            {
                *bClicked = *bClicked || SoundPlaying("WheelSound");
                return apWheel->GetState() == -1;
            },
            "the wheel at its lower stop");
        menu.Do(
            [bClicked]
            {
                EXPECT_TRUE(*bClicked) << "the stop clicks";
                EXPECT_EQ(cString::To8Char(ShownText()),
                          cString::To8Char(cMenuDriver::Tr("DemoHall", "WheelWrongWay")));
                EXPECT_LT(GateState(), 0.02f) << "the gate stays down";
                EXPECT_FALSE(SoundPlaying("hall_gate_rise")) << "no grinding the wrong way";
                EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_Normal);
                KeepFrame("14_wheel_wrong_way");
            });

        // The other way: two turns with the mouse bring the gate all the way up. The gate is
        // out of view, to the left; soon after the wheel starts the right way the player hears
        // it grind and is told, while still turning.
        LookAt(menu, mouse, kWheel);
        menu.Do([] { EXPECT_EQ(gpBase->mpPlayer->mpEntityInFocus, DemoEntity("hall_wheel")); });
        auto fToldAt = std::make_shared<float>(-1.0f);
        auto bHeard = std::make_shared<bool>(false);
        auto lSinceTold = std::make_shared<int>(0);
        TurnWheelWithMouse(
            menu, mouse, 1.0f,
            [fToldAt, bHeard, lSinceTold](cKazProp_Wheel* apWheel)
            {
                *bHeard = *bHeard || SoundPlaying("hall_gate_rise");
                if (*fToldAt < 0 && ShownText() == cMenuDriver::Tr("DemoHall", "GateRising"))
                    *fToldAt = GateState();
                // Once the line has faded in.
                if (*fToldAt >= 0 && ++*lSinceTold == 40)
                    KeepFrame("14_wheel_right_way");
                return apWheel->GetState() == 1;
            },
            "the wheel turned to its limit");
        menu.Do(
            [fToldAt, bHeard]
            {
                EXPECT_TRUE(*bHeard) << "the rising gate is heard";
                EXPECT_GE(*fToldAt, 0) << "the player is told the gate rises";
                EXPECT_LT(*fToldAt, 0.25f) << "told only once the gate was well up";
            });
        menu.WaitUntil([] { return GateState() > 0.99f; }, "the gate up", 300);
        menu.Do(
            []
            {
                EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_Normal);
                KeepFrame("14_gate_raised");
            });

        // Through the gateway where the gate was, into the crypt.
        LookNorth(menu, mouse);
        // Stopping from a strafe carries the player on a little: aim short of the middle.
        StrafeToX(menu, 0.15f, "before the gateway");
        LookNorth(menu, mouse);
        WalkNorthTo(menu, -27.5f, "in the crypt");
        aRoute.ExpectAtStart(0, -27.5f);
        menu.Do(
            []
            {
                EXPECT_GT(GateState(), 0.99f) << "the gate stays up";
                KeepFrame("15_hall_left");
            });
    }
} // namespace vyrtest

TEST(DemoRoom, HallFromItsStartToTheCrypt)
{
    vyrtest::PlayRoomAlone("DemoStart_Hall", vyrtest::PlayHall);
}

// On a loaded machine the game draws a few frames a second and runs several logic steps for
// each, so the wheel gets the mouse's moves in jerks. Raised so to its stop and let go, the
// gate stays up while the player lingers, turns the wheel back, and walks over to it and through.
TEST(DemoRoom, HallGateRaisedInJerksStaysUpUntilThePlayerIsThrough)
{
    vyrtest::PlayRoomAlone(
        "DemoStart_Hall",
        [](vyrtest::cDemoRoute& aRoute)
        {
            using namespace vyrtest;
            cMenuDriver& menu = aRoute.menu;
            cMouseHand& mouse = aRoute.mouse;
            auto fLowest = std::make_shared<float>(2.0f);
            // For alSteps logic steps, the gate's lowest state kept.
            auto watchGate = [&menu, fLowest](int alSteps, const std::string& asWhat)
            {
                auto lLeft = std::make_shared<int>(alSteps);
                menu.WaitUntil(
                    [fLowest, lLeft]
                    {
                        *fLowest = std::min(*fLowest, GateState());
                        return --*lLeft <= 0;
                    },
                    asWhat, alSteps + 1);
            };
            LookNorth(menu, mouse);
            StrafeToX(menu, kWheelStationX, "at the wheel");
            WalkNorthTo(menu, kWheelStationZ, "up to the wheel");
            LookAt(menu, mouse, kWheel);
            TurnWheelWithMouse(
                menu, mouse, 1.0f, [](cKazProp_Wheel* apWheel) { return apWheel->GetState() == 1; },
                "the wheel turned to its stop in jerks", 6);
            menu.WaitUntil([] { return GateState() > 0.99f; }, "the gate up", 300);
            menu.Do([fLowest] { *fLowest = GateState(); });
            // Let go, the player looks round for twenty seconds, tries the wheel back the other
            // way for a few, and goes over.
            watchGate(20 * 60, "twenty seconds by the wheel");
            LookAt(menu, mouse, kWheel);
            auto lTried = std::make_shared<int>(0);
            TurnWheelWithMouse(
                menu, mouse, -1.0f,
                [fLowest, lTried](cKazProp_Wheel*)
                {
                    *fLowest = std::min(*fLowest, GateState());
                    return ++*lTried > 4 * 60;
                },
                "the wheel tried back in jerks", 6);
            watchGate(5 * 60, "five seconds more by the wheel");
            LookAt(menu, mouse, cVector3f(0, 1.6f, -26.5f));
            menu.Do([] { KeepFrame("16_gate_up_after_jerks"); });
            LookNorth(menu, mouse);
            StrafeToX(menu, 0.15f, "before the gateway");
            LookNorth(menu, mouse);
            WalkNorthTo(menu, -27.5f, "in the crypt");
            aRoute.ExpectAtStart(0, -27.5f);
            watchGate(1, "through the gateway");
            menu.Do([fLowest] { EXPECT_GT(*fLowest, 0.99f) << "the gate sank"; });
        });
}
