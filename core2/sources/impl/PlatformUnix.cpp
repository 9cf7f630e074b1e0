// Files, folders, dates and the home folder over POSIX.
#include "system/Platform.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "system/String.h"

namespace vyr
{
    const tString cPlatform::msName = "Linux";

    namespace
    {
        // Folds a to z only, whatever the locale; an accented letter matches just its own case.
        wchar_t UpperAscii(wchar_t c)
        {
            return (c >= L'a' && c <= L'z') ? c - L'a' + L'A' : c;
        }

        // '*' is any run of characters (the empty one too), '?' exactly one, anything else
        // itself with ASCII letters folded. Backtracks only to the last '*', so a pattern
        // with many stars cannot take exponential time.
        bool PatternMatch(const wchar_t* apPattern, const wchar_t* apName)
        {
            const wchar_t* pStar = nullptr;
            const wchar_t* pStarName = nullptr;
            // Example: "*.sav" against "a.b.sav". The star first stands for nothing, '.' fails on
            // 'a', and the name is retried from index 1. There '.' fits but 's' fails on 'b', so
            // it is retried from 2 and then from 3, where ".sav" fits to the end.
            while (*apName != 0)
            {
                // Tested before the literal comparison, so a star in the pattern stays a wildcard
                // even when the name has a '*' at this place.
                if (*apPattern == L'*')
                {
                    pStar = apPattern++;
                    pStarName = apName;
                }
                else if (*apPattern != 0 &&
                         (*apPattern == L'?' || UpperAscii(*apPattern) == UpperAscii(*apName)))
                {
                    ++apPattern;
                    ++apName;
                }
                else if (pStar != nullptr)
                {
                    // Lets the last star take one more character of the name and tries the rest of
                    // the pattern again from there.
                    apPattern = pStar + 1;
                    apName = ++pStarName;
                }
                else
                {
                    return false;
                }
            }
            // The name is used up; stars left over can stand for nothing, but any other leftover
            // means the name was too short.
            while (*apPattern == L'*')
                ++apPattern;
            return *apPattern == 0;
        }

        // An empty folder gives "/name", a path at the root, so the callers turn an empty folder
        // away before they get here.
        tString JoinPath(const tString& asDir, const char* asName)
        {
            if (!asDir.empty() && asDir.back() == '/')
                return asDir + asName;
            return asDir + "/" + asName;
        }

        // Names of the folder's entries other than '.' and '..', in the file system's order.
        bool ListEntries(const tString& asDir, tStringVec& avNames)
        {
            DIR* pDir = opendir(asDir.c_str());
            if (pDir == nullptr)
                return false;
            // The names are added to what the list already holds. They are copied because readdir
            // may reuse its entry on the next call.
            while (dirent* pEntry = readdir(pDir))
            {
                if (strcmp(pEntry->d_name, ".") == 0 || strcmp(pEntry->d_name, "..") == 0)
                    continue;
                avNames.push_back(pEntry->d_name);
            }
            closedir(pDir);
            return true;
        }

        // Breaks the time down in UTC. A time that does not fit the calendar fields gives a
        // default cDate.
        cDate DateFromTime(time_t alTime)
        {
            tm brokenDown;
            if (gmtime_r(&alTime, &brokenDown) == nullptr)
                return cDate();
            return DateFromGMTime(&brokenDown);
        }

        // With both flags off this removes only an empty folder. With files only, a subfolder
        // stays and the final rmdir fails; with subfolders only, empty subfolders go, but a file
        // at any depth keeps its folder and the ones above it.
        bool RemoveFolderBytes(const tString& asDir, bool abDeleteFiles, bool abDeleteSubFolders)
        {
            if (asDir.empty())
                return false;
            if (abDeleteFiles || abDeleteSubFolders)
            {
                // The names are collected and the folder closed before anything is deleted or
                // entered, so deletions cannot disturb the listing and deep nesting does not pile
                // up open folder handles.
                tStringVec vNames;
                // The result can be ignored: a folder that cannot be listed gives no names, and
                // rmdir below decides the outcome.
                ListEntries(asDir, vNames);
                for (const tString& sName : vNames)
                {
                    tString sPath = JoinPath(asDir, sName.c_str());
                    // lstat: a link is removed itself, never followed out of the folder.
                    struct stat info;
                    if (lstat(sPath.c_str(), &info) != 0)
                        continue;
                    if (S_ISDIR(info.st_mode))
                    {
                        // The file flag is passed down unchanged, so files in subfolders are
                        // spared or deleted just as those at the top are.
                        if (abDeleteSubFolders)
                            RemoveFolderBytes(sPath, abDeleteFiles, true);
                    }
                    else if (abDeleteFiles)
                    {
                        unlink(sPath.c_str());
                    }
                }
            }
            // Failures on single entries are not reported where they happen. They show here,
            // because rmdir refuses a folder that still holds something.
            return rmdir(asDir.c_str()) == 0;
        }
    } // namespace

    //------------------------------------------------------------------
    // Dates

    bool cDate::operator>(const cDate& aDate) const
    {
        // Compares from the largest unit down and stops at the first difference, so 1 January 2021
        // beats 31 December 2020. Equal dates give false; week_day and year_day take no part.
        if (year != aDate.year)
            return year > aDate.year;
        if (month != aDate.month)
            return month > aDate.month;
        if (month_day != aDate.month_day)
            return month_day > aDate.month_day;
        if (hours != aDate.hours)
            return hours > aDate.hours;
        if (minutes != aDate.minutes)
            return minutes > aDate.minutes;
        return seconds > aDate.seconds;
    }

    cDate DateFromGMTime(const struct tm* apTime)
    {
        cDate date;
        if (apTime == nullptr)
            return date;
        // Plain field copies with no time zone conversion, which is why GetDate can pass local
        // time through here too.
        date.seconds = apTime->tm_sec;
        date.minutes = apTime->tm_min;
        date.hours = apTime->tm_hour;
        date.month_day = apTime->tm_mday;
        // Counts from 0, so January is 0 and December 11, while month_day counts from 1.
        date.month = apTime->tm_mon;
        // tm counts years from 1900: 124 becomes 2024.
        date.year = apTime->tm_year + 1900;
        date.week_day = apTime->tm_wday;
        date.year_day = apTime->tm_yday;
        return date;
    }

    cDate cPlatform::GetDate()
    {
        time_t now = time(nullptr);
        tm brokenDown;
        // Local time, unlike the file dates, which DateFromTime gives in UTC.
        if (localtime_r(&now, &brokenDown) == nullptr)
            return cDate();
        return DateFromGMTime(&brokenDown);
    }

    //------------------------------------------------------------------
    // Files

    FILE* cPlatform::OpenFile(const tWString& asFileName, const tWString& asMode)
    {
        tString sPath = cString::To8Char(asFileName);
        tString sMode = cString::To8Char(asMode);
        if (sPath.empty() || sMode.empty())
            return nullptr;
        return fopen(sPath.c_str(), sMode.c_str());
    }

    bool cPlatform::CopyFileToBuffer(const tWString& asFile, void* apBuffer, unsigned long alSize)
    {
        FILE* pFile = OpenFile(asFile, L"r");
        if (pFile == nullptr)
            return false;
        // With a null buffer or a size of zero nothing is read, and the call only tells whether
        // the file can be opened.
        if (apBuffer != nullptr && alSize > 0)
        {
            size_t lRead = fread(apBuffer, 1, alSize, pFile);
            (void)lRead;
        }
        fclose(pFile);
        return true;
    }

    void cPlatform::RemoveFile(const tWString& asFileName)
    {
        tString sPath = cString::To8Char(asFileName);
        // Removes a symbolic link itself, not the file it points to.
        if (!sPath.empty())
            unlink(sPath.c_str());
    }

    bool cPlatform::CloneFile(const tWString& asSrcFileName, const tWString& asDestFileName, bool)
    {
        tString sSrc = cString::To8Char(asSrcFileName);
        tString sDest = cString::To8Char(asDestFileName);
        if (sSrc.empty() || sDest.empty())
            return false;

        // Opening the destination would empty a source that is the same file.
        struct stat srcInfo, destInfo;
        if (stat(sSrc.c_str(), &srcInfo) != 0)
            return false;
        // Device and inode together identify a file, so this also catches hard links and links to
        // the source. The copy then already exists and the call succeeds without writing.
        if (stat(sDest.c_str(), &destInfo) == 0 && srcInfo.st_dev == destInfo.st_dev &&
            srcInfo.st_ino == destInfo.st_ino)
            return true;

        // The source is opened first: if it cannot be read, an existing destination has not been
        // emptied yet.
        FILE* pSrc = fopen(sSrc.c_str(), "rb");
        if (pSrc == nullptr)
            return false;
        FILE* pDest = fopen(sDest.c_str(), "wb");
        if (pDest == nullptr)
        {
            fclose(pSrc);
            return false;
        }

        bool bOk = true;
        char vChunk[64 * 1024];
        size_t lRead;
        // A 150000-byte file passes in chunks of 65536, 65536 and 18928 bytes.
        while ((lRead = fread(vChunk, 1, sizeof(vChunk), pSrc)) > 0)
        {
            if (fwrite(vChunk, 1, lRead, pDest) != lRead)
            {
                bOk = false;
                break;
            }
        }
        // fread returns 0 both at the end of the file and on an error; only ferror tells them
        // apart.
        if (ferror(pSrc))
            bOk = false;
        fclose(pSrc);
        // Buffered bytes may reach the disk only now, so a full disk can first show as a failed
        // close.
        if (fclose(pDest) != 0)
            bOk = false;
        return bOk;
    }

    bool cPlatform::FileExists(const tWString& asFileName)
    {
        tString sPath = cString::To8Char(asFileName);
        struct stat info;
        // lstat looks at the entry itself, so a link whose target is gone still counts as
        // existing, and so does a folder.
        return !sPath.empty() && lstat(sPath.c_str(), &info) == 0;
    }

    bool cPlatform::FolderExists(const tWString& asFolderPath)
    {
        tString sPath = cString::To8Char(asFolderPath);
        struct stat info;
        // stat follows links, so a link to a folder counts as a folder and one with a missing
        // target does not.
        return !sPath.empty() && stat(sPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    int32_t cPlatform::GetFileSize(const tWString& asFileName)
    {
        tString sPath = cString::To8Char(asFileName);
        struct stat info;
        // A missing file gives 0, the same as an empty one; callers that must tell them apart need
        // FileExists.
        if (sPath.empty() || stat(sPath.c_str(), &info) != 0)
            return 0;
        return static_cast<int32_t>(info.st_size);
    }

    cDate cPlatform::FileModifiedDate(const tWString& asFilePath)
    {
        tString sPath = cString::To8Char(asFilePath);
        struct stat info;
        if (sPath.empty() || stat(sPath.c_str(), &info) != 0)
            return cDate();
        return DateFromTime(info.st_mtime);
    }

    cDate cPlatform::FileCreationDate(const tWString& asFilePath)
    {
        tString sPath = cString::To8Char(asFilePath);
        struct stat info;
        if (sPath.empty() || stat(sPath.c_str(), &info) != 0)
            return cDate();
        return DateFromTime(info.st_ctime);
    }

    tWString cPlatform::GetFullFilePath(const tWString& asFilePath)
    {
        tString sPath = cString::To8Char(asFilePath);
        if (sPath.empty())
            return asFilePath;
        // realpath with a null buffer allocates one of the right size.
        char* pResolved = realpath(sPath.c_str(), nullptr);
        // realpath needs the path to exist. If it cannot be resolved, the caller gets its own text
        // back, possibly still relative.
        if (pResolved == nullptr)
            return asFilePath;
        tWString sFull = cString::To16Char(pResolved);
        free(pResolved);
        return sFull;
    }

    //------------------------------------------------------------------
    // Folders

    bool cPlatform::CreateFolder(const tWString& asPath)
    {
        tString sPath = cString::To8Char(asPath);
        // Makes one level only: the parent must exist, and a folder that is already there gives
        // false. The process umask can take bits away from 0755.
        return !sPath.empty() && mkdir(sPath.c_str(), 0755) == 0;
    }

    bool cPlatform::RemoveFolder(const tWString& asPath, bool abDeleteAllFiles,
                                 bool abDeleteAllSubFolders)
    {
        return RemoveFolderBytes(cString::To8Char(asPath), abDeleteAllFiles, abDeleteAllSubFolders);
    }

    void cPlatform::FindFilesInDir(tWStringList& alstStrings, const tWString& asDir,
                                   const tWString& asMask, bool)
    {
        tString sDir = cString::To8Char(asDir);
        if (sDir.empty())
            return;
        DIR* pDir = opendir(sDir.c_str());
        if (pDir == nullptr)
            return;

        // A save lists its folder each time: the mask is matched first, and an entry the
        // folder already tells is a plain file is not looked up again. Links and entries of
        // unknown kind are followed by stat, so a link to a folder stays out.
        while (dirent* pEntry = readdir(pDir))
        {
            const char* sName = pEntry->d_name;
            if (strcmp(sName, ".") == 0 || strcmp(sName, "..") == 0)
                continue;
            tWString sWideName = cString::To16Char(sName);
            if (!PatternMatch(asMask.c_str(), sWideName.c_str()) || pEntry->d_type == DT_DIR)
                continue;
            struct stat info;
            // The test for DT_REG comes first so that stat is skipped for plain files. A link
            // whose target is gone fails stat and is left out.
            if (pEntry->d_type != DT_REG &&
                (stat(JoinPath(sDir, sName).c_str(), &info) != 0 || S_ISDIR(info.st_mode)))
                continue;
            alstStrings.push_back(sWideName);
        }
        closedir(pDir);
    }

    void cPlatform::FindFoldersInDir(tWStringList& alstFolders, const tWString& asDir,
                                     bool abAddHidden, bool abAddUpFolder)
    {
        tString sDir = cString::To8Char(asDir);
        if (sDir.empty())
            return;
        DIR* pDir = opendir(sDir.c_str());
        if (pDir == nullptr)
            return;

        while (dirent* pEntry = readdir(pDir))
        {
            const char* sName = pEntry->d_name;
            struct stat info;
            // stat follows links, so a link to a folder is listed as a folder.
            if (stat(JoinPath(sDir, sName).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
                continue;
            if (strcmp(sName, ".") == 0)
                continue;
            if (!abAddUpFolder && strcmp(sName, "..") == 0)
                continue;
            if (!abAddHidden && sName[0] == '.')
                continue;
            alstFolders.push_back(cString::To16Char(sName));
        }
        closedir(pDir);
    }

    tWString cPlatform::GetWorkingDir()
    {
        // With a null buffer and size 0 the C library allocates the string, so it must be released
        // with free once converted.
        char* pDir = getcwd(nullptr, 0);
        if (pDir == nullptr)
            return tWString();
        tWString sDir = cString::To16Char(pDir);
        free(pDir);
        return sDir;
    }

    tWString cPlatform::GetSystemSpecialPath(eSystemPath aPathType)
    {
        if (aPathType != eSystemPath_UserHome)
            return tWString();

        tString sHome;
        // HOME wins over the user database, so a changed environment redirects the home folder.
        if (const char* pHome = getenv("HOME"))
        {
            sHome = pHome;
        }
        else
        {
            passwd entry;
            passwd* pResult = nullptr;
            char vBuffer[4096];
            // A user without an entry is not an error for getpwuid_r: it returns 0 and leaves
            // pResult null, so both are checked.
            if (getpwuid_r(getuid(), &entry, vBuffer, sizeof(vBuffer), &pResult) != 0 ||
                pResult == nullptr || pResult->pw_dir == nullptr)
                return tWString();
            // pw_dir points into vBuffer, which ends with this block, so the text is copied out
            // here.
            sHome = pResult->pw_dir;
        }
        // The result ends in a slash, so callers can append a name directly: "/home/me" becomes
        // "/home/me/", and "/" stays as it is.
        if (sHome.empty() || sHome.back() != '/')
            sHome += '/';
        return cString::To16Char(sHome);
    }

    unsigned int cPlatform::GetSystemAvailableDrives()
    {
        return 0;
    }

    int cPlatform::GetPlatform()
    {
        return 2;
    }
} // namespace vyr
