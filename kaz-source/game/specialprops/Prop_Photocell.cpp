/*
 * Turns the light around a mesh into an on/off signal and a glow on that mesh. Each update first
 * lets UpdateLightLevel gather time and, when due, measure again and switch the state; then the
 * glow moves toward the target that GlowTarget derives from the same level and limits.
 */
#include "specialprops/Prop_Photocell.h"

#include <cmath>

#include "core/KazBase.h"
#include "math/BoundingVolume.h"
#include "map/MapHelper.h"
#include "math/Math.h"
#include "resources/ResourceVarsObject.h"
#include "scene/MeshEntity.h"
#include "specialprops/SpecialPropVars.h"

using namespace vyr;

cKazProp_Photocell::cKazProp_Photocell(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_Photocell), mbLit(false), mfLightLevel(0),
      mfLightLevelCheckCount(0)
{
}

void cKazProp_Photocell::UpdateLightLevel(float afTimeStep)
{
    mfLightLevelCheckCount += afTimeStep;
    // Until a thirtieth of a second has gathered, the last level stands. The counter restarts from
    // 0 and drops any excess, so steps of 0.02 s measure on every second update.
    if (mfLightLevelCheckCount < 1.0f / 30.0f)
        return;
    mfLightLevelCheckCount = 0;
    mfLightLevel = 0;

    // Without a mesh the level stays at 0, which the checks below take as darkness.
    if (mpMeshEntity)
    {
        cBoundingVolume* pBV = mpMeshEntity->GetBoundingVolume();
        const cVector3f vCenter = pBV->GetWorldCenter();
        // The extra 0.02 moves the six points just outside the bounding box: a box 0.2 wide is
        // sampled 0.12 from its centre. The offsets follow the world axes, and the brightest point
        // counts.
        const cVector3f vHalf = pBV->GetSize() * 0.5f + cVector3f(0.02f, 0.02f, 0.02f);
        const cVector3f vOffsets[6] = {cVector3f(vHalf.x, 0, 0), cVector3f(-vHalf.x, 0, 0),
                                       cVector3f(0, vHalf.y, 0), cVector3f(0, -vHalf.y, 0),
                                       cVector3f(0, 0, vHalf.z), cVector3f(0, 0, -vHalf.z)};
        for (const cVector3f& vOffset : vOffsets)
            mfLightLevel =
                std::max(mfLightLevel,
                         gpBase->mpMapHelper->GetLightLevelAtPos(vCenter + vOffset, nullptr, 0));
    }

    // The gap between the limits keeps a wavering light from toggling the cell: with 0.3 and 0.6,
    // a level of 0.45 leaves the state as it is. The signal goes out on a change, not on each
    // measurement.
    if (mbLit && mfLightLevelOffLimit > mfLightLevel)
    {
        mbLit = false;
        ConnectionStateChange(-1);
    }
    else if (!mbLit && mfLightLevel > mfLightLevelOnLimit)
    {
        mbLit = true;
        ConnectionStateChange(1);
    }
}

float cKazProp_Photocell::GlowTarget(float afLevel, float afOffLimit, float afOnLimit,
                                     float afCurrent)
{
    // Equal limits would divide by zero below.
    if (afOnLimit == afOffLimit)
    {
        if (afLevel > afOnLimit)
            return 1;
        if (afLevel < afOnLimit)
            return 0;
        return afCurrent;
    }
    // Limits of 0.3 and 0.6 turn a level of 0.45 into 0.5. A quotient that overflows leaves the
    // glow where it is.
    const float fT = (afLevel - afOffLimit) / (afOnLimit - afOffLimit);
    return std::isfinite(fT) ? cMath::Clamp(fT, 0, 1) : afCurrent;
}

void cKazProp_Photocell::UpdatePropSpecific(float afTimeStep)
{
    UpdateLightLevel(afTimeStep);
    if (mpMeshEntity == nullptr)
        return;
    const float fCurrent = mpMeshEntity->GetIlluminationAmount();
    const float fTarget =
        GlowTarget(mfLightLevel, mfLightLevelOffLimit, mfLightLevelOnLimit, fCurrent);
    if (fCurrent == fTarget)
        return;
    // The glow changes by at most 1 per second, and min and max stop it at the target: from 0.2
    // toward 0.5, a step of 0.05 gives 0.25.
    const float fNew = fCurrent < fTarget ? std::min(fTarget, fCurrent + afTimeStep)
                                          : std::max(fTarget, fCurrent - afTimeStep);
    mpMeshEntity->SetIlluminationAmount(fNew);
}

//------------------------------------------------------------------
// Save data

iKazEntity_SaveData* cKazProp_Photocell::CreateSaveData()
{
    return new cKazProp_Photocell_SaveData();
}

void cKazProp_Photocell::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    cKazProp_Photocell_SaveData* pData = static_cast<cKazProp_Photocell_SaveData*>(apSaveData);
    pData->mbLit = mbLit;
    pData->mfLightLevel = mfLightLevel;
    pData->mfLightLevelCheckCount = mfLightLevelCheckCount;
    pData->mfLightLevelOnLimit = mfLightLevelOnLimit;
    pData->mfLightLevelOffLimit = mfLightLevelOffLimit;
}

void cKazProp_Photocell::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    cKazProp_Photocell_SaveData* pData = static_cast<cKazProp_Photocell_SaveData*>(apSaveData);
    // Restored without ConnectionStateChange, so that taking over the saved state does not itself
    // signal a change.
    mbLit = pData->mbLit;
    mfLightLevel = pData->mfLightLevel;
    mfLightLevelCheckCount = pData->mfLightLevelCheckCount;
    mfLightLevelOnLimit = pData->mfLightLevelOnLimit;
    mfLightLevelOffLimit = pData->mfLightLevelOffLimit;
}

VYR_SERIALIZE_BEGIN(cKazProp_Photocell_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mbLit, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfLightLevel, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLightLevelCheckCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLightLevelOnLimit, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfLightLevelOffLimit, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazProp_Photocell_SaveData)

//------------------------------------------------------------------
// Loader

cKazPropLoader_Photocell::cKazPropLoader_Photocell(const tString& asName) : iKazPropLoader(asName)
{
}

iKazProp* cKazPropLoader_Photocell::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_Photocell(asName, alID, apMap);
}

void cKazPropLoader_Photocell::LoadInstanceVariables(iKazProp* apProp, cResourceVarsObject* apVars)
{
    cKazProp_Photocell* pCell = static_cast<cKazProp_Photocell*>(apProp);
    const tString& sName = pCell->GetName();
    // With both limits left at 0, any light above 0 turns the cell lit and it stays so, as the
    // measured level does not fall below 0.
    pCell->mfLightLevelOnLimit = KazReadFiniteFloat(apVars, sName, "LightLevelOnLimit", 0);
    pCell->mfLightLevelOffLimit = KazReadFiniteFloat(apVars, sName, "LightLevelOffLimit", 0);
}
