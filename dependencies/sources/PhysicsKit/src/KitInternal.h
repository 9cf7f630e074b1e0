// Internal types of the kit layer: what each opaque handle of Newton.h is over Bullet.
#pragma once

#include "Newton.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace pk
{

    void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

    inline btVector3 V3(const float* p)
    {
        return btVector3(p[0], p[1], p[2]);
    }
    inline void Put3(float* out, const btVector3& v)
    {
        out[0] = v.x();
        out[1] = v.y();
        out[2] = v.z();
    }
    bool Finite(const float* p, int count);
    inline bool Finite(const btVector3& v)
    {
        return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
    }
    // Reads a kit matrix; answers false (and leaves out alone) when it holds NaN or a degenerate
    // basis. The basis is orthonormalised so that a slightly skewed pose never reaches Bullet.
    bool FromKit(const float* m, btTransform& out);
    void ToKit(const btTransform& t, float* m);
    // A unit vector along v, or false when v is too short or not finite.
    bool Unit(const btVector3& v, btVector3& out);

} // namespace pk

enum class CollisionKind
{
    Null,
    Box,
    Sphere,
    Cylinder,
    Capsule,
    Compound,
    Tree,
    Scene
};

struct NewtonCollision
{
    NewtonWorld* world = nullptr;
    CollisionKind kind = CollisionKind::Null;
    int refs = 1;
    // The shape bodies and queries use: the primitive itself, or a one-child compound carrying the
    // offset. Compounds and scenes hold their children's primitives directly.
    btCollisionShape* shape = nullptr;
    btCollisionShape* primitive = nullptr;
    btTransform offset = btTransform::getIdentity();
    btVector3 dims{0, 0, 0}; // box edges; radius, height for the round shapes
    float volume = 0;
    std::vector<NewtonCollision*> children; // referenced
    // Triangle trees: welded vertices and faces (three indices), one attribute per face.
    bool building = false;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<int> attributes;
    btTriangleIndexVertexArray* mesh = nullptr;
    // Built by the kit, Bullet's own build when null; shared with equal trees read later.
    std::shared_ptr<btOptimizedBvh> tree;
    std::shared_ptr<btTriangleInfoMap> edges; // which tree edges are internal, for contact normals

    bool IsConcave() const;
    ~NewtonCollision();
};

enum class BodyMode
{
    Static,
    Kinematic,
    Dynamic
};

struct NewtonBody
{
    NewtonWorld* world = nullptr;
    NewtonCollision* collision = nullptr;
    btRigidBody* rb = nullptr;
    btCompoundShape* comShape = nullptr; // only while the centre of mass is off the origin
    btVector3 com{0, 0, 0};
    void* userData = nullptr;
    NewtonApplyForceAndTorque forceCallback = nullptr;
    NewtonSetTransform transformCallback = nullptr;
    float mass = 0;
    btVector3 inertia{0, 0, 0};
    btVector3 force{0, 0, 0}, torque{0, 0, 0};
    bool inForceCallback = false;
    int group = 0;
    bool autoSleep = true;
    unsigned continuous = 0;
    float linearDamping = 0;
    btVector3 angularDamping{0, 0, 0};
    BodyMode mode = BodyMode::Static;
    bool inWorld = false;
    bool entering = false; // made, and waits in the world's entering list for the Bullet world
    size_t index = 0;      // in the world's body list
    std::vector<NewtonJoint*> joints;

    btTransform Pose() const; // the body origin, not the centre of mass
    void SetPose(const btTransform& pose);
    BodyMode WantedMode() const;
    void RefreshMode(); // re-enters the Bullet world when static/kinematic/dynamic changed
    void ApplyMode(BodyMode wanted); // the flags, mass and activation of a mode
    void RefreshShape();
    btVector3 VelocityAt(const btVector3& worldPoint) const;
};

// One contact of a contact joint, also the material handle the contact getters take.
struct MaterialPair;
struct NewtonMaterial
{
    const MaterialPair* pair = nullptr;
    float normalSpeed = 0;
    float tangentSpeed[2] = {0, 0};
    float force[3] = {0, 0, 0};
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
};

struct MaterialPair
{
    float elasticity = 0.4f;
    float staticFriction = 0.9f;
    float kineticFriction = 0.5f;
    int continuous = 1;
    void* userData = nullptr;
    NewtonOnAABBOverlap aabbOverlap = nullptr;
    NewtonContactsProcess process = nullptr;
};

enum class JointKind
{
    Contact,
    Ball,
    Slider,
    Corkscrew,
    User
};

// One constraint row in world space: J0 for body 0 (the child), J1 for body 1.
struct JointRow
{
    btVector3 lin0, ang0, lin1, ang1;
    float error = 0;    // position error the row removes (rows built from pivots and angles)
    float velocity = 0; // or an absolute target velocity (acceleration rows)
    bool useVelocity = false;
    // A one-sided limit row that starts before the limit: inside it, it only bounds the speed
    // of approach so that the next step ends on the limit, not past it.
    bool speculative = false;
    float stiffness = 0.9f;
    float minForce = -SIMD_INFINITY, maxForce = SIMD_INFINITY;
    bool valid = true;
    float force = 0;
};

class KitConstraint;

struct NewtonJoint
{
    JointKind kind = JointKind::Contact;
    NewtonWorld* world = nullptr;
    NewtonBody* body0 = nullptr; // child
    NewtonBody* body1 = nullptr; // parent, null for the world
    // Contact joints
    std::vector<NewtonMaterial> contacts;
    // Constraint joints
    void* userData = nullptr;
    float stiffness = 0.9f;
    int collisionState = 0;
    int maxRows = 6;
    bool inert = false; // a body of it was destroyed
    KitConstraint* constraint = nullptr;
    std::vector<JointRow> rows;
    float lastStep = 1.0f / 60.0f;
    // Frames: a pivot and a pin in each body's space (body 1 absent: world space).
    btVector3 pivot0, pivot1, pin0, pin1, ref0, ref1;
    // Ball limits
    bool coneLimited = false;
    float maxCone = 0, maxTwist = 0;
    NewtonSliderCallBack sliderCallback = nullptr;
    NewtonCorkscrewCallBack corkscrewCallback = nullptr;
    NewtonUserBilateralCallBack submit = nullptr;
    NewtonUserBilateralGetInfoCallBack getInfo = nullptr;
    bool inSubmit = false;
    bool warned = false;                                 // a bad row is reported once per joint
    btQuaternion relative = btQuaternion::getIdentity(); // child against parent at creation

    btTransform Pose0() const;
    btTransform Pose1() const;
    void BuildRows(float step);
    btVector3 Force() const; // on the child, from the linear rows of the last solved step
    void AddLinear(const btVector3& p0, const btVector3& p1, const btVector3& dir);
    void AddAngular(float error, const btVector3& axis);
    void AddVelocity(const btVector3& p, const btVector3& dir, bool angular, float accel,
                     float minForce, float maxForce);
    float Erp(float rowStiffness) const;
    ~NewtonJoint();
};

class KitDynamicsWorld;
class KitDispatcher;
class KitSolver;

// A manifold of a step's contact pass, with its body pair's key.
struct ContactRef
{
    unsigned long long key;
    btPersistentManifold* manifold;
};

struct NewtonWorld
{
    btDefaultCollisionConfiguration* config = nullptr;
    KitDispatcher* dispatcher = nullptr;
    btBroadphaseInterface* broadphase = nullptr;
    KitSolver* solver = nullptr;
    KitDynamicsWorld* dynamics = nullptr;
    // Shape queries run through a dispatcher of their own, so a query from inside a step never
    // touches the step's manifolds. It shares the step's configuration (filling a second set of
    // pools cost more than the rest of a world's creation) and only swaps in convex algorithms
    // that find several contact points.
    btCollisionDispatcher* queryDispatcher = nullptr;
    std::vector<btCollisionAlgorithmCreateFunc*> queryCreateFuncs;

    std::recursive_mutex section;
    int busy = 0; // inside a step, a ray cast or a box query
    bool integrating = false;
    float step = 1.0f / 60.0f;
    float worldMin[3] = {-100, -100, -100}, worldMax[3] = {100, 100, 100};
    int solverModel = 0, frictionModel = 0;
    // The worker count asked for; steps run on the caller's thread whatever it is.
    int threads = 1;

    int groupCount = 1;
    // Rows of pairStride pairs, of which the first groupCount are in use (kept symmetric);
    // the stride doubles when the groups outgrow it, so adding groups one by one stays cheap.
    int pairStride = 1;
    std::vector<MaterialPair> pairs;
    std::vector<NewtonBody*> bodies;
    std::vector<NewtonJoint*> joints;
    std::unordered_set<NewtonCollision*> collisions;
    std::vector<NewtonBody*> modePending; // mode changes asked for inside a step
    // New bodies, in the order made, that have not yet entered the Bullet world. They enter
    // together, at the pose and in the mode they have by then, so that placing a new body does
    // not make, move and make again its broadphase proxy.
    std::vector<NewtonBody*> entering;
    std::vector<unsigned long long> vetoed; // body pairs vetoed in this step, sorted
    // Kept from step to step, so that a step allocates none of them again: the awake bodies,
    // the manifolds of the contact pass and the contacts of its joint.
    std::vector<NewtonBody*> awake;
    std::vector<ContactRef> contactRefs;
    std::vector<NewtonMaterial> contactPoints;

    MaterialPair& Pair(int a, int b);
    bool Busy(const char* what) const;
    // Before anything reads the Bullet world: a step, a ray cast, a box query.
    void EnterBodies();
    bool JointBlocksCollision(const NewtonBody* a, const NewtonBody* b) const;
    void ContactPass(float step);
    ~NewtonWorld();
};

unsigned long long PairKey(const void* a, const void* b);

// Bullet's world with the kit's step: massless bodies keep the velocities they are given, and
// contacts are reported (and given their pair values) between the narrow phase and the solver.
class KitDynamicsWorld : public btDiscreteDynamicsWorld
{
public:
    KitDynamicsWorld(NewtonWorld* kit, btDispatcher* d, btBroadphaseInterface* b,
                     btConstraintSolver* s, btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), kit_(kit)
    {
    }
    void saveKinematicState(btScalar) override {}
    void solveConstraints(btContactSolverInfo& info) override;
    void integrateTransforms(btScalar step) override;

private:
    NewtonWorld* kit_;
};

class KitDispatcher : public btCollisionDispatcher
{
public:
    KitDispatcher(NewtonWorld* kit, btCollisionConfiguration* c)
        : btCollisionDispatcher(c), kit_(kit)
    {
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    NewtonWorld* Kit() const { return kit_; }
    // A parked dispatcher serves the next world made.
    void SetKit(NewtonWorld* kit) { kit_ = kit; }

private:
    NewtonWorld* kit_;
};

// Hands each joint row the force the solver found for it.
class KitSolver : public btSequentialImpulseConstraintSolver
{
protected:
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;
};

class KitConstraint : public btTypedConstraint
{
public:
    static const int kType = 0x4b4a4e54;
    KitConstraint(NewtonJoint* joint, btRigidBody& a);
    KitConstraint(NewtonJoint* joint, btRigidBody& a, btRigidBody& b);
    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
    NewtonJoint* Joint() const { return joint_; }
    std::vector<int> solverRows; // the joint row behind each row handed to Bullet

private:
    NewtonJoint* joint_;
};

namespace pk
{
    // Walks the closed outline polygons of a collision (trees: their faces) in the space of t.
    template <class F> void ForEachPolygon(const NewtonCollision* c, const btTransform& t, F&& f);
    void PrimitivePolygons(const NewtonCollision* c, std::vector<std::vector<btVector3>>& out);
    // Where the segment from..to (world space) first enters the collision placed at pose: its
    // fraction along the segment and the outward unit normal there. Primitives are met on their
    // own surfaces; a start inside a convex part never hits that part. object is the Bullet
    // object the collision belongs to (tree casts report through it).
    bool RayCastCollision(const NewtonCollision* c, const btTransform& pose, const btVector3& from,
                          const btVector3& to, btCollisionObject* object, float& t,
                          btVector3& normal);
    // Builds a tree's Bullet shape from its vertices and faces.
    // edges, when given, are the tree's inner-edge records as serialised (5 words each: face,
    // flags, three angles); otherwise they are worked out from the faces.
    void FinishTree(NewtonCollision* c, const std::vector<uint32_t>* edges = nullptr);
} // namespace pk

template <class F> void pk::ForEachPolygon(const NewtonCollision* c, const btTransform& t, F&& f)
{
    std::vector<btVector3> poly;
    switch (c->kind)
    {
    case CollisionKind::Null:
        return;
    case CollisionKind::Compound:
    case CollisionKind::Scene:
        for (const NewtonCollision* child : c->children)
            ForEachPolygon(child, t, f);
        return;
    case CollisionKind::Tree:
        for (size_t i = 0; i + 2 < c->indices.size(); i += 3)
        {
            poly.clear();
            for (int k = 0; k < 3; ++k)
                poly.push_back(t * V3(&c->vertices[3 * c->indices[i + k]]));
            f(poly, c->attributes[i / 3]);
        }
        return;
    default:
    {
        std::vector<std::vector<btVector3>> polys;
        PrimitivePolygons(c, polys);
        btTransform full = t * c->offset;
        for (auto& p : polys)
        {
            for (auto& v : p)
                v = full * v;
            f(p, 0);
        }
    }
    }
}
