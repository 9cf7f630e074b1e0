#pragma once
// The texts a player reads, looked up by category and entry. Several language files add up:
// the first file that defines an entry wins.
#include <map>

#include "system/SystemTypes.h"

namespace vyr
{
    // Where a language file registers the resource folders it lists. The resources module
    // implements it by adding the folder to its file searcher; a null one registers nothing.
    class iResourceDirAdder
    {
    public:
        virtual ~iResourceDirAdder() {}
        virtual bool AddResourceDir(const tWString& asDir, bool abAddSubDirs,
                                    const tString& asMask) = 0;
    };

    class cLanguageEntry
    {
    public:
        tWString mwsText;
    };

    typedef std::map<tString, cLanguageEntry*> tLanguageEntryMap;
    typedef tLanguageEntryMap::iterator tLanguageEntryMapIt;

    class cLanguageCategory
    {
    public:
        cLanguageCategory() = default;
        ~cLanguageCategory();
        cLanguageCategory(const cLanguageCategory&) = delete;
        cLanguageCategory& operator=(const cLanguageCategory&) = delete;

        tLanguageEntryMap m_mapEntries;
    };

    typedef std::map<tString, cLanguageCategory*> tLanguageCategoryMap;
    typedef tLanguageCategoryMap::iterator tLanguageCategoryMapIt;

    class cLanguageFile
    {
    public:
        // apResources is not owned; null means folders are never registered.
        explicit cLanguageFile(iResourceDirAdder* apResources);
        ~cLanguageFile();

        cLanguageFile(const cLanguageFile&) = delete;
        cLanguageFile& operator=(const cLanguageFile&) = delete;

        // Adds the file's categories and entries that are still missing. With abAddResourceDirs
        // the folders of its "RESOURCES" element are registered too. False (nothing added)
        // when the file cannot be read or parsed.
        bool AddFromFile(const tString& asFile, bool abAddResourceDirs);

        // The entry's text, or an empty text (with a warning) when the category or entry is
        // missing. The reference stays valid as long as this object.
        const tWString& Translate(const tString& asCat, const tString& asName);

        // Turns entry text into the wide text shown: "[br]" is a line feed, "[uNNN]" the
        // character NNN, two-byte UTF-8 sequences are decoded, other bytes pass as their code.
        static tWString ConvertEntryText(const char* apText);

    private:
        tLanguageCategoryMap m_mapCategories;
        tWString mwsEmpty;
        iResourceDirAdder* mpResources;
    };
} // namespace vyr
