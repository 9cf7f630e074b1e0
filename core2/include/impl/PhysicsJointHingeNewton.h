#pragma once
// A hinge as a kit user joint: its rows are submitted every step, so it can measure its own
// angle and raise its limits.
#include "impl/PhysicsJointNewton.h"
#include "physics/PhysicsJointHinge.h"

namespace vyr
{
    class cPhysicsJointHingeNewton : public iPhysicsJointNewton<iPhysicsJointHinge>
    {
    public:
        cPhysicsJointHingeNewton(const tString& asName, iPhysicsBody* apParentBody,
                                 iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                                 const cVector3f& avPivotPoint, const cVector3f& avPinDir);
        ~cPhysicsJointHingeNewton() override {}

        void SetMaxAngle(float afAngle) override { mfMaxAngle = afAngle; }
        void SetMinAngle(float afAngle) override { mfMinAngle = afAngle; }
        float GetMaxAngle() override { return mfMaxAngle; }
        float GetMinAngle() override { return mfMinAngle; }

        cVector3f GetVelocity() override { return cVector3f(0, 0, 0); }
        cVector3f GetAngularVelocity() override;
        float GetForceSize() override;
        float GetDistance() override { return 0; }
        float GetAngle() override;

        void SubmitConstraints(float afTimeStep, int alThread) override;

        // The hinge frame in world space: the pin as Y, two axes square to it, the pivot.
        // Exposed for tests of odd pins.
        static cMatrixf BuildFrame(const cVector3f& avPivot, const cVector3f& avPin);

    private:
        cMatrixf ChildFrame();
        cMatrixf ParentFrame();
        static float FrameAngle(const cMatrixf& a_mtxChild, const cMatrixf& a_mtxParent);

        float mfMaxAngle = 0;
        float mfMinAngle = 0;
        cMatrixf m_mtxPinPivotChild;
        cMatrixf m_mtxPinPivotParent;
        float mfPreviousAngle = 0;
    };
} // namespace vyr
