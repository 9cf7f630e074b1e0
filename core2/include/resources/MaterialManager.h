#pragma once
// The resource manager of materials. Materials come with the material module; until then
// CreateMaterial fails with a log line, and the manager only takes part in the module's life
// cycle.
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cMaterial;
    class cResources;

    class cMaterialManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. No pointer is owned.
        cMaterialManager(cGraphics* apGraphics, cResources* apResources);
        // Destroys every material still held.
        ~cMaterialManager() override;

        // The material with one more user, or null with an error line.
        cMaterial* CreateMaterial(const tString& asName);

        // Releases one user; the material is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }
        // Materials have nothing to update per frame.
        void Update(float afTimeStep) override { (void)afTimeStep; }

    private:
        cGraphics* mpGraphics;
        cResources* mpResources;
    };
} // namespace vyr
