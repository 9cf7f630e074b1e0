/*
 * Finds and loads sound data, either as samples shared through the resource table or as streams
 * made anew for each request. Names without an extension are tried with the formats the low-level
 * sound reports, in its order. Streams are kept in mlstSoundData and deleted when their last user
 * leaves, while samples stay loaded until DestroyAll.
 */
#include "resources/SoundManager.h"

#include <algorithm>

#include "resources/FileSearcher.h"
#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "sound/LowLevelSound.h"
#include "sound/Sound.h"
#include "sound/SoundData.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cSoundManager::cSoundManager(cSound* apSound, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpSound(apSound), mpResources(apResources)
    {
        // Without a sound system the format list stays empty, so a name without an extension finds
        // nothing.
        if (mpSound != nullptr && mpSound->GetLowLevel() != nullptr)
            mpSound->GetLowLevel()->GetSupportedFormats(mlstFileFormats);
    }

    cSoundManager::~cSoundManager()
    {
        DestroyAll();
        Log(" Done with sounds\n");
    }

    void cSoundManager::FindStreamPath(const tString& asName, tWString& asFilePath)
    {
        asFilePath.clear();
        if (mpFileSearcher == nullptr)
            return;
        if (HasFileExt(asName))
        {
            asFilePath = mpFileSearcher->GetFilePath(asName);
            return;
        }
        // The first format with a file wins. If the list were ogg, then wav, the name "door" would
        // give door.ogg even when door.wav exists too.
        for (const tString& sExt : mlstFileFormats)
        {
            asFilePath = mpFileSearcher->GetFilePath(cString::SetFileExt(asName, sExt));
            if (!asFilePath.empty())
                return;
        }
    }

    iSoundData* cSoundManager::FindSampleData(const tString& asName, tWString& asFilePath)
    {
        asFilePath.clear();
        if (HasFileExt(asName))
            return static_cast<iSoundData*>(FindLoadedResource(asName, asFilePath));
        for (const tString& sExt : mlstFileFormats)
        {
            iResourceBase* pFound =
                FindLoadedResource(cString::SetFileExt(asName, sExt), asFilePath);
            // A path without data also ends the search: the file exists but is not loaded, and
            // CreateSoundData loads it from that path.
            if (pFound || !asFilePath.empty())
                return static_cast<iSoundData*>(pFound);
        }
        return nullptr;
    }

    iSoundData* cSoundManager::CreateSoundData(const tString& asName, bool abStream,
                                               bool abLoopStream)
    {
        iLowLevelSound* pLowLevel = mpSound ? mpSound->GetLowLevel() : nullptr;
        tWString sPath;
        iSoundData* pData = nullptr;
        BeginLoad(asName);
        if (abStream)
        {
            // Loaded data is not looked up here, so two requests for one stream give two separate
            // objects.
            FindStreamPath(asName, sPath);
            if (!sPath.empty() && pLowLevel)
            {
                pData = pLowLevel->LoadSoundData(asName, sPath, "", true, abLoopStream);
                if (pData)
                {
                    AddResource(pData, true, false);
                    // Destroy and DestroyAll find streams through this list, so a stream has to be
                    // entered here to be cleaned up.
                    mlstSoundData.push_back(pData);
                    pData->SetSoundManager(this);
                }
            }
        }
        else
        {
            pData = FindSampleData(asName, sPath);
            if (pData == nullptr && !sPath.empty() && pLowLevel)
            {
                pData = pLowLevel->LoadSoundData(asName, sPath, "", false, abLoopStream);
                if (pData)
                {
                    AddResource(pData, true, true);
                    pData->SetSoundManager(this);
                }
            }
        }
        EndLoad();
        return pData;
    }

    void cSoundManager::Destroy(iResourceBase* apResource)
    {
        if (apResource == nullptr)
            return;
        // The count drops first, so that HasUsers below tells whether anyone else still holds the
        // data.
        apResource->DecUserCount();
        iSoundData* pData = static_cast<iSoundData*>(apResource);
        if (pData->IsStream() && !pData->HasUsers())
        {
            // Taken off the list before deletion, or DestroyAll would delete the same stream
            // again.
            mlstSoundData.remove(pData);
            delete pData;
        }
    }

    // Streams go first, from their own list, then whatever the resource table holds. An object
    // must not be in both, as it would be deleted twice.
    void cSoundManager::DestroyAll()
    {
        for (iSoundData* pData : mlstSoundData)
        {
            Log("  destroying %p\n", static_cast<void*>(pData));
            Log("   file '%s'\n", cString::To8Char(pData->GetFullPath()).c_str());
            delete pData;
        }
        mlstSoundData.clear();

        while (!m_mapResources.empty())
        {
            iResourceBase* pResource = m_mapResources.begin()->second;
            // Removing the entry is what moves the loop on, since it always takes the first one
            // left.
            RemoveResource(pResource);
            delete pResource;
        }
    }
} // namespace vyr
