// What the layers below the inventory call in it: the item props' pick-up, the oil barrel's
// look at the carried oil, the use-item state's picture and name, the lantern's item checks.
// The lower folders include only what is below the inventory; these live beside the module
// setup, which knows every module.
#include <algorithm>

#include "core/ItemTypeEnum.h"
#include "core/KazBase.h"
#include "hud/EffectRenderer.h"
#include "scene/SubMeshEntity.h"
#include "engine/Engine.h"
#include "hud/MessageHandler.h"
#include "inventory/Inventory.h"
#include "resources/Resources.h"
#include "scene/Light.h"
#include "scene/World.h"
#include "specialprops/ItemCalls.h"

using namespace vyr;

bool KazInventoryHasItemOfType(eKazItemType aType)
{
    return gpBase && gpBase->mpInventory && gpBase->mpInventory->HasItemOfType(aType);
}

//------------------------------------------------------------------
// Special props and the use-item state

void KazShowGameMessage(const tString& asCategory, const tString& asEntry)
{
    if (gpBase && gpBase->mpEngine)
        KazShowGameMessage(gpBase->mpEngine->GetResources()->Translate(asCategory, asEntry));
}

void KazShowGameMessage(const tWString& asText)
{
    if (gpBase && gpBase->mpMessageHandler)
        gpBase->mpMessageHandler->SetMessage(asText, 0);
}

bool KazInventoryAddItem(const tString& asName, eKazItemType aType, const tString& asSubType,
                         const tString& asImageName, float afAmount, const tString& asVal,
                         const tString& asExtraVal)
{
    if (gpBase == nullptr || gpBase->mpInventory == nullptr)
        return false;
    bool bTaken = false;
    gpBase->mpInventory->AddItem(asName, aType, asSubType, asImageName, afAmount, asVal, asExtraVal,
                                 &bTaken);
    return bTaken;
}

bool KazItemTypeShowsPickUpMessage(eKazItemType aType)
{
    iKazItemType* pType =
        gpBase && gpBase->mpInventory ? gpBase->mpInventory->GetItemType(aType) : nullptr;
    return pType && pType->mbShowPickUpMessage;
}

eKazItemType KazItemTypeFromString(const tString& asType)
{
    return cKazInventory::GetItemTypeFromString(asType);
}

float KazInventoryCarriedOil()
{
    float fOil = 0;
    if (gpBase && gpBase->mpInventory)
        for (cKazInventory_Item* pItem : gpBase->mpInventory->GetItems())
            if (pItem->mType == eKazItemType_LampOil)
                fOil += static_cast<float>(pItem->mlCount) * pItem->mfAmount;
    return fOil;
}

namespace
{
    // The use-item state keeps its item after a script or a stack took it out of the list.
    bool IsCarried(cKazInventory_Item* apItem)
    {
        return apItem && gpBase && gpBase->mpInventory &&
               gpBase->mpInventory->GetItemIndex(apItem) >= 0;
    }
} // namespace

cGuiGfxElement* KazInventoryItemImage(cKazInventory_Item* apItem)
{
    return IsCarried(apItem) ? apItem->mpImage : nullptr;
}

tString KazInventoryItemName(cKazInventory_Item* apItem)
{
    return IsCarried(apItem) ? apItem->msName : tString();
}

void KazAddFlashObject(cSubMeshEntity* apSubMesh, float afAlpha)
{
    if (gpBase && gpBase->mpEffectRenderer && apSubMesh)
        gpBase->mpEffectRenderer->AddFlashObject(apSubMesh, afAlpha);
}
