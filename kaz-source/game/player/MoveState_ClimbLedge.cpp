/*
 * Eases the climb offset of the head to zero while levelling the view, then hands over to the
 * normal move state. The speed limits stay at the base class's 0.
 */
#include "player/MoveState_ClimbLedge.h"

#include <algorithm>

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "sound/SoundEntityData.h"

using namespace vyr;

cKazMoveState_ClimbLedge::cKazMoveState_ClimbLedge(cKazPlayer* apPlayer) : iKazMoveState(apPlayer)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    auto GetF = [pConfig](const char* asKey)
    { return pConfig ? pConfig->GetFloat("Player_Movement_ClimbLedge", asKey, 0) : 0.0f; };
    mfHeadMoveSpeed = GetF("HeadMoveSpeed");
    mfHeadMoveSlowdownDist = GetF("HeadMoveSlowdownDist");
    mfGivePlayerControlDist = GetF("GivePlayerControlDist");
    mfMovePitchFactor = GetF("MovePitchFactor");
    mfMaxMovePitchSpeed = GetF("MaxMovePitchSpeed");
}

void cKazMoveState_ClimbLedge::OnEnterState(eKazMoveState)
{
    if (iCharacterBody* pBody = mpPlayer->GetCharacterBody())
        pBody->SetForceVelocity(cVector3f(0, 0, 0));
    // Only the goal is set here. The climb offset must already be in place, or the first update
    // finds it short enough and ends the climb.
    mpPlayer->MoveHeadPosAdd(eKazHeadPosAdd_ClimbLedge, cVector3f(0, 0, 0), mfHeadMoveSpeed,
                             mfHeadMoveSlowdownDist);
    if (gpBase->mpHelpFuncs)
        gpBase->mpHelpFuncs->PlayGuiSoundData("player_climb", eSoundEntryType_World, 1,
                                              eSoundEntityType_Main, false, nullptr);
}

void cKazMoveState_ClimbLedge::OnUpdate(float afTimeStep)
{
    if (mpPlayer->GetHeadPosAdd(eKazHeadPosAdd_ClimbLedge).Length() <= mfGivePlayerControlDist)
    {
        mpPlayer->ChangeMoveState(eKazMoveState_Normal);
        return;
    }
    cCamera* pCamera = mpPlayer->GetCamera();
    if (pCamera == nullptr)
        return;
    // The speed opposes the pitch: pitch 0.5 with factor 2 gives -1 per second, clamped to
    // MaxMovePitchSpeed either way. It shrinks as the view nears level.
    const float fSpeed =
        std::min(std::max(-pCamera->GetPitch() * mfMovePitchFactor, -mfMaxMovePitchSpeed),
                 mfMaxMovePitchSpeed);
    pCamera->AddPitch(fSpeed * afTimeStep);
}
