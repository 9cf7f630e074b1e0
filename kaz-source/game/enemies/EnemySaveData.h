#pragma once
// The saved state of an enemy: its state machine, perception counters, movement values,
// patrol route, message queue, engine objects, mover, path finder and character body. What
// the entity file decides is not saved: the loader reads it again when the record recreates
// the enemy. Each enemy type's record derives from this one.
#include "core/EnginePhysicsSaveData.h"
#include "core/EngineSceneSaveData.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPathfinder.h"
#include "map/Entity.h"

class cKazStateMessage_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazStateMessage_SaveData)

    int mlType = 0;
    float mfTime = 0;
    float mfCount = 0;
    vyr::cVector3f mvCustomValue = vyr::cVector3f(0, 0, 0);
    float mfCustomValue = 0;
    int mlCustomValue = 0;
    int mlState = 0;
};

class cKazEnemyPatrolNode_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazEnemyPatrolNode_SaveData)

    int mlNodeId = -1;
    float mfWaitTime = 0;
    vyr::tString msAnimation;
};

//------------------------------------------------------------------

class iKazEnemy_SaveData : public iKazEntity_SaveData
{
    VYR_SERIALIZE_CLASS(iKazEnemy_SaveData)

    // Recreates the enemy from its entity file, without instance variables, in the map; null
    // when the file's loader made nothing.
    iKazEntity* CreateEntity(cKazMap* apMap) override;
    // The first particle-system record of the system's name, or null.
    cEnginePS_SaveData* GetParticleSystem(vyr::cParticleSystem* apSystem);

    vyr::tString msFileName;
    vyr::cMatrixf m_mtxOnLoadTransform = vyr::cMatrixf::Identity;
    vyr::cVector3f mvOnLoadScale = vyr::cVector3f(1, 1, 1);
    bool mbDisabled = false;
    bool mbDisableTriggers = false;
    float mfHealth = 0;
    bool mbCausesSanityDecrease = true;
    bool mbHallucination = false;
    int mlCurrentState = 0;
    int mlNextState = 0;
    int mlPreviousState = 0;
    int mlSoundState = 0;
    float mfLookForPlayerCount = 0;
    int mlPlayerInLOSCount = 0;
    bool mbCanSeePlayer = false;
    bool mbPlayerDetected = false;
    bool mbPlayerInRange = false;
    float mfCheckAtDoorCount = 0;
    bool mbStuckAtDoor = false;
    int mlStuckDoorID = -1;
    float mfForwardSpeed = 0;
    float mfBackwardSpeed = 0;
    float mfForwardAcc = 0;
    float mfForwardDeacc = 0;
    float mfDarknessGlowAlpha = 0;
    float mfDarknessGlowAlphaGoal = 0;
    int mlAttackHitCounter = 0;
    float mfFOVMul = 1;
    vyr::tString msCurrentAnimName;
    bool mbAnimationIsSpeedDependant = false;
    float mfAnimationSpeedMul = 1;
    bool mbUseMoveAnimWhenCurrentIsOver = true;
    vyr::cVector3f mvStartPosition = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvLastKnownPlayerPos = vyr::cVector3f(0, 0, 0);
    float mfLastPlayerPosCount = 0;
    vyr::cVector3f mvTempPos = vyr::cVector3f(0, 0, 0);
    float mfTempVal = 0;
    int mlTempVal = 0;
    float mfDamageCount = 0;
    vyr::cContainerVec<cKazEnemyPatrolNode_SaveData> mvPatrolNodes;
    int mlCurrentPatrolNode = 0;
    cEngineMeshEntity_SaveData mMeshEntity;
    vyr::cContainerVec<cEnginePS_SaveData> mvPS;
    vyr::cContainerVec<cEngineBeam_SaveData> mvBeams; // always empty: beams are not saved
    // One record per light and billboard of the entity file, in the enemy's order.
    vyr::cContainerVec<cEngineLight_SaveData> mvLights;
    vyr::cContainerVec<cEngineBillboard_SaveData> mvBillboards;
    vyr::cContainerVec<cKazStateMessage_SaveData> mvMessages;
    cKazEnemyMover_SaveData mMover;
    cKazEnemyPathfinder_SaveData mPathfinder;
    cEngineCharacterBody_SaveData mCharBody;
};
