#pragma once
// Sliding a body that runs on a slider joint (a drawer, a panel): mouse movement and the
// movement keys, projected on the joint's axis, build up a sliding speed that decays without
// input, and a PID controller drives the body's speed along the axis toward it. The view is
// held; Attack kicks the body along the axis without ending the interaction.
#include <cstddef>

#include "physics/PidController.h"
#include "player/PlayerState_Interact.h"

namespace vyr
{
    class iPhysicsJoint;
}

class cKazInteractData_Slide;

class cKazPlayerState_InteractSlide_SaveData : public iKazPlayerState_Interact_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_InteractSlide_SaveData)
};

class cKazPlayerState_InteractSlide : public iKazPlayerState_Interact
{
public:
    explicit cKazPlayerState_InteractSlide(cKazPlayer* apPlayer);
    ~cKazPlayerState_InteractSlide() override;

    void OnEnterState(eKazPlayerState aPrevState) override;
    void OnLeaveState(eKazPlayerState aNewState) override;
    void Update(float afTimeStep) override;
    void PostUpdate(float) override {}
    bool OnDoAction(eKazPlayerAction aAction, bool abPressed) override;
    bool OnMove(vyr::eCharDir aDir, float afMul) override;
    bool OnAddYaw(float afAmount) override;
    bool OnAddPitch(float afAmount) override;
    void OnSaveBody(vyr::iPhysicsBody*, float&, bool&) override {}
    float DrawDebug(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afStartY) override;
    bool IsSaved() override { return true; }
    iKazPlayerState_SaveData* CreateSaveData() override;

    float GetSpeed() const { return mfSpeed; }
    const vyr::cVector3f& GetLastForce() const { return mvLastForce; }
    vyr::iPhysicsJoint* GetJoint() const { return mpJoint; }

    float mfMoveToMouseAddFactor;
    float mfMaxForce;

private:
    cKazInteractData_Slide* mpSlideData = nullptr;
    vyr::iPhysicsJoint* mpJoint = nullptr;
    bool mbHadGravity = false;
    float mfMaxDistance = 0;
    vyr::cVector3f mvLocalGrabPoint = vyr::cVector3f(0, 0, 0);
    vyr::cVector2f mvMouseAdd = vyr::cVector2f(0, 0);
    vyr::cVector2f mvLastMouseAdd = vyr::cVector2f(0, 0);
    vyr::cVector3f mvLastForce = vyr::cVector3f(0, 0, 0);
    float mfSpeed = 0;
    vyr::cPidController<vyr::cVector3f> mSlidePid;
};
