// cKazScriptHandler: lamps, swing doors, stuck states of objects, wheels and levers. A setter acts
// on every match of its name ("*" pieces allowed) of its prop kind; a getter looks one prop up and
// answers false or 0 when it is missing or of another kind.
#include <list>

#include "map/Map.h"
#include "props/Prop_Lever.h"
#include "props/Prop_Object.h"
#include "props/Prop_SwingDoor.h"
#include "props/Prop_Wheel.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "specialprops/Prop_Lamp.h"

using namespace vyr;

// Binds the script-side door, lamp, wheel and lever functions to static-style handler methods by
// number and declaration text, then implements them. Setters pass through PropsOfType, which turns
// a name into a typed list, and loop over it; getters pass through OnePropOfType, which yields one
// typed pointer or null. No state is kept here: each call searches again, and the result lives in
// the prop, changed through its own method or, for three flags, by writing the member directly.
void KazAddScriptFuncs_Doors(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    // The declaration is plain text that the C++ compiler cannot compare with the method pointer
    // beside it, so a change to a parameter's type or order has to be made in both places.
    aTable.Add(162, "void SetLampLit(string &in asName, bool abLit, bool abEffects)",
               &H::SetLampLit);
    aTable.Add(163, "void SetSwingDoorLocked(string &in asName, bool abLocked, bool abEffects)",
               &H::SetSwingDoorLocked);
    aTable.Add(164, "void SetSwingDoorClosed(string &in asName, bool abClosed, bool abEffects)",
               &H::SetSwingDoorClosed);
    aTable.Add(165, "void SetSwingDoorDisableAutoClose(string &in asName, bool abDisableAutoClose)",
               &H::SetSwingDoorDisableAutoClose);
    // The numbers jump from 165 to 169 here, so they are explicit values and not a running count;
    // keep them as they are when adding or moving an entry.
    aTable.Add(169, "bool GetSwingDoorLocked(string &in asName)", &H::GetSwingDoorLocked);
    aTable.Add(170, "bool GetSwingDoorClosed(string &in asName)", &H::GetSwingDoorClosed);
    aTable.Add(171, "int GetSwingDoorState(string &in asName)", &H::GetSwingDoorState);
    aTable.Add(172, "void SetPropObjectStuckState(string &in asName, int alState)",
               &H::SetPropObjectStuckState);
    aTable.Add(173, "void SetWheelAngle(string &in asName, float afAngle, bool abAutoMove)",
               &H::SetWheelAngle);
    aTable.Add(174, "void SetWheelStuckState(string &in asName, int alState, bool abEffects)",
               &H::SetWheelStuckState);
    aTable.Add(175, "void SetLeverStuckState(string &in asName, int alState, bool abEffects)",
               &H::SetLeverStuckState);
    aTable.Add(176, "void SetWheelInteractionDisablesStuck(string &in asName, bool abX)",
               &H::SetWheelInteractionDisablesStuck);
    aTable.Add(177, "void SetLeverInteractionDisablesStuck(string &in asName, bool abX)",
               &H::SetLeverInteractionDisablesStuck);
    aTable.Add(178, "int GetLeverState(string &in asName)", &H::GetLeverState);
}

namespace
{
    // Every prop of the kind matching the name, as that kind's class.
    template <class T> std::list<T*> PropsOfType(const tString& asName, eKazPropType aType)
    {
        std::list<iKazEntity*> lstEntities;
        // Created before the search so that the failure path can return it empty; a setter's loop
        // then runs zero times and the call has no effect. The list holds plain pointers and does
        // not own the props.
        std::list<T*> lstProps;
        if (!cKazScriptHandler::GetEntities(asName, lstEntities, eKazEntityType_Prop, aType))
            return lstProps;
        // The downcast has no runtime check. It relies on aType having limited the search to props
        // of class T, so pairing the lamp type with the door class, for example, would compile and
        // give undefined behaviour.
        for (iKazEntity* pEntity : lstEntities)
            lstProps.push_back(static_cast<T*>(pEntity));
        return lstProps;
    }

    template <class T> T* OnePropOfType(const tString& asName, eKazPropType aType)
    {
        // A null result stays null through static_cast, which is what lets the getters test the
        // pointer to detect a missing prop.
        return static_cast<T*>(cKazScriptHandler::GetEntity(asName, eKazEntityType_Prop, aType));
    }
} // namespace

void cKazScriptHandler::SetLampLit(const tString& asName, bool abLit, bool abEffects)
{
    // The returned temporary list is bound by the range-for and lives until the loop ends, so the
    // search runs once and not once per lamp.
    for (cKazProp_Lamp* pLamp : PropsOfType<cKazProp_Lamp>(asName, eKazPropType_Lamp))
        pLamp->SetLit(abLit, abEffects);
}

void cKazScriptHandler::SetSwingDoorLocked(const tString& asName, bool abLocked, bool abEffects)
{
    for (cKazProp_SwingDoor* pDoor :
         PropsOfType<cKazProp_SwingDoor>(asName, eKazPropType_SwingDoor))
        pDoor->SetLocked(abLocked, abEffects);
}

void cKazScriptHandler::SetSwingDoorClosed(const tString& asName, bool abClosed, bool abEffects)
{
    for (cKazProp_SwingDoor* pDoor :
         PropsOfType<cKazProp_SwingDoor>(asName, eKazPropType_SwingDoor))
        pDoor->SetClosed(abClosed, abEffects);
}

// Writes the flag straight into the door, with no door method called and no effects argument,
// unlike the locked and closed setters.
void cKazScriptHandler::SetSwingDoorDisableAutoClose(const tString& asName, bool abDisableAutoClose)
{
    for (cKazProp_SwingDoor* pDoor :
         PropsOfType<cKazProp_SwingDoor>(asName, eKazPropType_SwingDoor))
        pDoor->mbDisableAutoClose = abDisableAutoClose;
}

bool cKazScriptHandler::GetSwingDoorLocked(const tString& asName)
{
    cKazProp_SwingDoor* pDoor = OnePropOfType<cKazProp_SwingDoor>(asName, eKazPropType_SwingDoor);
    // False has two meanings here: the door is unlocked, or no swing door was found. A script that
    // needs to tell them apart has to check for the door another way.
    return pDoor ? pDoor->GetLocked() : false;
}

bool cKazScriptHandler::GetSwingDoorClosed(const tString& asName)
{
    cKazProp_SwingDoor* pDoor = OnePropOfType<cKazProp_SwingDoor>(asName, eKazPropType_SwingDoor);
    return pDoor ? pDoor->GetClosed() : false;
}

int cKazScriptHandler::GetSwingDoorState(const tString& asName)
{
    cKazProp_SwingDoor* pDoor = OnePropOfType<cKazProp_SwingDoor>(asName, eKazPropType_SwingDoor);
    // The fallback 0 looks the same as a door whose own state is 0, and the door's value is
    // returned without conversion.
    return pDoor ? pDoor->GetDoorState() : 0;
}

// The state number goes to the object unchanged and unchecked. Objects take no effects flag,
// whereas the wheel and lever versions do.
void cKazScriptHandler::SetPropObjectStuckState(const tString& asName, int alState)
{
    for (cKazProp_Object* pObject : PropsOfType<cKazProp_Object>(asName, eKazPropType_Object))
        pObject->SetStuckState(alState);
}

// One angle is applied to all matching wheels; abAutoMove is handed on for the wheel itself to
// interpret.
void cKazScriptHandler::SetWheelAngle(const tString& asName, float afAngle, bool abAutoMove)
{
    for (cKazProp_Wheel* pWheel : PropsOfType<cKazProp_Wheel>(asName, eKazPropType_Wheel))
        pWheel->SetAngle(afAngle, abAutoMove);
}

void cKazScriptHandler::SetWheelStuckState(const tString& asName, int alState, bool abEffects)
{
    for (cKazProp_Wheel* pWheel : PropsOfType<cKazProp_Wheel>(asName, eKazPropType_Wheel))
        pWheel->SetStuckState(alState, abEffects);
}

void cKazScriptHandler::SetLeverStuckState(const tString& asName, int alState, bool abEffects)
{
    for (cKazProp_Lever* pLever : PropsOfType<cKazProp_Lever>(asName, eKazPropType_Lever))
        pLever->SetStuckState(alState, abEffects);
}

// Only stores the flag in each wheel. The current stuck state is not touched by this call;
// SetWheelStuckState is the one that changes it.
void cKazScriptHandler::SetWheelInteractionDisablesStuck(const tString& asName, bool abX)
{
    for (cKazProp_Wheel* pWheel : PropsOfType<cKazProp_Wheel>(asName, eKazPropType_Wheel))
        pWheel->mbInteractionDisablesStuck = abX;
}

void cKazScriptHandler::SetLeverInteractionDisablesStuck(const tString& asName, bool abX)
{
    for (cKazProp_Lever* pLever : PropsOfType<cKazProp_Lever>(asName, eKazPropType_Lever))
        pLever->mbInteractionDisablesStuck = abX;
}

// As with the door state, 0 is also the answer when the lookup fails, so it does not prove that a
// lever exists.
int cKazScriptHandler::GetLeverState(const tString& asName)
{
    cKazProp_Lever* pLever = OnePropOfType<cKazProp_Lever>(asName, eKazPropType_Lever);
    return pLever ? pLever->GetState() : 0;
}
