// The rigid-body kit calls the engine makes, answered by Bullet. Only what the engine uses is
// declared here. Matrices are 16 floats with the translation in elements 12 to 14 (each row of
// four is one axis, then the position); vectors are 3 floats, planes 4.
#ifndef PHYSICS_KIT_NEWTON_H
#define PHYSICS_KIT_NEWTON_H

#ifdef __cplusplus
extern "C"
{
#endif

    typedef float dFloat;

    typedef struct NewtonWorld NewtonWorld;
    typedef struct NewtonBody NewtonBody;
    typedef struct NewtonCollision NewtonCollision;
    typedef struct NewtonJoint NewtonJoint;
    typedef struct NewtonMaterial NewtonMaterial;
    typedef struct NewtonSceneProxy NewtonSceneProxy;

    // Handed to the slider and corkscrew limit callbacks: the callback sets an acceleration along
    // the free axis and the force bounds of that row.
    typedef struct NewtonHingeSliderUpdateDesc
    {
        dFloat m_accel;
        dFloat m_minFriction;
        dFloat m_maxFriction;
        dFloat m_timestep;
    } NewtonHingeSliderUpdateDesc;

    typedef struct NewtonJointRecord
    {
        dFloat m_attachmenMatrix_0[4][4];
        dFloat m_attachmenMatrix_1[4][4];
        dFloat m_minLinearDof[3];
        dFloat m_maxLinearDof[3];
        dFloat m_minAngularDof[3];
        dFloat m_maxAngularDof[3];
        const NewtonBody* m_attachBody_0;
        const NewtonBody* m_attachBody_1;
        dFloat m_extraParameters[16];
        int m_bodiesCollisionOn;
        char m_descriptionType[32];
    } NewtonJointRecord;

    typedef void* (*NewtonAllocMemory)(int sizeInBytes);
    typedef void (*NewtonFreeMemory)(void* ptr, int sizeInBytes);

    typedef void (*NewtonSerialize)(void* serializeHandle, const void* buffer, int size);
    typedef void (*NewtonDeserialize)(void* serializeHandle, void* buffer, int size);

    typedef void (*NewtonApplyForceAndTorque)(const NewtonBody* body, dFloat timestep,
                                              int threadIndex);
    typedef void (*NewtonSetTransform)(const NewtonBody* body, const dFloat* matrix,
                                       int threadIndex);
    typedef void (*NewtonBodyIterator)(const NewtonBody* body, void* userData);
    typedef void (*NewtonCollisionIterator)(void* userData, int vertexCount,
                                            const dFloat* faceArray, int faceId);
    // Answers whether a plane was written; points under it (n.p + d < 0) are in the fluid.
    typedef int (*NewtonGetBuoyancyPlane)(const int collisionID, void* context,
                                          const dFloat* globalSpaceMatrix,
                                          dFloat* globalSpacePlane);

    // Called with each body's nearest hit; the answer bounds the rest of the cast: 1 goes on with
    // every later hit, 0 ends the cast, t keeps only hits up to t.
    typedef dFloat (*NewtonWorldRayFilterCallback)(const NewtonBody* body, const dFloat* hitNormal,
                                                   int collisionID, void* userData,
                                                   dFloat intersectParam);
    // 0 skips the body before any exact hit is computed.
    typedef unsigned (*NewtonWorldRayPrefilterCallback)(const NewtonBody* body,
                                                        const NewtonCollision* collision,
                                                        void* userData);

    typedef int (*NewtonOnAABBOverlap)(const NewtonMaterial* material, const NewtonBody* body0,
                                       const NewtonBody* body1, int threadIndex);
    typedef void (*NewtonContactsProcess)(const NewtonJoint* contact, dFloat timestep,
                                          int threadIndex);

    typedef void (*NewtonUserBilateralCallBack)(const NewtonJoint* userJoint, dFloat timestep,
                                                int threadIndex);
    typedef void (*NewtonUserBilateralGetInfoCallBack)(const NewtonJoint* userJoint,
                                                       NewtonJointRecord* info);
    // Answers 1 when desc was filled (a row along the free axis), 0 for no row.
    typedef unsigned (*NewtonSliderCallBack)(const NewtonJoint* slider,
                                             NewtonHingeSliderUpdateDesc* desc);
    // desc points to two records, [0] for the slide and [1] for the turn; bit 0 of the answer
    // applies the first, bit 1 the second.
    typedef unsigned (*NewtonCorkscrewCallBack)(const NewtonJoint* corkscrew,
                                                NewtonHingeSliderUpdateDesc* desc);

    // World
    NewtonWorld* NewtonCreate(NewtonAllocMemory malloc, NewtonFreeMemory mfree);
    void NewtonDestroy(const NewtonWorld* world);
    void NewtonUpdate(const NewtonWorld* world, dFloat timestep);
    // New bodies enter the simulation together, when the world is next stepped or queried, or
    // at this call (the end of a load, say), each at the pose and with the mass it has then.
    void NewtonWorldEnterBodies(const NewtonWorld* world);
    void NewtonSetWorldSize(const NewtonWorld* world, const dFloat* minPoint,
                            const dFloat* maxPoint);
    void NewtonSetSolverModel(const NewtonWorld* world, int model);
    void NewtonSetFrictionModel(const NewtonWorld* world, int model);
    // The worker count is kept and answered (1 before any set; less than 1 is taken as 1), but a
    // step runs on the calling thread whatever it is.
    void NewtonSetThreadsCount(const NewtonWorld* world, int threads);
    int NewtonGetThreadsCount(const NewtonWorld* world);
    void NewtonWorldForEachBodyInAABBDo(const NewtonWorld* world, const dFloat* p0,
                                        const dFloat* p1, NewtonBodyIterator callback,
                                        void* userData);
    void NewtonWorldRayCast(const NewtonWorld* world, const dFloat* p0, const dFloat* p1,
                            NewtonWorldRayFilterCallback filter, void* userData,
                            NewtonWorldRayPrefilterCallback prefilter);
    void NewtonWorldCriticalSectionLock(const NewtonWorld* world);
    void NewtonWorldCriticalSectionUnlock(const NewtonWorld* world);

    // Collisions. Every create call hands the caller one reference; NewtonReleaseCollision drops
    // it. Cylinders and capsules lie along their x axis; a capsule's height includes its caps.
    NewtonCollision* NewtonCreateNull(const NewtonWorld* world);
    NewtonCollision* NewtonCreateBox(const NewtonWorld* world, dFloat dx, dFloat dy, dFloat dz,
                                     int shapeID, const dFloat* offsetMatrix);
    NewtonCollision* NewtonCreateSphere(const NewtonWorld* world, dFloat radiusX, dFloat radiusY,
                                        dFloat radiusZ, int shapeID, const dFloat* offsetMatrix);
    NewtonCollision* NewtonCreateCylinder(const NewtonWorld* world, dFloat radius, dFloat height,
                                          int shapeID, const dFloat* offsetMatrix);
    NewtonCollision* NewtonCreateCapsule(const NewtonWorld* world, dFloat radius, dFloat height,
                                         int shapeID, const dFloat* offsetMatrix);
    NewtonCollision* NewtonCreateCompoundCollision(const NewtonWorld* world, int count,
                                                   NewtonCollision* const collisionPrimitiveArray[],
                                                   int shapeID);
    NewtonCollision* NewtonCreateTreeCollision(const NewtonWorld* world, int shapeID);
    void NewtonTreeCollisionBeginBuild(const NewtonCollision* treeCollision);
    void NewtonTreeCollisionAddFace(const NewtonCollision* treeCollision, int vertexCount,
                                    const dFloat* vertexPtr, int strideInBytes, int faceAttribute);
    void NewtonTreeCollisionEndBuild(const NewtonCollision* treeCollision, int optimize);
    // A finished tree's welded corners (3 floats each) and faces (3 corner indices each, wound
    // as they were added), valid while the tree lives. Answers the face count, with the corner
    // count in *vertexCount; -1 and nothing set for anything but a finished tree.
    int NewtonTreeCollisionGetFaces(const NewtonCollision* treeCollision, int* vertexCount,
                                    const dFloat** vertices, const int** indices);
    NewtonCollision* NewtonCreateSceneCollision(const NewtonWorld* world, int shapeID);
    NewtonSceneProxy* NewtonSceneCollisionCreateProxy(NewtonCollision* scene,
                                                      NewtonCollision* collision);
    void NewtonSceneCollisionOptimize(NewtonCollision* scene);
    void NewtonCollisionSerialize(const NewtonWorld* world, const NewtonCollision* collision,
                                  NewtonSerialize serializeFunction, void* serializeHandle);
    // Answers null when the stream is not a whole, undamaged serialised tree.
    NewtonCollision* NewtonCreateCollisionFromSerialization(const NewtonWorld* world,
                                                            NewtonDeserialize deserializeFunction,
                                                            void* serializeHandle);
    void NewtonReleaseCollision(const NewtonWorld* world, const NewtonCollision* collision);
    // Contacts of A against B: positions and normals are 3 floats per point, normals point from B
    // towards A, depths are positive penetrations. Answers the number of points written.
    int NewtonCollisionCollide(const NewtonWorld* world, int maxSize,
                               const NewtonCollision* collisionA, const dFloat* matrixA,
                               const NewtonCollision* collisionB, const dFloat* matrixB,
                               dFloat* contacts, dFloat* normals, dFloat* penetration,
                               int threadIndex);
    void NewtonCollisionForEachPolygonDo(const NewtonCollision* collision, const dFloat* matrix,
                                         NewtonCollisionIterator callback, void* userData);
    // Inertia per unit mass (the diagonal, in collision space) and the centre of mass.
    void NewtonConvexCollisionCalculateInertialMatrix(const NewtonCollision* convexCollision,
                                                      dFloat* inertia, dFloat* origin);

    // Bodies. A new body is static (mass 0) at the identity pose.
    NewtonBody* NewtonCreateBody(const NewtonWorld* world, const NewtonCollision* collision);
    void NewtonDestroyBody(const NewtonWorld* world, const NewtonBody* body);
    void NewtonBodySetUserData(const NewtonBody* body, void* userData);
    void* NewtonBodyGetUserData(const NewtonBody* body);
    NewtonWorld* NewtonBodyGetWorld(const NewtonBody* body);
    void NewtonBodySetForceAndTorqueCallback(const NewtonBody* body,
                                             NewtonApplyForceAndTorque callback);
    void NewtonBodySetTransformCallback(const NewtonBody* body, NewtonSetTransform callback);
    void NewtonBodySetMatrix(const NewtonBody* body, const dFloat* matrix);
    void NewtonBodySetMassMatrix(const NewtonBody* body, dFloat mass, dFloat Ixx, dFloat Iyy,
                                 dFloat Izz);
    void NewtonBodyGetMassMatrix(const NewtonBody* body, dFloat* mass, dFloat* Ixx, dFloat* Iyy,
                                 dFloat* Izz);
    void NewtonBodySetCentreOfMass(const NewtonBody* body, const dFloat* com);
    void NewtonBodyGetCentreOfMass(const NewtonBody* body, dFloat* com);
    // Velocities are those of the centre of mass, in world space.
    void NewtonBodySetVelocity(const NewtonBody* body, const dFloat* velocity);
    void NewtonBodyGetVelocity(const NewtonBody* body, dFloat* velocity);
    void NewtonBodySetOmega(const NewtonBody* body, const dFloat* omega);
    void NewtonBodyGetOmega(const NewtonBody* body, dFloat* omega);
    void NewtonBodySetLinearDamping(const NewtonBody* body, dFloat linearDamp);
    dFloat NewtonBodyGetLinearDamping(const NewtonBody* body);
    void NewtonBodySetAngularDamping(const NewtonBody* body, const dFloat* angularDamp);
    void NewtonBodyGetAngularDamping(const NewtonBody* body, dFloat* angularDamp);
    // Forces count only when added from the body's force callback.
    void NewtonBodyAddForce(const NewtonBody* body, const dFloat* force);
    void NewtonBodyAddTorque(const NewtonBody* body, const dFloat* torque);
    // Changes the velocity of the world point by pointDeltaVeloc.
    void NewtonBodyAddImpulse(const NewtonBody* body, const dFloat* pointDeltaVeloc,
                              const dFloat* pointPosit);
    void NewtonBodyAddBuoyancyForce(const NewtonBody* body, dFloat fluidDensity,
                                    dFloat fluidLinearViscosity, dFloat fluidAngularViscosity,
                                    const dFloat* gravityVector,
                                    NewtonGetBuoyancyPlane buoyancyPlane, void* context);
    void NewtonBodySetFreezeState(const NewtonBody* body, int state);
    int NewtonBodyGetSleepState(const NewtonBody* body);
    void NewtonBodySetAutoSleep(const NewtonBody* body, int state);
    int NewtonBodyGetAutoSleep(const NewtonBody* body);
    void NewtonBodySetContinuousCollisionMode(const NewtonBody* body, unsigned state);
    int NewtonBodyGetContinuousCollisionMode(const NewtonBody* body);
    void NewtonBodySetMaterialGroupID(const NewtonBody* body, int id);

    // Materials and contacts. Group 0 is the default group; pair values are symmetric.
    int NewtonMaterialCreateGroupID(const NewtonWorld* world);
    void NewtonMaterialSetDefaultElasticity(const NewtonWorld* world, int id0, int id1,
                                            dFloat elasticCoef);
    void NewtonMaterialSetDefaultFriction(const NewtonWorld* world, int id0, int id1,
                                          dFloat staticFriction, dFloat kineticFriction);
    void NewtonMaterialSetContinuousCollisionMode(const NewtonWorld* world, int id0, int id1,
                                                  int state);
    void NewtonMaterialSetCollisionCallback(const NewtonWorld* world, int id0, int id1,
                                            void* userData, NewtonOnAABBOverlap aabbOverlap,
                                            NewtonContactsProcess process);
    NewtonBody* NewtonJointGetBody0(const NewtonJoint* joint);
    NewtonBody* NewtonJointGetBody1(const NewtonJoint* joint);
    void* NewtonContactJointGetFirstContact(const NewtonJoint* contactJoint);
    void* NewtonContactJointGetNextContact(const NewtonJoint* contactJoint, void* contact);
    NewtonMaterial* NewtonContactGetMaterial(const void* contact);
    // Approach speed along the normal (positive while the bodies close in).
    dFloat NewtonMaterialGetContactNormalSpeed(const NewtonMaterial* material);
    dFloat NewtonMaterialGetContactTangentSpeed(const NewtonMaterial* material, int index);
    // The force on body 0 in the last solved step.
    void NewtonMaterialGetContactForce(const NewtonMaterial* material, dFloat* force);
    // The normal points from body 1 towards body 0.
    void NewtonMaterialGetContactPositionAndNormal(const NewtonMaterial* material, dFloat* position,
                                                   dFloat* normal);

    // Joints. The child is body 0, the parent (null: the world) body 1.
    NewtonJoint* NewtonConstraintCreateBall(const NewtonWorld* world, const dFloat* pivotPoint,
                                            const NewtonBody* childBody,
                                            const NewtonBody* parentBody);
    void NewtonBallSetConeLimits(const NewtonJoint* ball, const dFloat* pin, dFloat maxConeAngle,
                                 dFloat maxTwistAngle);
    void NewtonBallGetJointAngle(const NewtonJoint* ball, dFloat* angle);
    void NewtonBallGetJointOmega(const NewtonJoint* ball, dFloat* omega);
    void NewtonBallGetJointForce(const NewtonJoint* ball, dFloat* force);

    NewtonJoint* NewtonConstraintCreateSlider(const NewtonWorld* world, const dFloat* pivotPoint,
                                              const dFloat* pinDir, const NewtonBody* childBody,
                                              const NewtonBody* parentBody);
    void NewtonSliderSetUserCallback(const NewtonJoint* slider, NewtonSliderCallBack callback);
    dFloat NewtonSliderGetJointPosit(const NewtonJoint* slider);
    dFloat NewtonSliderGetJointVeloc(const NewtonJoint* slider);
    void NewtonSliderGetJointForce(const NewtonJoint* slider, dFloat* force);
    dFloat NewtonSliderCalculateStopAccel(const NewtonJoint* slider,
                                          const NewtonHingeSliderUpdateDesc* desc, dFloat position);

    NewtonJoint* NewtonConstraintCreateCorkscrew(const NewtonWorld* world, const dFloat* pivotPoint,
                                                 const dFloat* pinDir, const NewtonBody* childBody,
                                                 const NewtonBody* parentBody);
    void NewtonCorkscrewSetUserCallback(const NewtonJoint* corkscrew,
                                        NewtonCorkscrewCallBack callback);
    dFloat NewtonCorkscrewGetJointPosit(const NewtonJoint* corkscrew);
    dFloat NewtonCorkscrewGetJointAngle(const NewtonJoint* corkscrew);
    dFloat NewtonCorkscrewGetJointVeloc(const NewtonJoint* corkscrew);
    void NewtonCorkscrewGetJointForce(const NewtonJoint* corkscrew, dFloat* force);
    dFloat NewtonCorkscrewCalculateStopAccel(const NewtonJoint* corkscrew,
                                             const NewtonHingeSliderUpdateDesc* desc,
                                             dFloat position);

    // A joint whose rows the caller submits every step from submitConstraints.
    NewtonJoint* NewtonConstraintCreateUserJoint(const NewtonWorld* world, int maxDOF,
                                                 NewtonUserBilateralCallBack submitConstraints,
                                                 NewtonUserBilateralGetInfoCallBack getInfo,
                                                 const NewtonBody* childBody,
                                                 const NewtonBody* parentBody);
    // Drives pivot0 (on body 0) onto pivot1 (on body 1) along dir.
    void NewtonUserJointAddLinearRow(const NewtonJoint* joint, const dFloat* pivot0,
                                     const dFloat* pivot1, const dFloat* dir);
    // Turns body 0 about pin by relativeAngle (radians) relative to body 1.
    void NewtonUserJointAddAngularRow(const NewtonJoint* joint, dFloat relativeAngle,
                                      const dFloat* pin);
    // The calls below change the row added last. Friction bounds are the row's force limits.
    void NewtonUserJointSetRowStiffness(const NewtonJoint* joint, dFloat stiffness);
    void NewtonUserJointSetRowMinimumFriction(const NewtonJoint* joint, dFloat friction);
    void NewtonUserJointSetRowMaximumFriction(const NewtonJoint* joint, dFloat friction);
    // The force of a row in the last solved step (positive pushes body 0 along the row).
    dFloat NewtonUserJointGetRowForce(const NewtonJoint* joint, int row);

    void NewtonJointSetUserData(const NewtonJoint* joint, void* userData);
    void* NewtonJointGetUserData(const NewtonJoint* joint);
    void NewtonJointSetStiffness(const NewtonJoint* joint, dFloat state);
    dFloat NewtonJointGetStiffness(const NewtonJoint* joint);
    void NewtonJointSetCollisionState(const NewtonJoint* joint, int state);
    int NewtonJointGetCollisionState(const NewtonJoint* joint);
    void NewtonDestroyJoint(const NewtonWorld* world, const NewtonJoint* joint);

#ifdef __cplusplus
}
#endif

#endif
