#pragma once
// Walking, running, crouching and jumping: the speed limits from the player's multipliers, the
// head bob with its footsteps, the landing bounce and fall damage.
#include "math/MathTypes.h"
#include "player/MoveState.h"
#include "system/SystemTypes.h"

class cKazMoveState_Normal;

// The body's landing hook. No virtual destructor: the state owns and deletes it as itself.
class cKazMoveState_Normal_Callback final : public vyr::iCharacterBodyCallback
{
public:
    explicit cKazMoveState_Normal_Callback(cKazMoveState_Normal* apMoveState)
        : mpMoveState(apMoveState)
    {
    }
    void OnGravityCollide(vyr::iCharacterBody* apCharBody, vyr::iPhysicsBody* apCollideBody,
                          vyr::cCollideData* apCollideData) override;
    void OnHitGround(vyr::iCharacterBody*, const vyr::cVector3f&) override {}

    cKazMoveState_Normal* mpMoveState;
};

class cKazMoveState_Normal : public iKazMoveState
{
public:
    explicit cKazMoveState_Normal(cKazPlayer* apPlayer);
    ~cKazMoveState_Normal() override;

    void OnMapEnter() override;
    void OnEnterState(eKazMoveState aPrevState) override;
    void OnLeaveState(eKazMoveState aNewState) override;
    bool GetAllowsInteraction() override { return true; }
    bool OnMove(vyr::eCharDir, float) override { return true; }
    bool OnAddYaw(float) override { return true; }
    bool OnAddPitch(float) override { return true; }
    void OnRun(bool abPressed) override;
    void OnCrouch(bool abPressed) override;
    void OnJump(bool abPressed) override;
    void OnDraw(float) override {}
    void OnUpdate(float afTimeStep) override;

    void SetCrouch(bool abCrouch);
    void Jump();
    void ResetJumping() { mbJumping = false; }
    float GetMoveSpeedMul();
    float GetRunSpeedMul();

    // The body's landing: a fast enough downward hit on ground starts the bounce.
    void OnLanding(float afVerticalSpeed);
    void FallDamage(float afSpeed);
    void FootSound(eKazFootSound aType);

    // What FootSound played and told the enemies; kept for the debug view and tests.
    vyr::tString msLastFootSound;
    int mlFootSounds = 0;

    cKazMoveState_Normal_Callback* mpBodyCallback;
    bool mbMoving = false;
    float mfRunForwardMul, mfRunBackwardMul, mfRunSidewayMul;
    float mfCrouchForwardMul, mfCrouchBackwardMul, mfCrouchSidewayMul;
    float mfInAirForwardMul, mfInAirBackwardMul, mfInAirSidewayMul;
    float mfHeadBobSpeedMul = 1;
    float mfMinHitGroundBounceSpeed;
    bool mbRunning = false;
    bool mbCrouching = false;
    bool mbJumping = false;
    float mfJumpStartForce, mfJumpCrouchStartForce, mfMaxJumpCount;
    float mfJumpCount;
    vyr::cVector3f mvHeadBob = vyr::cVector3f(0, 0, 0);
    float mfPrevHeadBobCount = 0;
    float mfHeadBobCount = 0;
    bool mbHeadBobbing = false;
    bool mbGroundBounce = false;
    float mfGroundBounceCount = 0;
    vyr::cVector2f mvWalkBobMax, mvRunBobMax, mvCrouchBobMax;
    float mfWalkMinBobSpeed, mfWalkMaxBobSpeed;
    float mfRunMinBobSpeed, mfRunMaxBobSpeed;
    float mfCrouchMinBobSpeed, mfCrouchMaxBobSpeed;
    vyr::cVector2f mvBobMax = vyr::cVector2f(0, 0);
    vyr::cVector2f mvBobMaxGoal = vyr::cVector2f(0, 0);
    float mfGroundBounceSize, mfGroundBounceSpeed;
    float mfGroundBounceSizeMul = 1;
    float mfGroundBounceSpeedMul = 1;
    float mfClimbLedgeCheckInterval;
    float mfClimbLedgeCheckDistForward, mfClimbLedgeCheckDistFromTop;
    float mfClimbLedgeCheckDistTopToEnd, mfCheckMaxPushDist;
    float mfFallDamageBounceSizeMul, mfFallDamageBounceSpeedMul;
    float mfFallDamageSpeed_Min, mfFallDamage_Min;
    vyr::tString msFallDamageSound_Min;
    float mfFallDamageSpeed_Med, mfFallDamage_Med;
    vyr::tString msFallDamageSound_Med;
    float mfFallSpeed_Max, mfFallDamage_Max;
    vyr::tString msFallDamageSound_Max;

private:
    // Never starts a climb: there is no rule for finding a ledge.
    bool UpdateLedgeCheck(float /*afTimeStep*/) { return false; }
    void UpdateMovement(float afTimeStep);
    void UpdateSpeedMultipliers(float afTimeStep);
    void UpdateJumpAndGroundCheck(float afTimeStep);
    // Ends a rise that would take the camera into what is above it.
    void LimitRiseToHeadroom(float afTimeStep);
    void UpdateHeadBob(float afTimeStep);
    void PlaySound(const vyr::tString& asFile);
};
