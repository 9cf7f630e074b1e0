#pragma once
// The resource manager of meshes. Meshes come with the mesh module; until then CreateMesh
// fails with a log line, and the manager only takes part in the module's life cycle.
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cMesh;
    class cResources;

    class cMeshManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. Neither pointer is owned.
        cMeshManager(cGraphics* apGraphics, cResources* apResources);
        // Destroys every mesh still held.
        ~cMeshManager() override;

        // The mesh with one more user, or null with an error line.
        cMesh* CreateMesh(const tString& asName, unsigned int alFlags = 0);

        // Releases one user; the mesh is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

    private:
        cGraphics* mpGraphics;
        cResources* mpResources;
    };
} // namespace vyr
