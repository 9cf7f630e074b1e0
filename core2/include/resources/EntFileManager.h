#pragma once
// The resource manager of parsed entity files. It parses none: CreateEntFile fails with a log
// line, and the manager only takes part in the module's life cycle.
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cEntFile;
    class cResources;

    class cEntFileManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. No pointer is owned.
        cEntFileManager(cResources* apResources);
        // Destroys every entity file still held.
        ~cEntFileManager() override;

        // The entity file with one more user, or null with an error line.
        cEntFile* CreateEntFile(const tString& asName);

        // Releases one user; the entity file is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

    private:
        cResources* mpResources;
    };
} // namespace vyr
