/*
 * Pressing Holster here asks for the HandObject state and returns false; every other action, and
 * the release of Holster, changes nothing and returns true.
 */
#include "player/PlayerState_Normal.h"

#include "player/Player.h"

cKazPlayerState_Normal::cKazPlayerState_Normal(cKazPlayer* apPlayer)
    : iKazPlayerState_DefaultBase(apPlayer, eKazPlayerState_Normal)
{
}

bool cKazPlayerState_Normal::ImplementedDoAction(eKazPlayerAction aAction, bool abPressed)
{
    if (aAction == eKazPlayerAction_Holster && abPressed)
    {
        mpPlayer->ChangeState(eKazPlayerState_HandObject);
        return false;
    }
    return true;
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_Normal_SaveData, iKazPlayerState_DefaultBase_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_Normal_SaveData)
