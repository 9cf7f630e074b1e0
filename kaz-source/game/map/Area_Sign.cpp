/*
 * Shows a text when the player focuses on a box. The area holds only a category and an entry name,
 * which come from the level's variables or from save data, and GetFocusText looks the words up
 * from them on demand.
 */
#include "map/Area_Sign.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"

using namespace vyr;

iKazArea* cKazArea_Sign_SaveData::CreateArea(cKazMap* apMap)
{
    return new cKazArea_Sign(msName, mlID, apMap);
}

VYR_SERIALIZE_BEGIN(cKazArea_Sign_SaveData, iKazArea_SaveData)
VYR_SERIALIZE_VAR(msTextCat, eSerializeType_String)
VYR_SERIALIZE_VAR(msTextEntry, eSerializeType_String)
VYR_SERIALIZE_END(cKazArea_Sign_SaveData)

//------------------------------------------------------------------

cKazArea_Sign::cKazArea_Sign(const tString& asName, int alID, cKazMap* apMap)
    : iKazArea(asName, alID, apMap, eKazAreaType_Sign)
{
    // Read once per area at creation, with 0 when the configuration has no such value.
    mfMaxFocusDistance =
        gpBase->mpSettings->mpGameConfig->GetFloat("Player_Interaction", "Sign_MaxFocusDist", 0);
}

cKazArea_Sign::~cKazArea_Sign() {}

// Nothing is cached, so changed keys or translations show at the next call.
tWString cKazArea_Sign::GetFocusText()
{
    return gpBase->mpEngine->GetResources()->Translate(msTextCat, msTextEntry);
}

iKazEntity_SaveData* cKazArea_Sign::CreateSaveData()
{
    return new cKazArea_Sign_SaveData();
}

void cKazArea_Sign::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SaveToSaveData(apSaveData);
    cKazArea_Sign_SaveData* pData = static_cast<cKazArea_Sign_SaveData*>(apSaveData);
    // The two keys are saved instead of the translated words, so a loaded game shows the text of
    // the language in use then.
    pData->msTextCat = msTextCat;
    pData->msTextEntry = msTextEntry;
}

void cKazArea_Sign::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::LoadFromSaveData(apSaveData);
    cKazArea_Sign_SaveData* pData = static_cast<cKazArea_Sign_SaveData*>(apSaveData);
    msTextCat = pData->msTextCat;
    msTextEntry = pData->msTextEntry;
}

void cKazArea_Sign::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaLoader_Sign::cKazAreaLoader_Sign(const tString& asName) : iKazAreaLoader(asName) {}

iKazArea* cKazAreaLoader_Sign::CreateArea(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazArea_Sign(asName, alID, apMap);
}

void cKazAreaLoader_Sign::LoadVariables(iKazArea* apArea, cWorld*)
{
    cKazArea_Sign* pArea = static_cast<cKazArea_Sign*>(apArea);
    // A variable the level leaves out gives an empty key, which is stored without a message and
    // goes to the lookup as it is.
    pArea->msTextCat = GetVarString("TextCat", "");
    pArea->msTextEntry = GetVarString("TextEntry", "");
}
