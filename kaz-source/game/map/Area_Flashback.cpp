/*
 * Polls for the player inside the box and, on the first hit, switches the area off and hands the
 * flashback file and callback name to the player's flashback helper. The loader and the save
 * record both supply these two names, and each route puts the callback through a helper of its
 * own. The poll countdown is not saved, so a new or restored area tests on its first full update.
 */
#include "map/Area_Flashback.h"

#include "core/KazBase.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "system/LowLevelSystem.h"
#include "engine/Engine.h"
#include "map/Area_Vars.h"
#include "map/Map.h"

using namespace vyr;

iKazArea* cKazArea_Flashback_SaveData::CreateArea(cKazMap* apMap)
{
    return new cKazArea_Flashback(msName, mlID, apMap);
}

VYR_SERIALIZE_BEGIN(cKazArea_Flashback_SaveData, iKazArea_SaveData)
VYR_SERIALIZE_VAR(msFlashbackFile, eSerializeType_String)
VYR_SERIALIZE_VAR(msCallback, eSerializeType_String)
VYR_SERIALIZE_END(cKazArea_Flashback_SaveData)

//------------------------------------------------------------------

cKazArea_Flashback::cKazArea_Flashback(const tString& asName, int alID, cKazMap* apMap)
    : iKazArea(asName, alID, apMap, eKazAreaType_Flashback), mfCheckCount(0)
{
}

cKazArea_Flashback::~cKazArea_Flashback() {}

void cKazArea_Flashback::OnUpdate(float afTimeStep)
{
    const float fStep = gpBase->mpEngine->GetStepSize();
    // With a logic step of 1/60 second the limit is about 0.0133, so an update of 0.001 returns
    // here and leaves the countdown untouched.
    if (afTimeStep < 0.8f * fStep)
        return;
    mfCheckCount -= afTimeStep;
    if (mfCheckCount > 0)
        return;
    // Set before the player test, so a miss also waits a tenth of a second, about six steps of
    // 1/60.
    mfCheckCount = 0.1f;
    if (!CollidesWithPlayer())
        return;
    // Switched off before Start, so anything the flashback sets off at once already finds the area
    // inactive.
    SetActive(false);
    // The flashback helper plays (or queues) it and runs the callback when it has finished.
    Log("Player flashback '%s' started, callback '%s'\n", msFlashbackFile.c_str(),
        msCallback.c_str());
    gpBase->mpPlayer->GetFlashback()->Start(msFlashbackFile, msCallback);
}

iKazEntity_SaveData* cKazArea_Flashback::CreateSaveData()
{
    return new cKazArea_Flashback_SaveData();
}

void cKazArea_Flashback::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SaveToSaveData(apSaveData);
    cKazArea_Flashback_SaveData* pData = static_cast<cKazArea_Flashback_SaveData*>(apSaveData);
    pData->msFlashbackFile = msFlashbackFile;
    pData->msCallback = msCallback;
}

void cKazArea_Flashback::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::LoadFromSaveData(apSaveData);
    cKazArea_Flashback_SaveData* pData = static_cast<cKazArea_Flashback_SaveData*>(apSaveData);
    msFlashbackFile = pData->msFlashbackFile;
    // A saved name that fails the check becomes empty, while the flashback file is kept, so the
    // area can still trigger.
    msCallback = KazMapIsCallbackName(pData->msCallback) ? pData->msCallback : "";
}

void cKazArea_Flashback::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaLoader_Flashback::cKazAreaLoader_Flashback(const tString& asName) : iKazAreaLoader(asName)
{
}

iKazArea* cKazAreaLoader_Flashback::CreateArea(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazArea_Flashback(asName, alID, apMap);
}

void cKazAreaLoader_Flashback::LoadVariables(iKazArea* apArea, cWorld*)
{
    cKazArea_Flashback* pArea = static_cast<cKazArea_Flashback*>(apArea);
    pArea->msFlashbackFile = GetVarString("FlashbackFile", "");
    pArea->msCallback = KazAreaVarCallback(this, pArea->GetName(), "Callback");
}
