// Joints: a user-joint hinge door, slider limits, a ball chain in its cone, destroy order.
#include "KitFixture.h"

using namespace kittest;

namespace
{

    // Three consecutive floats, so the address of x can be handed to the Newton calls that take a
    // float[3]. SubmitDoor relies on this for points and directions alike; keep x, y and z first
    // and in this order.
    struct V
    {
        float x, y, z;
        V operator+(const V& o) const { return {x + o.x, y + o.y, z + o.z}; }
        V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
        V operator*(float s) const { return {x * s, y * s, z * s}; }
        float Dot(const V& o) const { return x * o.x + y * o.y + z * o.z; }
        V Cross(const V& o) const
        {
            return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
        }
        float Length() const { return std::sqrt(Dot(*this)); }
    };

    // Reads row i of the pose, which is the body's local axis i in world space. With i = 1 it
    // takes elements 4, 5 and 6, the body's up direction.
    V Axis(const Mat& m, int i)
    {
        return {m.m[4 * i], m.m[4 * i + 1], m.m[4 * i + 2]};
    }
    V Origin(const Mat& m)
    {
        return {m.m[12], m.m[13], m.m[14]};
    }
    // Takes a point from body space to world space. For the door at its starting pose, an
    // unrotated matrix at (0, 1, 0), the local pivot (-0.5, 0, 0) becomes (-0.5, 1, 0), which is
    // exactly pivotWorld.
    V Apply(const Mat& m, const V& p)
    {
        return Origin(m) + Axis(m, 0) * p.x + Axis(m, 1) * p.y + Axis(m, 2) * p.z;
    }

    // A door of 1 x 2 x 0.1 m hung on a vertical pin along its left edge, the way the engine's
    // hinge submits its rows: three rows hold the pivots together, two rows 50 m up the pins keep
    // the pins aligned, and one-sided angular rows keep the angle within its limits.
    struct Door
    {
        NewtonBody* body;
        NewtonJoint* joint;
        BodyState* state;
        // The two pivots coincide at the pose MakeDoor uses, so the joint starts without any error
        // to correct. Changing the door's size or starting position means changing these too.
        V pivotLocal{-0.5f, 0, 0};
        V pivotWorld{-0.5f, 1, 0};
        // Radians, in the sense of DoorAngle. Both at zero means no limits at all, not a door
        // locked at zero.
        float minAngle = 0, maxAngle = 0;
        float angle = 0;
    };

    // Signed angle between the door's x axis and the world's x axis, measured about the door's y
    // axis. It grows as the door swings towards +z: an x axis of (0.866, 0, 0.5) gives atan2(0.5,
    // 0.866), about 0.52 rad. That is the way a positive push in MakeDoor turns it.
    float DoorAngle(const Door& d)
    {
        V xc = Axis(d.state->pose, 0), yc = Axis(d.state->pose, 1), xp{1, 0, 0};
        return std::atan2(xc.Cross(xp).Dot(yc), xc.Dot(xp));
    }

    // Rebuilds the joint's rows from the current pose whenever the solver asks for them. The order
    // matters: rows 0 to 2 run along the door's x, y and z axes, rows 3 and 4 align the pin and
    // row 5, if present, is the limit. RowForcesOfAHangingDoorCarryItsWeight reads the forces back
    // by these indices.
    void SubmitDoor(const NewtonJoint* joint, dFloat, int)
    {
        auto* d = static_cast<Door*>(NewtonJointGetUserData(joint));
        const Mat& c = d->state->pose;
        V p0 = Apply(c, d->pivotLocal), p1 = d->pivotWorld;
        V axes[3] = {Axis(c, 0), Axis(c, 1), Axis(c, 2)};
        for (const V& a : axes)
            NewtonUserJointAddLinearRow(joint, &p0.x, &p1.x, &a.x);
        // The long lever magnifies tilt: leaning by 0.001 rad moves q0 about 5 cm away from q1.
        // Turning about the pin does not move q0, so the hinge stays free. No row along y is
        // needed here because row 1 already holds that direction.
        V q0 = p0 + axes[1] * 50, q1 = p1 + V{0, 50, 0};
        NewtonUserJointAddLinearRow(joint, &q0.x, &q1.x, &axes[0].x);
        NewtonUserJointAddLinearRow(joint, &q0.x, &q1.x, &axes[2].x);
        if (d->minAngle == 0 && d->maxAngle == 0)
            return;
        float a = DoorAngle(*d);
        // Between the limits no sixth row is added, so the door swings freely there.
        if (a < d->minAngle)
        {
            // The row gets the overshoot as its error, here negative: an angle of -1.60 against a
            // limit of -1.5708 passes about -0.029.
            NewtonUserJointAddAngularRow(joint, a - d->minAngle, &axes[1].x);
            NewtonUserJointSetRowStiffness(joint, 1);
            // Stiffness and friction bounds apply to the row added last, so they must follow the
            // add call. With the maximum at zero the row can only turn the door back towards
            // larger angles.
            NewtonUserJointSetRowMaximumFriction(joint, 0);
        }
        else if (a > d->maxAngle)
        {
            // The error is positive on this side: 0.80 against 0.7854 passes about 0.015. A
            // positive torque about the door's y axis lowers DoorAngle, which is why the minimum
            // is the bound set to zero here.
            NewtonUserJointAddAngularRow(joint, a - d->maxAngle, &axes[1].x);
            NewtonUserJointSetRowStiffness(joint, 1);
            NewtonUserJointSetRowMinimumFriction(joint, 0);
        }
    }

    class JointTest : public KitTest
    {
    protected:
        // The joint's user data points at this member, so limits that a test writes after MakeDoor
        // are seen by SubmitDoor at the next step.
        Door door;
        // Builds a 10 kg door with its joint, leaving the limits off. The 6 given at creation is
        // the most rows SubmitDoor can submit: five for the hinge and one for a limit.
        void MakeDoor(float push)
        {
            door.body = Box(1, 2, 0.1f, Mat::At(0, 1, 0), 10);
            door.state = &State(door.body);
            // A push across the door at its centre turns it about the pin.
            door.state->extraForce[2] = push;
            door.joint =
                NewtonConstraintCreateUserJoint(world, 6, SubmitDoor, nullptr, door.body, nullptr);
            ASSERT_NE(door.joint, nullptr);
            // Must happen before the first step, since SubmitDoor dereferences the user data
            // without checking it.
            NewtonJointSetUserData(door.joint, &door);
        }
    };

    TEST_F(JointTest, HingeDoorTurnsAboutItsPinOnly)
    {
        MakeDoor(20);
        // Both track the worst value over all steps, so a brief jump off the pin fails the test
        // even if the door recovers. minUp is the cosine of the tilt; 0.9999 allows about 0.8
        // degrees.
        float maxDrift = 0, minUp = 1;
        for (int i = 0; i < 120; ++i)
        {
            Step(1);
            maxDrift = std::max(
                maxDrift, (Apply(door.state->pose, door.pivotLocal) - door.pivotWorld).Length());
            minUp = std::min(minUp, Axis(door.state->pose, 1).y);
        }
        EXPECT_LT(maxDrift, 0.001f);
        EXPECT_GT(minUp, 0.9999f);
        EXPECT_GT(DoorAngle(door), 0.5f) << "the push turned it";
    }

    TEST_F(JointTest, OneSidedRowStopsTheDoorAtItsLimit)
    {
        MakeDoor(40);
        // From 90 degrees one way to 45 degrees the other. The positive push drives the door into
        // the upper limit.
        door.minAngle = -1.5708f;
        door.maxAngle = 0.7854f;
        float maxAngle = 0;
        for (int i = 0; i < 240; ++i)
        {
            Step(1);
            maxAngle = std::max(maxAngle, DoorAngle(door));
        }
        const float twoDegrees = 2 * 3.14159265f / 180;
        EXPECT_NEAR(DoorAngle(door), 0.7854f, twoDegrees);
        EXPECT_LT(maxAngle, 0.7854f + twoDegrees);
        // Pushed the other way it leaves the limit freely: the row only pushes back.
        door.state->extraForce[2] = -40;
        // A door resting against its limit may have been put to sleep; clearing the frozen state
        // lets the reversed push act.
        NewtonBodySetFreezeState(door.body, 0);
        Step(30);
        EXPECT_LT(DoorAngle(door), 0.7854f - 0.1f);
    }

    TEST_F(JointTest, RowForcesOfAHangingDoorCarryItsWeight)
    {
        MakeDoor(0);
        Step(60);
        // The weight is 98.1 N. It also pulls at 0.5 m from the pin, a moment of about 49 Nm,
        // which the rows 50 m up balance with only about 1 N. The first three rows therefore add
        // up to nearly the weight alone, well inside the 10 % tolerance.
        float sum = 0;
        for (int row = 0; row < 3; ++row)
            sum += std::fabs(NewtonUserJointGetRowForce(door.joint, row));
        EXPECT_NEAR(sum, 10 * 9.81f, 0.1f * 10 * 9.81f);
        // The row along the pin (row 1, up) pushes the door up.
        EXPECT_GT(NewtonUserJointGetRowForce(door.joint, 1), 80.0f);
        // Without limits only rows 0 to 4 are submitted; an index past them reads as zero.
        EXPECT_EQ(NewtonUserJointGetRowForce(door.joint, 7), 0);
    }

    struct SliderLimits
    {
        float min = -1, max = 1;
        int events = 0;
    };
    // Global because SliderLimit is handed just the joint and the descriptor. A test using it has
    // to reset it first.
    SliderLimits gSlider;

    // Returning 1 asks the solver to apply the row described in desc, 0 leaves the slider free
    // along its pin. Below the minimum, at -1.01 for example, the stop acceleration aims at -1 and
    // a minimum friction of zero allows force only up the pin; above the maximum the signs are
    // mirrored.
    unsigned SliderLimit(const NewtonJoint* joint, NewtonHingeSliderUpdateDesc* desc)
    {
        float x = NewtonSliderGetJointPosit(joint);
        if (x < gSlider.min)
        {
            desc->m_accel = NewtonSliderCalculateStopAccel(joint, desc, gSlider.min);
            desc->m_minFriction = 0;
            ++gSlider.events;
            return 1;
        }
        if (x > gSlider.max)
        {
            desc->m_accel = NewtonSliderCalculateStopAccel(joint, desc, gSlider.max);
            desc->m_maxFriction = 0;
            ++gSlider.events;
            return 1;
        }
        return 0;
    }

    TEST_F(JointTest, SliderHeldBetweenItsLimits)
    {
        gSlider = SliderLimits();
        NewtonBody* b = Box(0.5f, 0.5f, 0.5f, Mat::At(0, 5, 0), 1);
        const float pivot[3] = {0, 5, 0}, pin[3] = {0, 1, 0};
        NewtonJoint* slider = NewtonConstraintCreateSlider(world, pivot, pin, b, nullptr);
        NewtonSliderSetUserCallback(slider, SliderLimit);
        // Gravity pulls it to the lower limit, a strong push up to the upper one.
        Step(120);
        // The pin points up and the pivot is at height 5, so the joint position is the box's
        // height minus 5: position -1 is height 4.
        EXPECT_NEAR(NewtonSliderGetJointPosit(slider), -1, 0.02f);
        EXPECT_NEAR(State(b).pose.y(), 4, 0.02f);
        EXPECT_NEAR(State(b).pose.x(), 0, 1e-3f);
        float f[3];
        NewtonSliderGetJointForce(slider, f);
        EXPECT_NEAR(f[1], 9.81f, 0.5f) << "the stop row holds the weight";
        // 30 N against a weight of 9.81 N leaves about 20 N upwards.
        State(b).extraForce[1] = 30;
        Step(90);
        // Starts far below the slider's range so that the first sample replaces it. Tracking
        // begins after 90 steps of travel and catches any bounce past the upper stop.
        float highest = -10;
        for (int i = 0; i < 30; ++i)
        {
            Step(1);
            highest = std::max(highest, NewtonSliderGetJointPosit(slider));
        }
        EXPECT_NEAR(NewtonSliderGetJointPosit(slider), 1, 0.02f);
        EXPECT_LT(highest, 1.02f);
        EXPECT_GT(gSlider.events, 0);
        // Without the callback it runs free along the pin, still on it.
        NewtonSliderSetUserCallback(slider, nullptr);
        State(b).extraForce[1] = 0;
        Step(60);
        // Past the old lower limit of -1, which shows that the stop went away with the callback.
        EXPECT_LT(NewtonSliderGetJointPosit(slider), -1.5f);
        EXPECT_NEAR(State(b).pose.x(), 0, 1e-3f);
    }

    TEST_F(JointTest, BallChainStaysWithinItsCone)
    {
        // Three links hanging from a world pivot, kicked sideways; the largest bend between a link
        // and the one above it, with and without 30 degree cones.
        const float cone = 30 * 3.14159265f / 180;
        float bends[2];
        // Pass 0 leaves the balls unlimited and pass 1 adds the cones. Each pass starts in a new
        // world, so the two bends come from the same starting state and kick.
        for (int limited = 0; limited < 2; ++limited)
        {
            NewtonDestroy(world);
            world = NewtonCreate(nullptr, nullptr);
            NewtonBody* links[3];
            for (int i = 0; i < 3; ++i)
            {
                links[i] = Box(0.2f, 1, 0.2f, Mat::At(0, 9.5f - i, 0), 1);
                // Each pivot sits at the top end of its link: link 1 is centred at 8.5, is 1 m
                // long and hangs from 9. Link 0 has no parent body and hangs from the world.
                const float pivot[3] = {0, 10.0f - i, 0}, pin[3] = {0, -1, 0};
                NewtonJoint* ball =
                    NewtonConstraintCreateBall(world, pivot, links[i], i ? links[i - 1] : nullptr);
                if (limited)
                    NewtonBallSetConeLimits(ball, pin, cone, 3.0f);
            }
            const float kick[3] = {12, 0, 4};
            NewtonBodySetVelocity(links[2], kick);
            float bend = 0;
            for (int s = 0; s < 180; ++s)
            {
                Step(1);
                for (int i = 0; i < 3; ++i)
                {
                    V up = Axis(State(links[i]).pose, 1);
                    V above = i ? Axis(State(links[i - 1]).pose, 1) : V{0, 1, 0};
                    // Rounding can push the dot product of two unit vectors slightly above 1,
                    // where acos returns NaN; the clamp prevents that.
                    bend = std::max(bend, std::acos(std::min(1.0f, up.Dot(above))));
                }
            }
            bends[limited] = bend;
        }
        EXPECT_GT(bends[0], cone + 0.2f) << "the kick bends a free chain further";
        EXPECT_LT(bends[1], cone + 3 * 3.14159265f / 180);
    }

    TEST_F(JointTest, BallTwistStaysWithinItsLimit)
    {
        // A rod hanging from a world pivot, spun about its own length.
        NewtonBody* rod = Box(0.2f, 1, 0.2f, Mat::At(0, 9.5f, 0), 1);
        const float pivot[3] = {0, 10, 0}, pin[3] = {0, -1, 0};
        NewtonJoint* ball = NewtonConstraintCreateBall(world, pivot, rod, nullptr);
        // The reverse of the chain test: a cone of 3 rad leaves the swing open while twist is held
        // to 0.3 rad.
        NewtonBallSetConeLimits(ball, pin, 3.0f, 0.3f);
        const float spin[3] = {0, 6, 0};
        NewtonBodySetOmega(rod, spin);
        float widest = 0;
        for (int i = 0; i < 120; ++i)
        {
            Step(1);
            V x = Axis(State(rod).pose, 0);
            // The rod turns about the vertical, so the heading of its x axis is the twist. An x
            // axis of (0.955, 0, -0.296) reads as 0.3 rad.
            widest = std::max(widest, std::fabs(std::atan2(-x.z, x.x)));
        }
        EXPECT_LT(widest, 0.3f + 0.03f);
        EXPECT_GT(widest, 0.25f) << "it reached the limit";
        float omega[3];
        NewtonBallGetJointOmega(ball, omega);
        EXPECT_LT(std::fabs(omega[1]), 1.0f) << "the limit stopped the spin";
    }

    TEST_F(JointTest, DestroyingABodyLeavesItsJointInertUntilDestroyed)
    {
        // Mass 0 makes this a fixed body, so the lower box has something to hang from. The pivot
        // at 4.5 lies where the two boxes meet.
        NewtonBody* top = Box(1, 1, 1, Mat::At(0, 5, 0), 0);
        NewtonBody* hanging = Box(1, 1, 1, Mat::At(0, 4, 0), 1);
        const float pivot[3] = {0, 4.5f, 0};
        NewtonJoint* link = NewtonConstraintCreateBall(world, pivot, hanging, top);
        NewtonJoint* anchor = NewtonConstraintCreateBall(world, pivot, top, nullptr);
        Step(10);
        EXPECT_NEAR(State(hanging).pose.y(), 4, 0.01f);
        NewtonDestroyBody(world, top);
        EXPECT_EQ(NewtonJointGetBody1(link), nullptr);
        EXPECT_EQ(NewtonJointGetBody0(link), hanging);
        // The anchor has lost its only body here. The call just has to survive that; the values it
        // leaves in f are not checked.
        float f[3] = {1, 1, 1};
        NewtonBallGetJointForce(anchor, f);
        Step(30);
        EXPECT_LT(State(hanging).pose.y(), 3.0f) << "free to fall";
        NewtonDestroyJoint(world, link);
        NewtonDestroyJoint(world, anchor);
        // The handle is already destroyed, so the refusal is recognised by its message on stderr.
        testing::internal::CaptureStderr();
        NewtonDestroyJoint(world, anchor); // twice: refused, not freed again
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not a joint"), std::string::npos);
        Step(10);
        // Both bodies of a joint go, then the joint.
        NewtonBody* first = Box(1, 1, 1, Mat::At(-5, 5, 0), 1);
        NewtonBody* second = Box(1, 1, 1, Mat::At(-5, 4, 0), 1);
        NewtonJoint* pair = NewtonConstraintCreateBall(world, pivot, second, first);
        // The parent goes first and the child second, leaving a joint with no body on either side
        // that must still get through the steps below.
        NewtonDestroyBody(world, first);
        NewtonDestroyBody(world, second);
        EXPECT_EQ(NewtonJointGetBody0(pair), nullptr);
        EXPECT_EQ(NewtonJointGetBody1(pair), nullptr);
        Step(5);
        NewtonDestroyJoint(world, pair);
        // A joint whose only body goes, then the joint.
        NewtonBody* lone = Box(1, 1, 1, Mat::At(5, 5, 0), 1);
        NewtonJoint* pin = NewtonConstraintCreateBall(world, pivot, lone, nullptr);
        NewtonDestroyBody(world, lone);
        Step(5);
        NewtonDestroyJoint(world, pin);
    }

    TEST_F(JointTest, CollisionStateDecidesWhetherJointedBodiesTouch)
    {
        // Static so that the contact callback, a lambda without captures, can reach it. It is
        // reset in each pass.
        static int contacts;
        for (int state = 0; state < 2; ++state)
        {
            SCOPED_TRACE(state);
            NewtonDestroy(world);
            world = NewtonCreate(nullptr, nullptr);
            contacts = 0;
            NewtonMaterialSetCollisionCallback(world, 0, 0, nullptr, nullptr,
                                               [](const NewtonJoint*, dFloat, int) { ++contacts; });
            // Two overlapping boxes held by a ball joint, no gravity.
            NewtonBody* a = Box(1, 1, 1, Mat::At(0, 0, 0), 1);
            // Each box reaches 0.5 from its centre, so at 0.8 apart they overlap by 0.2, and the
            // pivot lies in the middle of that overlap. Contacts would arise at once if the pair
            // were allowed to collide.
            NewtonBody* b = Box(1, 1, 1, Mat::At(0.8f, 0, 0), 1);
            State(a).gravity = State(b).gravity = false;
            const float pivot[3] = {0.4f, 0, 0};
            NewtonJoint* j = NewtonConstraintCreateBall(world, pivot, b, a);
            EXPECT_EQ(NewtonJointGetCollisionState(j), 0)
                << "jointed bodies do not collide at first";
            NewtonJointSetCollisionState(j, state);
            int data = 7;
            NewtonJointSetUserData(j, &data);
            EXPECT_EQ(NewtonJointGetUserData(j), &data);
            NewtonJointSetStiffness(j, 0.5f);
            EXPECT_FLOAT_EQ(NewtonJointGetStiffness(j), 0.5f);
            Step(5);
            if (state)
            {
                EXPECT_GT(contacts, 0);
            }
            else
            {
                EXPECT_EQ(contacts, 0);
            }
        }
    }

    TEST_F(JointTest, WorldTeardownFreesWhatTheCallerLeft)
    {
        // Nothing released or destroyed: the world's end takes joints, bodies and shapes with it
        // (checked by the sanitizer run).
        Mat left = Mat::At(-1, 0, 0), right = Mat::At(1, 0, 0);
        NewtonCollision* parts[2] = {NewtonCreateBox(world, 1, 1, 1, 0, left.m),
                                     NewtonCreateSphere(world, 0.5f, 0.5f, 0.5f, 0, right.m)};
        // The shapes are shared on purpose: parts[0] is used by this compound and by body b, and
        // the compound by body a and a scene proxy. Teardown has to free each of them once.
        NewtonCollision* both = NewtonCreateCompoundCollision(world, 2, parts, 0);
        NewtonBody* a = NewtonCreateBody(world, both);
        NewtonBody* b = NewtonCreateBody(world, parts[0]);
        const float pivot[3] = {0, 0, 0};
        NewtonConstraintCreateBall(world, pivot, a, b);
        NewtonCollision* scene = NewtonCreateSceneCollision(world, 0);
        NewtonSceneCollisionCreateProxy(scene, QuadTree(1, 0));
        NewtonSceneCollisionCreateProxy(scene, both);
        NewtonSceneCollisionOptimize(scene);
        NewtonCreateBody(world, scene);
        Step(2);
    }

    TEST_F(JointTest, ZeroLengthPinsAndRowsNeverReachTheSolver)
    {
        NewtonBody* b = Box(1, 1, 1, Mat::At(0, 5, 0), 1);
        const float pivot[3] = {0, 5, 0}, zero[3] = {0, 0, 0};
        // Capturing starts before the joints are created, so messages from creation and from the
        // steps both end up in the log.
        testing::internal::CaptureStderr();
        // The slider has a body of its own: falling back to the x axis, it still holds it up.
        NewtonBody* s = Box(1, 1, 1, Mat::At(3, 5, 0), 1);
        const float sliderPivot[3] = {3, 5, 0};
        NewtonJoint* slider = NewtonConstraintCreateSlider(world, sliderPivot, zero, s, nullptr);
        ASSERT_NE(slider, nullptr);
        NewtonJoint* ball = NewtonConstraintCreateBall(world, pivot, b, nullptr);
        NewtonBallSetConeLimits(ball, zero, 0.5f, 0.5f);
        NewtonJoint* user = NewtonConstraintCreateUserJoint(
            world, 6,
            [](const NewtonJoint* j, dFloat, int)
            {
                // The first two rows have no direction and are the ones to be refused. The third
                // is valid and follows them, showing that a refused row does not spoil the rest of
                // the submission.
                const float p[3] = {0, 5, 0}, none[3] = {0, 0, 0}, up[3] = {0, 1, 0};
                NewtonUserJointAddLinearRow(j, p, p, none);
                NewtonUserJointAddAngularRow(j, 0.1f, none);
                NewtonUserJointAddLinearRow(j, p, p, up);
            },
            nullptr, b, nullptr);
        Step(30);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("the pin has no direction"), std::string::npos) << log;
        EXPECT_NE(log.find("row without a direction"), std::string::npos) << log;
        // A division by a zero length would show up as NaN or infinity in the pose, so all 16
        // elements are checked.
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(State(b).pose.m[i])) << i;
        EXPECT_NEAR(State(b).pose.y(), 5, 0.01f) << "the valid rows still hold it";
        // Gravity acts across the x axis, so a slider that fell back to it keeps its height; along
        // a vertical pin the box would have dropped.
        EXPECT_NEAR(State(s).pose.y(), 5, 0.01f) << "the slider runs along x";
        EXPECT_TRUE(std::isfinite(NewtonSliderGetJointPosit(slider)));
        EXPECT_EQ(NewtonUserJointGetRowForce(user, 0), 0);
    }

} // namespace
