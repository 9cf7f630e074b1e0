/*
 * Implements the engine-side half of a rigid body: collision callbacks, lever-arm maths, scripted
 * motion of massless bodies, and teardown. A static move is only recorded when it is requested.
 * UpdateBeforeSimulate turns it into velocities for the kit, and UpdateAfterSimulate moves the
 * pose and clears the request. Joints and connected characters are listed here so that Destroy can
 * release them in an order that never calls back into a half-dismantled body.
 */
#include "physics/PhysicsBody.h"

#include <algorithm>

#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsWorld.h"
#include "physics/VerletParticle.h"

namespace vyr
{
    // The shape may be null, leaving the bounding volume untouched. Otherwise the body counts
    // itself on the shape as a user and as a body, and Destroy gives both back through RemoveBody
    // and DestroyShape.
    iPhysicsBody::iPhysicsBody(const tString& asName, iPhysicsWorld* apWorld,
                               iCollideShape* apShape)
        : iEntity3D(asName), mpWorld(apWorld), mpShape(apShape)
    {
        if (mpShape != nullptr)
        {
            mpShape->IncUserCount();
            mpShape->AddBody();
            cBoundingVolume& shapeBV = mpShape->GetBoundingVolume();
            mBoundingVolume.SetLocalMinMax(shapeBV.GetMin(), shapeBV.GetMax());
        }
        if (mpWorld != nullptr)
            mpMaterial = mpWorld->GetMaterialFromName("Default");
    }

    void iPhysicsBody::RemoveBodyCallback(iPhysicsBodyCallback* apCallback)
    {
        tPhysicsBodyCallbackList::iterator it =
            std::find(mlstBodyCallbacks.begin(), mlstBodyCallbacks.end(), apCallback);
        if (it != mlstBodyCallbacks.end())
            mlstBodyCallbacks.erase(it);
    }

    // One veto is enough to refuse the pair, yet the loop runs on so that each callback hears
    // about the overlap. With no callbacks the answer is true.
    bool iPhysicsBody::OnAABBCollision(iPhysicsBody* apOther)
    {
        bool bCollide = true;
        for (iPhysicsBodyCallback* pCallback : mlstBodyCallbacks)
        {
            if (pCallback->OnAABBCollide(this, apOther) == false)
                bCollide = false;
        }
        return bCollide;
    }

    // The flag holds until the next UpdateBeforeSimulate clears it. A callback must not remove
    // itself from inside the call, because the list is walked directly and not through a copy.
    void iPhysicsBody::OnCollide(iPhysicsBody* apOther, cPhysicsContactData* apContactData)
    {
        mbCollidedThisStep = true;
        for (iPhysicsBodyCallback* pCallback : mlstBodyCallbacks)
            pCallback->OnBodyCollide(this, apOther, apContactData);
    }

    // The lever arm from the centre of mass to a world point.
    static cVector3f LeverArm(iPhysicsBody* apBody, const cVector3f& avPos)
    {
        cVector3f vRadius = avPos - apBody->GetLocalPosition();
        cVector3f vCentre = apBody->GetMassCentre();
        // The mass centre is stored in body space, so it has to be rotated before it is subtracted
        // from a world-space offset. A centre at the origin skips that work.
        if (vCentre != cVector3f(0, 0, 0))
            vRadius -= cMath::MatrixMul(apBody->GetLocalMatrix().GetRotation(), vCentre);
        return vRadius;
    }

    // Linear velocity plus spin cross arm. A body at rest that spins at (0, 0, 2) gives a point
    // with arm (3, 0, 0) the velocity (0, 6, 0).
    cVector3f iPhysicsBody::GetVelocityAtPosition(const cVector3f& avPos)
    {
        return GetLinearVelocity() +
               cMath::Vector3Cross(GetAngularVelocity(), LeverArm(this, avPos));
    }

    cVector3f iPhysicsBody::GetTorqueFromForceAtPosition(const cVector3f& avForce,
                                                         const cVector3f& avPos)
    {
        // The arm comes first: swapping the operands would flip the sign of the torque.
        return cMath::Vector3Cross(LeverArm(this, avPos), avForce);
    }

    // Only for bodies of mass zero; others ignore the call. Velocities add up until the next step
    // uses them, so two calls with 1 and 2 on an axis move the body at 3.
    void iPhysicsBody::StaticLinearMove(const cVector3f& avVel)
    {
        if (GetMass() != 0)
            return;
        mvStaticLinearVel += avVel;
        mbStaticMove = true;
        mpWorld->AddBodyToUpdateList(this);
    }

    void iPhysicsBody::StaticAngularMove(const cVector3f& avVel)
    {
        if (GetMass() != 0)
            return;
        mvStaticAngularVel += avVel;
        mbStaticMove = true;
        mpWorld->AddBodyToUpdateList(this);
    }

    // Returns whether the body still needs updating. A static move takes two steps to finish: the
    // first carries the velocity, and the second finds it zeroed by ApplyStaticMove, writes zero
    // to the kit and clears the flag. From the third step on only a scrape can keep the body
    // listed.
    bool iPhysicsBody::UpdateBeforeSimulate(float afTimeStep)
    {
        (void)afTimeStep;
        // A body with a scrape sound stays until the sound is faded.
        const bool bKeep = mbHasSlide || mScrapeSound.Get() != nullptr;
        // Cleared before the step, so that after it the flag tells whether a slide was reported
        // during this step.
        mbHasSlide = false;
        mbCollidedThisStep = false;
        if (GetMass() > 0)
            return GetEnabled() || bKeep;
        if (mbStaticMove == false)
            return bKeep;

        // A zero move is the last one: it stops the body.
        if (mvStaticLinearVel == cVector3f(0, 0, 0) && mvStaticAngularVel == cVector3f(0, 0, 0))
            mbStaticMove = false;

        // The kit sees the motion, so contacts push what the body moves into.
        SetLinearVelocity(mvStaticLinearVel);
        SetAngularVelocity(mvStaticAngularVel);

        cBoundingVolume* pBV = GetBoundingVolume();
        cBoundingVolume wakeBV;
        // Sleeping bodies would not react to a static body moving into them, so neighbours are
        // enabled in a box a fifth larger. A size of 2 becomes 2.4, a margin of 0.2 on each side.
        wakeBV.SetSize(pBV->GetSize() * 1.2f);
        wakeBV.SetPosition(pBV->GetWorldCenter());
        mpWorld->EnableBodiesInBV(&wakeBV);
        return true;
    }

    void iPhysicsBody::UpdateAfterSimulate(float afTimeStep)
    {
        if (mbStaticMove)
            ApplyStaticMove(afTimeStep);
        if (mbForceSleepRequest)
        {
            // A request lasts for one step. It is served after the simulation so that the zero
            // velocities are the last ones written.
            mbForceSleepRequest = false;
            SetLinearVelocity(cVector3f(0, 0, 0));
            SetAngularVelocity(cVector3f(0, 0, 0));
        }
        UpdateSurfaceEffects();
    }

    void iPhysicsBody::ApplyStaticMove(float afTimeStep)
    {
        // Read before the rotation is set, since SetMatrix below receives a matrix without
        // translation. The SetPosition at the end puts the body back in place, plus the linear
        // move.
        cVector3f vPos = GetLocalPosition();
        if (mvStaticLinearVel != cVector3f(0, 0, 0))
            vPos += mvStaticLinearVel * afTimeStep;
        if (mvStaticAngularVel != cVector3f(0, 0, 0))
        {
            cMatrixf mtxRot = cMath::MatrixMul(
                cMath::MatrixRotate(mvStaticAngularVel * afTimeStep, eEulerRotationOrder_XYZ),
                GetLocalMatrix().GetRotation());
            SetMatrix(mtxRot);
        }
        SetPosition(vPos);
        // Zeroing both makes the request one-shot: a mover has to ask again each step to keep the
        // body going.
        mvStaticLinearVel = cVector3f(0, 0, 0);
        mvStaticAngularVel = cVector3f(0, 0, 0);
    }

    void iPhysicsBody::AddConnectedCharacter(iCharacterBody* apCharBody)
    {
        if (mbBeingDestroyed)
            return;
        mlstConnectedCharacters.push_back(apCharBody);
    }

    void iPhysicsBody::RemoveConnectedCharacter(iCharacterBody* apCharBody)
    {
        if (mbBeingDestroyed)
            return;
        mlstConnectedCharacters.remove(apCharBody);
    }

    void iPhysicsBody::Destroy()
    {
        // Connected characters let go first, each through a copy of the list it edits.
        std::list<iCharacterBody*> lstConnected = mlstConnectedCharacters;
        for (iCharacterBody* pCharBody : lstConnected)
            pCharBody->DisconnectBody();
        mlstConnectedCharacters.clear();

        // Set only after the characters have disconnected, so their removals still reach the list.
        // From here on, adding or removing a character does nothing.
        mbBeingDestroyed = true;
        if (mpShape != nullptr)
            mpShape->RemoveBody();
        if (mpWorld != nullptr)
            mpWorld->DestroyShape(mpShape);
        mpShape = nullptr;

        // False: the containers leave this list alone while it is walked.
        for (iVerletParticleContainer* pContainer : mlstAttachedVerletContainers)
            pContainer->RemoveAttachedBody(this, false);
        mlstAttachedVerletContainers.clear();

        // Joints go with either of their bodies, while both kit bodies still exist. The joint
        // forgets this body first, so its teardown does not reach back into it.
        std::vector<iPhysicsJoint*> vJoints;
        // Swapped out so that nothing done to mvJoints during teardown can disturb the loop.
        vJoints.swap(mvJoints);
        // A joint on this body at both ends is listed twice but destroyed once.
        std::sort(vJoints.begin(), vJoints.end());
        // std::unique drops only adjacent repeats, which is why the sort comes first: A, B, A
        // becomes A, A, B and then A, B.
        vJoints.erase(std::unique(vJoints.begin(), vJoints.end()), vJoints.end());
        for (iPhysicsJoint* pJoint : vJoints)
        {
            pJoint->RemoveBody(this);
            if (mpWorld != nullptr)
                mpWorld->DestroyJoint(pJoint);
            else
                delete pJoint;
        }

        DestroySurfaceSounds();
        DeleteLowLevel();
    }

    // Erases one entry per call. A joint with this body at both ends is listed twice, and its
    // destructor calls here once for each end.
    void iPhysicsBody::RemoveJoint(iPhysicsJoint* apJoint)
    {
        std::vector<iPhysicsJoint*>::iterator it =
            std::find(mvJoints.begin(), mvJoints.end(), apJoint);
        if (it != mvJoints.end())
            mvJoints.erase(it);
    }
} // namespace vyr
