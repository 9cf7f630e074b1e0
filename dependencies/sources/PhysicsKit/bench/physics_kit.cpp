// The kit layer against the same scenes written directly in Bullet, in one run.
#include "KitTree.h"
#include "Newton.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <ctime>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{

    // Together with the step count this makes two simulated seconds per scene, the same on both
    // sides.
    const float kStep = 1.0f / 60.0f;
    const int kSettleSteps = 120;

    // A bumpy square of n x n quads, two triangles each, 80 m across.
    struct Terrain
    {
        std::vector<float> vertices;
        std::vector<int> indices;
        // Builds (n + 1) squared vertices, row by row along x, then the index triples that refer
        // to them.
        explicit Terrain(int n)
        {
            const float size = 80, cell = size / n;
            for (int z = 0; z <= n; ++z)
                for (int x = 0; x <= n; ++x)
                {
                    float px = -size / 2 + x * cell, pz = -size / 2 + z * cell;
                    vertices.insert(vertices.end(),
                                    {px, 0.4f * std::sin(px * 0.3f) * std::cos(pz * 0.2f), pz});
                }
            for (int z = 0; z < n; ++z)
                for (int x = 0; x < n; ++x)
                {
                    // Corners of one quad: b is the next vertex along x, c the one below a in the
                    // next row of z. With n = 159 a row has 160 vertices, so x = 2, z = 1 gives
                    // 162, 163, 322 and 323. Both triangles are wound so that their normals point
                    // up.
                    int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
                    indices.insert(indices.end(), {a, c, d, a, d, b});
                }
        }
        int Triangles() const { return static_cast<int>(indices.size() / 3); }
    };

    // One shared instance that lives to the end of the program. BulletScene's mesh keeps pointers
    // into these vectors and copies nothing, so the terrain must outlive every scene and never
    // change.
    const Terrain& Ground50k()
    {
        static const Terrain t(159); // 50562 triangles
        return t;
    }

    // Feeds the terrain face by face through the Newton interface, so its cost includes that
    // copying. The caller owns the result and has to release it before destroying the world. This
    // function is separate from the class pk::KitTree used further down.
    NewtonCollision* KitTree(NewtonWorld* world, const Terrain& t)
    {
        NewtonCollision* tree = NewtonCreateTreeCollision(world, 0);
        NewtonTreeCollisionBeginBuild(tree);
        float face[9];
        for (size_t i = 0; i < t.indices.size(); i += 3)
        {
            // Gathers the three corners into nine consecutive floats, which is why the face is
            // passed with three vertices and a stride of 12 bytes.
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 3; ++c)
                    face[3 * k + c] = t.vertices[3 * t.indices[i + k] + c];
            NewtonTreeCollisionAddFace(tree, 3, face, 12, 1);
        }
        NewtonTreeCollisionEndBuild(tree, 0);
        return tree;
    }

    // Lays boxes out in layers of 15 along x by 10 along z, 2 m and 4 m apart, each layer 1.5 m
    // above the last. Box 167 is in column 2, row 1 of layer 1: x = -10, y = 3.5, z = -16. Both
    // engines' scenes and BoxRowRays depend on this one layout.
    void BoxPosition(int i, float* p)
    {
        p[0] = -14 + 2.0f * (i % 15);
        p[1] = 2.0f + 1.5f * (i / 150);
        p[2] = -20 + 2.0f * ((i / 15) % 10) * 2;
    }

    // The engine's per-body work: gravity in, the pose out.
    void KitGravity(const NewtonBody* body, dFloat, int)
    {
        // Newton's interface has no world gravity, so the force is made here from the body's own
        // mass; it gives the same 9.81 downward that the Bullet scene sets on its world.
        float mass, ixx, iyy, izz;
        NewtonBodyGetMassMatrix(body, &mass, &ixx, &iyy, &izz);
        const float f[3] = {0, -9.81f * mass, 0};
        NewtonBodyAddForce(body, f);
    }

    // Collects the heights read from the poses on both sides and is handed to DoNotOptimize, so
    // the compiler cannot drop the read-out.
    float gPoseSink;
    void KitPose(const NewtonBody*, const dFloat* matrix, int)
    {
        // The translation is in elements 12 to 14 of the matrix, so 13 is the height.
        gPoseSink += matrix[13];
    }

    int gContacts;
    // Any nonzero answer lets the pair go on to contact generation, so this adds the cost of the
    // call without changing the scene.
    int KitOverlap(const NewtonMaterial*, const NewtonBody*, const NewtonBody*, int)
    {
        return 1;
    }
    void KitContact(const NewtonJoint* joint, dFloat, int)
    {
        // Visits the whole contact list of the joint and reads each contact's normal speed, as a
        // material callback that reacts to impacts would. Only contacts with a positive speed are
        // counted.
        for (void* c = NewtonContactJointGetFirstContact(joint); c;
             c = NewtonContactJointGetNextContact(joint, c))
            gContacts += NewtonMaterialGetContactNormalSpeed(NewtonContactGetMaterial(c)) > 0;
    }

    // Builds the ground and 300 boxes of BulletScene's setup through the kit. The callbacks flag
    // adds only the material callbacks; gravity and pose callbacks are there in both cases. The
    // caller destroys the world.
    NewtonWorld* KitScene(bool callbacks)
    {
        NewtonWorld* world = NewtonCreate(nullptr, nullptr);
        NewtonSetSolverModel(world, 2);
        NewtonCollision* tree = KitTree(world, Ground50k());
        // No mass is set on this body, which leaves it static.
        NewtonCreateBody(world, tree);
        // The body holds its own reference to the shape, so the creator's reference can go at
        // once. The box shape is released the same way after the last body is made.
        NewtonReleaseCollision(world, tree);
        NewtonCollision* box = NewtonCreateBox(world, 1, 1, 1, 0, nullptr);
        float inertia[3], origin[3];
        // The inertia comes back for unit mass. It can be passed on unchanged only because the
        // boxes weigh 1; another mass would have to be multiplied in.
        NewtonConvexCollisionCalculateInertialMatrix(box, inertia, origin);
        for (int i = 0; i < 300; ++i)
        {
            NewtonBody* b = NewtonCreateBody(world, box);
            float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            // Writes x, y and z straight into the translation part of the identity matrix.
            BoxPosition(i, m + 12);
            NewtonBodySetMatrix(b, m);
            NewtonBodySetMassMatrix(b, 1, inertia[0], inertia[1], inertia[2]);
            NewtonBodySetForceAndTorqueCallback(b, KitGravity);
            NewtonBodySetTransformCallback(b, KitPose);
        }
        NewtonReleaseCollision(world, box);
        if (callbacks)
            NewtonMaterialSetCollisionCallback(world, 0, 0, nullptr, KitOverlap, KitContact);
        return world;
    }

    void BM_Settle300BoxesOnTree_Kit(benchmark::State& state)
    {
        bool callbacks = state.range(0) != 0;
        for (auto _ : state)
        {
            // Building and destroying the scene is kept out of the time, so only the steps count.
            // Each iteration needs a new scene, since a settled one would cost less to step.
            state.PauseTiming();
            NewtonWorld* world = KitScene(callbacks);
            state.ResumeTiming();
            for (int i = 0; i < kSettleSteps; ++i)
                NewtonUpdate(world, kStep);
            state.PauseTiming();
            NewtonDestroy(world);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(gPoseSink);
    }
    BENCHMARK(BM_Settle300BoxesOnTree_Kit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

    // The member order matters: the world points to the dispatcher, broadphase, solver and
    // configuration, so it is declared after them and destroyed before them.
    struct BulletScene
    {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher{&config};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
        btTriangleIndexVertexArray mesh;
        // Owned by the scene through a plain pointer and freed in the destructor, after the ground
        // body that uses it.
        btBvhTriangleMeshShape* tree;
        btTriangleInfoMap edges;
        // Bullet takes half extents, so this is the same 1 m cube that the kit makes from full
        // sizes.
        btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
        // The ground is element 0 and the boxes follow, which is why the loops over boxes start at
        // 1.
        std::vector<btRigidBody*> bodies;

        BulletScene()
            : mesh(Ground50k().Triangles(), const_cast<int*>(Ground50k().indices.data()),
                   3 * sizeof(int), static_cast<int>(Ground50k().vertices.size() / 3),
                   const_cast<float*>(Ground50k().vertices.data()), 3 * sizeof(float))
        {
            world.setGravity(btVector3(0, -9.81f, 0));
            // Twice Bullet's default of 10.
            world.getSolverInfo().m_numIterations = 20;
            tree = new btBvhTriangleMeshShape(&mesh, true, true);
            // Smooth contacts over inner edges, as the kit does.
            btGenerateInternalEdgeInfo(tree, &edges);
            // The kit's default pair values (friction 0.9 at rest, elasticity 0.4): Bullet
            // multiplies the two bodies' values.
            const float friction = std::sqrt(0.9f), restitution = std::sqrt(0.4f);
            // The square root makes the product of two equal values come out right: 0.949 times
            // 0.949 is 0.9, and 0.632 times 0.632 is 0.4.
            auto* ground = new btRigidBody(0, nullptr, tree);
            // Bullet calls gContactAddedCallback only for pairs in which a body carries this flag;
            // without it SmoothEdges would never run.
            ground->setCollisionFlags(ground->getCollisionFlags() |
                                      btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
            ground->setFriction(friction);
            ground->setRestitution(restitution);
            world.addRigidBody(ground);
            bodies.push_back(ground);
            btVector3 inertia;
            box.calculateLocalInertia(1, inertia);
            for (int i = 0; i < 300; ++i)
            {
                float p[3];
                BoxPosition(i, p);
                // No motion state is given, so the start pose is set directly on the body and
                // later read from it. All boxes share the one shape member, which therefore must
                // outlive them.
                auto* b = new btRigidBody(1, nullptr, &box, inertia);
                b->setFriction(friction);
                b->setRestitution(restitution);
                b->setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1], p[2])));
                world.addRigidBody(b);
                bodies.push_back(b);
            }
        }
        // Runs before the members are destroyed, so the world still exists while the bodies leave
        // it. Every body in the list must be in the world at this point; code that takes boxes out
        // has to put them back first.
        ~BulletScene()
        {
            for (btRigidBody* b : bodies)
            {
                world.removeRigidBody(b);
                delete b;
            }
            delete tree;
        }
    };

    bool SmoothEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                     const btCollisionObjectWrapper* b, int partId, int index)
    {
        // The mesh side goes first, with its own part and triangle index, because the function
        // looks up that triangle's edge data. It corrects the contact's normal in place using the
        // map filled by btGenerateInternalEdgeInfo.
        btAdjustInternalEdgeContacts(cp, b, a, partId, index,
                                     BT_TRIANGLE_CONCAVE_DOUBLE_SIDED |
                                         BT_TRIANGLE_CONVEX_DOUBLE_SIDED);
        return false;
    }

    void BM_Settle300BoxesOnTree_Bullet(benchmark::State& state)
    {
        float m[16];
        for (auto _ : state)
        {
            state.PauseTiming();
            auto* scene = new BulletScene();
            // A global of Bullet's, not a setting of one world, so it applies to every Bullet
            // world in the program once set.
            gContactAddedCallback = SmoothEdges;
            state.ResumeTiming();
            for (int i = 0; i < kSettleSteps; ++i)
            {
                // Zero substeps makes Bullet take exactly one step of the given length. With
                // substeps it would keep a time remainder, and rounding could change the number of
                // steps done per call.
                scene->world.stepSimulation(kStep, 0, kStep);
                // The same pose read-out the kit's transform callback does.
                for (size_t k = 1; k < scene->bodies.size(); ++k)
                    if (scene->bodies[k]->isActive())
                    {
                        // Only bodies still awake are read, so boxes that have come to rest cost
                        // nothing here.
                        scene->bodies[k]->getWorldTransform().getOpenGLMatrix(m);
                        gPoseSink += m[13];
                    }
            }
            state.PauseTiming();
            delete scene;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(gPoseSink);
    }
    BENCHMARK(BM_Settle300BoxesOnTree_Bullet)->Unit(benchmark::kMillisecond);

    // CPU time used by the calling thread; time spent waiting for a processor is not counted, and
    // neither is work done on other threads. Only differences between two readings mean anything.
    double ThreadSeconds()
    {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }

    // Both scenes in turn within each iteration, timed on this thread's clock, so that a busy
    // machine slows both alike: the counters give the kit's cost over Bullet's.
    void BM_Settle300BoxesOnTree_KitOverBullet(benchmark::State& state)
    {
        double kit = 0, bullet = 0;
        float m[16];
        for (auto _ : state)
        {
            // Scene setup is not paused here, so the benchmark's own time includes it. The figures
            // to compare are the counters, whose clock is read only around the stepping loops.
            auto* scene = new BulletScene();
            gContactAddedCallback = SmoothEdges;
            double t0 = ThreadSeconds();
            for (int i = 0; i < kSettleSteps; ++i)
            {
                scene->world.stepSimulation(kStep, 0, kStep);
                for (size_t k = 1; k < scene->bodies.size(); ++k)
                    if (scene->bodies[k]->isActive())
                    {
                        scene->bodies[k]->getWorldTransform().getOpenGLMatrix(m);
                        gPoseSink += m[13];
                    }
            }
            bullet += ThreadSeconds() - t0;
            delete scene;
            // The argument selects the material callbacks as in the kit's own settling benchmark;
            // the Bullet side is the same for both arguments.
            NewtonWorld* world = KitScene(state.range(0) != 0);
            t0 = ThreadSeconds();
            for (int i = 0; i < kSettleSteps; ++i)
                NewtonUpdate(world, kStep);
            kit += ThreadSeconds() - t0;
            NewtonDestroy(world);
        }
        state.counters["kit ms"] = 1000 * kit / static_cast<double>(state.iterations());
        state.counters["bullet ms"] = 1000 * bullet / static_cast<double>(state.iterations());
        // A ratio of totals, so the iteration count cancels out: 1.2 means that the kit needed a
        // fifth more time than Bullet.
        state.counters["kit/bullet"] = kit / bullet;
        benchmark::DoNotOptimize(gPoseSink);
    }
    BENCHMARK(BM_Settle300BoxesOnTree_KitOverBullet)
        ->Arg(0)
        ->Arg(1)
        ->Iterations(6)
        ->Unit(benchmark::kMillisecond);

    // Ray filter that keeps the nearest hit. Returning t shortens the ray to this hit, so a later
    // call can only bring a nearer one, and the last value written is the closest. When nothing is
    // hit the caller's value stays as it was, so callers set it beforehand.
    dFloat Nearest(const NewtonBody*, const dFloat*, int, void* user, dFloat t)
    {
        *static_cast<float*>(user) = t;
        return t;
    }

    // The x and z of 10,000 vertical rays over the tree's ground, the same for every side.
    std::vector<float> TreeRays()
    {
        // The fixed seed gives each benchmark the same rays in every run. The range of 39 keeps
        // them inside the ground's edges at 40, so every ray has something to hit.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> xz(-39, 39);
        std::vector<float> rays;
        for (int i = 0; i < 10000; ++i)
            rays.insert(rays.end(), {xz(random), xz(random)});
        return rays;
    }

    void BM_10kRayCastsOnTree_Kit(benchmark::State& state)
    {
        NewtonWorld* world = NewtonCreate(nullptr, nullptr);
        NewtonCollision* tree = KitTree(world, Ground50k());
        NewtonCreateBody(world, tree);
        NewtonReleaseCollision(world, tree);
        const std::vector<float> rays = TreeRays();
        float sum = 0;
        for (auto _ : state)
        {
            for (int i = 0; i < 10000; ++i)
            {
                // The ray drops 20 m through ground that stays within 0.4 m of zero, so hits fall
                // between t = 0.48 and 0.52.
                const float from[3] = {rays[2 * i], 10, rays[2 * i + 1]},
                            to[3] = {rays[2 * i], -10, rays[2 * i + 1]};
                float t = 0;
                NewtonWorldRayCast(world, from, to, Nearest, &t, nullptr);
                sum += t;
            }
        }
        benchmark::DoNotOptimize(sum);
        NewtonDestroy(world);
    }
    BENCHMARK(BM_10kRayCastsOnTree_Kit)->Unit(benchmark::kMillisecond);

    void BM_10kRayCastsOnTree_Bullet(benchmark::State& state)
    {
        BulletScene* scene = new BulletScene();
        // Leaves only the ground, to match the kit's world, which has no boxes here.
        for (size_t k = 1; k < scene->bodies.size(); ++k)
            scene->world.removeRigidBody(scene->bodies[k]);
        const std::vector<float> rays = TreeRays();
        float sum = 0;
        for (auto _ : state)
        {
            for (int i = 0; i < 10000; ++i)
            {
                btVector3 from(rays[2 * i], 10, rays[2 * i + 1]),
                    to(rays[2 * i], -10, rays[2 * i + 1]);
                btCollisionWorld::ClosestRayResultCallback closest(from, to);
                scene->world.rayTest(from, to, closest);
                sum += closest.m_closestHitFraction;
            }
        }
        benchmark::DoNotOptimize(sum);
        // The destructor removes each listed body from the world, so the boxes have to be back in
        // it before the scene is deleted.
        for (size_t k = 1; k < scene->bodies.size(); ++k)
            scene->world.addRigidBody(scene->bodies[k]);
        delete scene;
    }
    BENCHMARK(BM_10kRayCastsOnTree_Bullet)->Unit(benchmark::kMillisecond);

    // The same rays on the kit's tree and on Bullet's, in turn in each iteration on this
    // thread's clock (each side first every other round), so that a busy machine slows both
    // alike. The rays must end on the same points of the ground.
    void BM_10kRayCastsOnTree_KitOverBullet(benchmark::State& state)
    {
        NewtonWorld* world = NewtonCreate(nullptr, nullptr);
        NewtonCollision* tree = KitTree(world, Ground50k());
        NewtonCreateBody(world, tree);
        NewtonReleaseCollision(world, tree);
        BulletScene* scene = new BulletScene();
        for (size_t k = 1; k < scene->bodies.size(); ++k)
            scene->world.removeRigidBody(scene->bodies[k]);
        const std::vector<float> rays = TreeRays();
        // Hits are kept per ray, so that the two sides can be compared after timing and not during
        // it.
        std::vector<float> kitT(10000), bulletT(10000);
        double kit = 0, bullet = 0;
        int round = 0;
        for (auto _ : state)
        {
            const bool kitFirst = (++round % 2) == 0;
            for (int pass = 0; pass < 2; ++pass)
            {
                const double t0 = ThreadSeconds();
                // With kitFirst true, pass 0 runs the kit and pass 1 Bullet; with it false the
                // order is reversed. Round 1 starts with Bullet, round 2 with the kit, so twenty
                // iterations give each side ten first turns.
                if ((pass == 0) == kitFirst)
                {
                    for (int i = 0; i < 10000; ++i)
                    {
                        const float from[3] = {rays[2 * i], 10, rays[2 * i + 1]},
                                    to[3] = {rays[2 * i], -10, rays[2 * i + 1]};
                        // A miss leaves 0 here but 1 in Bullet's result, so a ray missed by one
                        // side, or by both, fails the comparison below.
                        kitT[i] = 0;
                        NewtonWorldRayCast(world, from, to, Nearest, &kitT[i], nullptr);
                    }
                    kit += ThreadSeconds() - t0;
                }
                else
                {
                    for (int i = 0; i < 10000; ++i)
                    {
                        btVector3 from(rays[2 * i], 10, rays[2 * i + 1]),
                            to(rays[2 * i], -10, rays[2 * i + 1]);
                        btCollisionWorld::ClosestRayResultCallback closest(from, to);
                        scene->world.rayTest(from, to, closest);
                        bulletT[i] = closest.m_closestHitFraction;
                    }
                    bullet += ThreadSeconds() - t0;
                }
            }
            for (int i = 0; i < 10000; ++i)
                if (!(std::fabs(kitT[i] - bulletT[i]) < 1e-4f))
                {
                    state.SkipWithError("a ray met the kit's tree elsewhere than Bullet's");
                    break;
                }
        }
        state.counters["kit ms"] = 1000 * kit / static_cast<double>(state.iterations());
        state.counters["bullet ms"] = 1000 * bullet / static_cast<double>(state.iterations());
        state.counters["kit/bullet"] = kit / bullet;
        for (size_t k = 1; k < scene->bodies.size(); ++k)
            scene->world.addRigidBody(scene->bodies[k]);
        delete scene;
        NewtonDestroy(world);
    }
    BENCHMARK(BM_10kRayCastsOnTree_KitOverBullet)->Iterations(20)->Unit(benchmark::kMillisecond);

    // Rays along x through the rows of boxes, at random heights and depths within a box row.
    std::vector<btVector3> BoxRowRays()
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> within(-0.45f, 0.45f);
        // Both ends are included, so the range covers exactly the 300 boxes of the scenes.
        std::uniform_int_distribution<int> box(0, 299);
        std::vector<btVector3> rays;
        for (int i = 0; i < 10000; ++i)
        {
            float p[3];
            BoxPosition(box(random), p);
            rays.emplace_back(-20, p[1] + within(random), p[2] + within(random));
        }
        return rays;
    }

    void BM_10kRayCastsThroughBoxes_Kit(benchmark::State& state)
    {
        // The world is never stepped, so the boxes are still where BoxPosition put them; the rays
        // are aimed at those places.
        NewtonWorld* world = KitScene(false);
        const std::vector<btVector3> rays = BoxRowRays();
        float sum = 0;
        for (auto _ : state)
        {
            for (const btVector3& r : rays)
            {
                const float from[3] = {r.x(), r.y(), r.z()}, to[3] = {20, r.y(), r.z()};
                float t = 0;
                NewtonWorldRayCast(world, from, to, Nearest, &t, nullptr);
                sum += t;
            }
        }
        benchmark::DoNotOptimize(sum);
        NewtonDestroy(world);
    }
    BENCHMARK(BM_10kRayCastsThroughBoxes_Kit)->Unit(benchmark::kMillisecond);

    void BM_10kRayCastsThroughBoxes_Bullet(benchmark::State& state)
    {
        // The boxes stay in the world this time, and again no step is taken before the rays are
        // cast.
        BulletScene* scene = new BulletScene();
        const std::vector<btVector3> rays = BoxRowRays();
        float sum = 0;
        for (auto _ : state)
        {
            for (const btVector3& r : rays)
            {
                const btVector3 to(20, r.y(), r.z());
                btCollisionWorld::ClosestRayResultCallback closest(r, to);
                scene->world.rayTest(r, to, closest);
                sum += closest.m_closestHitFraction;
            }
        }
        benchmark::DoNotOptimize(sum);
        delete scene;
    }
    BENCHMARK(BM_10kRayCastsThroughBoxes_Bullet)->Unit(benchmark::kMillisecond);

    void BM_1kCylinderTreeCollide32Points_Kit(benchmark::State& state)
    {
        NewtonWorld* world = NewtonCreate(nullptr, nullptr);
        NewtonCollision* tree = KitTree(world, Ground50k());
        NewtonCollision* cylinder = NewtonCreateCylinder(world, 0.4f, 1.8f, 0, nullptr);
        std::mt19937 random(9);
        // With 38 as the limit, a cylinder 1.8 m long still lies wholly over ground that ends at
        // 40.
        std::uniform_real_distribution<float> xz(-38, 38);
        std::vector<float> places;
        for (int i = 0; i < 1000; ++i)
            places.insert(places.end(), {xz(random), xz(random)});
        // Room for three floats of position, three of normal and one depth for each of up to 32
        // contacts. The limit passed to NewtonCollisionCollide must not exceed this.
        std::vector<float> positions(32 * 3), normals(32 * 3), depths(32);
        long points = 0;
        for (auto _ : state)
        {
            for (int i = 0; i < 1000; ++i)
            {
                // Lying on the ground, a little into it.
                float m[16] = {
                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, places[2 * i], 0.3f, places[2 * i + 1], 1};
                const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
                points +=
                    NewtonCollisionCollide(world, 32, cylinder, m, tree, identity, positions.data(),
                                           normals.data(), depths.data(), 0);
            }
        }
        // Averages over all tests: 8000 points in two iterations of 1000 cylinders would give 4.
        // It shows whether a change in time comes with a change in the number of contacts found.
        state.counters["points per test"] =
            static_cast<double>(points) / (1000.0 * static_cast<double>(state.iterations()));
        // No body was made from either shape, so both references are still held here and are
        // released before the world goes.
        NewtonReleaseCollision(world, cylinder);
        NewtonReleaseCollision(world, tree);
        NewtonDestroy(world);
    }
    BENCHMARK(BM_1kCylinderTreeCollide32Points_Kit)->Unit(benchmark::kMillisecond);

    // A serialized tree held as 32-bit words, with the position of the next word to be read back.
    struct Blob
    {
        std::vector<uint32_t> words;
        size_t read = 0;
    };

    // Serialized once, on first use, and then kept; callers that read it take their own copy,
    // because reading moves the position.
    const Blob& Tree100kBlob()
    {
        static Blob blob = []
        {
            Blob b;
            NewtonWorld* world = NewtonCreate(nullptr, nullptr);
            NewtonCollision* tree = KitTree(world, Terrain(224)); // 100352 triangles
            NewtonCollisionSerialize(
                world, tree,
                [](void* h, const void* data, int size)
                {
                    // The callback has no captures, so the blob reaches it through the user
                    // pointer. Sizes arrive in bytes and are stored as whole words, which relies
                    // on pieces being multiples of four bytes.
                    auto* blob = static_cast<Blob*>(h);
                    const auto* p = static_cast<const uint32_t*>(data);
                    blob->words.insert(blob->words.end(), p, p + size / 4);
                },
                &b);
            NewtonReleaseCollision(world, tree);
            NewtonDestroy(world);
            return b;
        }();
        return blob;
    }

    void BM_Tree100kBuild_Kit(benchmark::State& state)
    {
        Terrain terrain(224);
        NewtonWorld* world = NewtonCreate(nullptr, nullptr);
        for (auto _ : state)
        {
            // Times the whole route from face list to finished tree, release included. The terrain
            // is made once outside the loop, so its sines and cosines are not part of it.
            NewtonCollision* tree = KitTree(world, terrain);
            NewtonReleaseCollision(world, tree);
        }
        NewtonDestroy(world);
    }
    BENCHMARK(BM_Tree100kBuild_Kit)->Unit(benchmark::kMillisecond);

    void BM_Tree100kDeserialize_Kit(benchmark::State& state)
    {
        Blob blob = Tree100kBlob();
        NewtonWorld* world = NewtonCreate(nullptr, nullptr);
        for (auto _ : state)
        {
            // Each load must start from the first word again; otherwise the second iteration would
            // read past the end of the blob.
            blob.read = 0;
            NewtonCollision* tree = NewtonCreateCollisionFromSerialization(
                world,
                [](void* h, void* data, int size)
                {
                    auto* b = static_cast<Blob*>(h);
                    auto* out = static_cast<uint32_t*>(data);
                    // Hands out words in the order they were written, moving the position on, so
                    // the loader must ask for the same amounts in the same sequence as the
                    // serializer gave.
                    for (int i = 0; i < size / 4; ++i)
                        out[i] = b->words[b->read++];
                },
                &blob);
            if (!tree)
                state.SkipWithError("the blob did not load");
            NewtonReleaseCollision(world, tree);
        }
        NewtonDestroy(world);
    }
    BENCHMARK(BM_Tree100kDeserialize_Kit)->Unit(benchmark::kMillisecond);

    // Making and ending an empty world, the kit's against one plain Bullet world with the
    // default collision configuration, in turn in each iteration on this thread's clock.
    void BM_WorldCreateDestroy_KitOverBullet(benchmark::State& state)
    {
        double kit = 0, bullet = 0;
        for (auto _ : state)
        {
            double t0 = ThreadSeconds();
            {
                // The inner block ends before the clock is read, so destroying these objects is
                // timed together with making them, as NewtonDestroy is on the kit's side.
                btDefaultCollisionConfiguration config;
                btCollisionDispatcher dispatcher(&config);
                btDbvtBroadphase broadphase;
                btSequentialImpulseConstraintSolver solver;
                btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
                benchmark::DoNotOptimize(&world);
            }
            bullet += ThreadSeconds() - t0;
            t0 = ThreadSeconds();
            NewtonWorld* world = NewtonCreate(nullptr, nullptr);
            benchmark::DoNotOptimize(world);
            NewtonDestroy(world);
            kit += ThreadSeconds() - t0;
        }
        state.counters["kit ms"] = 1000 * kit / static_cast<double>(state.iterations());
        state.counters["bullet ms"] = 1000 * bullet / static_cast<double>(state.iterations());
        state.counters["kit/bullet"] = kit / bullet;
    }
    BENCHMARK(BM_WorldCreateDestroy_KitOverBullet)->Iterations(200)->Unit(benchmark::kMillisecond);

    // Many small irregular meshes, as a level's rocks are: lumpy spheres of `faces` faces.
    struct Rock
    {
        std::vector<float> vertices;
        std::vector<int> indices;
        Rock(unsigned seed, int rings)
        {
            std::mt19937 random(seed);
            std::uniform_real_distribution<float> lump(0.8f, 1.2f);
            // With 20 rings there are 40 segments, which makes 21 rows of 40 vertices, 840 in all,
            // and 20 x 40 x 2 = 1600 triangles.
            const int segments = 2 * rings;
            for (int r = 0; r <= rings; ++r)
                for (int s = 0; s < segments; ++s)
                {
                    const float th = 3.14159265f * r / rings, ph = 6.2831853f * s / segments;
                    // One random factor per vertex scales its distance from the centre by up to a
                    // fifth either way. Heights are also flattened to 0.7.
                    const float k = lump(random);
                    vertices.insert(vertices.end(),
                                    {k * std::sin(th) * std::cos(ph), 0.7f * k * std::cos(th),
                                     k * std::sin(th) * std::sin(ph)});
                }
            for (int r = 0; r < rings; ++r)
                for (int s = 0; s < segments; ++s)
                {
                    // The modulo joins the last segment to the first. For r = 1 and s = 39 of 40,
                    // a is 79 and b is 40, with c = 119 and d = 80 in the next row.
                    int a = r * segments + s, b = r * segments + (s + 1) % segments,
                        c = a + segments, d = b + segments;
                    indices.insert(indices.end(), {a, c, d, a, d, b});
                }
        }
    };

    // Wraps vertex and index arrays for Bullet without copying them, and works out their bounds.
    // The vectors passed in must outlive this object and must not be resized.
    struct TreeOver
    {
        btTriangleIndexVertexArray mesh;
        btVector3 lo, hi;
        TreeOver(std::vector<float>& v, std::vector<int>& i)
            : mesh(static_cast<int>(i.size() / 3), i.data(), 12, static_cast<int>(v.size() / 3),
                   v.data(), 12),
              lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi(-lo)
        {
            // The bounds start inverted, lo at the largest value and hi at its negative, so the
            // first point sets both. Going through the indices means that only vertices used by a
            // triangle count.
            for (int k : i)
            {
                const btVector3 p(v[3 * k], v[3 * k + 1], v[3 * k + 2]);
                lo.setMin(p);
                hi.setMax(p);
            }
            // With the bounds given in advance, Bullet's mesh shapes take them from here and need
            // not scan the vertices during the timed builds.
            mesh.setPremadeAabb(lo, hi);
        }
    };

    struct Closest : btTriangleRaycastCallback
    {
        Closest(const btVector3& a, const btVector3& b) : btTriangleRaycastCallback(a, b) {}
        // The value returned becomes the new limit, and farther triangles are then passed over.
        // Taking the minimum means that the limit can only shrink; after a miss it remains 1.
        btScalar reportHit(const btVector3&, btScalar f, int, int) override
        {
            return std::min(f, m_hitFraction);
        }
    };

    // The compressed tree built by the kit against Bullet's own build of it, over a 100k-face
    // terrain (arg 0) or 500 rocks of 760 faces (arg 1), builds and then ray casts in turn.
    // Counters: build Bullet over kit; ray casts kit over Bullet (lower is better for the kit).
    void BM_TreeBuildAndRays_KitOverBullet(benchmark::State& state)
    {
        std::vector<Terrain> terrains;
        std::vector<Rock> rocks;
        std::vector<std::unique_ptr<TreeOver>> meshes;
        if (state.range(0) == 0)
        {
            terrains.emplace_back(224);
            meshes.emplace_back(new TreeOver(terrains[0].vertices, terrains[0].indices));
        }
        else
        {
            // The meshes hold pointers into the rocks' arrays, so the rocks are declared first and
            // outlive them. With the room reserved, no rock is moved while the list grows.
            rocks.reserve(500);
            for (unsigned k = 0; k < 500; ++k)
            {
                rocks.emplace_back(k, 20);
                meshes.emplace_back(new TreeOver(rocks.back().vertices, rocks.back().indices));
            }
        }
        std::mt19937 random(3);
        std::uniform_real_distribution<float> u(-1, 1);
        // Used in pairs, one vector for a ray's start and one for its end, so 100,000 vectors make
        // 50,000 rays.
        std::vector<btVector3> rays;
        for (int i = 0; i < 100000; ++i)
            rays.push_back(btVector3(u(random), u(random), u(random)));
        double bulletBuild = 0, kitBuild = 0, bulletRays = 0, kitRays = 0;
        float sum = 0;
        int round = 0;
        for (auto _ : state)
        {
            // These live for one iteration, and their destruction falls outside all the timed
            // spans.
            std::vector<std::unique_ptr<btBvhTriangleMeshShape>> bullet, kit;
            std::vector<std::unique_ptr<pk::KitTree>> built;
            double t0 = ThreadSeconds();
            for (auto& m : meshes)
                bullet.emplace_back(new btBvhTriangleMeshShape(&m->mesh, true, true));
            bulletBuild += ThreadSeconds() - t0;
            t0 = ThreadSeconds();
            for (auto& m : meshes)
            {
                built.emplace_back(new pk::KitTree());
                // TreeOver adds a single part, so element 0 is the whole mesh. Build gets bare
                // pointers and no strides, and thus depends on the packed layout of three floats
                // and three ints.
                const btIndexedMesh& im = m->mesh.getIndexedMeshArray()[0];
                built.back()->Build(reinterpret_cast<const float*>(im.m_vertexBase),
                                    reinterpret_cast<const int*>(im.m_triangleIndexBase),
                                    im.m_numTriangles, m->lo, m->hi);
                // The last argument keeps Bullet from building a tree of its own, which
                // setOptimizedBvh requires. The shape does not take ownership of the tree it is
                // given; the list of built trees keeps it alive while rays are cast.
                kit.emplace_back(new btBvhTriangleMeshShape(&m->mesh, true, false));
                kit.back()->setOptimizedBvh(built.back().get());
            }
            kitBuild += ThreadSeconds() - t0;
            // Each goes first in turn, so neither gains from the other warming the meshes.
            const bool kitFirst = (++round % 2) == 0;
            for (int pass = 0; pass < 2; ++pass)
            {
                const bool onBullet = (pass == 0) != kitFirst;
                auto& trees = onBullet ? bullet : kit;
                t0 = ThreadSeconds();
                for (size_t i = 0; i < rays.size(); i += 2)
                {
                    // Rays are dealt out to the meshes in turn: with 500 rocks each gets 100, and
                    // ray 1003 goes to rock 3. With the terrain, all go to the one mesh.
                    TreeOver& m = *meshes[(i / 2) % meshes.size()];
                    // half is 0.6 of the full size, componentwise. On the 80 m terrain x starts
                    // within 96 m of the centre and ends within 48 m, so some rays start outside
                    // the bounds and some miss.
                    const btVector3 centre = 0.5f * (m.lo + m.hi), half = 0.6f * (m.hi - m.lo);
                    const btVector3 from = centre + rays[i] * half * 2,
                                    to = centre + rays[i + 1] * half;
                    Closest c(from, to);
                    trees[(i / 2) % trees.size()]->performRaycast(&c, from, to);
                    sum += c.m_hitFraction;
                }
                (onBullet ? bulletRays : kitRays) += ThreadSeconds() - t0;
            }
        }
        benchmark::DoNotOptimize(sum);
        // The two ratios point in opposite ways: builds of 100 ms for Bullet and 50 ms for the kit
        // give 2, while rays of 100 ms and 50 ms give 0.5.
        state.counters["build_bullet_over_kit"] = bulletBuild / kitBuild;
        state.counters["rays_kit_over_bullet"] = kitRays / bulletRays;
        state.counters["kit_build_ms"] = 1000 * kitBuild / static_cast<double>(state.iterations());
    }
    // An even number of iterations gives each side the first turn at the rays equally often, three
    // times each.
    BENCHMARK(BM_TreeBuildAndRays_KitOverBullet)
        ->Arg(0)
        ->Arg(1)
        ->Iterations(6)
        ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
