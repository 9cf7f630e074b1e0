/*
 * Gives a level a box that does nothing itself but can be offered to the player as usable. Whether
 * it can be used, and with which crosshair, follows from the inherited interact callback and one
 * flag for item interaction. The loader fills both from the level's variables, and the flag is the
 * one setting this class adds to the save data.
 */
#include "map/Area_Script.h"

#include "core/KazBase.h"
#include "resources/ConfigFile.h"

using namespace vyr;

iKazArea* cKazArea_Script_SaveData::CreateArea(cKazMap* apMap)
{
    return new cKazArea_Script(msName, mlID, apMap);
}

VYR_SERIALIZE_BEGIN(cKazArea_Script_SaveData, iKazArea_SaveData)
VYR_SERIALIZE_VAR(mbItemInteraction, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazArea_Script_SaveData)

//------------------------------------------------------------------

cKazArea_Script::cKazArea_Script(const tString& asName, int alID, cKazMap* apMap)
    : iKazArea(asName, alID, apMap, eKazAreaType_Script), mbItemInteraction(false)
{
    // This is the distance for areas that set none themselves; it is 0 without a game
    // configuration.
    mfMaxFocusDistance = gpBase->mpSettings->mpGameConfig
                             ? gpBase->mpSettings->mpGameConfig->GetFloat(
                                   "Player_Interaction", "ScriptArea_MaxFocusDist", 0)
                             : 0;
}

cKazArea_Script::~cKazArea_Script() {}

bool cKazArea_Script::CanInteract(iPhysicsBody*)
{
    return mbItemInteraction || !msInteractCallback.empty();
}

// An area open only to item interaction passes CanInteract but returns false here, as it has no
// callback to answer a plain use.
bool cKazArea_Script::OnInteract(iPhysicsBody*, const cVector3f&)
{
    return !msInteractCallback.empty();
}

eKazFocusCrosshair cKazArea_Script::GetFocusCrosshair(iPhysicsBody*, const cVector3f&)
{
    // Item interaction alone does not change the crosshair. With a callback, Default as the custom
    // crosshair counts as not set and gives Grab.
    if (msInteractCallback.empty())
        return eKazFocusCrosshair_Default;
    return mCustomFocusCrosshair != eKazFocusCrosshair_Default ? mCustomFocusCrosshair
                                                               : eKazFocusCrosshair_Grab;
}

iKazEntity_SaveData* cKazArea_Script::CreateSaveData()
{
    return new cKazArea_Script_SaveData();
}

void cKazArea_Script::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SaveToSaveData(apSaveData);
    static_cast<cKazArea_Script_SaveData*>(apSaveData)->mbItemInteraction = mbItemInteraction;
}

void cKazArea_Script::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::LoadFromSaveData(apSaveData);
    mbItemInteraction = static_cast<cKazArea_Script_SaveData*>(apSaveData)->mbItemInteraction;
}

void cKazArea_Script::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaLoader_Script::cKazAreaLoader_Script(const tString& asName) : iKazAreaLoader(asName) {}

iKazArea* cKazAreaLoader_Script::CreateArea(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazArea_Script(asName, alID, apMap);
}

void cKazAreaLoader_Script::LoadVariables(iKazArea* apArea, cWorld*)
{
    cKazArea_Script* pArea = static_cast<cKazArea_Script*>(apArea);

    const bool bLookAtRemove = GetVarBool("PlayerLookAtCallbackAutoRemove", false);
    pArea->SetPlayerLookAtCallback(GetVarString("PlayerLookAtCallback", ""), bLookAtRemove);
    const bool bInteractRemove = GetVarBool("PlayerInteractCallbackAutoRemove", false);
    pArea->SetPlayerInteractCallback(GetVarString("PlayerInteractCallback", ""), bInteractRemove);
    pArea->SetItemInteraction(GetVarBool("ItemInteraction", false));
    // The default of -1 marks a variable that is not set, so the distance from the constructor
    // stays. Any value from 0 up replaces it, 0 included.
    const float fMaxFocus = GetVarFloat("MaxFocusDistance", -1);
    if (fMaxFocus >= 0)
        pArea->SetMaxFocusDistance(fMaxFocus);
}

void cKazAreaLoader_Script::SetupArea(iKazArea*, cWorld*) {}
