/*
 * Answers what enemies ask about sight, light and the player, and deals the damage of their attack
 * shapes. Sight and light go to the map helper when the world belongs to the current map, and
 * otherwise to a ray cast or a light sum done here. The player queries build on KazEnemyPlayer and
 * give a harmless default when there is no player. They read through gpBase without testing it, so
 * it has to exist before they are called.
 */
#include "enemies/EnemyQueries.h"

#include <algorithm>
#include <cmath>

#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "map/MapHelper.h"
#include "engine/Engine.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideData.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "scene/Light.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    // Notes whether a colliding body that is no character lies on the ray. The flag is never
    // reset, so a cast needs a fresh object.
    class cSightRay final : public iPhysicsRayCallback
    {
    public:
        bool BeforeIntersect(iPhysicsBody* apBody) override
        {
            return apBody->GetCollide() && !apBody->IsCharacter();
        }
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams*) override
        {
            // Repeats the filter of BeforeIntersect, so a body that should not block is passed
            // over here as well.
            if (!apBody->GetCollide() || apBody->IsCharacter())
                return true;
            mbHit = true;
            // One blocking body settles the answer, so the ray need not go on.
            return false;
        }
        bool mbHit = false;
    };

    float MaxRGB(const cColor& aColor)
    {
        // The strongest channel stands for brightness and alpha is ignored: (0.2, 0.7, 0.4) gives
        // 0.7.
        return std::max(aColor.r, std::max(aColor.g, aColor.b));
    }

    // The map helper when the world is the current map's; it only ever asks that map.
    cKazMapHelper* HelperFor(cWorld* apWorld)
    {
        if (apWorld == nullptr || gpBase->mpMapHelper == nullptr || gpBase->mpMapHandler == nullptr)
            return nullptr;
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        // For another world the answer is null, since the helper would judge the point by the
        // wrong map. Callers then do the work themselves.
        return pMap && pMap->GetWorld() == apWorld ? gpBase->mpMapHelper : nullptr;
    }

    iLight* PlayerLanternLight()
    {
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        // Null without a player or lantern; the light loop then leaves no light out on its
        // account.
        return pPlayer && pPlayer->GetLantern() ? pPlayer->GetLantern()->GetLight() : nullptr;
    }
} // namespace

bool KazEnemyLineOfSight(cWorld* apWorld, const cVector3f& avStart, const cVector3f& avEnd)
{
    if (cKazMapHelper* pHelper = HelperFor(apWorld))
        return pHelper->CheckLineOfSight(avStart, avEnd, false);
    // With no world or physics to ask, sight counts as blocked.
    if (apWorld == nullptr || apWorld->GetPhysicsWorld() == nullptr)
        return false;
    cSightRay ray;
    apWorld->GetPhysicsWorld()->CastRay(&ray, avStart, avEnd, false, false, false, true);
    return !ray.mbHit;
}

float KazEnemyLightLevelAtPos(cWorld* apWorld, const cVector3f& avPos)
{
    if (cKazMapHelper* pHelper = HelperFor(apWorld))
        return pHelper->GetLightLevelAtPos(avPos, nullptr, 0);
    if (apWorld == nullptr)
        return 0;
    // Looked up once before the loop, so that the lantern can be skipped by comparing pointers.
    iLight* pLantern = PlayerLanternLight();
    float fLevel = 0;
    cLightListIterator it = apWorld->GetLightIterator();
    while (it.HasNext())
    {
        iLight* pLight = it.Next();
        if (pLight == pLantern || !pLight->IsActive() || !pLight->IsVisible())
            continue;
        if (pLight->GetLightType() == eLightType_Box)
        {
            // A box light has no falloff: a point inside its bounds, edges included, gets the full
            // channel value and a point outside gets nothing.
            cBoundingVolume* pBV = pLight->GetBoundingVolume();
            const cVector3f& vMin = pBV->GetMin();
            const cVector3f& vMax = pBV->GetMax();
            if (avPos.x >= vMin.x && avPos.y >= vMin.y && avPos.z >= vMin.z && avPos.x <= vMax.x &&
                avPos.y <= vMax.y && avPos.z <= vMax.z)
                fLevel += MaxRGB(pLight->GetDiffuseColor());
            continue;
        }
        const float fRadius = pLight->GetRadius();
        // A radius of zero would divide by zero below.
        if (fRadius <= 0)
            continue;
        const float fDist = (pLight->GetWorldPosition() - avPos).Length();
        // At distance 3 from a light of radius 4 and colour (0.8, 0.5, 0.2) this adds 0.25 * 0.8 =
        // 0.2. The max keeps lights beyond their radius from taking light away.
        fLevel += std::max(0.0f, 1 - fDist / fRadius) * MaxRGB(pLight->GetDiffuseColor());
    }
    return fLevel;
}

cKazPlayer* KazEnemyPlayer()
{
    return gpBase->mpPlayer;
}

iCharacterBody* KazEnemyPlayerBody()
{
    cKazPlayer* pPlayer = KazEnemyPlayer();
    return pPlayer ? pPlayer->GetCharacterBody() : nullptr;
}

bool KazEnemyPlayerIsDead()
{
    // A missing player or body counts as dead, so a false answer also tells the caller that both
    // exist.
    cKazPlayer* pPlayer = KazEnemyPlayer();
    return pPlayer == nullptr || pPlayer->GetCharacterBody() == nullptr ||
           pPlayer->GetHealth() <= 0;
}

bool KazEnemyPlayerLanternLit()
{
    cKazPlayer* pPlayer = KazEnemyPlayer();
    return pPlayer && pPlayer->GetLantern() && pPlayer->GetLantern()->IsActive();
}

bool KazEnemyPlayerCrouching()
{
    cKazPlayer* pPlayer = KazEnemyPlayer();
    // Crouching is a flag of the normal move state, so in another move state the answer is false.
    if (pPlayer == nullptr || pPlayer->GetCurrentMoveState() != eKazMoveState_Normal)
        return false;
    const cKazMoveState_Normal* pNormal =
        dynamic_cast<cKazMoveState_Normal*>(pPlayer->GetCurrentMoveStateData());
    return pNormal && pNormal->mbCrouching;
}

float KazEnemyPlayerSpeed()
{
    iCharacterBody* pBody = KazEnemyPlayerBody();
    if (pBody == nullptr)
        return 0;
    // The body needs a step length to give its velocity; without an engine a sixtieth of a second
    // stands in.
    const float fStep = gpBase->mpEngine ? gpBase->mpEngine->GetStepSize() : 1.0f / 60.0f;
    cVector3f vVel = pBody->GetVelocity(fStep);
    // Falling and jumping do not count as speed: a velocity of (3, -9, 4) gives 5.
    vVel.y = 0;
    return vVel.Length();
}

bool KazEnemyShapeDamage(cWorld* apWorld, iCollideShape* apShape, const cMatrixf& a_mtxTransform,
                         iCharacterBody* apSelf, float afMinDamage, float afMaxDamage,
                         float afForce, int alStrength, eKazDamageType aDamageType,
                         bool abHitOtherCharacters, bool abHitPlayer, bool abLethal)
{
    if (apWorld == nullptr || apShape == nullptr || apWorld->GetPhysicsWorld() == nullptr)
        return false;
    iPhysicsWorld* pPhysics = apWorld->GetPhysicsWorld();
    iCharacterBody* pPlayerBody = KazEnemyPlayerBody();
    bool bHit = false;

    cPhysicsBodyIterator it = pPhysics->GetBodyIterator();
    while (it.HasNext())
    {
        iPhysicsBody* pBody = it.Next();
        iCharacterBody* pChar = pBody->GetCharacterBody();
        // Counting just the character's current body keeps a character with several bodies from
        // being hit more than once. The attacker and inactive characters are left out too.
        if (pChar == nullptr || pChar == apSelf || !pChar->IsActive() ||
            pChar->GetCurrentBody() != pBody)
            continue;
        // pChar is not null here, so without a player this is false, and the GiveDamage call on
        // the player below is reached only when there is one.
        const bool bPlayer = pChar == pPlayerBody;
        if ((bPlayer && !abHitPlayer) || (!bPlayer && !abHitOtherCharacters))
            continue;
        cCollideData data;
        data.SetMaxSize(4);
        if (!pPhysics->CheckShapeCollision(apShape, a_mtxTransform, pBody->GetShape(),
                                           pBody->GetLocalMatrix(), data, 4, true))
            continue;
        // The shape's centre is the origin moved by its matrix, so the push points from there
        // towards the character.
        const cVector3f vDir =
            pChar->GetPosition() - cMath::MatrixMul(a_mtxTransform, cVector3f(0, 0, 0));
        const float fLen = vDir.Length();
        // When the two centres coincide there is no direction to push in, but the damage below is
        // still dealt. Otherwise a force of 20 adds 2 to the force velocity the character already
        // has.
        if (fLen > 1e-8f)
            pChar->SetForceVelocity(pChar->GetForceVelocity() + vDir / fLen * afForce * 0.1f);
        // Rolled anew for each character, so one blow can hurt two of them differently.
        const float fDamage = cMath::RandRectf(afMinDamage, afMaxDamage);
        if (bPlayer)
            KazEnemyPlayer()->GiveDamage(fDamage, alStrength, aDamageType, true, abLethal);
        else if (pChar->GetUserData())
            static_cast<iKazEnemy*>(pChar->GetUserData())->GiveDamage(fDamage, alStrength);
        // The loop goes on after a hit, so one call can strike several characters. A touched
        // character without user data takes no damage but still counts as a hit.
        bHit = true;
    }
    return bHit;
}
