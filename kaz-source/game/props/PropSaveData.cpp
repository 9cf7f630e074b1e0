/*
 * Copies the state all props share into a record and back. SaveToSaveData fills the record from
 * the live prop, and the macro lists name the fields to serialize. For loading, CreateEntity
 * builds the prop again from its entity file, LoadFromSaveData restores its values and engine
 * objects, and SetupSaveData makes the attached props and interact connections anew. The casts to
 * iKazProp_SaveData are unchecked, so a prop must be given a record of its own kind.
 */
#include "props/PropSaveData.h"

#include "core/KazBase.h"
#include "map/Map.h"
#include "props/Prop.h"
#include "scene/World.h"

using namespace vyr;

// Wraps a single name because the container below saves its elements as serializable classes,
// while the live prop keeps plain strings. In the prop's list, a new field needs its entry as well
// as a copy in both SaveToSaveData and LoadFromSaveData; if one of the three is absent, the value
// does not survive a save and load.
VYR_SERIALIZE_BEGIN_ROOT(cKazPropConnectedProp)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_END(cKazPropConnectedProp)

VYR_SERIALIZE_BEGIN(iKazProp_SaveData, iKazEntity_SaveData)
VYR_SERIALIZE_VAR(msFileName, eSerializeType_String)
VYR_SERIALIZE_VAR(m_mtxOnLoadTransform, eSerializeType_Matrixf)
VYR_SERIALIZE_VAR(mvOnLoadScale, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfHealth, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbCheckOutsidePlayer, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbEffectsActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfEffectsAlpha, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbStaticPhysics, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbMoving, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbMovingLinear, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfMoveLinearMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMoveLinearAcc, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMoveLinearSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMoveLinearSlowdownDist, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mvMoveLinearGoal, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mbMovingAngular, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfMoveAngularMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMoveAngularAcc, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMoveAngularSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMoveAngularSlowdownDist, eSerializeType_Float32)
VYR_SERIALIZE_VAR(m_mtxMoveAngularGoal, eSerializeType_Matrixf)
VYR_SERIALIZE_VAR(mbMoveAngularUseOffset, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mvMoveAngularWorldOffset, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvMoveAngularLocalOffset, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mbMoveAngularNoGoal, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mvMoveAngularNoGoalDir, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mlCurrentNonLoopAnimIndex, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msAnimCallback, eSerializeType_String)
VYR_SERIALIZE_CONTAINER(mvAttachedProps, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvConnectedProps, eSerializeType_Class)
VYR_SERIALIZE_VAR(mMeshEntity, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvBodies, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvJoints, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvPS, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvBeams, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvLights, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvSounds, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvBillboards, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvInteractConnections, eSerializeType_ClassPointer)
VYR_SERIALIZE_END_ABSTRACT(iKazProp_SaveData)

iKazProp_SaveData::~iKazProp_SaveData()
{
    // The list holds raw pointers, so destroying it would not free the records. This ownership is
    // also why the class forbids copying: two copies would delete the same pointers.
    for (iKazInteractConnection_SaveData* pRecord : mvInteractConnections.mlstList)
        delete pRecord;
}

iKazEntity* iKazProp_SaveData::CreateEntity(cKazMap* apMap)
{
    // Places the prop with the transform and scale it was first loaded with, not where it stood
    // when saved; its later state comes back through LoadFromSaveData. The saved name and id go
    // along so the prop returns under the same identity.
    return KazCreateEntityFromFile(apMap, msName, m_mtxOnLoadTransform, msFileName, mlID,
                                   mvOnLoadScale);
}

//------------------------------------------------------------------

void iKazProp::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::SaveToSaveData(apSaveData);
    // The record has to come from this prop's own CreateSaveData, since nothing tests its type.
    iKazProp_SaveData* pData = static_cast<iKazProp_SaveData*>(apSaveData);
    pData->msFileName = msFileName;
    pData->m_mtxOnLoadTransform = m_mtxOnLoadTransform;
    pData->mvOnLoadScale = mvOnLoadScale;
    pData->mfHealth = mfHealth;
    pData->mbCheckOutsidePlayer = mbCheckOutsidePlayer;
    pData->mbEffectsActive = mbEffectsActive;
    pData->mfEffectsAlpha = mfEffectsAlpha;
    pData->mbStaticPhysics = mbStaticPhysics;
    pData->mbMoving = mbMoving;
    pData->mbMovingLinear = mbMovingLinear;
    pData->mfMoveLinearMaxSpeed = mfMoveLinearMaxSpeed;
    pData->mfMoveLinearAcc = mfMoveLinearAcc;
    pData->mfMoveLinearSpeed = mfMoveLinearSpeed;
    pData->mfMoveLinearSlowdownDist = mfMoveLinearSlowdownDist;
    pData->mvMoveLinearGoal = mvMoveLinearGoal;
    pData->mbMovingAngular = mbMovingAngular;
    pData->mfMoveAngularMaxSpeed = mfMoveAngularMaxSpeed;
    pData->mfMoveAngularAcc = mfMoveAngularAcc;
    pData->mfMoveAngularSpeed = mfMoveAngularSpeed;
    pData->mfMoveAngularSlowdownDist = mfMoveAngularSlowdownDist;
    pData->m_mtxMoveAngularGoal = m_mtxMoveAngularGoal;
    pData->mbMoveAngularUseOffset = mbMoveAngularUseOffset;
    pData->mvMoveAngularWorldOffset = mvMoveAngularWorldOffset;
    pData->mvMoveAngularLocalOffset = mvMoveAngularLocalOffset;
    pData->mbMoveAngularNoGoal = mbMoveAngularNoGoal;
    pData->mvMoveAngularNoGoalDir = mvMoveAngularNoGoalDir;
    pData->mlCurrentNonLoopAnimIndex = mlCurrentNonLoopAnimIndex;
    pData->msAnimCallback = msAnimCallback;

    // The loop below appends, so a record that is filled a second time would otherwise list each
    // attached prop twice.
    pData->mvAttachedProps.Clear();
    for (cKazProp_AttachedProp* pAttached : mlstAttachedProps)
    {
        // These three fields are what SetupSaveData hands to AddAndAttachProp to build the prop
        // again and attach it.
        cKazProp_AttachedProp copy;
        copy.msFileName = pAttached->msFileName;
        copy.msName = pAttached->msName;
        copy.m_mtxOffset = pAttached->m_mtxOffset;
        pData->mvAttachedProps.mlstList.push_back(copy);
    }
    // Resizing and then overwriting leaves no old names behind: three names written into a record
    // that held five give three.
    pData->mvConnectedProps.mvVector.resize(mvConnectedProps.size());
    for (size_t i = 0; i < mvConnectedProps.size(); ++i)
        pData->mvConnectedProps.mvVector[i].msName = mvConnectedProps[i];
    SaveEngineObjects(pData);

    // A record being refilled still owns its earlier connection records, so they are deleted
    // before the list lets go of their pointers.
    for (iKazInteractConnection_SaveData* pRecord : pData->mvInteractConnections.mlstList)
        delete pRecord;
    pData->mvInteractConnections.mlstList.clear();
    for (iKazInteractConnection* pConnection : mvInteractConnections)
    {
        // The connection supplies the record, so each kind can have its own class behind the base
        // pointer. The result is used at once and must not be null; after the push it belongs to
        // pData.
        iKazInteractConnection_SaveData* pRecord = pConnection->CreateSaveData();
        pRecord->FromConnection(pConnection);
        pData->mvInteractConnections.mlstList.push_back(pRecord);
    }
}

// The file name is not copied back, because the loader already set it when the prop was
// re-created. Attached props and interact connections are left to SetupSaveData.
void iKazProp::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::LoadFromSaveData(apSaveData);
    iKazProp_SaveData* pData = static_cast<iKazProp_SaveData*>(apSaveData);
    m_mtxOnLoadTransform = pData->m_mtxOnLoadTransform;
    mvOnLoadScale = pData->mvOnLoadScale;
    mfHealth = pData->mfHealth;
    mbCheckOutsidePlayer = pData->mbCheckOutsidePlayer;

    // The alpha is written after the setter, so the saved value stands whatever the setter leaves
    // in it: a prop saved at 0.4 returns at 0.4.
    SetEffectsActive(pData->mbEffectsActive, false);
    mfEffectsAlpha = pData->mfEffectsAlpha;
    SetStaticPhysics(pData->mbStaticPhysics);

    // Speeds and goals are restored along with the flags, so a prop saved in motion carries on
    // from its saved speed and does not start from rest.
    mbMoving = pData->mbMoving;
    mbMovingLinear = pData->mbMovingLinear;
    mfMoveLinearMaxSpeed = pData->mfMoveLinearMaxSpeed;
    mfMoveLinearAcc = pData->mfMoveLinearAcc;
    mfMoveLinearSpeed = pData->mfMoveLinearSpeed;
    mfMoveLinearSlowdownDist = pData->mfMoveLinearSlowdownDist;
    mvMoveLinearGoal = pData->mvMoveLinearGoal;
    mbMovingAngular = pData->mbMovingAngular;
    mfMoveAngularMaxSpeed = pData->mfMoveAngularMaxSpeed;
    mfMoveAngularAcc = pData->mfMoveAngularAcc;
    mfMoveAngularSpeed = pData->mfMoveAngularSpeed;
    mfMoveAngularSlowdownDist = pData->mfMoveAngularSlowdownDist;
    m_mtxMoveAngularGoal = pData->m_mtxMoveAngularGoal;
    mbMoveAngularUseOffset = pData->mbMoveAngularUseOffset;
    mvMoveAngularWorldOffset = pData->mvMoveAngularWorldOffset;
    mvMoveAngularLocalOffset = pData->mvMoveAngularLocalOffset;
    mbMoveAngularNoGoal = pData->mbMoveAngularNoGoal;
    mvMoveAngularNoGoalDir = pData->mvMoveAngularNoGoalDir;
    mlCurrentNonLoopAnimIndex = pData->mlCurrentNonLoopAnimIndex;
    msAnimCallback = pData->msAnimCallback;

    // The names have to come from the record, as the loader reads "ConnectedProps" only from
    // instance variables and CreateEntity passes none.
    mvConnectedProps.resize(pData->mvConnectedProps.mvVector.size());
    for (size_t i = 0; i < mvConnectedProps.size(); ++i)
        mvConnectedProps[i] = pData->mvConnectedProps.mvVector[i].msName;
    // Placed after SetStaticPhysics and SetEffectsActive, so neither setter touches the engine
    // objects once this has run.
    LoadEngineObjects(pData);
}

// Kept apart from LoadFromSaveData because this step creates props and connections and needs the
// map, where the other only fills in this prop.
void iKazProp::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::SetupSaveData(apSaveData);
    iKazProp_SaveData* pData = static_cast<iKazProp_SaveData*>(apSaveData);
    for (const cKazProp_AttachedProp& attached : pData->mvAttachedProps.mlstList)
        AddAndAttachProp(attached.msName, attached.msFileName, attached.m_mtxOffset);
    // A record that yields no connection is skipped. The prop takes the new connection, while the
    // record stays with pData.
    for (iKazInteractConnection_SaveData* pRecord : pData->mvInteractConnections.mlstList)
        if (iKazInteractConnection* pConnection = pRecord->CreateConnection(mpMap))
            AddInteractConnection(pConnection);
}
