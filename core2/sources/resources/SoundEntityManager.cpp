#include "resources/SoundEntityManager.h"

#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cSoundEntityManager::cSoundEntityManager(cSound* apSound, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpSound(apSound), mpResources(apResources)
    {
    }

    cSoundEntityManager::~cSoundEntityManager()
    {
        DestroyAll();
        Log(" Done with sound entities\n");
    }

    cSoundEntityData* cSoundEntityManager::CreateSoundEntity(const tString& asName)
    {
        Error("Couldn't create SoundEntity '%s'\n", cString::SetFileExt(asName, "snt").c_str());
        return nullptr;
    }

    void cSoundEntityManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
