// The physics module and a kit-backed world: stepping in pieces, forces, the pose exchange with
// the kit, the update set and static moves.
#include <gtest/gtest.h>

#include "impl/LowLevelPhysicsNewton.h"
#include "impl/PhysicsBodyNewton.h"
#include "impl/PhysicsWorldNewton.h"
#include "physics/CollideShape.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

using namespace vyr;

namespace
{
    // Counts the kit's moves of an entity and whether each would have been sent back.
    class cMoveCounter : public iEntityCallback
    {
    public:
        // Runs for each transform change of the entity it is registered on. The flag is static,
        // shared by all bodies: while the kit's pose is being written into the body it has to be
        // off, so a move that arrives with it on counts as an echo.
        void OnTransformUpdate(iEntity3D*) override
        {
            ++mlMoves;
            if (cPhysicsBodyNewton::mbUseCallback)
                ++mlEchoes;
        }
        int mlMoves = 0;
        int mlEchoes = 0;
    };

    // GoogleTest builds a new fixture for each test, so no test sees bodies or settings left by
    // another. The world is a member and outlives the locals of the test body.
    class PhysicsWorld : public ::testing::Test
    {
    protected:
        // A mass of 0 gives a body that does not fall, used below for floors and doors; any other
        // mass makes it dynamic. The world owns the body, so the tests never delete it.
        iPhysicsBody* MakeBox(const cVector3f& avSize, float afMass, const cVector3f& avPos)
        {
            iPhysicsBody* pBody = mWorld.CreateBody("box", mWorld.CreateBoxShape(avSize, nullptr));
            pBody->SetPosition(avPos);
            pBody->SetMass(afMass);
            return pBody;
        }

        cPhysicsWorldNewton mWorld;
    };
} // namespace

TEST_F(PhysicsWorld, SimulateStepsInPiecesOfTheMaximumAndForcesLastOneCall)
{
    mWorld.SetMaxTimeStep(1.0f / 60.0f);
    iPhysicsBody* pBody = MakeBox(cVector3f(1, 1, 1), 2, cVector3f(0, 10, 0));
    // With gravity and damping off, the force is the one thing that can change the velocity, which
    // lets the test compare it with plain F / m * t.
    pBody->SetGravity(false);
    pBody->SetLinearDamping(0);
    cMoveCounter counter;
    pBody->AddCallback(&counter);

    pBody->AddForce(cVector3f(10, 0, 0));
    // 0.05 s in pieces of at most 1/60 s makes three kit steps, and each step moves the body once.
    mWorld.Simulate(0.05f);
    EXPECT_EQ(3, counter.mlMoves);
    // 10 N on 2 kg for the whole 0.05 s, over all three pieces.
    EXPECT_NEAR(0.25f, pBody->GetLinearVelocity().x, 0.01f);

    counter.mlMoves = 0;
    // Were the force still there, this step would add 10 / 2 / 60, about 0.083, and the velocity
    // would reach 0.333, well outside the tolerance.
    mWorld.Simulate(1.0f / 60.0f);
    EXPECT_EQ(1, counter.mlMoves);
    // The force was cleared after the first call.
    EXPECT_NEAR(0.25f, pBody->GetLinearVelocity().x, 0.01f);
    // The counter lives on the stack and dies before the world does, so the body must let go of it
    // here or it would keep a dangling pointer.
    pBody->RemoveCallback(&counter);
}

TEST_F(PhysicsWorld, KitMovesComeBackTransposedAndNeverEcho)
{
    // Three different coordinates show a mix-up of rows and columns: only y may change, by one
    // step of falling, while x and z must come back as 1 and 3.
    iPhysicsBody* pBody = MakeBox(cVector3f(1, 1, 1), 1, cVector3f(1, 2, 3));
    cMoveCounter counter;
    pBody->AddCallback(&counter);
    mWorld.Simulate(1.0f / 60.0f);
    pBody->RemoveCallback(&counter);

    EXPECT_EQ(1, counter.mlMoves);
    EXPECT_EQ(0, counter.mlEchoes);
    // The step has to turn the flag on again. Being static, it would otherwise stay off for all
    // bodies and not just for this one.
    EXPECT_TRUE(cPhysicsBodyNewton::mbUseCallback);
    const cVector3f vPos = pBody->GetLocalPosition();
    EXPECT_FLOAT_EQ(1, vPos.x);
    EXPECT_LT(vPos.y, 2.0f);
    EXPECT_FLOAT_EQ(3, vPos.z);
}

namespace
{
    class cNearestHit : public iPhysicsRayCallback
    {
    public:
        // Keeps the closest body whatever order the hits come in. A null mpBody means nothing was
        // hit yet, so the starting distance of 0 is never compared. Returning true lets the cast
        // go on to the remaining bodies.
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override
        {
            if (mpBody == nullptr || apParams->mfDist < mfDist)
            {
                mpBody = apBody;
                mfDist = apParams->mfDist;
            }
            return true;
        }
        iPhysicsBody* mpBody = nullptr;
        float mfDist = 0;
    };
} // namespace

TEST_F(PhysicsWorld, SetPositionReachesTheKitAtOnce)
{
    iPhysicsBody* pBody = MakeBox(cVector3f(1, 1, 1), 0, cVector3f(0, 0, 0));
    pBody->SetPosition(cVector3f(5, 0, 0));

    // No step in between: the ray finds the body where the game put it.
    cNearestHit hit;
    // Straight down through x = 5 from y = 10, the top of the unit box is at 0.5, which gives 9.5.
    // Of the four flags only the first is on, the one for the distance that the callback compares.
    mWorld.CastRay(&hit, cVector3f(5, 10, 0), cVector3f(5, -10, 0), true, false, false, false);
    EXPECT_EQ(pBody, hit.mpBody);
    EXPECT_NEAR(9.5f, hit.mfDist, 0.01f);

    cNearestHit miss;
    // The place MakeBox first gave the body must be empty now, so the kit has moved it.
    mWorld.CastRay(&miss, cVector3f(0, 10, 0), cVector3f(0, -10, 0), true, false, false, false);
    EXPECT_EQ(nullptr, miss.mpBody);
}

TEST_F(PhysicsWorld, BoxRestsOnTheFloorAndLeavesTheUpdateSetAsleep)
{
    // One unit thick and centred at -0.5, the floor has its top at y = 0, so the resting unit box
    // ends with its centre at 0.5.
    MakeBox(cVector3f(20, 1, 20), 0, cVector3f(0, -0.5f, 0));
    iPhysicsBody* pBox = MakeBox(cVector3f(1, 1, 1), 1, cVector3f(0, 2, 0));

    mWorld.Update(1.0f / 60.0f);
    EXPECT_TRUE(pBox->IsInUpdateSet());
    EXPECT_EQ(1u, mWorld.GetUpdateSet().count(pBox));

    int lSteps = 1;
    // The loop ends as soon as the box falls asleep. The bound of 1200 steps, 20 seconds, lets the
    // test fail instead of hanging when it never does.
    for (; lSteps < 1200 && pBox->IsInUpdateSet(); ++lSteps)
        mWorld.Update(1.0f / 60.0f);

    EXPECT_FALSE(pBox->GetEnabled());
    EXPECT_FALSE(pBox->IsInUpdateSet());
    EXPECT_EQ(0u, mWorld.GetUpdateSet().count(pBox));
    EXPECT_NEAR(0.5f, pBox->GetLocalPosition().y, 0.02f);

    // A force wakes it and puts it back.
    pBox->AddForce(cVector3f(0, 50, 0));
    mWorld.Update(1.0f / 60.0f);
    EXPECT_TRUE(pBox->IsInUpdateSet());
}

TEST_F(PhysicsWorld, StaticMovesOfAMasslessBodyAddUpAndStop)
{
    const float fStep = 1.0f / 60.0f;
    iPhysicsBody* pDoor = MakeBox(cVector3f(1, 2, 0.2f), 0, cVector3f(0, 1, 0));
    iPhysicsBody* pCrate = MakeBox(cVector3f(1, 1, 1), 1, cVector3f(10, 10, 10));
    pCrate->SetGravity(false);

    // The two calls add up to a velocity of 2, so one step moves the door 2 / 60. The crate has
    // mass, so its call is refused and leaves the static move flag clear.
    pDoor->StaticLinearMove(cVector3f(0, 0, 1));
    pDoor->StaticLinearMove(cVector3f(0, 0, 1));
    pCrate->StaticLinearMove(cVector3f(0, 0, 1));
    // The body enters the set with the call itself, before an update has run.
    EXPECT_TRUE(pDoor->IsInUpdateSet());
    EXPECT_FALSE(pCrate->GetStaticMove());

    mWorld.Update(fStep);
    EXPECT_NEAR(2 * fStep, pDoor->GetLocalPosition().z, 1e-5f);
    EXPECT_NEAR(1, pDoor->GetLocalPosition().y, 1e-5f);
    EXPECT_NEAR(2, pDoor->GetLinearVelocity().z, 1e-4f);

    // A zero move ends it: the kit velocity is zeroed, the flag clears, the body leaves the set.
    pDoor->StaticLinearMove(cVector3f(0, 0, 0));
    mWorld.Update(fStep);
    EXPECT_FALSE(pDoor->GetStaticMove());
    EXPECT_NEAR(0, pDoor->GetLinearVelocity().z, 1e-6f);
    EXPECT_NEAR(2 * fStep, pDoor->GetLocalPosition().z, 1e-5f);
    // Leaving takes one update more: the one before zeroed the velocity and cleared the flag, and
    // only this one is checked for the body being gone from the set.
    mWorld.Update(fStep);
    EXPECT_FALSE(pDoor->IsInUpdateSet());
}

TEST_F(PhysicsWorld, MaxLinearSpeedCapsTheBody)
{
    iPhysicsBody* pBody = MakeBox(cVector3f(1, 1, 1), 1, cVector3f(0, 0, 0));
    pBody->SetGravity(false);
    pBody->SetMaxLinearSpeed(10);
    pBody->SetLinearVelocity(cVector3f(25, 0, 0));
    mWorld.Simulate(1.0f / 60.0f);
    EXPECT_NEAR(10, pBody->GetLinearVelocity().Length(), 0.05f);

    // A maximum of 0 means no limit, not a standstill: the same 25 that was cut to 10 above now
    // passes through.
    pBody->SetMaxLinearSpeed(0);
    pBody->SetLinearVelocity(cVector3f(25, 0, 0));
    mWorld.Simulate(1.0f / 60.0f);
    EXPECT_NEAR(25, pBody->GetLinearVelocity().Length(), 0.1f);
}

TEST_F(PhysicsWorld, DestroyBodyOnlyTouchesBodiesOfItsList)
{
    iPhysicsBody* pBody = MakeBox(cVector3f(1, 1, 1), 1, cVector3f(0, 0, 0));
    iCollideShape* pShape = pBody->GetShape();
    // Both bodies use one shape, which counts its users. Destroying the first must give back one
    // use and keep the shape alive for the second.
    iPhysicsBody* pOther = mWorld.CreateBody("other", pShape);
    EXPECT_EQ(2, pShape->GetUserCount());

    mWorld.Update(1.0f / 60.0f);
    ASSERT_TRUE(pBody->IsInUpdateSet());
    // The body is destroyed while it is still in the update set. It has to be taken out there too,
    // or the update at the end would walk over a dangling pointer.
    mWorld.DestroyBody(pBody);
    EXPECT_EQ(0u, mWorld.GetUpdateSet().count(pBody));
    EXPECT_EQ(1, pShape->GetUserCount());
    EXPECT_EQ(pOther, mWorld.GetBody("other"));
    EXPECT_EQ(nullptr, mWorld.GetBody("box"));
    mWorld.Update(1.0f / 60.0f);
}

// The worker count is a setting passed to the kit and read back from it; stepping goes on as
// before whatever it is.
TEST_F(PhysicsWorld, NumberOfThreadsIsKeptAndAnswered)
{
    iPhysicsWorld* pWorld = &mWorld;
    EXPECT_EQ(1, pWorld->GetNumberOfThreads()) << "the kit's default before any set";
    EXPECT_EQ(1, NewtonGetThreadsCount(mWorld.GetNewtonWorld()));

    pWorld->SetNumberOfThreads(3);
    EXPECT_EQ(3, pWorld->GetNumberOfThreads());
    EXPECT_EQ(3, NewtonGetThreadsCount(mWorld.GetNewtonWorld())) << "kept by the kit";

    iPhysicsBody* pBody = MakeBox(cVector3f(1, 1, 1), 1, cVector3f(0, 10, 0));
    // Without damping, 30 steps of 1/60 s are half a second of free fall, so the speed is 9.81 *
    // 0.5, about 4.9 downwards.
    pBody->SetLinearDamping(0);
    for (int i = 0; i < 30; ++i)
        pWorld->Update(1.0f / 60.0f);
    EXPECT_NEAR(-9.81f * 0.5f, pBody->GetLinearVelocity().y, 0.05f);
    EXPECT_EQ(3, pWorld->GetNumberOfThreads());

    pWorld->SetNumberOfThreads(1);
    EXPECT_EQ(1, pWorld->GetNumberOfThreads());
}

//------------------------------------------------------------------

TEST(PhysicsModule, WorldsAndTheImpactLimiter)
{
    // Declared outside the block, so the module and the world it still owns are destroyed while
    // the low level they came from is alive.
    cLowLevelPhysicsNewton lowLevel;
    {
        cPhysics physics(&lowLevel);
        iPhysicsWorld* pWorld = physics.CreateWorld(false);
        ASSERT_NE(nullptr, pWorld);
        EXPECT_NEAR(-9.81f, pWorld->GetGravity().y, 1e-6f);
        EXPECT_FLOAT_EQ(1.0f / 60.0f, pWorld->GetMaxTimeStep());
        physics.DestroyWorld(pWorld);
        // A world the module did not make is still deleted (the sanitizers watch for a leak).
        physics.DestroyWorld(lowLevel.CreateWorld());
        // One left for the module's destructor.
        physics.CreateWorld(false);

        // Each round asks before it adds: with five impacts stored the sixth is still allowed, and
        // with six the next is refused.
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_TRUE(physics.CanPlayImpact()) << i;
            physics.AddImpact();
        }
        EXPECT_FALSE(physics.CanPlayImpact());
        // Exactly 0.4 s old survives; older goes.
        physics.Update(0.25f);
        physics.Update(0.15f);
        EXPECT_FALSE(physics.CanPlayImpact());
        physics.Update(0.001f);
        EXPECT_TRUE(physics.CanPlayImpact());
    }
}
