// The fixture bug in the booted game: a minute of wandering keeps it within 5 m of its home on
// the floor at its calm speed, and a player walking up to it with the real forward key makes it
// scurry off faster than it ever wanders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GroundDistance.h"
#include "CritterRoom.h"
#include "PlayerTestWorld.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "scene/Camera.h"
#include "specialprops/Prop_Critter_Bug.h"
#include "specialprops/Prop_Critter_Spider.h"

using namespace vyr;
using vyrtest::cCritterRoom;

namespace
{
    using vyrtest::Dist2D;
} // namespace

TEST(Bug, AMinuteOfWanderingKeepsItAboutItsHomeOnTheFloor)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Bug* pBug = cCritterRoom::Prop<cKazCritter_Bug>("bug_1");
    ASSERT_NE(pBug, nullptr);
    // The spiders stay out of it.
    cCritterRoom::Prop<iKazProp>("spider_1")->SetActive(false);
    const cVector3f vHome = pBug->mvSwarmPoint;
    EXPECT_NEAR(vHome.x, -5, 1e-3f);
    EXPECT_NEAR(vHome.z, 5, 1e-3f);

    float fMaxHomeDist = 0, fMaxSpeed = 0, fPath = 0, fMinY = 1e6f, fMaxY = -1e6f;
    int lPausedSteps = 0;
    cVector3f vLast = vHome;
    auto Record = [&]()
    {
        const cVector3f vPos = pBug->mvBodies[0]->GetWorldPosition();
        fMaxHomeDist = std::max(fMaxHomeDist, Dist2D(vPos, vHome));
        fMaxSpeed = std::max(fMaxSpeed, pBug->mvVel.Length());
        fPath += Dist2D(vPos, vLast);
        fMinY = std::min(fMinY, vPos.y);
        fMaxY = std::max(fMaxY, vPos.y);
        lPausedSteps += pBug->mbPaused ? 1 : 0;
        vLast = vPos;
    };
    // A second through the main loop, then the rest of the minute as the map's logic steps
    // alone (drawing every frame would take minutes).
    game.mGame.Run(60,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           vyrtest::StartPlayerInput();
                       Record();
                       return true;
                   });
    cKazMap* pMap = cCritterRoom::Map();
    for (int i = 60; i < 60 * 60; ++i)
    {
        pMap->Update(1.0f / 60);
        pMap->GetWorld()->Update(1.0f / 60);
        Record();
    }
    // It went about, but never far from home, and never faster than its calm cap.
    EXPECT_GT(fPath, 5.0f);
    EXPECT_LT(fMaxHomeDist, 5.0f);
    EXPECT_LE(fMaxSpeed, 0.5f + 1e-4f);
    EXPECT_GT(lPausedSteps, 0);
    // On the floor: neither through it nor above it.
    EXPECT_GT(fMinY, 0.0f);
    EXPECT_LT(fMaxY, 0.2f);
    EXPECT_FALSE(pBug->mbLowersSanityNearby);
    game.mGame.Shutdown();
}

TEST(Bug, APlayerWalkingUpToItMakesItScurryOff)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Bug* pBug = cCritterRoom::Prop<cKazCritter_Bug>("bug_1");
    ASSERT_NE(pBug, nullptr);
    cCritterRoom::Prop<iKazProp>("spider_1")->SetActive(false);
    const cVector3f vHome = pBug->mvSwarmPoint;

    float fMaxSpeed = 0;
    bool bAwayWhileScared = true;
    game.mGame.Run(
        200,
        [&](int alFrame)
        {
            iCharacterBody* pBody = gpBase->mpPlayer->GetCharacterBody();
            if (alFrame == 1)
            {
                vyrtest::StartPlayerInput();
                gpBase->mpPlayer->PlaceAt(cVector3f(0, 0, 0), 0);
            }
            else if (alFrame == 3)
            {
                // Three metres off, facing the bug.
                cVector3f vForward = gpBase->mpPlayer->GetCamera()->GetForward();
                vForward.y = 0;
                vForward.Normalize();
                gpBase->mpPlayer->PlaceAt(cVector3f(vHome.x, 0, vHome.z) - vForward * 3, 0);
            }
            else if (alFrame == 10)
                vyrtest::cGameHarness::PushKey(eKey_W, true);
            else if (alFrame == 150)
                vyrtest::cGameHarness::PushKey(eKey_W, false);
            const cVector3f vPos = pBug->mvBodies[0]->GetWorldPosition();
            const cVector3f vFeet = pBody->GetFeetPosition();
            if (Dist2D(vPos, vFeet) < 1.4f && pBug->mvVel.Length() > 0.6f)
            {
                // Scared steering points away from the feet.
                const cVector3f vAway(vPos.x - vFeet.x, 0, vPos.z - vFeet.z);
                bAwayWhileScared = bAwayWhileScared && cMath::Vector3Dot(vAway, pBug->mvVel) > 0;
            }
            fMaxSpeed = std::max(fMaxSpeed, pBug->mvVel.Length());
            return true;
        });
    // Faster than the calm 0.5, never faster than the afraid 1.5.
    EXPECT_GT(fMaxSpeed, 0.6f);
    EXPECT_LE(fMaxSpeed, 1.5f + 1e-4f);
    EXPECT_TRUE(bAwayWhileScared);
    game.mGame.Shutdown();
}
