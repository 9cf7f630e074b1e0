#pragma once
// A box in which the insanity handler may start one of its random events while the player is
// inside, tested at random intervals from the game configuration; it may switch itself off
// after the first event it starts.
#include "map/Area.h"

class cKazArea_Insanity_SaveData : public iKazArea_SaveData
{
    VYR_SERIALIZE_CLASS(cKazArea_Insanity_SaveData)

    iKazArea* CreateArea(cKazMap* apMap) override;

    bool mbAutoDisable = false;
};

class cKazArea_Insanity : public iKazArea
{
public:
    cKazArea_Insanity(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazArea_Insanity() override;

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnUpdate(float afTimeStep) override;

    float mfCheckTimeMin;
    float mfCheckTimeMax;
    float mfCheckCount;
    bool mbAutoDisable;
};

class cKazAreaLoader_Insanity : public iKazAreaLoader
{
public:
    explicit cKazAreaLoader_Insanity(const vyr::tString& asName);

    iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) override;
    void SetupArea(iKazArea*, vyr::cWorld*) override {}
};
