// Ray casts, box queries, shape-against-shape contacts and polygon walks.
#include "KitFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace kittest;

namespace
{

    struct RayHit
    {
        const NewtonBody* body;
        // The fraction of the ray's length at which the body was hit, from 0 at the start to 1 at
        // the end.
        float t;
        float normal[3];
    };

    // Goes through the cast as the user pointer of both callbacks: skip and stopAfter steer them,
    // the two vectors record the calls in the order they came.
    struct RayLog
    {
        std::vector<RayHit> hits;
        std::vector<const NewtonBody*> prefiltered;
        const NewtonBody* skip = nullptr;
        int stopAfter = -1;
    };

    // The return value is how much of the ray is still of interest. 1 keeps the whole ray, so
    // farther bodies are reported as well; 0 leaves nothing and ends the cast.
    dFloat LogHit(const NewtonBody* body, const dFloat* normal, int, void* user, dFloat t)
    {
        auto* log = static_cast<RayLog*>(user);
        // The normal's three values are copied, so the log does not hold on to a pointer from the
        // cast.
        log->hits.push_back({body, t, {normal[0], normal[1], normal[2]}});
        // A negative stopAfter turns the limit off. With 1, the first hit already returns 0.
        if (log->stopAfter >= 0 && static_cast<int>(log->hits.size()) >= log->stopAfter)
            return 0;
        return 1;
    }

    unsigned Prefilter(const NewtonBody* body, const NewtonCollision*, void* user)
    {
        auto* log = static_cast<RayLog*>(user);
        // Logged before the decision, so a skipped body still counts as having been asked about.
        log->prefiltered.push_back(body);
        return body == log->skip ? 0 : 1;
    }

    class QueryTest : public KitTest
    {
    protected:
        // Runs one cast and returns its log by value. The callbacks fill the local log before
        // NewtonWorldRayCast returns, so its address is not needed afterwards.
        RayLog Cast(const float from[3], const float to[3], bool prefilter,
                    const NewtonBody* skip = nullptr, int stopAfter = -1)
        {
            RayLog log;
            log.skip = skip;
            log.stopAfter = stopAfter;
            NewtonWorldRayCast(world, from, to, LogHit, &log, prefilter ? Prefilter : nullptr);
            return log;
        }
    };

    TEST_F(QueryTest, RayAlongThreeBoxesReportsEachOnceWithDistanceAndNormal)
    {
        NewtonBody* boxes[3];
        // Centres at x = 2, 5 and 8. The middle box has mass and the outer two are static, so the
        // cast has to find both kinds. No step is taken, so nothing falls.
        for (int i = 0; i < 3; ++i)
            boxes[i] = Box(1, 1, 1, Mat::At(2.0f + 3 * i, 0, 0), i == 1 ? 1 : 0);
        const float from[3] = {0, 0, 0}, to[3] = {10, 0, 0};
        RayLog all = Cast(from, to, true);
        // An assertion that stops the test, because the loop below indexes three hits.
        ASSERT_EQ(all.hits.size(), 3u);
        EXPECT_EQ(all.prefiltered.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(all.hits[i].body, boxes[i]);
            // The near face of box i is at x = 1.5 + 3i: t times the ray's length of 10.
            EXPECT_NEAR(all.hits[i].t * 10, 1.5f + 3 * i, 1e-3f);
            EXPECT_NEAR(all.hits[i].normal[0], -1, 1e-4f);
            EXPECT_NEAR(all.hits[i].normal[1], 0, 1e-4f);
        }
        // The prefilter drops the middle box before any hit; the filter's 0 ends the cast.
        RayLog skipped = Cast(from, to, true, boxes[1]);
        ASSERT_EQ(skipped.hits.size(), 2u);
        EXPECT_EQ(skipped.hits[1].body, boxes[2]);
        // This cast passes no prefilter, which also covers the null callback: all bodies are then
        // candidates and the prefilter log stays empty.
        RayLog stopped = Cast(from, to, false, nullptr, 1);
        EXPECT_EQ(stopped.hits.size(), 1u);
        EXPECT_TRUE(stopped.prefiltered.empty());
        // A ray that ends before the last box, one with no length and one that is NaN.
        const float shortEnd[3] = {6, 0, 0}, nan[3] = {std::nanf(""), 0, 0};
        EXPECT_EQ(Cast(from, shortEnd, false).hits.size(), 2u);
        EXPECT_TRUE(Cast(from, from, false).hits.empty());
        // The NaN ray must both find nothing and say so on stderr, so the capture starts before
        // the cast.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Cast(from, nan, false).hits.empty());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not finite"), std::string::npos);
    }

    // More bodies along a ray than a cast keeps without the heap, made out of order: each is
    // prefiltered and reported once, nearest first.
    TEST_F(QueryTest, RayThroughARowOfFortyBoxesReportsThemNearestFirst)
    {
        const int count = 40;
        std::vector<NewtonBody*> boxes(count);
        for (int k = 0; k < count; ++k)
        {
            // 17 and 40 share no factor, so k * 17 modulo 40 goes 0, 17, 34, 11 and so on through
            // all 40 places without repeating.
            const int i = (k * 17) % count; // every place once, scattered
            // Stored by place along the ray, not by order of creation, so the index into boxes is
            // the expected order of hits.
            boxes[i] = Box(1, 1, 1, Mat::At(2.0f + 2 * i, 0, 0), 0);
        }
        const float from[3] = {0, 0, 0}, to[3] = {100, 0, 0};
        RayLog log = Cast(from, to, true);
        EXPECT_EQ(log.prefiltered.size(), static_cast<size_t>(count));
        ASSERT_EQ(log.hits.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(log.hits[i].body, boxes[i]);
            // Near faces are 2 m apart from x = 1.5 to 79.5 on a ray 100 m long. A tolerance of 1
            // mm here allows t to be off by 0.00001.
            EXPECT_NEAR(log.hits[i].t * 100, 1.5f + 2 * i, 1e-3f);
        }
    }

    TEST_F(QueryTest, TwoTriangleTreeGivesOneHitPerRay)
    {
        NewtonBody* tree = Body(QuadTree(2, 0), Mat(), 0);
        // Straight down onto each triangle, and exactly on the shared diagonal.
        const float starts[3][3] = {{1, 5, -0.5f}, {-1, 5, 0.5f}, {0.5f, 5, 0.5f}};
        for (const auto& s : starts)
        {
            const float end[3] = {s[0], -5, s[2]};
            RayLog log = Cast(s, end, true);
            // The ray on the diagonal meets both triangles at the same distance; the body must
            // still be reported once.
            ASSERT_EQ(log.hits.size(), 1u);
            EXPECT_EQ(log.hits[0].body, tree);
            EXPECT_NEAR(log.hits[0].t, 0.5f, 1e-4f);
            // The sign of the normal is left open; only its being vertical is checked.
            EXPECT_NEAR(std::fabs(log.hits[0].normal[1]), 1.0f, 1e-4f);
        }
    }

    TEST_F(QueryTest, RoundShapesLieAlongXAndScenesAreHitThroughTheirParts)
    {
        // Vertical rays at (x, z): a 4 m long shape along x is hit at x = 1.5, not at z = 1.5.
        struct Case
        {
            const char* name;
            NewtonCollision* shape;
            float x, z;
            bool hit;
            // Height of the surface the ray should meet, read only when hit is true.
            float top;
        };
        // A scene of a box at x = -3 and a small quad tree at y = 0.25.
        auto scene = [this]()
        {
            Mat left = Mat::At(-3, 0, 0);
            NewtonCollision* c = NewtonCreateSceneCollision(world, 0);
            NewtonCollision* box = NewtonCreateBox(world, 1, 1, 1, 0, left.m);
            NewtonCollision* tree = QuadTree(1, 0.25f);
            NewtonSceneCollisionCreateProxy(c, box);
            NewtonSceneCollisionCreateProxy(c, tree);
            NewtonSceneCollisionOptimize(c);
            // The scene has its proxies by now, so the caller's references to the two parts can
            // go.
            NewtonReleaseCollision(world, box);
            NewtonReleaseCollision(world, tree);
            return c;
        };
        // Each call to scene() builds a new scene, so no two cases share a shape. The capsule's
        // length of 4 includes its caps: their centres lie at x = 1.5 and -1.5 and the ends at 2
        // and -2. A ray at 2.1 must miss, and would hit if the caps were added on top of the
        // length.
        Case cases[] = {
            {"cylinder along its length", NewtonCreateCylinder(world, 0.5f, 4, 0, nullptr), 1.5f, 0,
             true, 0.5f},
            {"cylinder across it", NewtonCreateCylinder(world, 0.5f, 4, 0, nullptr), 0, 1.5f, false,
             0},
            {"capsule cap", NewtonCreateCapsule(world, 0.5f, 4, 0, nullptr), 1.5f, 0, true, 0.5f},
            {"capsule past its cap", NewtonCreateCapsule(world, 0.5f, 4, 0, nullptr), 2.1f, 0,
             false, 0},
            {"sphere", NewtonCreateSphere(world, 0.5f, 0.5f, 0.5f, 0, nullptr), 0, 0, true, 0.5f},
            {"scene, its box", scene(), -3, 0, true, 0.5f},
            {"scene, its tree", scene(), 0.5f, 0.5f, true, 0.25f},
            {"scene, between", scene(), -1.8f, 0, false, 0},
        };
        for (Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            NewtonBody* b = Body(c.shape, Mat(), 0);
            const float from[3] = {c.x, 5, c.z}, to[3] = {c.x, -5, c.z};
            RayLog log = Cast(from, to, false);
            ASSERT_EQ(log.hits.size(), c.hit ? 1u : 0u);
            if (c.hit)
            {
                // The ray runs 10 m down from y = 5, so the hit height is 5 - 10t; a top of 0.5
                // means t = 0.45.
                EXPECT_NEAR(5 - 10 * log.hits[0].t, c.top, 2e-3f);
            }
            // The shapes are all placed about the origin, so the last body has to go before the
            // next ray.
            NewtonDestroyBody(world, b);
        }
    }

    TEST_F(QueryTest, BodiesInABox)
    {
        // The query covers x from -1 to 6. This static box lies at -0.5 to 0.5 and the next one,
        // which has mass, at 4.5 to 5.5; the box at 20 is far outside.
        NewtonBody* a = Box(1, 1, 1, Mat::At(0, 0, 0), 0);
        NewtonBody* b = Box(1, 1, 1, Mat::At(5, 0, 0), 1);
        Box(1, 1, 1, Mat::At(20, 0, 0), 0);
        Box(1, 1, 1, Mat::At(6.52f, 0, 0), 0); // 0.02 beyond the box: only padding would find it
        std::vector<const NewtonBody*> found;
        const float lo[3] = {6, 1, 1}, hi[3] = {-1, -1, -1}; // corners in either order
        NewtonWorldForEachBodyInAABBDo(
            world, lo, hi,
            [](const NewtonBody* body, void* user)
            { static_cast<std::vector<const NewtonBody*>*>(user)->push_back(body); },
            &found);
        // Sorted because the order of visits is not part of what is tested. Comparing whole
        // vectors also catches a body reported twice.
        std::sort(found.begin(), found.end());
        std::vector<const NewtonBody*> expected = {a, b};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }

    // Room for 32 contacts. The first count entries are filled by a query; the rest stay
    // uninitialized and must not be read.
    struct Contacts
    {
        int count;
        float position[32][3], normal[32][3], depth[32];
    };

    // Wraps the flat-array call: three floats per contact for positions and normals, one for
    // depth. The limit max must not exceed 32, the size of the arrays it writes to.
    Contacts Collide(NewtonWorld* world, NewtonCollision* a, const Mat& ma, NewtonCollision* b,
                     const Mat& mb, int max = 32)
    {
        Contacts c;
        c.count = NewtonCollisionCollide(world, max, a, ma.m, b, mb.m, &c.position[0][0],
                                         &c.normal[0][0], c.depth, 0);
        return c;
    }

    TEST_F(QueryTest, BoxAgainstBoxDepthAndNormal)
    {
        NewtonCollision* box = NewtonCreateBox(world, 1, 1, 1, 0, nullptr);
        // A resting 0.1 into the box below; the same pair turned around; apart.
        Contacts down = Collide(world, box, Mat::At(0, 0.9f, 0), box, Mat::At(0, 0, 0));
        // A face lying on a face needs at least four points to be held level, so fewer would fail
        // even with the right depth.
        ASSERT_GE(down.count, 4);
        for (int i = 0; i < down.count; ++i)
        {
            EXPECT_NEAR(down.depth[i], 0.1f, 2e-3f);
            EXPECT_NEAR(down.normal[i][1], 1.0f, 1e-3f) << "from B towards A";
            // The upper box's bottom is at 0.4 and the lower one's top at 0.5. The middle is 0.45,
            // and 0.06 either way accepts a point on either face.
            EXPECT_NEAR(down.position[i][1], 0.45f, 0.06f);
        }
        Contacts up = Collide(world, box, Mat::At(0, 0, 0), box, Mat::At(0, 0.9f, 0));
        ASSERT_GE(up.count, 1);
        EXPECT_NEAR(up.normal[0][1], -1.0f, 1e-3f);
        EXPECT_EQ(Collide(world, box, Mat::At(0, 1.2f, 0), box, Mat()).count, 0);
        // The same pair gave at least four contacts above, so a limit of 2 must cut the result to
        // exactly two.
        EXPECT_EQ(Collide(world, box, Mat::At(0, 0.9f, 0), box, Mat(), 2).count, 2);
        NewtonReleaseCollision(world, box);
    }

    // What the force callback's queries found; one world at a time.
    struct Probe
    {
        // Handles belonging to SettleCylinder's world. They are lent for the run and are stale
        // once that function returns; the two counts stay valid.
        NewtonWorld* world = nullptr;
        NewtonCollision* cylinder = nullptr;
        NewtonCollision* box = nullptr;
        int queries = 0;
        // The largest number of contacts that a single query returned.
        int most = 0;
    };
    // Set only while a probed run is stepping. GravityAndQuery uses it without a null check, so it
    // must be set before the first update.
    Probe* gProbe = nullptr;

    // Gravity, then a query of the cylinder lying on the floor box, from inside the step.
    void GravityAndQuery(const NewtonBody* body, dFloat step, int thread)
    {
        GravityForce(body, step, thread);
        // Fixed poses, not the falling body's: radius 0.3 at height 0.25 puts the cylinder 0.05
        // into the floor's top at y = 0. The query therefore has the same answer to find at each
        // call, whatever the real body is doing.
        Mat lying = Mat::At(0, 0.25f, 0);
        Mat floor = Mat::At(0, -0.5f, 0);
        // The limit of 16 passed below matches these arrays.
        float pos[16][3], nrm[16][3], depth[16];
        const int n =
            NewtonCollisionCollide(gProbe->world, 16, gProbe->cylinder, lying.m, gProbe->box,
                                   floor.m, &pos[0][0], &nrm[0][0], depth, 0);
        gProbe->most = std::max(gProbe->most, n);
        ++gProbe->queries;
    }

    // A cylinder dropped on a box floor, settled for four seconds; its last pose.
    Mat SettleCylinder(Probe* probe)
    {
        // A world of its own, so that two runs start from equal conditions and differ only in what
        // the caller passes.
        NewtonWorld* w = NewtonCreate(nullptr, nullptr);
        NewtonCollision* floor = NewtonCreateBox(w, 20, 1, 20, 0, nullptr);
        NewtonBody* ground = NewtonCreateBody(w, floor);
        Mat floorPose = Mat::At(0, -0.5f, 0);
        NewtonBodySetMatrix(ground, floorPose.m);
        NewtonCollision* shape = NewtonCreateCylinder(w, 0.3f, 1.2f, 0, nullptr);
        NewtonBody* body = NewtonCreateBody(w, shape);
        // KeepTransform reaches this through the body's user data. It lives on the stack, so the
        // world has to be destroyed before the function returns, as it is below.
        BodyState state;
        NewtonBodySetUserData(body, &state);
        // The small tilt of 0.02 rad makes one end land first and the cylinder rock. The final
        // pose then depends on many contact steps, and a disturbance in one of them would show.
        Mat start = Mat::RotZ(0.02f, 0, 0.6f, 0);
        NewtonBodySetMatrix(body, start.m);
        float inertia[3], origin[3];
        // Yields the inertia for a mass of 1, which is the mass set on the next line, so the
        // values need no scaling.
        NewtonConvexCollisionCalculateInertialMatrix(shape, inertia, origin);
        NewtonBodySetMassMatrix(body, 1, inertia[0], inertia[1], inertia[2]);
        // The one difference inside the simulation between a run with a probe and a run without.
        NewtonBodySetForceAndTorqueCallback(body, probe ? GravityAndQuery : GravityForce);
        NewtonBodySetTransformCallback(body, KeepTransform);
        if (probe)
        {
            probe->world = w;
            probe->cylinder = shape;
            probe->box = floor;
            gProbe = probe;
        }
        for (int i = 0; i < 240; ++i)
            NewtonUpdate(w, kStep);
        // Cleared before the shapes and the world go, so the pointer does not outlive the handles
        // it leads to.
        gProbe = nullptr;
        NewtonReleaseCollision(w, floor);
        NewtonReleaseCollision(w, shape);
        NewtonDestroy(w);
        return state.pose;
    }

    // Queries share the step's collision pools but not its manifolds: a cylinder settling on
    // a box floor ends where it ends without them while queries run from inside every step,
    // and those queries of a cylinder lying on a box find several points along it.
    TEST_F(QueryTest, QueriesInsideStepsLeaveTheStepAloneAndFindSeveralPoints)
    {
        const Mat alone = SettleCylinder(nullptr);
        Probe probe;
        const Mat queried = SettleCylinder(&probe);
        // Guards against an empty pass: if no query had run, equal poses would prove nothing.
        EXPECT_GT(probe.queries, 0);
        EXPECT_GE(probe.most, 2);
        EXPECT_NEAR(alone.y(), 0.3f, 0.02f);
        // Compared for exact equality, not nearness: even a last-digit change in the step's result
        // means that the queries leaked into it.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(queried.m[i], alone.m[i]) << i;
    }

    // A world takes the collision pools and query dispatcher the last destroyed world left
    // (a live world keeps its own): worlds made one after another, or beside a live one,
    // settle and query exactly as a world with fresh ones.
    TEST_F(QueryTest, WorldsAfterADestroyedWorldSettleAndQueryAsAFreshOne)
    {
        Probe first;
        // The reference also runs with queries, so that poses and query results can both be
        // compared later.
        const Mat reference = SettleCylinder(&first);
        NewtonWorld* beside = nullptr;
        for (const char* what : {"after a destroyed world", "again", "beside a live world"})
        {
            SCOPED_TRACE(what);
            // Made before the third run, after two worlds have been destroyed. It can take what
            // they left, and the settling world must then manage beside it.
            if (std::string(what) == "beside a live world")
                beside = NewtonCreate(nullptr, nullptr);
            Probe probe;
            const Mat settled = SettleCylinder(&probe);
            // Equal counts show that the callback ran as often as in the reference, and that the
            // best query found as many points.
            EXPECT_EQ(probe.queries, first.queries);
            EXPECT_EQ(probe.most, first.most);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(settled.m[i], reference.m[i]) << i;
        }
        NewtonDestroy(beside);
    }

    TEST_F(QueryTest, CylinderOnTreeGivesSeveralPointsAcrossTheSeam)
    {
        NewtonCollision* tree = QuadTree(2, 0);
        NewtonCollision* cylinder = NewtonCreateCylinder(world, 0.5f, 2, 0, nullptr);
        // Lying along x, 0.05 into the floor: first on one triangle, then across the diagonal.
        struct Case
        {
            const char* name;
            // The cylinder reaches 1 m either way in x. At z = -1.2 it spans x from -0.4 to 1.6,
            // all on one side of the diagonal x = z; at z = 0 it spans -1 to 1 and crosses it at
            // the centre.
            Mat pose;
        } cases[] = {{"on one triangle", Mat::At(0.6f, 0.45f, -1.2f)},
                     {"across the diagonal seam", Mat::At(0, 0.45f, 0)}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Contacts r = Collide(world, cylinder, c.pose, tree, Mat());
            // Two points are the least that keep a lying cylinder from tipping about a single one.
            ASSERT_GE(r.count, 2);
            for (int i = 0; i < r.count; ++i)
            {
                EXPECT_NEAR(r.depth[i], 0.05f, 0.01f) << i;
                EXPECT_NEAR(r.normal[i][1], 1.0f, 1e-2f) << i;
                // The cylinder's lowest line is at -0.05 and the floor at 0. The middle is -0.025,
                // and the tolerance takes in both surfaces.
                EXPECT_NEAR(r.position[i][1], -0.025f, 0.03f) << i;
            }
        }
        // The tree first: normals turn around.
        Contacts r = Collide(world, tree, Mat(), cylinder, Mat::At(0, 0.45f, 0));
        ASSERT_GE(r.count, 1);
        EXPECT_NEAR(r.normal[0][1], -1.0f, 1e-2f);
        NewtonReleaseCollision(world, tree);
        NewtonReleaseCollision(world, cylinder);
    }

    TEST_F(QueryTest, PolygonWalkOfAMovedBoxAndATree)
    {
        // Collects one whole walk. The extremes start far outside in the wrong direction, so the
        // first corner visited replaces both.
        struct Walk
        {
            int polygons = 0;
            int corners = 0;
            float minX = 1e9f, maxX = -1e9f;
            std::vector<int> ids;
        };
        // Captures nothing, so it converts to a plain callback and gets its Walk through the user
        // pointer. Corners come as packed triples, which makes v[3 * i] the x of corner i.
        auto visit = [](void* user, int count, const dFloat* v, int id)
        {
            auto* w = static_cast<Walk*>(user);
            ++w->polygons;
            w->corners += count;
            w->ids.push_back(id);
            for (int i = 0; i < count; ++i)
            {
                w->minX = std::min(w->minX, v[3 * i]);
                w->maxX = std::max(w->maxX, v[3 * i]);
            }
        };
        NewtonCollision* box = NewtonCreateBox(world, 2, 1, 1, 0, nullptr);
        Walk boxWalk;
        NewtonCollisionForEachPolygonDo(box, Mat::At(10, 0, 0).m, visit, &boxWalk);
        EXPECT_EQ(boxWalk.polygons, 6);
        // 6 faces of 4 corners: the faces come as quads. Split into triangles they would give 12
        // polygons and 36 corners.
        EXPECT_EQ(boxWalk.corners, 24);
        // Half the length of 2 either side of x = 10, which shows that the matrix passed to the
        // walk is applied to the corners.
        EXPECT_FLOAT_EQ(boxWalk.minX, 9);
        EXPECT_FLOAT_EQ(boxWalk.maxX, 11);
        NewtonCollision* tree = QuadTree(1, 0);
        Walk treeWalk;
        NewtonCollisionForEachPolygonDo(tree, Mat().m, visit, &treeWalk);
        EXPECT_EQ(treeWalk.polygons, 2);
        // Checks the face ids and also the order in which they are visited.
        EXPECT_EQ(treeWalk.ids, (std::vector<int>{1, 2}));
        NewtonReleaseCollision(world, box);
        NewtonReleaseCollision(world, tree);
    }

    TEST_F(QueryTest, InertiaPerUnitMass)
    {
        struct Case
        {
            const char* name;
            NewtonCollision* shape;
            // Expected moments about the shape's own centre of mass, for a mass of 1, and where
            // that centre lies.
            float inertia[3], origin[3];
        };
        Mat offset = Mat::At(0, 2, 0);
        // A box gives (b * b + c * c) / 12 per axis, so 1 x 2 x 3 has (4 + 9) / 12 about x. The
        // cylinder has r * r / 2 about its length and r * r / 4 + h * h / 12 across it. The offset
        // box keeps its plain 1/6: measured about the world origin, its x value would grow by 2 *
        // 2 = 4.
        Case cases[] = {
            {"box",
             NewtonCreateBox(world, 1, 2, 3, 0, nullptr),
             {13 / 12.f, 10 / 12.f, 5 / 12.f},
             {0, 0, 0}},
            {"sphere",
             NewtonCreateSphere(world, 1, 1, 1, 0, nullptr),
             {0.4f, 0.4f, 0.4f},
             {0, 0, 0}},
            {"cylinder along x",
             NewtonCreateCylinder(world, 1, 2, 0, nullptr),
             {0.5f, 0.25f + 4 / 12.f, 0.25f + 4 / 12.f},
             {0, 0, 0}},
            {"offset box",
             NewtonCreateBox(world, 1, 1, 1, 0, offset.m),
             {1 / 6.f, 1 / 6.f, 1 / 6.f},
             {0, 2, 0}},
        };
        for (Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            float inertia[3], origin[3];
            NewtonConvexCollisionCalculateInertialMatrix(c.shape, inertia, origin);
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_NEAR(inertia[i], c.inertia[i], 1e-5f);
                EXPECT_NEAR(origin[i], c.origin[i], 1e-5f);
            }
            NewtonReleaseCollision(world, c.shape);
        }
        // Two unit boxes side by side: a 2 x 1 x 1 box.
        Mat left = Mat::At(-0.5f, 0, 0), right = Mat::At(0.5f, 0, 0);
        NewtonCollision* parts[2] = {NewtonCreateBox(world, 1, 1, 1, 0, left.m),
                                     NewtonCreateBox(world, 1, 1, 1, 0, right.m)};
        NewtonCollision* pair = NewtonCreateCompoundCollision(world, 2, parts, 0);
        float inertia[3], origin[3];
        NewtonConvexCollisionCalculateInertialMatrix(pair, inertia, origin);
        // About x the 2 x 1 x 1 box has (1 + 1) / 12. About y it has (4 + 1) / 12, which is also a
        // cube's own 1/6 plus 0.5 * 0.5 for its distance from the shared centre; leaving that part
        // out would give 1/6.
        EXPECT_NEAR(inertia[0], 2 / 12.f, 1e-5f);
        EXPECT_NEAR(inertia[1], 5 / 12.f, 1e-5f);
        EXPECT_NEAR(origin[0], 0, 1e-6f);
        // The caller still holds a reference to both parts as well as to the compound, so all
        // three are released.
        for (NewtonCollision* c : {parts[0], parts[1], pair})
            NewtonReleaseCollision(world, c);
    }

} // namespace
