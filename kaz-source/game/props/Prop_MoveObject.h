#pragma once
// A prop the player does not handle: its main body moves between the placement it was loaded
// at (closed, state 0) and an open placement (state 1), sliding along or turning about one
// axis, driven by the level script, connected entities, interact connections of levers and
// wheels, or by itself toward a goal state. The state is measured from the body each time it
// is asked for. The loader of the "MoveObject" type and the save record sit beside it.
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

enum eKazMoveObjectType
{
    eKazMoveObjectType_Linear,
    eKazMoveObjectType_Angular,
    eKazMoveObjectType_LastEnum
};

class cKazProp_MoveObject_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_MoveObject_SaveData)

    vyr::cVector3f mvAngularOffsetPos = vyr::cVector3f(0, 0, 0);
    bool mbUseAngularLocalOffset = false;
    bool mbAutoMoveReachedGoal = false;
};

class cKazProp_MoveObject : public iKazProp
{
    friend class cKazPropLoader_MoveObject;

public:
    cKazProp_MoveObject(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazProp_MoveObject() override;

    // Only an entity with a player-interact callback is interacted with.
    bool CanInteract(vyr::iPhysicsBody* apBody) override;
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                         const vyr::cVector3f& avPos) override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    // Above 0 opens, below 0 closes, 0 does nothing.
    void OnConnectionStateChange(iKazEntity* apSender, int alState) override;
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld* apWorld) override;
    void UpdatePropSpecific(float afTimeStep) override;
    void BeforePropDestruction() override {}
    void OnStartMove() override;

    // 0 closed, 1 open, values between are placements between.
    void MoveToState(float afState, float afAcc, float afMaxSpeed, float afSlowdownDist,
                     bool abResetSpeed);
    // With the open parameters when opening further, the close ones otherwise.
    void MoveToState(float afState);
    float GetMoveState();
    void SetAngularOffsetPos(const vyr::cVector3f& avPos);
    void CalculateOpenRotateMatrix();

    // Unknown texts log an error and give linear.
    static eKazMoveObjectType ToMoveObjectType(const vyr::tString& asType);

    const vyr::cMatrixf& GetClosedMatrix() const { return m_mtxClosed; }
    const vyr::cMatrixf& GetOpenMatrix() const { return m_mtxOpen; }

    vyr::cVector3f mvAngularOffsetPos = vyr::cVector3f(0, 0, 0);
    bool mbUseAngularLocalOffset = false;
    bool mbAutoMoveReachedGoal = false;
    vyr::tString msAngularOffsetArea;

    // Entity-file values
    eKazMoveObjectType mMoveObjectType = eKazMoveObjectType_Linear;
    float mfOpenAmount = 1;
    int mlMoveAxis = 1;
    float mfOpenAcc = 1;
    float mfOpenSpeed = 0.8f;
    float mfCloseAcc = 9;
    float mfCloseSpeed = 5;
    bool mbAutoMove = false;
    float mfAutoMoveStateGoal = 0;
    float mfAutoMoveAcc = 9;
    float mfAutoMoveSpeed = 4;
    float mfAutoMoveSlowdownDist = 0.1f;

private:
    void UpdateAutoMove(float afTimeStep);

    vyr::cMatrixf m_mtxClosed = vyr::cMatrixf::Identity;
    vyr::cMatrixf m_mtxOpen = vyr::cMatrixf::Identity;
};

class cKazPropLoader_MoveObject : public iKazPropLoader
{
public:
    explicit cKazPropLoader_MoveObject(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
