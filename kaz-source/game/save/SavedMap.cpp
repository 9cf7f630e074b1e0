/*
 * Holds the complete state of one map for a saved game and builds the map's contents from it
 * again. FromMap copies the map's values, the look of its world, the free world objects and one
 * record per saved entity. ToMap works in two passes: it first creates and fills all entities,
 * then restores ropes, variables and timers, and only then sets up each entity against its record,
 * when the others can be found. Unlike the snapshot of a left map, it creates entities from their
 * records without looking for existing ones. The entity records are owned here and must outlive
 * ToMap.
 */
#include "save/SavedMap.h"

#include "save/SavedCheckPoint.h"
#include "save/SavedWorldLook.h"
#include <set>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Texture.h"
#include "map/Map.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "scene/Light.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/SoundEntityData.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// The entity records are listed as class pointers because each may be of a different record class;
// the other containers hold plain values of one type. A member added to the class has to be added
// here as well to reach the save.
VYR_SERIALIZE_BEGIN_ROOT(cKazSavedMap)
VYR_SERIALIZE_VAR(msFileName, eSerializeType_String)
VYR_SERIALIZE_VAR(msDisplayNameEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msLanternLitCallback, eSerializeType_String)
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
VYR_SERIALIZE_CONTAINER(mlstLights, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstRopes, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstSounds, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstPS, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstEntities, eSerializeType_ClassPointer)
VYR_SERIALIZE_CONTAINER(mlstTimers, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstVars, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvUseItemCallbacks, eSerializeType_Class)
VYR_SERIALIZE_END(cKazSavedMap)

namespace
{
    // An entity queued for destruction is still in the map's entity list. Without the second test
    // it would be written out and come back alive on load.
    bool IsSavedEntity(iKazEntity* apEntity, const tKazEntityList& alstToBeDestroyed)
    {
        if (!apEntity->GetIsSaved())
            return false;
        for (iKazEntity* pQueued : alstToBeDestroyed)
            if (pQueued == apEntity)
                return false;
        return true;
    }
} // namespace

cKazSavedMap::~cKazSavedMap()
{
    // Only this list holds raw pointers; the other containers clean up after themselves.
    for (iKazEntity_SaveData* pRecord : mlstEntities.mlstList)
        delete pRecord;
    mlstEntities.mlstList.clear();
}

// Appends to the containers without emptying them, so it expects a newly made object. A second
// call on the same one would store each entity twice.
void cKazSavedMap::FromMap(cKazMap* apMap)
{
    msFileName = apMap->msFileName;
    msDisplayNameEntry = apMap->msDisplayNameEntry;
    msLanternLitCallback = apMap->msLanternLitCallback;
    mlNumberOfQuests = apMap->mlNumberOfQuests;
    mlTotalCompletionAmount = apMap->mlTotalCompletionAmount;
    mlCurrentCompletionAmount = apMap->mlCurrentCompletionAmount;

    KazReadCheckPoint(*this, apMap);

    cWorld* pWorld = apMap->GetWorld();
    if (pWorld)
    {
        KazReadWorldLook(*this, pWorld);
        KazReadFreeWorldObjects(*this, pWorld, true);
    }

    for (iKazEntity* pEntity : apMap->GetEntityList())
    {
        if (!IsSavedEntity(pEntity, apMap->GetEntitiesToBeDestroyed()))
            continue;
        iKazEntity_SaveData* pRecord = pEntity->CreateSaveData();
        // An entity that makes no record is left out of the save, and ToMap will not create it.
        if (pRecord == nullptr)
            continue;
        pEntity->SaveToSaveData(pRecord);
        mlstEntities.mlstList.push_back(pRecord);
    }

    // The key is not stored; ToMap takes it from the variable's msName.
    for (const auto& var : apMap->GetVarMap())
        mlstVars.mlstList.push_back(var.second);
    // Timers flagged for destruction are copied too.
    for (cKazEventTimer* pTimer : apMap->GetTimerList())
        mlstTimers.mlstList.push_back(*pTimer);
    KazSaveMapRopes(apMap, mlstRopes);
    for (cKazUseItemCallback* pCallback : apMap->GetUseItemCallbackList())
        mvUseItemCallbacks.mvVector.push_back(*pCallback);
}

void cKazSavedMap::ToMap(cKazMap* apMap)
{
    apMap->msDisplayNameEntry = msDisplayNameEntry;
    apMap->msLanternLitCallback = msLanternLitCallback;
    apMap->mlNumberOfQuests = mlNumberOfQuests;
    apMap->mlTotalCompletionAmount = mlTotalCompletionAmount;
    apMap->mlCurrentCompletionAmount = mlCurrentCompletionAmount;
    KazApplyCheckPoint(*this, apMap);

    // Without a world the look, lights, sounds and particle systems are skipped, but the entities
    // below are still restored.
    cWorld* pWorld = apMap->GetWorld();
    if (pWorld)
    {
        KazApplyWorldLook(*this, pWorld);

        // Lights are the map file's; only their state comes from the save.
        KazApplyMapLightRecords(pWorld, mlstLights.mlstList);
        // Sounds and particle systems are all created anew. There is no search by ID as in
        // cKazSavedGameMap::ToWorldObjects, which reuses those the map file made.
        for (cEngineSound_SaveData& record : mlstSounds.mlstList)
        {
            cSoundEntity* pSound = pWorld->CreateSoundEntity(record.msName, record.msSoundDataName,
                                                             record.mbRemoveWhenOver);
            // A sound that cannot be made, for instance because its file is gone, is dropped with
            // a warning and the load goes on.
            if (pSound == nullptr)
            {
                Warning("Could not create sound '%s'\n", record.msSoundDataName.c_str());
                continue;
            }
            record.ToSound(pSound);
        }
        for (cEnginePS_SaveData& record : mlstPS.mlstList)
        {
            cParticleSystem* pPS =
                pWorld->CreateParticleSystem(record.msName, record.msType, cVector3f(1), true);
            if (pPS == nullptr)
            {
                Warning("Could not create particle system '%s'\n", record.msType.c_str());
                continue;
            }
            record.ToPS(pPS);
        }
    }

    // Set for the span in which entities are created and filled, and again for the setup pass
    // below. Both spans must end by clearing it.
    gpBase->mpMapBeingLoaded = apMap;
    // Pairs each entity with its record for the second pass. Entities that failed or were rejected
    // are not in it, so they are never set up.
    std::list<std::pair<iKazEntity*, iKazEntity_SaveData*>> lstRestored;
    for (iKazEntity_SaveData* pRecord : mlstEntities.mlstList)
    {
        iKazEntity* pEntity = pRecord->CreateEntity(apMap);
        if (pEntity == nullptr)
            continue;
        // The entity file may now make another kind of entity than the record is of: the
        // record would be read as the wrong layout.
        iKazEntity_SaveData* pOwnKind = pEntity->CreateSaveData();
        // The class name is copied because the record it comes from is deleted on the next line.
        const tString sOwnClass = pOwnKind ? pOwnKind->Serialize_GetTopClass() : "";
        delete pOwnKind;
        if (sOwnClass != pRecord->Serialize_GetTopClass())
        {
            Warning("Saved entity '%s' is a '%s' now, not a '%s'; it is not restored\n",
                    pRecord->msName.c_str(), sOwnClass.c_str(),
                    pRecord->Serialize_GetTopClass().c_str());
            // The entity was created just above from this record, so it has to go again. In
            // cKazSavedGameMap::ToMap a mismatch leaves the entity alone, since there it came from
            // the map file.
            apMap->DestroyEntity(pEntity);
            continue;
        }
        pEntity->LoadFromSaveData(pRecord);
        pEntity->SetSaveDataToSetup(pRecord);
        lstRestored.emplace_back(pEntity, pRecord);
    }
    // Clears out the rejected entities before ropes and links are made, so that nothing gets tied
    // to them.
    apMap->UpdateToBeDesotroyedEntities(false);
    gpBase->mpMapBeingLoaded = nullptr;

    // Every entity exists now, so rope ends find their props; the rope entities link to their
    // ropes by ID in the setup below.
    KazRestoreMapRopes(apMap, mlstRopes);
    apMap->AfterWorldLoadEntitySetup();

    // A later record of a name already present is dropped.
    std::map<tString, cKazScriptVar>& mapVars = apMap->GetVarMap();
    // Insert keeps an existing entry, so variables already in the map would otherwise hide the
    // saved values.
    mapVars.clear();
    for (const cKazScriptVar& var : mlstVars.mlstList)
        mapVars.insert(std::make_pair(var.msName, var));

    // The saved timers replace whatever the map holds by now, including any started during the
    // steps above. The map owns its timers, so the old ones are deleted and it gets copies of its
    // own.
    std::list<cKazEventTimer*>& lstTimers = apMap->GetTimerList();
    for (cKazEventTimer* pTimer : lstTimers)
        delete pTimer;
    lstTimers.clear();
    for (const cKazEventTimer& timer : mlstTimers.mlstList)
        lstTimers.push_back(new cKazEventTimer(timer));

    // Connections and collide callbacks, after every entity is made.
    gpBase->mpMapBeingLoaded = apMap;
    // Each entity is set up in the order its record was stored. The active ones then run one logic
    // update with a step of 0.001, so a later entity is set up after earlier ones have already
    // updated.
    for (auto& restored : lstRestored)
    {
        restored.first->SetupSaveData(restored.second);
        if (restored.first->IsActive())
            restored.first->UpdateLogic(0.001f);
    }
    gpBase->mpMapBeingLoaded = nullptr;

    // Replaced last, so a use-item callback added while the entities were set up is dropped as
    // well and the list matches the save exactly.
    std::list<cKazUseItemCallback*>& lstUseItem = apMap->GetUseItemCallbackList();
    for (cKazUseItemCallback* pCallback : lstUseItem)
        delete pCallback;
    lstUseItem.clear();
    for (const cKazUseItemCallback& callback : mvUseItemCallbacks.mvVector)
        lstUseItem.push_back(new cKazUseItemCallback(callback));
}
