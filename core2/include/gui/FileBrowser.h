#pragma once
// The non-visual half of a file picker: the current folder as path components, named file
// categories with name filters, navigation, the filtered listing, file types for icons and
// readable file sizes. A subclass shows the state and hears of changes through OnAddFilter
// and OnNavigate.
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    enum eFileBrowserFileType
    {
        eFileBrowserFileType_Graphics,
        eFileBrowserFileType_Models,
        eFileBrowserFileType_Sounds,
        eFileBrowserFileType_Text,
        eFileBrowserFileType_Other,
        eFileBrowserFileType_Folder,
    };

    class cFileBrowserCategory
    {
    public:
        tWString msName;
        tWStringVec mvFilters;
    };

    class iFileBrowser
    {
    public:
        iFileBrowser(const tWString& asStartPath, bool abShowHidden);
        virtual ~iFileBrowser();

        iFileBrowser(const iFileBrowser&) = delete;
        iFileBrowser& operator=(const iFileBrowser&) = delete;

        // To the start path, or the root when it leads nowhere.
        void InitBrowser();
        int AddCategory(const tWString& asName, const tWString& asFilter);
        void AddFilter(int alCategory, const tWString& asFilter);
        int GetCategoryNum() const { return static_cast<int>(mvCategories.size()); }
        // Null outside the list.
        const cFileBrowserCategory* GetCategory(int alIdx) const;

        // False when the name leads nowhere; nothing changes then.
        bool NavigateTo(const tWString& asName);
        bool NavigateUp();
        void SetPathFromString(const tWString& asPath);
        // Always ends in "/".
        tWString GetCurrentFullPath() const;
        const tWStringVec& GetCurrentPath() const { return mvCurrentPath; }

        eFileBrowserFileType GetFileTypeByName(const tWString& asName) const;
        // Folders (with "..") first, then the category's files sorted by character code.
        void GetFilesAndFoldersInCurrentPath(int alCategory, tWStringList& alstOut) const;
        tWString GetHumanReadableSize(uint32_t alSize) const;

    protected:
        virtual void OnAddFilter() = 0;
        virtual void OnNavigate() = 0;

        bool mbShowHidden;
        tWString msStartPath;
        std::vector<cFileBrowserCategory*> mvCategories;
        tWStringVec mvCurrentPath;
        std::vector<tWStringVec> mvFileTypes;

        static tWStringVec mvSizeStrings;
    };
} // namespace vyr
