// Joints in a kit-backed world: hinge limits, wrap-around and sticky stops, sliders and screws,
// breakage, odd pins, teardown with either body, and controllers handing over at limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "impl/PhysicsJointHingeNewton.h"
#include "impl/PhysicsWorldNewton.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsController.h"
#include "physics/PhysicsJointBall.h"
#include "physics/PhysicsJointHinge.h"
#include "physics/PhysicsJointScrew.h"
#include "physics/PhysicsJointSlider.h"
#include "physics/ScriptJointCallback.h"
#include "scene/Scene.h"

using namespace vyr;

namespace
{
    // One simulation step, in seconds.
    const float kStep = 1.0f / 60.0f;
    // Turns degrees into radians when multiplied and radians into degrees when divided by.
    const float kDeg = 3.14159265f / 180.0f;

    // Counts arrivals at either limit. The tests register it with false as the second argument of
    // SetCallback, so the joint does not delete this fixture member.
    class cLimitCounter : public iPhysicsJointCallback
    {
    public:
        void OnMinLimit(iPhysicsJoint*) override { ++mlMin; }
        void OnMaxLimit(iPhysicsJoint*) override { ++mlMax; }
        int mlMin = 0;
        int mlMax = 0;
    };

    // Holds one physics world per test, with helpers to make bodies, hang a door, step the world
    // and place the door. Tests of sliders, screws and balls put their own body in mpDoor too, so
    // that Steps() can push it.
    class JointTest : public ::testing::Test
    {
    protected:
        iPhysicsBody* MakeBox(const tString& asName, const cVector3f& avSize, float afMass,
                              const cVector3f& avPos, bool abGravity = false)
        {
            iPhysicsBody* pBody = mWorld.CreateBody(asName, mWorld.CreateBoxShape(avSize, nullptr));
            pBody->SetPosition(avPos);
            // The tests pass mass 0 for bodies meant to stay where they are put, such as a floor
            // or a door frame.
            pBody->SetMass(afMass);
            pBody->SetGravity(abGravity);
            // Keeps a body that has come to rest from falling asleep in the middle of a test. A
            // test that needs sleep switches this on again.
            pBody->SetAutoDisable(false);
            return pBody;
        }

        // A door 2 wide hanging on a vertical pin at the world origin, held to the world.
        iPhysicsJointHinge* MakeDoor(float afMinDeg, float afMaxDeg)
        {
            // The box is 2 wide and its centre lies at x = 1, so its inner edge is on the pin at
            // the origin.
            mpDoor = MakeBox("door", cVector3f(2, 2, 0.1f), 5, cVector3f(1, 0, 0));
            iPhysicsJointHinge* pHinge = mWorld.CreateJointHinge(
                "hinge", cVector3f(0, 0, 0), cVector3f(0, 1, 0), nullptr, mpDoor);
            // Limits are given in degrees and kept in radians. Passing 0 for both leaves the hinge
            // without limits.
            pHinge->SetMinAngle(afMinDeg * kDeg);
            pHinge->SetMaxAngle(afMaxDeg * kDeg);
            pHinge->SetCallback(&mCounter, false);
            return pHinge;
        }

        void Steps(int alNum, const cVector3f& avTorque = cVector3f(0, 0, 0))
        {
            for (int i = 0; i < alNum; ++i)
            {
                // The torque is added again before each step. With the default of zero, mpDoor is
                // not touched, so a test that never set it can still call Steps().
                if (avTorque != cVector3f(0, 0, 0))
                    mpDoor->AddTorque(avTorque);
                mWorld.Update(kStep);
            }
        }

        // Places the door turned about the pin, at rest.
        void TurnDoorTo(float afDeg)
        {
            cMatrixf mtx = cMath::MatrixRotateY(afDeg * kDeg);
            // The rotation alone carries (1, 0, 0) to the new centre, which then becomes the
            // translation, so the inner edge stays on the pin. For 90 degrees the centre lands at
            // (0, 0, -1).
            mtx.SetTranslation(cMath::MatrixMul(mtx, cVector3f(1, 0, 0)));
            mpDoor->SetMatrix(mtx);
            // Clears what earlier steps left behind; otherwise the door would drift out of the
            // pose on the next step. The hinge angle reads with the opposite sign: TurnDoorTo(-60)
            // gives +60.
            mpDoor->SetLinearVelocity(cVector3f(0, 0, 0));
            mpDoor->SetAngularVelocity(cVector3f(0, 0, 0));
        }

        cPhysicsWorldNewton mWorld;
        iPhysicsBody* mpDoor = nullptr;
        cLimitCounter mCounter;
    };
} // namespace

TEST_F(JointTest, HingeDoorSwingsToEachLimitAndStaysThere)
{
    iPhysicsJointHinge* pHinge = MakeDoor(-90, 90);
    EXPECT_EQ(ePhysicsJointType_Hinge, pHinge->GetType());
    EXPECT_NEAR(0, pHinge->GetAngle(), 1e-4f);

    // A turn about -y raises the hinge angle: pushed for two seconds it rests on the maximum.
    Steps(120, cVector3f(0, -20, 0));
    // With an inertia of about 6.7 about the pin, a torque of 20 gives 3 rad/s², so the 90 degrees
    // take roughly one of the two seconds. The rest is time to settle.
    EXPECT_NEAR(90, pHinge->GetAngle() / kDeg, 2);
    EXPECT_GE(mCounter.mlMax, 1);
    // Held there, it arrives no more, however often the solver rounds it back inside.
    const int lArrivals = mCounter.mlMax;
    // Four more seconds under the same push. The count is compared with the one taken after
    // settling, because the first impact may have bounced and counted more than once.
    Steps(240, cVector3f(0, -20, 0));
    EXPECT_EQ(lArrivals, mCounter.mlMax);
    EXPECT_TRUE(pHinge->IsAtLimit());
    EXPECT_EQ(0, mCounter.mlMin);
    // The pivot held: the door's centre is still 1 from the pin.
    const cVector3f vPos = mpDoor->GetLocalPosition();
    // Measured in the x-z plane, across the vertical pin; the height is checked by itself below.
    EXPECT_NEAR(1, std::sqrt(vPos.x * vPos.x + vPos.z * vPos.z), 0.02f);
    EXPECT_NEAR(0, vPos.y, 0.02f);

    // Slammed across, it bounces off the stop a few times before it settles.
    Steps(600, cVector3f(0, 20, 0));
    EXPECT_NEAR(-90, pHinge->GetAngle() / kDeg, 2);
    EXPECT_GE(mCounter.mlMin, 1);
    // Held to the world, the pivot and pin stay where they were made.
    EXPECT_EQ(cVector3f(0, 0, 0), pHinge->GetPivotPoint());
    EXPECT_EQ(cVector3f(0, 1, 0), pHinge->GetPinDir());
    // With the world as the other side, the joint's angular velocity is just the door's own.
    EXPECT_NEAR(0, (pHinge->GetAngularVelocity() - mpDoor->GetAngularVelocity()).Length(), 1e-4f);
}

TEST_F(JointTest, HingeDoorSlammedIntoItsLimitHitsItOnceAndIsPushedBack)
{
    iPhysicsJointHinge* pHinge = MakeDoor(-90, 90);
    // Driven by torque for a moment, then coasting into the maximum at about 3 rad/s; the stop
    // sends it back inside, slowly.
    Steps(20, cVector3f(0, -60, 0));
    // Arrivals and steps at the limit are counted apart: one arrival may keep the flag set for
    // several steps.
    int lStepsBeyond = 0;
    for (int i = 0; i < 40; ++i)
    {
        // Stepped one at a time, without torque, so the flag can be read after each step. At about
        // 3 rad/s the door needs some 22 of these steps to reach the stop, which leaves the others
        // for its way back.
        Steps(1);
        if (pHinge->IsAtLimit())
            ++lStepsBeyond;
    }
    EXPECT_EQ(1, mCounter.mlMax);
    EXPECT_EQ(0, mCounter.mlMin);
    EXPECT_GE(lStepsBeyond, 1);
    EXPECT_FALSE(pHinge->IsAtLimit()) << "back inside, the flag is clear";
    // The angle must be clearly inside the limit, not merely rounded to its inner side.
    EXPECT_LT(pHinge->GetAngle(), 89.8f * kDeg);
}

TEST_F(JointTest, HingeWithoutLimitsTurnsRightRound)
{
    // Minimum and maximum both 0 mean no limit, not a door locked at 0.
    iPhysicsJointHinge* pHinge = MakeDoor(0, 0);
    // A torque of 30 gives about 4.5 rad/s after one second and 2.25 radians of travel. Another
    // second of coasting brings it to about 6.7 radians, more than a full turn, so the angle
    // passes its wrap on the way.
    Steps(60, cVector3f(0, 30, 0));
    Steps(60);
    EXPECT_EQ(0, mCounter.mlMin + mCounter.mlMax);
    EXPECT_FALSE(pHinge->IsAtLimit());
    // It turned through more than half a turn and still only about its pin.
    const cVector3f vOmega = mpDoor->GetAngularVelocity();
    EXPECT_GT(std::fabs(vOmega.y), 3.0f);
    EXPECT_NEAR(0, std::fabs(vOmega.x) + std::fabs(vOmega.z), 0.05f);
}

TEST_F(JointTest, HingeAngleWrapsAtHalfATurnWithoutALimitHit)
{
    iPhysicsJointHinge* pHinge = MakeDoor(-90, 90);

    // The hinge angle runs against the turn about y and is kept within half a turn either way, so
    // -179 reads as 179.
    TurnDoorTo(-179);
    EXPECT_NEAR(179, pHinge->GetAngle() / kDeg, 0.01f);
    TurnDoorTo(179);
    EXPECT_NEAR(-179, pHinge->GetAngle() / kDeg, 0.01f);

    // Past the maximum: one hit. Across the wrap in one step: a jump, so no minimum hit even
    // though the angle now reads below the minimum. Staying there, the minimum is hit.
    TurnDoorTo(-179);
    Steps(1);
    EXPECT_EQ(1, mCounter.mlMax);
    // The door turns by only 2 degrees here, but the reading goes from 179 to -179, a jump of 358.
    // Taken at face value that would be a false arrival at the minimum.
    TurnDoorTo(179);
    Steps(1);
    EXPECT_EQ(0, mCounter.mlMin);
    EXPECT_FALSE(pHinge->IsAtLimit());
    // The same pose is set again. The reading before it was already near -179, so there is no jump
    // this time and the angle counts as below the minimum.
    TurnDoorTo(179);
    Steps(1);
    EXPECT_EQ(1, mCounter.mlMin);
}

TEST_F(JointTest, StickyLimitStopsTheDoorDeadOnItsWayBack)
{
    for (bool bSticky : {false, true})
    {
        SCOPED_TRACE(bSticky ? "sticky" : "plain");
        // A new door on each pass, so the plain and the sticky run start from the same state.
        iPhysicsJointHinge* pHinge = MakeDoor(-90, 90);
        pHinge->SetStickyMaxLimit(bSticky);
        // Slammed past the maximum, then let go: the limit pushes it back inside.
        TurnDoorTo(-100);
        // The door reads 100 degrees, 10 past the maximum, and a spin about -y still carries it
        // outwards. The limit first has to stop it and then send it back.
        mpDoor->SetAngularVelocity(cVector3f(0, -1, 0));
        Steps(30);
        // Sampled halfway: a sticky door has to stay at this angle for the next 30 steps, while a
        // plain one has to move on from it.
        const float fAngle = pHinge->GetAngle();
        EXPECT_LT(fAngle, 90 * kDeg);
        Steps(30);
        if (bSticky)
        {
            EXPECT_NEAR(0, mpDoor->GetAngularVelocity().Length(), 1e-3f);
            EXPECT_NEAR(fAngle, pHinge->GetAngle(), 1e-3f);
        }
        else
        {
            EXPECT_GT(mpDoor->GetAngularVelocity().Length(), 0.5f);
            EXPECT_GT(std::fabs(pHinge->GetAngle() - fAngle), 0.05f);
        }
        // Destroying the door takes its hinge along, so nothing is left in the world for the next
        // pass.
        mWorld.DestroyBody(mpDoor);
        EXPECT_FALSE(mWorld.JointExists(pHinge));
    }
}

TEST_F(JointTest, LimitAutoSleepStopsAChildRestingAtALimit)
{
    iPhysicsJointHinge* pHinge = MakeDoor(-90, 90);
    pHinge->SetLimitAutoSleep(true);
    // The angle reads 89.5, inside the maximum of 90 but close enough to count as resting at it.
    TurnDoorTo(-89.5f);
    // Creeping along the limit: ten updates are allowed, the eleventh stops it.
    for (int i = 0; i < 10; ++i)
    {
        // Set anew before each step, so the door never comes to rest by itself and a zero
        // afterwards can only come from the joint.
        mpDoor->SetAngularVelocity(cVector3f(0, 0.001f, 0));
        Steps(1);
        EXPECT_NE(cVector3f(0, 0, 0), mpDoor->GetAngularVelocity()) << "update " << i + 1;
    }
    mpDoor->SetAngularVelocity(cVector3f(0, 0.001f, 0));
    Steps(1);
    // Compared exactly: the joint sets the velocities to zero, where damping would leave a small
    // rest.
    EXPECT_EQ(cVector3f(0, 0, 0), mpDoor->GetAngularVelocity());
    EXPECT_EQ(cVector3f(0, 0, 0), mpDoor->GetLinearVelocity());
}

namespace
{
    // A door on a hinge limited to +-45 degrees, pushed into its maximum and then slammed into
    // its minimum; the angle and the at-limit flag after each step.
    std::vector<std::pair<float, bool>> SwingDoor(cPhysicsWorldNewton& aWorld,
                                                  iPhysicsJointCallback* apCallback)
    {
        // Builds its own door in the world passed in, not in the fixture's, so that two runs can
        // be compared from identical starts.
        iPhysicsBody* pDoor =
            aWorld.CreateBody("door", aWorld.CreateBoxShape(cVector3f(2, 2, 0.1f), nullptr));
        pDoor->SetPosition(cVector3f(1, 0, 0));
        pDoor->SetMass(5);
        pDoor->SetGravity(false);
        pDoor->SetAutoDisable(false);
        iPhysicsJointHinge* pHinge = aWorld.CreateJointHinge("hinge", cVector3f(0, 0, 0),
                                                             cVector3f(0, 1, 0), nullptr, pDoor);
        pHinge->SetMinAngle(-45 * kDeg);
        pHinge->SetMaxAngle(45 * kDeg);
        // Null leaves the hinge without a callback. Otherwise true hands the callback to the
        // joint, so the caller must pass one made with new and not delete it.
        if (apCallback != nullptr)
            pHinge->SetCallback(apCallback, true);
        std::vector<std::pair<float, bool>> vTrace;
        for (int i = 0; i < 240; ++i)
        {
            // Two seconds towards the maximum, then two seconds back towards the minimum.
            pDoor->AddTorque(cVector3f(0, i < 120 ? -20.0f : 20.0f, 0));
            aWorld.Update(kStep);
            vTrace.emplace_back(pHinge->GetAngle(), pHinge->IsAtLimit());
        }
        return vTrace;
    }
} // namespace

TEST_F(JointTest, ScriptCallbackAnswersAsAScriptAndLeavesTheJointAlone)
{
    // The scene is made with null for all its parts, as it serves here only as a pointer to be
    // handed back.
    cScene scene(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cScriptJointCallback callback(&scene);
    // Asked through the base type, so the answer shows that the derived class overrides it.
    const iPhysicsJointCallback& base = callback;
    EXPECT_TRUE(const_cast<iPhysicsJointCallback&>(base).IsScript());
    EXPECT_FALSE(mCounter.IsScript()) << "the base answers false";
    EXPECT_EQ(&scene, callback.GetScene());
    EXPECT_EQ(nullptr, cScriptJointCallback(nullptr).GetScene());
    EXPECT_EQ("", callback.msMinFunc);
    EXPECT_EQ("", callback.msMaxFunc);

    // Called on a real joint at a limit, it changes nothing of it.
    iPhysicsJointHinge* pHinge = MakeDoor(-90, 90);
    Steps(120, cVector3f(0, -20, 0));
    ASSERT_TRUE(pHinge->IsAtLimit());
    // Angle and velocity are taken after the last step. No step runs before they are compared, so
    // exact equality is fair.
    const float fAngle = pHinge->GetAngle();
    const cVector3f vVelocity = mpDoor->GetAngularVelocity();
    callback.OnMaxLimit(pHinge);
    callback.OnMinLimit(pHinge);
    EXPECT_EQ(fAngle, pHinge->GetAngle());
    EXPECT_EQ(vVelocity, mpDoor->GetAngularVelocity());
    EXPECT_TRUE(pHinge->IsAtLimit());
    EXPECT_EQ(&mCounter, pHinge->GetCallback());

    // A door that calls it at every limit swings exactly as a door without a callback; the joint
    // deletes it with itself (the sanitizers watch for a leak).
    cPhysicsWorldNewton plainWorld;
    // Each run has a world of its own, so the two doors cannot touch each other or share solver
    // state.
    const std::vector<std::pair<float, bool>> vPlain = SwingDoor(plainWorld, nullptr);
    cPhysicsWorldNewton scriptWorld;
    const std::vector<std::pair<float, bool>> vScript =
        SwingDoor(scriptWorld, new cScriptJointCallback(&scene));
    // Compares all 240 angles and flags bit for bit. That holds only while both runs make the same
    // calls in the same order.
    EXPECT_EQ(vPlain, vScript);
    int lArrivals = 0;
    // Counts the changes of the flag from clear to set. It starts at 1 because each entry is
    // compared with the one before it.
    for (size_t i = 1; i < vScript.size(); ++i)
        lArrivals += vScript[i].second && !vScript[i - 1].second;
    EXPECT_GE(lArrivals, 2) << "both limits were reached";
}

TEST_F(JointTest, BreaksOnlyOverItsBreakForce)
{
    struct cCase
    {
        float mfMass;
        bool mbBreaks;
    } vCases[] = {{10, true}, {1, false}};
    // With gravity near 9.8 the lids weigh about 98 and 10 against a break force of 50.
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.mfMass);
        // A lid swinging on a horizontal pin under gravity: the pin carries about m * g.
        iPhysicsBody* pLid =
            MakeBox("lid", cVector3f(1, 0.1f, 1), c.mfMass, cVector3f(0.5f, 5, 0), true);
        // The pin runs along z through the lid's edge, 0.5 from its centre, so the lid swings down
        // and loads the pin.
        iPhysicsJointHinge* pHinge =
            mWorld.CreateJointHinge("lid", cVector3f(0, 5, 0), cVector3f(0, 0, 1), nullptr, pLid);
        pHinge->SetBreakable(true);
        pHinge->SetBreakForce(50);
        for (int i = 0; i < 30; ++i)
            mWorld.Update(kStep);
        // The joint may be gone by now, so its pointer is only looked up, never followed.
        EXPECT_EQ(c.mbBreaks, mWorld.JointExists(pHinge) == false);
        // A broken joint must also leave the body's own list; otherwise the body would keep a
        // pointer to a dead joint.
        EXPECT_EQ(c.mbBreaks ? 0 : 1, pLid->GetJointNum());
        for (int i = 0; i < 30; ++i)
            mWorld.Update(kStep);
        // Broken, it falls; held, its centre stays 0.5 from the pin.
        const cVector3f vOffset = pLid->GetLocalPosition() - cVector3f(0, 5, 0);
        if (c.mbBreaks)
            EXPECT_LT(pLid->GetLocalPosition().y, 3.5f);
        else
            EXPECT_NEAR(0.5f, vOffset.Length(), 0.03f);
        mWorld.DestroyBody(pLid);
    }
}

TEST_F(JointTest, BreakWaitsForAMovingBody)
{
    // The top face lies at y = 0: the centre at -0.5 plus half the height. The box above, centred
    // at 0.5, rests exactly on it, and without gravity nothing disturbs it.
    iPhysicsBody* pFloor = MakeBox("floor", cVector3f(10, 1, 10), 0, cVector3f(0, -0.5f, 0));
    iPhysicsBody* pBox = MakeBox("box", cVector3f(1, 1, 1), 1, cVector3f(0, 0.5f, 0));
    (void)pFloor;
    iPhysicsJointBall* pBall =
        mWorld.CreateJointBall("ball", cVector3f(0, 1, 0), cVector3f(0, 1, 0), nullptr, pBox);
    ASSERT_NE(pBall, nullptr);
    // MakeBox switched this off; the test depends on the box falling asleep.
    pBox->SetAutoDisable(true);
    // Waits at most ten seconds and ends as soon as the box sleeps. The assertion after it tells
    // the two outcomes apart.
    for (int i = 0; i < 600 && pBox->GetEnabled(); ++i)
        mWorld.Update(kStep);
    ASSERT_FALSE(pBox->GetEnabled()) << "the box went to sleep";

    // Only marks the joint as broken. It is removed during a step, and only once its body is
    // awake.
    pBall->Break();
    mWorld.Update(kStep);
    EXPECT_TRUE(mWorld.JointExists(pBall)) << "nothing moved, nothing was tested";
    // Waking the box lets the next step test the joint and carry out the waiting break.
    pBox->Enable();
    mWorld.Update(kStep);
    EXPECT_FALSE(mWorld.JointExists(pBall));
}

TEST_F(JointTest, SliderStaysInItsRange)
{
    mpDoor = MakeBox("drawer", cVector3f(1, 1, 1), 2, cVector3f(0, 0, 0));
    iPhysicsJointSlider* pSlider =
        mWorld.CreateJointSlider("drawer", cVector3f(0, 0, 0), cVector3f(1, 0, 0), nullptr, mpDoor);
    ASSERT_NE(pSlider, nullptr);
    pSlider->SetMinDistance(-0.5f);
    pSlider->SetMaxDistance(1);
    pSlider->SetCallback(&mCounter, false);

    for (int i = 0; i < 120; ++i)
    {
        // Only the 6 along x can move the drawer; the 10 and 5 across the pin test that the joint
        // holds it. Along the pin 6 on a mass of 2 gives 3 m/s², so it meets the limit at about
        // 2.45 m/s and moves 0.04 in one step, within the 1.05 allowed.
        mpDoor->AddForce(cVector3f(6, 10, 5));
        mWorld.Update(kStep);
        // At most one step of travel past the limit before it pushes back.
        ASSERT_LT(pSlider->GetDistance(), 1.05f) << "step " << i;
    }
    EXPECT_NEAR(1, pSlider->GetDistance(), 0.02f);
    // Pushed on, it bounces off the limit a few times: never the other one.
    EXPECT_GE(mCounter.mlMax, 1);
    EXPECT_EQ(0, mCounter.mlMin);
    // Only along the pin.
    EXPECT_NEAR(0, mpDoor->GetLocalPosition().y, 0.01f);
    EXPECT_NEAR(0, mpDoor->GetLocalPosition().z, 0.01f);

    for (int i = 0; i < 120; ++i)
    {
        mpDoor->AddForce(cVector3f(-6, 0, 0));
        mWorld.Update(kStep);
        // The way back is 1.5 long, so the drawer arrives at about 3 m/s and covers 0.05 in a
        // step, which sets this bound.
        ASSERT_GT(pSlider->GetDistance(), -0.55f) << "step " << i;
    }
    EXPECT_NEAR(-0.5f, pSlider->GetDistance(), 0.02f);
    EXPECT_GE(mCounter.mlMin, 1);
    // The drawer was made at the origin with its pin along +x, so its x position and the joint's
    // distance are the same number.
    EXPECT_NEAR(-0.5f, mpDoor->GetLocalPosition().x, 0.02f);

    // Once it rests on the limit, held there, it arrives no more, however often the solver
    // rounds it back inside.
    auto Push = [&](int alSteps)
    {
        for (int i = 0; i < alSteps; ++i)
        {
            mpDoor->AddForce(cVector3f(-6, 0, 0));
            mWorld.Update(kStep);
        }
    };
    Push(120);
    // Taken after two more seconds of pushing, when the bounces are over; a bounce would count as
    // a new arrival.
    const int lArrivals = mCounter.mlMin;
    Push(240);
    EXPECT_EQ(lArrivals, mCounter.mlMin);
    EXPECT_TRUE(pSlider->IsAtLimit());
}

TEST_F(JointTest, StickySliderAndScrewStopDeadOnTheWayBack)
{
    // Both kinds of joint must pass the same checks, so from here on they are handled through the
    // common base pointer.
    for (bool bScrew : {false, true})
    {
        SCOPED_TRACE(bScrew ? "screw" : "slider");
        mpDoor = MakeBox("drawer", cVector3f(1, 1, 1), 2, cVector3f(0, 0, 0));
        iPhysicsJoint* pJoint = nullptr;
        if (bScrew)
        {
            iPhysicsJointScrew* pScrew = mWorld.CreateJointScrew(
                "drawer", cVector3f(0, 0, 0), cVector3f(1, 0, 0), nullptr, mpDoor);
            pScrew->SetMinDistance(-1);
            pScrew->SetMaxDistance(0.2f);
            pJoint = pScrew;
        }
        else
        {
            iPhysicsJointSlider* pSlider = mWorld.CreateJointSlider(
                "drawer", cVector3f(0, 0, 0), cVector3f(1, 0, 0), nullptr, mpDoor);
            pSlider->SetMinDistance(-1);
            pSlider->SetMaxDistance(0.2f);
            pJoint = pSlider;
        }
        pJoint->SetStickyMaxLimit(true);
        // Thrown past the maximum: the stop pushes it back in, where it stays.
        mpDoor->SetLinearVelocity(cVector3f(2.7f, 0, 0));
        // At 2.7 m/s the drawer covers 0.045 per step: about 0.18 after four steps and 0.225 after
        // the fifth, past the maximum of 0.2.
        Steps(30);
        const float fDist = pJoint->GetDistance();
        EXPECT_LT(fDist, 0.2f);
        Steps(30);
        // The drawer stands still short of the limit. Without the sticky stop it would keep
        // sliding towards the minimum at -1.
        EXPECT_NEAR(0, mpDoor->GetLinearVelocity().Length(), 1e-3f);
        EXPECT_NEAR(fDist, pJoint->GetDistance(), 1e-3f);
        mWorld.DestroyBody(mpDoor);
    }
}

TEST_F(JointTest, SliderWithoutLimitsMovesFreely)
{
    mpDoor = MakeBox("drawer", cVector3f(1, 1, 1), 2, cVector3f(0, 0, 0));
    // The pin is 2 long on purpose: distance and velocity must not be scaled by it.
    iPhysicsJointSlider* pSlider =
        mWorld.CreateJointSlider("drawer", cVector3f(0, 0, 0), cVector3f(0, 0, 2), nullptr, mpDoor);
    pSlider->SetCallback(&mCounter, false);
    mpDoor->SetLinearVelocity(cVector3f(0, 0, 3));
    Steps(60);
    // 3 m/s for one second gives 3. An unnormalized pin would show up as 6 or 1.5.
    EXPECT_NEAR(3, pSlider->GetDistance(), 0.1f);
    EXPECT_NEAR(0, (pSlider->GetVelocity() - cVector3f(0, 0, 3)).Length(), 0.1f)
        << "along the unit pin, whatever the pin's length";
    EXPECT_EQ(0, mCounter.mlMin + mCounter.mlMax);
}

TEST_F(JointTest, ScrewTurnsAndSlidesUpToItsLimit)
{
    mpDoor = MakeBox("screw", cVector3f(1, 0.2f, 0.2f), 1, cVector3f(0, 0, 0));
    iPhysicsJointScrew* pScrew =
        mWorld.CreateJointScrew("screw", cVector3f(0, 0, 0), cVector3f(3, 0, 0), nullptr, mpDoor);
    ASSERT_NE(pScrew, nullptr);
    EXPECT_EQ(ePhysicsJointType_Screw, pScrew->GetType());
    // The getter returns the pin with its length of 3, although the joint measures along the unit
    // direction.
    EXPECT_EQ(cVector3f(3, 0, 0), pScrew->GetPinDir()) << "kept as given";
    pScrew->SetMinDistance(-1);
    pScrew->SetMaxDistance(0.5f);
    pScrew->SetCallback(&mCounter, false);

    for (int i = 0; i < 90; ++i)
    {
        mpDoor->AddForce(cVector3f(10, 0, 0));
        // The force drives the slide and the torque drives the turn. The body's inertia about x is
        // only about 0.0067, so this small torque still gives 0.75 rad/s², or some 0.8 radians in
        // the 1.5 seconds.
        mpDoor->AddTorque(cVector3f(0.005f, 0, 0));
        mWorld.Update(kStep);
    }
    EXPECT_NEAR(0.5f, pScrew->GetDistance(), 0.03f);
    // Only the amount of turn is tested, not its sign.
    EXPECT_GT(std::fabs(pScrew->GetAngle()), 0.3f);
    EXPECT_GE(mCounter.mlMax, 1);
    EXPECT_EQ(0, mCounter.mlMin);
    EXPECT_NEAR(0, mpDoor->GetLocalPosition().y, 0.01f);
}

TEST_F(JointTest, BallKeepsThePivotTogether)
{
    mpDoor = MakeBox("bob", cVector3f(0.2f, 0.2f, 0.2f), 1, cVector3f(1, 5, 0), true);
    // The bob starts level with the pivot and 1 to its side, so gravity swings it down. The zero
    // pin would be refused for a hinge, slider or screw.
    iPhysicsJointBall* pBall =
        mWorld.CreateJointBall("ball", cVector3f(0, 5, 0), cVector3f(0, 0, 0), nullptr, mpDoor);
    ASSERT_NE(pBall, nullptr) << "a ball needs no pin";
    EXPECT_EQ(ePhysicsJointType_Ball, pBall->GetType());
    float fLowest = 5;
    for (int i = 0; i < 90; ++i)
    {
        Steps(1);
        fLowest = std::min(fLowest, mpDoor->GetLocalPosition().y);
        // Checked after each step, since a joint that stretches for a moment and recovers would
        // pass a check at the end.
        ASSERT_NEAR(1, (mpDoor->GetLocalPosition() - cVector3f(0, 5, 0)).Length(), 0.03f);
    }
    EXPECT_LT(fLowest, 4.2f) << "it swung down";
    EXPECT_GT(pBall->GetForceSize(), 0);
}

TEST_F(JointTest, BallConeHoldsTheBobNearItsPin)
{
    // Pushed sideways at four times its weight, a free bob swings out past 60 degrees.
    for (bool bLimited : {true, false})
    {
        SCOPED_TRACE(bLimited ? "cone of 0.3" : "free");
        // The bob hangs 1 straight below the pivot and the pin points down as well, so it starts
        // at angle 0, in the middle of the cone.
        mpDoor = MakeBox("bob", cVector3f(0.2f, 0.2f, 0.2f), 1, cVector3f(0, 4, 0), true);
        iPhysicsJointBall* pBall = mWorld.CreateJointBall("ball", cVector3f(0, 5, 0),
                                                          cVector3f(0, -1, 0), nullptr, mpDoor);
        if (bLimited)
            pBall->SetConeLimits(0.3f, 0.5f);
        // The getter returns the first of the two values; 0 stands for no cone.
        EXPECT_FLOAT_EQ(bLimited ? 0.3f : 0, pBall->GetMaxConeAngle());
        float fWidest = 0, fLast = 0;
        for (int i = 0; i < 60; ++i)
        {
            mpDoor->AddForce(cVector3f(40, 0, 0));
            Steps(1);
            cVector3f vDir = mpDoor->GetLocalPosition() - cVector3f(0, 5, 0);
            vDir.Normalize();
            // For a unit vector, -y is the cosine of the angle from straight down: 0 hanging,
            // about 1.57 when the bob is level with the pivot.
            fLast = std::acos(-vDir.y);
            fWidest = std::max(fWidest, fLast);
        }
        if (bLimited)
        {
            // The kit's limit gives a little under the push, then holds.
            EXPECT_LT(fWidest, 0.3f + 0.25f);
            // The widest angle may overshoot while the limit gives way, but the last one must have
            // come back to near 0.3.
            EXPECT_NEAR(0.3f, fLast, 0.1f);
        }
        else
        {
            EXPECT_GT(fWidest, 1.0f);
        }
        mWorld.DestroyBody(mpDoor);
    }
}

TEST_F(JointTest, HingeOnAnyPinTurnsOnlyAboutIt)
{
    // A diagonal pin and its opposite, pins along the axes, and pins that are not of unit length.
    const cVector3f vPins[] = {cVector3f(1, 1, 1),  cVector3f(-1, -1, -1), cVector3f(0, 1, 0),
                               cVector3f(0, 0, -2), cVector3f(1, 0, 0),    cVector3f(0.3f, -2, 5)};
    for (const cVector3f& vPin : vPins)
    {
        SCOPED_TRACE(::testing::Message() << vPin.x << "," << vPin.y << "," << vPin.z);
        const cMatrixf mtxFrame = cPhysicsJointHingeNewton::BuildFrame(cVector3f(1, 2, 3), vPin);
        cVector3f vUnit = vPin;
        vUnit.Normalize();
        // The frame's axes are the columns of the matrix, and the middle one is the pin.
        const cVector3f vX(mtxFrame.m[0][0], mtxFrame.m[1][0], mtxFrame.m[2][0]);
        const cVector3f vY(mtxFrame.m[0][1], mtxFrame.m[1][1], mtxFrame.m[2][1]);
        const cVector3f vZ(mtxFrame.m[0][2], mtxFrame.m[1][2], mtxFrame.m[2][2]);
        EXPECT_NEAR(0, (vY - vUnit).Length(), 1e-5f);
        // Unit length and right angles between all three axes make this a pure rotation frame; a
        // scaled or skewed one would fail here.
        for (const cVector3f& v : {vX, vZ})
        {
            EXPECT_NEAR(1, v.Length(), 1e-5f);
            EXPECT_NEAR(0, cMath::Vector3Dot(v, vY), 1e-5f);
        }
        EXPECT_NEAR(0, cMath::Vector3Dot(vX, vZ), 1e-5f);
        EXPECT_EQ(cVector3f(1, 2, 3), mtxFrame.GetTranslation());

        // In the world: a crooked push turns the body only about the pin.
        iPhysicsBody* pBody = MakeBox("b", cVector3f(1, 1, 1), 1, cVector3f(0, 0, 0));
        iPhysicsJointHinge* pHinge =
            mWorld.CreateJointHinge("h", cVector3f(0, 0, 0), vPin, nullptr, pBody);
        ASSERT_NE(pHinge, nullptr);
        for (int i = 0; i < 30; ++i)
        {
            const cVector3f vCrooked(3, 1, -2);
            // Adjusts the torque so that its share along the pin is 3 for any pin. For (0, 1, 0)
            // the share of (3, 1, -2) is 1, so 2 is added, giving (3, 3, -2). Unadjusted, the
            // share would change its size and sign from pin to pin.
            pBody->AddTorque(vCrooked + vUnit * (3 - cMath::Vector3Dot(vCrooked, vUnit)));
            mWorld.Update(kStep);
        }
        const cVector3f vOmega = pBody->GetAngularVelocity();
        EXPECT_GT(vOmega.Length(), 0.5f);
        // Takes away the part of the spin along the pin; what is left is turning the hinge should
        // have prevented.
        EXPECT_NEAR(0, (vOmega - vUnit * cMath::Vector3Dot(vOmega, vUnit)).Length(), 0.02f);
        // The joint's own reading, about the unit pin whatever the pin's length.
        EXPECT_NEAR(0, (pHinge->GetAngularVelocity() - vOmega).Length(), 0.03f);
        EXPECT_NEAR(0, pBody->GetLocalPosition().Length(), 0.01f);
        mWorld.DestroyBody(pBody);
    }
}

TEST_F(JointTest, BadJointsAreRefusedWithALogLine)
{
    iPhysicsBody* pBody = MakeBox("b", cVector3f(1, 1, 1), 1, cVector3f(0, 0, 0));
    struct cCase
    {
        const char* msWhat;
        cVector3f mvPin;
        iPhysicsBody* mpParent;
        iPhysicsBody* mpChild;
        const char* msLine;
        // Comes last and has a default, so only the case with an infinite pivot has to name it.
        cVector3f mvPivot = cVector3f(0, 0, 0);
    } vCases[] = {
        {"zero pin", cVector3f(0, 0, 0), nullptr, pBody, "Joint 'j' has no pin direction"},
        {"tiny pin", cVector3f(1e-9f, 0, 0), nullptr, pBody, "Joint 'j' has no pin direction"},
        {"no child", cVector3f(0, 1, 0), pBody, nullptr, "Joint 'j' has no child body"},
        {"itself", cVector3f(0, 1, 0), pBody, pBody, "Joint 'j' joins a body to itself"},
        {"pin not a number", cVector3f(std::nanf(""), 1, 0), nullptr, pBody,
         "Joint 'j' has a pivot or pin that is not a number"},
        {"pivot at infinity", cVector3f(0, 1, 0), nullptr, pBody,
         "Joint 'j' has a pivot or pin that is not a number",
         cVector3f(0, std::numeric_limits<float>::infinity(), 0)},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        vyrtest::LogCapture log;
        const cVector3f vPivot = c.mvPivot;
        // The ball is left out because it accepts a zero pin.
        iPhysicsJoint* vMade[] = {
            mWorld.CreateJointHinge("j", vPivot, c.mvPin, c.mpParent, c.mpChild),
            mWorld.CreateJointSlider("j", vPivot, c.mvPin, c.mpParent, c.mpChild),
            mWorld.CreateJointScrew("j", vPivot, c.mvPin, c.mpParent, c.mpChild),
        };
        for (iPhysicsJoint* pJoint : vMade)
            EXPECT_EQ(nullptr, pJoint);
        // One line from each of the three kinds of joint.
        EXPECT_EQ(3, log.Count(c.msLine));
        EXPECT_EQ(nullptr, mWorld.GetJoint("j"));
        // A refused joint must not have been entered in the body's list before the check failed.
        EXPECT_EQ(0, pBody->GetJointNum());
    }
    // Still a working body.
    pBody->AddForce(cVector3f(60, 0, 0));
    // A force of 60 on a mass of 1 moves the body by about 0.017 in one step; a leftover joint
    // would hold it back.
    Steps(1);
    EXPECT_GT(pBody->GetLocalPosition().x, 0);
}

TEST_F(JointTest, JointMadeFromInsideTheStepIsRefused)
{
    // The kit makes no joints while it steps: a limit callback that tries gets null.
    class cMaker : public iPhysicsJointCallback
    {
    public:
        void OnMinLimit(iPhysicsJoint*) override {}
        void OnMaxLimit(iPhysicsJoint* apJoint) override
        {
            // mpMade is null from the start, so null alone would not show that the joint was ever
            // tried; this flag does.
            mbCalled = true;
            mpMade = apJoint->GetWorld()->CreateJointBall(
                "late", cVector3f(0, 0, 0), cVector3f(0, 1, 0), nullptr, apJoint->GetChildBody());
        }
        bool mbCalled = false;
        iPhysicsJoint* mpMade = nullptr;
    } maker;
    iPhysicsJointHinge* pHinge = MakeDoor(-10, 10);
    pHinge->SetCallback(&maker, false);
    // The angle reads 20, past the maximum of 10, so the first step calls OnMaxLimit.
    TurnDoorTo(-20);
    vyrtest::LogCapture log;
    Steps(1);
    EXPECT_TRUE(maker.mbCalled);
    EXPECT_EQ(nullptr, maker.mpMade);
    EXPECT_EQ(1, log.Count("Joint 'late' could not be made by the physics kit\n"));
    EXPECT_EQ(nullptr, mWorld.GetJoint("late"));
    // Only the door's own hinge is counted; the refused joint left nothing behind.
    EXPECT_EQ(1, mpDoor->GetJointNum());
}

TEST_F(JointTest, JointGoesWithEitherBody)
{
    enum eWhich
    {
        kParent,
        kChild,
        kAll
    };
    for (eWhich which : {kParent, kChild, kAll})
    {
        SCOPED_TRACE(which);
        // A fresh world on each pass, destroyed at its end, so the teardown differs only in which
        // body goes first.
        cPhysicsWorldNewton world;
        iPhysicsBody* pParent =
            world.CreateBody("parent", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
        pParent->SetMass(1);
        iPhysicsBody* pChild =
            world.CreateBody("child", world.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
        pChild->SetMass(1);
        pChild->SetPosition(cVector3f(0, -1.5f, 0));
        // One joint of each kind between the same two bodies, so a single removal has to clear
        // four entries from the survivor's list.
        iPhysicsJoint* vJoints[] = {
            world.CreateJointHinge("h", cVector3f(0, -0.5f, 0), cVector3f(1, 0, 0), pParent,
                                   pChild),
            world.CreateJointBall("b", cVector3f(0, -0.5f, 0), cVector3f(1, 0, 0), pParent, pChild),
            world.CreateJointSlider("s", cVector3f(0, -0.5f, 0), cVector3f(0, 1, 0), pParent,
                                    pChild),
            world.CreateJointScrew("w", cVector3f(0, -0.5f, 0), cVector3f(0, 1, 0), pParent,
                                   pChild),
        };
        iPhysicsController* pController = world.CreateController("c");
        // A joint with a controller attached has more to release, and the teardown has to cover
        // that as well.
        vJoints[0]->AddController(pController);
        EXPECT_EQ(4, pParent->GetJointNum());
        EXPECT_EQ(4, pChild->GetJointNum());
        for (int i = 0; i < 5; ++i)
            world.Update(kStep);

        if (which == kAll)
            continue; // the world's destructor takes bodies and joints in its own order
        iPhysicsBody* pGone = which == kParent ? pParent : pChild;
        iPhysicsBody* pLeft = which == kParent ? pChild : pParent;
        world.DestroyBody(pGone);
        // These pointers are dead by now and are only looked up by address.
        for (iPhysicsJoint* pJoint : vJoints)
            EXPECT_FALSE(world.JointExists(pJoint));
        EXPECT_EQ(0, pLeft->GetJointNum());
        // Stepping on reads neither the dead body nor a dead kit joint.
        pLeft->AddForce(cVector3f(0, 10, 0));
        for (int i = 0; i < 5; ++i)
            world.Update(kStep);
        EXPECT_GT(pLeft->GetLinearVelocity().Length(), 0);
    }
}

TEST_F(JointTest, PivotAndPinFollowTheParent)
{
    iPhysicsBody* pParent = MakeBox("frame", cVector3f(1, 1, 1), 0, cVector3f(0, 0, 0));
    mpDoor = MakeBox("door", cVector3f(1, 1, 1), 1, cVector3f(0, 0, 1));
    iPhysicsJointHinge* pHinge = mWorld.CreateJointHinge("hinge", cVector3f(0, 0, 0.5f),
                                                         cVector3f(1, 0, 0), pParent, mpDoor);
    // The parent stands unturned at the origin, so the local pivot equals the one given in world
    // space.
    EXPECT_EQ(cVector3f(0, 0, 0.5f), pHinge->GetLocalPivot());

    cMatrixf mtx = cMath::MatrixRotateY(90 * kDeg);
    mtx.SetTranslation(cVector3f(5, 0, 0));
    pParent->SetMatrix(mtx);
    // The moved frame carries the pivot along: a quarter turn about y takes (0, 0, 0.5) to (0.5,
    // 0, 0), and adding 5 gives 5.5. The pin (1, 0, 0) becomes (0, 0, -1).
    Steps(1);
    EXPECT_NEAR(0, (pHinge->GetPivotPoint() - cVector3f(5.5f, 0, 0)).Length(), 1e-4f);
    EXPECT_NEAR(0, (pHinge->GetPinDir() - cVector3f(0, 0, -1)).Length(), 1e-4f);
    // The start values stay as given at creation and do not follow the parent.
    EXPECT_EQ(cVector3f(0, 0, 0.5f), pHinge->GetStartPivotPoint());
    EXPECT_EQ(cVector3f(1, 0, 0), pHinge->GetStartPinDir());
}

TEST_F(JointTest, TeardownWithSleepingBodiesUnderJoints)
{
    // Made with new so that the test itself picks the moment of destruction: after the box has
    // fallen asleep with its hinge still attached.
    cPhysicsWorldNewton* pWorld = new cPhysicsWorldNewton();
    iPhysicsBody* pFloor =
        pWorld->CreateBody("floor", pWorld->CreateBoxShape(cVector3f(10, 1, 10), nullptr));
    pFloor->SetPosition(cVector3f(0, -0.5f, 0));
    iPhysicsBody* pBox =
        pWorld->CreateBody("box", pWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr));
    pBox->SetMass(1);
    pBox->SetPosition(cVector3f(0, 0.5f, 0));
    pWorld->CreateJointHinge("h", cVector3f(0, 0, 0), cVector3f(1, 0, 0), pFloor, pBox);
    for (int i = 0; i < 600 && pBox->GetEnabled(); ++i)
        pWorld->Update(kStep);
    EXPECT_FALSE(pBox->GetEnabled());
    delete pWorld; // the sanitizers watch this
}

TEST_F(JointTest, ControllersHandOverAtTheLimits)
{
    iPhysicsJointHinge* pHinge = MakeDoor(-90, 90);
    // Makes a controller in the world and hands it to the hinge. Its successor is stored by name
    // only, so it need not exist yet.
    auto makeController = [&](const char* asName, ePhysicsControllerEnd aEnd, const char* asNext)
    {
        iPhysicsController* pController = mWorld.CreateController(asName);
        pController->SetEndType(aEnd);
        pController->SetNextController(asNext);
        pHinge->AddController(pController);
        return pController;
    };
    // Two ending at the maximum in a row: one arrival hands over one step of the chain only.
    iPhysicsController* pOpen = makeController("open", ePhysicsControllerEnd_OnMax, "other");
    iPhysicsController* pOther = makeController("other", ePhysicsControllerEnd_OnMax, "close");
    iPhysicsController* pClose = makeController("close", ePhysicsControllerEnd_OnMin, "shut");
    EXPECT_EQ(mpDoor, pOpen->GetBody());
    EXPECT_EQ(pHinge, pOpen->GetJoint());
    EXPECT_EQ(pOpen, pHinge->GetController("open"));
    EXPECT_EQ(nullptr, pHinge->GetController("shut"));
    EXPECT_FALSE(pHinge->ChangeController("shut"));
    EXPECT_TRUE(pHinge->ChangeController("open"));
    EXPECT_TRUE(pOpen->IsActive());

    vyrtest::LogCapture log;
    // Called directly, so one call is exactly one arrival. It ends open and starts other, and
    // other must not end on that same arrival although it also waits for the maximum.
    pHinge->OnMaxLimit();
    EXPECT_FALSE(pOpen->IsActive());
    EXPECT_TRUE(pOther->IsActive());
    EXPECT_FALSE(pClose->IsActive());
    pHinge->OnMaxLimit(); // still at the limit: no second hand-over
    EXPECT_TRUE(pOther->IsActive());
    // Leaving the limit clears the flag, so the next call counts as a new arrival and moves the
    // chain on.
    pHinge->OnNoLimit(0, -1, 1);
    pHinge->OnMaxLimit();
    EXPECT_FALSE(pOther->IsActive());
    EXPECT_TRUE(pClose->IsActive());
    pHinge->OnNoLimit(0, -1, 1);

    pHinge->OnMinLimit();
    // The controller ends even though its successor is missing; the gap is only logged.
    EXPECT_FALSE(pClose->IsActive());
    EXPECT_EQ(1, log.Count("Controller 'shut' does not exist in joint 'hinge'\n"));

    // In name order, all of them; the world destroys them with the joint.
    cPhysicsControllerIterator it = pHinge->GetControllerIterator();
    EXPECT_EQ(pClose, it.Next());
    EXPECT_EQ(pOpen, it.Next());
    EXPECT_EQ(pOther, it.Next());
    EXPECT_FALSE(it.HasNext());
    pHinge->SetAllControllersPaused(true);
    EXPECT_TRUE(pOther->GetPaused());

    // One destroyed on its own leaves the joint; the rest go with the joint.
    mWorld.DestroyController(pOther);
    EXPECT_EQ(nullptr, pHinge->GetController("other"));
    mWorld.DestroyJoint(pHinge);
    EXPECT_EQ(0, mpDoor->GetJointNum());
}

TEST_F(JointTest, ControllerOnAJointAngleHandsOverAtItsDestination)
{
    iPhysicsJointHinge* pHinge = MakeDoor(-90, 90);
    TurnDoorTo(-60);
    const float fAngle = pHinge->GetAngle();
    ASSERT_NEAR(60 * kDeg, fAngle, 1e-4f);

    iPhysicsController* pTurn = mWorld.CreateController("turn");
    pTurn->SetInputType(ePhysicsControllerInput_JointAngle, ePhysicsControllerAxis_X);
    pTurn->SetOutputType(ePhysicsControllerOutput_Torque, ePhysicsControllerAxis_Y);
    pTurn->SetEndType(ePhysicsControllerEnd_OnDest);
    pTurn->SetNextController("hold");
    // The destination is exactly the angle the hinge reads now, so the error is 0 and the first
    // update ends the controller.
    pTurn->SetDestValue(fAngle);
    iPhysicsController* pHold = mWorld.CreateController("hold");
    pHinge->AddController(pTurn);
    pHinge->AddController(pHold);
    pHinge->ChangeController("turn");

    // The angle is read as it is, not turned by the door's own rotation.
    pTurn->Update(kStep);
    // Update was called directly, so the door has not moved since it was placed. If the reading
    // were turned by the door's 60 degrees, its x part would be 60 * cos(60) = 30 degrees, the
    // destination would be missed and turn would stay active.
    EXPECT_FALSE(pTurn->IsActive());
    EXPECT_TRUE(pHold->IsActive());
}
