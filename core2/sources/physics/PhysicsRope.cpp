/*
 * Simulates a rope as a chain of Verlet particles held at rest lengths, with each end free or hung
 * on a physics body. UpdateBeforeSimulate lets the motor or auto-move change the length, moves the
 * particles, pins the ends to their bodies and runs the length constraints. How far these drag an
 * end off its attach point then becomes the force on that body. UpdateAfterSimulate shifts a
 * second set of positions to where the bodies ended up. Length changes go through
 * BuildRopeParticles, which adds or drops middle particles but keeps the first and last.
 */
#include "physics/PhysicsRope.h"

#include <algorithm>
#include <cmath>

#include "graphics/LowLevelGraphics.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // R x diag(inertia) x transpose(R): the body's inertia turned into world space.
        cVector3f MulWorldInertia(iPhysicsBody* apBody, const cVector3f& avVec)
        {
            const cMatrixf mtxRot = apBody->GetLocalMatrix().GetRotation();
            const cVector3f vInertia = apBody->GetInertiaVector();
            // The transpose of a pure rotation is its inverse, so this takes the vector into body
            // space, where the inertia is one factor per axis.
            cVector3f vLocal = cMath::MatrixMul3x3(mtxRot.GetTranspose(), avVec);
            vLocal = cVector3f(vLocal.x * vInertia.x, vLocal.y * vInertia.y, vLocal.z * vInertia.z);
            return cMath::MatrixMul3x3(mtxRot, vLocal);
        }

        // Compared with squared lengths, so the speed limit itself is about 0.001.
        const float kSleepSpeedSqr = 1.0000001e-6f;
    } // namespace

    // The minimum and maximum start equal to the current length, so auto-move cannot change the
    // length until those limits are set apart.
    iPhysicsRope::iPhysicsRope(const tString& asName, iPhysicsWorld* apWorld,
                               const cVector3f& avStart, const cVector3f& avEnd)
        : iVerletParticleContainer(asName, apWorld)
    {
        mbCollide = false;
        for (cAttachment* pAttachment : {&mStart, &mEnd})
            pAttachment->mPid.SetErrorNum(10);

        mlstParticles.push_back(new cVerletParticle(this, avStart, 0));
        mlstParticles.push_back(new cVerletParticle(this, avEnd, 1));

        const float fLength = (avEnd - avStart).Length();
        mfTotalLength = fLength;
        mfMinTotalLength = fLength;
        mfMaxTotalLength = fLength;
        mfFirstSegmentLength = fLength;
        mfMotorWantedLength = fLength;
    }

    iPhysicsRope::~iPhysicsRope()
    {
        // A body holding both ends is let go of at both here, so the check for the end below then
        // finds null and the body is not asked twice.
        if (mStart.mpBody != nullptr)
            RemoveAttachedBody(mStart.mpBody, true);
        if (mEnd.mpBody != nullptr)
            RemoveAttachedBody(mEnd.mpBody, true);
        STLDeleteAll(mlstParticles);
    }

    //------------------------------------------------------------------
    // Lengths and particles

    void iPhysicsRope::SetTotalLength(float afX)
    {
        // An unchanged length must not wake the rope: auto-move resting at a limit sets the same
        // length every step, and the rope could otherwise never fall asleep.
        if (mfTotalLength == afX)
            return;
        mfTotalLength = afX;
        BuildRopeParticles();
        SetSleeping(false);
    }

    void iPhysicsRope::SetSegmentLength(float afX)
    {
        // Zero is let through and means no division: the rope becomes one segment between its two
        // end particles.
        if (afX < 0 || mfSegmentLength == afX)
            return;
        mfSegmentLength = afX;
        BuildRopeParticles();
        SetSleeping(false);
    }

    // Brings the number of middle particles and the first segment's rest length in line with the
    // total and segment lengths. Once the rope has been simulated, the particles that stay keep
    // their positions, and only the difference in count is added or removed next to the start.
    void iPhysicsRope::BuildRopeParticles()
    {
        // Until the first step the rope is laid out straight again from scratch.
        if (mbSimulated == false)
        {
            while (mlstParticles.size() > 2)
            {
                delete *std::next(mlstParticles.begin());
                mlstParticles.erase(std::next(mlstParticles.begin()));
            }
        }

        // A negative total is a rope of no length; it must not come out as one segment long.
        const float fTotal = std::max(mfTotalLength, 0.0f);
        const float fSegment = mfSegmentLength;
        const int lMiddle = static_cast<int>(mlstParticles.size()) - 2;
        int lWanted = 0;
        if (fSegment > 0)
        {
            // The odd remainder goes into the first segment, and the others keep the full segment
            // length. A total of 2.5 with segments of 1 gives a first segment of 0.5.
            mfFirstSegmentLength = cMath::Modulus(fTotal, fSegment);
            // An exact multiple gives a full first segment; a rope of length 0 has none.
            if (mfFirstSegmentLength == 0 && fTotal > 0)
                mfFirstSegmentLength = fSegment;
            // At least the start and end particles stay, whatever short length is asked for.
            // In double: in float, 0.999999 rounds an exact multiple from 32 segments up to the
            // next whole number, giving a segment more than the length holds.
            const double fSegments = static_cast<double>(fTotal) / fSegment;
            // Rounds up to whole segments, then takes one off because n segments have n - 1
            // particles between the ends. A total of 2.5 with segments of 1 gives 3.499999, so 3
            // segments and 2 middle particles; a total of 3 gives 3.999999, so also 3 and 2.
            lWanted = std::max(0, static_cast<int>(fSegments + 0.999999) - 1);
        }
        else
        {
            mfFirstSegmentLength = fTotal;
        }

        if (lMiddle > lWanted)
        {
            // Particles go from the start side, so a shortening rope is drawn in at its start and
            // the far part keeps its shape.
            for (int i = 0; i < lMiddle - lWanted; ++i)
            {
                delete *std::next(mlstParticles.begin());
                mlstParticles.erase(std::next(mlstParticles.begin()));
            }
        }
        else if (lMiddle < lWanted)
        {
            // Read before anything is inserted, while the second particle is still the old
            // neighbour that gives the direction.
            const cVector3f vDir = GetStartDirection();
            const cVector3f vStart = GetStartParticle()->mvPosition;
            // Stays on the old second particle. Each new one goes in just before it, so they end
            // up ordered outward from the start: with a first segment of 0.5 and segments of 1
            // they lie at 0.5, 1.5 and so on.
            tVerletParticleListIt itInsert = std::next(mlstParticles.begin());
            for (int j = 0; j < lWanted - lMiddle; ++j)
            {
                const cVector3f vPos = vStart + vDir * (mfFirstSegmentLength + fSegment * j);
                mlstParticles.insert(itInsert, new cVerletParticle(this, vPos, 1));
            }
        }
    }

    // Points from the start particle to its neighbour. If the two coincide the result is zero, and
    // BuildRopeParticles then puts new particles right on the start.
    cVector3f iPhysicsRope::GetStartDirection()
    {
        cVector3f vDir =
            (*std::next(mlstParticles.begin()))->mvPosition - GetStartParticle()->mvPosition;
        // Normalize leaves a zero vector as it is.
        vDir.Normalize();
        return vDir;
    }

    //------------------------------------------------------------------
    // Motor and auto-move

    void iPhysicsRope::SetMotorActive(bool abX)
    {
        if (mbMotorActive == abX)
            return;
        mbMotorActive = abX;
        if (mbMotorActive)
        {
            // Auto-move does not run while the motor does, so it has to begin from rest
            // afterwards, not with the speed it had before.
            mfAutoMoveSpeed = 0;
            SetSleeping(false);
        }
    }

    void iPhysicsRope::SetAutoMoveActive(bool abX)
    {
        mbAutoMove = abX;
        if (mbAutoMove)
            SetSleeping(false);
    }

    void iPhysicsRope::UpdateMotorAndAutoMove(float afTimeStep)
    {
        float fSpeed = 0;
        if (mbMotorActive)
        {
            // The speed is proportional to the length still missing, held between the two motor
            // limits. With 2 to go, a factor of 3 and a maximum of 4, the product 6 is cut to 4,
            // and a step of 0.01 adds 0.04 to the length.
            fSpeed = std::max(
                mfMotorMinSpeed,
                std::min(mfMotorMaxSpeed, (mfMotorWantedLength - mfTotalLength) * mfMotorSpeedMul));
            SetTotalLength(mfTotalLength + fSpeed * afTimeStep);
            // Close enough counts as arrived. The length is not snapped to the wanted one, so it
            // may stay up to 0.02 off.
            if (std::fabs(mfMotorWantedLength - mfTotalLength) < 0.02f)
                SetMotorActive(false);
        }
        else if (mbAutoMove)
        {
            mfAutoMoveSpeed += mfAutoMoveAcc * afTimeStep;
            mfAutoMoveSpeed =
                cMath::Clamp(mfAutoMoveSpeed, -mfAutoMoveMaxSpeed, mfAutoMoveMaxSpeed);
            float fLength = mfTotalLength + mfAutoMoveSpeed * afTimeStep;
            // At a limit the speed is dropped as well, so that when the acceleration turns round
            // the rope moves off at once and need not first work off speed built up against the
            // limit.
            if (fLength < mfMinTotalLength)
            {
                fLength = mfMinTotalLength;
                mfAutoMoveSpeed = 0;
            }
            if (fLength > mfMaxTotalLength)
            {
                fLength = mfMaxTotalLength;
                mfAutoMoveSpeed = 0;
            }
            SetTotalLength(fLength);
            fSpeed = mfAutoMoveSpeed;
        }
        UpdateMotorSound(fSpeed);
    }

    // Starts, keeps or fades the looping sound of the moving rope by the size of the speed, so
    // paying out and drawing in sound alike.
    void iPhysicsRope::UpdateMotorSound(float afSpeed)
    {
        if (mSoundEntity.Get() == nullptr && afSpeed == 0)
            return;
        cWorld* pWorld = mpWorld != nullptr ? mpWorld->GetWorld() : nullptr;
        cSoundHandler* pHandler = pWorld != nullptr && pWorld->GetSound() != nullptr
                                      ? pWorld->GetSound()->GetSoundHandler()
                                      : nullptr;
        // The handler is silent while the world runs its simulation ahead.
        if (pHandler == nullptr || pHandler->GetPreUpdate())
            return;

        const float fAbsSpeed = std::fabs(afSpeed);
        if (mSoundEntity.Get() != nullptr)
        {
            // The reference is emptied first and set again only if the entity still lives. One
            // that has died leaves it empty, and the code below may then start a new sound.
            cSoundEntity* pLive = mSoundEntity.Alive(pWorld);
            mSoundEntity.Reset();
            if (pLive != nullptr && fAbsSpeed < mfSoundStopSpeed)
            {
                // The fading entity is no longer referenced, so it finishes on its own and a later
                // start creates a fresh one.
                pLive->FadeOut(10);
                return;
            }
            mSoundEntity.Set(pLive);
        }

        // Starting and stopping have separate thresholds. With a stop speed below the start speed,
        // a rope whose speed wavers between the two keeps the sound it has.
        if (msSound.empty() || mSoundEntity.Get() != nullptr || fAbsSpeed <= mfSoundStartSpeed)
            return;
        cSoundEntity* pEntity = pWorld->CreateSoundEntity(msName + "_MotorSound", msSound, true);
        if (pEntity == nullptr)
            return;
        mSoundEntity.Set(pEntity);
        // A motor sound is not worth a place in a saved game.
        pEntity->SetSaved(false);
        pEntity->SetPosition(GetStartParticle()->mvPosition);
        pEntity->FadeIn(5);
    }

    //------------------------------------------------------------------
    // Steps

    void iPhysicsRope::UpdateBeforeSimulate(float afTimeStep)
    {
        // Set even for a sleeping rope. From here on BuildRopeParticles keeps the middle particles
        // it finds.
        mbSimulated = true;
        PreUpdate(afTimeStep);
        if (mbSleeping)
            return;

        // Comes first because it may add or remove particles, and all that follows must work on
        // the final chain.
        UpdateMotorAndAutoMove(afTimeStep);
        for (cVerletParticle* pParticle : mlstParticles)
            pParticle->UpdateMovement(afTimeStep);
        // Must lie between the movement and the constraints. The ends then start exactly on their
        // attach points, and any gap left at the end is the pull of the rope alone.
        UpdateAttachedParticlePositions();
        // Correcting one segment disturbs its neighbours, so a single pass only comes near the
        // rest lengths; more passes give a stiffer rope.
        for (int i = 0; i < mlMaxIterations; ++i)
            UpdateConstraints();
        UpdateAttachedBodies(afTimeStep);
    }

    void iPhysicsRope::UpdateAfterSimulate(float afTimeStep)
    {
        (void)afTimeStep;
        if (mbSleeping)
            return;
        CalculateSmoothPositions();
    }

    cVector3f iPhysicsRope::AttachPoint(const cAttachment& aAttachment)
    {
        // The point is kept in body space, so it follows the body as it moves and turns. The
        // attachment must have a body.
        return cMath::MatrixMul(aAttachment.mpBody->GetLocalMatrix(), aAttachment.mvBodyLocalPos);
    }

    void iPhysicsRope::UpdateAttachedParticlePositions()
    {
        for (cAttachment* pAttachment : {&mStart, &mEnd})
        {
            if (pAttachment->mpBody != nullptr)
                pAttachment->mpParticle->SetPosition(AttachPoint(*pAttachment), false);
        }
    }

    void iPhysicsRope::UpdateConstraints()
    {
        tVerletParticleListIt it = mlstParticles.begin();
        tVerletParticleListIt itNext = std::next(it);
        // Only the segment at the start has its own rest length; after the first pair the loop
        // changes to the common one.
        float fRest = mfFirstSegmentLength;
        for (; itNext != mlstParticles.end(); ++it, ++itNext)
        {
            UpdateLengthConstraint(*it, *itNext, fRest);
            fRest = mfSegmentLength;
        }
    }

    void iPhysicsRope::UpdateAttachedBodies(float afTimeStep)
    {
        for (cAttachment* pAttachment : {&mStart, &mEnd})
        {
            if (pAttachment->mpBody != nullptr)
                UpdateAttachedBody(*pAttachment, afTimeStep);
        }
    }

    // Pulls the body towards the end particle with a controller whose output is used as an
    // acceleration.
    void iPhysicsRope::UpdateAttachedBody(cAttachment& aAttachment, float afTimeStep)
    {
        iPhysicsBody* pBody = aAttachment.mpBody;
        const cVector3f vAttach = AttachPoint(aAttachment);
        const cVector3f vError = aAttachment.mpParticle->mvPosition - vAttach;

        // Set anew each step, so a change of strength or stiffness acts at once. A strength of 100
        // and a stiffness of 0.5 give p = 100 and d = 5.
        aAttachment.mPid.p = mfStrength;
        aAttachment.mPid.i = 0;
        aAttachment.mPid.d = 0.1f * mfStrength * mfStiffness;
        const cVector3f vOut = aAttachment.mPid.Output(vError, afTimeStep);

        // The lever arm has to run from the centre of mass, which is given in body space and so is
        // turned into world space before it is taken off.
        cVector3f vArm = vAttach - pBody->GetLocalPosition();
        const cVector3f vMassCentre = pBody->GetMassCentre();
        if (vMassCentre != cVector3f(0, 0, 0))
            vArm -= cMath::MatrixMul(pBody->GetLocalMatrix().GetRotation(), vMassCentre);

        // Scaling by inertia and mass makes light and heavy bodies answer the same error with the
        // same acceleration. A body of mass 0 gets no force.
        pBody->AddTorque(MulWorldInertia(pBody, cMath::Vector3Cross(vArm, vOut)));
        pBody->AddForce(vOut * pBody->GetMass());
    }

    // The bodies have moved since the ends were pinned. The gap at each end is spread along the
    // rope, so the smoothed ends sit on their bodies while mvPosition stays as the solver left it.
    // A free end adds no offset.
    void iPhysicsRope::CalculateSmoothPositions()
    {
        const cVector3f vStartOffset = mStart.mpBody != nullptr
                                           ? AttachPoint(mStart) - GetStartParticle()->mvPosition
                                           : cVector3f(0, 0, 0);
        const cVector3f vEndOffset = mEnd.mpBody != nullptr
                                         ? AttachPoint(mEnd) - GetEndParticle()->mvPosition
                                         : cVector3f(0, 0, 0);
        // The rope always has its start and end particles, so n - 1 is never 0.
        const float fLast = static_cast<float>(mlstParticles.size() - 1);
        int k = 0;
        for (cVerletParticle* pParticle : mlstParticles)
        {
            // Runs from 0 at the start to 1 at the end. With 5 particles the second has 0.25, so
            // it takes three quarters of the start offset and one quarter of the end offset.
            const float fT = static_cast<float>(k++) / fLast;
            pParticle->mvSmoothPosition =
                pParticle->mvPosition + vStartOffset * (1 - fT) + vEndOffset * fT;
        }
    }

    //------------------------------------------------------------------
    // Sleeping

    bool iPhysicsRope::CheckSpecificDataSleeping()
    {
        if (mbMotorActive)
            return false;
        for (cAttachment* pAttachment : {&mStart, &mEnd})
        {
            iPhysicsBody* pBody = pAttachment->mpBody;
            if (pBody == nullptr)
                continue;
            if (pBody->GetLinearVelocity().SqrLength() > kSleepSpeedSqr ||
                pBody->GetAngularVelocity().SqrLength() > kSleepSpeedSqr)
                return false;
            // An awake body hanging on the rope would drop for a step each time the rope slept
            // and woke again at once: the rope rests only once such a body does.
            if (pBody->GetMass() > 0 && pBody->GetEnabled())
                return false;
        }
        return true;
    }

    // Here an enabled body at either end is reason enough, however slowly it moves.
    bool iPhysicsRope::CheckSpecificDataAwake()
    {
        if (mbMotorActive)
            return true;
        for (cAttachment* pAttachment : {&mStart, &mEnd})
        {
            if (pAttachment->mpBody != nullptr && pAttachment->mpBody->GetEnabled())
                return true;
        }
        return false;
    }

    void iPhysicsRope::SetSpecificDataSleeping(bool abSleeping)
    {
        // Only waking is passed on to the attached bodies; a rope going to sleep leaves them as
        // they are.
        if (abSleeping)
            return;
        for (cAttachment* pAttachment : {&mStart, &mEnd})
        {
            if (pAttachment->mpBody != nullptr)
                pAttachment->mpBody->Enable();
        }
    }

    //------------------------------------------------------------------
    // Attached bodies

    void iPhysicsRope::SetAttachedStartBody(iPhysicsBody* apBody)
    {
        SetAttachedBody(mStart, mEnd, GetStartParticle(), apBody);
    }

    void iPhysicsRope::SetAttachedEndBody(iPhysicsBody* apBody)
    {
        SetAttachedBody(mEnd, mStart, GetEndParticle(), apBody);
    }

    void iPhysicsRope::SetAttachedBody(cAttachment& aAttachment, cAttachment& aOther,
                                       cVerletParticle* apParticle, iPhysicsBody* apBody)
    {
        // Null does not detach: the end keeps the body it has.
        if (apBody == nullptr)
        {
            Warning("Rope '%s': no body to attach; RemoveAttachedBody lets go of one\n",
                    msName.c_str());
            return;
        }
        // Errors gathered against the former body mean nothing for the new one and would give a
        // false jerk in the first step.
        aAttachment.mPid.Reset();

        // The old body lets go first. The body's list drops every entry of the rope, so one
        // that still holds the other end gets its entry back.
        iPhysicsBody* pOld = aAttachment.mpBody;
        if (pOld != nullptr)
        {
            pOld->RemoveAttachedVerletContainer(this);
            if (aOther.mpBody == pOld)
                pOld->AddAttachedVerletContainer(this);
        }
        // The body gets one entry for each end it holds, so a body on both ends is entered twice.
        apBody->AddAttachedVerletContainer(this);

        aAttachment.mpBody = apBody;
        aAttachment.mpParticle = apParticle;
        // Fixes the attach point where the particle is now, so attaching moves neither the rope
        // nor the body.
        aAttachment.mvBodyLocalPos = cMath::MatrixMul(
            cMath::MatrixInverse(apBody->GetLocalMatrix()), apParticle->mvPosition);
    }

    // Frees both ends if the same body holds them. With abRemoveFromBody false the body's own list
    // is left alone, and the caller has to see to that entry.
    void iPhysicsRope::RemoveAttachedBody(iPhysicsBody* apBody, bool abRemoveFromBody)
    {
        if (apBody == nullptr)
            return;
        for (cAttachment* pAttachment : {&mStart, &mEnd})
        {
            if (pAttachment->mpBody == apBody)
            {
                pAttachment->mpBody = nullptr;
                pAttachment->mpParticle = nullptr;
            }
        }
        if (abRemoveFromBody)
            apBody->RemoveAttachedVerletContainer(this);
    }

    // Bodies the rope hangs on are normally left out, since an end particle pinned on or inside
    // its body would be pushed away from it again and again.
    bool iPhysicsRope::CheckParticleBodyCollision(iPhysicsBody* apBody)
    {
        return mbCollideAttachedBodies || (apBody != mStart.mpBody && apBody != mEnd.mpBody);
    }

    //------------------------------------------------------------------

    void iPhysicsRope::RenderDebug(iLowLevelGraphics* apLowLevel)
    {
        if (apLowLevel == nullptr)
            return;
        const cVerletParticle* pPrev = nullptr;
        for (cVerletParticle* pParticle : mlstParticles)
        {
            // Draws the solver's positions, not the smoothed ones, so an end may appear slightly
            // off its body.
            apLowLevel->DrawSphere(pParticle->mvPosition, mfParticleRadius, cColor(1, 0, 0, 1));
            if (pPrev != nullptr)
                apLowLevel->DrawLine(pPrev->mvPosition, pParticle->mvPosition, cColor(1, 1, 1, 1));
            pPrev = pParticle;
        }
    }
} // namespace vyr
