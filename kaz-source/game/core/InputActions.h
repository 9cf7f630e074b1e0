#pragma once
// The game's actions: the fixed table of names and ids, one default binding each, the text
// form of a binding ("Keyboard::W") and the key-binding file that holds the player's own.
// Nothing here knows the game base, so the key file reader runs with only an input module.
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class cAction;
    class cConfigFile;
    class cInput;
} // namespace vyr

enum eKazActionCategory
{
    eKazActionCategory_System,
    eKazActionCategory_Movement,
    eKazActionCategory_Actions,
    eKazActionCategory_Misc,
    // Only as a query argument: every category.
    eKazActionCategory_All,
};

struct cKazAction
{
    vyr::tString msName;
    int mlId;
    bool mbUserConfigurable;
    eKazActionCategory mCategory;
};

struct cKazInput
{
    // "Keyboard" or "MouseButton".
    vyr::tString msType;
    // An eKey or an eMouseButton value.
    int mlValue;
    int mlActionId;
};

// Both tables end with a row whose name (type) is empty. Row order is registration order and
// key file order; Crouch (34) stands before Jump (33).
extern const cKazAction gvKazActions[];
extern const cKazInput gvKazInputs[];
// "Primary", "Secondary", then an empty end mark.
extern const char* const gvKazInputPos[];
extern const vyr::tString gsKazInputStringSeparator;
extern const vyr::tWString gsInvalidActionString;

// Ids the input dispatch asks for, in table order.
enum eKazActionId
{
    eKazAction_Exit = 0,
    eKazAction_ScreenShot = 1,
    eKazAction_PrintInfo = 2,
    eKazAction_LeftClick = 3,
    eKazAction_MiddleClick = 4,
    eKazAction_RightClick = 5,
    eKazAction_ScrollUp = 6,
    eKazAction_ScrollDown = 7,
    eKazAction_OpenDebug = 12,
    eKazAction_QuickSave = 13,
    eKazAction_QuickLoad = 14,
    eKazAction_Inventory = 15,
    eKazAction_Journal = 16,
    eKazAction_QuestLog = 17,
    eKazAction_RecentText = 18,
    eKazAction_CrosshairToggle = 19,
    eKazAction_Forward = 20,
    eKazAction_Backward = 21,
    eKazAction_Right = 22,
    eKazAction_Left = 23,
    eKazAction_LeanRight = 24,
    eKazAction_LeanLeft = 25,
    eKazAction_Attack = 26,
    eKazAction_Interact = 27,
    eKazAction_Ignite = 28,
    eKazAction_Rotate = 29,
    eKazAction_Holster = 30,
    eKazAction_Lantern = 31,
    eKazAction_Run = 32,
    eKazAction_Jump = 33,
    eKazAction_Crouch = 34,
};

const cKazAction* KazGetActionById(int alId);
// Exact match, letter case included.
const cKazAction* KazGetActionByName(const vyr::tString& asName);
std::vector<const cKazAction*> KazGetActionsByCategory(eKazActionCategory aCategory);
std::vector<const cKazInput*> KazGetDefaultInputsByActionId(int alId);
// The words of the text split at blanks, line breaks, tabs and commas.
vyr::tStringVec KazGetInputValueStrings(const vyr::tString& asText);

// Binds one key or mouse button; the type is matched in any letter case, anything but
// keyboard and mouse button binds nothing.
void KazCreateSubAction(vyr::cAction* apAction, const vyr::tString& asType, int alValue);
// Registers every action and binds every default.
void KazCreateActions(vyr::cInput* apInput);

// Splits "Type::Name" into the lower-case type and the key or button value. False for a
// string without exactly one separator, an unknown type or a name that is no key or button.
bool KazParseBindingString(vyr::cInput* apInput, const vyr::tString& asText, vyr::tString& asType,
                           int& alValue);

// Replaces the bindings of every configurable action by those of the key file; an action none
// of whose strings binds anything gets its default (Attack also LeftMeta).
void KazLoadKeyBindings(vyr::cInput* apInput, vyr::cConfigFile* apKeys);
// Writes every configurable action's bindings into the key file, positions past the last
// binding empty.
void KazSaveKeyBindings(vyr::cInput* apInput, vyr::cConfigFile* apKeys);

// The name of the first input bound to the named action; gsInvalidActionString for a name no
// action has, or an action with no binding.
vyr::tWString KazGetInputName(vyr::cInput* apInput, const vyr::tString& asActionName);
