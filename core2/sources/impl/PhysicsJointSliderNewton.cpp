/*
 * Wraps Newton's slider joint, which leaves the child free to move along the pin only. Position,
 * speed and force are read from the kit on request; limits are applied while it solves, when
 * LimitCallback recovers the engine joint from the user data and passes the slide position to
 * LimitSlide.
 */
#include "impl/PhysicsJointSliderNewton.h"

#include "physics/PhysicsBody.h"

namespace vyr
{
    cPhysicsJointSliderNewton::cPhysicsJointSliderNewton(
        const tString& asName, iPhysicsBody* apParentBody, iPhysicsBody* apChildBody,
        iPhysicsWorld* apWorld, const cVector3f& avPivotPoint, const cVector3f& avPinDir)
        : iPhysicsJointSlideNewton<iPhysicsJointSlider>(asName, apParentBody, apChildBody, apWorld,
                                                        avPivotPoint, avPinDir)
    {
        mpNewtonJoint = NewtonConstraintCreateSlider(mpNewtonWorld, &avPivotPoint.x, &avPinDir.x,
                                                     mpNewtonChildBody, mpNewtonParentBody);
        // Set before the callback is registered, since LimitCallback reads it to find this object.
        NewtonJointSetUserData(mpNewtonJoint, this);
        NewtonSliderSetUserCallback(mpNewtonJoint, LimitCallback);
    }

    cVector3f cPhysicsJointSliderNewton::GetVelocity()
    {
        // Along the unit pin: entity files give pins of any length.
        cVector3f vPin = mvPinDir;
        // With a pin of (0, 2, 0) and a joint speed of 3 the result is (0, 3, 0); the raw pin
        // would give (0, 6, 0).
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
        // LimitSlide is shared between joint kinds, so the position and the function that works
        // out the stopping acceleration both have to be the slider's own.
        return pJoint->LimitSlide(apJoint, apDesc, NewtonSliderGetJointPosit(apJoint),
                                  NewtonSliderCalculateStopAccel);
    }
} // namespace vyr
