/*
 * Answers ray, light and attack questions by casting rays through the current map's physics world
 * and walking its light containers. Each ray callback filters bodies in BeforeIntersect and stores
 * its finding in OnIntersect; the query then reads that finding from the callback. The callbacks
 * are members of the helper and keep their last result, so a query must reset them before its
 * cast. Light level first gathers the lights reaching the point, then uses the sight query to drop
 * shadowed spot lights. Attack damage narrows from bounding volumes to exact shape contact, then
 * to a shielding ray, before it pushes, plays effects and damages.
 */
#include "map/MapHelper.h"

#include <algorithm>

#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideData.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "physics/SurfaceData.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerTypes.h"
#include "scene/Light.h"
#include "scene/LightSpot.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/RenderableContainer.h"
#include "scene/SoundEntity.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    // Starting value for the closest-hit searches. It is also the distance handed out when nothing
    // was hit, so callers should look at the return value or the body first.
    const float kNoHitDist = 9999999.0f;

    iKazEntity* EntityOf(iPhysicsBody* apBody)
    {
        // The cast from the untyped user data holds only if an iKazEntity pointer was stored
        // there. Null means the body belongs to no entity, which the callers treat as plain level
        // geometry or a character.
        return static_cast<iKazEntity*>(apBody->GetUserData());
    }

    float GetMaxRGB(const cColor& aColor)
    {
        // The strongest channel stands for the brightness: (0.2, 0.7, 0.4) gives 0.7. Alpha is
        // ignored.
        return std::max(aColor.r, std::max(aColor.g, aColor.b));
    }

    // A sub-mesh blocks sight unless its material lets light through; with the flag it must
    // also cast shadows.
    bool SubMeshBlocks(cSubMeshEntity* apSub, bool abOnlyShadowCasters)
    {
        cMaterial* pMaterial = apSub->GetMaterial();
        // A sub-mesh without a material or material type counts as letting light through.
        if (pMaterial == nullptr || pMaterial->GetType() == nullptr ||
            pMaterial->GetType()->IsTranslucent())
            return false;
        return !abOnlyShadowCasters || apSub->GetRenderFlagBit(eRenderableFlag_ShadowCaster);
    }

    // The player, its lantern and the enemies that own character bodies.
    iLight* KazPlayerLanternLight()
    {
        // Null when the player has no lantern. The light level loop can compare against that null
        // freely, since no gathered light is null.
        if (gpBase->mpPlayer->GetLantern() == nullptr)
            return nullptr;
        return gpBase->mpPlayer->GetLantern()->GetLight();
    }

    iCharacterBody* KazPlayerCharacterBody()
    {
        return gpBase->mpPlayer->GetCharacterBody();
    }

    void KazGivePlayerDamage(float afAmount, int alStrength, int alDamageType, bool abLethal)
    {
        gpBase->mpPlayer->GiveDamage(afAmount, alStrength,
                                     static_cast<eKazDamageType>(alDamageType), true, abLethal);
    }

    iKazEntity* KazEntityOfCharacterBody(iCharacterBody* apCharBody)
    {
        // Of the character bodies only the enemies' belong to entities; the player's belongs to
        // none.
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        if (pMap == nullptr || apCharBody == nullptr)
            return nullptr;
        // Walks the map's enemies and compares character bodies by pointer. Null therefore means
        // the player's body or one that no enemy of this map owns.
        cKazEnemyIterator it = pMap->GetEnemyIterator();
        while (it.HasNext())
        {
            iKazEnemy* pEnemy = it.Next();
            if (pEnemy->GetCharacterBody() == apCharBody)
                return pEnemy;
        }
        return nullptr;
    }

    bool KazEnemyHitEffects(iKazEntity* apEntity, int alHitType, tString& asSound,
                            tString& asParticleSystem)
    {
        // Gives null for a null entity too, so the player and plain geometry return false and
        // ShapeDamage falls back to the surface sounds of the body hit.
        auto* pEnemy = dynamic_cast<iKazEnemy*>(apEntity);
        if (pEnemy == nullptr)
            return false;
        // An enemy answers for itself even with empty names: its body's surface makes no sound.
        asSound.clear();
        asParticleSystem.clear();
        // An out-of-range hit type still returns true, with both names empty: the hit stays silent
        // instead of falling back to the surface. The check also keeps the array reads below in
        // bounds.
        if (alHitType < 0 || alHitType >= eKazWeaponHitType_LastEnum)
            return true;
        asSound = pEnemy->msHitSound[alHitType];
        asParticleSystem = pEnemy->msHitPS[alHitType];
        return true;
    }
} // namespace

//------------------------------------------------------------------
// Ray callbacks

bool cKazLineOfSightCallback::BeforeIntersect(iPhysicsBody* apBody)
{
    // Characters and bodies without collision never block sight.
    if (apBody->IsCharacter() || !apBody->GetCollide())
        return false;
    // This cheap test on the whole body comes before the walk over its sub-meshes.
    if (mbOnlyShadowCasters && !apBody->GetBlocksLight())
        return false;

    iKazEntity* pEntity = EntityOf(apBody);
    cMeshEntity* pMesh = pEntity ? pEntity->GetMeshEntity() : nullptr;
    // Without a mesh there is no material to ask, so the colliding body itself blocks.
    if (pMesh == nullptr)
        return true;
    for (int i = 0; i < pMesh->GetSubMeshEntityNum(); ++i)
    {
        cSubMeshEntity* pSub = pMesh->GetSubMeshEntity(static_cast<unsigned>(i));
        // Only sub-meshes attached to this body matter, as an entity can have several bodies. One
        // blocking sub-mesh is enough: a body with a solid frame and a glass pane blocks, one with
        // only the pane does not.
        if (pSub && pSub->GetEntityParent() == apBody && SubMeshBlocks(pSub, mbOnlyShadowCasters))
            return true;
    }
    return false;
}

bool cKazLineOfSightCallback::OnIntersect(iPhysicsBody*, cPhysicsRayParams*)
{
    mbIntersected = true;
    // One blocker settles the question, so no further hits are asked for. The closest-hit
    // callbacks return true instead, because they have to compare hits.
    return false;
}

bool cKazClosestEntityCallback::BeforeIntersect(iPhysicsBody* apBody)
{
    iKazEntity* pEntity = EntityOf(apBody);
    // An entity's body counts when the entity is active and the body either collides or can be
    // interacted with, so a body without collision can still be picked.
    if (pEntity)
        return pEntity->IsActive() && (apBody->GetCollide() || pEntity->CanInteract(apBody));
    // Colliding geometry without an entity takes part as well. That way a wall in front of an item
    // becomes the closest body and hides the item.
    return !apBody->IsCharacter() && apBody->GetCollide();
}

bool cKazClosestEntityCallback::OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams)
{
    // Hits are compared by distance, so their order does not matter. At equal distances the first
    // one reported stays.
    if (apParams->mfDist < mfShortestDist)
    {
        mfShortestDist = apParams->mfDist;
        mpClosestBody = apBody;
    }
    return true;
}

bool cKazClosestCharColliderCallback::BeforeIntersect(iPhysicsBody* apBody)
{
    // Asks for collision with characters, not the general collision flag the other callbacks use;
    // characters themselves are left out.
    return apBody->GetCollideCharacter() && !apBody->IsCharacter();
}

bool cKazClosestCharColliderCallback::OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams)
{
    if (apParams->mfDist < mfShortestDist)
    {
        mfShortestDist = apParams->mfDist;
        // The normal is stored together with distance and body so that all three describe the same
        // hit.
        mvNormal = apParams->mvNormal;
        mpClosestBody = apBody;
    }
    return true;
}

bool cKazAttackRayCallback::BeforeIntersect(iPhysicsBody* apBody)
{
    // The target is left out because the ray ends at its position and would otherwise hit the
    // target itself, which would then count as its own shield.
    return !apBody->IsCharacter() && apBody->GetCollide() && apBody != mpSkipBody;
}

bool cKazAttackRayCallback::OnIntersect(iPhysicsBody*, cPhysicsRayParams*)
{
    mbIntersected = true;
    return false;
}

//------------------------------------------------------------------

cKazMapHelper::cKazMapHelper() : iKazUpdateable("KazMapHelper") {}

cKazMapHelper::~cKazMapHelper() {}

cKazMap* cKazMapHelper::CurrentMap()
{
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    // A map without a physics world is treated as no map, so callers may use the physics world
    // after a single null check. The render world is not covered and needs its own check.
    return pMap && pMap->GetPhysicsWorld() ? pMap : nullptr;
}

bool cKazMapHelper::GetClosestEntity(const cVector3f& avStart, const cVector3f& avDir,
                                     float afLength, float* apDistance, iPhysicsBody** apBody,
                                     iKazEntity** apEntity)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr || apEntity == nullptr)
        return false;

    // Both fields must be reset, or a nearer hit from an earlier call would win over every hit of
    // this one.
    mClosestEntityCallback.mfShortestDist = kNoHitDist;
    mClosestEntityCallback.mpClosestBody = nullptr;
    pMap->GetPhysicsWorld()->CastRay(&mClosestEntityCallback, avStart, avStart + avDir * afLength,
                                     true, false, false, true);

    iPhysicsBody* pBody = mClosestEntityCallback.mpClosestBody;
    // Distance and body are filled in even when the function returns false. If a wall is hit at
    // distance 3, they give 3 and the wall's body while the entity is null.
    if (apDistance)
        *apDistance = mClosestEntityCallback.mfShortestDist;
    if (apBody)
        *apBody = pBody;
    *apEntity = pBody ? EntityOf(pBody) : nullptr;
    return *apEntity != nullptr;
}

bool cKazMapHelper::GetClosestCharCollider(const cVector3f& avStart, const cVector3f& avDir,
                                           float afLength, float* apDistance, cVector3f* apNormal,
                                           iPhysicsBody** apBody)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
        return false;

    // Only distance and body are reset. The normal is meaningful only when the function returns
    // true.
    mClosestCharColliderCallback.mfShortestDist = kNoHitDist;
    mClosestCharColliderCallback.mpClosestBody = nullptr;
    pMap->GetPhysicsWorld()->CastRay(&mClosestCharColliderCallback, avStart,
                                     avStart + avDir * afLength, true, true, false, true);

    if (apDistance)
        *apDistance = mClosestCharColliderCallback.mfShortestDist;
    if (apNormal)
        *apNormal = mClosestCharColliderCallback.mvNormal;
    if (apBody)
        *apBody = mClosestCharColliderCallback.mpClosestBody;
    return mClosestCharColliderCallback.mpClosestBody != nullptr;
}

bool cKazMapHelper::CheckLineOfSight(const cVector3f& avStart, const cVector3f& avEnd,
                                     bool abOnlyShadowCasters)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
        return false;

    // Both settings belong to this one cast: the flag decides which bodies BeforeIntersect lets
    // through, and the result must start as not blocked.
    mLineOfSightCallback.mbIntersected = false;
    mLineOfSightCallback.mbOnlyShadowCasters = abOnlyShadowCasters;
    pMap->GetPhysicsWorld()->CastRay(&mLineOfSightCallback, avStart, avEnd, false, false, false,
                                     true);
    return !mLineOfSightCallback.mbIntersected;
}

// Collects the visible lights whose volume holds the position, going down only into child nodes
// whose box holds it. Results are appended and the list is never cleared, so one list can gather
// from several containers.
void cKazMapHelper::GetLightsAtNode(iRenderableContainerNode* apNode,
                                    std::list<iLight*>& alstLights, const cVector3f& avPos)
{
    if (apNode == nullptr)
        return;
    // Has to come before the child list, the bounds and the objects of this node are read.
    apNode->UpdateBeforeUse();

    for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
    {
        if (cMath::CheckPointInAABBIntersection(avPos, pChild->GetMin(), pChild->GetMax()))
            GetLightsAtNode(pChild, alstLights, avPos);
    }

    for (iRenderable* pObject : *apNode->GetObjectList())
    {
        if (!pObject->IsVisible() || pObject->GetRenderType() != eRenderableType_Light)
            continue;
        iLight* pLight = static_cast<iLight*>(pObject);
        bool bCounts = false;
        switch (pLight->GetLightType())
        {
        case eLightType_Point:
            // Tests the light's own radius, border included. The extra radius of
            // GetLightLevelAtPos plays no part here, so it cannot bring in lights further away.
            bCounts = (pLight->GetWorldPosition() - avPos).Length() <= pLight->GetRadius();
            break;
        case eLightType_Spot:
            // A spot light counts by its frustum alone; shadows are tested later in
            // GetLightLevelAtPos.
            bCounts = static_cast<cLightSpot*>(pLight)->GetFrustum()->CollidePoint(avPos);
            break;
        case eLightType_Box:
        {
            cBoundingVolume* pBV = pLight->GetBoundingVolume();
            bCounts = cMath::CheckPointInAABBIntersection(avPos, pBV->GetMin(), pBV->GetMax());
            break;
        }
        default:
            break;
        }
        if (bCounts)
            alstLights.push_back(pLight);
    }
}

float cKazMapHelper::GetLightLevelAtPos(const cVector3f& avPos, std::vector<iLight*>* apSkipLights,
                                        float afExtraRadius)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr || pMap->GetWorld() == nullptr)
        return 0;

    cWorld* pWorld = pMap->GetWorld();
    std::list<iLight*> lstLights;
    // Static and dynamic objects sit in separate containers, and both may hold lights that reach
    // the position.
    for (eWorldContainerType type : {eWorldContainerType_Static, eWorldContainerType_Dynamic})
    {
        if (iRenderableContainer* pContainer = pWorld->GetRenderableContainer(type))
            GetLightsAtNode(pContainer->GetRoot(), lstLights, avPos);
    }

    iLight* pLantern = KazPlayerLanternLight();
    float fLevel = 0;
    for (iLight* pLight : lstLights)
    {
        if (pLight == pLantern)
            continue;
        if (apSkipLights &&
            std::find(apSkipLights->begin(), apSkipLights->end(), pLight) != apSkipLights->end())
            continue;

        if (pLight->GetLightType() == eLightType_Box)
        {
            // A box light has no falloff: anywhere inside the box it adds its full brightness.
            fLevel += GetMaxRGB(pLight->GetDiffuseColor());
            continue;
        }
        // The ray is cast only for spot lights that cast shadows, and only shadow casters block
        // it. Other lights add their share through walls.
        if (pLight->GetLightType() == eLightType_Spot && pLight->GetCastShadows() &&
            !CheckLineOfSight(pLight->GetWorldPosition(), avPos, true))
            continue;

        const float fDist = (pLight->GetWorldPosition() - avPos).Length();
        // The extra radius flattens the falloff of lights already gathered. At distance 3 from a
        // light of radius 5, an extra 1 gives 1 - 3/6 = 0.5; with a brightness of 0.8 the light
        // adds 0.4.
        const float fRadius = afExtraRadius + pLight->GetRadius();
        // Guards the division when the radii sum to zero or less, and keeps a light from lowering
        // the level.
        const float fFalloff = fRadius > 0 ? std::max(0.0f, 1.0f - fDist / fRadius) : 0.0f;
        fLevel += fFalloff * GetMaxRGB(pLight->GetDiffuseColor());
    }
    return fLevel;
}

bool cKazMapHelper::ShapeDamage(iCollideShape* apShape, const cMatrixf& a_mtxTransform,
                                const cVector3f& avOrigin, float afMinDamage, float afMaxDamage,
                                float afForce, float afMaxImpulse, int alStrength, float afHitSpeed,
                                int alDamageType, int alHitType, bool abCheckEnemies,
                                bool abCheckPlayer, bool abCheckProps, bool abLethalForPlayer)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr || apShape == nullptr)
        return false;
    iPhysicsWorld* pPhysicsWorld = pMap->GetPhysicsWorld();
    cWorld* pWorld = pMap->GetWorld();

    // Works on a copy, so the shape's own volume stays as it is. The attack transform is
    // multiplied in front of the volume's own transform, which keeps any offset the volume has
    // within the shape.
    cBoundingVolume shapeBV = apShape->GetBoundingVolume();
    shapeBV.SetTransform(cMath::MatrixMul(a_mtxTransform, shapeBV.GetTransform()));

    std::vector<iPhysicsBody*> vBodies;
    pPhysicsWorld->GetBodiesInBV(&shapeBV, &vBodies);
    if (vBodies.empty())
        return false;

    iCharacterBody* pPlayerCharBody = KazPlayerCharacterBody();
    bool bHit = false;
    for (iPhysicsBody* pBody : vBodies)
    {
        if (!pBody->IsActive() || !pBody->GetCollide())
            continue;
        // Turning props off skips each body that carries an entity. Bodies without one, such as
        // plain level geometry, are still tested and can count as a hit.
        if (EntityOf(pBody) && !abCheckProps)
            continue;
        iCharacterBody* pCharBody = pBody->IsCharacter() ? pBody->GetCharacterBody() : nullptr;
        if (pBody->IsCharacter())
        {
            const bool bPlayer = pCharBody && pCharBody == pPlayerCharBody;
            // The player's body follows one flag, any other character body the enemy flag.
            if (bPlayer ? !abCheckPlayer : !abCheckEnemies)
                continue;
        }

        // The cheap volume test runs before the exact shape test, which is the costly part of the
        // loop.
        if (!cMath::CheckBVIntersection(shapeBV, *pBody->GetBoundingVolume()))
            continue;
        cCollideData collideData;
        collideData.SetMaxSize(4);
        if (pBody->GetShape() == nullptr ||
            !pPhysicsWorld->CheckShapeCollision(apShape, a_mtxTransform, pBody->GetShape(),
                                                pBody->GetLocalMatrix(), collideData, 4, false))
            continue;

        // Something else between the origin and the body shields it.
        mAttackRayCallback.mpSkipBody = pBody;
        // Reset for each body, or one shielded body would make all later ones look shielded. The
        // skipped body changes with each pass too.
        mAttackRayCallback.mbIntersected = false;
        pPhysicsWorld->CastRay(&mAttackRayCallback, avOrigin, pBody->GetWorldPosition(), false,
                               false, false, true);
        if (mAttackRayCallback.mbIntersected)
            continue;

        // For a character the owner is found through the enemy list. Null here together with the
        // player's character body marks the player further down.
        iKazEntity* pEntity = pCharBody ? KazEntityOfCharacterBody(pCharBody) : EntityOf(pBody);

        cVector3f vHitPoint(0, 0, 0);
        const int lPoints = collideData.mlNumOfPoints;
        for (int i = 0; i < lPoints; ++i)
            vHitPoint += collideData.mvContactPoints[static_cast<size_t>(i)].mvPoint;
        // The hit point is the average of the contacts: two at x = 1 and x = 3 give x = 2. Push,
        // sound and particles all use it.
        if (lPoints > 0)
            vHitPoint = vHitPoint / static_cast<float>(lPoints);

        // Bodies of zero mass are not pushed, which also keeps the division by mass below valid.
        // Characters pass regardless, as their push does not use the mass.
        if (pBody->GetMass() > 0 || pBody->IsCharacter())
        {
            cVector3f vDir = vHitPoint - avOrigin;
            // If the hit point lies on the origin there is no direction to normalise; the vector
            // stays near zero and so does the push.
            if (vDir.Length() > 1e-8f)
                vDir.Normalize();
            // Characters get a tenth of the force as added velocity, so a force of 100 adds 10
            // along the direction. It adds to the force velocity already there.
            if (pCharBody)
                pCharBody->SetForceVelocity(pCharBody->GetForceVelocity() + vDir * afForce * 0.1f);
            else if (!pBody->IsCharacter())
                pBody->AddImpulseAtPosition(
                    vDir * std::min(afForce / pBody->GetMass(), afMaxImpulse), vHitPoint);
        }

        tString sSound;
        tString sPS;
        // Surface effects are looked up only when the target is no enemy. Each link from material
        // to hit data may be null, which leaves the names empty and the hit without effects.
        if (!KazEnemyHitEffects(pEntity, alHitType, sSound, sPS))
        {
            iPhysicsMaterial* pMaterial = pBody->GetMaterial();
            cSurfaceData* pSurface = pMaterial ? pMaterial->GetSurfaceData() : nullptr;
            cSurfaceImpactData* pHitData =
                pSurface ? pSurface->GetHitDataFromSpeed(afHitSpeed) : nullptr;
            if (pHitData)
            {
                sSound = pHitData->GetSoundName();
                sPS = pHitData->GetPSName();
            }
        }
        if (pWorld && !sSound.empty())
        {
            if (cSoundEntity* pSound = pWorld->CreateSoundEntity("HitSound", sSound, true))
                pSound->SetPosition(vHitPoint);
        }
        if (pWorld && !sPS.empty())
        {
            if (cParticleSystem* pPS =
                    pWorld->CreateParticleSystem("HitPS", sPS, cVector3f(1, 1, 1), true))
                pPS->SetPosition(vHitPoint);
        }

        // Rolled anew for each body, so targets of the same attack can take different damage.
        const float fDamage = cMath::RandRectf(afMinDamage, afMaxDamage);
        if (pEntity)
            pEntity->GiveDamage(fDamage, alStrength);
        else if (pCharBody && pCharBody == pPlayerCharBody)
            KazGivePlayerDamage(fDamage, alStrength, alDamageType, abLethalForPlayer);

        // Reached by any body that was touched and not shielded, even one that takes no damage.
        // Hitting a bare wall therefore returns true.
        bHit = true;
    }
    return bHit;
}
