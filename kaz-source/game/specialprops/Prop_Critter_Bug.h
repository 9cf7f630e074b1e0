#pragma once
// The harmless critter: it wanders in loose curves about where it was placed, scurries away
// from a player who comes close, may pause now and then, and makes a normal or a scared noise
// from time to time. It moves with ray checks and falls with a gravity of its own.
#include "specialprops/Prop_CritterBase.h"

class cKazCritter_Bug_SaveData : public iKazProp_CritterBase_SaveData
{
    VYR_SERIALIZE_CLASS(cKazCritter_Bug_SaveData)

    float mfPlaySoundCount = 0;
};

class cKazCritter_Bug : public iKazProp_CritterBase
{
    friend class cKazPropLoader_Critter_Bug;

public:
    cKazCritter_Bug(const vyr::tString& asName, int alID, cKazMap* apMap);

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void UpdateCritterSpecific(float afTimeStep) override { UpdateVelocity(afTimeStep); }

    void UpdateVelocity(float afTimeStep);

    float mfPlaySoundCount;
    float mfPauseCount;
    bool mbPaused;
    float mfMaxSpeed = 0;
    float mfMaxSpeedNormal = 0;
    float mfMaxSpeedAfraid = 0;
    float mfGravity = 0;
    float mfPlayerFleeDistance = 0;
    float mfFleeMul = 0;
    // Read but not used: the pull home has a fixed strength.
    float mfBackToSpawnPointMul = 0;
    float mfWanderCircleRadius = 0;
    float mfWanderCircleDist = 0;
    bool mbHasRandomPauses = false;
    vyr::cVector2f mvRandomPauseTimeMinMax = vyr::cVector2f(0, 0);
    vyr::cVector2f mvRandomMoveTimeMinMax = vyr::cVector2f(0, 0);
    vyr::tString msNormalSound;
    vyr::cVector2f mvNormalSoundRandMinMax = vyr::cVector2f(0, 0);
    vyr::tString msScaredSound;
    vyr::cVector2f mvScaredSoundRandMinMax = vyr::cVector2f(0, 0);
};

class cKazPropLoader_Critter_Bug : public iKazPropLoader_Critter
{
public:
    explicit cKazPropLoader_Critter_Bug(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadCritterVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadCritterInstanceVariables(iKazProp*, vyr::cResourceVarsObject*) override {}
};
