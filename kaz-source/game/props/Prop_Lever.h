#pragma once
// A handle turning on one hinge between two limit angles, with the states -1 (at the lower
// limit), 0 (between) and 1 (at the upper limit). Each change of state plays its limit sound,
// runs the state-change callback and tells the connections; it leaves a limit only once the
// handle is 5 degrees clear of the limit's zone, so a handle resting at a limit does not report
// it again and again. It can be stuck at either limit, and turns itself back toward a goal
// angle when nobody holds it. A lever whose first joint is no hinge says so once when it loads
// and stays inert. The loader of the "Lever" type and the save record sit beside it.
#include <cstddef>

#include "physics/PidController.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

namespace vyr
{
    class iPhysicsJointHinge;
}

class cKazProp_Lever_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_Lever_SaveData)

    int mlCurrentState = 0;
    int mlStuckState = 0;
    bool mbInteractionDisablesStuck = false;
    float mfMiddleAngleAmount = 0;
    bool mbAutoMoveToAngle = true;
    int mlAutoMoveGoal = 0;
};

class cKazProp_Lever : public iKazProp
{
    friend class cKazPropLoader_Lever;

public:
    cKazProp_Lever(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazProp_Lever() override;

    bool CanInteract(vyr::iPhysicsBody* apBody) override;
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                         const vyr::cVector3f& avPos) override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity* apSender, int alState) override;

    cKazInteractData_MoveBase* GetMoveBaseData() override { return &mMoveData; }
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld* apWorld) override;
    void UpdatePropSpecific(float afTimeStep) override;
    void BeforePropDestruction() override {}

    void SetStuckState(int alState, bool abUseEffects);
    void ChangeState(int alState, bool abUseEffects);
    void CalculateMiddleAngle();
    void UpdateCheckLimit(float afAngle, float afTimeStep);
    void UpdateCheckStuckSound(float afTimeStep);
    void UpdateAutoMove(float afAngle, float afTimeStep);

    // "Middle" 0, "Max" 1, "Min" -1, anything else 0 (exact, case-sensitive).
    static int ToAutoMoveGoal(const vyr::tString& asGoal);

    int GetState() const { return mlCurrentState; }
    int GetStuckState() const { return mlStuckState; }
    vyr::iPhysicsJointHinge* GetHingeJoint() const { return mpHingeJoint; }
    vyr::iPhysicsBody* GetHandleBody() const { return mpBody; }
    float GetMinAngle() const { return mfMinAngle; }
    float GetMaxAngle() const { return mfMaxAngle; }
    float GetMiddleAngle() const { return mfMiddleAngle; }
    float GetStuckSoundCount() const { return mfStuckSoundCount; }

    //------------------------------------------------------------------
    // Entity-file values, and what the script functions set directly

    cKazInteractData_MoveBase mMoveData;
    bool mbCanInteractWithStaticBody = true;
    float mfMinLimitRange = 0;
    float mfMaxLimitRange = 0;
    bool mbMinLimitStuck = false;
    bool mbMaxLimitStuck = false;
    float mfMiddleAngleAmount = 0;
    bool mbAutoMoveToAngle = true;
    int mlAutoMoveGoal = 0;
    float mfAutoMoveSpeedFactor = 2;
    float mfAutoMoveMaxSpeed = 8;
    vyr::tString msMinLimitSound;
    vyr::tString msMaxLimitSound;
    vyr::tString msStuckSound;
    bool mbInteractionDisablesStuck = false;

private:
    void SetHingeLimits(float afMin, float afMax);

    float mfStuckSoundCount = 0;
    float mfMinAngle = 0;
    float mfMaxAngle = 0;
    float mfMiddleAngle = 0;
    vyr::iPhysicsJointHinge* mpHingeJoint = nullptr;
    vyr::iPhysicsBody* mpBody = nullptr;
    vyr::cPidController<vyr::cVector3f> mAutoMovePid;
    int mlCurrentState = 0;
    int mlStuckState = 0;
};

class cKazPropLoader_Lever : public iKazPropLoader
{
public:
    explicit cKazPropLoader_Lever(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
