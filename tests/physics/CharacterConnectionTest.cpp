// A character connected to a dynamic body: carrying, gravity hand-back, turning with the body,
// following it, and letting go.
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterTestWorld.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    iPhysicsBody* AddCrate(cCharacterTestWorld& aWorld, const cVector3f& avPos, float afMass = 1)
    {
        iPhysicsBody* pBody = aWorld.AddBox(avPos, cVector3f(0.3f, 0.3f, 0.3f), afMass);
        pBody->SetAutoDisable(false);
        return pBody;
    }
} // namespace

TEST(CharacterConnection, CarriedBoxStaysAtTheCarryPointWhileWalking)
{
    cCharacterTestWorld world;
    world.AddFloor();
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    pChar->SetMaxPositiveMoveSpeed(eCharDir_Forward, 2);
    world.Step(5);
    const cVector3f vCarry = pChar->GetPosition() + cVector3f(0, 0.3f, -1);
    iPhysicsBody* pCrate = AddCrate(world, vCarry);
    pChar->ConnectToBody(pCrate, vCarry,
                         eCharConnectFlag_NoGravity | eCharConnectFlag_OffsetsTurnWithChar);
    EXPECT_FALSE(pCrate->GetGravity());
    EXPECT_EQ(pCrate, pChar->GetConnectedBody());
    EXPECT_LT((pChar->GetCharConnectionPos() - vCarry).Length(), 1e-5f);
    EXPECT_LT((pChar->GetBodyConnectionPos() - vCarry).Length(), 1e-5f);

    // Walk forward, then on while turning: the point turns with the character. Past the start
    // (the body lags the first steps of the acceleration) the box leads its point by the one
    // step it is simulated after the character.
    float fMaxGap = 0;
    for (int i = 0; i < 180; ++i)
    {
        pChar->Move(eCharDir_Forward, 1);
        if (i >= 60)
            pChar->AddYaw(0.01f);
        world.Step();
        if (i >= 30)
            fMaxGap = std::max(
                fMaxGap, (pChar->GetCharConnectionPos() - pChar->GetBodyConnectionPos()).Length());
    }
    EXPECT_LT(pChar->GetPosition().z, -3.0f);
    EXPECT_LT(fMaxGap, 0.05f);
    // The point is a metre in front of the turned character.
    const cVector3f vFront = pChar->GetPosition() + pChar->GetForward() * 1.0f;
    EXPECT_LT((pCrate->GetLocalPosition() - vFront - cVector3f(0, 0.3f, 0)).Length(), 0.06f);
    // The crate was active again after every character step.
    EXPECT_TRUE(pCrate->IsActive());

    pChar->DisconnectBody();
    EXPECT_TRUE(pCrate->GetGravity());
    EXPECT_EQ(cVector3f(0, 0, 0), pChar->GetCharConnectionPos());
    EXPECT_EQ(cVector3f(0, 0, 0), pChar->GetBodyConnectionPos());
}

TEST(CharacterConnection, ConnectingAgainLetsGoOfTheEarlierBodyFirst)
{
    cCharacterTestWorld world;
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    pChar->SetGravityActive(false);
    iPhysicsBody* pFirst = AddCrate(world, cVector3f(0, 1, -1));
    iPhysicsBody* pSecond = AddCrate(world, cVector3f(1, 1, -1));

    pChar->ConnectToBody(pFirst, cVector3f(0, 1, -1), eCharConnectFlag_NoGravity);
    pChar->ConnectToBody(pSecond, cVector3f(1, 1, -1), eCharConnectFlag_NoGravity);
    EXPECT_TRUE(pFirst->GetGravity());
    EXPECT_FALSE(pSecond->GetGravity());

    // The first body no longer knows the character: destroying it leaves the connection.
    world.mWorld.DestroyBody(pFirst);
    EXPECT_EQ(pSecond, pChar->GetConnectedBody());

    // Destroying the connected body does disconnect.
    world.mWorld.DestroyBody(pSecond);
    EXPECT_EQ(nullptr, pChar->GetConnectedBody());
    world.Step();
}

TEST(CharacterConnection, NoGravityFlagHandsBackOnlyGravityItTookAway)
{
    for (bool bHadGravity : {true, false})
    {
        SCOPED_TRACE(bHadGravity);
        cCharacterTestWorld world;
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
        iPhysicsBody* pCrate = AddCrate(world, cVector3f(0, 1, -1));
        pCrate->SetGravity(bHadGravity);
        pChar->ConnectToBody(pCrate, cVector3f(0, 1, -1), eCharConnectFlag_NoGravity);
        EXPECT_FALSE(pCrate->GetGravity());
        pChar->DisconnectBody();
        EXPECT_EQ(bHadGravity, pCrate->GetGravity());
        // A second disconnect does nothing.
        pCrate->SetGravity(false);
        pChar->DisconnectBody();
        EXPECT_FALSE(pCrate->GetGravity());
    }
    cCharacterTestWorld world;
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    pChar->ConnectToBody(nullptr, cVector3f(0, 0, 0), eCharConnectFlag_NoGravity);
    EXPECT_EQ(nullptr, pChar->GetConnectedBody());
}

TEST(CharacterConnection, CharacterTurnsWithTheBodyAndIgnoresSetYaw)
{
    cCharacterTestWorld world;
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    pChar->SetGravityActive(false);
    iPhysicsBody* pWheel = AddCrate(world, cVector3f(0, 0.8f, -0.6f), 1);
    pWheel->SetGravity(false);
    pChar->ConnectToBody(pWheel, cVector3f(0, 0.8f, -0.6f),
                         eCharConnectFlag_CharFollowsBody | eCharConnectFlag_CharTurnsWithBody);

    for (int i = 0; i < 60; ++i)
    {
        pWheel->SetAngularVelocity(cVector3f(0, 1, 0));
        pChar->SetYaw(3);
        world.Step();
    }
    // The body turned about a radian; the character's yaw is its turn since connecting.
    const cMatrixf& mtx = pWheel->GetWorldMatrix();
    const float fBodyTurn = std::atan2(-mtx.m[2][0], mtx.m[0][0]);
    EXPECT_GT(fBodyTurn, 0.8f);
    EXPECT_NEAR(fBodyTurn, pChar->GetYaw(), 0.03f);

    pChar->DisconnectBody();
    pChar->SetYaw(3);
    EXPECT_EQ(3, pChar->GetYaw());
}

TEST(CharacterConnection, CharacterFollowsAMovingBody)
{
    cCharacterTestWorld world;
    world.AddFloor();
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    world.Step(5);
    // Heavy, weightless and pushed along x.
    iPhysicsBody* pCart = AddCrate(world, cVector3f(0, 1, -1), 500);
    pCart->SetGravity(false);
    pChar->ConnectToBody(pCart, cVector3f(0, 1, -0.5f), eCharConnectFlag_CharFollowsBody);
    for (int i = 0; i < 120; ++i)
    {
        pCart->SetLinearVelocity(cVector3f(1, 0, 0));
        world.Step();
    }
    const float fCartMoved = pCart->GetLocalPosition().x;
    EXPECT_GT(fCartMoved, 1.5f);
    EXPECT_NEAR(fCartMoved, pChar->GetPosition().x, 0.25f);
}

TEST(CharacterConnection, HeldBodyIsLeftOutOfTheCharactersOwnTests)
{
    for (bool bKeepActive : {false, true})
    {
        SCOPED_TRACE(bKeepActive);
        cCharacterTestWorld world;
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
        pChar->SetGravityActive(false);
        // Overlapping the character's front.
        iPhysicsBody* pCrate = AddCrate(world, cVector3f(0, 0.8f, -0.3f));
        pCrate->SetGravity(false);
        const unsigned lFlags = bKeepActive ? unsigned(eCharConnectFlag_KeepBodyActive) : 0u;
        pChar->ConnectToBody(pCrate, cVector3f(0, 0.8f, -0.3f), lFlags);
        pChar->Update(kCharStep);
        EXPECT_TRUE(pCrate->IsActive());
        const float fPushed = pChar->GetPosition().z;
        if (bKeepActive)
        {
            EXPECT_GT(fPushed, 0.05f);
        }
        else
        {
            EXPECT_NEAR(0, fPushed, 1e-5f);
        }
    }
}
