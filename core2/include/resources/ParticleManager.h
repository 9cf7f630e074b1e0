#pragma once
// The resource manager of particle-system data. Particle systems come with the scene module;
// until then CreatePS fails with a log line, and the manager only takes part in the module's
// life cycle.
#include "math/MathTypes.h"
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cParticleSystem;
    class cResources;

    class cParticleManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. No pointer is owned.
        cParticleManager(cGraphics* apGraphics, cResources* apResources);
        // Drops every user and frees all the data.
        ~cParticleManager() override;

        // A new particle system of the type's data, or null with an error line.
        cParticleSystem* CreatePS(const tString& asName, const tString& asType, cVector3f avSize);

        // Releases one user; the data is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

    private:
        cGraphics* mpGraphics;
        cResources* mpResources;
    };
} // namespace vyr
