/*
 * Moves point particles by Verlet integration and gives their container the constraints and sleep
 * logic to go with it. A particle stores no velocity: the gap between its current and previous
 * position stands for it, so changing just one of the two changes its speed. The container
 * supplies gravity and damping, and puts itself to sleep once its particles have been calm for
 * enough checks. Collisions use a single ray callback that the container owns and reuses for each
 * cast.
 */
#include "physics/VerletParticle.h"

#include "math/Math.h"
#include "physics/PhysicsBody.h"

namespace vyr
{
    //------------------------------------------------------------------
    // Particle

    cVerletParticle::cVerletParticle(iVerletParticleContainer* apContainer)
        : mvPosition(0, 0, 0), mvPrevPosition(0, 0, 0), mvSmoothPosition(0, 0, 0), mfInvMass(1),
          mpContainer(apContainer)
    {
    }

    // Both positions start equal, so the particle begins at rest. An inverse mass of 0 makes it
    // fixed for gravity and for the length constraint.
    cVerletParticle::cVerletParticle(iVerletParticleContainer* apContainer, const cVector3f& avPos,
                                     float afInvMass)
        : mvPosition(avPos), mvPrevPosition(avPos), mvSmoothPosition(avPos), mfInvMass(afInvMass),
          mpContainer(apContainer)
    {
    }

    // Moving the previous position too gives a jump without speed. Otherwise the jump acts as
    // velocity: a resting particle put from 0 to 1 travels on by 1 times the damping factor in its
    // next step. Either way the container is woken.
    void cVerletParticle::SetPosition(const cVector3f& avPos, bool abAlsoPrevious)
    {
        mvPosition = avPos;
        if (abAlsoPrevious)
            mvPrevPosition = avPos;
        if (mpContainer != nullptr)
            mpContainer->SetSleeping(false);
    }

    void cVerletParticle::UpdateMovement(float afTimeStep)
    {
        // Fixed particles get no gravity, yet a gap left between their two positions still moves
        // them.
        const cVector3f vGravity =
            mfInvMass != 0 && mpContainer != nullptr ? mpContainer->GetGravity() : cVector3f(0);
        const float fK = mpContainer != nullptr ? mpContainer->GetOneMinusDamping() : 1.0f;
        const cVector3f vOld = mvPosition;
        // Carries on the last displacement, damped, and adds gravity times the step squared. From
        // 1.5 to 2 with a factor of 0.9, the next position is 2 + 0.45 = 2.45 before gravity.
        mvPosition = mvPosition + (mvPosition * fK - mvPrevPosition * fK) +
                     vGravity * (afTimeStep * afTimeStep);
        mvPrevPosition = vOld;
    }

    //------------------------------------------------------------------
    // Ray callback

    bool cVerletParticleRayCallback::BeforeIntersect(iPhysicsBody* apBody)
    {
        // Bodies with collision turned off are skipped before the container is asked about the
        // body.
        if (apBody->GetCollide() == false)
            return false;
        return mpContainer->CheckParticleBodyCollision(apBody);
    }

    bool cVerletParticleRayCallback::OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams)
    {
        (void)apBody;
        mbHit = true;
        // Hits need not arrive in order of distance, so only a nearer one replaces the stored
        // point and normal.
        if (apParams->mfDist < mfMinDist)
        {
            mfMinDist = apParams->mfDist;
            mvPos = apParams->mvPoint;
            mvNormal = apParams->mvNormal;
        }
        return true;
    }

    //------------------------------------------------------------------
    // Container

    iVerletParticleContainer::iVerletParticleContainer(const tString& asName,
                                                       iPhysicsWorld* apWorld)
        : msName(asName), mpWorld(apWorld), mpRayCallback(new cVerletParticleRayCallback(this)),
          mvGravity(apWorld != nullptr ? apWorld->GetGravity() : cVector3f(0, -9.81f, 0))
    {
    }

    iVerletParticleContainer::~iVerletParticleContainer()
    {
        delete mpRayCallback;
    }

    void iVerletParticleContainer::SetSleeping(bool abX)
    {
        // A call that changes nothing must leave the counters alone; otherwise each SetPosition on
        // an awake container would restart its way to sleep.
        if (mbSleeping == abX)
            return;
        mbSleeping = abX;
        mlSleepCount = 0;
        mfSleepTimer = 0;
        SetSpecificDataSleeping(abX);
    }

    void iVerletParticleContainer::SetParticleRadius(float afX)
    {
        if (mfParticleRadius == afX)
            return;
        mfParticleRadius = afX;
        SetSleeping(false);
    }

    void iVerletParticleContainer::SetDamping(float afX)
    {
        // The complement is kept in step because UpdateMovement reads that instead. A damping of
        // 1.5 is clamped to 1, leaves a factor of 0 and cancels all carried motion.
        mfDamping = cMath::Clamp(afX, 0, 1);
        mfOneMinusDamping = 1 - mfDamping;
    }

    // Decides once per step whether the container sleeps or wakes. A container woken here goes on
    // with the normal checks in the same step.
    void iVerletParticleContainer::PreUpdate(float afTimeStep)
    {
        if (mbSleeping)
        {
            if (CheckSpecificDataAwake())
                SetSleeping(false);
            if (mbSleeping)
                return;
        }

        ++mlUpdateCount;
        // Not reset per check: once the interval has passed, every step checks.
        mfSleepTimer += afTimeStep;
        if (mfSleepTimer < mfSleepCheckInterval)
            return;

        // One particle that moved too far is enough to stay awake and restart the count. Squared
        // lengths are compared, so no root is needed.
        for (cVerletParticle* pParticle : mlstParticles)
        {
            if ((pParticle->mvPosition - pParticle->mvPrevPosition).SqrLength() > mfSleepMinDistSqr)
            {
                mlSleepCount = 0;
                return;
            }
        }

        if (CheckSpecificDataSleeping())
        {
            // Calm checks must follow one another without a break, since a failed one sets the
            // count back to 0.
            if (++mlSleepCount >= mlSleepCountNeeded)
                SetSleeping(true);
        }
        else
        {
            mlSleepCount = 0;
        }
    }

    // Moves both ends along their connecting line, shared out by inverse mass. At distance 3, rest
    // length 2 and inverse masses of 1, fF is 1/6 and each end moves 0.5. If A is fixed, fF is 1/3
    // and B alone moves 1.
    void iVerletParticleContainer::UpdateLengthConstraint(cVerletParticle* apA,
                                                          cVerletParticle* apB, float afRestLength)
    {
        const cVector3f vDelta = apB->mvPosition - apA->mvPosition;
        const float fLength = vDelta.Length();
        const float fInvMassSum = apA->mfInvMass + apB->mfInvMass;
        // Coinciding particles give no direction to push along, and two fixed ones cannot
        // move: either would divide by zero.
        if (fLength <= kVectorNormalizeMinLength || fInvMassSum <= 0)
            return;
        const float fF = (fLength - afRestLength) / (fLength * fInvMassSum);
        apA->mvPosition += vDelta * (fF * apA->mfInvMass);
        apB->mvPosition -= vDelta * (fF * apB->mfInvMass);
    }

    void iVerletParticleContainer::UpdateParticleCollisionConstraint(cVerletParticle* apParticle,
                                                                     const cVector3f& avPrevPos,
                                                                     float afRadius)
    {
        if (mbCollide == false || mpWorld == nullptr || apParticle->mvPosition == avPrevPos)
            return;

        // The direction exists because equal positions have already returned above.
        cVector3f vDir = apParticle->mvPosition - avPrevPos;
        const float fLength = vDir.Normalize();
        // The callback is shared by all casts of this container, so the last hit has to be cleared
        // first.
        mpRayCallback->Reset();
        // The ray reaches one radius past both ends. Moving from 0 to 1 with radius 0.1 tests -0.1
        // to 1.1, and a hit at 0.8 puts the particle at 0.7.
        mpWorld->CastRay(mpRayCallback, avPrevPos - vDir * afRadius,
                         apParticle->mvPosition + vDir * afRadius, true, true, true, true);
        if (mpRayCallback->mbHit == false)
            return;
        apParticle->mvPosition = mpRayCallback->mvPos - vDir * afRadius;
        apParticle->mvPrevPosition =
            apParticle->mvPosition + mpRayCallback->mvNormal * (fLength * mfCollideBounce);
    }
} // namespace vyr
