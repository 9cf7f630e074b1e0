/*
 * Keeps a table of loaded resources, finds them again by full path and decides when an unused one
 * is deleted. A lookup resolves the name through the file searcher, then returns either the loaded
 * object or the path to load, and AddResource puts the new object in the table. ReleaseResource
 * deletes a resource with its last user, unless a world unload is running and this manager keeps
 * unused ones. Kept resources stay in the table and are also counted in m_mapKept, until they gain
 * a user or CountWorldLoad frees them.
 */
#include "resources/ResourceManager.h"

#include <algorithm>
#include <vector>

#include "resources/FileSearcher.h"
#include "resources/ResourceBase.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    // Static, so a load that one manager starts inside another's load is indented one step deeper
    // in the log.
    int iResourceManager::mlTabCount = 0;
    // Above zero while a world is being unloaded. KeepForLaterWorld refuses at zero, so an
    // ordinary release deletes at once.
    int iResourceManager::mlWorldUnloadDepth = 0;

    namespace
    {
        // Used resources first, then the most recently used.
        struct cSortResources
        {
            // With user counts 2, 0, 0 and last used times 5, 9, 7 the order is 2/5, 0/9, 0/7. The
            // unused resource that has been idle longest ends up last, where DestroyUnused cuts.
            bool operator()(const iResourceBase* apA, const iResourceBase* apB) const
            {
                if (apA->GetUserCount() != apB->GetUserCount())
                    return apA->GetUserCount() > apB->GetUserCount();
                return apA->GetLastUsedTime() > apB->GetLastUsedTime();
            }
        };
    } // namespace

    iResourceManager::iResourceManager(cFileSearcher* apFileSearcher,
                                       iLowLevelResources* apLowLevelResources,
                                       iLowLevelSystem* apLowLevelSystem)
        : mpFileSearcher(apFileSearcher), mpLowLevelResources(apLowLevelResources),
          mpLowLevelSystem(apLowLevelSystem), mlTimeStart(0)
    {
    }

    // Only the table's pointers are dropped; the resources are not deleted here. A derived manager
    // has to free them in its own destructor, because its Destroy can no longer be reached from
    // the base destructor.
    iResourceManager::~iResourceManager()
    {
        m_mapResources.clear();
    }

    void iResourceManager::Update(float afTimeStep)
    {
        (void)afTimeStep;
    }

    // At most one of the two results is set: a returned resource comes with an empty asFullPath,
    // and a null result with a path means the file exists but still has to be loaded. Null with an
    // empty path means nothing was found.
    iResourceBase* iResourceManager::FindLoadedResource(const tString& asName, tWString& asFullPath,
                                                        int* apMatchCount)
    {
        if (mpFileSearcher != nullptr)
        {
            asFullPath = mpFileSearcher->GetFilePath(asName, apMatchCount);
        }
        else
        {
            asFullPath.clear();
            if (apMatchCount != nullptr)
                *apMatchCount = 0;
        }

        // The lookup also runs with an empty path, so a name without a file can match a resource
        // that was added without a path. abSkipPathless in FindLoadedResourceAnyExt filters out
        // such matches.
        iResourceBase* pResource = GetResource(asFullPath);
        if (pResource != nullptr)
            asFullPath.clear();
        return pResource;
    }

    // "maps/wall.dds" has an extension. "wall." has none, since nothing follows the dot, and
    // neither has "maps.v2/wall", where the last dot belongs to a folder.
    bool iResourceManager::HasFileExt(const tString& asName)
    {
        const size_t lDot = asName.rfind('.');
        if (lDot == tString::npos || lDot + 1 == asName.size())
            return false;
        const size_t lSep = asName.find_last_of("/\\");
        return lSep == tString::npos || lSep < lDot;
    }

    // A name with an extension is looked up as it stands. Otherwise each extension is tried and
    // the candidate with the highest match count wins, whether it is already loaded or only has a
    // path.
    iResourceBase* iResourceManager::FindLoadedResourceAnyExt(const tString& asName,
                                                              const tStringVec& avExtensions,
                                                              tWString& asFullPath,
                                                              bool abSkipPathless)
    {
        auto Find = [this, abSkipPathless](const tString& asFile, tWString& asPath, int* apCount)
        {
            iResourceBase* pFound = FindLoadedResource(asFile, asPath, apCount);
            if (abSkipPathless && pFound != nullptr && pFound->GetFullPath().empty())
            {
                asPath.clear();
                return static_cast<iResourceBase*>(nullptr);
            }
            return pFound;
        };

        if (HasFileExt(asName))
            return Find(asName, asFullPath, nullptr);

        iResourceBase* pBest = nullptr;
        tWString sBestPath;
        // Starts below zero so that a candidate with a match count of 0 can still be chosen.
        int lBestScore = -1;
        for (size_t i = 0; i < avExtensions.size(); ++i)
        {
            tWString sPath;
            int lScore = 0;
            iResourceBase* pResource = Find(asName + "." + avExtensions[i], sPath, &lScore);
            if (pResource == nullptr && sPath.empty())
                continue;
            // Strictly greater, so a tie goes to the extension listed first: counts of 1, 3 and 3
            // pick the second one.
            if (lScore > lBestScore)
            {
                lBestScore = lScore;
                pBest = pResource;
                sBestPath = sPath;
            }
        }

        asFullPath = sBestPath;
        return pBest;
    }

    iResourceBase* iResourceManager::GetResource(const tWString& asFullPath)
    {
        // Different paths can share a hash, so the hash only narrows the search and the full path
        // decides.
        uint32_t lHash = cString::GetHashW(asFullPath);
        std::pair<tResourceBaseMapIt, tResourceBaseMapIt> range = m_mapResources.equal_range(lHash);
        for (tResourceBaseMapIt it = range.first; it != range.second; ++it)
        {
            if (it->second->GetFullPath() == asFullPath)
                return it->second;
        }
        return nullptr;
    }

    // Call this between BeginLoad and EndLoad, since the logged time is measured from BeginLoad.
    // With abAddToTable false the resource is not entered, so later lookups will not find it.
    void iResourceManager::AddResource(iResourceBase* apResource, bool abLog, bool abAddToTable)
    {
        if (apResource == nullptr)
            return;

        if (abAddToTable)
        {
            m_mapResources.insert(tResourceBaseMap::value_type(
                cString::GetHashW(apResource->GetFullPath()), apResource));
        }

        if (abLog && iResourceBase::mbLogCreateAndDelete)
        {
            // Unsigned difference first, so a clock wrap still gives the elapsed time.
            uint32_t lTime = cPlatform::GetApplicationTime() - mlTimeStart;
            Log("%sLoaded resource %s in %d ms\n", GetTabs().c_str(), apResource->GetName().c_str(),
                static_cast<int>(lTime));
            apResource->mbLogged = true;
        }
    }

    // Takes the resource out of the table and the kept list together, so that neither is left
    // pointing at it once it is deleted. The object itself is not deleted.
    void iResourceManager::RemoveResource(iResourceBase* apResource)
    {
        if (apResource == nullptr)
            return;

        std::pair<tResourceBaseMapIt, tResourceBaseMapIt> range =
            m_mapResources.equal_range(cString::GetHashW(apResource->GetFullPath()));
        for (tResourceBaseMapIt it = range.first; it != range.second; ++it)
        {
            if (it->second == apResource)
            {
                // The erased iterator is no longer valid, so the loop has to be left at once.
                m_mapResources.erase(it);
                m_mapKept.erase(apResource);
                return;
            }
        }

        // A path changed after adding leaves the entry under the old hash. Look for it there
        // too, or the table would keep a pointer to a deleted resource.
        for (tResourceBaseMapIt it = m_mapResources.begin(); it != m_mapResources.end(); ++it)
        {
            if (it->second == apResource)
            {
                m_mapResources.erase(it);
                m_mapKept.erase(apResource);
                return;
            }
        }
    }

    // True means the last user has gone and the caller must decide what becomes of the resource.
    // Null gives false, which makes ReleaseResource do nothing for it.
    bool iResourceManager::DropUser(iResourceBase* apResource)
    {
        if (apResource == nullptr)
            return false;
        apResource->DecUserCount();
        return !apResource->HasUsers();
    }

    void iResourceManager::DeleteResource(iResourceBase* apResource)
    {
        if (apResource == nullptr)
            return;
        RemoveResource(apResource);
        delete apResource;
    }

    void iResourceManager::ReleaseResource(iResourceBase* apResource)
    {
        if (DropUser(apResource) && !KeepForLaterWorld(apResource))
            DeleteResource(apResource);
    }

    // Used resources take up places in the limit but are not deleted. With 5 resources, 3 of them
    // used, and a limit of 4, the sort puts the unused ones at index 3 and 4, and only index 4 is
    // deleted.
    void iResourceManager::DestroyUnused(int alMaxToKeep)
    {
        // A negative count keeps nothing rather than indexing before the first resource.
        if (alMaxToKeep < 0)
            alMaxToKeep = 0;
        size_t lMaxToKeep = static_cast<size_t>(alMaxToKeep);
        if (m_mapResources.size() <= lMaxToKeep)
            return;

        // Works on a copy of the pointers, because DeleteResource erases from the table while the
        // loop runs.
        std::vector<iResourceBase*> vResources;
        vResources.reserve(m_mapResources.size());
        for (tResourceBaseMapIt it = m_mapResources.begin(); it != m_mapResources.end(); ++it)
            vResources.push_back(it->second);

        std::sort(vResources.begin(), vResources.end(), cSortResources());

        for (size_t i = lMaxToKeep; i < vResources.size(); ++i)
        {
            iResourceBase* pResource = vResources[i];
            if (pResource->GetUserCount() == 0)
                DeleteResource(pResource);
        }
    }

    // An end without a matching begin is ignored, so the depth cannot go below zero here.
    void iResourceManager::EndWorldUnload()
    {
        if (mlWorldUnloadDepth > 0)
            --mlWorldUnloadDepth;
    }

    // True means the resource stays loaded and the caller must not delete it. mbFreeingAll blocks
    // this during bulk frees, which would otherwise put resources straight back on the kept list.
    bool iResourceManager::KeepForLaterWorld(iResourceBase* apResource)
    {
        if (!mbKeepsUnused || mlWorldUnloadDepth == 0 || mbFreeingAll || apResource == nullptr ||
            apResource->HasUsers() || apResource->GetFullPath().empty())
            return false;
        // Only what the next load can find again is worth keeping.
        if (GetResource(apResource->GetFullPath()) != apResource)
            return false;
        // The count starts again from 0 each time a resource loses its last user during an unload.
        m_mapKept[apResource] = 0;
        return true;
    }

    // With alLoadsKept at 2, an unused resource survives the first two calls and is freed on the
    // third, when its count reaches 3.
    void iResourceManager::CountWorldLoad(int alLoadsKept)
    {
        std::vector<iResourceBase*> vFree;
        for (auto it = m_mapKept.begin(); it != m_mapKept.end();)
        {
            // It is in use again, so it leaves the kept list but stays in the table.
            if (it->first->HasUsers())
            {
                it = m_mapKept.erase(it);
                continue;
            }
            // Only collected here, since Destroy can erase entries from m_mapKept and would upset
            // this loop.
            if (++it->second > alLoadsKept)
                vFree.push_back(it->first);
            ++it;
        }
        const bool bWasFreeing = mbFreeingAll;
        mbFreeingAll = true;
        // Each manager's own Destroy does its clean-up; the table and the kept list lose the
        // resource through RemoveResource.
        for (iResourceBase* pResource : vFree)
            Destroy(pResource);
        mbFreeingAll = bWasFreeing;
    }

    // Frees the kept resources at once, whatever their count. Those with users again are only
    // taken off the list.
    void iResourceManager::DestroyKeptResources()
    {
        std::vector<iResourceBase*> vFree;
        for (auto it = m_mapKept.begin(); it != m_mapKept.end();)
        {
            if (it->first->HasUsers())
            {
                it = m_mapKept.erase(it);
                continue;
            }
            vFree.push_back(it->first);
            ++it;
        }
        const bool bWasFreeing = mbFreeingAll;
        mbFreeingAll = true;
        for (iResourceBase* pResource : vFree)
            Destroy(pResource);
        mbFreeingAll = bWasFreeing;
    }

    void iResourceManager::DestroyAll()
    {
        const bool bWasFreeing = mbFreeingAll;
        mbFreeingAll = true;
        while (!m_mapResources.empty())
        {
            tResourceBaseMapIt it = m_mapResources.begin();
            iResourceBase* pResource = it->second;
            // Clears the count so that users still registered do not stop Destroy from freeing the
            // resource.
            pResource->mlUserCount = 0;

            Destroy(pResource);

            // A Destroy that leaves its resource in the table would make this loop endless.
            // The pointer may be gone by now, so it is only compared, never used.
            if (!m_mapResources.empty() && m_mapResources.begin()->second == pResource)
            {
                Error("Resource %p was not removed by its manager's Destroy\n",
                      static_cast<void*>(pResource));
                m_mapResources.erase(m_mapResources.begin());
                m_mapKept.erase(pResource);
            }
        }
        mbFreeingAll = bWasFreeing;
    }

    cResourceBaseIterator iResourceManager::GetResourceBaseIterator()
    {
        return cResourceBaseIterator(&m_mapResources);
    }

    // Sets the start time that AddResource measures from and indents the log until EndLoad, so the
    // two calls must be paired.
    void iResourceManager::BeginLoad(const tString& asName)
    {
        (void)asName;
        mlTimeStart = cPlatform::GetApplicationTime();
        ++mlTabCount;
    }

    void iResourceManager::EndLoad()
    {
        --mlTabCount;
    }

    tString iResourceManager::GetTabs()
    {
        tString sTabs;
        for (int i = 0; i < mlTabCount; ++i)
            sTabs += "  ";
        return sTabs;
    }

    // Returns the first name, in the order of avExtensions, for which the searcher finds a file,
    // or an empty string when none does.
    tString iResourceManager::FindFileNameWithExt(const tString& asName,
                                                  const tStringVec& avExtensions)
    {
        if (HasFileExt(asName))
            return asName;
        if (mpFileSearcher == nullptr)
            return "";
        for (const tString& sExt : avExtensions)
        {
            tString sTry = cString::SetFileExt(asName, sExt);
            if (!mpFileSearcher->GetFilePath(sTry).empty())
                return sTry;
        }
        return "";
    }
} // namespace vyr
