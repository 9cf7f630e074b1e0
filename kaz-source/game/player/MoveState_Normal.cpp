/*
 * Moves the player on foot: each update sets speed multipliers, sustains a jump, stops a rise that
 * would push the eye into a ceiling, and turns motion into head bob and footsteps. The base class
 * then hands the multipliers to the body. Landings arrive separately, from the physics callback
 * through OnLanding, which starts the bounce and deals fall damage; UpdateHeadBob plays that
 * bounce out over later steps. Crouching is shared by nearly all of it, and the body's size index
 * follows it: 0 standing, 1 crouched.
 */
#include "player/MoveState_Normal.h"

#include <algorithm>
#include <cmath>

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHelper.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "math/MathConstants.h"
#include "physics/CharacterBody.h"
#include "physics/CollideData.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsWorld.h"
#include "physics/SurfaceData.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "sound/SoundEntityData.h"

using namespace vyr;

namespace
{
    cKazMap* CurrentMap()
    {
        return gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
    }
} // namespace

// Passes on only contacts whose first point has a normal facing upward, so walls and ceilings
// never count as a landing.
void cKazMoveState_Normal_Callback::OnGravityCollide(iCharacterBody* apCharBody, iPhysicsBody*,
                                                     cCollideData* apCollideData)
{
    if (apCollideData == nullptr || apCollideData->mlNumOfPoints < 1 ||
        apCollideData->mvContactPoints.empty())
        return;
    if (apCollideData->mvContactPoints[0].mvNormal.y <= 0.001f)
        return;
    // The vertical speed is negative while falling, and OnLanding and FallDamage compare it
    // against negated settings.
    mpMoveState->OnLanding(apCharBody->GetForceVelocity().y);
}

cKazMoveState_Normal::cKazMoveState_Normal(cKazPlayer* apPlayer) : iKazMoveState(apPlayer)
{
    // Owned by this state and deleted in the destructor; the body only borrows it.
    mpBodyCallback = new cKazMoveState_Normal_Callback(this);

    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    auto GetF = [pConfig](const char* asSection, const char* asKey)
    { return pConfig ? pConfig->GetFloat(asSection, asKey, 0) : 0.0f; };
    auto GetV2 = [pConfig](const char* asKey)
    {
        return pConfig ? pConfig->GetVector2f("Player_Movement_Normal", asKey, cVector2f(0, 0))
                       : cVector2f(0, 0);
    };
    auto GetS = [pConfig](const char* asKey)
    { return pConfig ? pConfig->GetString("Player_General", asKey, "") : tString(); };
    const char* N = "Player_Movement_Normal";

    mfMaxForwardSpeed = GetF(N, "MaxForwardSpeed");
    mfMaxBackwardSpeed = GetF(N, "MaxBackwardSpeed");
    mfMaxSidewaySpeed = GetF(N, "MaxSidwaySpeed");
    mfRunForwardMul = GetF(N, "RunForwardMul");
    mfRunBackwardMul = GetF(N, "RunBackwardMul");
    mfRunSidewayMul = GetF(N, "RunSidewayMul");
    mfCrouchForwardMul = GetF(N, "CrouchForwardMul");
    mfCrouchBackwardMul = GetF(N, "CrouchBackwardMul");
    mfCrouchSidewayMul = GetF(N, "CrouchSidewayMul");
    mfInAirForwardMul = GetF(N, "InAirForwardMul");
    mfInAirBackwardMul = GetF(N, "InAirBackwardMul");
    mfInAirSidewayMul = GetF(N, "InAirSidewayMul");
    mfMaxJumpCount = GetF(N, "MaxJumpCount");
    // A full count means no jump lift is left to give; Jump sets it to 0.
    mfJumpCount = mfMaxJumpCount;
    mfJumpStartForce = GetF(N, "JumpStartForce");
    mfJumpCrouchStartForce = GetF(N, "JumpCrouchStartForce");
    mvCrouchBobMax = GetV2("CrouchBobMax");
    mvWalkBobMax = GetV2("WalkBobMax");
    mvRunBobMax = GetV2("RunBobMax");
    mfCrouchMinBobSpeed = GetF(N, "CrouchMinBobSpeed");
    mfCrouchMaxBobSpeed = GetF(N, "CrouchMaxBobSpeed");
    mfWalkMinBobSpeed = GetF(N, "WalkMinBobSpeed");
    mfWalkMaxBobSpeed = GetF(N, "WalkMaxBobSpeed");
    mfRunMinBobSpeed = GetF(N, "RunMinBobSpeed");
    mfRunMaxBobSpeed = GetF(N, "RunMaxBobSpeed");
    mfGroundBounceSize = GetF(N, "GroundBounceSize");
    mfGroundBounceSpeed = GetF(N, "GroundBounceSpeed");
    mfMinHitGroundBounceSpeed = GetF(N, "MinHitGroundBounceSpeed");

    const char* C = "Player_Movement_ClimbLedge";
    const float fChecks = GetF(C, "CheckUpdatesPerSecond");
    // Turns checks per second into seconds between checks: 4 gives 0.25. A setting of 0 gives 0
    // instead of a division by zero.
    mfClimbLedgeCheckInterval = fChecks != 0 ? 1.0f / fChecks : 0.0f;
    mfClimbLedgeCheckDistForward = GetF(C, "ClimbLedgeCheckDistForward");
    mfClimbLedgeCheckDistFromTop = GetF(C, "ClimbLedgeCheckDistFromTop");
    mfClimbLedgeCheckDistTopToEnd = GetF(C, "ClimbLedgeCheckDistTopToEnd");
    mfCheckMaxPushDist = GetF(C, "CheckMaxPushDist");

    const char* G = "Player_General";
    mfFallDamageBounceSizeMul = GetF(G, "FallDamageBounceSizeMul");
    mfFallDamageBounceSpeedMul = GetF(G, "FallDamageBounceSpeedMul");
    mfFallDamageSpeed_Min = GetF(G, "FallDamageSpeed_Min");
    mfFallDamage_Min = GetF(G, "FallDamage_Min");
    msFallDamageSound_Min = GetS("FallDamageSound_Min");
    mfFallDamageSpeed_Med = GetF(G, "FallDamageSpeed_Med");
    mfFallDamage_Med = GetF(G, "FallDamage_Med");
    msFallDamageSound_Med = GetS("FallDamageSound_Med");
    mfFallSpeed_Max = GetF(G, "FallSpeed_Max");
    mfFallDamage_Max = GetF(G, "FallDamage_Max");
    msFallDamageSound_Max = GetS("FallDamageSound_Max");
}

cKazMoveState_Normal::~cKazMoveState_Normal()
{
    // The states go only with the player, as the game shuts down: by then the map handler may
    // have destroyed the body with its world, so the body is not touched, and no physics step
    // runs again to reach the callback.
    delete mpBodyCallback;
}

//------------------------------------------------------------------
// State messages

void cKazMoveState_Normal::OnMapEnter()
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    if (pBody == nullptr)
        return;
    // Registered at each map entry, since without it the current body would report no landings.
    pBody->SetCallback(mpBodyCallback);
    // A crouch carried over from the previous map has to be applied to the body again.
    if (mpPlayer->GetCurrentMoveState() == eKazMoveState_Normal && mbCrouching)
        pBody->SetActiveSize(1);
}

void cKazMoveState_Normal::OnEnterState(eKazMoveState aPrevState)
{
    mbRunning = mbMoving = mbGroundBounce = mbHeadBobbing = false;
    mfGroundBounceCount = 0;
    mfGroundBounceSizeMul = mfGroundBounceSpeedMul = 1;
    mvHeadBob = cVector3f(0, 0, 0);
    mfPrevHeadBobCount = mfHeadBobCount = 0;
    mvBobMax = mvBobMaxGoal = mvWalkBobMax;
    // Entering Normal from itself keeps the crouch; coming from any other state forgets it.
    if (aPrevState != eKazMoveState_Normal)
        mbCrouching = false;
    mfHeadBobSpeedMul = 1;
}

void cKazMoveState_Normal::OnLeaveState(eKazMoveState)
{
    // This state no longer writes the bob offset once left, so the head is sent back to rest here.
    mpPlayer->MoveHeadPosAdd(eKazHeadPosAdd_Bob, cVector3f(0, 0, 0), 0.5f, 0.01f);
}

void cKazMoveState_Normal::OnRun(bool abPressed)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    // A run press only ends a crouch, and only while walking on the ground. The run itself is read
    // from mbRunInput in UpdateMovement.
    if (abPressed && pBody && pBody->IsOnGround() && mpPlayer->mbMoveInput)
        SetCrouch(false);
}

void cKazMoveState_Normal::OnCrouch(bool abPressed)
{
    // Crouch is a toggle: each press flips it and releases do nothing.
    if (abPressed)
        SetCrouch(!mbCrouching);
}

void cKazMoveState_Normal::OnJump(bool abPressed)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    if (abPressed && !mbJumping && pBody && pBody->IsOnGround())
        Jump();
}

//------------------------------------------------------------------
// Update

void cKazMoveState_Normal::OnUpdate(float afTimeStep)
{
    // When the ledge check returns true, the rest of this step's movement is skipped.
    if (UpdateLedgeCheck(afTimeStep))
        return;
    UpdateMovement(afTimeStep);
    UpdateSpeedMultipliers(afTimeStep);
    // The jump lift must be added before the headroom test, which reads the total force on the
    // body. Head bob comes last because it uses the multiplier set above.
    UpdateJumpAndGroundCheck(afTimeStep);
    LimitRiseToHeadroom(afTimeStep);
    UpdateHeadBob(afTimeStep);
}

void cKazMoveState_Normal::UpdateMovement(float)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    mbRunning = mpPlayer->mbRunInput;
    if (pBody && pBody->IsOnGround() && mpPlayer->mbMoveInput)
    {
        if (!mbMoving)
        {
            mbMoving = true;
            if (mbRunning)
                SetCrouch(false);
        }
        else
        {
            mbMoving = false;
        }
    }
    else
    {
        mbMoving = false;
    }
}

void cKazMoveState_Normal::UpdateSpeedMultipliers(float)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    const float fMul = GetMoveSpeedMul();
    mfForwardSpeedMul = mfBackwardSpeedMul = mfSidewaySpeedMul = fMul;
    mfHeadBobSpeedMul = 1;
    if (pBody && pBody->IsOnGround())
    {
        // Crouching wins over running, so holding run while crouched gives no extra speed.
        if (mbCrouching)
        {
            mfForwardSpeedMul *= mfCrouchForwardMul;
            mfBackwardSpeedMul *= mfCrouchBackwardMul;
            mfSidewaySpeedMul *= mfCrouchSidewayMul;
            mfHeadBobSpeedMul *= mfCrouchForwardMul;
        }
        else if (mbRunning)
        {
            const float fRun = GetRunSpeedMul();
            // The run factor scales only the part above walking speed: with RunForwardMul 2, a
            // factor of 0.5 gives 1.5 and a factor of 0 gives plain walking speed.
            mfForwardSpeedMul *= 1 + (mfRunForwardMul - 1) * fRun;
            mfBackwardSpeedMul *= 1 + (mfRunBackwardMul - 1) * fRun;
            mfSidewaySpeedMul *= 1 + (mfRunSidewayMul - 1) * fRun;
            mfHeadBobSpeedMul *= mfRunForwardMul;
        }
    }
    else
    {
        // Assigned rather than multiplied, so the interaction, script, hurt and water factors have
        // no effect in the air.
        mfForwardSpeedMul = mfInAirForwardMul;
        mfBackwardSpeedMul = mfInAirBackwardMul;
        mfSidewaySpeedMul = mfInAirSidewayMul;
        mfHeadBobSpeedMul = mfInAirForwardMul;
    }
}

float cKazMoveState_Normal::GetMoveSpeedMul()
{
    // A plain product, so a single factor of 0 stops the player on the ground.
    float fMul = mpPlayer->mfInteractionMoveSpeedMul * mpPlayer->mfScriptMoveSpeedMul *
                 mpPlayer->mfEventMoveSpeedMul * mpPlayer->mfHurtMoveSpeedMul *
                 mpPlayer->mfInsanityCollapseSpeedMul;
    if (mpPlayer->mbIsInWater)
        fMul *= mpPlayer->mfWaterSpeedMul;
    return fMul;
}

float cKazMoveState_Normal::GetRunSpeedMul()
{
    return mpPlayer->mfScriptRunSpeedMul * mpPlayer->mfEventRunSpeedMul;
}

void cKazMoveState_Normal::Jump()
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    // Tries to stand up first. If there is no room, mbCrouching stays set and the crouch force is
    // used below.
    SetCrouch(false);
    PlaySound("player_jump");
    const float fForce = mbCrouching ? mfJumpCrouchStartForce : mfJumpStartForce;
    if (pBody)
        pBody->AddForce(cVector3f(0, fForce * mpPlayer->mfMass, 0));
    mbJumping = true;
    mfJumpCount = 0;
}

void cKazMoveState_Normal::UpdateJumpAndGroundCheck(float afTimeStep)
{
    if (!mbJumping)
        return;
    mfJumpCount += afTimeStep;
    // The last step clears mbJumping but still adds its lift below.
    if (mfJumpCount >= mfMaxJumpCount)
    {
        mfJumpCount = mfMaxJumpCount;
        mbJumping = false;
    }
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    // A MaxJumpCount of 0 would divide by zero in the lift; such a jump has only its starting
    // push.
    if (pBody == nullptr || mfMaxJumpCount <= 0)
        return;
    cVector3f vGravity(0, 0, 0);
    if (pBody->GetCustomGravityActive())
        vGravity = pBody->GetCustomGravity();
    else if (mpPlayer->GetPhysicsWorld())
        vGravity = mpPlayer->GetPhysicsWorld()->GetGravity();
    // Cancels a shrinking share of gravity: 0.9 at the start, 0.65 halfway, 0.4 at the end. As the
    // share stays below 1, the jump always slows.
    const float fLift = (1 - mfJumpCount / mfMaxJumpCount) * 0.5f + 0.4f;
    pBody->AddForce(cVector3f(0, -vGravity.y * pBody->GetMass() * fLift, 0));
}

void cKazMoveState_Normal::LimitRiseToHeadroom(float afTimeStep)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    cCamera* pCamera = mpPlayer->GetCamera();
    iPhysicsWorld* pWorld = mpPlayer->GetPhysicsWorld();
    if (pBody == nullptr || pCamera == nullptr || pWorld == nullptr || afTimeStep <= 0 ||
        pBody->GetMass() <= 0)
        return;
    // The rise of the body's next step: its speed once gravity and the forces given so far
    // are added.
    const cVector3f vGravity =
        pBody->GetCustomGravityActive() ? pBody->GetCustomGravity() : pWorld->GetGravity();
    // At speed 3 with gravity -10, no force and a step of 0.02, this gives 2.8, a rise of 0.056.
    // Zero or less means no rise, so no rays are needed.
    const float fSpeed = pBody->GetForceVelocity().y +
                         (vGravity.y + pBody->GetForce().y / pBody->GetMass()) * afTimeStep;
    if (fSpeed <= 0)
        return;
    // The camera rides above the body's top, so the body alone would carry it into a ceiling
    // it never touches itself. The room the eye needs: up to the camera, its near plane, a
    // margin and the coming rise, tested straight up round the eye.
    const float kMargin = 0.05f;
    const float kAround = 0.1f;
    const cVector3f vEye = pCamera->GetPosition();
    // The body's position is its centre, so half its height leads to the top.
    const float fTop = pBody->GetPosition().y + pBody->GetSize().y * 0.5f;
    // With the eye 0.1 above the top, a near plane of 0.05 and a rise of 0.056, the reach is
    // 0.256. An eye below the top counts as 0.
    const float fReach =
        std::max(vEye.y - fTop, 0.0f) + pCamera->GetNearClipPlane() + kMargin + fSpeed * afTimeStep;
    // One ray through the eye and four set 0.1 to the sides, so an edge beside the eye is found
    // too. The vector's y is used as world z.
    const cVector2f vAround[] = {cVector2f(0, 0), cVector2f(kAround, 0), cVector2f(-kAround, 0),
                                 cVector2f(0, kAround), cVector2f(0, -kAround)};
    bool bBlocked = false;
    for (const cVector2f& v : vAround)
    {
        cKazClosestCharColliderCallback ray;
        // Starting 0.01 lower lets the ray find a surface that already touches the body's top; the
        // same 0.01 is added to the end.
        const cVector3f vStart(vEye.x + v.x, fTop - 0.01f, vEye.z + v.y);
        pWorld->CastRay(&ray, vStart, vStart + cVector3f(0, fReach + 0.01f, 0), true, false, false,
                        true);
        bBlocked = bBlocked || ray.mpClosestBody != nullptr;
    }
    if (!bBlocked)
        return;
    // The rise ends here: no upward speed, no lift.
    cVector3f vVelocity = pBody->GetForceVelocity();
    vVelocity.y = 0;
    pBody->SetForceVelocity(vVelocity);
    cVector3f vForce = pBody->GetForce();
    // Only upward force is removed; a downward push is kept.
    vForce.y = std::min(vForce.y, 0.0f);
    pBody->SetForce(vForce);
    // Ends the jump as well, or its lift would push upward again in the next step.
    mbJumping = false;
    mfJumpCount = mfMaxJumpCount;
}

void cKazMoveState_Normal::SetCrouch(bool abCrouch)
{
    // Returning early keeps repeated requests from replaying sounds and head moves.
    if (abCrouch == mbCrouching)
        return;
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    if (pBody == nullptr)
        return;
    if (abCrouch)
    {
        PlaySound("player_crouch");
        mbCrouching = true;
        pBody->SetActiveSize(1);
        // The head eases down by the height the body loses: sizes 1.8 and 1.2 give an offset of
        // -0.6.
        mpPlayer->MoveHeadPosAdd(
            eKazHeadPosAdd_Crouch,
            cVector3f(0, -(mpPlayer->mvBodySize.y - mpPlayer->mvBodyCrouchSize.y), 0), 1.3f, 0.05f);
        return;
    }
    // Standing is tried at the current feet, then 0.01 to each side, each raised by 0.001 off the
    // floor. The first place that fits wins; if none does, the player stays crouched and nothing
    // changes.
    const cVector3f vOffsets[] = {cVector3f(0, 0.001f, 0), cVector3f(0.01f, 0.001f, 0),
                                  cVector3f(-0.01f, 0.001f, 0), cVector3f(0, 0.001f, 0.01f),
                                  cVector3f(0, 0.001f, -0.01f)};
    for (const cVector3f& vOffset : vOffsets)
    {
        if (!pBody->CheckCharacterFits(pBody->GetFeetPosition() + vOffset, true, 0, nullptr))
            continue;
        PlaySound("player_stand");
        mbCrouching = false;
        // The body moves to the very place that was tested before it takes its standing size.
        pBody->SetPosition(pBody->GetPosition() + vOffset, false);
        pBody->SetActiveSize(0);
        mpPlayer->MoveHeadPosAdd(eKazHeadPosAdd_Crouch, cVector3f(0, 0, 0), 1.6f, 0.05f);
        return;
    }
}

void cKazMoveState_Normal::UpdateHeadBob(float afTimeStep)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    if (pBody == nullptr)
        return;
    float fMinSpeed = mfWalkMinBobSpeed, fMaxSpeed = mfWalkMaxBobSpeed;
    mvBobMaxGoal = mvWalkBobMax;
    if (mbCrouching)
    {
        mvBobMaxGoal = mvCrouchBobMax;
        fMinSpeed = mfCrouchMinBobSpeed;
        fMaxSpeed = mfCrouchMaxBobSpeed;
    }
    else if (mbRunning)
    {
        mvBobMaxGoal = mvRunBobMax;
        fMinSpeed = mfRunMinBobSpeed;
        fMaxSpeed = mfRunMaxBobSpeed;
    }
    const cVector3f vVel = pBody->GetVelocity(afTimeStep);
    // Bob size changes by at most 0.1 per second, so switching between walk, run and crouch does
    // not jerk the view.
    const cVector2f vBobStep(0.1f * afTimeStep, 0.1f * afTimeStep);

    if (pBody->IsOnGround() && pBody->IsActive() && pBody->GetMoving())
    {
        mvBobMax = cMath::Vector2IncreaseTo(mvBobMax, vBobStep, mvBobMaxGoal);
        mbHeadBobbing = true;
        mfPrevHeadBobCount = mfHeadBobCount;
        const float fTop = mfMaxForwardSpeed * mfHeadBobSpeedMul;
        // Cycles per second, blended by speed: a minimum of 1 and a maximum of 2 at half the top
        // speed give 1.5. A top speed of 0 falls back to the minimum.
        const float fRate =
            (fTop != 0 ? vVel.Length() / fTop : 0.0f) * (fMaxSpeed - fMinSpeed) + fMinSpeed;
        mfHeadBobCount += fRate * afTimeStep * kfTwoPi;

        const float fCosNew = std::cos(mfHeadBobCount), fCosOld = std::cos(mfPrevHeadBobCount);
        // A step sounds once per cycle, at the lowest point of the bob, where the cosine changes
        // sign while the sine is negative. Going from phase 4.6 to 4.8 triggers it; passing 1.57
        // does not, as the sine is positive there.
        if (std::sin(mfHeadBobCount) < 0 &&
            ((fCosNew <= 0 && fCosOld >= 0) || (fCosNew >= 0 && fCosOld <= 0)))
            FootSound(eKazFootSound_Step);
    }
    else
    {
        mvBobMaxGoal = cVector2f(0, 0);
        mvBobMax = cMath::Vector2IncreaseTo(mvBobMax, vBobStep, mvBobMaxGoal);
        if (mbHeadBobbing)
        {
            // After stopping, the phase runs to the nearer side of pi/2, where both bob offsets
            // are zero. From 2.0 it falls; from 1.0 it rises past and turns back. The bob ends
            // when the cosine turns positive again, so clearing it causes no visible jump.
            const float fWrapped = cMath::Wrap(mfHeadBobCount, -kfPi / 2, kfPi * 1.5f);
            const float fDir = fWrapped > kfPi / 2 ? -1.0f : 1.0f;
            mfPrevHeadBobCount = mfHeadBobCount;
            mfHeadBobCount += afTimeStep * kfTwoPi * fDir * 3.1f;
            if (std::cos(mfHeadBobCount) > 0 && std::cos(mfPrevHeadBobCount) <= 0)
                mbHeadBobbing = false;
        }
    }

    if (mbHeadBobbing)
    {
        // Subtracting the maximum keeps the head at or below its rest height: a maximum of 0.03
        // moves it between 0 and -0.06. The sideways sway runs at half the rate, one swing per two
        // steps.
        mvHeadBob.y = std::sin(mfHeadBobCount) * mvBobMax.y - mvBobMax.y;
        mvHeadBob.x = std::sin(mfHeadBobCount * 0.5f - kfPi / 4) * mvBobMax.x;
        mvHeadBob.z = 0;
    }
    else
    {
        mvHeadBob = cVector3f(0, 0, 0);
    }

    if (mbGroundBounce)
    {
        // The bounce runs from 0 to 1: the first half dips to the full size at 0.5, the second
        // eases back to rest. It is added to the bob, so it must follow the block that sets
        // mvHeadBob.
        mfGroundBounceCount += afTimeStep * mfGroundBounceSpeed * mfGroundBounceSpeedMul;
        const float fT = mfGroundBounceCount;
        const float fSize = mfGroundBounceSize * mfGroundBounceSizeMul;
        if (fT < 0.5f)
            mvHeadBob.y += std::sin(fT * kfPi + kfPi) * fSize;
        else
            mvHeadBob.y += (cMath::SmoothCurve((fT - 0.5f) * 2) - 1) * fSize;
        if (fT >= 1)
        {
            // Until this is cleared, OnLanding ignores further contacts.
            mbGroundBounce = false;
            mfGroundBounceCount = 0;
        }
    }

    mpPlayer->SetHeadPosAdd(eKazHeadPosAdd_Bob, mvHeadBob);
}

//------------------------------------------------------------------
// Landing, fall damage and sounds

void cKazMoveState_Normal::OnLanding(float afVerticalSpeed)
{
    // Slow touches and contacts during a running bounce are ignored, so one fall hurts once. With
    // a minimum of 3, a speed of -2.5 does nothing and -3.5 lands.
    if (!(afVerticalSpeed < -mfMinHitGroundBounceSpeed) || mbGroundBounce)
        return;
    mbGroundBounce = true;
    // Reset before FallDamage, which may replace both factors for a harder landing.
    mfGroundBounceSizeMul = mfGroundBounceSpeedMul = 1;
    FootSound(eKazFootSound_Land);
    FallDamage(afVerticalSpeed);
}

void cKazMoveState_Normal::FallDamage(float afSpeed)
{
    if (mpPlayer->mbNoFallDamage)
        return;
    float fDamage = 0;
    const tString* pSound = nullptr;
    // Tested from the fastest fall down, so the settings must rise from Min to Max. With limits 7,
    // 10 and 15, a speed of -11 takes the Med damage.
    if (afSpeed < -mfFallSpeed_Max)
    {
        fDamage = mfFallDamage_Max;
        pSound = &msFallDamageSound_Max;
    }
    else if (afSpeed < -mfFallDamageSpeed_Med)
    {
        fDamage = mfFallDamage_Med;
        pSound = &msFallDamageSound_Med;
    }
    else if (afSpeed < -mfFallDamageSpeed_Min)
    {
        fDamage = mfFallDamage_Min;
        pSound = &msFallDamageSound_Min;
    }
    // A tier whose damage is 0 also brings no sound and no stronger bounce.
    if (pSound == nullptr || fDamage <= 0)
        return;
    mfGroundBounceSizeMul = mfFallDamageBounceSizeMul;
    mfGroundBounceSpeedMul = mfFallDamageBounceSpeedMul;
    mpPlayer->GiveDamage(fDamage, 100, eKazDamageType_BloodSplat, false, false);
    PlaySound(*pSound);
}

void cKazMoveState_Normal::FootSound(eKazFootSound aType)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    if (pBody == nullptr)
        return;
    tString sMaterial;
    // Water overrides whatever ground material lies beneath it.
    if (mpPlayer->mbIsInWater)
    {
        sMaterial = mpPlayer->msWaterStepSound;
    }
    else
    {
        iPhysicsMaterial* pMaterial = pBody->GetGroundMaterial();
        cSurfaceData* pSurface = pMaterial ? pMaterial->GetSurfaceData() : nullptr;
        // Ground without surface data sounds like rock; surface data with an empty step type is
        // silent instead.
        sMaterial = pSurface ? pSurface->msStepType : tString("rock");
    }
    // A surface (or liquid) that names no step type is silent underfoot: there is no
    // "step_walk_" sound to load, and enemies hear nothing.
    if (sMaterial.empty())
        return;
    tString sName;
    if (aType == eKazFootSound_Step)
    {
        const char* sKind = mbCrouching ? "sneak" : (mbRunning ? "run" : "walk");
        sName = tString("step_") + sKind + "_" + sMaterial;
    }
    else
    {
        // Landings use the run sound whatever the stance, so a crouched landing on "wood" plays
        // "step_run_wood".
        sName = "step_run_" + sMaterial;
    }
    // Recorded before playback, so the name and count change even if the sound fails to play.
    msLastFootSound = sName;
    ++mlFootSounds;

    cKazSoundExtraData extra;
    if (gpBase->mpHelpFuncs == nullptr ||
        !gpBase->mpHelpFuncs->PlayGuiSoundData(sName, eSoundEntryType_World, 1,
                                               eSoundEntityType_Main, false, &extra))
        return;
    // Enemies are told only about a sound that played, with the volume and distances it returned,
    // from just above the feet.
    if (cKazMap* pMap = CurrentMap())
        pMap->BroadcastEnemySoundMessage(pBody->GetFeetPosition() + cVector3f(0, 0.1f, 0),
                                         extra.mfVolume, extra.mfMinDistance, extra.mfMaxDistance);
}

// Unlike FootSound, this tells enemies nothing, so jump, crouch and fall damage sounds do not
// alert them from here.
void cKazMoveState_Normal::PlaySound(const tString& asFile)
{
    if (gpBase->mpHelpFuncs)
        gpBase->mpHelpFuncs->PlayGuiSoundData(asFile, eSoundEntryType_World, 1,
                                              eSoundEntityType_Main, false, nullptr);
}
