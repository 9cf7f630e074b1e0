#pragma once
// An item lying in the map: the pick crosshair, a glow while the player is near, and on
// interaction a hand-over to the inventory, with a sound, a message and "OnPickup".
#include "core/ItemTypeEnum.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

class cKazProp_Item_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_Item_SaveData)

    vyr::tString msVal;
    vyr::tString msExtraVal;
    int mlSpawnContainerID = -1;
    float mfAmount = 1;
    vyr::tString msSubItemTypeName;
};

class cKazProp_Item : public iKazProp
{
    friend class cKazPropLoader_Item;

public:
    cKazProp_Item(const vyr::tString& asName, int alID, cKazMap* apMap);

    bool CanInteract(vyr::iPhysicsBody* apBody) override;
    // The pick-up; an item the inventory refuses stays. Always true.
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Pick;
    }
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld*) override {}
    // The glow near the player.
    void UpdatePropSpecific(float afTimeStep) override;

    eKazItemType GetItemType() const { return mItemType; }

    vyr::tString msVal;
    vyr::tString msExtraVal;
    int mlSpawnContainerID;
    float mfFlashAlpha;
    eKazItemType mItemType = eKazItemType_Puzzle;
    vyr::tString msImageName;
    vyr::tString msPickSound;
    vyr::tString msSubItemTypeName;
    // Coins, health, sanity or oil; for notes +-1 (opens in the journal or not), doubled when
    // narrated.
    float mfAmount;
};

class cKazPropLoader_Item : public iKazPropLoader
{
public:
    explicit cKazPropLoader_Item(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
