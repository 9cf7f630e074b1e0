/*
 * Moves the whole player between the live game and a serializable record. FromPlayer stores the
 * current state with its own record, then the basic values, helpers, movement, body, camera, hands
 * and callbacks; ToPlayer puts them back in much the same order, with the state first. Helpers and
 * movement have their own pairs of methods, which must stay mirror images. Enemies are stored as
 * ids, so the map has to hold its entities before ToPlayer runs. Most values are written straight
 * into the player's fields, without the checks a setter might make.
 */
#include "save/PlayerSaveData.h"

#include "enemies/Enemy.h"
#include "map/Map.h"
#include "physics/CharacterBody.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerState.h"
#include "player/PlayerViewHelpers.h"
#include "scene/Camera.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// Only fields named in this table reach the file. A new value needs a line here, a copy in one of
// the From methods and the reverse copy in the matching To method; if one is left out, the value
// is lost on loading. The state record is a class pointer because its class depends on the state.
VYR_SERIALIZE_BEGIN_ROOT(cKazPlayer_SaveData)
VYR_SERIALIZE_VAR(mlState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mpStateData, eSerializeType_ClassPointer)
VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfHealth, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSanity, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLampOil, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfTerror, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlCoins, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mlTinderboxes, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbIsInWater, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msWaterStepSound, eSerializeType_String)
VYR_SERIALIZE_VAR(mfWaterSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbJumpDisabled, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbCrouchDisabled, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbSanityDrainDisabled, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbCrouching, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfInteractionMoveSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfEventMoveSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfEventRunSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfScriptMoveSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfScriptRunSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLookSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfHurtMoveSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfInsanityCollapseSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfAspectMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFOVMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfAspectMulGoal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFOVMulGoal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfAspectMulSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFOVMulSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfRoll, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfRollGoal, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfRollSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfRollMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mvCamAnimPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvCamAnimPosGoal, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfCamAnimPosSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfCamAnimPosMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mvHeadSpinSpeed, eSerializeType_Vector2f)
VYR_SERIALIZE_VAR(mbNoFallDamage, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbScriptShowFocusIconAndCrossHair, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbLanternOn, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbLanternDisabled, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msDeathHintCat, eSerializeType_String)
VYR_SERIALIZE_VAR(msDeathHintEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(mbSpawnPSActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbSpawnPSFile, eSerializeType_String)
VYR_SERIALIZE_VAR(mbFlashbackActive, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfFlashbackStartCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfFlashDelay, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msFlashbackFile, eSerializeType_String)
VYR_SERIALIZE_VAR(msFlashbackCallback, eSerializeType_String)
VYR_SERIALIZE_CONTAINER(mlstFlashbackQueue, eSerializeType_Class)
VYR_SERIALIZE_VAR(mbInsanityCollapse_Active, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlInsanityCollapse_State, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfInsanityCollapse_HeightAdd, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfInsanityCollapse_Roll, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfInsanityCollapse_T, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfSanity_AtLowSanityCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbLookAt_Active, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mvLookAt_TargetPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvLookAt_CurrentSpeed, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfLookAt_SpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLookAt_MaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(msLookAt_AtTargetCallback, eSerializeType_String)
VYR_SERIALIZE_VAR(mfLookAt_DestFovMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLookAt_Fov, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLookAt_FovSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLookAt_FovMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mCharBody, eSerializeType_Class)
VYR_SERIALIZE_VAR(mvCameraAngles, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfPitchMaxLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfPitchMinLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfYawMaxLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfYawMinLimit, eSerializeType_Float32)
VYR_SERIALIZE_CONTAINER(mvHeadPosAdds, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mvTerrorEnemyIDs, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mPlayerHands, eSerializeType_Class)
VYR_SERIALIZE_CONTAINER(mlstCollideCallbacks, eSerializeType_Class)
VYR_SERIALIZE_END(cKazPlayer_SaveData)

cKazPlayer_SaveData::~cKazPlayer_SaveData()
{
    // This record owns the state record that FromPlayer lets the state create. Deleting null is
    // harmless, so a player without one needs no test.
    delete mpStateData;
}

// Gives the class name of the record that belongs to a state, or null for a state that has none.
// ToPlayer compares it with the record's real class before the state may read it. A state that
// starts to save a record of its own needs a case here, or its record is refused on loading.
const char* cKazPlayer_SaveData::StateRecordClass(int alState)
{
    switch (alState)
    {
    case eKazPlayerState_Normal:
        return "cKazPlayerState_Normal_SaveData";
    case eKazPlayerState_HandObject:
        return "cKazPlayerState_HandObject_SaveData";
    case eKazPlayerState_UseItem:
        return "cKazPlayerState_UseItem_SaveData";
    case eKazPlayerState_InteractGrab:
        return "cKazPlayerState_InteractGrab_SaveData";
    case eKazPlayerState_InteractSlide:
        return "cKazPlayerState_InteractSlide_SaveData";
    case eKazPlayerState_Ladder:
        return "cKazPlayerState_Ladder_SaveData";
    default:
        // Null does not refuse the state itself: ToPlayer still restores such a state when no
        // record comes with it.
        return nullptr;
    }
}

//------------------------------------------------------------------
// Saving

void cKazPlayer_SaveData::FromPlayer(cKazPlayer* apPlayer)
{
    // The same object may be filled more than once, so the earlier state record is freed first.
    // Setting null matters for the branch below that creates no new one, where the destructor
    // would otherwise delete the old record again.
    delete mpStateData;
    mpStateData = nullptr;
    // Used without a null check: the player must have a current state when it is saved.
    iKazPlayerState* pState = apPlayer->GetCurrentStateData();
    // The state itself decides whether it can be saved. One that cannot leaves no trace but the
    // normal state, with mpStateData null.
    if (pState->IsSaved())
    {
        mlState = apPlayer->GetCurrentState();
        // The state creates the record because only it knows the right class. Ownership passes to
        // this object, and the next line fills the record in.
        mpStateData = pState->CreateSaveData();
        pState->SaveToSaveData(mpStateData);
    }
    else
    {
        // Comes back in the normal state.
        mlState = eKazPlayerState_Normal;
    }

    mbActive = apPlayer->mbActive;
    mfHealth = apPlayer->mfHealth;
    mfSanity = apPlayer->mfSanity;
    mfLampOil = apPlayer->mfLampOil;
    mfTerror = apPlayer->mfTerror;
    mlCoins = apPlayer->mlCoins;
    mlTinderboxes = apPlayer->mlTinderboxes;
    mvHeadSpinSpeed = apPlayer->mvHeadSpinSpeed;

    // Split off only for length; both methods read from the same player and do not depend on each
    // other.
    FromHelpers(apPlayer);
    FromMovement(apPlayer);

    // Body and camera are the two parts that may be missing. Their fields then keep the values
    // they had, and ToPlayer makes the same tests.
    if (iCharacterBody* pBody = apPlayer->GetCharacterBody())
        mCharBody.FromBody(pBody);
    if (cCamera* pCamera = apPlayer->GetCamera())
    {
        // Packed as x pitch, y yaw and z roll; ToPlayer unpacks them in this order.
        mvCameraAngles = cVector3f(pCamera->GetPitch(), pCamera->GetYaw(), pCamera->GetRoll());
        // In each pair of limits x is the minimum and y the maximum. Swapping them here or in
        // ToPlayer would turn the range around.
        mfPitchMinLimit = pCamera->GetPitchLimits().x;
        mfPitchMaxLimit = pCamera->GetPitchLimits().y;
        mfYawMinLimit = pCamera->GetYawLimits().x;
        mfYawMaxLimit = pCamera->GetYawLimits().y;
    }

    // Copied whole; the number of entries matters on loading, where a different count is not
    // accepted.
    mvHeadPosAdds.mvVector = apPlayer->mvHeadPosAdds;
    // Emptied first, as the loop only appends: a second save into this object would otherwise list
    // the enemies twice.
    mvTerrorEnemyIDs.Clear();
    // Ids take the place of pointers, which would not be valid in another run.
    for (iKazEnemy* pEnemy : apPlayer->m_setTerrorEnemies)
        mvTerrorEnemyIDs.mvVector.push_back(pEnemy->GetID());

    mPlayerHands.FromPlayerHands(apPlayer->GetHands());

    // The callbacks stay with the player. Each one is described by a record held by value, so
    // nothing here has to be freed.
    mlstCollideCallbacks.Clear();
    for (cKazCollideCallback* pCallback : apPlayer->GetCollideCallbacks())
    {
        cKazCollideCallback_SaveData record;
        record.FromCallback(pCallback);
        mlstCollideCallbacks.mlstList.push_back(record);
    }
}

// Reads the player's helper objects: lantern, death hint, crouching, spawn effect, flashback,
// insanity collapse, low sanity counter and look-at. None of them is tested for null, so the
// player must be fully set up. ToHelpers is the reverse.
void cKazPlayer_SaveData::FromHelpers(cKazPlayer* apPlayer)
{
    cKazPlayerLantern* pLantern = apPlayer->GetLantern();
    mbLanternOn = pLantern->IsActive();
    mbLanternDisabled = pLantern->IsDisabled();
    msDeathHintCat = apPlayer->GetDeath()->msHintCategory;
    msDeathHintEntry = apPlayer->GetDeath()->msHintEntry;
    // Crouching is kept in the normal move state and not in the player. The static cast is right
    // only because that very state is asked for by its index.
    mbCrouching =
        static_cast<cKazMoveState_Normal*>(apPlayer->GetMoveStateData(eKazMoveState_Normal))
            ->mbCrouching;
    mbSpawnPSActive = apPlayer->GetSpawnPS()->IsActive();
    // Holds a file name, in spite of the prefix that the field shares with the flag above. It is
    // stored even when the effect is off, but ToHelpers uses it only when it is on.
    mbSpawnPSFile = apPlayer->GetSpawnPS()->msFile;

    cKazPlayerFlashback* pFlashback = apPlayer->GetFlashback();
    // The running flashback is stored with its counters, so that it can go on from the same moment
    // instead of starting over.
    mbFlashbackActive = pFlashback->mbActive;
    mfFlashbackStartCount = pFlashback->mfStartCount;
    mfFlashDelay = pFlashback->mfFlashDelay;
    msFlashbackFile = pFlashback->msFile;
    msFlashbackCallback = pFlashback->msCallback;
    // The flashbacks still waiting are stored apart from the running one, in the order in which
    // they will come; the old list goes first because the loop appends.
    mlstFlashbackQueue.Clear();
    for (const cKazFlashbackData& data : pFlashback->mlstQueue)
    {
        cKazFlashbackData_SaveData record;
        record.msFile = data.msFile;
        record.msCallback = data.msCallback;
        mlstFlashbackQueue.mlstList.push_back(record);
    }

    cKazPlayerInsanityCollapse* pCollapse = apPlayer->GetInsanityCollapse();
    mbInsanityCollapse_Active = pCollapse->mbActive;
    // State number, height, roll and progress belong together: they describe one moment of the
    // collapse and are of use only as a group.
    mlInsanityCollapse_State = pCollapse->mlState;
    mfInsanityCollapse_HeightAdd = pCollapse->mfHeightAdd;
    mfInsanityCollapse_Roll = pCollapse->mfRoll;
    mfInsanityCollapse_T = pCollapse->mfT;
    mfSanity_AtLowSanityCount = apPlayer->GetSanityHelper()->mfAtLowSanityCount;

    cKazPlayerLookAt* pLookAt = apPlayer->GetLookAt();
    mbLookAt_Active = pLookAt->mbActive;
    mvLookAt_TargetPos = pLookAt->mvTargetPos;
    // The present speed is stored beside the target, so a turn of the head saved midway does not
    // start again from rest.
    mvLookAt_CurrentSpeed = pLookAt->mvCurrentSpeed;
    mfLookAt_SpeedMul = pLookAt->mfSpeedMul;
    mfLookAt_MaxSpeed = pLookAt->mfMaxSpeed;
    msLookAt_AtTargetCallback = pLookAt->msAtTargetCallback;
    mfLookAt_DestFovMul = pLookAt->mfDestFovMul;
    mfLookAt_Fov = pLookAt->mfFov;
    mfLookAt_FovSpeed = pLookAt->mfFovSpeed;
    mfLookAt_FovMaxSpeed = pLookAt->mfFovMaxSpeed;
}

// Plain copies from the player, nothing computed or limited. Each line has its counterpart in
// ToMovement, in the same order, which makes a missing one easy to find.
void cKazPlayer_SaveData::FromMovement(cKazPlayer* apPlayer)
{
    mbIsInWater = apPlayer->mbIsInWater;
    msWaterStepSound = apPlayer->msWaterStepSound;
    mfWaterSpeedMul = apPlayer->mfWaterSpeedMul;
    mbJumpDisabled = apPlayer->mbJumpDisabled;
    mbCrouchDisabled = apPlayer->mbCrouchDisabled;
    mbSanityDrainDisabled = apPlayer->mbSanityDrainDisabled;
    // The speed factors are kept one by one and not as their product, because each is changed by a
    // different part of the game and has to be reset on its own.
    mfInteractionMoveSpeedMul = apPlayer->mfInteractionMoveSpeedMul;
    mfEventMoveSpeedMul = apPlayer->mfEventMoveSpeedMul;
    mfEventRunSpeedMul = apPlayer->mfEventRunSpeedMul;
    mfScriptMoveSpeedMul = apPlayer->mfScriptMoveSpeedMul;
    mfScriptRunSpeedMul = apPlayer->mfScriptRunSpeedMul;
    mfLookSpeedMul = apPlayer->mfLookSpeedMul;
    mfHurtMoveSpeedMul = apPlayer->mfHurtMoveSpeedMul;
    mfInsanityCollapseSpeedMul = apPlayer->mfInsanityCollapseSpeedMul;
    // Aspect and field of view each have a value, a goal and a speed. A zoom saved at 0.9 on its
    // way to 0.7 needs all three to finish after loading.
    mfAspectMul = apPlayer->mfAspectMul;
    mfFOVMul = apPlayer->mfFOVMul;
    mfAspectMulGoal = apPlayer->mfAspectMulGoal;
    mfFOVMulGoal = apPlayer->mfFOVMulGoal;
    mfAspectMulSpeed = apPlayer->mfAspectMulSpeed;
    mfFOVMulSpeed = apPlayer->mfFOVMulSpeed;
    // Roll follows the same pattern, with a factor and a highest speed in place of the single
    // speed.
    mfRoll = apPlayer->mfRoll;
    mfRollGoal = apPlayer->mfRollGoal;
    mfRollSpeedMul = apPlayer->mfRollSpeedMul;
    mfRollMaxSpeed = apPlayer->mfRollMaxSpeed;
    // The camera's animated offset, also stored with its goal and both speed values so that the
    // movement can go on.
    mvCamAnimPos = apPlayer->mvCamAnimPos;
    mvCamAnimPosGoal = apPlayer->mvCamAnimPosGoal;
    mfCamAnimPosSpeedMul = apPlayer->mfCamAnimPosSpeedMul;
    mfCamAnimPosMaxSpeed = apPlayer->mfCamAnimPosMaxSpeed;
    mbNoFallDamage = apPlayer->mbNoFallDamage;
    mbScriptShowFocusIconAndCrossHair = apPlayer->mbScriptShowFocusIconAndCrossHair;
}

//------------------------------------------------------------------
// Loading

void cKazPlayer_SaveData::ToPlayer(cKazMap* apMap, cKazPlayer* apPlayer)
{
    // A record of another state's class would be read as the wrong type; the load check
    // refuses such files, this keeps a record made in memory just as safe.
    iKazPlayerState_SaveData* pStateData = mpStateData;
    // Null when the saved state is not one that has a record.
    const char* sClass = StateRecordClass(mlState);
    // Three cases reach RestoreState with the saved state: no record at all, whatever the state,
    // or a record whose class fits. A ladder state with a record of class
    // cKazPlayerState_Normal_SaveData does not fit, and neither does any record for a state that
    // StateRecordClass does not know; both end in the normal state.
    if (pStateData && (sClass == nullptr || pStateData->Serialize_GetTopClass() != sClass))
    {
        Warning("Saved player state %d comes with a record of class '%s'; the player stays "
                "normal.\n",
                mlState, pStateData->Serialize_GetTopClass().c_str());
        // The record is not passed on, but it stays owned by this object and is freed by the
        // destructor.
        apPlayer->RestoreState(apMap, eKazPlayerState_Normal, nullptr);
    }
    else
    {
        // Runs before all else, so that the values written below replace whatever entering the
        // state has changed, and so that the lantern in ToHelpers meets the restored state. The
        // record is null for a state that was saved without one.
        apPlayer->RestoreState(apMap, static_cast<eKazPlayerState>(mlState), pStateData);
    }

    // Written as they were: no clamping, no feedback, no events.
    apPlayer->mbActive = mbActive;
    apPlayer->mfHealth = mfHealth;
    apPlayer->mfSanity = mfSanity;
    apPlayer->mfLampOil = mfLampOil;
    apPlayer->mfTerror = mfTerror;
    apPlayer->mlCoins = mlCoins;
    apPlayer->mlTinderboxes = mlTinderboxes;
    apPlayer->mvHeadSpinSpeed = mvHeadSpinSpeed;

    // Follows RestoreState on purpose, since the lantern's switch takes the current state into
    // account.
    ToHelpers(apPlayer);
    ToMovement(apPlayer);

    if (iCharacterBody* pBody = apPlayer->GetCharacterBody())
        mCharBody.ToBody(pBody);
    if (cCamera* pCamera = apPlayer->GetCamera())
    {
        // Limits first: setting an angle clamps it to them.
        pCamera->SetPitchLimits(cVector2f(mfPitchMinLimit, mfPitchMaxLimit));
        pCamera->SetYawLimits(cVector2f(mfYawMinLimit, mfYawMaxLimit));
        // With old limits of -1 to 1 still in place, a saved pitch of 1.2 would come back as 1;
        // with its own limits set before, it is kept.
        pCamera->SetPitch(mvCameraAngles.x);
        pCamera->SetYaw(mvCameraAngles.y);
        // Roll has no saved limits, so it can be set at any point here.
        pCamera->SetRoll(mvCameraAngles.z);
    }

    // The list is taken over only when it has the length the player already uses. With 4 saved
    // entries and 5 in the player, none is copied and the player keeps its own values, so the
    // length never changes through loading.
    if (mvHeadPosAdds.mvVector.size() == apPlayer->mvHeadPosAdds.size())
        apPlayer->mvHeadPosAdds = mvHeadPosAdds.mvVector;

    // The ids are looked up in the map, which must therefore be filled already. An id that is
    // gone, belongs to something other than an enemy or comes without a map gives a warning, and
    // the loop goes on.
    for (int lID : mvTerrorEnemyIDs.mvVector)
    {
        iKazEntity* pEntity =
            apMap ? apMap->GetEntityByID(lID, eKazEntityType_LastEnum, -1) : nullptr;
        // The type test is what makes the static cast below valid, as the lookup returns a general
        // entity.
        if (pEntity && pEntity->GetEntityType() == eKazEntityType_Enemy)
            apPlayer->AddTerrorEnemy(static_cast<iKazEnemy*>(pEntity));
        else
            Warning("Could not find entity with id %d\n", lID);
    }

    // Gets the map as well, because the hand object has to be created in it again.
    mPlayerHands.ToPlayerHands(apMap, apPlayer->GetHands());

    for (cKazCollideCallback_SaveData& record : mlstCollideCallbacks.mlstList)
    {
        // Created here and not freed here: the pointer is handed to the player, which keeps it
        // from then on.
        cKazCollideCallback* pCallback = new cKazCollideCallback();
        // The callback is filled in before the player gets it, so the player never holds an empty
        // one.
        record.ToCallback(apMap, apPlayer, pCallback);
        apPlayer->AddLoadedCollideCallback(pCallback);
    }
}

// Reverse of FromHelpers. Lantern, death hint and spawn effect go through their own methods, as
// they have more to do than hold a value; the others are plain fields written directly, so nothing
// is started anew.
void cKazPlayer_SaveData::ToHelpers(cKazPlayer* apPlayer)
{
    // No sounds, hints, item or oil tests; the restored state still has its say.
    cKazPlayerLantern* pLantern = apPlayer->GetLantern();
    pLantern->SetActive(mbLanternOn, false, false, true);
    pLantern->SetDisabled(mbLanternDisabled);
    apPlayer->GetDeath()->SetHint(msDeathHintCat, msDeathHintEntry);
    static_cast<cKazMoveState_Normal*>(apPlayer->GetMoveStateData(eKazMoveState_Normal))
        ->mbCrouching = mbCrouching;
    // Both cases act: an effect that runs at the time of loading is stopped when the save had
    // none.
    if (mbSpawnPSActive)
        apPlayer->GetSpawnPS()->Start(mbSpawnPSFile);
    else
        apPlayer->GetSpawnPS()->Stop();

    cKazPlayerFlashback* pFlashback = apPlayer->GetFlashback();
    // Set by hand and not through a start call, so the saved counters are kept and the flashback
    // goes on where it was.
    pFlashback->mbActive = mbFlashbackActive;
    pFlashback->mfStartCount = mfFlashbackStartCount;
    pFlashback->mfFlashDelay = mfFlashDelay;
    pFlashback->msFile = msFlashbackFile;
    pFlashback->msCallback = msFlashbackCallback;
    // Flashbacks queued before the load must not play in the loaded game, and the loop below only
    // appends.
    pFlashback->mlstQueue.clear();
    for (const cKazFlashbackData_SaveData& record : mlstFlashbackQueue.mlstList)
        pFlashback->mlstQueue.push_back(cKazFlashbackData{record.msFile, record.msCallback});

    cKazPlayerInsanityCollapse* pCollapse = apPlayer->GetInsanityCollapse();
    pCollapse->mbActive = mbInsanityCollapse_Active;
    pCollapse->mlState = mlInsanityCollapse_State;
    pCollapse->mfHeightAdd = mfInsanityCollapse_HeightAdd;
    pCollapse->mfRoll = mfInsanityCollapse_Roll;
    pCollapse->mfT = mfInsanityCollapse_T;
    // The counter belongs to the sanity helper, a different object from the collapse above it.
    apPlayer->GetSanityHelper()->mfAtLowSanityCount = mfSanity_AtLowSanityCount;

    cKazPlayerLookAt* pLookAt = apPlayer->GetLookAt();
    // The active flag, target and present speed are written as they were, so a forced look goes on
    // and can still reach its callback.
    pLookAt->mbActive = mbLookAt_Active;
    pLookAt->mvTargetPos = mvLookAt_TargetPos;
    pLookAt->mvCurrentSpeed = mvLookAt_CurrentSpeed;
    pLookAt->mfSpeedMul = mfLookAt_SpeedMul;
    pLookAt->mfMaxSpeed = mfLookAt_MaxSpeed;
    pLookAt->msAtTargetCallback = msLookAt_AtTargetCallback;
    pLookAt->mfDestFovMul = mfLookAt_DestFovMul;
    pLookAt->mfFov = mfLookAt_Fov;
    pLookAt->mfFovSpeed = mfLookAt_FovSpeed;
    pLookAt->mfFovMaxSpeed = mfLookAt_FovMaxSpeed;
}

// Reverse of FromMovement: plain assignments whose order does not matter, as none reads a value
// set by another.
void cKazPlayer_SaveData::ToMovement(cKazPlayer* apPlayer)
{
    apPlayer->mbIsInWater = mbIsInWater;
    apPlayer->msWaterStepSound = msWaterStepSound;
    apPlayer->mfWaterSpeedMul = mfWaterSpeedMul;
    apPlayer->mbJumpDisabled = mbJumpDisabled;
    apPlayer->mbCrouchDisabled = mbCrouchDisabled;
    apPlayer->mbSanityDrainDisabled = mbSanityDrainDisabled;
    apPlayer->mfInteractionMoveSpeedMul = mfInteractionMoveSpeedMul;
    apPlayer->mfEventMoveSpeedMul = mfEventMoveSpeedMul;
    apPlayer->mfEventRunSpeedMul = mfEventRunSpeedMul;
    apPlayer->mfScriptMoveSpeedMul = mfScriptMoveSpeedMul;
    apPlayer->mfScriptRunSpeedMul = mfScriptRunSpeedMul;
    apPlayer->mfLookSpeedMul = mfLookSpeedMul;
    apPlayer->mfHurtMoveSpeedMul = mfHurtMoveSpeedMul;
    apPlayer->mfInsanityCollapseSpeedMul = mfInsanityCollapseSpeedMul;
    // Value and goal are written separately. Setting only the goal would make the view drift to it
    // from whatever it was before the load.
    apPlayer->mfAspectMul = mfAspectMul;
    apPlayer->mfFOVMul = mfFOVMul;
    apPlayer->mfAspectMulGoal = mfAspectMulGoal;
    apPlayer->mfFOVMulGoal = mfFOVMulGoal;
    apPlayer->mfAspectMulSpeed = mfAspectMulSpeed;
    apPlayer->mfFOVMulSpeed = mfFOVMulSpeed;
    // Changes only the player's own roll value; the camera's roll is stored apart, in
    // mvCameraAngles, and set in ToPlayer.
    apPlayer->mfRoll = mfRoll;
    apPlayer->mfRollGoal = mfRollGoal;
    apPlayer->mfRollSpeedMul = mfRollSpeedMul;
    apPlayer->mfRollMaxSpeed = mfRollMaxSpeed;
    apPlayer->mvCamAnimPos = mvCamAnimPos;
    apPlayer->mvCamAnimPosGoal = mvCamAnimPosGoal;
    apPlayer->mfCamAnimPosSpeedMul = mfCamAnimPosSpeedMul;
    apPlayer->mfCamAnimPosMaxSpeed = mfCamAnimPosMaxSpeed;
    apPlayer->mbNoFallDamage = mbNoFallDamage;
    apPlayer->mbScriptShowFocusIconAndCrossHair = mbScriptShowFocusIconAndCrossHair;
}
