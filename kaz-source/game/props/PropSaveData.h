#pragma once
// The saved state every prop shares; each prop kind's record derives from it.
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
    vyr::cContainerList<iKazInteractConnection_SaveData*> mvInteractConnections;
};
