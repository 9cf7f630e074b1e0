#pragma once
// A lamp: its lights, billboards, particles and sounds are on while it is lit. The player
// lights it with a tinderbox for a sanity gain; scripts and connections switch it both ways;
// it may drive the colour of one map light outside any entity.
#include "map/LampLightConnection.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

class cKazProp_Lamp_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_Lamp_SaveData)

    bool mbLit = true;
    bool mbLightConnectionSetup = false;
    vyr::tString msConnectionLight;
    float mfConnectionLightAmount = 0;
    bool mbConnectionLightUseOnColor = false;
    bool mbConnectionLightUseSpec = false;
};

class cKazProp_Lamp : public iKazProp, public iKazLampLightSource
{
    friend class cKazPropLoader_Lamp;

public:
    cKazProp_Lamp(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazProp_Lamp() override;

    bool CanInteract(vyr::iPhysicsBody* apBody) override;
    // Lights an unlit lamp for one tinderbox; false without tinderboxes.
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                         const vyr::cVector3f& avPos) override;
    // "x <tinderboxes>" while the player can light it.
    vyr::tWString GetFocusText() override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity* apEntity, int alState) override;
    cKazInteractData_Grab* GetGrabData() override { return &mGrabData; }
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld*) override {}
    void UpdatePropSpecific(float afTimeStep) override;

    // Nothing when already in that state.
    void SetLit(bool abLit, bool abEffects);
    bool IsLit() const { return mbLit; }
    bool CanBeIgnitByPlayer() const { return !mbLit && mbCanBeLitByPlayer; }
    void SetupLampLightConnection();
    // The colour the first light shows while the effects are on.
    vyr::cColor GetOnLightColor() const;

    bool GetConnectionColor(bool abOnColor, vyr::cColor& aColor) const override;
    float GetConnectionFade() const override { return GetEffectsAlpha(); }
    void OnLightConnectionDeleted(cKazLampLightConnection* apConnection) override;
    // The sanity the player gains for lighting a lamp at the given sanity.
    static float SanityGain(float afSanity, float afMin, float afMax);

    bool mbLit;
    bool mbLightConnectionSetup;
    cKazLampLightConnection* mpLightConnection;
    vyr::tString msConnectionLight;
    float mfConnectionLightAmount = 0;
    bool mbConnectionLightUseOnColor = false;
    bool mbConnectionLightUseSpec = false;
    bool mbCanBeLitByPlayer = true;
    // Read from the entity file; no interaction grabs a lamp yet.
    bool mbCanBeGrabbed = false;
    cKazInteractData_Grab mGrabData;
};

class cKazPropLoader_Lamp : public iKazPropLoader
{
public:
    explicit cKazPropLoader_Lamp(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
