/*
 * Gives each engine material a Newton material group and keeps the kit's settings for pairs of
 * groups up to date. A changed property makes UpdateMaterials walk the world's material map and
 * send combined friction and elasticity for each pair, together with two callbacks. While the
 * world steps, OnAABBOverlapCallback decides whether two bodies may touch at all, and
 * ContactsProcessCallback sums up the contacts, runs the surface effects and tells both bodies.
 * The callbacks reach engine bodies through the kit bodies' user data and hold the world's
 * critical section while calling into them if the kit runs several threads.
 */
#include "impl/PhysicsMaterialNewton.h"

#include <algorithm>
#include <cmath>

#include "impl/PhysicsWorldNewton.h"
#include "physics/PhysicsBody.h"
#include "physics/SurfaceData.h"

namespace vyr
{
    namespace
    {
        // Holds a kit world's critical section for the lifetime of the object. A world that
        // steps on one thread runs its callbacks one at a time already: it is not taken there,
        // which spared two lock pairs per touching pair and step.
        class cNewtonLockBodyUntilReturn
        {
        public:
            explicit cNewtonLockBodyUntilReturn(const NewtonBody* apBody)
                : mpWorld(NewtonBodyGetWorld(apBody))
            {
                // The choice is made once and remembered in mpWorld, so the destructor unlocks
                // exactly what was locked here; null means nothing was taken.
                if (NewtonGetThreadsCount(mpWorld) > 1)
                    NewtonWorldCriticalSectionLock(mpWorld);
                else
                    mpWorld = nullptr;
            }
            ~cNewtonLockBodyUntilReturn()
            {
                if (mpWorld != nullptr)
                    NewtonWorldCriticalSectionUnlock(mpWorld);
            }

            // A copy would release the same lock a second time.
            cNewtonLockBodyUntilReturn(const cNewtonLockBodyUntilReturn&) = delete;
            cNewtonLockBodyUntilReturn& operator=(const cNewtonLockBodyUntilReturn&) = delete;

        private:
            NewtonWorld* mpWorld;
        };

        iPhysicsBody* EngineBody(const NewtonBody* apBody)
        {
            return static_cast<iPhysicsBody*>(NewtonBodyGetUserData(apBody));
        }
    } // namespace

    // Creates or adopts the kit group but sends no pair settings. The creator must put the
    // material in the world's map and then call UpdateMaterials or SetProperties.
    cPhysicsMaterialNewton::cPhysicsMaterialNewton(const tString& asName,
                                                   cPhysicsWorldNewton* apWorld, int alGroup)
        : iPhysicsMaterial(asName, apWorld), mpNewtonWorld(apWorld->GetNewtonWorld()),
          mlGroup(alGroup)
    {
        // -1 asks for a new group. Any other number is taken as an existing group, as the world
        // does with 0 for "Default".
        if (mlGroup == -1)
            mlGroup = NewtonMaterialCreateGroupID(mpNewtonWorld);
    }

    void cPhysicsMaterialNewton::SetElasticity(float afElasticity)
    {
        mfElasticity = afElasticity;
        UpdateMaterials();
    }

    void cPhysicsMaterialNewton::SetStaticFriction(float afFriction)
    {
        mfStaticFriction = afFriction;
        UpdateMaterials();
    }

    void cPhysicsMaterialNewton::SetKineticFriction(float afFriction)
    {
        mfKineticFriction = afFriction;
        UpdateMaterials();
    }

    void cPhysicsMaterialNewton::SetFrictionCombMode(ePhysicsMaterialCombMode aMode)
    {
        mFrictionMode = aMode;
        UpdateMaterials();
    }

    void cPhysicsMaterialNewton::SetElasticityCombMode(ePhysicsMaterialCombMode aMode)
    {
        mElasticityMode = aMode;
        UpdateMaterials();
    }

    // Sets all five values before a single UpdateMaterials; the separate setters would each send
    // every pair again.
    void cPhysicsMaterialNewton::SetProperties(float afElasticity, float afStaticFriction,
                                               float afKineticFriction,
                                               ePhysicsMaterialCombMode aElasticityMode,
                                               ePhysicsMaterialCombMode aFrictionMode)
    {
        mfElasticity = afElasticity;
        mfStaticFriction = afStaticFriction;
        mfKineticFriction = afKineticFriction;
        mElasticityMode = aElasticityMode;
        mFrictionMode = aFrictionMode;
        UpdateMaterials();
    }

    // For 0.2 and 0.8, Min gives 0.2, Multiply 0.16, Max 0.8 and the average 0.5. Each mode gives
    // the same result with the two values swapped, so it doesn't matter which material of a pair
    // sends it.
    float cPhysicsMaterialNewton::Combine(ePhysicsMaterialCombMode aMode, float afA, float afB)
    {
        switch (aMode)
        {
        case ePhysicsMaterialCombMode_Min:
            return afA <= afB ? afA : afB;
        case ePhysicsMaterialCombMode_Multiply:
            return afA * afB;
        case ePhysicsMaterialCombMode_Max:
            return afB <= afA ? afA : afB;
        default:
            return (afA + afB) * 0.5f;
        }
    }

    // Sends the pairs of this material with each one in the map. The pair with itself is reached
    // only if this material is already in the map, so it has to be entered first.
    void cPhysicsMaterialNewton::UpdateMaterials()
    {
        if (mpNewtonWorld == nullptr)
            return;
        for (const auto& entry : mpWorld->GetMaterials())
        {
            cPhysicsMaterialNewton* pOther = static_cast<cPhysicsMaterialNewton*>(entry.second);
            // The mode with the larger enum value wins, whichever of the two materials is being
            // updated. Reordering the enum would therefore change how pairs combine.
            ePhysicsMaterialCombMode frictionMode = std::max(mFrictionMode, pOther->mFrictionMode);
            ePhysicsMaterialCombMode elasticityMode =
                std::max(mElasticityMode, pOther->mElasticityMode);
            // Against itself a material keeps its own values, also when multiplying.
            if (pOther == this)
            {
                // Averaging a value with itself returns it: 0.5 and 0.5 give 0.5, where
                // multiplying would give 0.25.
                frictionMode = ePhysicsMaterialCombMode_Average;
                elasticityMode = ePhysicsMaterialCombMode_Average;
            }
            NewtonMaterialSetDefaultElasticity(
                mpNewtonWorld, mlGroup, pOther->mlGroup,
                Combine(elasticityMode, mfElasticity, pOther->mfElasticity));
            NewtonMaterialSetDefaultFriction(
                mpNewtonWorld, mlGroup, pOther->mlGroup,
                Combine(frictionMode, mfStaticFriction, pOther->mfStaticFriction),
                Combine(frictionMode, mfKineticFriction, pOther->mfKineticFriction));
            // Continuous collision keeps fast bodies from passing through others between two
            // steps.
            NewtonMaterialSetContinuousCollisionMode(mpNewtonWorld, mlGroup, pOther->mlGroup, 1);
            // Callbacks belong to a pair of groups, so a pair not sent here would get neither the
            // overlap filter nor the contact handling.
            NewtonMaterialSetCollisionCallback(mpNewtonWorld, mlGroup, pOther->mlGroup, nullptr,
                                               OnAABBOverlapCallback, ContactsProcessCallback);
        }
    }

    // Returns 0 to drop the pair and 1 to let the kit go on to contacts. The plain flag tests come
    // first, so that most refusals need no lock and no call into the bodies' own handlers.
    int cPhysicsMaterialNewton::OnAABBOverlapCallback(const NewtonMaterial* apMaterial,
                                                      const NewtonBody* apBody0,
                                                      const NewtonBody* apBody1, int alThread)
    {
        (void)apMaterial, (void)alThread;
        iPhysicsBody* pA = EngineBody(apBody0);
        iPhysicsBody* pB = EngineBody(apBody1);
        if (pA == nullptr || pB == nullptr)
            return 0;

        // One shared bit is enough: flags 3 and 2 share bit 2 and pass, while 1 and 2 share none
        // and are dropped.
        if ((pA->GetCollideFlags() & pB->GetCollideFlags()) == 0)
            return 0;
        if (pA->GetCollide() == false || pB->GetCollide() == false)
            return 0;
        if (pA->IsActive() == false || pB->IsActive() == false)
            return 0;
        // The question goes to the other body: a ragdoll touches only bodies that accept ragdolls,
        // and for two ragdolls both must accept. Characters follow the same rule below.
        if ((pA->IsRagDoll() && pB->GetCollideRagDoll() == false) ||
            (pB->IsRagDoll() && pA->GetCollideRagDoll() == false))
            return 0;
        if ((pA->IsCharacter() && pB->GetCollideCharacter() == false) ||
            (pB->IsCharacter() && pA->GetCollideCharacter() == false))
            return 0;

        cNewtonLockBodyUntilReturn lock0(apBody0);
        cNewtonLockBodyUntilReturn lock1(apBody1);
        // Either body can refuse. Once the first does, the second is not asked.
        if (pA->OnAABBCollision(pB) == false)
            return 0;
        if (pB->OnAABBCollision(pA) == false)
            return 0;
        return 1;
    }

    void cPhysicsMaterialNewton::ContactsProcessCallback(const NewtonJoint* apJoint,
                                                         float afTimeStep, int alThread)
    {
        (void)afTimeStep, (void)alThread;
        const NewtonBody* pBody0 = NewtonJointGetBody0(apJoint);
        const NewtonBody* pBody1 = NewtonJointGetBody1(apJoint);
        iPhysicsBody* pA = EngineBody(pBody0);
        iPhysicsBody* pB = EngineBody(pBody1);
        if (pA == nullptr || pB == nullptr)
            return;

        cPhysicsContactData data;
        int lCount = 0;
        cVector3f vPosSum(0, 0, 0), vNormalSum(0, 0, 0);
        for (void* pContact = NewtonContactJointGetFirstContact(apJoint); pContact != nullptr;
             pContact = NewtonContactJointGetNextContact(apJoint, pContact))
        {
            NewtonMaterial* pMaterial = NewtonContactGetMaterial(pContact);
            ++lCount;
            // Speeds are kept as the largest over the contacts, forces are summed, and position
            // and normal are averaged below.
            data.mfMaxContactNormalSpeed = std::max(data.mfMaxContactNormalSpeed,
                                                    NewtonMaterialGetContactNormalSpeed(pMaterial));
            for (int i = 0; i < 2; ++i)
            {
                const float fTangent = NewtonMaterialGetContactTangentSpeed(pMaterial, i);
                // Sizes are compared but the sign is kept: 3 followed by -5 leaves -5. Both
                // tangent directions of the contact are tried.
                if (std::fabs(fTangent) > std::fabs(data.mfMaxContactTangentSpeed))
                    data.mfMaxContactTangentSpeed = fTangent;
            }
            cVector3f vForce, vPos, vNormal;
            NewtonMaterialGetContactForce(pMaterial, &vForce.x);
            NewtonMaterialGetContactPositionAndNormal(pMaterial, &vPos.x, &vNormal.x);
            data.mvForce += vForce;
            vPosSum += vPos;
            vNormalSum += vNormal;
        }
        // A joint without points has nothing to average.
        if (lCount > 0)
        {
            data.mvContactPosition = vPosSum / static_cast<float>(lCount);
            // The average is not made unit length again: (1, 0, 0) and (0, 1, 0) give (0.5, 0.5,
            // 0), about 0.71 long.
            data.mvContactNormal = vNormalSum / static_cast<float>(lCount);
        }

        // Taken only after the contacts are gathered, so threads wait on each other just for the
        // effects and the OnCollide calls.
        cNewtonLockBodyUntilReturn lock0(pBody0);
        cNewtonLockBodyUntilReturn lock1(pBody1);
        RunSurfaceEffects(pA, pB, data, lCount);
        // Both bodies get the same data; the normal is not turned round for the second one.
        pA->OnCollide(pB, &data);
        pB->OnCollide(pA, &data);
    }

    // Runs inside the locks of ContactsProcessCallback. Nothing plays unless both bodies have
    // surface data and want effects, and neither is in buoyancy.
    void cPhysicsMaterialNewton::RunSurfaceEffects(iPhysicsBody* apA, iPhysicsBody* apB,
                                                   const cPhysicsContactData& aData, int alCount)
    {
        // A body without a material takes "Default", as its kit group does.
        iPhysicsMaterial* pMatA = apA->GetContactMaterial();
        iPhysicsMaterial* pMatB = apB->GetContactMaterial();
        cSurfaceData* pSurfA = pMatA != nullptr ? pMatA->GetSurfaceData() : nullptr;
        cSurfaceData* pSurfB = pMatB != nullptr ? pMatB->GetSurfaceData() : nullptr;
        if (pSurfA == nullptr || pSurfB == nullptr)
            return;
        if (apA->GetUseSurfaceEffects() == false || apB->GetUseSurfaceEffects() == false)
            return;
        if (apA->GetBuoyancyActive() || apB->GetBuoyancyActive())
            return;

        const float fNormal = aData.mfMaxContactNormalSpeed;
        const float fTangent = aData.mfMaxContactTangentSpeed;
        const cVector3f& vPos = aData.mvContactPosition;
        // Called once per pair, whatever the priorities, with the other surface passed along.
        pSurfA->CreateImpactEffect(fNormal, vPos, alCount, pSurfB, apA->GetWorld());

        // The higher priority plays; equal priorities both play, a material against itself once.
        auto Play = [&](cSurfaceData* apSurface, iPhysicsBody* apBody, iPhysicsBody* apOther)
        {
            // The tangent speed is signed, so both speeds are tested against 0 and not for being
            // positive.
            if (fNormal != 0)
                apSurface->OnImpact(fNormal, vPos, alCount, apBody);
            if (fTangent != 0)
                apSurface->OnSlide(fTangent, vPos, alCount, apBody, apOther);
        };
        // Priorities 5 and 3 play only the first surface. 3 and 3 play both, unless the two bodies
        // share one material, where the second call is skipped.
        if (pSurfA->mlPriority >= pSurfB->mlPriority)
            Play(pSurfA, apA, apB);
        if (pSurfB->mlPriority >= pSurfA->mlPriority && pMatA != pMatB)
            Play(pSurfB, apB, apA);
    }
} // namespace vyr
