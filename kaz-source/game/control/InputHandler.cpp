/*
 * Turns the state of the input actions into calls on the rest of the game, once per Update. Work
 * shared by all states runs first: quitting, the screenshot, the render log and, where the state
 * allows it, passing keys and mouse to the GUI. The handler for the current state follows. Mouse
 * look has its own helpers, which scale the motion and average it over a list of samples that a
 * state change empties. Settings and key bindings are loaded from and saved to two separate user
 * configs.
 */
#include "control/InputHandler.h"

#include <cmath>

#include "core/ConfigHandler.h"
#include "control/DebugHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Renderer.h"
#include "gui/Gui.h"
#include "input/Action.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/LowLevelInput.h"
#include "input/Mouse.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "scene/Viewport.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const float kDoubleClickTime = 0.3f;
} // namespace

cKazInputHandler::cKazInputHandler()
    : iKazUpdateable("KazInputHandler"), mpGraphics(nullptr), mpInput(nullptr), mpPlayer(nullptr),
      mState(eKazInputState_Game), mbSmoothMouse(true), mbInvertMouse(false), mfMouseSensitivity(1),
      mlMaxSmoothMousePos(0), mfPrevSmoothMousePosMul(0)
{
    mpInput = gpBase->mpEngine->GetInput();
    mpGraphics = gpBase->mpEngine->GetGraphics();
    cConfigFile* pGame = gpBase->mpSettings->mpGameConfig;
    mlMaxSmoothMousePos = pGame->GetInt("Input", "MaxSmoothMousePos", 0);
    mfPrevSmoothMousePosMul = pGame->GetFloat("Input", "PrevSmoothMousePosMul", 0);
    // Comes after mpInput is fetched, since the actions are registered with it.
    CreateActions();
}

// The actions belong to the engine's input module.
cKazInputHandler::~cKazInputHandler()
{
    mlstMousePos.clear();
}

void cKazInputHandler::OnStart()
{
    // The player is picked up at start rather than in the constructor, so mpPlayer is null until
    // then.
    mpPlayer = gpBase->mpPlayer;
}

void cKazInputHandler::OnPostRender(float)
{
    // Ends the log that PrintInfo asked for in UpdateGlobalInput. Without this the flag would stay
    // set and later frames would be logged too.
    cViewport* pViewport = GetGameViewport();
    if (pViewport && pViewport->GetRenderSettings())
        pViewport->GetRenderSettings()->mbLog = false;
}

void cKazInputHandler::Update(float)
{
    // The state is read after this call, so if input passed to the GUI changes it, the new state's
    // handler runs in the same step.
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

void cKazInputHandler::LoadUserConfig()
{
    // Without a user config the three mouse settings keep their present values; the key bindings
    // have a config of their own and are loaded regardless.
    if (cConfigFile* pUser = gpBase->mpSettings->mpUserConfig)
    {
        mbInvertMouse = pUser->GetBool("Input", "InvertMouse", false);
        mbSmoothMouse = pUser->GetBool("Input", "SmoothMouse", true);
        mfMouseSensitivity = pUser->GetFloat("Input", "MouseSensitivity", 1);
    }
    KazLoadKeyBindings(mpInput, gpBase->mpSettings->mpUserKeyConfig);
}

void cKazInputHandler::SaveUserConfig()
{
    if (cConfigFile* pUser = gpBase->mpSettings->mpUserConfig)
    {
        pUser->SetBool("Input", "InvertMouse", mbInvertMouse);
        pUser->SetBool("Input", "SmoothMouse", mbSmoothMouse);
        pUser->SetFloat("Input", "MouseSensitivity", mfMouseSensitivity);
    }
    KazSaveKeyBindings(mpInput, gpBase->mpSettings->mpUserKeyConfig);
}

//------------------------------------------------------------------
// State and mouse look

void cKazInputHandler::ChangeState(eKazInputState aState)
{
    mState = aState;
    mpInput->ResetActionsToCurrentState();
    mlstMousePos.clear();
}

cVector2f cKazInputHandler::MouseMoveToLook(const cVector2l& avRel, float afSensitivity,
                                            const cVector2f& avScreenSize)
{
    // Adding 0.5 and taking the floor rounds halves upwards for both signs. At sensitivity 0.5 a
    // motion of 3 gives 1.5 and becomes 2, while -3 gives -1.5 and becomes -1. On a screen 800
    // wide, 2 pixels make a look of 0.0025.
    const int lX = (int)std::floor((double)avRel.x * (double)afSensitivity + 0.5);
    const int lY = (int)std::floor((double)avRel.y * (double)afSensitivity + 0.5);
    return cVector2f((float)lX / avScreenSize.x, (float)lY / avScreenSize.y);
}

cVector2f cKazInputHandler::SmoothSamples(std::list<cVector2f>& alstSamples, int alMax,
                                          float afPrevMul, const cVector2f& avPos)
{
    // Nothing may be kept: the look follows the mouse unsmoothed.
    if (alMax < 1)
    {
        alstSamples.clear();
        return avPos;
    }
    // The newest sample goes to the front, so the oldest is the one dropped at the back.
    alstSamples.push_front(avPos);
    if ((int)alstSamples.size() > alMax)
        alstSamples.pop_back();

    // Dividing by the sum of the weights keeps the result on the scale of the samples, even while
    // the list is still filling. With 4 as the newest, 2 before it and a factor of 0.5, the sum is
    // 4 + 1 = 5, the weights are 1.5 and the look is about 3.33. A factor of 0 leaves just the
    // newest sample.
    float fWeight = 1;
    float fWeightSum = 0;
    cVector2f vSum(0, 0);
    for (const cVector2f& vSample : alstSamples)
    {
        vSum += vSample * fWeight;
        fWeightSum += fWeight;
        fWeight *= afPrevMul;
    }
    return vSum / fWeightSum;
}

cVector2f cKazInputHandler::GetSmoothMousePos(const cVector2f& avPos)
{
    return SmoothSamples(mlstMousePos, mlMaxSmoothMousePos, mfPrevSmoothMousePosMul, avPos);
}

//------------------------------------------------------------------
// Screenshots

tString cKazInputHandler::SafeScreenShotExt(const tString& asExt)
{
    // The extension comes from a setting and ends up in a path, so one bad character refuses all
    // of it: "a/b" becomes "jpg", not "ab". The length must be 1 to 16.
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

tWString cKazInputHandler::ScreenShotFolder(const tWString& asHome)
{
    tWString sFolder = cString::AddSlashAtEndW(asHome, '/');
    if (cPlatform::FolderExists(sFolder + L"Desktop"))
        sFolder += L"Desktop/";
    return sFolder;
}

tWString cKazInputHandler::ScreenShotPath(const tWString& asFolder, const tString& asExt)
{
    const tWString sBase = cString::AddSlashAtEndW(asFolder, '/') + L"Morvane_Screenshot_";
    const tWString sExt = L"." + cString::To16Char(SafeScreenShotExt(asExt));
    // Counting starts at 0 on each call, so a gap left by a deleted picture is filled first: with
    // 000 and 002 present, 001 is returned. The loop has no upper limit and asks the disk once per
    // number.
    for (int lCount = 0;; ++lCount)
    {
        const tWString sPath = sBase + cString::To16Char(cString::ToString(lCount, 3)) + sExt;
        if (!cPlatform::FileExists(sPath))
            return sPath;
    }
}

tWString cKazInputHandler::SaveScreenShot()
{
    const tString sExt = gpBase->mpConfigHandler ? gpBase->mpConfigHandler->msScreenShotExt : "jpg";
    const tWString sPath = ScreenShotPath(
        ScreenShotFolder(cPlatform::GetSystemSpecialPath(eSystemPath_UserHome)), sExt);

    cBitmap* pBitmap =
        mpGraphics->GetLowLevel()->CopyFrameBufferToBitmap(cVector2l(0, 0), cVector2l(-1, -1));
    // With no bitmap there is nothing to write, and the empty path reports the failure.
    if (pBitmap == nullptr)
        return tWString();
    const bool bSaved =
        gpBase->mpEngine->GetResources()->GetBitmapLoaderHandler()->SaveBitmap(pBitmap, sPath, 0);
    // The copied bitmap belongs to this function and is freed whether or not the save worked.
    delete pBitmap;
    return bSaved ? sPath : tWString();
}

//------------------------------------------------------------------
// Per-step handlers

bool cKazInputHandler::AnyPressed(std::initializer_list<int> alIds)
{
    for (int lId : alIds)
        if (mpInput->BecameTriggerd(lId))
            return true;
    return false;
}

void cKazInputHandler::SendMouseToGui()
{
    iMouse* pMouse = mpInput->GetMouse();
    const cVector2l vAbs = pMouse->GetAbsPosition();
    const cVector2l vRel = pMouse->GetRelPosition();
    gpBase->mpEngine->GetGui()->SendMousePos(vAbs, vRel);
}

void cKazInputHandler::UpdateGlobalInput()
{
    // The window's close button, SIGINT and SIGTERM end the game in every state.
    if (mpInput->GetLowLevel()->GetQuitRequested())
        gpBase->mpEngine->Exit();

    if (mpInput->BecameTriggerd(eKazAction_ScreenShot))
        SaveScreenShot();

    if (mpInput->BecameTriggerd(eKazAction_PrintInfo))
    {
        cViewport* pViewport = GetGameViewport();
        if (pViewport && pViewport->GetRenderSettings())
            pViewport->GetRenderSettings()->mbLog = true;
    }

    // In the other states the function ends here, and pending keys are not fetched from the
    // keyboard.
    if (!CurrentStateSendsInputToGui())
        return;

    cGui* pGui = gpBase->mpEngine->GetGui();
    iKeyboard* pKeyboard = mpInput->GetKeyboard();
    // Passes on every waiting key, not just one per step. The loop ends because GetKey takes a key
    // off the queue.
    while (pKeyboard->KeyIsPressed())
        pGui->SendKeyPress(pKeyboard->GetKey());

    // The position goes ahead of the buttons, so the GUI handles a click where the mouse is now
    // and not where it was a step ago.
    SendMouseToGui();

    // The wheel directions are sent as buttons but without double clicks, or two quick notches
    // would count as one.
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
    for (const auto& button : vButtons)
    {
        // Down is sent before up, so a press and release within one step still reach the GUI in
        // order. The tests are independent, and one button may send all three messages.
        if (mpInput->BecameTriggerd(button.mlAction))
            pGui->SendMouseClickDown(button.mButton, 0);
        if (mpInput->WasTriggerd(button.mlAction))
            pGui->SendMouseClickUp(button.mButton, 0);
        if (button.mbDouble && mpInput->DoubleTriggerd(button.mlAction, kDoubleClickTime))
            pGui->SendMouseDoubleClick(button.mButton, 0);
    }
}
