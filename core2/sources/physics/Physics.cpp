#include "physics/Physics.h"

#include <algorithm>

#include "physics/LowLevelPhysics.h"
#include "physics/PhysicsWorld.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cPhysics::cPhysics(iLowLevelPhysics* apLowLevelPhysics)
        : iUpdateable("VYR_Physics"), mpLowLevelPhysics(apLowLevelPhysics), mpResources(nullptr),
          mfImpactDuration(0.4f), mlMaxImpacts(6)
    {
    }

    cPhysics::~cPhysics()
    {
        Log("Exiting Physics Module\n");
        Log("--------------------------------------------------------\n");
        for (iPhysicsWorld* pWorld : mlstWorlds)
            delete pWorld;
        mlstWorlds.clear();
        Log("--------------------------------------------------------\n\n");
    }

    void cPhysics::Update(float afTimeStep)
    {
        UpdateImpactCounts(afTimeStep);
    }

    iPhysicsWorld* cPhysics::CreateWorld(bool abLoadSurfaceData)
    {
        (void)abLoadSurfaceData;
        iPhysicsWorld* pWorld = mpLowLevelPhysics->CreateWorld();
        if (pWorld == nullptr)
            return nullptr;
        mlstWorlds.push_back(pWorld);
        return pWorld;
    }

    void cPhysics::DestroyWorld(iPhysicsWorld* apWorld)
    {
        tPhysicsWorldList::iterator it = std::find(mlstWorlds.begin(), mlstWorlds.end(), apWorld);
        if (it != mlstWorlds.end())
            mlstWorlds.erase(it);
        delete apWorld;
    }

    void cPhysics::UpdateImpactCounts(float afTimeStep)
    {
        for (std::list<float>::iterator it = mlstImpactCounts.begin();
             it != mlstImpactCounts.end();)
        {
            *it += afTimeStep;
            if (*it > mfImpactDuration)
                it = mlstImpactCounts.erase(it);
            else
                ++it;
        }
    }
} // namespace vyr
