#pragma once
// The resource manager of sound entity data, shared by name.
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cResources;
    class cSound;
    class cSoundEntityData;

    class cSoundEntityManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. No pointer is owned.
        cSoundEntityManager(cSound* apSound, cResources* apResources);
        // Destroys every sound entity still held.
        ~cSoundEntityManager() override;

        // The sound entity data with one more user, or null with an error line. The name's
        // extension becomes "snt".
        cSoundEntityData* CreateSoundEntity(const tString& asName);
        // Creates the data (its user stays) and loads its samples.
        void Preload(const tString& asName);

        // Releases one user; the sound entity is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

    private:
        cSound* mpSound;
        cResources* mpResources;
    };
} // namespace vyr
