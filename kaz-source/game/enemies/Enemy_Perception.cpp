// iKazEnemy: the enemy's look at the player: sight by range, darkness, crouching, field of view and
// line of sight; detection and range; the last known position; nodes to search and patrol around
// the player; food.
#include "enemies/Enemy.h"

#include <cmath>

#include "enemies/EnemyPathfinder.h"
#include "enemies/EnemyQueries.h"
#include "map/Map.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "math/MathConstants.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "props/Prop.h"
#include "props/Prop_Object.h"

using namespace vyr;

namespace
{
    // Stands in for a distance when the player is dead or a body is missing. It is large instead
    // of negative so that a test like DistToPlayer() < fRange fails for any range below 100000,
    // with no extra check by the caller.
    const float kPlayerDeadDistance = 100000;

    // Line-of-sight ray offsets across the target: horizontal and vertical factors.
    const float kSightRays[9][2] = {{0, 0},       {0.75f, 0},    {-0.75f, 0}, {0, 1},     {0, -1},
                                    {0.5f, 0.5f}, {-0.5f, 0.5f}, {0.25f, 0},  {-0.25f, 0}};

    // Gives 0 when there is no body, so sums of radii still work without one.
    float BodyRadius(iCharacterBody* apBody)
    {
        iPhysicsBody* pBody = apBody ? apBody->GetCurrentBody() : nullptr;
        return pBody ? pBody->GetBoundingVolume()->GetRadius() : 0;
    }
} // namespace

// The cases are tried in order. A lit lantern, if counted, gives 1.5 times the normal range (20
// becomes 30) and cancels the crouch reduction. Otherwise the player must be both in the dark and
// almost still to get the darkness range; moving in the dark gives the full range. Without the
// lantern, crouching then scales whichever range was chosen.
float iKazEnemy::GetCurrentSightRange(bool abWithLantern)
{
    const bool bLantern = abWithLantern && KazEnemyPlayerLanternLit();
    float fRange;
    if (bLantern)
        fRange = mfSightRange * 1.5f;
    else if (KazEnemyLightLevelAtPos(mpWorld, KazEnemyPlayerBody()->GetPosition()) <
                 mfDarknessLightLevel &&
             KazEnemyPlayerSpeed() < 0.05f)
        fRange = mfDarknessSightRange;
    else
        fRange = mfSightRange;
    if (!bLantern && KazEnemyPlayerCrouching())
        fRange *= mfCrouchSightRangeMul;
    return fRange;
}

void iKazEnemy::UpdateCanSeePlayer(float afTimeStep)
{
    if (KazEnemyPlayerIsDead() || mpCharBody == nullptr)
        return;
    if (TriggersDisabled())
        mbCanSeePlayer = false;

    // The count falls on every call, but the costly tests below run only when it has run out.
    mfLookForPlayerCount -= afTimeStep;
    if (mfLookForPlayerCount > 0)
        return;
    mfLookForPlayerCount = 0.3f;

    iCharacterBody* pPlayer = KazEnemyPlayerBody();
    const float fDist = (mpCharBody->GetPosition() - pPlayer->GetPosition()).Length();
    if (fDist > GetCurrentSightRange(true))
    {
        // LostPlayer is sent only if the player had been seen, so a sighting still being counted
        // ends silently.
        if (mbCanSeePlayer)
            SendMessage(eKazEnemyMessage_LostPlayer, 0, false);
        mbCanSeePlayer = false;
        mlPlayerInLOSCount = 0;
        return;
    }

    // Bodies that almost touch skip the field of view, so a player right behind the enemy can be
    // noticed. With radii of 0.5 and 0.3 the view angle matters only from 0.85 upwards. The rays
    // must still be clear.
    const bool bCheckFOV = fDist >= BodyRadius(mpCharBody) + BodyRadius(pPlayer) + 0.05f;
    if (LineOfSight(pPlayer->GetPosition(), pPlayer->GetSize(), bCheckFOV))
    {
        if (mlPlayerInLOSCount < 2)
        {
            ++mlPlayerInLOSCount;
            return;
        }
        if (!mbCanSeePlayer)
            SendMessage(eKazEnemyMessage_SeePlayer, 0, false);
        mbCanSeePlayer = true;
    }
    else if (mlPlayerInLOSCount > 0)
    {
        mlPlayerInLOSCount = 0;
        if (mbCanSeePlayer)
            SendMessage(eKazEnemyMessage_LostPlayer, 0, false);
        mbCanSeePlayer = false;
    }
}

// Compares yaw and pitch separately with half the view angle on either side, so the field is a box
// of angles and not a cone. Distance and obstacles are left to the callers.
bool iKazEnemy::InFOV(const cVector3f& avPoint)
{
    // A widened angle of a full turn or more accepts every point, above and below too. With mfFOV
    // at 120 degrees and mfFOVMul at 4, the result is 480 degrees and the test ends here.
    const float fAngle = mfFOV * mfFOVMul;
    if (fAngle >= kfTwoPi)
        return true;
    if (mpCharBody == nullptr)
        return false;
    // The eye sits 0.2 below the top of the body, counting half its height up from GetPosition().
    const cVector3f vEye =
        mpCharBody->GetPosition() + cVector3f(0, 0.5f * mpCharBody->GetSize().y - 0.2f, 0);
    cVector3f vDir = avPoint - vEye;
    vDir.Normalize();
    const cVector3f vToPoint = cMath::GetAngleFromPoints3D(cVector3f(0, 0, 0), vDir);
    const cVector3f vForward =
        cMath::GetAngleFromPoints3D(cVector3f(0, 0, 0), mpCharBody->GetForward());
    // With fAngle at 2 radians and mfFOVXMul at 0.5, the point may lie up to 1 radian to either
    // side but only 0.5 radians up or down.
    const float fYaw = std::fabs(cMath::GetAngleDistanceRad(vToPoint.y, vForward.y));
    const float fPitch = std::fabs(cMath::GetAngleDistanceRad(vToPoint.x, vForward.x));
    return fYaw <= fAngle / 2 && fPitch <= fAngle * mfFOVXMul / 2;
}

bool iKazEnemy::PlayerInFOV()
{
    iCharacterBody* pPlayer = KazEnemyPlayerBody();
    return pPlayer && InFOV(pPlayer->GetPosition());
}

// Casts up to nine rays and needs two clear ones, so a single gap that lets one ray through does
// not count as sight.
bool iKazEnemy::LineOfSight(const cVector3f& avTarget, const cVector3f& avTargetSize,
                            bool abCheckFOV)
{
    if (mpCharBody == nullptr)
        return false;
    const cVector3f vEye =
        mpCharBody->GetPosition() + cVector3f(0, 0.5f * mpCharBody->GetSize().y - 0.1f, 0);
    cVector3f vDir = avTarget - vEye;
    vDir.Normalize();
    // The cross product is not normalized: it shortens as the target gets more directly above or
    // below, and the sideways spread of the rays shrinks with it.
    const cVector3f vSide = cMath::Vector3Cross(vDir, cVector3f(0, 1, 0));
    const cVector3f vUp(0, 1, 0);
    // Only the target's centre is tested against the field of view, and before any ray is cast,
    // which saves the ray work for targets outside it.
    if (abCheckFOV && !InFOV(avTarget))
        return false;

    int lClear = 0;
    for (const float* pRay : kSightRays)
    {
        // The same offset moves both ends, so the rays run parallel. For a target 1 wide and 1.8
        // high, the factor 0.75 shifts a ray 0.3 sideways and the factor 1 shifts it 0.72 up.
        const cVector3f vOffset =
            vSide * (0.4f * avTargetSize.x * pRay[0]) + vUp * (0.4f * avTargetSize.y * pRay[1]);
        if (KazEnemyLineOfSight(mpWorld, vEye + vOffset, avTarget + vOffset) && ++lClear >= 2)
            return true;
    }
    return false;
}

// Entering and leaving use different limits, so a player hovering at the border does not cause a
// stream of messages. With an activation distance of 20, the player comes into range at 20 and
// leaves it only beyond 27.
void iKazEnemy::UpdatePlayerInRange(float)
{
    if (KazEnemyPlayerIsDead())
        return;
    const float fDist = DistToPlayer();
    if (fDist <= mfActivationDistance && !mbPlayerInRange)
    {
        mbPlayerInRange = true;
        SendMessage(eKazEnemyMessage_PlayerInRange, 0, false);
    }
    else if (fDist > 1.25f * mfActivationDistance + 2 && mbPlayerInRange)
    {
        mbPlayerInRange = false;
        SendMessage(eKazEnemyMessage_PlayerOutOfRange, 0, false);
    }
}

// Sends a message only when the answer of PlayerIsDetected() differs from the stored flag. A state
// that clears mbPlayerDetected itself makes a player who is still detected count as new here.
void iKazEnemy::UpdatePlayerDetected(float)
{
    if (KazEnemyPlayerIsDead())
        return;
    const bool bDetected = PlayerIsDetected();
    if (bDetected && !mbPlayerDetected)
        SendMessage(eKazEnemyMessage_PlayerDetected, 0, false);
    else if (!bDetected && mbPlayerDetected)
        SendMessage(eKazEnemyMessage_PlayerUndetected, 0, false);
    mbPlayerDetected = bDetected;
}

// The count is a short memory of sight: it fills while the player is seen, up to 1 second, and
// drains afterwards. Until it is empty the position keeps following the player, so after a
// sighting of 0.4 seconds the enemy tracks for about 0.4 seconds more, and after a long one for
// about 1.
void iKazEnemy::UpdateCheckLastPlayerPos(float afTimeStep)
{
    if (mbCanSeePlayer)
    {
        mfLastPlayerPosCount = std::min(1.0f, mfLastPlayerPosCount + afTimeStep);
    }
    else
    {
        mfLastPlayerPosCount -= afTimeStep;
        if (mfLastPlayerPosCount < 0)
            mfLastPlayerPosCount = 0;
    }
    if (mfLastPlayerPosCount > 0)
        mvLastKnownPlayerPos = GetPlayerFeetPos();
}

// Gives the cosine between the player's horizontal movement and the direction to the enemy: 1 is
// straight at it, 0 is sideways, -1 is straight away. A player standing still, or a missing body,
// also gives -1.
float iKazEnemy::GetPlayerMovementTowardEnemyAmount()
{
    iCharacterBody* pPlayer = KazEnemyPlayerBody();
    if (pPlayer == nullptr || mpCharBody == nullptr)
        return -1;
    cVector3f vVel = pPlayer->GetVelocity(1.0f / 60.0f);
    vVel.y = 0;
    // The length is squared, so this is a speed of 0.1. It also keeps a near-zero vector from
    // being normalized.
    if (vVel.SqrLength() < 0.01f)
        return -1;
    vVel.Normalize();
    cVector3f vToEnemy = mpCharBody->GetPosition() - pPlayer->GetPosition();
    vToEnemy.y = 0;
    vToEnemy.Normalize();
    return cMath::Vector3Dot(vVel, vToEnemy);
}

// Tries points seen from the enemy in the player's direction, turned by a random angle and set at
// a random share of the distance between them. If every try fails, it takes a node around its own
// feet.
cAINode* iKazEnemy::GetSearchForPlayerNode(int alTries, float afAngleMul, float afMinDistMul,
                                           float afMaxDistMul)
{
    if (mpPathfinder == nullptr || mpCharBody == nullptr)
        return nullptr;
    const cVector3f vFeet = mpCharBody->GetFeetPosition();
    for (int i = 0; i < alTries; ++i)
    {
        const float fMax = mfPlayerSearchMaxAngle * afAngleMul;
        const float fAngle = cMath::RandRectf(-fMax, fMax);
        cVector3f vDir = GetPlayerFeetPos() - vFeet;
        const float fDist = vDir.Length();
        vDir.Normalize();
        // With the player 10 away, the afMinDistMul and afMaxDistMul arguments at 1 and the
        // enemy's own multipliers at 0.5 and 1.5, the point lies between 5 and 15 away, so it can
        // be past the player.
        const float fD = fDist * cMath::RandRectf(afMinDistMul * mfPlayerSearchMinDistMul,
                                                  afMaxDistMul * mfPlayerSearchMaxDistMul);
        const cVector3f vPos = vFeet + cMath::MatrixMul(cMath::MatrixRotateY(fAngle), vDir) * fD;
        cAINode* pNode = mpPathfinder->GetNodeAtPos(vPos, 0, fD, true, false, true,
                                                    mpLastPickedNode, -1, 2, true);
        if (pNode)
        {
            mpLastPickedNode = pNode;
            return pNode;
        }
    }
    // Reached at once when alTries is 0. This pick is not stored in mpLastPickedNode.
    return mpPathfinder->GetNodeAtPos(vFeet, 0, 13, false, false, true, mpLastPickedNode, -1, 2,
                                      true);
}

// Differs from the search in its centre: points are laid out from the player towards the enemy's
// start position, and the distances are absolute instead of shares of the gap.
cAINode* iKazEnemy::GetPatrolAroundPlayerNode(int alTries, float afAngleMul, float afMinDistMul,
                                              float afMaxDistMul)
{
    if (mpPathfinder == nullptr || mpCharBody == nullptr)
        return nullptr;
    const cVector3f vPlayer = GetPlayerFeetPos();
    for (int i = 0; i < alTries; ++i)
    {
        const float fMax = mfPlayerPatrolMaxAngle * afAngleMul;
        const float fAngle = cMath::RandRectf(-fMax, fMax);
        cVector3f vDir = mvStartPosition - vPlayer;
        vDir.Normalize();
        const float fR = cMath::RandRectf(afMinDistMul * mfPlayerPatrolMinDist,
                                          afMaxDistMul * mfPlayerPatrolMaxDist);
        const cVector3f vPos = vPlayer + cMath::MatrixMul(cMath::MatrixRotateY(fAngle), vDir) * fR;
        cAINode* pNode = mpPathfinder->GetNodeAtPos(vPos, 0, fR, true, false, true,
                                                    mpLastPickedNode, -1, 2, true);
        if (pNode)
        {
            mpLastPickedNode = pNode;
            return pNode;
        }
    }
    return mpPathfinder->GetNodeAtPos(mpCharBody->GetFeetPosition(), 0, 13, false, false, true,
                                      mpLastPickedNode, -1, 2, true);
}

// Walks through all the map's entities and keeps the nearest active food object. Height is
// measured from the enemy's feet to the bottom of the food, distance from body to body. At equal
// distances the first one found stays.
iKazProp* iKazEnemy::GetClosestFood(float afMaxDist, float afMaxHeight)
{
    if (mpMap == nullptr || mpCharBody == nullptr)
        return nullptr;
    const cVector3f vFeet = mpCharBody->GetFeetPosition();
    const cVector3f vPos = mpCharBody->GetPosition();
    iKazProp* pClosest = nullptr;
    float fClosest = 0;
    cKazEntityIterator it = mpMap->GetEntityIterator();
    while (it.HasNext())
    {
        iKazEntity* pEntity = it.Next();
        // One eaten up this step is gone already, though it waits in the map's list.
        if (pEntity->GetEntityType() != eKazEntityType_Prop || pEntity->GetDestroyQueued() ||
            !pEntity->IsActive())
            continue;
        iKazProp* pProp = static_cast<iKazProp*>(pEntity);
        // The body count is tested here because GetBody(0) is used below.
        if (pProp->GetPropType() != eKazPropType_Object || pProp->GetBodyNum() <= 0)
            continue;
        cKazProp_Object* pObject = dynamic_cast<cKazProp_Object*>(pProp);
        if (pObject == nullptr || !pObject->mbIsFood)
            continue;
        iPhysicsBody* pBody = pProp->GetBody(0);
        if (std::fabs(pBody->GetBoundingVolume()->GetMin().y - vFeet.y) > afMaxHeight)
            continue;
        const float fDist = (pBody->GetLocalPosition() - vPos).Length();
        if (fDist > afMaxDist)
            continue;
        if (pClosest == nullptr || fDist < fClosest)
        {
            pClosest = pProp;
            fClosest = fDist;
        }
    }
    return pClosest;
}

//------------------------------------------------------------------
// Distances

float iKazEnemy::DistToChar(iCharacterBody* apBody)
{
    if (apBody == nullptr || mpCharBody == nullptr)
        return kPlayerDeadDistance;
    return (mpCharBody->GetFeetPosition() - apBody->GetFeetPosition()).Length();
}

// The enemy's own missing body is caught in Dist2D.
float iKazEnemy::DistToChar2D(iCharacterBody* apBody)
{
    if (apBody == nullptr)
        return kPlayerDeadDistance;
    return Dist2D(apBody->GetFeetPosition());
}

float iKazEnemy::DistToPlayer()
{
    return KazEnemyPlayerIsDead() ? kPlayerDeadDistance : DistToChar(KazEnemyPlayerBody());
}

float iKazEnemy::DistToPlayer2D()
{
    return KazEnemyPlayerIsDead() ? kPlayerDeadDistance : DistToChar2D(KazEnemyPlayerBody());
}

float iKazEnemy::AbsHeightDistToChar(iCharacterBody* apBody)
{
    if (apBody == nullptr || mpCharBody == nullptr)
        return kPlayerDeadDistance;
    return std::fabs(mpCharBody->GetFeetPosition().y - apBody->GetFeetPosition().y);
}

float iKazEnemy::AbsHeightDistToPlayer()
{
    return KazEnemyPlayerIsDead() ? kPlayerDeadDistance : AbsHeightDistToChar(KazEnemyPlayerBody());
}

// Drops the height: offsets of 3 in x and 4 in z give 5, however far above or below the point is.
float iKazEnemy::Dist2D(const cVector3f& avPos)
{
    if (mpCharBody == nullptr)
        return kPlayerDeadDistance;
    const cVector3f vFeet = mpCharBody->GetFeetPosition();
    return cVector2f(vFeet.x - avPos.x, vFeet.z - avPos.z).Length();
}

// Without a player body this gives the world origin, which a caller cannot tell from a real
// position.
cVector3f iKazEnemy::GetPlayerFeetPos()
{
    iCharacterBody* pPlayer = KazEnemyPlayerBody();
    return pPlayer ? pPlayer->GetFeetPosition() : cVector3f(0, 0, 0);
}

// Measured in three dimensions from the start position. An activation distance of 20 gives a limit
// of 26.
bool iKazEnemy::OutsideStartRadius()
{
    if (mpCharBody == nullptr)
        return false;
    return (mpCharBody->GetFeetPosition() - mvStartPosition).Length() >
           1.2f * mfActivationDistance + 2;
}
