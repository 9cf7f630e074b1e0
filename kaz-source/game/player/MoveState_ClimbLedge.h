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
    void OnLeaveState(eKazMoveState) override {}
    bool GetAllowsInteraction() override { return false; }
    bool OnMove(vyr::eCharDir, float) override { return false; }
    bool OnAddYaw(float) override { return true; }
    bool OnAddPitch(float) override { return true; }
    void OnRun(bool) override {}
    void OnCrouch(bool) override {}
    void OnJump(bool) override {}
    void OnDraw(float) override {}
    void OnUpdate(float afTimeStep) override;

    float mfHeadMoveSpeed;
    float mfHeadMoveSlowdownDist;
    float mfGivePlayerControlDist;
    float mfMovePitchFactor;
    float mfMaxMovePitchSpeed;
};
