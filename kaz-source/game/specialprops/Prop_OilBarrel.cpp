/*
 * Fills the player's lantern from a barrel whose content is worked out late: looking at it and
 * using it both call CalculateOilAmount first, and the first call settles mfOilAmount. A use moves
 * oil until the lantern is full or the barrel empty, and the rest waits for the next use. Content
 * and flag travel together through the save data, so a loaded barrel goes on with what was left in
 * it.
 */
#include "specialprops/Prop_OilBarrel.h"

#include "core/KazBase.h"
#include "core/WorldInventory.h"
#include "core/WorldMessages.h"
#include "engine/Engine.h"
#include "player/Player.h"
#include "resources/Resources.h"

using namespace vyr;

cKazProp_OilBarrel::cKazProp_OilBarrel(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_OilBarrel), mbAmountCalculated(false)
{
}

// The less the player has, the more the barrel holds: a stock of 60 lacks 40 and gives 50, a stock
// of 5 lacks 95 and gives 100. A stock above 100, possible because carried oil counts too, still
// gives 10, so a fresh barrel does not start empty.
float cKazProp_OilBarrel::OilAmountForStock(float afStock)
{
    const float fMissing = 100 - afStock;
    if (fMissing < 0)
        return 10;
    if (fMissing > 90)
        return 100;
    return 10 + fMissing;
}

// The upper bounds are exclusive: exactly 25 already gives "050", and 75 or more gives "100".
tString cKazProp_OilBarrel::QuarterEntry(const tString& asPrefix, float afAmount)
{
    if (afAmount < 25)
        return asPrefix + "025";
    if (afAmount < 50)
        return asPrefix + "050";
    if (afAmount < 75)
        return asPrefix + "075";
    return asPrefix + "100";
}

void cKazProp_OilBarrel::CalculateOilAmount()
{
    if (mbAmountCalculated)
        return;
    const float fLantern = gpBase->mpPlayer->GetLampOil();
    mfOilAmount = OilAmountForStock(fLantern + gpBase->mWorldHooks.mpInventory->GetCarriedOil());
    mbAmountCalculated = true;
}

bool cKazProp_OilBarrel::OnInteract(iPhysicsBody*, const cVector3f&)
{
    CalculateOilAmount();
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    if (pPlayer == nullptr)
        return false;
    if (mfOilAmount <= 0)
    {
        PlaySound("EmptyBarell", msEmptySound, true, false);
        KazShowGameMessage("Game", "OilBarrel_Empty");
        return false;
    }
    const float fOil = pPlayer->GetLampOil();
    // Above 99 the lantern counts as full; at exactly 99 it can still be topped up.
    if (fOil > 99)
    {
        KazShowGameMessage("Game", "OilBarrel_LanternFull");
        return false;
    }

    const float fTotal = fOil + mfOilAmount;
    float fTaken = 0;
    float fNewOil = 0;
    // A lantern at 70 and a barrel of 50 make 120: 30 are taken, the lantern is full and 20 stay.
    if (fTotal > 100)
    {
        fTaken = 100 - fOil;
        mfOilAmount = fTotal - 100;
        // A rest below 1 is dropped, so that the barrel reads as empty instead of offering a trace
        // of oil.
        if (mfOilAmount < 1)
            mfOilAmount = 0;
        fNewOil = 100;
    }
    else
    {
        fTaken = mfOilAmount;
        mfOilAmount = 0;
        fNewOil = fTotal;
    }
    pPlayer->SetLampOil(fNewOil);
    PlaySound("FillLantern", msFillSound, true, false);
    // Short of a full lantern the message tells the oil taken, not the new level: a lantern at 20
    // and a barrel of 10 give the entry ending in "025".
    KazShowGameMessage("Game", fNewOil >= 100 ? tString("OilBarrel_Refill_Full")
                                              : QuarterEntry("OilBarrel_Refill_Amount_", fTaken));
    return true;
}

tWString cKazProp_OilBarrel::GetFocusText()
{
    CalculateOilAmount();
    const tString sEntry = mfOilAmount <= 0 ? tString("OilBarrel_FocusText_Empty")
                                            : QuarterEntry("OilBarrel_FocusText_", mfOilAmount);
    return gpBase->mpEngine->GetResources()->Translate("Game", sEntry);
}

//------------------------------------------------------------------
// Save data

iKazEntity_SaveData* cKazProp_OilBarrel::CreateSaveData()
{
    return new cKazProp_OilBarrel_SaveData();
}

void cKazProp_OilBarrel::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    cKazProp_OilBarrel_SaveData* pData = static_cast<cKazProp_OilBarrel_SaveData*>(apSaveData);
    pData->mbAmountCalculated = mbAmountCalculated;
    pData->mfOilAmount = mfOilAmount;
}

void cKazProp_OilBarrel::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    cKazProp_OilBarrel_SaveData* pData = static_cast<cKazProp_OilBarrel_SaveData*>(apSaveData);
    mbAmountCalculated = pData->mbAmountCalculated;
    mfOilAmount = pData->mfOilAmount;
}

VYR_SERIALIZE_BEGIN(cKazProp_OilBarrel_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mbAmountCalculated, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfOilAmount, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazProp_OilBarrel_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_OilBarrel::cKazPropLoader_OilBarrel(const tString& asName) : iKazPropLoader(asName)
{
}

iKazProp* cKazPropLoader_OilBarrel::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_OilBarrel(asName, alID, apMap);
}

void cKazPropLoader_OilBarrel::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    cKazProp_OilBarrel* pBarrel = static_cast<cKazProp_OilBarrel*>(apProp);
    pBarrel->msFillSound = GetVarString("FillSound", "");
    pBarrel->msEmptySound = GetVarString("EmptySound", "");
}
