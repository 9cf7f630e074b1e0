/*
 * Copies an enemy's state into a save record and back. On saving, SaveToSaveData fills the record,
 * turning pointers such as nodes and the current animation into ids and names. On loading,
 * CreateEntity builds the enemy from its entity file, LoadFromSaveData lays the saved values over
 * it, and SetupSaveData finally turns node ids back into nodes. That last stage needs the
 * pathfinder's node container, so it has to come after the container is built. The tables at the
 * end name the fields for the serializer, so a new field needs a place there as well as in the
 * save and load methods.
 */
#include "enemies/EnemySaveData.h"

#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "map/Map.h"
#include "physics/CharacterBody.h"
#include "scene/AnimationState.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // Lights and billboards come back pairwise by place; a list of another length than the
    // entity file's objects is named in the log either way.
    const cKazRecordOwner kEnemyRecords{"Enemy ", true};
} // namespace

//------------------------------------------------------------------

iKazEntity* iKazEnemy_SaveData::CreateEntity(cKazMap* apMap)
{
    // The enemy is placed by its on-load transform and scale, not by where it stood when saved.
    // The record of its character body is applied later, in LoadFromSaveData.
    return KazCreateEntityFromFile(apMap, msName, m_mtxOnLoadTransform, msFileName, mlID,
                                   mvOnLoadScale);
}

cEnginePS_SaveData* iKazEnemy_SaveData::GetParticleSystem(cParticleSystem* apSystem)
{
    // Matching is by name and the first record wins, so systems that share a name are given the
    // same record. The pointer leads into mvPS and holds while that vector is not resized.
    return KazFirstRecordNamed(mvPS.mvVector, apSystem);
}

//------------------------------------------------------------------
// The enemy's side

void iKazEnemy::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    // The base class saves its share first. The cast below is unchecked, so the record passed in
    // must be an iKazEnemy_SaveData.
    iKazEntity::SaveToSaveData(apSaveData);
    iKazEnemy_SaveData* pData = static_cast<iKazEnemy_SaveData*>(apSaveData);

    // File name, transform and scale are what CreateEntity needs to build the enemy again.
    pData->msFileName = msFileName;
    pData->m_mtxOnLoadTransform = m_mtxOnLoadTransform;
    pData->mvOnLoadScale = mvOnLoadScale;
    pData->mbDisabled = mbDisabled;
    pData->mbDisableTriggers = mbDisableTriggers;
    pData->mfHealth = mfHealth;
    pData->mbCausesSanityDecrease = mbCausesSanityDecrease;
    pData->mbHallucination = mbHallucination;
    // The three states are kept as they stand, including a change that has been asked for but not
    // yet made.
    pData->mlCurrentState = mlCurrentState;
    pData->mlNextState = mlNextState;
    pData->mlPreviousState = mlPreviousState;
    pData->mlSoundState = mlSoundState;
    // The counters are saved along with the flags, so that looking for the player goes on from the
    // same point after a load.
    pData->mfLookForPlayerCount = mfLookForPlayerCount;
    pData->mlPlayerInLOSCount = mlPlayerInLOSCount;
    pData->mbCanSeePlayer = mbCanSeePlayer;
    pData->mbPlayerDetected = mbPlayerDetected;
    pData->mbPlayerInRange = mbPlayerInRange;
    pData->mfCheckAtDoorCount = mfCheckAtDoorCount;
    pData->mbStuckAtDoor = mbStuckAtDoor;
    // The door is kept as an id, since a pointer would mean nothing after a load.
    pData->mlStuckDoorID = mlStuckDoorID;
    pData->mfForwardSpeed = mfForwardSpeed;
    pData->mfBackwardSpeed = mfBackwardSpeed;
    pData->mfForwardAcc = mfForwardAcc;
    pData->mfForwardDeacc = mfForwardDeacc;
    pData->mfDarknessGlowAlpha = mfDarknessGlowAlpha;
    pData->mfDarknessGlowAlphaGoal = mfDarknessGlowAlphaGoal;
    pData->mlAttackHitCounter = mlAttackHitCounter;
    pData->mfFOVMul = mfFOVMul;
    // Saved by name because the animation state belongs to a mesh that is built anew on load,
    // where the name is looked up again.
    pData->msCurrentAnimName = mpCurrentAnimation ? mpCurrentAnimation->GetName() : "";
    pData->mbAnimationIsSpeedDependant = mbAnimationIsSpeedDependant;
    pData->mfAnimationSpeedMul = mfAnimationSpeedMul;
    pData->mbUseMoveAnimWhenCurrentIsOver = mbUseMoveAnimWhenCurrentIsOver;
    pData->mvStartPosition = mvStartPosition;
    pData->mvLastKnownPlayerPos = mvLastKnownPlayerPos;
    pData->mfLastPlayerPosCount = mfLastPlayerPosCount;
    pData->mvTempPos = mvTempPos;
    pData->mfTempVal = mfTempVal;
    pData->mlTempVal = mlTempVal;
    pData->mfDamageCount = mfDamageCount;
    // An index into the patrol list, whose entries follow in the same order.
    pData->mlCurrentPatrolNode = mlCurrentPatrolNode;

    // The records are appended below, so a record saved into twice would otherwise hold the patrol
    // twice.
    pData->mvPatrolNodes.Clear();
    for (const cKazEnemyPatrolNode& node : mvPatrolNodes)
    {
        cKazEnemyPatrolNode_SaveData record;
        // An entry without a node gets id -1 and keeps its place, wait time and animation in the
        // list.
        record.mlNodeId = node.mpNode ? node.mpNode->GetID() : -1;
        record.mfWaitTime = node.mfWaitTime;
        record.msAnimation = node.msAnimation;
        pData->mvPatrolNodes.mvVector.push_back(record);
    }

    // A part the enemy lacks is skipped, and its record stays as it was. The mover, pathfinder and
    // body at the end follow the same rule.
    if (mpMeshEntity)
        pData->mMeshEntity.FromMeshEntity(mpMeshEntity);

    // Has to come before the fill below, so that the records are made from the list as it stands
    // once ended systems are dealt with.
    KazForgetEndedParticleSystems(mvParticleSystems, mpWorld, msName);
    KazFillRecords(pData->mvPS.mvVector, mvParticleSystems,
                   [](cEnginePS_SaveData& aRecord, cParticleSystem* apPS)
                   { aRecord.FromPS(apPS); });
    // List order matters for lights and billboards, because loading pairs them by place and not by
    // name.
    KazFillRecords(pData->mvLights.mvVector, mvLights,
                   [](cEngineLight_SaveData& aRecord, iLight* apLight)
                   { aRecord.FromLight(apLight); });
    KazFillRecords(pData->mvBillboards.mvVector, mvBillboards,
                   [](cEngineBillboard_SaveData& aRecord, cBillboard* apBillboard)
                   { aRecord.FromBillboard(apBillboard); });
    // No beams are saved, and a list left from earlier use of the record is emptied.
    pData->mvBeams.Clear();

    // Messages still waiting are saved field by field in list order, so that they can be delivered
    // after a load.
    pData->mvMessages.Clear();
    for (const cKazStateMessage& message : mlstMessages)
    {
        cKazStateMessage_SaveData record;
        record.mlType = message.mlType;
        record.mfTime = message.mfTime;
        record.mfCount = message.mfCount;
        record.mvCustomValue = message.mvCustomValue;
        record.mfCustomValue = message.mfCustomValue;
        record.mlCustomValue = message.mlCustomValue;
        record.mlState = message.mlState;
        pData->mvMessages.mvVector.push_back(record);
    }

    if (mpMover)
        pData->mMover.FromMover(mpMover);
    // Stores the moving flag, the goal and the route's node ids; the distance history is not saved
    // and starts empty after a load.
    if (mpPathfinder)
        pData->mPathfinder.FromPathfinder(mpPathfinder);
    if (mpCharBody)
        pData->mCharBody.FromBody(mpCharBody);
}

void iKazEnemy::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    // The base class takes back its share first. As in saving, the cast relies on the caller
    // passing an enemy's record.
    iKazEntity::LoadFromSaveData(apSaveData);
    iKazEnemy_SaveData* pData = static_cast<iKazEnemy_SaveData*>(apSaveData);

    // The file name is not copied back, because CreateEntity has already used it to build this
    // enemy.
    m_mtxOnLoadTransform = pData->m_mtxOnLoadTransform;
    mvOnLoadScale = pData->mvOnLoadScale;
    // These are plain assignments, so a saved health of zero or a disabled flag sets off no
    // reaction here.
    mbDisabled = pData->mbDisabled;
    mbDisableTriggers = pData->mbDisableTriggers;
    mfHealth = pData->mfHealth;
    mbCausesSanityDecrease = pData->mbCausesSanityDecrease;
    mbHallucination = pData->mbHallucination;
    // Straight back: no Leave or Enter runs, and a pending change is still pending.
    mlCurrentState = pData->mlCurrentState;
    mlNextState = pData->mlNextState;
    mlPreviousState = pData->mlPreviousState;
    // Unlike the states above, the sound state goes through its change method, so whatever a
    // change of sound brings with it happens on load too.
    ChangeSoundState(static_cast<eKazEnemySoundState>(pData->mlSoundState));

    // From here on the saved values replace what the entity file and the constructor set, the
    // speeds and accelerations included.
    mfLookForPlayerCount = pData->mfLookForPlayerCount;
    mlPlayerInLOSCount = pData->mlPlayerInLOSCount;
    mbCanSeePlayer = pData->mbCanSeePlayer;
    mbPlayerDetected = pData->mbPlayerDetected;
    mbPlayerInRange = pData->mbPlayerInRange;
    mfCheckAtDoorCount = pData->mfCheckAtDoorCount;
    mbStuckAtDoor = pData->mbStuckAtDoor;
    mlStuckDoorID = pData->mlStuckDoorID;
    mfForwardSpeed = pData->mfForwardSpeed;
    mfBackwardSpeed = pData->mfBackwardSpeed;
    mfForwardAcc = pData->mfForwardAcc;
    mfForwardDeacc = pData->mfForwardDeacc;
    mfDarknessGlowAlpha = pData->mfDarknessGlowAlpha;
    mfDarknessGlowAlphaGoal = pData->mfDarknessGlowAlphaGoal;
    mlAttackHitCounter = pData->mlAttackHitCounter;
    mfFOVMul = pData->mfFOVMul;
    mbAnimationIsSpeedDependant = pData->mbAnimationIsSpeedDependant;
    mfAnimationSpeedMul = pData->mfAnimationSpeedMul;
    mbUseMoveAnimWhenCurrentIsOver = pData->mbUseMoveAnimWhenCurrentIsOver;
    mvStartPosition = pData->mvStartPosition;
    mvLastKnownPlayerPos = pData->mvLastKnownPlayerPos;
    mfLastPlayerPosCount = pData->mfLastPlayerPosCount;
    mvTempPos = pData->mvTempPos;
    mfTempVal = pData->mfTempVal;
    mlTempVal = pData->mlTempVal;
    mfDamageCount = pData->mfDamageCount;
    // The index is back before the list it points into: the patrol nodes are added in
    // SetupSaveData. Until then nothing should use it to look up a node.
    mlCurrentPatrolNode = pData->mlCurrentPatrolNode;

    // Reset first, so that without a mesh or a saved name no pointer from before the load remains.
    mpCurrentAnimation = nullptr;
    if (!pData->msCurrentAnimName.empty() && mpMeshEntity)
        mpCurrentAnimation = mpMeshEntity->GetAnimationStateFromName(pData->msCurrentAnimName);

    // The mesh's own record is applied separately from the pointer found above, which just says
    // which of its animations is the current one.
    if (mpMeshEntity)
        pData->mMeshEntity.ToMeshEntity(mpMeshEntity);

    KazApplyRecordsByPlace(
        pData->mvLights.mvVector, mvLights, "lights", msName,
        [](cEngineLight_SaveData& aRecord, iLight* apLight) { aRecord.ToLight(apLight); },
        kEnemyRecords);

    // Matched by name; the record index runs on with every system looked at. A system without
    // a record is kept when the two lists still pair up and its place holds the record of a
    // system that had ended ("NULL", no type); otherwise it goes.
    size_t lRecord = 0;
    // The index i moves on only when a system is kept, since an erase brings the next one to the
    // same place. With systems A, B, C and records A, C: A matches, B has no record and the sizes
    // 3 and 2 differ, so B goes; C then stands at place 1 and is found by name.
    for (size_t i = 0; i < mvParticleSystems.size(); ++lRecord)
    {
        cParticleSystem* pPS = mvParticleSystems[i];
        if (cEnginePS_SaveData* pRecord = pData->GetParticleSystem(pPS))
        {
            pRecord->ToPS(pPS);
            ++i;
            continue;
        }
        const std::vector<cEnginePS_SaveData>& vRecords = pData->mvPS.mvVector;
        // With systems A, B and records A and one without a type, B finds no name, but the sizes
        // are both 2 and record 1 has no type, so B stays as the entity file made it. The system
        // list shrinks with each erase, so after one removal lists that began at equal length no
        // longer pair up, and later systems without a record go as well.
        if (vRecords.size() == mvParticleSystems.size() && lRecord < vRecords.size() &&
            vRecords[lRecord].msType.empty())
        {
            ++i;
            continue;
        }
        // The world destroys the system while the pointer is still at hand; the erase below just
        // drops the entry. An empty entry, or an enemy without a world, needs the erase alone.
        if (pPS && mpWorld)
            mpWorld->DestroyParticleSystem(pPS);
        mvParticleSystems.erase(mvParticleSystems.begin() + static_cast<long>(i));
    }

    KazApplyRecordsByPlace(
        pData->mvBillboards.mvVector, mvBillboards, "billboards", msName,
        [](cEngineBillboard_SaveData& aRecord, cBillboard* apBillboard)
        { aRecord.ToBillboard(apBillboard); },
        kEnemyRecords);

    // Messages are added behind those already waiting, in saved order. The list is not cleared, so
    // loading twice into one enemy would queue them twice.
    for (const cKazStateMessage_SaveData& record : pData->mvMessages.mvVector)
    {
        cKazStateMessage message;
        message.mlType = record.mlType;
        message.mfTime = record.mfTime;
        message.mfCount = record.mfCount;
        message.mvCustomValue = record.mvCustomValue;
        message.mfCustomValue = record.mfCustomValue;
        message.mlCustomValue = record.mlCustomValue;
        message.mlState = record.mlState;
        mlstMessages.push_back(message);
    }

    if (mpMover)
        pData->mMover.ToMover(mpMover);
    // Brings back the moving flag and the goal but not the route. An update before SetupSaveData
    // would therefore head straight for the goal.
    if (mpPathfinder)
        pData->mPathfinder.ToPathfinder(mpPathfinder);
    if (mpCharBody)
        pData->mCharBody.ToBody(mpCharBody);
}

void iKazEnemy::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    // Second stage of a load, run when the node container exists. It fills in what
    // LoadFromSaveData could not: the patrol list and the route, which are both saved as node ids.
    iKazEntity::SetupSaveData(apSaveData);
    iKazEnemy_SaveData* pData = static_cast<iKazEnemy_SaveData*>(apSaveData);
    // Without a pathfinder or a container the patrol is left as it is, and nothing is logged.
    cAINodeContainer* pContainer = mpPathfinder ? mpPathfinder->GetNodeContainer() : nullptr;
    if (pContainer)
    {
        for (const cKazEnemyPatrolNode_SaveData& record : pData->mvPatrolNodes.mvVector)
        {
            cAINode* pNode = pContainer->GetNodeFromID(record.mlNodeId);
            if (pNode == nullptr)
            {
                // A node that is no longer in the container is logged and skipped while the rest
                // still load: ids 3, 8, 5 with 8 gone give a patrol of 3 and 5.
                Error("Could not find patrol node id: %d for '%s'!\n", record.mlNodeId,
                      msName.c_str());
                continue;
            }
            // Wait time and animation come from the record, and the saved order is kept, as
            // mlCurrentPatrolNode counts along it.
            AddPatrolNode(pNode, record.mfWaitTime, record.msAnimation);
        }
    }
    // The route comes last and does not depend on the patrol. SetupPathfinder tests for the
    // container itself, so the pathfinder is the one thing to check here.
    if (mpPathfinder)
        pData->mPathfinder.SetupPathfinder(mpPathfinder);
}

//------------------------------------------------------------------

VYR_SERIALIZE_BEGIN_ROOT(cKazStateMessage_SaveData)
VYR_SERIALIZE_VAR(mlType, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfTime, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mvCustomValue, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfCustomValue, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlCustomValue, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlState, eSerializeType_Int32)
VYR_SERIALIZE_END(cKazStateMessage_SaveData)

VYR_SERIALIZE_BEGIN_ROOT(cKazEnemyPatrolNode_SaveData)
VYR_SERIALIZE_VAR(mlNodeId, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfWaitTime, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msAnimation, eSerializeType_String)
VYR_SERIALIZE_END(cKazEnemyPatrolNode_SaveData)

VYR_SERIALIZE_BEGIN(iKazEnemy_SaveData, iKazEntity_SaveData)
VYR_SERIALIZE_VAR(msFileName, eSerializeType_String)
VYR_SERIALIZE_VAR(m_mtxOnLoadTransform, eSerializeType_Matrixf)
VYR_SERIALIZE_VAR(mvOnLoadScale, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mbDisabled, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbDisableTriggers, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfHealth, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbCausesSanityDecrease, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbHallucination, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlCurrentState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlNextState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlPreviousState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlSoundState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfLookForPlayerCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlPlayerInLOSCount, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbCanSeePlayer, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbPlayerDetected, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbPlayerInRange, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfCheckAtDoorCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbStuckAtDoor, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlStuckDoorID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfForwardSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfBackwardSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfForwardAcc, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfForwardDeacc, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfDarknessGlowAlpha, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfDarknessGlowAlphaGoal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlAttackHitCounter, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfFOVMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msCurrentAnimName, eSerializeType_String)
VYR_SERIALIZE_VAR(mbAnimationIsSpeedDependant, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfAnimationSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbUseMoveAnimWhenCurrentIsOver, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mvStartPosition, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvLastKnownPlayerPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfLastPlayerPosCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mvTempPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfTempVal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlTempVal, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfDamageCount, eSerializeType_Float32)
VYR_SERIALIZE_CONTAINER(mvPatrolNodes, eSerializeType_Class)
VYR_SERIALIZE_VAR(mlCurrentPatrolNode, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mMeshEntity, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvPS, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvBeams, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvLights, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvBillboards, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvMessages, eSerializeType_Class)
VYR_SERIALIZE_VAR(mMover, eSerializeType_Class)
VYR_SERIALIZE_VAR(mPathfinder, eSerializeType_Class)
VYR_SERIALIZE_VAR(mCharBody, eSerializeType_Class)
VYR_SERIALIZE_END_ABSTRACT(iKazEnemy_SaveData)
