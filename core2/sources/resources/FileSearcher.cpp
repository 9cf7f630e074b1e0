/*
 * Keeps an index of files by lower-case file name and turns a name, with or without folders, into
 * a full path. AddDirectory fills the index by walking a folder and, if asked, its subfolders;
 * GetFilePath then looks up the file name alone and uses the folders in the query only to choose
 * between files that share it. Paths are stored with forward slashes so that they compare equal
 * however they were written. The revision number rises whenever an entry is added or the index is
 * cleared. Returned paths are references into the index, so they do not outlive ClearDirectories.
 */
#include "resources/FileSearcher.h"

#include <algorithm>

#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        const tWString kSeparators = L"/\\";

        tWString ForwardSlashes(const tWString& asPath)
        {
            return cString::ReplaceCharToW(asPath, L"\\", L"/");
        }

        // How many of the query's folders, last first, appear in that order among the parts.
        int CountBackwardsMatches(const tWStringVec& avParts, const tWStringVec& avQuery)
        {
            // Parts may be skipped, but a query folder that is not found blocks the ones before
            // it. Parts base, maps, props, a.ent with query maps, props score 2; with query maps,
            // x they score 0, as the search never gets past x.
            int lCount = 0;
            int lQuery = static_cast<int>(avQuery.size()) - 1;
            for (int lPart = static_cast<int>(avParts.size()) - 1; lPart >= 0 && lQuery >= 0;
                 --lPart)
            {
                if (avParts[lPart] == avQuery[lQuery])
                {
                    ++lCount;
                    --lQuery;
                }
            }
            return lCount;
        }

        // The file name of asName in lower case (A to Z only, as the index's keys), written into
        // asKey, whose storage a thread keeps from one lookup to the next.
        void LowerFileName(const tString& asName, tString& asKey)
        {
            const size_t lSep = asName.find_last_of("/\\");
            // A name without a separator is used whole; "props/Lamp.ENT" gives "lamp.ent".
            const size_t lStart = lSep == tString::npos ? 0 : lSep + 1;
            asKey.assign(asName, lStart, tString::npos);
            for (char& c : asKey)
            {
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            }
        }
    } // namespace

    cFileSearcherEntry::cFileSearcherEntry(const tWString& asPath) : msPath(asPath)
    {
        cString::GetStringVecW(asPath, mvPathParts, &kSeparators);
    }

    //------------------------------------------------------------------

    cFileSearcher::cFileSearcher() {}

    cFileSearcher::~cFileSearcher()
    {
        ClearDirectories();
    }

    void cFileSearcher::AddDirectory(const tWString& asPath, const tString& asMask,
                                     bool abAddSubDirs)
    {
        tWStringVec vParents;
        AddDirectoryWithParents(asPath, asMask, abAddSubDirs, vParents);
    }

    void cFileSearcher::AddDirectoryWithParents(const tWString& asPath, const tString& asMask,
                                                bool abAddSubDirs, tWStringVec& avParents)
    {
        const tWString sFolder = ForwardSlashes(asPath);

        tWStringList lstFiles;
        cPlatform::FindFilesInDir(lstFiles, sFolder, cString::To16Char(asMask), false);
        for (const tWString& sName : lstFiles)
        {
            // Only the key is folded to lower case; the stored path keeps its case, which matters
            // on file systems that tell cases apart.
            const tString sKey = cString::ToLowerCase(cString::To8Char(sName));
            const tWString sFull =
                ForwardSlashes(cPlatform::GetFullFilePath(cString::SetFilePathW(sName, sFolder)));

            // Only the first entry is compared: adding the same folder again adds nothing.
            std::list<cFileSearcherEntry>& vEntries = m_mapFiles[sKey];
            if (!vEntries.empty() && vEntries.front().msPath == sFull)
                continue;
            vEntries.emplace_back(sFull);
            ++mlRevision;
        }

        if (!abAddSubDirs)
            return;

        // A linked folder that leads back to a folder being walked would recurse without end
        // (and, with two such links, exponentially).
        const tWString sResolved = ForwardSlashes(cPlatform::GetFullFilePath(sFolder));
        // Holds just the chain of folders now being walked, as each is popped when its subfolders
        // are done. A folder reached twice by separate branches is therefore still walked twice;
        // only a way back into the chain is refused. The early return above comes before the push,
        // so pushes and pops stay balanced.
        avParents.push_back(sResolved);

        tWStringList lstFolders;
        cPlatform::FindFoldersInDir(lstFolders, sFolder, false, false);
        for (const tWString& sSubName : lstFolders)
        {
            const tWString sSub = cString::SetFilePathW(sSubName, sFolder);
            const tWString sSubResolved = ForwardSlashes(cPlatform::GetFullFilePath(sSub));
            if (std::find(avParents.begin(), avParents.end(), sSubResolved) != avParents.end())
            {
                Warning("File searcher: skipping folder '%s', it leads back to '%s'\n",
                        cString::To8Char(sSub).c_str(), cString::To8Char(sSubResolved).c_str());
                continue;
            }
            AddDirectoryWithParents(sSub, asMask, true, avParents);
        }

        avParents.pop_back();
    }

    void cFileSearcher::ClearDirectories()
    {
        m_mapFiles.clear();
        ++mlRevision;
    }

    const tWString& cFileSearcher::GetFilePath(const tString& asName, int* apMatchCount) const
    {
        // One buffer per thread, so lookups on different threads do not write to the same key.
        thread_local tString sKey;
        LowerFileName(asName, sKey);
        tFileSearcherEntryMap::const_iterator itFound = m_mapFiles.find(sKey);
        if (itFound == m_mapFiles.end())
        {
            if (apMatchCount != nullptr)
                *apMatchCount = 0;
            return msEmptyPath;
        }

        const std::list<cFileSearcherEntry>& vEntries = itFound->second;
        // A sole candidate is returned even if the query names other folders: "old/lamp.ent" finds
        // "props/lamp.ent". A caller that needs to know asks for the match count, which forces the
        // scoring below.
        if (vEntries.size() == 1 && apMatchCount == nullptr)
            return vEntries.front().msPath;

        const tWString sFolder = cString::To16Char(cString::GetFilePath(asName));
        if (sFolder.empty())
        {
            // Without folders every candidate scores 0.
            if (apMatchCount != nullptr)
                *apMatchCount = 0;
            return vEntries.front().msPath;
        }

        tWStringVec vQuery;
        cString::GetStringVecW(sFolder, vQuery, &kSeparators);

        const cFileSearcherEntry* pBest = &vEntries.front();
        // Starts below 0 so that the first entry is taken even when it scores 0.
        int lBestScore = -1;
        for (const cFileSearcherEntry& entry : vEntries)
        {
            const tWStringVec& vParts = entry.mvPathParts;
            // Either the query's folders found along the entry's path, or the entry's trailing
            // parts (file name first) found among the query's folders.
            int lScore = std::max(CountBackwardsMatches(vParts, vQuery),
                                  CountBackwardsMatches(vQuery, vParts));
            // Strictly greater, so on a tie the entry added first wins.
            if (lScore > lBestScore)
            {
                lBestScore = lScore;
                pBest = &entry;
            }
        }

        if (apMatchCount != nullptr)
            *apMatchCount = lBestScore;
        return pBest->msPath;
    }
} // namespace vyr
