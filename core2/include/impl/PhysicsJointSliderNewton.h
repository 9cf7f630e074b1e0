#pragma once
// A slider over the kit's own slider constraint; its limits are raised from the kit's per-step
// callback.
#include "impl/PhysicsJointNewton.h"
#include "physics/PhysicsJointSlider.h"

namespace vyr
{
    class cPhysicsJointSliderNewton : public iPhysicsJointNewton<iPhysicsJointSlider>
    {
    public:
        cPhysicsJointSliderNewton(const tString& asName, iPhysicsBody* apParentBody,
                                  iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                                  const cVector3f& avPivotPoint, const cVector3f& avPinDir);
        ~cPhysicsJointSliderNewton() override {}

        void SetMaxDistance(float afX) override { mfMaxDistance = afX; }
        void SetMinDistance(float afX) override { mfMinDistance = afX; }
        float GetMaxDistance() override { return mfMaxDistance; }
        float GetMinDistance() override { return mfMinDistance; }

        cVector3f GetVelocity() override;
        cVector3f GetAngularVelocity() override { return cVector3f(0, 0, 0); }
        float GetForceSize() override;
        float GetDistance() override;
        float GetAngle() override { return 0; }

    private:
        static unsigned LimitCallback(const NewtonJoint* apJoint,
                                      NewtonHingeSliderUpdateDesc* apDesc);

        float mfMaxDistance = 0;
        float mfMinDistance = 0;
        float mfPreviousPos = 0;
    };
} // namespace vyr
