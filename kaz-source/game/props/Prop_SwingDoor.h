#pragma once
// A door whose leaf turns on one or more hinges. Closed, its hinges hold the leaf within 2
// degrees of the frame until the player takes hold of it; locked, it stays closed and only
// rattles. Let go near the frame, a one-hinge door closes itself. A breakable door shows two
// damage meshes as its health drops and breaks at 0, leaving debris. A door without any hinge
// says so when it loads and cannot be taken hold of. The loader of the "SwingDoor" type and
// the save record sit beside it.
#include "core/EngineSceneSaveData.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

namespace vyr
{
    class cMeshEntity;
    class iPhysicsJointHinge;
} // namespace vyr

class cKazSwingDoorJointData
{
public:
    vyr::iPhysicsJointHinge* mpJoint = nullptr;
    vyr::iPhysicsBody* mpBody = nullptr;
    // The hinge's maximum angle as loaded, radians.
    float mfMax = 0;
};

class cKazProp_SwingDoor_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_SwingDoor_SaveData)

    bool mbLocked = false;
    bool mbBroken = false;
    bool mbClosed = false;
    int mlBrokenEntityID = -1;
    int mlCurrentMeshEntity = 0;
    bool mbDisableBreakable = false;
    bool mbDisableAutoClose = false;
    cEngineMeshEntity_SaveData mDamageMesh1;
    cEngineMeshEntity_SaveData mDamageMesh2;
};

class cKazProp_SwingDoor : public iKazProp
{
    friend class cKazPropLoader_SwingDoor;

public:
    cKazProp_SwingDoor(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazProp_SwingDoor() override;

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
    vyr::cMeshEntity* GetEffectMeshEntity() override;
    void OnHealthChange() override;
    void OnDamage(float, int) override {}
    void OnResetProperties() override;
    void OnSetupAfterLoad(vyr::cWorld* apWorld) override;
    void UpdatePropSpecific(float afTimeStep) override;
    void ImplementedOnSetActive(bool abActive) override;
    void BeforePropDestruction() override {}

    void SetClosed(bool abClosed, bool abPlaySound);
    void SetLocked(bool abLocked, bool abPlaySound);
    // -1 closed, 1 open, 0 in between, mixed or without hinges.
    int GetDoorState();
    void SetupDoorPhysics(float afOpenAmount);
    void SetCurrentDamageLevel(int alLevel);
    cKazSwingDoorJointData* GetJointDataFromJoint(vyr::iPhysicsJoint* apJoint);
    cKazSwingDoorJointData* GetJointDataFromBody(vyr::iPhysicsBody* apBody);

    bool GetLocked() const { return mbLocked; }
    bool GetClosed() const { return mbClosed; }
    bool GetBroken() const { return mbBroken; }
    int GetCurrentDamageLevel() const { return mlCurrentMeshEntity; }
    int GetBrokenEntityID() const { return mlBrokenEntityID; }
    float GetLockedSoundCount() const { return mfLockedSoundCount; }
    const std::vector<cKazSwingDoorJointData>& GetJointData() const { return mvJointData; }
    vyr::cMeshEntity* GetDamageMeshEntity(int alLevel) const
    {
        return alLevel >= 0 && alLevel < 3 ? mvMeshEntities[alLevel] : nullptr;
    }

    //------------------------------------------------------------------
    // Entity-file values, and what the script functions set directly

    cKazInteractData_MoveBase mMoveData;
    bool mbCanInteractWithStaticBody = false;
    vyr::tString msCloseOnSound;
    vyr::tString msCloseOffSound;
    vyr::tString msLockOnSound;
    vyr::tString msLockOffSound;
    vyr::tString msInteractLockedSound;
    bool mbDisableBreakable = false;
    bool mbBreakable = false;
    vyr::tString msDamageMesh1;
    vyr::tString msDamageMesh2;
    vyr::tString msBrokenEntity;
    vyr::tString msDamageSound;
    vyr::tString msDamagePS;
    vyr::tString msBreakSound;
    vyr::tString msBreakPS;
    float mfBreakImpulse = 0;
    float mfHealthDamage1 = 0;
    float mfHealthDamage2 = 0;
    bool mbDisableAutoClose = false;

private:
    // The first body with mass, or null.
    vyr::iPhysicsBody* FirstMovingBody();
    // The last body with mass, or null: where break effects appear.
    vyr::iPhysicsBody* EffectBody();
    void SetMovingPartsActive(bool abActive);
    void CreateDamageMeshes(vyr::cWorld* apWorld);
    void PlayBreakEffects(vyr::iPhysicsBody* apBody, const vyr::tString& asSound,
                          const vyr::tString& asPS);
    void Break(vyr::iPhysicsBody* apEffectBody);
    // A one-joint door closes when a hinge is within 10 degrees of its rest angle.
    bool NearClosed();

    std::vector<cKazSwingDoorJointData> mvJointData;
    vyr::cMeshEntity* mvMeshEntities[3] = {nullptr, nullptr, nullptr};
    bool mbLocked = false;
    bool mbClosed = false;
    int mlBrokenEntityID = -1;
    int mlCurrentMeshEntity = 0;
    bool mbBroken = false;
    float mfLockedSoundCount = 0;
    vyr::cMatrixf m_mtxInvFirstBody = vyr::cMatrixf::Identity;
};

class cKazPropLoader_SwingDoor : public iKazPropLoader
{
public:
    explicit cKazPropLoader_SwingDoor(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
