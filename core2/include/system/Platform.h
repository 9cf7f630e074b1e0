#pragma once
// The engine's one doorway to the operating system: files, folders, dates, the application
// clock, window state, message boxes, other programs and the thread objects.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class iThread;
    class iThreadClass;
    class iMutex;
    class iTimer;
    class cVideoMode;

    enum eMsgBoxType
    {
        eMsgBoxType_Information,
        eMsgBoxType_Critical,
        eMsgBoxType_Warning,
        eMsgBoxType_Standard,
        eMsgBoxType_LastEnum
    };

    enum eSystemPath
    {
        eSystemPath_UserHome,
        eSystemPath_LastEnum
    };

    //------------------------------------------------------------------

    // A date and time of day. The default is "no date": every field 0.
    class cDate
    {
    public:
        cDate()
            : seconds(0), minutes(0), hours(0), month_day(0), month(0), year(0), week_day(0),
              year_day(0)
        {
        }

        // Year, month, day, hours, minutes, seconds, most significant first; the week day and
        // the year day take no part.
        bool operator>(const cDate& aDate) const;

        int32_t seconds;   // 0 to 60
        int32_t minutes;   // 0 to 59
        int32_t hours;     // 0 to 23
        int32_t month_day; // 1 to 31
        int32_t month;     // 0 (January) to 11
        int32_t year;      // full year, e.g. 2010
        int32_t week_day;  // 0 (Sunday) to 6
        int32_t year_day;  // 0 to 365
    };

    // A date from a broken-down C library time; "no date" for null.
    cDate DateFromGMTime(const struct tm* apTime);

    //------------------------------------------------------------------

    // Shows a message box. Receives the caption and the formatted text as byte strings.
    typedef void (*tMessageBoxHandlerFunc)(eMsgBoxType aType, const tString& asCaption,
                                           const tString& asText);

    // Static functions only. None of them logs: failures show in the results (null, false, 0,
    // an empty string or an unchanged list). Paths holding a character above 255 behave as
    // missing files.
    class cPlatform
    {
    public:
        cPlatform() = delete;

        static const tString msName;

        // Files
        static FILE* OpenFile(const tWString& asFileName, const tWString& asMode);
        // Reads up to alSize bytes into apBuffer. False, reading nothing, when it cannot open.
        static bool CopyFileToBuffer(const tWString& asFile, void* apBuffer, unsigned long alSize);
        static void RemoveFile(const tWString& asFileName);
        // Copies the whole file; false when the source cannot be read or the destination
        // cannot be written. The flag is ignored.
        static bool CloneFile(const tWString& asSrcFileName, const tWString& asDestFileName,
                              bool abFailIfExists);
        // True for anything at the path, a link whose target is missing included.
        static bool FileExists(const tWString& asFileName);
        static bool FolderExists(const tWString& asFolderPath);
        static int32_t GetFileSize(const tWString& asFileName);
        // UTC dates; "no date" when the path cannot be examined.
        static cDate FileModifiedDate(const tWString& asFilePath);
        // The inode change time: this platform keeps no creation time.
        static cDate FileCreationDate(const tWString& asFilePath);
        // Absolute path with '.', '..' and links resolved; the path unchanged when it cannot
        // be resolved.
        static tWString GetFullFilePath(const tWString& asFilePath);

        // Folders
        // One level, permissions 0755; the parent must exist.
        static bool CreateFolder(const tWString& asPath);
        // True when the folder itself was removed. Links inside are removed as files and never
        // followed, so nothing outside the folder is touched.
        static bool RemoveFolder(const tWString& asPath, bool abDeleteAllFiles,
                                 bool abDeleteAllSubFolders);
        // Appends the names of the non-folder entries that match the pattern ('*' any run, '?'
        // one character, ASCII letters match either case). The list is not cleared.
        static void FindFilesInDir(tWStringList& alstStrings, const tWString& asDir,
                                   const tWString& asMask, bool abAddHidden = true);
        // Appends the names of the sub-folders; '.' never, '..' only with both flags.
        static void FindFoldersInDir(tWStringList& alstFolders, const tWString& asDir,
                                     bool abAddHidden, bool abAddUpFolder = false);
        static tWString GetWorkingDir();
        // HOME with a final '/'. When HOME is not set, the home folder of the user's account.
        static tWString GetSystemSpecialPath(eSystemPath aPathType);
        static unsigned int GetSystemAvailableDrives();

        // Dates and the application clock
        static cDate GetDate();
        // Milliseconds of the monotonic clock since the program started (SDL's tick counter
        // counts from SDL_Init, which is called at start-up; this needs no SDL_Init). Safe from
        // any thread.
        static uint32_t GetApplicationTime();
        // Test hook: while active, GetApplicationTime returns alTimeMs instead of the clock.
        // Calling it again with a new value moves the clock; abActive false returns to the real
        // clock. Safe to call from any thread.
        static void SetApplicationTimeOverride(bool abActive, uint32_t alTimeMs);
        static void Sleep(unsigned int alMillisecs);

        // Window and application state (main thread only)
        static bool GetApplicationIsVisible();
        static bool GetApplicationHasInputFocus();
        static bool GetApplicationHasMouseFocus();
        static bool HasWindowFocus(const tWString& asWindowCaption);
        static void SetWindowCaption(const tString& asName);
        // Clears the vector and fills it with the full-screen OpenGL modes; leaves it untouched
        // when the video part of SDL is not running. The two numbers are ignored.
        static void GetAvailableVideoModes(std::vector<cVideoMode>& avScreenSizes, int alMinBpp,
                                           int alMinRefreshRate);

        // Message boxes. Text longer than 2046 characters is cut; a null format shows nothing.
        static void CreateMessageBox(eMsgBoxType aType, const wchar_t* asCaption,
                                     const wchar_t* fmt, ...);
        static void CreateMessageBox(const wchar_t* asCaption, const wchar_t* fmt, ...);
        static void CreateMessageBox(eMsgBoxType aType, const wchar_t* asCaption,
                                     const wchar_t* fmt, va_list ap);
        static void CreateMessageBox(const wchar_t* asCaption, const wchar_t* fmt, va_list ap);
        static void CreateMessageBoxBase(eMsgBoxType aType, const wchar_t* asCaption,
                                         const wchar_t* fmt, va_list ap);
        // Replaces what shows a box (by default a "caption: text" line on stderr, since there
        // is no alert to wait for) and returns the previous one; null restores the default.
        static tMessageBoxHandlerFunc SetMessageBoxHandler(tMessageBoxHandlerFunc apHandler);

        // Other programs. Both start the program directly with an argument vector, never
        // through a shell, so no text given changes which program runs or what it is asked.
        // True when the program was started.
        static bool OpenBrowserWindow(const tWString& asURL);
        // The arguments reach the program as one single argument (none when empty).
        static bool RunProgram(const tWString& asPath, const tWString& asArgs);

        // Clipboard: not reached on this platform.
        static void CopyTextToClipboard(const tWString& asText);
        static tWString LoadTextFromClipboard();

        // Thread objects, owned by the caller. The thread does not own its thread class.
        static iMutex* CreateMutEx();
        static iThread* CreateThread(iThreadClass* apThreadClass);
        static iTimer* CreateTimer();

        static int GetPlatform();
    };
} // namespace vyr
