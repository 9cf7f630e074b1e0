#pragma once
// A wheel turning on one hinge through more than a full circle: it adds up the hinge's angle
// changes into its own angle and keeps the hinge's limits up to date from limits given in that
// accumulated angle. It has the states -1, 0 and 1 at and between its limits, can be stuck at
// either, can spin one way only (a ratchet), brakes itself when let go, turns itself to an
// angle asked by a script or a connection, and reports its turning to its interact
// connections. A wheel whose first joint is no hinge says so once when it loads and stays
// inert. The loader of the "Wheel" type and the save record sit beside it.
#include <cstddef>

#include "physics/PidController.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

namespace vyr
{
    class iPhysicsJointHinge;
}

class cKazProp_Wheel_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_Wheel_SaveData)

    float mfAngle = 0;
    float mfPrevAngle = 0;
    float mfLastToMax = 0;
    float mfLastToMin = 0;
    int mlCurrentState = 0;
    int mlStuckState = 0;
    float mfJointAngle = 0;
    float mfPrevJointAngle = 0;
    bool mbAutoMoving = false;
    float mfAutoMoveGoal = 0;
    float mfMinLimit = 0;
    float mfMaxLimit = 0;
    bool mbMinLimitStuck = false;
    bool mbMaxLimitStuck = false;
    int mlSpinDir = 0;
    bool mbInteractionDisablesStuck = false;
};

class cKazProp_Wheel : public iKazProp
{
    friend class cKazPropLoader_Wheel;

public:
    cKazProp_Wheel(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazProp_Wheel() override;

    bool CanInteract(vyr::iPhysicsBody* apBody) override;
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                         const vyr::cVector3f& avPos) override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity* apSender, int alState) override;
    float OnInteractDebugDraw(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afY) override;

    cKazInteractData_MoveBase* GetMoveBaseData() override { return &mMoveData; }
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld* apWorld) override;
    void UpdatePropSpecific(float afTimeStep) override;
    void BeforePropDestruction() override {}

    void SetAngle(float afAngle, bool abAutoMove);
    void SetStuckState(int alState, bool abUseEffects);
    void ChangeState(int alState, bool abUseEffects);
    void UpdateAngle(float afTimeStep);
    void UpdateCheckLimit(float afTimeStep);
    void UpdateAutoRotation(float afTimeStep);
    // Turn a limit in accumulated angle into the hinge's own one-turn limit.
    void SetMaxJointAngle(float afLimit);
    void SetMinJointAngle(float afLimit);
    void ResetAutoMove();

    // "BothWays" 0, "ToMax" 1, "ToMin" -1, anything else 0 (exact, case-sensitive).
    static int ToSpinDir(const vyr::tString& asDir);

    float GetAngle() const { return mfAngle; }
    float GetPrevAngle() const { return mfPrevAngle; }
    int GetState() const { return mlCurrentState; }
    int GetStuckState() const { return mlStuckState; }
    bool GetAutoMoving() const { return mbAutoMoving; }
    float GetAutoMoveGoal() const { return mfAutoMoveGoal; }
    float GetJointAngle() const { return mfJointAngle; }
    vyr::iPhysicsJointHinge* GetHingeJoint() const { return mpHingeJoint; }
    vyr::iPhysicsBody* GetWheelBody() const { return mpBody; }

    //------------------------------------------------------------------
    // Entity-file values, and what the connections and script functions read and set

    cKazInteractData_MoveBase mMoveData;
    bool mbCanInteractWithStaticBody = true;
    float mfMinLimitRange = 0;
    float mfMaxLimitRange = 0;
    float mfMinLimit = 0;
    float mfMaxLimit = 0;
    bool mbMinLimitStuck = false;
    bool mbMaxLimitStuck = false;
    int mlSpinDir = 0;
    vyr::tString msMinLimitSound;
    vyr::tString msMaxLimitSound;
    vyr::tString msStuckSound;
    bool mbSlowDownRotation = true;
    bool mbSkipMiddleState = true;
    bool mbInteractionDisablesStuck = false;

private:
    void ResetPid();

    vyr::cPidController<vyr::cVector3f> mAutoMovePid;
    vyr::iPhysicsJointHinge* mpHingeJoint = nullptr;
    vyr::iPhysicsBody* mpBody = nullptr;
    float mfAngle = 0;
    float mfPrevAngle = 0;
    float mfStuckSoundCount = 0;
    float mfLastToMax = 0;
    float mfLastToMin = 0;
    int mlCurrentState = 0;
    int mlStuckState = 0;
    float mfJointAngle = 0;
    float mfPrevJointAngle = 0;
    bool mbAutoMoving = false;
    float mfAutoMoveGoal = 0;
};

class cKazPropLoader_Wheel : public iKazPropLoader
{
public:
    explicit cKazPropLoader_Wheel(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
