/*
 * Carries out the motion, collision, mesh pose, bite and death that the critter types share. Setup
 * picks the body and turns its placed rotation into a ground normal and a first heading; until
 * then the updates do nothing. Each update lets the type steer first, then moves the body and
 * corrects the velocities at obstacles, and last poses the mesh from the corrected velocity. The
 * ray callback is shared by all casts of one critter, so a hit must be read before the next cast
 * overwrites it. The loader fills in the shared settings before it calls the type's own loader.
 */
#include "specialprops/Prop_CritterBase.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/KazBase.h"
#include "graphics/Mesh.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "map/MapHelper.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "math/MathConstants.h"
#include "physics/CharacterBody.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "resources/ResourceVarsObject.h"
#include "scene/AnimationState.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Lengths of the sliding averages that smooth the turning and tilting of the mesh. They count
    // updates, not seconds; a larger number makes the mesh follow more slowly.
    const size_t kMaxHeadings = 20;
    const size_t kMaxGroundNormals = 40;
    // Kept squared (225) so that the distance test needs no square root.
    const float kActiveDistSqr = 15.0f * 15.0f;

    iCharacterBody* PlayerBody()
    {
        return gpBase->mpPlayer->GetCharacterBody();
    }

    bool IsZero(const cVector3f& avVec)
    {
        return avVec.x == 0 && avVec.y == 0 && avVec.z == 0;
    }

    // The list must not be empty, as the sum is divided by its size. The mean of unit vectors is
    // usually shorter than 1: (1, 0, 0) and (0, 1, 0) give (0.5, 0.5, 0).
    cVector3f Mean(const std::list<cVector3f>& alstVecs)
    {
        cVector3f vSum(0, 0, 0);
        for (const cVector3f& v : alstVecs)
            vSum += v;
        return vSum / static_cast<float>(alstVecs.size());
    }

    // Exactly alCount finite numbers split at blanks and commas.
    bool ReadNumbers(const tString& asText, size_t alCount, float* apOut)
    {
        tStringVec vParts;
        cString::GetStringVec(asText, vParts);
        if (vParts.size() != alCount)
            return false;
        for (size_t i = 0; i < alCount; ++i)
        {
            const char* pStart = vParts[i].c_str();
            char* pEnd = nullptr;
            // strtod sets errno on a range error but does not clear it on success, so an old
            // ERANGE would reject a good number.
            errno = 0;
            const double fValue = std::strtod(pStart, &pEnd);
            // Refuses text without a number, trailing characters as in "1.5x", values out of
            // range, and "nan" or "inf", which strtod itself accepts. Earlier numbers may already
            // be in apOut by then, so the caller may use it only after true.
            if (pEnd == pStart || *pEnd != '\0' || errno == ERANGE || !std::isfinite(fValue))
                return false;
            apOut[i] = static_cast<float>(fValue);
        }
        return true;
    }
} // namespace

//------------------------------------------------------------------
// Ray callback

bool cKazCritterRayCallback::BeforeIntersect(iPhysicsBody* apBody)
{
    // The body is read through the critter at each cast, because the callback is created in the
    // constructor, before setup has found the body.
    return apBody->GetCollide() && apBody->GetCharacterBody() == nullptr &&
           apBody != mpCritter->mpBody;
}

bool cKazCritterRayCallback::OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams)
{
    // Compares by mfT, so the order in which bodies are reported does not matter; on a tie the
    // first one stays.
    if (apParams->mfT < mfMinDist)
    {
        mfMinDist = apParams->mfT;
        mvNormal = apParams->mvNormal;
        mvPos = apParams->mvPoint;
        mpIntersectedBody = apBody;
    }
    mbIntersected = true;
    return true;
}

void cKazCritterRayCallback::Reset()
{
    // Starts high so that the first hit replaces it. The normal and the position are not cleared,
    // so they mean something only while mbIntersected is set.
    mfMinDist = 99999;
    mbIntersected = false;
    mpIntersectedBody = nullptr;
}

//------------------------------------------------------------------
// Critter

iKazProp_CritterBase::iKazProp_CritterBase(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_Critter), mbUseRayCollision(true),
      mfAttackSizeRadius(0), mvAttackOffset(0, 0, 0), mvAttackDamageMinMax(0, 0),
      mvAttackForce(0, 0), mlAttackStrength(0), m_mtxMeshOffset(cMatrixf::Identity),
      mpAttackShape(nullptr), mbLowersSanityNearby(false), mlAnimState(0), mvVel(0, 0, 0),
      mvGravityVel(0, 0, 0), mvGroundNormal(0, 1, 0), mbColliding(false), mbUpdateAnimation(true),
      mvSwarmPoint(0, 0, 0), mpBody(nullptr), mpRayCallback(new cKazCritterRayCallback(this))
{
}

iKazProp_CritterBase::~iKazProp_CritterBase()
{
    delete mpRayCallback;
}

cVector3f iKazProp_CritterBase::SafeNormalize(const cVector3f& avVec)
{
    const float fLength = avVec.Length();
    // A zero vector stays zero, and a projection on it then takes nothing from a velocity. The
    // collision code relies on this.
    return fLength > 1e-8f ? avVec / fLength : avVec;
}

cVector3f iKazProp_CritterBase::GetBodyPosition()
{
    return mpBody ? mpBody->GetWorldPosition() : cVector3f(0, 0, 0);
}

bool iKazProp_CritterBase::CastRay(const cVector3f& avStart, const cVector3f& avEnd,
                                   bool abNormalAndPoint)
{
    // Reset comes before the check for a physics world, so a failed cast does not leave the hit of
    // an earlier one behind.
    mpRayCallback->Reset();
    iPhysicsWorld* pPhysics = mpWorld ? mpWorld->GetPhysicsWorld() : nullptr;
    if (pPhysics == nullptr)
        return false;
    pPhysics->CastRay(mpRayCallback, avStart, avEnd, false, abNormalAndPoint, abNormalAndPoint,
                      true);
    return mpRayCallback->mbIntersected;
}

bool iKazProp_CritterBase::CastAxisFeelers(const cVector3f& avPos, const cVector3f& avVelStep,
                                           float afHalfExt)
{
    // A ray along the step reaches towards a wall it runs along only by the step and the half
    // extent times the sine of the angle, so at a shallow angle it meets the wall only once the
    // centre is nearly on it. Straight along each horizontal part of the step the wall is met
    // head on, with the half extent kept off it.
    for (int i : {0, 2})
    {
        const float fStep = i == 0 ? avVelStep.x : avVelStep.z;
        // A zero part is skipped, as it has no direction; it would otherwise probe the negative
        // side by the half extent.
        if (fStep == 0)
            continue;
        // A step of 0.02 with a half extent of 0.1 looks 0.12 ahead, and a step of -0.02 looks
        // -0.12.
        const float fReach = fStep + (fStep > 0 ? afHalfExt : -afHalfExt);
        const cVector3f vEnd = avPos + (i == 0 ? cVector3f(fReach, 0, 0) : cVector3f(0, 0, fReach));
        // The first hit ends the search and stays in the callback. In a corner the x wall is
        // therefore reported, and the z wall only in a later call where the x ray is free.
        if (CastRay(avPos, vEnd, true))
            return true;
    }
    return false;
}

void iKazProp_CritterBase::OnSetupAfterLoad(cWorld* apWorld)
{
    // The critter borrows the prop's first body. Without one, mpBody stays null and
    // UpdatePropSpecific returns at once.
    mpBody = mvBodies.empty() ? nullptr : mvBodies[0];
    if (mpBody == nullptr)
    {
        Error("Critter '%s' has no physics body; it will not move\n", msName.c_str());
        return;
    }

    if (mpMeshEntity)
    {
        // The original sub-mesh poses are kept because UpdateMesh builds each new pose from them;
        // turning the current pose again would add up the rotation.
        mvSubMeshStartMatrices.resize(static_cast<size_t>(mpMeshEntity->GetSubMeshEntityNum()));
        for (size_t i = 0; i < mvSubMeshStartMatrices.size(); ++i)
            mvSubMeshStartMatrices[i] =
                mpMeshEntity->GetSubMeshEntity(static_cast<unsigned>(i))->GetLocalMatrix();
        if (mpMeshEntity->GetAnimationStateNum() > 0)
            mpMeshEntity->Play(0, true, true);
    }

    mvSwarmPoint = mpBody->GetWorldPosition();

    iPhysicsWorld* pPhysics = apWorld ? apWorld->GetPhysicsWorld() : nullptr;
    // Without a positive radius there is no shape, and Attack then answers false.
    if (mfAttackSizeRadius > 0 && pPhysics)
        mpAttackShape = pPhysics->CreateSphereShape(cVector3f(mfAttackSizeRadius), nullptr);

    // The placed rotation becomes the critter's own up and forward. A critter turned by 90 degrees
    // about the z axis in the editor, for example, starts with its ground normal along the x axis,
    // as if sitting on a wall.
    const cMatrixf mtxRot = mpBody->GetLocalMatrix().GetRotation();
    mvGroundNormal = cMath::MatrixMul(mtxRot, mvGroundNormal);
    cVector3f vForward = cMath::MatrixMul(mtxRot, cVector3f(0, 0, -1));
    cVector3f vRight;
    CreateOrthoVectors(vRight, mvGroundNormal, vForward);
    // Gives a critter that has not moved yet a direction to face.
    mlstHeadings.push_back(vForward);

    // Must come after the rotation was read above. From here on the body holds only a position,
    // and the orientation lives in the heading and the ground normal.
    mpBody->SetMatrix(cMath::MatrixTranslate(mpBody->GetWorldPosition()));
}

void iKazProp_CritterBase::UpdatePropSpecific(float afTimeStep)
{
    iCharacterBody* pPlayer = PlayerBody();
    if (mpBody == nullptr || pPlayer == nullptr)
        return;
    const cVector3f vDiff = pPlayer->GetFeetPosition() - mpBody->GetWorldPosition();
    // Beyond this distance steering, movement and mesh all stand still, and the velocities keep
    // their values until the player is back in range.
    if (vDiff.SqrLength() > kActiveDistSqr)
        return;
    // The order matters: steering sets the velocity, movement removes the part that runs into
    // obstacles, and the mesh then faces the way the critter can really go.
    UpdateCritterSpecific(afTimeStep);
    UpdateMovement(afTimeStep);
    UpdateMesh(afTimeStep);
}

//------------------------------------------------------------------
// Movement

void iKazProp_CritterBase::UpdateMovement(float afTimeStep)
{
    // The test is exact, so even a tiny steering velocity lets the fall step run.
    if (IsZero(mvVel) || mpBody == nullptr)
        return;
    const cVector3f vVelStep = mvVel * afTimeStep;
    const cVector3f vGravStep = mvGravityVel * afTimeStep;
    if (mbUseRayCollision)
        CheckRayCollision(vVelStep, vGravStep, afTimeStep);
    else
        CheckShapeCollision(vVelStep, vGravStep, afTimeStep);
}

void iKazProp_CritterBase::CheckRayCollision(const cVector3f& avVelStep,
                                             const cVector3f& avGravStep, float)
{
    cVector3f vPos = mpBody->GetWorldPosition();
    const cVector3f vSize = mpBody->GetBoundingVolume()->GetSize();
    if (!IsZero(avVelStep))
    {
        const cVector3f vDir = SafeNormalize(avVelStep);
        // Half the x size serves as the radius in every direction. The ray starts at the centre,
        // so without this addition the body would sink halfway into a wall before a hit.
        const cVector3f vHalfExt = vDir * vSize.x * 0.5f;
        // The feelers run only when the direct ray misses, so the callback holds the hit of
        // whichever cast succeeded last.
        if (CastRay(vPos, vPos + avVelStep + vHalfExt, true) ||
            CastAxisFeelers(vPos, avVelStep, vSize.x * 0.5f))
        {
            // Flattening the normal makes the critter slide sideways along the wall. A velocity of
            // (1, 0, 1) against the normal (-1, 0, 0) has a dot product of -1 and becomes (0, 0,
            // 1). A floor normal of (0, 1, 0) flattens to zero and takes nothing away. The body
            // does not advance in this step; the corrected velocity counts from the next one.
            cVector3f vNormal = mpRayCallback->mvNormal;
            vNormal.y = 0;
            vNormal = SafeNormalize(vNormal);
            mvVel -= vNormal * cMath::Vector3Dot(vNormal, mvVel);
            mvVel.y = 0;
        }
        else
            vPos += avVelStep;
    }
    if (!IsZero(avGravStep))
    {
        // Starts from the position after the horizontal step and reaches half the body height
        // below the fall step: a fall of 0.05 and a height of 0.2 give 0.15. On a hit the fall
        // speed is dropped and the height stays as it was.
        if (CastRay(vPos, vPos + avGravStep + cVector3f(0, -vSize.y * 0.5f, 0), true))
            mvGravityVel = cVector3f(0, 0, 0);
        else
            vPos += avGravStep;
    }
    mpBody->SetPosition(vPos);
}

void iKazProp_CritterBase::CheckShapeCollision(const cVector3f& avVelStep,
                                               const cVector3f& avGravStep, float afTimeStep)
{
    cVector3f vPos = mpBody->GetWorldPosition();
    // Cleared on each check and set by either of the two moves below. A critter without steering
    // velocity does not get here, so it keeps the flag from its last move.
    mbColliding = false;
    iPhysicsWorld* pPhysics = mpWorld ? mpWorld->GetPhysicsWorld() : nullptr;
    if (pPhysics == nullptr)
        return;
    // Pushes the body out of what it overlaps at vPos; the push, or zero without an overlap.
    auto Resolve = [&](cVector3f& avPush)
    {
        avPush = cVector3f(0, 0, 0);
        if (!pPhysics->CheckShapeWorldCollision(&avPush, mpBody->GetShape(),
                                                cMath::MatrixTranslate(vPos), mpBody, false, false,
                                                nullptr, true, 0, ~0u))
            return false;
        // Set for an overlap without a push as well, although such an overlap neither moves the
        // body nor reaches OnShapeCollision.
        mbColliding = true;
        if (IsZero(avPush))
            return false;
        vPos += avPush;
        // Runs before the caller corrects the velocity. What the type changes here in mvVel or
        // mvGroundNormal therefore already enters the projections that follow.
        OnShapeCollision(avPush, afTimeStep);
        return true;
    };

    cVector3f vPush;
    if (!IsZero(avVelStep))
    {
        vPos += avVelStep;
        if (Resolve(vPush))
        {
            // The push direction stands in for the surface normal. A velocity of (1, -1, 0) with
            // an upward push becomes (1, 0, 0), so the critter goes on along the surface.
            const cVector3f vN = SafeNormalize(vPush);
            mvVel -= vN * cMath::Vector3Dot(vN, mvVel);
        }
    }
    if (!IsZero(avGravStep))
    {
        // The fall is tested apart from the steering step, so a push from the floor changes only
        // the fall velocity.
        vPos += avGravStep;
        if (Resolve(vPush))
        {
            const cVector3f vN = SafeNormalize(vPush);
            mvGravityVel -= vN * cMath::Vector3Dot(vN, mvGravityVel);
            // Keeps only the part along the ground normal, or a slope would turn the fall into a
            // sideways slide. With ground normal (0, 1, 0), a fall of (0, -2, 0) onto a 45 degree
            // slope is first bent to (1, -1, 0) and then cut to (0, -1, 0).
            mvGravityVel = mvGroundNormal * cMath::Vector3Dot(mvGravityVel, mvGroundNormal);
        }
    }
    mpBody->SetPosition(vPos);
}

//------------------------------------------------------------------
// Mesh

void iKazProp_CritterBase::CreateOrthoVectors(cVector3f& avRight, const cVector3f& avUp,
                                              cVector3f& avForward)
{
    if (avForward == avUp || avForward == avUp * -1.0f)
    {
        // Any axis that is not along up will do; take the one least along it.
        const cVector3f vAbs(std::fabs(avUp.x), std::fabs(avUp.y), std::fabs(avUp.z));
        // For up (0, 1, 0) the x part is 0 and wins the tie with z, so forward becomes (1, 0, 0).
        if (vAbs.x <= vAbs.y && vAbs.x <= vAbs.z)
            avForward = cVector3f(1, 0, 0);
        else if (vAbs.y <= vAbs.z)
            avForward = cVector3f(0, 1, 0);
        else
            avForward = cVector3f(0, 0, 1);
    }
    // Right has to come first, since forward is rebuilt from it. Up (0, 1, 0) and forward (0, 1,
    // 1) give right (1, 0, 0) and then forward (0, 0, 1): the tilt is gone and the direction along
    // the ground remains.
    avRight = SafeNormalize(cMath::Vector3Cross(avUp, avForward));
    avForward = SafeNormalize(cMath::Vector3Cross(avRight, avUp));
}

void iKazProp_CritterBase::UpdateMesh(float)
{
    if (!IsZero(mvVel))
    {
        // Normalised so that fast moments do not outweigh slow ones. A standing critter adds
        // nothing and so keeps its facing.
        mlstHeadings.push_back(SafeNormalize(mvVel));
        if (mlstHeadings.size() > kMaxHeadings)
            mlstHeadings.pop_front();
    }
    cVector3f vForward = mlstHeadings.empty() ? cVector3f(0, 0, 1) : Mean(mlstHeadings);

    // Added on every update, even when standing, so the tilt goes on settling after a change of
    // surface. With a full list, 20 updates after going from floor to wall the mean lies halfway
    // between the two normals.
    mlstGroundNormals.push_back(mvGroundNormal);
    if (mlstGroundNormals.size() > kMaxGroundNormals)
        mlstGroundNormals.pop_front();
    const cVector3f vUp = Mean(mlstGroundNormals);

    cVector3f vRight;
    CreateOrthoVectors(vRight, vUp, vForward);
    const cMatrixf mtxRot = cMath::MatrixUnitVectors(vRight, vUp, vForward, cVector3f(0, 0, 0));

    if (mpMeshEntity == nullptr)
        return;
    // A mesh with a skeleton is turned as a whole, with an additional half turn about y. Without a
    // skeleton each sub-mesh is posed on its own from its start matrix.
    if (mpMeshEntity->GetMesh() && mpMeshEntity->GetMesh()->GetSkeleton())
    {
        mpMeshEntity->SetMatrix(cMath::MatrixMul(
            cMath::MatrixMul(mtxRot, cMath::MatrixRotateY(kfPi)), m_mtxMeshOffset));
    }
    else
    {
        const int lNum = mpMeshEntity->GetSubMeshEntityNum();
        for (int i = 0; i < lNum && static_cast<size_t>(i) < mvSubMeshStartMatrices.size(); ++i)
            mpMeshEntity->GetSubMeshEntity(static_cast<unsigned>(i))
                ->SetMatrix(cMath::MatrixMul(cMath::MatrixMul(mtxRot, m_mtxMeshOffset),
                                             mvSubMeshStartMatrices[static_cast<size_t>(i)]));
    }

    if (mpMeshEntity->GetAnimationStateNum() <= 0 || !mbUpdateAnimation)
        return;
    const float fSpeed = mvVel.Length();
    // The two thresholds lie apart so that the animation does not flicker: walking starts above
    // 0.1 and ends below 0.05, and a speed of 0.07 keeps whichever state is running.
    if (mlAnimState == 0)
    {
        if (fSpeed > 0.1f)
        {
            mpMeshEntity->PlayFadeToName("Walk", true, 0.3f);
            mlAnimState = 1;
        }
    }
    else if (mlAnimState == 1)
    {
        // The playing speed follows the movement, so the legs slow down along with the critter.
        if (cAnimationState* pWalk = mpMeshEntity->GetAnimationStateFromName("Walk"))
            pWalk->SetSpeed(fSpeed);
        if (fSpeed < 0.05f)
        {
            mpMeshEntity->PlayFadeToName("Idle", true, 0.3f);
            mlAnimState = 0;
        }
    }
}

//------------------------------------------------------------------
// Attack and steering

cMatrixf iKazProp_CritterBase::GetAttackMatrix(const cVector3f& avDir)
{
    // Only the z part of the offset is used, as a distance along avDir. A body at (2, 0, 0) with
    // direction (0, 0, 1) and an offset of 0.5 bites around (2, 0, 0.5).
    return cMath::MatrixTranslate(GetBodyPosition() + avDir * mvAttackOffset.z);
}

bool iKazProp_CritterBase::Attack(const cVector3f& avDir)
{
    if (mpAttackShape == nullptr)
        return false;
    // The x and y of the two vectors are passed on as separate numbers; for the damage they are
    // the minimum and the maximum.
    const bool bHit = gpBase->mpMapHelper->ShapeDamage(
        mpAttackShape, GetAttackMatrix(avDir), GetBodyPosition(), mvAttackDamageMinMax.x,
        mvAttackDamageMinMax.y, mvAttackForce.x, mvAttackForce.y, mlAttackStrength, 3, 0, 0, false,
        true, false, false);
    if (bHit)
        PlaySound("CritterAttack", msAttackHitSound, true, true);
    return bHit;
}

// Aims at a random point on a circle ahead of the critter, which gives a wavering path instead of
// sharp turns. On a level floor with distance 2, radius 1 and factor 0.5, the result is between
// 0.5 and 1.5 long.
cVector3f iKazProp_CritterBase::GetWanderAdd(float afCircleDist, float afCircleRadius, float afMul)
{
    cVector3f vHeading;
    // The current direction comes first, then the last one recorded, and a random one only when
    // there is neither.
    if (!IsZero(mvVel))
        vHeading = SafeNormalize(mvVel);
    else if (!mlstHeadings.empty())
        vHeading = mlstHeadings.back();
    else
        vHeading = cMath::MatrixMul(cMath::MatrixRotateY(cMath::RandRectf(0, kfTwoPi)),
                                    cVector3f(1, 0, 0));
    // Takes out the part along the ground normal, so wandering does not steer the critter off its
    // surface.
    vHeading -= mvGroundNormal * cMath::Vector3Dot(vHeading, mvGroundNormal);
    const cQuaternion qTurn(cMath::RandRectf(0, kfTwoPi), SafeNormalize(mvGroundNormal));
    const cVector3f vOffset =
        cMath::MatrixMul(cMath::MatrixQuaternion(qTurn), cVector3f(afCircleRadius, 0, 0));
    return (vHeading * afCircleDist + vOffset) * afMul;
}

cVector3f iKazProp_CritterBase::GetTowardPlayerAdd(bool abDivideByDistance, float afMul)
{
    iCharacterBody* pPlayer = PlayerBody();
    if (pPlayer == nullptr)
        return cVector3f(0, 0, 0);
    const cVector3f vToPlayer = pPlayer->GetFeetPosition() - GetBodyPosition();
    const float fDist = vToPlayer.Length();
    cVector3f vDir = SafeNormalize(vToPlayer);
    // Done after normalising, and the length is not restored: the more the player is above or
    // below the surface, the weaker the pull.
    vDir -= mvGroundNormal * cMath::Vector3Dot(vDir, mvGroundNormal);
    // With a factor of 2 and a player 4 m away on level ground, the pull is 2, or 0.5 when divided
    // by the distance.
    cVector3f vAdd = vDir * afMul;
    // On the player's feet there is no way toward them.
    if (abDivideByDistance)
        vAdd = fDist > 1e-8f ? vAdd / fDist : cVector3f(0, 0, 0);
    return vAdd;
}

float iKazProp_CritterBase::GetDistanceToPlayer()
{
    iCharacterBody* pPlayer = PlayerBody();
    // Without a player body the answer is a large distance, so a check for closeness fails.
    return pPlayer ? (GetBodyPosition() - pPlayer->GetPosition()).Length() : 99999.0f;
}

float iKazProp_CritterBase::GetDistanceToPlayer2D()
{
    iCharacterBody* pPlayer = PlayerBody();
    return pPlayer ? cMath::Vector2DistXZ(GetBodyPosition(), pPlayer->GetFeetPosition()) : 99999.0f;
}

//------------------------------------------------------------------
// Death

void iKazProp_CritterBase::OnHealthChange()
{
    // The queued check keeps further damage to a dying critter from playing the sound and creating
    // the corpse again.
    if (mfHealth > 0 || GetDestroyQueued())
        return;
    PlaySound("CritterDeath", msDeathSound, true, true);
    if (mpWorld && !msDeathPS.empty())
    {
        cParticleSystem* pPS =
            mpWorld->CreateParticleSystem("CritterDeath", msDeathPS, cVector3f(1, 1, 1), true);
        if (pPS)
            pPS->SetPosition(GetBodyPosition());
    }
    // The corpse takes over the mesh's world matrix, so it appears in the pose the critter had, on
    // a wall too. It needs a mesh for that; the particles need only the position.
    if (mpWorld && !msDeathEntity.empty() && mpMeshEntity)
        mpWorld->CreateEntity(msName + "_Dead", mpMeshEntity->GetWorldMatrix(), msDeathEntity, -1,
                              true, cVector3f(1, 1, 1), nullptr, false);
    OnKillCritter();
    if (mpMap)
        mpMap->DestroyEntity(this);
}

//------------------------------------------------------------------
// Save data

void iKazProp_CritterBase::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    // The cast is valid only when the save data was created as a critter type. The lists of
    // headings and normals are not stored; they fill again during the updates.
    iKazProp_CritterBase_SaveData* pData = static_cast<iKazProp_CritterBase_SaveData*>(apSaveData);
    pData->mvVel = mvVel;
    pData->mvGravityVel = mvGravityVel;
    pData->mvSwarmPoint = mvSwarmPoint;
    pData->mlAnimState = mlAnimState;
    pData->mvGroundNormal = mvGroundNormal;
    pData->mbColliding = mbColliding;
    pData->mbUpdateAnimation = mbUpdateAnimation;
}

void iKazProp_CritterBase::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    // The base class restores its part first, in the same order as when saving.
    iKazProp::LoadFromSaveData(apSaveData);
    iKazProp_CritterBase_SaveData* pData = static_cast<iKazProp_CritterBase_SaveData*>(apSaveData);
    mvVel = pData->mvVel;
    mvGravityVel = pData->mvGravityVel;
    mvSwarmPoint = pData->mvSwarmPoint;
    mlAnimState = pData->mlAnimState;
    mvGroundNormal = pData->mvGroundNormal;
    mbColliding = pData->mbColliding;
    mbUpdateAnimation = pData->mbUpdateAnimation;
}

void iKazProp_CritterBase::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

// A new saved field needs an entry here as well as a line in both SaveToSaveData and
// LoadFromSaveData.
VYR_SERIALIZE_BEGIN(iKazProp_CritterBase_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mvVel, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvGravityVel, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvSwarmPoint, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mlAnimState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mvGroundNormal, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mbColliding, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbUpdateAnimation, eSerializeType_Bool)
VYR_SERIALIZE_END(iKazProp_CritterBase_SaveData)

//------------------------------------------------------------------
// Loader

iKazPropLoader_Critter::iKazPropLoader_Critter(const tString& asName) : iKazPropLoader(asName) {}

cVector2f iKazPropLoader_Critter::ReadVector2(const cResourceVarsObject* apVars,
                                              const tString& asEntity, const tString& asName,
                                              const cVector2f& avDefault)
{
    // A missing variable gives the default silently; only text that is present but unreadable is
    // reported.
    const tString* pText = apVars->GetUserVariable(asName);
    float vValues[2];
    if (pText == nullptr)
        return avDefault;
    if (ReadNumbers(*pText, 2, vValues))
        return cVector2f(vValues[0], vValues[1]);
    Warning("Entity '%s': variable '%s' has the unreadable value '%s'; using %g %g\n",
            asEntity.c_str(), asName.c_str(), pText->c_str(), static_cast<double>(avDefault.x),
            static_cast<double>(avDefault.y));
    return avDefault;
}

cVector3f iKazPropLoader_Critter::ReadVector3(const cResourceVarsObject* apVars,
                                              const tString& asEntity, const tString& asName,
                                              const cVector3f& avDefault)
{
    const tString* pText = apVars->GetUserVariable(asName);
    float vValues[3];
    if (pText == nullptr)
        return avDefault;
    // "1 2 3" is accepted, while "1 2" has too few numbers and leads to the warning.
    if (ReadNumbers(*pText, 3, vValues))
        return cVector3f(vValues[0], vValues[1], vValues[2]);
    Warning("Entity '%s': variable '%s' has the unreadable value '%s'; using %g %g %g\n",
            asEntity.c_str(), asName.c_str(), pText->c_str(), static_cast<double>(avDefault.x),
            static_cast<double>(avDefault.y), static_cast<double>(avDefault.z));
    return avDefault;
}

void iKazPropLoader_Critter::LoadVariables(iKazProp* apProp, cXmlElement* apRootElem)
{
    iKazProp_CritterBase* pCritter = static_cast<iKazProp_CritterBase*>(apProp);
    const tString& sName = pCritter->GetName();
    pCritter->msDeathEntity = GetVarString("DeathEntity", "");
    pCritter->msDeathPS = GetVarString("DeathPS", "");
    pCritter->msDeathSound = GetVarString("DeathSound", "");
    pCritter->mfAttackSizeRadius = ReadFloat(this, sName, "AttackSizeRadius", 0);
    // A radius of infinity or NaN is turned into 0, which means no bite.
    if (!std::isfinite(pCritter->mfAttackSizeRadius))
        pCritter->mfAttackSizeRadius = 0;
    pCritter->mvAttackOffset = ReadVector3(this, sName, "AttackOffset", cVector3f(0, 0, 0));
    pCritter->mvAttackDamageMinMax =
        ReadVector2(this, sName, "AttackDamageMinMax", cVector2f(0, 0));
    pCritter->mvAttackForce = ReadVector2(this, sName, "AttackForce", cVector2f(0, 0));
    pCritter->mlAttackStrength = ReadInt(this, sName, "AttackStrength", 0);
    pCritter->msAttackHitSound = GetVarString("AttackHitSound", "");
    const cVector3f vPos = ReadVector3(this, sName, "MeshOffsetPos", cVector3f(0, 0, 0));
    const cVector3f vRot = ReadVector3(this, sName, "MeshOffsetRot", cVector3f(0, 0, 0));
    const cVector3f vScale = ReadVector3(this, sName, "MeshOffsetScale", cVector3f(1, 1, 1));
    // The angles are given in degrees. Scale and rotation are combined first and the translation
    // is set afterwards, so the offset position is neither scaled nor rotated.
    cMatrixf mtxOffset =
        cMath::MatrixMul(cMath::MatrixRotate(cVector3f(cMath::ToRad(vRot.x), cMath::ToRad(vRot.y),
                                                       cMath::ToRad(vRot.z)),
                                             eEulerRotationOrder_XYZ),
                         cMath::MatrixScale(vScale));
    mtxOffset.SetTranslation(vPos);
    pCritter->m_mtxMeshOffset = mtxOffset;

    // Loaded ahead of time so that the first bite or death need not wait for its files.
    gpBase->PreloadSound(pCritter->msDeathSound);
    gpBase->PreloadSound(pCritter->msAttackHitSound);
    gpBase->PreloadParticleSystem(pCritter->msDeathPS);
    // Comes last, so a type finds the shared values filled in and can replace them.
    LoadCritterVariables(apProp, apRootElem);
}

void iKazPropLoader_Critter::LoadInstanceVariables(iKazProp* apProp,
                                                   cResourceVarsObject* apInstanceVars)
{
    LoadCritterInstanceVariables(apProp, apInstanceVars);
}

//------------------------------------------------------------------

iKazProp_CritterBase* KazSanityDrainingCritterNear(cKazMap* apMap, const cVector3f& avPos)
{
    if (apMap == nullptr)
        return nullptr;
    for (iKazEntity* pEntity : apMap->GetEntityList())
    {
        // The type checks must stay ahead of the cast below, which does not check anything itself.
        if (!pEntity->IsActive() || pEntity->GetEntityType() != eKazEntityType_Prop ||
            pEntity->GetEntitySubType() != eKazPropType_Critter)
            continue;
        iKazProp_CritterBase* pCritter = static_cast<iKazProp_CritterBase*>(pEntity);
        if (!pCritter->mbLowersSanityNearby || pCritter->mvBodies.empty())
            continue;
        // Compares squared lengths, so 9 stands for 3 m, and a critter at exactly 3 m counts.
        if ((pCritter->mvBodies[0]->GetWorldPosition() - avPos).SqrLength() <= 9)
            return pCritter;
    }
    return nullptr;
}

void KazSanityCheckNearCritter(cKazPlayer* apPlayer, float afDecrease)
{
    if (apPlayer == nullptr || apPlayer->GetCamera() == nullptr)
        return;
    // One critter is enough; several nearby do not lower the sanity more than once per call.
    if (KazSanityDrainingCritterNear(gpBase->mpMapHandler->GetCurrentMap(),
                                     apPlayer->GetCamera()->GetPosition()))
        apPlayer->LowerSanity(afDecrease, true);
}
