#pragma once
// The player in a saved game: the state it was in with that state's own record, meters and
// carried counts, the switches and speed multipliers scripts set, the lantern, death hint,
// spawned particles, flashbacks, collapse and look-at in progress, the camera and body, the
// head offsets, the enemies terrorising it, the hands and its collide callbacks. The order of
// the fields is the order in the file.
#include "core/EnginePhysicsSaveData.h"
#include "core/KazTypes.h"
#include "map/CollideCallbacks.h"
#include "player/PlayerHelper_Flashback.h"
#include "save/PlayerHandsSaveData.h"
#include "system/Container.h"
#include "system/SerializeClass.h"

class cKazMap;
class cKazPlayer;
class iKazPlayerState_SaveData;

class cKazPlayer_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazPlayer_SaveData)

    cKazPlayer_SaveData() {}
    ~cKazPlayer_SaveData() override;
    cKazPlayer_SaveData(const cKazPlayer_SaveData&) = delete;
    cKazPlayer_SaveData& operator=(const cKazPlayer_SaveData&) = delete;

    void FromPlayer(cKazPlayer* apPlayer);
    // Onto a player that has been reset and placed in the restored map.
    void ToPlayer(cKazMap* apMap, cKazPlayer* apPlayer);

    // The record class a saved state writes; null for a state that is never saved (or no
    // state at all).
    static const char* StateRecordClass(int alState);

    int mlState = 0;
    iKazPlayerState_SaveData* mpStateData = nullptr;
    bool mbActive = true;
    float mfHealth = 0;
    float mfSanity = 0;
    float mfLampOil = 0;
    float mfTerror = 0;
    int mlCoins = 0;
    int mlTinderboxes = 0;
    bool mbIsInWater = false;
    vyr::tString msWaterStepSound;
    float mfWaterSpeedMul = 1;
    bool mbJumpDisabled = false;
    bool mbCrouchDisabled = false;
    bool mbSanityDrainDisabled = false;
    bool mbCrouching = false;
    float mfInteractionMoveSpeedMul = 1;
    float mfEventMoveSpeedMul = 1;
    float mfEventRunSpeedMul = 1;
    float mfScriptMoveSpeedMul = 1;
    float mfScriptRunSpeedMul = 1;
    float mfLookSpeedMul = 1;
    float mfHurtMoveSpeedMul = 1;
    float mfInsanityCollapseSpeedMul = 1;
    float mfAspectMul = 1;
    float mfFOVMul = 1;
    float mfAspectMulGoal = 1;
    float mfFOVMulGoal = 1;
    float mfAspectMulSpeed = 0;
    float mfFOVMulSpeed = 0;
    float mfRoll = 0;
    float mfRollGoal = 0;
    float mfRollSpeedMul = 0;
    float mfRollMaxSpeed = 0;
    vyr::cVector3f mvCamAnimPos = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvCamAnimPosGoal = vyr::cVector3f(0, 0, 0);
    float mfCamAnimPosSpeedMul = 0;
    float mfCamAnimPosMaxSpeed = 0;
    vyr::cVector2f mvHeadSpinSpeed = vyr::cVector2f(0, 0);
    bool mbNoFallDamage = false;
    bool mbScriptShowFocusIconAndCrossHair = true;

    bool mbLanternOn = false;
    bool mbLanternDisabled = false;
    vyr::tString msDeathHintCat;
    vyr::tString msDeathHintEntry;
    bool mbSpawnPSActive = false;
    // A file name, whatever the prefix says; the name is the one files carry.
    vyr::tString mbSpawnPSFile;

    bool mbFlashbackActive = false;
    float mfFlashbackStartCount = 0;
    float mfFlashDelay = 0;
    vyr::tString msFlashbackFile;
    vyr::tString msFlashbackCallback;
    vyr::cContainerList<cKazFlashbackData_SaveData> mlstFlashbackQueue;

    bool mbInsanityCollapse_Active = false;
    int mlInsanityCollapse_State = 0;
    float mfInsanityCollapse_HeightAdd = 0;
    float mfInsanityCollapse_Roll = 0;
    float mfInsanityCollapse_T = 0;
    float mfSanity_AtLowSanityCount = 0;

    bool mbLookAt_Active = false;
    vyr::cVector3f mvLookAt_TargetPos = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvLookAt_CurrentSpeed = vyr::cVector3f(0, 0, 0);
    float mfLookAt_SpeedMul = 0;
    float mfLookAt_MaxSpeed = 0;
    vyr::tString msLookAt_AtTargetCallback;
    float mfLookAt_DestFovMul = 1;
    float mfLookAt_Fov = 1;
    float mfLookAt_FovSpeed = 0;
    float mfLookAt_FovMaxSpeed = 0;

    cEngineCharacterBody_SaveData mCharBody;
    vyr::cVector3f mvCameraAngles = vyr::cVector3f(0, 0, 0);
    float mfPitchMaxLimit = 0;
    float mfPitchMinLimit = 0;
    float mfYawMaxLimit = 0;
    float mfYawMinLimit = 0;
    vyr::cContainerVec<cKazHeadPosAdd> mvHeadPosAdds;
    vyr::cContainerVec<int> mvTerrorEnemyIDs;
    cKazPlayerHands_SaveData mPlayerHands;
    vyr::cContainerList<cKazCollideCallback_SaveData> mlstCollideCallbacks;

private:
    void FromHelpers(cKazPlayer* apPlayer);
    void ToHelpers(cKazPlayer* apPlayer);
    void FromMovement(cKazPlayer* apPlayer);
    void ToMovement(cKazPlayer* apPlayer);
};
