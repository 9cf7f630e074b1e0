#pragma once
// The physics module over the physics back end: it makes and deletes physics worlds and limits
// how many impact sounds start within a short time.
#include <list>
#include <map>

#include "engine/Updateable.h"
#include "physics/PhysicsMaterial.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelPhysics;
    class cResources;
    class iPhysicsWorld;
    class cSurfaceData;

    typedef std::list<iPhysicsWorld*> tPhysicsWorldList;
    typedef std::map<tString, cSurfaceData*> tSurfaceDataMap;

    class cPhysics : public iUpdateable
    {
    public:
        // The back end is not owned; the engine setup deletes it after this module.
        explicit cPhysics(iLowLevelPhysics* apLowLevelPhysics);
        ~cPhysics() override;

        cPhysics(const cPhysics&) = delete;
        cPhysics& operator=(const cPhysics&) = delete;

        // Stores the resources module; nothing else.
        void Init(cResources* apResources) { mpResources = apResources; }

        // Ages the impact counters.
        void Update(float afTimeStep) override;

        // A new world kept by the module until DestroyWorld; null when the back end refuses.
        // With the flag, every surface becomes a material of the world.
        iPhysicsWorld* CreateWorld(bool abLoadSurfaceData);
        // Deletes the world, whether or not this module made it.
        void DestroyWorld(iPhysicsWorld* apWorld);

        // Reads the surface data file at the path (not through the resource folders). False
        // (logged) when it cannot be read; a name defined twice keeps its first definition.
        bool LoadSurfaceData(const tString& asFile);
        // A name already registered keeps its earlier surface, which is returned.
        cSurfaceData* CreateSurfaceData(const tString& asName);
        cSurfaceData* GetSurfaceData(const tString& asName);
        const tSurfaceDataMap& GetSurfaceDataMap() const { return m_mapSurfaceData; }

        // "average", "min", "max" or "multiply" in any case; anything else is average.
        static ePhysicsMaterialCombMode GetCombMode(const char* apName);

        // An impact sound may start only while this is true; starting one calls AddImpact.
        bool CanPlayImpact() const
        {
            return static_cast<int>(mlstImpactCounts.size()) < mlMaxImpacts;
        }
        void AddImpact() { mlstImpactCounts.push_back(0.0f); }

        iLowLevelPhysics* GetLowLevel() const { return mpLowLevelPhysics; }
        cResources* GetResources() const { return mpResources; }

    private:
        void UpdateImpactCounts(float afTimeStep);

        iLowLevelPhysics* mpLowLevelPhysics;
        cResources* mpResources;
        tPhysicsWorldList mlstWorlds;
        tSurfaceDataMap m_mapSurfaceData;

        // Ages in seconds of the impact sounds started lately.
        std::list<float> mlstImpactCounts;
        float mfImpactDuration;
        int mlMaxImpacts;
    };
} // namespace vyr
