/*
 * Runs the spider as a state machine with one shared countdown, mfCount, whose meaning depends on
 * the current state. Each step UpdateVelocity picks the state, adds its steering to mvVel and caps
 * the speed; UpdateGroundCheck then looks for footing along mvGroundNormal and applies gravity
 * against that normal, which is what lets the spider cling to walls. OnShapeCollision turns the
 * normal when a wall can be climbed, while a jump, a hard hit or a long fall sets it back to
 * straight up. State, timers and speed cap are saved together so that a loaded spider resumes
 * where it was.
 */
#include "specialprops/Prop_Critter_Spider.h"

#include "core/KazBase.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "player/PlayerHelper_Lantern.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "specialprops/SpecialPropVars.h"

using namespace vyr;

namespace
{
    float Random(const cVector2f& avRange)
    {
        return cMath::RandRectf(avRange.x, avRange.y);
    }

    cKazPlayer* Player()
    {
        return gpBase->mpPlayer;
    }

    // The lit lantern's light radius; 0 while it is out.
    float LanternRadius()
    {
        cKazPlayer* pPlayer = Player();
        cKazPlayerLantern* pLantern = pPlayer ? pPlayer->GetLantern() : nullptr;
        if (pLantern == nullptr || !pLantern->IsActive() || pLantern->GetLight() == nullptr)
            return 0;
        return pLantern->GetLight()->GetRadius();
    }
} // namespace

// Idle with a spent countdown, so the first step already switches to Move.
cKazCritter_Spider::cKazCritter_Spider(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp_CritterBase(asName, alID, apMap), mlState(eKazSpiderState_Idle), mfFallingCount(0),
      mfNewGroundNormalCount(0), mfMaxSpeed(0.5f), mfCount(0),
      mfPlaySoundCount(cMath::RandRectf(1, 5))
{
    mbUseRayCollision = false;
    mbLowersSanityNearby = true;
}

void cKazCritter_Spider::UpdateCritterSpecific(float afTimeStep)
{
    // Velocity goes first because it may start a jump, which changes the ground normal and gravity
    // velocity that the ground check uses in the same step.
    UpdateVelocity(afTimeStep);
    UpdateGroundCheck(afTimeStep);
}

void cKazCritter_Spider::UpdateVelocity(float afTimeStep)
{
    cVector3f vAdd(0, 0, 0);
    if (mfCount > 0)
        mfCount -= afTimeStep;

    // Tested before the switch, so light breaks off whatever else the spider is doing, even a jump
    // or the reeling after a hit. A spider already fleeing is left out, or its countdown would
    // restart each step and never run down.
    if (mlState != eKazSpiderState_Flee && LanternRadius() > GetDistanceToPlayer())
    {
        mlState = eKazSpiderState_Flee;
        mfCount = Random(mvMoveTimeMinMax);
    }

    cKazPlayer* pPlayer = Player();
    const bool bPlayerAlive = pPlayer && pPlayer->GetHealth() > 0;
    auto InAttackRange = [this]()
    {
        const float fDist = GetDistanceToPlayer2D();
        // Both bounds are exclusive: with 1 and 3, a distance of 2 is in range but 3 is not.
        // Bounds of 0 and 0 leave no range, so the spider never jumps.
        return fDist > mvAttackPlayerDistMinMax.x && fDist < mvAttackPlayerDistMinMax.y;
    };

    switch (mlState)
    {
    case eKazSpiderState_Idle:
        // A cap of 0 makes the clamp at the end of this method stop the spider. It also holds for
        // the step that switches to Move.
        mfMaxSpeed = 0;
        if (mfCount <= 0)
        {
            mlState = eKazSpiderState_Move;
            mfCount = Random(mvMoveTimeMinMax);
        }
        break;
    case eKazSpiderState_Move:
    {
        mfMaxSpeed = mfMaxIdleSpeed;
        const cVector3f vPos = GetBodyPosition();
        const float fDist = (mvSwarmPoint - vPos).Length();
        cVector3f vToHome = mvSwarmPoint - vPos;
        vToHome.y = 0;
        const cVector3f vT = SafeNormalize(vToHome);
        const cVector3f vPull(mfMaxSpeed * vT.x - mvVel.x, -mvVel.y, mfMaxSpeed * vT.z - mvVel.z);
        // The pull home is weak and grows with distance: at 10 units out it blends in 0.01 * 10 =
        // 0.1 times the time step, so the wandering dominates near home.
        vAdd = GetWanderAdd(1, 2, afTimeStep) + vPull * 0.01f * fDist * afTimeStep;
        // An attack is considered only as the countdown ends, so a player in range is not jumped
        // at the moment he steps in.
        if (mfCount <= 0)
        {
            if (bPlayerAlive && InAttackRange())
                StartAttackJump();
            else
            {
                mlState = eKazSpiderState_Idle;
                mfCount = Random(mvIdleTimeMinMax);
            }
        }
        break;
    }
    case eKazSpiderState_Flee:
        mfMaxSpeed = mfMaxIdleSpeed;
        vAdd = GetTowardPlayerAdd(false, afTimeStep) * -1.0f + GetWanderAdd(1, 2, afTimeStep);
        // Goes idle even if the light still reaches the spider; the test before the switch then
        // sends it fleeing again on the next step.
        if (mfCount <= 0)
        {
            mlState = eKazSpiderState_Idle;
            mfCount = Random(mvIdleTimeMinMax);
        }
        break;
    case eKazSpiderState_Hunt:
        mfMaxSpeed = mfMaxHuntSpeed;
        vAdd = GetTowardPlayerAdd(false, afTimeStep) * 3.0f + GetWanderAdd(1, 2, afTimeStep);
        if (InAttackRange())
            StartAttackJump();
        else if (mfCount <= 0)
        {
            mlState = eKazSpiderState_Idle;
            mfCount = cMath::RandRectf(1, 3);
        }
        break;
    case eKazSpiderState_Hurt:
        // No steering is added here, and the low cap set by OnDamageCritter stays in force. The
        // countdown is spent on leaving, so Idle lasts a single step.
        if (mfCount <= 0)
            mlState = eKazSpiderState_Idle;
        break;
    case eKazSpiderState_AttackJump:
        mfMaxSpeed = mfMaxHuntSpeed;
        vAdd = GetTowardPlayerAdd(false, afTimeStep);
        // The attack comes when the player is within 1.5 units or when the 0.8 seconds of the jump
        // are up, whichever is first. Changing state here keeps it to one attack per jump.
        if (mfCount <= 0 || GetDistanceToPlayer2D() < 1.5f)
        {
            mlState = eKazSpiderState_AttackRecover;
            mbUpdateAnimation = true;
            cVector3f vDir(0, 0, 0);
            if (pPlayer && pPlayer->GetCharacterBody())
                vDir =
                    SafeNormalize(pPlayer->GetCharacterBody()->GetPosition() - GetBodyPosition());
            Attack(vDir);
            mfCount = 0.5f;
        }
        break;
    case eKazSpiderState_AttackRecover:
        mfMaxSpeed = mfMaxHuntSpeed;
        vAdd = GetTowardPlayerAdd(false, afTimeStep);
        if (mfCount <= 0)
            mlState = eKazSpiderState_Idle;
        break;
    default:
        // A saved state from elsewhere: start over standing still.
        mlState = eKazSpiderState_Idle;
        break;
    }

    mvVel += vAdd;

    // The sound countdown runs only in these states and is frozen in the others.
    if (mlState == eKazSpiderState_Move || mlState == eKazSpiderState_Flee ||
        mlState == eKazSpiderState_Hunt)
    {
        mfPlaySoundCount -= afTimeStep;
        if (mfPlaySoundCount < 0)
        {
            mfPlaySoundCount = Random(mvIdleSoundRandMinMax);
            PlaySound("Critter_SpiderSound", msIdleSound, true, true);
        }
    }

    mvVel = cMath::Vector3MaxLength(mvVel, mfMaxSpeed);
}

void cKazCritter_Spider::StartAttackJump()
{
    mlState = eKazSpiderState_AttackJump;
    PlaySound("CritterAttack", msAttackSound, true, true);
    cKazPlayer* pPlayer = Player();
    if (pPlayer && pPlayer->GetCharacterBody())
    {
        const cVector3f vTarget =
            pPlayer->GetCharacterBody()->GetPosition() + cVector3f(0, 0.5f, 0);
        // The leap goes into the gravity velocity because mvVel is clamped to the walking cap.
        // UpdateGroundCheck trims it to 10 as soon as the spider is off its footing.
        mvGravityVel += SafeNormalize(vTarget - GetBodyPosition()) * 25.0f;
    }
    // Serves only the clamp of the step that starts the jump; from the next step on, the
    // AttackJump case sets mfMaxHuntSpeed.
    mfMaxSpeed = 3;
    mbUpdateAnimation = false;
    if (mpMeshEntity && mpMeshEntity->GetAnimationStateFromName("Attack"))
        mpMeshEntity->PlayFadeToName("Attack", false, 0.3f);
    mlAnimState = 0;
    mfCount = 0.8f;
    mvGroundNormal = cVector3f(0, 1, 0);
}

void cKazCritter_Spider::UpdateGroundCheck(float afTimeStep)
{
    mbOnGround = false;
    if (mpBody == nullptr || mpBody->GetShape() == nullptr)
        return;
    const float fR = mpBody->GetShape()->GetSize().x - 0.05f;
    // The ray starts just inside the body and runs against the normal. With a size of 0.3 it
    // covers 0.25 to 0.5 from the centre, so it still finds ground slightly out of contact.
    const cVector3f vStart = GetBodyPosition() - mvGroundNormal * fR;
    if (CastRay(vStart, vStart - mvGroundNormal * 0.25f, true))
    {
        mvGroundNormal = mpRayCallback->mvNormal;
        mbOnGround = true;
    }
    // A ray hit alone is not enough: until the body also touches something, gravity keeps pressing
    // it towards the surface.
    if (mbOnGround && mbColliding)
    {
        mfFallingCount = 0;
        return;
    }
    mvGravityVel -= mvGroundNormal * 9.8f * afTimeStep;
    mfFallingCount += afTimeStep;
    // After 0.3 seconds without firm footing the spider gives up its wall and falls. The speed is
    // kept but turned downwards: (3, 4, 0) becomes (0, -5, 0).
    if (mfFallingCount > 0.3f)
    {
        mvGroundNormal = cVector3f(0, 1, 0);
        mvGravityVel = cVector3f(0, -mvGravityVel.Length(), 0);
    }
    mvGravityVel = cMath::Vector3MaxLength(mvGravityVel, 10);
}

void cKazCritter_Spider::OnDamageCritter(float afAmount)
{
    if (afAmount <= 2)
        return;
    mfCount = 1;
    mlState = eKazSpiderState_Hurt;
    mfMaxSpeed = 0.1f;
    // Looses the grip on a wall, so that gravity pulls straight down. OnShapeCollision ignores
    // walls while the state is Hurt, which keeps the spider from climbing again at once.
    mvGroundNormal = cVector3f(0, 1, 0);
    PlaySound("Critter_SpiderHitSound", msHitSound, true, true);
}

void cKazCritter_Spider::OnShapeCollision(const cVector3f& avPush, float afTimeStep)
{
    if (mlState == eKazSpiderState_Hurt)
        return;
    if (mfNewGroundNormalCount > 0)
    {
        mfNewGroundNormalCount -= afTimeStep;
        return;
    }
    if (mpBody == nullptr || mpBody->GetShape() == nullptr)
        return;
    cVector3f vDir = SafeNormalize(SafeNormalize(avPush) * -1.0f);
    // Removes the part along the ground normal, leaving the direction along the surface towards
    // the obstacle. The result is not normalized again, so a slanted push gives shorter rays
    // below.
    vDir -= mvGroundNormal * cMath::Vector3Dot(vDir, mvGroundNormal);

    const cVector3f vPos = GetBodyPosition();
    const float fRad = mpBody->GetShape()->GetSize().x;
    const cVector3f vStart = vPos + vDir * (fRad - 0.05f);
    if (!CastRay(vStart, vStart + vDir * 0.1f, true))
        return;
    iPhysicsBody* pHit = mpRayCallback->mpIntersectedBody;
    // Only bodies with a mass of 0 are climbed.
    if (pHit == nullptr || pHit->GetMass() != 0)
        return;
    // Copied now, because the casts below may replace what the callback holds.
    const cVector3f vNewNormal = mpRayCallback->mvNormal;
    if (vNewNormal.x == 0 && vNewNormal.y == 0 && vNewNormal.z == 0)
        return;

    // Head room: the ray rises from the side away from the wall, and anything within 1.5 units
    // cancels the climb.
    const cVector3f vHeadStart = vPos - vDir * fRad;
    if (CastRay(vHeadStart, vHeadStart + mvGroundNormal * 1.5f, false))
        return;

    // Five probes at heights 0.3 to 1.5 above the centre check that the wall is tall enough. A
    // ledge ending 0.7 above the centre is hit by two and refused; one ending at 1.0 is hit by
    // three and climbed.
    int lHits = 0;
    for (int i = 1; i <= 5; ++i)
    {
        const cVector3f vProbe = vPos + mvGroundNormal * (0.3f * static_cast<float>(i));
        lHits += CastRay(vProbe, vProbe + vDir * (fRad + 0.25f), false) ? 1 : 0;
    }
    if (lHits < 3)
        return;

    const cVector3f vOldNormal = mvGroundNormal;
    mvGroundNormal = vNewNormal;
    // Turns the motion onto the wall without changing its speed. On a floor with normal (0, 1, 0),
    // moving at (2, 0, 0) into a wall with normal (-1, 0, 0), the side is (0, 0, -1) and the new
    // velocity (0, 2, 0): straight up.
    const cVector3f vSide = SafeNormalize(cMath::Vector3Cross(vOldNormal, SafeNormalize(mvVel)));
    const cVector3f vNewDir = SafeNormalize(cMath::Vector3Cross(vSide, vNewNormal));
    mvVel = vNewDir * mvVel.Length();
}

//------------------------------------------------------------------
// Save data

iKazEntity_SaveData* cKazCritter_Spider::CreateSaveData()
{
    return new cKazCritter_Spider_SaveData();
}

void cKazCritter_Spider::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp_CritterBase::SaveToSaveData(apSaveData);
    cKazCritter_Spider_SaveData* pData = static_cast<cKazCritter_Spider_SaveData*>(apSaveData);
    pData->mlState = mlState;
    pData->mfFallingCount = mfFallingCount;
    pData->mfNewGroundNormalCount = mfNewGroundNormalCount;
    pData->mbOnGround = mbOnGround;
    pData->mfMaxSpeed = mfMaxSpeed;
    pData->mfCount = mfCount;
    pData->mfPlaySoundCount = mfPlaySoundCount;
}

void cKazCritter_Spider::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp_CritterBase::LoadFromSaveData(apSaveData);
    cKazCritter_Spider_SaveData* pData = static_cast<cKazCritter_Spider_SaveData*>(apSaveData);
    // A state this spider does not know starts it over idle.
    mlState = pData->mlState >= 0 && pData->mlState < eKazSpiderState_LastEnum
                  ? pData->mlState
                  : static_cast<int>(eKazSpiderState_Idle);
    mfFallingCount = pData->mfFallingCount;
    mfNewGroundNormalCount = pData->mfNewGroundNormalCount;
    mbOnGround = pData->mbOnGround;
    mfMaxSpeed = pData->mfMaxSpeed;
    mfCount = pData->mfCount;
    mfPlaySoundCount = pData->mfPlaySoundCount;
}

void cKazCritter_Spider::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp_CritterBase::SetupSaveData(apSaveData);
}

VYR_SERIALIZE_BEGIN(cKazCritter_Spider_SaveData, iKazProp_CritterBase_SaveData)
VYR_SERIALIZE_VAR(mlState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfFallingCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfNewGroundNormalCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbOnGround, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfPlaySoundCount, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazCritter_Spider_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_Critter_Spider::cKazPropLoader_Critter_Spider(const tString& asName)
    : iKazPropLoader_Critter(asName)
{
}

iKazProp* cKazPropLoader_Critter_Spider::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazCritter_Spider(asName, alID, apMap);
}

void cKazPropLoader_Critter_Spider::LoadCritterVariables(iKazProp* apProp, cXmlElement*)
{
    cKazCritter_Spider* pSpider = static_cast<cKazCritter_Spider*>(apProp);
    const tString& sName = pSpider->GetName();
    // Also the speed for fleeing; MaxHuntSpeed below covers the jump and the recovery after it.
    pSpider->mfMaxIdleSpeed = KazReadFiniteFloat(this, sName, "MaxIdleSpeed", 0);
    pSpider->mfMaxHuntSpeed = KazReadFiniteFloat(this, sName, "MaxHuntSpeed", 0);
    pSpider->msHitSound = GetVarString("HitSound", "");
    pSpider->msIdleSound = GetVarString("IdleSound", "");
    pSpider->mvIdleSoundRandMinMax =
        ReadVector2(this, sName, "IdleSoundRandMinMax", cVector2f(0, 0));
    pSpider->msAttackSound = GetVarString("AttackSound", "");
    pSpider->mvAttackPlayerDistMinMax =
        ReadVector2(this, sName, "AttackPlayerDistMinMax", cVector2f(0, 0));
    pSpider->mfHuntPlayerDist = KazReadFiniteFloat(this, sName, "HuntPlayerDist", 0);
    pSpider->mvHuntTimeMinMax = ReadVector2(this, sName, "HuntTimeMinMax", cVector2f(0, 0));
    // Sets the length of both a Move and a Flee.
    pSpider->mvMoveTimeMinMax = ReadVector2(this, sName, "MoveTimeMinMax", cVector2f(0, 0));
    pSpider->mvIdleTimeMinMax = ReadVector2(this, sName, "IdleTimeMinMax", cVector2f(0, 0));
    gpBase->PreloadSound(pSpider->msHitSound);
    gpBase->PreloadSound(pSpider->msIdleSound);
    gpBase->PreloadSound(pSpider->msAttackSound);
}
