/*
 * Holds one material's friction, elasticity and combine modes beside the id of its kit group. The
 * kit stores surface properties per pair of groups, not per group, so a material's own numbers
 * reach the simulation only after being combined with another material's. The static callbacks
 * have the signatures the kit expects for a pair of bodies whose bounds overlap and for the
 * contacts of a touching pair.
 */
#pragma once
// A physics material over one kit material group.
#include <Newton.h>

#include "physics/PhysicsMaterial.h"

namespace vyr
{
    class cPhysicsWorldNewton;
    class iPhysicsBody;

    class cPhysicsMaterialNewton : public iPhysicsMaterial
    {
    public:
        // Group -1 asks the kit for a new group.
        cPhysicsMaterialNewton(const tString& asName, cPhysicsWorldNewton* apWorld, int alGroup);
        // Releases nothing: the kit group is not given back here, and the world pointer is only
        // borrowed.
        ~cPhysicsMaterialNewton() override {}

        void SetElasticity(float afElasticity) override;
        float GetElasticity() const override { return mfElasticity; }
        void SetStaticFriction(float afFriction) override;
        float GetStaticFriction() const override { return mfStaticFriction; }
        void SetKineticFriction(float afFriction) override;
        float GetKineticFriction() const override { return mfKineticFriction; }
        void SetFrictionCombMode(ePhysicsMaterialCombMode aMode) override;
        ePhysicsMaterialCombMode GetFrictionCombMode() const override { return mFrictionMode; }
        void SetElasticityCombMode(ePhysicsMaterialCombMode aMode) override;
        ePhysicsMaterialCombMode GetElasticityCombMode() const override { return mElasticityMode; }
        void SetProperties(float afElasticity, float afStaticFriction, float afKineticFriction,
                           ePhysicsMaterialCombMode aElasticityMode,
                           ePhysicsMaterialCombMode aFrictionMode) override;

        // Sends this material's pair values against every material of the world.
        void UpdateMaterials();
        // Folds one value from each of two materials into the single value their pair gets; the
        // mode is an argument because friction and elasticity each have their own.
        static float Combine(ePhysicsMaterialCombMode aMode, float afA, float afB);

        int GetId() const { return mlGroup; }

        // Static because the kit takes plain function pointers; with no object to work on, it must
        // find the bodies' engine side through the kit handles. The kit drops the pair's collision
        // when this returns 0.
        static int OnAABBOverlapCallback(const NewtonMaterial* apMaterial,
                                         const NewtonBody* apBody0, const NewtonBody* apBody1,
                                         int alThread);
        static void ContactsProcessCallback(const NewtonJoint* apJoint, float afTimeStep,
                                            int alThread);

    private:
        // Impact, scrape and roll effects of the surfaces of a contact's two bodies.
        static void RunSurfaceEffects(iPhysicsBody* apA, iPhysicsBody* apB,
                                      const cPhysicsContactData& aData, int alCount);

        NewtonWorld* mpNewtonWorld;
        int mlGroup;
        ePhysicsMaterialCombMode mFrictionMode = ePhysicsMaterialCombMode_Average;
        ePhysicsMaterialCombMode mElasticityMode = ePhysicsMaterialCombMode_Average;
        float mfElasticity = 0.5f;
        float mfStaticFriction = 0.3f;
        float mfKineticFriction = 0.3f;
    };
} // namespace vyr
