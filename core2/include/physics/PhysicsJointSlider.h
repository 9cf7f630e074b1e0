#pragma once
// A slider: the child moves along the pin, between two distances.
#include "physics/PhysicsJoint.h"

namespace vyr
{
    class iPhysicsJointSlider : public iPhysicsJoint
    {
    public:
        iPhysicsJointSlider(const tString& asName, iPhysicsBody* apParentBody,
                            iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                            const cVector3f& avPivotPoint, const cVector3f& avPinDir)
            : iPhysicsJoint(asName, apParentBody, apChildBody, apWorld, avPivotPoint, avPinDir)
        {
        }

        ePhysicsJointType GetType() override { return ePhysicsJointType_Slider; }

        // Along the pin from the pivot; both 0 means no limits.
        virtual void SetMaxDistance(float afX) = 0;
        virtual void SetMinDistance(float afX) = 0;
        virtual float GetMaxDistance() = 0;
        virtual float GetMinDistance() = 0;
    };
} // namespace vyr
