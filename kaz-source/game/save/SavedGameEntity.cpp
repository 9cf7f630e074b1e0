/*
 * Copies an entity's state into a save record and puts it back on an entity of the loaded map. For
 * any entity that is its connections and collide callbacks, for a prop also its attached props and
 * interact connections, and for an enemy its patrol route. Links to other objects are rebuilt
 * through the map or the enemy's node container, so these must be in place before the restoring
 * methods run. The tables at the end name the fields that are serialized.
 */
#include "save/SavedGameEntity.h"

#include "ai/AINodeContainer.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPathfinder.h"
#include "map/Map.h"
#include "props/Prop.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // Used for the log lines only. Very large values could need more than the buffer holds;
    // snprintf then cuts the text short instead of writing past the end.
    tString MatrixText(const cMatrixf& a_mtx)
    {
        const float* v = a_mtx.v;
        char sText[512];
        snprintf(sText, sizeof(sText),
                 "[%f : %f : %f : %f] [%f : %f : %f : %f] [%f : %f : %f : %f] [%f : %f : %f : %f]",
                 v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                 v[13], v[14], v[15]);
        return sText;
    }
} // namespace

cKazSavedGameEntity::~cKazSavedGameEntity()
{
    // The record owns these pointers, whether FromEntity put them here or a save file was read
    // into it, so a pointer must sit in one record only.
    for (iKazInteractConnection_SaveData* pRecord : mvInteractConnections.mvVector)
        delete pRecord;
}

// Expects a fresh record: the attached props, interact connections and callbacks are appended to
// what is there, so a second call would store them twice.
void cKazSavedGameEntity::FromEntity(iKazEntity* apEntity)
{
    mlID = apEntity->GetID();
    if (iKazProp* pProp = dynamic_cast<iKazProp*>(apEntity))
    {
        for (cKazProp_AttachedProp* pAttached : pProp->GetAttachedProps())
        {
            // Only the file, the name and the offset are taken, which is all that ToEntity needs
            // to create the attached prop again.
            cKazProp_AttachedProp record;
            record.msFileName = pAttached->msFileName;
            record.msName = pAttached->msName;
            record.m_mtxOffset = pAttached->m_mtxOffset;
            mvAttachedProps.mvVector.push_back(record);
            Log("Saving attached prop: '%s' '%s' (%s)\n", record.msName.c_str(),
                record.msFileName.c_str(), MatrixText(record.m_mtxOffset).c_str());
        }
        for (int i = 0; i < pProp->GetInteractConnectionNum(); ++i)
        {
            iKazInteractConnection* pConnection = pProp->GetInteractionConnectionFromIndex(i);
            // The connection itself creates the record that suits it, and FromConnection then
            // fills it. From the push on, the destructor is responsible for deleting it.
            iKazInteractConnection_SaveData* pRecord = pConnection->CreateSaveData();
            pRecord->FromConnection(pConnection);
            mvInteractConnections.mvVector.push_back(pRecord);
        }
    }

    const std::vector<cKazEntityConnection*>& vConnections = apEntity->GetConnections();
    mvConnections.mvVector.resize(vConnections.size());
    for (size_t i = 0; i < vConnections.size(); ++i)
        mvConnections.mvVector[i].FromConnection(vConnections[i]);

    for (cKazCollideCallback* pCallback : apEntity->GetCollideCallbacks())
    {
        cKazCollideCallback_SaveData record;
        record.FromCallback(pCallback);
        mlstCollideCallbacks.mlstList.push_back(record);
    }
}

// The stored mlID is not looked at here, so the caller must already have picked the entity this
// record belongs to. Attached props and connections are added to what the entity has; nothing is
// cleared first.
void cKazSavedGameEntity::ToEntity(cKazMap* apMap, iKazEntity* apEntity)
{
    // The two prop lists are never read for an area, rope or icon.
    if (iKazProp* pProp = dynamic_cast<iKazProp*>(apEntity))
    {
        for (const cKazProp_AttachedProp& record : mvAttachedProps.mvVector)
        {
            Log("Loading attached prop: '%s' '%s' (%s)\n", record.msName.c_str(),
                record.msFileName.c_str(), MatrixText(record.m_mtxOffset).c_str());
            pProp->AddAndAttachProp(record.msName, record.msFileName, record.m_mtxOffset);
        }
        // A record that yields no connection is skipped, and the others are still restored.
        for (iKazInteractConnection_SaveData* pRecord : mvInteractConnections.mvVector)
            if (iKazInteractConnection* pConnection = pRecord->CreateConnection(apMap))
                pProp->AddInteractConnection(pConnection);
    }
    for (cKazEntityConnection_SaveData& record : mvConnections.mvVector)
    {
        // The target is found by ID; a missing one leaves the connection without a target.
        apEntity->AddConnection(record.msName, nullptr, record.mbInvertStateSent,
                                record.mlStatesUsed, record.msCallbackFunc);
        // Relies on AddConnection having put the new connection last in the list; back() would
        // otherwise fill in a different one.
        record.ToConnection(apEntity->GetConnections().back(), apMap);
    }
    for (cKazCollideCallback_SaveData& record : mlstCollideCallbacks.mlstList)
    {
        cKazCollideCallback* pCallback = new cKazCollideCallback();
        // The callback is filled before the entity gets it, so the entity is never handed a blank
        // one.
        record.ToCallback(apMap, apEntity, pCallback);
        apEntity->AddLoadedCollideCallback(pCallback);
    }
}

void cKazSavedGameEnemy::FromEnemy(iKazEntity* apEnemy)
{
    mlID = apEnemy->GetID();
    // Whatever it was doing, an enemy is back inactive, with the route scripts gave it.
    mbActive = false;
    iKazEnemy* pEnemy = dynamic_cast<iKazEnemy*>(apEnemy);
    // For an entity that is not an enemy the record holds just the ID and the inactive state.
    if (pEnemy == nullptr)
        return;
    mvPatrolNodes.mvVector.resize(pEnemy->mvPatrolNodes.size());
    for (size_t i = 0; i < pEnemy->mvPatrolNodes.size(); ++i)
    {
        const cKazEnemyPatrolNode& node = pEnemy->mvPatrolNodes[i];
        // A patrol step without a node is stored with -1, which keeps the record's entries in step
        // with the enemy's by index.
        mvPatrolNodes.mvVector[i].mlNodeId = node.mpNode ? node.mpNode->GetID() : -1;
        mvPatrolNodes.mvVector[i].mfWaitTime = node.mfWaitTime;
        mvPatrolNodes.mvVector[i].msAnimation = node.msAnimation;
    }
}

void cKazSavedGameEnemy::ToEnemy(cKazMap*, iKazEntity* apEnemy)
{
    // Done before the cast, so the state is applied to an entity of any type.
    apEnemy->SetActive(mbActive);
    iKazEnemy* pEnemy = dynamic_cast<iKazEnemy*>(apEnemy);
    if (pEnemy == nullptr)
        return;
    // The saved route replaces the one the enemy has: with three nodes set and two saved, it ends
    // with two, not five. As this comes before the container check, an enemy without a pathfinder
    // or node container is left with no route.
    pEnemy->ClearPatrolNodes();
    cAINodeContainer* pContainer =
        pEnemy->GetPathfinder() ? pEnemy->GetPathfinder()->GetNodeContainer() : nullptr;
    if (pContainer == nullptr)
        return;
    // A node the map no longer has leaves out only that node.
    for (const cKazEnemyPatrolNode_SaveData& record : mvPatrolNodes.mvVector)
        if (cAINode* pNode = pContainer->GetNodeFromID(record.mlNodeId))
            pEnemy->AddPatrolNode(pNode, record.mfWaitTime, record.msAnimation);
}

// A new field of a record needs an entry here as well as in its From and To methods. The interact
// connections are held by pointer, hence ClassPointer; the other containers hold their records by
// value.
VYR_SERIALIZE_BEGIN_ROOT(cKazSavedGameEntity)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mvAttachedProps, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvInteractConnections, eSerializeType_ClassPointer)
VYR_SERIALIZE_CONTAINER(mvConnections, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstCollideCallbacks, eSerializeType_Class)
VYR_SERIALIZE_END(cKazSavedGameEntity)

VYR_SERIALIZE_BEGIN_ROOT(cKazSavedGameEnemy)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_CONTAINER(mvPatrolNodes, eSerializeType_Class)
VYR_SERIALIZE_END(cKazSavedGameEnemy)

VYR_SERIALIZE_BEGIN_ROOT(cKazSavedGameEntityFunc)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msFunc, eSerializeType_String)
VYR_SERIALIZE_VAR(mbAutoRemove, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazSavedGameEntityFunc)
