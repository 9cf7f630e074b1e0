// What all critters share, on the fixture bug and spider of the booted game: they live only
// within 15 m of the player's feet, one that does not steer does not fall either, the steering
// frame's right and forward for any up, and the bug's scare at and inside its flee distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CritterRoom.h"
#include "PlayerTestWorld.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "specialprops/Prop_Critter_Bug.h"
#include "specialprops/Prop_Critter_Spider.h"

using namespace vyr;
using vyrtest::cCritterRoom;

namespace
{
    const float kStep = 1.0f / 60.0f;

    // The player's feet put at a distance along x from the critter's body.
    void FeetAt(iKazProp_CritterBase* apCritter, float afDist)
    {
        const cVector3f vPos = apCritter->mvBodies[0]->GetWorldPosition();
        gpBase->mpPlayer->GetCharacterBody()->SetFeetPosition(
            cVector3f(vPos.x + afDist, vPos.y, vPos.z), false);
    }
} // namespace

TEST(CritterBase, OnlyCrittersWithinFifteenMetresOfTheFeetAreUpdated)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Bug* pBug = cCritterRoom::Prop<cKazCritter_Bug>("bug_1");
    ASSERT_NE(pBug, nullptr);
    struct
    {
        float mfDist;
        bool mbUpdated;
    } vCases[] = {{14.9f, true}, {15.0f, true}, {15.1f, false}};
    for (const auto& c : vCases)
    {
        FeetAt(pBug, c.mfDist);
        pBug->mvVel = cVector3f(0.3f, 0, 0);
        const size_t lNormals = pBug->mlstGroundNormals.size();
        const cVector3f vBefore = pBug->mvBodies[0]->GetWorldPosition();
        pBug->UpdatePropSpecific(kStep);
        const bool bMoved = pBug->mvBodies[0]->GetWorldPosition() != vBefore;
        EXPECT_EQ(bMoved, c.mbUpdated) << c.mfDist;
        // The mesh update records a ground normal each step it runs.
        EXPECT_EQ(pBug->mlstGroundNormals.size() > lNormals, c.mbUpdated) << c.mfDist;
    }
    game.mGame.Shutdown();
}

// With no steering velocity the fall velocity does not move it; once it steers it falls.
TEST(CritterBase, ACritterThatDoesNotSteerDoesNotFall)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Bug* pBug = cCritterRoom::Prop<cKazCritter_Bug>("bug_1");
    ASSERT_NE(pBug, nullptr);
    // Lifted a metre over the floor.
    pBug->mvBodies[0]->SetPosition(pBug->mvBodies[0]->GetWorldPosition() + cVector3f(0, 1, 0));
    const cVector3f vStart = pBug->mvBodies[0]->GetWorldPosition();
    pBug->mvVel = cVector3f(0, 0, 0);
    pBug->mvGravityVel = cVector3f(0, -5, 0);
    pBug->UpdateMovement(kStep);
    EXPECT_EQ(pBug->mvBodies[0]->GetWorldPosition(), vStart);
    pBug->mvVel = cVector3f(0.01f, 0, 0);
    pBug->UpdateMovement(kStep);
    EXPECT_NEAR(pBug->mvBodies[0]->GetWorldPosition().y, vStart.y - 5 * kStep, 1e-4f);
    game.mGame.Shutdown();
}

TEST(CritterBase, TheSteeringFrameIsRightHandedForAnyUpAndForward)
{
    const cVector3f vUp(0, 1, 0);
    struct
    {
        cVector3f mvUp, mvForward;
    } vCases[] = {
        {vUp, cVector3f(0, 0, 1)},
        {vUp, cVector3f(1, 0.5f, 0)},
        // Along up, both ways: a replacement forward is taken.
        {vUp, vUp},
        {vUp, vUp * -1.0f},
        {cVector3f(0, 0, 2), cVector3f(0, 0, 2)},
    };
    for (const auto& c : vCases)
    {
        cVector3f vRight, vForward = c.mvForward;
        iKazProp_CritterBase::CreateOrthoVectors(vRight, c.mvUp, vForward);
        EXPECT_NEAR(vRight.Length(), 1, 1e-5f);
        EXPECT_NEAR(vForward.Length(), 1, 1e-5f);
        EXPECT_NEAR(cMath::Vector3Dot(vRight, c.mvUp), 0, 1e-5f);
        EXPECT_NEAR(cMath::Vector3Dot(vForward, c.mvUp), 0, 1e-5f);
        EXPECT_NEAR(cMath::Vector3Dot(vForward, vRight), 0, 1e-5f);
    }
}

// Exactly at the flee distance it stays calm; closer it flees, at distance 0 with the factor
// 10000; the first scared step still steers with the calm cap.
TEST(CritterBase, TheBugIsScaredOnlyInsideItsFleeDistance)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Bug* pBug = cCritterRoom::Prop<cKazCritter_Bug>("bug_1");
    ASSERT_NE(pBug, nullptr);
    pBug->mfWanderCircleDist = 0;
    pBug->mfWanderCircleRadius = 0;
    pBug->mbHasRandomPauses = false;
    struct
    {
        float mfDist;
        bool mbScared;
    } vCases[] = {{1.5f, false}, {1.49f, true}, {0.7f, true}};
    for (const auto& c : vCases)
    {
        FeetAt(pBug, c.mfDist);
        pBug->mvSwarmPoint = pBug->mvBodies[0]->GetWorldPosition();
        pBug->mvVel = cVector3f(0, 0, 0);
        pBug->mfMaxSpeed = pBug->mfMaxSpeedNormal;
        pBug->UpdateVelocity(kStep);
        EXPECT_FLOAT_EQ(pBug->mfMaxSpeed, c.mbScared ? 1.5f : 0.5f) << c.mfDist;
        if (c.mbScared)
        {
            // Away from the feet (at -x), with the calm cap 0.5 of the step before.
            const float fExpected = 0.5f * 4 * (1 / c.mfDist) * kStep;
            EXPECT_NEAR(pBug->mvVel.x, -fExpected, 1e-5f) << c.mfDist;
        }
        else
            EXPECT_EQ(pBug->mvVel, cVector3f(0, 0, 0));
    }
    game.mGame.Shutdown();
}

// A wall 0.4 thick beside the bug, its inner face 0.3 m west of the bug's home. Whether the bug
// runs at it straight, at forty-five degrees or slides along it at a shallow angle (where a ray
// along the heading only grazes the wall), its centre stays its radius off the face.
TEST(CritterBase, ABugSteeredAtAWallStaysOnItsSide)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazCritter_Bug* pBug = cCritterRoom::Prop<cKazCritter_Bug>("bug_1");
    ASSERT_NE(pBug, nullptr);
    cCritterRoom::Prop<iKazProp>("spider_1")->SetActive(false);
    iPhysicsWorld* pPhysics = cCritterRoom::Map()->GetPhysicsWorld();
    iPhysicsBody* pWall = pPhysics->CreateBody(
        "test_wall", pPhysics->CreateBoxShape(cVector3f(0.4f, 3, 40), nullptr));
    pWall->SetMass(0);
    const cVector3f vHome = pBug->mvBodies[0]->GetWorldPosition();
    const float fFace = vHome.x - 0.3f;
    pWall->SetPosition(cVector3f(fFace - 0.2f, 1.5f, vHome.z));
    const float fRadius = pBug->mvBodies[0]->GetBoundingVolume()->GetSize().x * 0.5f;
    EXPECT_NEAR(fRadius, 0.05f, 1e-3f);
    // Far enough not to scare it, near enough to keep it awake.
    gpBase->mpPlayer->GetCharacterBody()->SetFeetPosition(vHome + cVector3f(8, 0, 0), false);

    struct
    {
        const char* msName;
        cVector3f mvVel;
    } vCases[] = {
        {"straight at it", cVector3f(-0.5f, 0, 0)},
        {"at forty-five degrees", cVector3f(-0.35f, 0, -0.35f)},
        {"at a shallow angle", cVector3f(-0.05f, 0, 0.5f)},
        {"at a very shallow angle, fast", cVector3f(-0.03f, 0, 1.5f)},
    };
    for (const auto& c : vCases)
    {
        pBug->mvBodies[0]->SetPosition(vHome);
        float fMinX = vHome.x;
        for (int i = 0; i < 600; ++i)
        {
            // Held on its course each step, as a bug fleeing toward the wall would be.
            pBug->mvVel = c.mvVel;
            pBug->UpdateMovement(kStep);
            fMinX = std::min(fMinX, pBug->mvBodies[0]->GetWorldPosition().x);
        }
        EXPECT_GE(fMinX, fFace + fRadius - 1e-3f) << c.msName;
    }
    game.mGame.Shutdown();
}
