#pragma once
// A prop with a lid on one or more hinges that stays shut until the player pays its price in
// coins. Using a locked chest asks with a pausing message (or tells that the coins do not
// suffice); a yes takes the coins, springs the lid open and counts the opening. An open chest
// takes no more interactions; a connection can lock or unlock it. The loader of the "Chest"
// type and the save record sit beside it.
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

namespace vyr
{
    class iPhysicsJoint;
} // namespace vyr

class iKazMessageCallback;

class cKazChestJointData
{
public:
    vyr::iPhysicsJoint* mpJoint = nullptr;
    // The lid.
    vyr::iPhysicsBody* mpBody = nullptr;
    // Radians, as loaded.
    float mfMax = 0;
};

class cKazProp_Chest_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_Chest_SaveData)

    bool mbLocked = false;
    int mlCoinsNeeded = 0;
};

class cKazProp_Chest : public iKazProp
{
    friend class cKazPropLoader_Chest;

public:
    cKazProp_Chest(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazProp_Chest() override;

    bool CanInteract(vyr::iPhysicsBody*) override { return mbLocked; }
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    void InFocusDraw(vyr::cGuiSet*, float) override {}
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                         const vyr::cVector3f& avPos) override;
    vyr::tWString GetFocusText() override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    // Above 0 locks, anything else unlocks, without coins.
    void OnConnectionStateChange(iKazEntity* apSender, int alState) override;
    cKazInteractData_MoveBase* GetMoveBaseData() override { return &mMoveBaseData; }
    void OnDamage(float, int) override {}
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld* apWorld) override;
    void UpdatePropSpecific(float) override {}
    void ImplementedOnSetActive(bool) override {}
    void BeforePropDestruction() override {}

    // Locked: the lids are held shut; open: driven open and held there.
    void SetLocked(bool abLocked, bool abPlaySound);
    bool GetLocked() const { return mbLocked; }
    // The player's yes to the price: pays, opens, logs and counts.
    void OnPricePaid();

    cKazChestJointData* GetJointDataFromJoint(vyr::iPhysicsJoint* apJoint);
    cKazChestJointData* GetJointDataFromBody(vyr::iPhysicsBody* apBody);
    const std::vector<cKazChestJointData>& GetJointData() const { return mvJointData; }

    // Read by the saved-map code to record opened chests.
    bool mbLocked = false;
    int mlCoinsNeeded = 0;

private:
    std::vector<cKazChestJointData> mvJointData;
    cKazInteractData_MoveBase mMoveBaseData;
    // Answers the price message.
    iKazMessageCallback* mpMessageCallback;
};

class cKazPropLoader_Chest : public iKazPropLoader
{
public:
    explicit cKazPropLoader_Chest(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
