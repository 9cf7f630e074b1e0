#pragma once
// A spot the player can use to read a description and hear a sound; below a sanity threshold
// the level's insane description and sound take their place. The sound is held back for half
// a second after every use.
#include "map/Area.h"

class cKazArea_Examine_SaveData : public iKazArea_SaveData
{
    VYR_SERIALIZE_CLASS(cKazArea_Examine_SaveData)

    iKazArea* CreateArea(cKazMap* apMap) override;

    vyr::tString msDescCat;
    vyr::tString msDescEntry;
    vyr::tString msDescInsaneCat;
    vyr::tString msDescInsaneEntry;
    vyr::tString msSound;
    vyr::tString msInsaneSound;
};

class cKazArea_Examine : public iKazArea
{
public:
    cKazArea_Examine(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazArea_Examine() override;

    bool CanInteract(vyr::iPhysicsBody*) override { return true; }
    // Shows the description and plays the sound; true whatever was shown.
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Grab;
    }

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnUpdate(float afTimeStep) override;

    float mfMaxExamineSanity;
    vyr::tString msDescCat;
    vyr::tString msDescEntry;
    vyr::tString msDescInsaneCat;
    vyr::tString msDescInsaneEntry;
    vyr::tString msSound;
    vyr::tString msInsaneSound;
    float mfSoundCount;
};

class cKazAreaLoader_Examine : public iKazAreaLoader
{
public:
    explicit cKazAreaLoader_Examine(const vyr::tString& asName);

    iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) override;
    void SetupArea(iKazArea*, vyr::cWorld*) override {}
};
