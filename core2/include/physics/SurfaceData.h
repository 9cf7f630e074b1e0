#pragma once
// What a kind of surface does physically and how it sounds: bounce and friction, its priority
// against other surfaces, impact and hit records by speed, and the scrape and roll settings.
#include <vector>

#include "physics/PhysicsMaterial.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cPhysics;
    class cResources;
    class iPhysicsBody;
    class iPhysicsWorld;

    class cSurfaceImpactData
    {
    public:
        explicit cSurfaceImpactData(float afMinSpeed) : mfMinSpeed(afMinSpeed) {}

        float GetMinSpeed() const { return mfMinSpeed; }
        const tString& GetSoundName() const { return msSoundName; }
        void SetSoundName(const tString& asName) { msSoundName = asName; }
        const tString& GetPSName() const { return msPSName; }
        void SetPSName(const tString& asName) { msPSName = asName; }
        int GetPSPrio() const { return mlPSPrio; }
        void SetPSPrio(int alPrio) { mlPSPrio = alPrio; }

    private:
        float mfMinSpeed;
        tString msSoundName;
        tString msPSName;
        int mlPSPrio = 10;
    };

    enum eSurfaceRollAxis
    {
        eSurfaceRollAxis_X = 1,
        eSurfaceRollAxis_Y = 2,
        eSurfaceRollAxis_Z = 4,
    };

    // The values of a scrape or roll sound curve: 1 at the middle speed.
    struct cSurfaceSoundCurve
    {
        float mfMinSpeed, mfMiddleSpeed, mfMaxSpeed;
        float mfMinValue, mfMaxValue;

        float ValueAt(float afSpeed) const;
    };

    class cSurfaceData
    {
    public:
        cSurfaceData(const tString& asName, cPhysics* apPhysics, cResources* apResources);
        ~cSurfaceData();

        cSurfaceData(const cSurfaceData&) = delete;
        cSurfaceData& operator=(const cSurfaceData&) = delete;

        const tString& GetName() const { return msName; }

        float mfElasticity = 0.5f;
        float mfStaticFriction = 0.3f;
        float mfKineticFriction = 0.3f;
        int mlPriority = 0;
        ePhysicsMaterialCombMode mFrictionMode = ePhysicsMaterialCombMode_Average;
        ePhysicsMaterialCombMode mElasticityMode = ePhysicsMaterialCombMode_Average;
        tString msStepType;

        float mfMinScrapeSpeed = 0.7f;
        float mfMinScrapeFreq = 0.7f;
        float mfMinScrapeFreqSpeed = 0.7f;
        float mfMaxScrapeFreq = 2;
        float mfMaxScrapeFreqSpeed = 3;
        float mfMiddleScrapeSpeed = 1.2f;
        int mlMinScrapeContacts = 4;
        tString msScrapeSoundName;

        float mfMinRollSpeed = 0.7f;
        float mfMinRollFreq = 0.7f;
        float mfMinRollVolume = 0.7f;
        float mfMinRollFreqSpeed = 0.7f;
        float mfMaxRollFreq = 2;
        float mfMaxRollVolume = 2;
        float mfMaxRollFreqSpeed = 3;
        float mfMiddleRollSpeed = 1.2f;
        int mlRollAxisFlags = 0; // eSurfaceRollAxis bits
        tString msRollSoundName;

        cSurfaceSoundCurve ScrapePitch() const;
        cSurfaceSoundCurve RollPitch() const;
        cSurfaceSoundCurve RollVolume() const;

        // Appended in file order, with empty names.
        cSurfaceImpactData* CreateImpactData(float afMinSpeed);
        cSurfaceImpactData* CreateHitData(float afMinSpeed);
        cSurfaceImpactData* GetImpactData(int alIdx)
        {
            return mvImpactData[static_cast<size_t>(alIdx)];
        }
        int GetImpactDataNum() const { return static_cast<int>(mvImpactData.size()); }
        cSurfaceImpactData* GetHitData(int alIdx) { return mvHitData[static_cast<size_t>(alIdx)]; }
        int GetHitDataNum() const { return static_cast<int>(mvHitData.size()); }
        // The first record in file order whose minimum the speed reaches, or null.
        cSurfaceImpactData* GetImpactDataFromSpeed(float afSpeed);
        cSurfaceImpactData* GetHitDataFromSpeed(float afSpeed);

        // The world's material of this name, made when missing, with this surface's values.
        iPhysicsMaterial* ToMaterial(iPhysicsWorld* apWorld);

        // Loads the roll and scrape sounds and every record's sound and particle system.
        void PreloadData();

        // Effects of a contact, for the surface that won it; a scene world with a silent
        // sound handler gets no sounds or particles.
        // An impact sound from the first record the speed reaches, within the impact limiter.
        void OnImpact(float afSpeed, const cVector3f& avPos, int alContacts, iPhysicsBody* apBody);
        // Starts, keeps or fades the body's scrape sound.
        void OnSlide(float afSpeed, const cVector3f& avPos, int alContacts, iPhysicsBody* apBody,
                     iPhysicsBody* apSlideAgainstBody);
        // Particles of the record with the higher particle priority of the two surfaces; not
        // limited like impact sounds.
        void CreateImpactEffect(float afSpeed, const cVector3f& avPos, int alContacts,
                                cSurfaceData* apOtherSurface, iPhysicsWorld* apWorld);
        // Starts, keeps or fades the body's roll sound from its spin about the roll axes.
        void UpdateRollEffect(iPhysicsBody* apBody);

    private:
        tString msName;
        cPhysics* mpPhysics;
        cResources* mpResources;
        std::vector<cSurfaceImpactData*> mvImpactData;
        std::vector<cSurfaceImpactData*> mvHitData;
    };
} // namespace vyr
