/*
 * Carries one inventory item as the crosshair and tries it on the entity in focus. Entering the
 * state takes the item from a shared static, and from then on the picture, the glow test and the
 * use itself all work from that pointer. The per-step update swings the glow's brightness, which
 * the crosshair drawing reads when the focus can take the item. Interact or Attack runs the map's
 * callback as a script and returns to the normal state, while Holster switches to the hand object.
 */
#include "player/PlayerState_UseItem.h"

#include <algorithm>

#include "core/KazBase.h"
#include "core/WorldInventory.h"
#include "core/WorldMessages.h"
#include "engine/Engine.h"
#include "gui/GuiSet.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"

using namespace vyr;

namespace
{
    // The use-item state keeps its item after a script or a stack took it out of the list.
    tString CarriedItemName(cKazInventory_Item* apItem)
    {
        return gpBase->mWorldHooks.mpInventory->GetCarriedItemName(apItem);
    }

} // namespace

cKazPlayerState_UseItem::cKazPlayerState_UseItem(cKazPlayer* apPlayer)
    : iKazPlayerState_DefaultBase(apPlayer, eKazPlayerState_UseItem)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    mfMinUseItemDistance =
        pConfig ? pConfig->GetFloat("Player_Interaction", "MinUseItemDistance", 0) : 0;
}

void cKazPlayerState_UseItem::ImplementedOnEnterState(eKazPlayerState)
{
    // The static is a one-time handover: it has to be set before the change to this state, and
    // clearing it keeps a later entry from picking up the same item again.
    mpCurrentItem = cKazPlayerStateVars::mpInventoryItem;
    cKazPlayerStateVars::mpInventoryItem = nullptr;
}

cGuiGfxElement* cKazPlayerState_UseItem::GetCrosshair()
{
    return gpBase->mWorldHooks.mpInventory->GetCarriedItemImage(mpCurrentItem);
}

float cKazPlayerState_UseItem::ReachDistance() const
{
    // An entity with a focus distance of 1.5 and a least distance of 2 gives a reach of 2; with
    // nothing in focus the reach is 0.
    return mpFocusEntity ? std::max(mpFocusEntity->GetMaxFocusDistance(), mfMinUseItemDistance) : 0;
}

bool cKazPlayerState_UseItem::FocusTakesItem()
{
    if (mpFocusEntity == nullptr || mfFocusDistance > ReachDistance())
        return false;
    // For a prop no callback is looked up, so the glow alone does not mean that UseItem will find
    // one.
    if (mpFocusEntity->GetEntityType() == eKazEntityType_Prop)
        return static_cast<iKazProp*>(mpFocusEntity)->GetPropType() != eKazPropType_Item;
    cKazMap* pMap = CurrentMap();
    return pMap && pMap->GetUseItemCallback(CarriedItemName(mpCurrentItem),
                                            mpFocusEntity->GetName()) != nullptr;
}

bool cKazPlayerState_UseItem::OnDrawCrossHair(cGuiGfxElement* apGfx, const cVector3f& avPos,
                                              const cVector2f& avSize)
{
    if (apGfx && gpBase->mpGameHudSet && FocusTakesItem())
    {
        // The glow lies one unit further along z than the picture. Its three additive passes add
        // up, so an mfAlpha of 0.5 adds up to 1.5 times the picture's colour. Returning true lets
        // DrawHud draw the plain picture as well.
        const cVector3f vPos(avPos.x, avPos.y, avPos.z + 1);
        for (int i = 0; i < 3; ++i)
            gpBase->mpGameHudSet->DrawGfx(apGfx, vPos, avSize, cColor(mfAlpha, mfAlpha, mfAlpha, 1),
                                          eGuiMaterial_Additive);
    }
    return true;
}

void cKazPlayerState_UseItem::ImplementedUpdate(float afTimeStep)
{
    // The brightness runs up and down between its bounds; with the default values each way takes
    // two thirds of a second. Setting it to the bound before turning round keeps a long step from
    // leaving the range.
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
        // Runs before the state change, while this state still holds the item and the focus. The
        // change to normal follows whether or not the use worked.
        UseItem();
        mpPlayer->ChangeState(eKazPlayerState_Normal);
        return false;
    }
    return true;
}

void cKazPlayerState_UseItem::UseItem()
{
    if (CarriedItemName(mpCurrentItem).empty())
        return;
    cKazMap* pMap = CurrentMap();
    if (mpFocusEntity == nullptr || pMap == nullptr || !(ReachDistance() > mfFocusDistance))
    {
        KazShowGameMessage("Inventory", "UseItemHasNoObject");
        return;
    }
    cKazUseItemCallback* pCallback =
        pMap->GetUseItemCallback(CarriedItemName(mpCurrentItem), mpFocusEntity->GetName());
    if (pCallback == nullptr)
    {
        KazShowGameMessage("Inventory", "UseItemDoesNotWork");
        return;
    }
    // Copied first: the script may remove the callback.
    const tString sName = pCallback->msName;
    const bool bAutoDestroy = pCallback->mbAutoDestroy;
    // The call passes the item first and the entity second, so the script function has to take
    // them in that order. Once it has run, pCallback must not be read again.
    pMap->RunScript(pCallback->msFunction + "(" + KazScriptStringArg(pCallback->msItem) + ", " +
                    KazScriptStringArg(pCallback->msEntity) + ")");
    if (bAutoDestroy)
        pMap->RemoveUseItemCallback(sName);
}

cKazMap* cKazPlayerState_UseItem::CurrentMap()
{
    return gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_UseItem_SaveData, iKazPlayerState_DefaultBase_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_UseItem_SaveData)
