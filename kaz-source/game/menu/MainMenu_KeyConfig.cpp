/*
 * Lets the player rebind actions on a working copy and writes that copy to the engine's actions on
 * OK. CreateGui builds one mvEntries row per configurable action, and OnSetActive then fills the
 * rows from the engine each time the window is shown. A click on a binding label starts a wait
 * through SetWaiting, the next key or button reaches SaveBinding, and CheckEmptyAndDuplicateInputs
 * marks and redraws all rows. mlWaitingEntry and mlWaitingPos hold the wait and are shared by the
 * handlers, the redraw and the pointer display. ExitCallback is the only step that changes the
 * actions; the other ways out drop the edits.
 */
#include "menu/MainMenu_KeyConfig.h"

#include "core/InputActions.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetDummy.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetWindow.h"
#include "input/Action.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "input/SubAction.h"
#include "menu/MainMenu.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Offsets from the action's name. With a width of 140 the columns cover 240 to 380 and 390 to
    // 530, leaving a gap of 10. The headers use the same offsets, so they line up with the rows.
    const float kInputColumnX[2] = {240, 390};
    const cVector2f kInputSize(140, 16);

    tWString Tr(const char* asCat, const tString& asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate(asCat, asEntry);
    }

    cInput* Input()
    {
        return gpBase->mpEngine->GetInput();
    }

    // The result is not shown as it is: UpdateEntry looks it up as an entry of the "ButtonNames"
    // category. An empty binding gives "None".
    tString BindingName(const cKazBinding& aBinding)
    {
        if (aBinding.msType == "keyboard")
            return Input()->GetKeyboard()->KeyToString((eKey)aBinding.mlValue);
        if (aBinding.msType == "mousebutton")
            return Input()->GetMouse()->ButtonToString((eMouseButton)aBinding.mlValue);
        return "None";
    }

    // "keyboard", "mousebutton" (also for "mouse"), or empty for any other device text.
    tString DeviceFromText(const tString& asType)
    {
        const tString sType = cString::ToLowerCase(asType);
        if (sType == "keyboard")
            return "keyboard";
        if (sType == "mousebutton" || sType == "mouse")
            return "mousebutton";
        return "";
    }

    // Key names are tried first, then button names; -1 for neither.
    int InputIdFromName(const tString& asName)
    {
        const eKey key = Input()->GetKeyboard()->StringToKey(asName);
        if (key != eKey_LastEnum)
            return key;
        const eMouseButton button = Input()->GetMouse()->StringToButton(asName);
        if (button != eMouseButton_LastEnum)
            return button;
        return -1;
    }

    // An unknown device gives an empty binding. A known device with an unknown name keeps its type
    // with the value -1, so it counts as bound, and two rows holding such a binding on the same
    // device count as sharing it.
    cKazBinding FromText(const tString& asType, const tString& asName)
    {
        cKazBinding binding;
        binding.msType = DeviceFromText(asType);
        if (!binding.IsEmpty())
            binding.mlValue = InputIdFromName(asName);
        return binding;
    }
} // namespace

bool KazMarkInvalidBindings(std::vector<cKazInputMenuEntry>& avEntries)
{
    bool bInvalid = false;
    for (cKazInputMenuEntry& entry : avEntries)
    {
        // A row is empty only when both positions are; one missing binding is fine. The assignment
        // also wipes the marks of the previous run, so this loop has to finish before the
        // comparison below adds its own.
        const bool bEmpty = entry.mvBindings[0].IsEmpty() && entry.mvBindings[1].IsEmpty();
        entry.mvInvalid[0] = entry.mvInvalid[1] = bEmpty;
        bInvalid = bInvalid || bEmpty;
    }
    // Each pair of rows is compared once, over all four combinations of positions, so a primary
    // can clash with another row's secondary. If row 0 holds W as primary and row 2 holds W as
    // secondary, mvInvalid[0] of row 0 and mvInvalid[1] of row 2 are set. Empty positions never
    // clash, because operator== is false for an empty binding. A row is not compared with itself;
    // SaveBinding keeps repeats out of a row.
    for (size_t a = 0; a < avEntries.size(); ++a)
        for (size_t b = a + 1; b < avEntries.size(); ++b)
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    if (avEntries[a].mvBindings[i] == avEntries[b].mvBindings[j])
                    {
                        avEntries[a].mvInvalid[i] = true;
                        avEntries[b].mvInvalid[j] = true;
                        bInvalid = true;
                    }
    return bInvalid;
}

// The widget pointers stay null and mvEntries empty until CreateGui runs; -1 in the two waiting
// fields means that no binding is waiting.
cKazMainMenu_KeyConfig::cKazMainMenu_KeyConfig(cGuiSet* apSet, cGuiSkin* apSkin)
    : iKazMainMenuWindow(apSet, apSkin), mvWindowSize(620, 460), mpCategoryBox(nullptr),
      mpOKButton(nullptr), mpDefaultButton(nullptr), mlWaitingEntry(-1), mlWaitingPos(-1),
      mbInvalidInputs(false), mpToolTipLabel(nullptr), mbToolTipFadeIn(false)
{
}

// Can run again for a rebuild: the widget pointers, rows and groups are all replaced. The rows
// come out with empty bindings, which SetInitialValues fills.
void cKazMainMenu_KeyConfig::CreateGui()
{
    // A wait cut short by the rebuild leaves the set seeing the mouse again.
    mlWaitingEntry = mlWaitingPos = -1;
    mpGuiSet->mbMouseMovementEnabled = true;
    cWidgetWindow* pWindow = mpGuiSet->CreateWidgetWindow(0, cVector3f(0, 0, 5), mvWindowSize,
                                                          Tr("KeyConfig", "KeyConfigTitle"));
    mpWindow = pWindow;
    pWindow->AddCallback(eGuiMessage_Update, this, WindowOnUpdate_static_gui);

    // The category line, in a group so the headers can sit below whichever of its two is taller.
    cWidgetDummy* pCatGroup = mpGuiSet->CreateWidgetDummy(cVector3f(30, 85, 0.1f), pWindow);
    cWidgetLabel* pCatLabel = mpGuiSet->CreateWidgetLabel(cVector3f(0, 0, 0), cVector2f(-1),
                                                          Tr("KeyConfig", "Category"), pCatGroup);
    pCatLabel->SetDefaultFontSize(pCatLabel->GetDefaultFontSize() * 1.25f);
    // The label has to take its final size before the combo box is made, since the box is placed
    // 10 to the right of it: a label 70 wide puts the box at x 80.
    pCatLabel->SetAutogenerateSize(true);
    mpCategoryBox = mpGuiSet->CreateWidgetComboBox(cVector3f(pCatLabel->GetSize().x + 10, 0, 0),
                                                   cVector2f(175, 25), L"", pCatGroup);
    // The order of the items matters: CategoryChange turns the item index into a category by
    // adding 1.
    mpCategoryBox->AddItem(Tr("KeyConfig", "Movement"));
    mpCategoryBox->AddItem(Tr("KeyConfig", "Actions"));
    mpCategoryBox->AddItem(Tr("KeyConfig", "Misc"));
    mpCategoryBox->AddCallback(eGuiMessage_SelectionChange, this, CategoryChange_static_gui);

    // The headers start 5 below the group, so a group 25 high puts them at y 85 + 25 + 5 = 115.
    // Their x is 30 + 15 = 45, which the row groups share.
    cVector3f vPos = pCatGroup->GetLocalPosition() + cVector3f(15, pCatGroup->GetSize().y + 5, 0);
    cWidgetLabel* pHeader =
        mpGuiSet->CreateWidgetLabel(vPos, cVector2f(-1), Tr("KeyConfig", "HeaderAction"), pWindow);
    pHeader->SetDefaultFontSize(pHeader->GetDefaultFontSize() * 1.25f);
    for (int i = 0; i < 2; ++i)
    {
        pHeader = mpGuiSet->CreateWidgetLabel(vPos + cVector3f(kInputColumnX[i], 0, 0), kInputSize,
                                              i == 0 ? Tr("KeyConfig", "HeaderPrimary")
                                                     : Tr("KeyConfig", "HeaderSecondary"),
                                              pWindow);
        pHeader->SetDefaultFontSize(pHeader->GetDefaultFontSize() * 1.25f);
        pHeader->SetTextAlign(eFontAlign_Center);
    }
    vPos.y += pHeader->GetSize().y + 10;

    // The old entries point to labels of the previous build, so they go before new rows are added.
    mvEntries.clear();
    // Indexed by the category value itself, so the values from Movement to Misc must stay below 4.
    // A new category needs a larger vector, a combo item and wider loops here and in
    // CategoryChange.
    mvCategoryGroups.assign(4, nullptr);
    for (int c = eKazActionCategory_Movement; c <= eKazActionCategory_Misc; ++c)
    {
        cWidgetDummy* pGroup = mpGuiSet->CreateWidgetDummy(vPos, pWindow);
        cVector3f vRow(0, 0, 0.1f);
        for (const cKazAction* pAction :
             gpBase->mpInputHandler->GetActionsByCategory((eKazActionCategory)c))
        {
            // Skipped actions get no row, so neither the defaults nor OK touches them from this
            // window.
            if (!pAction->mbUserConfigurable)
                continue;
            cKazInputMenuEntry entry;
            entry.mpAction = pAction;
            entry.mpActionLabel = mpGuiSet->CreateWidgetLabel(
                vRow, cVector2f(-1), Tr("Actions", pAction->msName), pGroup);
            entry.mpActionLabel->AddCallback(eGuiMessage_MouseMove, this,
                                             InputEntryMouseMove_static_gui);
            entry.mpActionLabel->AddCallback(eGuiMessage_TextChange, this,
                                             InputEntryChange_static_gui);
            entry.mpActionLabel->AddCallback(eGuiMessage_MouseDown, this,
                                             InputEntryClick_static_gui);
            entry.mpActionLabel->AddCallback(eGuiMessage_KeyPress, this,
                                             InputEntryKeyPress_static_gui);
            for (int i = 0; i < 2; ++i)
            {
                // The input labels are children of the action's label, so their position is
                // relative to it and they move with the row. The text stays empty until
                // UpdateEntry sets it.
                cWidgetLabel* pInput = mpGuiSet->CreateWidgetLabel(
                    cVector3f(kInputColumnX[i], 0, 0), kInputSize, L"", entry.mpActionLabel);
                pInput->SetTextAlign(eFontAlign_Center);
                pInput->SetDefaultFontColor(cColor(1, 1));
                pInput->AddCallback(eGuiMessage_MouseEnter, this, InputEntryMouseEnter_static_gui);
                pInput->AddCallback(eGuiMessage_MouseLeave, this, InputEntryMouseLeave_static_gui);
                pInput->AddCallback(eGuiMessage_MouseMove, this, InputEntryMouseMove_static_gui);
                pInput->AddCallback(eGuiMessage_TextChange, this, InputEntryChange_static_gui);
                pInput->AddCallback(eGuiMessage_MouseDown, this, InputEntryClick_static_gui);
                pInput->AddCallback(eGuiMessage_KeyPress, this, InputEntryKeyPress_static_gui);
                entry.mvInputLabels[i] = pInput;
            }
            mvEntries.push_back(entry);
            // With input labels 16 high the rows sit at y 0, 26, 52 and so on within their group.
            vRow.y += entry.mvInputLabels[0]->GetSize().y + 10;
        }
        mvCategoryGroups[c] = pGroup;
    }
    // Selected only now because CategoryChange uses every group from Movement to Misc, and they
    // have to exist by then.
    mpCategoryBox->SetSelectedItem(0, false, true);

    // The tip line at the bottom, left of OK and Cancel; a tip too long for it scrolls inside it.
    vPos.x = 30;
    // For the 620 by 460 window this is y 425. The tip covers x 40 to 440, and OK starts at 620 -
    // 168 = 452. Cancel follows at 535 and ends at 615.
    vPos.y = mvWindowSize.y - 25 - 10;
    mbToolTipFadeIn = false;
    mpToolTipLabel =
        mpGuiSet->CreateWidgetLabel(vPos + cVector3f(10, 0, 0), cVector2f(400, 30), L"", pWindow);
    mpToolTipLabel->SetDefaultFontColor(cColor(1, 1));
    mpToolTipLabel->SetWordWrap(true);
    mpToolTipLabel->SetClipsGraphics(true);
    mpToolTipLabel->SetScrollSpeed(4);
    mpToolTipLabel->SetDrawBackground(true);
    mpToolTipLabel->SetBackgroundColor(cColor(0, 0.5f));

    cWidgetButton* pDefault = mpGuiSet->CreateWidgetButton(
        vPos + cVector3f(10, -35, 0), cVector2f(80, 25), Tr("KeyConfig", "SetDefault"), pWindow);
    pDefault->AddCallback(eGuiMessage_ButtonPressed, this, PressSetDefault_static_gui);
    // As wide as its text needs, whatever the language.
    if (iFontData* pFont = pDefault->GetDefaultFontType())
    {
        const float fText =
            pFont->GetLength(pDefault->GetDefaultFontSize(), pDefault->GetText().c_str());
        pDefault->SetSize(cVector2f(fText + 20, pDefault->GetSize().y));
    }
    mpDefaultButton = pDefault;

    vPos.x = mvWindowSize.x - 160 - 3 - 5;
    cWidgetButton* pOK =
        mpGuiSet->CreateWidgetButton(vPos, cVector2f(80, 30), Tr("Global", "OK"), pWindow);
    pOK->AddCallback(eGuiMessage_ButtonPressed, this, PressOK_static_gui);
    mpOKButton = pOK;
    vPos.x += 83;
    cWidgetButton* pCancel =
        mpGuiSet->CreateWidgetButton(vPos, cVector2f(80, 30), Tr("Global", "Cancel"), pWindow);
    pCancel->AddCallback(eGuiMessage_ButtonPressed, this, PressCancel_static_gui);
}

void cKazMainMenu_KeyConfig::SetCurrentToolTipText(const tWString& asText)
{
    // Set even when the text is unchanged, so moving over the same row again brings back a tip
    // that has begun to fade.
    mbToolTipFadeIn = true;
    if (mpToolTipLabel && mpToolTipLabel->GetText() != asText)
        mpToolTipLabel->SetText(asText);
}

// Finds the row by the action's internal name, not by the translated text of its label. An action
// that is not configurable has no row and gives -1.
int cKazMainMenu_KeyConfig::FindEntry(const tString& asActionName) const
{
    for (size_t i = 0; i < mvEntries.size(); ++i)
        if (mvEntries[i].mpAction->msName == asActionName)
            return (int)i;
    return -1;
}

void cKazMainMenu_KeyConfig::OnSetActive(bool abX)
{
    // Nothing behind the window takes the pointer or keys while it is shown.
    if (abX)
    {
        // Reading the actions on every opening is also what discards the edits of a cancelled
        // visit.
        SetInitialValues();
        mpGuiSet->SetAttentionWidget(mpWindow);
    }
    else
    {
        mpGuiSet->SetAttentionWidget(nullptr);
    }
}

void cKazMainMenu_KeyConfig::SetInitialValues()
{
    for (cKazInputMenuEntry& entry : mvEntries)
    {
        cAction* pAction = Input()->GetAction(entry.mpAction->mlId);
        for (int i = 0; i < 2; ++i)
        {
            // Emptied first so that a value from an earlier visit cannot remain when the action is
            // missing or has fewer than two sub actions. An action with one sub action fills the
            // primary position and leaves the secondary empty.
            entry.mvBindings[i] = cKazBinding();
            if (pAction && i < pAction->GetSubActionNum())
            {
                iSubAction* pSub = pAction->GetSubAction(i);
                entry.mvBindings[i] = FromText(pSub->GetInputType(), pSub->GetInputName());
            }
        }
    }
    CheckEmptyAndDuplicateInputs();
}

// Changes only the rows on screen. Defaults store the key or button value directly, so only the
// device text is converted and no name is looked up, unlike in SetInitialValues.
void cKazMainMenu_KeyConfig::SetDefaultValues()
{
    for (cKazInputMenuEntry& entry : mvEntries)
    {
        std::vector<const cKazInput*> vDefaults =
            gpBase->mpInputHandler->GetDefaultInputsByActionId(entry.mpAction->mlId);
        for (int i = 0; i < 2; ++i)
        {
            entry.mvBindings[i] = cKazBinding();
            if (i < (int)vDefaults.size())
            {
                entry.mvBindings[i].msType = DeviceFromText(vDefaults[i]->msType);
                entry.mvBindings[i].mlValue = vDefaults[i]->mlValue;
            }
        }
        // The attack action gets the left meta key when its secondary position is free. With one
        // default, that default stays primary and the key becomes secondary; with no defaults at
        // all the key goes to the primary position. Two usable defaults leave no room, and the key
        // is not added.
        if (entry.mpAction->mlId == eKazAction_Attack && entry.mvBindings[1].IsEmpty())
            entry.mvBindings[vDefaults.empty() ? 0 : 1] = {"keyboard", eKey_LeftMeta};
        // Set directly rather than left to the text change message, so that OK writes every row
        // after the defaults were loaded.
        entry.mbChanged = true;
    }
    CheckEmptyAndDuplicateInputs();
}

// Shows the row's current state and decides nothing: the red mark comes from mvInvalid, which must
// be up to date before the call. The waiting position shows "..." instead of its binding.
void cKazMainMenu_KeyConfig::UpdateEntry(int alEntry)
{
    cKazInputMenuEntry& entry = mvEntries[alEntry];
    for (int i = 0; i < 2; ++i)
    {
        cWidgetLabel* pLabel = entry.mvInputLabels[i];
        if (alEntry == mlWaitingEntry && i == mlWaitingPos)
            pLabel->SetText(L"...");
        else
            pLabel->SetText(Tr("ButtonNames", BindingName(entry.mvBindings[i])));
        pLabel->SetDefaultFontColor(entry.mvInvalid[i] ? cColor(1, 0, 0, 1) : cColor(1, 1));
    }
}

// All rows are redrawn, not just the edited one, because a change in one row can add or lift the
// mark of another. If two rows share W and one moves to E, the other has to turn white as well.
void cKazMainMenu_KeyConfig::CheckEmptyAndDuplicateInputs()
{
    mbInvalidInputs = KazMarkInvalidBindings(mvEntries);
    for (size_t i = 0; i < mvEntries.size(); ++i)
        UpdateEntry((int)i);
}

int cKazMainMenu_KeyConfig::FindRow(iWidget* apWidget, int& alPos) const
{
    // Written before the search, so the caller gets -1 both for an action's name and for a widget
    // that is not found. The return value tells the two apart.
    alPos = -1;
    for (size_t e = 0; e < mvEntries.size(); ++e)
    {
        if (mvEntries[e].mpActionLabel == apWidget)
            return (int)e;
        for (int i = 0; i < 2; ++i)
            if (mvEntries[e].mvInputLabels[i] == apWidget)
            {
                alPos = i;
                return (int)e;
            }
    }
    return -1;
}

void cKazMainMenu_KeyConfig::SetWaiting(int alEntry, int alPos)
{
    // Only a start is refused during a wait; a call with -1 always gets through, so SaveBinding
    // and Close can end any wait.
    if (alEntry >= 0 && mlWaitingEntry >= 0)
        return;
    mlWaitingEntry = alEntry;
    mlWaitingPos = alPos;
    iWidget* pLabel = alEntry >= 0 ? mvEntries[alEntry].mvInputLabels[alPos] : nullptr;
    // Only the waiting binding takes the next key or click, and moving the pointer leaves it
    // the one under the pointer: no other binding lights up and the tip stays.
    mpGuiSet->SetAttentionWidget(pLabel);
    mpGuiSet->SetFocusedWidget(pLabel);
    mpGuiSet->mbMouseMovementEnabled = pLabel == nullptr;
    // Only the start of a wait is drawn here. When a wait ends, the old label keeps its "..."
    // until the row is updated, which SaveBinding does through CheckEmptyAndDuplicateInputs.
    if (alEntry >= 0)
        UpdateEntry(alEntry);
}

void cKazMainMenu_KeyConfig::SaveBinding(int alEntry, int alPos, const cKazBinding& aBinding)
{
    // A negative position comes from a click on an action's name. Nothing is stored and the wait
    // goes on.
    if (alEntry < 0 || alPos < 0)
        return;
    // A row never takes the same key or button twice.
    cKazInputMenuEntry& entry = mvEntries[alEntry];
    // With W and Up in a row and the secondary waiting, pressing W leaves both as they were, while
    // pressing E gives W and E.
    if (!entry.Holds(aBinding))
        entry.mvBindings[alPos] = aBinding;
    // The wait has to end before the redraw, or UpdateEntry would still write "..." over the new
    // binding.
    SetWaiting(-1, -1);
    CheckEmptyAndDuplicateInputs();
}

//------------------------------------------------------------------
// Handlers

bool cKazMainMenu_KeyConfig::CategoryChange(iWidget*, const cGuiMessageData& aData)
{
    // Item 0 shows category 1 and item 2 shows category 3. The hidden groups are disabled too, not
    // just made invisible.
    for (int c = eKazActionCategory_Movement; c <= eKazActionCategory_Misc; ++c)
    {
        const bool bShown = c == aData.mlVal + 1;
        mvCategoryGroups[c]->SetVisible(bShown);
        mvCategoryGroups[c]->SetEnabled(bShown);
    }
    return true;
}

// The action's name neither starts a wait nor takes the key or button of one.
bool cKazMainMenu_KeyConfig::InputEntryClick(iWidget* apWidget, const cGuiMessageData& aData)
{
    int lPos = -1;
    const int lEntry = FindRow(apWidget, lPos);
    if (lEntry < 0)
        return true;
    // Checked before the start of a new wait, so a left click during a wait is stored as a
    // binding. The click that starts a wait is not stored itself, because the wait begins only at
    // the end of this handler.
    if (mlWaitingEntry >= 0)
    {
        SaveBinding(
            lEntry, lPos,
            {"mousebutton", (int)cGui::TranslateGuiMouseToMouse((eGuiMouseButton)aData.mlVal)});
        return true;
    }
    // Starting a wait takes the left button on a binding label, but once it runs, whichever button
    // arrives is taken.
    if (aData.mlVal == eGuiMouseButton_Left && lPos >= 0)
        SetWaiting(lEntry, lPos);
    return true;
}

bool cKazMainMenu_KeyConfig::InputEntryKeyPress(iWidget* apWidget, const cGuiMessageData& aData)
{
    int lPos = -1;
    const int lEntry = FindRow(apWidget, lPos);
    // Without a wait mlWaitingEntry is -1, which no found row equals, so stray key presses change
    // nothing.
    if (lEntry < 0 || lEntry != mlWaitingEntry)
        return true;
    SaveBinding(lEntry, lPos, {"keyboard", (int)aData.mKeyPress.mKey});
    return true;
}

// Whatever changed the text, the row is written back on OK: a row filled anew from an action
// that another part of the game changed is rewritten too.
bool cKazMainMenu_KeyConfig::InputEntryChange(iWidget* apWidget, const cGuiMessageData&)
{
    int lPos = -1;
    const int lEntry = FindRow(apWidget, lPos);
    if (lEntry >= 0)
        mvEntries[lEntry].mbChanged = true;
    return true;
}

bool cKazMainMenu_KeyConfig::InputEntryMouseEnter(iWidget* apWidget, const cGuiMessageData&)
{
    if (!mpGuiSet->PopUpIsActive())
        apWidget->SetDefaultFontColor(cColor(1, 1, 0, 1));
    return true;
}

bool cKazMainMenu_KeyConfig::InputEntryMouseLeave(iWidget* apWidget, const cGuiMessageData&)
{
    int lPos = -1;
    const int lEntry = FindRow(apWidget, lPos);
    if (mpGuiSet->PopUpIsActive() || lEntry < 0 || lPos < 0)
        return true;
    // The same colours as in UpdateEntry, so a marked binding turns red again after the yellow
    // highlight.
    apWidget->SetDefaultFontColor(mvEntries[lEntry].mvInvalid[lPos] ? cColor(1, 0, 0, 1)
                                                                    : cColor(1, 1));
    return true;
}

bool cKazMainMenu_KeyConfig::InputEntryMouseMove(iWidget* apWidget, const cGuiMessageData&)
{
    int lPos = -1;
    const int lEntry = FindRow(apWidget, lPos);
    if (!apWidget->GetMouseIsOver() || lEntry < 0)
        return true;
    // The tip's entry is the action's name with a suffix: "Jump" is looked up as "JumpTooltip".
    SetCurrentToolTipText(Tr("Actions", mvEntries[lEntry].mpAction->msName + "Tooltip"));
    return true;
}

bool cKazMainMenu_KeyConfig::WindowOnUpdate(iWidget*, const cGuiMessageData& aData)
{
    // Runs on every update, even under a pop-up; only the fade below is held while one is open.
    mpGuiSet->SetDrawMouse(mlWaitingEntry < 0);
    if (mpToolTipLabel == nullptr || mpGuiSet->PopUpIsActive())
        return true;
    cColor col = mpToolTipLabel->GetDefaultFontColor();
    // The fade in is quicker than the fade out. With 0.02 in mfVal, alpha gains 0.06 per update
    // and is full after 17, then loses 0.016 per update and is gone after 63. Reaching 1 clears
    // the flag, so the fade out begins on the next update unless a mouse move has set the flag
    // again.
    if (mbToolTipFadeIn)
    {
        col.a += 3.0f * aData.mfVal;
        if (col.a >= 1)
        {
            col.a = 1;
            mbToolTipFadeIn = false;
        }
        mpToolTipLabel->SetDefaultFontColor(col);
    }
    else if (col.a > 0)
    {
        col.a -= 0.8f * aData.mfVal;
        mpToolTipLabel->SetDefaultFontColor(col);
    }
    return true;
}

// Only asks; the bindings stay as they are until LoadDefaultsCallback gets the answer.
bool cKazMainMenu_KeyConfig::PressSetDefault(iWidget*, const cGuiMessageData&)
{
    mpGuiSet->CreatePopUpMessageBox(Tr("Global", "Warning"), Tr("KeyConfig", "LoadDefaultsMessage"),
                                    Tr("Global", "OK"), Tr("Global", "Cancel"), this,
                                    LoadDefaultsCallback_static_gui);
    return true;
}

bool cKazMainMenu_KeyConfig::LoadDefaultsCallback(iWidget*, const cGuiMessageData& aData)
{
    // Only shown: nothing reaches the actions before OK.
    if (aData.mlVal == 0)
        SetDefaultValues();
    return true;
}

// The common way out for OK, Cancel and the exit key, back to the options window. It ends a
// running wait and shows the pointer again, which WindowOnUpdate may have hidden.
void cKazMainMenu_KeyConfig::Close()
{
    SetWaiting(-1, -1);
    mpGuiSet->SetDrawMouse(true);
    gpBase->mpMainMenu->SetWindowActive(eKazMainMenuWindow_Options);
}

bool cKazMainMenu_KeyConfig::PressOK(iWidget*, const cGuiMessageData&)
{
    // Empty or shared bindings are the player's choice once warned: OK keeps them.
    if (mbInvalidInputs)
    {
        mpGuiSet->CreatePopUpMessageBox(Tr("Global", "Warning"),
                                        Tr("KeyConfig", "InvalidInputMessage"), Tr("Global", "OK"),
                                        Tr("Global", "Cancel"), this, ExitCallback_static_gui);
        return true;
    }
    // With nothing marked, a message with value 0 stands in for the warning's OK, so both routes
    // apply the bindings through the same code.
    cGuiMessageData ok;
    ok.mlVal = 0;
    return ExitCallback(nullptr, ok);
}

bool cKazMainMenu_KeyConfig::ExitCallback(iWidget*, const cGuiMessageData& aData)
{
    // A value other than 0 is the warning's Cancel: the window stays open with the edits kept.
    if (aData.mlVal != 0)
        return true;
    for (cKazInputMenuEntry& entry : mvEntries)
    {
        // Unchanged rows are left out, so their actions keep their sub actions untouched.
        if (!entry.mbChanged)
            continue;
        cAction* pAction = Input()->GetAction(entry.mpAction->mlId);
        if (pAction == nullptr)
            continue;
        // Cleared first so that the new bindings replace the old ones instead of joining them.
        // Empty positions create nothing, so a row with only a secondary binding leaves the action
        // with one sub action, and the next opening shows it as primary.
        pAction->ClearSubActions();
        for (const cKazBinding& binding : entry.mvBindings)
            if (!binding.IsEmpty())
                gpBase->mpInputHandler->CreateSubAction(pAction, binding.msType, binding.mlValue);
        entry.mbChanged = false;
    }
    Close();
    return true;
}

// Nothing has reached the actions yet, so there is nothing to undo; the next opening fills the
// rows from the actions again.
bool cKazMainMenu_KeyConfig::PressCancel(iWidget*, const cGuiMessageData&)
{
    Close();
    return true;
}

void cKazMainMenu_KeyConfig::ExitPressed()
{
    // During a wait the exit key must not close the window, and an open pop-up has to be answered
    // first.
    if (mlWaitingEntry < 0 && !mpGuiSet->PopUpIsActive())
        Close();
}
