#pragma once
// The physics module over the physics back end.
#include "engine/Updateable.h"

namespace vyr
{
    class iLowLevelPhysics;
    class cResources;
    class iPhysicsWorld;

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

        // Deletes a physics world handed over by its owner.
        void DestroyWorld(iPhysicsWorld* apWorld);

        iLowLevelPhysics* GetLowLevel() const { return mpLowLevelPhysics; }
        cResources* GetResources() const { return mpResources; }

    private:
        iLowLevelPhysics* mpLowLevelPhysics;
        cResources* mpResources;
    };
} // namespace vyr
