#include "save/SavedGameEntity.h"

#include "map/Map.h"

using namespace vyr;

void cKazSavedGameEntity::FromEntity(iKazEntity* apEntity)
{
    mlID = apEntity->GetID();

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

void cKazSavedGameEntity::ToEntity(cKazMap* apMap, iKazEntity* apEntity)
{
    for (cKazEntityConnection_SaveData& record : mvConnections.mvVector)
    {
        // The target is found by ID; a missing one leaves the connection without a target.
        apEntity->AddConnection(record.msName, nullptr, record.mbInvertStateSent,
                                record.mlStatesUsed, record.msCallbackFunc);
        record.ToConnection(apEntity->GetConnections().back(), apMap);
    }
    for (cKazCollideCallback_SaveData& record : mlstCollideCallbacks.mlstList)
    {
        cKazCollideCallback* pCallback = new cKazCollideCallback();
        record.ToCallback(apMap, apEntity, pCallback);
        apEntity->AddLoadedCollideCallback(pCallback);
    }
}

void cKazSavedGameEnemy::FromEnemy(iKazEntity* apEnemy)
{
    mlID = apEnemy->GetID();
    // Whatever it was doing, an enemy is back inactive; its patrol route comes with enemies.
    mbActive = false;
}

void cKazSavedGameEnemy::ToEnemy(cKazMap* apMap, iKazEntity* apEnemy)
{
    (void)apMap;
    apEnemy->SetActive(mbActive);
}

VYR_SERIALIZE_BEGIN_ROOT(cKazSavedGameEntity)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_CONTAINER(mvAttachedProps, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvConnections, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstCollideCallbacks, eSerializeType_Class)
VYR_SERIALIZE_END(cKazSavedGameEntity)

VYR_SERIALIZE_BEGIN_ROOT(cKazSavedGameEnemy)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazSavedGameEnemy)

VYR_SERIALIZE_BEGIN_ROOT(cKazSavedGameEntityFunc)
VYR_SERIALIZE_VAR(mlID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msFunc, eSerializeType_String)
VYR_SERIALIZE_VAR(mbAutoRemove, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazSavedGameEntityFunc)
