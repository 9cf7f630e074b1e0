#pragma once
// Hostile slime: at random intervals it checks for the player inside and attacks with
// non-lethal damage, a sound, particles, a screen shake and an optional callback. The slime
// type picks the attack's values from the game configuration.
#include "map/Area.h"

class cKazArea_SlimeDamage_SaveData : public iKazArea_SaveData
{
    VYR_SERIALIZE_CLASS(cKazArea_SlimeDamage_SaveData)

    iKazArea* CreateArea(cKazMap* apMap) override;

    int mlSlimeType = 0;
    float mfMinCheckAttackTime = 0;
    float mfMaxCheckAttackTime = 0;
    bool mbDisableAfterAttack = false;
    vyr::tString msCallback;
    float mfCheckCollisionCount = 0;
    vyr::tString msAttackSound;
    vyr::tString msAttackPS;
    float mfMinAttackDamage = 0;
    float mfMaxAttackDamage = 0;
    float mfScreenShakeAmount = 0;
};

class cKazArea_SlimeDamage : public iKazArea
{
public:
    cKazArea_SlimeDamage(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazArea_SlimeDamage() override;

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnUpdate(float afTimeStep) override;

    int mlSlimeType;
    float mfMinCheckAttackTime;
    float mfMaxCheckAttackTime;
    bool mbDisableAfterAttack;
    vyr::tString msCallback;
    vyr::tString msAttackSound;
    vyr::tString msAttackPS;
    float mfMinAttackDamage;
    float mfMaxAttackDamage;
    float mfScreenShakeAmount;
    float mfCheckCollisionCount;

private:
    void Attack();
};

class cKazAreaLoader_SlimeDamage : public iKazAreaLoader
{
public:
    explicit cKazAreaLoader_SlimeDamage(const vyr::tString& asName);

    iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) override;
    void SetupArea(iKazArea*, vyr::cWorld*) override {}
};
