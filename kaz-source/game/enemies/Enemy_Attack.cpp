// iKazEnemy: the enemy's attacks with damage shapes, the damage it takes by toughness, its regained
// health, its glow in the dark, its end as a hallucination, and its debug views.
#include "enemies/Enemy.h"

#include <cmath>

#include "core/DebugView.h"
#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/WorldRenderEffects.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPathfinder.h"
#include "enemies/EnemyQueries.h"
#include "graphics/BoneState.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Renderer.h"
#include "gui/GuiSet.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "map/MapHelper.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideShapeType.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;

// Returns the shape's index in mvAttackShapes, the number an attack record keeps as mlShapeIdx.
// The method only appends, so indices handed out earlier keep their meaning. Every failure gives
// -1, which Attack treats as a record without a shape.
int iKazEnemy::CreateAttackShape(cWorld* apWorld, const cVector3f& avSize, int alShapeType)
{
    if (apWorld == nullptr || apWorld->GetPhysicsWorld() == nullptr)
        return -1;
    iPhysicsWorld* pPhysics = apWorld->GetPhysicsWorld();
    iCollideShape* pShape = nullptr;
    // Box and sphere get the whole size vector, while cylinder and capsule read only x and y, so z
    // has no effect for them. An unlisted type leaves the list untouched.
    switch (alShapeType)
    {
    case eCollideShapeType_Box:
        pShape = pPhysics->CreateBoxShape(avSize, nullptr);
        break;
    case eCollideShapeType_Sphere:
        pShape = pPhysics->CreateSphereShape(avSize, nullptr);
        break;
    case eCollideShapeType_Cylinder:
        pShape = pPhysics->CreateCylinderShape(avSize.x, avSize.y, nullptr);
        break;
    case eCollideShapeType_Capsule:
        pShape = pPhysics->CreateCapsuleShape(avSize.x, avSize.y, nullptr);
        break;
    default:
        return -1;
    }
    if (pShape == nullptr)
        return -1;
    mvAttackShapes.push_back(pShape);
    return static_cast<int>(mvAttackShapes.size()) - 1;
}

cMatrixf iKazEnemy::GetDamageShapeMatrix(const cVector3f& avOffset)
{
    if (mpCharBody == nullptr)
        return cMatrixf::Identity;
    // Only the yaw turns the shape. The offset runs along the body's own axes, so (0, 0, 1) lies
    // one unit in front of the enemy whichever way it faces.
    cMatrixf mtx = cMath::MatrixRotateY(mpCharBody->GetYaw());
    mtx.SetTranslation(mpCharBody->GetPosition() + mpCharBody->GetRight() * avOffset.x +
                       mpCharBody->GetUp() * avOffset.y + mpCharBody->GetForward() * avOffset.z);
    return mtx;
}

void iKazEnemy::Attack(const cEnemyAttackSizeData& aSize, const cEnemyAttackDamageData& aDamage)
{
    // An attack record without a shape is never used.
    if (aSize.mlShapeIdx < 0 || aSize.mlShapeIdx >= static_cast<int>(mvAttackShapes.size()))
        return;
    const cMatrixf mtx = GetDamageShapeMatrix(aSize.mvOffset);
    // Both branches get the same shape and matrix, but mfMaxImpulse, mfHitSpeed, mWeaponHitType
    // and mbHitEntityBodies reach only the map helper. Changing them makes no difference to an
    // attack outside the current map.
    iCollideShape* pShape = mvAttackShapes[static_cast<size_t>(aSize.mlShapeIdx)];
    // The map helper reaches doors and other props too; outside a current map (a world of
    // the enemy's own) only characters can be struck.
    const bool bHit =
        gpBase->mpMapHelper && mpCharBody && mpMap && gpBase->mpMapHandler &&
                gpBase->mpMapHandler->GetCurrentMap() == mpMap
            ? gpBase->mpMapHelper->ShapeDamage(
                  pShape, mtx, mpCharBody->GetPosition(), aDamage.mfMinDamage, aDamage.mfMaxDamage,
                  aDamage.mfForce, aDamage.mfMaxImpulse, aDamage.mlStrength, aDamage.mfHitSpeed,
                  aDamage.mDamageType, aDamage.mWeaponHitType, false, aDamage.mbHitPlayer,
                  aDamage.mbHitEntityBodies, true)
            : KazEnemyShapeDamage(mpWorld, pShape, mtx, mpCharBody, aDamage.mfMinDamage,
                                  aDamage.mfMaxDamage, aDamage.mfForce, aDamage.mlStrength,
                                  aDamage.mDamageType, false, aDamage.mbHitPlayer, true);
    if (bHit)
    {
        // Counts attacks that struck something, not the things struck: one swing that hits two
        // targets adds 1 and plays one hit sound.
        ++mlAttackHitCounter;
        PlaySound(aDamage.msHitSound);
    }
}

// Scales the damage by toughness, then by GetDamageMul, takes it from the health and passes the
// result on either as a hit or as a death. GetDamageMul sees the amount after the toughness
// scaling, not the one the caller gave.
void iKazEnemy::GiveDamage(float afAmount, int alStrength)
{
    if (mfHealth > 0)
    {
        // With mlToughness 3, lTough is 2: a hit of 10 does nothing at strength 1, gives 5 at
        // strength 2 and the full 10 from strength 3 up.
        const int lTough = mlToughness - 1;
        if (alStrength < lTough)
            afAmount = 0;
        else if (alStrength == lTough)
            afAmount *= 0.5f;
    }
    const float fDamage = afAmount * GetDamageMul(afAmount, alStrength);
    mfHealth -= fDamage;
    gpBase->mCoreHooks.mpDebugView->AddMessage(
        L"Enemy damage " + cString::ToStringW(fDamage, 20, true), false);

    // The test is on the health that remains, not on the damage, so a hit scaled down to 0 still
    // sends TakeHit and calls OnDamage on a living enemy.
    if (mfHealth > 0)
    {
        SendMessage(eKazEnemyMessage_TakeHit, 0, false, cVector3f(0, 0, 0), fDamage, alStrength);
        OnDamage(fDamage, alStrength);
    }
    else
    {
        // The None state fades out the running ambient sound, and UpdateSoundState starts no new
        // one while it lasts, so a dead enemy stays quiet.
        ChangeSoundState(eKazEnemySoundState_None);
        ChangeState(eKazEnemyState_Dead);
        RunCallbackFunc("OnDeath");
    }
}

// Health climbs to mfMaxRegenHealth and stops there. With a cap of 50 and a speed of 2, a step of
// 0.1 takes 49.9 to 50, not 50.1. Health already above the cap is left alone, and a dead enemy
// regains nothing.
void iKazEnemy::UpdateRegenHealth(float afTimeStep)
{
    if (mfHealth <= 0)
        return;
    if (mfHealth < mfMaxRegenHealth && mfRegenHealthSpeed > 0)
        mfHealth = std::min(mfMaxRegenHealth, mfHealth + mfRegenHealthSpeed * afTimeStep);
}

// The alpha follows its goal by at most afTimeStep a call, so going from 0 to 1 takes one second;
// min and max keep it from overshooting. Fading and drawing happen on each call, but the light is
// measured only every 0.3 seconds.
void iKazEnemy::UpdateDarknessGlow(float afTimeStep)
{
    if (mfDarknessGlowAlpha < mfDarknessGlowAlphaGoal)
        mfDarknessGlowAlpha = std::min(mfDarknessGlowAlphaGoal, mfDarknessGlowAlpha + afTimeStep);
    else if (mfDarknessGlowAlpha > mfDarknessGlowAlphaGoal)
        mfDarknessGlowAlpha = std::max(mfDarknessGlowAlphaGoal, mfDarknessGlowAlpha - afTimeStep);
    DrawDarknessGlow();

    // A hidden mesh skips only the measuring: the last goal stays, and the alpha goes on moving
    // towards it.
    if (mpMeshEntity == nullptr || !mpMeshEntity->IsVisible() || mpCharBody == nullptr)
        return;
    if (mfDarknessGlowCount > 0)
    {
        mfDarknessGlowCount -= afTimeStep;
        return;
    }
    mfDarknessGlowCount = 0.3f;
    // Light is taken at the body's position and just above its feet, then summed. Levels of 0.25
    // and 0.35 give a goal of 0.4; a sum of 1 or more gives 0, so a well-lit enemy loses its glow.
    const float fLight1 = KazEnemyLightLevelAtPos(mpWorld, mpCharBody->GetPosition());
    const float fLight2 =
        KazEnemyLightLevelAtPos(mpWorld, mpCharBody->GetFeetPosition() + cVector3f(0, 0.1f, 0));
    mfDarknessGlowAlphaGoal = 1 - std::min(1.0f, fLight1 + fLight2);
}

void iKazEnemy::DrawDarknessGlow()
{
    cKazPlayer* pPlayer = KazEnemyPlayer();
    // A maximum distance of 0 or less turns the glow off, and this test also keeps the division by
    // fMax below valid.
    if (mfDarknessGlowAlpha <= 0 || mpMeshEntity == nullptr || mpCharBody == nullptr ||
        pPlayer == nullptr || pPlayer->GetCamera() == nullptr || mfDarknessGlowMaxDistance <= 0)
        return;
    cCamera* pCamera = pPlayer->GetCamera();
    if (pCamera->GetFrustum()->CollideBoundingVolume(mpMeshEntity->GetBoundingVolume()) ==
        eCollision_Outside)
        return;
    const float fMax = mfDarknessGlowMaxDistance;
    const float fDist = (mpCharBody->GetPosition() - pCamera->GetPosition()).Length();
    if (fDist >= fMax)
        return;
    // Full strength up to half the maximum distance, then a straight fall to 0. With a maximum of
    // 20 the factor is 1 at 10, 0.5 at 15 and 0 at 20.
    const float fFade = fDist <= fMax / 2 ? 1.0f : std::max(0.0f, 2 - 2 * fDist / fMax);
    const float fSanity = std::max(0.0f, pPlayer->GetSanity()) / 100.0f;
    // The squared alpha makes a weak glow weaker still, and the root softens the loss of sanity.
    // Alpha 0.5, fade 1 and sanity 25 give 0.25 * 1 * 0.5 = 0.125; at sanity 0 there is no glow.
    const float fAlpha = mfDarknessGlowAlpha * mfDarknessGlowAlpha * fFade * std::sqrt(fSanity);
    for (int i = 0; i < mpMeshEntity->GetSubMeshEntityNum(); ++i)
    {
        gpBase->mWorldHooks.mpRenderEffects->AddEnemyGlow(
            mpMeshEntity->GetSubMeshEntity(static_cast<unsigned>(i)), fAlpha);
    }
}

// A living hallucination ends as soon as the player's body is nearer than mfHallucinationEndDist,
// measured between the two body positions.
void iKazEnemy::UpdateHallucination(float)
{
    if (!mbHallucination || mfHealth <= 0 || mpCharBody == nullptr)
        return;
    iCharacterBody* pPlayer = KazEnemyPlayerBody();
    if (pPlayer &&
        (pPlayer->GetPosition() - mpCharBody->GetPosition()).Length() < mfHallucinationEndDist)
        FadeToSmoke(true);
}

void iKazEnemy::FadeToSmoke(bool abPlaySound)
{
    if (mpMeshEntity && mpMeshEntity->GetMesh() && mpWorld)
    {
        // Each bone leaves its own puff of smoke, so the cloud takes the shape of the current
        // pose. A bone without a parent gets the large effect.
        for (int i = 0; i < mpMeshEntity->GetBoneStateNum(); ++i)
        {
            cBoneState* pBone = mpMeshEntity->GetBoneState(i);
            cNode3D* pParent = pBone->GetParent();
            const bool bSmall =
                pParent &&
                (pParent->GetLocalPosition() - pBone->GetLocalPosition()).Length() < 0.1f;
            cParticleSystem* pPS = mpWorld->CreateParticleSystem(
                "Disappear",
                bSmall ? "ps_enemy_disappear_per_bone_small.ps" : "ps_enemy_disappear_per_bone.ps",
                cVector3f(0.3f, 0.3f, 0.3f), true);
            if (pPS)
                pPS->SetPosition(pBone->GetWorldPosition());
        }
    }
    // This must come before SetActive(false), because it depends on the mesh still being visible.
    // A mesh that is already hidden leaves smoke but does not dissolve.
    if (mpMeshEntity && mpMeshEntity->IsVisible() && mpMap)
        mpMap->AddDissolveEntity(mpMeshEntity, 1);
    SetActive(false);
    if (abPlaySound && gpBase->mpHelpFuncs)
        gpBase->mpHelpFuncs->PlayGuiSoundData("enemy_hallucination_disappear",
                                              eSoundEntryType_World, 1.0f, eSoundEntityType_Main,
                                              false, nullptr);
}

//------------------------------------------------------------------
// Debug

void iKazEnemy::OnRenderSolid(cRendererCallbackFunctions* apFunctions)
{
    if (apFunctions == nullptr)
        return;
    if (mpPathfinder)
        mpPathfinder->OnRenderSolid(apFunctions);
    iLowLevelGraphics* pGfx = apFunctions->GetLowLevelGraphics();
    if (pGfx && mpCharBody)
    {
        // Red marks where the enemy last knew the player to be; cyan shows its current sight range
        // and disappears once the player is dead.
        pGfx->DrawSphere(mvLastKnownPlayerPos, 0.3f, cColor(1, 0, 0, 1));
        if (!KazEnemyPlayerIsDead())
            pGfx->DrawSphere(mpCharBody->GetPosition(), GetCurrentSightRange(false),
                             cColor(0, 1, 1, 1));
    }
    OnRenderSolidImplemented(apFunctions);
}

// Returns the height at which the next enemy's text can start: four lines of 14 make 56. A
// disabled enemy prints nothing and returns afY unchanged, so it leaves no gap in the list.
float iKazEnemy::DrawDebug(cGuiSet* apSet, iFontData* apFont, float afY)
{
    if (mbDisabled || apSet == nullptr || apFont == nullptr)
        return afY;
    const cVector2f vSize(13, 13);
    const cColor white(1, 1);
    const float fStart =
        mpCharBody ? (mpCharBody->GetFeetPosition() - mvStartPosition).Length() : 0;
    const float fVel = mpCharBody ? mpCharBody->GetVelocity(1.0f / 60.0f).Length() * 60.0f : 0;
    apSet->DrawFont(apFont, cVector3f(5, afY, 10), vSize, white, L"Name: '%ls'",
                    cString::To16Char(msName).c_str());
    apSet->DrawFont(apFont, cVector3f(5, afY + 14, 10), vSize, white,
                    L"  State: '%ls' PlayerSeen: %d PlayerDetected: %d PlayerInRange: %d "
                    L"StuckAtDoor: %d FOVMul: %f",
                    KazEnemyStateName(mlCurrentState), mbCanSeePlayer, mbPlayerDetected,
                    mbPlayerInRange, mbStuckAtDoor, mfFOVMul);
    apSet->DrawFont(apFont, cVector3f(5, afY + 28, 10), vSize, white,
                    L"  Health: %f FOVMul: %f DistFromStart: %f StuckCounter: %f Speed: %f "
                    L"SpeedPercent: %f Vel: %f",
                    mfHealth, mfFOVMul, fStart, mpMover ? mpMover->mfStuckCounter : 0.0f,
                    mpMover ? mpMover->GetMoveSpeed() : 0.0f,
                    mpMover ? mpMover->GetWantedSpeedAmount() : 0.0f, fVel);
    apSet->DrawFont(apFont, cVector3f(5, afY + 42, 10), vSize, white,
                    L"  DistToPlayer: %f PlayerDirAmount: %f CurrentPatrolNode: %d "
                    L"MoverSpeedMul: %f",
                    DistToPlayer(), GetPlayerMovementTowardEnemyAmount(), mlCurrentPatrolNode,
                    mpMover ? mpMover->CalculateSpeedMul(1.0f / 60.0f) : 1.0f);
    return afY + 56;
}
