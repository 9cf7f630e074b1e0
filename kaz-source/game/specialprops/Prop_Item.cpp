/*
 * Runs items that can be picked up: the glow near the player, the hand-over to the inventory,
 * saving and loading. The loader first reads the item type and the values of the entity file, then
 * the instance's own values, whose meaning depends on that type. UpdatePropSpecific then drives
 * the glow, until OnInteract gives the item's strings and amount to the inventory and queues the
 * item for destruction. Both interaction methods check that queued state, so one item is not
 * handed over twice.
 */
#include "specialprops/Prop_Item.h"

#include "core/HelpFuncs.h"
#include "core/ItemTypeEnum.h"
#include "core/KazBase.h"
#include "core/WorldInventory.h"
#include "core/WorldMessages.h"
#include "core/WorldRenderEffects.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/ResourceVarsObject.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "specialprops/SpecialPropVars.h"

using namespace vyr;

cKazProp_Item::cKazProp_Item(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_Item), mlSpawnContainerID(-1), mfFlashAlpha(0),
      mfAmount(1)
{
}

bool cKazProp_Item::CanInteract(iPhysicsBody*)
{
    // A picked item waits for the end of the frame; it cannot be picked twice.
    return !GetDestroyQueued();
}

bool cKazProp_Item::OnInteract(iPhysicsBody*, const cVector3f&)
{
    if (GetDestroyQueued())
        return true;
    // When the inventory refuses, the item stays in the map and no sound, message or callback
    // follows.
    if (!gpBase->mWorldHooks.mpInventory->PickUpItem(msName, mItemType, msSubItemTypeName,
                                                     msImageName, mfAmount, msVal, msExtraVal))
        return true;

    // The lines below still read members and run a callback on this object, so the destruction
    // must stay queued and not happen at once.
    if (mpMap)
        mpMap->DestroyEntity(this);
    gpBase->mpHelpFuncs->PlayGuiSoundData("ui/pick_" + msPickSound, eSoundEntryType_World, 1,
                                          eSoundEntityType_Main, false, nullptr);
    if (gpBase->mWorldHooks.mpInventory->ItemTypeShowsPickUpMessage(mItemType))
    {
        cResources* pRes = gpBase->mpEngine->GetResources();
        gpBase->mWorldHooks.mpMessages->SetMessage(
            pRes->Translate("Inventory", "PickedUp") + L" " +
                pRes->Translate("Inventory", "ItemName_" + msSubItemTypeName),
            0);
    }
    RunCallbackFunc("OnPickup");
    return true;
}

void cKazProp_Item::UpdatePropSpecific(float afTimeStep)
{
    // A disabled item leaves before the fade, so its alpha stays where it was and no flash object
    // is added.
    if (GetInteractionDisabled())
        return;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    iPhysicsBody* pBody = mvBodies.empty() ? nullptr : mvBodies[0];
    if (pPlayer == nullptr || pPlayer->GetCamera() == nullptr || pBody == nullptr)
        return;

    const cVector3f vCam = pPlayer->GetCamera()->GetPosition();
    const cVector3f vItem = pBody->GetWorldPosition();
    const float fDx = vCam.x - vItem.x;
    const float fDz = vCam.z - vItem.z;
    // Distance is measured on the ground plane and compared squared, so the limit is 4 units and
    // height does not count. Offsets of 3 and 2 give 13 and the item glows; 3 and 3 give 18 and it
    // fades.
    if (fDx * fDx + fDz * fDz < 16)
    {
        // Alpha moves by one per second and is held between 0 and 1, so a full fade takes one
        // second; 0.95 plus a step of 0.1 stops at 1.
        mfFlashAlpha = std::min(1.0f, mfFlashAlpha + afTimeStep);
    }
    else
    {
        mfFlashAlpha = std::max(0.0f, mfFlashAlpha - afTimeStep);
        if (mfFlashAlpha <= 0)
            return;
    }
    if (mfFlashAlpha <= 0 || mpMeshEntity == nullptr)
        return;
    cFrustum* pFrustum = pPlayer->GetCamera()->GetFrustum();
    for (int i = 0; i < mpMeshEntity->GetSubMeshEntityNum(); ++i)
    {
        cSubMeshEntity* pSub = mpMeshEntity->GetSubMeshEntity(static_cast<unsigned int>(i));
        // Sub-meshes wholly outside the view are left out; without a frustum all of them are
        // added.
        if (pFrustum &&
            pFrustum->CollideBoundingVolume(pSub->GetBoundingVolume()) == eCollision_Outside)
            continue;
        gpBase->mWorldHooks.mpRenderEffects->AddFlashObject(pSub, mfFlashAlpha);
    }
}

//------------------------------------------------------------------
// Save data

iKazEntity_SaveData* cKazProp_Item::CreateSaveData()
{
    return new cKazProp_Item_SaveData();
}

void cKazProp_Item::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    cKazProp_Item_SaveData* pData = static_cast<cKazProp_Item_SaveData*>(apSaveData);
    pData->msVal = msVal;
    pData->msExtraVal = msExtraVal;
    pData->mlSpawnContainerID = mlSpawnContainerID;
    pData->mfAmount = mfAmount;
    // An instance may have replaced the entity file's name, so the name in use is saved. Item
    // type, image and pick sound are not in the record; LoadVariables sets them.
    pData->msSubItemTypeName = msSubItemTypeName;
}

void cKazProp_Item::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    cKazProp_Item_SaveData* pData = static_cast<cKazProp_Item_SaveData*>(apSaveData);
    msVal = pData->msVal;
    msExtraVal = pData->msExtraVal;
    mlSpawnContainerID = pData->mlSpawnContainerID;
    mfAmount = pData->mfAmount;
    msSubItemTypeName = pData->msSubItemTypeName;
}

VYR_SERIALIZE_BEGIN(cKazProp_Item_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(msVal, eSerializeType_String)
VYR_SERIALIZE_VAR(msExtraVal, eSerializeType_String)
VYR_SERIALIZE_VAR(mlSpawnContainerID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfAmount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msSubItemTypeName, eSerializeType_String)
VYR_SERIALIZE_END(cKazProp_Item_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_Item::cKazPropLoader_Item(const tString& asName) : iKazPropLoader(asName)
{
    // Read once when the loader is built, so the game config must be loaded before that.
    mfDefaultMaxFocusDistance = gpBase->mpSettings->mpGameConfig->GetFloat(
        "Player_Interaction", "Item_DefaultMaxFocusDist", 0);
}

iKazProp* cKazPropLoader_Item::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_Item(asName, alID, apMap);
}

void cKazPropLoader_Item::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    cKazProp_Item* pItem = static_cast<cKazProp_Item*>(apProp);
    const tString& sName = pItem->GetName();
    pItem->mItemType = KazItemTypeFromString(msEntitySubType);
    pItem->msImageName = GetVarString("ImageFile", "");
    pItem->msPickSound = GetVarString("PickSound", "Generic");
    pItem->msSubItemTypeName = GetVarString("SubItemTypeName", "");
    // Types outside these cases keep the constructor's amount of 1; a listed type whose variable
    // is not set gets 0.
    switch (pItem->mItemType)
    {
    case eKazItemType_Coins:
        pItem->mfAmount = KazReadFiniteFloat(this, sName, "CoinAmount", 0);
        break;
    case eKazItemType_Health:
    case eKazItemType_Sanity:
        pItem->mfAmount = KazReadFiniteFloat(this, sName, "HealAmount", 0);
        break;
    case eKazItemType_LampOil:
        pItem->mfAmount = KazReadFiniteFloat(this, sName, "OilAmount", 0);
        break;
    default:
        break;
    }
}

void cKazPropLoader_Item::LoadInstanceVariables(iKazProp* apProp, cResourceVarsObject* apVars)
{
    cKazProp_Item* pItem = static_cast<cKazProp_Item*>(apProp);
    const tString& sName = pItem->GetName();
    const tString sCustom = apVars->GetVarString("CustomSubItemTypeName", "");
    // Only a non-empty custom name replaces the one from LoadVariables, so that method has to run
    // first.
    if (!sCustom.empty())
        pItem->msSubItemTypeName = sCustom;
    if (pItem->mItemType == eKazItemType_Note)
    {
        pItem->msVal = apVars->GetVarString("NoteText", "");
        // Two settings share one number: the sign tells whether the note opens in the journal, the
        // size whether it is narrated. A narrated note that does not open there gets -1 * 2 = -2.
        pItem->mfAmount = ReadBool(apVars, sName, "OpenNoteInJournal", true) ? 1.0f : -1.0f;
        if (ReadBool(apVars, sName, "UseNarration", false))
            pItem->mfAmount *= 2;
    }
    else if (pItem->mItemType == eKazItemType_Diary)
    {
        pItem->msVal = apVars->GetVarString("DiaryText", "");
        // The callback becomes a call text at pick-up: only plain names are kept.
        const tString sCallback = apVars->GetVarString("DiaryCallback", "");
        // An empty name skips the check. A name that fails it leaves msExtraVal as it was, and the
        // diary keeps its text.
        if (sCallback.empty() || KazCheckCallbackName(sCallback, "DiaryCallback"))
            pItem->msExtraVal = sCallback;
    }
}
