#pragma once
// Water (or any liquid) in a box of the map: bodies in it float through the physics
// buoyancy, bob on waves near the player, and splash on entering; the player in it is slowed
// and takes the liquid's step sound.
#include "map/Area.h"
#include "math/MathTypes.h"

namespace vyr
{
    class iCharacterBody;
    class iPhysicsMaterial;
    class iPhysicsWorld;
} // namespace vyr

class cKazArea_Liquid_SaveData : public iKazArea_SaveData
{
    VYR_SERIALIZE_CLASS(cKazArea_Liquid_SaveData)

    iKazArea* CreateArea(cKazMap* apMap) override;

    float mfDensity = 0;
    float mfLinearViscosity = 0;
    float mfAngularViscosity = 0;
    vyr::tString msPhysicsMaterial;
    bool mbHasWaves = false;
    float mfWaveAmp = 0;
    float mfWaveFreq = 0;
    float mfPlayerSpeedMul = 0.8f;
    float mfMaxWaveDistanceSqr = 625;
};

class cKazArea_Liquid : public iKazArea
{
public:
    cKazArea_Liquid(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazArea_Liquid() override;

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnUpdate(float afTimeStep) override;
    // The resting surface: the top of the box, whatever its rotation.
    void SetupAfterLoad(vyr::cWorld* apWorld) override;

    void DoBuoyancyOnBody(vyr::iPhysicsBody* apBody, float afSurfaceY, bool abInLiquid);
    void DoBuoyancyOnCharBody(vyr::iCharacterBody* apCharBody, float afSurfaceY, bool abInLiquid);
    void SplashEffect(vyr::iPhysicsBody* apBody, float afSurfaceY);

    // Logs when the physics world (the map's, for null) has no such material.
    void SetPhysicsMaterial(const vyr::tString& asName, vyr::iPhysicsWorld* apPhysics);
    float GetSurfaceHeight();

    float mfDensity;
    float mfLinearViscosity;
    float mfAngularViscosity;
    vyr::iPhysicsMaterial* mpPhysicsMaterial;
    bool mbHasWaves;
    float mfWaveAmp;
    float mfWaveFreq;
    float mfPlayerSpeedMul;
    float mfMaxWaveDistanceSqr;
    float mfWaveTime;
    vyr::cPlanef mSurfacePlane;
};

class cKazAreaLoader_Liquid : public iKazAreaLoader
{
public:
    explicit cKazAreaLoader_Liquid(const vyr::tString& asName);

    iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) override;
    void SetupArea(iKazArea*, vyr::cWorld*) override {}
};
