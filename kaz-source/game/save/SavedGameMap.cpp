/*
 * Reduces a map the player leaves to lists of IDs, small records and copied values, and lays them
 * over the same map once it has been loaded again. FromMap splits the entities in two: those
 * flagged for full saving give one complete record each, the rest only add what differs, such as
 * links, callbacks or a locked door. ToMap restores values and callbacks first, then the full
 * records, then the simple prop states, and sets up the fully restored entities last. The
 * collection keys snapshots by map name: SaveMap empties and refills one, LoadMap applies it if it
 * exists. Raw pointers in the lists are owned by the object that holds the list.
 */
#include "save/SavedGameMap.h"

#include "save/SavedCheckPoint.h"
#include "save/SavedWorldLook.h"
#include <set>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Texture.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "props/Prop_Chest.h"
#include "props/Prop_LevelDoor.h"
#include "props/Prop_Object.h"
#include "props/Prop_SwingDoor.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "scene/World.h"
#include "specialprops/Prop_Item.h"
#include "specialprops/Prop_Lamp.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // Turns a saved ID list into a set, so ToMap can test every entity of the map without walking
    // the list each time. Duplicate IDs collapse into one.
    std::set<int> ListToSet(const cContainerList<int32_t>& aList)
    {
        return std::set<int>(aList.mlstList.begin(), aList.mlstList.end());
    }

    bool ExistsInSet(int alValue, const std::set<int>& aSet)
    {
        return aSet.count(alValue) > 0;
    }
} // namespace

//------------------------------------------------------------------
// One map

cKazSavedGameMap::~cKazSavedGameMap()
{
    DestroyAll();
}

// Run by SaveMap before each refill and by the destructor. Each pointer list is cleared straight
// after its records are deleted, so a second run finds nothing left to delete.
void cKazSavedGameMap::DestroyAll()
{
    for (iKazEntity_SaveData* pRecord : mlstFullEntities.mlstList)
        delete pRecord;
    mlstFullEntities.mlstList.clear();
    for (cKazSavedGameEntity* pRecord : mlstCollideAndConnectEntities.mlstList)
        delete pRecord;
    mlstCollideAndConnectEntities.mlstList.clear();
    for (cKazSavedGameEnemy* pRecord : mlstEnemies.mlstList)
        delete pRecord;
    mlstEnemies.mlstList.clear();

    // These containers hold their records by value, so emptying them is enough.
    mlstVars.Clear();
    mlstTimers.Clear();
    mvUseItemCallbacks.Clear();
    mlstPlayerCollideCallbacks.Clear();
    mlstLights.Clear();
    mlstSounds.Clear();
    mlstPS.Clear();
    mlstEntityFunc_Look.Clear();
    mlstEntityFunc_Interact.Clear();
    mlstEntityFunc_Callback.Clear();
    mlstEntityFunc_StateChange.Clear();
    // A new ID list in the class has to be added here too. Otherwise IDs from an earlier visit
    // would stay in the snapshot when SaveMap refills it.
    for (cContainerList<int32_t>* pList :
         {&mlstDisabledEntities, &mlstLockedDoors, &mlstLockedLevelDoors, &mlstActiveItems,
          &mlstOpenChests, &mlstUnbrokenItemContainers, &mlstBrokenContainersWithActiveItem,
          &mlstUnlitLamps})
        pList->Clear();
}

// Locked doors, an item left lying (or, when spawned, the container it came from), an object
// that still holds its item, opened chests and unlit lamps.
void cKazSavedGameMap::AddPropState(iKazEntity* apEntity)
{
    // The first class that matches decides, and a prop of none of these kinds adds nothing. Each
    // list holds only one of two states, so a missing ID also carries meaning when ApplyPropState
    // reads it.
    const int lID = apEntity->GetID();
    if (auto* pDoor = dynamic_cast<cKazProp_SwingDoor*>(apEntity))
    {
        if (pDoor->GetLocked())
            mlstLockedDoors.mlstList.push_back(lID);
    }
    else if (auto* pLevelDoor = dynamic_cast<cKazProp_LevelDoor*>(apEntity))
    {
        if (pLevelDoor->GetLocked())
            mlstLockedLevelDoors.mlstList.push_back(lID);
    }
    else if (auto* pItem = dynamic_cast<cKazProp_Item*>(apEntity))
    {
        // An item that came out of a container is stored under the container's ID, not its own.
        // Say item 250 came from object 40: 40 is listed, and on return object 40 is loaded with
        // its item inside and ApplyPropState leaves it there. The item is then back in its
        // container, not lying beside it.
        if (pItem->mlSpawnContainerID >= 0)
            mlstBrokenContainersWithActiveItem.mlstList.push_back(pItem->mlSpawnContainerID);
        else
            mlstActiveItems.mlstList.push_back(lID);
    }
    else if (auto* pObject = dynamic_cast<cKazProp_Object*>(apEntity))
    {
        // Only objects with something still inside are listed. One whose item was taken appears
        // neither here nor in the list of broken containers, and that absence is what empties it
        // on return.
        if (!pObject->msContainedItem.empty())
            mlstUnbrokenItemContainers.mlstList.push_back(lID);
    }
    else if (auto* pChest = dynamic_cast<cKazProp_Chest*>(apEntity))
    {
        // Chests are stored the other way round from doors: the unlocked ones are listed.
        if (!pChest->GetLocked())
            mlstOpenChests.mlstList.push_back(lID);
    }
    else if (auto* pLamp = dynamic_cast<cKazProp_Lamp*>(apEntity))
    {
        if (!pLamp->IsLit())
            mlstUnlitLamps.mlstList.push_back(lID);
    }
}

// On the map loaded again from its file: doors, chests and lamps take their state without
// sounds or fades, an item that was picked up goes again, an object whose item was taken holds
// none.
void cKazSavedGameMap::ApplyPropState(cKazMap* apMap, iKazEntity* apEntity,
                                      const cPropStateSets& aSets)
{
    // Has to mirror AddPropState class by class: the same order of tests, and the same meaning for
    // an ID that is not in the set.
    const int lID = apEntity->GetID();
    if (auto* pDoor = dynamic_cast<cKazProp_SwingDoor*>(apEntity))
    {
        // A door whose ID is not listed is unlocked, even if the map file has it locked.
        pDoor->SetLocked(ExistsInSet(lID, aSets.mLockedDoors), false);
    }
    else if (auto* pLevelDoor = dynamic_cast<cKazProp_LevelDoor*>(apEntity))
    {
        pLevelDoor->SetLocked(ExistsInSet(lID, aSets.mLockedLevelDoors));
    }
    else if (dynamic_cast<cKazProp_Item*>(apEntity))
    {
        // Items not flagged as saved stay whatever the lists say. DestroyEntity is called while
        // ToMap walks the entity list, so the loop relies on it leaving that list intact; ToMap
        // clears out the destroyed entities after the loop.
        if (apEntity->GetIsSaved() && !ExistsInSet(lID, aSets.mActiveItems))
            apMap->DestroyEntity(apEntity);
    }
    else if (auto* pObject = dynamic_cast<cKazProp_Object*>(apEntity))
    {
        // The item stays if the object was still whole or if its item was lying in the map when
        // the player left. Only when the ID is in neither set was the item taken, and then the
        // object must not give it a second time.
        if (!pObject->msContainedItem.empty() && !ExistsInSet(lID, aSets.mUnbrokenContainers) &&
            !ExistsInSet(lID, aSets.mBrokenContainersWithItem))
            pObject->msContainedItem = "";
    }
    else if (auto* pChest = dynamic_cast<cKazProp_Chest*>(apEntity))
    {
        // The negation matches the list of open chests: an ID that is not listed means locked.
        pChest->SetLocked(!ExistsInSet(lID, aSets.mOpenChests), false);
    }
    else if (auto* pLamp = dynamic_cast<cKazProp_Lamp*>(apEntity))
    {
        // Only unlit lamps are listed, so a lamp without an entry is lit, even one the map file
        // has unlit.
        pLamp->SetLit(!ExistsInSet(lID, aSets.mUnlitLamps), false);
    }
}

// Tells ToMap whether a full-save entity was still there when the snapshot was made. It walks the
// list on each call.
bool cKazSavedGameMap::EntitySaveDataExists(int alID)
{
    for (iKazEntity_SaveData* pRecord : mlstFullEntities.mlstList)
        if (pRecord->mlID == alID)
            return true;
    return false;
}

void cKazSavedGameMap::FromMap(cKazMap* apMap)
{
    // The name is the key GetSavedMap searches by. A snapshot just appended by the collection has
    // none until this line runs.
    msName = apMap->msName;
    msDisplayNameEntry = apMap->msDisplayNameEntry;
    mlNumberOfQuests = apMap->mlNumberOfQuests;
    mlTotalCompletionAmount = apMap->mlTotalCompletionAmount;
    mlCurrentCompletionAmount = apMap->mlCurrentCompletionAmount;
    KazReadCheckPoint(*this, apMap);

    // Without a world the sky and fog fields keep their earlier values, since DestroyAll does not
    // reset them.
    if (cWorld* pWorld = apMap->GetWorld())
        KazReadWorldLook(*this, pWorld);

    // Only the value is stored; ToMap builds the key again from the variable's own msName.
    for (const auto& var : apMap->GetVarMap())
        mlstVars.mlstList.push_back(var.second);
    // Copied by value, because the callback objects belong to the map and go away with it.
    for (cKazUseItemCallback* pCallback : apMap->GetUseItemCallbackList())
        mvUseItemCallbacks.mvVector.push_back(*pCallback);
    // Timers flagged for destruction are copied too.
    for (cKazEventTimer* pTimer : apMap->GetTimerList())
        mlstTimers.mlstList.push_back(*pTimer);
    // These hang on the player and not on an entity of the map, so the entity loop below would not
    // find them.
    for (cKazCollideCallback* pCallback : gpBase->mpPlayer->GetCollideCallbacks())
    {
        cKazCollideCallback_SaveData record;
        record.FromCallback(pCallback);
        mlstPlayerCollideCallbacks.mlstList.push_back(record);
    }
    if (cWorld* pWorld = apMap->GetWorld())
        FromWorldObjects(pWorld);

    for (iKazEntity* pEntity : apMap->GetEntityList())
    {
        const int lID = pEntity->GetID();
        // A full record replaces all the partial ones, hence the continue below: such an entity
        // appears in none of the other lists, and ToMap skips it in the passes that read them.
        if (pEntity->GetFullGameSave())
        {
            iKazEntity_SaveData* pRecord = pEntity->CreateSaveData();
            // A full-save entity that makes no record is treated on return like one that was
            // destroyed: ToMap finds no record for its ID and removes it.
            if (pRecord)
            {
                pEntity->SaveToSaveData(pRecord);
                // The snapshot owns the record from here on and deletes it in DestroyAll.
                mlstFullEntities.mlstList.push_back(pRecord);
            }
            continue;
        }

        // A prop also needs a record for what it carries and drives.
        const iKazProp* pProp = dynamic_cast<iKazProp*>(pEntity);
        const bool bPropLinks =
            pProp && (!pProp->GetAttachedProps().empty() || pProp->GetInteractConnectionNum() > 0);
        // Entities without links get no record, which keeps the snapshot small.
        if (!pEntity->GetCollideCallbacks().empty() || !pEntity->GetConnections().empty() ||
            bPropLinks)
        {
            cKazSavedGameEntity* pRecord = new cKazSavedGameEntity();
            pRecord->FromEntity(pEntity);
            mlstCollideAndConnectEntities.mlstList.push_back(pRecord);
        }
        // Only callbacks that are set are stored. ToMap blanks all four kinds first, so a missing
        // record means the callback was unset or already used up.
        if (!pEntity->GetLookAtCallback().empty())
            mlstEntityFunc_Look.mlstList.emplace_back(lID, pEntity->GetLookAtCallback(),
                                                      pEntity->GetLookAtCallbackRemove());
        if (!pEntity->GetInteractCallback().empty())
            mlstEntityFunc_Interact.mlstList.emplace_back(lID, pEntity->GetInteractCallback(),
                                                          pEntity->GetInteractCallbackRemove());
        // This callback and the next have no auto-remove flag, so the stored false is a filler
        // that ToMap does not read.
        if (!pEntity->GetCallbackFunc().empty())
            mlstEntityFunc_Callback.mlstList.emplace_back(lID, pEntity->GetCallbackFunc(), false);
        if (!pEntity->GetConnectionStateChangeCallback().empty())
            mlstEntityFunc_StateChange.mlstList.emplace_back(
                lID, pEntity->GetConnectionStateChangeCallback(), false);
        // Inactive enemies land in this list as well, but ToMap passes over enemies when it
        // applies the list; they have their own record.
        if (!pEntity->IsActive())
            mlstDisabledEntities.mlstList.push_back(lID);

        if (pEntity->GetEntityType() == eKazEntityType_Enemy)
        {
            cKazSavedGameEnemy* pRecord = new cKazSavedGameEnemy();
            pRecord->FromEnemy(pEntity);
            mlstEnemies.mlstList.push_back(pRecord);
        }
        if (pEntity->GetEntityType() == eKazEntityType_Prop)
            AddPropState(pEntity);
    }
}

// The order matters: links and callbacks go onto the entities of the map file, full records may
// add entities, prop states may remove some, and the setup pass runs once the set of entities is
// final.
void cKazSavedGameMap::ToMap(cKazMap* apMap)
{
    apMap->msDisplayNameEntry = msDisplayNameEntry;
    apMap->mlNumberOfQuests = mlNumberOfQuests;
    apMap->mlTotalCompletionAmount = mlTotalCompletionAmount;
    apMap->mlCurrentCompletionAmount = mlCurrentCompletionAmount;
    if (!msCheckPointName.empty())
        KazApplyCheckPoint(*this, apMap);

    if (cWorld* pWorld = apMap->GetWorld())
        KazApplyWorldLook(*this, pWorld);

    // A later record of a name already present is dropped.
    std::map<tString, cKazScriptVar>& mapVars = apMap->GetVarMap();
    // Insert does not overwrite, so without the clear a variable already present in the loaded map
    // would win over its saved value.
    mapVars.clear();
    for (const cKazScriptVar& var : mlstVars.mlstList)
        mapVars.insert(std::make_pair(var.msName, var));

    // The map owns these objects through raw pointers, so the loaded ones are deleted before the
    // list is emptied. The map gets new copies and the snapshot keeps its own.
    std::list<cKazUseItemCallback*>& lstUseItem = apMap->GetUseItemCallbackList();
    for (cKazUseItemCallback* pCallback : lstUseItem)
        delete pCallback;
    lstUseItem.clear();
    for (const cKazUseItemCallback& callback : mvUseItemCallbacks.mvVector)
        lstUseItem.push_back(new cKazUseItemCallback(callback));

    // Replaced as a whole, like the callbacks above: a timer that had run out before the player
    // left must not start again.
    std::list<cKazEventTimer*>& lstTimers = apMap->GetTimerList();
    for (cKazEventTimer* pTimer : lstTimers)
        delete pTimer;
    lstTimers.clear();
    for (const cKazEventTimer& timer : mlstTimers.mlstList)
        lstTimers.push_back(new cKazEventTimer(timer));

    for (cKazSavedGameEntity* pRecord : mlstCollideAndConnectEntities.mlstList)
    {
        iKazEntity* pEntity = apMap->GetEntityByID(pRecord->mlID, eKazEntityType_LastEnum, -1);
        // The map file may have changed since the snapshot was made. A lost entity costs only its
        // own record and the rest still load.
        if (pEntity == nullptr)
        {
            Error("Saved entity with ID %d does not exist!\n", pRecord->mlID);
            continue;
        }
        pRecord->ToEntity(apMap, pEntity);
    }
    for (cKazSavedGameEnemy* pRecord : mlstEnemies.mlstList)
    {
        iKazEntity* pEntity = apMap->GetEntityByID(pRecord->mlID, eKazEntityType_LastEnum, -1);
        // The lookup is not limited to enemies, so the type is checked as well: the ID may belong
        // to something else by now.
        if (pEntity == nullptr || pEntity->GetEntityType() != eKazEntityType_Enemy)
        {
            Error("Saved enemy with ID %d does not exist!\n", pRecord->mlID);
            continue;
        }
        pRecord->ToEnemy(apMap, pEntity);
    }
    for (cKazCollideCallback_SaveData& record : mlstPlayerCollideCallbacks.mlstList)
    {
        cKazCollideCallback* pCallback = new cKazCollideCallback();
        record.ToCallback(apMap, gpBase->mpPlayer, pCallback);
        gpBase->mpPlayer->AddLoadedCollideCallback(pCallback);
    }

    // Blanks callbacks that came with the loaded map. If a look-at callback removed itself after
    // firing, the snapshot has no record of it, and without this step it would fire once more.
    // Full-save entities are left to their own records.
    for (iKazEntity* pEntity : apMap->GetEntityList())
    {
        if (pEntity->GetFullGameSave())
            continue;
        pEntity->SetPlayerLookAtCallback("", false);
        pEntity->SetPlayerInteractCallback("", false);
        pEntity->SetCallbackFunc("");
        pEntity->SetConnectionStateChangeCallback("");
    }
    // In these four loops an ID that is no longer in the map is passed over without a message.
    for (const cKazSavedGameEntityFunc& func : mlstEntityFunc_Look.mlstList)
        if (iKazEntity* pEntity = apMap->GetEntityByID(func.mlID, eKazEntityType_LastEnum, -1))
            pEntity->SetPlayerLookAtCallback(func.msFunc, func.mbAutoRemove);
    for (const cKazSavedGameEntityFunc& func : mlstEntityFunc_Interact.mlstList)
        if (iKazEntity* pEntity = apMap->GetEntityByID(func.mlID, eKazEntityType_LastEnum, -1))
            pEntity->SetPlayerInteractCallback(func.msFunc, func.mbAutoRemove);
    for (const cKazSavedGameEntityFunc& func : mlstEntityFunc_Callback.mlstList)
        if (iKazEntity* pEntity = apMap->GetEntityByID(func.mlID, eKazEntityType_LastEnum, -1))
            pEntity->SetCallbackFunc(func.msFunc);
    for (const cKazSavedGameEntityFunc& func : mlstEntityFunc_StateChange.mlstList)
        if (iKazEntity* pEntity = apMap->GetEntityByID(func.mlID, eKazEntityType_LastEnum, -1))
            pEntity->SetConnectionStateChangeCallback(func.msFunc);
    if (cWorld* pWorld = apMap->GetWorld())
        ToWorldObjects(pWorld);

    // Marks the map as being loaded while entities are created and filled. The global has to be
    // cleared again after the pass, so an early return in between would leave it pointing at this
    // map.
    gpBase->mpMapBeingLoaded = apMap;
    std::list<iKazEntity*> lstRestored;
    for (iKazEntity_SaveData* pRecord : mlstFullEntities.mlstList)
    {
        // An entity from the map file is reused; one made at run time is not found and is created
        // from its record further down.
        iKazEntity* pEntity = apMap->GetEntityByID(pRecord->mlID, eKazEntityType_LastEnum, -1);
        if (pEntity)
        {
            // The ID may now name an entity of another class: its record would be read as
            // the wrong layout.
            iKazEntity_SaveData* pOwnKind = pEntity->CreateSaveData();
            // A record is made only to learn which class the entity uses now. An entity that makes
            // none counts as a mismatch.
            const bool bSameClass =
                pOwnKind && pOwnKind->Serialize_GetTopClass() == pRecord->Serialize_GetTopClass();
            // Copied out before the record is deleted, as the warning still needs the name.
            const tString sOwnClass = pOwnKind ? pOwnKind->Serialize_GetTopClass() : "";
            delete pOwnKind;
            if (!bSameClass)
            {
                Warning("Saved entity with ID %d is a '%s' now, not a '%s'; its record is "
                        "skipped.\n",
                        pRecord->mlID, sOwnClass.c_str(), pRecord->Serialize_GetTopClass().c_str());
                // The entity stays as the map file made it. The removal pass below spares it as
                // well, since a record with its ID exists.
                continue;
            }
        }
        else
        {
            pEntity = pRecord->CreateEntity(apMap);
            if (pEntity == nullptr)
                continue;
        }
        pEntity->LoadFromSaveData(pRecord);
        // The entity is handed the pointer for the setup pass at the end, so the records must stay
        // alive until then. They remain owned by the snapshot.
        pEntity->SetSaveDataToSetup(pRecord);
        lstRestored.push_back(pEntity);
    }
    // Full-save entities destroyed during the earlier visit stay destroyed.
    for (iKazEntity* pEntity : apMap->GetEntityList())
        if (pEntity->GetFullGameSave() && !EntitySaveDataExists(pEntity->GetID()))
            apMap->DestroyEntity(pEntity);
    // Clears out the entities just destroyed, so the prop pass below no longer meets them.
    apMap->UpdateToBeDesotroyedEntities(false);
    gpBase->mpMapBeingLoaded = nullptr;

    // The sets are built once, before the loop, because each entity is looked up in them.
    const std::set<int> setDisabled = ListToSet(mlstDisabledEntities);
    cPropStateSets propSets;
    propSets.mActiveItems = ListToSet(mlstActiveItems);
    propSets.mUnbrokenContainers = ListToSet(mlstUnbrokenItemContainers);
    propSets.mBrokenContainersWithItem = ListToSet(mlstBrokenContainersWithActiveItem);
    propSets.mLockedDoors = ListToSet(mlstLockedDoors);
    propSets.mLockedLevelDoors = ListToSet(mlstLockedLevelDoors);
    propSets.mOpenChests = ListToSet(mlstOpenChests);
    propSets.mUnlitLamps = ListToSet(mlstUnlitLamps);
    for (iKazEntity* pEntity : apMap->GetEntityList())
    {
        // Full-save entities and enemies have records of their own; the disabled list must not
        // override them.
        if (pEntity->GetFullGameSave() || pEntity->GetEntityType() == eKazEntityType_Enemy)
            continue;
        pEntity->SetActive(!ExistsInSet(pEntity->GetID(), setDisabled));
        if (pEntity->GetEntityType() == eKazEntityType_Prop)
            ApplyPropState(apMap, pEntity, propSets);
    }
    // Taken items leave the map here, before the restored entities are set up and run their first
    // update.
    apMap->UpdateToBeDesotroyedEntities(false);

    gpBase->mpMapBeingLoaded = apMap;
    // Second pass over the fully restored entities, now that all of them exist. An active one also
    // gets a single logic update at once, with a step of 0.001 so that hardly any time passes.
    for (iKazEntity* pEntity : lstRestored)
    {
        pEntity->SetupSaveData(pEntity->GetSaveDataToSetup());
        if (pEntity->IsActive())
            pEntity->UpdateLogic(0.001f);
    }
    gpBase->mpMapBeingLoaded = nullptr;
}

//------------------------------------------------------------------
// The collection

cKazSavedGameMapCollection::~cKazSavedGameMapCollection()
{
    Reset();
}

// The caller has to fill a new snapshot with FromMap. While its name is unset the search cannot
// match it, and another call for the same map would append a second one. The collection keeps
// ownership of the result.
cKazSavedGameMap* cKazSavedGameMapCollection::GetSavedMap(const tString& asName, bool abCreate)
{
    for (cKazSavedGameMap* pMap : mlstMaps.mlstList)
        if (pMap->msName == asName)
            return pMap;
    if (!abCreate)
        return nullptr;
    cKazSavedGameMap* pMap = new cKazSavedGameMap();
    mlstMaps.mlstList.push_back(pMap);
    return pMap;
}

bool cKazSavedGameMapCollection::MapExists(const tString& asName)
{
    return GetSavedMap(asName, false) != nullptr;
}

// FromMap appends, so the old content has to go first. A map with 3 timers left twice would
// otherwise store 6.
void cKazSavedGameMapCollection::SaveMap(cKazMap* apMap)
{
    cKazSavedGameMap* pSaved = GetSavedMap(apMap->msName, true);
    pSaved->DestroyAll();
    pSaved->FromMap(apMap);
}

// On a first visit there is no snapshot and the map stays as its file made it. An applied snapshot
// is kept until the next SaveMap for that name refills it.
void cKazSavedGameMapCollection::LoadMap(cKazMap* apMap)
{
    if (cKazSavedGameMap* pSaved = GetSavedMap(apMap->msName, false))
        pSaved->ToMap(apMap);
}

// Also run by the destructor; clearing the list keeps a later call from deleting the same
// snapshots twice.
void cKazSavedGameMapCollection::Reset()
{
    for (cKazSavedGameMap* pMap : mlstMaps.mlstList)
        delete pMap;
    mlstMaps.mlstList.clear();
}

//------------------------------------------------------------------

VYR_SERIALIZE_BEGIN_ROOT(cKazSavedGameMap)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(msDisplayNameEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(mlNumberOfQuests, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlTotalCompletionAmount, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlCurrentCompletionAmount, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbSkyBoxActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msSkyboxTexture, eSerializeType_String)
VYR_SERIALIZE_VAR(mSkyBoxColor, eSerializeType_Color)
VYR_SERIALIZE_VAR(mbFogActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbFogCulling, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfFogStart, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFogEnd, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFogFalloffExp, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mFogColor, eSerializeType_Color)
VYR_SERIALIZE_VAR(msCheckPointName, eSerializeType_String)
VYR_SERIALIZE_VAR(msCheckPointStartPos, eSerializeType_String)
VYR_SERIALIZE_VAR(msCheckPointCallback, eSerializeType_String)
VYR_SERIALIZE_VAR(mlCheckPointCount, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msCheckPointMusic, eSerializeType_String)
VYR_SERIALIZE_VAR(mlCheckPointMusicPrio, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbCheckPointMusicResume, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfCheckPointMusicVolume, eSerializeType_Float32)
VYR_SERIALIZE_CONTAINER(mlstFullEntities, eSerializeType_ClassPointer)
VYR_SERIALIZE_CONTAINER(mlstCollideAndConnectEntities, eSerializeType_ClassPointer)
VYR_SERIALIZE_CONTAINER(mlstEnemies, eSerializeType_ClassPointer)
VYR_SERIALIZE_CONTAINER(mlstTimers, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstVars, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvUseItemCallbacks, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstPlayerCollideCallbacks, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstLights, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstSounds, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstPS, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstEntityFunc_Look, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstEntityFunc_Interact, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstEntityFunc_Callback, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstEntityFunc_StateChange, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstDisabledEntities, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mlstLockedDoors, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mlstLockedLevelDoors, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mlstActiveItems, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mlstOpenChests, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mlstUnbrokenItemContainers, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mlstBrokenContainersWithActiveItem, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mlstUnlitLamps, eSerializeType_Int32)
VYR_SERIALIZE_END(cKazSavedGameMap)

VYR_SERIALIZE_BEGIN_ROOT(cKazSavedGameMapCollection)
VYR_SERIALIZE_CONTAINER(mlstMaps, eSerializeType_ClassPointer)
VYR_SERIALIZE_END(cKazSavedGameMapCollection)
