// The crypt: its Grunt walks a lit lane across the crypt, between the entrance and the screen
// wall that hides the door. A careful player waits at the entrance, watching it, until it walks
// away west, then goes up the east side, behind the screen, through the door and shuts it. A
// player who stands in its way is noticed, hunted and struck down, and comes back at the
// crypt's entrance; one who is hunted slips back behind the screen, through the open door, and
// shuts it on the Grunt, which searches the crypt without touching the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DemoRoute.h"
#include "engine/Engine.h"
#include "enemies/EnemyTypes.h"
#include "enemies/Enemy_Grunt.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJointHinge.h"
#include "player/Player.h"
#include "player/PlayerHelper_Death.h"
#include "player/PlayerHelper_Lantern.h"
#include "props/Prop_SwingDoor.h"
#include "scene/Camera.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // The leaf's hinge line in the crypt's north doorway.
    const float kHingeX = -0.5f;
    const float kHingeZ = -40.0f;
    // The Grunt's post at the west end of its lane, where it starts and where a check point puts
    // it back.
    const float kPostX = -5;
    const float kLaneZ = -33;

    cKazEnemy_Grunt* Grunt()
    {
        return vyrtest::DemoEntityAs<cKazEnemy_Grunt>("crypt_grunt");
    }
    cVector3f GruntFeet()
    {
        return Grunt()->GetCharacterBody()->GetFeetPosition();
    }
    cKazProp_SwingDoor* Door()
    {
        return vyrtest::DemoEntityAs<cKazProp_SwingDoor>("crypt_door");
    }
    float DoorAngle()
    {
        cKazProp_SwingDoor* pDoor = Door();
        return pDoor && !pDoor->GetJointData().empty()
                   ? pDoor->GetJointData()[0].mpJoint->GetAngle()
                   : -100.0f;
    }
    // A point of the leaf 0.35 m from its middle toward its free edge, at the handle's height.
    cVector3f LeafPoint()
    {
        cKazProp_SwingDoor* pDoor = Door();
        for (int i = 0; pDoor && i < pDoor->GetBodyNum(); ++i)
        {
            iPhysicsBody* pBody = pDoor->GetBody(i);
            if (pBody == nullptr || pBody->GetMass() == 0)
                continue;
            const cVector3f vMid = pBody->GetWorldPosition();
            const cVector3f vOut(vMid.x - kHingeX, 0, vMid.z - kHingeZ);
            return cVector3f(vMid.x + vOut.x * 0.7f, 1.2f, vMid.z + vOut.z * 0.7f);
        }
        return cVector3f(kHingeX, 1.2f, kHingeZ);
    }
    cKazPlayerDeath* Death()
    {
        return gpBase->mpPlayer->GetDeath();
    }

    // Walking its lane back west to its post, past afX.
    bool GruntWalkingWest(float afPastX)
    {
        cKazEnemy_Grunt* g = Grunt();
        return g->GetCurrentState() == eKazEnemyState_Patrol &&
               g->GetCharacterBody()->GetForward().x < -0.8f && GruntFeet().x < afPastX;
    }
    // Its chest stands within the middle half of the view, across.
    bool GruntInView()
    {
        float fYaw = 0, fPitch = 0;
        vyrtest::AnglesTo(GruntFeet() + cVector3f(0, 1.6f, 0), fYaw, fPitch);
        return Grunt()->IsActive() &&
               std::fabs(vyrtest::WrapAngle(fYaw - gpBase->mpPlayer->GetCamera()->GetYaw())) <
                   0.35f;
    }

    // What the crypt's part saw while it ran: the Grunt's states in order, the player's lowest
    // health, whether the Grunt saw the player once the door was shut.
    struct cCryptWatch
    {
        std::vector<int> mvStates;
        float mfStartHealth = 0;
        float mfLowestHealth = 1e9f;
        bool mbDoorShut = false;
        bool mbSeenBehindDoor = false;

        void Note()
        {
            if (cKazEnemy_Grunt* g = Grunt())
            {
                const int lState = g->GetCurrentState();
                if (mvStates.empty() || mvStates.back() != lState)
                    mvStates.push_back(lState);
                if (mbDoorShut && g->mbCanSeePlayer)
                    mbSeenBehindDoor = true;
            }
            mfLowestHealth = std::min(mfLowestHealth, gpBase->mpPlayer->GetHealth());
        }
        void Start()
        {
            mvStates.clear();
            mfStartHealth = mfLowestHealth = gpBase->mpPlayer->GetHealth();
            Note();
        }
        bool In(int alState) const { return !mvStates.empty() && mvStates.back() == alState; }
        int Count(int alState) const
        {
            return static_cast<int>(std::count(mvStates.begin(), mvStates.end(), alState));
        }
        std::string Seen() const
        {
            std::string sSeen;
            for (int s : mvStates)
                sSeen += cString::To8Char(KazEnemyStateName(s)) + " ";
            return sSeen;
        }
        // Whether the states went through avWant in that order.
        bool WentThrough(const std::vector<int>& avWant) const
        {
            size_t lAt = 0;
            for (int s : mvStates)
                if (lAt < avWant.size() && s == avWant[lAt])
                    ++lAt;
            return lAt == avWant.size();
        }
    };
    using tWatch = std::shared_ptr<cCryptWatch>;

    // Holds a movement key until the feet pass the line, watching the Grunt meanwhile.
    void HoldWatching(vyrtest::cMenuDriver& aMenu, const tWatch& aWatch, eKey aKey,
                      std::function<bool(const cVector3f&)> aPast, const std::string& asWhere)
    {
        vyrtest::HoldKeyUntil(
            aMenu, aKey,
            [aWatch, aPast]
            {
                aWatch->Note();
                return aPast(vyrtest::PlayerFeet());
            },
            asWhere);
    }
    // From the crypt's east side north behind the screen's east end, then west along the
    // screen's back into the door's line.
    void BehindTheScreenToTheDoor(vyrtest::cMenuDriver& aMenu, const tWatch& aWatch,
                                  const std::string& asBehind, const std::string& asAtDoor)
    {
        HoldWatching(
            aMenu, aWatch, eKey_W, [](const cVector3f& v) { return v.z <= -38.4f; }, asBehind);
        HoldWatching(
            aMenu, aWatch, eKey_A, [](const cVector3f& v) { return v.x <= 0.2f; }, asAtDoor);
    }
    void WaitWatching(vyrtest::cMenuDriver& aMenu, const tWatch& aWatch,
                      std::function<bool()> aDone, const std::string& asWhat, int alFrames)
    {
        aMenu.WaitUntil(
            [aWatch, aDone]
            {
                aWatch->Note();
                return aDone();
            },
            asWhat, alFrames);
    }

    // The Grunt as the player sees it, within the middle of the view: a frame with its mesh
    // against one without, both kept as asStep(_hidden).ppm. Where it stood, the picture must
    // change clearly over at least alMinPixels (the player's own effects, which pulse between
    // the two frames, change it only a little), and what shows there must be lit, not a black
    // shape against the dark.
    void ExpectGruntOnScreen(vyrtest::cMenuDriver& aMenu, const std::string& asStep,
                             int alMinPixels)
    {
        vyrtest::CompareWithout(
            aMenu, asStep, vyrtest::ShowEntity("crypt_grunt"),
            [asStep, alMinPixels](const vyrtest::cFrame& aShown, const vyrtest::cFrame& aHidden)
            {
                const vyrtest::cSilhouette grunt = vyrtest::Silhouette(
                    aShown, aHidden, aShown.mlW / 8, 0, aShown.mlW * 7 / 8, aShown.mlH, 60);
                const float fBright = (grunt.mvMean[0] + grunt.mvMean[1] + grunt.mvMean[2]) / 3;
                EXPECT_GT(grunt.mlCount, alMinPixels) << asStep << ": the Grunt is hardly seen";
                EXPECT_GT(fBright, 50.0f) << asStep << ": the Grunt is a dark shape";
            });
    }

    // Turns the view with the mouse toward the Grunt's chest while it moves: done once the
    // view looks within a few degrees of it.
    void FaceTheGrunt(vyrtest::cMenuDriver& aMenu, vyrtest::cMouseHand& aMouse)
    {
        vyrtest::cAim aim;
        aim.mfYawTolerance = 0.06f;
        aim.mfPitchTolerance = 0.1f;
        aim.mlSettleFrames = 4;
        aim.msWhat = "the view turned to the Grunt";
        aim.mlGuardFrames = 240;
        vyrtest::TurnViewWithMouse(
            aMenu, aMouse,
            [](float& afYaw, float& afPitch)
            { vyrtest::AnglesTo(GruntFeet() + cVector3f(0, 1.6f, 0), afYaw, afPitch); },
            aim);
    }

    // Holds Interact on the closed leaf ahead and pushes it into the study until it stands
    // nearly square to the wall. The pointer goes to the window's right edge first, while the
    // door has the mouse: the turn to the leaf from the study side is more than a radian left.
    void PushDoorOpen(vyrtest::cMenuDriver& aMenu, vyrtest::cMouseHand& aMouse)
    {
        aMenu.Do([] { vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
        aMenu.Wait(4);
        aMenu.Do(
            []
            { EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_InteractSwingDoor); });
        aMenu.Do([&aMouse] { aMouse.MoveTo(790, 580); });
        aMenu.Wait(6);
        aMenu.WaitUntil(
            [&aMouse]
            {
                if (DoorAngle() > cMath::ToRad(80) || aMouse.Y() < 30)
                    return true;
                aMouse.Move(0, -8);
                return false;
            },
            "the crypt door pushed open", 120);
        aMenu.Do([] { vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300); });
        aMenu.WaitUntil([] { return DoorAngle() > cMath::ToRad(75); }, "the crypt door open", 120);
        aMenu.Wait(20);
    }

    // Holds Interact on the open leaf ahead and pulls it until nearly shut, then lets it close.
    void PullDoorShut(vyrtest::cMenuDriver& aMenu, vyrtest::cMouseHand& aMouse,
                      const tWatch& aWatch)
    {
        aMenu.Do([] { vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, true, 400, 300); });
        aMenu.Wait(4);
        aMenu.Do(
            [&aMouse]
            {
                EXPECT_EQ(gpBase->mpPlayer->GetCurrentState(), eKazPlayerState_InteractSwingDoor);
                aMouse.MoveTo(aMouse.X(), 30);
            });
        aMenu.Wait(6);
        WaitWatching(
            aMenu, aWatch,
            [&aMouse]
            {
                if (DoorAngle() < cMath::ToRad(8) || aMouse.Y() > 570)
                    return true;
                aMouse.Move(0, 8);
                return false;
            },
            "the crypt door pulled to", 120);
        aMenu.Do([] { vyrtest::cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, false, 400, 300); });
        WaitWatching(
            aMenu, aWatch, [] { return Door() && Door()->GetClosed(); }, "the crypt door shut",
            120);
        aMenu.Do([aWatch] { aWatch->mbDoorShut = true; });
    }

    // From the entrance, once the Grunt walks away west: up the east side of the crypt, behind
    // the screen's east end and along it to the door, which the player pushes open.
    void SlipBehindTheScreen(vyrtest::cMenuDriver& aMenu, vyrtest::cMouseHand& aMouse,
                             const tWatch& aWatch)
    {
        vyrtest::LookNorth(aMenu, aMouse);
        WaitWatching(
            aMenu, aWatch, [] { return GruntWalkingWest(-0.5f); }, "the Grunt walking away west",
            60 * 40);
        aMenu.Do([] { vyrtest::KeepFrame("22_crypt_grunt_walks_away"); });
        HoldWatching(
            aMenu, aWatch, eKey_D, [](const cVector3f& v) { return v.x >= 3.5f; },
            "at the crypt's east side");
        BehindTheScreenToTheDoor(aMenu, aWatch, "behind the screen's east end",
                                 "in front of the crypt door");
        vyrtest::LookNorth(aMenu, aMouse);
        PushDoorOpen(aMenu, aMouse);
        aMenu.Do([] { vyrtest::KeepFrame("23_crypt_door_open"); });
        vyrtest::LookNorth(aMenu, aMouse);
    }

    // Through the open doorway into the study, aside out of the doorway's line, and the door
    // pulled shut behind.
    void ThroughTheDoorAndShutIt(vyrtest::cMenuDriver& aMenu, vyrtest::cMouseHand& aMouse,
                                 const tWatch& aWatch)
    {
        HoldWatching(
            aMenu, aWatch, eKey_W, [](const cVector3f& v) { return v.z <= -41.2f; },
            "through the crypt door");
        HoldWatching(
            aMenu, aWatch, eKey_D, [](const cVector3f& v) { return v.x >= 1.5f; },
            "beside the open leaf");
        vyrtest::AimWithMouse(aMenu, aMouse,
                              [](float& afYaw, float& afPitch)
                              { vyrtest::AnglesTo(LeafPoint(), afYaw, afPitch); });
        PullDoorShut(aMenu, aMouse, aWatch);
        aMenu.Do([] { vyrtest::KeepFrame("25_crypt_door_shut"); });
    }

    // The door shut and whole, the Grunt on the crypt's side of it, and the player at the
    // study's start looking north.
    void ToTheStudysStart(vyrtest::cDemoRoute& aRoute, const tWatch& aWatch)
    {
        vyrtest::LookNorth(aRoute.menu, aRoute.mouse);
        // The body slides on a little once the key is let go.
        vyrtest::StrafeToX(aRoute.menu, 0.15f, "at the study's start");
        aRoute.menu.Do(
            [aWatch]
            {
                aWatch->Note();
                EXPECT_FALSE(aWatch->mbSeenBehindDoor) << aWatch->Seen();
                EXPECT_TRUE(Door()->GetClosed());
                EXPECT_FALSE(Door()->GetBroken());
                EXPECT_EQ(aWatch->Count(eKazEnemyState_BreakDoor), 0) << aWatch->Seen();
                EXPECT_GT(GruntFeet().z, -39.6f) << "the Grunt stayed in the crypt";
                vyrtest::KeepFrame("26_crypt_in_study");
            });
        aRoute.ExpectAtStart(0, -41.5f);
    }

    // A few steps in from the entrance, toward the lit lane ahead, and standing there in the
    // light: the Grunt coming along its lane notices the player and runs at them, and the player
    // turns to face it; it strikes until the player falls, and the game comes back at the
    // crypt's check point.
    void DieToTheGrunt(vyrtest::cMenuDriver& aMenu, vyrtest::cMouseHand& aMouse,
                       const tWatch& aWatch)
    {
        vyrtest::LookNorth(aMenu, aMouse);
        HoldWatching(
            aMenu, aWatch, eKey_W, [](const cVector3f& v) { return v.z <= -30.0f; },
            "before the Grunt's lane");
        WaitWatching(
            aMenu, aWatch, [aWatch] { return aWatch->In(eKazEnemyState_Alert); },
            "the Grunt noticing the player", 60 * 40);
        // It stops to notice, then runs at the player, who turns to it.
        FaceTheGrunt(aMenu, aMouse);
        ExpectGruntOnScreen(aMenu, "27_crypt_grunt_hunts", 3000);
        WaitWatching(
            aMenu, aWatch,
            [aWatch] { return gpBase->mpPlayer->GetHealth() < aWatch->mfStartHealth; },
            "struck by the Grunt", 60 * 20);
        aMenu.Do([] { vyrtest::KeepFrame("28_crypt_grunt_strikes"); });
        WaitWatching(
            aMenu, aWatch, [] { return Death()->IsActive(); }, "struck down by the Grunt", 60 * 60);
        aMenu.Do([] { vyrtest::KeepFrame("29_crypt_struck_down"); });
        aMenu.WaitUntil([] { return Death()->mlState >= 2; }, "back at the check point", 40 * 60);
        aMenu.Do(
            []
            {
                // Back at its post, switched off until the player goes on.
                EXPECT_FALSE(Grunt()->IsActive());
                EXPECT_NEAR(GruntFeet().x, kPostX, 0.5f);
                EXPECT_NEAR(GruntFeet().z, kLaneZ, 0.5f);
            });
        aMenu.WaitUntil([] { return !Death()->IsActive(); }, "the death screen gone", 10 * 60);
    }

    // A step on past the entrance wakes the Grunt at its post, out of its sight behind the
    // pier; the player steps back into the entrance while it is still too far off to hear them,
    // and watches it set off along its lane for three seconds without noticing them.
    void GoOnPastTheEntranceAndBack(vyrtest::cDemoRoute& aRoute, const tWatch& aWatch)
    {
        vyrtest::cMenuDriver& menu = aRoute.menu;
        vyrtest::LookNorth(menu, aRoute.mouse);
        HoldWatching(
            menu, aWatch, eKey_W, [](const cVector3f& v) { return v.z <= -28.9f; },
            "on past the crypt's entrance");
        HoldWatching(
            menu, aWatch, eKey_S, [](const cVector3f& v) { return v.z >= -27.7f; },
            "back in the crypt's entrance");
        menu.Do([] { EXPECT_TRUE(Grunt()->IsActive()) << "the step on woke the Grunt"; });
        auto lLeft = std::make_shared<int>(3 * 60);
        WaitWatching(
            menu, aWatch, [lLeft] { return --*lLeft <= 0; }, "three seconds in the entrance",
            3 * 60 + 1);
        menu.Do(
            [aWatch]
            {
                EXPECT_TRUE(aWatch->In(eKazEnemyState_Patrol)) << aWatch->Seen();
                EXPECT_FALSE(Grunt()->mbCanSeePlayer);
                vyrtest::KeepFrame("31_crypt_woken_from_the_entrance");
            });
    }

    // Back at the crypt's entrance after a death: the check point's name, the door shut, the
    // player standing there with the health the return gives.
    void ExpectBackAtTheEntrance(vyrtest::cDemoRoute& aRoute, const tWatch& aWatch)
    {
        // Once the screen has faded in.
        aRoute.menu.Wait(30);
        aRoute.menu.Do(
            [aWatch]
            {
                EXPECT_TRUE(
                    aWatch->WentThrough({eKazEnemyState_Patrol, eKazEnemyState_Alert,
                                         eKazEnemyState_Hunt, eKazEnemyState_AttackMeleeShort}))
                    << aWatch->Seen();
                EXPECT_EQ(gpBase->mpMapHandler->GetCurrentMap()->msCheckPointName,
                          "Crypt_Entrance");
                EXPECT_TRUE(Door()->GetClosed());
                vyrtest::KeepFrame("30_crypt_after_death");
            });
        aRoute.ExpectAtStart(0, -27.5f);
        aRoute.menu.Do([] { EXPECT_FLOAT_EQ(gpBase->mpPlayer->GetHealth(), 50); });
    }
} // namespace

namespace vyrtest
{
    void PlayCrypt(cDemoRoute& aRoute)
    {
        cMenuDriver& menu = aRoute.menu;
        cMouseHand& mouse = aRoute.mouse;
        auto watch = std::make_shared<cCryptWatch>();
        menu.Do(
            [watch]
            {
                ASSERT_NE(Grunt(), nullptr);
                ASSERT_NE(Door(), nullptr);
                EXPECT_TRUE(Door()->GetClosed());
                EXPECT_FALSE(Door()->GetLocked());
                watch->Start();
            });
        LookNorth(menu, mouse);
        // Standing at the entrance, out of its eyes: the Grunt walks its lit lane ahead.
        WaitWatching(
            menu, watch, [] { return GruntInView(); }, "the Grunt in view on its lane", 60 * 40);
        ExpectGruntOnScreen(menu, "21_crypt_grunt_on_its_lane", 2000);
        SlipBehindTheScreen(menu, mouse, watch);
        ThroughTheDoorAndShutIt(menu, mouse, watch);
        menu.Do(
            [watch]
            {
                // Passed unnoticed: it never left its patrol for the player, nor struck.
                for (int s : {eKazEnemyState_Alert, eKazEnemyState_Hunt,
                              eKazEnemyState_AttackMeleeShort, eKazEnemyState_AttackMeleeLong})
                    EXPECT_EQ(watch->Count(s), 0) << watch->Seen();
                EXPECT_FLOAT_EQ(watch->mfLowestHealth, watch->mfStartHealth);
            });
        ToTheStudysStart(aRoute, watch);
    }
} // namespace vyrtest

TEST(DemoRoom, CryptFromItsStartPastTheGruntToTheStudy)
{
    vyrtest::PlayRoomAlone("DemoStart_Crypt", vyrtest::PlayCrypt);
}

// A new player who stands in the Grunt's way dies once: the game comes back at the crypt's
// entrance with the Grunt off at its post; a step on wakes it, out of its sight, and the crypt
// is then passed as on a first try, through the door, which the player shuts behind them.
TEST(DemoRoom, CryptStruckDownInTheGruntsWayThenPassedFromItsEntrance)
{
    vyrtest::PlayRoomAlone(
        "DemoStart_Crypt",
        [](vyrtest::cDemoRoute& aRoute)
        {
            auto watch = std::make_shared<cCryptWatch>();
            aRoute.menu.Do([watch] { watch->Start(); });
            DieToTheGrunt(aRoute.menu, aRoute.mouse, watch);
            ExpectBackAtTheEntrance(aRoute, watch);
            aRoute.menu.Do([watch] { watch->Start(); });
            GoOnPastTheEntranceAndBack(aRoute, watch);
            vyrtest::PlayCrypt(aRoute);
            aRoute.menu.Do(
                [&aRoute]
                {
                    EXPECT_EQ(vyrtest::CountOf(aRoute.game.LogText(),
                                               "demo_cellar: back at the crypt's entrance"),
                              1);
                });
        });
}

// Behind the screen with the door pushed open, the player steps out past the screen's east end
// into the sight of the Grunt coming along its lane, runs back behind the screen the moment it
// notices them, slips through the door and shuts it: the Grunt hunts, loses the player, searches
// the crypt and goes back to its lane, and never meets the door.
TEST(DemoRoom, CryptHuntedThePlayerSlipsThroughTheDoorAndShutsIt)
{
    vyrtest::PlayRoomAlone(
        "DemoStart_Crypt",
        [](vyrtest::cDemoRoute& aRoute)
        {
            vyrtest::cMenuDriver& menu = aRoute.menu;
            auto watch = std::make_shared<cCryptWatch>();
            menu.Do([watch] { watch->Start(); });
            SlipBehindTheScreen(menu, aRoute.mouse, watch);
            // While it waits at the lane's west end, looking away, out past the screen's east
            // end into the way it comes back along.
            WaitWatching(
                menu, watch,
                []
                { return Grunt()->GetCurrentState() == eKazEnemyState_Wait && GruntFeet().x < 0; },
                "the Grunt waiting at the lane's west end", 60 * 40);
            HoldWatching(
                menu, watch, eKey_D, [](const cVector3f& v) { return v.x >= 3.5f; },
                "past the screen's east end");
            HoldWatching(
                menu, watch, eKey_S, [](const cVector3f& v) { return v.z >= -36.3f; },
                "in the Grunt's way");
            // Seen: back at a run the moment it stops to notice the player.
            WaitWatching(
                menu, watch, [watch] { return watch->In(eKazEnemyState_Alert); },
                "the Grunt noticing the player", 60 * 30);
            menu.Do(
                []
                {
                    vyrtest::KeepFrame("24_crypt_noticed");
                    vyrtest::cGameHarness::PushKey(eKey_LeftShift, true);
                });
            BehindTheScreenToTheDoor(menu, watch, "behind the screen's east end again",
                                     "in the open doorway's line");
            menu.Do([] { vyrtest::cGameHarness::PushKey(eKey_LeftShift, false); });
            ThroughTheDoorAndShutIt(menu, aRoute.mouse, watch);
            // Behind the shut door the Grunt has lost the player; it looks about the crypt,
            // while the player keeps still behind the door, and goes back to its lane.
            WaitWatching(
                menu, watch, [watch] { return watch->In(eKazEnemyState_Search); },
                "the Grunt searching", 60 * 30);
            WaitWatching(
                menu, watch, [watch] { return watch->In(eKazEnemyState_Patrol); },
                "the Grunt back on its patrol", 60 * 60);
            menu.Do(
                [watch]
                {
                    EXPECT_TRUE(watch->WentThrough({eKazEnemyState_Patrol, eKazEnemyState_Alert,
                                                    eKazEnemyState_Hunt, eKazEnemyState_Search}))
                        << watch->Seen();
                    for (int s : {eKazEnemyState_AttackMeleeShort, eKazEnemyState_AttackMeleeLong})
                        EXPECT_EQ(watch->Count(s), 0) << watch->Seen();
                    EXPECT_FLOAT_EQ(watch->mfLowestHealth, watch->mfStartHealth);
                });
            ToTheStudysStart(aRoute, watch);
        });
}

// As the player arrives on the whole route: carrying the cellar's lantern, lit, which lets the
// Grunt see them from further off.
TEST(DemoRoom, CryptWithTheLanternLitAsTheCellarLeavesIt)
{
    vyrtest::PlayRoomAlone(
        "DemoStart_Crypt",
        [](vyrtest::cDemoRoute& aRoute)
        {
            aRoute.menu.Do(
                []
                {
                    gpBase->mpMapHandler->GetCurrentMap()->RunScript(
                        "GiveItemFromFile(\"lantern_1\", \"cellar_lantern.ent\");");
                });
            aRoute.menu.Wait(10);
            aRoute.menu.Key(eKey_F);
            aRoute.menu.WaitUntil([] { return gpBase->mpPlayer->GetLantern()->IsActive(); },
                                  "the lantern lit", 120);
            vyrtest::PlayCrypt(aRoute);
            aRoute.menu.Do([] { EXPECT_TRUE(gpBase->mpPlayer->GetLantern()->IsActive()); });
        });
}

// Back at the entrance after a death, the player stands there ten seconds looking round the
// crypt, as a player does who has just been struck down: nothing comes, the Grunt stays off at
// its post, and the step on past the entrance wakes it out of its sight.
TEST(DemoRoom, CryptAfterADeathTheEntranceIsSafeToLookRoundFrom)
{
    vyrtest::PlayRoomAlone(
        "DemoStart_Crypt",
        [](vyrtest::cDemoRoute& aRoute)
        {
            vyrtest::cMenuDriver& menu = aRoute.menu;
            auto watch = std::make_shared<cCryptWatch>();
            menu.Do([watch] { watch->Start(); });
            DieToTheGrunt(menu, aRoute.mouse, watch);
            ExpectBackAtTheEntrance(aRoute, watch);
            menu.Do([watch] { watch->Start(); });
            // Left along the lane, right along it, up at the screen and back: the mouse turns the
            // view while the clock runs, ten seconds or more in all.
            const auto startedAt = std::make_shared<double>(0);
            menu.Do([startedAt] { *startedAt = gpBase->mpEngine->GetGameTime(); });
            for (const cVector3f& vAt :
                 {cVector3f(-5, 1.6f, -33), cVector3f(5, 1.6f, -33), cVector3f(0.2f, 2.0f, -37.2f),
                  cVector3f(-5, 1.6f, -33), cVector3f(5, 1.6f, -33)})
            {
                vyrtest::LookAt(menu, aRoute.mouse, vAt);
                auto lLeft = std::make_shared<int>(2 * 60);
                WaitWatching(
                    menu, watch, [lLeft] { return --*lLeft <= 0; }, "looking round", 2 * 60 + 1);
            }
            menu.Do(
                [watch, startedAt]
                {
                    EXPECT_GE(gpBase->mpEngine->GetGameTime() - *startedAt, 10.0);
                    EXPECT_FALSE(Grunt()->IsActive());
                    EXPECT_NEAR(GruntFeet().x, kPostX, 0.5f);
                    EXPECT_FLOAT_EQ(watch->mfLowestHealth, watch->mfStartHealth);
                    EXPECT_FALSE(Death()->IsActive());
                    vyrtest::KeepFrame("30_crypt_looking_round_after_death");
                });
            GoOnPastTheEntranceAndBack(aRoute, watch);
            menu.Do(
                [watch]
                {
                    for (int s : {eKazEnemyState_Alert, eKazEnemyState_Hunt,
                                  eKazEnemyState_AttackMeleeShort, eKazEnemyState_AttackMeleeLong})
                        EXPECT_EQ(watch->Count(s), 0) << watch->Seen();
                    EXPECT_FLOAT_EQ(watch->mfLowestHealth, watch->mfStartHealth);
                });
        });
}

// Behind the screen wall, still, while the Grunt walks its whole round and passes in front of
// the screen on its way back west: it neither sees nor hears the player, who then goes on
// through the door and shuts it.
TEST(DemoRoom, CryptHiddenBehindTheScreenWhileTheGruntPassesIsNotFound)
{
    vyrtest::PlayRoomAlone(
        "DemoStart_Crypt",
        [](vyrtest::cDemoRoute& aRoute)
        {
            vyrtest::cMenuDriver& menu = aRoute.menu;
            auto watch = std::make_shared<cCryptWatch>();
            menu.Do([watch] { watch->Start(); });
            vyrtest::LookNorth(menu, aRoute.mouse);
            WaitWatching(
                menu, watch, [] { return GruntWalkingWest(-0.5f); }, "the Grunt walking away west",
                60 * 40);
            HoldWatching(
                menu, watch, eKey_D, [](const cVector3f& v) { return v.x >= 3.5f; },
                "at the crypt's east side");
            BehindTheScreenToTheDoor(menu, watch, "behind the screen's east end",
                                     "behind the screen's middle");
            // Its round: back to its post, east along the lane, and back west by way of the
            // node before the screen's middle, two metres from the player.
            auto bAtEastEnd = std::make_shared<bool>(false);
            auto fNearest = std::make_shared<float>(100.0f);
            WaitWatching(
                menu, watch,
                [bAtEastEnd, fNearest]
                {
                    const cVector3f vGrunt = GruntFeet();
                    *bAtEastEnd = *bAtEastEnd || vGrunt.x > 4.5f;
                    const cVector3f vApart = vGrunt - vyrtest::PlayerFeet();
                    *fNearest =
                        std::min(*fNearest, std::sqrt(vApart.x * vApart.x + vApart.z * vApart.z));
                    return *bAtEastEnd && GruntWalkingWest(-1.5f);
                },
                "the Grunt past the screen on its way back west", 60 * 60);
            menu.Do(
                [watch, fNearest]
                {
                    EXPECT_LT(*fNearest, 4.0f) << "it passed close by";
                    for (int s : {eKazEnemyState_Alert, eKazEnemyState_Hunt, eKazEnemyState_Search,
                                  eKazEnemyState_AttackMeleeShort, eKazEnemyState_AttackMeleeLong})
                        EXPECT_EQ(watch->Count(s), 0) << watch->Seen();
                    EXPECT_FLOAT_EQ(watch->mfLowestHealth, watch->mfStartHealth);
                    EXPECT_FALSE(Grunt()->mbCanSeePlayer);
                });
            // Still behind the screen, before the door, as the player waited there.
            menu.Do([] { vyrtest::KeepFrame("24_crypt_hidden_behind_the_screen"); });
            vyrtest::LookNorth(menu, aRoute.mouse);
            PushDoorOpen(menu, aRoute.mouse);
            vyrtest::LookNorth(menu, aRoute.mouse);
            ThroughTheDoorAndShutIt(menu, aRoute.mouse, watch);
            ToTheStudysStart(aRoute, watch);
        });
}
