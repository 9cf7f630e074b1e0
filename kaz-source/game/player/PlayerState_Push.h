#pragma once
// Pushing a prop by walking against it: the movement keys give a push direction, a force
// drives the prop along it up to the walk, run or crouch push speed, a PID controller removes
// its sideways drift, and the player walks no faster than the prop moves. Without input a
// second controller brakes the prop. The view is kept in a window round where the push began;
// Attack shoves the prop and ends the push.
#include <cstddef>

#include "physics/PidController.h"
#include "player/PlayerState_Interact.h"

class cKazInteractData_Push;

class cKazPlayerState_InteractPush_SaveData : public iKazPlayerState_Interact_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_InteractPush_SaveData)
};

class cKazPlayerState_InteractPush : public iKazPlayerState_Interact
{
public:
    explicit cKazPlayerState_InteractPush(cKazPlayer* apPlayer);
    ~cKazPlayerState_InteractPush() override;

    void OnEnterState(eKazPlayerState aPrevState) override;
    void OnLeaveState(eKazPlayerState aNewState) override;
    void Update(float afTimeStep) override;
    void PostUpdate(float afTimeStep) override;
    bool OnDoAction(eKazPlayerAction aAction, bool abPressed) override;
    void OnScroll(float) override {}
    bool OnMove(vyr::eCharDir aDir, float afMul) override;
    bool OnRun(bool) override { return true; }
    bool OnJump(bool) override { return false; }
    void OnSaveBody(vyr::iPhysicsBody*, float&, bool&) override {}
    float DrawDebug(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afStartY) override;
    bool IsSaved() override { return false; }
    iKazPlayerState_SaveData* CreateSaveData() override;

    const vyr::cVector3f& GetPushDir() const { return mvPushDir; }
    float GetMaxDistance() const { return mfMaxDistance; }

    float mfMaxSpeedWalk;
    float mfForceWalk;
    float mfMaxSpeedRun;
    float mfForceRun;
    float mfMaxSpeedCrouch;
    float mfForceCrouch;
    float mfYawRange;
    float mfPitchMinRange;
    float mfPitchMaxRange;
    float mfMaxForce;

private:
    vyr::cVector3f PushPoint() const;
    vyr::cVector3f PointVelocity() const;
    void ApplyForce(const vyr::cVector3f& avForce);
    void ClearMoveVars();

    cKazInteractData_Push* mpPushData = nullptr;
    float mfMoveAmount[2] = {0, 0};
    bool mbMoveDirInput[2] = {false, false};
    vyr::cVector3f mvPushDir = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvLocalPushPoint = vyr::cVector3f(0, 0, 0);
    float mfMaxDistance = 0;
    float mfSavedMinPitch = 0;
    float mfSavedMaxPitch = 0;
    vyr::cPidController<vyr::cVector3f> mSidePid;
    vyr::cPidController<vyr::cVector3f> mStopPid;
};
