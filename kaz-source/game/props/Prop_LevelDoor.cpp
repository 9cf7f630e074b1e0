/*
 * Sends the player to another map when an unlocked door is used, and answers with a sound and a
 * message when the door is locked. The loader fills in the target map, start position, texts and
 * lock state for each placed door, and OnInteract acts on them. A locked use starts a delay that
 * UpdatePropSpecific counts down, and further uses stay silent until it has run out. The save
 * record carries the values set per instance, so a loaded game overrides what the loader read.
 */
#include "props/Prop_LevelDoor.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/WorldMessages.h"
#include "engine/Engine.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/ResourceVarsObject.h"

using namespace vyr;

namespace
{
    // In the unit of afTimeStep, which is what counts it down.
    const float kLockedMessageRepeat = 2;
} // namespace

cKazProp_LevelDoor::cKazProp_LevelDoor(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_LevelDoor)
{
}

// Returns true in every case, so a use that falls within the delay still counts as handled, though
// nothing is heard or shown.
bool cKazProp_LevelDoor::OnInteract(iPhysicsBody*, const cVector3f&)
{
    if (!mbLocked)
    {
        gpBase->mpMapHandler->ChangeMap(msMapFile, msStartPos, msEnterSound, msExitSound);
        return true;
    }
    if (mfLockedMessageDelay > 0)
        return true;
    if (!msLockedSound.empty())
        gpBase->mpHelpFuncs->PlayGuiSoundData(msLockedSound, eSoundEntryType_World, 1,
                                              eSoundEntityType_Main, false, nullptr);
    // The message needs both a category and an entry. The sound above is independent of it, so a
    // door can have either one, both or neither.
    if (!msLockedTextCat.empty() && !msLockedTextEntry.empty())
        KazShowGameMessage(msLockedTextCat, msLockedTextEntry);
    // Started even when the door has neither sound nor message. A use at time 0 blocks the
    // response to further ones until about 2 has passed.
    mfLockedMessageDelay = kLockedMessageRepeat;
    return true;
}

tWString cKazProp_LevelDoor::GetFocusText()
{
    return gpBase->mpEngine->GetResources()->Translate("Levels", msTextEntry) + L"\n";
}

// May end slightly below zero, for example at -0.01 when 0.02 was left and the step is 0.03. The
// tests ask for above 0, so that counts as run out.
void cKazProp_LevelDoor::UpdatePropSpecific(float afTimeStep)
{
    if (mfLockedMessageDelay > 0)
        mfLockedMessageDelay -= afTimeStep;
}

//------------------------------------------------------------------
// Save data

VYR_SERIALIZE_BEGIN(cKazProp_LevelDoor_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(msMapFile, eSerializeType_String)
VYR_SERIALIZE_VAR(msStartPos, eSerializeType_String)
VYR_SERIALIZE_VAR(msTextEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(mbLocked, eSerializeType_Bool)
VYR_SERIALIZE_VAR(msLockedSound, eSerializeType_String)
VYR_SERIALIZE_VAR(msLockedTextCat, eSerializeType_String)
VYR_SERIALIZE_VAR(msLockedTextEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(mbShowStats, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazProp_LevelDoor_SaveData)

iKazEntity_SaveData* cKazProp_LevelDoor::CreateSaveData()
{
    return new cKazProp_LevelDoor_SaveData();
}

// The cast relies on the record coming from CreateSaveData. The enter and exit sounds are not in
// it, because LoadVariables sets them from the entity's own variables, and the running message
// delay is not kept either.
void cKazProp_LevelDoor::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    auto* pData = static_cast<cKazProp_LevelDoor_SaveData*>(apSaveData);
    pData->msMapFile = msMapFile;
    pData->msStartPos = msStartPos;
    pData->msTextEntry = msTextEntry;
    pData->mbLocked = mbLocked;
    pData->msLockedSound = msLockedSound;
    pData->msLockedTextCat = msLockedTextCat;
    pData->msLockedTextEntry = msLockedTextEntry;
    pData->mbShowStats = mbShowStats;
}

// The base part is restored first, then each door value replaces the one read from the map's
// instance variables.
void cKazProp_LevelDoor::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    auto* pData = static_cast<cKazProp_LevelDoor_SaveData*>(apSaveData);
    msMapFile = pData->msMapFile;
    msStartPos = pData->msStartPos;
    msTextEntry = pData->msTextEntry;
    mbLocked = pData->mbLocked;
    msLockedSound = pData->msLockedSound;
    msLockedTextCat = pData->msLockedTextCat;
    msLockedTextEntry = pData->msLockedTextEntry;
    mbShowStats = pData->mbShowStats;
}

void cKazProp_LevelDoor::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------
// Loader

cKazPropLoader_LevelDoor::cKazPropLoader_LevelDoor(const tString& asName) : iKazPropLoader(asName)
{
    // Read once when the loader is constructed, so gpBase and its game config must exist by then.
    // The fallback is 0.
    mfDefaultMaxFocusDistance = gpBase->mpSettings->mpGameConfig->GetFloat(
        "Player_Interaction", "LevelDoor_DefaultMaxFocusDist", 0);
}

iKazProp* cKazPropLoader_LevelDoor::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_LevelDoor(asName, alID, apMap);
}

// Values shared by the doors of one entity type; those that differ from door to door are read in
// LoadInstanceVariables.
void cKazPropLoader_LevelDoor::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    auto* pDoor = static_cast<cKazProp_LevelDoor*>(apProp);
    pDoor->msEnterSound = GetVarString("EnterSound", "");
    pDoor->msExitSound = GetVarString("ExitSound", "");
}

// Strings that are not set become empty, which OnInteract takes as no sound or no message. A door
// is unlocked unless its variables say otherwise.
void cKazPropLoader_LevelDoor::LoadInstanceVariables(iKazProp* apProp,
                                                     cResourceVarsObject* apInstanceVars)
{
    auto* pDoor = static_cast<cKazProp_LevelDoor*>(apProp);
    const tString& sName = pDoor->GetName();
    pDoor->msTextEntry = apInstanceVars->GetVarString("TextEntry", "");
    pDoor->msMapFile = apInstanceVars->GetVarString("MapFile", "");
    pDoor->msStartPos = apInstanceVars->GetVarString("StartPos", "");
    pDoor->SetLocked(ReadBool(apInstanceVars, sName, "Locked", false));
    pDoor->msLockedSound = apInstanceVars->GetVarString("LockedSound", "");
    pDoor->msLockedTextCat = apInstanceVars->GetVarString("LockedTextCat", "");
    pDoor->msLockedTextEntry = apInstanceVars->GetVarString("LockedTextEntry", "");
    pDoor->mbShowStats = ReadBool(apInstanceVars, sName, "ShowStats", true);
}
