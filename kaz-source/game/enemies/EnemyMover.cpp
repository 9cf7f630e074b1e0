/*
 * Steers an enemy's character body and keeps its animation in step with the motion. Callers set a
 * goal through TurnToAngle, TurnToPos or MoveToPos, and OnUpdate then works toward it a step at a
 * time. The turn speed left by the turning step feeds the animation choice, and the animation
 * chosen there is the one searched for footstep events, so the order inside OnUpdate matters.
 * Tuning values come from the enemy, while the mover holds the changing state that the save class
 * copies out and back.
 */
#include "enemies/EnemyMover.h"

#include <cmath>

#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/SurfaceData.h"
#include "scene/AnimationState.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    // Gives GetMoveSpeed a time step, as it takes none itself; without an engine it assumes 60
    // updates a second.
    float EngineStep()
    {
        return gpBase->mpEngine ? gpBase->mpEngine->GetStepSize() : 1.0f / 60.0f;
    }
} // namespace

cKazEnemyMover::cKazEnemyMover(iKazEnemy* apEnemy, iCharacterBody* apCharBody)
    : mpEnemy(apEnemy), mpCharBody(apCharBody)
{
}

// Stores the goal in radians and nothing more; UpdateTurning does the rotation. A later call
// simply replaces the goal.
void cKazEnemyMover::TurnToAngle(float afYaw)
{
    mbTurning = true;
    mfTurnGoalAngle = afYaw;
}

// Works on the ground plane with x and z, so a target above or below does not affect the turn. The
// 2D angle is negated to serve as a yaw goal.
void cKazEnemyMover::TurnToPos(const cVector3f& avPos)
{
    if (mpCharBody == nullptr)
        return;
    const cVector3f vBody = mpCharBody->GetPosition();
    const float fAngle =
        cMath::GetAngleFromPoints2D(cVector2f(vBody.x, vBody.z), cVector2f(avPos.x, avPos.z));
    TurnToAngle(-fAngle);
}

// Moves along the body's own forward direction, not straight at the target, so the path curves
// until the turn is finished.
void cKazEnemyMover::MoveToPos(const cVector3f& avPos)
{
    TurnToPos(avPos);
    if (mpCharBody)
        mpCharBody->Move(eCharDir_Forward, 1.0f);
}

// Gives animation control back to the move states. LastEnum marks "no state chosen", which makes
// the next UpdateMoveAnimation enter Stopped and play Idle before moving on. Without an override
// it does nothing, so repeated calls don't restart an animation.
void cKazEnemyMover::UseMoveStateAnimations()
{
    if (!mbOverideMoveState)
        return;
    mbOverideMoveState = false;
    mlMoveState = eKazEnemyMoverState_LastEnum;
}

// Slows the enemy in sharp turns, once it moves forward faster than 0.15. With a break angle of
// 0.5 and a break factor of 0.5, 1.2 radians left give 1 - 0.6 = 0.4, and 2 radians or more give
// 0. Below the break angle the result is 1.
float cKazEnemyMover::CalculateSpeedMul(float)
{
    if (!mbTurning || mpCharBody == nullptr)
        return 1;
    const float fDist =
        std::fabs(cMath::GetAngleDistanceRad(mpCharBody->GetYaw(), mfTurnGoalAngle));
    if (fDist >= mpEnemy->mfTurnMinBreakAngle && mpCharBody->GetMoveSpeed(eCharDir_Forward) > 0.15f)
        return std::max(0.0f, 1 - fDist * mpEnemy->mfTurnBreakMul);
    return 1;
}

// Horizontal speed only, so falling or climbing doesn't count. Being a length, it has no sign;
// UpdateMoveAnimation adds the sign for backward motion.
float cKazEnemyMover::GetMoveSpeed()
{
    if (mpCharBody == nullptr)
        return 0;
    cVector3f vVel = mpCharBody->GetVelocity(EngineStep());
    vVel.y = 0;
    return vVel.Length();
}

// Compares real motion with the body's forward move speed: 1.5 achieved out of 3 gives 0.5. A
// speed near zero returns 1, which avoids the division and reads as "not held back".
float cKazEnemyMover::GetWantedSpeedAmount()
{
    const float fSpeed = mpCharBody ? mpCharBody->GetMoveSpeed(eCharDir_Forward) : 0;
    if (std::fabs(fSpeed) < 0.001f)
        return 1;
    return GetMoveSpeed() / fSpeed;
}

void cKazEnemyMover::OnUpdate(float afTimeStep)
{
    UpdateStuckCounter(afTimeStep);
    UpdateTurning(afTimeStep);
    UpdateMoveAnimation();
    UpdateStepEffects();
}

// The counter rises by the full step while blocked and falls at 0.8 of that rate otherwise, within
// 0 and the maximum. At speed 2 and a step of 0.1, moving 0.05 gives a ratio of 0.25, below the
// 0.3 limit, so 0.1 is added; about twenty such updates reach the maximum of 2.
void cKazEnemyMover::UpdateStuckCounter(float afTimeStep)
{
    if (mpCharBody == nullptr || afTimeStep <= 0)
        return;
    const float fSpeed = mpCharBody->GetMoveSpeed(eCharDir_Forward);
    cVector3f vMoved = mpCharBody->GetPosition() - mpCharBody->GetLastPosition();
    const float fMoved = vMoved.Length();
    // A body at rest with no speed gives 0 / 0, which is NaN; the isnan test below counts that as
    // fast enough, so standing idle is not being stuck.
    const float fRatio = fMoved / afTimeStep / fSpeed;
    if (fMoved > 0)
        vMoved = vMoved / fMoved;
    const float fDot = cMath::Vector3Dot(mpCharBody->GetForward(), vMoved);

    const bool bFastEnough = std::isnan(fRatio) || fRatio >= mfStuckMinSpeedRatio;
    // Speed alone would miss a body sliding along a wall. A dot product under 0.3 means it moves
    // more than about 72 degrees off its forward axis, which counts as blocked unless its forward
    // speed is practically zero.
    if (bFastEnough && (std::fabs(fDot) >= 0.3f || fSpeed <= 0.001f))
        mfStuckCounter = std::max(0.0f, mfStuckCounter - 0.8f * afTimeStep);
    else
        mfStuckCounter = std::min(mfStuckCounterMax, mfStuckCounter + afTimeStep);
}

// Speed is proportional to the angle left, up to a maximum, so the turn eases out near the goal.
// With 0.5 radians left, a factor of 2 and a maximum of 3, it turns at 1 radian a second.
void cKazEnemyMover::UpdateTurning(float afTimeStep)
{
    if (!mbTurning || mpCharBody == nullptr)
        return;
    const float fDist = cMath::GetAngleDistanceRad(mpCharBody->GetYaw(), mfTurnGoalAngle);
    if (std::fabs(fDist) < 0.001f)
    {
        // Clearing the speed matters beyond this method: a leftover value would keep
        // UpdateMoveAnimation in Walk.
        mbTurning = false;
        mfTurnSpeed = 0;
        mfTurnBreakAcc = 0;
        return;
    }
    mfTurnSpeed = std::min(std::fabs(fDist) * mpEnemy->mfTurnSpeedMul, mpEnemy->mfTurnMaxSpeed);
    // Never past the goal in one step.
    const float fTurn = std::min(mfTurnSpeed * afTimeStep, std::fabs(fDist));
    mpCharBody->AddYaw(fDist > 0 ? fTurn : -fTurn);
}

// Makes at most one state change per update, so going from Backward to Run passes through Stopped
// and Walk. While an override is set, both the state and the animation speed are left alone.
void cKazEnemyMover::UpdateMoveAnimation()
{
    if (mbOverideMoveState || mpCharBody == nullptr)
        return;
    float fVel = GetMoveSpeed();
    if (mpCharBody->GetMoveSpeed(eCharDir_Forward) < 0)
        fVel = -fVel;
    const iKazEnemy* pE = mpEnemy;
    const float fTurn = std::fabs(mfTurnSpeed);

    const int lPrev = mlMoveState;
    switch (mlMoveState)
    {
    case eKazEnemyMoverState_LastEnum:
        mlMoveState = eKazEnemyMoverState_Stopped;
        break;
    case eKazEnemyMoverState_Backward:
        if (fVel >= 0)
            mlMoveState = eKazEnemyMoverState_Stopped;
        break;
    case eKazEnemyMoverState_Stopped:
        // Turning on the spot also counts as walking. Entering Walk takes a turn speed above 0.07
        // and leaving it one below 0.03, so a value of 0.05 keeps the current state and prevents
        // flicker.
        if (fVel < -0.05f)
            mlMoveState = eKazEnemyMoverState_Backward;
        else if (fVel >= pE->mfStoppedToWalkSpeed || fTurn > 0.07f)
            mlMoveState = eKazEnemyMoverState_Walk;
        break;
    case eKazEnemyMoverState_Walk:
        if (fVel >= pE->mfWalkToRunSpeed)
            mlMoveState = eKazEnemyMoverState_Run;
        else if (fVel <= pE->mfWalkToStoppedSpeed && fTurn < 0.03f)
            mlMoveState = eKazEnemyMoverState_Stopped;
        break;
    case eKazEnemyMoverState_Run:
        if (fVel <= pE->mfRunToWalkSpeed)
            mlMoveState = eKazEnemyMoverState_Walk;
        break;
    default:
        mlMoveState = eKazEnemyMoverState_Stopped;
        break;
    }

    // Animations are started on a change of state only; calling PlayAnim on every update would
    // request the same one again and again.
    if (mlMoveState != lPrev)
    {
        const float fMul = pE->mfMoveSpeedAnimMul;
        switch (mlMoveState)
        {
        case eKazEnemyMoverState_Backward:
            mpEnemy->PlayAnim("Backward", true, 0.4f, true, fMul, false, false, true);
            break;
        case eKazEnemyMoverState_Stopped:
            mpEnemy->PlayAnim("Idle", true, 0.7f, false, 1, false, false, true);
            break;
        case eKazEnemyMoverState_Walk:
            mpEnemy->PlayAnim("Walk", true, 0.5f, true, fMul, lPrev == eKazEnemyMoverState_Run,
                              false, true);
            break;
        case eKazEnemyMoverState_Run:
            mpEnemy->PlayAnim("Run", true, 0.5f, true, fMul, lPrev == eKazEnemyMoverState_Walk,
                              false, true);
            break;
        default:
            break;
        }
    }

    if (mlMoveState != eKazEnemyMoverState_Stopped && mpEnemy->mpCurrentAnimation)
    {
        const float fAbs = std::fabs(fVel);
        const float fMul = pE->mfMoveSpeedAnimMul;
        // Matches playback to ground speed. When the body hardly moves, the turn speed drives the
        // legs instead: a turn of 0.5 with a factor of 1 plays at speed 1. The absolute value
        // keeps backward playback positive.
        mpEnemy->mpCurrentAnimation->SetSpeed(fAbs > 0.05f ? fAbs * fMul : fTurn * fMul * 2);
    }
}

void cKazEnemyMover::UpdateStepEffects()
{
    cAnimationState* pAnim = mpEnemy->mpCurrentAnimation;
    cSurfaceData* pSurface = mpEnemy->mpLiquidSurfaceData;
    cWorld* pWorld = mpEnemy->mpWorld;
    if (!mpEnemy->mbInLiquid || pSurface == nullptr || pAnim == nullptr || pWorld == nullptr ||
        mpCharBody == nullptr)
        return;
    for (int i = 0; i < pAnim->GetEventNum(); ++i)
    {
        cAnimationEvent* pEvent = pAnim->GetEvent(i);
        // The time window includes its start and excludes its end, so an event exactly at the
        // current time waits for the next update instead of firing twice.
        if (pEvent->mType != eAnimationEventType_Step ||
            pEvent->mfTime < pAnim->GetPreviousTimePosition() ||
            pEvent->mfTime >= pAnim->GetTimePosition())
            continue;
        // The impact is looked up with a fixed speed of 3, whatever the enemy's real speed.
        cSurfaceImpactData* pImpact = pSurface->GetImpactDataFromSpeed(3);
        if (pImpact == nullptr)
            return;
        cVector3f vPos = mpCharBody->GetPosition();
        // Raised slightly above the liquid's surface, at the body's x and z.
        vPos.y = mpEnemy->mfLiquidSurfaceHeight + 0.01f;
        if (!pImpact->GetPSName().empty())
        {
            cParticleSystem* pPS = pWorld->CreateParticleSystem("Splash", pImpact->GetPSName(),
                                                                cVector3f(1, 1, 1), true);
            if (pPS)
                pPS->SetPosition(vPos);
        }
        if (!pImpact->GetSoundName().empty())
        {
            cSoundEntity* pSound =
                pWorld->CreateSoundEntity("Splash", pImpact->GetSoundName(), true);
            if (pSound)
                pSound->SetPosition(vPos);
        }
        // One splash per update is enough, even if several step events fall in the window.
        return;
    }
}

//------------------------------------------------------------------

void cKazEnemyMover_SaveData::FromMover(const cKazEnemyMover* apMover)
{
    // Copies changing state only. The enemy and body pointers and the two stuck limits are not
    // saved, so ToMover needs a mover that is already constructed.
    mbTurning = apMover->mbTurning;
    mfTurnGoalAngle = apMover->mfTurnGoalAngle;
    mfTurnSpeed = apMover->mfTurnSpeed;
    mfTurnBreakAcc = apMover->mfTurnBreakAcc;
    mfStuckCounter = apMover->mfStuckCounter;
    mlMoveState = apMover->mlMoveState;
    mbOverideMoveState = apMover->mbOverideMoveState;
}

void cKazEnemyMover_SaveData::ToMover(cKazEnemyMover* apMover) const
{
    apMover->mbTurning = mbTurning;
    apMover->mfTurnGoalAngle = mfTurnGoalAngle;
    apMover->mfTurnSpeed = mfTurnSpeed;
    apMover->mfTurnBreakAcc = mfTurnBreakAcc;
    apMover->mfStuckCounter = mfStuckCounter;
    // A saved state outside the table is chosen afresh.
    apMover->mlMoveState = (mlMoveState < 0 || mlMoveState > eKazEnemyMoverState_LastEnum)
                               ? eKazEnemyMoverState_LastEnum
                               : mlMoveState;
    apMover->mbOverideMoveState = mbOverideMoveState;
}

// The move state is stored as its number, so reordering eKazEnemyMoverState would change what
// existing saves mean.
VYR_SERIALIZE_BEGIN_ROOT(cKazEnemyMover_SaveData)
VYR_SERIALIZE_VAR(mbTurning, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfTurnGoalAngle, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfTurnSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfTurnBreakAcc, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfStuckCounter, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlMoveState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbOverideMoveState, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazEnemyMover_SaveData)
