#include "impl/PhysicsJointSliderNewton.h"

#include "physics/PhysicsBody.h"

namespace vyr
{
    cPhysicsJointSliderNewton::cPhysicsJointSliderNewton(
        const tString& asName, iPhysicsBody* apParentBody, iPhysicsBody* apChildBody,
        iPhysicsWorld* apWorld, const cVector3f& avPivotPoint, const cVector3f& avPinDir)
        : iPhysicsJointNewton<iPhysicsJointSlider>(asName, apParentBody, apChildBody, apWorld,
                                                   avPivotPoint, avPinDir)
    {
        mpNewtonJoint = NewtonConstraintCreateSlider(mpNewtonWorld, &avPivotPoint.x, &avPinDir.x,
                                                     mpNewtonChildBody, mpNewtonParentBody);
        NewtonJointSetUserData(mpNewtonJoint, this);
        NewtonSliderSetUserCallback(mpNewtonJoint, LimitCallback);
    }

    cVector3f cPhysicsJointSliderNewton::GetVelocity()
    {
        // Along the unit pin: entity files give pins of any length.
        cVector3f vPin = mvPinDir;
        vPin.Normalize();
        return vPin * NewtonSliderGetJointVeloc(mpNewtonJoint);
    }

    float cPhysicsJointSliderNewton::GetForceSize()
    {
        cVector3f vForce(0, 0, 0);
        NewtonSliderGetJointForce(mpNewtonJoint, &vForce.x);
        return vForce.Length();
    }

    float cPhysicsJointSliderNewton::GetDistance()
    {
        return NewtonSliderGetJointPosit(mpNewtonJoint);
    }

    unsigned cPhysicsJointSliderNewton::LimitCallback(const NewtonJoint* apJoint,
                                                      NewtonHingeSliderUpdateDesc* apDesc)
    {
        auto* pJoint = static_cast<cPhysicsJointSliderNewton*>(NewtonJointGetUserData(apJoint));
        if (pJoint == nullptr)
            return 0;
        const float fDist = NewtonSliderGetJointPosit(apJoint);
        if (pJoint->mfMinDistance == 0 && pJoint->mfMaxDistance == 0)
            return 0;

        CheckLimitAutoSleep(pJoint, pJoint->mfMinDistance, pJoint->mfMaxDistance, fDist);

        if (fDist < pJoint->mfMinDistance)
        {
            pJoint->OnMinLimit();
            apDesc->m_accel =
                NewtonSliderCalculateStopAccel(apJoint, apDesc, pJoint->mfMinDistance);
            apDesc->m_minFriction = 0;
            pJoint->mfPreviousPos = fDist;
            return 1;
        }
        if (fDist > pJoint->mfMaxDistance)
        {
            pJoint->OnMaxLimit();
            apDesc->m_accel =
                NewtonSliderCalculateStopAccel(apJoint, apDesc, pJoint->mfMaxDistance);
            apDesc->m_maxFriction = 0;
            pJoint->mfPreviousPos = fDist;
            return 1;
        }

        pJoint->StickyStop(pJoint->mfPreviousPos, pJoint->mfMinDistance, pJoint->mfMaxDistance);
        pJoint->OnNoLimit();
        pJoint->mfPreviousPos = fDist;
        return 0;
    }
} // namespace vyr
