#pragma once
// The physical side of walking: a move state owns the speed limits and accelerations of the
// player's character body. The player asks its player state first and passes input on to the
// current move state only when the player state lets it through.
#include "physics/CharacterBody.h"
#include "player/PlayerTypes.h"

class cKazPlayer;

class iKazMoveState
{
public:
    explicit iKazMoveState(cKazPlayer* apPlayer);
    virtual ~iKazMoveState() {}

    iKazMoveState(const iKazMoveState&) = delete;
    iKazMoveState& operator=(const iKazMoveState&) = delete;

    virtual void OnMapEnter() = 0;
    virtual void OnEnterState(eKazMoveState aPrevState) = 0;
    virtual void OnLeaveState(eKazMoveState aNewState) = 0;
    // Whether the player may act on entities in this state.
    virtual bool GetAllowsInteraction() = 0;
    // True lets the body move, the camera turn or pitch.
    virtual bool OnMove(vyr::eCharDir aDir, float afMul) = 0;
    virtual bool OnAddYaw(float afAmount) = 0;
    virtual bool OnAddPitch(float afAmount) = 0;
    virtual void OnRun(bool abPressed) = 0;
    virtual void OnCrouch(bool abPressed) = 0;
    virtual void OnJump(bool abPressed) = 0;
    virtual void OnDraw(float afFrameTime) = 0;
    virtual void OnUpdate(float afTimeStep) = 0;

    // The state's own update, then its speeds and accelerations onto the body.
    void Update(float afTimeStep);

    float mfMaxForwardSpeed = 0;
    float mfMaxBackwardSpeed = 0;
    float mfMaxSidewaySpeed = 0;
    float mfForwardAcc;
    float mfSidewayAcc;
    float mfForwardDeacc;
    float mfSidewayDeacc;
    float mfForwardOppositeDirAccMul;
    float mfSidewayOppositeDirAccMul;
    float mfForwardSpeedMul = 1;
    float mfBackwardSpeedMul = 1;
    float mfSidewaySpeedMul = 1;

protected:
    cKazPlayer* mpPlayer;
};
