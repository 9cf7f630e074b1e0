#include "impl/PhysicsJointScrewNewton.h"

#include "physics/PhysicsBody.h"

namespace vyr
{
    cPhysicsJointScrewNewton::cPhysicsJointScrewNewton(
        const tString& asName, iPhysicsBody* apParentBody, iPhysicsBody* apChildBody,
        iPhysicsWorld* apWorld, const cVector3f& avPivotPoint, const cVector3f& avPinDir)
        : iPhysicsJointNewton<iPhysicsJointScrew>(asName, apParentBody, apChildBody, apWorld,
                                                  avPivotPoint, avPinDir),
          mvPin(avPinDir)
    {
        mvPin.Normalize();
        mpNewtonJoint = NewtonConstraintCreateCorkscrew(mpNewtonWorld, &avPivotPoint.x, &mvPin.x,
                                                        mpNewtonChildBody, mpNewtonParentBody);
        NewtonJointSetUserData(mpNewtonJoint, this);
        NewtonCorkscrewSetUserCallback(mpNewtonJoint, LimitCallback);
        mvPinDir = avPinDir;
        mvPivotPoint = avPivotPoint;
    }

    cVector3f cPhysicsJointScrewNewton::GetVelocity()
    {
        return mvPin * NewtonCorkscrewGetJointVeloc(mpNewtonJoint);
    }

    float cPhysicsJointScrewNewton::GetForceSize()
    {
        cVector3f vForce(0, 0, 0);
        NewtonCorkscrewGetJointForce(mpNewtonJoint, &vForce.x);
        return vForce.Length();
    }

    float cPhysicsJointScrewNewton::GetDistance()
    {
        return NewtonCorkscrewGetJointPosit(mpNewtonJoint);
    }

    float cPhysicsJointScrewNewton::GetAngle()
    {
        return NewtonCorkscrewGetJointAngle(mpNewtonJoint);
    }

    unsigned cPhysicsJointScrewNewton::LimitCallback(const NewtonJoint* apJoint,
                                                     NewtonHingeSliderUpdateDesc* apDesc)
    {
        auto* pJoint = static_cast<cPhysicsJointScrewNewton*>(NewtonJointGetUserData(apJoint));
        if (pJoint == nullptr)
            return 0;
        const float fDist = NewtonCorkscrewGetJointPosit(apJoint);
        if (pJoint->mfMinDistance == 0 && pJoint->mfMaxDistance == 0)
            return 0;

        CheckLimitAutoSleep(pJoint, pJoint->mfMinDistance, pJoint->mfMaxDistance, fDist);

        // Only the slide record (the first) is filled: the turn stays free.
        if (fDist < pJoint->mfMinDistance)
        {
            pJoint->OnMinLimit();
            apDesc[0].m_accel =
                NewtonCorkscrewCalculateStopAccel(apJoint, &apDesc[0], pJoint->mfMinDistance);
            apDesc[0].m_minFriction = 0;
            pJoint->mfPreviousPos = fDist;
            return 1;
        }
        if (fDist > pJoint->mfMaxDistance)
        {
            pJoint->OnMaxLimit();
            apDesc[0].m_accel =
                NewtonCorkscrewCalculateStopAccel(apJoint, &apDesc[0], pJoint->mfMaxDistance);
            apDesc[0].m_maxFriction = 0;
            pJoint->mfPreviousPos = fDist;
            return 1;
        }

        // The position past a limit is recorded as the slider does, so sticky limits work here
        // too.
        pJoint->StickyStop(pJoint->mfPreviousPos, pJoint->mfMinDistance, pJoint->mfMaxDistance);
        pJoint->OnNoLimit();
        pJoint->mfPreviousPos = fDist;
        return 0;
    }
} // namespace vyr
