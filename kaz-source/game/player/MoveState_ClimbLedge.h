#pragma once
// Climbing up a ledge. Nothing starts it yet; until its own work it hands the player straight
// back to normal movement.
#include "player/MoveState.h"

class cKazMoveState_ClimbLedge : public iKazMoveState
{
public:
    explicit cKazMoveState_ClimbLedge(cKazPlayer* apPlayer) : iKazMoveState(apPlayer) {}

    void OnMapEnter() override {}
    void OnEnterState(eKazMoveState aPrevState) override { (void)aPrevState; }
    void OnLeaveState(eKazMoveState aNewState) override { (void)aNewState; }
    bool GetAllowsInteraction() override { return false; }
    bool OnMove(vyr::eCharDir aDir, float afMul) override { return (void)aDir, (void)afMul, false; }
    bool OnAddYaw(float afAmount) override { return (void)afAmount, true; }
    bool OnAddPitch(float afAmount) override { return (void)afAmount, true; }
    void OnRun(bool abPressed) override { (void)abPressed; }
    void OnCrouch(bool abPressed) override { (void)abPressed; }
    void OnJump(bool abPressed) override { (void)abPressed; }
    void OnDraw(float afFrameTime) override { (void)afFrameTime; }
    void OnUpdate(float afTimeStep) override;
};
