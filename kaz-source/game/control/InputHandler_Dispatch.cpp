// cKazInputHandler: the input dispatch by state, which calls the player, the screens and the
// debug handler.
#include "control/DebugHandler.h"
#include "control/InputHandler.h"
#include "core/ConfigHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "hud/EffectHandler.h"
#include "hud/LoadScreenHandler.h"
#include "hud/MessageHandler.h"
#include "input/Input.h"
#include "input/Mouse.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "map/MapHandler.h"
#include "menu/Credits.h"
#include "menu/DemoEnd.h"
#include "menu/MainMenu.h"
#include "menu/PreMenu.h"
#include "player/Player.h"
#include "save/SaveHandler.h"

using namespace vyr;

namespace
{
    // The journal page QuestLog opens.
    const int kJournalQuestLogPage = 3;
} // namespace

cViewport* cKazInputHandler::GetGameViewport()
{
    return gpBase->mpMapHandler->GetViewport();
}

bool cKazInputHandler::CurrentStateSendsInputToGui()
{
    // In the inventory the answer depends on its message: shown gives false, hidden or no
    // inventory at all gives true. Any state not listed, the game itself included, gets false.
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

// Handles the keys that do not depend on a pause first, then hands the rest of the update to
// exactly one of the three handlers below. The first checks are not chained with else, so several
// can act in one update.
void cKazInputHandler::UpdateGameInput()
{
    if (mpInput->BecameTriggerd(eKazAction_OpenDebug))
        gpBase->mpDebugHandler->SetDebugWindowActive(true);

    // Both quick keys need a living player and the debug handler's permission, so at health 0
    // neither saving nor loading works this way.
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

    // A pause message outranks an effect's pause: with both active only the message gets Attack
    // and Interact. Movement, look and the inventory and journal keys are polled only when neither
    // is active.
    if (gpBase->mpMessageHandler->IsPauseMessageActive())
        UpdateGameMessageInput();
    else if (gpBase->mpEffectHandler->GetPlayerIsPaused())
        UpdateGameEffectInput();
    else
        UpdateGamePlayerInput();
}

// Goes from death to inactivity to menus to movement and look, leaving early at the first two.
// Held keys are read with IsTriggerd and act on each update; BecameTriggerd and WasTriggerd report
// the press and the release, which act as a start and stop pair.
void cKazInputHandler::UpdateGamePlayerInput()
{
    if (mpPlayer->GetHealth() <= 0)
    {
        // Any of the five keys leads to the same single call. The return below keeps a dead player
        // from moving, turning or opening menus.
        if (AnyPressed({eKazAction_Attack, eKazAction_Interact, eKazAction_Ignite, eKazAction_Jump,
                        eKazAction_Crouch}))
            mpPlayer->OnDeathButtonPressed();
        return;
    }
    // An inactive player gets neither menus, movement nor look, though the keys in UpdateGameInput
    // still work.
    if (!mpPlayer->IsActive())
        return;

    if (mpPlayer->AllowPlayerMenus())
    {
        // Opening a menu here does not return: movement, actions and look below are still handled
        // in the same update.
        cKazInventory* pInventory = gpBase->mpInventory;
        cUpdater* pUpdater = gpBase->mpEngine->GetUpdater();
        // A disabled inventory also shuts off the journal, the quest log and the recent text. It
        // is tested first, so the key is not even polled then.
        if (!pInventory->IsDisabled() && mpInput->BecameTriggerd(eKazAction_Inventory))
            pUpdater->SetContainer("Inventory");
        if (!pInventory->IsDisabled() && mpInput->BecameTriggerd(eKazAction_Journal))
            pUpdater->SetContainer("Journal");
        if (!pInventory->IsDisabled() && mpInput->BecameTriggerd(eKazAction_QuestLog))
        {
            // The journal is told of the direct opening before the container changes and gets its
            // page after the change, so page 3 is the last thing asked of it.
            gpBase->mpJournal->SetOpenedDirectly(true);
            pUpdater->SetContainer("Journal");
            gpBase->mpJournal->ChangeState(kJournalQuestLogPage);
        }
        if (!pInventory->IsDisabled() && mpInput->BecameTriggerd(eKazAction_RecentText))
            gpBase->mpJournal->OpenLastReadText();
    }

    // Each axis takes a sign, and opposite keys do not exclude each other: Forward and Backward
    // held together call Move with 1 and then with -1 in the same update.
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
        // The gate is the LoadDebugMenu setting, checked at run time; without a config handler the
        // test stays off. One press makes all three calls.
        mpPlayer->GiveSanityDamage(10);
        mpPlayer->LowerSanity(3, true);
        mpPlayer->GiveDamage(10, 10, eKazDamageType_BloodSplat, true, true);
    }

    if (mpInput->BecameTriggerd(eKazAction_Lantern))
        mpPlayer->DoAction(eKazPlayerAction_Lantern, true);
    if (mpInput->WasTriggerd(eKazAction_Lantern))
        mpPlayer->DoAction(eKazPlayerAction_Lantern, false);

    if (mpInput->BecameTriggerd(eKazAction_ScrollUp))
        mpPlayer->Scroll(1);
    if (mpInput->BecameTriggerd(eKazAction_ScrollDown))
        mpPlayer->Scroll(-1);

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

    // The look is built in a fixed order: mouse movement converted with sensitivity and screen
    // size, then smoothed, then inverted. Smoothing therefore gets the same values whichever way
    // the invert option stands.
    cVector2f vLook = MouseMoveToLook(mpInput->GetMouse()->GetRelPosition(), mfMouseSensitivity,
                                      mpGraphics->GetLowLevel()->GetScreenSizeFloat());
    if (mbSmoothMouse)
        vLook = GetSmoothMousePos(vLook);
    if (mbInvertMouse)
        vLook.y = -vLook.y;
    // Both angles take the negated look. A vLook of (0.1, 0.02) gives yaw -0.1 and pitch -0.02;
    // with mbInvertMouse on, y has already changed sign and the pitch is +0.02.
    mpPlayer->AddYaw(-vLook.x);
    mpPlayer->AddPitch(-vLook.y);
}

// While an effect holds the player only Attack and Interact are read, and the health check of
// UpdateGamePlayerInput is not reached.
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
        // CurrentStateSendsInputToGui returns false while the message is up, so this branch calls
        // SendMouseToGui itself.
        SendMouseToGui();
        if (AnyPressed({eKazAction_LeftClick, eKazAction_MiddleClick, eKazAction_RightClick}))
            pInventory->ExitPressed();
    }
}

void cKazInputHandler::UpdateJournalInput()
{
    // Exit passes false and the other four keys pass true. The else lets Exit win when both arrive
    // in one update, so ExitPressed runs at most once.
    if (mpInput->BecameTriggerd(eKazAction_Exit))
        gpBase->mpJournal->ExitPressed(false);
    else if (AnyPressed({eKazAction_Journal, eKazAction_QuestLog, eKazAction_Inventory,
                         eKazAction_RecentText}))
        gpBase->mpJournal->ExitPressed(true);
}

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

void cKazInputHandler::UpdateLoadScreenInput()
{
    // Unlike the credits and the demo end, the handler is not tested for null, so it must exist
    // whenever this runs.
    if (AnyPressed({eKazAction_Exit, eKazAction_Jump, eKazAction_Attack, eKazAction_Interact,
                    eKazAction_Inventory}))
        gpBase->mpLoadScreenHandler->ExitPressed();
}
