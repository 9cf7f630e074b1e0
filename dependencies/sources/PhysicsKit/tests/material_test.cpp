// Material pairs and contact joints: the overlap veto, one callback per pair, friction, bounce.
#include "KitFixture.h"

using namespace kittest;

namespace
{

    // Shared tally between the tests and the plain callback functions, which get no user pointer
    // from the material calls used here. The counts are of callback calls, not of contact points.
    struct Counts
    {
        int overlaps = 0;
        int contacts = 0;
        int emptyJoints = 0;
        // Filled by StepCounting alone; a plain Step leaves it as it was.
        int maxPerStep = 0;
        int thisStep = 0;
        // The answer CountOverlap hands back: 0 refuses the pair, 1 lets it collide. It can be
        // switched between runs without registering the callback again.
        int veto = 1;
    };
    Counts gCounts;

    int CountOverlap(const NewtonMaterial*, const NewtonBody*, const NewtonBody*, int)
    {
        ++gCounts.overlaps;
        return gCounts.veto;
    }

    // Runs once per contact joint, however many contacts that joint holds, so two joints for one
    // pair in a step would raise thisStep to 2. A joint that arrives with no first contact is
    // tallied separately.
    void CountContacts(const NewtonJoint* joint, dFloat, int)
    {
        ++gCounts.contacts;
        ++gCounts.thisStep;
        if (!NewtonContactJointGetFirstContact(joint))
            ++gCounts.emptyJoints;
    }

    class MaterialTest : public KitTest
    {
    protected:
        // A fresh Counts also puts veto back to 1, so a test that set it to 0 does not change the
        // next one.
        void SetUp() override { gCounts = Counts(); }
        // Steps one at a time, because the peak per step can be read only if thisStep is cleared
        // before a step and compared right after it.
        void StepCounting(int n)
        {
            for (int i = 0; i < n; ++i)
            {
                gCounts.thisStep = 0;
                Step(1);
                gCounts.maxPerStep = std::max(gCounts.maxPerStep, gCounts.thisStep);
            }
        }
    };

    TEST_F(MaterialTest, VetoLetsBoxesPassThroughWithoutContacts)
    {
        Floor();
        NewtonBody* box = Box(1, 1, 1, Mat::At(0, 2, 0), 1);
        int ghost = NewtonMaterialCreateGroupID(world);
        NewtonBodySetMaterialGroupID(box, ghost);
        gCounts.veto = 0;
        NewtonMaterialSetCollisionCallback(world, ghost, 0, nullptr, CountOverlap, CountContacts);
        StepCounting(60);
        // One second of free fall takes the centre from 2 to about 2 - 4.9 = -2.9. A box held by
        // the floor would read 0.5.
        EXPECT_LT(State(box).pose.y(), -2.0f) << "fell through the floor";
        EXPECT_GT(gCounts.overlaps, 5) << "asked every step while the boxes overlap";
        EXPECT_EQ(gCounts.contacts, 0);
        // The same pair allowed: it lands and reports contacts, never an empty joint.
        NewtonBodySetMatrix(box, Mat::At(0, 2, 0).m);
        // Clears the speed gathered during the first fall, about 9.8 m/s, so the second run is a
        // plain drop from rest.
        const float still[3] = {0, 0, 0};
        NewtonBodySetVelocity(box, still);
        gCounts.veto = 1;
        // The box falls 1.5 m in about 0.55 s, some 33 of the 90 steps. The remaining steps are in
        // contact, well above the 10 callbacks asked for below.
        StepCounting(90);
        EXPECT_NEAR(State(box).pose.y(), 0.5f, 0.01f);
        EXPECT_GT(gCounts.contacts, 10);
        EXPECT_EQ(gCounts.emptyJoints, 0);
    }

    TEST_F(MaterialTest, PairsKeepTheirSettingsWhileGroupsAreAdded)
    {
        // A level's surfaces come one group at a time: what an early pair was given must
        // survive the table growing past it, and the later groups start from the defaults.
        Floor();
        const int ghost = NewtonMaterialCreateGroupID(world);
        gCounts.veto = 0;
        // Registered before the other groups exist, so the pair's entry has to live through 40
        // additions.
        NewtonMaterialSetCollisionCallback(world, ghost, 0, nullptr, CountOverlap, CountContacts);
        int last = ghost;
        for (int i = 0; i < 40; ++i)
            last = NewtonMaterialCreateGroupID(world);
        EXPECT_EQ(last, ghost + 40) << "groups are numbered in order";
        NewtonBody* falling = Box(1, 1, 1, Mat::At(-3, 2, 0), 1);
        NewtonBody* landing = Box(1, 1, 1, Mat::At(3, 2, 0), 1);
        NewtonBodySetMaterialGroupID(falling, ghost);
        // The last group is given no callbacks and no settings, so this box shows what a new pair
        // starts with.
        NewtonBodySetMaterialGroupID(landing, last);
        StepCounting(90);
        EXPECT_LT(State(falling).pose.y(), -2.0f) << "the early pair's veto was lost";
        EXPECT_NEAR(State(landing).pose.y(), 0.5f, 0.01f) << "a new pair did not collide";
        // The landing box does touch the floor, so a new pair that picked up the early pair's
        // callbacks would raise this count.
        EXPECT_EQ(gCounts.contacts, 0) << "only the vetoed pair has callbacks";
    }

    TEST_F(MaterialTest, CallbacksMayTakeTheWorldSectionForBothBodies)
    {
        // As the engine does: body 0's world, then body 1's (the same world twice).
        static int locked;
        locked = 0;
        Floor();
        // The gap of 0.1 m takes about 0.14 s to fall, 8 to 9 steps, so the 10 steps below just
        // reach contact.
        Box(1, 1, 1, Mat::At(0, 0.6f, 0), 1);
        NewtonMaterialSetCollisionCallback(
            world, 0, 0, nullptr,
            [](const NewtonMaterial*, const NewtonBody* a, const NewtonBody* b, int)
            {
                NewtonWorldCriticalSectionLock(NewtonBodyGetWorld(a));
                // The second lock is taken by the same thread while it holds the first. A section
                // that one thread cannot enter twice would hang here instead of failing an
                // expectation.
                NewtonWorldCriticalSectionLock(NewtonBodyGetWorld(b));
                NewtonWorldCriticalSectionUnlock(NewtonBodyGetWorld(b));
                NewtonWorldCriticalSectionUnlock(NewtonBodyGetWorld(a));
                return 1;
            },
            [](const NewtonJoint* joint, dFloat, int)
            {
                NewtonWorld* w = NewtonBodyGetWorld(NewtonJointGetBody0(joint));
                NewtonWorldCriticalSectionLock(w);
                NewtonWorldCriticalSectionLock(NewtonBodyGetWorld(NewtonJointGetBody1(joint)));
                // Proves that the contact callback ran and got through both locks; without it the
                // test would pass with no contact at all.
                ++locked;
                NewtonWorldCriticalSectionUnlock(NewtonBodyGetWorld(NewtonJointGetBody1(joint)));
                NewtonWorldCriticalSectionUnlock(w);
            });
        Step(10);
        EXPECT_GT(locked, 0);
    }

    TEST_F(MaterialTest, BoxOnTwoChildCompoundGetsOneCallbackPerStep)
    {
        // The children are 4 m wide, so they cover x from -4 to 0 and from 0 to 4 with their tops
        // at y = 0. The seam is at x = 0, right under the box.
        Mat left = Mat::At(-2, -0.5f, 0), right = Mat::At(2, -0.5f, 0);
        NewtonCollision* parts[2] = {NewtonCreateBox(world, 4, 1, 4, 0, left.m),
                                     NewtonCreateBox(world, 4, 1, 4, 0, right.m)};
        NewtonCollision* floor = NewtonCreateCompoundCollision(world, 2, parts, 0);
        // The caller's references to the parts go as soon as the compound is built; the floor must
        // work without them for the rest of the test.
        NewtonReleaseCollision(world, parts[0]);
        NewtonReleaseCollision(world, parts[1]);
        Body(floor, Mat(), 0);
        // Straddling the seam, the box touches both children.
        NewtonBody* box = Box(1, 1, 1, Mat::At(0, 0.6f, 0), 1);
        NewtonMaterialSetCollisionCallback(world, 0, 0, nullptr, nullptr, CountContacts);
        StepCounting(60);
        EXPECT_NEAR(State(box).pose.y(), 0.5f, 0.01f);
        EXPECT_GT(gCounts.contacts, 30);
        // One joint per pair of bodies, not per child: a callback for both children would make
        // this 2.
        EXPECT_EQ(gCounts.maxPerStep, 1);
    }

    TEST_F(MaterialTest, NoFrictionSlidesDownTheRampAndFullFrictionHolds)
    {
        // A box on a 30 degree ramp rising towards +x, for one second.
        const float a = 30.0f * 3.14159265f / 180.0f;
        // The ramp's surface normal, the y axis turned by 30 degrees: (-0.5, 0.866).
        const float nx = -std::sin(a), ny = std::cos(a);
        struct Case
        {
            float friction;
            // Without friction the box gains 9.81 * sin 30 = 4.9 m/s each second, so it covers
            // 2.45 m along the slope, 2.1 m of it in x: above 1.5. Friction of 1 exceeds tan 30 =
            // 0.58, so the box must hold within 2 cm.
            float minSlide, maxSlide;
        } cases[] = {{0.0f, 1.5f, 100.0f}, {1.0f, -0.02f, 0.02f}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.friction);
            // Each case gets a new world, so group numbers and pair settings of the last case are
            // gone. The fixture's world member is replaced, as Box and Step work on it.
            NewtonDestroy(world);
            world = NewtonCreate(nullptr, nullptr);
            int ramp = NewtonMaterialCreateGroupID(world);
            NewtonBody* floor = Box(20, 1, 4, Mat::RotZ(a), 0);
            NewtonBodySetMaterialGroupID(floor, ramp);
            NewtonMaterialSetDefaultFriction(world, ramp, 0, c.friction, c.friction);
            // Half the ramp's thickness plus half the box is 1 m along the normal; the extra 0.001
            // starts the box just clear of the surface.
            NewtonBody* b = Box(1, 1, 1, Mat::RotZ(a, nx * 1.001f, ny * 1.001f, 0), 1);
            Step(60);
            // Positive when the box moved towards -x, which is downhill.
            float slide = nx * 1.001f - State(b).pose.x();
            EXPECT_GE(slide, c.minSlide);
            EXPECT_LE(slide, c.maxSlide);
        }
    }

    TEST_F(MaterialTest, ElasticityChangesTheBounce)
    {
        // Peak height after the first bounce of a sphere dropped from 2 m.
        float peaks[2];
        const float elasticity[2] = {0.0f, 0.8f};
        for (int k = 0; k < 2; ++k)
        {
            NewtonDestroy(world);
            world = NewtonCreate(nullptr, nullptr);
            Floor();
            NewtonBody* ball = Body(NewtonCreateSphere(world, 0.25f, 0.25f, 0.25f, 0, nullptr),
                                    Mat::At(0, 2.25f, 0), 1);
            // Set again per round because the setting belongs to the world just made.
            NewtonMaterialSetDefaultElasticity(world, 0, 0, elasticity[k]);
            bool landed = false;
            float peak = 0;
            for (int i = 0; i < 240; ++i)
            {
                Step(1);
                float y = State(ball).pose.y();
                // The centre rests at 0.25, so below 0.3 means the ball is within 5 cm of the
                // floor. Heights before that are ignored, or the drop height of 2.25 would be the
                // peak.
                if (y < 0.3f)
                    landed = true;
                if (landed)
                    peak = std::max(peak, y);
            }
            peaks[k] = peak;
        }
        EXPECT_LT(peaks[0], 0.3f);
        // e = 0.8 returns about e^2 of the drop height.
        EXPECT_GT(peaks[1], 0.25f + 0.5f * 0.64f * 2.0f);
    }

    // Lets the captureless contact callback tell which of the joint's two bodies is the box.
    NewtonBody* gBox;

    TEST_F(MaterialTest, ContactReportsSpeedsPositionsNormalsAndForces)
    {
        static float tangent, normalY, positionY, forceY;
        static int count;
        tangent = normalY = positionY = forceY = 0;
        count = 0;
        Floor();
        gBox = Box(1, 1, 1, Mat::At(0, 0.5f, 0), 1);
        // Without friction the box keeps its 2 m/s through the step that is measured.
        NewtonMaterialSetDefaultFriction(world, 0, 0, 0, 0);
        NewtonMaterialSetCollisionCallback(
            world, 0, 0, nullptr, nullptr,
            [](const NewtonJoint* joint, dFloat, int)
            {
                // Normals point towards body 0 and forces act on it: turn both to the box's view.
                float sign = NewtonJointGetBody0(joint) == gBox ? 1.0f : -1.0f;
                // Cleared on entry, so the values read after the last step belong to that step and
                // not to the whole run.
                count = 0;
                forceY = 0;
                for (void* c = NewtonContactJointGetFirstContact(joint); c;
                     c = NewtonContactJointGetNextContact(joint, c))
                {
                    NewtonMaterial* m = NewtonContactGetMaterial(c);
                    float p[3], n[3], f[3];
                    NewtonMaterialGetContactPositionAndNormal(m, p, n);
                    NewtonMaterialGetContactForce(m, f);
                    normalY = sign * n[1];
                    positionY = p[1];
                    // Summed, since the contacts share the weight between them. The normal,
                    // position and tangent speed keep the last contact's value.
                    forceY += sign * f[1];
                    float t0 = NewtonMaterialGetContactTangentSpeed(m, 0);
                    float t1 = NewtonMaterialGetContactTangentSpeed(m, 1);
                    // The length of the two tangent speeds together, which does not depend on how
                    // the tangent directions lie in the plane.
                    tangent = std::sqrt(t0 * t0 + t1 * t1);
                    ++count;
                }
            });
        // Half a second to settle before the push, so the force read afterwards is the resting
        // load and not a landing.
        Step(30);
        const float v[3] = {2, 0, 0};
        NewtonBodySetVelocity(gBox, v);
        Step(1);
        EXPECT_GT(count, 0);
        EXPECT_NEAR(normalY, 1.0f, 1e-3f) << "the normal points from the floor to the box";
        EXPECT_NEAR(positionY, 0.0f, 0.02f);
        EXPECT_NEAR(tangent, 2.0f, 0.05f);
        EXPECT_NEAR(forceY, 9.81f, 1.0f) << "the floor holds the box's weight";
    }

} // namespace
