#pragma once
// The bookkeeping every resource manager shares: the table of loaded resources keyed by the
// hash of their full path, the load bracket with its log, and the clean-up of unused ones.
//
// A concrete manager's Create: BeginLoad, FindLoadedResource, load and AddResource when the
// path is new, IncUserCount on the resource at hand, EndLoad. Its Destroy: ReleaseResource, or
// DropUser and, at zero users, its own clean-up and DeleteResource.
#include <cstdint>
#include <map>
#include <unordered_map>

#include "system/SystemTypes.h"

namespace vyr
{
    class iResourceBase;
    class cFileSearcher;
    class iLowLevelResources;
    class iLowLevelSystem;

    typedef std::multimap<uint32_t, iResourceBase*> tResourceBaseMap;
    typedef tResourceBaseMap::iterator tResourceBaseMapIt;

    typedef cSTLMapIterator<iResourceBase*, tResourceBaseMap, tResourceBaseMapIt>
        cResourceBaseIterator;

    class iResourceManager
    {
    public:
        // None of the pointers is owned.
        iResourceManager(cFileSearcher* apFileSearcher, iLowLevelResources* apLowLevelResources,
                         iLowLevelSystem* apLowLevelSystem);
        // Frees the table only; concrete managers delete their resources (DestroyAll).
        virtual ~iResourceManager();

        iResourceManager(const iResourceManager&) = delete;
        iResourceManager& operator=(const iResourceManager&) = delete;

        virtual void Destroy(iResourceBase* apResource) = 0;
        // Drops every user of every resource and Destroys it.
        virtual void DestroyAll();
        virtual void Unload(iResourceBase* apResource) = 0;
        virtual void Update(float afTimeStep);

        // The resource already loaded from the file the searcher finds for asName; then
        // asFullPath is emptied. Otherwise null, and asFullPath holds the found path (empty
        // when the name is not indexed). apMatchCount gets the searcher's folder score.
        iResourceBase* FindLoadedResource(const tString& asName, tWString& asFullPath,
                                          int* apMatchCount = nullptr);
        // Exact, case-sensitive match of the full path; null when none.
        iResourceBase* GetResource(const tWString& asFullPath);

        // Resources with users first, then the most recently used; the first alMaxToKeep
        // survive and the unused ones after them are deleted.
        void DestroyUnused(int alMaxToKeep);

        // abLog writes the load time when iResourceBase::mbLogCreateAndDelete is on; without
        // abAddToTable the resource is never found again through the table. Users are not
        // touched.
        void AddResource(iResourceBase* apResource, bool abLog = true, bool abAddToTable = true);
        // Takes the resource out of the table without deleting it; nothing when absent.
        void RemoveResource(iResourceBase* apResource);

        // One user fewer (never below none); true when none is left. False for null.
        bool DropUser(iResourceBase* apResource);
        // Takes the resource out of the table and deletes it; nothing for null.
        void DeleteResource(iResourceBase* apResource);
        // DropUser, then DeleteResource when no user is left and the resource is not kept for a
        // later world: the whole Destroy of a manager whose resources own nothing it must free
        // itself.
        void ReleaseResource(iResourceBase* apResource);

        // All resources in ascending key order.
        cResourceBaseIterator GetResourceBaseIterator();

        // Keeping across world loads. With keeping on, a resource whose last user leaves while a
        // world is destroyed (inside BeginWorldUnload / EndWorldUnload) stays loaded and in the
        // table, so the next world's load finds it without reading or compiling it again.
        void SetKeepsUnusedAcrossLoads(bool abX) { mbKeepsUnused = abX; }
        bool GetKeepsUnusedAcrossLoads() const { return mbKeepsUnused; }
        // Brackets nest across all managers.
        static void BeginWorldUnload() { ++mlWorldUnloadDepth; }
        static void EndWorldUnload();
        // A world load has ended: kept resources that have users again are no longer kept; the
        // others count one more load without a user and are freed once that count passes
        // alLoadsKept (0 frees those the load just ended did not take up).
        void CountWorldLoad(int alLoadsKept);
        // Frees every kept resource still without users.
        void DestroyKeptResources();
        // Kept resources, with users again or not, until the next CountWorldLoad.
        int GetKeptCount() const { return static_cast<int>(m_mapKept.size()); }

        // The load bracket. Brackets nest across all managers; the depth indents the log.
        void BeginLoad(const tString& asName);
        void EndLoad();
        // Two blanks per open load bracket.
        static tString GetTabs();
        // Whether the file name in asName has an extension: cString::GetFileExt would not be
        // empty. Lookups ask this of every name, so no string is made.
        static bool HasFileExt(const tString& asName);

    protected:
        // For a Destroy whose resource has just lost its last user: true when it is kept for a
        // later world (keeping on, inside a world unload, found in the table by its path);
        // false when the caller frees it as usual.
        bool KeepForLaterWorld(iResourceBase* apResource);

        // FindLoadedResource for a name that may lack its extension: such a name tries each of
        // avExtensions in order and the best searcher score wins, the first tried among equals
        // (nothing found when the list is empty). abSkipPathless treats a loaded resource with
        // an empty full path as no match, so a name the searcher does not know never returns
        // a resource that was made from memory.
        iResourceBase* FindLoadedResourceAnyExt(const tString& asName,
                                                const tStringVec& avExtensions,
                                                tWString& asFullPath, bool abSkipPathless);

        // A name with an extension as it is; otherwise the name with the first of the
        // extensions the file searcher knows a file for. Empty when none is found.
        tString FindFileNameWithExt(const tString& asName, const tStringVec& avExtensions);

        tResourceBaseMap m_mapResources;

        cFileSearcher* mpFileSearcher;
        iLowLevelResources* mpLowLevelResources;
        iLowLevelSystem* mpLowLevelSystem;

        uint32_t mlTimeStart;

        static int mlTabCount;

    private:
        // Each kept resource with the loads ended since it was kept.
        std::unordered_map<iResourceBase*, int> m_mapKept;
        bool mbKeepsUnused = false;
        // Inside DestroyAll or while freeing kept resources: nothing is kept.
        bool mbFreeingAll = false;
        static int mlWorldUnloadDepth;
    };
} // namespace vyr
