/*
 * Starts random insanity events while the player stands in the box, testing at random intervals
 * between two configured times. Each test asks first whether the player is inside, then whether
 * the insanity handler can take a new event. Only the auto-disable flag is saved; the constructor
 * reads the times and draws the first wait anew.
 */
#include "map/Area_Insanity.h"

#include <cmath>

#include "core/KazBase.h"
#include "core/WorldInsanity.h"
#include "math/Math.h"
#include "resources/ConfigFile.h"

using namespace vyr;

namespace
{
    // Negative, infinite and NaN values become 0, so -2 gives 0 and 1.5 stays 1.5. An infinite
    // time could otherwise leave the countdown above zero for good.
    float CheckTime(const char* asKey)
    {
        const float fValue = gpBase->mpSettings->mpGameConfig->GetFloat("Insanity", asKey, 0);
        return std::isfinite(fValue) && fValue > 0 ? fValue : 0;
    }
} // namespace

iKazArea* cKazArea_Insanity_SaveData::CreateArea(cKazMap* apMap)
{
    return new cKazArea_Insanity(msName, mlID, apMap);
}

VYR_SERIALIZE_BEGIN(cKazArea_Insanity_SaveData, iKazArea_SaveData)
VYR_SERIALIZE_VAR(mbAutoDisable, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazArea_Insanity_SaveData)

//------------------------------------------------------------------

cKazArea_Insanity::cKazArea_Insanity(const tString& asName, int alID, cKazMap* apMap)
    : iKazArea(asName, alID, apMap, eKazAreaType_Insanity),
      mfCheckTimeMin(CheckTime("InsanityArea_CheckTimeMin")),
      // The game configuration spells this key so.
      mfCheckTimeMax(CheckTime("IsanityArea_CheckTimeMax")),
      mfCheckCount(cMath::RandRectf(mfCheckTimeMin, mfCheckTimeMax)), mbAutoDisable(false)
{
}

cKazArea_Insanity::~cKazArea_Insanity() {}

void cKazArea_Insanity::OnUpdate(float afTimeStep)
{
    mfCheckCount -= afTimeStep;
    if (mfCheckCount > 0)
        return;
    // Drawn before the tests, so a failed one waits as well. With times of 2 and 5 the next test
    // comes 2 to 5 seconds later, and a player who crosses the box in between goes unnoticed.
    mfCheckCount = cMath::RandRectf(mfCheckTimeMin, mfCheckTimeMax);
    // The player first: the handler is asked only while the player is inside.
    if (!CollidesWithPlayer() || !gpBase->mWorldHooks.mpInsanity->NewEventIsPossible())
        return;
    // Reached only when an event is about to start, so a refused attempt leaves the area on.
    // Without the flag the area can start further events.
    if (mbAutoDisable)
        SetActive(false);
    gpBase->mWorldHooks.mpInsanity->StartEvent();
}

iKazEntity_SaveData* cKazArea_Insanity::CreateSaveData()
{
    return new cKazArea_Insanity_SaveData();
}

void cKazArea_Insanity::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SaveToSaveData(apSaveData);
    static_cast<cKazArea_Insanity_SaveData*>(apSaveData)->mbAutoDisable = mbAutoDisable;
}

void cKazArea_Insanity::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::LoadFromSaveData(apSaveData);
    mbAutoDisable = static_cast<cKazArea_Insanity_SaveData*>(apSaveData)->mbAutoDisable;
}

void cKazArea_Insanity::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaLoader_Insanity::cKazAreaLoader_Insanity(const tString& asName) : iKazAreaLoader(asName) {}

iKazArea* cKazAreaLoader_Insanity::CreateArea(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazArea_Insanity(asName, alID, apMap);
}

void cKazAreaLoader_Insanity::LoadVariables(iKazArea* apArea, cWorld*)
{
    static_cast<cKazArea_Insanity*>(apArea)->mbAutoDisable = GetVarBool("AutoDisable", false);
}
