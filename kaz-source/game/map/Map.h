#pragma once
// One loaded level as the game sees it: the engine world its map file builds, the level's
// script, every game entity of the level with the tables that find them, the nodes, and the
// small level state scripts make as the level runs (timers, variables, use-item callbacks,
// lamp-light links, dissolving mesh copies, completion, the check point).
#include <list>
#include <map>
#include <vector>

#include "core/KazTypes.h"
#include "core/WorldMusic.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAINode;
    class cEngine;
    class cMeshEntity;
    class cWorld;
    class iLight;
    class iPhysicsBody;
    class iPhysicsWorld;
    class iScript;
    class cRendererCallbackFunctions;
} // namespace vyr

class iKazEntity;
class iKazEnemy;
class iKazProp;
class cKazArea_Sticky;
class cKazLampLightConnection;
class iKazLampLightSource;
class cKazNode_PlayerStart;
class cKazNode_Pos;
class iKazCollideCallbackContainer;
class cKazMap;

// A mesh copy that fades out and is then deleted with its record.
class cKazDissolveEntity
{
public:
    cKazDissolveEntity(cKazMap* apMap, vyr::cMeshEntity* apMeshEntity, float afFadeSpeed);
    // Takes the copy out of the world.
    ~cKazDissolveEntity();

    cKazDissolveEntity(const cKazDissolveEntity&) = delete;
    cKazDissolveEntity& operator=(const cKazDissolveEntity&) = delete;

    cKazMap* mpMap;
    vyr::cMeshEntity* mpMeshEntity;
    float mfFadeSpeed;
    float mfAmount;
};

typedef std::list<iKazEntity*> tKazEntityList;
typedef tKazEntityList::iterator tKazEntityListIt;
typedef std::list<iKazEnemy*> tKazEnemyList;
typedef std::multimap<vyr::tString, iKazEntity*> tKazEntityNameMap;
typedef std::multimap<int, iKazEntity*> tKazEntityIDMap;
typedef vyr::cSTLIterator<iKazEntity*, tKazEntityList, tKazEntityListIt> cKazEntityIterator;
typedef vyr::cSTLIterator<iKazEnemy*, tKazEnemyList, tKazEnemyList::iterator> cKazEnemyIterator;

class cKazMap
{
public:
    explicit cKazMap(const vyr::tString& asName);
    ~cKazMap();

    cKazMap(const cKazMap&) = delete;
    cKazMap& operator=(const cKazMap&) = delete;

    //------------------------------------------------------------------
    // Life cycle and script

    // Script first (the map path with "hps"), then the world. False when either cannot be
    // had; the game is then ended through the game base with the reason as its message.
    bool LoadFromFile(const vyr::tString& asFile, bool abLoadEntities);
    void AfterWorldLoadEntitySetup();
    void OnEnter(bool abRunScript, bool abFirstTime);
    void OnLeave(bool abRunScript);
    void Update(float afTimeStep);
    // Only while this map is the current one, and only with a script.
    void RunScript(const vyr::tString& asCommand);
    bool RecompileScript(vyr::tString* apOutput);
    void OnRenderSolid(vyr::cRendererCallbackFunctions* apFunctions);

    //------------------------------------------------------------------
    // Entity registry

    void AddEntity(iKazEntity* apEntity);
    // The loader of the file's entity type adds what it makes; read mpLatestEntity after.
    void CreateEntity(const vyr::tString& asName, const vyr::tString& asFile,
                      const vyr::cMatrixf& a_mtxTransform, const vyr::cVector3f& avScale);
    iKazEntity* GetEntityByID(int alID, eKazEntityType aType, int alSubType);
    iKazEntity* GetEntityByName(const vyr::tString& asName, eKazEntityType aType, int alSubType);
    // Never an ID this map has handed out or registered before.
    int GetFreeEntityID();
    bool EntityExists(iKazEntity* apEntity);
    cKazEntityIterator GetEntityIterator() { return cKazEntityIterator(&mlstEntities); }
    cKazEnemyIterator GetEnemyIterator() { return cKazEnemyIterator(&mlstEnemies); }
    void DestroyEntity(iKazEntity* apEntity);
    void UpdateToBeDesotroyedEntities(bool abNotify);
    void DestroyAllEntities();
    // The body of the pair's unique ID among the bodies of the entity of its ID, when that
    // entity is of aType (any type by default); null for a free pair (-1 entity), and null and
    // a log line for a pair naming nothing here.
    vyr::iPhysicsBody* GetBodyFromEntityBodyIdPair(const cKazIdPair& aPair,
                                                   eKazEntityType aType = eKazEntityType_LastEnum);
    bool CheckCollision(iKazCollideCallbackContainer* apContainerA,
                        iKazCollideCallbackContainer* apContainerB);
    void DestroyAllRopes();

    //------------------------------------------------------------------
    // Nodes

    void AddPlayerStart(cKazNode_PlayerStart* apNode);
    void AddPosNode(cKazNode_Pos* apNode);
    cKazNode_PlayerStart* GetPlayerStart(const vyr::tString& asName);
    cKazNode_PlayerStart* GetFirstPlayerStart();
    cKazNode_Pos* GetPosNode(const vyr::tString& asName);
    void PlacePlayerAtStartPos(const vyr::tString& asName);

    //------------------------------------------------------------------
    // Timers

    void AddTimer(const vyr::tString& asName, float afTime, const vyr::tString& asFunction);
    cKazEventTimer* GetTimer(const vyr::tString& asName);
    void RemoveTimer(const vyr::tString& asName);
    void UpdateTimers(float afTimeStep);

    //------------------------------------------------------------------
    // Variables

    cKazScriptVar* GetVar(const vyr::tString& asName);

    //------------------------------------------------------------------
    // Use-item callbacks

    void AddUseItemCallback(const vyr::tString& asName, const vyr::tString& asItem,
                            const vyr::tString& asEntity, const vyr::tString& asFunction,
                            bool abAutoDestroy);
    cKazUseItemCallback* GetUseItemCallback(const vyr::tString& asItem,
                                            const vyr::tString& asEntity);
    void RemoveUseItemCallback(cKazUseItemCallback* apCallback, const vyr::tString& asName);
    void RemoveUseItemCallback(const vyr::tString& asName);

    //------------------------------------------------------------------
    // Lamp-light connections

    // The light's connection, made on first use, with the lamp added and the light's colour
    // set at once.
    cKazLampLightConnection* AddLampLightConnection(iKazLampLightSource* apLamp,
                                                    vyr::iLight* apLight, float afAmount,
                                                    bool abUseOnColor, bool abUseSpec);
    cKazLampLightConnection* GetLampLightConnection(vyr::iLight* apLight);
    // After the entities: a map light follows its lamps also while they are inactive.
    void UpdateLampLightConnections();

    //------------------------------------------------------------------
    // Dissolve copies

    void AddDissolveEntity(vyr::cMeshEntity* apMeshEntity, float afTime);
    void UpdateDissolveEntities(float afTimeStep);

    //------------------------------------------------------------------
    // Completion

    void CalculateTotalCompletionAmount();
    void AddCompletionAmount(int alAmount, float afDelay);

    //------------------------------------------------------------------
    // Enemies

    void BroadcastEnemyMessage(int alMessage, bool abInRangeOnly, const vyr::cVector3f& avPos,
                               float afRadius, float afX, bool abX, const vyr::cVector3f& avX,
                               float afY, int alX);
    void BroadcastEnemySoundMessage(const vyr::cVector3f& avPos, float afVolume,
                                    float afMinDistance, float afMaxDistance);
    bool AINodeIsUsedAsGoal(vyr::cAINode* apNode);
    int GetInRangeEnemyNum();

    //------------------------------------------------------------------
    // Doors and sticky areas

    int GetDoorState(int alID);
    bool DoorIsClosed(int alID);
    bool DoorIsBroken(int alID);
    bool BodyIsInDetachableStickyArea(vyr::iPhysicsBody* apBody);
    bool DetachBodyFromStickyArea(vyr::iPhysicsBody* apBody);

    void UpdateCheckCommentaryIconActive();

    //------------------------------------------------------------------
    // Check point

    void SetCheckPoint(const vyr::tString& asName, const vyr::tString& asStartPos,
                       const vyr::tString& asCallback);
    // Takes the music of the first slot from the top that loops, has a file and is no
    // special effect; slot i has priority i. The in-game volume is taken out of its volume.
    void RecordCheckPointMusic(const std::vector<cKazCheckPointMusicSlot>& avSlots,
                               float afInGameMusicVolume);
    void LoadCheckPoint();

    //------------------------------------------------------------------
    // Plain members

    const vyr::tString& GetName() const { return msName; }
    const vyr::tString& GetFileName() const { return msFileName; }
    vyr::cWorld* GetWorld() const { return mpWorld; }
    vyr::iPhysicsWorld* GetPhysicsWorld() const { return mpPhysicsWorld; }
    vyr::iScript* GetScript() const { return mpScript; }
    iKazEntity* GetLatestEntity() const { return mpLatestEntity; }
    void SetLatestEntity(iKazEntity* apEntity) { mpLatestEntity = apEntity; }
    const tKazEntityList& GetEntityList() const { return mlstEntities; }
    const tKazEnemyList& GetEnemyList() const { return mlstEnemies; }
    const std::vector<cKazNode_PlayerStart*>& GetPlayerStartVec() const { return mvPlayerStarts; }
    // The saved-map code refills these three on a revisit.
    std::list<cKazEventTimer*>& GetTimerList() { return mlstTimers; }
    std::map<vyr::tString, cKazScriptVar>& GetVarMap() { return m_mapVars; }
    std::list<cKazUseItemCallback*>& GetUseItemCallbackList() { return mlstUseItemCallbacks; }
    const std::list<cKazDissolveEntity*>& GetDissolveEntityList() const
    {
        return mlstDissolveEntities;
    }
    const tKazEntityList& GetEntitiesToBeDestroyed() const { return mlstEntitiesToBeDestroyed; }
    // The first ID GetFreeEntityID may still hand out.
    int GetNextFreeEntityID() const { return mlNextFreeEntityID; }
    void SetNextFreeEntityID(int alX) { mlNextFreeEntityID = alX; }

    vyr::tString msName;
    vyr::tString msFileName;
    vyr::tString msDisplayNameEntry;
    bool mbUpdatingTimers;
    bool mbDestroyingAllEntities;
    vyr::cEngine* mpEngine;
    vyr::cWorld* mpWorld;
    vyr::iPhysicsWorld* mpPhysicsWorld;
    vyr::iScript* mpScript;
    vyr::tString msLanternLitCallback;
    int mlNumberOfQuests;
    int mlTotalCompletionAmount;
    int mlCurrentCompletionAmount;
    bool mbCommentaryIconsActive;

    vyr::tString msCheckPointName;
    vyr::tString msCheckPointStartPos;
    vyr::tString msCheckPointCallback;
    int mlCheckPointCount;
    vyr::tString msCheckPointMusic;
    int mlCheckPointMusicPrio;
    bool mbCheckPointMusicResume;
    float mfCheckPointMusicVolume;

private:
    // The script of the map file at asMapFile's full path; empty when there is none beside it.
    vyr::tString FindScriptFile(const vyr::tString& asMapFile);
    bool CreateScript(const vyr::tString& asScriptFile, vyr::tString* apOutput);
    void DestroyScript();
    void RemoveFromTables(iKazEntity* apEntity);
    void DeleteTimersAndLampLights();

    std::list<cKazEventTimer*> mlstTimers;
    std::map<vyr::tString, cKazScriptVar> m_mapVars;
    tKazEntityNameMap m_mapEntitiesByName;
    tKazEntityIDMap m_mapEntitiesByID;
    tKazEntityList mlstEntities;
    tKazEnemyList mlstEnemies;
    tKazEntityList mlstEntitiesToBeDestroyed;
    iKazEntity* mpLatestEntity;
    std::list<cKazArea_Sticky*> mlstStickyAreas;
    std::multimap<vyr::tString, cKazNode_PlayerStart*> m_mapPlayerStarts;
    std::vector<cKazNode_PlayerStart*> mvPlayerStarts;
    std::multimap<vyr::tString, cKazNode_Pos*> m_mapPosNodes;
    std::list<cKazUseItemCallback*> mlstUseItemCallbacks;
    std::list<cKazDissolveEntity*> mlstDissolveEntities;
    std::list<cKazLampLightConnection*> mlstLampLightConnections;
    // Above every ID the map has handed out or registered, so that no ID comes back.
    int mlNextFreeEntityID;
};

// The text a callback name from a file or script must be before it is made a call text:
// [A-Za-z_][A-Za-z0-9_]*.
bool KazMapIsCallbackName(const vyr::tString& asName);
// The same, with an error line naming asWhat when it fails.
bool KazCheckCallbackName(const vyr::tString& asName, const char* asWhat);
// A text as a script string argument: in double quotes, with quotes and backslashes escaped,
// so a name from a file cannot end the argument.
vyr::tString KazScriptStringArg(const vyr::tString& asText);

// An on-screen debug message through the debug handler.
void KazMapDebugMessage(const vyr::tString& asText);
