// Worlds, steps and bodies: gravity through the force callback, rest, sleep, poses, impulses.
#include "KitFixture.h"

#include <thread>
#include <vector>

using namespace kittest;

namespace
{

    class BodyTest : public KitTest
    {
    };

    TEST_F(BodyTest, BoxDroppedOnFloorRestsAtHalfHeightAndSleeps)
    {
        struct Case
        {
            const char* floor;
            bool tree;
        } cases[] = {{"box floor", false}, {"tree floor", true}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.floor);
            NewtonDestroy(world);
            world = NewtonCreate(nullptr, nullptr);
            if (c.tree)
                Body(QuadTree(20, 0), Mat(), 0);
            else
                Floor();
            NewtonBody* box = Box(1, 1, 1, Mat::At(0, 3, 0), 1);
            int sleptAt = -1;
            for (int i = 0; i < 600 && sleptAt < 0; ++i)
            {
                Step(1);
                if (NewtonBodyGetSleepState(box))
                    sleptAt = i;
            }
            EXPECT_NEAR(State(box).pose.y(), 0.5f, 0.01f);
            EXPECT_GE(sleptAt, 60) << "it must fall before it sleeps";
            EXPECT_GT(sleptAt, 0) << "never fell asleep";
            // Asleep: no more force or transform callbacks.
            int forces = State(box).forceCalls, transforms = State(box).transformCalls;
            Step(10);
            EXPECT_EQ(State(box).forceCalls, forces);
            EXPECT_EQ(State(box).transformCalls, transforms);
            // Woken, it takes part again.
            NewtonBodySetFreezeState(box, 0);
            EXPECT_EQ(NewtonBodyGetSleepState(box), 0);
            Step(1);
            EXPECT_EQ(State(box).forceCalls, forces + 1);
        }
    }

    // A world destroyed with its bodies still touching hands its collision kit to the next
    // world, which must then run as the first did: the same fall, the same contacts, and no
    // pair left over from the world before.
    TEST_F(BodyTest, WorldAfterADestroyedTouchingOneRunsTheSame)
    {
        static int contacts;
        float heights[2][40];
        int touches[2];
        for (int run = 0; run < 2; ++run)
        {
            SCOPED_TRACE(run);
            NewtonDestroy(world);
            world = NewtonCreate(nullptr, nullptr);
            contacts = 0;
            NewtonMaterialSetCollisionCallback(world, 0, 0, nullptr, nullptr,
                                               [](const NewtonJoint*, dFloat, int) { ++contacts; });
            Floor();
            NewtonBody* box = Box(1, 1, 1, Mat::At(0.2f, 1.5f, 0), 1);
            NewtonBody* top = Box(1, 1, 1, Mat::RotZ(0.3f, 0, 2.7f, 0), 1);
            for (int i = 0; i < 40; ++i)
            {
                Step(1);
                heights[run][i] = State(top).pose.y();
            }
            touches[run] = contacts;
            EXPECT_NEAR(State(box).pose.y(), 0.5f, 0.05f);
            EXPECT_GT(contacts, 0);
            // The bodies stay in the world as it goes.
        }
        EXPECT_EQ(touches[0], touches[1]);
        for (int i = 0; i < 40; ++i)
            EXPECT_FLOAT_EQ(heights[0][i], heights[1][i]) << "step " << i;
    }

    // More touching pairs than a world's collision pools hold: 700 boxes in stacks of two on
    // a tree floor (1400 contact pairs, and more algorithms) all come to rest where they should.
    TEST_F(BodyTest, MoreTouchingPairsThanThePoolsHoldStillSettle)
    {
        Body(QuadTree(40, 0), Mat(), 0);
        std::vector<NewtonBody*> lower, upper;
        for (int i = 0; i < 350; ++i)
        {
            const float x = -35.0f + 2.0f * static_cast<float>(i % 35);
            const float z = -20.0f + 2.0f * static_cast<float>(i / 35);
            lower.push_back(Box(1, 1, 1, Mat::At(x, 0.5f, z), 1));
            upper.push_back(Box(1, 1, 1, Mat::At(x, 1.5f, z), 1));
        }
        Step(90);
        for (size_t i = 0; i < lower.size(); ++i)
        {
            ASSERT_NEAR(State(lower[i]).pose.y(), 0.5f, 0.02f) << i;
            ASSERT_NEAR(State(upper[i]).pose.y(), 1.5f, 0.03f) << i;
        }
    }

    TEST_F(BodyTest, OneUpdateIsOneStepOfExactlyTheTimeGiven)
    {
        for (float dt : {1.0f / 60.0f, 0.01f, 0.05f, 0.2f})
        {
            SCOPED_TRACE(dt);
            NewtonBody* b = Box(1, 1, 1, Mat::At(0, 100, 0), 2);
            const float v[3] = {3, 0, 0};
            NewtonBodySetVelocity(b, v);
            NewtonUpdate(world, dt);
            float after[3];
            NewtonBodyGetVelocity(b, after);
            EXPECT_NEAR(after[1], kGravity * dt, 1e-4f) << "gravity from the force callback";
            EXPECT_NEAR(State(b).pose.x(), 3 * dt, 1e-4f);
            EXPECT_EQ(State(b).forceCalls, 1);
            EXPECT_EQ(State(b).transformCalls, 1);
            NewtonDestroyBody(world, b);
        }
    }

    // The worker count is a setting read back as asked; stepping stays on the caller's thread.
    TEST_F(BodyTest, ThreadCountIsKeptWhileStepsStayOnTheCallersThread)
    {
        EXPECT_EQ(NewtonGetThreadsCount(world), 1) << "before any set";
        NewtonSetThreadsCount(world, 4);
        EXPECT_EQ(NewtonGetThreadsCount(world), 4);
        for (int bad : {0, -3})
        {
            NewtonSetThreadsCount(world, bad);
            EXPECT_EQ(NewtonGetThreadsCount(world), 1) << bad;
        }
        NewtonSetThreadsCount(world, 4);

        static std::thread::id caller;
        static int calls, offThread;
        caller = std::this_thread::get_id();
        calls = offThread = 0;
        for (int i = 0; i < 3; ++i)
            NewtonBodySetForceAndTorqueCallback(Box(1, 1, 1, Mat::At(i * 2.0f, 5, 0), 1),
                                                [](const NewtonBody* body, dFloat step, int thread)
                                                {
                                                    GravityForce(body, step, thread);
                                                    ++calls;
                                                    if (thread != 0 ||
                                                        std::this_thread::get_id() != caller)
                                                        ++offThread;
                                                });
        Step(10);
        EXPECT_EQ(calls, 30);
        EXPECT_EQ(offThread, 0);
        EXPECT_EQ(NewtonGetThreadsCount(world), 4) << "a step keeps the setting";
    }

    TEST_F(BodyTest, MassSwitchesBetweenStaticAndDynamic)
    {
        NewtonBody* b = Box(1, 1, 1, Mat::At(0, 10, 0), 1);
        Step(30);
        EXPECT_LT(State(b).pose.y(), 9.0f);
        // Made static in mid-air it stops where it is; given mass again it falls on.
        NewtonBodySetMassMatrix(b, 0, 0, 0, 0);
        float y = State(b).pose.y();
        int transforms = State(b).transformCalls;
        Step(30);
        EXPECT_EQ(State(b).transformCalls, transforms);
        NewtonBodySetMassMatrix(b, 1, 1.0f / 6, 1.0f / 6, 1.0f / 6);
        Step(30);
        EXPECT_LT(State(b).pose.y(), y - 1.0f);
    }

    TEST_F(BodyTest, AutoSleepOffKeepsARestingBodyAwakeAndDampingSlowsIt)
    {
        Floor();
        NewtonBody* awake = Box(1, 1, 1, Mat::At(-3, 0.5f, 0), 1);
        NewtonBodySetAutoSleep(awake, 0);
        EXPECT_EQ(NewtonBodyGetAutoSleep(awake), 0);
        Step(600);
        EXPECT_EQ(NewtonBodyGetSleepState(awake), 0);
        // Damping: a free body in space loses speed only when it is damped.
        float speeds[2];
        for (int damped = 0; damped < 2; ++damped)
        {
            NewtonBody* b = Box(1, 1, 1, Mat::At(10.0f * (damped + 1), 50, 0), 1);
            State(b).gravity = false;
            NewtonBodySetLinearDamping(b, damped ? 0.5f : 0.0f);
            const float v[3] = {0, 0, 4};
            NewtonBodySetVelocity(b, v);
            Step(60);
            float after[3];
            NewtonBodyGetVelocity(b, after);
            speeds[damped] = after[2];
        }
        EXPECT_NEAR(speeds[0], 4, 1e-4f);
        EXPECT_LT(speeds[1], 3.0f);
        EXPECT_GT(speeds[1], 1.0f);
    }

    TEST_F(BodyTest, SlowlySlidingBoxDoesNotFallAsleepMidSlide)
    {
        Floor();
        NewtonMaterialSetDefaultFriction(world, 0, 0, 0, 0);
        NewtonBody* box = Box(1, 1, 1, Mat::At(0, 0.5f, 0), 1);
        Step(30);
        const float v[3] = {0.5f, 0, 0};
        NewtonBodySetVelocity(box, v);
        Step(240);
        EXPECT_EQ(NewtonBodyGetSleepState(box), 0);
        EXPECT_NEAR(State(box).pose.x(), 2.0f, 0.1f);
    }

    TEST_F(BodyTest, RotatedBodyComesBackRotatedTheSameWay)
    {
        NewtonBody* b = Box(1, 2, 3, Mat::RotZ(0.7f, 1, 2, 3), 1);
        State(b).gravity = false;
        Step(1);
        const Mat expected = Mat::RotZ(0.7f, 1, 2, 3);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(State(b).pose.m[i], expected.m[i], 1e-5f) << i;
        // A spin about z turns the x axis towards y: element 1 grows.
        float omega[3] = {0, 0, 1};
        NewtonBodySetOmega(b, omega);
        Step(6);
        float angle = std::atan2(State(b).pose.m[1], State(b).pose.m[0]);
        EXPECT_NEAR(angle, 0.7f + 0.1f, 0.01f);
    }

    TEST_F(BodyTest, DropFromTwoMetresTouchesAtFreeFallSpeed)
    {
        static float firstSpeed;
        static int calls;
        firstSpeed = -1;
        calls = 0;
        Floor();
        NewtonBody* box = Box(1, 1, 1, Mat::At(0, 2.5f, 0), 1);
        (void)box;
        NewtonMaterialSetCollisionCallback(world, 0, 0, nullptr, nullptr,
                                           [](const NewtonJoint* joint, dFloat, int)
                                           {
                                               ++calls;
                                               if (firstSpeed >= 0)
                                                   return;
                                               void* c = NewtonContactJointGetFirstContact(joint);
                                               ASSERT_NE(c, nullptr);
                                               firstSpeed = NewtonMaterialGetContactNormalSpeed(
                                                   NewtonContactGetMaterial(c));
                                           });
        Step(60);
        EXPECT_GT(calls, 0);
        EXPECT_NEAR(firstSpeed, 6.26f, 6.26f * 0.05f);
    }

    TEST_F(BodyTest, AddImpulseGivesThePointItsVelocityChange)
    {
        struct Case
        {
            const char* name;
            float point[3];
            float dv[3];
        } cases[] = {
            {"at the centre", {0, 5, 0}, {1, 2, -3}},
            {"at a corner", {0.5f, 5.5f, 0.5f}, {0, 0, 2}},
            {"off centre, sideways", {0.5f, 5, 0}, {0, 3, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            NewtonBody* b = Box(1, 1, 1, Mat::At(0, 5, 0), 2);
            NewtonBodyAddImpulse(b, c.dv, c.point);
            float v[3], w[3];
            NewtonBodyGetVelocity(b, v);
            NewtonBodyGetOmega(b, w);
            // Velocity of the point: v + w x r.
            float r[3] = {c.point[0], c.point[1] - 5, c.point[2]};
            float p[3] = {v[0] + w[1] * r[2] - w[2] * r[1], v[1] + w[2] * r[0] - w[0] * r[2],
                          v[2] + w[0] * r[1] - w[1] * r[0]};
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(p[i], c.dv[i], 1e-4f) << i;
            NewtonDestroyBody(world, b);
        }
    }

    TEST_F(BodyTest, CentreOfMassOffsetTipsARod)
    {
        // A standing rod on a floor: weighted at the +x side of its top it falls towards +x; with
        // the centre in the middle it stays up.
        Floor();
        NewtonBody* plain = Box(0.2f, 2, 0.2f, Mat::At(-3, 1.0f, 0), 1);
        NewtonBody* tipped = Box(0.2f, 2, 0.2f, Mat::At(3, 1.0f, 0), 1);
        const float com[3] = {0.5f, 0.9f, 0};
        NewtonBodySetCentreOfMass(tipped, com);
        float back[3];
        NewtonBodyGetCentreOfMass(tipped, back);
        EXPECT_FLOAT_EQ(back[0], 0.5f);
        Step(180);
        // The rod's up axis (elements 4..6) tilts towards +x when it tips.
        EXPECT_GT(State(plain).pose.m[5], 0.99f);
        EXPECT_LT(State(tipped).pose.m[5], 0.5f);
        EXPECT_GT(State(tipped).pose.m[4], 0.5f); // the up axis now points along +x
    }

    TEST_F(BodyTest, MasslessBodiesStayPutAndForcesCountOnlyInTheCallback)
    {
        NewtonBody* still = Box(1, 1, 1, Mat::At(0, 5, 0), 0);
        Step(30);
        EXPECT_EQ(State(still).forceCalls, 0);
        EXPECT_EQ(State(still).transformCalls, 0);
        EXPECT_EQ(NewtonBodyGetSleepState(still), 1);
        NewtonBody* b = Box(1, 1, 1, Mat::At(5, 5, 0), 1);
        State(b).gravity = false;
        const float push[3] = {100, 0, 0};
        testing::internal::CaptureStderr();
        NewtonBodyAddForce(b, push); // outside the callback: dropped
        EXPECT_NE(testing::internal::GetCapturedStderr().find("force callback"), std::string::npos);
        Step(1);
        float v[3];
        NewtonBodyGetVelocity(b, v);
        EXPECT_FLOAT_EQ(v[0], 0);
        State(b).extraForce[0] = 60;
        Step(1);
        NewtonBodyGetVelocity(b, v);
        EXPECT_NEAR(v[0], 1.0f, 1e-4f); // 60 N on 1 kg for 1/60 s
    }

    TEST_F(BodyTest, MovingMasslessBodyCarriesWhatRestsOnIt)
    {
        // A platform moved by the game every step, its velocity handed to the kit, drags a box
        // along.
        NewtonBody* platform = Box(6, 0.5f, 6, Mat::At(0, -0.25f, 0), 0);
        NewtonBody* box = Box(1, 1, 1, Mat::At(0, 0.5f, 0), 1);
        const float v[3] = {1, 0, 0};
        for (int i = 0; i < 60; ++i)
        {
            NewtonBodySetVelocity(platform, v);
            Step(1);
            NewtonBodySetMatrix(platform, Mat::At((i + 1) * kStep, -0.25f, 0).m);
        }
        EXPECT_NEAR(State(box).pose.x(), 1.0f, 0.1f);
        const float stop[3] = {0, 0, 0};
        NewtonBodySetVelocity(platform, stop);
        float back[3];
        NewtonBodyGetVelocity(platform, back);
        EXPECT_FLOAT_EQ(back[0], 0);
    }

    TEST_F(BodyTest, TreeGivenMassStaysStatic)
    {
        // A tree alone and a tree inside a scene.
        for (bool inScene : {false, true})
        {
            SCOPED_TRACE(inScene ? "scene" : "tree");
            NewtonCollision* shape = QuadTree(5, 0);
            if (inScene)
            {
                NewtonCollision* scene = NewtonCreateSceneCollision(world, 0);
                NewtonSceneCollisionCreateProxy(scene, shape);
                NewtonSceneCollisionOptimize(scene);
                NewtonReleaseCollision(world, shape); // the proxy holds it
                shape = scene;
            }
            NewtonBody* tree = Body(shape, Mat(), 0);
            testing::internal::CaptureStderr();
            NewtonBodySetMassMatrix(tree, 10, 1, 1, 1);
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find("stays static"), std::string::npos) << log;
            float mass, i0, i1, i2;
            NewtonBodyGetMassMatrix(tree, &mass, &i0, &i1, &i2);
            EXPECT_EQ(mass, 0);
            Step(30);
            EXPECT_EQ(State(tree).transformCalls, 0);
            // It still holds up a box.
            NewtonBody* box = Box(1, 1, 1, Mat::At(0, 1, 0), 1);
            Step(90);
            EXPECT_NEAR(State(box).pose.y(), 0.5f, 0.01f);
            NewtonDestroyBody(world, box);
            NewtonDestroyBody(world, tree);
        }
    }

    TEST_F(BodyTest, BadInputIsRefusedAndLosesNothing)
    {
        NewtonBody* b = Box(1, 1, 1, Mat::At(0, 5, 0), 1);
        State(b).gravity = false;
        Mat nan = Mat::At(1, 1, 1);
        nan.m[0] = std::nanf("");
        Mat flat = Mat::At(1, 1, 1);
        flat.m[0] = flat.m[1] = flat.m[2] = 0; // no x axis
        const float badVector[3] = {std::nanf(""), 0, 0};
        testing::internal::CaptureStderr();
        NewtonBodySetMatrix(b, nan.m);
        NewtonBodySetMatrix(b, flat.m);
        NewtonBodySetVelocity(b, badVector);
        NewtonBodySetMassMatrix(b, 1, -1, 1, 1);
        NewtonUpdate(world, 0);
        NewtonUpdate(world, std::nanf(""));
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("NewtonBodySetMatrix"), std::string::npos) << log;
        EXPECT_NE(log.find("NewtonBodySetMassMatrix"), std::string::npos) << log;
        EXPECT_NE(log.find("NewtonUpdate"), std::string::npos) << log;
        Step(1);
        EXPECT_NEAR(State(b).pose.y(), 5.0f, 1e-5f);
        EXPECT_FLOAT_EQ(State(b).pose.m[0], 1.0f);
        float mass, i0, i1, i2;
        NewtonBodyGetMassMatrix(b, &mass, &i0, &i1, &i2);
        EXPECT_FLOAT_EQ(mass, 1);
    }

    // Creating or destroying bodies and joints from inside a step is refused with a log line.
    struct Reentry
    {
        NewtonWorld* world;
        NewtonBody* victim;
        NewtonBody* created = nullptr;
        NewtonJoint* joint = nullptr;
        NewtonJoint* madeJoint = nullptr;
        int calls = 0;
    };
    Reentry* gReentry;

    void Reenter()
    {
        Reentry& s = *gReentry;
        ++s.calls;
        NewtonCollision* c = NewtonCreateSphere(s.world, 1, 1, 1, 0, nullptr);
        s.created = NewtonCreateBody(s.world, c);
        NewtonReleaseCollision(s.world, c);
        NewtonDestroyBody(s.world, s.victim);
        NewtonDestroyJoint(s.world, s.joint);
        const float p[3] = {0, 0, 0};
        s.madeJoint = NewtonConstraintCreateBall(s.world, p, s.victim, nullptr);
    }

    // Which bodies a box query finds around a point.
    std::vector<const NewtonBody*> BodiesNear(const NewtonWorld* world, float x, float y, float z)
    {
        std::vector<const NewtonBody*> found;
        const float lo[3] = {x - 0.2f, y - 0.2f, z - 0.2f}, hi[3] = {x + 0.2f, y + 0.2f, z + 0.2f};
        NewtonWorldForEachBodyInAABBDo(
            world, lo, hi,
            [](const NewtonBody* body, void* user)
            { static_cast<std::vector<const NewtonBody*>*>(user)->push_back(body); },
            &found);
        return found;
    }

    TEST_F(BodyTest, NewBodiesAreFoundWhereTheyWerePutLastAndActInTheModeTheyWereGivenLast)
    {
        // Made at the identity, moved twice, given mass and made static again, all before the
        // world is stepped or queried: the first query finds it only at its last pose.
        NewtonBody* moved = Box(1, 1, 1, Mat::At(3, 0, 0), 1);
        NewtonBodySetMatrix(moved, Mat::At(8, 0, 0).m);
        NewtonBodySetMassMatrix(moved, 0, 0, 0, 0);
        NewtonBody* faller = Box(1, 1, 1, Mat::At(-8, 10, 0), 1);
        NewtonBody* gone = Box(1, 1, 1, Mat::At(0, 0, 0), 0);
        NewtonDestroyBody(world, gone);
        EXPECT_TRUE(BodiesNear(world, 0, 0, 0).empty());
        EXPECT_TRUE(BodiesNear(world, 3, 0, 0).empty());
        EXPECT_EQ(BodiesNear(world, 8, 0, 0), std::vector<const NewtonBody*>{moved});
        // A static body sleeps and a dynamic one is awake, before and after they enter.
        NewtonBody* late = Box(1, 1, 1, Mat::At(20, 0, 0), 0);
        EXPECT_EQ(NewtonBodyGetSleepState(late), 1);
        EXPECT_EQ(NewtonBodyGetSleepState(faller), 0);
        NewtonWorldEnterBodies(world);
        EXPECT_EQ(NewtonBodyGetSleepState(late), 1);
        EXPECT_EQ(BodiesNear(world, 20, 0, 0), std::vector<const NewtonBody*>{late});

        // One made after the query enters at the next step; the static one stays put and the
        // dynamic ones fall.
        NewtonBody* last = Box(1, 1, 1, Mat::At(0, 10, 5), 1);
        Step(30);
        EXPECT_EQ(State(moved).transformCalls, 0);
        EXPECT_LT(State(faller).pose.y(), 9.0f);
        EXPECT_LT(State(last).pose.y(), 9.0f);
        EXPECT_EQ(BodiesNear(world, 8, 0, 0), std::vector<const NewtonBody*>{moved});
    }

    TEST_F(BodyTest, BodiesAndJointsMadeOrDestroyedInsideAStepAreRefused)
    {
        // From the force callback, before the solver, and from the transform callback, after it:
        // both are inside the step.
        for (bool fromTransform : {false, true})
        {
            SCOPED_TRACE(fromTransform ? "transform callback" : "force callback");
            Reentry r{world, nullptr};
            gReentry = &r;
            NewtonBody* actor = Box(1, 1, 1, Mat::At(0, 5, 0), 1);
            r.victim = Box(1, 1, 1, Mat::At(4, 5, 0), 1);
            const float pivot[3] = {4, 6, 0};
            r.joint = NewtonConstraintCreateBall(world, pivot, r.victim, nullptr);
            if (fromTransform)
                NewtonBodySetTransformCallback(actor, [](const NewtonBody*, const dFloat*, int)
                                               { Reenter(); });
            else
                NewtonBodySetForceAndTorqueCallback(actor, [](const NewtonBody*, dFloat, int)
                                                    { Reenter(); });
            testing::internal::CaptureStderr();
            Step(3);
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(r.calls, 3);
            EXPECT_EQ(r.created, nullptr);
            EXPECT_EQ(r.madeJoint, nullptr);
            for (const char* what :
                 {"NewtonCreateBody refused", "NewtonDestroyBody refused",
                  "NewtonDestroyJoint refused", "NewtonConstraintCreateBall refused"})
                EXPECT_NE(log.find(what), std::string::npos) << what;
            // The victim is still there and still jointed: it swings under its pivot, it does not
            // fall.
            Step(60);
            EXPECT_GT(State(r.victim).pose.y(), 3.9f);
            EXPECT_EQ(NewtonJointGetBody0(r.joint), r.victim);
            NewtonDestroyJoint(world, r.joint);
            NewtonDestroyBody(world, r.victim);
            NewtonDestroyBody(world, actor);
        }
    }

} // namespace
