#include "resources/MeshManager.h"

#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cMeshManager::cMeshManager(cGraphics* apGraphics, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpGraphics(apGraphics), mpResources(apResources)
    {
    }

    cMeshManager::~cMeshManager()
    {
        DestroyAll();
        Log(" Done with meshes\n");
    }

    cMesh* cMeshManager::CreateMesh(const tString& asName, unsigned int alFlags)
    {
        (void)alFlags;
        Error("Couldn't load mesh '%s': meshes are not supported in this build\n", asName.c_str());
        return nullptr;
    }

    void cMeshManager::Destroy(iResourceBase* apResource)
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
