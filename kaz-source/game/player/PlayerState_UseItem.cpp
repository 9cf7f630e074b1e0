#include "player/PlayerState_UseItem.h"

#include "core/KazBase.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"

using namespace vyr;

cKazPlayerState_UseItem::cKazPlayerState_UseItem(cKazPlayer* apPlayer)
    : iKazPlayerState_DefaultBase(apPlayer, eKazPlayerState_UseItem)
{
    cConfigFile* pConfig = gpBase ? gpBase->mpGameConfig : nullptr;
    mfMinUseItemDistance =
        pConfig ? pConfig->GetFloat("Player_Interaction", "MinUseItemDistance", 0) : 0;
}

void cKazPlayerState_UseItem::ImplementedOnEnterState(eKazPlayerState aPrevState)
{
    (void)aPrevState;
    mpCurrentItem = cKazPlayerStateVars::mpInventoryItem;
    cKazPlayerStateVars::mpInventoryItem = nullptr;
}

// The item's picture comes with the inventory's items; until then there is no crosshair.
cGuiGfxElement* cKazPlayerState_UseItem::GetCrosshair()
{
    return nullptr;
}

bool cKazPlayerState_UseItem::OnDrawCrossHair(cGuiGfxElement* apGfx, const cVector3f& avPos,
                                              const cVector2f& avSize)
{
    (void)apGfx, (void)avPos, (void)avSize;
    return true;
}

void cKazPlayerState_UseItem::ImplementedUpdate(float afTimeStep)
{
    mfAlpha += mfAlphaSpeed * afTimeStep;
    if (mfAlphaSpeed > 0 && mfAlpha >= mfAlphaMax)
    {
        mfAlpha = mfAlphaMax;
        mfAlphaSpeed = mfAlphaDownSpeed;
    }
    else if (mfAlphaSpeed <= 0 && mfAlpha <= mfAlphaMin)
    {
        mfAlpha = mfAlphaMin;
        mfAlphaSpeed = mfAlphaUpSpeed;
    }
}

bool cKazPlayerState_UseItem::ImplementedDoAction(eKazPlayerAction aAction, bool abPressed)
{
    if (aAction == eKazPlayerAction_Holster)
    {
        if (!abPressed)
            return true;
        mpPlayer->ChangeState(eKazPlayerState_HandObject);
        return false;
    }
    if (aAction == eKazPlayerAction_Interact || aAction == eKazPlayerAction_Attack)
    {
        if (!abPressed)
            return true;
        UseItem();
        mpPlayer->ChangeState(eKazPlayerState_Normal);
        return false;
    }
    return true;
}

void cKazPlayerState_UseItem::UseItem()
{
    // Without an item nothing happens; items come with the inventory.
    if (mpCurrentItem == nullptr)
        return;
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_UseItem_SaveData, iKazPlayerState_DefaultBase_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_UseItem_SaveData)
