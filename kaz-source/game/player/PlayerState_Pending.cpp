/*
 * Each Update asks for the Normal state, whatever the time step; nothing else happens here.
 */
#include "player/PlayerState_Pending.h"

#include "player/Player.h"

void cKazPlayerState_Pending::Update(float afTimeStep)
{
    (void)afTimeStep;
    mpPlayer->ChangeState(eKazPlayerState_Normal);
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_Pending_SaveData, iKazPlayerState_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_Pending_SaveData)
