/*
 * Wraps Newton's corkscrew joint, in which the child slides along the pin and turns about it. The
 * getters ask the kit for the current state, while the slide limits run through LimitCallback,
 * which finds the engine joint in the user data and hands the position to the shared LimitSlide.
 */
#include "impl/PhysicsJointScrewNewton.h"

#include "physics/PhysicsBody.h"

namespace vyr
{
    cPhysicsJointScrewNewton::cPhysicsJointScrewNewton(
        const tString& asName, iPhysicsBody* apParentBody, iPhysicsBody* apChildBody,
        iPhysicsWorld* apWorld, const cVector3f& avPivotPoint, const cVector3f& avPinDir)
        : iPhysicsJointSlideNewton<iPhysicsJointScrew>(asName, apParentBody, apChildBody, apWorld,
                                                       avPivotPoint, avPinDir),
          mvPin(avPinDir)
    {
        // The kit and GetVelocity both use this unit copy; mvPinDir keeps the length the caller
        // gave.
        mvPin.Normalize();
        mpNewtonJoint = NewtonConstraintCreateCorkscrew(mpNewtonWorld, &avPivotPoint.x, &mvPin.x,
                                                        mpNewtonChildBody, mpNewtonParentBody);
        // LimitCallback gets only the kit joint, so this pointer is its one way back to the
        // object.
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
        // The kit writes three floats starting at x, so x, y and z must lie next to each other in
        // cVector3f.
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
        // Returning 0 tells the kit that the descriptor was left unchanged, so the joint moves
        // freely in that step.
        if (pJoint == nullptr)
            return 0;
        return pJoint->LimitSlide(apJoint, apDesc, NewtonCorkscrewGetJointPosit(apJoint),
                                  NewtonCorkscrewCalculateStopAccel);
    }
} // namespace vyr
