/*
 * Makes a Newton ball joint at a pivot and passes cone limits and joint readings through to it.
 * The base class constructor runs first and supplies the world and body pointers that the creation
 * call needs. The getters ask Newton afresh on each call, while the limits are also remembered
 * here.
 */
#include "impl/PhysicsJointBallNewton.h"

namespace vyr
{
    cPhysicsJointBallNewton::cPhysicsJointBallNewton(
        const tString& asName, iPhysicsBody* apParentBody, iPhysicsBody* apChildBody,
        iPhysicsWorld* apWorld, const cVector3f& avPivotPoint, const cVector3f& avPinDir)
        : iPhysicsJointNewton<iPhysicsJointBall>(asName, apParentBody, apChildBody, apWorld,
                                                 avPivotPoint, avPinDir)
    {
        // Newton takes the child before the parent, the reverse of this constructor's order.
        mpNewtonJoint = NewtonConstraintCreateBall(mpNewtonWorld, &avPivotPoint.x,
                                                   mpNewtonChildBody, mpNewtonParentBody);
    }

    void cPhysicsJointBallNewton::SetConeLimits(float afMaxConeAngle, float afMaxTwistAngle)
    {
        // About the pin as made: the cone stays put when the parent has turned since.
        NewtonBallSetConeLimits(mpNewtonJoint, &mvStartPinDir.x, afMaxConeAngle, afMaxTwistAngle);
        mfMaxConeAngle = afMaxConeAngle;
        mfMaxTwistAngle = afMaxTwistAngle;
    }

    cVector3f cPhysicsJointBallNewton::GetAngles()
    {
        cVector3f vAngles(0, 0, 0);
        NewtonBallGetJointAngle(mpNewtonJoint, &vAngles.x);
        return vAngles;
    }

    cVector3f cPhysicsJointBallNewton::GetAngularVelocity()
    {
        cVector3f vOmega(0, 0, 0);
        NewtonBallGetJointOmega(mpNewtonJoint, &vOmega.x);
        return vOmega;
    }

    // Just the strength of the joint force, without its direction: (3,4,0) gives 5.
    float cPhysicsJointBallNewton::GetForceSize()
    {
        cVector3f vForce(0, 0, 0);
        NewtonBallGetJointForce(mpNewtonJoint, &vForce.x);
        return vForce.Length();
    }
} // namespace vyr
