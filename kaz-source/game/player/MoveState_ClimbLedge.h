#pragma once
// Climbing up a ledge: no walking and no interaction; the head is brought back from its climb
// offset and the view pitched toward level, then normal movement takes over. Nothing finds a
// ledge yet; the state works whenever the player is switched into it.
#include "player/MoveState.h"

class cKazMoveState_ClimbLedge : public iKazMoveState
{
public:
    explicit cKazMoveState_ClimbLedge(cKazPlayer* apPlayer);

    void OnMapEnter() override {}
    void OnEnterState(eKazMoveState aPrevState) override;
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

    float mfHeadMoveSpeed;
    float mfHeadMoveSlowdownDist;
    float mfGivePlayerControlDist;
    float mfMovePitchFactor;
    float mfMaxMovePitchSpeed;
};
