// Bodies: creation, pose, mass, velocities, forces, sleep.
#include "KitInternal.h"

#include <algorithm>

namespace
{

    // The C interface passes bodies as const pointers even to its setters, so the const is dropped
    // here before a write. Null comes back as null, and callers test the result.
    NewtonBody* B(const NewtonBody* b)
    {
        return const_cast<NewtonBody*>(b);
    }
    NewtonWorld* W(const NewtonWorld* w)
    {
        return const_cast<NewtonWorld*>(w);
    }

    btTransform Shift(const btVector3& v)
    {
        return btTransform(btMatrix3x3::getIdentity(), v);
    }

} // namespace

// Bullet holds the transform of the centre of mass, while the interface speaks of the body's own
// origin. With com (0, 1, 0) and no rotation, a Bullet origin at (5, 1, 0) gives a pose at (5, 0,
// 0). SetPose is the inverse, so the two must change together.
btTransform NewtonBody::Pose() const
{
    // Most bodies keep their centre of mass at their origin, where the shift is none.
    if (com.isZero())
        return rb->getWorldTransform();
    return rb->getWorldTransform() * Shift(-com);
}

void NewtonBody::SetPose(const btTransform& pose)
{
    btTransform t = pose * Shift(com);
    rb->setWorldTransform(t);
    // Bullet measures movement against this second transform as well. Leaving it behind would make
    // a jump look like travel from the old place.
    rb->setInterpolationWorldTransform(t);
    // A body outside the Bullet world has no broadphase bounds to refresh; they are worked out
    // when it is added.
    if (inWorld)
        world->dynamics->updateSingleAabb(rb);
}

// The mode follows from mass and velocities alone. Mass 0 with velocity (1, 0, 0) gives Kinematic,
// and once both velocities are zero again the same body is Static.
BodyMode NewtonBody::WantedMode() const
{
    if (mass > 0)
        return BodyMode::Dynamic;
    if (!rb->getLinearVelocity().isZero() || !rb->getAngularVelocity().isZero())
        return BodyMode::Kinematic;
    return BodyMode::Static;
}

// Brings Bullet in line with WantedMode after a change of mass or velocity. An unchanged mode only
// refreshes the mass, a body waiting to enter changes in place, a busy world gets a queue entry,
// and otherwise the body is taken out, changed and put back.
void NewtonBody::RefreshMode()
{
    BodyMode wanted = WantedMode();
    // A body that is neither in the world nor waiting must go on even if its mode is right, since
    // the end of this method is what adds it.
    if (wanted == mode && (inWorld || entering))
    {
        if (mode == BodyMode::Dynamic)
        {
            rb->setMassProps(mass, inertia);
            // setMassProps changes the inertia in the body's own axes only; the world-space tensor
            // that the solver reads has to be rebuilt from it.
            rb->updateInertiaTensor();
        }
        return;
    }
    if (entering)
    {
        ApplyMode(wanted);
        return;
    }
    // The mode field keeps its old value while the body is queued, so other methods go on treating
    // it as before. The search keeps it to one entry however often its velocity is set during the
    // step.
    if (world->busy)
    {
        // Leaving and re-entering the Bullet world waits until the step is over.
        if (std::find(world->modePending.begin(), world->modePending.end(), this) ==
            world->modePending.end())
            world->modePending.push_back(this);
        return;
    }
    if (inWorld)
        world->dynamics->removeRigidBody(rb);
    // The flags must change between removal and adding: Bullet picks the collision filter, and
    // decides whether to list the body among the moving ones, from the flags it has as it is
    // added.
    ApplyMode(wanted);
    world->dynamics->addRigidBody(rb);
    inWorld = true;
}

void NewtonBody::ApplyMode(BodyMode wanted)
{
    // Only the two mode bits are cleared, so the material callback flag that NewtonCreateBody sets
    // for concave shapes survives a change of mode.
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    switch (wanted)
    {
    case BodyMode::Static:
        rb->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        rb->setMassProps(0, btVector3(0, 0, 0));
        // The forced call is needed because setActivationState leaves a body in
        // DISABLE_DEACTIVATION as it is, and that is the state Kinematic mode puts it in.
        rb->forceActivationState(ACTIVE_TAG);
        break;
    case BodyMode::Kinematic:
        // A massless body that moves: contacts take its velocities, it never sleeps.
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->forceActivationState(DISABLE_DEACTIVATION);
        break;
    case BodyMode::Dynamic:
        rb->setCollisionFlags(flags);
        rb->setMassProps(mass, inertia);
        rb->forceActivationState(ACTIVE_TAG);
        // The quiet time starts afresh, so time counted earlier cannot send the body to sleep
        // right after it became dynamic.
        rb->setDeactivationTime(0);
        break;
    }
    rb->updateInertiaTensor();
    mode = wanted;
    // Bullet puts a static body to sleep as it enters; a body still waiting to enter looks the
    // same meanwhile.
    if (entering && mode == BodyMode::Static)
        rb->setActivationState(ISLAND_SLEEPING);
}

// Rebuilds the Bullet shape after com has changed. Bullet takes a body's origin as its centre of
// mass, so the shape is wrapped in a compound and moved by -com; with com at zero the collision's
// own shape serves directly.
void NewtonBody::RefreshShape()
{
    btCompoundShape* old = comShape;
    comShape = nullptr;
    if (!com.isZero())
    {
        comShape = new btCompoundShape(false, 1);
        comShape->addChildShape(Shift(-com), collision->shape);
    }
    // Taking the body out also drops the contact pairs Bullet cached for the old shape.
    if (inWorld)
        world->dynamics->removeRigidBody(rb);
    rb->setCollisionShape(comShape ? comShape : collision->shape);
    // A body still waiting to enter only gets its new shape here; adding it now would put it in
    // the world ahead of its turn.
    if (!entering)
    {
        world->dynamics->addRigidBody(rb);
        inWorld = true;
    }
    // The old wrapper goes last, because the rigid body points to it until setCollisionShape has
    // run. Deleting null is harmless when there was none.
    delete old;
}

// Velocity of a world-space point that moves with the body: v + w x r, with r taken from the
// centre of mass. Spin (0, 0, 2) and a point 1 along x add (0, 2, 0).
btVector3 NewtonBody::VelocityAt(const btVector3& p) const
{
    return rb->getLinearVelocity() +
           rb->getAngularVelocity().cross(p - rb->getWorldTransform().getOrigin());
}

extern "C"
{

    // A new body is massless and static, and it goes on the entering list instead of into the
    // Bullet world. Mass, velocity and pose can therefore be set first without taking it out and
    // adding it again.
    NewtonBody* NewtonCreateBody(const NewtonWorld* world, const NewtonCollision* collision)
    {
        NewtonWorld* w = W(world);
        if (!w || !collision)
            return nullptr;
        if (w->Busy("NewtonCreateBody"))
            return nullptr;
        // Ending the build deletes the tree's present shape and makes another, and the rigid body
        // made here would still point to the deleted one.
        if (collision->building)
        {
            pk::Log("NewtonCreateBody: the tree is still being built");
            return nullptr;
        }
        auto* b = new NewtonBody();
        b->world = w;
        b->collision = const_cast<NewtonCollision*>(collision);
        // The body holds a reference of its own, given back in NewtonDestroyBody, so the caller
        // may release the collision right after this call.
        ++b->collision->refs;
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->collision->shape);
        info.m_friction = 0.5f;
        info.m_restitution = 0.4f;
        b->rb = new btRigidBody(info);
        b->rb->setUserPointer(b);
        if (b->collision->IsConcave())
            b->rb->setCollisionFlags(b->rb->getCollisionFlags() |
                                     btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        // Bullet's own thresholds (0.8 m/s) would stop a slowly sliding crate in mid-slide.
        b->rb->setSleepingThresholds(0.25f, 0.25f);
        b->rb->setCollisionFlags(b->rb->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        b->rb->setActivationState(ISLAND_SLEEPING);
        // The body remembers its slot in the world's list, which lets NewtonDestroyBody remove it
        // without a search.
        b->index = w->bodies.size();
        w->bodies.push_back(b);
        b->entering = true;
        w->entering.push_back(b);
        return b;
    }

    void NewtonDestroyBody(const NewtonWorld*, const NewtonBody* body)
    {
        NewtonBody* b = B(body);
        if (!b)
            return;
        NewtonWorld* w = b->world;
        if (w->Busy("NewtonDestroyBody"))
            return;
        // Its joints stay until destroyed, but no longer act.
        for (NewtonJoint* j : b->joints)
        {
            // A joint already made inert by the destruction of its other body has left the Bullet
            // world, so its constraint must not be removed a second time.
            if (j->constraint && !j->inert)
                w->dynamics->removeConstraint(j->constraint);
            j->inert = true;
            // The other body keeps the joint in its list, so that its own end clears the pointer
            // too.
            if (j->body0 == b)
                j->body0 = nullptr;
            if (j->body1 == b)
                j->body1 = nullptr;
        }
        if (b->inWorld)
            w->dynamics->removeRigidBody(b->rb);
        if (b->entering)
        {
            // Bodies usually go in the reverse order of their making.
            auto it = w->entering.back() == b
                          ? w->entering.end() - 1
                          : std::find(w->entering.begin(), w->entering.end(), b);
            // The entering flag and the list must agree: with the flag set and the body not
            // listed, the search would give end(), which erase does not accept.
            w->entering.erase(it);
        }
        w->modePending.erase(std::remove(w->modePending.begin(), w->modePending.end(), b),
                             w->modePending.end());
        // The last body moves into the gap, so removal takes constant time but does not keep the
        // order. With five bodies, destroying index 1 puts body 4 in slot 1 and gives it index 1.
        // If the body is itself the last, it is written over itself and popped.
        NewtonBody* last = w->bodies.back();
        w->bodies[b->index] = last;
        last->index = b->index;
        w->bodies.pop_back();
        // The rigid body goes before the shapes it points to, and the collision is released only
        // when nothing of this body uses it.
        delete b->rb;
        delete b->comShape;
        NewtonReleaseCollision(w, b->collision);
        delete b;
    }

    void NewtonBodySetUserData(const NewtonBody* body, void* userData)
    {
        if (body)
            B(body)->userData = userData;
    }

    void* NewtonBodyGetUserData(const NewtonBody* body)
    {
        return body ? body->userData : nullptr;
    }

    NewtonWorld* NewtonBodyGetWorld(const NewtonBody* body)
    {
        return body ? body->world : nullptr;
    }

    void NewtonBodySetForceAndTorqueCallback(const NewtonBody* body, NewtonApplyForceAndTorque cb)
    {
        if (body)
            B(body)->forceCallback = cb;
    }

    void NewtonBodySetTransformCallback(const NewtonBody* body, NewtonSetTransform cb)
    {
        if (body)
            B(body)->transformCallback = cb;
    }

    void NewtonBodySetMatrix(const NewtonBody* body, const dFloat* matrix)
    {
        if (!body)
            return;
        btTransform t;
        if (!pk::FromKit(matrix, t))
        {
            pk::Log("NewtonBodySetMatrix: not a finite rotation and translation; pose kept");
            return;
        }
        B(body)->SetPose(t);
    }

    // Sets mass and the diagonal inertia, then lets RefreshMode choose the mode. Bad values are
    // refused as a whole and leave the old ones in place. An inertia of 0 is accepted, and Bullet
    // then does not turn the body about that axis.
    void NewtonBodySetMassMatrix(const NewtonBody* body, dFloat mass, dFloat Ixx, dFloat Iyy,
                                 dFloat Izz)
    {
        NewtonBody* b = B(body);
        if (!b)
            return;
        const float values[4] = {mass, Ixx, Iyy, Izz};
        if (!pk::Finite(values, 4) || Ixx < 0 || Iyy < 0 || Izz < 0)
        {
            pk::Log("NewtonBodySetMassMatrix: mass %g, inertia (%g, %g, %g) refused",
                    static_cast<double>(mass), static_cast<double>(Ixx), static_cast<double>(Iyy),
                    static_cast<double>(Izz));
            return;
        }
        if (mass > 0 && b->collision->IsConcave())
        {
            pk::Log("NewtonBodySetMassMatrix: a body with a triangle tree or scene stays static");
            mass = 0;
        }
        // A negative mass counts as 0: -5 makes the body massless and clears its inertia too,
        // whatever was passed.
        b->mass = std::max(0.0f, mass);
        b->inertia = b->mass > 0 ? btVector3(Ixx, Iyy, Izz) : btVector3(0, 0, 0);
        b->RefreshMode();
    }

    void NewtonBodyGetMassMatrix(const NewtonBody* body, dFloat* mass, dFloat* Ixx, dFloat* Iyy,
                                 dFloat* Izz)
    {
        if (!body)
            return;
        if (mass)
            *mass = body->mass;
        if (Ixx)
            *Ixx = body->inertia.x();
        if (Iyy)
            *Iyy = body->inertia.y();
        if (Izz)
            *Izz = body->inertia.z();
    }

    // Moves the centre of mass within the body while its pose stays put. Refused while the world
    // is busy, because RefreshShape takes the body out of the Bullet world and adds it again.
    void NewtonBodySetCentreOfMass(const NewtonBody* body, const dFloat* com)
    {
        NewtonBody* b = B(body);
        if (!b || !com)
            return;
        if (!pk::Finite(com, 3))
        {
            pk::Log("NewtonBodySetCentreOfMass: not finite; kept");
            return;
        }
        if (b->world->Busy("NewtonBodySetCentreOfMass"))
            return;
        btVector3 c = pk::V3(com);
        if (c == b->com)
            return;
        // The pose must be read before com changes, since Pose() subtracts the current com. Going
        // from com (0, 0, 0) to (0, 1, 0) at the origin moves Bullet's transform to (0, 1, 0), and
        // Pose() still gives the origin.
        btTransform pose = b->Pose();
        b->com = c;
        b->RefreshShape();
        b->SetPose(pose);
    }

    void NewtonBodyGetCentreOfMass(const NewtonBody* body, dFloat* com)
    {
        if (body && com)
            pk::Put3(com, body->com);
    }

    void NewtonBodySetVelocity(const NewtonBody* body, const dFloat* v)
    {
        NewtonBody* b = B(body);
        if (!b || !v)
            return;
        if (!pk::Finite(v, 3))
        {
            pk::Log("NewtonBodySetVelocity: not finite; kept");
            return;
        }
        // The velocity is stored before RefreshMode runs, because WantedMode reads it back from
        // the rigid body.
        b->rb->setLinearVelocity(pk::V3(v));
        if (b->mode == BodyMode::Dynamic)
        {
            // A zero velocity does not wake a sleeping body; anything else must, as Bullet does
            // not move a body that sleeps.
            if (!pk::V3(v).isZero())
                b->rb->activate(true);
        }
        else
        {
            b->RefreshMode();
        }
    }

    void NewtonBodyGetVelocity(const NewtonBody* body, dFloat* v)
    {
        if (body && v)
            pk::Put3(v, body->rb->getLinearVelocity());
    }

    void NewtonBodySetOmega(const NewtonBody* body, const dFloat* w)
    {
        NewtonBody* b = B(body);
        if (!b || !w)
            return;
        if (!pk::Finite(w, 3))
        {
            pk::Log("NewtonBodySetOmega: not finite; kept");
            return;
        }
        b->rb->setAngularVelocity(pk::V3(w));
        if (b->mode == BodyMode::Dynamic)
        {
            if (!pk::V3(w).isZero())
                b->rb->activate(true);
        }
        else
        {
            // For a massless body this can switch between Static and Kinematic. Clearing the spin
            // makes it static only if the linear velocity is zero as well.
            b->RefreshMode();
        }
    }

    void NewtonBodyGetOmega(const NewtonBody* body, dFloat* w)
    {
        if (body && w)
            pk::Put3(w, body->rb->getAngularVelocity());
    }

    void NewtonBodySetLinearDamping(const NewtonBody* body, dFloat d)
    {
        NewtonBody* b = B(body);
        if (!b || !std::isfinite(d))
            return;
        // Values outside 0 to 1 are clamped, so 2.5 is stored as 1; the getter returns the clamped
        // value.
        b->linearDamping = std::min(1.0f, std::max(0.0f, d));
        b->rb->setDamping(b->linearDamping, b->angularDamping.x());
    }

    dFloat NewtonBodyGetLinearDamping(const NewtonBody* body)
    {
        return body ? body->linearDamping : 0;
    }

    // The three clamped values are kept as given for the getter, while Bullet gets a single one:
    // (0.1, 0.5, 0.2) damps every axis by 0.5.
    void NewtonBodySetAngularDamping(const NewtonBody* body, const dFloat* d)
    {
        NewtonBody* b = B(body);
        if (!b || !d || !pk::Finite(d, 3))
            return;
        for (int i = 0; i < 3; ++i)
            b->angularDamping[i] = std::min(1.0f, std::max(0.0f, d[i]));
        // Bullet damps all axes alike: the largest asked for.
        b->rb->setDamping(b->linearDamping, b->angularDamping[b->angularDamping.maxAxis()]);
    }

    void NewtonBodyGetAngularDamping(const NewtonBody* body, dFloat* d)
    {
        if (body && d)
            pk::Put3(d, body->angularDamping);
    }

    // Shared gate for force and torque. Null is refused silently; a call outside the callback or a
    // value that is not finite is logged under the caller's name.
    static bool InForceCallback(const NewtonBody* b, const char* what, const float* v)
    {
        if (!b || !v)
            return false;
        if (!b->inForceCallback)
        {
            pk::Log("%s: only counts inside the body's force callback; ignored", what);
            return false;
        }
        if (!pk::Finite(v, 3))
        {
            pk::Log("%s: not finite; ignored", what);
            return false;
        }
        return true;
    }

    void NewtonBodyAddForce(const NewtonBody* body, const dFloat* force)
    {
        // Forces add up in the body's own sum and are not handed to Bullet here, so several calls
        // in one callback combine.
        if (InForceCallback(body, "NewtonBodyAddForce", force))
            B(body)->force += pk::V3(force);
    }

    void NewtonBodyAddTorque(const NewtonBody* body, const dFloat* torque)
    {
        if (InForceCallback(body, "NewtonBodyAddTorque", torque))
            B(body)->torque += pk::V3(torque);
    }

    void NewtonBodyAddImpulse(const NewtonBody* body, const dFloat* pointDeltaVeloc,
                              const dFloat* pointPosit)
    {
        NewtonBody* b = B(body);
        if (!b || !pointDeltaVeloc || !pointPosit)
            return;
        if (!pk::Finite(pointDeltaVeloc, 3) || !pk::Finite(pointPosit, 3))
        {
            pk::Log("NewtonBodyAddImpulse: not finite; ignored");
            return;
        }
        if (b->mode != BodyMode::Dynamic)
            return;
        // The impulse J that changes the point's velocity by dv: dv = (1/m - [r] Iinv [r]) J.
        btVector3 dv = pk::V3(pointDeltaVeloc);
        btVector3 r = pk::V3(pointPosit) - b->rb->getWorldTransform().getOrigin();
        // S is the cross-product matrix of r: S * x equals r x x. Two of them around the inverse
        // inertia give the point's velocity change due to rotation.
        btMatrix3x3 S(0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0);
        btMatrix3x3 K = S * b->rb->getInvInertiaTensorWorld() * S;
        float im = b->rb->getInvMass();
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k)
                K[i][k] = (i == k ? im : 0) - K[i][k];
        // At the centre of mass r is 0 and K is 1/m on the diagonal, so mass 2 and dv (1, 0, 0)
        // give J = (2, 0, 0). When K is too close to singular to invert, the same m * dv is used
        // for any point.
        btVector3 J = std::fabs(K.determinant()) > 1e-12f ? K.inverse() * dv : dv * b->mass;
        b->rb->applyImpulse(J, r);
        b->rb->activate(true);
    }

    // Only dynamic bodies can be frozen or woken; the activation state of the others belongs to
    // ApplyMode.
    void NewtonBodySetFreezeState(const NewtonBody* body, int state)
    {
        NewtonBody* b = B(body);
        if (!b || b->mode != BodyMode::Dynamic)
            return;
        if (state)
        {
            // Without this, a body woken later would carry on at the speed it had when frozen.
            b->rb->setLinearVelocity(btVector3(0, 0, 0));
            b->rb->setAngularVelocity(btVector3(0, 0, 0));
            b->rb->forceActivationState(ISLAND_SLEEPING);
        }
        else
        {
            b->rb->forceActivationState(ACTIVE_TAG);
            b->rb->setDeactivationTime(0);
        }
    }

    // Null and massless bodies report 1, as if asleep. A dynamic body that merely wants to sleep
    // still reports 0.
    int NewtonBodyGetSleepState(const NewtonBody* body)
    {
        if (!body)
            return 1;
        if (body->mode != BodyMode::Dynamic)
            return 1;
        return body->rb->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
    }

    void NewtonBodySetAutoSleep(const NewtonBody* body, int state)
    {
        NewtonBody* b = B(body);
        if (!b)
            return;
        b->autoSleep = state != 0;
        // A body already asleep would otherwise stay asleep after auto sleep was turned off.
        if (!b->autoSleep && b->mode == BodyMode::Dynamic)
            NewtonBodySetFreezeState(b, 0);
    }

    int NewtonBodyGetAutoSleep(const NewtonBody* body)
    {
        return body && body->autoSleep ? 1 : 0;
    }

    void NewtonBodySetContinuousCollisionMode(const NewtonBody* body, unsigned state)
    {
        NewtonBody* b = B(body);
        if (!b)
            return;
        b->continuous = state ? 1 : 0;
        if (!state)
        {
            // A motion threshold of 0 is Bullet's way of switching the sweep off.
            b->rb->setCcdMotionThreshold(0);
            b->rb->setCcdSweptSphereRadius(0);
            return;
        }
        // Sweep a sphere that fits inside the shape whenever a step moves it further than that.
        btVector3 lo, hi;
        b->collision->shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // A box of 1 x 0.2 x 1 has a smallest half size of 0.1, giving a threshold of 0.05 and a
        // sphere radius of 0.09. The floor of 0.001 keeps a flat shape from reaching threshold 0,
        // which would turn the sweep off.
        float inner = std::max(1e-3f, half[half.minAxis()]);
        b->rb->setCcdMotionThreshold(inner * 0.5f);
        b->rb->setCcdSweptSphereRadius(inner * 0.9f);
    }

    int NewtonBodyGetContinuousCollisionMode(const NewtonBody* body)
    {
        return body ? static_cast<int>(body->continuous) : 0;
    }

    void NewtonBodySetMaterialGroupID(const NewtonBody* body, int id)
    {
        NewtonBody* b = B(body);
        if (!b)
            return;
        // Valid ids run from 0 to groupCount - 1; with 3 groups, id 3 falls back to group 0.
        if (id < 0 || id >= b->world->groupCount)
        {
            pk::Log("NewtonBodySetMaterialGroupID: no group %d; the default group is used", id);
            id = 0;
        }
        b->group = id;
    }

} // extern "C"
