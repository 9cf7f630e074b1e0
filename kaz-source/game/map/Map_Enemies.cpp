// cKazMap: the broadcasts to the map's enemies and the swing door queries.
#include "enemies/Enemy.h"
#include "enemies/EnemyPathfinder.h"
#include "map/Map.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "props/Prop_SwingDoor.h"

using namespace vyr;

namespace
{
    cKazProp_SwingDoor* SwingDoor(cKazMap* apMap, int alID)
    {
        return dynamic_cast<cKazProp_SwingDoor*>(
            apMap->GetEntityByID(alID, eKazEntityType_Prop, eKazPropType_SwingDoor));
    }

    // The body's bounding sphere: false for an enemy without a body.
    bool BodySphere(iKazEnemy* apEnemy, cVector3f* apCentre, float* apRadius)
    {
        iCharacterBody* pChar = apEnemy->GetCharacterBody();
        iPhysicsBody* pBody = pChar ? pChar->GetCurrentBody() : nullptr;
        if (pBody == nullptr)
            return false;
        cBoundingVolume* pBV = pBody->GetBoundingVolume();
        *apCentre = pBV->GetWorldCenter();
        *apRadius = pBV->GetRadius();
        return true;
    }
} // namespace

// To every active enemy of the map, or only those whose body sphere grown by the radius holds
// the position.
void cKazMap::BroadcastEnemyMessage(int alMessage, bool abInRangeOnly, const cVector3f& avPos,
                                    float afRadius, float afTime, bool abBindToState,
                                    const cVector3f& avCustom, float afCustom, int alCustom)
{
    if (alMessage < 0 || alMessage >= eKazEnemyMessage_LastEnum)
        return;
    for (iKazEnemy* pEnemy : GetEnemyList())
    {
        if (!pEnemy->IsActive())
            continue;
        if (abInRangeOnly)
        {
            cVector3f vCentre;
            float fRadius = 0;
            if (!BodySphere(pEnemy, &vCentre, &fRadius) ||
                (fRadius + afRadius) * (fRadius + afRadius) < (avPos - vCentre).SqrLength())
                continue;
        }
        pEnemy->SendMessage(static_cast<eKazEnemyMessage>(alMessage), afTime, abBindToState,
                            avCustom, afCustom, alCustom);
    }
}

// A heard sound to every active enemy it reaches, at least 2 from the enemy's body, its
// loudness falling linearly from the minimum to the maximum distance.
void cKazMap::BroadcastEnemySoundMessage(const cVector3f& avPos, float afVolume,
                                         float afMinDistance, float afMaxDistance)
{
    for (iKazEnemy* pEnemy : GetEnemyList())
    {
        cVector3f vCentre;
        float fRadius = 0;
        if (!pEnemy->IsActive() || !BodySphere(pEnemy, &vCentre, &fRadius))
            continue;
        const float fSqrDist = (avPos - vCentre).SqrLength();
        if ((fRadius + afMaxDistance) * (fRadius + afMaxDistance) < fSqrDist)
            continue;
        const float fDist = std::sqrt(fSqrDist);
        // A sound at the enemy's own body is its own.
        if (fDist < 2)
            continue;
        const float fRange = afMaxDistance - afMinDistance;
        // Equal distances: full loudness up to them, none beyond.
        const float fFall = fRange > 0 ? cMath::Clamp((fDist - afMinDistance) / fRange, 0.0f, 1.0f)
                                       : (fDist <= afMinDistance ? 0.0f : 1.0f);
        pEnemy->SendMessage(eKazEnemyMessage_SoundHeard, 0, false, avPos, afVolume * (1 - fFall),
                            0);
    }
}

bool cKazMap::AINodeIsUsedAsGoal(cAINode* apNode)
{
    if (apNode == nullptr)
        return false;
    for (iKazEnemy* pEnemy : GetEnemyList())
    {
        cKazEnemyPathfinder* pPath = pEnemy->GetPathfinder();
        if (pPath && !pPath->mlstPathNodes.empty() && pPath->mlstPathNodes.front() == apNode)
            return true;
    }
    return false;
}

int cKazMap::GetInRangeEnemyNum()
{
    int lCount = 0;
    for (iKazEnemy* pEnemy : GetEnemyList())
        if (pEnemy->IsActive() && pEnemy->GetPlayerInRange())
            ++lCount;
    return lCount;
}

int cKazMap::GetDoorState(int alID)
{
    cKazProp_SwingDoor* pDoor = SwingDoor(this, alID);
    return pDoor ? pDoor->GetDoorState() : 0;
}

bool cKazMap::DoorIsClosed(int alID)
{
    cKazProp_SwingDoor* pDoor = SwingDoor(this, alID);
    return pDoor && pDoor->GetClosed();
}

bool cKazMap::DoorIsBroken(int alID)
{
    cKazProp_SwingDoor* pDoor = SwingDoor(this, alID);
    return pDoor && pDoor->GetBroken();
}
