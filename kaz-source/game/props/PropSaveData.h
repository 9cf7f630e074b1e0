#pragma once
// The saved state every prop shares; each prop kind's record derives from it.
#include "core/EnginePhysicsSaveData.h"
#include "core/EngineSceneSaveData.h"
#include "core/KazTypes.h"
#include "map/Entity.h"
#include "map/InteractConnection.h"

class cKazPropConnectedProp : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazPropConnectedProp)

    vyr::tString msName;
};

class iKazProp_SaveData : public iKazEntity_SaveData
{
    VYR_SERIALIZE_CLASS(iKazProp_SaveData)

    iKazProp_SaveData() = default;
    // The record owns its interact-connection records.
    ~iKazProp_SaveData() override;
    iKazProp_SaveData(const iKazProp_SaveData&) = delete;
    iKazProp_SaveData& operator=(const iKazProp_SaveData&) = delete;

    // Re-creates the prop from its entity file without instance variables; null when the
    // file's loader made no prop.
    iKazEntity* CreateEntity(cKazMap* apMap) override;

    // The first record named as the live object; null for none or no match.
    cEnginePS_SaveData* GetParticleSystem(vyr::cParticleSystem* apPS);
    cEngineSound_SaveData* GetSoundEntity(vyr::cSoundEntity* apSound);

    vyr::tString msFileName;
    vyr::cMatrixf m_mtxOnLoadTransform = vyr::cMatrixf::Identity;
    vyr::cVector3f mvOnLoadScale = vyr::cVector3f(1, 1, 1);
    float mfHealth = 100;
    bool mbCheckOutsidePlayer = false;
    bool mbEffectsActive = true;
    float mfEffectsAlpha = 1;
    bool mbStaticPhysics = false;
    bool mbMoving = false;
    bool mbMovingLinear = false;
    float mfMoveLinearMaxSpeed = 0;
    float mfMoveLinearAcc = 0;
    float mfMoveLinearSpeed = 0;
    float mfMoveLinearSlowdownDist = 0;
    vyr::cVector3f mvMoveLinearGoal = vyr::cVector3f(0, 0, 0);
    bool mbMovingAngular = false;
    float mfMoveAngularMaxSpeed = 0;
    float mfMoveAngularAcc = 0;
    float mfMoveAngularSpeed = 0;
    float mfMoveAngularSlowdownDist = 0;
    vyr::cMatrixf m_mtxMoveAngularGoal = vyr::cMatrixf::Identity;
    bool mbMoveAngularUseOffset = false;
    vyr::cVector3f mvMoveAngularWorldOffset = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvMoveAngularLocalOffset = vyr::cVector3f(0, 0, 0);
    bool mbMoveAngularNoGoal = false;
    vyr::cVector3f mvMoveAngularNoGoalDir = vyr::cVector3f(0, 0, 0);
    int mlCurrentNonLoopAnimIndex = -1;
    vyr::tString msAnimCallback;
    vyr::cContainerList<cKazProp_AttachedProp> mvAttachedProps;
    vyr::cContainerVec<cKazPropConnectedProp> mvConnectedProps;
    // The prop's own engine objects, each list in the prop's order.
    cEngineMeshEntity_SaveData mMeshEntity;
    vyr::cContainerVec<cEngineBody_SaveData> mvBodies;
    vyr::cContainerVec<cEngineJoint_SaveData> mvJoints;
    vyr::cContainerVec<cEnginePS_SaveData> mvPS;
    // Beams are not saved: always written empty.
    vyr::cContainerVec<cEngineBeam_SaveData> mvBeams;
    vyr::cContainerVec<cEngineLight_SaveData> mvLights;
    vyr::cContainerVec<cEngineSound_SaveData> mvSounds;
    vyr::cContainerVec<cEngineBillboard_SaveData> mvBillboards;
    vyr::cContainerList<iKazInteractConnection_SaveData*> mvInteractConnections;
};
