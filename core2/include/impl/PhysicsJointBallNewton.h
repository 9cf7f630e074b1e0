/*
 * Adds cone and twist limits and angle readings to the shared kit joint base. It does not override
 * SubmitConstraints, so the base's empty version stands and the kit's constraint does the holding.
 */
#pragma once
// A ball joint over the kit's own ball constraint.
#include "impl/PhysicsJointNewton.h"
#include "physics/PhysicsJointBall.h"

namespace vyr
{
    class cPhysicsJointBallNewton : public iPhysicsJointNewton<iPhysicsJointBall>
    {
    public:
        cPhysicsJointBallNewton(const tString& asName, iPhysicsBody* apParentBody,
                                iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                                const cVector3f& avPivotPoint, const cVector3f& avPinDir);
        ~cPhysicsJointBallNewton() override {}

        void SetConeLimits(float afMaxConeAngle, float afMaxTwistAngle) override;
        cVector3f GetAngles() override;

        // A ball joint has no travel along a pin, so velocity and distance are constant zeros;
        // GetAngle is zero too, and the rotation comes from GetAngles as a vector.
        cVector3f GetVelocity() override { return cVector3f(0, 0, 0); }
        cVector3f GetAngularVelocity() override;
        float GetForceSize() override;
        float GetDistance() override { return 0; }
        float GetAngle() override { return 0; }
    };
} // namespace vyr
