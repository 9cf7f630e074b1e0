#pragma once
// What the four kit-backed joints share: the kit joint and the kit handles it was made from.
#include <Newton.h>

#include "impl/PhysicsBodyNewton.h"
#include "impl/PhysicsWorldNewton.h"

namespace vyr
{
    template <class T> class iPhysicsJointNewton : public T
    {
    public:
        iPhysicsJointNewton(const tString& asName, iPhysicsBody* apParentBody,
                            iPhysicsBody* apChildBody, iPhysicsWorld* apWorld,
                            const cVector3f& avPivotPoint, const cVector3f& avPinDir)
            : T(asName, apParentBody, apChildBody, apWorld, avPivotPoint, avPinDir)
        {
            mpNewtonWorld = static_cast<cPhysicsWorldNewton*>(apWorld)->GetNewtonWorld();
            mpNewtonParentBody =
                apParentBody != nullptr
                    ? static_cast<cPhysicsBodyNewton*>(apParentBody)->GetNewtonBody()
                    : nullptr;
            mpNewtonChildBody = static_cast<cPhysicsBodyNewton*>(apChildBody)->GetNewtonBody();
        }

        // Joints go before their bodies (a body takes its joints with it), so the kit joint is
        // always there to destroy, exactly once.
        ~iPhysicsJointNewton() override
        {
            if (mpNewtonJoint == nullptr)
                return;
            // Should the kit refuse (a destroy from inside its step), it must not call back here.
            NewtonJointSetUserData(mpNewtonJoint, nullptr);
            NewtonDestroyJoint(mpNewtonWorld, mpNewtonJoint);
            mpNewtonJoint = nullptr;
        }

        void SetCollideBodies(bool abX) override
        {
            NewtonJointSetCollisionState(mpNewtonJoint, abX ? 1 : 0);
        }
        bool GetCollideBodies() override
        {
            return NewtonJointGetCollisionState(mpNewtonJoint) != 0;
        }
        void SetStiffness(float afX) override { NewtonJointSetStiffness(mpNewtonJoint, afX); }
        float GetStiffness() override { return NewtonJointGetStiffness(mpNewtonJoint); }

        // The rows of a user joint, every simulation step.
        virtual void SubmitConstraints(float afTimeStep, int alThread)
        {
            (void)afTimeStep, (void)alThread;
        }
        virtual void GetInfo(NewtonJointRecord* apInfo) { (void)apInfo; }

        NewtonJoint* GetNewtonJoint() const { return mpNewtonJoint; }

        static void StaticSubmitConstraints(const NewtonJoint* apJoint, float afTimeStep,
                                            int alThread)
        {
            auto* pJoint = static_cast<iPhysicsJointNewton*>(NewtonJointGetUserData(apJoint));
            if (pJoint != nullptr)
                pJoint->SubmitConstraints(afTimeStep, alThread);
        }
        static void StaticGetInfo(const NewtonJoint* apJoint, NewtonJointRecord* apInfo)
        {
            auto* pJoint = static_cast<iPhysicsJointNewton*>(NewtonJointGetUserData(apJoint));
            if (pJoint != nullptr)
                pJoint->GetInfo(apInfo);
        }

    protected:
        NewtonJoint* mpNewtonJoint = nullptr;
        NewtonWorld* mpNewtonWorld = nullptr;
        NewtonBody* mpNewtonParentBody = nullptr;
        NewtonBody* mpNewtonChildBody = nullptr;
    };
} // namespace vyr
