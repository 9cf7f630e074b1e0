#pragma once
// The state of maps the player has left. A left map is not kept loaded: on return it is
// loaded again from its file and this reduced snapshot is put on top, so unlocked doors, lit
// lamps, taken items, timers, variables and callbacks come back as they were, and entities
// marked for full saving come back exactly.
#include <set>

#include "core/EngineSceneSaveData.h"
#include "core/KazTypes.h"
#include "graphics/Color.h"
#include "save/SavedGameEntity.h"
#include "system/Container.h"
#include "system/SerializeClass.h"

class cKazMap;
class iKazEntity_SaveData;
namespace vyr
{
    class cWorld;
}

class cKazSavedGameMap : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazSavedGameMap)

    cKazSavedGameMap() : mSkyBoxColor(0, 0, 0, 1), mFogColor(0, 0, 0, 1) {}
    ~cKazSavedGameMap() override;
    cKazSavedGameMap(const cKazSavedGameMap&) = delete;
    cKazSavedGameMap& operator=(const cKazSavedGameMap&) = delete;

    // Expects an empty snapshot; the containers are appended to.
    void FromMap(cKazMap* apMap);
    // Onto a freshly loaded, current map of the same name, before its scripts run.
    void ToMap(cKazMap* apMap);
    // Deletes the owned records and empties every container; the scalars stay.
    void DestroyAll();
    bool EntitySaveDataExists(int alID);
    class cPropStateSets
    {
    public:
        std::set<int> mActiveItems;
        std::set<int> mUnbrokenContainers;
        std::set<int> mBrokenContainersWithItem;
        std::set<int> mLockedDoors;
        std::set<int> mLockedLevelDoors;
        std::set<int> mOpenChests;
        std::set<int> mUnlitLamps;
    };
    void AddPropState(iKazEntity* apEntity);
    void ApplyPropState(cKazMap* apMap, iKazEntity* apEntity, const cPropStateSets& aSets);
    void FromWorldObjects(vyr::cWorld* apWorld);
    void ToWorldObjects(vyr::cWorld* apWorld);

    vyr::tString msName;
    vyr::tString msDisplayNameEntry;
    int mlNumberOfQuests = 0;
    int mlTotalCompletionAmount = 0;
    int mlCurrentCompletionAmount = 0;

    bool mbSkyBoxActive = false;
    vyr::tString msSkyboxTexture;
    vyr::cColor mSkyBoxColor;
    bool mbFogActive = false;
    bool mbFogCulling = false;
    float mfFogStart = 0;
    float mfFogEnd = 0;
    float mfFogFalloffExp = 0;
    vyr::cColor mFogColor;
    // The check point the map had when it was left; an empty name (a snapshot written
    // without them) keeps the one set on entering.
    vyr::tString msCheckPointName;
    vyr::tString msCheckPointStartPos;
    vyr::tString msCheckPointCallback;
    int mlCheckPointCount = 0;
    vyr::tString msCheckPointMusic;
    int mlCheckPointMusicPrio = 0;
    bool mbCheckPointMusicResume = false;
    float mfCheckPointMusicVolume = 1;

    vyr::cContainerList<iKazEntity_SaveData*> mlstFullEntities;
    vyr::cContainerList<cKazSavedGameEntity*> mlstCollideAndConnectEntities;
    vyr::cContainerList<cKazSavedGameEnemy*> mlstEnemies;
    // Free engine objects of the world.
    vyr::cContainerList<cEngineLight_SaveData> mlstLights;
    vyr::cContainerList<cEngineSound_SaveData> mlstSounds;
    vyr::cContainerList<cEnginePS_SaveData> mlstPS;

    vyr::cContainerList<cKazEventTimer> mlstTimers;
    vyr::cContainerList<cKazScriptVar> mlstVars;
    vyr::cContainerVec<cKazUseItemCallback> mvUseItemCallbacks;
    vyr::cContainerList<cKazCollideCallback_SaveData> mlstPlayerCollideCallbacks;

    vyr::cContainerList<cKazSavedGameEntityFunc> mlstEntityFunc_Look;
    vyr::cContainerList<cKazSavedGameEntityFunc> mlstEntityFunc_Interact;
    vyr::cContainerList<cKazSavedGameEntityFunc> mlstEntityFunc_Callback;
    vyr::cContainerList<cKazSavedGameEntityFunc> mlstEntityFunc_StateChange;

    vyr::cContainerList<int32_t> mlstDisabledEntities;
    vyr::cContainerList<int32_t> mlstLockedDoors;
    vyr::cContainerList<int32_t> mlstLockedLevelDoors;
    vyr::cContainerList<int32_t> mlstActiveItems;
    vyr::cContainerList<int32_t> mlstOpenChests;
    vyr::cContainerList<int32_t> mlstUnbrokenItemContainers;
    vyr::cContainerList<int32_t> mlstBrokenContainersWithActiveItem;
    vyr::cContainerList<int32_t> mlstUnlitLamps;
};

// One snapshot per map name, in the order the maps were first left.
class cKazSavedGameMapCollection : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazSavedGameMapCollection)

    cKazSavedGameMapCollection() {}
    ~cKazSavedGameMapCollection() override;
    cKazSavedGameMapCollection(const cKazSavedGameMapCollection&) = delete;
    cKazSavedGameMapCollection& operator=(const cKazSavedGameMapCollection&) = delete;

    // Exact names; with abCreate a missing one is appended empty (its name unset).
    cKazSavedGameMap* GetSavedMap(const vyr::tString& asName, bool abCreate);
    bool MapExists(const vyr::tString& asName);
    void SaveMap(cKazMap* apMap);
    void LoadMap(cKazMap* apMap);
    void Reset();

    vyr::cContainerList<cKazSavedGameMap*> mlstMaps;
};
