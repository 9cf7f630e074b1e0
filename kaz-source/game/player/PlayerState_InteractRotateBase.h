#pragma once
// The base of the states in which the player turns a body about its joint with the mouse (a
// swing door, a lever, a wheel): the view is held, mouse and movement-key input sum up each
// step, the concrete state turns that into a gain of turning speed, and a PID controller
// drives the body's angular velocity about the joint's pin toward that speed with a torque.
// A held body without a joint has nothing to turn about: the state says so once and the
// first step ends it.
#include <cstddef>

#include "physics/PidController.h"
#include "player/PlayerState_Interact.h"

namespace vyr
{
    class cCamera;
    class iPhysicsJoint;
} // namespace vyr

class cKazInteractData_MoveBase;

class iKazPlayerState_InteractRotateBase_SaveData : public iKazPlayerState_Interact_SaveData
{
    VYR_SERIALIZE_CLASS(iKazPlayerState_InteractRotateBase_SaveData)
};

class iKazPlayerState_InteractRotateBase : public iKazPlayerState_Interact
{
public:
    iKazPlayerState_InteractRotateBase(cKazPlayer* apPlayer, eKazPlayerState aState);
    ~iKazPlayerState_InteractRotateBase() override;

    void OnEnterState(eKazPlayerState aPrevState) override;
    void OnLeaveState(eKazPlayerState aNewState) override;
    void Update(float afTimeStep) override;
    void PostUpdate(float) override {}
    bool OnDoAction(eKazPlayerAction aAction, bool abPressed) override;
    void OnScroll(float) override {}
    bool OnMove(vyr::eCharDir aDir, float afMul) override;
    bool OnAddYaw(float afAmount) override;
    bool OnAddPitch(float afAmount) override;
    bool OnRun(bool) override { return true; }
    bool OnJump(bool) override { return false; }
    vyr::cGuiGfxElement* GetCrosshair() override { return nullptr; }
    void OnSaveBody(vyr::iPhysicsBody*, float&, bool&) override {}
    float DrawDebug(vyr::cGuiSet* apSet, vyr::iFontData* apFont, float afStartY) override;
    void RenderSolid(vyr::cRendererCallbackFunctions*) override {}
    bool IsSaved() override { return false; }
    void SaveToSaveData(iKazPlayerState_SaveData* apSaveData) override;
    void LoadFromSaveDataBeforeEnter(cKazMap* apMap, iKazPlayerState_SaveData* apSaveData) override;
    void LoadFromSaveDataAfterEnter(cKazMap* apMap, iKazPlayerState_SaveData* apSaveData) override;

    // The concrete state's own slots.
    virtual void EnterRotateBase(eKazPlayerState /*aPrevState*/) {}
    virtual void LeaveRotateBase(eKazPlayerState /*aNewState*/) {}
    // The signed gain of turning speed this step's input gives, before scaling.
    virtual float GetSpeedAdd(vyr::cCamera* apCamera) = 0;
    // An Attack press, before the interaction ends.
    virtual void OnThrow() = 0;

    float GetSpeed() const { return mfSpeed; }
    vyr::iPhysicsJoint* GetJoint() const { return mpJoint; }
    float GetMaxDistance() const { return mfMaxDistance; }
    const vyr::cVector2f& GetLastMouseAdd() const { return mvLastMouseAdd; }
    const vyr::cVector3f& GetLastTorque() const { return mvLastTorque; }

    float mfMoveToMouseAddFactor;
    float mfMaxForce;

protected:
    // The unit vector from the joint's pivot to the body's centre of mass, in world space.
    vyr::cVector3f PivotToMassCentre() const;
    // The joint's pin as a unit vector.
    vyr::cVector3f Pin() const;

    cKazInteractData_MoveBase* mpMoveData = nullptr;
    vyr::iPhysicsJoint* mpJoint = nullptr;
    bool mbHadGravity = false;
    float mfMaxDistance = 0;
    vyr::cVector2f mvMouseAdd = vyr::cVector2f(0, 0);
    vyr::cVector2f mvLastMouseAdd = vyr::cVector2f(0, 0);
    float mfSpeed = 0;
    vyr::cVector3f mvLastTorque = vyr::cVector3f(0, 0, 0);
    vyr::cPidController<vyr::cVector3f> mRotatePid;
};

// The body's inertia in world axes times the vector: R diag(I) R^T v.
vyr::cVector3f KazWorldInertiaMul(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avVec);
