#pragma once
// The hostile critter. It idles, crawls about its home point, flees while the lit lantern's
// light reaches it, jumps at a player within its attack range and bites, reels after a real
// hit, climbs walls it runs into and falls when it loses its footing. Near the camera it
// drains the player's sanity. It moves with shape checks.
#include "specialprops/Prop_CritterBase.h"

enum eKazSpiderState
{
    eKazSpiderState_Idle,
    eKazSpiderState_Move,
    eKazSpiderState_Flee,
    // Nothing switches to it; its handler is kept for scripts of the future.
    eKazSpiderState_Hunt,
    eKazSpiderState_Hurt,
    eKazSpiderState_AttackJump,
    eKazSpiderState_AttackRecover,
    eKazSpiderState_LastEnum
};

class cKazCritter_Spider_SaveData : public iKazProp_CritterBase_SaveData
{
    VYR_SERIALIZE_CLASS(cKazCritter_Spider_SaveData)

    int mlState = 0;
    float mfFallingCount = 0;
    float mfNewGroundNormalCount = 0;
    bool mbOnGround = false;
    float mfMaxSpeed = 0.5f;
    float mfCount = 0;
    float mfPlaySoundCount = 0;
};

class cKazCritter_Spider : public iKazProp_CritterBase
{
    friend class cKazPropLoader_Critter_Spider;

public:
    cKazCritter_Spider(const vyr::tString& asName, int alID, cKazMap* apMap);

    float DrawDebug(vyr::cGuiSet*, vyr::iFontData*, float afY) override { return afY; }
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;

    // Damage above 2 makes it reel for a second.
    void OnDamageCritter(float afAmount) override;
    void UpdateCritterSpecific(float afTimeStep) override;
    // Climbs a static wall it runs into when there is wall and head room enough.
    void OnShapeCollision(const vyr::cVector3f& avPush, float afTimeStep) override;

    void UpdateVelocity(float afTimeStep);
    void UpdateGroundCheck(float afTimeStep);
    void StartAttackJump();

    float mfMaxIdleSpeed = 0;
    float mfMaxHuntSpeed = 0;
    vyr::tString msHitSound;
    vyr::tString msIdleSound;
    vyr::cVector2f mvIdleSoundRandMinMax = vyr::cVector2f(0, 0);
    vyr::tString msAttackSound;
    vyr::cVector2f mvAttackPlayerDistMinMax = vyr::cVector2f(0, 0);
    vyr::cVector2f mvMoveTimeMinMax = vyr::cVector2f(0, 0);
    vyr::cVector2f mvIdleTimeMinMax = vyr::cVector2f(0, 0);
    int mlState;
    float mfFallingCount;
    float mfNewGroundNormalCount;
    bool mbOnGround = false;
    float mfMaxSpeed;
    float mfCount;
    float mfPlaySoundCount;
    // Read for the unused hunt state only.
    float mfHuntPlayerDist = 0;
    vyr::cVector2f mvHuntTimeMinMax = vyr::cVector2f(0, 0);
};

class cKazPropLoader_Critter_Spider : public iKazPropLoader_Critter
{
public:
    explicit cKazPropLoader_Critter_Spider(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadCritterVariables(iKazProp* apProp, vyr::cXmlElement* apRootElem) override;
    void LoadCritterInstanceVariables(iKazProp*, vyr::cResourceVarsObject*) override {}
};
