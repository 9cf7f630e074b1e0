/*
 * Ties the visibility of the equipped hand object to entering and leaving this state and sends
 * attacks to the hands. Input the base class does not use up arrives in ImplementedDoAction, where
 * false means it was handled here.
 */
#include "player/PlayerState_HandObject.h"

#include "player/Player.h"
#include "player/PlayerHelpers.h"

cKazPlayerState_HandObject::cKazPlayerState_HandObject(cKazPlayer* apPlayer)
    : iKazPlayerState_DefaultBase(apPlayer, eKazPlayerState_HandObject)
{
}

void cKazPlayerState_HandObject::ImplementedOnEnterState(eKazPlayerState)
{
    mpPlayer->SetCurrentHandObjectDrawn(true);
}

void cKazPlayerState_HandObject::ImplementedOnLeaveState(eKazPlayerState aNewState)
{
    // Doors, levers and ladders are worked with the hand object still shown.
    if (aNewState == eKazPlayerState_Normal || aNewState == eKazPlayerState_InteractGrab ||
        aNewState == eKazPlayerState_InteractPush)
        mpPlayer->SetCurrentHandObjectDrawn(false);
}

bool cKazPlayerState_HandObject::ImplementedDoAction(eKazPlayerAction aAction, bool abPressed)
{
    if (aAction == eKazPlayerAction_Holster)
    {
        // Only the press holsters; the release is passed on as unused.
        if (!abPressed)
            return true;
        mpPlayer->ChangeState(eKazPlayerState_Normal);
        return false;
    }
    if (aAction == eKazPlayerAction_Attack)
    {
        // Press and release are both forwarded, so the hands can tell when the button is let go.
        mpPlayer->GetHands()->DoAction(aAction, abPressed);
        return false;
    }
    return true;
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_HandObject_SaveData, iKazPlayerState_DefaultBase_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_HandObject_SaveData)
