#pragma once
// A ball joint: the child turns freely about the pivot, within a cone and a twist limit.
#include "physics/PhysicsJoint.h"

namespace vyr
{
    class iPhysicsJointBall : public iPhysicsJoint
    {
    public:
        iPhysicsJointBall(const tString& asName, iPhysicsBody* apParentBody,
                          iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                          const cVector3f& avPivotPoint, const cVector3f& avPinDir)
            : iPhysicsJoint(asName, apParentBody, apChildBody, apWorld, avPivotPoint, avPinDir)
        {
        }

        ePhysicsJointType GetType() override { return ePhysicsJointType_Ball; }

        // Radians; the cone is about the pin the joint was made with.
        virtual void SetConeLimits(float afMaxConeAngle, float afMaxTwistAngle) = 0;
        virtual cVector3f GetAngles() = 0;

        float GetMaxConeAngle() const { return mfMaxConeAngle; }
        float GetMaxTwistAngle() const { return mfMaxTwistAngle; }

    protected:
        float mfMaxConeAngle = 0;
        float mfMaxTwistAngle = 0;
    };
} // namespace vyr
