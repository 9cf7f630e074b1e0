#pragma once
// A photocell: thirty times a second it measures the light on its six faces; above its on
// limit it turns lit and sends +1, below its off limit unlit and -1. Between the limits its
// mesh glows in proportion.
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

class cKazProp_Photocell_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_Photocell_SaveData)

    bool mbLit = false;
    float mfLightLevel = 0;
    float mfLightLevelCheckCount = 0;
    float mfLightLevelOnLimit = 0;
    float mfLightLevelOffLimit = 0;
};

class cKazProp_Photocell : public iKazProp
{
    friend class cKazPropLoader_Photocell;

public:
    cKazProp_Photocell(const vyr::tString& asName, int alID, cKazMap* apMap);

    bool CanInteract(vyr::iPhysicsBody*) override { return false; }
    bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return true; }
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Default;
    }
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld*) override {}
    void UpdatePropSpecific(float afTimeStep) override;

    void UpdateLightLevel(float afTimeStep);
    // Where the glow heads for a level: 0 at the off limit, 1 at the on limit. Equal limits
    // give a step, and a level equal to them keeps the current glow.
    static float GlowTarget(float afLevel, float afOffLimit, float afOnLimit, float afCurrent);

    bool mbLit;
    float mfLightLevel;
    float mfLightLevelCheckCount;
    float mfLightLevelOnLimit = 0;
    float mfLightLevelOffLimit = 0;
};

class cKazPropLoader_Photocell : public iKazPropLoader
{
public:
    explicit cKazPropLoader_Photocell(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp*, vyr::cXmlElement*) override {}
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
