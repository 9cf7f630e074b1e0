// The crypt: the player goes round the screen wall to the door and opens it, which wakes the
// Grunt; steps out past the screen to be seen, is hunted, slips back behind the screen, through
// the door into the study and pulls it shut. The Grunt loses the player and searches the crypt
// without touching the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DemoRoute.h"
#include "enemies/EnemyTypes.h"
#include "enemies/Enemy_Grunt.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJointHinge.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "player/PlayerHelper_Death.h"
#include "player/PlayerHelper_Lantern.h"
#include "props/Prop_SwingDoor.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // The leaf's hinge line in the crypt's north doorway.
    const float kHingeX = -0.5f;
    const float kHingeZ = -40.0f;

    cKazEnemy_Grunt* Grunt()
    {
        return vyrtest::DemoEntityAs<cKazEnemy_Grunt>("crypt_grunt");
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

    // What the crypt's part saw while it ran: the Grunt's states in order, the player's lowest
    // health, whether the Grunt saw the player once the door was shut.
    struct cCryptWatch
    {
        std::vector<int> mvStates;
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
        bool In(int alState) const { return !mvStates.empty() && mvStates.back() == alState; }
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

    cKazPlayerDeath* Death()
    {
        return gpBase->mpPlayer->GetDeath();
    }

    // To the door, which wakes the Grunt, and out into its sight; then standing there until it
    // has struck the player down and the game has come back at the crypt's check point.
    void DieToTheGrunt(vyrtest::cMenuDriver& aMenu, vyrtest::cMouseHand& aMouse,
                       const tWatch& aWatch)
    {
        vyrtest::LookNorth(aMenu, aMouse);
        HoldWatching(
            aMenu, aWatch, eKey_W, [](const cVector3f& v) { return v.z <= -35.6f; },
            "before the crypt's screen");
        HoldWatching(
            aMenu, aWatch, eKey_D, [](const cVector3f& v) { return v.x >= 3.0f; },
            "past the screen's east end");
        HoldWatching(
            aMenu, aWatch, eKey_W, [](const cVector3f& v) { return v.z <= -38.6f; },
            "beside the crypt door");
        HoldWatching(
            aMenu, aWatch, eKey_A, [](const cVector3f& v) { return v.x <= 0.2f; },
            "in front of the crypt door");
        WaitWatching(
            aMenu, aWatch, [aWatch] { return aWatch->In(eKazEnemyState_Patrol); },
            "the Grunt patrolling", 300);
        // A player who comes in hurt: a blow or two of the Grunt's ends it, so the death takes
        // seconds of the game's time rather than a minute of software-rendered frames.
        aMenu.Do([] { gpBase->mpPlayer->SetHealth(12); });
        HoldWatching(
            aMenu, aWatch, eKey_D, [](const cVector3f& v) { return v.x >= 3.0f; },
            "in the Grunt's sight");
        WaitWatching(
            aMenu, aWatch, [aWatch] { return aWatch->In(eKazEnemyState_Hunt); },
            "the Grunt hunting", 1200);
        WaitWatching(
            aMenu, aWatch, [] { return Death()->IsActive(); }, "struck down by the Grunt", 60 * 60);
        aMenu.WaitUntil([] { return Death()->mlState >= 2; }, "back at the check point", 40 * 60);
        aMenu.WaitUntil([] { return !Death()->IsActive(); }, "the death screen gone", 10 * 60);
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
                watch->Note();
            });
        LookNorth(menu, mouse);
        // Round the screen's east end to the door, out of the Grunt's sight.
        HoldWatching(
            menu, watch, eKey_W, [](const cVector3f& v) { return v.z <= -35.6f; },
            "before the crypt's screen");
        HoldWatching(
            menu, watch, eKey_D, [](const cVector3f& v) { return v.x >= 3.0f; },
            "past the screen's east end");
        HoldWatching(
            menu, watch, eKey_W, [](const cVector3f& v) { return v.z <= -38.6f; },
            "beside the crypt door");
        HoldWatching(
            menu, watch, eKey_A, [](const cVector3f& v) { return v.x <= 0.2f; },
            "in front of the crypt door");
        LookNorth(menu, mouse);
        PushDoorOpen(menu, mouse);
        menu.Do([] { KeepFrame("21_crypt_door_open"); });
        LookNorth(menu, mouse);
        // The Grunt woke as the player reached the door and walks its lane.
        WaitWatching(
            menu, watch, [watch] { return watch->In(eKazEnemyState_Patrol); },
            "the Grunt patrolling", 300);
        // Out past the screen, where the lane sees the player, until it gives chase.
        HoldWatching(
            menu, watch, eKey_D, [](const cVector3f& v) { return v.x >= 3.0f; },
            "in the Grunt's sight");
        WaitWatching(
            menu, watch, [watch] { return watch->In(eKazEnemyState_Hunt); }, "the Grunt hunting",
            1200);
        menu.Do([] { KeepFrame("22_crypt_hunted"); });
        // Back behind the screen, through the doorway and aside, out of the doorway's line.
        HoldWatching(
            menu, watch, eKey_A, [](const cVector3f& v) { return v.x <= 0.2f; },
            "behind the screen again");
        HoldWatching(
            menu, watch, eKey_W, [](const cVector3f& v) { return v.z <= -41.2f; },
            "through the crypt door");
        HoldWatching(
            menu, watch, eKey_D, [](const cVector3f& v) { return v.x >= 1.5f; },
            "beside the open leaf");
        AimWithMouse(menu, mouse,
                     [](float& afYaw, float& afPitch) { AnglesTo(LeafPoint(), afYaw, afPitch); });
        PullDoorShut(menu, mouse, watch);
        menu.Do([] { KeepFrame("23_crypt_door_shut"); });
        // Behind the shut door the Grunt has lost the player; it looks about the crypt.
        WaitWatching(
            menu, watch, [watch] { return watch->In(eKazEnemyState_Search); },
            "the Grunt searching", 1800);
        LookNorth(menu, mouse);
        // The body slides on a little once the key is let go.
        StrafeToX(menu, 0.15f, "at the study's start");
        menu.Do(
            [watch]
            {
                watch->Note();
                const std::string sSeen = watch->Seen();
                EXPECT_TRUE(watch->WentThrough(
                    {eKazEnemyState_Patrol, eKazEnemyState_Hunt, eKazEnemyState_Search}))
                    << sSeen;
                for (int s : {eKazEnemyState_BreakDoor, eKazEnemyState_AttackMeleeShort,
                              eKazEnemyState_AttackMeleeLong})
                    EXPECT_EQ(std::count(watch->mvStates.begin(), watch->mvStates.end(), s), 0)
                        << sSeen;
                EXPECT_FALSE(watch->mbSeenBehindDoor) << sSeen;
                EXPECT_GT(watch->mfLowestHealth, 0.0f);
                EXPECT_TRUE(Door()->GetClosed());
                EXPECT_FALSE(Door()->GetBroken());
                // The Grunt stayed in the crypt.
                EXPECT_GT(Grunt()->GetCharacterBody()->GetFeetPosition().z, -39.6f);
                KeepFrame("24_crypt_in_study");
            });
        aRoute.ExpectAtStart(0, -41.5f);
    }
} // namespace vyrtest

TEST(DemoRoom, CryptFromItsStartPastTheGruntToTheStudy)
{
    vyrtest::PlayRoomAlone("DemoStart_Crypt", vyrtest::PlayCrypt);
}

// A new player caught by the Grunt dies once: the game comes back at the crypt's entrance with
// the Grunt asleep where it started, nothing hunts the player there, and the crypt is then
// passed as on a first try.
TEST(DemoRoom, CryptDiedInOnceThenPassedFromItsEntrance)
{
    vyrtest::PlayRoomAlone(
        "DemoStart_Crypt",
        [](vyrtest::cDemoRoute& aRoute)
        {
            auto watch = std::make_shared<cCryptWatch>();
            DieToTheGrunt(aRoute.menu, aRoute.mouse, watch);
            aRoute.menu.Do(
                [watch]
                {
                    EXPECT_EQ(gpBase->mpMapHandler->GetCurrentMap()->msCheckPointName,
                              "Crypt_Entrance");
                    EXPECT_FALSE(Grunt()->IsActive());
                    EXPECT_TRUE(Door()->GetClosed());
                    vyrtest::KeepFrame("25_crypt_after_death");
                });
            aRoute.ExpectAtStart(0, -27.5f);
            // A while at the entrance: the Grunt sleeps on.
            aRoute.menu.Wait(180);
            aRoute.menu.Do(
                []
                {
                    EXPECT_FALSE(Grunt()->IsActive());
                    EXPECT_FLOAT_EQ(gpBase->mpPlayer->GetHealth(), 50);
                });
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

// As the player arrives on the whole route: carrying the cellar's lantern, lit.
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
