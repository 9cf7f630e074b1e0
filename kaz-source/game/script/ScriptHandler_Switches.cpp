// cKazScriptHandler: level doors, multi-sliders, buttons and move objects.
#include <list>

#include "props/Prop_Button.h"
#include "props/Prop_LevelDoor.h"
#include "props/Prop_MoveObject.h"
#include "props/Prop_MultiSlider.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"

using namespace vyr;

// Lets level scripts change level doors, multi-sliders, buttons and move objects. The methods
// registered here share one pattern: a template turns the name and the prop kind into a typed
// list, and the loop applies the change to each match. A name that matches no prop of that kind
// therefore has no effect. Some changes go through a method of the prop, while the door's sound
// and text and the slider's callback are written straight into its fields.
void KazAddScriptFuncs_Switches(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(166, "void SetLevelDoorLocked(string &in asName, bool abLocked)",
               &H::SetLevelDoorLocked);
    aTable.Add(167, "void SetLevelDoorLockedSound(string &in asName, string &in asSound)",
               &H::SetLevelDoorLockedSound);
    aTable.Add(168,
               "void SetLevelDoorLockedText(string &in asName, string &in asTextCat, string &in "
               "asTextEntry)",
               &H::SetLevelDoorLockedText);
    aTable.Add(179,
               "void SetMultiSliderStuckState(string &in asName, int alStuckState, bool abEffects)",
               &H::SetMultiSliderStuckState);
    aTable.Add(180, "void SetMultiSliderCallback(string &in asName, string &in asCallback)",
               &H::SetMultiSliderCallback);
    aTable.Add(181,
               "void SetButtonSwitchedOn(string &in asName, bool abSwitchedOn, bool abEffects)",
               &H::SetButtonSwitchedOn);
    // These two numbers follow directly on 199, which the general prop functions use for
    // animations.
    aTable.Add(200, "void SetMoveObjectState(string &in asName, float afState)",
               &H::SetMoveObjectState);
    aTable.Add(201,
               "void SetMoveObjectStateExt(string &in asName, float afState, float afAcc, float "
               "afMaxSpeed, float afSlowdownDist, bool abResetSpeed)",
               &H::SetMoveObjectStateExt);
}

namespace
{
    // Every prop of the kind that the name (with "*" pieces) matches.
    template <class T> std::list<T*> PropsOf(const tString& asName, eKazPropType aType)
    {
        std::list<iKazEntity*> lstEntities;
        std::list<T*> lstProps;
        // A failed lookup gives an empty list, so callers need no check before looping.
        if (!cKazScriptHandler::GetEntities(asName, lstEntities, eKazEntityType_Prop, aType))
            return lstProps;
        // The cast is unchecked: T and aType must name the same kind of prop. Asking for
        // cKazProp_Button with eKazPropType_LevelDoor would compile and then treat doors as
        // buttons.
        for (iKazEntity* pEntity : lstEntities)
            lstProps.push_back(static_cast<T*>(pEntity));
        return lstProps;
    }
} // namespace

void cKazScriptHandler::SetLevelDoorLocked(const tString& asName, bool abLocked)
{
    for (cKazProp_LevelDoor* pDoor : PropsOf<cKazProp_LevelDoor>(asName, eKazPropType_LevelDoor))
        pDoor->SetLocked(abLocked);
}

void cKazScriptHandler::SetLevelDoorLockedSound(const tString& asName, const tString& asSound)
{
    // A plain assignment: the new sound is stored and nothing is played here.
    for (cKazProp_LevelDoor* pDoor : PropsOf<cKazProp_LevelDoor>(asName, eKazPropType_LevelDoor))
        pDoor->msLockedSound = asSound;
}

void cKazScriptHandler::SetLevelDoorLockedText(const tString& asName, const tString& asTextCat,
                                               const tString& asTextEntry)
{
    for (cKazProp_LevelDoor* pDoor : PropsOf<cKazProp_LevelDoor>(asName, eKazPropType_LevelDoor))
    {
        // Category and entry together name one text, so both are replaced in the same call;
        // changing one alone would pair it with the other's old value.
        pDoor->msLockedTextCat = asTextCat;
        pDoor->msLockedTextEntry = asTextEntry;
    }
}

void cKazScriptHandler::SetMultiSliderStuckState(const tString& asName, int alStuckState,
                                                 bool abEffects)
{
    for (cKazProp_MultiSlider* pSlider :
         PropsOf<cKazProp_MultiSlider>(asName, eKazPropType_MultiSlider))
        pSlider->SetStuckState(alStuckState, abEffects);
}

void cKazScriptHandler::SetMultiSliderCallback(const tString& asName, const tString& asCallback)
{
    // The name becomes script source when the slider changes state.
    if (!CheckCallbackName(asCallback, "SetMultiSliderCallback"))
        return;
    // Reached only with an accepted name, so a refused one leaves the callbacks of all matching
    // sliders as they were.
    for (cKazProp_MultiSlider* pSlider :
         PropsOf<cKazProp_MultiSlider>(asName, eKazPropType_MultiSlider))
        pSlider->msChangeStateCallback = asCallback;
}

void cKazScriptHandler::SetButtonSwitchedOn(const tString& asName, bool abSwitchedOn,
                                            bool abEffects)
{
    for (cKazProp_Button* pButton : PropsOf<cKazProp_Button>(asName, eKazPropType_Button))
        pButton->SetSwitchedOn(abSwitchedOn, abEffects);
}

void cKazScriptHandler::SetMoveObjectState(const tString& asName, float afState)
{
    // Uses the overload that takes the state alone, so the script has no say in acceleration, top
    // speed or slowdown distance; SetMoveObjectStateExt passes those as well.
    for (cKazProp_MoveObject* pObject :
         PropsOf<cKazProp_MoveObject>(asName, eKazPropType_MoveObject))
        pObject->MoveToState(afState);
}

void cKazScriptHandler::SetMoveObjectStateExt(const tString& asName, float afState, float afAcc,
                                              float afMaxSpeed, float afSlowdownDist,
                                              bool abResetSpeed)
{
    // Every matching object gets the same goal and motion values, whatever state each one starts
    // from.
    for (cKazProp_MoveObject* pObject :
         PropsOf<cKazProp_MoveObject>(asName, eKazPropType_MoveObject))
        pObject->MoveToState(afState, afAcc, afMaxSpeed, afSlowdownDist, abResetSpeed);
}
