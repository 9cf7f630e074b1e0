/*
 * Sets up the debug GUI set, carries the switches between the user settings and the handler, and
 * does the work of each update: map batches, the inspected mesh and the ageing of messages. The
 * constructor makes the set, OnStart joins it to the game view, and LoadUserConfig reads the
 * switches before building the window. The set and the start position box can be null, so the
 * methods using them check first. Entering or leaving a map drops the inspected mesh and refreshes
 * the box.
 */
#include "control/DebugHandler.h"

#include "core/ConfigHandler.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/WidgetComboBox.h"
#include "input/Input.h"
#include "input/LowLevelInput.h"
#include "resources/ConfigFile.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // The switches of the user settings' "Debug" section, in the order they are read; the
    // last one is only read.
    struct cDebugSwitchKey
    {
        // A pointer to member lets one loop read or write all the switches through this->*.
        bool cKazDebugHandler::*mpMember;
        const char* msKey;
        bool mbDefault;
        bool mbSaved;
    };
    const cDebugSwitchKey kSwitchKeys[] = {
        {&cKazDebugHandler::mbShowFPS, "ShowFPS", true, true},
        {&cKazDebugHandler::mbShowSoundPlaying, "ShowSoundPlaying", true, true},
        {&cKazDebugHandler::mbShowPlayerInfo, "ShowPlayerInfo", true, true},
        {&cKazDebugHandler::mbShowEntityInfo, "ShowEntityInfo", true, true},
        {&cKazDebugHandler::mbShowDebugMessages, "ShowDebugMessages", true, true},
        {&cKazDebugHandler::mbScriptDebugOn, "ScriptDebugOn", false, true},
        {&cKazDebugHandler::mbInspectionMode, "InspectionMode", false, true},
        {&cKazDebugHandler::mbDisableFlashBacks, "DisableFlashBacks", false, true},
        {&cKazDebugHandler::mbDrawPhysics, "DrawPhysics", false, true},
        {&cKazDebugHandler::mbReloadFromCurrentPosition, "ReloadFromCurrentPosition", true, true},
        {&cKazDebugHandler::mbAllowQuickSave, "AllowQuickSave", false, false},
    };

    // Updates after a map entry before the next map of a batch starts.
    const int kBatchWaitUpdates = 30;
    const size_t kMaxMessages = 100;
} // namespace

//------------------------------------------------------------------
// Life

cKazDebugHandler::cKazDebugHandler() : iKazUpdateable("KazDebugHandler")
{
    // A handler made without a running engine (a stand-in in a test) has no windows.
    if (gpBase->mpEngine == nullptr)
        return;
    mpGui = gpBase->mpEngine->GetGui();
    // Without the debug menu the skin stays null, but the set is still created with it.
    if (LoadDebugMenu())
        mpGuiSkin = mpGui->CreateSkin("gui_default.skin");
    mpGuiSet = mpGui->CreateSet("DebugHandler", mpGuiSkin);
    mpGuiSet->SetActive(false);
}

// The set, the skin and the widgets belong to the GUI.
cKazDebugHandler::~cKazDebugHandler() {}

// Also false when there is no config handler.
bool cKazDebugHandler::LoadDebugMenu() const
{
    return gpBase->mpConfigHandler && gpBase->mpConfigHandler->mbLoadDebugMenu;
}

void cKazDebugHandler::OnStart()
{
    if (mpGuiSet == nullptr)
        return;
    if (cViewport* pViewport = GameViewport())
        pViewport->AddGuiSet(mpGuiSet);
    mpGuiSet->SetActive(false);
}

void cKazDebugHandler::Reset()
{
    // The mesh is only pointed at, not owned, so the pointer is dropped and nothing is deleted.
    mpInspectionMeshEntity = nullptr;
}

//------------------------------------------------------------------
// Settings

void cKazDebugHandler::LoadUserConfig()
{
    cConfigFile* pConfig = gpBase->mpSettings->mpUserConfig;
    if (pConfig == nullptr)
        return;
    for (const cDebugSwitchKey& key : kSwitchKeys)
        this->*key.mpMember = pConfig->GetBool("Debug", key.msKey, key.mbDefault);
    // Comes after the loop, so the switches hold their loaded values when the window is built.
    // Without a user config this is not reached.
    CreateGuiWindow();
}

void cKazDebugHandler::SaveUserConfig()
{
    cConfigFile* pConfig = gpBase->mpSettings->mpUserConfig;
    if (pConfig == nullptr)
        return;
    // AllowQuickSave has mbSaved false, so saving never writes that key.
    for (const cDebugSwitchKey& key : kSwitchKeys)
        if (key.mbSaved)
            pConfig->SetBool("Debug", key.msKey, this->*key.mpMember);
}

//------------------------------------------------------------------
// Toolbar open and close

void cKazDebugHandler::SetDebugWindowActive(bool abX)
{
    // Focus, the set's active flag and the input state change together below, so that input goes
    // either to the toolbar or to the game. Outside full screen, opening also unlocks the input
    // and closing locks it again.
    if (!LoadDebugMenu() || mpGuiSet == nullptr)
        return;
    if (abX)
    {
        Log("-------- Debug window open!\n");
        mpGui->SetFocus(mpGuiSet);
        mpGuiSet->SetActive(true);
        gpBase->mpInputHandler->ChangeState(eKazInputState_Debug);
    }
    else
    {
        Log("-------- Debug window closed!\n");
        mpGui->SetFocus(nullptr);
        mpGuiSet->SetActive(false);
        gpBase->mpInputHandler->ChangeState(eKazInputState_Game);
    }
    // In full screen the mouse stays as it is.
    if (!gpBase->mpConfigHandler->mbFullScreen)
        gpBase->mpEngine->GetInput()->GetLowLevel()->LockInput(!abX);
}

//------------------------------------------------------------------
// Messages

void cKazDebugHandler::AddMessage(const tWString& asText, bool abCheckForDuplicates)
{
    // Texts arriving while messages are off are dropped, not kept for later.
    if (!mbShowDebugMessages)
        return;
    if (abCheckForDuplicates)
    {
        // A text already held keeps its remaining time; the repeat does not restart it.
        for (const cKazDebugMessage& message : mlstMessages)
            if (message.msText == asText)
                return;
    }
    // New messages go to the front, so the one removed from the back is the oldest.
    mlstMessages.push_front(cKazDebugMessage{asText, 4.0f});
    if (mlstMessages.size() > kMaxMessages)
        mlstMessages.pop_back();
}

void cKazDebugHandler::UpdateMessages(float afTimeStep)
{
    for (auto it = mlstMessages.begin(); it != mlstMessages.end();)
    {
        // With steps of 0.5 a new message goes from 4 to 0 and is erased in its eighth update.
        // erase gives the next element, so the iterator advances only in the other branch.
        it->mfCount -= afTimeStep;
        if (it->mfCount <= 0)
            it = mlstMessages.erase(it);
        else
            ++it;
    }
}

//------------------------------------------------------------------
// Update and map changes

void cKazDebugHandler::Update(float afTimeStep)
{
    ++mlBatchUpdateCount;
    // The test is strictly greater, so with 30 as the wait the next map starts on the 31st update
    // after the count was last zeroed.
    if (mlBatchUpdateCount > kBatchWaitUpdates && !mlstBatchMaps.empty())
    {
        // Zeroed before the start, so another full wait must pass before the following map.
        mlBatchUpdateCount = 0;
        StartNextBatchMap();
    }
    UpdateInspectionMeshEntity(afTimeStep);
    UpdateMessages(afTimeStep);
}

void cKazDebugHandler::OnMapEnter(cKazMap*)
{
    // Restarts the batch wait, so time spent before the entry does not count.
    mlBatchUpdateCount = 0;
    mpInspectionMeshEntity = nullptr;
    // The names come from the current map, so the entered map must already be the current one
    // here.
    FillStartPosBox();
}

void cKazDebugHandler::OnMapLeave(cKazMap*)
{
    // Done before the box check, so the old map's mesh is let go even when there is no toolbar.
    mpInspectionMeshEntity = nullptr;
    if (mpStartPosBox == nullptr)
        return;
    mpStartPosBox->ClearItems();
    mpStartPosBox->SetSelectedItem(-1);
}

void cKazDebugHandler::FillStartPosBox()
{
    if (mpStartPosBox == nullptr)
        return;
    mpStartPosBox->ClearItems();
    // Clears the selection, which stays at -1 when the map has no player starts; otherwise the
    // first name ends up selected.
    mpStartPosBox->SetSelectedItem(-1);
    for (const tString& sName : PlayerStartNames())
        mpStartPosBox->AddItem(sName);
    if (mpStartPosBox->GetItemNum() > 0)
        mpStartPosBox->SetSelectedItem(0);
}
