/*
 * Turns snt files into shared sound entity data. CreateSoundEntity returns the loaded object for a
 * name or builds one from disk, and counts a user either way; Preload goes the same way and then
 * loads the sounds the entity refers to. Destroy gives a user back.
 */
#include "resources/SoundEntityManager.h"

#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "sound/SoundEntityData.h"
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
        tString sName = cString::SetFileExt(asName, "snt");
        tWString sPath;
        BeginLoad(asName);
        cSoundEntityData* pData = static_cast<cSoundEntityData*>(FindLoadedResource(sName, sPath));
        if (pData == nullptr)
        {
            // An empty path and a file that fails to parse both leave pData null, so the one error
            // exit below serves them both.
            if (!sPath.empty())
            {
                pData = new cSoundEntityData(sName, mpResources, mpSound);
                if (!pData->CreateFromFile(sPath))
                {
                    delete pData;
                    pData = nullptr;
                }
            }
            if (pData == nullptr)
            {
                Error("Couldn't create SoundEntity '%s'\n", sName.c_str());
                // This exit must end the load itself, because BeginLoad has already run.
                EndLoad();
                return nullptr;
            }
            AddResource(pData);
        }
        // New and already loaded data meet here, so a successful call adds one user in both cases.
        pData->IncUserCount();
        EndLoad();
        return pData;
    }

    void cSoundEntityManager::Preload(const tString& asName)
    {
        cSoundEntityData* pData = CreateSoundEntity(asName);
        if (pData == nullptr)
        {
            Warning("Couldn't preload sound entity '%s'\n", asName.c_str());
            return;
        }
        pData->PreloadSounds();
    }

    void cSoundEntityManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
