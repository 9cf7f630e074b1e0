/*
 * Keeps one on/off state and sends each change from the player, a connection or the loader through
 * SetSwitchedOn; only restoring a save writes the field directly. The player's limits are tested
 * in CanInteract alone, so a caller has to ask it before OnInteract, which toggles without
 * checking.
 */
#include "props/Prop_Button.h"

#include "resources/ResourceVarsObject.h"

using namespace vyr;

cKazProp_Button::cKazProp_Button(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_Button)
{
}

bool cKazProp_Button::CanInteract(iPhysicsBody*)
{
    // Only the limit for the next switch matters: with mbCanBeSwitchedOff false, a button that is
    // off can be used once and then refuses the player.
    return (mbCanBeSwitchedOff && mbSwitchedOn) || (mbCanBeSwitchedOn && !mbSwitchedOn);
}

bool cKazProp_Button::OnInteract(iPhysicsBody*, const cVector3f&)
{
    SetSwitchedOn(!mbSwitchedOn, true);
    return true;
}

eKazFocusCrosshair cKazProp_Button::GetFocusCrosshair(iPhysicsBody* apBody, const cVector3f&)
{
    return CanInteract(apBody) ? eKazFocusCrosshair_Grab : eKazFocusCrosshair_Default;
}

void cKazProp_Button::OnConnectionStateChange(iKazEntity*, int alState)
{
    // Only the sign counts, and 0 leaves the button as it is.
    if (alState > 0)
        SetSwitchedOn(true, true);
    else if (alState < 0)
        SetSwitchedOn(false, true);
}

void cKazProp_Button::SetSwitchedOn(bool abOn, bool abUseEffects)
{
    if (abOn == mbSwitchedOn)
        return;
    // Stored before it is passed on: if connected buttons form a ring and the change comes back,
    // the test above finds the state already set and ends the round.
    mbSwitchedOn = abOn;
    ConnectionStateChange(mbSwitchedOn ? 1 : -1);
    SetEffectsActive(mbSwitchedOn, abUseEffects);
}

//------------------------------------------------------------------
// Save data

VYR_SERIALIZE_BEGIN(cKazProp_Button_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mbSwitchedOn, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbCanBeSwitchedOn, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbCanBeSwitchedOff, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazProp_Button_SaveData)

iKazEntity_SaveData* cKazProp_Button::CreateSaveData()
{
    return new cKazProp_Button_SaveData();
}

void cKazProp_Button::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    auto* pData = static_cast<cKazProp_Button_SaveData*>(apSaveData);
    pData->mbSwitchedOn = mbSwitchedOn;
    pData->mbCanBeSwitchedOn = mbCanBeSwitchedOn;
    pData->mbCanBeSwitchedOff = mbCanBeSwitchedOff;
}

void cKazProp_Button::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    // The base restores the effects from their own saved flag, so the switch state needs no call
    // to SetSwitchedOn.
    iKazProp::LoadFromSaveData(apSaveData);
    auto* pData = static_cast<cKazProp_Button_SaveData*>(apSaveData);
    // Restored as it was, without passing a state on.
    mbSwitchedOn = pData->mbSwitchedOn;
    mbCanBeSwitchedOn = pData->mbCanBeSwitchedOn;
    mbCanBeSwitchedOff = pData->mbCanBeSwitchedOff;
}

void cKazProp_Button::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------
// Loader

cKazPropLoader_Button::cKazPropLoader_Button(const tString& asName) : iKazPropLoader(asName) {}

iKazProp* cKazPropLoader_Button::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_Button(asName, alID, apMap);
}

// The button's own variables all come from the map instance.
void cKazPropLoader_Button::LoadVariables(iKazProp*, cXmlElement*) {}

void cKazPropLoader_Button::LoadInstanceVariables(iKazProp* apProp,
                                                  cResourceVarsObject* apInstanceVars)
{
    auto* pButton = static_cast<cKazProp_Button*>(apProp);
    const tString& sName = pButton->GetName();
    // The field starts as true, so "false" or no value passes -1 on and turns the effects off,
    // while "true" changes nothing and returns early.
    pButton->SetSwitchedOn(ReadBool(apInstanceVars, sName, "SwitchedOn", false), false);
    pButton->mbCanBeSwitchedOn = ReadBool(apInstanceVars, sName, "CanBeSwitchedOn", true);
    pButton->mbCanBeSwitchedOff = ReadBool(apInstanceVars, sName, "CanBeSwitchedOff", true);
}
