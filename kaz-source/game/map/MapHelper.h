#pragma once
// Spatial questions about the current map: the first entity or character blocker along a ray,
// whether two points see each other, how much light falls on a point, and what an attack shape
// hits. With no current map every query answers nothing and touches no output.
#include <list>
#include <vector>

#include "core/KazUpdateable.h"
#include "math/MathTypes.h"
#include "physics/PhysicsWorld.h"

namespace vyr
{
    class iCharacterBody;
    class iCollideShape;
    class iLight;
    class iPhysicsBody;
    class iRenderableContainerNode;
} // namespace vyr

class iKazEntity;
class cKazMap;

class cKazLineOfSightCallback : public vyr::iPhysicsRayCallback
{
public:
    bool BeforeIntersect(vyr::iPhysicsBody* apBody) override;
    bool OnIntersect(vyr::iPhysicsBody* apBody, vyr::cPhysicsRayParams* apParams) override;

    bool mbIntersected = false;
    bool mbOnlyShadowCasters = false;
};

class cKazClosestEntityCallback : public vyr::iPhysicsRayCallback
{
public:
    bool BeforeIntersect(vyr::iPhysicsBody* apBody) override;
    bool OnIntersect(vyr::iPhysicsBody* apBody, vyr::cPhysicsRayParams* apParams) override;

    float mfShortestDist = 9999999.0f;
    vyr::iPhysicsBody* mpClosestBody = nullptr;
};

class cKazClosestCharColliderCallback : public vyr::iPhysicsRayCallback
{
public:
    bool BeforeIntersect(vyr::iPhysicsBody* apBody) override;
    bool OnIntersect(vyr::iPhysicsBody* apBody, vyr::cPhysicsRayParams* apParams) override;

    float mfShortestDist = 9999999.0f;
    vyr::cVector3f mvNormal = vyr::cVector3f(0, 0, 0);
    vyr::iPhysicsBody* mpClosestBody = nullptr;
};

class cKazAttackRayCallback : public vyr::iPhysicsRayCallback
{
public:
    bool BeforeIntersect(vyr::iPhysicsBody* apBody) override;
    bool OnIntersect(vyr::iPhysicsBody* apBody, vyr::cPhysicsRayParams* apParams) override;

    vyr::iPhysicsBody* mpSkipBody = nullptr;
    bool mbIntersected = false;
};

class cKazMapHelper : public iKazUpdateable
{
public:
    cKazMapHelper();
    ~cKazMapHelper() override;

    // The entity output is required; the others may be null.
    bool GetClosestEntity(const vyr::cVector3f& avStart, const vyr::cVector3f& avDir,
                          float afLength, float* apDistance, vyr::iPhysicsBody** apBody,
                          iKazEntity** apEntity);
    bool GetClosestCharCollider(const vyr::cVector3f& avStart, const vyr::cVector3f& avDir,
                                float afLength, float* apDistance, vyr::cVector3f* apNormal,
                                vyr::iPhysicsBody** apBody);
    // True when nothing blocks the segment.
    bool CheckLineOfSight(const vyr::cVector3f& avStart, const vyr::cVector3f& avEnd,
                          bool abOnlyShadowCasters);
    // Not clamped: several lights add up above 1. The player's lantern never counts.
    float GetLightLevelAtPos(const vyr::cVector3f& avPos, std::vector<vyr::iLight*>* apSkipLights,
                             float afExtraRadius);
    void GetLightsAtNode(vyr::iRenderableContainerNode* apNode, std::list<vyr::iLight*>& alstLights,
                         const vyr::cVector3f& avPos);
    // Damages, pushes and marks with hit effects what the shape at the transform touches and
    // the origin can reach. Damage and hit types are the player's and the enemies' numbers.
    bool ShapeDamage(vyr::iCollideShape* apShape, const vyr::cMatrixf& a_mtxTransform,
                     const vyr::cVector3f& avOrigin, float afMinDamage, float afMaxDamage,
                     float afForce, float afMaxImpulse, int alStrength, float afHitSpeed,
                     int alDamageType, int alHitType, bool abCheckEnemies, bool abCheckPlayer,
                     bool abCheckProps, bool abLethalForPlayer);

private:
    cKazMap* CurrentMap();

    cKazLineOfSightCallback mLineOfSightCallback;
    cKazClosestEntityCallback mClosestEntityCallback;
    cKazClosestCharColliderCallback mClosestCharColliderCallback;
    cKazAttackRayCallback mAttackRayCallback;
};
