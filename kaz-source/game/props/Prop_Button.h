#pragma once
// A prop the player switches on and off by using it. Each switch passes +1 or -1 to its
// connected entities and callbacks and turns its effects on or off; it can be limited to one
// direction for the player, while connections and scripts switch it either way. The loader of
// the "Button" type and the save record sit beside it.
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

class cKazProp_Button_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_Button_SaveData)

    bool mbSwitchedOn = false;
    bool mbCanBeSwitchedOn = true;
    bool mbCanBeSwitchedOff = true;
};

class cKazProp_Button : public iKazProp
{
    friend class cKazPropLoader_Button;

public:
    cKazProp_Button(const vyr::tString& asName, int alID, cKazMap* apMap);

    bool CanInteract(vyr::iPhysicsBody* apBody) override;
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                         const vyr::cVector3f& avPos) override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity* apSender, int alState) override;
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld*) override {}
    void UpdatePropSpecific(float) override {}
    void BeforePropDestruction() override {}

    // Passes the new state on and switches the effects; the player's limits do not apply.
    void SetSwitchedOn(bool abOn, bool abUseEffects);
    bool IsSwitchedOn() const { return mbSwitchedOn; }

    bool mbCanBeSwitchedOn = true;
    bool mbCanBeSwitchedOff = true;

private:
    // On until the loader applies the map's value.
    bool mbSwitchedOn = true;
};

class cKazPropLoader_Button : public iKazPropLoader
{
public:
    explicit cKazPropLoader_Button(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
