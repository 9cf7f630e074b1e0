/*
 * Turns two fixed tables, one of actions and one of default inputs, into live bindings on the
 * input module, and moves the player's own bindings to and from a config file. The tables are
 * linked by action id and walked until their empty end row. KazCreateActions must run first, since
 * KazLoadKeyBindings looks up actions that already exist and relies on the fixed ones holding
 * their defaults. Saving writes "Type::Name" strings, which loading takes apart again with
 * KazParseBindingString.
 */
#include "core/InputActions.h"

#include "input/Action.h"
#include "input/Input.h"
#include "input/InputTypes.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "input/SubAction.h"
#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

// The default bindings were set against these key values.
static_assert(eKey_Escape == 5 && eKey_F8 == 104 && eKey_P == 59 && eKey_Tab == 1 &&
                  eKey_Space == 6 && eKey_LeftShift == 116 && eKey_LeftControl == 118 &&
                  eKey_LeftMeta == 122 && eKey_None == 133 && eKey_LastEnum == 134,
              "key values of the action table");

namespace
{
    const char* kKeyboard = "Keyboard";
    const char* kMouse = "MouseButton";
} // namespace

// Ids are not row numbers (Crouch, 34, stands before Jump, 33), so find a row with
// KazGetActionById instead of indexing. A new action goes before the empty end row with an unused
// id. If it is configurable it also needs a row in gvKazInputs: KazLoadKeyBindings clears it by
// this table but refills it by that one. The rows hold strings built at startup, so static
// initialisers in other source files must not count on them.
const cKazAction gvKazActions[] = {
    {"Exit", 0, false, eKazActionCategory_System},
    {"ScreenShot", 1, false, eKazActionCategory_System},
    {"PrintInfo", 2, false, eKazActionCategory_System},
    {"LeftClick", 3, false, eKazActionCategory_System},
    {"MiddleClick", 4, false, eKazActionCategory_System},
    {"RightClick", 5, false, eKazActionCategory_System},
    {"ScrollUp", 6, false, eKazActionCategory_System},
    {"ScrollDown", 7, false, eKazActionCategory_System},
    {"MouseButton6", 8, false, eKazActionCategory_System},
    {"MouseButton7", 9, false, eKazActionCategory_System},
    {"MouseButton8", 10, false, eKazActionCategory_System},
    {"MouseButton9", 11, false, eKazActionCategory_System},
    {"OpenDebug", 12, false, eKazActionCategory_System},
    {"QuickSave", 13, false, eKazActionCategory_System},
    {"QuickLoad", 14, false, eKazActionCategory_System},
    {"Inventory", 15, true, eKazActionCategory_Misc},
    {"Journal", 16, true, eKazActionCategory_Misc},
    {"QuestLog", 17, true, eKazActionCategory_Misc},
    {"RecentText", 18, true, eKazActionCategory_Misc},
    {"CrosshairToggle", 19, true, eKazActionCategory_Misc},
    {"Forward", 20, true, eKazActionCategory_Movement},
    {"Backward", 21, true, eKazActionCategory_Movement},
    {"Right", 22, true, eKazActionCategory_Movement},
    {"Left", 23, true, eKazActionCategory_Movement},
    {"LeanRight", 24, true, eKazActionCategory_Movement},
    {"LeanLeft", 25, true, eKazActionCategory_Movement},
    {"Attack", 26, true, eKazActionCategory_Actions},
    {"Interact", 27, true, eKazActionCategory_Actions},
    {"Ignite", 28, false, eKazActionCategory_Actions},
    {"Rotate", 29, true, eKazActionCategory_Actions},
    {"Holster", 30, false, eKazActionCategory_Actions},
    {"Lantern", 31, true, eKazActionCategory_Actions},
    {"Run", 32, true, eKazActionCategory_Movement},
    {"Crouch", 34, true, eKazActionCategory_Movement},
    {"Jump", 33, true, eKazActionCategory_Movement},
    {"", 0, false, eKazActionCategory_System},
};

// One button may serve several actions: the left mouse button is both LeftClick (3) and Interact
// (27), the right one both RightClick (5) and Attack (26). Each action has a single row;
// KazLoadKeyBindings would skip a second one, as the first already left the action with a binding.
const cKazInput gvKazInputs[] = {
    {kKeyboard, eKey_Escape, 0},
    {kKeyboard, eKey_F8, 1},
    {kKeyboard, eKey_P, 2},
    {kMouse, eMouseButton_Left, 3},
    {kMouse, eMouseButton_Middle, 4},
    {kMouse, eMouseButton_Right, 5},
    {kMouse, eMouseButton_WheelUp, 6},
    {kMouse, eMouseButton_WheelDown, 7},
    {kMouse, eMouseButton_Button6, 8},
    {kMouse, eMouseButton_Button7, 9},
    {kMouse, eMouseButton_Button8, 10},
    {kMouse, eMouseButton_Button9, 11},
    {kKeyboard, eKey_F1, 12},
    {kKeyboard, eKey_F4, 13},
    {kKeyboard, eKey_F5, 14},
    {kKeyboard, eKey_Tab, 15},
    {kKeyboard, eKey_J, 16},
    {kKeyboard, eKey_M, 17},
    {kKeyboard, eKey_N, 18},
    {kKeyboard, eKey_X, 19},
    {kKeyboard, eKey_W, 20},
    {kKeyboard, eKey_S, 21},
    {kKeyboard, eKey_D, 22},
    {kKeyboard, eKey_A, 23},
    {kKeyboard, eKey_E, 24},
    {kKeyboard, eKey_Q, 25},
    {kMouse, eMouseButton_Right, 26},
    {kMouse, eMouseButton_Left, 27},
    {kKeyboard, eKey_C, 28},
    {kKeyboard, eKey_R, 29},
    {kKeyboard, eKey_H, 30},
    {kKeyboard, eKey_F, 31},
    {kKeyboard, eKey_LeftShift, 32},
    {kKeyboard, eKey_LeftControl, 34},
    {kKeyboard, eKey_Space, 33},
    {"", 0, 0},
};

// These are the setting names under each action in the key file, and their index is also the
// sub-action index that KazSaveKeyBindings writes from. The loops stop at the empty string, so it
// must stay last.
const char* const gvKazInputPos[] = {"Primary", "Secondary", ""};
const tString gsKazInputStringSeparator = "::";
const tWString gsInvalidActionString = L"InvalidAction";

// The result points into the static table: it stays valid for the whole run and must not be freed.
// Null for an unknown id.
const cKazAction* KazGetActionById(int alId)
{
    for (const cKazAction* pRow = gvKazActions; !pRow->msName.empty(); ++pRow)
        if (pRow->mlId == alId)
            return pRow;
    return nullptr;
}

// An empty name gives null, because the walk stops before comparing the end row.
const cKazAction* KazGetActionByName(const tString& asName)
{
    for (const cKazAction* pRow = gvKazActions; !pRow->msName.empty(); ++pRow)
        if (pRow->msName == asName)
            return pRow;
    return nullptr;
}

// Rows come in table order, so within Movement Crouch precedes Jump.
std::vector<const cKazAction*> KazGetActionsByCategory(eKazActionCategory aCategory)
{
    std::vector<const cKazAction*> vRows;
    for (const cKazAction* pRow = gvKazActions; !pRow->msName.empty(); ++pRow)
        if (aCategory == eKazActionCategory_All || pRow->mCategory == aCategory)
            vRows.push_back(pRow);
    return vRows;
}

// Empty for an id without a default; the pointers lead into the static table.
std::vector<const cKazInput*> KazGetDefaultInputsByActionId(int alId)
{
    std::vector<const cKazInput*> vRows;
    for (const cKazInput* pRow = gvKazInputs; !pRow->msType.empty(); ++pRow)
        if (pRow->mlActionId == alId)
            vRows.push_back(pRow);
    return vRows;
}

tStringVec KazGetInputValueStrings(const tString& asText)
{
    tStringVec vWords;
    cString::GetStringVec(asText, vWords, nullptr);
    return vWords;
}

// Ignoring letter case lets this take both the tables' "MouseButton" and the lower-case type that
// KazParseBindingString returns. The value is cast unchecked, so the caller must pass one that
// belongs to the given type.
void KazCreateSubAction(cAction* apAction, const tString& asType, int alValue)
{
    if (apAction == nullptr)
        return;
    const tString sType = cString::ToLowerCase(asType);
    if (sType == "keyboard")
        apAction->AddKey((eKey)alValue);
    else if (sType == "mousebutton")
        apAction->AddMouseButton((eMouseButton)alValue);
}

// All actions are created before any input is bound, since the second loop finds them by id.
// Attack gets just the right mouse button here; its extra LeftMeta is added by the default branch
// of KazLoadKeyBindings.
void KazCreateActions(cInput* apInput)
{
    for (const cKazAction* pRow = gvKazActions; !pRow->msName.empty(); ++pRow)
        apInput->CreateAction(pRow->msName, pRow->mlId);
    for (const cKazInput* pRow = gvKazInputs; !pRow->msType.empty(); ++pRow)
        KazCreateSubAction(apInput->GetAction(pRow->mlActionId), pRow->msType, pRow->mlValue);
}

// "Keyboard::W" has its separator at 8, giving the type "keyboard" and the name from position 10,
// "W". alValue is written only on success, but asType may already be changed when this returns
// false.
bool KazParseBindingString(cInput* apInput, const tString& asText, tString& asType, int& alValue)
{
    const int lFirst = cString::GetFirstStringPos(asText, gsKazInputStringSeparator);
    const int lLast = cString::GetLastStringPos(asText, gsKazInputStringSeparator);
    // Equal first and last positions mean exactly one separator; "Keyboard::W::W" has them at 8
    // and 11 and is refused.
    if (lFirst < 0 || lFirst != lLast)
        return false;

    asType = cString::ToLowerCase(asText.substr(0, lFirst));
    const tString sName = asText.substr(lFirst + gsKazInputStringSeparator.size());
    if (asType == "keyboard")
    {
        const eKey key = apInput->GetKeyboard()->StringToKey(sName);
        // The LastEnum value is taken as the answer for a name that is no key; the mouse branch
        // below does the same with its own enum.
        if (key == eKey_LastEnum)
            return false;
        alValue = key;
        return true;
    }
    if (asType == "mousebutton")
    {
        const eMouseButton button = apInput->GetMouse()->StringToButton(sName);
        if (button == eMouseButton_LastEnum)
            return false;
        alValue = button;
        return true;
    }
    return false;
}

void KazLoadKeyBindings(cInput* apInput, cConfigFile* apKeys)
{
    // Clearing comes first because the next loop skips every action that still has a binding.
    // Without it the defaults from KazCreateActions would remain and the key file would never be
    // read.
    for (const cKazAction* pRow = gvKazActions; !pRow->msName.empty(); ++pRow)
    {
        cAction* pAction = pRow->mbUserConfigurable ? apInput->GetAction(pRow->mlId) : nullptr;
        if (pAction)
            pAction->ClearSubActions();
    }

    for (const cKazInput* pRow = gvKazInputs; !pRow->msType.empty(); ++pRow)
    {
        cAction* pAction = apInput->GetAction(pRow->mlActionId);
        // Actions the player may not rebind still hold their defaults.
        if (pAction == nullptr || pAction->GetSubActionNum() > 0)
            continue;

        // One usable string in either position is enough to keep the default away. If both are
        // empty or unreadable the default returns, so an action saved without bindings gets its
        // default back on the next load.
        bool bLoaded = false;
        for (int lPos = 0; gvKazInputPos[lPos][0] != '\0'; ++lPos)
        {
            // A null key file reads as empty strings, which gives every configurable action its
            // default.
            const tString sText =
                apKeys ? apKeys->GetString(pAction->GetName(), gvKazInputPos[lPos], "") : "";
            if (sText.empty())
                continue;
            tString sType;
            int lValue = 0;
            if (KazParseBindingString(apInput, sText, sType, lValue))
            {
                KazCreateSubAction(pAction, sType, lValue);
                bLoaded = true;
            }
            else
            {
                Warning("Key binding '%s' of %s %s names no key or mouse button; ignored\n",
                        sText.c_str(), pAction->GetName().c_str(), gvKazInputPos[lPos]);
            }
        }

        if (!bLoaded)
        {
            KazCreateSubAction(pAction, pRow->msType, pRow->mlValue);
            // The input table holds one row per action, so Attack's second default is added here;
            // KazSaveKeyBindings then has both of its positions filled.
            if (pRow->mlActionId == eKazAction_Attack)
                KazCreateSubAction(pAction, kKeyboard, eKey_LeftMeta);
        }
    }
}

// Fills the config object only; writing it to disk is left to the caller.
void KazSaveKeyBindings(cInput* apInput, cConfigFile* apKeys)
{
    if (apKeys == nullptr)
        return;
    for (const cKazAction* pRow = gvKazActions; !pRow->msName.empty(); ++pRow)
    {
        if (!pRow->mbUserConfigurable)
            continue;
        cAction* pAction = apInput->GetAction(pRow->mlId);
        // A third binding has no position to go to and is not kept.
        for (int lPos = 0; gvKazInputPos[lPos][0] != '\0'; ++lPos)
        {
            // The text starts empty and is stored even when there is no binding at this position,
            // so an older string there is overwritten and cannot come back on the next load.
            tString sText;
            iSubAction* pSub = pAction ? pAction->GetSubAction(lPos) : nullptr;
            // The result, such as "Keyboard::W", must stay readable by KazParseBindingString: one
            // separator, a type it knows and a name the device can turn back into a value.
            if (pSub)
                sText = pSub->GetInputType() + gsKazInputStringSeparator + pSub->GetInputName();
            apKeys->SetString(pRow->msName, gvKazInputPos[lPos], sText);
        }
    }
}

// Gives the raw name of the first binding alone, whereas cKazHelpFuncs::ParseStringCommand
// translates and joins all of them.
tWString KazGetInputName(cInput* apInput, const tString& asActionName)
{
    cAction* pAction = apInput->GetAction(asActionName);
    if (pAction == nullptr || pAction->GetSubActionNum() == 0)
        return gsInvalidActionString;
    return cString::To16Char(pAction->GetSubAction(0)->GetInputName());
}
