// The parts of the core modules that call the modules above them: the input dispatch by
// state, the help functions' background render, what the progress log reads of the player and
// the map, and the model cache's walk. Core includes only the engine; these live beside the
// module setup, which knows every module.
#include <unordered_set>

#include "core/ConfigHandler.h"
#include "core/DebugHandler.h"
#include "core/HelpFuncs.h"
#include "core/InputHandler.h"
#include "core/KazBase.h"
#include "core/ModelCache.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "graphics/Animation.h"
#include "graphics/Mesh.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "hud/EffectHandler.h"
#include "hud/LoadScreenHandler.h"
#include "hud/MessageHandler.h"
#include "input/Input.h"
#include "input/Mouse.h"
#include "inventory/Inventory.h"
#include "inventory/Journal.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "menu/Credits.h"
#include "menu/DemoEnd.h"
#include "menu/MainMenu.h"
#include "menu/PreMenu.h"
#include "player/Player.h"
#include "resources/AnimationManager.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "save/SaveHandler.h"
#include "scene/AnimationState.h"
#include "scene/MeshEntity.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"

using namespace vyr;

namespace
{
    // The journal page QuestLog opens.
    const int kJournalQuestLogPage = 3;
} // namespace

//------------------------------------------------------------------
// Input dispatch

cViewport* cKazInputHandler::GetGameViewport()
{
    return gpBase->mpMapHandler ? gpBase->mpMapHandler->GetViewport() : nullptr;
}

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

void cKazInputHandler::UpdateGameInput()
{
    if (mpInput->BecameTriggerd(eKazAction_OpenDebug))
        gpBase->mpDebugHandler->SetDebugWindowActive(true);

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
    if (mpPlayer->GetHealth() <= 0)
    {
        if (AnyPressed({eKazAction_Attack, eKazAction_Interact, eKazAction_Ignite, eKazAction_Jump,
                        eKazAction_Crouch}))
            mpPlayer->OnDeathButtonPressed();
        return;
    }
    if (!mpPlayer->IsActive())
        return;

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
            gpBase->mpJournal->SetOpenedDirectly(true);
            pUpdater->SetContainer("Journal");
            gpBase->mpJournal->ChangeState(kJournalQuestLogPage);
        }
        if (!pInventory->IsDisabled() && mpInput->BecameTriggerd(eKazAction_RecentText))
            gpBase->mpJournal->OpenLastReadText();
    }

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

    cVector2f vLook = MouseMoveToLook(mpInput->GetMouse()->GetRelPosition(), mfMouseSensitivity,
                                      mpGraphics->GetLowLevel()->GetScreenSizeFloat());
    if (mbSmoothMouse)
        vLook = GetSmoothMousePos(vLook);
    if (mbInvertMouse)
        vLook.y = -vLook.y;
    mpPlayer->AddYaw(-vLook.x);
    mpPlayer->AddPitch(-vLook.y);
}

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
        SendMouseToGui();
        if (AnyPressed({eKazAction_LeftClick, eKazAction_MiddleClick, eKazAction_RightClick}))
            pInventory->ExitPressed();
    }
}

void cKazInputHandler::UpdateJournalInput()
{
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
    if (AnyPressed({eKazAction_Exit, eKazAction_Jump, eKazAction_Attack, eKazAction_Interact,
                    eKazAction_Inventory}))
        gpBase->mpLoadScreenHandler->ExitPressed();
}

//------------------------------------------------------------------
// Help functions

void cKazHelpFuncs::RenderBackgroundScreen(bool abDrawFullHud)
{
    cEngine* pEngine = gpBase->mpEngine;
    cViewport* pViewport = gpBase->mpMapHandler->GetViewport();
    if (pViewport)
        pViewport->SetVisible(true);
    if (gpBase->mpGameHudSet)
        gpBase->mpGameHudSet->ClearRenderObjects();

    if (abDrawFullHud)
    {
        gpBase->mpPlayer->OnDraw(0.01f);
        gpBase->mpEffectHandler->OnDraw(0.01f);
        pEngine->GetScene()->Render(0.0001f, eSceneRenderFlag_World | eSceneRenderFlag_Gui |
                                                 eSceneRenderFlag_PostEffects);
    }
    else
    {
        gpBase->mpPlayer->RunHelperMessage(eUpdateableMessage_OnDraw, 0.0001f);
        pEngine->GetScene()->Render(0.0001f, eSceneRenderFlag_World | eSceneRenderFlag_PostEffects);
        if (gpBase->mpGameHudSet)
            gpBase->mpGameHudSet->Render(nullptr);
    }

    if (gpBase->mpGameHudSet)
        gpBase->mpGameHudSet->ClearRenderObjects();
    if (pViewport)
        pViewport->SetVisible(false);
}

//------------------------------------------------------------------
// Progress log

void cKazProgressLogHandler::ReadGameState(tString& asMap, cKazProgressLogPlayerValues& aPlayer)
{
    if (gpBase && gpBase->mpMapHandler && !gpBase->mpMapHandler->GetCurrentMapName().empty())
        asMap = gpBase->mpMapHandler->GetCurrentMapName();
    if (gpBase && gpBase->mpPlayer)
    {
        cKazPlayer* pPlayer = gpBase->mpPlayer;
        aPlayer.mfHealth = pPlayer->GetHealth();
        aPlayer.mfSanity = pPlayer->GetSanity();
        aPlayer.mfLampOil = pPlayer->GetLampOil();
        aPlayer.mlTinderboxes = pPlayer->GetTinderboxes();
        aPlayer.mlCoins = pPlayer->GetCoins();
    }
}

//------------------------------------------------------------------
// Model cache

void cKazModelCache::Create()
{
    if (gpBase == nullptr || gpBase->mpMapHandler == nullptr ||
        gpBase->mpMapHandler->GetCurrentMapName().empty())
        return;

    cResources* pResources = gpBase->mpEngine->GetResources();
    cResourceBaseIterator it = pResources->GetTextureManager()->GetResourceBaseIterator();
    while (it.HasNext())
    {
        iTexture* pTexture = static_cast<iTexture*>(it.Next());
        pTexture->IncUserCount();
        mvTextures.push_back(pTexture);
    }

    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    if (pMap == nullptr)
        return;
    // An animation state made from the animation manager's animation holds a user of it; the
    // mesh's own animations belong to the mesh.
    std::unordered_set<iResourceBase*> setManaged;
    cResourceBaseIterator animIt = pResources->GetAnimationManager()->GetResourceBaseIterator();
    while (animIt.HasNext())
        setManaged.insert(animIt.Next());
    cKazEntityIterator entIt = pMap->GetEntityIterator();
    while (entIt.HasNext())
    {
        cMeshEntity* pMeshEntity = entIt.Next()->GetMeshEntity();
        if (pMeshEntity == nullptr || pMeshEntity->GetMesh() == nullptr)
            continue;
        pMeshEntity->GetMesh()->IncUserCount();
        mvMeshes.push_back(pMeshEntity->GetMesh());
        for (int i = 0; i < pMeshEntity->GetAnimationStateNum(); ++i)
        {
            cAnimation* pAnimation = pMeshEntity->GetAnimationState(i)->GetAnimation();
            if (pAnimation == nullptr || setManaged.count(pAnimation) == 0)
                continue;
            pAnimation->IncUserCount();
            mvAnimations.push_back(pAnimation);
        }
    }
}

bool KazPauseMessageShowing()
{
    return gpBase && gpBase->mpMessageHandler && gpBase->mpMessageHandler->IsPauseMessageActive();
}
