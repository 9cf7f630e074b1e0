#pragma once
// The plain trigger box of a level: no behaviour beyond the entity base. Scripts use it
// through its callbacks and collide callbacks; one with an interact callback or item
// interaction can be used by the player like an object.
#include "map/Area.h"

class cKazArea_Script_SaveData : public iKazArea_SaveData
{
    VYR_SERIALIZE_CLASS(cKazArea_Script_SaveData)

    iKazArea* CreateArea(cKazMap* apMap) override;

    bool mbItemInteraction = false;
};

class cKazArea_Script : public iKazArea
{
public:
    cKazArea_Script(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazArea_Script() override;

    bool CanInteract(vyr::iPhysicsBody* apBody) override;
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                         const vyr::cVector3f& avPos) override;

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;

    void OnConnectionStateChange(iKazEntity*, int) override {}

    bool GetItemInteraction() const { return mbItemInteraction; }
    void SetItemInteraction(bool abX) { mbItemInteraction = abX; }

private:
    bool mbItemInteraction;
};

class cKazAreaLoader_Script : public iKazAreaLoader
{
public:
    explicit cKazAreaLoader_Script(const vyr::tString& asName);

    iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) override;
    void SetupArea(iKazArea* apArea, vyr::cWorld* apWorld) override;
};
