/*
 * Keeps the current folder as a list of path pieces, moves it by folder names or special markers,
 * and lists its contents through a category's filters. NavigateTo tries its readings of a name in
 * a fixed order, and moves to a sub-folder, parent or path update mvCurrentPath before OnNavigate
 * is called. Existence checks and listings build their text from that same list. Categories are
 * owned here and addressed by the index that AddCategory returns.
 */
#include "gui/FileBrowser.h"

#include <algorithm>

#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    tWStringVec iFileBrowser::mvSizeStrings;

    iFileBrowser::iFileBrowser(const tWString& asStartPath, bool abShowHidden)
        : mbShowHidden(abShowHidden), msStartPath(asStartPath)
    {
        // The unit names are shared by all browsers, and the first one constructed fills them.
        if (mvSizeStrings.empty())
            mvSizeStrings = {L"bytes", L"KB", L"MB", L"GB"};
        // A row's position is cast to eFileBrowserFileType in GetFileTypeByName, so the rows must
        // follow that enum's order. Entries must be lower case, because the extension is lowered
        // before the comparison.
        mvFileTypes = {
            {L"bmp", L"tga", L"jpg"},
            {L"dae", L"ent"},
            {L"ogg", L"wav"},
            {L"txt", L"hps", L"log"},
        };
    }

    iFileBrowser::~iFileBrowser()
    {
        STLDeleteAll(mvCategories);
    }

    void iFileBrowser::InitBrowser()
    {
        // The root marker is always accepted, so OnNavigate runs even when the start path cannot
        // be entered.
        if (!NavigateTo(msStartPath))
            NavigateTo(L"<System Root>");
    }

    int iFileBrowser::AddCategory(const tWString& asName, const tWString& asFilter)
    {
        cFileBrowserCategory* pCategory = new cFileBrowserCategory();
        pCategory->msName = asName;
        mvCategories.push_back(pCategory);
        const int lIdx = GetCategoryNum() - 1;
        // A category with no filter is valid, but its listing holds folders only.
        if (!asFilter.empty())
            AddFilter(lIdx, asFilter);
        return lIdx;
    }

    void iFileBrowser::AddFilter(int alCategory, const tWString& asFilter)
    {
        if (alCategory < 0 || alCategory >= GetCategoryNum())
            return;
        mvCategories[alCategory]->mvFilters.push_back(asFilter);
        // Called after the filter is stored, so the handler already finds it in the category.
        OnAddFilter();
    }

    const cFileBrowserCategory* iFileBrowser::GetCategory(int alIdx) const
    {
        if (alIdx < 0 || alIdx >= GetCategoryNum())
            return nullptr;
        return mvCategories[alIdx];
    }

    //------------------------------------------------------------------
    // Navigation

    bool iFileBrowser::NavigateTo(const tWString& asName)
    {
        if (asName == L"<System Root>")
        {
            OnNavigate();
            return true;
        }
        if (asName == L"<Personal Folder>")
            return NavigateTo(cPlatform::GetSystemSpecialPath(eSystemPath_UserHome));
        // The marker is 12 characters long and whatever follows it is the path: "<Disk
        // Drive>/media" goes on as "/media". The bare marker becomes an empty name and fails.
        if (asName.compare(0, 12, L"<Disk Drive>") == 0)
            return NavigateTo(asName.size() > 12 ? asName.substr(12) : tWString());
        if (asName == L"..")
        {
            // At the root there is nothing to remove, yet the move still counts as a success.
            if (!mvCurrentPath.empty())
                mvCurrentPath.pop_back();
            OnNavigate();
            return true;
        }
        if (asName.empty())
            return false;

        // A plain name is a sub-folder, at the root too; an absolute name never is.
        const bool bAbsolute = asName[0] == L'/' || asName[0] == L'\\';
        if (!bAbsolute && asName.find(L'/') == tWString::npos &&
            cPlatform::FolderExists(GetCurrentFullPath() + asName))
        {
            mvCurrentPath.push_back(asName);
            OnNavigate();
            return true;
        }
        if (!bAbsolute)
        {
            // Tried second, so a sub-folder of the current folder wins over one of the same name
            // in the working directory.
            const tWString sInWorkDir = cPlatform::GetWorkingDir() + L"/" + asName;
            if (cPlatform::FolderExists(sInWorkDir))
            {
                SetPathFromString(sInWorkDir);
                OnNavigate();
                return true;
            }
        }
        if (cPlatform::FolderExists(asName))
        {
            SetPathFromString(asName);
            OnNavigate();
            return true;
        }
        return false;
    }

    bool iFileBrowser::NavigateUp()
    {
        return NavigateTo(L"..");
    }

    void iFileBrowser::SetPathFromString(const tWString& asPath)
    {
        const tWString sPath = cString::ReplaceCharToW(asPath, L"\\", L"/");
        // A missing folder leaves the current path as it was. An empty path is let through and
        // leads to the root.
        if (!sPath.empty() && !cPlatform::FolderExists(sPath))
            return;
        mvCurrentPath.clear();
        const tWString sSeparator = L"/";
        tWStringVec vPieces;
        cString::GetStringWVec(sPath, vPieces, &sSeparator);
        for (const tWString& sPiece : vPieces)
        {
            // Resolved here so that the path never climbs above the root by its text.
            if (sPiece == L".")
                continue;
            // "/a/b/../c" ends as the pieces a and c.
            if (sPiece == L"..")
            {
                if (!mvCurrentPath.empty())
                    mvCurrentPath.pop_back();
                continue;
            }
            mvCurrentPath.push_back(sPiece);
        }
    }

    tWString iFileBrowser::GetCurrentFullPath() const
    {
        // The result ends in a slash, so callers can append a name directly: no pieces give "/", a
        // and b give "/a/b/".
        tWString sPath = L"/";
        for (const tWString& sPart : mvCurrentPath)
            sPath += sPart + L"/";
        return sPath;
    }

    //------------------------------------------------------------------
    // Listing

    eFileBrowserFileType iFileBrowser::GetFileTypeByName(const tWString& asName) const
    {
        // Tested before the extension, so a folder named "x.ogg" is still a folder.
        if (cPlatform::FolderExists(GetCurrentFullPath() + asName))
            return eFileBrowserFileType_Folder;
        const tWString sExt = cString::ToLowerCaseW(cString::GetFileExtW(asName));
        if (!sExt.empty())
            for (size_t i = 0; i < mvFileTypes.size(); ++i)
                if (std::find(mvFileTypes[i].begin(), mvFileTypes[i].end(), sExt) !=
                    mvFileTypes[i].end())
                    return static_cast<eFileBrowserFileType>(i);
        return eFileBrowserFileType_Other;
    }

    void iFileBrowser::GetFilesAndFoldersInCurrentPath(int alCategory, tWStringList& alstOut) const
    {
        const cFileBrowserCategory* pCategory = GetCategory(alCategory);
        // An unknown category leaves the caller's list untouched, while a valid one replaces its
        // contents.
        if (pCategory == nullptr)
            return;
        alstOut.clear();
        const tWString sFolder = GetCurrentFullPath();

        tWStringList lstFolders;
        cPlatform::FindFoldersInDir(lstFolders, sFolder, mbShowHidden, true);
        // ".." is always offered, hidden names or not.
        if (std::find(lstFolders.begin(), lstFolders.end(), L"..") == lstFolders.end())
            lstFolders.push_front(L"..");

        tWStringList lstFiles;
        for (const tWString& sFilter : pCategory->mvFilters)
            cPlatform::FindFilesInDir(lstFiles, sFolder, sFilter, mbShowHidden);
        // The platform lists hidden files regardless of its flag.
        if (!mbShowHidden)
            lstFiles.remove_if([](const tWString& asName)
                               { return !asName.empty() && asName[0] == L'.'; });
        // Sorted after all filters have run, so their results do not stay grouped by filter.
        lstFiles.sort();

        // Folders come before files; splice moves the list nodes without copying the strings.
        alstOut.splice(alstOut.end(), lstFolders);
        alstOut.splice(alstOut.end(), lstFiles);
    }

    tWString iFileBrowser::GetHumanReadableSize(uint32_t alSize) const
    {
        size_t lUnit = 0;
        // The test is strict and the shift rounds down: 1024 stays "1024 bytes", while 1025 and
        // 2047 both show "1 KB". Stopping at 3 keeps lUnit inside the four unit names.
        while (alSize > 1024 && lUnit < 3)
        {
            alSize >>= 10;
            ++lUnit;
        }
        return cString::ToStringW(alSize, 0) + L" " + mvSizeStrings[lUnit];
    }
} // namespace vyr
