/*
 * Runs the particles of one emitter from settings that stay in the shared data object.
 * UpdateMotion is the step function: it handles the start delay, pauses, spawning and the
 * collision timer, then passes each live particle to UpdateParticle, and finally advances the
 * material frame. SetParticleDefaults gives a particle its random start values, both when it is
 * new and when it is renewed after its death. While mbRespawn holds, the capacity stays constant;
 * once it is false, each removal also lowers the capacity, and the emitter is marked as dying when
 * that reaches 0.
 */
#include "scene/ParticleEmitter_UserData.h"

#include <algorithm>
#include <cmath>

#include "math/Math.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"

namespace vyr
{
    namespace
    {
        const float kTwoPi = 6.2831855f;

        // a / b, or the fallback when that is not a finite number (b is 0, or a value from
        // the file is not finite). Particle timing comes from files, so a life span or phase
        // length of 0 must not turn colours, sizes or tiles into NaN.
        inline float SafeRatio(float afA, float afB, float afFallback)
        {
            // Tested before dividing, so 0 / 0 also ends in the fallback. The callers choose a
            // fallback that fits their phase of the particle's life.
            if (afB == 0)
                return afFallback;
            const float fRatio = afA / afB;
            return std::isfinite(fRatio) ? fRatio : afFallback;
        }

        // afT is the weight of aB: 0 gives aA, 1 gives aB, and 0.25 gives three parts of aA to one
        // of aB. It is not clamped.
        inline cColor BlendColor(const cColor& aA, const cColor& aB, float afT)
        {
            return aA * (1 - afT) + aB * afT;
        }

        inline cVector2f BlendSize(const cVector2f& avA, const cVector2f& avB, float afT)
        {
            return avA * (1 - afT) + avB * afT;
        }

        // No particle of any world gets this far or this big; NaN fails the test too.
        const float kMaxParticleValue = 1e15f;

        inline bool InBounds(float afX)
        {
            return std::fabs(afX) <= kMaxParticleValue;
        }

        // Covers the position, velocity, size and colour. The spin and the life are not part of
        // the test.
        bool InBounds(const cParticle& aParticle)
        {
            const cParticle& p = aParticle;
            return InBounds(p.mvPos.x) && InBounds(p.mvPos.y) && InBounds(p.mvPos.z) &&
                   InBounds(p.mvVel.x) && InBounds(p.mvVel.y) && InBounds(p.mvVel.z) &&
                   InBounds(p.mvSize.x) && InBounds(p.mvSize.y) && InBounds(p.mColor.r) &&
                   InBounds(p.mColor.g) && InBounds(p.mColor.b) && InBounds(p.mColor.a);
        }

        // Called while the base class is being constructed, before mpData is set, hence the data
        // comes in as a parameter. The count is clamped again here, so that the pool size stays in
        // range even if the field was changed after loading.
        unsigned int PoolSize(const cParticleEmitterData_UserData* apData)
        {
            const int lNum = std::min(
                std::max(apData->mlMaxParticleNum, cParticleEmitterData_UserData::kMinParticleNum),
                cParticleEmitterData_UserData::kMaxParticleNum);
            return static_cast<unsigned int>(lNum);
        }
    } // namespace

    // Keeps apData for its whole life and reads it in every step. mbRespawn is copied instead,
    // because Kill changes it for this emitter alone and must not touch the others built from the
    // same data.
    cParticleEmitter_UserData::cParticleEmitter_UserData(
        const tString& asName, tParticleMaterialVec* apMaterials, const cVector3f& avSize,
        cGraphics* apGraphics, cResources* apResources, cParticleEmitterData_UserData* apData)
        : iParticleEmitter(asName, apMaterials, PoolSize(apData), avSize, apGraphics, apResources),
          mpData(apData), mfTime(0), mfCreateCount(0), mfCollideCount(0), mfPauseCount(0),
          mfPauseWaitCount(0), mbPaused(false), mbRespawn(apData->mbRespawn)
    {
        // A rate of 0 or less never runs a collision pass (see UpdateMotion).
        if (mpData->mlCollisionUpdateRate > 0)
            mfCollideCount = 1.0f / static_cast<float>(mpData->mlCollisionUpdateRate);

        mCoordSystem = mpData->mCoordSystem;
        mbMultiplyRGBWithAlpha = mpData->mbMultiplyRGBWithAlpha;
        mDrawType = mpData->mDrawType;
        mbUsePartSpin = mpData->mbUsePartSpin;
        mbUseRevolution = mpData->mbUseRevolution;
        mPEType = mpData->mPEType;
        SetSubDivUV(mpData->mvSubDiv);

        // A particle's size is its start size times a blend of these three factors, so the largest
        // one bounds it. Factors of 0.5, 2 and 1 with a maximum start size of 3 give a bound of 6.
        const float fMaxRel = std::max(mpData->mfStartRelSize,
                                       std::max(mpData->mfMiddleRelSize, mpData->mfEndRelSize));
        cVector2f vMaxStart = mpData->mvMaxStartSize;
        // Square particles take their height from x, and so must the box margin.
        if (mpData->mvMinStartSize.y == 0 && mpData->mvMaxStartSize.y == 0)
            vMaxStart.y = vMaxStart.x;
        mvMaxParticleSize = vMaxStart * fMaxRel;
    }

    cParticleEmitter_UserData::~cParticleEmitter_UserData() {}

    //------------------------------------------------------------------

    bool cParticleEmitter_UserData::IsDying()
    {
        // An emitter without respawning reports dying from the start, even while its particles are
        // alive. mbDying is the separate mark for a capacity that has run down to 0.
        return mbRespawn ? mbDying : true;
    }

    void cParticleEmitter_UserData::Kill()
    {
        // Removes nothing by itself: live particles finish their lives, and UpdateParticle then
        // takes them out instead of renewing them. Slots that are still free can be filled until
        // the shrinking capacity meets the number of live particles.
        mbRespawn = false;
    }

    //------------------------------------------------------------------

    void cParticleEmitter_UserData::SetParticleDefaults(cParticle* apParticle)
    {
        // Lets UpdateMotion pass the result of CreateParticle straight in.
        if (apParticle == nullptr)
            return;
        const cParticleEmitterData_UserData* d = mpData;
        cParticle* p = apParticle;

        // The start colour is kept apart from the current one, because UpdateParticle computes the
        // colour of each step afresh from it.
        p->mStartColor = cMath::RandRectColor(d->mMinStartColor, d->mMaxStartColor);
        p->mColor = p->mStartColor * d->mStartRelColor;

        if (d->mvMinStartSize.y != 0 || d->mvMaxStartSize.y != 0)
        {
            p->mvStartSize = cMath::RandRectVector2f(d->mvMinStartSize, d->mvMaxStartSize);
        }
        else
        {
            // A single random number serves both sides, which keeps the particle square while its
            // size still varies.
            const float fSide = cMath::RandRectf(d->mvMinStartSize.x, d->mvMaxStartSize.x);
            p->mvStartSize = cVector2f(fSide, fSide);
        }
        p->mvSize = p->mvStartSize * d->mfStartRelSize;

        if (mvSubDivUV.size() >= 2)
        {
            // Animated particles begin at the first tile, others pick one for their whole life.
            // The highest index is the tile count less 1.
            p->mlSubDivNum = d->mSubDivType == ePESubDivType_Animation
                                 ? 0
                                 : cMath::RandRectl(0, static_cast<int>(mvSubDivUV.size()) - 1);
        }

        p->mfBounceAmount = cMath::RandRectf(d->mfMinBounceAmount, d->mfMaxBounceAmount);
        p->mlCollisionsLeft = cMath::RandRectl(d->mlMinCollisionMax, d->mlMaxCollisionMax);

        // Only the translation of this frame enters the start position, so turning the emitter
        // does not turn the start box or sphere. The rotation is used further down, for the
        // velocity.
        const cMatrixf& mtxFrame =
            mCoordSystem == ePECoordSystem_Local ? GetLocalMatrix() : GetWorldMatrix();

        // A vector of length radius along +y is turned by the two random angles. With both angles
        // 0 the particle starts straight above the centre; equal minimum and maximum radii put all
        // particles on a shell.
        if (d->mStartPosType == ePEStartPosType_Sphere)
        {
            const cVector2f vAngles =
                cMath::RandRectVector2f(d->mvMinStartAngles, d->mvMaxStartAngles);
            const cMatrixf mtxRot =
                cMath::MatrixRotate(cVector3f(vAngles.x, vAngles.y, 0), eEulerRotationOrder_XYZ);
            const float fRadius = cMath::RandRectf(d->mfMinStartRadius, d->mfMaxStartRadius);
            p->mvPos =
                mtxFrame.GetTranslation() + cMath::MatrixMul3x3(mtxRot, cVector3f(0, fRadius, 0));
        }
        else
        {
            p->mvPos = mtxFrame.GetTranslation() +
                       cMath::RandRectVector3f(d->mvMinStartPos, d->mvMaxStartPos);
        }
        // A renewed particle must also forget where its previous life ended. Otherwise the next
        // collision ray would run from the old place of death to the new start and hit whatever
        // lies between.
        p->mvLastPos = p->mvPos;
        p->mvLastCollidePos = p->mvPos;

        if (d->mStartVelType == ePEStartPosType_Sphere)
        {
            const cVector2f vAngles =
                cMath::RandRectVector2f(d->mvMinStartVelAngles, d->mvMaxStartVelAngles);
            const cMatrixf mtxRot =
                cMath::MatrixRotate(cVector3f(vAngles.x, vAngles.y, 0), eEulerRotationOrder_XYZ);
            const float fSpeed = cMath::RandRectf(d->mfMinStartVelSpeed, d->mfMaxStartVelSpeed);
            p->mvVel = cMath::MatrixMul3x3(mtxRot, cVector3f(0, fSpeed, 0));
        }
        else
        {
            p->mvVel = cMath::RandRectVector3f(d->mvMinStartVel, d->mvMaxStartVel);
        }
        // The 3x3 product turns the velocity with the emitter and leaves its translation out, as a
        // direction has no position. Local particles keep their velocity in the emitter's own
        // space.
        if (d->mbUsesDirection && mCoordSystem == ePECoordSystem_World)
            p->mvVel = cMath::MatrixMul3x3(mtxFrame, p->mvVel);

        p->mfMaxSpeed = cMath::RandRectf(d->mfMinVelMaximum, d->mfMaxVelMaximum);
        p->mfSpeedMul = cMath::RandRectf(d->mfMinSpeedMultiply, d->mfMaxSpeedMultiply);
        p->mvAcc = cMath::RandRectVector3f(d->mvMinStartAcc, d->mvMaxStartAcc);

        if (d->mPartSpinType == ePEPartSpinType_Movement)
        {
            // The spin speed starts at 0 because it depends on the particle's speed;
            // UpdateParticle fills it in at the first step with spin enabled.
            p->mfSpinFactor = cMath::RandRectf(d->mfMinSpinRange, d->mfMaxSpinRange);
            p->mfSpinVel = 0;
        }
        else
        {
            p->mfSpinVel = cMath::RandRectf(d->mfMinSpinRange, d->mfMaxSpinRange);
        }
        p->mfSpin = cMath::RandRectf(0, kTwoPi);

        p->mvRevolutionVel = cMath::RandRectVector3f(d->mvMinRevVel, d->mvMaxRevVel);

        const float fLife = cMath::RandRectf(d->mfMinLifeSpan, d->mfMaxLifeSpan);
        p->mfStartLife = fLife;
        p->mfLife = fLife;
        // These limits are compared with the remaining life, which counts down, so "begin" is the
        // larger number. A life of 4 seconds with a time of 0.25 and a length of 0.5 gives 3 and
        // 1: the middle phase runs from 3 seconds left down to 1.
        p->mfMiddleSizeBegin = (1 - d->mfMiddleRelSizeTime) * fLife;
        p->mfMiddleSizeEnd = (1 - (d->mfMiddleRelSizeTime + d->mfMiddleRelSizeLength)) * fLife;
        p->mfMiddleColorBegin = (1 - d->mfMiddleRelColorTime) * fLife;
        p->mfMiddleColorEnd = (1 - (d->mfMiddleRelColorTime + d->mfMiddleRelColorLength)) * fLife;
    }

    //------------------------------------------------------------------

    void cParticleEmitter_UserData::UpdateMotion(float afTimeStep)
    {
        // The order of the steps matters: particles spawned in step 3 are already moved and
        // coloured in step 5 of the same call, and the collision timer has to be settled before
        // that loop starts.
        const cParticleEmitterData_UserData* d = mpData;

        // 1. Start delay
        if (mfTime < d->mfStartTimeOffset)
        {
            // During the delay nothing else runs, not even the timers below. Once the offset is
            // reached, mfTime is no longer advanced.
            mfTime += afTimeStep;
            return;
        }

        // 2. Pauses
        bool bSpawn = true;
        if (mbPaused)
        {
            // Live particles keep moving during a pause; only spawning and renewal stop. The step
            // in which the pause runs out may spawn again.
            mfPauseCount -= afTimeStep;
            if (mfPauseCount <= 0)
            {
                mbPaused = false;
                mfPauseWaitCount = cMath::RandRectf(d->mfMinPauseInterval, d->mfMaxPauseInterval);
            }
            else
            {
                bSpawn = false;
            }
        }
        else if (d->mfMinPauseLength > 0 && d->mfMinPauseInterval > 0)
        {
            // Pauses need both minimum values above 0; the maxima alone do not enable them. The
            // wait counter starts at 0, so an emitter with pauses enabled goes into its first
            // pause as soon as the start delay is over.
            mfPauseWaitCount -= afTimeStep;
            if (mfPauseWaitCount <= 0)
            {
                mfPauseCount = cMath::RandRectf(d->mfMinPauseLength, d->mfMaxPauseLength);
                mbPaused = true;
                bSpawn = false;
            }
        }

        // 3. Spawning; nothing accumulates while the emitter is full.
        if (bSpawn && mlNumOfParticles < mlMaxParticles)
        {
            // Carries fractions of a particle over to the next step. At 30 per second and a step
            // of 1/60, each step adds 0.5 and every second step creates one.
            mfCreateCount += afTimeStep * d->mfParticlesPerSecond;
            // The threshold sits slightly below 1 so that rounding in the sum does not delay a
            // particle by a step. The loop allows several per step: 300 per second at 1/60 makes
            // 5.
            while (mfCreateCount >= 0.99999f && mlNumOfParticles < mlMaxParticles)
            {
                SetParticleDefaults(CreateParticle());
                mfCreateCount -= 1;
            }
        }

        // 4. Collision pass
        bool bCollisionPass = false;
        if (d->mbCollides && d->mlCollisionUpdateRate > 0)
        {
            mfCollideCount -= afTimeStep;
            if (mfCollideCount <= 0)
            {
                // Restarts from the full interval, so a step makes at most one pass however long
                // it was. A rate of 20 casts rays every 0.05 seconds.
                mfCollideCount = 1.0f / static_cast<float>(d->mlCollisionUpdateRate);
                bCollisionPass = true;
            }
        }
        // Stays null when no pass is due or there is no world, and the loop below then casts no
        // rays.
        iPhysicsWorld* pPhysicsWorld = nullptr;
        if (bCollisionPass && mpWorld != nullptr)
            pPhysicsWorld = mpWorld->GetPhysicsWorld();

        // 5. Particles; a removal moves the last particle into the slot, which then waits
        // for the next step.
        for (unsigned int i = 0; i < mlNumOfParticles; ++i)
            UpdateParticle(i, afTimeStep, pPhysicsWorld != nullptr, pPhysicsWorld);

        // 6. Material animation
        if (mpMaterials != nullptr && mpMaterials->size() >= 2)
        {
            mfMaterialFrame += afTimeStep * d->GetMaterialFps();
            // Written as a negated comparison so that NaN also returns the frame to 0. With 4
            // materials the limit is 3.9999, and the frame starts over there.
            if (!(mfMaterialFrame < d->GetMaxMaterialFrame()))
                mfMaterialFrame = 0;
        }
    }

    // Returns false if the particle was removed. Its slot may then hold another particle, so
    // nothing after SwapRemove may touch p; each removal returns at once.
    bool cParticleEmitter_UserData::UpdateParticle(unsigned int alIdx, float afTimeStep,
                                                   bool abCollisionPass,
                                                   iPhysicsWorld* apPhysicsWorld)
    {
        const cParticleEmitterData_UserData* d = mpData;
        cParticle* p = mvParticles[alIdx];
        const float dt = afTimeStep;
        const bool bLocal = mCoordSystem == ePECoordSystem_Local;

        // 1. Move
        p->mvLastPos = p->mvPos;
        // The position moves with the velocity from before this step; acceleration and gravity
        // show in the position from the next step on.
        p->mvPos += p->mvVel * dt;
        p->mvVel += p->mvAcc * dt;

        // 2. Gravity
        if (d->mGravityType == ePEGravityType_Vector)
        {
            p->mvVel += d->mvGravityAcc * dt;
        }
        else if (d->mGravityType == ePEGravityType_Center)
        {
            const cVector3f vCenter = bLocal ? GetLocalPosition() : GetWorldPosition();
            // Points from the centre to the particle, so a positive strength pushes outwards and a
            // negative one pulls inwards.
            cVector3f vDir = p->mvPos - vCenter;
            vDir.Normalize();
            p->mvVel += vDir * (d->mvGravityAcc.y * dt);
        }

        // 3. Speed limit
        if (p->mfMaxSpeed > 0)
        {
            // The division that follows is reached only when the speed exceeds a positive limit,
            // so it cannot divide by 0. Scaling the vector keeps its direction.
            const float fSpeed = p->mvVel.Length();
            if (fSpeed > p->mfMaxSpeed)
                p->mvVel = p->mvVel * (p->mfMaxSpeed / fSpeed);
        }

        // 4. Speed factor per second
        if (p->mfSpeedMul != 0 && p->mfSpeedMul != 1)
        {
            // Raising the factor to the power of the step makes the result independent of the
            // frame rate. A factor of 0.5 halves the speed in one second: two steps of 0.5 seconds
            // apply about 0.707 each, and 0.707 * 0.707 is 0.5.
            const double fMul =
                std::pow(static_cast<double>(p->mfSpeedMul), static_cast<double>(dt));
            p->mvVel = p->mvVel * static_cast<float>(fMul);
        }

        // 5. Spin
        if (mbUsePartSpin)
        {
            // Uses the spin speed left by the previous step; for movement spin it is then renewed
            // from the current speed. The wrap below corrects by one turn per step and lets
            // negative angles stand.
            p->mfSpin += p->mfSpinVel * dt;
            if (d->mPartSpinType == ePEPartSpinType_Movement)
                p->mfSpinVel = p->mvVel.Length() * p->mfSpinFactor;
            if (p->mfSpin >= kTwoPi)
                p->mfSpin -= kTwoPi;
            else if (p->mfSpin <= -kTwoPi)
                p->mfSpin += kTwoPi;
        }

        // 6. Revolution about the origin of the particles' space
        if (mbUseRevolution)
        {
            const cMatrixf mtxRot =
                cMath::MatrixRotate(p->mvRevolutionVel * dt, eEulerRotationOrder_XYZ);
            // Position and velocity are turned by the same rotation, so a particle keeps its
            // heading relative to its path around the origin.
            p->mvPos = cMath::MatrixMul3x3(mtxRot, p->mvPos);
            p->mvVel = cMath::MatrixMul3x3(mtxRot, p->mvVel);
        }

        // 7. Collision. Rays are cast in world space: particles of the local system are
        // taken there and the hit brought back.
        if (abCollisionPass)
        {
            // Starts where the last pass ended, not at the last step. Passes may be rarer than
            // steps, and the ray has to cover the whole way travelled in between.
            cVector3f vStart = p->mvLastCollidePos;
            cVector3f vEnd = p->mvPos;
            const cMatrixf* pSystem = bLocal ? &GetSystemMatrix() : nullptr;
            if (pSystem != nullptr)
            {
                vStart = cMath::MatrixMul(*pSystem, vStart);
                vEnd = cMath::MatrixMul(*pSystem, vEnd);
            }

            cVector3f vNormal(0, 0, 0), vPoint(0, 0, 0);
            if (mpData->CheckCollision(vStart, vEnd, apPhysicsWorld, &vNormal, &vPoint))
            {
                if (pSystem != nullptr)
                {
                    // The point needs the full inverse, while the normal is a direction and takes
                    // the 3x3 part only. A scaled system matrix would change its length, so it is
                    // normalized again for the reflection.
                    const cMatrixf mtxInv = cMath::MatrixInverse(*pSystem);
                    vPoint = cMath::MatrixMul(mtxInv, vPoint);
                    vNormal = cMath::MatrixMul3x3(mtxInv, vNormal);
                    vNormal.Normalize();
                }
                p->mvPos = vPoint;
                // The speed is taken before the reflection and then scaled by the bounce amount.
                // For a velocity of (3, -4, 0) and a normal of (0, 1, 0), the reflection is (3, 4,
                // 0); with a speed of 5 and a bounce of 0.5 the result is (1.5, 2, 0).
                const float fSpeed = p->mvVel.Length();
                cVector3f vReflect =
                    p->mvVel - vNormal * (2 * cMath::Vector3Dot(p->mvVel, vNormal));
                vReflect.Normalize();
                p->mvVel = vReflect * (fSpeed * p->mfBounceAmount);

                // Counted down without passing below 0: a file may give INT_MIN.
                if (p->mlCollisionsLeft <= 1)
                {
                    // Ends the life here, so step 8 of this same call renews or removes the
                    // particle. A count of 3 goes to 2, then 1, and the third hit is the last.
                    p->mlCollisionsLeft = 0;
                    p->mfLife = 0;
                }
                else
                {
                    --p->mlCollisionsLeft;
                }
            }
            // Moved on only in a collision pass. After a hit this is the hit point, so the next
            // ray starts from there.
            p->mvLastCollidePos = p->mvPos;
        }

        // 8. Life
        p->mfLife -= dt;
        if (p->mfLife <= 0)
        {
            if (mbRespawn)
            {
                if (mbPaused)
                {
                    // No renewal during a pause. The capacity stays as it is, so spawning can fill
                    // the slot again afterwards.
                    SwapRemove(alIdx);
                    return false;
                }
                // Renewed in its own slot, with no wait for the spawn rate. The remaining steps
                // then run on the fresh values.
                SetParticleDefaults(p);
            }
            else
            {
                // The capacity shrinks along with the particle, so the spawn step cannot refill
                // the slot. An emitter that never respawns thus emits as many particles in total
                // as its pool holds.
                SwapRemove(alIdx);
                if (mlMaxParticles > 0)
                    --mlMaxParticles;
                if (mlMaxParticles == 0)
                    mbDying = true;
                return false;
            }
        }

        // 9. Tile animation
        if (d->mSubDivType == ePESubDivType_Animation && mvSubDivUV.size() >= 2)
        {
            const float fTiles = static_cast<float>(mvSubDivUV.size());
            // Age runs from 0 to 1 as the life runs out. With 4 tiles, a start life of 2 and 1
            // second left, the age is 0.5 and 4 * 0.5 - 0.0001 = 1.9999 selects tile 1. The small
            // offset keeps an age of 1 on the last tile, and a start life of 0 falls back to tile
            // 0.
            const float fAge = 1 - SafeRatio(p->mfLife, p->mfStartLife, 1);
            const float fTile = fTiles * fAge - 0.0001f;
            const int lLast = static_cast<int>(mvSubDivUV.size()) - 1;
            p->mlSubDivNum = fTile <= 0 ? 0 : (fTile >= lLast ? lLast : static_cast<int>(fTile));
        }

        // 10. Colour over life
        if (p->mfLife > p->mfMiddleColorBegin)
        {
            // The remaining life falls, so fT runs from 1 to 0 and the middle colour comes first
            // in the blend. With a start life of 4 and a limit of 3, 3.5 seconds left give 0.5,
            // halfway between both colours.
            const float fT = SafeRatio(p->mfLife - p->mfMiddleColorBegin,
                                       p->mfStartLife - p->mfMiddleColorBegin, 1);
            p->mColor = BlendColor(p->mStartColor * d->mMiddleRelColor,
                                   p->mStartColor * d->mStartRelColor, fT);
        }
        else if (p->mfLife > p->mfMiddleColorEnd)
        {
            p->mColor = p->mStartColor * d->mMiddleRelColor;
        }
        else
        {
            // Falls from 1 at the end of the middle phase to 0 at death, where the end colour is
            // reached. If the limit is 0, the fallback of 0 picks the end colour directly.
            const float fT = SafeRatio(p->mfLife, p->mfMiddleColorEnd, 0);
            p->mColor = BlendColor(p->mStartColor * d->mEndRelColor,
                                   p->mStartColor * d->mMiddleRelColor, fT);
        }
        if (mbMultiplyRGBWithAlpha)
        {
            // The colour was just computed from the start colour, so this multiplication does not
            // build up from step to step. Alpha itself stays unchanged.
            p->mColor.r *= p->mColor.a;
            p->mColor.g *= p->mColor.a;
            p->mColor.b *= p->mColor.a;
        }

        // 11. Size over life
        if (p->mfLife > p->mfMiddleSizeBegin)
        {
            // Follows the same three phases as the colour but with its own limits, so both can
            // change at different times.
            const float fT = SafeRatio(p->mfLife - p->mfMiddleSizeBegin,
                                       p->mfStartLife - p->mfMiddleSizeBegin, 1);
            p->mvSize = BlendSize(p->mvStartSize * d->mfMiddleRelSize,
                                  p->mvStartSize * d->mfStartRelSize, fT);
        }
        else if (p->mfLife > p->mfMiddleSizeEnd)
        {
            p->mvSize = p->mvStartSize * d->mfMiddleRelSize;
        }
        else
        {
            const float fT = SafeRatio(p->mfLife, p->mfMiddleSizeEnd, 0);
            p->mvSize = BlendSize(p->mvStartSize * d->mfEndRelSize,
                                  p->mvStartSize * d->mfMiddleRelSize, fT);
        }

        // 12. A particle that ran away (a speed factor above 1 compounds every step) is taken
        // out, like a dead one, before inf or NaN can reach the vertex data.
        if (!InBounds(*p))
        {
            // An emitter that respawns keeps its capacity, and the spawn step supplies a
            // replacement later. The particle is not renewed in place as in step 8.
            SwapRemove(alIdx);
            if (!mbRespawn)
            {
                // Same bookkeeping as for a death without respawning; without it the capacity
                // would never reach 0 and mbDying would stay unset.
                if (mlMaxParticles > 0)
                    --mlMaxParticles;
                if (mlMaxParticles == 0)
                    mbDying = true;
            }
            return false;
        }
        return true;
    }
} // namespace vyr
