#pragma once
// A sign, label or inscription: looking at it shows its translated text with the default
// crosshair; using it does nothing.
#include "map/Area.h"

class cKazArea_Sign_SaveData : public iKazArea_SaveData
{
    VYR_SERIALIZE_CLASS(cKazArea_Sign_SaveData)

    iKazArea* CreateArea(cKazMap* apMap) override;

    vyr::tString msTextCat;
    vyr::tString msTextEntry;
};

class cKazArea_Sign : public iKazArea
{
public:
    cKazArea_Sign(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazArea_Sign() override;

    bool CanInteract(vyr::iPhysicsBody*) override { return true; }
    bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return false; }
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Default;
    }
    // Looked up anew each time, so a change of language shows at once.
    vyr::tWString GetFocusText() override;

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}

    vyr::tString msTextCat;
    vyr::tString msTextEntry;
};

class cKazAreaLoader_Sign : public iKazAreaLoader
{
public:
    explicit cKazAreaLoader_Sign(const vyr::tString& asName);

    iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) override;
    void SetupArea(iKazArea*, vyr::cWorld*) override {}
};
