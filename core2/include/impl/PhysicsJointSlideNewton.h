#pragma once
// What the slider and the screw share: distances along the pin, limited from the kit's per-step
// callback.
#include "impl/PhysicsJointNewton.h"

namespace vyr
{
    template <class T> class iPhysicsJointSlideNewton : public iPhysicsJointNewton<T>
    {
    public:
        iPhysicsJointSlideNewton(const tString& asName, iPhysicsBody* apParentBody,
                                 iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                                 const cVector3f& avPivotPoint, const cVector3f& avPinDir)
            : iPhysicsJointNewton<T>(asName, apParentBody, apChildBody, apWorld, avPivotPoint,
                                     avPinDir)
        {
        }

        void SetMaxDistance(float afX) override { mfMaxDistance = afX; }
        void SetMinDistance(float afX) override { mfMinDistance = afX; }
        float GetMaxDistance() override { return mfMaxDistance; }
        float GetMinDistance() override { return mfMinDistance; }

        cVector3f GetAngularVelocity() override { return cVector3f(0, 0, 0); }

    protected:
        using tStopAccelFunc = dFloat (*)(const NewtonJoint*, const NewtonHingeSliderUpdateDesc*,
                                          dFloat);

        // Holds the slide at a passed limit; returns the number of kit records filled. Only the
        // first (the slide) is ever filled, so a screw's turn stays free.
        unsigned LimitSlide(const NewtonJoint* apJoint, NewtonHingeSliderUpdateDesc* apDesc,
                            float afDist, tStopAccelFunc apStopAccel)
        {
            if (mfMinDistance == 0 && mfMaxDistance == 0)
                return 0;

            T::CheckLimitAutoSleep(this, mfMinDistance, mfMaxDistance, afDist);

            if (afDist < mfMinDistance)
            {
                this->OnMinLimit();
                apDesc->m_accel = apStopAccel(apJoint, apDesc, mfMinDistance);
                apDesc->m_minFriction = 0;
                mfPreviousPos = afDist;
                return 1;
            }
            if (afDist > mfMaxDistance)
            {
                this->OnMaxLimit();
                apDesc->m_accel = apStopAccel(apJoint, apDesc, mfMaxDistance);
                apDesc->m_maxFriction = 0;
                mfPreviousPos = afDist;
                return 1;
            }

            // The position past a limit is kept, so a sticky limit can stop the child dead.
            this->StickyStop(mfPreviousPos, mfMinDistance, mfMaxDistance);
            this->OnNoLimit(afDist, mfMinDistance, mfMaxDistance);
            mfPreviousPos = afDist;
            return 0;
        }

        float mfMaxDistance = 0;
        float mfMinDistance = 0;
        float mfPreviousPos = 0;
    };
} // namespace vyr
