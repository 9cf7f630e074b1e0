// Buoyancy, continuous collision and the corkscrew.
#include "KitFixture.h"

#include <algorithm>
#include <utility>

using namespace kittest;

namespace
{

    class MotionTest : public KitTest
    {
    };

    // Water below y = 0.
    int WaterPlane(const int, void*, const dFloat*, dFloat* plane)
    {
        // The plane equation's normal (0, 1, 0) and offset 0, which puts the surface at y = 0
        // wherever the body is.
        plane[0] = 0;
        plane[1] = 1;
        plane[2] = 0;
        plane[3] = 0;
        return 1;
    }

    // The force callback of a floating box: its weight, then the lift on top. The two cancel when
    // the water displaced weighs as much as the box, and that fixes the height the test expects.
    void Floating(const NewtonBody* body, dFloat step, int thread)
    {
        GravityForce(body, step, thread);
        const float g[3] = {0, kGravity, 0};
        // The fluid's density is 1, so a box's density is directly the share of it that sinks. The
        // two values of 3 are the linear and angular drag, which calm the bobbing so the box comes
        // to rest.
        NewtonBodyAddBuoyancyForce(body, 1.0f, 3.0f, 3.0f, g, WaterPlane, nullptr);
    }

    TEST_F(MotionTest, FloatingBoxesSinkToTheirShareOfTheWater)
    {
        struct Case
        {
            const char* name;
            // Mass over volume gives the density: the slab is 2 * 0.5 * 2 = 2 cubic metres at 0.5,
            // so 0.25; the cube is 1 cubic metre at 0.5.
            float size[3], mass;
            Mat start;
            float centreY;
        } cases[] = {
            // A cube is symmetric about its centre: half of it is under exactly when the centre is
            // on
            // the surface, whichever way it turned. Along y, 0.02 is 2% of its volume when level.
            {"cube of half density, dropped in", {1, 1, 1}, 0.5f, Mat::At(0, 1, 0), 0},
            {"cube of half density, pushed under", {1, 1, 1}, 0.5f, Mat::RotX(0.4f, 0, -2, 0), 0},
            // A flat slab floats level: a quarter of its 0.5 m is under.
            {"slab of quarter density", {2, 0.5f, 2}, 0.5f, Mat::At(0, 1, 0), 0.25f - 0.125f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            NewtonBody* box = Box(c.size[0], c.size[1], c.size[2], c.start, c.mass);
            NewtonBodySetForceAndTorqueCallback(box, Floating);
            // Without this a box that moves slowly, as at the top of a bob, could fall asleep
            // before it reaches its balance.
            NewtonBodySetAutoSleep(box, 0);
            Step(600);
            // The tolerance follows the height of the box: 0.02 for the cubes, 0.01 for the slab.
            EXPECT_NEAR(State(box).pose.y(), c.centreY, 0.02f * c.size[1]);
            // The cases share one world and one place, so a box left behind would collide with the
            // next.
            NewtonDestroyBody(world, box);
        }
    }

    TEST_F(MotionTest, SurfacePlaneWithoutANormalAddsNothing)
    {
        // Starts wholly below y = 0, where a real surface would push it up strongly.
        NewtonBody* box = Box(1, 1, 1, Mat::At(0, -1, 0), 0.5f);
        NewtonBodySetForceAndTorqueCallback(
            box,
            [](const NewtonBody* body, dFloat step, int thread)
            {
                GravityForce(body, step, thread);
                const float g[3] = {0, kGravity, 0};
                NewtonBodyAddBuoyancyForce(
                    body, 1, 1, 1, g,
                    [](const int, void*, const dFloat*, dFloat* plane)
                    {
                        // The callback still returns 1, so it claims a surface whose normal has no
                        // length. Scaling that normal to unit length would divide by zero and
                        // spread NaN into the body.
                        plane[0] = plane[1] = plane[2] = plane[3] = 0;
                        return 1;
                    },
                    nullptr);
            });
        // Capture has to begin before the steps, because the message is written from inside them.
        testing::internal::CaptureStderr();
        Step(30);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("no direction"), std::string::npos);
        // It falls freely, every value finite.
        float v[3];
        NewtonBodyGetVelocity(box, v);
        // 30 steps are half a second, so the speed is gravity * 0.5, about -4.9 m/s. Any lift or
        // drag from the rejected plane would show as a smaller fall speed.
        EXPECT_NEAR(v[1], kGravity * 0.5f, 0.01f);
        for (float e : State(box).pose.m)
            EXPECT_TRUE(std::isfinite(e));
    }

    TEST_F(MotionTest, ThingsSlideOverTreeSeamsWithoutBumping)
    {
        // A flat 40 x 40 m grid of 1 m quads, faces wound either way, alone or inside a scene;
        // a box and a ball slide across it diagonally, over hundreds of inner edges.
        struct Case
        {
            const char* name;
            // Independent switches: swap the winding, wrap the tree in a scene, or send it through
            // serialization first. Each row after the first turns on one of them.
            bool reversed, scene, reloaded;
        } cases[] = {{"tree", false, false, false},
                     {"reversed faces", true, false, false},
                     {"in a scene", false, true, false},
                     {"written and read back", false, false, true}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            NewtonDestroy(world);
            world = NewtonCreate(nullptr, nullptr);
            NewtonCollision* tree = NewtonCreateTreeCollision(world, 0);
            NewtonTreeCollisionBeginBuild(tree);
            for (int x = -20; x < 20; ++x)
                for (int z = -20; z < 20; ++z)
                {
                    // Both triangles of a cell share the diagonal from (x, z) to (x + 1, z + 1),
                    // and both wind so that their normal points up.
                    float a[9] = {float(x),     0, float(z),    float(x), 0, float(z + 1),
                                  float(x + 1), 0, float(z + 1)};
                    float b[9] = {float(x),     0, float(z), float(x + 1), 0, float(z + 1),
                                  float(x + 1), 0, float(z)};
                    // Swapping the first and third corners turns the winding around, so the
                    // normals point down while the surface stays where it was.
                    if (c.reversed)
                        for (float* f : {a, b})
                            for (int k = 0; k < 3; ++k)
                                std::swap(f[k], f[6 + k]);
                    // Three corners, 12 bytes from one to the next, which is three packed floats.
                    NewtonTreeCollisionAddFace(tree, 3, a, 12, 1);
                    NewtonTreeCollisionAddFace(tree, 3, b, 12, 1);
                }
            NewtonTreeCollisionEndBuild(tree, 0);
            if (c.reloaded)
            {
                // An in-memory stream of 32-bit words. The read position sits beside the data so
                // that it carries on from one callback call to the next.
                struct Words
                {
                    std::vector<unsigned> data;
                    size_t read = 0;
                } words;
                NewtonCollisionSerialize(
                    world, tree,
                    [](void* h, const void* p, int size)
                    {
                        auto* w = static_cast<Words*>(h);
                        const auto* u = static_cast<const unsigned*>(p);
                        // The size comes in bytes, so a block of 12 appends 3 words.
                        w->data.insert(w->data.end(), u, u + size / 4);
                    },
                    &words);
                // The original goes before the copy is made, so the test runs on what was read
                // back.
                NewtonReleaseCollision(world, tree);
                tree = NewtonCreateCollisionFromSerialization(
                    world,
                    [](void* h, void* p, int size)
                    {
                        auto* w = static_cast<Words*>(h);
                        // Words are handed out in the order they were written; loading has to ask
                        // for the same sequence of sizes that saving produced.
                        for (int i = 0; i < size / 4; ++i)
                            static_cast<unsigned*>(p)[i] = w->data[w->read++];
                    },
                    &words);
                ASSERT_NE(tree, nullptr);
            }
            if (c.scene)
            {
                NewtonCollision* scene = NewtonCreateSceneCollision(world, 0);
                NewtonSceneCollisionCreateProxy(scene, tree);
                NewtonSceneCollisionOptimize(scene);
                // The scene already has its proxy, so this reference can go. The variable then
                // holds the scene, and the rest of the loop need not know which kind of floor it
                // got.
                NewtonReleaseCollision(world, tree);
                tree = scene;
            }
            Body(tree, Mat(), 0);
            // With neither friction nor bounce, a hop or a loss of speed can come only from the
            // inner edges.
            NewtonMaterialSetDefaultFriction(world, 0, 0, 0, 0);
            NewtonMaterialSetDefaultElasticity(world, 0, 0, 0);
            // Box and ball start resting on y = 0 and 3 m apart in z. They get the same velocity,
            // so they do not meet.
            NewtonBody* box = Box(0.5f, 0.5f, 0.5f, Mat::At(-15, 0.25f, 0.3f), 1);
            NewtonBody* ball = Body(NewtonCreateSphere(world, 0.25f, 0.25f, 0.25f, 0, nullptr),
                                    Mat::At(-15, 0.25f, 3.3f), 1);
            Step(30);
            // 200 steps are 3.3 s: about 26.7 m in x, from -15 to 11.7, and 10 m in z. Both stay
            // on the grid, which ends at 20.
            const float v[3] = {8, 0, 3};
            NewtonBodySetVelocity(box, v);
            NewtonBodySetVelocity(ball, v);
            float highest[2] = {0, 0};
            for (int i = 0; i < 200; ++i)
            {
                Step(1);
                highest[0] = std::max(highest[0], State(box).pose.y());
                highest[1] = std::max(highest[1], State(ball).pose.y());
            }
            // Resting height is 0.25, so a hop of 1 cm already fails. The maximum over all steps
            // is kept because a short bump would be gone by the end.
            EXPECT_LT(highest[0], 0.26f);
            EXPECT_LT(highest[1], 0.26f);
            EXPECT_GT(State(box).pose.x(), 10.0f) << "slid the whole way, never tumbled";
        }
    }

    TEST_F(MotionTest, ContinuousCollisionStopsAFastSmallSphereAtAThinWall)
    {
        float ends[2];
        for (int ccd = 0; ccd < 2; ++ccd)
        {
            NewtonDestroy(world);
            world = NewtonCreate(nullptr, nullptr);
            // The wall spans x from 4.975 to 5.025. At 2 m per step the sphere stands at 4 and
            // then 6, so at no step's end does it overlap the wall.
            Box(0.05f, 4, 4, Mat::At(5, 0, 0), 0);
            NewtonBody* ball = Body(NewtonCreateSphere(world, 0.05f, 0.05f, 0.05f, 0, nullptr),
                                    Mat::At(0, 0, 0), 0.1f);
            // Keeps the flight on a straight line along x.
            State(ball).gravity = false;
            NewtonBodySetContinuousCollisionMode(ball, ccd);
            EXPECT_EQ(NewtonBodyGetContinuousCollisionMode(ball), ccd);
            const float v[3] = {120, 0, 0}; // 2 m per step
            NewtonBodySetVelocity(ball, v);
            // An unhindered sphere would cover 20 m, so the two outcomes lie far apart.
            Step(10);
            ends[ccd] = State(ball).pose.x();
        }
        EXPECT_GT(ends[0], 5) << "without it the sphere passes the wall";
        EXPECT_LT(ends[1], 5);
    }

    // Shared with the joint callback, which cannot capture: the furthest position allowed along
    // the pin, and how often the stop had to act.
    struct ScrewLimit
    {
        float max = 0.5f;
        int hits = 0;
    };
    ScrewLimit gScrew;

    TEST_F(MotionTest, CorkscrewSlidesAndTurnsAlongItsPinUpToItsStop)
    {
        gScrew = ScrewLimit();
        NewtonBody* nut = Box(0.4f, 0.4f, 0.4f, Mat::At(0, 0, 0), 1);
        State(nut).gravity = false;
        // A steady push along +x, which drives the nut into the stop and keeps it pressed there.
        State(nut).extraForce[0] = 5;
        const float pivot[3] = {0, 0, 0}, pin[3] = {2, 0, 0}; // a pin of any length
        // With no second body the nut is tied to the world. The pin has length 2, so if it were
        // not scaled to unit length the position along it would read wrong.
        NewtonJoint* screw = NewtonConstraintCreateCorkscrew(world, pivot, pin, nut, nullptr);
        NewtonCorkscrewSetUserCallback(screw,
                                       [](const NewtonJoint* j, NewtonHingeSliderUpdateDesc* d)
                                       {
                                           // Returning 0 asks for no extra row, so the nut slides
                                           // freely until it passes the limit.
                                           if (NewtonCorkscrewGetJointPosit(j) <= gScrew.max)
                                               return 0u;
                                           ++gScrew.hits;
                                           d[0].m_accel = NewtonCorkscrewCalculateStopAccel(
                                               j, &d[0], gScrew.max);
                                           // With an upper bound of 0 the row can push the nut
                                           // back along the pin but not drive it further on.
                                           d[0].m_maxFriction = 0;
                                           // Bit 0 turns on the first row, the sliding one. The
                                           // turning row stays off, so the spin is not braked at
                                           // the stop.
                                           return 1u;
                                       });
        const float spin[3] = {3, 0, 0};
        NewtonBodySetOmega(nut, spin);
        Step(120);
        EXPECT_NEAR(NewtonCorkscrewGetJointPosit(screw), gScrew.max, 0.02f);
        EXPECT_GT(gScrew.hits, 0);
        float omega[3];
        NewtonBodyGetOmega(nut, omega);
        EXPECT_NEAR(omega[0], 3, 0.05f) << "turning freely about the pin";
        // Two seconds at 3 rad/s, wrapped into one turn.
        EXPECT_NEAR(NewtonCorkscrewGetJointAngle(screw), std::remainder(6.0f, 6.2831853f), 0.1f);
        EXPECT_NEAR(State(nut).pose.y(), 0, 1e-3f);
        EXPECT_NEAR(State(nut).pose.z(), 0, 1e-3f);
        // The spin stays about the pin: the x axis does not move.
        EXPECT_NEAR(State(nut).pose.m[0], 1, 1e-3f);
    }

} // namespace
