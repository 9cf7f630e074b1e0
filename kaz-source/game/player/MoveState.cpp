/*
 * Gives move states their shared accelerations and copies their limits to the character body on
 * each update. The derived state's OnUpdate runs first, so multipliers it sets reach the body in
 * the same step.
 */
#include "player/MoveState.h"

#include "core/KazBase.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"

using namespace vyr;

iKazMoveState::iKazMoveState(cKazPlayer* apPlayer) : mpPlayer(apPlayer)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    // Without a game config each value is 0, as is a key the config lacks.
    auto GetF = [pConfig](const char* asKey)
    { return pConfig ? pConfig->GetFloat("Player_Movement_Default", asKey, 0) : 0.0f; };
    mfForwardAcc = GetF("ForwardAcc");
    mfSidewayAcc = GetF("SidewayAcc");
    mfForwardDeacc = GetF("ForwardDeacc");
    mfSidewayDeacc = GetF("SidewayDeacc");
    mfForwardOppositeDirAccMul = GetF("ForwardOppositeDirAccMul");
    mfSidewayOppositeDirAccMul = GetF("SidewayOppositeDirAccMul");
}

void iKazMoveState::Update(float afTimeStep)
{
    OnUpdate(afTimeStep);

    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    if (pBody == nullptr)
        return;
    pBody->SetMaxPositiveMoveSpeed(eCharDir_Forward, mfMaxForwardSpeed * mfForwardSpeedMul);
    // Backward and left limits are negated because the body takes signed speeds: a maximum of 2
    // with multiplier 0.5 becomes -1.
    pBody->SetMaxNegativeMoveSpeed(eCharDir_Forward, -mfMaxBackwardSpeed * mfBackwardSpeedMul);
    pBody->SetMaxPositiveMoveSpeed(eCharDir_Right, mfMaxSidewaySpeed * mfSidewaySpeedMul);
    pBody->SetMaxNegativeMoveSpeed(eCharDir_Right, -mfMaxSidewaySpeed * mfSidewaySpeedMul);
    pBody->SetMoveAcc(eCharDir_Forward, mfForwardAcc);
    pBody->SetMoveAcc(eCharDir_Right, mfSidewayAcc);
    pBody->SetMoveDeacc(eCharDir_Forward, mfForwardDeacc);
    pBody->SetMoveDeacc(eCharDir_Right, mfSidewayDeacc);
    pBody->SetMoveTurnAroundMul(eCharDir_Forward, mfForwardOppositeDirAccMul);
    pBody->SetMoveTurnAroundMul(eCharDir_Right, mfSidewayOppositeDirAccMul);
}
