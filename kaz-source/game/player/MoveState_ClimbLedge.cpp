#include "player/MoveState_ClimbLedge.h"

#include "player/Player.h"

void cKazMoveState_ClimbLedge::OnUpdate(float afTimeStep)
{
    (void)afTimeStep;
    mpPlayer->ChangeMoveState(eKazMoveState_Normal);
}
