// Character bodies in generated worlds: standing, walls, steps, slopes, platforms, pushing and
// room to stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CharacterTestWorld.h"
#include "physics/CollideData.h"
#include "physics/PhysicsMaterial.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Faces -z (yaw 0) and walks at the speed given.
    void SetWalkSpeed(iCharacterBody* apChar, float afSpeed)
    {
        // Only the limits are set. The acceleration stays at its default, so a walk needs some
        // steps to get up to speed: at 20 per second, 3 m/s takes nine steps of 1/60 s.
        for (eCharDir dir : {eCharDir_Forward, eCharDir_Right})
        {
            apChar->SetMaxPositiveMoveSpeed(dir, afSpeed);
            apChar->SetMaxNegativeMoveSpeed(dir, -afSpeed);
        }
    }
} // namespace

TEST(CharacterCollision, StandingStillKeepsTheFeetAndTheGroundCount)
{
    cCharacterTestWorld world;
    world.AddFloor();
    iCharacterBody* pChar = world.AddCharacter(cVector3f(2, 0, -3));
    // The first steps settle the contact with the floor.
    world.Step(5);
    // The reference is taken after settling because the resting contact may leave the feet up to 3
    // mm off the floor's surface.
    const cVector3f vFeet = pChar->GetFeetPosition();
    EXPECT_NEAR(0, vFeet.y, 0.003f);

    float fMaxMove = 0;
    for (int i = 0; i < 300; ++i)
    {
        world.Step();
        // The distance is taken from one reference and not from step to step, so a slow creep adds
        // up over the five seconds and shows.
        fMaxMove = std::max(fMaxMove, (pChar->GetFeetPosition() - vFeet).Length());
        // Contact with the ground sets the count to 12. Checking it in every step means that a
        // single missed contact fails the test at once, with the step's number.
        ASSERT_EQ(12, pChar->GetGroundCount()) << "step " << i;
    }
    EXPECT_LT(fMaxMove, 1e-4f);
    // The contact must clear the fall speed in each step. Otherwise gravity would pile up while
    // standing and break loose at the next edge.
    EXPECT_NEAR(0, pChar->GetForceVelocity().y, 1e-6f);
    EXPECT_NEAR(1, pChar->GetGroundNormal().y, 1e-3f);
}

TEST(CharacterCollision, FallingLandsAndLeavingTheGroundCountsDown)
{
    cCharacterTestWorld world;
    world.AddFloor();
    world.AddBox(cVector3f(0, 0.5f, 0), cVector3f(2, 1, 2)); // a 1 m ledge
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 3, 0));
    EXPECT_FALSE(pChar->IsOnGround());
    // The fall from 3 m to the ledge at 1 m takes about 0.64 s, or 39 steps, so 90 steps leave
    // plenty for the landing.
    world.Step(90);
    EXPECT_NEAR(1, pChar->GetFeetPosition().y, 0.003f);
    EXPECT_EQ(12, pChar->GetGroundCount());

    // Off the ledge: the count drops one per vertical test, down to zero.
    pChar->SetFeetPosition(cVector3f(3, 1, 0));
    // At x = 3 the character is well clear of the ledge, which ends at x = 1. In these 12 steps it
    // falls only about 0.2 m from a height of 1 m, so the floor cannot refill the count. One step
    // more then shows that the count stops at zero.
    for (int lWanted = 11; lWanted >= 0; --lWanted)
    {
        world.Step();
        EXPECT_EQ(lWanted, pChar->GetGroundCount());
    }
    world.Step();
    EXPECT_EQ(0, pChar->GetGroundCount());
}

TEST(CharacterCollision, WalkingIntoAWallStopsAtItWithoutJitter)
{
    cCharacterTestWorld world;
    world.AddFloor();
    world.AddBox(cVector3f(0, 1, -3), cVector3f(10, 2, 2)); // face at z = -2
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    SetWalkSpeed(pChar, 3);

    // Reaching the wall takes about 40 of these steps: the centre has 1.75 m to go. The positions
    // are measured only afterwards, while the character presses against the wall.
    world.Walk(pChar, 1, 0, 60);
    float fMin = 1e9f, fMax = -1e9f;
    for (int i = 0; i < 60; ++i)
    {
        world.Walk(pChar, 1, 0, 1);
        fMin = std::min(fMin, pChar->GetPosition().z);
        fMax = std::max(fMax, pChar->GetPosition().z);
    }
    // The smallest z is the deepest the centre got, and 0.25 further on is the front of the
    // cylinder. A centre at -1.75 gives a gap of 0 and one at -1.76 gives 0.01, so a positive
    // value means sunk into the wall.
    const float fWallGap = -2.0f - (fMin - 0.25f);
    EXPECT_LT(std::fabs(fWallGap), 0.01f) << "radius 0.25 from the face";
    // The spread between the extremes catches a character that is pushed out and walks back in
    // again, even if each position alone is close enough.
    EXPECT_LT(fMax - fMin, 1e-3f);
    // Head on: the kit's contact normals may lean a few millimetres sideways.
    EXPECT_NEAR(0, pChar->GetPosition().x, 0.01f);
    EXPECT_NEAR(0, pChar->GetFeetPosition().y, 0.003f);

    // Turned 45 degrees toward -x, the walk slides along the face.
    pChar->SetYaw(cMath::ToRad(45));
    const cVector3f vStart = pChar->GetPosition();
    world.Walk(pChar, 1, 0, 60);
    // At 45 degrees about 0.71 of the speed of 3 runs along the wall, roughly 2 m in this second.
    // The limit of 1 m leaves room for friction-like losses, while z must hold still.
    EXPECT_LT(pChar->GetPosition().x - vStart.x, -1.0f);
    EXPECT_NEAR(vStart.z, pChar->GetPosition().z, 0.01f);
}

TEST(CharacterCollision, WallHitInTheAirCapsOnlyForwardSpeedsToTheWallParallelPart)
{
    cCharacterTestWorld world;
    world.AddBox(cVector3f(0, 50, -2), cVector3f(10, 2, 2));                // face at z = -1
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 49.5f, -0.8f)); // 5 cm in
    // No gravity and no input: in the air the speeds would stay as set, so any change in them
    // comes from the wall.
    pChar->SetGravityActive(false);
    pChar->SetYaw(cMath::ToRad(45)); // forward (-0.71, 0, -0.71), right (0.71, 0, -0.71)
    pChar->SetMoveSpeed(eCharDir_Forward, 5);
    pChar->SetMoveSpeed(eCharDir_Right, -3);
    world.Step();
    EXPECT_FALSE(pChar->IsOnGround());
    // Forward points into the wall, and only its share along the face is left: 5 * 0.7071 = 3.54.
    EXPECT_NEAR(5 * 0.7071f, pChar->GetMoveSpeed(eCharDir_Forward), 0.05f);
    // A right speed of -3 moves along (-0.71, 0, 0.71), away from the face, and is kept exactly.
    // Each direction is judged on its own, although the two together still head for the wall.
    EXPECT_EQ(-3, pChar->GetMoveSpeed(eCharDir_Right));
    // The overlap is resolved as well: the face at -1 plus the radius of 0.25 puts the centre at
    // -0.75.
    EXPECT_NEAR(-0.75f, pChar->GetPosition().z, 0.01f);
}

TEST(CharacterCollision, WithoutCollisionTestsOnlyTheMoveSpeedsMove)
{
    cCharacterTestWorld world;
    world.AddFloor();
    world.AddBox(cVector3f(0, 1, -1.5f), cVector3f(10, 2, 1));
    // The feet start half a metre above the floor, so that a fall would be seen in the height
    // checked at the end.
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0.5f, 0));
    pChar->SetTestCollision(false);
    // The body leaves the world as soon as the tests are switched off, without waiting for a step,
    // and comes back in the same way below.
    EXPECT_FALSE(pChar->GetCurrentBody()->IsActive());
    SetWalkSpeed(pChar, 3);
    // Two seconds at 3 m/s cover almost 6 m. The wall ends at z = -2, so a centre beyond -4 has
    // passed right through it.
    world.Walk(pChar, 1, 0, 120);
    // Straight through the wall, and gravity never lowers it.
    EXPECT_LT(pChar->GetPosition().z, -4.0f);
    EXPECT_NEAR(0.5f, pChar->GetFeetPosition().y, 1e-5f);
    pChar->SetTestCollision(true);
    EXPECT_TRUE(pChar->GetCurrentBody()->IsActive());
}

TEST(CharacterCollision, StepsBelowTheMaxStepAreClimbed)
{
    struct cCase
    {
        float mfHeight;
        bool mbClimbed;
    };
    // The 0.025 step stays under the climbing threshold; the kit's rounded cylinder edge may
    // still carry the character over a bump that low.
    const cCase vCases[] = {{0.025f, false}, {0.1f, true}, {0.2f, true}, {0.4f, false}};
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.mfHeight);
        cCharacterTestWorld world;
        world.AddFloor();
        // The box is centred at half its height, so it stands on the floor with its top at
        // mfHeight. Its near edge lies at z = -1, within easy reach of the walk.
        world.AddBox(cVector3f(0, c.mfHeight * 0.5f, -3), cVector3f(4, c.mfHeight, 4));
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
        pChar->SetMaxStepSize(0.3f);
        SetWalkSpeed(pChar, 2);
        bool bClimbing = false;
        for (int i = 0; i < 120; ++i)
        {
            world.Walk(pChar, 1, 0, 1);
            // Climbing lasts only a few steps and is over when the character stands on top, so it
            // has to be noted along the way and not read at the end.
            bClimbing = bClimbing || pChar->IsClimbing();
        }
        EXPECT_EQ(c.mbClimbed, bClimbing);
        if (c.mfHeight > 0.05f)
        {
            // A blocked character stops with its centre near -0.75, the edge at -1 plus its
            // radius. One that climbed comes close to -4, which is still on the box, so -1.5
            // separates the two and the height check finds the top under the feet.
            EXPECT_EQ(c.mbClimbed, pChar->GetPosition().z < -1.5f);
            EXPECT_NEAR(c.mbClimbed ? c.mfHeight : 0, pChar->GetFeetPosition().y, 0.005f);
        }
    }
}

TEST(CharacterCollision, StepCheckClimbsOnlyBetweenTheThresholdAndTheMaxStep)
{
    struct cCase
    {
        float mfHeight;
        bool mbClimbs;
    };
    // The heights lie close on both sides of the two limits: 1 mm around the threshold of 0.025
    // and 1 cm around the max step of 0.3.
    const cCase vCases[] = {{0.024f, false}, {0.026f, true}, {0.29f, true}, {0.31f, false}};
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.mfHeight);
        cCharacterTestWorld world;
        world.AddFloor();
        // The step's edge lies under the ray 0.3 in front of the centre.
        world.AddBox(cVector3f(0, c.mfHeight * 0.5f, -2.27f), cVector3f(4, c.mfHeight, 4));
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
        pChar->SetMaxStepSize(0.3f);
        // No step has run yet, so the character does not count as standing on the ground. The
        // limit for the air has to be raised too, or it could decide the case instead of the limit
        // under test.
        pChar->SetMaxStepSizeInAir(0.3f);
        // The check is called directly with a 5 cm move toward -z, so no walking, gravity or
        // contact takes part. The edge at z = -0.27 lies just beyond the radius of 0.25 and just
        // before the ray at 0.3.
        pChar->CheckStepClimbing(cVector3f(0, 0, -0.05f), kCharStep);
        EXPECT_EQ(c.mbClimbs, pChar->IsClimbing());
        // The climb raises the feet gradually: one call lifts them by 1 m/s times the time step,
        // about 1.7 cm, and never straight to the top. A refused step leaves them at 0.
        EXPECT_NEAR(c.mbClimbs ? kCharStep : 0.0f, pChar->GetFeetPosition().y, 1e-6f);
    }
}

TEST(CharacterCollision, StepCheckCastsOneRayOrThreeAndWaitsForItsInterval)
{
    for (bool bAccurate : {false, true})
    {
        SCOPED_TRACE(bAccurate);
        cCharacterTestWorld world;
        world.AddFloor();
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
        pChar->SetAccurateClimbing(bAccurate);
        // The counter is cleared before each part, so it holds just the rays cast by the calls
        // that follow.
        world.mWorld.mlCasts = 0;
        pChar->CheckStepClimbing(cVector3f(0, 0, -0.05f), kCharStep);
        EXPECT_EQ(bAccurate ? 3 : 1, world.mWorld.mlCasts);

        // Within the check interval (0.05 s) and for tiny moves, nothing is cast.
        world.mWorld.mlCasts = 0;
        // No time has passed since the first check, so this one is turned away. After 0.049 s the
        // next one is still too early.
        pChar->CheckStepClimbing(cVector3f(0, 0, -0.05f), kCharStep);
        pChar->UpdateStepClimbing(0.049f);
        pChar->CheckStepClimbing(cVector3f(0, 0, -0.05f), kCharStep);
        // The time adds up to 0.051 s and the interval is over. From here on only the length of
        // the move, 5 mm, can hold the check back.
        pChar->UpdateStepClimbing(0.002f);
        pChar->CheckStepClimbing(cVector3f(0, 0, -0.005f), kCharStep);
        EXPECT_EQ(0, world.mWorld.mlCasts);
        // The same check with a longer move casts at once, so the tiny move refused above did not
        // start a new interval.
        pChar->CheckStepClimbing(cVector3f(0, 0, -0.05f), kCharStep);
        EXPECT_EQ(bAccurate ? 3 : 1, world.mWorld.mlCasts);
    }
}

TEST(CharacterCollision, AccurateClimbingFindsAStepBesideTheCentreRay)
{
    for (bool bAccurate : {false, true})
    {
        SCOPED_TRACE(bAccurate);
        cCharacterTestWorld world;
        world.AddFloor();
        // A narrow step to the right, under the side ray only.
        world.AddBox(cVector3f(0.26f, 0.1f, -0.505f), cVector3f(0.2f, 0.2f, 0.59f));
        // The step covers x from 0.16 to 0.36, so the centre ray at x = 0 misses it. Its nearest
        // corner lies 0.26 from the character's axis, just outside the radius of 0.25, so the two
        // do not touch at the start.
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
        pChar->SetAccurateClimbing(bAccurate);
        pChar->CheckStepClimbing(cVector3f(0, 0, -0.05f), kCharStep);
        EXPECT_EQ(bAccurate, pChar->IsClimbing());
    }
}

TEST(CharacterCollision, SlopesSteeperThanTheLimitSlide)
{
    struct cCase
    {
        float mfDegrees;
        bool mbSlides;
    };
    // The slopes lie 15 degrees to either side of the limit of 45 set below, far enough away that
    // small errors in the contact normal cannot swap the outcomes.
    for (const cCase& c : {cCase{30, false}, cCase{60, true}})
    {
        SCOPED_TRACE(c.mfDegrees);
        cCharacterTestWorld world;
        world.AddFloor();
        world.AddRamp(c.mfDegrees);
        const float fTan = std::tan(cMath::ToRad(c.mfDegrees));
        // The ramp rises toward +x, so the uphill edge of the flat bottom, 0.25 ahead of the
        // centre, touches first. The feet therefore start at the surface height there plus 1 cm:
        // for 30 degrees 1.65 * 0.577 + 0.01 = 0.963.
        iCharacterBody* pChar =
            world.AddCharacter(cVector3f(1.4f, (1.4f + 0.25f) * fTan + 0.01f, 0));
        pChar->SetMaxNoSlideSlopeAngle(cMath::ToRad(45));
        EXPECT_NEAR(cMath::ToRad(45), pChar->GetMaxNoSlideSlopeAngle(), 1e-5f);
        // Half a second lets the character drop that centimetre and come to rest, or begin to
        // slide, before the measured second starts.
        world.Step(30);
        const cVector3f vStart = pChar->GetPosition();
        world.Step(60);
        const cVector3f vMoved = pChar->GetPosition() - vStart;
        if (c.mbSlides)
        {
            // Sliding must lead downhill, so both x and y have to fall. Being pushed sideways out
            // of the slope would not satisfy both.
            EXPECT_LT(vMoved.x, -0.5f);
            EXPECT_LT(vMoved.y, -0.3f);
        }
        else
        {
            // A tenth of a millimetre in a whole second rules out slow creeping as well as
            // sliding.
            EXPECT_LT(vMoved.Length(), 1e-4f);
            EXPECT_TRUE(pChar->IsOnGround());
            // The ground normal is the slope's.
            EXPECT_NEAR(std::cos(cMath::ToRad(c.mfDegrees)), pChar->GetGroundNormal().y, 0.01f);
        }
    }
}

TEST(CharacterCollision, WalkingUpAWalkableSlopeFollowsItsSurface)
{
    cCharacterTestWorld world;
    world.AddFloor();
    world.AddRamp(30);
    // The walk begins on the flat floor 1 m before the foot of the ramp, so it also has to cross
    // the bend between the two.
    iCharacterBody* pChar = world.AddCharacter(cVector3f(-1, 0, 0));
    pChar->SetYaw(cMath::ToRad(-90)); // forward is +x
    SetWalkSpeed(pChar, 2);
    world.Walk(pChar, 1, 0, 120);
    const cVector3f vFeet = pChar->GetFeetPosition();
    // The height formula below holds only on the ramp, so the walk must first have got there. At x
    // = 1, for example, the feet belong at 1.25 * 0.577 = 0.72.
    ASSERT_GT(vFeet.x, 1.0f);
    // The disc's uphill edge rests on the surface.
    EXPECT_NEAR((vFeet.x + 0.25f) * std::tan(cMath::ToRad(30)), vFeet.y, 0.02f);
}

//------------------------------------------------------------------
// Riding bodies

TEST(CharacterCollision, MovingPlatformCarriesTheCharacter)
{
    cCharacterTestWorld world;
    // The box gets no mass and is moved by hand. Its top lies at 1 + 0.1 = 1.1, exactly where the
    // character's feet are put.
    iPhysicsBody* pPlatform = world.AddBox(cVector3f(0, 1, 0), cVector3f(3, 0.2f, 3));
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0.5f, 1.1f, 0));
    world.Step(10);
    // The character follows one step behind the platform: measured after the first moves.
    for (int i = 0; i < 2; ++i)
    {
        pPlatform->StaticLinearMove(cVector3f(1, 0, 0.5f));
        world.Step();
    }
    // This offset already contains the lag of one step. As the platform's speed stays the same so
    // does the lag, and any later change in the offset is real slipping.
    const cVector3f vOffset = pChar->GetPosition() - pPlatform->GetLocalPosition();
    for (int i = 0; i < 120; ++i)
    {
        pPlatform->StaticLinearMove(cVector3f(1, 0, 0.5f));
        world.Step();
    }
    EXPECT_EQ(pPlatform, pChar->GetAttachedBody());
    // The two moves before the measurement count as well: 122 steps of 1/60 m make 2.033 m.
    EXPECT_NEAR(2.0f + 2.0f / 60.0f, pPlatform->GetLocalPosition().x, 1e-3f);
    const cVector3f vDrift = pChar->GetPosition() - pPlatform->GetLocalPosition() - vOffset;
    EXPECT_LT(vDrift.Length(), 0.01f);
}

TEST(CharacterCollision, TurningPlatformTurnsTheYawWhenAsked)
{
    for (bool bRotate : {true, false})
    {
        SCOPED_TRACE(bRotate);
        cCharacterTestWorld world;
        iPhysicsBody* pPlatform = world.AddBox(cVector3f(0, 1, 0), cVector3f(3, 0.2f, 3));
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0.5f, 1.1f, 0));
        pChar->SetRotateWithAttachedBody(bRotate);
        world.Step(10);
        // One step more than a second, because the character trails by one: 61 turns of the
        // platform give the character 60, which is 1 rad.
        for (int i = 0; i < 61; ++i)
        {
            pPlatform->StaticAngularMove(cVector3f(0, 1, 0));
            world.Step();
        }
        // A second of turning at 1 rad/s, the character a step behind.
        EXPECT_NEAR(bRotate ? 1.0f : 0.0f, pChar->GetYaw(), 1e-3f);
        // Either way it rides around the centre.
        const cVector3f vFeet = pChar->GetFeetPosition();
        // The distance from the axis must stay at 0.5, so the ride neither spirals out nor cuts
        // the corner. The x value then fixes the angle: 0.5 * cos(1) = 0.27.
        EXPECT_NEAR(0.5f, std::sqrt(vFeet.x * vFeet.x + vFeet.z * vFeet.z), 0.01f);
        EXPECT_NEAR(0.5f * std::cos(1.0f), vFeet.x, 0.01f);
    }
}

TEST(CharacterCollision, SteppingOffAPlatformKeepsItsSpeedThenLosesItByAirFriction)
{
    cCharacterTestWorld world;
    iPhysicsBody* pPlatform = world.AddBox(cVector3f(0, 10, 0), cVector3f(2, 0.2f, 2));
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 10.1f, 0));
    pChar->SetAirFriction(2);
    SetWalkSpeed(pChar, 3);
    world.Step(5);

    // Walk off the -z edge while the platform moves along x at 1.5 m/s.
    int lSteps = 0;
    // The loop ends when the character no longer has a body under it. The cap of 120 steps turns a
    // ride that never ends into a failure instead of a hang.
    while (pChar->GetAttachedBody() != nullptr && lSteps < 120)
    {
        pPlatform->StaticLinearMove(cVector3f(1.5f, 0, 0));
        world.Walk(pChar, 1, 0, 1);
        ++lSteps;
    }
    ASSERT_LT(lSteps, 120);
    // When the character leaves, the platform's speed is handed over as extra velocity. The walk
    // runs along z, so x holds the platform's share alone.
    EXPECT_NEAR(1.5f, pChar->GetExtraVelocity().x, 0.01f);

    // In the air the speed falls by the air friction per second.
    const float fX = pChar->GetPosition().x;
    const float fExtra = pChar->GetExtraVelocity().x;
    world.Step(30);
    // The friction takes off a fixed amount per second, not a share of the speed: 2 * 0.5 s = 1,
    // so about 1.5 falls to 0.5.
    EXPECT_NEAR(fExtra - 2.0f * 0.5f, pChar->GetExtraVelocity().x, 0.01f);
    // Keeping the speed carries the character on: about the mean speed for half a second.
    EXPECT_NEAR((fExtra - 0.5f) * 0.5f, pChar->GetPosition().x - fX, 0.03f);
    // The rest is used up after another quarter of a second. The steps that remain show that the
    // friction stops at zero and does not drive the character backwards.
    world.Step(30);
    EXPECT_NEAR(0, pChar->GetExtraVelocity().x, 1e-4f);
}

//------------------------------------------------------------------
// Pushing

TEST(CharacterCollision, PushesBodiesAndCharactersUpToTheirMaxMass)
{
    struct cCase
    {
        const char* msWhat;
        bool mbCharacter;
        float mfMaxPushMass;
        bool mbPushed;
    };
    // The target's mass of 5 lies between the two limits. Bodies and characters have separate
    // limits and forces, so each kind is tried once on either side.
    const cCase vCases[] = {
        {"5 kg box, max 10", false, 10, true},
        {"5 kg box, max 2", false, 2, false},
        {"5 kg character, max 10", true, 10, true},
        {"5 kg character, max 2", true, 2, false},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        cCharacterTestWorld world;
        world.AddFloor();
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
        SetWalkSpeed(pChar, 2);
        pChar->SetMaxPushMass(c.mfMaxPushMass);
        pChar->SetPushForce(200);
        pChar->SetCharacterMaxPushMass(c.mfMaxPushMass);
        pChar->SetCharacterPushForce(400);

        iPhysicsBody* pBox = nullptr;
        iCharacterBody* pOther = nullptr;
        if (c.mbCharacter)
        {
            pOther = world.mWorld.CreateCharacterBody("other", cVector3f(0.5f, 1.6f, 0.5f));
            // The centres are 1 m apart and each radius is 0.25, which leaves half a metre in
            // which to get up to speed before the contact.
            pOther->SetFeetPosition(cVector3f(0, 0, -1));
            pOther->SetMass(5);
        }
        else
        {
            pBox = world.AddBox(cVector3f(0, 0.3f, -1), cVector3f(0.6f, 0.6f, 0.6f), 5);
        }
        // Reads the position of whichever target this row made, so the measurement below is the
        // same for both kinds.
        auto TargetZ = [&]()
        { return pBox != nullptr ? pBox->GetLocalPosition().z : pOther->GetPosition().z; };
        world.Step(10);
        const float fStart = TargetZ();
        world.Walk(pChar, 1, 0, 120);
        // The walk heads toward -z, so a target that was pushed along gives a positive distance.
        const float fPushed = fStart - TargetZ();
        if (c.mbPushed)
        {
            EXPECT_GT(fPushed, 0.5f);
        }
        else
        {
            EXPECT_LT(std::fabs(fPushed), 0.02f);
            // Blocked in front of a box; a round character is walked around.
            if (pBox != nullptr)
            {
                // Half the box plus the radius make 0.3 + 0.25 = 0.55, so a character held back in
                // front of the box stays more than 0.5 from its centre.
                EXPECT_GT(pChar->GetPosition().z, TargetZ() + 0.5f);
            }
        }
    }
}

TEST(CharacterCollision, StandingOnABodyWeighsItDown)
{
    for (bool bPushed : {true, false})
    {
        SCOPED_TRACE(bPushed);
        cCharacterTestWorld world;
        // A weightless 10 kg raft: only the character can push it down.
        iPhysicsBody* pRaft = world.AddBox(cVector3f(0, 1, 0), cVector3f(2, 0.2f, 2), 10);
        pRaft->SetGravity(false);
        // A raft at rest could otherwise be put to sleep by the simulation, and then its speed
        // would say nothing about the push.
        pRaft->SetAutoDisable(false);
        pRaft->SetPushedByCharacterGravity(bPushed);
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 1.1f, 0));
        pChar->SetMass(20);
        world.Step(20);
        // A mass of 20 on a raft of 10 adds plenty of downward speed in a third of a second, so
        // -0.5 is a modest limit. With the setting off, the raft must carry the character without
        // moving at all.
        if (bPushed)
            EXPECT_LT(pRaft->GetLinearVelocity().y, -0.5f);
        else
            EXPECT_NEAR(0, pRaft->GetLinearVelocity().y, 1e-3f);
    }
}

//------------------------------------------------------------------
// Room to stand

TEST(CharacterCollision, CrouchingKeepsTheFeetAndOnlyTheCrouchFitsUnderALowCeiling)
{
    cCharacterTestWorld world;
    world.AddFloor();
    world.AddBox(cVector3f(0, 1.25f, -3), cVector3f(4, 0.5f, 4)); // underside at 1 m
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    const int lCrouch = pChar->AddExtraSize(cVector3f(0.5f, 0.8f, 0.5f));
    world.Step(5);
    const cVector3f vFeet = pChar->GetFeetPosition();

    // The place is tested at the settled feet height and not at 0, so that the floor itself does
    // not count as being in the way.
    const cVector3f vUnder(0, vFeet.y, -3);
    EXPECT_FALSE(pChar->CheckCharacterFits(vUnder, true, 0));
    EXPECT_TRUE(pChar->CheckCharacterFits(vUnder, true, lCrouch));
    cVector3f vPush;
    // The character is standing on this very spot with its own body in the world, so the query
    // must leave that body out. When the size fits, the push is set to zero.
    EXPECT_TRUE(pChar->CheckCharacterFits(vFeet, true, 0, &vPush));
    EXPECT_EQ(cVector3f(0, 0, 0), vPush);
    // The push back says how far down the standing size must go.
    pChar->CheckCharacterFits(vUnder, true, 0, &vPush);
    // The standing size reaches 1.6 m and the underside lies at 1 m, so about 0.6 m of overlap has
    // to be cleared downward.
    EXPECT_LT(vPush.y, -0.5f);

    pChar->SetActiveSize(lCrouch);
    EXPECT_EQ(vFeet, pChar->GetFeetPosition());
    // Crouched, it walks in under the ceiling; it cannot stand up there.
    SetWalkSpeed(pChar, 2);
    world.Walk(pChar, 1, 0, 90);
    // The ceiling starts at z = -1, so beyond -2 the whole cylinder is under it. The last check
    // asks about the standing size at that place without switching to it.
    EXPECT_LT(pChar->GetPosition().z, -2.0f);
    EXPECT_NEAR(vFeet.y, pChar->GetFeetPosition().y, 0.003f);
    EXPECT_FALSE(pChar->CheckCharacterFits(pChar->GetFeetPosition(), true, 0));
}

TEST(CharacterCollision, RayIntersectionSkipsCharactersAndBodiesTheyPassThrough)
{
    cCharacterTestWorld world;
    world.AddFloor();
    iPhysicsBody* pGhost = world.AddBox(cVector3f(0, 1, 0), cVector3f(1, 0.2f, 1));
    pGhost->SetCollideCharacter(false);
    // Two obstacles now lie on the path of the ray: this character reaches up to 1.8 m and the box
    // to 1.1 m. Either would be hit before the floor.
    iCharacterBody* pOther = world.AddCharacter(cVector3f(0, 0.2f, 0));
    iCharacterBody* pChar = world.AddCharacter(cVector3f(5, 0, 5));
    (void)pOther;

    float fDist = -1;
    cVector3f vNormal;
    EXPECT_TRUE(
        pChar->CheckRayIntersection(cVector3f(0, 3, 0), cVector3f(0, -1, 0), &fDist, &vNormal));
    // The distance is in metres from the start of the ray, not a fraction of its length of 4. The
    // other character would give 1.2 and the box 1.9, so 3 can only be the floor.
    EXPECT_NEAR(3, fDist, 1e-3f);
    EXPECT_NEAR(1, vNormal.y, 1e-3f);
    // This ray ends at 0.5, inside the obstacles' range but above the floor, so nothing that
    // counts is hit. The normal may be left out by passing null.
    EXPECT_FALSE(
        pChar->CheckRayIntersection(cVector3f(0, 3, 0), cVector3f(0, 0.5f, 0), &fDist, nullptr));
}

//------------------------------------------------------------------
// The game's hooks

namespace
{
    // Writes down what the character reports so that the test can look at it after the steps: the
    // bodies met while falling, the vertical speed of each landing and the largest number of
    // contact points. The body pointers are borrowed from the world.
    class cRecordingCharCallback : public iCharacterBodyCallback
    {
    public:
        void OnGravityCollide(iCharacterBody*, iPhysicsBody* apBody, cCollideData* apData) override
        {
            mvBodies.push_back(apBody);
            mlMaxPoints = std::max(mlMaxPoints, apData->mlNumOfPoints);
        }
        void OnHitGround(iCharacterBody*, const cVector3f& avVel) override
        {
            mvHitSpeeds.push_back(avVel.y);
        }
        std::vector<iPhysicsBody*> mvBodies;
        std::vector<float> mvHitSpeeds;
        int mlMaxPoints = 0;
    };
} // namespace

TEST(CharacterCollision, LandingTellsTheGameAndNamesTheGroundMaterial)
{
    cCharacterTestWorld world;
    iPhysicsBody* pFloor = world.AddFloor();
    pFloor->SetMaterial(world.mWorld.CreateMaterial("stone"));
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 1, 0));
    cRecordingCharCallback callback;
    pChar->SetCallback(&callback);
    // There is no ground material until a step has met the ground, so callers have to expect null
    // here.
    EXPECT_EQ(nullptr, pChar->GetGroundMaterial());

    // The fall of 1 m takes about 0.45 s, or 27 steps. The other steps are spent standing, so the
    // list holds a real landing first and resting contacts after it.
    world.Step(40);
    ASSERT_FALSE(callback.mvHitSpeeds.empty());
    // The first hit carries the speed of the fall: about sqrt(2 g h) for the metre.
    EXPECT_NEAR(-std::sqrt(2 * 9.81f * 1.0f), callback.mvHitSpeeds[0], 0.3f);
    // Standing on, every step's small fall hits again.
    EXPECT_NEAR(-9.81f / 60, callback.mvHitSpeeds.back(), 1e-3f);
    ASSERT_FALSE(callback.mvBodies.empty());
    for (iPhysicsBody* pBody : callback.mvBodies)
        EXPECT_EQ(pFloor, pBody);
    EXPECT_GT(callback.mlMaxPoints, 0);
    EXPECT_EQ("stone", pChar->GetGroundMaterial()->GetName());
}

TEST(CharacterCollision, ForcePushingSpringsOverlappingBodiesAway)
{
    cCharacterTestWorld world;
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    pChar->SetGravityActive(false);
    pChar->SetMass(50);
    // A weightless crate sunk 5 cm into the character's side, and a static one likewise.
    iPhysicsBody* pCrate = world.AddBox(cVector3f(0.35f, 0.8f, 0), cVector3f(0.3f, 0.3f, 0.3f), 2);
    // The near side of the crate lies at 0.35 - 0.15 = 0.2, inside the radius of 0.25. Without
    // gravity it stays at that height, so the overlap does not end by the crate falling away.
    pCrate->SetGravity(false);
    // No kit contact with the character's body: only the spring can move it.
    pCrate->SetCollide(false);
    iPhysicsBody* pWall = world.AddBox(cVector3f(-0.35f, 0.8f, 0), cVector3f(0.3f, 0.3f, 0.3f));
    for (int i = 0; i < 5; ++i)
    {
        // The pushing is called by hand and adds a force. The simulation has to run after it in
        // each round to turn that force into speed.
        pChar->UpdateForcePushing(kCharStep);
        world.mWorld.Simulate(kCharStep);
    }
    // The crate must move straight out from the character, along +x and hardly along z. The static
    // box is sunk in just as deep on the other side and must keep its exact position.
    EXPECT_GT(pCrate->GetLinearVelocity().x, 0.05f);
    EXPECT_NEAR(0, pCrate->GetLinearVelocity().z, 0.02f);
    EXPECT_EQ(cVector3f(-0.35f, 0.8f, 0), pWall->GetLocalPosition());
}
