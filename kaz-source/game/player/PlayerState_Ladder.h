#pragma once
// The player on a ladder: moved onto it, climbing up and down with step sounds, and taken off
// at the bottom, on reaching ground, over the top or on a key press. The character body floats
// meanwhile (no gravity); the state places it itself. The lantern is out on the ladder.
#include "player/PlayerState_DefaultBase.h"

class cKazPlayerState_Ladder_SaveData : public iKazPlayerState_DefaultBase_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_Ladder_SaveData)

    int mlState = 0;
    vyr::cVector3f mvStartPosition = vyr::cVector3f(0, 0, 0);
    int mlLadderID = -1;
    float mfTimeCount = 0;
    vyr::cVector3f mvCharPosition = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvGoalPos = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvGoalRot = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvPosAdd = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvRotAdd = vyr::cVector3f(0, 0, 0);
    float mfMoveMul = 0;
    float mfUpSpeed = 0;
    float mfDownSpeed = 0;
    float mfStepLength = 0;
    float mfStepCount = 0;
    bool mbPlayedSound = false;
    float mfPitchMaxLimit = 0;
    float mfPitchMinLimit = 0;
    bool mbLanternDrawn = false;
    // Carried between save and load in memory only; not written to files.
    float mfLeaveAtTopCount = 0;
};

class cKazPlayerState_Ladder : public iKazPlayerState
{
public:
    explicit cKazPlayerState_Ladder(cKazPlayer* apPlayer);

    void OnEnterState(eKazPlayerState aPrevState) override;
    void OnLeaveState(eKazPlayerState aNewState) override;
    void Update(float afTimeStep) override;
    void PostUpdate(float) override {}
    // The ladder goes with its map.
    void OnMapLeave(cKazMap*) override { mpLadder = nullptr; }

    bool OnDoAction(eKazPlayerAction aAction, bool abPressed) override;
    bool OnMove(vyr::eCharDir aDir, float afMul) override;
    bool OnAddYaw(float) override { return mlState != 0; }
    bool OnAddPitch(float) override { return mlState != 0; }
    bool OnRun(bool) override { return false; }
    bool OnCrouch(bool) override { return false; }
    bool OnJump(bool abPressed) override;
    vyr::cGuiGfxElement* GetCrosshair() override { return nullptr; }

    void OnSaveBody(vyr::iPhysicsBody*, float&, bool&) override {}
    float DrawDebug(vyr::cGuiSet*, vyr::iFontData*, float afStartY) override { return afStartY; }
    bool AllowPlayerMenus() override { return false; }
    bool AllowLantern() override { return false; }

    bool IsSaved() override { return true; }
    iKazPlayerState_SaveData* CreateSaveData() override
    {
        return new cKazPlayerState_Ladder_SaveData();
    }
    void SaveToSaveData(iKazPlayerState_SaveData* apSaveData) override;
    void LoadFromSaveDataBeforeEnter(cKazMap* apMap, iKazPlayerState_SaveData* apSaveData) override;
    void LoadFromSaveDataAfterEnter(cKazMap* apMap, iKazPlayerState_SaveData* apSaveData) override;

    int GetPhase() const { return mlState; }
    // The sounds asked for, for the debug view and the tests.
    int mlSoundsPlayed = 0;
    vyr::tString msLastSound;
    cKazArea_Ladder* GetLadder() const { return mpLadder; }

private:
    void UpdateAttach(float afTimeStep);
    void UpdateClimb(float afTimeStep);
    void UpdateLeaveAtTop(float afTimeStep);
    void SetupHeadTurnLimits();
    void PlaySound(const vyr::tString& asName);

    // 0 attaching, 1 climbing, 2 leaving at the top.
    int mlState;
    cKazArea_Ladder* mpLadder;
    vyr::cVector3f mvStartPosition;
    float mfTimeCount;
    vyr::cVector3f mvCharPosition;
    vyr::cVector3f mvGoalPos;
    vyr::cVector3f mvGoalRot;
    vyr::cVector3f mvPosAdd;
    vyr::cVector3f mvRotAdd;
    float mfMoveMul;
    float mfUpSpeed;
    float mfDownSpeed;
    float mfStepLength;
    float mfStepCount;
    bool mbPlayedSound;
    float mfPitchMaxLimit;
    float mfPitchMinLimit;
    float mfLeaveAtTopCount;
    bool mbLanternDrawn;
};
