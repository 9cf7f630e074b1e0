/*
 * Turns keys, mouse buttons and mouse movement into calls on the player, the menus and the other
 * screens. Each Update first runs UpdateGlobalInput, which serves quitting, screenshots and the
 * GUI, and then at most one handler, picked by mState. The handlers ask for actions by id:
 * BecameTriggerd for a press, WasTriggerd for a release and IsTriggerd for a key that is held. The
 * constructor makes the actions, LoadUserConfig gives them the user's keys, and OnStart must run
 * before the first step in the game state, since that state's handlers use the player it fetches.
 */
#include "core/InputHandler.h"

#include <cmath>

#include "core/ConfigHandler.h"
#include "core/DebugHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Renderer.h"
#include "gui/Gui.h"
#include "hud/EffectHandler.h"
#include "hud/LoadScreenHandler.h"
#include "hud/MessageHandler.h"
#include "input/Action.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/LowLevelInput.h"
#include "input/Mouse.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "map/MapHandler.h"
#include "menu/Credits.h"
#include "menu/DemoEnd.h"
#include "menu/MainMenu.h"
#include "menu/PreMenu.h"
#include "player/Player.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "save/SaveHandler.h"
#include "scene/Viewport.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Given to DoubleTriggerd for the left, middle and right buttons; the wheel has no double
    // click.
    const float kDoubleClickTime = 0.3f;
    // The journal page QuestLog opens.
    const int kJournalQuestLogPage = 3;
} // namespace

// The engine must exist by now, because the input and graphics modules are taken from it. Without
// a game config the smoothing length stays 0, which SmoothSamples takes as no smoothing, even
// while mbSmoothMouse is true.
cKazInputHandler::cKazInputHandler()
    : iKazUpdateable("KazInputHandler"), mpGraphics(nullptr), mpInput(nullptr), mpPlayer(nullptr),
      mState(eKazInputState_Game), mbSmoothMouse(true), mbInvertMouse(false), mfMouseSensitivity(1),
      mlMaxSmoothMousePos(0), mfPrevSmoothMousePosMul(0)
{
    mpInput = gpBase->mpEngine->GetInput();
    mpGraphics = gpBase->mpEngine->GetGraphics();
    if (cConfigFile* pGame = gpBase->mpGameConfig)
    {
        mlMaxSmoothMousePos = pGame->GetInt("Input", "MaxSmoothMousePos", 0);
        mfPrevSmoothMousePosMul = pGame->GetFloat("Input", "PrevSmoothMousePosMul", 0);
    }
    // Needs mpInput, so it comes after the engine lookups.
    CreateActions();
}

// The actions belong to the engine's input module.
cKazInputHandler::~cKazInputHandler()
{
    mlstMousePos.clear();
}

// Until this runs mpPlayer is null, and UpdateGameInput and UpdateGamePlayerInput call straight
// through it.
void cKazInputHandler::OnStart()
{
    mpPlayer = gpBase->mpPlayer;
}

// Ends the render log that the PrintInfo key starts in UpdateGlobalInput. The flag lasts until the
// next frame is drawn; without this reset every later frame would be logged too.
void cKazInputHandler::OnPostRender(float afFrameTime)
{
    (void)afFrameTime;
    cViewport* pViewport = gpBase->mpMapHandler ? gpBase->mpMapHandler->GetViewport() : nullptr;
    if (pViewport && pViewport->GetRenderSettings())
        pViewport->GetRenderSettings()->mbLog = false;
}

void cKazInputHandler::Update(float afTimeStep)
{
    (void)afTimeStep;
    // Runs before mState is read, so a state change made in here already decides which handler
    // runs in this same step.
    UpdateGlobalInput();
    switch (mState)
    {
    case eKazInputState_Game:
        UpdateGameInput();
        break;
    case eKazInputState_MainMenu:
        UpdateMainMenuInput();
        break;
    case eKazInputState_Inventory:
        UpdateInventoryInput();
        break;
    case eKazInputState_Journal:
        UpdateJournalInput();
        break;
    case eKazInputState_Debug:
        UpdateDebugInput();
        break;
    case eKazInputState_PreMenu:
        UpdatePreMenuInput();
        break;
    case eKazInputState_Credits:
        UpdateCreditsInput();
        break;
    case eKazInputState_DemoEnd:
        UpdateDemoEndInput();
        break;
    case eKazInputState_LoadScreen:
        UpdateLoadScreenInput();
        break;
    default:
        break;
    }
}

//------------------------------------------------------------------
// Actions and bindings

void cKazInputHandler::CreateActions()
{
    KazCreateActions(mpInput);
}

void cKazInputHandler::CreateSubAction(cAction* apAction, const tString& asType, int alValue)
{
    KazCreateSubAction(apAction, asType, alValue);
}

tWString cKazInputHandler::GetInputName(const tString& asActionName)
{
    return KazGetInputName(mpInput, asActionName);
}

// The fallbacks match the constructor's values: not inverted, smoothed, sensitivity 1. Key
// bindings have a config of their own, so they are loaded even when there is no user config.
void cKazInputHandler::LoadUserConfig()
{
    if (cConfigFile* pUser = gpBase->mpUserConfig)
    {
        mbInvertMouse = pUser->GetBool("Input", "InvertMouse", false);
        mbSmoothMouse = pUser->GetBool("Input", "SmoothMouse", true);
        mfMouseSensitivity = pUser->GetFloat("Input", "MouseSensitivity", 1);
    }
    KazLoadKeyBindings(mpInput, gpBase->mpUserKeyConfig);
}

// Writes the same three keys LoadUserConfig reads, so a name changed in one place must change in
// the other or the setting falls back to its default. The smoothing length and weight come from
// the game config and are not written.
void cKazInputHandler::SaveUserConfig()
{
    if (cConfigFile* pUser = gpBase->mpUserConfig)
    {
        pUser->SetBool("Input", "InvertMouse", mbInvertMouse);
        pUser->SetBool("Input", "SmoothMouse", mbSmoothMouse);
        pUser->SetFloat("Input", "MouseSensitivity", mfMouseSensitivity);
    }
    KazSaveKeyBindings(mpInput, gpBase->mpUserKeyConfig);
}

//------------------------------------------------------------------
// State and mouse look

void cKazInputHandler::ChangeState(eKazInputState aState)
{
    mState = aState;
    // Exit, Inventory and other actions mean something in more than one state, so a press seen by
    // both the old and the new state would act twice.
    mpInput->ResetActionsToCurrentState();
    // Old samples would be averaged into the first look after the change and turn the view by a
    // movement made before it.
    mlstMousePos.clear();
}

// Decides whether UpdateGlobalInput passes keys, pointer and clicks to the GUI. Game, Credits and
// LoadScreen answer false because their handlers read the actions directly. The inventory answers
// true until it shows a message, and then UpdateInventoryInput handles the mouse itself.
bool cKazInputHandler::CurrentStateSendsInputToGui()
{
    switch (mState)
    {
    case eKazInputState_MainMenu:
    case eKazInputState_Journal:
    case eKazInputState_Debug:
    case eKazInputState_PreMenu:
    case eKazInputState_DemoEnd:
        return true;
    case eKazInputState_Inventory:
        return !(gpBase->mpInventory && gpBase->mpInventory->IsMessageActive());
    default:
        return false;
    }
}

// Scales the movement, rounds it to whole pixels and gives it as a share of the screen: 10 pixels
// at sensitivity 1.5 on a screen 800 wide become 15 / 800 = 0.01875. Adding 0.5 before the floor
// rounds halves upward for both signs, so 1.5 gives 2 and -1.5 gives -1. A movement of 1 at
// sensitivity 0.4 rounds to 0 and is lost. Neither side of avScreenSize may be 0.
cVector2f cKazInputHandler::MouseMoveToLook(const cVector2l& avRel, float afSensitivity,
                                            const cVector2f& avScreenSize)
{
    const int lX = (int)std::floor((double)avRel.x * (double)afSensitivity + 0.5);
    const int lY = (int)std::floor((double)avRel.y * (double)afSensitivity + 0.5);
    return cVector2f((float)lX / avScreenSize.x, (float)lY / avScreenSize.y);
}

// Gives the weighted mean of the last alMax samples, newest first: the newest weighs 1 and each
// older one afPrevMul times the one before it. With alMax 3, afPrevMul 0.5 and x values 4, 2 and 0
// from newest to oldest, x becomes (4 + 1 + 0) / 1.75, about 2.86.
cVector2f cKazInputHandler::SmoothSamples(std::list<cVector2f>& alstSamples, int alMax,
                                          float afPrevMul, const cVector2f& avPos)
{
    // Nothing may be kept: the look follows the mouse unsmoothed.
    if (alMax < 1)
    {
        alstSamples.clear();
        return avPos;
    }
    alstSamples.push_front(avPos);
    // Each call adds one sample, so dropping one is enough as long as alMax does not shrink
    // between calls.
    if ((int)alstSamples.size() > alMax)
        alstSamples.pop_back();

    float fWeight = 1;
    float fWeightSum = 0;
    cVector2f vSum(0, 0);
    for (const cVector2f& vSample : alstSamples)
    {
        vSum += vSample * fWeight;
        fWeightSum += fWeight;
        fWeight *= afPrevMul;
    }
    // The sample just added weighs 1, so the sum is at least 1 for an afPrevMul of 0 or more. At 0
    // the older samples count for nothing and the result is avPos.
    return vSum / fWeightSum;
}

// Adds avPos to the history as well as reading it, so call it once per step; a second call would
// count the same movement twice.
cVector2f cKazInputHandler::GetSmoothMousePos(const cVector2f& avPos)
{
    return SmoothSamples(mlstMousePos, mlMaxSmoothMousePos, mfPrevSmoothMousePosMul, avPos);
}

//------------------------------------------------------------------
// Screenshots

tString cKazInputHandler::SafeScreenShotExt(const tString& asExt)
{
    // The text becomes part of a file name, so only 1 to 16 ASCII letters and digits are let
    // through: 'png' is kept, while an empty text, 'tar.gz' or anything with a slash gives 'jpg'.
    bool bSafe = !asExt.empty() && asExt.size() <= 16;
    for (char c : asExt)
        bSafe =
            bSafe && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    if (bSafe)
        return asExt;
    Warning("Screenshot extension '%s' is not a plain file extension; using 'jpg'\n",
            asExt.c_str());
    return "jpg";
}

// Prefers the Desktop folder inside asHome and falls back to asHome itself. The result ends in a
// slash either way.
tWString cKazInputHandler::ScreenShotFolder(const tWString& asHome)
{
    tWString sFolder = cString::AddSlashAtEndW(asHome, '/');
    if (cPlatform::FolderExists(sFolder + L"Desktop"))
        sFolder += L"Desktop/";
    return sFolder;
}

// Counts up from 0 and takes the first name that no file has, so older pictures are kept and a gap
// left by a deleted one is filled again. The file is not made here: a second call before the save
// gives the same path.
tWString cKazInputHandler::ScreenShotPath(const tWString& asFolder, const tString& asExt)
{
    const tWString sBase = cString::AddSlashAtEndW(asFolder, '/') + L"Morvane_Screenshot_";
    const tWString sExt = L"." + cString::To16Char(SafeScreenShotExt(asExt));
    for (int lCount = 0;; ++lCount)
    {
        const tWString sPath = sBase + cString::To16Char(cString::ToString(lCount, 3)) + sExt;
        if (!cPlatform::FileExists(sPath))
            return sPath;
    }
}

// Gives the path of the written picture, or an empty string when the frame could not be copied or
// the file not saved.
tWString cKazInputHandler::SaveScreenShot()
{
    const tString sExt = gpBase->mpConfigHandler ? gpBase->mpConfigHandler->msScreenShotExt : "jpg";
    const tWString sPath = ScreenShotPath(
        ScreenShotFolder(cPlatform::GetSystemSpecialPath(eSystemPath_UserHome)), sExt);

    cBitmap* pBitmap =
        mpGraphics->GetLowLevel()->CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(-1, -1));
    if (pBitmap == nullptr)
        return tWString();
    const bool bSaved =
        gpBase->mpEngine->GetResources()->GetBitmapLoaderHandler()->SaveBitmap(pBitmap, sPath, 0);
    // The copied bitmap belongs to this method, so it is freed whether or not the save worked.
    delete pBitmap;
    return bSaved ? sPath : tWString();
}

//------------------------------------------------------------------
// Per-step handlers

bool cKazInputHandler::AnyPressed(std::initializer_list<int> alIds)
{
    // Stops at the first id that was pressed, so two of the keys going down in one step still lead
    // to a single reaction by the caller.
    for (int lId : alIds)
        if (mpInput->BecameTriggerd(lId))
            return true;
    return false;
}

// Called by UpdateGlobalInput in the GUI states, and by UpdateInventoryInput while a message keeps
// the global part from doing it, so the pointer still moves under a message.
void cKazInputHandler::SendMouseToGui()
{
    iMouse* pMouse = mpInput->GetMouse();
    const cVector2l vAbs = pMouse->GetAbsPosition();
    const cVector2l vRel = pMouse->GetRelPosition();
    gpBase->mpEngine->GetGui()->SendMousePos(vAbs, vRel);
}

// Quitting, screenshots and the render log work in every state; the part after the
// CurrentStateSendsInputToGui check does not. Nothing returns after Exit, so the rest of the step
// still runs.
void cKazInputHandler::UpdateGlobalInput()
{
    // The window's close button, SIGINT and SIGTERM end the game in every state.
    if (mpInput->GetLowLevel()->GetQuitRequested())
        gpBase->mpEngine->Exit();

    if (mpInput->BecameTriggerd(eKazAction_ScreenShot))
        SaveScreenShot();

    if (mpInput->BecameTriggerd(eKazAction_PrintInfo))
    {
        cViewport* pViewport = gpBase->mpMapHandler ? gpBase->mpMapHandler->GetViewport() : nullptr;
        if (pViewport && pViewport->GetRenderSettings())
            pViewport->GetRenderSettings()->mbLog = true;
    }

    if (!CurrentStateSendsInputToGui())
        return;

    cGui* pGui = gpBase->mpEngine->GetGui();
    iKeyboard* pKeyboard = mpInput->GetKeyboard();
    // GetKey takes one key out of the queue each time, which is what ends the loop; several keys
    // typed within one step all arrive.
    while (pKeyboard->KeyIsPressed())
        pGui->SendKeyPress(pKeyboard->GetKey());

    // Sent before the clicks, so that a click counts at the place the pointer is now and not where
    // it was a step ago.
    SendMouseToGui();

    const struct
    {
        int mlAction;
        eGuiMouseButton mButton;
        bool mbDouble;
    } vButtons[] = {
        {eKazAction_LeftClick, eGuiMouseButton_Left, true},
        {eKazAction_MiddleClick, eGuiMouseButton_Middle, true},
        {eKazAction_RightClick, eGuiMouseButton_Right, true},
        {eKazAction_ScrollUp, eGuiMouseButton_WheelUp, false},
        {eKazAction_ScrollDown, eGuiMouseButton_WheelDown, false},
    };
    // Press, release and double click are tested apart, so a button that went down and up within
    // one step sends both, down first.
    for (const auto& button : vButtons)
    {
        if (mpInput->BecameTriggerd(button.mlAction))
            pGui->SendMouseClickDown(button.mButton, 0);
        if (mpInput->WasTriggerd(button.mlAction))
            pGui->SendMouseClickUp(button.mButton, 0);
        if (button.mbDouble && mpInput->DoubleTriggerd(button.mlAction, kDoubleClickTime))
            pGui->SendMouseDoubleClick(button.mButton, 0);
    }
}

// Reads the keys that work even while the player is held, then runs exactly one of three handlers.
// A pause message goes before an effect that pauses the player, and only when neither is active
// does the player get movement, actions and mouse look.
void cKazInputHandler::UpdateGameInput()
{
    if (mpInput->BecameTriggerd(eKazAction_OpenDebug))
        gpBase->mpDebugHandler->SetDebugWindowActive(true);

    // At health 0 or below both keys do nothing, so a dead player is not saved from here.
    if (mpPlayer->GetHealth() > 0 && gpBase->mpDebugHandler->GetAllowQuickSave())
    {
        if (mpInput->BecameTriggerd(eKazAction_QuickSave))
            gpBase->mpSaveHandler->AutoSave();
        if (mpInput->BecameTriggerd(eKazAction_QuickLoad))
            gpBase->mpSaveHandler->AutoLoad(false);
    }

    // Before the message input, so Exit opens the menu under a pause message too.
    if (mpInput->BecameTriggerd(eKazAction_Exit))
        gpBase->mpEngine->GetUpdater()->SetContainer("MainMenu");

    if (mpInput->BecameTriggerd(eKazAction_CrosshairToggle))
        mpPlayer->SetShowCrosshair(!mpPlayer->GetShowCrosshair());

    if (gpBase->mpMessageHandler->IsPauseMessageActive())
        UpdateGameMessageInput();
    else if (gpBase->mpEffectHandler->GetPlayerIsPaused())
        UpdateGameEffectInput();
    else
        UpdateGamePlayerInput();
}

void cKazInputHandler::UpdateGamePlayerInput()
{
    // A dead player gets no movement, look or menus, only at most one OnDeathButtonPressed per
    // step.
    if (mpPlayer->GetHealth() <= 0)
    {
        if (AnyPressed({eKazAction_Attack, eKazAction_Interact, eKazAction_Ignite, eKazAction_Jump,
                        eKazAction_Crouch}))
            mpPlayer->OnDeathButtonPressed();
        return;
    }
    if (!mpPlayer->IsActive())
        return;

    // A disabled inventory shuts off the journal, the quest log and the recent text too, not just
    // its own screen.
    if (mpPlayer->AllowPlayerMenus())
    {
        cKazInventory* pInventory = gpBase->mpInventory;
        cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
        if (!pInventory->IsDisabled() && mpInput->BecameTriggerd(eKazAction_Inventory))
            pUpdater->SetContainer("Inventory");
        if (!pInventory->IsDisabled() && mpInput->BecameTriggerd(eKazAction_Journal))
            pUpdater->SetContainer("Journal");
        if (!pInventory->IsDisabled() && mpInput->BecameTriggerd(eKazAction_QuestLog))
        {
            // The flag is set before the journal's container is chosen and the page after it, so
            // the page picked here is the last one set.
            gpBase->mpJournal->SetOpenedDirectly(true);
            pUpdater->SetContainer("Journal");
            gpBase->mpJournal->ChangeState(kJournalQuestLogPage);
        }
        if (!pInventory->IsDisabled() && mpInput->BecameTriggerd(eKazAction_RecentText))
            gpBase->mpJournal->OpenLastReadText();
    }

    // These are held keys, so Move and Lean are called in each step while the key is down. The
    // tests are independent: Forward with Right moves along both directions, and Forward with
    // Backward sends 1 and then -1.
    if (mpInput->IsTriggerd(eKazAction_Forward))
        mpPlayer->Move(eCharDir_Forward, 1);
    if (mpInput->IsTriggerd(eKazAction_Backward))
        mpPlayer->Move(eCharDir_Forward, -1);
    if (mpInput->IsTriggerd(eKazAction_Right))
        mpPlayer->Move(eCharDir_Right, 1);
    if (mpInput->IsTriggerd(eKazAction_Left))
        mpPlayer->Move(eCharDir_Right, -1);
    if (mpInput->IsTriggerd(eKazAction_LeanRight))
        mpPlayer->Lean(1);
    if (mpInput->IsTriggerd(eKazAction_LeanLeft))
        mpPlayer->Lean(-1);

    // Actions go out as pairs, true on the press and false on the release, so the receiver can
    // tell how long the key was held.
    if (mpInput->BecameTriggerd(eKazAction_Attack))
        mpPlayer->DoAction(eKazPlayerAction_Attack, true);
    if (mpInput->WasTriggerd(eKazAction_Attack))
        mpPlayer->DoAction(eKazPlayerAction_Attack, false);

    if (mpInput->BecameTriggerd(eKazAction_Interact))
    {
        mpInput->BecameTriggerd(eKazAction_LeftClick);
        mpPlayer->DoAction(eKazPlayerAction_Interact, true);
    }
    if (mpInput->WasTriggerd(eKazAction_Interact))
    {
        mpInput->WasTriggerd(eKazAction_LeftClick);
        mpPlayer->DoAction(eKazPlayerAction_Interact, false);
    }

    if (mpInput->BecameTriggerd(eKazAction_Ignite))
        mpPlayer->DoAction(eKazPlayerAction_Ignite, true);
    if (mpInput->WasTriggerd(eKazAction_Ignite))
        mpPlayer->DoAction(eKazPlayerAction_Ignite, false);

    // A damage test for the debug build only.
    if (mpInput->BecameTriggerd(eKazAction_Holster) && gpBase->mpConfigHandler &&
        gpBase->mpConfigHandler->mbLoadDebugMenu)
    {
        mpPlayer->GiveSanityDamage(10);
        mpPlayer->LowerSanity(3, true);
        mpPlayer->GiveDamage(10, 10, eKazDamageType_BloodSplash, true, true);
    }

    if (mpInput->BecameTriggerd(eKazAction_Lantern))
        mpPlayer->DoAction(eKazPlayerAction_Lantern, true);
    if (mpInput->WasTriggerd(eKazAction_Lantern))
        mpPlayer->DoAction(eKazPlayerAction_Lantern, false);

    // The wheel acts on the press alone; no release is passed on.
    if (mpInput->BecameTriggerd(eKazAction_ScrollUp))
        mpPlayer->Scroll(1);
    if (mpInput->BecameTriggerd(eKazAction_ScrollDown))
        mpPlayer->Scroll(-1);

    // Run, Jump and Crouch get both edges, and no held state is kept here; what a press or release
    // leads to is up to the player.
    if (mpInput->BecameTriggerd(eKazAction_Run))
        mpPlayer->Run(true);
    if (mpInput->WasTriggerd(eKazAction_Run))
        mpPlayer->Run(false);
    if (mpInput->BecameTriggerd(eKazAction_Jump))
        mpPlayer->Jump(true);
    if (mpInput->WasTriggerd(eKazAction_Jump))
        mpPlayer->Jump(false);
    if (mpInput->BecameTriggerd(eKazAction_Crouch))
        mpPlayer->Crouch(true);
    if (mpInput->WasTriggerd(eKazAction_Crouch))
        mpPlayer->Crouch(false);

    // Mouse look uses the movement since the last reading, not the pointer's position, and is not
    // multiplied by the time step because it is already a distance.
    cVector2f vLook = MouseMoveToLook(mpInput->GetMouse()->GetRelPosition(), mfMouseSensitivity,
                                      mpGraphics->GetLowLevel()->GetScreenSizeFloat());
    if (mbSmoothMouse)
        vLook = GetSmoothMousePos(vLook);
    // Inverting comes after the smoothing, so the history keeps the plain direction and a change
    // of the setting cannot mix samples of opposite sign.
    if (mbInvertMouse)
        vLook.y = -vLook.y;
    // Both axes change sign: 16 pixels to the right on a screen 800 wide, at sensitivity 1 and
    // unsmoothed, add a yaw of -0.02.
    mpPlayer->AddYaw(-vLook.x);
    mpPlayer->AddPitch(-vLook.y);
}

// While an effect pauses the player, Attack and Interact go to the effect handler in the player's
// place; movement, look and the other actions are not read.
void cKazInputHandler::UpdateGameEffectInput()
{
    cKazEffectHandler* pEffects = gpBase->mpEffectHandler;
    if (mpInput->BecameTriggerd(eKazAction_Attack))
        pEffects->DoAction(eKazPlayerAction_Attack, true);
    if (mpInput->WasTriggerd(eKazAction_Attack))
        pEffects->DoAction(eKazPlayerAction_Attack, false);
    if (mpInput->BecameTriggerd(eKazAction_Interact))
        pEffects->DoAction(eKazPlayerAction_Interact, true);
    if (mpInput->WasTriggerd(eKazAction_Interact))
        pEffects->DoAction(eKazPlayerAction_Interact, false);
}

// Sends the same two actions to the message handler. When an effect pauses the player at the same
// time, the message gets them and the effect does not.
void cKazInputHandler::UpdateGameMessageInput()
{
    cKazMessageHandler* pMessages = gpBase->mpMessageHandler;
    if (mpInput->BecameTriggerd(eKazAction_Attack))
        pMessages->DoAction(eKazPlayerAction_Attack, true);
    if (mpInput->WasTriggerd(eKazAction_Attack))
        pMessages->DoAction(eKazPlayerAction_Attack, false);
    if (mpInput->BecameTriggerd(eKazAction_Interact))
        pMessages->DoAction(eKazPlayerAction_Interact, true);
    if (mpInput->WasTriggerd(eKazAction_Interact))
        pMessages->DoAction(eKazPlayerAction_Interact, false);
}

// Exit is all that is left to read, since typed keys and clicks have already gone to the GUI in
// UpdateGlobalInput.
void cKazInputHandler::UpdateMainMenuInput()
{
    if (mpInput->BecameTriggerd(eKazAction_Exit))
        gpBase->mpMainMenu->ExitPressed();
}

void cKazInputHandler::UpdateInventoryInput()
{
    cKazInventory* pInventory = gpBase->mpInventory;
    if (AnyPressed({eKazAction_Exit, eKazAction_Inventory}))
        pInventory->ExitPressed();
    if (mpInput->BecameTriggerd(eKazAction_Journal))
        pInventory->OpenJournal();

    // A shown message takes the mouse away from the GUI; any click closes it.
    if (pInventory->IsMessageActive())
    {
        SendMouseToGui();
        if (AnyPressed({eKazAction_LeftClick, eKazAction_MiddleClick, eKazAction_RightClick}))
            pInventory->ExitPressed();
    }
}

// The argument tells the journal how it was left: false for Exit, true for one of the four screen
// keys. Exit wins when both come in one step.
void cKazInputHandler::UpdateJournalInput()
{
    if (mpInput->BecameTriggerd(eKazAction_Exit))
        gpBase->mpJournal->ExitPressed(false);
    else if (AnyPressed({eKazAction_Journal, eKazAction_QuestLog, eKazAction_Inventory,
                         eKazAction_RecentText}))
        gpBase->mpJournal->ExitPressed(true);
}

// The key that opens the debug window in UpdateGameInput closes it here. Update runs one state
// handler per step, so a press cannot do both at once.
void cKazInputHandler::UpdateDebugInput()
{
    if (mpInput->BecameTriggerd(eKazAction_OpenDebug))
        gpBase->mpDebugHandler->SetDebugWindowActive(false);
}

void cKazInputHandler::UpdatePreMenuInput()
{
    if (mpInput->BecameTriggerd(eKazAction_Exit))
        gpBase->mpPreMenu->ButtonPressed();
}

// This state sends nothing to the GUI, so these actions are its only way to react. Without a
// credits object the keys are not even asked for.
void cKazInputHandler::UpdateCreditsInput()
{
    if (gpBase->mpCredits && AnyPressed({eKazAction_Exit, eKazAction_Jump, eKazAction_Attack,
                                         eKazAction_Interact, eKazAction_Inventory}))
        gpBase->mpCredits->ExitPressed();
}

void cKazInputHandler::UpdateDemoEndInput()
{
    if (gpBase->mpDemoEnd && mpInput->BecameTriggerd(eKazAction_Exit))
        gpBase->mpDemoEnd->Exit(false);
}

// Takes the same five actions as the credits, and several pressed at once still give one
// ExitPressed.
void cKazInputHandler::UpdateLoadScreenInput()
{
    if (AnyPressed({eKazAction_Exit, eKazAction_Jump, eKazAction_Attack, eKazAction_Interact,
                    eKazAction_Inventory}))
        gpBase->mpLoadScreenHandler->ExitPressed();
}
