#pragma once
// A prop whose body slides along one slider joint and snaps to evenly spaced states, 0 at the
// lower limit to n-1 at the upper one. Coming close to a state's position makes it current,
// plays a sound and calls the map's callback; released, the slider pulls itself to its
// current state. It can be made stuck at any one state. The player moves it in the slide
// state. Its loader is not registered for any entity type (the game's loaders do not list
// it); the save record sits beside it.
#include <cstddef>

#include "physics/PidController.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

namespace vyr
{
    class iPhysicsJointSlider;
} // namespace vyr

class cKazProp_MultiSlider_State
{
public:
    // As a slider distance.
    float mfPosition = 0;
};

class cKazProp_MultiSlider_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_MultiSlider_SaveData)

    int mlCurrentState = -1;
    int mlStuckState = -1;
    bool mbInteractionDisablesStuck = false;
    vyr::tString msChangeStateCallback;
};

class cKazProp_MultiSlider : public iKazProp
{
    friend class cKazPropLoader_MultiSlider;

public:
    cKazProp_MultiSlider(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazProp_MultiSlider() override;

    bool CanInteract(vyr::iPhysicsBody* apBody) override;
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                         const vyr::cVector3f& avPos) override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    cKazInteractData_Slide* GetSlideData() override { return &mSlideData; }
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld* apWorld) override;
    void UpdatePropSpecific(float afTimeStep) override;
    void BeforePropDestruction() override {}

    // -1 frees the slider; an index outside the states is refused with an error.
    void SetStuckState(int alState, bool abUseEffects);
    void ChangeState(int alState, bool abUseEffects);

    int GetCurrentState() const { return mlCurrentState; }
    int GetStuckState() const { return mlStuckState; }
    const std::vector<cKazProp_MultiSlider_State>& GetStates() const { return mvStates; }
    vyr::iPhysicsJointSlider* GetSliderJoint() const { return mpSliderJoint; }

    // Entity-file values
    int mlNumOfStates = 2;
    float mfStickToStateMaxDist = 0.1f;
    bool mbCanInteractWithStaticBody = true;
    bool mbAutoMoveToCurrentState = true;
    float mfAutoMoveSpeedFactor = 2;
    float mfAutoMoveMaxSpeed = 8;
    vyr::tString msChangeStateSound;
    vyr::tString msStuckSound;

    bool mbInteractionDisablesStuck = false;
    vyr::tString msChangeStateCallback;

private:
    void UpdateCheckStuckSound(float afTimeStep);
    void UpdateCheckNewState(float afPosition, float afTimeStep);
    void UpdateAutoMove(float afPosition, float afTimeStep);

    cKazInteractData_Slide mSlideData;
    vyr::iPhysicsJointSlider* mpSliderJoint = nullptr;
    vyr::iPhysicsBody* mpBody = nullptr;
    std::vector<cKazProp_MultiSlider_State> mvStates;
    float mfMinDistance = 0;
    float mfMaxDistance = 0;
    int mlCurrentState = -1;
    int mlStuckState = -1;
    float mfStuckSoundCount = 0;
    vyr::cPidController<float> mAutoMovePid;
};

class cKazPropLoader_MultiSlider : public iKazPropLoader
{
public:
    explicit cKazPropLoader_MultiSlider(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
