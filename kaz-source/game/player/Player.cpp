/*
 * Ties the player together: one object owns a table of action states, a table of move states and a
 * list of helpers, and hands input, frame updates and map messages on to them. Movement and look
 * input goes to the current action state first, which can refuse it, then to the current move
 * state, and from there to the character body or camera. The body is made per map while the camera
 * is made once in the constructor, so code that runs between maps has to cope with a missing body.
 * Switching goes through ChangeState and ChangeMoveState, which run the old state's leave hook
 * before the new one's enter hook. Within a frame, movement and state logic come before the head
 * offsets, helpers and camera, which build on their results.
 */
#include "player/Player.h"

#include "core/KazBase.h"
#include "core/WorldInventory.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "map/AreaNodes.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "physics/PhysicsWorld.h"
#include "player/MoveState.h"
#include "player/MoveState_ClimbLedge.h"
#include "player/MoveState_Normal.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerState.h"
#include "player/PlayerState_Grab.h"
#include "player/PlayerState_HandObject.h"
#include "player/PlayerState_Ladder.h"
#include "player/PlayerState_Normal.h"
#include "player/PlayerState_Push.h"
#include "player/PlayerState_InteractLever.h"
#include "player/PlayerState_InteractSwingDoor.h"
#include "player/PlayerState_InteractWheel.h"
#include "player/PlayerState_Slide.h"
#include "player/PlayerState_UseItem.h"
#include "player/PlayerViewHelpers.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "scene/Scene.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// Multipliers start at 1 and their goals match them, so no fade is under way on the first frame.
// The states and helpers built in the body receive a half-built player: config values and camera
// are set by then, but the helper pointers are assigned last, so a state's constructor must not
// use them.
cKazPlayer::cKazPlayer()
    : iKazUpdateable("KazPlayer"), mpCamera(nullptr), mpCharBody(nullptr), mbActive(true),
      mbNoFallDamage(false), mCurrentState(eKazPlayerState_Normal),
      mCurrentMoveState(eKazMoveState_Normal), mfHealth(100), mfSanity(100), mfLampOil(100),
      mfTerror(0), mlCoins(0), mlTinderboxes(0), mbMoveInput(false), mbRunInput(false),
      mbJumpInput(false), mbIsInWater(false), mfWaterSpeedMul(1), mfInteractionMoveSpeedMul(1),
      mfLookSpeedMul(1), mbJumpDisabled(false), mbCrouchDisabled(false),
      mbSanityDrainDisabled(false), mfEventMoveSpeedMul(1), mfEventRunSpeedMul(1),
      mfScriptMoveSpeedMul(1), mfScriptRunSpeedMul(1), mfHurtMoveSpeedMul(1),
      mfInsanityCollapseSpeedMul(1), mvHeadSpinSpeed(0, 0), mvHeadPosAddSum(0, 0, 0),
      mfFocusDistance(0), mpEntityInFocus(nullptr), mpBodyInFocus(nullptr), mpTerrorSound(nullptr),
      mlTerrorSoundID(-1), mfAspectMul(1), mfFOVMul(1), mfAspectMulGoal(1), mfFOVMulGoal(1),
      mfAspectMulSpeed(0), mfFOVMulSpeed(0), mfRoll(0), mfRollGoal(0), mfRollSpeedMul(0),
      mfRollMaxSpeed(0), mvCamAnimPos(0, 0, 0), mvCamAnimPosGoal(0, 0, 0), mfCamAnimPosSpeedMul(0),
      mfCamAnimPosMaxSpeed(0), mfFocusTextAlpha(0), mbShowCrossHair(true),
      mbScriptShowFocusIconAndCrossHair(true), mFocusIconStyle(eKazFocusIconStyle_Default),
      mlMaxPrevSpeedsSaved(0), mfAvgSpeed(0), mvBodySize(0, 0, 0), mvBodyCrouchSize(0, 0, 0),
      mvCameraPosAdd(0, 0, 0), mfHeadSpinDamageSpeed(0), mfHeadSpinDeacc(0), mfMass(0), mfAspect(1),
      mfFOV(0), mfTerrorIncSpeed(0), mfTerrorDecSpeed(0), mfAutoKillYPos(0), mpFocusFont(nullptr),
      mpPhysicsWorld(nullptr)
{
    // The config may be null, in which case the lookups below fall back to 0 or an empty value;
    // the settings object itself has to exist.
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    auto GetF = [pConfig](const char* asSection, const char* asKey)
    { return pConfig ? pConfig->GetFloat(asSection, asKey, 0) : 0.0f; };
    auto GetV = [pConfig](const char* asSection, const char* asKey)
    {
        return pConfig ? pConfig->GetVector3f(asSection, asKey, cVector3f(0, 0, 0))
                       : cVector3f(0, 0, 0);
    };

    // Without an engine there is no camera and the aspect stays 1, which is why later code tests
    // mpCamera before using it.
    cEngine* pEngine = gpBase->mpEngine;
    if (pEngine)
    {
        mpCamera = pEngine->GetScene()->CreateCamera(eCameraMoveMode_Walk);
        // The height test guards the division: 1920 by 1080 gives about 1.78, while a height of 0
        // keeps the aspect at 1.
        const cVector2f vScreen = pEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();
        if (vScreen.y > 0)
            mfAspect = vScreen.x / vScreen.y;
    }
    // Configured in degrees and kept in radians, so 70 becomes about 1.22. The stored value stays
    // unscaled; mfFOVMul is applied when the camera is set.
    mfFOV = cMath::ToRad(GetF("Player_General", "FOV"));
    if (mpCamera)
    {
        mpCamera->SetFOV(mfFOV);
        mpCamera->SetAspect(mfAspect);
        mpCamera->SetFarClipPlane(GetF("Player_General", "FarClipPlane"));
        mpCamera->SetNearClipPlane(GetF("Player_General", "NearClipPlane"));
        // Looking up and down stops at 70 degrees either way, about 1.22 radians.
        mpCamera->SetPitchLimits(cVector2f(cMath::ToRad(-70), cMath::ToRad(70)));
    }

    mfHeadSpinDamageSpeed = GetF("Player_General", "HeadSpinDamageSpeed");
    mfHeadSpinDeacc = GetF("Player_General", "HeadSpinDeacc");
    msTerrorSound = pConfig ? pConfig->GetString("Player_General", "TerrorSound", "") : "";
    mfTerrorIncSpeed = GetF("Player_General", "TerrorIncSpeed");
    mfTerrorDecSpeed = GetF("Player_General", "TerrorDecSpeed");
    mlMaxPrevSpeedsSaved = pConfig ? pConfig->GetInt("Player_General", "MaxPrevSpeedsSaved", 0) : 0;
    mfAutoKillYPos = GetF("Player_General", "AutoKillYPos");
    mvBodySize = GetV("Player_Body", "Size");
    mvBodyCrouchSize = GetV("Player_Body", "CrouchSize");
    mvCameraPosAdd = GetV("Player_Body", "CameraPosAdd");
    mfMass = GetF("Player_Body", "Mass");

    // Filled by value; the construction order is the table's own.
    mvStates.resize(eKazPlayerState_LastEnum, nullptr);
    // The table is indexed by the enum value and the switching code calls through a slot without a
    // null test, so a newly added state needs its entry here before anything can change to it.
    mvStates[eKazPlayerState_Normal] = new cKazPlayerState_Normal(this);
    mvStates[eKazPlayerState_HandObject] = new cKazPlayerState_HandObject(this);
    mvStates[eKazPlayerState_UseItem] = new cKazPlayerState_UseItem(this);
    mvStates[eKazPlayerState_InteractGrab] = new cKazPlayerState_InteractGrab(this);
    mvStates[eKazPlayerState_InteractPush] = new cKazPlayerState_InteractPush(this);
    mvStates[eKazPlayerState_InteractSlide] = new cKazPlayerState_InteractSlide(this);
    mvStates[eKazPlayerState_InteractSwingDoor] = new cKazPlayerState_InteractSwingDoor(this);
    mvStates[eKazPlayerState_InteractLever] = new cKazPlayerState_InteractLever(this);
    mvStates[eKazPlayerState_InteractWheel] = new cKazPlayerState_InteractWheel(this);
    mvStates[eKazPlayerState_Ladder] = new cKazPlayerState_Ladder(this);

    // The same rule holds for move states: a slot left null would crash on the first change to it.
    mvMoveStates.resize(eKazMoveState_LastEnum, nullptr);
    mvMoveStates[eKazMoveState_Normal] = new cKazMoveState_Normal(this);
    mvMoveStates[eKazMoveState_ClimbLedge] = new cKazMoveState_ClimbLedge(this);

    mvHeadPosAdds.resize(eKazHeadPosAdd_LastEnum);
    // The enum's last value serves as the slot count. The slots start at zero and not moving, in
    // line with the zero mvHeadPosAddSum set above.
    for (cKazHeadPosAdd& add : mvHeadPosAdds)
    {
        add.mvAdd = cVector3f(0, 0, 0);
        add.mbMoving = false;
        add.mvMoveGoal = cVector3f(0, 0, 0);
        add.mfMoveSpeed = 0;
        add.mfMoveSlowDownDist = 0;
    }

    // The order every message reaches them in.
    mvHelpers.push_back(mpHudEffect = new cKazPlayerHudEffect(this));
    // A helper is held twice: the list is used for broadcasts and owns it, while the typed pointer
    // is for direct calls such as mpLean->Lean. Deleting through the typed pointer would free it a
    // second time in the destructor.
    mvHelpers.push_back(mpLightLevel = new cKazPlayerLightLevel(this));
    mvHelpers.push_back(mpInDarkness = new cKazPlayerInDarkness(this));
    mvHelpers.push_back(mpLean = new cKazPlayerLean(this));
    mvHelpers.push_back(mpDeath = new cKazPlayerDeath(this));
    mvHelpers.push_back(mpHands = new cKazPlayerHands(this));
    mvHelpers.push_back(mpLantern = new cKazPlayerLantern(this));
    mvHelpers.push_back(mpSanity = new cKazPlayerSanity(this));
    mvHelpers.push_back(mpLookAt = new cKazPlayerLookAt(this));
    mvHelpers.push_back(mpFlashback = new cKazPlayerFlashback(this));
    mvHelpers.push_back(mpHurt = new cKazPlayerHurt(this));
    mvHelpers.push_back(mpSpawnPS = new cKazPlayerSpawnPS(this));
    mvHelpers.push_back(mpCamDirEffects = new cKazPlayerCamDirEffects(this));
    mvHelpers.push_back(mpInsanityCollapse = new cKazPlayerInsanityCollapse(this));
}

// Helpers are deleted before states and move states, so a helper's destructor can still reach a
// state, but the destructor of a state must not touch a helper.
cKazPlayer::~cKazPlayer()
{
    DestroyCollideCallbacks();
    STLDeleteAll(mvHelpers);
    STLDeleteAll(mvStates);
    STLDeleteAll(mvMoveStates);
    // The camera stays with the scene.
}

//------------------------------------------------------------------
// Module messages

void cKazPlayer::Reset()
{
    // The current states are set directly instead of through ChangeState, so the state that was
    // active gets no leave hook.
    mbActive = true;
    mCurrentMoveState = eKazMoveState_Normal;
    // eKazMoveState_LastEnum as the previous state means there was none; an enter hook must not
    // use that argument as a table index. The action state below is entered the same way.
    mvMoveStates[eKazMoveState_Normal]->OnEnterState(eKazMoveState_LastEnum);
    mCurrentState = eKazPlayerState_Normal;
    mvStates[eKazPlayerState_Normal]->OnEnterState(eKazPlayerState_LastEnum);

    mbNoFallDamage = false;
    mfHealth = mfSanity = mfLampOil = 100;
    mfTerror = 0;
    mlCoins = mlTinderboxes = 0;
    mbMoveInput = mbRunInput = mbJumpInput = false;
    mbIsInWater = false;
    msWaterStepSound = "";
    mfWaterSpeedMul = mfInteractionMoveSpeedMul = mfLookSpeedMul = 1;
    mbJumpDisabled = mbCrouchDisabled = mbSanityDrainDisabled = false;
    mfEventMoveSpeedMul = mfEventRunSpeedMul = mfScriptMoveSpeedMul = mfScriptRunSpeedMul = 1;
    mfHurtMoveSpeedMul = mfInsanityCollapseSpeedMul = 1;
    mvHeadSpinSpeed = cVector2f(0, 0);
    mvHeadPosAddSum = cVector3f(0, 0, 0);
    mfFocusDistance = 0;
    mpEntityInFocus = nullptr;
    mpBodyInFocus = nullptr;
    // Values and goals are set together; resetting just one of the two would start a fade towards
    // the other.
    mfAspectMul = mfFOVMul = mfAspectMulGoal = mfFOVMulGoal = 1;
    mfAspectMulSpeed = mfFOVMulSpeed = mfRoll = mfRollGoal = mfRollSpeedMul = mfRollMaxSpeed = 0;
    mvCamAnimPos = mvCamAnimPosGoal = cVector3f(0, 0, 0);
    msFocusText = msPrevFocusText = L"";
    mfFocusTextAlpha = 0;
    mbScriptShowFocusIconAndCrossHair = true;
    mlstPrevSpeeds.clear();
    mfAvgSpeed = 0;
    // The body itself belongs to the map's physics world.
    mpCharBody = nullptr;
    mpPhysicsWorld = nullptr;

    // Stopped before the handle and ID are cleared, since afterwards the player no longer knows
    // which sound it was.
    StopTerrorSound();
    mpTerrorSound = nullptr;
    mlTerrorSoundID = -1;

    for (cKazHeadPosAdd& add : mvHeadPosAdds)
    {
        add.mvAdd = cVector3f(0, 0, 0);
        add.mbMoving = false;
    }

    DestroyCollideCallbacks();
    m_setTerrorEnemies.clear();

    if (mpCamera)
    {
        mpCamera->SetRoll(0);
        mpCamera->SetPitch(0);
        mpCamera->SetYaw(0);
        // The multipliers were set back to 1 above, so the camera gets the configured field of
        // view and the plain aspect.
        mpCamera->SetFOV(mfFOV * mfFOVMul);
        mpCamera->SetAspect(mfAspect * mfAspectMul);
    }

    // Helpers come last and so find the player's own values already reset.
    RunHelperMessage(eUpdateableMessage_Reset, 0);
}

void cKazPlayer::OnLeaveContainer(const tString&)
{
    // The held inputs are dropped so that run or jump does not stay on if the key's release goes
    // to another container.
    mbRunInput = false;
    mbJumpInput = false;
    switch (mCurrentState)
    {
    case eKazPlayerState_InteractGrab:
    case eKazPlayerState_InteractPush:
    case eKazPlayerState_InteractLever:
    case eKazPlayerState_InteractWheel:
    case eKazPlayerState_InteractSlide:
        // Going through ChangeState runs the leave hook, which gives the interaction its chance to
        // let go. States not listed, such as the ladder, carry on when the container returns.
        ChangeState(eKazPlayerState_Normal);
        break;
    default:
        break;
    }
}

void cKazPlayer::OnMapEnter(cKazMap* apMap)
{
    // Both move states hear of the new map, because either can become current while it is played.
    // Of the action states just the current one is told.
    mvMoveStates[eKazMoveState_Normal]->OnMapEnter();
    mvMoveStates[eKazMoveState_ClimbLedge]->OnMapEnter();
    // The enter hook runs again with the state as its own predecessor and without a leave hook
    // before it, so a move state must tolerate being entered twice in a row.
    GetCurrentMoveStateData()->OnEnterState(mCurrentMoveState);
    GetCurrentStateData()->OnMapEnter(apMap);
    RunHelperKazMessage(eKazUpdateableMessage_OnMapEnter, apMap);
    msFocusText = msPrevFocusText = L"";
    mfFocusTextAlpha = 0;
    mbIsInWater = false;
    mpEntityInFocus = nullptr;
    mpBodyInFocus = nullptr;
}

void cKazPlayer::OnMapLeave(cKazMap* apMap)
{
    // Done first, so that a held prop or ladder is left while the map it belongs to is still
    // there. The OnMapLeave call below therefore reaches the normal state.
    ChangeState(eKazPlayerState_Normal);
    GetCurrentStateData()->OnMapLeave(apMap);
    // Nothing handed over for the next state may outlive the map it points into.
    cKazPlayerStateVars::Clear();
    DestroyCollideCallbacks();
    RunHelperKazMessage(eKazUpdateableMessage_OnMapLeave, apMap);
    m_setTerrorEnemies.clear();
    mpEntityInFocus = nullptr;
    mpBodyInFocus = nullptr;
    // Goals go back along with the values, so a zoom or tilt begun on this map does not carry on
    // in the next one.
    mfAspectMulGoal = mfAspectMul = mfFOVMulGoal = mfFOVMul = 1;
    mfRollGoal = mfRoll = 0;
    if (mpCamera)
    {
        mpCamera->SetRoll(0);
        mpCamera->SetFOV(mfFOV * mfFOVMul);
        mpCamera->SetAspect(mfAspect * mfAspectMul);
    }
}

void cKazPlayer::CreateWorldEntities(cKazMap* apMap)
{
    // The body is made before the helpers get their message, so they can use it there. With a null
    // map or no physics world the player stays without a body, and the helpers are still told.
    if (apMap && apMap->GetPhysicsWorld())
        CreateCharacterBody(apMap->GetPhysicsWorld());
    RunHelperKazMessage(eKazUpdateableMessage_CreateWorldEntities, apMap);
}

void cKazPlayer::DestroyWorldEntities(cKazMap* apMap)
{
    // The reverse of the set-up: the body goes first, so a helper handling this message must not
    // count on it.
    DestroyCharacterBody();
    RunHelperKazMessage(eKazUpdateableMessage_DestroyWorldEntities, apMap);
}

iPhysicsBody* cKazPlayer::GetBody(int)
{
    // The index is ignored, and callers get null while there is no character body.
    return mpCharBody ? mpCharBody->GetCurrentBody() : nullptr;
}

//------------------------------------------------------------------
// Per-frame

void cKazPlayer::Update(float afTimeStep)
{
    // The in-game container also runs between maps; without a body there is nothing to move.
    if (mpCharBody)
        GetCurrentMoveStateData()->Update(afTimeStep);
    // Unlike the move state, the action state is updated without a body too and has to allow for
    // that.
    GetCurrentStateData()->Update(afTimeStep);
    if (mpCharBody)
    {
        UpdateHeadPosAdd(afTimeStep);
        UpdateHeadSpin(afTimeStep);
    }
    RunHelperMessage(eUpdateableMessage_Update, afTimeStep);
    // Cleared after the states and helpers have read it, so it means that Move was called since
    // the last update. Clearing it earlier would make the player look idle to them, and Move has
    // to be called again for the next frame.
    mbMoveInput = false;

    if (mpCharBody == nullptr)
        return;
    // The comparison is strict: with a limit of -50, a height of -50 survives and -50.1 kills. If
    // no config was loaded the limit is 0. The rest of the frame still runs after the health is
    // set.
    if (mpCharBody->GetPosition().y < mfAutoKillYPos)
        SetHealth(0);

    // The handler may not exist yet and there may be no current map; collision callbacks are
    // skipped in both cases.
    cKazMap* pMap = gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
    if (pMap)
        CheckCollisionCallback("Player", pMap);

    // Placed after movement, head offsets and helpers, so the camera follows this frame's values
    // and does not trail a frame behind.
    UpdateCamera(afTimeStep);
    UpdateTerror(afTimeStep);
    UpdateFocusText(afTimeStep);
    UpdateAvgSpeed(afTimeStep);
}

void cKazPlayer::PostUpdate(float afTimeStep)
{
    // Helpers go before the state here, the opposite of Update, so the state's late step sees what
    // the helpers did.
    RunHelperMessage(eUpdateableMessage_PostUpdate, afTimeStep);
    GetCurrentStateData()->PostUpdate(afTimeStep);
}

void cKazPlayer::OnDraw(float afFrameTime)
{
    GetCurrentMoveStateData()->OnDraw(afFrameTime);
    GetCurrentStateData()->OnDraw(gpBase->mpGameHudSet, afFrameTime);
    RunHelperMessage(eUpdateableMessage_OnDraw, afFrameTime);
    DrawHud(afFrameTime);
}

void cKazPlayer::RenderSolid(cRendererCallbackFunctions* apFunctions)
{
    GetCurrentStateData()->RenderSolid(apFunctions);
    for (iKazPlayerHelper* pHelper : mvHelpers)
        pHelper->RenderSolid(apFunctions);
}

void cKazPlayer::RenderTrans(cRendererCallbackFunctions* apFunctions)
{
    // Helpers are not called in this pass; a helper that draws gets RenderSolid alone.
    GetCurrentStateData()->RenderTrans(apFunctions);
}

void cKazPlayer::RunHelperMessage(eUpdateableMessage aMessage, float afX)
{
    // Helpers are called in list order. The number is the time step or frame time for the messages
    // that take one and is ignored for the rest. A message without a case returns at the first
    // helper, so a new message needs its own case to arrive.
    for (iKazPlayerHelper* pHelper : mvHelpers)
    {
        switch (aMessage)
        {
        case eUpdateableMessage_OnPostBufferSwap:
            pHelper->OnPostBufferSwap();
            break;
        case eUpdateableMessage_OnStart:
            pHelper->OnStart();
            break;
        case eUpdateableMessage_OnDraw:
            pHelper->OnDraw(afX);
            break;
        case eUpdateableMessage_OnPostRender:
            pHelper->OnPostRender(afX);
            break;
        case eUpdateableMessage_Update:
            pHelper->Update(afX);
            break;
        case eUpdateableMessage_PostUpdate:
            pHelper->PostUpdate(afX);
            break;
        case eUpdateableMessage_OnExit:
            pHelper->OnExit();
            break;
        case eUpdateableMessage_Reset:
            pHelper->Reset();
            break;
        case eUpdateableMessage_AppGotInputFocus:
            pHelper->AppGotInputFocus();
            break;
        case eUpdateableMessage_AppGotMouseFocus:
            pHelper->AppGotMouseFocus();
            break;
        case eUpdateableMessage_AppGotVisibility:
            pHelper->AppGotVisibility();
            break;
        case eUpdateableMessage_AppLostInputFocus:
            pHelper->AppLostInputFocus();
            break;
        case eUpdateableMessage_AppLostMouseFocus:
            pHelper->AppLostMouseFocus();
            break;
        case eUpdateableMessage_AppLostVisibility:
            pHelper->AppLostVisibility();
            break;
        default:
            return;
        }
    }
}

void cKazPlayer::RunHelperKazMessage(eKazUpdateableMessage aMessage, void* apData)
{
    // The pointer is used by the four map messages alone. As it travels as void*, the caller must
    // pass a real cKazMap pointer; a pointer to another type or to a base class would be misread
    // by this cast.
    cKazMap* pMap = static_cast<cKazMap*>(apData);
    for (iKazPlayerHelper* pHelper : mvHelpers)
    {
        switch (aMessage)
        {
        case eKazUpdateableMessage_SaveMainConfig:
            pHelper->SaveMainConfig();
            break;
        case eKazUpdateableMessage_SaveUserConfig:
            pHelper->SaveUserConfig();
            break;
        case eKazUpdateableMessage_LoadMainConfig:
            pHelper->LoadMainConfig();
            break;
        case eKazUpdateableMessage_LoadUserConfig:
            pHelper->LoadUserConfig();
            break;
        case eKazUpdateableMessage_ClearFonts:
            pHelper->ClearFonts();
            break;
        case eKazUpdateableMessage_LoadFonts:
            pHelper->LoadFonts();
            break;
        case eKazUpdateableMessage_OnGameStart:
            pHelper->OnGameStart();
            break;
        case eKazUpdateableMessage_OnMapEnter:
            pHelper->OnMapEnter(pMap);
            break;
        case eKazUpdateableMessage_OnMapLeave:
            pHelper->OnMapLeave(pMap);
            break;
        case eKazUpdateableMessage_DestroyWorldEntities:
            pHelper->DestroyWorldEntities(pMap);
            break;
        case eKazUpdateableMessage_CreateWorldEntities:
            pHelper->CreateWorldEntities(pMap);
            break;
        default:
            return;
        }
    }
}

//------------------------------------------------------------------
// Input

void cKazPlayer::Move(eCharDir aDir, float afMul)
{
    // Set before the states are asked, so it records the wish to move even when a state refuses it
    // or there is no body.
    mbMoveInput = true;
    // The order matters because evaluation stops at the first false: an action state that uses the
    // movement itself keeps it from both the move state and the body.
    if (GetCurrentStateData()->OnMove(aDir, afMul) &&
        GetCurrentMoveStateData()->OnMove(aDir, afMul) && mpCharBody)
        mpCharBody->Move(aDir, afMul);
}

void cKazPlayer::AddYaw(float afAmount)
{
    // The states are given the scaled amount, not the raw input.
    afAmount *= mfLookSpeedMul;
    if (GetCurrentStateData()->OnAddYaw(afAmount) && GetCurrentMoveStateData()->OnAddYaw(afAmount))
    {
        // The amount is doubled on its way to the camera: an input of 0.1 with a look multiplier
        // of 0.5 reaches the states as 0.05 and the direction effects as 0.1. What the effects
        // return is what turns the camera.
        const float fAdd = mpCamDirEffects->AddAndGetYawAdd(afAmount * 2);
        if (mpCamera)
        {
            mpCamera->AddYaw(fAdd);
            // The body copies the camera's resulting angle instead of adding the same step, so the
            // two cannot drift apart.
            if (mpCharBody)
                mpCharBody->SetYaw(mpCamera->GetYaw());
        }
    }
}

void cKazPlayer::AddPitch(float afAmount)
{
    afAmount *= mfLookSpeedMul;
    if (GetCurrentStateData()->OnAddPitch(afAmount) &&
        GetCurrentMoveStateData()->OnAddPitch(afAmount))
    {
        // Handled like yaw, but the body is left alone: pitch belongs to the camera, which holds
        // it within the limits set in the constructor.
        const float fAdd = mpCamDirEffects->AddAndGetPitchAdd(afAmount * 2);
        if (mpCamera)
            mpCamera->AddPitch(fAdd);
    }
}

void cKazPlayer::Run(bool abPressed)
{
    // Stored before the state can refuse it, so the flag follows the key even while running is
    // blocked.
    mbRunInput = abPressed;
    if (GetCurrentStateData()->OnRun(abPressed))
        GetCurrentMoveStateData()->OnRun(abPressed);
}

void cKazPlayer::Crouch(bool abPressed)
{
    // Just the press is blocked. A release goes through even when crouching has been disabled in
    // the meantime, so the states can still react to it.
    if (abPressed && (mbCrouchDisabled || mpInsanityCollapse->IsActive()))
        return;
    if (GetCurrentStateData()->OnCrouch(abPressed))
        GetCurrentMoveStateData()->OnCrouch(abPressed);
}

void cKazPlayer::Jump(bool abPressed)
{
    if (abPressed && (mbJumpDisabled || mpInsanityCollapse->IsActive()))
        return;
    // Stored after the check, unlike the run flag: a blocked press leaves it unchanged, while a
    // release always clears it.
    mbJumpInput = abPressed;
    if (GetCurrentStateData()->OnJump(abPressed))
        GetCurrentMoveStateData()->OnJump(abPressed);
}

void cKazPlayer::Lean(float afAmount)
{
    mpLean->Lean(afAmount);
}

void cKazPlayer::DoAction(eKazPlayerAction aAction, bool abPressed)
{
    // The state may use up the action by returning false. Otherwise a press of the lantern action
    // toggles the lantern; the release must be ignored, or it would undo the press.
    if (GetCurrentStateData()->OnDoAction(aAction, abPressed) &&
        aAction == eKazPlayerAction_Lantern && abPressed)
        mpLantern->SetActive(!mpLantern->IsActive(), true, true, true);
}

void cKazPlayer::Scroll(float afAmount)
{
    GetCurrentStateData()->OnScroll(afAmount);
}

bool cKazPlayer::AllowPlayerMenus()
{
    return GetCurrentStateData()->AllowPlayerMenus();
}

//------------------------------------------------------------------
// States and placing

void cKazPlayer::ChangeState(eKazPlayerState aState)
{
    // Asking for the current state does nothing, so its hooks cannot be rerun this way.
    if (aState == mCurrentState)
        return;
    const eKazPlayerState prev = mCurrentState;
    // The leave hook runs while mCurrentState still names the old state. It must not call
    // ChangeState itself: the lines below would overwrite that choice, and the state entered in
    // between would never be left.
    mvStates[prev]->OnLeaveState(aState);
    mCurrentState = aState;
    // Set before the enter hook so that the hook can already rely on it.
    mvStates[aState]->SetPreviousState(prev);
    mvStates[aState]->OnEnterState(prev);
}

void cKazPlayer::ChangeMoveState(eKazMoveState aState)
{
    if (aState == mCurrentMoveState)
        return;
    const eKazMoveState prev = mCurrentMoveState;
    // The same order as for action states, except that the previous state is only passed to the
    // enter hook and not stored by this method.
    mvMoveStates[prev]->OnLeaveState(aState);
    mCurrentMoveState = aState;
    mvMoveStates[aState]->OnEnterState(prev);
}

void cKazPlayer::RestoreState(cKazMap* apMap, eKazPlayerState aState,
                              iKazPlayerState_SaveData* apData)
{
    // The value comes from a save and would index the table, so it is checked first. The record is
    // dropped with it, because it was written for some other state.
    if (aState < 0 || aState >= eKazPlayerState_LastEnum)
    {
        Warning("Saved player state %d does not exist; the player stays normal.\n", aState);
        aState = eKazPlayerState_Normal;
        apData = nullptr;
    }
    bool bValid = true;
    bool bLoadedBeforeEnter = false;
    // This test leans on the enum's order: values from grab to slide count as states that need a
    // prop and a body. A state added between them gets this check as well.
    if (aState >= eKazPlayerState_InteractGrab && aState <= eKazPlayerState_InteractSlide)
    {
        // The record names the prop and body; the hand-over block is rebuilt from it first.
        if (apData)
            mvStates[aState]->LoadFromSaveDataBeforeEnter(apMap, apData);
        // Remembers that the first load has been done, so the general load further down does not
        // run it twice.
        bLoadedBeforeEnter = apData != nullptr;
        iKazEntity* pProp = cKazPlayerStateVars::mpInteractProp;
        // Both body and prop are needed, and the prop must still exist on the map; without a map
        // that last test is skipped. If no record was given, whatever the shared variables already
        // hold is judged.
        bValid = cKazPlayerStateVars::mpInteractBody && pProp &&
                 (apMap == nullptr || apMap->EntityExists(pProp));
    }
    else if (aState == eKazPlayerState_Ladder)
    {
        // The ladder state finds its ladder on the map from its record, before it is checked.
        if (apData)
            mvStates[aState]->LoadFromSaveDataBeforeEnter(apMap, apData);
        bLoadedBeforeEnter = apData != nullptr;
        bValid = cKazPlayerStateVars::mpLadder != nullptr;
    }
    if (!bValid)
    {
        Warning("Saved player state %d has nothing to work on in this map; the player stays "
                "normal.\n",
                aState);
        // The record is dropped too, since the normal state must not be given data saved by
        // another state.
        aState = eKazPlayerState_Normal;
        apData = nullptr;
    }
    // Serves the states that needed no check. For example, a hand object with a record is loaded
    // here, entered and then loaded again after entry, whereas a grab whose prop is gone was
    // loaded above and ends as normal with no further loading.
    if (apData && !bLoadedBeforeEnter)
        mvStates[aState]->LoadFromSaveDataBeforeEnter(apMap, apData);
    // If the player is already in this state no enter hook runs, but the load after entry still
    // does.
    ChangeState(aState);
    if (apData)
        mvStates[aState]->LoadFromSaveDataAfterEnter(apMap, apData);
}

void cKazPlayer::PlaceAtStartNode(cKazNode_PlayerStart* apNode)
{
    // Any interaction is ended before the body moves, so a held prop or ladder is let go at the
    // old place. A null node leaves the player standing where he is.
    ChangeState(eKazPlayerState_Normal);
    mbIsInWater = false;
    if (apNode)
        PlaceAt(apNode->mvPos, apNode->mfAngle);
    // After the feet are there: the field is laid out around them, not where the player was.
    if (mpSpawnPS->IsActive())
        mpSpawnPS->RespawnAll();
}

void cKazPlayer::OnEntityDestroyed(iKazEntity* apEntity)
{
    if (apEntity == nullptr)
        return;
    // The state is told while the focus and shared pointers still name the entity, so it can let
    // go of it properly before they are cleared.
    GetCurrentStateData()->OnDestroyEntity(apEntity);
    if (mpEntityInFocus == apEntity)
    {
        mpEntityInFocus = nullptr;
        mpBodyInFocus = nullptr;
    }
    // Prop and body are cleared as a pair; a body left behind would point into the entity that is
    // going away.
    if (cKazPlayerStateVars::mpInteractProp == apEntity)
    {
        cKazPlayerStateVars::mpInteractProp = nullptr;
        cKazPlayerStateVars::mpInteractBody = nullptr;
    }
}

void cKazPlayer::PlaceAt(const cVector3f& avFeetPos, float afYaw)
{
    if (mpCharBody == nullptr)
        return;
    mpCharBody->SetFeetPosition(avFeetPos, false);
    mpCharBody->SetYaw(afYaw);
    if (mpCamera)
    {
        // The camera must get the same angle as the body. AddYaw copies the camera's yaw to the
        // body, so with an old camera angle the first look input would turn the player back.
        mpCamera->SetYaw(afYaw);
        mpCamera->SetPitch(0);
    }
    // Steps the body at once instead of waiting for the next frame. One millisecond is short
    // enough to hardly move it: at 5 units per second that is 0.005 units.
    mpCharBody->Update(0.001f);
}

void cKazPlayer::SetCurrentHandObjectDrawn(bool abDrawn)
{
    tString sHandObject;
    // With nothing equipped the call ends here, whether the object was to be shown or hidden, and
    // the hands stay as they are.
    if (!gpBase->mWorldHooks.mpInventory->GetEquippedHandObject(&sHandObject))
        return;
    mpHands->SetActiveHandObject(abDrawn ? sHandObject : "");
}
