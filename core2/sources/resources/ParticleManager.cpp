/*
 * Keeps particle system data in the resource table and creates particle systems from it. Both
 * CreatePS overloads find or load the data, one from a file and one from an XML element, and then
 * meet in CreateFromData, which counts the new system as a user of its data. Destroy takes a user
 * away again but leaves the data stored, so a later system of the same type can reuse it.
 */
#include "resources/ParticleManager.h"

#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "scene/ParticleSystem.h"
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
        // Works on unused data, so it has to come after the loop that brings the user counts to
        // zero.
        DestroyUnused(0);
        Log(" Done with particles\n");
    }

    //------------------------------------------------------------------

    cParticleSystemData* cParticleManager::LoadData(const tString& asFile)
    {
        // The data is returned without counting a user, so Preload can leave it in the table with
        // none; CreateFromData does the counting.
        const tString sFile = cString::SetFileExt(asFile, "ps");

        BeginLoad(sFile);
        tWString sPath;
        cParticleSystemData* pData =
            static_cast<cParticleSystemData*>(FindLoadedResource(sFile, sPath));
        if (pData == nullptr)
        {
            if (sPath.empty())
            {
                Error("Couldn't find particle system file '%s'\n", sFile.c_str());
                EndLoad();
                return nullptr;
            }

            pData = new cParticleSystemData(sFile, mpResources, mpGraphics);
            if (!pData->LoadFromFile(sPath))
            {
                Error("Can't load data from particle system file '%s'\n",
                      cString::To8Char(sPath).c_str());
                // The data isn't in the table yet, so nothing else would free it.
                delete pData;
                EndLoad();
                return nullptr;
            }
            AddData(pData);
        }
        EndLoad();
        return pData;
    }

    cParticleSystem* cParticleManager::CreateFromData(cParticleSystemData* apData,
                                                      const tString& asName, const tString& asType,
                                                      const cVector3f& avSize)
    {
        // Counted before Create so that the data has a user while the system is being built.
        // apData must not be null; both callers check.
        apData->IncUserCount();
        cParticleSystem* pSystem = apData->Create(asName, avSize);
        if (pSystem == nullptr)
        {
            // No system holds the user, so it must not stay counted.
            apData->DecUserCount();
            return nullptr;
        }
        pSystem->SetDataName(asType);
        pSystem->SetDataSize(avSize);
        pSystem->SetParticleManager(this);
        return pSystem;
    }

    cParticleSystem* cParticleManager::CreatePS(const tString& asName, const tString& asType,
                                                cVector3f avSize)
    {
        cParticleSystemData* pData = LoadData(asType);
        if (pData == nullptr)
            return nullptr;
        return CreateFromData(pData, asName, asType, avSize);
    }

    cParticleSystem* cParticleManager::CreatePS(const tString& asName, const tString& asType,
                                                cXmlElement* apElement, cVector3f avSize)
    {
        // The type name stands in for a path as the table key. If data is already stored under it,
        // apElement isn't read, so a second element with the same type name has no effect.
        const tWString sKey = cString::To16Char(asType);
        cParticleSystemData* pData = static_cast<cParticleSystemData*>(GetResource(sKey));
        if (pData == nullptr)
        {
            pData = new cParticleSystemData(asType, mpResources, mpGraphics);
            if (!pData->LoadFromElement(apElement))
            {
                Error("Can't load particle system data '%s'\n", asType.c_str());
                delete pData;
                return nullptr;
            }
            // Must be set before AddData, because the lookup above searches by this key.
            pData->SetFullPath(sKey);
            AddData(pData);
        }
        return CreateFromData(pData, asName, asType, avSize);
    }

    bool cParticleManager::Preload(const tString& asFile)
    {
        return LoadData(asFile) != nullptr;
    }

    void cParticleManager::Destroy(iResourceBase* apResource)
    {
        if (apResource != nullptr)
            apResource->DecUserCount();
    }

    void cParticleManager::AddData(cParticleSystemData* apData)
    {
        if (apData != nullptr)
            AddResource(apData);
    }
} // namespace vyr
