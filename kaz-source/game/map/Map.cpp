/*
 * Runs one level from load to teardown. LoadFromFile compiles the script, then loads the world
 * while mpMapBeingLoaded points here; AddEntity puts entities in an owning list and in lookup
 * tables that share the same pointers. Update flushes the destroy queue before and after the
 * entity walk, and refreshes lamp-driven lights last. Removal during play goes through
 * DestroyEntity, which only queues, so an entity can ask for its own removal while it is being
 * updated. A new table of entity pointers must also be cleared in RemoveFromTables,
 * DestroyAllEntities and the destructor.
 */
#include "map/Map.h"

#include <algorithm>

#include "core/ConfigHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/Area.h"
#include "map/AreaNodes.h"
#include "map/Area_Sticky.h"
#include "map/Entity.h"
#include "map/LampLightConnection.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsRope.h"
#include "physics/PhysicsWorld.h"
#include "resources/FileSearcher.h"
#include "resources/Resources.h"
#include "resources/ScriptManager.h"
#include "resources/WorldLoaderVyrMap.h"
#include "scene/RopeEntity.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/Script.h"
#include "system/String.h"

using namespace vyr;

bool KazMapIsCallbackName(const tString& asName)
{
    // The loop below would accept an empty name, since it has no character to refuse.
    if (asName.empty())
        return false;
    for (size_t i = 0; i < asName.size(); ++i)
    {
        const char c = asName[i];
        const bool bLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool bDigit = c >= '0' && c <= '9';
        // Digits count from the second character on: "door_1" passes, "1door" fails at its first
        // character and "Open()" at the bracket.
        if (!bLetter && !(i > 0 && bDigit))
            return false;
    }
    return true;
}

tString KazScriptStringArg(const tString& asText)
{
    tString sOut = "\"";
    for (char c : asText)
    {
        // The text a"b comes out as "a\"b". Line breaks become two-character escapes further down,
        // so the literal stays on one line.
        if (c == '"' || c == '\\')
        {
            sOut += '\\';
            sOut += c;
        }
        else if (c == '\n')
            sOut += "\\n";
        else if (c == '\r')
            sOut += "\\r";
        else
            sOut += c;
    }
    return sOut + "\"";
}

bool KazCheckCallbackName(const tString& asName, const char* asWhat)
{
    if (KazMapIsCallbackName(asName))
        return true;
    Error("The %s callback '%s' is not a script function name; it is not called\n", asWhat,
          asName.c_str());
    return false;
}

//------------------------------------------------------------------

cKazMap::cKazMap(const tString& asName)
    : msName(asName), mbUpdatingTimers(false), mbDestroyingAllEntities(false),
      mpEngine(gpBase->mpEngine), mpWorld(nullptr), mpPhysicsWorld(nullptr), mpScript(nullptr),
      mlNumberOfQuests(0), mlTotalCompletionAmount(0), mlCurrentCompletionAmount(0),
      mbCommentaryIconsActive(false), mlCheckPointCount(0), mlCheckPointMusicPrio(0),
      mbCheckPointMusicResume(false), mfCheckPointMusicVolume(1), mpLatestEntity(nullptr),
      mlNextFreeEntityID(0)
{
}

cKazMap::~cKazMap()
{
    DeleteTimersAndLampLights();

    // While this is set, a DestroyEntity call made from an entity's destructor logs a warning.
    mbDestroyingAllEntities = true;
    for (iKazEntity* pEntity : mlstEntities)
        delete pEntity;
    mlstEntities.clear();
    mbDestroyingAllEntities = false;
    m_mapEntitiesByName.clear();
    m_mapEntitiesByID.clear();
    mlstEnemies.clear();
    mlstStickyAreas.clear();
    // Cleared without deleting: a queued entity stays in mlstEntities until the queue is flushed,
    // so the loop above has already deleted it.
    mlstEntitiesToBeDestroyed.clear();

    for (auto& entry : m_mapPlayerStarts)
        delete entry.second;
    m_mapPlayerStarts.clear();
    // Holds the same pointers as m_mapPlayerStarts, so the nodes are deleted through the map
    // alone.
    mvPlayerStarts.clear();
    for (auto& entry : m_mapPosNodes)
        delete entry.second;
    m_mapPosNodes.clear();

    for (cKazUseItemCallback* pCallback : mlstUseItemCallbacks)
        delete pCallback;
    mlstUseItemCallbacks.clear();
    // Must come before DestroyWorld, because each record takes its mesh copy out of the world when
    // it is deleted.
    for (cKazDissolveEntity* pDissolve : mlstDissolveEntities)
        delete pDissolve;
    mlstDissolveEntities.clear();

    if (mpWorld && mpEngine)
        mpEngine->GetScene()->DestroyWorld(mpWorld);
    mpWorld = nullptr;
    DestroyScript();

    // A map a test made on its own may be deleted after the test's base.
    if (gpBase && gpBase->mpMapBeingLoaded == this)
        gpBase->mpMapBeingLoaded = nullptr;
}

//------------------------------------------------------------------
// Script

tString cKazMap::FindScriptFile(const tString& asMapFile)
{
    cFileSearcher* pSearcher = mpEngine->GetResources()->GetFileSearcher();
    // The script beside the map file that is actually loaded, never one of the same name in
    // another folder: the module is keyed by that full path.
    tWString sMapPath = pSearcher->GetFilePath(asMapFile);
    // A map the searcher does not know keeps the path it was given.
    if (sMapPath.empty())
        sMapPath = cString::To16Char(asMapFile);
    const tWString sScriptPath = cString::SetFileExtW(sMapPath, L"hps");
    const tWString& sFound = pSearcher->GetFilePath(cString::To8Char(sScriptPath));
    // The search can answer with a hit from a different folder, so the full paths have to match,
    // ignoring case. For one/cellar.map, a hit at two/cellar.hps counts as no script.
    if (sFound.empty() || cString::ToLowerCaseW(sFound) != cString::ToLowerCaseW(sScriptPath))
        return "";
    return cString::To8Char(sFound);
}

bool cKazMap::CreateScript(const tString& asScriptFile, tString* apOutput)
{
    mpScript = mpEngine->GetResources()->GetScriptManager()->CreateScript(asScriptFile, apOutput);
    return mpScript != nullptr;
}

void cKazMap::DestroyScript()
{
    if (mpScript && mpEngine)
        mpEngine->GetResources()->GetScriptManager()->Destroy(mpScript);
    mpScript = nullptr;
}

bool cKazMap::LoadFromFile(const tString& asFile, bool abLoadEntities)
{
    msFileName = asFile;
    if (mpEngine == nullptr)
        return false;
    // Tells code that runs during the load which map it belongs to. Each way out from here on has
    // to set it back to null; otherwise CreateEntity would later take a load to be still running.
    gpBase->mpMapBeingLoaded = this;

    tFlag lFlags = 0;
    if (!abLoadEntities)
        lFlags |= eWorldLoadFlag_RestoringGame;
    if (gpBase->mpConfigHandler)
    {
        if (gpBase->mpConfigHandler->mbFastPhysicsLoad)
            lFlags |= eWorldLoadFlag_FastPhysicsLoad;
        if (gpBase->mpConfigHandler->mbFastStaticLoad)
            lFlags |= eWorldLoadFlag_FastStaticLoad;
        if (gpBase->mpConfigHandler->mbFastEntityLoad)
            lFlags |= eWorldLoadFlag_FastEntityLoad;
    }

    const tString sScriptFile = FindScriptFile(asFile);
    const tString sScriptName = cString::SetFileExt(asFile, "hps");
    if (!sScriptFile.empty())
    {
        tString sOutput;
        if (!CreateScript(sScriptFile, &sOutput))
        {
            tStringVec vLines;
            const tString sSeparators = "\n";
            cString::GetStringVec(sOutput, vLines, &sSeparators);
            tString sErrors;
            for (const tString& sLine : vLines)
            {
                // Only compiler lines containing "ERR" go into the message shown to the user; the
                // rest of the output is dropped.
                if (sLine.find("ERR") != tString::npos)
                    sErrors += " " + sLine + "\n";
            }
            char sBuffer[512];
            snprintf(sBuffer, sizeof(sBuffer), "Could not load script file '%s'!\n",
                     sScriptName.c_str());
            // The errors are joined as strings, so the 512-byte buffer limits only the first line,
            // and a very long file name is cut there instead of overrunning it.
            const tString sMessage = tString(sBuffer) + sErrors;
            Error("%s", sMessage.c_str());
            gpBase->mpMapBeingLoaded = nullptr;
            gpBase->QuitWithError(cString::To16Char(sMessage));
            return false;
        }
    }
    else
    {
        // A missing script is logged but does not stop the load, unlike one that fails to compile.
        // mpScript stays null, which is why OnEnter, OnLeave and RunScript test it.
        Error("Script file %s does not exist!\n", sScriptName.c_str());
    }

    const tWString sMapPath = mpEngine->GetResources()->GetFileSearcher()->GetFilePath(asFile);
    // Loads by full path when there is one, so the world comes from the same file whose folder was
    // searched for the script.
    mpWorld = mpEngine->GetScene()->LoadWorld(
        sMapPath.empty() ? asFile : cString::To8Char(sMapPath), lFlags);
    if (mpWorld == nullptr)
    {
        char sBuffer[512];
        snprintf(sBuffer, sizeof(sBuffer), "Could not load world file '%s'\n", asFile.c_str());
        Error("%s", sBuffer);
        gpBase->mpMapBeingLoaded = nullptr;
        gpBase->QuitWithError(cString::To16Char(sBuffer));
        return false;
    }
    mpPhysicsWorld = mpWorld->GetPhysicsWorld();

    // Waits until the world load has finished, so an entity's AfterWorldLoad can look up others
    // regardless of their order in the file. A load that restores a saved game skips it here.
    if (abLoadEntities)
        AfterWorldLoadEntitySetup();

    gpBase->mpMapBeingLoaded = nullptr;
    return true;
}

void cKazMap::AfterWorldLoadEntitySetup()
{
    for (iKazEntity* pEntity : mlstEntities)
        pEntity->AfterWorldLoad();
}

void cKazMap::OnEnter(bool abRunScript, bool abFirstTime)
{
    // Entities hear of the entry before the script does, so OnStart and OnEnter run against
    // entities that have already handled it.
    for (iKazEntity* pEntity : mlstEntities)
        pEntity->OnMapEnter();

    if (abRunScript && mpScript)
    {
        if (abFirstTime)
        {
            // OnStart runs on the first visit only and ahead of OnEnter. The completion total is
            // worked out after it and so sees the state OnStart leaves behind.
            mpScript->Run("OnStart()");
            CalculateTotalCompletionAmount();
        }
        mpScript->Run("OnEnter()");
    }
}

void cKazMap::OnLeave(bool abRunScript)
{
    if (abRunScript && mpScript)
        mpScript->Run("OnLeave()");
}

void cKazMap::Update(float afTimeStep)
{
    UpdateCheckCommentaryIconActive();
    UpdateDissolveEntities(afTimeStep);
    UpdateTimers(afTimeStep);
    // Entities queued so far, for instance by a timer's callback, are deleted here and get no
    // further UpdateLogic.
    UpdateToBeDesotroyedEntities(true);

    // Entities added during the walk are appended and updated in the same pass.
    for (tKazEntityListIt it = mlstEntities.begin(); it != mlstEntities.end(); ++it)
    {
        // DestroyEntity leaves the list alone, so an entity may queue itself or a neighbour here
        // without breaking the iterator. One queued during this walk can still be updated before
        // the flush below.
        if ((*it)->IsActive())
            (*it)->UpdateLogic(afTimeStep);
    }

    UpdateToBeDesotroyedEntities(true);
    UpdateLampLightConnections();
}

void cKazMap::RunScript(const tString& asCommand)
{
    if (mpScript == nullptr || gpBase->mpMapHandler == nullptr ||
        gpBase->mpMapHandler->GetCurrentMap() != this)
        return;
    mpScript->Run(asCommand);
}

bool cKazMap::RecompileScript(tString* apOutput)
{
    // The old script goes first, so if the new one fails to compile the map is left with none and
    // RunScript does nothing.
    DestroyScript();
    const tString sScriptFile = FindScriptFile(msFileName);
    if (sScriptFile.empty())
    {
        Error("Script file %s does not exist!\n", cString::SetFileExt(msFileName, "hps").c_str());
        return true;
    }
    return CreateScript(sScriptFile, apOutput);
}

//------------------------------------------------------------------
// Entity registry

void cKazMap::AddEntity(iKazEntity* apEntity)
{
    if (apEntity == nullptr)
        return;
    // Keys are lower-cased, so GetEntityByName has to lower its argument too. The multimap accepts
    // duplicate names: each such entity is registered, but a lookup returns just one of them.
    m_mapEntitiesByName.insert(std::make_pair(cString::ToLowerCase(apEntity->GetName()), apEntity));
    m_mapEntitiesByID.insert(std::make_pair(apEntity->GetID(), apEntity));
    mlstEntities.push_back(apEntity);
    mpLatestEntity = apEntity;
    // An ID that was ever registered is never handed out again.
    if (apEntity->GetID() >= mlNextFreeEntityID)
        mlNextFreeEntityID = apEntity->GetID() + 1;

    // Enemies derive from the entity base alone, so the pointers are the same.
    if (apEntity->GetEntityType() == eKazEntityType_Enemy)
        mlstEnemies.push_back(reinterpret_cast<iKazEnemy*>(apEntity));
    else if (apEntity->GetEntityType() == eKazEntityType_Area &&
             static_cast<iKazArea*>(apEntity)->GetAreaType() == eKazAreaType_Sticky)
    {
        // A stand-in area of the sticky type that is not a sticky area is not listed.
        if (auto* pSticky = dynamic_cast<cKazArea_Sticky*>(apEntity))
            mlstStickyAreas.push_back(pSticky);
    }
}

void cKazMap::CreateEntity(const tString& asName, const tString& asFile,
                           const cMatrixf& a_mtxTransform, const cVector3f& avScale)
{
    if (mpWorld == nullptr)
        return;
    // During a level load the pointer is already set and belongs to LoadFromFile, so it is neither
    // replaced nor cleared here. Outside a load it is set just for this call.
    const bool bSetLoading = gpBase->mpMapBeingLoaded == nullptr;
    if (bSetLoading)
        gpBase->mpMapBeingLoaded = this;
    mpWorld->CreateEntity(asName, a_mtxTransform, asFile, GetFreeEntityID(), true, avScale, nullptr,
                          false);
    if (bSetLoading)
        gpBase->mpMapBeingLoaded = nullptr;
}

iKazEntity* cKazMap::GetEntityByID(int alID, eKazEntityType aType, int alSubType)
{
    tKazEntityIDMap::iterator it = m_mapEntitiesByID.find(alID);
    if (it == m_mapEntitiesByID.end())
        return nullptr;
    // An entity of the wrong type gives null, the same as an unknown ID.
    return KazIsCorrectType(it->second, aType, alSubType) ? it->second : nullptr;
}

iKazEntity* cKazMap::GetEntityByName(const tString& asName, eKazEntityType aType, int alSubType)
{
    tKazEntityNameMap::iterator it = m_mapEntitiesByName.find(cString::ToLowerCase(asName));
    if (it == m_mapEntitiesByName.end())
        return nullptr;
    return KazIsCorrectType(it->second, aType, alSubType) ? it->second : nullptr;
}

int cKazMap::GetFreeEntityID()
{
    // The lowest free ID would let an entity made now take the ID of one removed earlier,
    // and a saved record of that one would then be applied to it. IDs only grow.
    int lID = mlNextFreeEntityID;
    // SetNextFreeEntityID can put the counter below IDs already in use, so the highest registered
    // ID is checked as well. With the counter at 5 and a highest ID of 9, this returns 10 and
    // leaves the counter at 11.
    if (!m_mapEntitiesByID.empty() && m_mapEntitiesByID.rbegin()->first >= lID)
        lID = m_mapEntitiesByID.rbegin()->first + 1;
    mlNextFreeEntityID = lID + 1;
    return lID;
}

bool cKazMap::EntityExists(iKazEntity* apEntity)
{
    // Compares addresses and never reads through apEntity, so the pointer may be one whose entity
    // is already gone. The search is linear in the number of entities.
    return std::find(mlstEntities.begin(), mlstEntities.end(), apEntity) != mlstEntities.end();
}

void cKazMap::DestroyEntity(iKazEntity* apEntity)
{
    if (apEntity == nullptr)
        return;
    // Only a warning: the call carries on and queues the entity.
    if (mbDestroyingAllEntities)
        Warning("Trying to delete entity '%s' when Map is destroying all entities!\n",
                apEntity->GetName().c_str());
    // A second request before the flush is ignored; a pointer queued twice would be deleted twice.
    if (apEntity->GetDestroyQueued())
        return;
    apEntity->SetDestroyQueued(true);
    mlstEntitiesToBeDestroyed.push_back(apEntity);
}

void cKazMap::RemoveFromTables(iKazEntity* apEntity)
{
    mlstEntities.remove(apEntity);
    // Searches by pointer instead of by key, so removal works even if the name or ID differs from
    // the one registered, and leaves other entities under the same key in place.
    for (tKazEntityNameMap::iterator it = m_mapEntitiesByName.begin();
         it != m_mapEntitiesByName.end();)
        it = it->second == apEntity ? m_mapEntitiesByName.erase(it) : std::next(it);
    for (tKazEntityIDMap::iterator it = m_mapEntitiesByID.begin(); it != m_mapEntitiesByID.end();)
        it = it->second == apEntity ? m_mapEntitiesByID.erase(it) : std::next(it);
    // The cast serves only to compare addresses; an entity that is not an enemy matches nothing.
    mlstEnemies.remove(reinterpret_cast<iKazEnemy*>(apEntity));
    // Each area is converted to the entity base before comparing, since a base pointer need not
    // have the same address as the derived one.
    mlstStickyAreas.remove_if([apEntity](cKazArea_Sticky* apArea)
                              { return static_cast<iKazEntity*>(apArea) == apEntity; });
}

void cKazMap::UpdateToBeDesotroyedEntities(bool abNotify)
{
    // Taken first: a destructor may queue more (they wait for the next call).
    tKazEntityList lstQueue;
    lstQueue.swap(mlstEntitiesToBeDestroyed);
    for (iKazEntity* pEntity : lstQueue)
    {
        // Without abNotify, neither the player nor the entity is told before the delete.
        if (abNotify)
        {
            // A player state holding it lets go while it still exists.
            if (gpBase->mpPlayer)
                gpBase->mpPlayer->OnEntityDestroyed(pEntity);
            pEntity->BeforeEntityDestruction();
        }
        // Taken out of the tables before the delete, so code run by the destructor cannot find the
        // half-destroyed entity by name, ID or iteration.
        RemoveFromTables(pEntity);
        delete pEntity;
    }
}

void cKazMap::DeleteTimersAndLampLights()
{
    for (cKazEventTimer* pTimer : mlstTimers)
        delete pTimer;
    mlstTimers.clear();
    // Before the entities: each connection clears the link of its lamps.
    for (cKazLampLightConnection* pConnection : mlstLampLightConnections)
        delete pConnection;
    mlstLampLightConnections.clear();
}

// Empties the level of entities, timers and lamp links but keeps the world, script, nodes,
// variables and use-item callbacks. mlNextFreeEntityID is also kept, so entities made afterwards
// do not reuse old IDs.
void cKazMap::DestroyAllEntities()
{
    DeleteTimersAndLampLights();

    mbDestroyingAllEntities = true;
    for (iKazEntity* pEntity : mlstEntities)
        delete pEntity;
    mlstEntities.clear();
    mbDestroyingAllEntities = false;

    m_mapEntitiesByID.clear();
    m_mapEntitiesByName.clear();
    mlstEntitiesToBeDestroyed.clear();
    mlstEnemies.clear();
    mlstStickyAreas.clear();
    // Would otherwise point at a deleted entity.
    mpLatestEntity = nullptr;
    mbCommentaryIconsActive = false;
}

iPhysicsBody* cKazMap::GetBodyFromEntityBodyIdPair(const cKazIdPair& aPair, eKazEntityType aType)
{
    if (aPair.mlParentId < 0)
        return nullptr;
    // The subtype of -1 is passed on to the type check in GetEntityByID. An entity of another type
    // ends in the warning below, like a missing one.
    if (iKazEntity* pEntity = GetEntityByID(aPair.mlParentId, aType, -1))
    {
        for (int i = 0; i < pEntity->GetBodyNum(); ++i)
        {
            iPhysicsBody* pBody = pEntity->GetBody(i);
            if (pBody && pBody->GetUniqueID() == aPair.mlChildId)
                return pBody;
        }
    }
    Warning("No body %d of entity %d in map '%s'\n", aPair.mlChildId, aPair.mlParentId,
            msName.c_str());
    return nullptr;
}

bool cKazMap::CheckCollision(iKazCollideCallbackContainer* apContainerA,
                             iKazCollideCallbackContainer* apContainerB)
{
    if (apContainerA == nullptr || apContainerB == nullptr)
        return false;
    // Tests each body of A against each body of B and stops at the first hit: 2 bodies against 3
    // take at most 6 tests.
    for (int i = 0; i < apContainerA->GetBodyNum(); ++i)
    {
        for (int j = 0; j < apContainerB->GetBodyNum(); ++j)
        {
            if (KazBodiesCollide(apContainerA->GetBody(i), apContainerB->GetBody(j), this))
                return true;
        }
    }
    return false;
}

void cKazMap::DestroyAllRopes()
{
    if (mpWorld == nullptr)
        return;
    // Ropes are gathered first because destroying one changes the collection the iterator walks.
    std::vector<cRopeEntity*> vRopes;
    cRopeEntityIterator it = mpWorld->GetRopeEntityIterator();
    while (it.HasNext())
        vRopes.push_back(it.Next());
    for (cRopeEntity* pRope : vRopes)
    {
        // Read before the rope entity is destroyed, as pRope cannot be used after that. The
        // physics rope is then destroyed separately.
        iPhysicsRope* pPhysicsRope = pRope->GetRope();
        mpWorld->DestroyRopeEntity(pRope);
        if (mpPhysicsWorld && pPhysicsRope)
            mpPhysicsWorld->DestroyRope(pPhysicsRope);
    }
}

//------------------------------------------------------------------
// Nodes

void cKazMap::AddPlayerStart(cKazNode_PlayerStart* apNode)
{
    // The map serves lookup by name, while the vector keeps the order of adding. Node names are
    // stored as given, so unlike entity names they are case-sensitive.
    m_mapPlayerStarts.insert(std::make_pair(apNode->msName, apNode));
    mvPlayerStarts.push_back(apNode);
}

void cKazMap::AddPosNode(cKazNode_Pos* apNode)
{
    m_mapPosNodes.insert(std::make_pair(apNode->msName, apNode));
}

cKazNode_PlayerStart* cKazMap::GetPlayerStart(const tString& asName)
{
    auto it = m_mapPlayerStarts.find(asName);
    if (it == m_mapPlayerStarts.end())
    {
        Warning("Could not find player start node '%s'\n", asName.c_str());
        return nullptr;
    }
    return it->second;
}

cKazNode_PlayerStart* cKazMap::GetFirstPlayerStart()
{
    // First by name, not by order of adding: "Start_A" is chosen over "Start_B" even if it was
    // added later.
    return m_mapPlayerStarts.empty() ? nullptr : m_mapPlayerStarts.begin()->second;
}

cKazNode_Pos* cKazMap::GetPosNode(const tString& asName)
{
    auto it = m_mapPosNodes.find(asName);
    if (it == m_mapPosNodes.end())
    {
        Warning("Could not find pos node '%s'\n", asName.c_str());
        return nullptr;
    }
    return it->second;
}

void cKazMap::PlacePlayerAtStartPos(const tString& asName)
{
    // No name asks for the map's default start: the saved-game loader makes a map current
    // that way and then puts the player where the save says.
    if (asName.empty())
    {
        cKazNode_PlayerStart* pFirst = GetFirstPlayerStart();
        if (pFirst && gpBase->mpPlayer)
            gpBase->mpPlayer->PlaceAtStartNode(pFirst);
        return;
    }
    cKazNode_PlayerStart* pNode = GetPlayerStart(asName);
    if (pNode == nullptr)
    {
        Error("StartPos '%s' does not exist!\n", asName.c_str());
        // An unknown name falls back to the first start by name. If the map has no starts at all,
        // the player is not moved.
        pNode = GetFirstPlayerStart();
    }
    if (pNode && gpBase->mpPlayer)
        gpBase->mpPlayer->PlaceAtStartNode(pNode);
}
