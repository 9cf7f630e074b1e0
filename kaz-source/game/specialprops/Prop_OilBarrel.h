#pragma once
// An oil barrel the player refills the lantern from. Its content is fixed by the first look or
// use from what the player then lacks, counting the carried lamp oil.
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

class cKazProp_OilBarrel_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_OilBarrel_SaveData)

    bool mbAmountCalculated = false;
    float mfOilAmount = 0;
};

class cKazProp_OilBarrel : public iKazProp
{
    friend class cKazPropLoader_OilBarrel;

public:
    cKazProp_OilBarrel(const vyr::tString& asName, int alID, cKazMap* apMap);

    bool CanInteract(vyr::iPhysicsBody*) override { return true; }
    // The refill; false for an empty barrel or a full lantern.
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Grab;
    }
    // How full the barrel is, in quarters.
    vyr::tWString GetFocusText() override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld*) override {}
    void UpdatePropSpecific(float) override {}

    // Once: 10 plus what the stock lacks of 100, between 10 and 100.
    void CalculateOilAmount();
    // The content for a stock of lantern plus carried oil.
    static float OilAmountForStock(float afStock);
    // The entry of a focus text or refill message for an amount: "<prefix>025" to "<prefix>100".
    static vyr::tString QuarterEntry(const vyr::tString& asPrefix, float afAmount);

    vyr::tString msFillSound;
    vyr::tString msEmptySound;
    bool mbAmountCalculated;
    float mfOilAmount = 0;
};

class cKazPropLoader_OilBarrel : public iKazPropLoader
{
public:
    explicit cKazPropLoader_OilBarrel(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp*, vyr::cResourceVarsObject*) override {}
};
