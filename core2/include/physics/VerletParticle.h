#pragma once
// Point particles moved by Verlet integration and held together by distance constraints: the
// base of ropes. A container owns its particles and falls asleep when nothing moves.
#include <list>

#include "math/MathTypes.h"
#include "physics/PhysicsWorld.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iPhysicsBody;
    class iVerletParticleContainer;

    class cVerletParticle
    {
    public:
        // At the origin, inverse mass 1.
        explicit cVerletParticle(iVerletParticleContainer* apContainer);
        // Starts at rest at the position.
        cVerletParticle(iVerletParticleContainer* apContainer, const cVector3f& avPos,
                        float afInvMass);

        // With abAlsoPrevious the particle keeps no implied velocity. Wakes the container.
        void SetPosition(const cVector3f& avPos, bool abAlsoPrevious);
        const cVector3f& GetPosition() const { return mvPosition; }
        void SetPrevPosition(const cVector3f& avPos) { mvPrevPosition = avPos; }
        const cVector3f& GetPrevPosition() const { return mvPrevPosition; }
        void SetSmoothPosition(const cVector3f& avPos) { mvSmoothPosition = avPos; }
        const cVector3f& GetSmoothPosition() const { return mvSmoothPosition; }
        // 0 is fixed: neither gravity nor constraints move the particle.
        void SetInvMass(float afX) { mfInvMass = afX; }
        float GetInvMass() const { return mfInvMass; }

        void UpdateMovement(float afTimeStep);

        cVector3f mvPosition;
        cVector3f mvPrevPosition;
        cVector3f mvSmoothPosition;
        float mfInvMass;

    private:
        iVerletParticleContainer* mpContainer;
    };

    typedef std::list<cVerletParticle*> tVerletParticleList;
    typedef tVerletParticleList::iterator tVerletParticleListIt;
    typedef cSTLIterator<cVerletParticle*, tVerletParticleList, tVerletParticleListIt>
        cVerletParticleIterator;

    //------------------------------------------------------------------

    // Finds the nearest hit of a particle's move.
    class cVerletParticleRayCallback final : public iPhysicsRayCallback
    {
    public:
        explicit cVerletParticleRayCallback(iVerletParticleContainer* apContainer)
            : mpContainer(apContainer)
        {
        }

        void Reset()
        {
            mfMinDist = 9999999.0f;
            mbHit = false;
        }
        bool BeforeIntersect(iPhysicsBody* apBody) override;
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override;

        iVerletParticleContainer* mpContainer;
        cVector3f mvPos = cVector3f(0, 0, 0);
        cVector3f mvNormal = cVector3f(0, 0, 0);
        float mfMinDist = 9999999.0f;
        bool mbHit = false;
    };

    //------------------------------------------------------------------

    class iVerletParticleContainer
    {
    public:
        iVerletParticleContainer(const tString& asName, iPhysicsWorld* apWorld);
        // Frees the list, not the particles: the container type that made them deletes them.
        virtual ~iVerletParticleContainer();

        iVerletParticleContainer(const iVerletParticleContainer&) = delete;
        iVerletParticleContainer& operator=(const iVerletParticleContainer&) = delete;

        // A body that is going away calls this with abRemoveFromBody false.
        virtual void RemoveAttachedBody(iPhysicsBody* apBody, bool abRemoveFromBody) = 0;
        virtual bool CheckParticleBodyCollision(iPhysicsBody* apBody) = 0;

        void SetSleeping(bool abX);
        bool IsSleeping() const { return mbSleeping; }

        void SetParticleRadius(float afX);
        float GetParticleRadius() const { return mfParticleRadius; }
        // Clamped to 0..1.
        void SetDamping(float afX);
        float GetDamping() const { return mfDamping; }
        void SetCollide(bool abX) { mbCollide = abX; }
        bool GetCollide() const { return mbCollide; }

        // The sleep logic, run first in every step.
        void PreUpdate(float afTimeStep);

        // Moves the pair toward the rest length, shared by inverse mass.
        void UpdateLengthConstraint(cVerletParticle* apA, cVerletParticle* apB, float afRestLength);
        // Stops a particle at the first surface its last move passed through.
        void UpdateParticleCollisionConstraint(cVerletParticle* apParticle,
                                               const cVector3f& avPrevPos, float afRadius);

        const tString& GetName() const { return msName; }
        iPhysicsWorld* GetWorld() const { return mpWorld; }
        int GetUniqueID() const { return mlUniqueID; }
        void SetUniqueID(int alX) { mlUniqueID = alX; }
        const cVector3f& GetGravity() const { return mvGravity; }
        void SetGravity(const cVector3f& avX) { mvGravity = avX; }
        float GetOneMinusDamping() const { return mfOneMinusDamping; }
        // Counts the awake steps; drawers cache on it.
        int GetUpdateCount() const { return mlUpdateCount; }

        tVerletParticleList& GetParticleList() { return mlstParticles; }
        cVerletParticleIterator GetParticleIterator()
        {
            return cVerletParticleIterator(&mlstParticles);
        }

    protected:
        virtual bool CheckSpecificDataSleeping() = 0;
        virtual bool CheckSpecificDataAwake() = 0;
        virtual void SetSpecificDataSleeping(bool abSleeping) = 0;

        tString msName;
        iPhysicsWorld* mpWorld;
        int mlUniqueID = -1;
        cVerletParticleRayCallback* mpRayCallback;
        tVerletParticleList mlstParticles;

        bool mbCollide = true;
        bool mbSleeping = false;
        float mfSleepTimer = 0;
        float mfSleepCheckInterval = 0.33333334f;
        // A particle that moves more than 0.0015 in a step keeps the container awake.
        float mfSleepMinDistSqr = 2.25e-6f;
        int mlSleepCount = 0;
        int mlSleepCountNeeded = 3;

        cVector3f mvGravity;
        float mfDamping = 0.001f;
        float mfOneMinusDamping = 0.999f;
        float mfParticleRadius = 0.05f;
        float mfCollideBounce = 0.3f;
        int mlUpdateCount = 0;
    };
} // namespace vyr
