// Worlds, steps, materials, critical sections.
#include "KitInternal.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexPlaneCollisionAlgorithm.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace pk
{

    // Writes one line to stderr with the kit's prefix. The newline is added here, so formats carry
    // none of their own.
    void Log(const char* format, ...)
    {
        std::fprintf(stderr, "PhysicsKit: ");
        va_list args;
        va_start(args, format);
        std::vfprintf(stderr, format, args);
        va_end(args);
        std::fputc('\n', stderr);
    }

    // One NaN or infinity among the count values is enough to fail; a count of zero passes.
    bool Finite(const float* p, int count)
    {
        for (int i = 0; i < count; ++i)
            if (!std::isfinite(p[i]))
                return false;
        return true;
    }

    // Writes out only when it returns true. A vector of length 1e-8 or less counts as having no
    // direction, which also keeps the division away from zero.
    bool Unit(const btVector3& v, btVector3& out)
    {
        if (!Finite(v))
            return false;
        btScalar len = v.length();
        if (!(len > 1e-8f))
            return false;
        out = v / len;
        return true;
    }

    // Reads a 16-float kit matrix: the axes start at elements 0, 4 and 8, the origin at 12. The
    // basis is rebuilt orthonormal: x keeps its direction, y loses its part along x, z is their
    // cross product, so scale and shear drop out. For example x = (2, 0, 0) and y = (1, 3, 0) give
    // (1, 0, 0) and (0, 1, 0). On false, out is untouched.
    bool FromKit(const float* m, btTransform& out)
    {
        if (!m || !Finite(m, 16))
            return false;
        btVector3 x(m[0], m[1], m[2]), y(m[4], m[5], m[6]);
        btVector3 ux, uy, uz;
        if (!Unit(x, ux))
            return false;
        // A y axis parallel to x leaves nothing after the subtraction, so Unit refuses it here.
        if (!Unit(y - ux * ux.dot(y), uy))
            return false;
        uz = ux.cross(uy);
        // Keep the handedness the caller gave (a mirrored basis is refused rather than flipped).
        if (uz.dot(btVector3(m[8], m[9], m[10])) <= 0)
            return false;
        // btMatrix3x3 takes its values row by row, so the three axes are interleaved to end up as
        // columns.
        btMatrix3x3 basis(ux.x(), uy.x(), uz.x(), ux.y(), uy.y(), uz.y(), ux.z(), uy.z(), uz.z());
        out.setBasis(basis);
        out.setOrigin(btVector3(m[12], m[13], m[14]));
        return true;
    }

    void ToKit(const btTransform& t, float* m)
    {
        const btMatrix3x3& b = t.getBasis();
        for (int c = 0; c < 3; ++c)
        {
            // The Bullet basis is indexed row first: column c, one axis, goes to four consecutive
            // floats, the layout FromKit reads.
            m[c * 4 + 0] = b[0][c];
            m[c * 4 + 1] = b[1][c];
            m[c * 4 + 2] = b[2][c];
            m[c * 4 + 3] = 0;
        }
        m[12] = t.getOrigin().x();
        m[13] = t.getOrigin().y();
        m[14] = t.getOrigin().z();
        m[15] = 1;
    }

} // namespace pk

// The same key for (a, b) and (b, a): the addresses are put in order first, since Bullet may hand
// over a pair either way round. The multiplication wraps modulo 2^64, which is well defined for
// unsigned values.
unsigned long long PairKey(const void* a, const void* b)
{
    auto x = reinterpret_cast<unsigned long long>(a), y = reinterpret_cast<unsigned long long>(b);
    if (x > y)
        std::swap(x, y);
    return x * 0x9E3779B97F4A7C15ull ^ y;
}

// Looks up a cell of a square table whose rows are pairStride long, not groupCount: with a stride
// of 4, pair (2, 3) is cell 11. A group out of range is treated as group 0. (a, b) and (b, a) are
// separate cells, so setters write both. The reference lasts only until
// NewtonMaterialCreateGroupID grows the table.
MaterialPair& NewtonWorld::Pair(int a, int b)
{
    if (a < 0 || a >= groupCount)
        a = 0;
    if (b < 0 || b >= groupCount)
        b = 0;
    return pairs[static_cast<size_t>(a) * pairStride + b];
}

// Tells a caller to back out, and logs why. what is the name of the refused call and goes into the
// message.
bool NewtonWorld::Busy(const char* what) const
{
    if (busy == 0)
        return false;
    pk::Log("%s refused: the world is inside a step or a query", what);
    return true;
}

// Adds the waiting bodies to Bullet's world, each with the pose and mode it has by now. While the
// world is busy the queue is left as it is for a later call, because Bullet must not gain bodies
// in the middle of a step.
void NewtonWorld::EnterBodies()
{
    if (entering.empty() || busy != 0)
        return;
    for (NewtonBody* b : entering)
    {
        b->entering = false;
        dynamics->addRigidBody(b->rb);
        b->inWorld = true;
    }
    entering.clear();
}

// One live joint with collisionState 0 between the two is enough, even if another joint between
// them lets them collide. Only a's list is walked, and the joint's own bodies are compared both
// ways round.
bool NewtonWorld::JointBlocksCollision(const NewtonBody* a, const NewtonBody* b) const
{
    for (const NewtonJoint* j : a->joints)
        if (!j->inert && j->collisionState == 0 &&
            ((j->body0 == a && j->body1 == b) || (j->body0 == b && j->body1 == a)))
            return true;
    return false;
}

namespace
{
    // The configuration and query dispatcher of the last world destroyed, kept for the next
    // world: making them fills the pools afresh and looks up every pair's algorithm twice,
    // which was most of what a map change spent on its physics world.
    struct ParkedKit
    {
        // Held while the slot is filled or emptied, so that two worlds cannot take the same kit.
        std::mutex lock;
        // Also marks whether the slot is full: the members are filled and emptied together, and
        // null here means there is nothing to take.
        btDefaultCollisionConfiguration* config = nullptr;
        btCollisionDispatcher* queryDispatcher = nullptr;
        // The functions MakeQueryDispatcher made. The query dispatcher only points at them, so
        // they travel with it and are deleted separately.
        std::vector<btCollisionAlgorithmCreateFunc*> queryCreateFuncs;
        // The step's dispatcher, made from the same configuration: its making looks up every
        // pair's algorithm twice as well.
        KitDispatcher* dispatcher = nullptr;

        // Both dispatchers point into the configuration's pools and functions, so they go first
        // and the configuration last. Null pointers are fine here, as an empty slot passes them at
        // exit.
        static void Free(btDefaultCollisionConfiguration* c, btCollisionDispatcher* d,
                         std::vector<btCollisionAlgorithmCreateFunc*>& funcs,
                         KitDispatcher* stepDispatcher = nullptr)
        {
            delete stepDispatcher;
            delete d;
            for (btCollisionAlgorithmCreateFunc* f : funcs)
                delete f;
            funcs.clear();
            delete c;
        }
        ~ParkedKit()
        {
            Free(config, queryDispatcher, queryCreateFuncs, dispatcher);
            config = nullptr;
            dispatcher = nullptr;
            // A plain static bool can still be read after the slot itself is destroyed, which is
            // how later callers learn not to touch it.
            closed = true;
        }
        // A world destroyed during the program's exit, after the slot, frees its own kit.
        static inline bool closed = false;
    };

    // Built on first use, and destroyed during the program's exit, when its destructor frees
    // whatever kit is still parked.
    ParkedKit& Parked()
    {
        static ParkedKit parked;
        return parked;
    }

    // Every element is back when the free count equals the pool's size; with 512 manifolds, 511
    // free means one is still held. A missing pool has nothing out.
    bool PoolWhole(btPoolAllocator* pool)
    {
        return pool == nullptr || pool->getFreeCount() == pool->getMaxCount();
    }

    // Only a kit nothing holds a piece of is kept: every pool element back and no manifold left in
    // either dispatcher; one is kept at most.
    void ParkCollisionKit(btDefaultCollisionConfiguration* config,
                          btCollisionDispatcher* queryDispatcher,
                          std::vector<btCollisionAlgorithmCreateFunc*>& queryCreateFuncs,
                          KitDispatcher* dispatcher)
    {
        const bool whole = config != nullptr && queryDispatcher != nullptr &&
                           dispatcher != nullptr && queryDispatcher->getNumManifolds() == 0 &&
                           dispatcher->getNumManifolds() == 0 &&
                           PoolWhole(config->getPersistentManifoldPool()) &&
                           PoolWhole(config->getCollisionAlgorithmPool());
        // Tested before Parked() is called, since after exit has destroyed the slot that call
        // would return a dead object.
        if (ParkedKit::closed)
        {
            ParkedKit::Free(config, queryDispatcher, queryCreateFuncs, dispatcher);
            return;
        }
        ParkedKit& parked = Parked();
        {
            std::lock_guard<std::mutex> hold(parked.lock);
            // A kit with pieces still out, or one that finds the slot taken, falls through to be
            // freed, after the lock is released.
            if (whole && parked.config == nullptr)
            {
                parked.config = config;
                parked.queryDispatcher = queryDispatcher;
                parked.queryCreateFuncs.swap(queryCreateFuncs);
                // The dispatcher still points at the world being destroyed. The link is cut here
                // and made again by TakeParkedCollisionKit.
                dispatcher->SetKit(nullptr);
                parked.dispatcher = dispatcher;
                return;
            }
        }
        ParkedKit::Free(config, queryDispatcher, queryCreateFuncs, dispatcher);
    }

    // Moves the parked kit into w, which then owns it. On false, w is unchanged and NewtonCreate
    // has to build a kit of its own.
    bool TakeParkedCollisionKit(NewtonWorld* w)
    {
        if (ParkedKit::closed)
            return false;
        ParkedKit& parked = Parked();
        std::lock_guard<std::mutex> hold(parked.lock);
        if (parked.config == nullptr)
            return false;
        w->config = parked.config;
        w->queryDispatcher = parked.queryDispatcher;
        // A new world's list is empty, so the swap leaves the slot's list empty too.
        w->queryCreateFuncs.swap(parked.queryCreateFuncs);
        w->dispatcher = parked.dispatcher;
        w->dispatcher->SetKit(w);
        // From here the world alone owns the kit; a pointer left in the slot would be handed out
        // or freed a second time.
        parked.config = nullptr;
        parked.queryDispatcher = nullptr;
        parked.dispatcher = nullptr;
        return true;
    }
} // namespace

// Tears the world down from its users to its foundations: bodies, joints, collisions, Bullet's
// world, and last the collision kit. NewtonDestroyBody refuses to work inside a step, so the first
// loop can only finish when busy is zero; NewtonDestroy checks that beforehand.
NewtonWorld::~NewtonWorld()
{
    // Bodies first: each leaves its joints inert, then the joints and the shapes nobody released.
    while (!bodies.empty())
        NewtonDestroyBody(this, bodies.back());
    for (NewtonJoint* j : joints)
        delete j;
    joints.clear();
    // Every collision left goes now, so none releases its children on the way.
    std::vector<NewtonCollision*> left(collisions.begin(), collisions.end());
    collisions.clear();
    // All child lists are emptied before the first delete, so a collision that is both in left and
    // a child of another is deleted once, through left.
    for (NewtonCollision* c : left)
        c->children.clear();
    for (NewtonCollision* c : left)
        delete c;
    // Bullet's world still uses the broadphase and the dispatcher while it is being destroyed, so
    // it goes before them.
    delete dynamics;
    delete solver;
    delete broadphase;
    // Comes last because the pools can only be whole once the bodies, their pairs and the
    // broadphase have given their pieces back.
    ParkCollisionKit(config, queryDispatcher, queryCreateFuncs, dispatcher);
}

// Bullet's own filter is asked first, then the kit's rules. Objects without a body in their user
// pointer keep Bullet's answer.
bool KitDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b)
{
    if (!btCollisionDispatcher::needsCollision(a, b))
        return false;
    auto* ba = static_cast<NewtonBody*>(a->getUserPointer());
    auto* bb = static_cast<NewtonBody*>(b->getUserPointer());
    if (!ba || !bb)
        return true;
    if (kit_->JointBlocksCollision(ba, bb))
        return false;
    // Outside the sweep the continuous switch plays no part, so a pair with it off still gets its
    // ordinary contacts.
    if (kit_->integrating)
    {
        // The continuous sweep honours the pair's switch and this step's vetoes.
        if (!kit_->Pair(ba->group, bb->group).continuous)
            return false;
        if (std::binary_search(kit_->vetoed.begin(), kit_->vetoed.end(), PairKey(ba, bb)))
            return false;
    }
    return true;
}

// Bullet runs its continuous sweep inside this call. The flag is up only for that time, so
// needsCollision can tell a sweep from ordinary contact finding.
void KitDynamicsWorld::integrateTransforms(btScalar step)
{
    kit_->integrating = true;
    btDiscreteDynamicsWorld::integrateTransforms(step);
    kit_->integrating = false;
}

// By now Bullet has found this step's contacts but not solved them, so whatever ContactPass does
// to them counts in this very solve.
void KitDynamicsWorld::solveConstraints(btContactSolverInfo& info)
{
    kit_->ContactPass(info.m_timeStep);
    btDiscreteDynamicsWorld::solveConstraints(info);
}

namespace
{

    // Runs the pair's overlap callback every step; a vetoed pair loses its contacts.
    void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                      const btDispatcherInfo& info)
    {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // This is KitDispatcher's version, so a pair whose joint blocks collision never reaches
        // the overlap callback.
        if (!d.needsCollision(a, b))
            return;
        auto* ba = static_cast<NewtonBody*>(a->getUserPointer());
        auto* bb = static_cast<NewtonBody*>(b->getUserPointer());
        // The cast holds because NewtonCreate installs this callback on a KitDispatcher.
        NewtonWorld* kit = static_cast<KitDispatcher&>(d).Kit();
        if (ba && bb)
        {
            const MaterialPair& m = kit->Pair(ba->group, bb->group);
            if (m.aabbOverlap)
            {
                NewtonMaterial material;
                // The callback gets a material that knows only its pair; no contact point has been
                // worked out yet.
                material.pair = &m;
                // A return of 0 vetoes the pair for this step. Without a callback the pair goes
                // straight on to Bullet.
                if (!m.aabbOverlap(&material, ba, bb, 0))
                {
                    kit->vetoed.push_back(PairKey(ba, bb));
                    // A pair that touched in an earlier step still has its algorithm and
                    // manifolds. Skipping the default callback would leave their old points for
                    // the solver, so they are cleared. A pair that was never processed has no
                    // algorithm and nothing to clear.
                    if (pair.m_algorithm)
                    {
                        btManifoldArray manifolds;
                        pair.m_algorithm->getAllContactManifolds(manifolds);
                        for (int i = 0; i < manifolds.size(); ++i)
                            manifolds[i]->clearManifold();
                    }
                    return;
                }
            }
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }

    // The public functions take const worlds but change them. Null passes through, so callers may
    // test the result.
    NewtonWorld* W(const NewtonWorld* w)
    {
        return const_cast<NewtonWorld*>(w);
    }

    // Contacts against a tree's triangle take the normals of the surface, not of the inner edges
    // between its triangles, so that things slide over a mesh without bumping at every seam. The
    // tree is the manifold's second body (convex against concave puts the convex first).
    bool SmoothTreeContact(btManifoldPoint& cp, const btCollisionObjectWrapper* other, int, int,
                           const btCollisionObjectWrapper* triangle, int partId, int index)
    {
        // Anything but a triangle that comes from a triangle mesh keeps its contact as Bullet made
        // it.
        if (triangle->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE)
            return false;
        const btCollisionObjectWrapper* parent = triangle->m_parent;
        if (!parent || parent->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
            return false;
        // The tree may sit inside a scene: hand Bullet an object whose shape is the tree itself.
        btCollisionObject tree;
        // Only the shape and the transform are filled in; the object lives on the stack for the
        // length of this call.
        tree.setCollisionShape(const_cast<btCollisionShape*>(parent->getCollisionShape()));
        tree.setWorldTransform(parent->getWorldTransform());
        btCollisionObjectWrapper wrap(nullptr, triangle->getCollisionShape(), &tree,
                                      triangle->getWorldTransform(), partId, index);
        // Bullet reads the edge data from the triangle info map attached to the mesh shape; a mesh
        // without one keeps its contact unchanged.
        btAdjustInternalEdgeContacts(cp, &wrap, other, partId, index,
                                     BT_TRIANGLE_CONCAVE_DOUBLE_SIDED |
                                         BT_TRIANGLE_CONVEX_DOUBLE_SIDED);
        return false;
    }

    // A dispatcher over the step's configuration whose convex-convex and convex-plane pairs
    // perturb for more contact points (4 iterations, from 3 points); every other pair keeps
    // the configuration's algorithm. The made functions go to owned, to outlive the dispatcher.
    btCollisionDispatcher* MakeQueryDispatcher(btDefaultCollisionConfiguration* config,
                                               std::vector<btCollisionAlgorithmCreateFunc*>& owned)
    {
        // The default configuration answers these pairs with its shared convex functions.
        btCollisionAlgorithmCreateFunc* convexConvex = config->getCollisionAlgorithmCreateFunc(
            CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE);
        btCollisionAlgorithmCreateFunc* planeConvex = config->getCollisionAlgorithmCreateFunc(
            STATIC_PLANE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE);
        btCollisionAlgorithmCreateFunc* convexPlane = config->getCollisionAlgorithmCreateFunc(
            CYLINDER_SHAPE_PROXYTYPE, STATIC_PLANE_PROXYTYPE);

        // The new function shares the penetration solver of the configuration's own. The cast
        // relies on Bullet answering a cylinder pair with its convex-convex function.
        auto* cc = new btConvexConvexAlgorithm::CreateFunc(
            static_cast<btConvexConvexAlgorithm::CreateFunc*>(convexConvex)->m_pdSolver);
        cc->m_numPerturbationIterations = 4;
        cc->m_minimumPointsPerturbationThreshold = 3;
        auto* pc = new btConvexPlaneCollisionAlgorithm::CreateFunc();
        pc->m_numPerturbationIterations = 4;
        pc->m_minimumPointsPerturbationThreshold = 3;
        auto* cp = new btConvexPlaneCollisionAlgorithm::CreateFunc();
        cp->m_numPerturbationIterations = 4;
        cp->m_minimumPointsPerturbationThreshold = 3;
        cp->m_swapped = true;
        owned = {cc, pc, cp};

        // The constructor fills the dispatcher's tables from the configuration, so the loops below
        // only overwrite the entries that change.
        auto* d = new btCollisionDispatcher(config);
        // Matches by the function's address rather than by shape type, so every pair of types that
        // shares a replaced function is caught. Null means the entry stays.
        auto Swap = [&](btCollisionAlgorithmCreateFunc* f) -> btCollisionAlgorithmCreateFunc*
        {
            if (f == convexConvex)
                return cc;
            if (f == planeConvex)
                return pc;
            if (f == convexPlane)
                return cp;
            return nullptr;
        };
        for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i)
        {
            for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j)
            {
                if (btCollisionAlgorithmCreateFunc* f =
                        Swap(config->getCollisionAlgorithmCreateFunc(i, j)))
                    d->registerCollisionCreateFunc(i, j, f);
                // Closest-point queries have a table of their own, so it needs the same
                // replacements.
                if (btCollisionAlgorithmCreateFunc* f =
                        Swap(config->getClosestPointsAlgorithmCreateFunc(i, j)))
                    d->registerClosestPointsCreateFunc(i, j, f);
            }
        }
        return d;
    }

} // namespace

extern "C"
{

    NewtonWorld* NewtonCreate(NewtonAllocMemory, NewtonFreeMemory)
    {
        // The callback is one global for the whole program. Every world sets the same function, so
        // setting it again changes nothing.
        gContactAddedCallback = SmoothTreeContact;
        auto* w = new NewtonWorld();
        // Pools for a game level's share of touching pairs: Bullet clears every pool it makes
        // (4096 of each by default, 4.4 MB, most of a world's creation), and takes what a
        // crowded scene needs beyond them from the heap.
        if (!TakeParkedCollisionKit(w))
        {
            btDefaultCollisionConstructionInfo info;
            info.m_defaultMaxPersistentManifoldPoolSize = 512;
            info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
            w->config = new btDefaultCollisionConfiguration(info);
            w->queryDispatcher = MakeQueryDispatcher(w->config, w->queryCreateFuncs);
            w->dispatcher = new KitDispatcher(w, w->config);
        }
        // Set for a parked dispatcher and a new one alike.
        w->dispatcher->setNearCallback(NearCallback);
        w->broadphase = new btDbvtBroadphase();
        w->solver = new KitSolver();
        w->dynamics = new KitDynamicsWorld(w, w->dispatcher, w->broadphase, w->solver, w->config);
        // Bodies add their own gravity in their force callback.
        w->dynamics->setGravity(btVector3(0, 0, 0));
        // One cell for group 0, which Pair falls back to; with an empty table that fallback would
        // read past its end.
        w->pairs.resize(1);
        NewtonSetSolverModel(w, 0); // the exact model until the caller picks another
        return w;
    }

    void NewtonDestroy(const NewtonWorld* world)
    {
        if (!world)
            return;
        // A callback that deleted the world here would pull the body lists from under the
        // NewtonUpdate that called it.
        if (world->busy)
        {
            pk::Log("NewtonDestroy refused: the world is inside a step or a query");
            return;
        }
        delete W(world);
    }

    // Runs one step on the caller's thread: waiting bodies enter, force callbacks run, Bullet
    // steps once, transform callbacks report the new poses, and mode changes put off during the
    // step are applied.
    void NewtonUpdate(const NewtonWorld* world, dFloat timestep)
    {
        NewtonWorld* w = W(world);
        if (!w || w->Busy("NewtonUpdate"))
            return;
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // steps; the second test catches infinity.
        if (!(timestep > 0) || !std::isfinite(timestep))
        {
            pk::Log("NewtonUpdate: time step %g ignored", static_cast<double>(timestep));
            return;
        }
        // Must come before busy is raised, because EnterBodies does nothing in a busy world.
        w->EnterBodies();
        ++w->busy;
        w->step = timestep;
        w->vetoed.clear();
        // Force callbacks for the awake dynamic bodies; only they are integrated and reported.
        std::vector<NewtonBody*>& awake = w->awake;
        awake.clear();
        for (NewtonBody* b : w->bodies)
        {
            if (b->mode != BodyMode::Dynamic || !b->rb->isActive())
                continue;
            awake.push_back(b);
            b->force.setZero();
            b->torque.setZero();
            // Bullet puts a body to sleep once this timer has run long enough; zeroing it at each
            // step keeps it from getting there.
            if (!b->autoSleep)
                b->rb->setDeactivationTime(0);
            if (b->forceCallback)
            {
                // Marks the only time at which the body accepts forces.
                b->inForceCallback = true;
                b->forceCallback(b, timestep, 0);
                b->inForceCallback = false;
            }
            // One NaN handed to the solver would spread to everything the body touches. Force and
            // torque are dropped together, even if only one of them is bad.
            if (pk::Finite(b->force) && pk::Finite(b->torque))
            {
                b->rb->applyCentralForce(b->force);
                b->rb->applyTorque(b->torque);
            }
            else
            {
                pk::Log("NewtonUpdate: a body's force or torque is not finite; dropped");
            }
        }
        std::sort(w->vetoed.begin(), w->vetoed.end());
        // With zero substeps allowed, Bullet takes a single step of exactly the time given: 0.2 s
        // is one step of 0.2 s, not twelve of 1/60 s.
        w->dynamics->stepSimulation(timestep, 0, timestep);
        float m[16];
        for (NewtonBody* b : awake)
        {
            // The mode is tested again because callbacks have run since the list was made. The
            // pointers still hold, as destroying a body is refused while busy is up.
            if (!b->transformCallback || b->mode != BodyMode::Dynamic)
                continue;
            pk::ToKit(b->Pose(), m);
            b->transformCallback(b, m, 0);
        }
        // Lowered only after the transform callbacks, so these too are refused when they try to
        // create or destroy bodies.
        --w->busy;
        std::vector<NewtonBody*> pending;
        // The list is moved out first, so the loop is not disturbed if RefreshMode adds to
        // modePending.
        pending.swap(w->modePending);
        for (NewtonBody* b : pending)
            b->RefreshMode();
    }

    void NewtonWorldEnterBodies(const NewtonWorld* world)
    {
        if (world)
            W(world)->EnterBodies();
    }

    void NewtonSetWorldSize(const NewtonWorld* world, const dFloat* minPoint,
                            const dFloat* maxPoint)
    {
        NewtonWorld* w = W(world);
        if (!w || !minPoint || !maxPoint || !pk::Finite(minPoint, 3) || !pk::Finite(maxPoint, 3))
            return;
        for (int i = 0; i < 3; ++i)
        {
            // The corners may come in any order: x values of 5 and -5 are stored as -5 and 5.
            w->worldMin[i] = std::min(minPoint[i], maxPoint[i]);
            w->worldMax[i] = std::max(minPoint[i], maxPoint[i]);
        }
    }

    void NewtonSetSolverModel(const NewtonWorld* world, int model)
    {
        NewtonWorld* w = W(world);
        if (!w)
            return;
        w->solverModel = model;
        // 0 is the exact model; n > 0 trades accuracy for speed.
        int iterations = model <= 0 ? 30 : std::min(30, std::max(10, 10 * model));
        // Models of 0 or less give 30 iterations, 1 gives 10, 2 gives 20, and from 3 on the cap of
        // 30 applies again.
        w->dynamics->getSolverInfo().m_numIterations = iterations;
    }

    void NewtonSetFrictionModel(const NewtonWorld* world, int model)
    {
        if (world)
            W(world)->frictionModel = model;
    }

    // Zero and negative counts become 1. NewtonUpdate does not read the value.
    void NewtonSetThreadsCount(const NewtonWorld* world, int threads)
    {
        if (world)
            W(world)->threads = std::max(1, threads);
    }

    int NewtonGetThreadsCount(const NewtonWorld* world)
    {
        return world ? W(world)->threads : 1;
    }

    void NewtonWorldCriticalSectionLock(const NewtonWorld* world)
    {
        if (world)
            W(world)->section.lock();
    }

    void NewtonWorldCriticalSectionUnlock(const NewtonWorld* world)
    {
        if (world)
            W(world)->section.unlock();
    }

    // The new group's id is the old count, so ids run on without gaps. A null world gives 0, the
    // default group.
    int NewtonMaterialCreateGroupID(const NewtonWorld* world)
    {
        NewtonWorld* w = W(world);
        if (!w)
            return 0;
        const int old = w->groupCount, n = old + 1;
        // Pairs past the groups in use were never written: they still hold the defaults.
        if (n > w->pairStride)
        {
            // Doubling keeps the copying rare. With 4 groups and a stride of 4, the fifth group
            // makes a stride of 8 and 64 cells, and pair (1, 2) moves from cell 6 to cell 10.
            const int stride = std::max(n, w->pairStride * 2);
            std::vector<MaterialPair> pairs(static_cast<size_t>(stride) * stride);
            for (int a = 0; a < old; ++a)
                for (int b = 0; b < old; ++b)
                    pairs[static_cast<size_t>(a) * stride + b] =
                        w->pairs[static_cast<size_t>(a) * w->pairStride + b];
            w->pairs.swap(pairs);
            w->pairStride = stride;
        }
        w->groupCount = n;
        return old;
    }

    // Stricter than Pair, which would quietly turn a bad id into group 0 and let a setter change
    // the wrong materials.
    static bool PairArgs(const NewtonWorld* world, int a, int b, const char* what)
    {
        if (world && a >= 0 && b >= 0 && a < world->groupCount && b < world->groupCount)
            return true;
        pk::Log("%s: no material group pair (%d, %d)", what, a, b);
        return false;
    }

    void NewtonMaterialSetDefaultElasticity(const NewtonWorld* world, int id0, int id1, dFloat e)
    {
        if (!PairArgs(world, id0, id1, "NewtonMaterialSetDefaultElasticity") || !std::isfinite(e))
            return;
        e = std::max(0.0f, e);
        // Both orders are written, since a lookup may name the two bodies either way round.
        W(world)->Pair(id0, id1).elasticity = e;
        W(world)->Pair(id1, id0).elasticity = e;
    }

    void NewtonMaterialSetDefaultFriction(const NewtonWorld* world, int id0, int id1, dFloat s,
                                          dFloat k)
    {
        if (!PairArgs(world, id0, id1, "NewtonMaterialSetDefaultFriction") || !std::isfinite(s) ||
            !std::isfinite(k))
            return;
        // When id0 equals id1 both pointers are the same cell, and it is simply written twice.
        // Negative friction becomes 0.
        for (MaterialPair* p : {&W(world)->Pair(id0, id1), &W(world)->Pair(id1, id0)})
        {
            p->staticFriction = std::max(0.0f, s);
            p->kineticFriction = std::max(0.0f, k);
        }
    }

    void NewtonMaterialSetContinuousCollisionMode(const NewtonWorld* world, int id0, int id1,
                                                  int state)
    {
        if (!PairArgs(world, id0, id1, "NewtonMaterialSetContinuousCollisionMode"))
            return;
        W(world)->Pair(id0, id1).continuous = state;
        W(world)->Pair(id1, id0).continuous = state;
    }

    void NewtonMaterialSetCollisionCallback(const NewtonWorld* world, int id0, int id1,
                                            void* userData, NewtonOnAABBOverlap aabbOverlap,
                                            NewtonContactsProcess process)
    {
        if (!PairArgs(world, id0, id1, "NewtonMaterialSetCollisionCallback"))
            return;
        for (MaterialPair* p : {&W(world)->Pair(id0, id1), &W(world)->Pair(id1, id0)})
        {
            p->userData = userData;
            // A null overlap callback means the pair is never vetoed; NearCallback skips the
            // question.
            p->aabbOverlap = aabbOverlap;
            p->process = process;
        }
    }

} // extern "C"
