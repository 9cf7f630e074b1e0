#pragma once
// A trigger box that starts one of the player's flashbacks when the player walks in, testing
// ten times a second. It fires once: it switches itself off as it starts the flashback.
#include "map/Area.h"

class cKazArea_Flashback_SaveData : public iKazArea_SaveData
{
    VYR_SERIALIZE_CLASS(cKazArea_Flashback_SaveData)

    iKazArea* CreateArea(cKazMap* apMap) override;

    vyr::tString msFlashbackFile;
    vyr::tString msCallback;
};

class cKazArea_Flashback : public iKazArea
{
public:
    cKazArea_Flashback(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazArea_Flashback() override;

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    // Steps shorter than most of a logic step (the restore's single tiny update) are ignored.
    void OnUpdate(float afTimeStep) override;

    vyr::tString msFlashbackFile;
    vyr::tString msCallback;
    float mfCheckCount;
};

class cKazAreaLoader_Flashback : public iKazAreaLoader
{
public:
    explicit cKazAreaLoader_Flashback(const vyr::tString& asName);

    iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) override;
    void SetupArea(iKazArea*, vyr::cWorld*) override {}
};
