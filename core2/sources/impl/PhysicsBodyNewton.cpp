/*
 * Ties an engine body to a Newton body and keeps the two in step. A transform set on the entity is
 * pushed to Newton by the entity callback, while a move made by Newton comes back through
 * OnTransformCallback, which switches that push off for the moment. Forces and torques gather in
 * two totals, and OnUpdateCallback hands them to Newton together with gravity, buoyancy and the
 * speed limits. Newton's callbacks find the engine body through the user data pointer, which is
 * cleared before the Newton body is destroyed.
 */
#include "impl/PhysicsBodyNewton.h"

#include "impl/CollideShapeNewton.h"
#include "impl/NewtonHelpers.h"
#include "impl/PhysicsMaterialNewton.h"
#include "impl/PhysicsWorldNewton.h"
#include "math/Math.h"

namespace vyr
{
    // One flag shared by all bodies: while it is false, no entity transform is pushed to Newton.
    bool cPhysicsBodyNewton::mbUseCallback = true;

    // The direction from engine to Newton. The cast holds because this callback is only registered
    // by the constructor below, on the body itself.
    void cPhysicsBodyNewtonCallback::OnTransformUpdate(iEntity3D* apEntity)
    {
        if (cPhysicsBodyNewton::mbUseCallback == false)
            return;
        cPhysicsBodyNewton* pBody = static_cast<cPhysicsBodyNewton*>(apEntity);
        // The Newton body is gone after DeleteLowLevel, while the entity may still be moved.
        if (pBody->GetNewtonBody() == nullptr)
            return;
        cMatrixf mtxKit = ToNewtonMatrix(pBody->GetLocalMatrix());
        NewtonBodySetMatrix(pBody->GetNewtonBody(), mtxKit.v);
    }

    cPhysicsBodyNewton::cPhysicsBodyNewton(const tString& asName, iPhysicsWorld* apWorld,
                                           iCollideShape* apShape)
        : iPhysicsBody(asName, apWorld, apShape),
          mpNewtonWorld(static_cast<cPhysicsWorldNewton*>(apWorld)->GetNewtonWorld())
    {
        cCollideShapeNewton* pShape = static_cast<cCollideShapeNewton*>(apShape);
        mpNewtonBody = NewtonCreateBody(mpNewtonWorld, pShape->GetNewtonCollision());

        // Belongs to this body and is deleted in DeleteLowLevel.
        mpCallback = new cPhysicsBodyNewtonCallback();
        AddCallback(mpCallback);

        // Both callbacks are static and receive just the Newton body, so the user data set below
        // is their way back to this object.
        NewtonBodySetForceAndTorqueCallback(mpNewtonBody, OnUpdateCallback);
        NewtonBodySetTransformCallback(mpNewtonBody, OnTransformCallback);
        NewtonBodySetUserData(mpNewtonBody, this);
    }

    cPhysicsBodyNewton::~cPhysicsBodyNewton()
    {
        // Normally gone through Destroy already; a body deleted without it frees its kit body.
        DeleteLowLevel();
    }

    // Each pointer is set to null once its object is freed, so a second call does nothing. That
    // lets the destructor call it again after an earlier clean-up.
    void cPhysicsBodyNewton::DeleteLowLevel()
    {
        if (mpNewtonBody != nullptr)
        {
            // Cleared before the destroy call, so a callback arriving in between finds null and
            // returns.
            NewtonBodySetUserData(mpNewtonBody, nullptr);
            NewtonDestroyBody(mpNewtonWorld, mpNewtonBody);
            mpNewtonBody = nullptr;
        }
        if (mpCallback != nullptr)
        {
            // Taken off the entity's list before the delete, which would otherwise leave a
            // dangling pointer in it.
            RemoveCallback(mpCallback);
            delete mpCallback;
            mpCallback = nullptr;
        }
    }

    void cPhysicsBodyNewton::SetMaterial(iPhysicsMaterial* apMaterial)
    {
        mpMaterial = apMaterial;
        // No material means "Default", whose group is the kit's default one.
        const int lGroup =
            apMaterial != nullptr ? static_cast<cPhysicsMaterialNewton*>(apMaterial)->GetId() : 0;
        NewtonBodySetMaterialGroupID(mpNewtonBody, lGroup);
    }

    void cPhysicsBodyNewton::SetLinearVelocity(const cVector3f& avVel)
    {
        // Newton reads three floats from this address, so x, y and z must lie next to each other
        // in cVector3f. The other calls that pass the address of x rely on the same layout.
        NewtonBodySetVelocity(mpNewtonBody, &avVel.x);
    }

    cVector3f cPhysicsBodyNewton::GetLinearVelocity()
    {
        cVector3f vVel;
        NewtonBodyGetVelocity(mpNewtonBody, &vVel.x);
        return vVel;
    }

    void cPhysicsBodyNewton::SetAngularVelocity(const cVector3f& avVel)
    {
        NewtonBodySetOmega(mpNewtonBody, &avVel.x);
    }

    cVector3f cPhysicsBodyNewton::GetAngularVelocity()
    {
        cVector3f vVel;
        NewtonBodyGetOmega(mpNewtonBody, &vVel.x);
        return vVel;
    }

    void cPhysicsBodyNewton::SetLinearDamping(float afDamping)
    {
        // The damping has a floor: 0 or a negative value is passed on as 0.001.
        NewtonBodySetLinearDamping(mpNewtonBody, afDamping > 0.001f ? afDamping : 0.001f);
    }

    float cPhysicsBodyNewton::GetLinearDamping()
    {
        return NewtonBodyGetLinearDamping(mpNewtonBody);
    }

    void cPhysicsBodyNewton::SetAngularDamping(float afDamping)
    {
        // Same floor as the linear damping, and one figure for all three axes. That is why
        // GetAngularDamping can answer with the first axis alone.
        const float fDamp = afDamping > 0.001f ? afDamping : 0.001f;
        const float vDamp[3] = {fDamp, fDamp, fDamp};
        NewtonBodySetAngularDamping(mpNewtonBody, vDamp);
    }

    float cPhysicsBodyNewton::GetAngularDamping()
    {
        float vDamp[3];
        NewtonBodyGetAngularDamping(mpNewtonBody, vDamp);
        return vDamp[0];
    }

    cVector3f cPhysicsBodyNewton::GetInertiaVector()
    {
        // The call fills in mass and inertia together; the mass is not needed here and is dropped.
        float fMass;
        cVector3f vInertia;
        NewtonBodyGetMassMatrix(mpNewtonBody, &fMass, &vInertia.x, &vInertia.y, &vInertia.z);
        return vInertia;
    }

    // The shape gives its inertia for unit mass, so each axis is scaled by the mass: 0.4 with a
    // mass of 10 becomes 4. The centre of mass is also set back to the shape's own, so a centre
    // chosen with SetMassCentre has to be set after this call.
    void cPhysicsBodyNewton::SetMass(float afMass)
    {
        cCollideShapeNewton* pShape = static_cast<cCollideShapeNewton*>(mpShape);
        cVector3f vInertia, vCentre;
        NewtonConvexCollisionCalculateInertialMatrix(pShape->GetNewtonCollision(), &vInertia.x,
                                                     &vCentre.x);
        NewtonBodySetCentreOfMass(mpNewtonBody, &vCentre.x);
        NewtonBodySetMassMatrix(mpNewtonBody, afMass, afMass * vInertia.x, afMass * vInertia.y,
                                afMass * vInertia.z);
        // Kept on this side as well, since OnUpdateCallback multiplies gravity by it.
        mfMass = afMass;
    }

    void cPhysicsBodyNewton::SetMassCentre(const cVector3f& avCentre)
    {
        NewtonBodySetCentreOfMass(mpNewtonBody, &avCentre.x);
    }

    cVector3f cPhysicsBodyNewton::GetMassCentre()
    {
        cVector3f vCentre;
        NewtonBodyGetCentreOfMass(mpNewtonBody, &vCentre.x);
        return vCentre;
    }

    // Only adds to the total; Newton receives it in the next OnUpdateCallback. Enable unfreezes
    // the body so that the force can act.
    void cPhysicsBodyNewton::AddForce(const cVector3f& avForce)
    {
        mvTotalForce += avForce;
        Enable();
    }

    void cPhysicsBodyNewton::AddForceAtPosition(const cVector3f& avForce, const cVector3f& avPos)
    {
        mvTotalForce += avForce;
        // A push away from the centre of mass also turns the body, so it is split into the plain
        // force and the torque it causes.
        mvTotalTorque += GetTorqueFromForceAtPosition(avForce, avPos);
        Enable();
    }

    void cPhysicsBodyNewton::AddTorque(const cVector3f& avTorque)
    {
        mvTotalTorque += avTorque;
        Enable();
    }

    // Acts at the centre of mass, which is stored in body space and must be rotated into the world
    // first. A body at (5,0,0) with centre (1,0,0), turned half round about Y, is hit at (4,0,0).
    // Unlike a force, the impulse goes straight to Newton and not into the totals.
    void cPhysicsBodyNewton::AddImpulse(const cVector3f& avImpulse)
    {
        cVector3f vPos = GetWorldPosition();
        cVector3f vCentre = GetMassCentre();
        if (vCentre != cVector3f(0, 0, 0))
            vPos += cMath::MatrixMul(GetWorldMatrix().GetRotation(), vCentre);
        NewtonBodyAddImpulse(mpNewtonBody, &avImpulse.x, &vPos.x);
    }

    void cPhysicsBodyNewton::AddImpulseAtPosition(const cVector3f& avImpulse,
                                                  const cVector3f& avPos)
    {
        NewtonBodyAddImpulse(mpNewtonBody, &avImpulse.x, &avPos.x);
    }

    // OnUpdateCallback adds the totals without resetting them. Until this is called, a force added
    // once acts again in every Newton step.
    void cPhysicsBodyNewton::ClearForces()
    {
        mvTotalForce = cVector3f(0, 0, 0);
        mvTotalTorque = cVector3f(0, 0, 0);
    }

    void cPhysicsBodyNewton::Enable()
    {
        NewtonBodySetFreezeState(mpNewtonBody, 0);
    }

    bool cPhysicsBodyNewton::GetEnabled()
    {
        return NewtonBodyGetSleepState(mpNewtonBody) == 0;
    }

    void cPhysicsBodyNewton::SetAutoDisable(bool abX)
    {
        NewtonBodySetAutoSleep(mpNewtonBody, abX ? 1 : 0);
    }

    bool cPhysicsBodyNewton::GetAutoDisable()
    {
        return NewtonBodyGetAutoSleep(mpNewtonBody) != 0;
    }

    void cPhysicsBodyNewton::SetContinuousCollision(bool abX)
    {
        NewtonBodySetContinuousCollisionMode(mpNewtonBody, abX ? 1 : 0);
    }

    bool cPhysicsBodyNewton::GetContinuousCollision()
    {
        return NewtonBodyGetContinuousCollisionMode(mpNewtonBody) == 1;
    }

    // Newton calls this to collect the forces on a body for a step. An inactive body leaves early
    // and gets neither gravity nor the gathered forces.
    void cPhysicsBodyNewton::OnUpdateCallback(const NewtonBody* apBody, float afTimeStep,
                                              int alThread)
    {
        (void)afTimeStep, (void)alThread;
        cPhysicsBodyNewton* pBody = static_cast<cPhysicsBodyNewton*>(NewtonBodyGetUserData(apBody));
        if (pBody == nullptr || pBody->IsActive() == false)
            return;

        iPhysicsWorld* pWorld = pBody->GetWorld();
        // The set first: asking the kit whether the body sleeps is the dearer question.
        if (pBody->IsInUpdateSet() == false && pBody->GetEnabled())
            pWorld->AddBodyToUpdateList(pBody);

        if (pBody->mbGravity)
        {
            // Gravity is an acceleration, so it is multiplied by the mass: 9.8 on a mass of 10
            // gives a force of 98.
            cVector3f vForce = pWorld->GetGravity() * pBody->mfMass;
            NewtonBodyAddForce(apBody, &vForce.x);
        }

        // The kit clips the shape at the liquid surface and lifts the part under it.
        if (pBody->mbBuoyancyActive && pBody->mfBuoyancyDensityMul > 0)
        {
            const cVector3f vGravity = pWorld->GetGravity();
            NewtonBodyAddBuoyancyForce(
                apBody, pBody->mfBuoyancyDensity * pBody->mfBuoyancyDensityMul,
                pBody->mfBuoyancyLinearViscosity, pBody->mfBuoyancyAngularViscosity, &vGravity.x,
                BuoyancyPlaneCallback, pBody);
        }

        // Added on top of the gravity and buoyancy given above, not in place of them.
        NewtonBodyAddForce(apBody, &pBody->mvTotalForce.x);
        NewtonBodyAddTorque(apBody, &pBody->mvTotalTorque.x);

        // A limit of zero or less means none. Too fast a velocity is shortened without changing
        // direction: (6,8,0) has length 10, so a limit of 5 scales it by 0.5 to (3,4,0). The
        // division is reached only when the speed is above a positive limit, so never with zero.
        if (pBody->mfMaxLinearSpeed > 0)
        {
            cVector3f vVel = pBody->GetLinearVelocity();
            const float fSpeed = vVel.Length();
            if (fSpeed > pBody->mfMaxLinearSpeed)
                pBody->SetLinearVelocity(vVel * (pBody->mfMaxLinearSpeed / fSpeed));
        }
        if (pBody->mfMaxAngularSpeed > 0)
        {
            cVector3f vVel = pBody->GetAngularVelocity();
            const float fSpeed = vVel.Length();
            if (fSpeed > pBody->mfMaxAngularSpeed)
                pBody->SetAngularVelocity(vVel * (pBody->mfMaxAngularSpeed / fSpeed));
        }
    }

    // Gives Newton the liquid surface as the four plane coefficients. The context is the body
    // passed along with the buoyancy call, and returning 1 says that there is a plane to use.
    int cPhysicsBodyNewton::BuoyancyPlaneCallback(const int alCollisionID, void* apContext,
                                                  const float* apGlobalSpaceMatrix,
                                                  float* apGlobalSpacePlane)
    {
        (void)alCollisionID, (void)apGlobalSpaceMatrix;
        const cPlanef& plane = static_cast<cPhysicsBodyNewton*>(apContext)->mBuoyancySurface;
        apGlobalSpacePlane[0] = plane.a;
        apGlobalSpacePlane[1] = plane.b;
        apGlobalSpacePlane[2] = plane.c;
        apGlobalSpacePlane[3] = plane.d;
        return 1;
    }

    void cPhysicsBodyNewton::OnTransformCallback(const NewtonBody* apBody, const float* apMatrix,
                                                 int alThread)
    {
        (void)alThread;
        cPhysicsBodyNewton* pBody = static_cast<cPhysicsBodyNewton*>(NewtonBodyGetUserData(apBody));
        if (pBody == nullptr)
            return;
        // Written straight into the member, since Newton already has this matrix.
        pBody->m_mtxLocalTransform = FromNewtonMatrix(apMatrix);
        // Off while the entity tells its listeners of the move; otherwise OnTransformUpdate would
        // send the same matrix back to Newton. It must be on again afterwards, or later moves from
        // the engine would not reach Newton.
        mbUseCallback = false;
        pBody->SetTransformUpdated(true);
        mbUseCallback = true;
    }
} // namespace vyr
