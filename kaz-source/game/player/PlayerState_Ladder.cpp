/*
 * Moves the player along a ladder in three phases held in mlState: 0 glides the body to the start
 * point and turns the view to the ladder, 1 climbs on the forward input, 2 walks off the top.
 * OnMove only stores the input, which the climb uses and clears in the next Update. Entering
 * switches off gravity and puts the lantern away, and OnLeaveState undoes this. The ladder and
 * start point arrive through cKazPlayerStateVars, which loading fills before the state is entered.
 */
#include "player/PlayerState_Ladder.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "map/Area_Ladder.h"
#include "map/Map.h"
#include "math/Math.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

VYR_SERIALIZE_BEGIN(cKazPlayerState_Ladder_SaveData, iKazPlayerState_DefaultBase_SaveData)
VYR_SERIALIZE_VAR(mlState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mvStartPosition, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mlLadderID, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfTimeCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mvCharPosition, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvGoalPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvGoalRot, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvPosAdd, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mvRotAdd, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mfMoveMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfUpSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfDownSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfStepLength, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfStepCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbPlayedSound, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfPitchMaxLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfPitchMinLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mbLanternDrawn, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazPlayerState_Ladder_SaveData)

namespace
{
    float LadderFloat(const char* asKey)
    {
        return gpBase->mpSettings->mpGameConfig
                   ? gpBase->mpSettings->mpGameConfig->GetFloat("Player_Ladder", asKey, 0)
                   : 0;
    }

    bool RayHits(iCharacterBody* apBody, const cVector3f& avStart, const cVector3f& avEnd)
    {
        return apBody->CheckRayIntersection(avStart, avEnd, nullptr, nullptr);
    }
} // namespace

cKazPlayerState_Ladder::cKazPlayerState_Ladder(cKazPlayer* apPlayer)
    : iKazPlayerState(apPlayer, eKazPlayerState_Ladder), mlState(0), mpLadder(nullptr),
      mvStartPosition(0, 0, 0), mfTimeCount(0), mvCharPosition(0, 0, 0), mvGoalPos(0, 0, 0),
      mvGoalRot(0, 0, 0), mvPosAdd(0, 0, 0), mvRotAdd(0, 0, 0), mfMoveMul(0),
      mfUpSpeed(LadderFloat("UpSpeed")), mfDownSpeed(LadderFloat("DownSpeed")),
      mfStepLength(LadderFloat("StepLength")), mfStepCount(0), mbPlayedSound(false),
      mfPitchMaxLimit(0), mfPitchMinLimit(0), mfLeaveAtTopCount(0), mbLanternDrawn(false)
{
}

// The name is built from the ladder's material: "wood" and "up" give "player_ladder_wood_up".
// Without a ladder nothing is played or counted.
void cKazPlayerState_Ladder::PlaySound(const tString& asName)
{
    if (mpLadder == nullptr || gpBase->mpHelpFuncs == nullptr)
        return;
    msLastSound = "player_ladder_" + mpLadder->GetMaterial() + "_" + asName;
    ++mlSoundsPlayed;
    gpBase->mpHelpFuncs->PlayGuiSoundData(msLastSound, eSoundEntryType_World, 1,
                                          eSoundEntityType_Main, false, nullptr);
}

// The limits are set around the view as it is now, so the view should already face the ladder.
// From pitch 0 and yaw 90 degrees they are -60 to 79 and -30 to 210.
void cKazPlayerState_Ladder::SetupHeadTurnLimits()
{
    cCamera* pCam = mpPlayer->GetCamera();
    if (pCam == nullptr)
        return;
    const float fPitch = pCam->GetPitch(), fYaw = pCam->GetYaw();
    pCam->SetPitchLimits(cVector2f(fPitch - cMath::ToRad(60), fPitch + cMath::ToRad(79)));
    pCam->SetYawLimits(cVector2f(fYaw - cMath::ToRad(120), fYaw + cMath::ToRad(120)));
}

void cKazPlayerState_Ladder::OnEnterState(eKazPlayerState)
{
    // A restored game comes the same way: LoadFromSaveDataBeforeEnter has put its ladder and start
    // point here.
    mpLadder = cKazPlayerStateVars::mpLadder;
    mvStartPosition = cKazPlayerStateVars::mvLadderStartPos;

    mpPlayer->ChangeMoveState(eKazMoveState_Normal);
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    if (pBody)
    {
        // The glide goes straight to the start point, so collision is off lest something in
        // between stop it; UpdateAttach turns it on again. Gravity stays off until OnLeaveState,
        // or the body would sink whenever no key is held.
        pBody->SetGravityActive(false);
        pBody->SetTestCollision(false);
        pBody->StopMovement();
        pBody->ResetClimbing();
    }
    cKazMoveState_Normal* pMove =
        static_cast<cKazMoveState_Normal*>(mpPlayer->GetMoveStateData(eKazMoveState_Normal));
    pMove->SetCrouch(false);
    pMove->ResetJumping();

    cKazPlayerLantern* pLantern = mpPlayer->GetLantern();
    // Noted before the lantern is put away, since afterwards IsActive could not tell whether
    // leaving must draw it again.
    mbLanternDrawn = pLantern && pLantern->IsActive();
    if (pLantern)
        pLantern->SetActive(false, true, true, false);

    mlState = 0;
    mfStepCount = 0;
    mbPlayedSound = false;
    mfMoveMul = 0;

    cCamera* pCam = mpPlayer->GetCamera();
    if (pCam)
    {
        mfPitchMinLimit = pCam->GetPitchLimits().x;
        mfPitchMaxLimit = pCam->GetPitchLimits().y;
    }

    const cVector3f vBodyPos = pBody ? pBody->GetPosition() : mvStartPosition;
    // Getting on from above the top takes 1.2 s, otherwise 0.5 s. The speed follows from the time:
    // a start point 1 unit away in 0.5 s gives mvPosAdd a length of 2.
    const float fTime = mpLadder && vBodyPos.y > mpLadder->GetMaxY() ? 1.2f : 0.5f;
    mfTimeCount = fTime;
    mvGoalPos = mvStartPosition;
    mvPosAdd = (mvGoalPos - vBodyPos) / fTime;
    mvCharPosition = vBodyPos;
    mvGoalRot = cVector3f(0, mpLadder ? mpLadder->GetStartRotation().y : 0, 0);
    if (pCam)
    {
        mvRotAdd.x = cMath::GetAngleDistanceRad(pCam->GetPitch(), 0) / fTime;
        mvRotAdd.y = cMath::GetAngleDistanceRad(pCam->GetYaw(), mvGoalRot.y) / fTime;
    }
    PlaySound("attach");
}

void cKazPlayerState_Ladder::OnLeaveState(eKazPlayerState)
{
    if (iCharacterBody* pBody = mpPlayer->GetCharacterBody())
    {
        pBody->SetGravityActive(true);
        pBody->SetTestCollision(true);
    }
    if (cCamera* pCam = mpPlayer->GetCamera())
    {
        pCam->SetPitchLimits(cVector2f(mfPitchMinLimit, mfPitchMaxLimit));
        pCam->SetYawLimits(cVector2f(0, 0));
    }
    if (mbLanternDrawn && mpPlayer->GetLantern())
        mpPlayer->GetLantern()->SetActive(true, true, true, false);
}

void cKazPlayerState_Ladder::Update(float afTimeStep)
{
    if (mpPlayer->GetCharacterBody() == nullptr || mpLadder == nullptr)
        return;
    if (mlState == 0)
        UpdateAttach(afTimeStep);
    else if (mlState == 1)
        UpdateClimb(afTimeStep);
    else
        UpdateLeaveAtTop(afTimeStep);
}

void cKazPlayerState_Ladder::UpdateAttach(float afTimeStep)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    cCamera* pCam = mpPlayer->GetCamera();
    mfTimeCount -= afTimeStep;
    mvCharPosition += mvPosAdd * afTimeStep;
    pBody->SetPosition(mvCharPosition, false);
    mvCharPosition = pBody->GetPosition();
    if (pCam)
    {
        pCam->AddPitch(afTimeStep * mvRotAdd.x);
        pCam->AddYaw(afTimeStep * mvRotAdd.y);
        pBody->SetYaw(pCam->GetYaw());
    }
    // The clock ends the glide, not the distance. From here collision counts again and the head
    // limits close around the view just reached.
    if (mfTimeCount <= 0)
    {
        pBody->SetTestCollision(true);
        SetupHeadTurnLimits();
        mlState = 1;
    }
}

void cKazPlayerState_Ladder::UpdateClimb(float afTimeStep)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    const float fMul = mfMoveMul;
    mvCharPosition = pBody->GetPosition();
    cVector3f vPos = mvCharPosition;
    if (fMul > 0)
    {
        vPos.y += fMul * mfUpSpeed * afTimeStep;
        // A change of direction drops the part step made the other way, so up and down distances
        // do not cancel out.
        if (mfStepCount < 0)
            mfStepCount = 0;
    }
    else if (fMul < 0)
    {
        vPos.y += fMul * mfDownSpeed * afTimeStep;
        if (mfStepCount > 0)
            mfStepCount = 0;
    }
    else
    {
        // A stretch of climbing that ended without a full step still sounds once.
        if (!mbPlayedSound)
        {
            if (mfStepCount > 0)
                PlaySound("up");
            else if (mfStepCount < 0)
                PlaySound("down");
        }
        // Standing still closes the stretch. mbPlayedSound stays true from the first full step
        // until here, so a longer climb adds no extra sound when it stops.
        mfStepCount = 0;
        mbPlayedSound = false;
    }

    // The new place is tested before the step count grows or the body moves, so pushing against a
    // ceiling adds nothing to the count.
    if (!pBody->CheckCharacterFits(vPos, false, 0, nullptr))
    {
        mfMoveMul = 0;
        return;
    }

    if (fMul > 0)
    {
        // Distance since the last step sound, positive going up and negative going down. With
        // speed 2, step length 0.5 and 0.1 s steps at full input it grows by 0.2, reaches 0.6 on
        // the third and sounds; the surplus 0.1 is dropped.
        mfStepCount += fMul * mfUpSpeed * afTimeStep;
        if (mfStepCount >= mfStepLength)
        {
            mfStepCount = 0;
            PlaySound("up");
            mbPlayedSound = true;
        }
    }
    else if (fMul < 0)
    {
        mfStepCount += fMul * mfDownSpeed * afTimeStep;
        if (mfStepCount <= -mfStepLength)
        {
            mfStepCount = 0;
            PlaySound("down");
            mbPlayedSound = true;
        }
    }
    pBody->SetPosition(vPos, false);

    // Half the height is taken off the position to get the bottom of the body. With height 1.8 and
    // the ladder's top at 3, phase 2 starts once vPos.y is above 3.9.
    const float fHalfHeight = 0.5f * pBody->GetSize().y;
    if (fMul > 0 && vPos.y - fHalfHeight > mpLadder->GetMaxY())
    {
        mlState = 2;
        mfLeaveAtTopCount = 2;
        PlaySound("dettach");
        mfMoveMul = 0;
        return;
    }
    // Asked only on the way down: on the way up, the floor at the foot of the ladder would end the
    // climb before it got anywhere.
    if (fMul < 0)
    {
        const cVector3f vFeet = pBody->GetFeetPosition();
        // Both rays run from 0.05 above the feet to 0.05 below, one under the body and one 0.7 of
        // its width along the ladder's forward.
        const cVector3f vFront =
            vFeet + cVector3f(0, 0.05f, 0) + mpLadder->GetForward() * pBody->GetSize().x * 0.7f;
        if (mpLadder->GetMinY() > vPos.y - fHalfHeight ||
            RayHits(pBody, vFront, vFront - cVector3f(0, 0.1f, 0)) ||
            RayHits(pBody, vFeet + cVector3f(0, 0.05f, 0), vFeet - cVector3f(0, 0.05f, 0)))
        {
            mfMoveMul = 0;
            mpPlayer->ChangeState(eKazPlayerState_Normal);
            return;
        }
    }
    // Input lasts one step: if OnMove is not called again, the next step sees 0 and stops.
    mfMoveMul = 0;
}

void cKazPlayerState_Ladder::UpdateLeaveAtTop(float afTimeStep)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    // Walks on until a ray from 0.1 above the feet to 0.3 below them finds ground; the count ends
    // the walk where there is none.
    pBody->Move(eCharDir_Forward, 1);
    mfLeaveAtTopCount -= afTimeStep;
    const cVector3f vFeet = pBody->GetFeetPosition();
    if (RayHits(pBody, vFeet + cVector3f(0, 0.1f, 0), vFeet - cVector3f(0, 0.3f, 0)) ||
        mfLeaveAtTopCount <= 0)
        mpPlayer->ChangeState(eKazPlayerState_Normal);
}

bool cKazPlayerState_Ladder::OnDoAction(eKazPlayerAction aAction, bool abPressed)
{
    if (abPressed && (aAction == eKazPlayerAction_Interact || aAction == eKazPlayerAction_Attack))
        mpPlayer->ChangeState(eKazPlayerState_Normal);
    return aAction == eKazPlayerAction_Lantern;
}

bool cKazPlayerState_Ladder::OnMove(eCharDir aDir, float afMul)
{
    // Only phase 1 takes input, and a negative afMul climbs down. A later call before the same
    // Update replaces the earlier one.
    if (mlState == 1 && aDir == eCharDir_Forward)
        mfMoveMul = afMul;
    return false;
}

bool cKazPlayerState_Ladder::OnJump(bool abPressed)
{
    if (abPressed)
    {
        mpPlayer->ChangeState(eKazPlayerState_Normal);
        static_cast<cKazMoveState_Normal*>(mpPlayer->GetMoveStateData(eKazMoveState_Normal))
            ->Jump();
    }
    return false;
}

void cKazPlayerState_Ladder::SaveToSaveData(iKazPlayerState_SaveData* apSaveData)
{
    iKazPlayerState::SaveToSaveData(apSaveData);
    cKazPlayerState_Ladder_SaveData* pData =
        static_cast<cKazPlayerState_Ladder_SaveData*>(apSaveData);
    pData->mlState = mlState;
    pData->mvStartPosition = mvStartPosition;
    // The ladder is stored by id, since a pointer means nothing in a later run; -1 stands for no
    // ladder.
    pData->mlLadderID = mpLadder ? mpLadder->GetID() : -1;
    pData->mfTimeCount = mfTimeCount;
    pData->mvCharPosition = mvCharPosition;
    pData->mvGoalPos = mvGoalPos;
    pData->mvGoalRot = mvGoalRot;
    pData->mvPosAdd = mvPosAdd;
    pData->mvRotAdd = mvRotAdd;
    pData->mfMoveMul = mfMoveMul;
    pData->mfUpSpeed = mfUpSpeed;
    pData->mfDownSpeed = mfDownSpeed;
    pData->mfStepLength = mfStepLength;
    pData->mfStepCount = mfStepCount;
    pData->mbPlayedSound = mbPlayedSound;
    pData->mfPitchMaxLimit = mfPitchMaxLimit;
    pData->mfPitchMinLimit = mfPitchMinLimit;
    pData->mbLanternDrawn = mbLanternDrawn;
    // Has no line in the serialized list, so it survives only in a record kept in memory.
    pData->mfLeaveAtTopCount = mfLeaveAtTopCount;
}

void cKazPlayerState_Ladder::LoadFromSaveDataBeforeEnter(cKazMap* apMap,
                                                         iKazPlayerState_SaveData* apSaveData)
{
    cKazPlayerState_Ladder_SaveData* pData =
        static_cast<cKazPlayerState_Ladder_SaveData*>(apSaveData);
    iKazEntity* pEntity =
        apMap ? apMap->GetEntityByID(pData->mlLadderID, eKazEntityType_Area, eKazAreaType_Ladder)
              : nullptr;
    // Never the ladder of an earlier climb: that one may belong to a map that is gone.
    mpLadder = static_cast<cKazArea_Ladder*>(pEntity);
    if (mpLadder == nullptr)
        Error("Could not find ladder with id %d\n", pData->mlLadderID);
    mvStartPosition = pData->mvStartPosition;
    // OnEnterState takes its ladder and start point from here and would otherwise overwrite the
    // members just set.
    cKazPlayerStateVars::mpLadder = mpLadder;
    cKazPlayerStateVars::mvLadderStartPos = mvStartPosition;
}

void cKazPlayerState_Ladder::LoadFromSaveDataAfterEnter(cKazMap* apMap,
                                                        iKazPlayerState_SaveData* apSaveData)
{
    iKazPlayerState::LoadFromSaveDataAfterEnter(apMap, apSaveData);
    // OnEnterState has just started a fresh glide with its own timings and limits; the saved
    // values replace them, which is why this must run after entering.
    cKazPlayerState_Ladder_SaveData* pData =
        static_cast<cKazPlayerState_Ladder_SaveData*>(apSaveData);
    // A phase the state does not have is read as climbing.
    mlState = pData->mlState >= 0 && pData->mlState <= 2 ? pData->mlState : 1;
    mfTimeCount = pData->mfTimeCount;
    mvCharPosition = pData->mvCharPosition;
    mvGoalPos = pData->mvGoalPos;
    mvGoalRot = pData->mvGoalRot;
    mvPosAdd = pData->mvPosAdd;
    mvRotAdd = pData->mvRotAdd;
    mfMoveMul = pData->mfMoveMul;
    mfUpSpeed = pData->mfUpSpeed;
    mfDownSpeed = pData->mfDownSpeed;
    mfStepLength = pData->mfStepLength;
    mfStepCount = pData->mfStepCount;
    mbPlayedSound = pData->mbPlayedSound;
    mfPitchMaxLimit = pData->mfPitchMaxLimit;
    mfPitchMinLimit = pData->mfPitchMinLimit;
    // Not in save files: a game loaded while walking off the top gets the full time again,
    // which ends within the usual two seconds.
    mfLeaveAtTopCount = pData->mfLeaveAtTopCount > 0 && pData->mfLeaveAtTopCount <= 2
                            ? pData->mfLeaveAtTopCount
                            : 2;
    mbLanternDrawn = pData->mbLanternDrawn;
    // In phase 0 UpdateAttach sets the limits when the glide ends; the later phases are past that
    // point.
    if (mlState > 0)
        SetupHeadTurnLimits();
}
