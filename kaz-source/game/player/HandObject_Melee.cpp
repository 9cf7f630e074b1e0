/*
 * Turns attack input into a charge, a swing and a damage query. Progress lives in the player
 * hands' mlHandObjectState: 0 while the charge animation plays, 1 while the charge is held, 2
 * while the weapon swings. DoAction records presses and releases, AnimationIsOver moves on when an
 * animation ends, and Update runs the timer or the damage check for the current state. The charge
 * count, also kept on the hands, is filled while holding and read again when the blow lands, so it
 * has to survive the whole swing.
 */
#include "player/HandObject_Melee.h"

#include <algorithm>

#include "core/KazBase.h"
#include "enemies/EnemyTypes.h"
#include "map/Map.h"
#include "map/MapHelper.h"
#include "math/Math.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "player/PlayerHands.h"
#include "player/PlayerTypes.h"
#include "resources/XmlDocument.h"
#include "scene/Camera.h"

using namespace vyr;

cKazHandObject_Melee::cKazHandObject_Melee(const tString& asName, cKazPlayerHands* apHands)
    : iKazHandObject(asName, apHands), mvColliderSize(1, 1, 1), mvColliderOffset(0, 0, 0),
      mfChargePlayerSpeedMul(1), mfChargeTime(2), mfRelativeDamageTime(0.5f), mfAttackForce(0),
      mfMaxAttackForce(0), mfAttackMinDamage(0), mfAttackMaxDamage(0), mfAttackHitSpeed(0),
      mlAttackStrength(0), mpCollider(nullptr), mlHits(0)
{
}

cKazHandObject_Melee::~cKazHandObject_Melee() = default;

// The fallbacks repeat the constructor's values, so an empty settings element leaves the weapon as
// constructed; change both places together.
void cKazHandObject_Melee::LoadImplementedVars(cXmlElement* apSettings)
{
    msAnimSwing = apSettings->GetAttributeString("HandsAnim_Swing", "");
    msAnimSwingCharge = apSettings->GetAttributeString("HandsAnim_SwingCharge", "");
    msAnimCharge = apSettings->GetAttributeString("HandsAnim_Charge", "");
    msSwingSound = apSettings->GetAttributeString("SwingSound", "");
    msSwingChargeSound = apSettings->GetAttributeString("SwingChargeSound", "");
    msChargeSound = apSettings->GetAttributeString("ChargeSound", "");
    msChargeDoneSound = apSettings->GetAttributeString("ChargeDoneSound", "");
    msHitSound = apSettings->GetAttributeString("HitSound", "");
    mvColliderSize = apSettings->GetAttributeVector3f("ColliderSize", cVector3f(1, 1, 1));
    mvColliderOffset = apSettings->GetAttributeVector3f("ColliderOffset", cVector3f(0, 0, 0));
    mfChargePlayerSpeedMul = apSettings->GetAttributeFloat("ChargePlayerSpeedMul", 1);
    mfChargeTime = apSettings->GetAttributeFloat("ChargeTime", 2);
    mfRelativeDamageTime = apSettings->GetAttributeFloat("RelativeDamageTime", 0.5f);
    mfAttackForce = apSettings->GetAttributeFloat("AttackForce", 0);
    mfMaxAttackForce = apSettings->GetAttributeFloat("MaxAttackForce", 0);
    mfAttackMinDamage = apSettings->GetAttributeFloat("AttackMinDamage", 0);
    mfAttackMaxDamage = apSettings->GetAttributeFloat("AttackMaxDamage", 0);
    mfAttackHitSpeed = apSettings->GetAttributeFloat("AttackHitSpeed", 0);
    mlAttackStrength = apSettings->GetAttributeInt("AttackStrength", 0);
}

void cKazHandObject_Melee::ImplementedCreateEntity(cKazMap* apMap)
{
    // A collider that already exists is kept, so a second call creates no second shape. Without a
    // world the pointer stays null and the damage check gives up.
    if (mpCollider || apMap == nullptr || apMap->GetPhysicsWorld() == nullptr)
        return;
    // The offset becomes part of the shape itself, so it later turns with the camera instead of
    // staying fixed in world space.
    cMatrixf mtxOffset = cMath::MatrixTranslate(mvColliderOffset);
    mpCollider = apMap->GetPhysicsWorld()->CreateBoxShape(mvColliderSize, &mtxOffset);
}

void cKazHandObject_Melee::ImplementedDestroyEntity(cKazMap* apMap)
{
    if (mpCollider && apMap && apMap->GetPhysicsWorld())
        apMap->GetPhysicsWorld()->DestroyShape(mpCollider);
    // Cleared even when there was no map to destroy the shape with, so no stale pointer is left to
    // strike with.
    mpCollider = nullptr;
}

void cKazHandObject_Melee::ImplementedReset()
{
    // Drops the pointer without destroying the shape; where the world lives on,
    // ImplementedDestroyEntity has to run first.
    mpCollider = nullptr;
}

// Returns true only for the press that starts a charge from idle. A handled release still returns
// false.
bool cKazHandObject_Melee::DoAction(eKazPlayerAction aAction, bool abPressed)
{
    if (aAction != eKazPlayerAction_Attack)
        return false;
    if (mpHands->GetState() == eKazHandsState_Idle)
    {
        if (!abPressed)
            return false;
        Charge();
        return true;
    }
    if (mpHands->GetState() != eKazHandsState_Action || abPressed ||
        mpHands->mlHandObjectState == 2)
        return false;
    // In state 0 the release is only remembered here, and AnimationIsOver swings once the charge
    // animation ends. A quick tap therefore still plays that whole animation. In state 1 the swing
    // starts at once.
    mpHands->mbHandObjectAttackDown = false;
    if (mpHands->mlHandObjectState == 1)
        Swing();
    return false;
}

void cKazHandObject_Melee::Charge()
{
    mpHands->mbHandObjectAttackDown = true;
    // Without this reset, a full charge from the previous swing would double the damage of the
    // next one.
    mpHands->mfHandObjectChargeCount = 0;
    mpHands->mlHandObjectState = 0;
    mpHands->PlayAnim(msAnimCharge, false);
    iKazPlayerHelper::PlayGuiSound(msChargeSound, true, 1);
}

bool cKazHandObject_Melee::AnimationIsOver()
{
    switch (mpHands->mlHandObjectState)
    {
    case 0:
        if (mpHands->mbHandObjectAttackDown)
        {
            // The slowdown begins only now, after the charge animation, and lasts until Swing sets
            // the multiplier back to 1.
            mpHands->GetPlayer()->mfInteractionMoveSpeedMul = mfChargePlayerSpeedMul;
            mpHands->mlHandObjectState = 1;
        }
        else
        {
            Swing();
        }
        return false;
    // Holding has no end of its own; only the release in DoAction leads out of it.
    case 1:
        return false;
    default:
        mpHands->mlHandObjectState = 0;
        return true;
    }
}

void cKazHandObject_Melee::Update(float afTimeStep)
{
    if (mpHands->mlHandObjectState == 1)
        UpdateCharge(afTimeStep);
    else if (mpHands->mlHandObjectState == 2)
        UpdateCheckDamageEvent(afTimeStep);
}

void cKazHandObject_Melee::UpdateCharge(float afTimeStep)
{
    // Stopping at a full count makes the view fades and the done sound happen once per charge.
    if (!mpHands->mbHandObjectAttackDown || mpHands->mfHandObjectChargeCount >= 1)
        return;
    // With a ChargeTime of 2 and a step of 0.02, each step adds 0.01, so about 100 steps fill the
    // charge. A time of zero or less fills it in one step and avoids the division.
    mpHands->mfHandObjectChargeCount += mfChargeTime > 0 ? afTimeStep / mfChargeTime : 1;
    if (mpHands->mfHandObjectChargeCount >= 1)
    {
        mpHands->mfHandObjectChargeCount = 1;
        mpHands->GetPlayer()->FadeAspectMulTo(0.9f, 4);
        mpHands->GetPlayer()->FadeFOVMulTo(0.95f, 2);
        iKazPlayerHelper::PlayGuiSound(msChargeDoneSound, true, 1);
    }
}

void cKazHandObject_Melee::Swing()
{
    cKazPlayer* pPlayer = mpHands->GetPlayer();
    // Undoes the slowdown and the narrowed view for every swing, charged or not.
    pPlayer->mfInteractionMoveSpeedMul = 1;
    pPlayer->FadeAspectMulTo(1, 7);
    pPlayer->FadeFOVMulTo(1, 3.5f);
    mpHands->mlHandObjectState = 2;
    if (mpHands->mfHandObjectChargeCount >= 1)
    {
        mpHands->PlayAnim(msAnimSwingCharge, false);
        iKazPlayerHelper::PlayGuiSound(msSwingChargeSound, true, 1);
    }
    else
    {
        mpHands->PlayAnim(msAnimSwing, false);
        iKazPlayerHelper::PlayGuiSound(msSwingSound, true, 1);
    }
}

void cKazHandObject_Melee::UpdateCheckDamageEvent(float)
{
    if (!mpHands->CheckAnimationEvent(mfRelativeDamageTime))
        return;
    cCamera* pCam = mpHands->GetPlayer()->GetCamera();
    cKazMapHelper* pHelper = gpBase->mpMapHelper;
    if (pCam == nullptr || pHelper == nullptr || mpCollider == nullptr)
        return;
    // Places the shape at the eye, turned by the camera's pitch, yaw and roll, so the struck
    // volume follows the view.
    cMatrixf mtx = cMath::MatrixRotate(cVector3f(pCam->GetPitch(), pCam->GetYaw(), pCam->GetRoll()),
                                       eEulerRotationOrder_XYZ);
    mtx.SetTranslation(pCam->GetPosition());
    // Full charge scales damage only: limits of 10 and 20 become 20 and 40, while both forces pass
    // unchanged. A count of 0.99 still gives 1.
    const float fMul = mpHands->mfHandObjectChargeCount >= 1 ? 2.0f : 1.0f;
    // Every melee weapon strikes as a blade: the settings carry no hit kind, so a struck enemy
    // answers with its "Sword" sound and particles.
    if (pHelper->ShapeDamage(mpCollider, mtx, pCam->GetPosition(), fMul * mfAttackMinDamage,
                             fMul * mfAttackMaxDamage, mfAttackForce, mfMaxAttackForce,
                             mlAttackStrength, mfAttackHitSpeed, eKazDamageType_BloodSplat,
                             eKazWeaponHitType_Sword, true, false, true, false))
    {
        ++mlHits;
        iKazPlayerHelper::PlayGuiSound(msHitSound, true, 1);
    }
}
