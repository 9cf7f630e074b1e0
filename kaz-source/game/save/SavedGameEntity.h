#pragma once
// The small records a visited-map snapshot keeps for single entities: the links scripts made
// that the map file does not hold, an enemy's return state, and one callback assignment.
#include "core/KazTypes.h"
#include "enemies/EnemySaveData.h"
#include "map/CollideCallbacks.h"
#include "map/Entity.h"
#include "map/InteractConnection.h"
#include "system/Container.h"
#include "system/SerializeClass.h"

class cKazMap;
class iKazEntity;

class cKazSavedGameEntity : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazSavedGameEntity)

    cKazSavedGameEntity() {}
    // Owns its interact-connection records.
    ~cKazSavedGameEntity() override;
    cKazSavedGameEntity(const cKazSavedGameEntity&) = delete;
    cKazSavedGameEntity& operator=(const cKazSavedGameEntity&) = delete;

    // Fills an empty record from a live entity.
    void FromEntity(iKazEntity* apEntity);
    // Onto the freshly loaded entity of the same ID, which has no links of its own yet.
    void ToEntity(cKazMap* apMap, iKazEntity* apEntity);

    int mlID = -1;
    // Props only.
    vyr::cContainerVec<cKazProp_AttachedProp> mvAttachedProps;
    vyr::cContainerVec<iKazInteractConnection_SaveData*> mvInteractConnections;
    vyr::cContainerVec<cKazEntityConnection_SaveData> mvConnections;
    vyr::cContainerList<cKazCollideCallback_SaveData> mlstCollideCallbacks;
};

// An enemy comes back inactive.
class cKazSavedGameEnemy : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazSavedGameEnemy)

    void FromEnemy(iKazEntity* apEnemy);
    void ToEnemy(cKazMap* apMap, iKazEntity* apEnemy);

    int mlID = -1;
    bool mbActive = false;
    vyr::cContainerVec<cKazEnemyPatrolNode_SaveData> mvPatrolNodes;
};

class cKazSavedGameEntityFunc : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazSavedGameEntityFunc)

    cKazSavedGameEntityFunc() {}
    cKazSavedGameEntityFunc(int alID, const vyr::tString& asFunc, bool abAutoRemove)
        : mlID(alID), msFunc(asFunc), mbAutoRemove(abAutoRemove)
    {
    }

    int mlID = -1;
    vyr::tString msFunc;
    bool mbAutoRemove = false;
};
