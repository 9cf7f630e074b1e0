#pragma once
// The index of every file under the resource folders, keyed by lower-case file name. Content
// is named by bare file names everywhere; this turns such a name into a full path.
#include <list>
#include <unordered_map>

#include "system/SystemTypes.h"

namespace vyr
{
    class cFileSearcherEntry
    {
    public:
        // asPath is the absolute path with '/' separators.
        explicit cFileSearcherEntry(const tWString& asPath);

        tWString msPath;
        // The path split at the separators; the last part is the file name.
        tWStringVec mvPathParts;
    };

    // The files of one key, in the order in which they were added; a list, so that adding a file
    // moves none of the paths handed out.
    typedef std::unordered_map<tString, std::list<cFileSearcherEntry>> tFileSearcherEntryMap;

    class cFileSearcher
    {
    public:
        cFileSearcher();
        ~cFileSearcher();

        // Indexes the files of asPath whose names match asMask ('*' and '?', any letter case),
        // then, with abAddSubDirs, those of every sub-folder not beginning with '.', depth
        // first. A folder that cannot be read adds nothing.
        void AddDirectory(const tWString& asPath, const tString& asMask, bool abAddSubDirs);
        void ClearDirectories();

        // The full path for the file name of asName, or an empty path when it is not indexed.
        // The folders in asName only rank files of the same name: the one whose path holds
        // the most of them, in order, wins; ties go to the file indexed first. apMatchCount,
        // when given, always receives the winner's score (0 when nothing is found or the name
        // has no folders). The reference stays valid until the index is cleared.
        const tWString& GetFilePath(const tString& asName, int* apMatchCount = nullptr) const;

        // Changes whenever the index does: an answer remembered at one revision holds until it
        // changes.
        unsigned int GetRevision() const { return mlRevision; }

    private:
        void AddDirectoryWithParents(const tWString& asPath, const tString& asMask,
                                     bool abAddSubDirs, tWStringVec& avParents);

        tFileSearcherEntryMap m_mapFiles;
        tWString msEmptyPath;
        unsigned int mlRevision = 0;
    };
} // namespace vyr
