#include "resources/ParticleManager.h"

#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cParticleManager::cParticleManager(cGraphics* apGraphics, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpGraphics(apGraphics), mpResources(apResources)
    {
    }

    cParticleManager::~cParticleManager()
    {
        // Data held by a particle system is freed as well: nothing may outlive the manager.
        for (tResourceBaseMapIt it = m_mapResources.begin(); it != m_mapResources.end(); ++it)
        {
            while (it->second->HasUsers())
                it->second->DecUserCount();
        }
        DestroyUnused(0);
        Log(" Done with particles\n");
    }

    cParticleSystem* cParticleManager::CreatePS(const tString& asName, const tString& asType,
                                                cVector3f avSize)
    {
        (void)asName;
        (void)avSize;
        Error("Couldn't find particle system file '%s': particle systems are not supported in "
              "this build\n",
              cString::SetFileExt(asType, "ps").c_str());
        return nullptr;
    }

    void cParticleManager::Destroy(iResourceBase* apResource)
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
