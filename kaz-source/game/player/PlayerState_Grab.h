#pragma once
// Carrying a prop's body in front of the camera: a PID controller turns the distance to the
// wanted place into a force and a second one the wanted turn into a torque, so the body still
// collides and can be blocked. The wheel changes the distance, Rotate turns the body with the
// mouse, Attack throws it and releasing Interact lets it go.
#include <vector>

#include <cstddef>

#include "physics/PidController.h"
#include "player/PlayerState_Interact.h"

class cKazInteractData_Grab;

class cKazPlayerState_InteractGrab_SaveData : public iKazPlayerState_Interact_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_InteractGrab_SaveData)

    vyr::cMatrixf m_mtxBodyRotation = vyr::cMatrixf::Identity;
    vyr::cVector3f mvLocalBodyOffset = vyr::cVector3f(0, 0, 0);
    float mfDepth = 0;
    float mfMaxDistance = 0;
};

// One body moved with the held one, with what the grab changes on it.
class cGrabbedBodyProperties
{
public:
    vyr::iPhysicsBody* mpBody = nullptr;
    bool mbHasGravity = false;
    bool mbCollideCharacter = false;
    float mfMass = 0;
};

class cKazPlayerState_InteractGrab : public iKazPlayerState_Interact
{
public:
    explicit cKazPlayerState_InteractGrab(cKazPlayer* apPlayer);
    ~cKazPlayerState_InteractGrab() override;

    void OnEnterState(eKazPlayerState aPrevState) override;
    void OnLeaveState(eKazPlayerState aNewState) override;
    void Update(float) override {}
    void PostUpdate(float afTimeStep) override;
    bool OnDoAction(eKazPlayerAction aAction, bool abPressed) override;
    void OnScroll(float afAmount) override;
    bool OnAddYaw(float afAmount) override;
    bool OnAddPitch(float afAmount) override;
    void OnSaveBody(vyr::iPhysicsBody* apBody, float& afMass, bool& abCollideCharacter) override;
    bool AllowBuoyancy(vyr::iPhysicsBody* apBody) override;
    float DrawDebug(vyr::cGuiSet*, vyr::iFontData*, float afStartY) override { return afStartY; }
    bool IsSaved() override { return true; }
    iKazPlayerState_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazPlayerState_SaveData* apSaveData) override;
    void LoadFromSaveDataAfterEnter(cKazMap* apMap, iKazPlayerState_SaveData* apSaveData) override;

    // The player's move-speed factor for a held mass before the grab's mass factor.
    float SlowDownMul(float afMass) const;
    // The wanted angular speed: above the cap it is cut to the fixed length of 6.
    vyr::cVector3f CapAngularSpeed(const vyr::cVector3f& avWanted) const;

    const std::vector<cGrabbedBodyProperties>& GetGrabbedBodies() const { return mvGrabbedBodies; }
    float GetDepth() const { return mfDepth; }
    float GetMaxDistance() const { return mfMaxDistance; }
    float GetGrabbedMass() const { return mfGrabbedMass; }
    const vyr::cMatrixf& GetBodyRotation() const { return m_mtxBodyRotation; }

    float mfMaxForce;
    float mfMaxTorque;
    float mfMaxAngularSpeed;
    float mfMaxLeaveAngularSpeed;
    float mfMaxLeaveLinearSpeed;
    float mfMinSlowPlayerMass;
    float mfMaxSlowPlayerMass;
    float mfMinSlowPlayerMul;

private:
    void SaveBodyProperties(vyr::iPhysicsBody* apBody);
    bool BodyIsAdded(vyr::iPhysicsBody* apBody) const;
    vyr::cMatrixf CameraMatrix() const;
    void Release();
    void Throw();

    cKazInteractData_Grab* mpGrabData = nullptr;
    std::vector<cGrabbedBodyProperties> mvGrabbedBodies;
    vyr::cVector3f mvLocalBodyOffset = vyr::cVector3f(0, 0, 0);
    vyr::cMatrixf m_mtxBodyRotation = vyr::cMatrixf::Identity;
    float mfDepth = 0;
    float mfMaxDistance = 0;
    float mfGrabbedMass = 0;
    vyr::cPidController<vyr::cVector3f> mLinearPid;
    vyr::cPidController<vyr::cVector3f> mAngularPid;
};
