#pragma once
// A physics body over one kit body. The kit moves it through the transform callback; moves the
// game makes on the entity go to the kit through the entity callback.
#include <Newton.h>

#include "physics/PhysicsBody.h"

namespace vyr
{
    class cPhysicsBodyNewton;

    // Hands entity moves to the kit body, except while the kit itself reports a move.
    class cPhysicsBodyNewtonCallback final : public iEntityCallback
    {
    public:
        void OnTransformUpdate(iEntity3D* apEntity) override;
    };

    class cPhysicsBodyNewton : public iPhysicsBody
    {
    public:
        cPhysicsBodyNewton(const tString& asName, iPhysicsWorld* apWorld, iCollideShape* apShape);
        ~cPhysicsBodyNewton() override;

        void SetMaterial(iPhysicsMaterial* apMaterial) override;

        void SetLinearVelocity(const cVector3f& avVel) override;
        cVector3f GetLinearVelocity() override;
        void SetAngularVelocity(const cVector3f& avVel) override;
        cVector3f GetAngularVelocity() override;
        void SetLinearDamping(float afDamping) override;
        float GetLinearDamping() override;
        void SetAngularDamping(float afDamping) override;
        float GetAngularDamping() override;
        void SetMaxLinearSpeed(float afSpeed) override { mfMaxLinearSpeed = afSpeed; }
        float GetMaxLinearSpeed() override { return mfMaxLinearSpeed; }
        void SetMaxAngularSpeed(float afSpeed) override { mfMaxAngularSpeed = afSpeed; }
        float GetMaxAngularSpeed() override { return mfMaxAngularSpeed; }

        cVector3f GetInertiaVector() override;
        void SetMass(float afMass) override;
        float GetMass() override { return mfMass; }
        void SetMassCentre(const cVector3f& avCentre) override;
        cVector3f GetMassCentre() override;

        void AddForce(const cVector3f& avForce) override;
        void AddForceAtPosition(const cVector3f& avForce, const cVector3f& avPos) override;
        void AddTorque(const cVector3f& avTorque) override;
        void AddImpulse(const cVector3f& avImpulse) override;
        void AddImpulseAtPosition(const cVector3f& avImpulse, const cVector3f& avPos) override;
        void ClearForces() override;

        void Enable() override;
        bool GetEnabled() override;
        void SetAutoDisable(bool abX) override;
        bool GetAutoDisable() override;
        void SetContinuousCollision(bool abX) override;
        bool GetContinuousCollision() override;
        void SetGravity(bool abX) override { mbGravity = abX; }
        bool GetGravity() override { return mbGravity; }

        void DeleteLowLevel() override;

        NewtonBody* GetNewtonBody() const { return mpNewtonBody; }

        // Off while the kit reports a move, so the move is not sent back to it.
        static bool mbUseCallback;

    private:
        static void OnUpdateCallback(const NewtonBody* apBody, float afTimeStep, int alThread);
        static void OnTransformCallback(const NewtonBody* apBody, const float* apMatrix,
                                        int alThread);
        // Every query gets the body's own liquid surface.
        static int BuoyancyPlaneCallback(const int alCollisionID, void* apContext,
                                         const float* apGlobalSpaceMatrix,
                                         float* apGlobalSpacePlane);

        NewtonBody* mpNewtonBody = nullptr;
        NewtonWorld* mpNewtonWorld;
        cPhysicsBodyNewtonCallback* mpCallback = nullptr;

        bool mbGravity = true;
        float mfMaxLinearSpeed = 0;
        float mfMaxAngularSpeed = 0;
        float mfMass = 0;
        cVector3f mvTotalForce = cVector3f(0, 0, 0);
        cVector3f mvTotalTorque = cVector3f(0, 0, 0);
    };
} // namespace vyr
