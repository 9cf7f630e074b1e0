/*
 * Implements a prop that starts an emotion flash with text and sound when touched, together with
 * its save record and its loader. Five strings hold all the state it adds to the base prop: the
 * loader fills them from the map's instance variables, or LoadFromSaveData from a record, and
 * OnInteract and GetFocusText just read them. Touching the stone changes none of them, so it can
 * be touched again with the same result.
 */
#include "specialprops/Prop_EmotionStone.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/WorldEffects.h"
#include "engine/Engine.h"
#include "resources/Resources.h"
#include "resources/ResourceVarsObject.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

cKazProp_EmotionStone::cKazProp_EmotionStone(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_EmotionStone)
{
}

bool cKazProp_EmotionStone::OnInteract(iPhysicsBody*, const cVector3f&)
{
    // Nothing here marks the stone as used, and the three strings are passed on unchecked, so a
    // stone without text still starts the flash.
    gpBase->mWorldHooks.mpEffects->StartEmotionFlash(msTextCat, msTextEntry, msSound);
    return true;
}

tWString cKazProp_EmotionStone::GetFocusText()
{
    // Half a key is treated like none: a category with an empty entry gives no text and skips the
    // translation.
    if (msDescCat.empty() || msDescEntry.empty())
        return L"";
    const tWString sText = gpBase->mpEngine->GetResources()->Translate(msDescCat, msDescEntry);
    return gpBase->mpHelpFuncs->ParseString(sText);
}

//------------------------------------------------------------------
// Save data

iKazEntity_SaveData* cKazProp_EmotionStone::CreateSaveData()
{
    return new cKazProp_EmotionStone_SaveData();
}

void cKazProp_EmotionStone::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    // The cast is unchecked and relies on the record coming from CreateSaveData of this class. A
    // new string needs a line here, in LoadFromSaveData, in the record class and in the serialize
    // list below, or it is lost on loading.
    cKazProp_EmotionStone_SaveData* pData =
        static_cast<cKazProp_EmotionStone_SaveData*>(apSaveData);
    pData->msDescCat = msDescCat;
    pData->msDescEntry = msDescEntry;
    pData->msTextCat = msTextCat;
    pData->msTextEntry = msTextEntry;
    pData->msSound = msSound;
}

void cKazProp_EmotionStone::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    cKazProp_EmotionStone_SaveData* pData =
        static_cast<cKazProp_EmotionStone_SaveData*>(apSaveData);
    msDescCat = pData->msDescCat;
    msDescEntry = pData->msDescEntry;
    msTextCat = pData->msTextCat;
    msTextEntry = pData->msTextEntry;
    msSound = pData->msSound;
}

void cKazProp_EmotionStone::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

VYR_SERIALIZE_BEGIN(cKazProp_EmotionStone_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(msDescCat, eSerializeType_String)
VYR_SERIALIZE_VAR(msDescEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msTextCat, eSerializeType_String)
VYR_SERIALIZE_VAR(msTextEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msSound, eSerializeType_String)
VYR_SERIALIZE_END(cKazProp_EmotionStone_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_EmotionStone::cKazPropLoader_EmotionStone(const tString& asName)
    : iKazPropLoader(asName)
{
}

iKazProp* cKazPropLoader_EmotionStone::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_EmotionStone(asName, alID, apMap);
}

void cKazPropLoader_EmotionStone::LoadInstanceVariables(iKazProp* apProp,
                                                        cResourceVarsObject* apInstanceVars)
{
    cKazProp_EmotionStone* pStone = static_cast<cKazProp_EmotionStone*>(apProp);
    // A variable that is not set reads as an empty string, which the check below and GetFocusText
    // both treat as missing.
    pStone->msDescCat = apInstanceVars->GetVarString("DescCat", "");
    pStone->msDescEntry = apInstanceVars->GetVarString("DescEntry", "");
    pStone->msTextCat = apInstanceVars->GetVarString("TextCat", "");
    pStone->msTextEntry = apInstanceVars->GetVarString("TextEntry", "");
    pStone->msSound = apInstanceVars->GetVarString("Sound", "");
    if (pStone->msTextCat.empty() || pStone->msTextEntry.empty())
        Warning("Emotion stone '%s' has no flash text (TextCat and TextEntry)\n",
                pStone->GetName().c_str());
    gpBase->PreloadSound(pStone->msSound);
}
