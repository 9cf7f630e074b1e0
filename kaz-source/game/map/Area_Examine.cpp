/*
 * Answers a use of the area with a translated message and a GUI sound, each picked by comparing
 * the player's sanity with a configured threshold. The loader fills the six text and sound names
 * from the map file, where an empty name means there is none, and the save record carries the same
 * six. OnInteract and OnUpdate share one countdown, which holds back the sound but never the
 * message.
 */
#include "map/Area_Examine.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/WorldMessages.h"
#include "engine/Engine.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"

using namespace vyr;

namespace
{
    // Read while an area is being constructed, so gpBase needs its settings and game configuration
    // before the first area is made.
    float ConfigFloat(const char* asKey)
    {
        return gpBase->mpSettings->mpGameConfig->GetFloat("Player_Interaction", asKey, 0);
    }
} // namespace

iKazArea* cKazArea_Examine_SaveData::CreateArea(cKazMap* apMap)
{
    return new cKazArea_Examine(msName, mlID, apMap);
}

VYR_SERIALIZE_BEGIN(cKazArea_Examine_SaveData, iKazArea_SaveData)
VYR_SERIALIZE_VAR(msDescCat, eSerializeType_String)
VYR_SERIALIZE_VAR(msDescEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msDescInsaneCat, eSerializeType_String)
VYR_SERIALIZE_VAR(msDescInsaneEntry, eSerializeType_String)
VYR_SERIALIZE_VAR(msSound, eSerializeType_String)
VYR_SERIALIZE_VAR(msInsaneSound, eSerializeType_String)
VYR_SERIALIZE_END(cKazArea_Examine_SaveData)

//------------------------------------------------------------------

cKazArea_Examine::cKazArea_Examine(const tString& asName, int alID, cKazMap* apMap)
    : iKazArea(asName, alID, apMap, eKazAreaType_Examine),
      mfMaxExamineSanity(ConfigFloat("MaxExamineSanity")), mfSoundCount(0)
{
    // Neither this distance nor the sanity threshold is saved; a restored area takes both from the
    // current configuration.
    mfMaxFocusDistance = ConfigFloat("Examine_MaxFocusDist");
}

cKazArea_Examine::~cKazArea_Examine() {}

bool cKazArea_Examine::OnInteract(iPhysicsBody*, const cVector3f&)
{
    const float fSanity = gpBase->mpPlayer->GetSanity();
    // The comparison is strict: with a threshold of 30, a sanity of 30 still counts as sane and 29
    // as insane.
    const bool bInsane = mfMaxExamineSanity > fSanity;

    // The normal category decides whether there is a message at all; if it is empty, the insane
    // text is not shown either.
    if (!msDescCat.empty())
    {
        // Category and entry are swapped as a pair, so an insane category without its entry falls
        // back to the normal text.
        const bool bUseInsane = bInsane && !msDescInsaneCat.empty() && !msDescInsaneEntry.empty();
        const tString& sCat = bUseInsane ? msDescInsaneCat : msDescCat;
        const tString& sEntry = bUseInsane ? msDescInsaneEntry : msDescEntry;
        gpBase->mWorldHooks.mpMessages->SetMessage(
            gpBase->mpEngine->GetResources()->Translate(sCat, sEntry), 0);
    }

    if (mfSoundCount <= 0 && !msSound.empty())
    {
        // Sound and text are chosen separately, so an area with an insane sound but no insane text
        // pairs that sound with the normal text. An empty normal sound silences both.
        const tString& sSound = bInsane && !msInsaneSound.empty() ? msInsaneSound : msSound;
        gpBase->mpHelpFuncs->PlayGuiSoundData(sSound, eSoundEntryType_Gui, 1, eSoundEntityType_Main,
                                              true, nullptr);
    }

    // Restarted by silent uses too: with uses at 0, 0.4 and 0.8 seconds only the first is heard,
    // since each later one finds 0.1 left and sets 0.5 again.
    mfSoundCount = 0.5f;
    return true;
}

void cKazArea_Examine::OnUpdate(float afTimeStep)
{
    if (mfSoundCount > 0)
        mfSoundCount -= afTimeStep;
}

iKazEntity_SaveData* cKazArea_Examine::CreateSaveData()
{
    return new cKazArea_Examine_SaveData();
}

void cKazArea_Examine::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    // The base part goes first, then the cast, which relies on the record being the kind
    // CreateSaveData makes. The sound countdown is left out, so a restored area can sound at once.
    iKazArea::SaveToSaveData(apSaveData);
    cKazArea_Examine_SaveData* pData = static_cast<cKazArea_Examine_SaveData*>(apSaveData);
    pData->msDescCat = msDescCat;
    pData->msDescEntry = msDescEntry;
    pData->msDescInsaneCat = msDescInsaneCat;
    pData->msDescInsaneEntry = msDescInsaneEntry;
    pData->msSound = msSound;
    pData->msInsaneSound = msInsaneSound;
}

void cKazArea_Examine::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::LoadFromSaveData(apSaveData);
    cKazArea_Examine_SaveData* pData = static_cast<cKazArea_Examine_SaveData*>(apSaveData);
    msDescCat = pData->msDescCat;
    msDescEntry = pData->msDescEntry;
    msDescInsaneCat = pData->msDescInsaneCat;
    msDescInsaneEntry = pData->msDescInsaneEntry;
    msSound = pData->msSound;
    msInsaneSound = pData->msInsaneSound;
}

void cKazArea_Examine::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaLoader_Examine::cKazAreaLoader_Examine(const tString& asName) : iKazAreaLoader(asName) {}

iKazArea* cKazAreaLoader_Examine::CreateArea(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazArea_Examine(asName, alID, apMap);
}

void cKazAreaLoader_Examine::LoadVariables(iKazArea* apArea, cWorld*)
{
    // The cast holds because the area comes from this loader's own CreateArea.
    cKazArea_Examine* pArea = static_cast<cKazArea_Examine*>(apArea);
    pArea->msDescCat = GetVarString("DescCat", "");
    pArea->msDescEntry = GetVarString("DescEntry", "");
    pArea->msDescInsaneCat = GetVarString("DescInsaneCat", "");
    pArea->msDescInsaneEntry = GetVarString("DescInsaneEntry", "");
    pArea->msSound = GetVarString("Sound", "");
    pArea->msInsaneSound = GetVarString("InsaneSound", "");
}
