// Contact joints: every touching body pair of a step, summarised before the solver runs.
#include "KitInternal.h"

#include <algorithm>

namespace
{

    // Points further apart than this are Bullet's look-ahead, not contacts yet.
    const float kTouchDistance = 0.01f;
    // Below this sliding speed a contact uses the static friction of its pair.
    const float kStaticSpeed = 0.1f;

} // namespace

// Gathers the manifolds that hold points, sorts them by body pair, then walks each run of equal
// keys, writes friction and bounce into its points and calls the pair's process callback. The
// joint handed to that callback is a local, refilled for the next pair, so neither it nor its
// contacts may be kept after the callback returns.
void NewtonWorld::ContactPass(float timeStep)
{
    btDispatcher* d = dynamics->getDispatcher();
    int count = d->getNumManifolds();
    std::vector<ContactRef>& refs = contactRefs;
    refs.clear();
    for (int i = 0; i < count; ++i)
    {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0)
            continue;
        refs.push_back({PairKey(m->getBody0(), m->getBody1()), m});
    }
    // A pair may own several manifolds (one per child of a compound): one joint per pair, its
    // manifolds in the dispatcher's order. (A stable sort beats an in-place one on both keys
    // here, buffer and all.)
    std::stable_sort(refs.begin(), refs.end(),
                     [](const ContactRef& a, const ContactRef& b) { return a.key < b.key; });
    NewtonJoint joint;
    joint.world = this;
    // Borrows the world's buffer so that its capacity survives from pass to pass. The swap at the
    // end gives it back before the local joint is destroyed.
    joint.contacts.swap(contactPoints);
    for (size_t i = 0; i < refs.size();)
    {
        size_t end = i;
        // Finds the end of the run that shares one key: for keys A A B, i = 0 gives end = 2, and
        // the next round starts at B.
        while (end < refs.size() && refs[end].key == refs[i].key)
            ++end;
        const btCollisionObject* o0 = refs[i].manifold->getBody0();
        const btCollisionObject* o1 = refs[i].manifold->getBody1();
        auto* b0 = static_cast<NewtonBody*>(o0->getUserPointer());
        auto* b1 = static_cast<NewtonBody*>(o1->getUserPointer());
        // A collision object without a body behind it counts as group 0, and as standing still
        // below.
        const MaterialPair& pair = Pair(b0 ? b0->group : 0, b1 ? b1->group : 0);
        joint.body0 = b0;
        joint.body1 = b1;
        joint.contacts.clear();
        for (size_t k = i; k < end; ++k)
        {
            btPersistentManifold* m = refs[k].manifold;
            // Manifolds of one pair may list the bodies in opposite order. The first one sets
            // which is body0, and the others are turned to match it.
            bool flip = m->getBody0() != o0;
            for (int p = 0; p < m->getNumContacts(); ++p)
            {
                btManifoldPoint& pt = m->getContactPoint(p);
                btVector3 n = flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                btVector3 pos = (pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f;
                btVector3 rel = (b0 ? b0->VelocityAt(pos) : btVector3(0, 0, 0)) -
                                (b1 ? b1->VelocityAt(pos) : btVector3(0, 0, 0));
                btVector3 t0, t1;
                btPlaneSpace1(n, t0, t1);
                float s0 = rel.dot(t0), s1 = rel.dot(t1);
                float slide = std::sqrt(s0 * s0 + s1 * s1);
                // Set before the skip below, so points without a callback or not yet touching also
                // reach the solver with the pair's values. Slide speeds of 0.03 and 0.04 give
                // 0.05, static; 0.3 and 0.4 give 0.5, kinetic.
                pt.m_combinedFriction =
                    slide < kStaticSpeed ? pair.staticFriction : pair.kineticFriction;
                pt.m_combinedRestitution = pair.elasticity;
                pt.m_combinedRollingFriction = 0;
                pt.m_combinedSpinningFriction = 0;
                if (!pair.process || pt.getDistance() > kTouchDistance)
                    continue;
                NewtonMaterial c;
                c.pair = &pair;
                // The normal points towards body0, so approach is positive: body0 falling at 2
                // onto a resting body1 with normal (0, 1, 0) has rel.dot(n) = -2 and normalSpeed
                // 2.
                c.normalSpeed = -rel.dot(n);
                c.tangentSpeed[0] = s0;
                c.tangentSpeed[1] = s1;
                // The impulses are those stored in the point by an earlier solve, since this
                // step's solver has not run; dividing by the step makes them a force. The sum uses
                // the unflipped normal, so the flip below turns all three parts together.
                btVector3 f = pt.m_normalWorldOnB * pt.m_appliedImpulse +
                              pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                              pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
                f /= timeStep;
                if (flip)
                    f = -f;
                pk::Put3(c.force, f);
                pk::Put3(c.position, pos);
                pk::Put3(c.normal, n);
                joint.contacts.push_back(c);
            }
        }
        if (pair.process && !joint.contacts.empty())
            pair.process(&joint, timeStep, 0);
        i = end;
    }
    joint.contacts.swap(contactPoints);
}

extern "C"
{

    NewtonBody* NewtonJointGetBody0(const NewtonJoint* joint)
    {
        return joint ? joint->body0 : nullptr;
    }

    NewtonBody* NewtonJointGetBody1(const NewtonJoint* joint)
    {
        return joint ? joint->body1 : nullptr;
    }

    void* NewtonContactJointGetFirstContact(const NewtonJoint* joint)
    {
        if (!joint || joint->kind != JointKind::Contact || joint->contacts.empty())
            return nullptr;
        return const_cast<NewtonMaterial*>(&joint->contacts.front());
    }

    void* NewtonContactJointGetNextContact(const NewtonJoint* joint, void* contact)
    {
        if (!joint || joint->kind != JointKind::Contact || !contact)
            return nullptr;
        auto* c = static_cast<NewtonMaterial*>(contact);
        const NewtonMaterial* last = &joint->contacts.back();
        // Contacts lie side by side in the vector, so the next handle is the next element, and the
        // last one ends the walk with null.
        return c < last ? c + 1 : nullptr;
    }

    NewtonMaterial* NewtonContactGetMaterial(const void* contact)
    {
        // A contact handle is the address of its NewtonMaterial, so a cast is all it takes.
        return static_cast<NewtonMaterial*>(const_cast<void*>(contact));
    }

    dFloat NewtonMaterialGetContactNormalSpeed(const NewtonMaterial* m)
    {
        return m ? m->normalSpeed : 0;
    }

    dFloat NewtonMaterialGetContactTangentSpeed(const NewtonMaterial* m, int index)
    {
        // The two indexes follow the tangents that btPlaneSpace1 derives from the normal; another
        // index reads as 0.
        return m && (index == 0 || index == 1) ? m->tangentSpeed[index] : 0;
    }

    void NewtonMaterialGetContactForce(const NewtonMaterial* m, dFloat* force)
    {
        if (!force)
            return;
        for (int i = 0; i < 3; ++i)
            force[i] = m ? m->force[i] : 0;
    }

    void NewtonMaterialGetContactPositionAndNormal(const NewtonMaterial* m, dFloat* position,
                                                   dFloat* normal)
    {
        // Stands in for a null material, so the outputs are still written, as zeros. Either output
        // may be null.
        static const float kNone[3] = {0, 0, 0};
        const float* p = m ? m->position : kNone;
        const float* n = m ? m->normal : kNone;
        if (position)
            std::copy(p, p + 3, position);
        if (normal)
            std::copy(n, n + 3, normal);
    }

} // extern "C"
