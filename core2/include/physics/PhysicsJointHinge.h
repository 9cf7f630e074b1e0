#pragma once
// A hinge: the child turns about the pin through the pivot, between two angles.
#include "physics/PhysicsJoint.h"

namespace vyr
{
    class iPhysicsJointHinge : public iPhysicsJoint
    {
    public:
        iPhysicsJointHinge(const tString& asName, iPhysicsBody* apParentBody,
                           iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                           const cVector3f& avPivotPoint, const cVector3f& avPinDir)
            : iPhysicsJoint(asName, apParentBody, apChildBody, apWorld, avPivotPoint, avPinDir)
        {
        }

        ePhysicsJointType GetType() override { return ePhysicsJointType_Hinge; }

        // Radians; both 0 means no limits.
        virtual void SetMaxAngle(float afAngle) = 0;
        virtual void SetMinAngle(float afAngle) = 0;
        virtual float GetMaxAngle() = 0;
        virtual float GetMinAngle() = 0;
    };
} // namespace vyr
