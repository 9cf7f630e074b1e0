// The collision side of a character body: push-back moves, step climbing, the force velocity
// with its ground test, friction, riding bodies and pushing.
#include <algorithm>
#include <cmath>

#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideData.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace vyr
{
    namespace
    {
        // Takes its argument by value, so the caller's vector keeps its length.
        cVector3f Normalized(cVector3f avVec)
        {
            avVec.Normalize();
            return avVec;
        }

        // An eighth of a turn, in radians.
        constexpr float kStepRayAngle = 0.7853982f;
    } // namespace

    //------------------------------------------------------------------
    // Queries

    bool iCharacterBody::CheckCollision(cVector3f* apPushBack, const cVector3f& avPosition,
                                        iPhysicsWorldCollisionCallback* apCallback, int alSize)
    {
        const int lSize = ResolveSize(alSize, "collision test");
        if (lSize < 0)
        {
            // A zero push-back lets a caller add it without checking for the failed size.
            if (apPushBack != nullptr)
                *apPushBack = cVector3f(0, 0, 0);
            return false;
        }
        // The other sizes' bodies stay inactive, so only the active one needs skipping.
        return mpWorld->CheckShapeWorldCollision(
            apPushBack, mvShapes[static_cast<size_t>(lSize)], cMath::MatrixTranslate(avPosition),
            mpCurrentBody, false, true, apCallback, true, mlMinCollidePriority, mlCollideFlags);
    }

    bool iCharacterBody::CheckCharacterFits(const cVector3f& avPosition, bool abIsFeetPosition,
                                            int alSize, cVector3f* apPushBack)
    {
        const int lSize = ResolveSize(alSize, "fit test");
        if (lSize < 0)
        {
            // An unknown size does not fit, although the push-back reads zero, so callers must go
            // by the returned value.
            if (apPushBack != nullptr)
                *apPushBack = cVector3f(0, 0, 0);
            return false;
        }
        // The world test wants the centre: feet at 2.0 with a height of 1.8 give 2.9.
        cVector3f vPos = avPosition;
        if (abIsFeetPosition)
            vPos.y += 0.5f * ShapeHeight(mvShapes[static_cast<size_t>(lSize)]);

        // No callback is passed, so asking whether there is room pushes nothing and changes no
        // ground state.
        cVector3f vPushBack(0, 0, 0);
        CheckCollision(&vPushBack, vPos, nullptr, lSize);
        if (apPushBack != nullptr)
            *apPushBack = vPushBack;
        // Touching with zero depth counts as fitting.
        return vPushBack.x == 0 && vPushBack.y == 0 && vPushBack.z == 0;
    }

    bool cCharacterBodyRay::OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams)
    {
        // Other characters and bodies that do not collide with characters count as if the ray had
        // missed them.
        if (apBody->IsCharacter() || apBody->GetCollideCharacter() == false)
            return true;
        // Keeping the smallest distance gives the nearest hit whatever order the bodies are
        // reported in. It depends on Clear having been called before the cast.
        if (apParams->mfDist < mfMinDist)
        {
            mfMinDist = apParams->mfDist;
            mvNormal = apParams->mvNormal;
            mbCollide = true;
        }
        return true;
    }

    bool iCharacterBody::CheckRayIntersection(const cVector3f& avStart, const cVector3f& avEnd,
                                              float* apDistance, cVector3f* apNormal)
    {
        // The callback object is shared with CheckForceCollision and still holds the last result,
        // so it has to be reset for each cast. When nothing is hit, the outputs are left
        // untouched.
        mpRayCallback->Clear();
        mpWorld->CastRay(mpRayCallback, avStart, avEnd, apDistance != nullptr, apNormal != nullptr,
                         false, false);
        if (mpRayCallback->mbCollide == false)
            return false;
        if (apDistance != nullptr)
            *apDistance = mpRayCallback->mfMinDist;
        if (apNormal != nullptr)
            *apNormal = mpRayCallback->mvNormal;
        return true;
    }

    void iCharacterBody::EnableBodiesAroundCharacter()
    {
        // A character that has not moved leaves the bodies around it alone.
        if (mvPosition == mvLastPosition)
            return;
        cBoundingVolume bv;
        // The box is a tenth larger than the character, so a width of 0.8 reaches out to 0.88 and
        // takes in bodies it is just about to touch.
        bv.SetSize(mvSize * 1.1f);
        bv.SetPosition(mvPosition);
        mpWorld->EnableBodiesInBV(&bv);
    }

    //------------------------------------------------------------------
    // Moving along the ground

    void iCharacterBody::AlignPosAddAccordingToGroundNormal(cVector3f& avPosAdd)
    {
        // In the air there is no ground to follow, and with upward force velocity, as in a jump,
        // the move must not be bent back to the slope.
        if (IsOnGround() == false || mvForceVelocity.y > 0)
            return;
        if (mvGroundNormal.SqrLength() < 0.01f)
            return;
        const float fLength = avPosAdd.Length();
        const cVector3f vDir = Normalized(avPosAdd);
        const cVector3f& vNormal = mvGroundNormal;
        // For a unit normal this removes the part of the direction along the normal and leaves the
        // part in the ground plane. With normal (0.6, 0.8, 0) and direction (1, 0, 0) the result
        // is (0.64, -0.48, 0): the move leads downhill and is 0.8 of its former length. The result
        // is not stretched back, so slopes shorten the step.
        avPosAdd = cMath::Vector3Cross(vNormal, cMath::Vector3Cross(vDir, vNormal)) * fLength;
    }

    void iCharacterBody::CheckMoveCollision(const cVector3f& avPosAdd, float afTimeStep)
    {
        // Without a move of its own the character gets no push callback, so standing against a
        // body does not shove it.
        iPhysicsWorldCollisionCallback* pCallback =
            avPosAdd != cVector3f(0, 0, 0) ? mpCollidePushCallback : nullptr;
        mvPosition += avPosAdd;

        cVector3f vPushBack(0, 0, 0);
        if (CheckCollision(&vPushBack, mvPosition, pCallback, mlActiveSize))
        {
            mvPosition += vPushBack;
            // In the air a wall takes the speed into it away; on the ground the push-back does.
            if (IsOnGround() == false && vPushBack != cVector3f(0, 0, 0))
            {
                // The push-back points out of the wall, so its direction serves as the wall's
                // normal. A forward speed of 5 that meets the wall at 45 degrees keeps 3.54, the
                // part that runs along it.
                const cVector3f vNormal = Normalized(vPushBack);
                const cVector3f* vDirs[eCharDir_LastEnum] = {&mvForward, &mvRight};
                for (int i = 0; i < eCharDir_LastEnum; ++i)
                {
                    float& fSpeed = mfMoveSpeed[i];
                    if (fSpeed == 0)
                        continue;
                    const cVector3f vVel = *vDirs[i] * fSpeed;
                    const cVector3f vAlong = vVel - vNormal * cMath::Vector3Dot(vNormal, vVel);
                    const float fAlong = vAlong.Length();
                    if (fSpeed > 0 && fSpeed > fAlong)
                        fSpeed = fAlong;
                }
            }
        }

        // Works from the corrected position but with the move that was asked for, so a character
        // stopped by a step still looks ahead over it.
        CheckStepClimbing(avPosAdd, afTimeStep);
    }

    void iCharacterBody::CheckStepClimbing(const cVector3f& avPosAdd, float afTimeStep)
    {
        // The timer spaces out the ray casts, and moves shorter than 0.01 are too small to give a
        // useful direction. Leaving here does not restart the timer.
        if (mfStepTimer > 0 || avPosAdd.SqrLength() < 0.0001f)
            return;

        const float fRadius = ShapeRadius(mpCurrentShape);
        // The minimum makes a slow character look far enough ahead. With radius 0.4 and a move of
        // 0.02, the ray stands 0.45 in front of the centre.
        const float fLength = std::max(avPosAdd.Length(), 0.05f);
        const cVector3f vDir = Normalized(avPosAdd);

        cVector3f vOffsets[3];
        int lRays = 1;
        vOffsets[0] = vDir * (fLength + fRadius);
        if (mbAccurateClimbing)
        {
            lRays = 3;
            // The side rays stand on the rim, 45 degrees to either side, and find steps that are
            // met at a slant.
            vOffsets[1] = vDir * fLength +
                          cMath::MatrixMul(cMath::MatrixRotateY(kStepRayAngle), vDir) * fRadius;
            vOffsets[2] = vDir * fLength +
                          cMath::MatrixMul(cMath::MatrixRotateY(-kStepRayAngle), vDir) * fRadius;
        }

        bool bHit[3] = {false, false, false};
        float fDist[3] = {0, 0, 0};
        for (int i = 0; i < lRays; ++i)
        {
            const cVector3f vStart = mvPosition + vOffsets[i];
            // Each ray falls from the height of the centre to the height of the feet, so it finds
            // nothing below the ground the character stands on.
            const cVector3f vEnd = vStart - cVector3f(0, mvSize.y * 0.5f, 0);
            bHit[i] = CheckRayIntersection(vStart, vEnd, &fDist[i], nullptr);
        }

        // On the ground within the last four vertical tests, or climbing already.
        const float fMaxStep =
            (mlOnGround > mlMaxOnGround - 4 || mbClimbing) ? mfMaxStepSize : mfMaxStepSizeInAir;
        for (int i = 0; i < lRays; ++i)
        {
            if (bHit[i] == false)
                continue;
            // The ray starts half the height above the feet, so what is left of that after the hit
            // distance is the height of the step. With height 1.8 and a hit at 0.7 the step is
            // 0.2. Steps of 0.025 or less are left to the ordinary push-back.
            const float fStep = mvSize.y * 0.5f - fDist[i];
            if (fStep > fMaxStep || fStep <= 0.025f)
                continue;
            // Tests the whole body where it would stand on the step, lifted by an extra margin so
            // that the step itself does not count as a hit.
            const cVector3f vTestPos = mvPosition + cVector3f(0, fStep + mfStepHeightAdd, 0) +
                                       vDir * fLength * mfStepForwardMul;
            if (CheckCharacterFits(vTestPos, false, mlActiveSize))
            {
                // The rise is gradual and takes as many updates as the height needs. The flag
                // keeps it going: UpdateForces leaves gravity out in this step, and
                // UpdateStepClimbing lets the next check run without waiting.
                mvPosition.y += afTimeStep * mfStepClimbSpeed;
                mbClimbing = true;
                break;
            }
        }

        mfStepTimer = mfStepCheckInterval;
    }

    //------------------------------------------------------------------
    // Forces and the ground

    void iCharacterBody::UpdateForces(float afTimeStep)
    {
        // Gravity is left out while climbing, since it would pull the character back off the step.
        if (mbGravityActive && mbClimbing == false)
        {
            mvForceVelocity += CurrentGravity() * afTimeStep;
            // The cap applies to the whole force velocity, sideways speed included, and comes
            // before mvForce is added, so a strong force can exceed it within this step.
            const float fSpeed = mvForceVelocity.Length();
            if (fSpeed > mfMaxGravitySpeed)
                mvForceVelocity = mvForceVelocity / fSpeed * mfMaxGravitySpeed;
        }
        // Force over mass times time gives the change of speed: 800 on a mass of 80 for 0.01
        // seconds adds 0.1. The sum is then cleared, so a lasting force must be added again for
        // each step.
        mvForceVelocity += mvForce * (1.0f / mfMass) * afTimeStep;
        mvForce = cVector3f(0, 0, 0);
    }

    void iCharacterBody::CheckForceCollision(float afTimeStep)
    {
        // The extra velocity moves the character but stays out of mvForceVelocity, so what a
        // ridden body passed on fades by its own rule in UpdateFriction.
        const cVector3f vMove = mvForceVelocity * afTimeStep + mvExtraVelocity * afTimeStep;
        cVector3f vNewVel(0, 0, 0);
        cVector3f vPushBack(0, 0, 0);

        // Sideways and vertical movement are tested apart, so that a wall is not taken for ground
        // and the ground does not stop a sideways move.
        if (vMove.x != 0 || vMove.z != 0)
        {
            mvPosition.x += vMove.x;
            mvPosition.z += vMove.z;
            const bool bHit =
                CheckCollision(&vPushBack, mvPosition, mpCollidePushCallback, mlActiveSize);
            if (bHit && vPushBack != cVector3f(0, 0, 0))
            {
                mvPosition += vPushBack;
                const cVector3f vNormal = Normalized(vPushBack);
                const cVector3f vHoriz(mvForceVelocity.x, 0, mvForceVelocity.z);
                // Takes away the part that runs into the wall and keeps the rest: (3, 0, 4)
                // against the normal (-1, 0, 0) leaves (0, 0, 4).
                vNewVel = vHoriz - vNormal * cMath::Vector3Dot(vNormal, vHoriz);
                mvExtraVelocity.x = 0;
                mvExtraVelocity.z = 0;
            }
            else
            {
                vNewVel.x = mvForceVelocity.x;
                vNewVel.z = mvForceVelocity.z;
            }
        }

        if (vMove.y != 0)
        {
            // Taken after the sideways move, so going back to it undoes the vertical part alone.
            const cVector3f vStartPos = mvPosition;
            mvPosition.y += vMove.y;
            // This test uses the gravity callback, which picks the ground material and the body to
            // ride and puts the character's weight on what lies below.
            const bool bHit =
                CheckCollision(&vPushBack, mvPosition, mpCollideGravityCallback, mlActiveSize);
            if (bHit && vPushBack != cVector3f(0, 0, 0))
            {
                // Sent before the new velocity is stored, so the listener sees the speed of the
                // impact. It comes with each vertical hit that pushes back, which includes
                // ceilings and steps where the character just stands.
                if (mpCallback != nullptr)
                    mpCallback->OnHitGround(this, mvForceVelocity);

                const cVector3f vNormal = Normalized(vPushBack);
                // A steep or downward-facing surface is no ground to walk along, so a plain upward
                // normal stands in for it when the next move is aligned.
                mvGroundNormal = vNormal.y <= 0.2f ? cVector3f(0, 1, 0) : vNormal;
                mvExtraVelocity.y = 0;

                // Only a surface that pushes upwards fills the counter; a ceiling lets it run down
                // by one as if there were no contact.
                if (mvForceVelocity.y != 0 && vNormal.y >= 0.001f)
                    mlOnGround = mlMaxOnGround;
                else
                    mlOnGround = std::max(mlOnGround - 1, 0);

                mvPosition += vPushBack;

                const cVector3f vUp =
                    mbCustomGravity ? Normalized(mvCustomGravity * -1.0f) : cVector3f(0, 1, 0);
                cVector3f vSlide = vNormal;
                // Ground within the slope limit is treated as level, so the projection below
                // leaves no sideways slide.
                if (cMath::Vector3Dot(vSlide, vUp) >= mfMaxSlopeCosAngle)
                    vSlide = vUp;

                const cVector3f vVert(0, mvForceVelocity.y, 0);
                // On a 30 degree slope with a 45 degree limit, vSlide is straight up and nothing
                // remains. On a 60 degree slope with normal (0.866, 0.5, 0), a fall of (0, -2, 0)
                // becomes (0.866, -1.5, 0), so the character slides down.
                const cVector3f vProjected = vVert - vSlide * cMath::Vector3Dot(vSlide, vVert);
                vNewVel += vProjected;
                // Walkable ground: neither sink nor creep.
                if (vProjected.Length() < 0.0001f)
                    mvPosition = vStartPos;
            }
            else
            {
                if (mlOnGround - 1 < 0)
                {
                    mlOnGround = 0;
                    vNewVel.y += mvForceVelocity.y;
                }
                else
                {
                    // The counter drops by one per vertical test without contact, so a short gap
                    // over uneven ground does not end ground contact at once.
                    --mlOnGround;
                    vNewVel.y += mvForceVelocity.y;
                    if (mlOnGround > 0 && mbClimbing == false)
                    {
                        mpRayCallback->Clear();
                        // Contact is lost but the counter still runs, so the ground normal is
                        // looked up with a ray. It starts just above the feet so that it does not
                        // begin inside the floor, and it reaches down about twice the width: 1.6
                        // for a width of 0.8.
                        const cVector3f vStart = GetFeetPosition() + cVector3f(0, 0.001f, 0);
                        const cVector3f vEnd = vStart - cVector3f(0, mvSize.x * 2.0001f, 0);
                        mpWorld->CastRay(mpRayCallback, vStart, vEnd, true, true, false, false);
                        if (mpRayCallback->mbCollide && mpRayCallback->mvNormal.y > 0.2f)
                            mvGroundNormal = mpRayCallback->mvNormal;
                        else
                            mvGroundNormal = cVector3f(0, 1, 0);
                    }
                }
            }
        }

        // Stored last, because the code above reads the old velocity throughout.
        mvForceVelocity = vNewVel;
    }

    void iCharacterBody::UpdateFriction(float afTimeStep)
    {
        const float fFriction = IsOnGround() ? mfGroundFriction : mfAirFriction;
        const float fLength = std::sqrt(mvForceVelocity.x * mvForceVelocity.x +
                                        mvForceVelocity.z * mvForceVelocity.z);
        // Friction takes a fixed amount of speed per second, not a share of it: speed 3 with
        // friction 10 over 0.1 seconds becomes 2. It stops at 0, so it never turns the movement
        // round. The vertical part is left to gravity.
        const float fNewLength = std::max(0.0f, fLength - fFriction * afTimeStep);
        // Avoids dividing by a length that is zero or nearly so.
        if (fLength > 1e-8f)
        {
            mvForceVelocity.x = mvForceVelocity.x / fLength * fNewLength;
            mvForceVelocity.z = mvForceVelocity.z / fLength * fNewLength;
        }
        else
        {
            mvForceVelocity.x *= fNewLength;
            mvForceVelocity.z *= fNewLength;
        }

        // The extra velocity fades with the air friction on the ground too, and in all three axes.
        const float fExtra = mvExtraVelocity.Length();
        if (fExtra > 0)
            mvExtraVelocity =
                mvExtraVelocity / fExtra * std::max(0.0f, fExtra - afTimeStep * mfAirFriction);
    }

    //------------------------------------------------------------------
    // Riding bodies

    void iCharacterBody::ClearGravityAttachment()
    {
        // The last body is kept so that UpdateGravityAttachment can tell staying on from stepping
        // on and off. Resetting the contact count lets the first suitable body of this step win.
        mpPrevGravityAttachBody = mpGravityAttachBody;
        mpGravityAttachBody = nullptr;
        mlBestAttachContacts = 0;
    }

    void iCharacterBody::UpdateGravityAttachment()
    {
        if (mpGravityAttachBody == nullptr)
        {
            // In the first step without a carrier, the velocity it last gave becomes extra
            // velocity, so a character leaving a moving platform keeps its momentum.
            if (mpPrevGravityAttachBody != nullptr)
                mvExtraVelocity = mvAttachVelocity;
            return;
        }

        iPhysicsBody* pBody = mpGravityAttachBody;
        // While riding, the position is carried along directly; extra velocity on top would count
        // the movement twice.
        mvExtraVelocity = cVector3f(0, 0, 0);
        const cMatrixf& mtxBody = pBody->GetWorldMatrix();
        // The stored matrix belongs to the body of the last step, so it is of use just when the
        // body is the same. The first step on a new body merely records its matrix below.
        if (pBody == mpPrevGravityAttachBody)
        {
            const cMatrixf mtxInvPrev = cMath::MatrixInverse(m_mtxGravityAttachPrev);
            if (pBody->GetRotateAttachedCharacters())
            {
                // Takes the position into the body's space as it was a step ago and back out with
                // the matrix of now, so the character keeps its spot on a turning body.
                mvPosition = cMath::MatrixMul(cMath::MatrixMul(mtxBody, mtxInvPrev), mvPosition);
                if (mbRotateWithAttachedBody)
                {
                    const cMatrixf mtxTurn =
                        cMath::MatrixMul(mtxBody.GetRotation(), mtxInvPrev.GetRotation());
                    // Only the turn about the vertical is wanted, so a forward vector is turned
                    // and flattened. If it ends up almost vertical there is no heading to read,
                    // and the yaw stays as it is.
                    const cVector3f vFwd = cMath::MatrixMul(mtxTurn, cVector3f(0, 0, -1));
                    const float fLength = std::sqrt(vFwd.x * vFwd.x + vFwd.z * vFwd.z);
                    if (fLength > 0.0001f)
                    {
                        // acos gives the size of the turn without its sign, and the clamp catches
                        // rounding beyond 1.
                        const float fAngle =
                            std::acos(cMath::Clamp(-vFwd.z / fLength, -1.0f, 1.0f));
                        // The sign comes from x. A turn of +90 degrees about y takes forward to
                        // (-1, 0, 0): the angle is 90 degrees, x is negative, and so the yaw
                        // grows.
                        const bool bNegative =
                            vFwd.x != 0 ? vFwd.x / fLength > 0 : vFwd.z / fLength > 0;
                        mfYaw += bNegative ? -fAngle : fAngle;
                        // The camera and the entity read these directions later in the same step,
                        // so they must match the new yaw and position.
                        UpdateMoveMatrix();
                    }
                }
            }
            else
            {
                mvPosition += mtxBody.GetTranslation() - m_mtxGravityAttachPrev.GetTranslation();
            }
        }

        mvAttachVelocity = cVector3f(0, 0, 0);
        if (pBody->GetGiveVelocityToAttachedCharacters())
        {
            // Taken at the feet, since points on a spinning body move at different speeds. The
            // value is used when the ride ends.
            const cVector3f vVel = pBody->GetVelocityAtPosition(GetFeetPosition());
            switch (pBody->GetAttachedCharacterVelocityMode())
            {
            case 0:
                // Mode 0 passes on sideways movement, mode 1 vertical movement, and other values
                // the full velocity.
                mvAttachVelocity = cVector3f(vVel.x, 0, vVel.z);
                break;
            case 1:
                mvAttachVelocity = cVector3f(0, vVel.y, 0);
                break;
            default:
                mvAttachVelocity = vVel;
                break;
            }
        }
        // Must come last, as the code above needs the matrix of the previous step.
        m_mtxGravityAttachPrev = mtxBody;
    }

    //------------------------------------------------------------------
    // Callbacks of the world tests

    void cCharacterBodyCollideGravity::OnCollision(iPhysicsBody* apBody,
                                                   cCollideData* apCollideData)
    {
        iCharacterBody* pChar = mpCharBody;
        // With several bodies underfoot, the one reported last sets the material.
        pChar->mpGroundMaterial = apBody->GetMaterial();

        const int lNum = apCollideData->mlNumOfPoints;
        // The body with the most contact points carries the character; on a tie the one reported
        // first stays. The first contact has to face upwards, so walls and ceilings are never
        // ridden.
        if (apBody->GetCanAttachCharacter() && apBody->IsCharacter() == false && lNum > 0 &&
            apCollideData->mvContactPoints[0].mvNormal.y > 0.001f &&
            lNum > pChar->mlBestAttachContacts)
        {
            pChar->mlBestAttachContacts = lNum;
            pChar->mpGravityAttachBody = apBody;
        }

        if (pChar->mpCallback != nullptr)
            pChar->mpCallback->OnGravityCollide(pChar, apBody, apCollideData);

        // A mass of 0 marks a body that forces should not move, so no weight is put on it.
        if (apBody->GetMass() != 0 && apBody->GetPushedByCharacterGravity())
        {
            cVector3f vSum(0, 0, 0);
            int lCount = 0;
            for (int i = 0; i < lNum; ++i)
            {
                const cCollidePoint& point = apCollideData->mvContactPoints[static_cast<size_t>(i)];
                // Just the contacts that face upwards bear weight; their mean is the point where
                // it acts.
                if (point.mvNormal.y > 0.001f)
                {
                    vSum += point.mvPoint;
                    ++lCount;
                }
            }
            if (lCount > 0)
            {
                // The weight is gravity times mass: -9.8 with a mass of 80 gives a force of -784.
                // Gravity that points up or sideways puts no load on the body.
                const float fGravityY = pChar->CurrentGravity().y;
                if (fGravityY < 0)
                    apBody->AddForceAtPosition(cVector3f(0, fGravityY * pChar->mfMass, 0),
                                               vSum / static_cast<float>(lCount));
            }
        }
    }

    void cCharacterBodyCollidePush::OnCollision(iPhysicsBody* apBody, cCollideData* apCollideData)
    {
        iCharacterBody* pChar = mpCharBody;
        // A character's body has mass 0 by design, so it is let through here and judged by the
        // mass of its character object below.
        if (apBody->GetMass() == 0 && apBody->IsCharacter() == false)
            return;
        if (apBody->GetMass() > pChar->mfMaxPushMass)
            return;

        if (apBody->IsCharacter())
        {
            iCharacterBody* pOther = apBody->GetCharacterBody();
            if (pOther == nullptr || pOther->GetMass() > pChar->mfCharacterMaxPushMass)
                return;
            // Standing on the other one: no push.
            if (pChar->mvPosition.y - 0.4f * pChar->mvSize.y >
                pOther->GetPosition().y + 0.5f * pOther->GetSize().y)
                return;
            // The push runs from centre to centre, not through the contact points, and goes to the
            // other character as a force that its own UpdateForces will use.
            cVector3f vDir = pOther->GetPosition() - pChar->mvPosition;
            if (pChar->mbCharacterPushIn2D)
                vDir.y = 0;
            vDir.Normalize();
            pOther->AddForce(vDir * pChar->mfCharacterPushForce);
            return;
        }

        const int lNum = apCollideData->mlNumOfPoints;
        if (lNum <= 0)
            return;
        cVector3f vCentre(0, 0, 0);
        for (int i = 0; i < lNum; ++i)
            vCentre += apCollideData->mvContactPoints[static_cast<size_t>(i)].mvPoint;
        // The push acts at the mean contact point, so a hit away from the body's centre also turns
        // it.
        vCentre = vCentre / static_cast<float>(lNum);
        // Underfoot: the gravity test weighs on it instead.
        if (vCentre.y < pChar->GetFeetPosition().y + 0.01f)
            return;
        cVector3f vDir = vCentre - pChar->mvPosition;
        if (pChar->mbPushIn2D)
            vDir.y = 0;
        vDir.Normalize();
        apBody->AddForceAtPosition(vDir * pChar->mfPushForce, vCentre);
    }

    //------------------------------------------------------------------
    // Spring pushing, for callers that want it

    void iCharacterBody::UpdateForcePushing(float afTimeStep)
    {
        (void)afTimeStep;
        // The box around the shape gives a rough list of candidates; the exact shape test further
        // down decides which of them are really touched.
        cBoundingVolume bv = mpCurrentShape->GetBoundingVolume();
        bv.SetPosition(mvPosition);
        mvTempBodies.clear();
        mpWorld->GetBodiesInBV(&bv, &mvTempBodies);

        const cMatrixf mtxChar = cMath::MatrixTranslate(mvPosition);
        cCollideData collideData;
        // The room for 32 contacts matches the limit passed to the shape test below.
        collideData.SetMaxSize(32);
        for (iPhysicsBody* pBody : mvTempBodies)
        {
            if (pBody->IsActive() == false || pBody->GetMass() == 0)
                continue;
            if (pBody->IsCharacter() && mbCollideCharacter == false)
                continue;
            if (pBody->GetCollideCharacter() == false)
                continue;
            if (cMath::CheckBVIntersection(*pBody->GetBoundingVolume(), bv) == false)
                continue;
            // The same object serves for each body, so the count of the one before must not carry
            // over.
            collideData.mlNumOfPoints = 0;
            if (mpWorld->CheckShapeCollision(mpCurrentShape, mtxChar, pBody->GetShape(),
                                             pBody->GetLocalMatrix(), collideData, 32,
                                             true) == false)
                continue;
            const int lNum = collideData.mlNumOfPoints;
            if (lNum <= 0)
                continue;
            const float fNum = static_cast<float>(lNum);
            // Dividing by the number of contacts keeps the total independent of how many there
            // are. With a limit of 10, a mass of 20 and 4 contacts, each may give 50 and all
            // together 200. Scaling by the body's mass makes the limit one of acceleration.
            const float fMaxForce = mfForcePushMaxForce * pBody->GetMass() / fNum;
            // Spring and damping grow with the character's mass, so a heavier character pushes
            // harder.
            const float fSpring = mfForcePushSpring / fNum * mfMass;
            const float fDamping = mfForcePushDamping / fNum * mfMass;
            for (int i = 0; i < lNum; ++i)
            {
                const cCollidePoint& point = collideData.mvContactPoints[static_cast<size_t>(i)];
                // Corrected normals face the character; the spring pushes the other way.
                const cVector3f vOut = point.mvNormal * -1.0f;
                const cVector3f vVel = pBody->GetVelocityAtPosition(point.mvPoint);
                // The spring grows with the depth of the overlap. The damping works against the
                // speed along the push, so a body already moving away gets less force and one
                // moving in gets more.
                cVector3f vForce = vOut * (point.mfDepth * fSpring) -
                                   vOut * (cMath::Vector3Dot(vVel, vOut) * fDamping);
                const float fForce = vForce.Length();
                // Shortens the force to the limit and keeps its direction, so a deep overlap does
                // not fling the body away.
                if (fForce > fMaxForce)
                    vForce = vForce / fForce * fMaxForce;
                pBody->AddForceAtPosition(vForce, point.mvPoint);
            }
        }
    }
} // namespace vyr
