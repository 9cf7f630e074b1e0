#pragma once
// A screw over the kit's own corkscrew constraint; its limits are raised from the kit's
// per-step callback.
#include "impl/PhysicsJointSlideNewton.h"
#include "physics/PhysicsJointScrew.h"

namespace vyr
{
    class cPhysicsJointScrewNewton : public iPhysicsJointSlideNewton<iPhysicsJointScrew>
    {
    public:
        cPhysicsJointScrewNewton(const tString& asName, iPhysicsBody* apParentBody,
                                 iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                                 const cVector3f& avPivotPoint, const cVector3f& avPinDir);
        ~cPhysicsJointScrewNewton() override {}

        cVector3f GetVelocity() override;
        float GetForceSize() override;
        float GetDistance() override;
        float GetAngle() override;

    private:
        static unsigned LimitCallback(const NewtonJoint* apJoint,
                                      NewtonHingeSliderUpdateDesc* apDesc);

        cVector3f mvPin;
    };
} // namespace vyr
