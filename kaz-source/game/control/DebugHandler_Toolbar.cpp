// cKazDebugHandler: the debug toolbar: a window of check boxes for the switches and buttons for the
// tools, rebuilt at every LoadUserConfig while the main setting LoadDebugMenu is on.
#include "core/ConfigHandler.h"
#include "control/DebugHandler.h"
#include "core/KazBase.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetGroup.h"
#include "gui/WidgetWindow.h"
#include "resources/ResourceBase.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // The user values of the check boxes: which switch each one writes.
    enum eDebugCheck
    {
        // CreateGuiWindow gives each box its number and ChangeDebugText reads it back to find the
        // switch. Numbers must stay distinct, and a new switch needs an entry here, a Check call
        // and a case; a number without a case changes nothing.
        eDebugCheck_ShowFPS = 0,
        eDebugCheck_ShowPlayerInfo = 1,
        eDebugCheck_ShowEntityInfo = 2,
        eDebugCheck_ShowSoundPlaying = 3,
        eDebugCheck_ShowDebugMessages = 4,
        eDebugCheck_InspectionMode = 5,
        eDebugCheck_OcclusionCulling = 6,
        eDebugCheck_ResourceLogging = 7,
        eDebugCheck_ReloadFromCurrentPos = 8,
        eDebugCheck_FastPhysicsLoad = 9,
        eDebugCheck_DisableFlashbacks = 10,
        eDebugCheck_DrawPhysics = 11,
    };

    const cVector2f kWidgetSize(220, 18);

    // A widget's children outlive it in the set: they go first.
    void DestroyTree(cGuiSet* apSet, iWidget* apWidget)
    {
        // Taken as a copy, because destroying a child may change the parent's own list while the
        // loop is still walking it.
        const tWidgetList lstChildren = apWidget->GetChildren();
        for (iWidget* pChild : lstChildren)
            DestroyTree(apSet, pChild);
        apSet->DestroyWidget(apWidget);
    }

    // Lays widgets out down one group: each at (5, y), y growing by 22.
    class cGroupLayout
    {
    public:
        // The size given here is provisional: the height depends on the number of rows, so Finish
        // sets it once they are all in.
        cGroupLayout(cGuiSet* apSet, iWidget* apWindow, float afGroupY, const tWString& asTitle)
            : mpSet(apSet), mfGroupY(afGroupY)
        {
            mpGroup = apSet->CreateWidgetGroup(cVector3f(10, afGroupY, 0.1f), cVector2f(100, 100),
                                               asTitle, apWindow);
        }

        cWidgetCheckBox* Check(const tWString& asText, bool abChecked, int alUserValue)
        {
            cWidgetCheckBox* pBox =
                mpSet->CreateWidgetCheckBox(cVector3f(5, mfY, 0.1f), kWidgetSize, asText, mpGroup);
            // Set before the caller attaches its callback, so the starting value does not reach
            // ChangeDebugText as if the user had clicked.
            pBox->SetChecked(abChecked, false);
            pBox->SetUserValue(alUserValue);
            mfY += 22;
            return pBox;
        }
        cWidgetButton* Button(const tWString& asText)
        {
            cWidgetButton* pButton =
                mpSet->CreateWidgetButton(cVector3f(5, mfY, 0.1f), kWidgetSize, asText, mpGroup);
            mfY += 22;
            return pButton;
        }
        cWidgetComboBox* Combo(const tWString& asText)
        {
            cWidgetComboBox* pBox =
                mpSet->CreateWidgetComboBox(cVector3f(5, mfY, 0.1f), kWidgetSize, asText, mpGroup);
            mfY += 22;
            return pBox;
        }
        // The group's final size; the y of the next group.
        float Finish()
        {
            // The height is that of the rows plus 15, and another 15 separates the groups. The
            // first group starts at 30 and has 11 rows: mfY ends at 10 + 11 * 22 = 252, the height
            // is 267 and the next group starts at 312.
            mpGroup->SetSize(cVector2f(230, mfY + 15));
            return mfGroupY + mfY + 15 + 15;
        }

    private:
        cGuiSet* mpSet;
        cWidgetGroup* mpGroup;
        float mfGroupY;
        // The y of the next row inside the group; the first one starts at 10.
        float mfY = 10;
    };
} // namespace

// Takes down both windows with all they hold. It can be called again at any time: without a set,
// or with the windows already gone, there is nothing to destroy.
void cKazDebugHandler::DestroyWindows()
{
    if (mpGuiSet == nullptr)
        return;
    // The labels live inside the output window's frame and go with it.
    mlstScriptOutputLabels.clear();
    if (mpDebugWindow)
        DestroyTree(mpGuiSet, mpDebugWindow);
    if (mpScriptOutputWindow)
        DestroyTree(mpGuiSet, mpScriptOutputWindow);
    // The boxes and the frame were destroyed along with the windows, so their pointers are cleared
    // too. The button handlers test the box pointers for null and would otherwise use dead
    // widgets.
    mpDebugWindow = nullptr;
    mpScriptOutputWindow = nullptr;
    mpScriptOutputFrame = nullptr;
    mpStartPosBox = nullptr;
    mpInsanityEventBox = nullptr;
}

void cKazDebugHandler::CreateGuiWindow()
{
    if (!LoadDebugMenu() || mpGuiSet == nullptr)
        return;
    // A profile change sends LoadUserConfig again: the earlier build goes first.
    DestroyWindows();

    // The window is 250 wide and starts 260 from the right edge, which leaves a margin of 10: with
    // a width of 800 it covers 540 to 790.
    const float fW = mpGuiSet->GetVirtualSize().x;
    mpDebugWindow = mpGuiSet->CreateWidgetWindow(0, cVector3f(fW - 260, 10, 0), cVector2f(250, 740),
                                                 L"Debug Toolbar");
    // All check boxes share one callback, which tells them apart by their user value; the buttons
    // below each bring their own.
    auto Check = [this](cGroupLayout& aGroup, const wchar_t* asText, bool abValue, int alValue)
    {
        aGroup.Check(asText, abValue, alValue)
            ->AddCallback(eGuiMessage_CheckChange, this, ChangeDebugText_static_gui);
    };
    auto Button = [this](cGroupLayout& aGroup, const wchar_t* asText, tGuiCallbackFunc apFunc)
    { aGroup.Button(asText)->AddCallback(eGuiMessage_ButtonPressed, this, apFunc); };

    // Each Finish returns where the next group begins, so the groups are built from top to bottom,
    // and a row added to one moves those below it. The last group now ends at 685, within the
    // window's height of 740.
    cGroupLayout texts(mpGuiSet, mpDebugWindow, 30, L"Debug texts");
    Check(texts, L"Show FPS", mbShowFPS, eDebugCheck_ShowFPS);
    Check(texts, L"Show player info", mbShowPlayerInfo, eDebugCheck_ShowPlayerInfo);
    Check(texts, L"Show entity info", mbShowEntityInfo, eDebugCheck_ShowEntityInfo);
    Check(texts, L"Show sounds playing", mbShowSoundPlaying, eDebugCheck_ShowSoundPlaying);
    Check(texts, L"Show debug messages", mbShowDebugMessages, eDebugCheck_ShowDebugMessages);
    Check(texts, L"Inspection mode", mbInspectionMode, eDebugCheck_InspectionMode);
    // Read from the viewport at this moment. The box shows the state when the toolbar was built
    // and does not follow later changes made elsewhere.
    Check(texts, L"Occlusion Culling", GetOcclusionCulling(), eDebugCheck_OcclusionCulling);
    Check(texts, L"Draw physics debug", mbDrawPhysics, eDebugCheck_DrawPhysics);
    Check(texts, L"Resource Logging", iResourceBase::mbLogCreateAndDelete,
          eDebugCheck_ResourceLogging);
    Button(texts, L"Print Container Debug Info", PressPrinfContDebugInfo_static_gui);
    Button(texts, L"Rebuild Dyn Container", PressRebuildDynCont_static_gui);
    const float fMapY = texts.Finish();

    cGroupLayout map(mpGuiSet, mpDebugWindow, fMapY, L"Map");
    Button(map, L"Load Map", PressLoadWorld_static_gui);
    Button(map, L"Recompile Script and Lang", PressRecompileScript_static_gui);
    Check(map, L"Reload from current pos", mbReloadFromCurrentPosition,
          eDebugCheck_ReloadFromCurrentPos);
    Check(map, L"Fast Physics Load", gpBase->mpConfigHandler->mbFastPhysicsLoad,
          eDebugCheck_FastPhysicsLoad);
    Button(map, L"Reload Map", PressLevelReload_static_gui);
    Button(map, L"Quick Map Reload", PressQuickLevelReload_static_gui);
    Button(map, L"Test Change Map Save", PressTestChangeMapSave_static_gui);
    Button(map, L"Teleport to start pos", PressTelportPlayer_static_gui);
    mpStartPosBox = map.Combo(L"None");
    // Nothing is selected at first, so a teleport pressed before the box has been filled does
    // nothing.
    mpStartPosBox->SetSelectedItem(-1);
    Button(map, L"Map Batch", PressBatchLoad_static_gui);
    const float fGameY = map.Finish();

    cGroupLayout game(mpGuiSet, mpDebugWindow, fGameY, L"Game");
    Check(game, L"Disable Flashbacks", mbDisableFlashBacks, eDebugCheck_DisableFlashbacks);
    Button(game, L"Reload Insanity Effects", PressReloadInsanityEffect_static_gui);
    Button(game, L"Start Insanity Effect", PressStartInsanityEffect_static_gui);
    mpInsanityEventBox = game.Combo(L"");
    FillInsanityEventBox();
    game.Finish();

    // A map already current (the profile changed in game) fills the start chooser now.
    FillStartPosBox();
    CreateScriptOutputWindow();
}

bool cKazDebugHandler::ChangeDebugText(iWidget* apWidget, const cGuiMessageData& aData)
{
    // 1 means checked; other values switch off.
    const bool bX = aData.mlVal == 1;
    switch (apWidget->GetUserValue())
    {
    case eDebugCheck_ShowFPS:
        mbShowFPS = bX;
        break;
    case eDebugCheck_ShowPlayerInfo:
        mbShowPlayerInfo = bX;
        break;
    case eDebugCheck_ShowEntityInfo:
        mbShowEntityInfo = bX;
        break;
    case eDebugCheck_ShowSoundPlaying:
        mbShowSoundPlaying = bX;
        break;
    case eDebugCheck_ShowDebugMessages:
        mbShowDebugMessages = bX;
        break;
    case eDebugCheck_InspectionMode:
        mbInspectionMode = bX;
        break;
    case eDebugCheck_OcclusionCulling:
        // Occlusion culling, resource logging and fast physics loading are kept outside this
        // class, so these cases write to their owners; the others set members of the handler.
        SetOcclusionCulling(bX);
        break;
    case eDebugCheck_ResourceLogging:
        iResourceBase::mbLogCreateAndDelete = bX;
        break;
    case eDebugCheck_ReloadFromCurrentPos:
        mbReloadFromCurrentPosition = bX;
        break;
    case eDebugCheck_FastPhysicsLoad:
        gpBase->mpConfigHandler->mbFastPhysicsLoad = bX;
        break;
    case eDebugCheck_DisableFlashbacks:
        mbDisableFlashBacks = bX;
        break;
    case eDebugCheck_DrawPhysics:
        mbDrawPhysics = bX;
        break;
    default:
        break;
    }
    return true;
}

// The start is passed on by its name, taken from the item's text, and not by its index. A missing
// box, no selection or an index past the end leaves the player where he is.
bool cKazDebugHandler::PressTelportPlayer(iWidget*, const cGuiMessageData&)
{
    const int lItem = mpStartPosBox ? mpStartPosBox->GetSelectedItem() : -1;
    if (lItem >= 0 && lItem < mpStartPosBox->GetItemNum())
        PlacePlayerAtStart(cString::To8Char(mpStartPosBox->GetItemText(lItem)));
    return true;
}

// Here the item's index is itself the event's index, which holds because the box is filled in the
// order of InsanityEventNames.
bool cKazDebugHandler::PressStartInsanityEffect(iWidget*, const cGuiMessageData&)
{
    const int lItem = mpInsanityEventBox ? mpInsanityEventBox->GetSelectedItem() : -1;
    if (lItem >= 0)
        StartInsanityEvent(lItem);
    return true;
}

// The box is emptied before the reload and filled after it, so it never offers events of the old
// list. Without a box the events are not reloaded either.
bool cKazDebugHandler::PressReloadInsanityEffect(iWidget*, const cGuiMessageData&)
{
    if (mpInsanityEventBox == nullptr)
        return true;
    mpInsanityEventBox->ClearItems();
    // If the reload yields no events the selection stays at -1, and the start button then does
    // nothing.
    mpInsanityEventBox->SetSelectedItem(-1);
    ReloadInsanityEvents();
    FillInsanityEventBox();
    return true;
}

// Adds to what the box already holds, so it must be empty: it is new in CreateGuiWindow and
// cleared in PressReloadInsanityEffect. Filling it twice would shift the indices away from the
// events.
void cKazDebugHandler::FillInsanityEventBox()
{
    if (mpInsanityEventBox == nullptr)
        return;
    for (const tString& sName : InsanityEventNames())
        mpInsanityEventBox->AddItem(sName);
    // The first event is chosen at once, so the start button works without a selection by the
    // user; an empty box keeps what it had.
    if (mpInsanityEventBox->GetItemNum() > 0)
        mpInsanityEventBox->SetSelectedItem(0);
}
