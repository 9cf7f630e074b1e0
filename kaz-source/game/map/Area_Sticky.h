#pragma once
// A box that catches one body entering it, poses it smoothly into the area's place and holds
// it there, gravity off and mass 0, until it is let go. Scripts hear of each catch and release
// through callbacks and may veto, force or end a catch. No loader of this kind is registered
// at start-up; whoever places sticky areas registers one under a name of its own.
#include "map/Area.h"

class cKazArea_Sticky_SaveData : public iKazArea_SaveData
{
    VYR_SERIALIZE_CLASS(cKazArea_Sticky_SaveData)

    iKazArea* CreateArea(cKazMap* apMap) override;

    vyr::tString msAttachFunction;
    vyr::tString msDetachFunction;
    vyr::tString msAttachSound;
    vyr::tString msDetachSound;
    vyr::tString msAttachPS;
    vyr::tString msDetachPS;
    bool mbCanDetach = true;
    float mfPoseTime = 1;
    bool mbCheckCenterInArea = true;
    vyr::tString msAttachableBodyName;
    int mlAttachedEntityID = -1;
    int mlAttachedBodyID = -1;
    float mfAttachedBodyMass = 0;
    bool mbAttachedBodyGravity = true;
    bool mbAttachedEntityFullGameSaved = false;
    float mfSetMtxTime = 1;
};

class cKazArea_Sticky : public iKazArea
{
public:
    cKazArea_Sticky(const vyr::tString& asName, int alID, cKazMap* apMap);
    // The held body is not let go: it keeps gravity off and mass 0.
    ~cKazArea_Sticky() override;

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    // The pose step, then the scan, so a body caught in one step starts its pose in the next.
    void OnUpdate(float afTimeStep) override;

    // Nothing while a body is held, or for no body.
    void AttachBody(vyr::iPhysicsBody* apBody) override;
    // Nothing when no body is held.
    void DetachBody() override;
    // The body is this area's held one, the player may take it and its pose is complete.
    bool IsDetachable(vyr::iPhysicsBody* apBody) const;

    vyr::tString GetCallbackFunc(const vyr::tString& asFunction, vyr::iPhysicsBody* apBody);

    vyr::iPhysicsBody* GetAttachedBody() const { return mpAttachedBody; }
    vyr::iPhysicsBody* GetLastAttachedBody() const { return mpLastAttachedBody; }
    float GetSetMtxTime() const { return mfSetMtxTime; }

    vyr::tString msAttachFunction;
    vyr::tString msDetachFunction;
    vyr::tString msAttachSound;
    vyr::tString msDetachSound;
    vyr::tString msAttachPS;
    vyr::tString msDetachPS;
    vyr::tString msAttachableBodyName;
    bool mbMoveBody;
    bool mbRotateBody;
    bool mbCheckCenterInArea;
    bool mbCanDetach;
    float mfPoseTime;

private:
    void UpdateAttachBody(float afTimeStep);
    void UpdateCollision();
    bool BodyIsInside(vyr::iPhysicsBody* apBody);
    void StartEffects(const vyr::tString& asSound, const char* asSoundName,
                      const vyr::tString& asPS, const char* asPSName);

    bool mbAttachedBodyGravity;
    float mfAttachedBodyMass;
    bool mbAttachedEntityFullGameSaved;
    vyr::iPhysicsBody* mpAttachedBody;
    vyr::iPhysicsBody* mpLastAttachedBody;
    float mfSetMtxTime;
    vyr::cMatrixf m_mtxAttachedBodyStart;
};

class cKazAreaLoader_Sticky : public iKazAreaLoader
{
public:
    explicit cKazAreaLoader_Sticky(const vyr::tString& asName);

    iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) override;
    void SetupArea(iKazArea*, vyr::cWorld*) override {}
};
