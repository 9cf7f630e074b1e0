#pragma once
// A slider over the kit's own slider constraint; its limits are raised from the kit's per-step
// callback.
#include "impl/PhysicsJointSlideNewton.h"
#include "physics/PhysicsJointSlider.h"

namespace vyr
{
    class cPhysicsJointSliderNewton : public iPhysicsJointSlideNewton<iPhysicsJointSlider>
    {
    public:
        cPhysicsJointSliderNewton(const tString& asName, iPhysicsBody* apParentBody,
                                  iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                                  const cVector3f& avPivotPoint, const cVector3f& avPinDir);
        ~cPhysicsJointSliderNewton() override {}

        cVector3f GetVelocity() override;
        float GetForceSize() override;
        float GetDistance() override;
        float GetAngle() override { return 0; }

    private:
        static unsigned LimitCallback(const NewtonJoint* apJoint,
                                      NewtonHingeSliderUpdateDesc* apDesc);
    };
} // namespace vyr
