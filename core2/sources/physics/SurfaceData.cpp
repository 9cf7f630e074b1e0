/*
 * Holds the sound, particle and friction settings of one named surface and picks what suits a
 * given speed. A curve turns a speed into a multiplier that is 1 at its middle speed, and the
 * pitch and volume accessors build such curves from the surface's own fields. Impact and hit
 * records are owned here and searched in list order. ToMaterial carries the friction and
 * elasticity values into a physics world and ties the material to this surface.
 */
#include "physics/SurfaceData.h"

#include "physics/PhysicsWorld.h"

namespace vyr
{
    // Blends linearly from the minimum value up to 1 at the middle speed, then from 1 to the
    // maximum value, and holds the end values outside that range. With speeds 1 and 3 and a
    // minimum value of 0.5, speed 2 gives fT 0.5 and a result of 0.5 + 0.25 = 0.75.
    float cSurfaceSoundCurve::ValueAt(float afSpeed) const
    {
        if (afSpeed < mfMiddleSpeed)
        {
            // This also guards the division: when minimum and middle speed are equal, whatever is
            // below the middle returns here.
            if (afSpeed <= mfMinSpeed)
                return mfMinValue;
            const float fT = (mfMiddleSpeed - afSpeed) / (mfMiddleSpeed - mfMinSpeed);
            return (1 - fT) + fT * mfMinValue;
        }
        // Equal middle and maximum speeds return here too, before the division below.
        if (afSpeed >= mfMaxSpeed)
            return mfMaxValue;
        const float fT = (afSpeed - mfMiddleSpeed) / (mfMaxSpeed - mfMiddleSpeed);
        return (1 - fT) + fT * mfMaxValue;
    }

    cSurfaceData::cSurfaceData(const tString& asName, cPhysics* apPhysics, cResources* apResources)
        : msName(asName), mpPhysics(apPhysics), mpResources(apResources)
    {
    }

    cSurfaceData::~cSurfaceData()
    {
        STLDeleteAll(mvImpactData);
        STLDeleteAll(mvHitData);
    }

    cSurfaceSoundCurve cSurfaceData::ScrapePitch() const
    {
        return {mfMinScrapeFreqSpeed, mfMiddleScrapeSpeed, mfMaxScrapeFreqSpeed, mfMinScrapeFreq,
                mfMaxScrapeFreq};
    }

    cSurfaceSoundCurve cSurfaceData::RollPitch() const
    {
        return {mfMinRollFreqSpeed, mfMiddleRollSpeed, mfMaxRollFreqSpeed, mfMinRollFreq,
                mfMaxRollFreq};
    }

    cSurfaceSoundCurve cSurfaceData::RollVolume() const
    {
        return {mfMinRollFreqSpeed, mfMiddleRollSpeed, mfMaxRollFreqSpeed, mfMinRollVolume,
                mfMaxRollVolume};
    }

    // The surface keeps ownership of the record and deletes it in its destructor; callers only
    // fill it in.
    cSurfaceImpactData* cSurfaceData::CreateImpactData(float afMinSpeed)
    {
        mvImpactData.push_back(new cSurfaceImpactData(afMinSpeed));
        return mvImpactData.back();
    }

    cSurfaceImpactData* cSurfaceData::CreateHitData(float afMinSpeed)
    {
        mvHitData.push_back(new cSurfaceImpactData(afMinSpeed));
        return mvHitData.back();
    }

    // The first record reached wins, not the closest one, so faster records must stand earlier in
    // the list. With minimum speeds 5 then 1, speed 6 finds the 5; in the reverse order the 1
    // would hide it.
    static cSurfaceImpactData* FirstReached(const std::vector<cSurfaceImpactData*>& avData,
                                            float afSpeed)
    {
        for (cSurfaceImpactData* pData : avData)
        {
            if (afSpeed >= pData->GetMinSpeed())
                return pData;
        }
        return nullptr;
    }

    cSurfaceImpactData* cSurfaceData::GetImpactDataFromSpeed(float afSpeed)
    {
        return FirstReached(mvImpactData, afSpeed);
    }

    cSurfaceImpactData* cSurfaceData::GetHitDataFromSpeed(float afSpeed)
    {
        return FirstReached(mvHitData, afSpeed);
    }

    // Safe to repeat for the same world: a material already known by this name gets the current
    // values instead of being created twice.
    iPhysicsMaterial* cSurfaceData::ToMaterial(iPhysicsWorld* apWorld)
    {
        iPhysicsMaterial* pMaterial = apWorld->GetMaterialFromName(msName);
        if (pMaterial == nullptr)
            pMaterial = apWorld->CreateMaterial(msName, mfElasticity, mfStaticFriction,
                                                mfKineticFriction, mElasticityMode, mFrictionMode);
        else
            pMaterial->SetProperties(mfElasticity, mfStaticFriction, mfKineticFriction,
                                     mElasticityMode, mFrictionMode);
        // Only a failed creation can leave a null here.
        if (pMaterial == nullptr)
            return nullptr;
        pMaterial->SetSurfaceData(this);
        return pMaterial;
    }
} // namespace vyr
