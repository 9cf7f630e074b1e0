// Joints: ball, slider, corkscrew and user joints, all as rows of one Bullet constraint type.
#include "KitInternal.h"

#include <algorithm>

namespace
{

    NewtonJoint* J(const NewtonJoint* j)
    {
        // The C interface hands joints out as const pointers; setters need this to write to them.
        return const_cast<NewtonJoint*>(j);
    }

    bool Constraint(const NewtonJoint* j)
    {
        // False for null and for contact joints, which the shared accessors below leave alone.
        return j && j->kind != JointKind::Contact;
    }

    btVector3 Com(const NewtonBody* b)
    {
        // Row lever arms start at the centre of mass, which is where Bullet keeps a rigid body's
        // origin. A missing body is the fixed world, and its arm has no effect because that side
        // does not move.
        return b ? b->rb->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    }

    btVector3 LinVel(const NewtonBody* b)
    {
        return b ? b->rb->getLinearVelocity() : btVector3(0, 0, 0);
    }
    btVector3 AngVel(const NewtonBody* b)
    {
        return b ? b->rb->getAngularVelocity() : btVector3(0, 0, 0);
    }

    float RowVelocity(const NewtonJoint* j, const JointRow& r)
    {
        // The row's Jacobian times the body velocities. The body1 parts carry the opposite sign,
        // so the sum is relative: body0 at 3 and body1 at 1 along the row give 2.
        return r.lin0.dot(LinVel(j->body0)) + r.ang0.dot(AngVel(j->body0)) +
               r.lin1.dot(LinVel(j->body1)) + r.ang1.dot(AngVel(j->body1));
    }

    // The signed angle from b to a about axis, both projected onto the plane across it.
    float AngleAbout(const btVector3& a, const btVector3& b, const btVector3& axis)
    {
        // The projections need no normalising, as atan2 depends only on the ratio of its
        // arguments. With axis z, b = x and a = y the cross part is 1 and the dot part 0, giving
        // +pi/2. The result stays within -pi to pi.
        btVector3 pa = a - axis * axis.dot(a), pb = b - axis * axis.dot(b);
        return std::atan2(pb.cross(pa).dot(axis), pb.dot(pa));
    }

    // Shared by the joint constructors of the C interface. Everything is checked before the first
    // allocation, so a refusal leaves nothing to undo. A null parent ties the child to the world;
    // a null pin means the x axis.
    NewtonJoint* MakeJoint(const NewtonWorld* world, JointKind kind, const dFloat* pivot,
                           const dFloat* pin, const NewtonBody* child, const NewtonBody* parent,
                           const char* what)
    {
        auto* w = const_cast<NewtonWorld*>(world);
        if (!w || !child)
            return nullptr;
        if (w->Busy(what))
            return nullptr;
        if (child == parent || child->world != w || (parent && parent->world != w))
        {
            pk::Log("%s: the bodies must be two different bodies of this world", what);
            return nullptr;
        }
        if (!pivot || !pk::Finite(pivot, 3))
        {
            pk::Log("%s: the pivot is not finite", what);
            return nullptr;
        }
        btVector3 d(1, 0, 0);
        if (pin && !pk::Unit(pk::V3(pin), d))
        {
            pk::Log("%s: the pin has no direction; the x axis is used", what);
            d = btVector3(1, 0, 0);
        }
        auto* j = new NewtonJoint();
        j->kind = kind;
        j->world = w;
        j->body0 = const_cast<NewtonBody*>(child);
        j->body1 = const_cast<NewtonBody*>(parent);
        // The present poses become the rest state: pivot, pin and a reference direction across the
        // pin are stored in the local space of both bodies. Both copies map back to the same world
        // values now, so a new joint starts without error.
        btTransform t0 = j->Pose0(), t1 = j->Pose1();
        btVector3 p = pk::V3(pivot), u, v;
        btPlaneSpace1(d, u, v);
        j->pivot0 = t0.inverse() * p;
        j->pivot1 = t1.inverse() * p;
        j->pin0 = t0.getBasis().transpose() * d;
        j->pin1 = t1.getBasis().transpose() * d;
        j->ref0 = t0.getBasis().transpose() * u;
        j->ref1 = t1.getBasis().transpose() * u;
        // The child's rotation as seen from the parent. Later, Pose1's rotation times this is
        // where the child would be had it not turned against the parent.
        j->relative = t1.getRotation().inverse() * t0.getRotation();
        // Without a parent, Bullet's own fixed body takes the second side.
        j->constraint = parent ? new KitConstraint(j, *j->body0->rb, *j->body1->rb)
                               : new KitConstraint(j, *j->body0->rb);
        // With false, Bullet does not switch off collisions between the two bodies on account of
        // this constraint.
        w->dynamics->addConstraint(j->constraint, false);
        // The joint is now listed in up to three places, and NewtonDestroyJoint has to clear the
        // same ones.
        j->body0->joints.push_back(j);
        if (j->body1)
            j->body1->joints.push_back(j);
        w->joints.push_back(j);
        return j;
    }

} // namespace

KitConstraint::KitConstraint(NewtonJoint* joint, btRigidBody& a)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a), joint_(joint)
{
    // This mark is how KitSolver recognises its own constraints before it casts them down.
    setUserConstraintType(kType);
}

KitConstraint::KitConstraint(NewtonJoint* joint, btRigidBody& a, btRigidBody& b)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b), joint_(joint)
{
    setUserConstraintType(kType);
}

// Bullet asks for the row count before it asks for the rows, so the rows are rebuilt here, user
// callbacks included, and getInfo2 only copies them. solverRows maps the packed solver rows back
// to joint rows: with row 1 of three invalid it holds 0 and 2, and the count is 2.
void KitConstraint::getInfo1(btConstraintInfo1* info)
{
    joint_->BuildRows(joint_->world->step);
    solverRows.clear();
    for (size_t i = 0; i < joint_->rows.size(); ++i)
        if (joint_->rows[i].valid)
            solverRows.push_back(static_cast<int>(i));
    info->m_numConstraintRows = static_cast<int>(solverRows.size());
    info->nub = 0;
}

void KitConstraint::getInfo2(btConstraintInfo2* info)
{
    float dt = joint_->world->step;
    for (size_t k = 0; k < solverRows.size(); ++k)
    {
        const JointRow& r = joint_->rows[solverRows[k]];
        // Bullet lays the rows out in shared arrays, rowskip floats apart.
        int s = static_cast<int>(k) * info->rowskip;
        for (int i = 0; i < 3; ++i)
        {
            info->m_J1linearAxis[s + i] = r.lin0[i];
            info->m_J1angularAxis[s + i] = r.ang0[i];
            info->m_J2linearAxis[s + i] = r.lin1[i];
            info->m_J2angularAxis[s + i] = r.ang1[i];
        }
        // True while a one-sided limit row has not reached its limit: the error then has the sign
        // that the allowed force cannot correct.
        bool inside =
            r.speculative && ((r.minForce >= 0 && r.error < 0) || (r.maxForce <= 0 && r.error > 0));
        // Inside the limit the full gap may be used up in one step. A cone 0.1 short of its limit
        // with dt 0.02 gives a target of -5, so opening slower than 5 rad/s is not braked, and
        // faster motion is held to just reach the limit.
        float gain = inside ? 1.0f : joint_->Erp(r.stiffness);
        // The solver takes a target velocity here. A velocity row passes its own; a position row
        // closes a share of its error per step: error 0.02, gain 0.5 and dt 0.02 give 0.5.
        info->m_constraintError[s] = r.useVelocity ? r.velocity : r.error * gain / dt;
        info->cfm[s] = 0;
        // Bullet bounds impulses, not forces, hence the factor dt: 100 over 0.02 becomes 2.
        // Unlimited rows keep SIMD_INFINITY itself, which scaling would turn into an ordinary
        // finite bound.
        info->m_lowerLimit[s] = r.minForce <= -SIMD_INFINITY ? -SIMD_INFINITY : r.minForce * dt;
        info->m_upperLimit[s] = r.maxForce >= SIMD_INFINITY ? SIMD_INFINITY : r.maxForce * dt;
    }
}

// Copies the solved impulses back into the joint rows as forces. This has to come before the base
// class call, which empties the pool.
btScalar KitSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                  const btContactSolverInfo& info)
{
    btConstraintArray& pool = m_tmpSolverNonContactConstraintPool;
    for (int i = 0; i < pool.size();)
    {
        // For rows that are not contacts, Bullet keeps the owning constraint in this pointer.
        auto* tc = static_cast<btTypedConstraint*>(pool[i].m_originalContactPoint);
        if (!tc || tc->getUserConstraintType() != KitConstraint::kType)
        {
            ++i;
            continue;
        }
        auto* kc = static_cast<KitConstraint*>(tc);
        std::vector<JointRow>& rows = kc->Joint()->rows;
        // The rows of one constraint lie together in the pool, in getInfo2's order, so both
        // indexes move in step. A constraint is in the pool only if it reported at least one row,
        // so i moves on. An impulse of 0.5 over 0.02 is stored as 25.
        for (size_t k = 0; k < kc->solverRows.size() && i < pool.size(); ++k, ++i)
            rows[kc->solverRows[k]].force = pool[i].m_appliedImpulse / info.m_timeStep;
    }
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies,
                                                                              info);
}

btTransform NewtonJoint::Pose0() const
{
    // With the identity for a missing body, local and world space are the same, so the joint code
    // needs no special case for the world.
    return body0 ? body0->Pose() : btTransform::getIdentity();
}

btTransform NewtonJoint::Pose1() const
{
    return body1 ? body1->Pose() : btTransform::getIdentity();
}

float NewtonJoint::Erp(float rowStiffness) const
{
    // The share of a position error closed per step, from 0.2 at stiffness 0 to 0.8 at stiffness
    // 1; 0.5 gives 0.5. It stays below 1, so a position row never asks for its whole error at
    // once.
    return 0.2f + 0.6f * std::min(1.0f, std::max(0.0f, rowStiffness));
}

// Adds a row that pulls p0 on body0 and p1 on body1 together along dir, and leaves motion across
// dir free. The points are in world space.
void NewtonJoint::AddLinear(const btVector3& p0, const btVector3& p1, const btVector3& dir)
{
    JointRow r;
    r.stiffness = stiffness;
    btVector3 d;
    if (!pk::Finite(p0) || !pk::Finite(p1) || !pk::Unit(dir, d))
    {
        r.valid = false; // keeps the row numbers the caller counts on
        // One flag per joint limits the log to a single message, though the rows are rebuilt for
        // each solve.
        if (!warned)
            pk::Log("joint row without a direction or with a pivot that is not finite dropped");
        warned = true;
        rows.push_back(r);
        return;
    }
    r.lin0 = d;
    r.ang0 = (p0 - Com(body0)).cross(d);
    r.lin1 = -d;
    r.ang1 = -(p1 - Com(body1)).cross(d);
    // Positive when body0 has to move along +d: p0 at 1.0 and p1 at 1.2 give 0.2.
    r.error = (p1 - p0).dot(d);
    rows.push_back(r);
}

// Adds a row that acts on rotation alone. A positive error, in radians, turns body0 about +axis
// and body1 the other way.
void NewtonJoint::AddAngular(float error, const btVector3& axis)
{
    JointRow r;
    r.stiffness = stiffness;
    btVector3 d;
    if (!std::isfinite(error) || !pk::Unit(axis, d))
    {
        r.valid = false;
        if (!warned)
            pk::Log("joint row without a direction or with an angle that is not finite dropped");
        warned = true;
        rows.push_back(r);
        return;
    }
    r.lin0 = r.lin1 = btVector3(0, 0, 0);
    r.ang0 = d;
    r.ang1 = -d;
    r.error = error;
    rows.push_back(r);
}

// Adds a row that steers towards a speed instead of closing an error. The plain row functions are
// used for their directions and checks; passing p for both pivots leaves no error.
void NewtonJoint::AddVelocity(const btVector3& p, const btVector3& dir, bool angular, float accel,
                              float minForce, float maxForce)
{
    if (angular)
    {
        AddAngular(0, dir);
    }
    else
    {
        AddLinear(p, p, dir);
    }
    JointRow& r = rows.back();
    // A rejected direction leaves an invalid row, which keeps its place and is not given a target.
    if (!r.valid)
        return;
    if (!std::isfinite(accel))
        accel = 0;
    r.useVelocity = true;
    // The target is the present speed plus what accel adds in a step: speed 1, accel 2 and step
    // 0.02 give 1.04. With accel 0 the row therefore holds the present speed, as far as its force
    // limits allow.
    r.velocity = RowVelocity(this, r) + accel * world->step;
    // Only NaN is replaced here; an infinite limit is a valid way to say unlimited.
    r.minForce = std::isnan(minForce) ? -SIMD_INFINITY : minForce;
    r.maxForce = std::isnan(maxForce) ? SIMD_INFINITY : maxForce;
}

// Rebuilds all rows from the present poses. An inert joint ends up with none, so the solver skips
// it.
void NewtonJoint::BuildRows(float step)
{
    lastStep = step;
    rows.clear();
    if (inert)
        return;
    btTransform t0 = Pose0(), t1 = Pose1();
    btVector3 p0 = t0 * pivot0, p1 = t1 * pivot1;
    btVector3 c0 = t0.getBasis() * pin0, c1 = t1.getBasis() * pin1;
    switch (kind)
    {
    case JointKind::Ball:
    {
        // Three rows along the world axes pin the pivots together and leave rotation free.
        for (int a = 0; a < 3; ++a)
        {
            btVector3 e(0, 0, 0);
            e[a] = 1;
            AddLinear(p0, p1, e);
        }
        if (!coneLimited)
            break;
        // Limit rows engage a little before their limit (see JointRow::speculative).
        const float margin = 0.25f;
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
        float cone = std::acos(std::min(1.0f, std::max(-1.0f, c0.dot(c1))));
        btVector3 axis;
        // Parallel pins have no cross product and so no axis, and the row is left out. With
        // maxCone 1.0 it appears above 0.75: a cone of 0.9 gives the error -0.1.
        if (cone > maxCone - margin && pk::Unit(c0.cross(c1), axis))
        {
            AddAngular(cone - maxCone, axis);
            // Turning body0 about c0 x c1 closes the cone, so with no negative force the row can
            // close it but never open it.
            rows.back().minForce = 0;
            rows.back().speculative = true;
        }
        float twist = AngleAbout(t0.getBasis() * ref0, t1.getBasis() * ref1, c1);
        // Only the limit on the side of the present twist gets a row. With maxTwist 1.0 a twist of
        // 1.2 gives the error -0.2, and maxForce 0 lets the row turn the child back only; the
        // lower side mirrors this.
        if (twist > 0 && twist > maxTwist - margin)
        {
            AddAngular(maxTwist - twist, c1);
            rows.back().maxForce = 0;
            rows.back().speculative = true;
        }
        else if (twist <= 0 && twist < -maxTwist + margin)
        {
            AddAngular(-maxTwist - twist, c1);
            rows.back().minForce = 0;
            rows.back().speculative = true;
        }
        break;
    }
    case JointKind::Slider:
    case JointKind::Corkscrew:
    {
        btVector3 u, v;
        // The directions across the pin come from the parent's copy, so the guide turns with the
        // parent. Two rows hold the pivot on the line and leave sliding along it free.
        btPlaneSpace1(c1, u, v);
        AddLinear(p0, p1, u);
        AddLinear(p0, p1, v);
        if (kind == JointKind::Slider)
        {
            btQuaternion target = t1.getRotation() * relative;
            // The world-space rotation that would bring the child back to its rest orientation
            // against the parent.
            btQuaternion q = target * t0.getRotation().inverse();
            // q and -q are the same rotation; a positive w picks the shorter way round, 170
            // degrees one way instead of 190 the other.
            if (q.getW() < 0)
                q = -q;
            btVector3 e = q.getAxis() * q.getAngle();
            // Near zero the angle is too small to give a meaningful axis, so the error is taken as
            // none.
            if (!pk::Finite(e) || q.getAngle() < 1e-7f)
                e.setZero();
            // The rows are added even when the error is zero, because they also stop the bodies
            // from starting to turn against each other.
            for (int a = 0; a < 3; ++a)
            {
                btVector3 axis(0, 0, 0);
                axis[a] = 1;
                AddAngular(e[a], axis);
            }
            if (sliderCallback)
            {
                // Defaults are no acceleration and unlimited force. A callback that returns
                // nonzero without changing them makes the slider hold its present speed.
                NewtonHingeSliderUpdateDesc desc = {0, -SIMD_INFINITY, SIMD_INFINITY, step};
                if (sliderCallback(this, &desc))
                    AddVelocity(p0, c1, false, desc.m_accel, desc.m_minFriction,
                                desc.m_maxFriction);
            }
        }
        else
        {
            btVector3 axis;
            if (pk::Unit(c0.cross(c1), axis))
            {
                float angle = std::acos(std::min(1.0f, std::max(-1.0f, c0.dot(c1))));
                // The rotation that lays the child's pin onto the parent's. It is perpendicular to
                // c1, so its parts along u and v are all of it, and no row acts about the pin: the
                // child can spin.
                btVector3 e = axis * angle;
                AddAngular(e.dot(u), u);
                AddAngular(e.dot(v), v);
            }
            else
            {
                // Aligned pins need no correction, but the two rows must still be there to resist
                // tilting.
                AddAngular(0, u);
                AddAngular(0, v);
            }
            if (corkscrewCallback)
            {
                NewtonHingeSliderUpdateDesc desc[2] = {{0, -SIMD_INFINITY, SIMD_INFINITY, step},
                                                       {0, -SIMD_INFINITY, SIMD_INFINITY, step}};
                unsigned answer = corkscrewCallback(this, desc);
                // Bit 1 of the answer drives the slide along the pin with desc[0], bit 2 the spin
                // about it with desc[1]; 3 does both, 0 leaves both free.
                if (answer & 1)
                    AddVelocity(p0, c1, false, desc[0].m_accel, desc[0].m_minFriction,
                                desc[0].m_maxFriction);
                if (answer & 2)
                    AddVelocity(p0, c1, true, desc[1].m_accel, desc[1].m_minFriction,
                                desc[1].m_maxFriction);
            }
        }
        break;
    }
    case JointKind::User:
        if (submit)
        {
            // The row functions of the C interface accept calls only while this flag is set, so
            // rows cannot be added once this build is over.
            inSubmit = true;
            submit(this, step, 0);
            inSubmit = false;
        }
        break;
    default:
        break;
    }
}

// Sums the solved row forces as a world-space push on body0. Angular rows add nothing, since their
// linear part is zero.
btVector3 NewtonJoint::Force() const
{
    btVector3 f(0, 0, 0);
    for (const JointRow& r : rows)
        if (r.valid)
            f += r.lin0 * r.force;
    return f;
}

NewtonJoint::~NewtonJoint()
{
    // The dynamics world holds a bare pointer to the constraint, so it has to let go before the
    // delete. An inert joint skips the removal, but its constraint is still deleted here.
    if (constraint && !inert && world)
        world->dynamics->removeConstraint(constraint);
    delete constraint;
}

namespace
{

    // Position and velocity of the child along the parent's pin.
    float Posit(const NewtonJoint* j)
    {
        if (j->inert)
            return 0;
        btTransform t0 = j->Pose0(), t1 = j->Pose1();
        // Zero in the pose the joint was created in, since both pivots were the same point then;
        // positive when the child has moved along the pin.
        return (t0 * j->pivot0 - t1 * j->pivot1).dot(t1.getBasis() * j->pin1);
    }

    float Veloc(const NewtonJoint* j)
    {
        if (j->inert)
            return 0;
        btVector3 d = j->Pose1().getBasis() * j->pin1, p = j->Pose0() * j->pivot0;
        // Both velocities are taken at the child's pivot, so a parent that turns and carries the
        // child along does not read as sliding.
        btVector3 v0 = j->body0 ? j->body0->VelocityAt(p) : btVector3(0, 0, 0);
        btVector3 v1 = j->body1 ? j->body1->VelocityAt(p) : btVector3(0, 0, 0);
        return (v0 - v1).dot(d);
    }

    float Twist(const NewtonJoint* j)
    {
        if (j->inert)
            return 0;
        btTransform t0 = j->Pose0(), t1 = j->Pose1();
        // The angle lies within -pi to pi and wraps there; full turns are not counted.
        return AngleAbout(t0.getBasis() * j->ref0, t1.getBasis() * j->ref1,
                          t1.getBasis() * j->pin1);
    }

    // The acceleration that, applied for one step, gives the speed a position row would ask for.
    // With target 1.0, position 0.9, speed 1, gain 0.5 and dt 0.02 the wanted speed is 2.5, so the
    // result is 75, and AddVelocity turns it back into 1 + 75 * 0.02 = 2.5.
    float StopAccel(const NewtonJoint* j, const NewtonHingeSliderUpdateDesc* desc, float position)
    {
        if (!std::isfinite(position))
            return 0;
        // A null desc or a step that is not positive falls back to the world's step.
        float dt = desc && desc->m_timestep > 0 ? desc->m_timestep : j->world->step;
        return (j->Erp(j->stiffness) * (position - Posit(j)) / dt - Veloc(j)) / dt;
    }

    void PutForce(const NewtonJoint* j, dFloat* force)
    {
        if (!force)
            return;
        // A null or contact joint writes zeros, so the caller's array is defined either way.
        pk::Put3(force, Constraint(j) ? j->Force() : btVector3(0, 0, 0));
    }

    bool Is(const NewtonJoint* j, JointKind kind)
    {
        return j && j->kind == kind;
    }

} // namespace

extern "C"
{

    NewtonJoint* NewtonConstraintCreateBall(const NewtonWorld* world, const dFloat* pivot,
                                            const NewtonBody* child, const NewtonBody* parent)
    {
        // A ball needs no pin to hold its pivot; limits get their own in NewtonBallSetConeLimits.
        return MakeJoint(world, JointKind::Ball, pivot, nullptr, child, parent,
                         "NewtonConstraintCreateBall");
    }

    void NewtonBallSetConeLimits(const NewtonJoint* ball, const dFloat* pin, dFloat maxCone,
                                 dFloat maxTwist)
    {
        NewtonJoint* j = J(ball);
        if (!Is(j, JointKind::Ball) || j->inert)
            return;
        btVector3 d;
        if (!pin || !pk::Unit(pk::V3(pin), d) || !std::isfinite(maxCone) ||
            !std::isfinite(maxTwist))
        {
            pk::Log("NewtonBallSetConeLimits: the pin has no direction or a limit is not finite; "
                    "no limits");
            // Bad input also drops limits set earlier.
            j->coneLimited = false;
            return;
        }
        // The pin is in world space, and the pose at this call becomes the centre of both limits.
        // The stored relative rotation is not touched, so NewtonBallGetJointAngle still measures
        // from the pose at creation.
        btTransform t0 = j->Pose0(), t1 = j->Pose1();
        btVector3 u, v;
        btPlaneSpace1(d, u, v);
        j->pin0 = t0.getBasis().transpose() * d;
        j->pin1 = t1.getBasis().transpose() * d;
        j->ref0 = t0.getBasis().transpose() * u;
        j->ref1 = t1.getBasis().transpose() * u;
        // A negative limit becomes 0, the tightest one.
        j->maxCone = std::max(0.0f, maxCone);
        j->maxTwist = std::max(0.0f, maxTwist);
        j->coneLimited = true;
    }

    void NewtonBallGetJointAngle(const NewtonJoint* ball, dFloat* angle)
    {
        if (!angle)
            return;
        // Cleared first, so the early return below still leaves defined values.
        angle[0] = angle[1] = angle[2] = 0;
        if (!Is(ball, JointKind::Ball) || ball->inert)
            return;
        // The child's rotation away from its rest orientation, the identity in the pose at
        // creation, then split into angles about x, y and z.
        btQuaternion q =
            (ball->Pose1().getRotation() * ball->relative).inverse() * ball->Pose0().getRotation();
        btMatrix3x3 m(q);
        btScalar z, y, x;
        m.getEulerZYX(z, y, x);
        angle[0] = x;
        angle[1] = y;
        angle[2] = z;
    }

    void NewtonBallGetJointOmega(const NewtonJoint* ball, dFloat* omega)
    {
        if (!omega)
            return;
        btVector3 w(0, 0, 0);
        if (Is(ball, JointKind::Ball) && !ball->inert)
            w = AngVel(ball->body0) - AngVel(ball->body1);
        pk::Put3(omega, w);
    }

    void NewtonBallGetJointForce(const NewtonJoint* ball, dFloat* force)
    {
        PutForce(ball, force);
    }

    NewtonJoint* NewtonConstraintCreateSlider(const NewtonWorld* world, const dFloat* pivot,
                                              const dFloat* pin, const NewtonBody* child,
                                              const NewtonBody* parent)
    {
        return MakeJoint(world, JointKind::Slider, pivot, pin, child, parent,
                         "NewtonConstraintCreateSlider");
    }

    void NewtonSliderSetUserCallback(const NewtonJoint* slider, NewtonSliderCallBack callback)
    {
        // BuildRows tests the pointer, so a null callback removes the drive row.
        if (Is(slider, JointKind::Slider))
            J(slider)->sliderCallback = callback;
    }

    dFloat NewtonSliderGetJointPosit(const NewtonJoint* slider)
    {
        return Is(slider, JointKind::Slider) ? Posit(slider) : 0;
    }

    dFloat NewtonSliderGetJointVeloc(const NewtonJoint* slider)
    {
        return Is(slider, JointKind::Slider) ? Veloc(slider) : 0;
    }

    void NewtonSliderGetJointForce(const NewtonJoint* slider, dFloat* force)
    {
        PutForce(slider, force);
    }

    dFloat NewtonSliderCalculateStopAccel(const NewtonJoint* slider,
                                          const NewtonHingeSliderUpdateDesc* desc, dFloat position)
    {
        // Meant for use with m_accel: the value returned here, put into the desc, makes the drive
        // row head for the given position.
        return Is(slider, JointKind::Slider) && !slider->inert ? StopAccel(slider, desc, position)
                                                               : 0;
    }

    NewtonJoint* NewtonConstraintCreateCorkscrew(const NewtonWorld* world, const dFloat* pivot,
                                                 const dFloat* pin, const NewtonBody* child,
                                                 const NewtonBody* parent)
    {
        return MakeJoint(world, JointKind::Corkscrew, pivot, pin, child, parent,
                         "NewtonConstraintCreateCorkscrew");
    }

    void NewtonCorkscrewSetUserCallback(const NewtonJoint* screw, NewtonCorkscrewCallBack callback)
    {
        if (Is(screw, JointKind::Corkscrew))
            J(screw)->corkscrewCallback = callback;
    }

    dFloat NewtonCorkscrewGetJointPosit(const NewtonJoint* screw)
    {
        return Is(screw, JointKind::Corkscrew) ? Posit(screw) : 0;
    }

    dFloat NewtonCorkscrewGetJointAngle(const NewtonJoint* screw)
    {
        return Is(screw, JointKind::Corkscrew) ? Twist(screw) : 0;
    }

    dFloat NewtonCorkscrewGetJointVeloc(const NewtonJoint* screw)
    {
        return Is(screw, JointKind::Corkscrew) ? Veloc(screw) : 0;
    }

    void NewtonCorkscrewGetJointForce(const NewtonJoint* screw, dFloat* force)
    {
        PutForce(screw, force);
    }

    dFloat NewtonCorkscrewCalculateStopAccel(const NewtonJoint* screw,
                                             const NewtonHingeSliderUpdateDesc* desc,
                                             dFloat position)
    {
        // Covers the slide along the pin only, so it goes with desc[0], not with the spin in
        // desc[1].
        return Is(screw, JointKind::Corkscrew) && !screw->inert ? StopAccel(screw, desc, position)
                                                                : 0;
    }

    NewtonJoint* NewtonConstraintCreateUserJoint(const NewtonWorld* world, int maxDOF,
                                                 NewtonUserBilateralCallBack submit,
                                                 NewtonUserBilateralGetInfoCallBack getInfo,
                                                 const NewtonBody* child, const NewtonBody* parent)
    {
        // Checked before MakeJoint, so a refused count creates nothing.
        if (maxDOF < 1 || maxDOF > 24)
        {
            pk::Log("NewtonConstraintCreateUserJoint: %d degrees of freedom refused", maxDOF);
            return nullptr;
        }
        // BuildRows does not use the stored pivots for a user joint, as its rows come from submit;
        // the origin just passes MakeJoint's check.
        static const dFloat origin[3] = {0, 0, 0};
        NewtonJoint* j = MakeJoint(world, JointKind::User, origin, nullptr, child, parent,
                                   "NewtonConstraintCreateUserJoint");
        if (!j)
            return nullptr;
        j->maxRows = maxDOF;
        j->submit = submit;
        j->getInfo = getInfo;
        return j;
    }

    // The gate for adding rows: a user joint, inside its submit callback, with room left. Invalid
    // rows sit in the same list and count towards maxRows.
    static NewtonJoint* UserRows(const NewtonJoint* joint, const char* what)
    {
        NewtonJoint* j = J(joint);
        if (!Is(j, JointKind::User))
            return nullptr;
        if (!j->inSubmit)
        {
            pk::Log("%s: rows are only taken inside the joint's submit callback", what);
            return nullptr;
        }
        if (static_cast<int>(j->rows.size()) >= j->maxRows)
        {
            if (!j->warned)
                pk::Log("%s: the joint has %d rows already", what, j->maxRows);
            j->warned = true;
            return nullptr;
        }
        return j;
    }

    void NewtonUserJointAddLinearRow(const NewtonJoint* joint, const dFloat* pivot0,
                                     const dFloat* pivot1, const dFloat* dir)
    {
        NewtonJoint* j = UserRows(joint, "NewtonUserJointAddLinearRow");
        // A null pointer adds no row at all, whereas a pivot that is not finite still takes up a
        // row number.
        if (!j || !pivot0 || !pivot1 || !dir)
            return;
        j->AddLinear(pk::V3(pivot0), pk::V3(pivot1), pk::V3(dir));
    }

    void NewtonUserJointAddAngularRow(const NewtonJoint* joint, dFloat relativeAngle,
                                      const dFloat* pin)
    {
        NewtonJoint* j = UserRows(joint, "NewtonUserJointAddAngularRow");
        if (!j || !pin)
            return;
        j->AddAngular(relativeAngle, pk::V3(pin));
    }

    // The row setters change the row added last, so they must follow their Add call and come
    // before the next one. Outside submit they do nothing.
    static JointRow* LastRow(const NewtonJoint* joint)
    {
        NewtonJoint* j = J(joint);
        if (!Is(j, JointKind::User) || !j->inSubmit || j->rows.empty())
            return nullptr;
        return &j->rows.back();
    }

    void NewtonUserJointSetRowStiffness(const NewtonJoint* joint, dFloat stiffness)
    {
        if (JointRow* r = LastRow(joint))
            if (std::isfinite(stiffness))
                r->stiffness = std::min(1.0f, std::max(0.0f, stiffness));
    }

    void NewtonUserJointSetRowMinimumFriction(const NewtonJoint* joint, dFloat friction)
    {
        if (JointRow* r = LastRow(joint))
            if (!std::isnan(friction))
                r->minForce = std::min(0.0f, friction);
    }

    void NewtonUserJointSetRowMaximumFriction(const NewtonJoint* joint, dFloat friction)
    {
        if (JointRow* r = LastRow(joint))
            if (!std::isnan(friction))
                r->maxForce = std::max(0.0f, friction);
    }

    dFloat NewtonUserJointGetRowForce(const NewtonJoint* joint, int row)
    {
        // Row numbers count in the order of the Add calls, invalid rows included, so a dropped row
        // does not shift the ones after it.
        if (!Is(joint, JointKind::User) || row < 0 || row >= static_cast<int>(joint->rows.size()))
            return 0;
        return joint->rows[row].force;
    }

    void NewtonJointSetUserData(const NewtonJoint* joint, void* userData)
    {
        if (Constraint(joint))
            J(joint)->userData = userData;
    }

    void* NewtonJointGetUserData(const NewtonJoint* joint)
    {
        return Constraint(joint) ? joint->userData : nullptr;
    }

    void NewtonJointSetStiffness(const NewtonJoint* joint, dFloat state)
    {
        if (Constraint(joint) && std::isfinite(state))
            J(joint)->stiffness = std::min(1.0f, std::max(0.0f, state));
    }

    dFloat NewtonJointGetStiffness(const NewtonJoint* joint)
    {
        return Constraint(joint) ? joint->stiffness : 0;
    }

    void NewtonJointSetCollisionState(const NewtonJoint* joint, int state)
    {
        if (Constraint(joint))
            J(joint)->collisionState = state ? 1 : 0;
    }

    int NewtonJointGetCollisionState(const NewtonJoint* joint)
    {
        return Constraint(joint) ? joint->collisionState : 0;
    }

    void NewtonDestroyJoint(const NewtonWorld* world, const NewtonJoint* joint)
    {
        auto* w = const_cast<NewtonWorld*>(world);
        NewtonJoint* j = J(joint);
        if (!w || !j)
            return;
        if (w->Busy("NewtonDestroyJoint"))
            return;
        // The pointer is only compared with the list, never followed, until it is known to belong
        // to this world.
        auto it = std::find(w->joints.begin(), w->joints.end(), j);
        if (it == w->joints.end())
        {
            pk::Log("NewtonDestroyJoint: not a joint of this world");
            return;
        }
        w->joints.erase(it);
        // Both bodies must forget the joint before it is deleted, or their lists would keep a
        // dangling pointer. body1 is null for a joint tied to the world.
        for (NewtonBody* b : {j->body0, j->body1})
            if (b)
                b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), j),
                                b->joints.end());
        delete j;
    }

} // extern "C"
