// Character bodies: the speed integration, sizes, camera smoothing, refused settings and the
// world's ownership of characters.
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterTestWorld.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "physics/PhysicsWorld.h"
#include "scene/Camera.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // One row holds the settings, the start speeds, a constant input and the speeds wanted after
    // mlSteps steps. Forward and right share the same limits, so a row with opposite signs in x
    // and y covers a positive and a negative speed in a single run.
    struct cSpeedCase
    {
        const char* msWhat;
        bool mbOnGround;
        bool mbBrakeInAir;
        bool mbNormalizeDiagonal;
        float mfMaxSpeed;      // both directions, both signs
        float mfTurnAroundMul; // both directions
        cVector3f mvStart;     // forward and right speed at the start (x, y)
        cVector3f mvInput;     // per step (x forward, y right)
        int mlSteps;
        cVector3f mvWanted; // forward and right speed at the end (x, y)
    };

    // Acceleration and deceleration are the defaults, 20 per second: 1/3 per step.
    const float kThird = 20.0f / 60.0f;
    // Rows of one step pin a single change of speed, rows of 60 steps run into the limit: 20 per
    // second reaches 10 after about 30 steps. Diagonal input splits the max by the square root of
    // two, 10 / 1.414 = 7.071 each way. A speed above the max is braked, not clamped: 6 with a max
    // of 4 becomes 5.667 after one step. A turn on the ground with multiplier 3 takes a whole 1
    // off, so 5 becomes 4.
    const cSpeedCase kSpeedCases[] = {
        {"diagonal input limits both speeds", true, false, true, 10, 1, cVector3f(0, 0, 0),
         cVector3f(1, 1, 0), 60, cVector3f(7.071f, 7.071f, 0)},
        {"one direction keeps the full max", true, false, true, 10, 1, cVector3f(0, 0, 0),
         cVector3f(1, 0, 0), 60, cVector3f(10, 0, 0)},
        {"diagonal without normalising", true, false, false, 10, 1, cVector3f(0, 0, 0),
         cVector3f(1, 1, 0), 60, cVector3f(10, 10, 0)},
        {"above the max brakes on the ground", true, false, true, 4, 1, cVector3f(6, -6, 0),
         cVector3f(1, -1, 0), 1, cVector3f(6 - kThird, -6 + kThird, 0)},
        {"above the max stays in the air", false, false, true, 4, 1, cVector3f(6, -6, 0),
         cVector3f(1, -1, 0), 1, cVector3f(6, -6, 0)},
        {"above the max brakes in the air with brake in air", false, true, true, 4, 1,
         cVector3f(6, -6, 0), cVector3f(1, -1, 0), 1, cVector3f(6 - kThird, -6 + kThird, 0)},
        {"turning around on the ground uses the multiplier", true, false, true, 10, 3,
         cVector3f(5, -5, 0), cVector3f(-1, 1, 0), 1,
         cVector3f(5 - 3 * kThird, -5 + 3 * kThird, 0)},
        {"turning around in the air uses the plain acceleration", false, false, true, 10, 3,
         cVector3f(5, -5, 0), cVector3f(-1, 1, 0), 1, cVector3f(5 - kThird, -5 + kThird, 0)},
        {"no input brakes to zero on the ground", true, false, true, 10, 1,
         cVector3f(0.2f, -0.2f, 0), cVector3f(0, 0, 0), 1, cVector3f(0, 0, 0)},
        {"no input keeps the speed in the air", false, false, true, 10, 1, cVector3f(3, -3, 0),
         cVector3f(0, 0, 0), 1, cVector3f(3, -3, 0)},
        {"steering works in the air", false, false, true, 10, 1, cVector3f(0, 0, 0),
         cVector3f(1, -1, 0), 1, cVector3f(kThird, -kThird, 0)},
    };
} // namespace

TEST(CharacterBody, SpeedIntegrationTable)
{
    for (const cSpeedCase& c : kSpeedCases)
    {
        SCOPED_TRACE(c.msWhat);
        // Each row gets a fresh world, so no speed, contact or setting carries over from the row
        // before.
        cCharacterTestWorld world;
        if (c.mbOnGround)
            world.AddFloor(50);
        // High above anything when in the air; the fall does not touch the move speeds.
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, c.mbOnGround ? 0.0f : 100.0f, 0));
        // A new character does not count as standing until a step has found the floor. The
        // assertion returns from the whole test, since the speeds would mean nothing in the wrong
        // ground state.
        world.Step(3);
        ASSERT_EQ(c.mbOnGround, pChar->IsOnGround());

        pChar->SetBrakeInAir(c.mbBrakeInAir);
        pChar->SetNormalizeDiagonal(c.mbNormalizeDiagonal);
        for (eCharDir dir : {eCharDir_Forward, eCharDir_Right})
        {
            // The negative limit is passed as a negative number, so both limits are signed speeds
            // on the same axis.
            pChar->SetMaxPositiveMoveSpeed(dir, c.mfMaxSpeed);
            pChar->SetMaxNegativeMoveSpeed(dir, -c.mfMaxSpeed);
            pChar->SetMoveTurnAroundMul(dir, c.mfTurnAroundMul);
        }
        // The start speeds are set after the settling steps. Set before them, a ground row would
        // lose a third per step for want of input and start the walk 1 too slow.
        pChar->SetMoveSpeed(eCharDir_Forward, c.mvStart.x);
        pChar->SetMoveSpeed(eCharDir_Right, c.mvStart.y);
        world.Walk(pChar, c.mvInput.x, c.mvInput.y, c.mlSteps);

        EXPECT_NEAR(c.mvWanted.x, pChar->GetMoveSpeed(eCharDir_Forward), 1e-4f);
        EXPECT_NEAR(c.mvWanted.y, pChar->GetMoveSpeed(eCharDir_Right), 1e-4f);
        // The moving flag follows the input, not the speed: the row that keeps 3 and -3 in the air
        // without input still expects false.
        EXPECT_EQ(c.mvInput != cVector3f(0, 0, 0), pChar->GetMoving());
    }
}

TEST(CharacterBody, MoveSpeedsMoveAlongTheYaw)
{
    cCharacterTestWorld world;
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    // With no floor and no gravity, the move speed alone shifts the character, so the distance can
    // be compared exactly.
    pChar->SetGravityActive(false);
    pChar->SetYaw(cMath::ToRad(90));
    pChar->SetMoveSpeed(eCharDir_Forward, 6);
    world.Walk(pChar, 1, 0, 1);
    // Yaw 90 degrees turns forward from -z to -x.
    const cVector3f vMoved = pChar->GetPosition() - pChar->GetLastPosition();
    // The step moves with the speed after the acceleration: 6 + 0.333 gives 6.333 / 60 = 0.1056 m.
    // Moving before accelerating would give 0.1 m and fail.
    EXPECT_NEAR(-(6 + kThird) / 60, vMoved.x, 1e-5f);
    EXPECT_NEAR(0, vMoved.z, 1e-5f);
    // The velocity comes from the distance covered in the last step divided by the time passed in,
    // so a time of zero needs its own answer: the zero vector instead of a division.
    EXPECT_NEAR(-(6 + kThird), pChar->GetVelocity(kCharStep).x, 1e-3f);
    EXPECT_EQ(cVector3f(0, 0, 0), pChar->GetVelocity(0));
}

TEST(CharacterBody, StopMovementLeavesNoAccelerationUntilSetAgain)
{
    cCharacterTestWorld world;
    world.AddFloor();
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    world.Walk(pChar, 1, 1, 10);
    // Three kinds of motion are now in place for the stop to clear: the speeds built up by
    // walking, a velocity from forces, and an input that no step has used yet.
    pChar->SetForceVelocity(cVector3f(1, 2, 3));
    pChar->Move(eCharDir_Forward, 1);

    pChar->StopMovement();
    EXPECT_EQ(0, pChar->GetMoveSpeed(eCharDir_Forward));
    EXPECT_EQ(0, pChar->GetMoveSpeed(eCharDir_Right));
    EXPECT_EQ(cVector3f(0, 0, 0), pChar->GetForceVelocity());

    // The input given before the stop is gone, and new input does nothing.
    world.Walk(pChar, 1, 1, 10);
    // These ten steps of full input would normally add 3.33 to each speed. Exact zero shows that
    // the stop also took away the accelerations, which therefore have to be set again before the
    // character can walk.
    EXPECT_EQ(0, pChar->GetMoveSpeed(eCharDir_Forward));
    EXPECT_EQ(0, pChar->GetMoveSpeed(eCharDir_Right));

    pChar->SetMoveAcc(eCharDir_Forward, 20);
    world.Walk(pChar, 1, 0, 1);
    // One step gives exactly one third, so the walk starts from zero with nothing left over from
    // before the stop.
    EXPECT_NEAR(kThird, pChar->GetMoveSpeed(eCharDir_Forward), 1e-5f);
}

TEST(CharacterBody, SizesAreSphereOrUprightCylinderAndExtraSizesAlwaysCylinders)
{
    cCharacterTestWorld world;
    // A height that differs from the width by 0.005 still counts as equal and gives a sphere. Its
    // radius is half the width, 0.5.
    iCharacterBody* pBall = world.mWorld.CreateCharacterBody("ball", cVector3f(1, 1.005f, 1));
    EXPECT_EQ(eCollideShapeType_Sphere, pBall->GetCurrentShape()->GetType());
    EXPECT_NEAR(0.5f, pBall->GetCurrentShape()->GetSize().x, 1e-6f);
    // Index 0 is the size given at creation, so the first extra size gets 1. Its three equal sides
    // would make a sphere at creation but give a cylinder here.
    const int lExtra = pBall->AddExtraSize(cVector3f(1, 1, 1));
    EXPECT_EQ(1, lExtra);
    EXPECT_EQ(eCollideShapeType_Cylinder, pBall->GetShape(lExtra)->GetType());

    iCharacterBody* pTall = world.mWorld.CreateCharacterBody("tall", cVector3f(0.6f, 1.8f, 0.4f));
    iCollideShape* pShape = pTall->GetCurrentShape();
    EXPECT_EQ(eCollideShapeType_Cylinder, pShape->GetType());
    // Radius from the larger of width and depth; upright after the turn about z.
    EXPECT_EQ(cVector3f(0.3f, 1.8f, 0.3f), pShape->GetSize());
    // The shape's size holds only radius and height and does not tell which way the axis points.
    // The bounding box does: 1.8 along y and twice the radius, 0.6, along x.
    cBoundingVolume& bv = pShape->GetBoundingVolume();
    EXPECT_NEAR(1.8f, bv.GetMax().y - bv.GetMin().y, 1e-3f);
    EXPECT_NEAR(0.6f, bv.GetMax().x - bv.GetMin().x, 1e-3f);
    // The default max step is a fifth of the height: 1.8 * 0.2 = 0.36.
    EXPECT_NEAR(0.36f, pTall->GetMaxStepSize(), 1e-6f);

    iPhysicsBody* pBody = pTall->GetCurrentBody();
    // The link runs both ways, so code that meets the body in a contact can get back to the
    // character.
    EXPECT_TRUE(pBody->IsCharacter());
    EXPECT_EQ(pTall, pBody->GetCharacterBody());
    EXPECT_EQ(0, pBody->GetMass());
    EXPECT_FALSE(pBody->GetGravity());
    EXPECT_EQ("tall", pBody->GetName());

    // Every body carries the character's collide flags, later sizes included.
    pTall->SetCollideFlags(0x5);
    // This size is added after the flags were set, so its body can only have them if the character
    // passes them on. The switch below makes that body current, where it can be read.
    const int lCrouch = pTall->AddExtraSize(cVector3f(0.6f, 0.9f, 0.6f));
    EXPECT_FALSE(pTall->GetCurrentBody() == nullptr);
    EXPECT_EQ(0x5u, pBody->GetCollideFlags());
    pTall->SetActiveSize(lCrouch);
    EXPECT_EQ(0x5u, pTall->GetCurrentBody()->GetCollideFlags());
}

TEST(CharacterBody, SwitchingSizeKeepsTheFeetAndOnlyTheActiveBodyCollides)
{
    cCharacterTestWorld world;
    iCharacterBody* pChar = world.AddCharacter(cVector3f(1, 2, 3), cVector3f(0.5f, 1.6f, 0.5f));
    const int lCrouch = pChar->AddExtraSize(cVector3f(0.5f, 0.8f, 0.5f));
    // GetCurrentBody follows the active size, so the standing body is fetched before the switch to
    // stay within reach afterwards.
    iPhysicsBody* pStand = pChar->GetCurrentBody();

    pChar->SetActiveSize(lCrouch);
    EXPECT_EQ(cVector3f(1, 2, 3), pChar->GetFeetPosition());
    // The feet stay at y = 2 and the centre moves: 2 + 1.6 / 2 = 2.8 standing, 2 + 0.8 / 2 = 2.4
    // crouched.
    EXPECT_NEAR(2.4f, pChar->GetPosition().y, 1e-6f);
    EXPECT_EQ(cVector3f(0.5f, 0.8f, 0.5f), pChar->GetSize());
    EXPECT_FALSE(pStand->IsActive());
    EXPECT_TRUE(pChar->GetCurrentBody()->IsActive());
    // No step has run since the switch, so SetActiveSize itself must place the new body at the new
    // centre.
    EXPECT_EQ(pChar->GetPosition(), pChar->GetCurrentBody()->GetLocalPosition());

    // The same size again changes nothing.
    pChar->SetFeetPosition(cVector3f(0, 5, 0));
    pChar->SetActiveSize(lCrouch);
    EXPECT_EQ(cVector3f(0, 5, 0), pChar->GetFeetPosition());

    pChar->SetActiveSize(0);
    EXPECT_EQ(cVector3f(0, 5, 0), pChar->GetFeetPosition());
    EXPECT_TRUE(pStand->IsActive());

    // An inactive character's body stays out of the world even across size switches.
    pChar->SetActive(false);
    EXPECT_FALSE(pStand->IsActive());
    // The body takes part only while the character is active and its collision tests are on. Here
    // the character is active again and the second condition alone keeps the body out.
    pChar->SetActive(true);
    pChar->SetTestCollision(false);
    EXPECT_FALSE(pStand->IsActive());
}

TEST(CharacterBody, CameraFollowsTheAverageOfTheLastEyePositions)
{
    cCharacterTestWorld world;
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    const int lCrouch = pChar->AddExtraSize(cVector3f(0.5f, 0.8f, 0.5f));
    // Without gravity and collision the steps do not move the character, so each eye position
    // comes from the calls below alone.
    pChar->SetGravityActive(false);
    pChar->SetTestCollision(false);
    cCamera camera;
    pChar->SetCamera(&camera);
    pChar->SetCameraPosAdd(cVector3f(0, 0.1f, 0.5f)); // up and forward
    // At yaw 0 the forward offset would lie purely along z. The turn gives it an x part as well,
    // which the check of the camera's x needs.
    pChar->SetYaw(0.25f);

    // Unsmoothed: the top of the standing size, also while crouching.
    world.Step();
    const cVector3f vAdd = pChar->GetForward() * 0.5f + cVector3f(0, 0.1f, 0);
    EXPECT_NEAR(1.6f + 0.1f, camera.GetPosition().y, 1e-5f);
    // Crouching drops the centre from 0.8 to 0.4 but leaves the feet at 0. The eye is measured
    // from the feet to the top of size 0, so the camera height does not change.
    pChar->SetActiveSize(lCrouch);
    world.Step();
    EXPECT_NEAR(1.6f + 0.1f, camera.GetPosition().y, 1e-5f);
    EXPECT_NEAR(vAdd.x, camera.GetPosition().x, 1e-5f);
    EXPECT_FLOAT_EQ(0.25f, camera.GetYaw());

    // Smoothed over three: rising 1 per step, the camera lags one step behind.
    pChar->SetCameraSmoothPosNum(3);
    // This plain call empties the history, so the first average below does not include the eye
    // positions of the steps above.
    pChar->SetPosition(cVector3f(0, 0, 0));
    std::vector<float> vEyes;
    for (int i = 1; i <= 6; ++i)
    {
        // Passing true keeps the smoothing history across the move. Without it every step would
        // start over and the camera would never lag.
        pChar->SetPosition(cVector3f(0, static_cast<float>(i), 0), true);
        world.Step();
        // From the crouched centre half the crouch height leads down to the feet and the standing
        // height up to the eye: for i = 1 that is 1 - 0.4 + 1.6 = 2.2.
        vEyes.push_back(static_cast<float>(i) - 0.4f + 1.6f);
        float fSum = 0;
        // Until three positions exist, the mean covers only those present: one, then two, then
        // three. At i = 6 the window holds 5.2, 6.2 and 7.2, so the camera sits at 6.2 + 0.1 =
        // 6.3.
        const size_t lFrom = vEyes.size() > 3 ? vEyes.size() - 3 : 0;
        for (size_t k = lFrom; k < vEyes.size(); ++k)
            fSum += vEyes[k];
        EXPECT_NEAR(fSum / static_cast<float>(vEyes.size() - lFrom) + 0.1f, camera.GetPosition().y,
                    1e-4f);
    }
    // A plain SetPosition starts the history again.
    pChar->SetPosition(cVector3f(0, 20, 0));
    world.Step();
    EXPECT_NEAR(20 - 0.4f + 1.6f + 0.1f, camera.GetPosition().y, 1e-4f);
}

//------------------------------------------------------------------
// Refused input

TEST(CharacterBody, MassOfZeroOrBelowIsRefusedWithALogLine)
{
    // NaN is in the list because each ordered comparison with it is false: a plain test for zero
    // or below would let it through.
    for (float fBad : {0.0f, -2.0f, std::nanf("")})
    {
        SCOPED_TRACE(fBad);
        LogCapture log;
        cCharacterTestWorld world;
        iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 10, 0));
        pChar->SetMass(70);
        pChar->SetMass(fBad);
        EXPECT_EQ(70, pChar->GetMass());
        // The capture starts anew for each value, so a count of one also shows that the valid mass
        // of 70 logged nothing.
        EXPECT_EQ(1, log.Count("Character body 'character': mass"));

        // The force step still divides by a usable mass.
        pChar->SetGravityActive(false);
        // The force is chosen for a round result: 70 * 60 over a mass of 70 is 60 per second
        // squared, which adds 1 in a step of 1/60 s. Dividing by a refused mass would give
        // infinity, a negative velocity or NaN instead.
        pChar->AddForce(cVector3f(70 * 60, 0, 0));
        world.Step();
        EXPECT_NEAR(1, pChar->GetForceVelocity().x, 0.05f);
        EXPECT_TRUE(std::isfinite(pChar->GetPosition().x));
    }
}

TEST(CharacterBody, SizeThatWasNeverMadeIsRefusedWithALogLine)
{
    LogCapture log;
    cCharacterTestWorld world;
    world.AddFloor();
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    const int lCrouch = pChar->AddExtraSize(cVector3f(0.5f, 0.8f, 0.5f));

    // The only valid indices are 0 and lCrouch = 1, so 2 is the first one past the end. The setter
    // refuses -1 as well, unlike the queries further down, where it stands for the active size.
    for (int lBad : {lCrouch + 1, 7, -1})
    {
        SCOPED_TRACE(lBad);
        pChar->SetActiveSize(lBad);
        EXPECT_EQ(0, pChar->GetActiveSize());
        EXPECT_EQ(cVector3f(0, 0, 0), pChar->GetFeetPosition());
    }
    EXPECT_EQ(3, log.Count("was never made"));

    // The vector starts out nonzero, so the zero checked after the call proves that a refused
    // query still writes its output.
    cVector3f vPush(1, 1, 1);
    // The place is empty and the active size fits there, as the last line shows. The answer is
    // false only because size 7 does not exist.
    EXPECT_FALSE(pChar->CheckCharacterFits(cVector3f(0, 5, 0), true, 7, &vPush));
    EXPECT_EQ(cVector3f(0, 0, 0), vPush);
    EXPECT_FALSE(pChar->CheckCollision(&vPush, cVector3f(0, 0.2f, 0), nullptr, 7));
    EXPECT_EQ(nullptr, pChar->GetShape(7));
    // The log is not cleared in between: three lines from the setter plus one from each of the
    // three queries make six.
    EXPECT_EQ(6, log.Count("was never made"));

    // Below zero means the active size for the queries.
    EXPECT_EQ(pChar->GetCurrentShape(), pChar->GetShape(-1));
    EXPECT_TRUE(pChar->CheckCharacterFits(cVector3f(0, 5, 0), true, -1));
}

//------------------------------------------------------------------
// The world's characters

TEST(CharacterBody, WorldListsUpdatesAndDestroysItsCharacters)
{
    cCharacterTestWorld world;
    // The bodies already in the world are counted first, so the final count can be compared
    // without assuming how many the test world brings along.
    const int lBodiesBefore = [&world]()
    {
        int lNum = 0;
        cPhysicsBodyIterator it = world.mWorld.GetBodyIterator();
        while (it.HasNext())
        {
            it.Next();
            ++lNum;
        }
        return lNum;
    }();
    iCharacterBody* pA = world.mWorld.CreateCharacterBody("a", cVector3f(0.5f, 1.6f, 0.5f));
    iCharacterBody* pB = world.mWorld.CreateCharacterBody("b", cVector3f(0.5f, 1.6f, 0.5f));
    pB->AddExtraSize(cVector3f(0.5f, 0.8f, 0.5f));
    EXPECT_EQ(pB, world.mWorld.GetCharacterBody("b"));
    EXPECT_EQ(nullptr, world.mWorld.GetCharacterBody("c"));
    ASSERT_EQ(2u, world.mWorld.GetCharacterBodies().size());

    // The world step moves them, in its own timed section before the bodies.
    TempDir dir;
    SetUpdateLogFile(cString::To16Char(dir.File("update.log")));
    SetUpdateLogActive(true);
    world.Step();
    SetUpdateLogActive(false);
    // There is no floor here, so a single step of gravity must take both characters below their
    // starting height of 0.
    EXPECT_LT(pA->GetPosition().y, 0);
    EXPECT_LT(pB->GetPosition().y, 0);
    const std::string sTrace = ReadFile(dir.File("update.log"));
    size_t lPos = 0;
    for (const char* sSection : {"PhysicsCharacters", "BodyBeforeSimulate", "Simulate"})
    {
        // Each search begins just behind the last hit, so the three sections must appear in this
        // order and not merely somewhere in the log.
        const size_t lFound = sTrace.find(std::string("Updating ") + sSection + " in file ", lPos);
        // The loop has to stop at a miss: npos + 1 wraps round to 0, and the next search would
        // begin at the front of the log again.
        ASSERT_NE(lFound, std::string::npos) << sSection << "\n" << sTrace;
        lPos = lFound + 1;
    }

    // This character owns two bodies, one per size, and both must go with it. The loop below then
    // finds only the single body of the other one.
    world.mWorld.DestroyCharacterBody(pB);
    EXPECT_EQ(1u, world.mWorld.GetCharacterBodies().size());
    int lBodies = 0;
    cPhysicsBodyIterator it = world.mWorld.GetBodyIterator();
    while (it.HasNext())
    {
        EXPECT_EQ("a", it.Next()->GetName());
        ++lBodies;
    }
    EXPECT_EQ(lBodiesBefore + 1, lBodies);
    // The world's end takes the rest.
}

namespace
{
    // The smallest entity that can be created: it adds nothing but a type name, so its matrix
    // holds what the character writes into it.
    class cPlacedEntity : public iEntity3D
    {
    public:
        cPlacedEntity() : iEntity3D("mesh") {}
        tString GetEntityType() override { return "Test"; }
    };
} // namespace

TEST(CharacterBody, EntityTakesTheCharactersPlaceWithItsOffsetAndSmoothedHeight)
{
    cCharacterTestWorld world;
    iCharacterBody* pChar = world.AddCharacter(cVector3f(0, 0, 0));
    pChar->SetGravityActive(false);
    pChar->SetTestCollision(false);
    cPlacedEntity entity;
    pChar->SetEntity(&entity);
    // The offset is half the height of 1.6, which takes the entity from the character's centre
    // down to its feet.
    pChar->SetEntityOffset(cMath::MatrixTranslate(cVector3f(0, -0.8f, 0)));
    pChar->SetYaw(0.5f);

    world.Step();
    cMatrixf mtxWanted = cMath::MatrixRotateY(0.5f);
    mtxWanted.SetTranslation(pChar->GetPosition());
    mtxWanted = cMath::MatrixMul(mtxWanted, cMath::MatrixTranslate(cVector3f(0, -0.8f, 0)));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(mtxWanted.v[i], entity.GetLocalMatrix().v[i], 1e-5f) << i;

    // The height follows the mean of the last two; x and z follow at once.
    pChar->SetEntitySmoothYPos(true);
    pChar->SetEntitySmoothYPosNum(2);
    const float fHeights[] = {1, 2, 4};
    // The means are 1 alone, (1 + 2) / 2 = 1.5 and (2 + 4) / 2 = 3. The step made before smoothing
    // was switched on does not count: with its height of 0.8 the first mean would be 0.9.
    const float fWanted[] = {1, 1.5f, 3};
    for (int i = 0; i < 3; ++i)
    {
        // True keeps the history, as with the camera. If each move restarted it, every height
        // would be its own mean and the second row would give 2.
        pChar->SetPosition(cVector3f(static_cast<float>(i), fHeights[i], 0), true);
        world.Step();
        const cVector3f vPos = entity.GetLocalPosition();
        EXPECT_NEAR(static_cast<float>(i), vPos.x, 1e-5f);
        EXPECT_NEAR(fWanted[i] - 0.8f, vPos.y, 1e-5f);
    }
}
