#pragma once
// A door to another map: using it asks the map handler to change to the door's map at its start
// position. A locked one plays its locked sound and shows its locked message instead, at most
// once every 2 seconds. The loader of the "LevelDoor" type and the save record sit beside it.
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

class cKazProp_LevelDoor_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_LevelDoor_SaveData)

    vyr::tString msMapFile;
    vyr::tString msStartPos;
    vyr::tString msTextEntry;
    bool mbLocked = false;
    vyr::tString msLockedSound;
    vyr::tString msLockedTextCat;
    vyr::tString msLockedTextEntry;
    bool mbShowStats = true;
};

class cKazProp_LevelDoor : public iKazProp
{
    friend class cKazPropLoader_LevelDoor;

public:
    cKazProp_LevelDoor(const vyr::tString& asName, int alID, cKazMap* apMap);

    bool CanInteract(vyr::iPhysicsBody*) override { return true; }
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_LevelDoor;
    }
    vyr::tWString GetFocusText() override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld*) override {}
    void UpdatePropSpecific(float afTimeStep) override;

    // Unlocking does not open the door.
    void SetLocked(bool abX) { mbLocked = abX; }
    bool GetLocked() const { return mbLocked; }
    float GetLockedMessageDelay() const { return mfLockedMessageDelay; }

    vyr::tString msEnterSound;
    vyr::tString msExitSound;
    vyr::tString msMapFile;
    vyr::tString msStartPos;
    vyr::tString msTextEntry;
    vyr::tString msLockedSound;
    vyr::tString msLockedTextCat;
    vyr::tString msLockedTextEntry;
    bool mbShowStats = true;

private:
    bool mbLocked = false;
    float mfLockedMessageDelay = 0;
};

class cKazPropLoader_LevelDoor : public iKazPropLoader
{
public:
    explicit cKazPropLoader_LevelDoor(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
