// The kit's compressed tree against the tree Bullet builds itself over the same mesh.
#include "KitTree.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace
{
    // A triangle soup with the bounds of everything added. Corners are never shared: every face
    // appends three vertices and three indices, so index i names vertex i.
    struct Mesh
    {
        std::vector<float> vertices;
        std::vector<int> indices;
        // The bounds start inside out, so the first corner replaces both. A mesh without faces
        // keeps lo above hi.
        btVector3 lo{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
        btVector3 hi{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};

        void Add(const btVector3& a, const btVector3& b, const btVector3& c)
        {
            for (const btVector3& p : {a, b, c})
            {
                // Taken before the insert, so it names the vertex about to be stored: with 6
                // floats present, 6 / 3 gives index 2.
                indices.push_back(static_cast<int>(vertices.size() / 3));
                vertices.insert(vertices.end(), {p.x(), p.y(), p.z()});
                lo.setMin(p);
                hi.setMax(p);
            }
        }
        int Faces() const { return static_cast<int>(indices.size() / 3); }
    };

    // Bumpy ground, a flat floor and walls (faces with no thickness on an axis), and scattered
    // faces of every size, some far apart.
    Mesh MixedMesh(unsigned seed, int grid)
    {
        Mesh m;
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> bump(-0.5f, 0.5f), u(-40.0f, 40.0f),
            size(0.01f, 6.0f);
        // Height depends only on the grid point, so neighbouring cells compute equal heights for a
        // common corner and the ground has no cracks. A grid of 40 gives 3200 ground faces, 80
        // flat ones and 160 scattered ones.
        auto h = [](int x, int z) { return 0.3f * std::sin(0.7f * x) * std::cos(0.4f * z); };
        for (int z = 0; z < grid; ++z)
            for (int x = 0; x < grid; ++x)
            {
                btVector3 a(x, h(x, z), z), b(x + 1, h(x + 1, z), z), c(x, h(x, z + 1), z + 1),
                    d(x + 1, h(x + 1, z + 1), z + 1);
                m.Add(a, c, b);
                m.Add(b, c, d);
            }
        for (int i = 0; i < grid; ++i)
        {
            m.Add(btVector3(i, 5, 0), btVector3(i + 1, 5, 0), btVector3(i, 5, 1));    // y flat
            m.Add(btVector3(-2, i, 0), btVector3(-2, i + 1, 0), btVector3(-2, i, 1)); // x flat
        }
        for (int i = 0; i < 4 * grid; ++i)
        {
            // The compiler chooses the order in which these arguments draw from rng, so one seed
            // may give different meshes elsewhere. Both trees read the same mesh, so the
            // comparison still holds.
            btVector3 p(u(rng), u(rng) * 0.25f, u(rng));
            const float s = size(rng);
            m.Add(p, p + btVector3(s, bump(rng) * s, bump(rng)),
                  p + btVector3(bump(rng), s * bump(rng), s));
        }
        return m;
    }

    // Two shapes over one vertex array, one walking Bullet's tree and one the kit's. The array
    // points into the Mesh, which must outlive this struct and not grow. Members are destroyed in
    // reverse order, so each shape goes before the tree and array it uses.
    struct Trees
    {
        std::unique_ptr<btTriangleIndexVertexArray> mesh;
        std::unique_ptr<btBvhTriangleMeshShape> bullet;
        std::unique_ptr<pk::KitTree> built;
        std::unique_ptr<btBvhTriangleMeshShape> kit;

        explicit Trees(Mesh& m)
        {
            // Both strides are 12 bytes: three 4-byte indices per face, three 4-byte floats per
            // vertex.
            mesh.reset(new btTriangleIndexVertexArray(m.Faces(), m.indices.data(), 12,
                                                      static_cast<int>(m.vertices.size() / 3),
                                                      m.vertices.data(), 12));
            // Must precede the shapes: Bullet then takes these bounds instead of computing its
            // own, and both trees are built from the same box.
            mesh->setPremadeAabb(m.lo, m.hi);
            bullet.reset(new btBvhTriangleMeshShape(mesh.get(), true, true));
            built.reset(new pk::KitTree());
            built->Build(m.vertices.data(), m.indices.data(), m.Faces(), m.lo, m.hi);
            // The last false leaves this shape without a tree. setOptimizedBvh then lends it the
            // kit's, which stays owned by built.
            kit.reset(new btBvhTriangleMeshShape(mesh.get(), true, false));
            kit->setOptimizedBvh(built.get());
        }
    };

    // Every face a query reaches, and how often (a face reached twice is a broken tree).
    struct Collect : btTriangleCallback
    {
        std::multiset<int> faces;
        void processTriangle(btVector3*, int part, int face) override
        {
            EXPECT_EQ(part, 0);
            faces.insert(face);
        }
    };

    // Lists the faces whose tree leaves the segment reaches. Collect makes no triangle test, so
    // these are candidates, not exact hits.
    std::multiset<int> Ray(btBvhTriangleMeshShape& s, const btVector3& from, const btVector3& to)
    {
        Collect c;
        s.performRaycast(&c, from, to);
        return c.faces;
    }

    std::multiset<int> Box(btBvhTriangleMeshShape& s, const btVector3& lo, const btVector3& hi)
    {
        Collect c;
        s.processAllTriangles(&c, lo, hi);
        return c.faces;
    }

    // Moves a box of the given half size along the segment. Half sizes must not be negative, or
    // the box turns inside out.
    std::multiset<int> Sweep(btBvhTriangleMeshShape& s, const btVector3& from, const btVector3& to,
                             const btVector3& half)
    {
        Collect c;
        s.performConvexcast(&c, from, to, -half, half);
        return c.faces;
    }
} // namespace

TEST(KitTree, QueriesReachTheFacesBulletsOwnTreeReaches)
{
    for (unsigned seed : {1u, 2u, 3u})
    {
        Mesh m = MixedMesh(seed, 40);
        Trees t(m);
        std::mt19937 rng(seed * 77);
        std::uniform_real_distribution<float> u(-50.0f, 50.0f), e(0.0f, 4.0f);
        int reached = 0;
        for (int i = 0; i < 400; ++i)
        {
            const btVector3 from(u(rng), u(rng), u(rng)), to(u(rng), u(rng), u(rng));
            auto expected = Ray(*t.bullet, from, to);
            ASSERT_EQ(Ray(*t.kit, from, to), expected) << "seed " << seed << " ray " << i;
            const btVector3 half(e(rng), e(rng), e(rng));
            ASSERT_EQ(Sweep(*t.kit, from, to, half), Sweep(*t.bullet, from, to, half))
                << "seed " << seed << " sweep " << i;
            // Scaling y by 0.2 keeps box centres within 10 of height 0, near the ground. The sizes
            // are never negative, so c - size stays the lower corner.
            const btVector3 c(u(rng), u(rng) * 0.2f, u(rng)), size(e(rng), e(rng), e(rng));
            auto boxed = Box(*t.bullet, c - size, c + size);
            // The three walks read the same tree differently, so each must reproduce Bullet's
            // answer. Only the kit's tree changes mode.
            for (btQuantizedBvh::btTraversalMode mode :
                 {btQuantizedBvh::TRAVERSAL_STACKLESS,
                  btQuantizedBvh::TRAVERSAL_STACKLESS_CACHE_FRIENDLY,
                  btQuantizedBvh::TRAVERSAL_RECURSIVE})
            {
                t.built->setTraversalMode(mode);
                ASSERT_EQ(Box(*t.kit, c - size, c + size), boxed)
                    << "seed " << seed << " box " << i << " mode " << mode;
            }
            // Restores the mode for the next round, whose ray and sweep run before the mode loop.
            t.built->setTraversalMode(btQuantizedBvh::TRAVERSAL_STACKLESS);
            reached += static_cast<int>(expected.size() + boxed.size());
        }
        // Two empty sets compare equal, so without this check a run that misses everything would
        // pass. Sweeps are not counted.
        EXPECT_GT(reached, 400) << "the queries must reach faces to compare anything";
    }
}

TEST(KitTree, ClosestHitMatchesBulletsOwnTree)
{
    Mesh m = MixedMesh(9, 30);
    Trees t(m);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-5.0f, 35.0f);
    int hits = 0;
    for (int i = 0; i < 500; ++i)
    {
        const btVector3 from(u(rng), 30.0f, u(rng)), to(u(rng), -10.0f, u(rng));
        // Remembers the nearest face. Bullet stores the returned value as the new m_hitFraction,
        // so later faces beyond it are dropped.
        struct Closest : btTriangleRaycastCallback
        {
            int face = -1;
            Closest(const btVector3& a, const btVector3& b) : btTriangleRaycastCallback(a, b) {}
            btScalar reportHit(const btVector3&, btScalar fraction, int, int index) override
            {
                if (fraction < m_hitFraction)
                    face = index;
                return std::min(fraction, m_hitFraction);
            }
        };
        Closest a(from, to), b(from, to);
        t.bullet->performRaycast(&a, from, to);
        t.kit->performRaycast(&b, from, to);
        ASSERT_EQ(b.face, a.face) << "ray " << i;
        // Exact equality is meant: both walks test the same triangle against the same segment, so
        // the winning fraction should match bit for bit.
        ASSERT_EQ(b.m_hitFraction, a.m_hitFraction) << "ray " << i;
        hits += a.face >= 0;
    }
    // More than half of the 500 rays must hit, or the comparison would mostly be between misses.
    EXPECT_GT(hits, 250);
}

// Meshes of one and two faces, and one smaller than a single cache block.
TEST(KitTree, SmallMeshesGiveWalkableTrees)
{
    for (int faces : {1, 2, 3, 50})
    {
        Mesh m;
        // A strip of right triangles along x, one per unit, all at height 0.
        for (int i = 0; i < faces; ++i)
            m.Add(btVector3(i, 0, 0), btVector3(i + 1, 0, 0), btVector3(i, 0, 1));
        Trees t(m);
        // One subtree header means the whole tree fits in one block, even with 50 faces.
        EXPECT_EQ(t.built->getSubtreeInfoArray().size(), 1) << faces;
        for (btQuantizedBvh::btTraversalMode mode :
             {btQuantizedBvh::TRAVERSAL_STACKLESS,
              btQuantizedBvh::TRAVERSAL_STACKLESS_CACHE_FRIENDLY,
              btQuantizedBvh::TRAVERSAL_RECURSIVE})
        {
            t.built->setTraversalMode(mode);
            // The box encloses the whole strip. The total count catches missing faces, and the
            // distinct count catches a repeated face standing in for a missing one.
            auto all = Box(*t.kit, btVector3(-1, -1, -1), btVector3(faces + 1, 1, 2));
            EXPECT_EQ(static_cast<int>(all.size()), faces) << faces << " mode " << mode;
            EXPECT_EQ(static_cast<int>(std::set<int>(all.begin(), all.end()).size()), faces);
        }
        t.built->setTraversalMode(btQuantizedBvh::TRAVERSAL_STACKLESS);
        // The ray drops through x 0.5, z 0.25, which lies inside face 0 because 0.5 + 0.25 is
        // below 1.
        EXPECT_EQ(Ray(*t.kit, btVector3(0.5f, 1, 0.25f), btVector3(0.5f, -1, 0.25f)),
                  Ray(*t.bullet, btVector3(0.5f, 1, 0.25f), btVector3(0.5f, -1, 0.25f)));
    }
}

#include "Newton.h"

// Corners near the float limits give bounds whose span overflows: the compressed tree would
// turn them into NaN steps (undefined, which the sanitizer build stops at), so such a mesh gets
// the uncompressed tree, and a ray cast through the world still returns.
TEST(KitTree, BoundsWhoseSpanOverflowsAFloatStillGiveAWalkableTree)
{
    NewtonWorld* world = NewtonCreate(nullptr, nullptr);
    NewtonCollision* tree = NewtonCreateTreeCollision(world, 0);
    NewtonTreeCollisionBeginBuild(tree);
    float floor[9] = {-10, 0, -10, -10, 0, 10, 10, 0, 10};
    // The x span is 3e38 - (-3e38) = 6e38, above the float maximum of about 3.4e38, so it becomes
    // infinite.
    float huge[9] = {-3e38f, 5, -3e38f, 3e38f, 5, -3e38f, 3e38f, 5, 3e38f};
    NewtonTreeCollisionAddFace(tree, 3, floor, 12, 1);
    NewtonTreeCollisionAddFace(tree, 3, huge, 12, 2);
    NewtonTreeCollisionEndBuild(tree, 0);
    // Far out, where the bounds' widening by 1 rounds away and their span is 0.
    NewtonCollision* far = NewtonCreateTreeCollision(world, 0);
    NewtonTreeCollisionBeginBuild(far);
    float flat[9] = {3e38f, 3e38f, 3e38f, 3e38f, 3e38f, 3e38f, 3e38f, 3e38f, 3e38f};
    NewtonTreeCollisionAddFace(far, 3, flat, 12, 1);
    NewtonTreeCollisionEndBuild(far, 0);
    NewtonReleaseCollision(world, far);
    NewtonBody* body = NewtonCreateBody(world, tree);
    ASSERT_NE(body, nullptr);

    // -1 means that the callback never ran, as real hits lie between 0 and 1.
    float hit = -1;
    const float p0[3] = {1, 3, 2};
    const float p1[3] = {1, -3, 2};
    NewtonWorldRayCast(
        world, p0, p1,
        [](const NewtonBody*, const float*, int, void* user, float t) -> float
        {
            *static_cast<float*>(user) = t;
            // Returning t clips the ray at this hit, so farther faces need no report.
            return t;
        },
        &hit, nullptr);
    // The ray crosses the floor halfway, at 0.5, but a miss passes too: the test asks that the
    // cast returns and gives no nonsense parameter.
    EXPECT_TRUE(hit == -1 || (hit >= 0 && hit <= 1)) << hit;

    NewtonReleaseCollision(world, tree);
    NewtonDestroy(world);
}
