// Ray casts, box queries, shape against shape, polygon walks.
#include "KitInternal.h"

#include <algorithm>

namespace
{

    // The API hands out const worlds, but a query still counts itself in busy and enters bodies,
    // so the const is cast away here. A null world passes through; each caller tests the result.
    NewtonWorld* W(const NewtonWorld* w)
    {
        return const_cast<NewtonWorld*>(w);
    }

    // One body the ray really meets: t is the fraction of the way from p0 to p1, and normal is a
    // unit vector in world space.
    struct Hit
    {
        NewtonBody* body;
        float t;
        btVector3 normal;
    };

    // A list that keeps its first N entries in itself: a ray meets a handful of bodies, and a
    // heap block for each list of each cast cost more than the prefilter and the sort together.
    template <class T, size_t N> class ShortList
    {
    public:
        // The first N entries live in local_. Push N+1 copies them all into more_, and from then
        // on the vector holds the whole list, so begin() to end() is one unbroken range that
        // std::sort can take. With N = 8 the ninth push copies eight entries and appends one; the
        // tenth only appends. size_ goes up last because both tests need the old count.
        void push_back(const T& v)
        {
            if (size_ < N)
                local_[size_] = v;
            else
            {
                if (size_ == N)
                    more_.assign(local_, local_ + N);
                more_.push_back(v);
            }
            ++size_;
        }
        // The storage is chosen by the current size, so a pointer taken before a push_back may no
        // longer belong to the list after it.
        T* begin() { return size_ <= N ? local_ : more_.data(); }
        T* end() { return begin() + size_; }
        size_t size() const { return size_; }

    private:
        T local_[N];
        std::vector<T> more_;
        size_t size_ = 0;
    };

    // Gathers the bodies whose boxes the ray meets (Bullet's broadphase walk), in the order
    // met; the prefilter runs once for each. They are cast against afterwards, exactly.
    struct KitRayResult : btCollisionWorld::RayResultCallback
    {
        NewtonWorldRayPrefilterCallback prefilter = nullptr;
        void* userData = nullptr;
        // Mutable because Bullet declares needsCollision const, and that is where the list is
        // filled.
        mutable ShortList<NewtonBody*, 16> bodies;

        // Serves as a hook on the broadphase walk: Bullet asks it about each proxy the ray meets,
        // and the body is noted here instead of being cast against. Objects with no body behind
        // them are passed over, and so are bodies for which the prefilter answers 0; a null
        // prefilter lets all through.
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* b = static_cast<NewtonBody*>(o->getUserPointer());
            if (!b || (prefilter && prefilter(b, b->collision, userData) == 0))
                return false;
            bodies.push_back(b);
            return false; // Bullet's own cast of the body is not wanted
        }
        // Pure virtual in Bullet, so it must exist, but needsCollision refuses every object and no
        // result arrives. The fraction is returned unchanged.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override
        {
            return m_closestHitFraction;
        }
    };

    struct BoxCollector : btBroadphaseAabbCallback
    {
        std::vector<NewtonBody*> bodies;
        btVector3 lo, hi;
        // Only gathers; the user's callback runs after the walk has ended. Both paths return true
        // so that the walk goes on. Boxes that merely touch count as overlapping.
        bool process(const btBroadphaseProxy* proxy) override
        {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* b = static_cast<NewtonBody*>(o->getUserPointer());
            if (!b)
                return true;
            // The broadphase boxes are padded: test the shape's own box.
            btVector3 bmin, bmax;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), bmin, bmax);
            if (TestAabbAgainstAabb2(bmin, bmax, lo, hi))
                bodies.push_back(b);
            return true;
        }
    };

    // position lies midway between the two surfaces, normal points towards A, and depth is
    // positive when the shapes overlap.
    struct Point
    {
        btVector3 position, normal;
        float depth;
    };

    // Collects every point the algorithm reports, not only the four a manifold keeps.
    struct CollectResult : btManifoldResult
    {
        std::vector<Point> points;
        CollectResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
            : btManifoldResult(a, b)
        {
        }
        // Replaces the base class's step that stores the point in a manifold, so nothing is merged
        // or thrown out for lack of room. distance is negative for an overlap; gaps up to 1e-4
        // still count as touching, so a kept depth can be slightly below zero.
        void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB,
                             btScalar distance) override
        {
            if (distance > 1e-4f || !pk::Finite(normalOnB) || !pk::Finite(pointOnB))
                return;
            // Bullet's raw normal points towards the first body of the algorithm's manifold, which
            // need not be A.
            bool flip = m_manifoldPtr && m_manifoldPtr->getBody0() != bodyA;
            // Flipping must leave the midpoint where it was. Take normalOnB (0,1,0), pointOnB at y
            // = 1 and distance -0.2: unflipped, y is 1 - 0.1 = 0.9. Flipped, the point on the
            // other surface is y = 0.8 and n is (0,-1,0), which gives 0.8 + 0.1 = 0.9 again. The
            // depth is 0.2 both ways.
            btVector3 n = flip ? -normalOnB : normalOnB;
            btVector3 onB = flip ? pointOnB + normalOnB * distance : pointOnB;
            points.push_back({onB + n * (distance * 0.5f), n, -distance});
        }
        // Must be set before the algorithm runs: left null, it matches no manifold body and every
        // normal that comes with a manifold would be flipped.
        const btCollisionObject* bodyA = nullptr;
    };

} // namespace

extern "C"
{

    // Works in three passes: the broadphase gathers candidates, each is cast against exactly, and
    // the hits go to filter from nearest to farthest. What filter answers is the new length of the
    // ray as a fraction.
    void NewtonWorldRayCast(const NewtonWorld* world, const dFloat* p0, const dFloat* p1,
                            NewtonWorldRayFilterCallback filter, void* userData,
                            NewtonWorldRayPrefilterCallback prefilter)
    {
        NewtonWorld* w = W(world);
        if (!w || !p0 || !p1 || !filter)
            return;
        if (!pk::Finite(p0, 3) || !pk::Finite(p1, 3))
        {
            pk::Log("NewtonWorldRayCast: the ray is not finite; no cast");
            return;
        }
        btVector3 from = pk::V3(p0), to = pk::V3(p1);
        if ((to - from).length2() < 1e-16f)
            return; // no direction: nothing to hit
        KitRayResult result;
        result.prefilter = prefilter;
        result.userData = userData;
        w->EnterBodies();
        // Held up while user callbacks can run, prefilter during rayTest and filter below. All
        // early returns come before this line, so the count is always brought down again.
        ++w->busy;
        w->dynamics->rayTest(from, to, result);
        ShortList<Hit, 8> hits;
        for (NewtonBody* b : result.bodies)
        {
            Hit h{b, 0, btVector3(0, 1, 0)};
            if (pk::RayCastCollision(b->collision, b->Pose(), from, to, b->rb, h.t, h.normal))
                hits.push_back(h);
        }
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
        float limit = 1.0f;
        float n[3];
        for (const Hit& h : hits)
        {
            // The hits are sorted, so once one lies beyond the limit the rest do too. With hits at
            // 0.2, 0.5 and 0.8 and an answer of 0.6 to the first, the second is still reported and
            // the third ends the loop.
            if (h.t > limit)
                break;
            pk::Put3(n, h.normal);
            float answer = filter(h.body, n, 0, userData, h.t);
            // Written as a negation so that a NaN answer stops the cast just as zero or a negative
            // one does.
            if (!(answer > 0))
                break;
            // An answer can only shorten the ray: one above the current limit changes nothing.
            limit = std::min(limit, answer);
        }
        --w->busy;
    }

    void NewtonWorldForEachBodyInAABBDo(const NewtonWorld* world, const dFloat* p0,
                                        const dFloat* p1, NewtonBodyIterator callback,
                                        void* userData)
    {
        NewtonWorld* w = W(world);
        if (!w || !p0 || !p1 || !callback)
            return;
        if (!pk::Finite(p0, 3) || !pk::Finite(p1, 3))
        {
            pk::Log("NewtonWorldForEachBodyInAABBDo: the box is not finite");
            return;
        }
        btVector3 lo = pk::V3(p0), hi = pk::V3(p1);
        // p0 and p1 may be any two opposite corners; each axis is put in order here.
        lo.setMin(pk::V3(p1));
        hi.setMax(pk::V3(p0));
        BoxCollector collector;
        collector.lo = lo;
        collector.hi = hi;
        w->EnterBodies();
        w->broadphase->aabbTest(lo, hi, collector);
        ++w->busy;
        for (NewtonBody* b : collector.bodies)
            callback(b, userData);
        --w->busy;
    }

    // Writes at most maxSize contacts and returns how many. contacts and normals need room for
    // three floats per contact, penetration for one.
    int NewtonCollisionCollide(const NewtonWorld* world, int maxSize, const NewtonCollision* a,
                               const dFloat* matrixA, const NewtonCollision* b,
                               const dFloat* matrixB, dFloat* contacts, dFloat* normals,
                               dFloat* penetration, int)
    {
        NewtonWorld* w = W(world);
        if (!w || !a || !b || maxSize <= 0 || !contacts || !normals || !penetration)
            return 0;
        btTransform ta, tb;
        if (!pk::FromKit(matrixA, ta) || !pk::FromKit(matrixB, tb))
        {
            pk::Log("NewtonCollisionCollide: a matrix is not a finite rotation and translation");
            return 0;
        }
        if (a->kind == CollisionKind::Null || b->kind == CollisionKind::Null)
            return 0;
        // Temporary objects that belong to no world: they only give the algorithm a shape and a
        // pose for each side.
        btCollisionObject oa, ob;
        oa.setCollisionShape(a->shape);
        oa.setWorldTransform(ta);
        ob.setCollisionShape(b->shape);
        ob.setWorldTransform(tb);
        btCollisionObjectWrapper wa(nullptr, a->shape, &oa, ta, -1, -1);
        btCollisionObjectWrapper wb(nullptr, b->shape, &ob, tb, -1, -1);
        // No manifold is passed in, so an algorithm that needs one gets its own.
        btCollisionAlgorithm* algorithm =
            w->queryDispatcher->findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!algorithm)
            return 0;
        CollectResult result(&wa, &wb);
        result.bodyA = &oa;
        btDispatcherInfo info;
        algorithm->processCollision(&wa, &wb, info, &result);
        // The algorithm was constructed in memory owned by the dispatcher, so it is destroyed by
        // hand first and the memory handed back after. The points were copied into result and
        // outlive it.
        algorithm->~btCollisionAlgorithm();
        w->queryDispatcher->freeCollisionAlgorithm(algorithm);
        // Perturbed points repeat: keep the deepest of each cluster, deepest first.
        std::vector<Point>& pts = result.points;
        std::sort(pts.begin(), pts.end(),
                  [](const Point& x, const Point& y) { return x.depth > y.depth; });
        std::vector<Point> kept;
        for (const Point& p : pts)
        {
            bool near = false;
            // The limit is a squared distance, so points closer than 0.001 are one cluster.
            // Because the deepest come first, a point 0.0005 away from a kept one is the shallower
            // of the two and is dropped.
            for (const Point& k : kept)
                if ((k.position - p.position).length2() < 1e-6f)
                    near = true;
            if (!near)
                kept.push_back(p);
            // maxSize is at least 1 here and kept grows by one at a time, so equality cannot be
            // stepped over. The contacts cut off are the shallowest.
            if (static_cast<int>(kept.size()) == maxSize)
                break;
        }
        for (size_t i = 0; i < kept.size(); ++i)
        {
            pk::Put3(contacts + 3 * i, kept[i].position);
            pk::Put3(normals + 3 * i, kept[i].normal);
            penetration[i] = kept[i].depth;
        }
        return static_cast<int>(kept.size());
    }

    void NewtonCollisionForEachPolygonDo(const NewtonCollision* collision, const dFloat* matrix,
                                         NewtonCollisionIterator callback, void* userData)
    {
        if (!collision || !callback)
            return;
        btTransform t;
        if (!pk::FromKit(matrix, t))
        {
            pk::Log("NewtonCollisionForEachPolygonDo: the matrix is not a finite rotation and "
                    "translation");
            return;
        }
        // One buffer serves all faces: the callback must copy corners it wants to keep, as the
        // next face overwrites them.
        std::vector<float> face;
        pk::ForEachPolygon(collision, t,
                           [&](const std::vector<btVector3>& poly, int id)
                           {
                               face.clear();
                               // btVector3 stores four floats, so the corners are packed to three
                               // each instead of being copied whole.
                               for (const btVector3& v : poly)
                                   face.insert(face.end(), {v.x(), v.y(), v.z()});
                               callback(userData, static_cast<int>(poly.size()), face.data(), id);
                           });
    }

} // extern "C"
