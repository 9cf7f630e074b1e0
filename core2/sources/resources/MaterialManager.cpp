#include "resources/MaterialManager.h"

#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cMaterialManager::cMaterialManager(cGraphics* apGraphics, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpGraphics(apGraphics), mpResources(apResources)
    {
    }

    cMaterialManager::~cMaterialManager()
    {
        DestroyAll();
        Log(" Done with materials\n");
    }

    cMaterial* cMaterialManager::CreateMaterial(const tString& asName)
    {
        Error("Couldn't load material '%s': materials are not supported in this build\n",
              asName.c_str());
        return nullptr;
    }

    void cMaterialManager::Destroy(iResourceBase* apResource)
    {
        if (apResource == nullptr)
            return;
        apResource->DecUserCount();
        if (apResource->HasUsers())
            return;
        RemoveResource(apResource);
        delete apResource;
    }
} // namespace vyr
