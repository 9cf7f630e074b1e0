#include "resources/EntFileManager.h"

#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cEntFileManager::cEntFileManager(cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpResources(apResources)
    {
    }

    cEntFileManager::~cEntFileManager()
    {
        DestroyAll();
        Log(" Done with ent files\n");
    }

    cEntFile* cEntFileManager::CreateEntFile(const tString& asName)
    {
        Error("Couldn't create ent file '%s': entity files are not supported in this build\n",
              asName.c_str());
        return nullptr;
    }

    void cEntFileManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
