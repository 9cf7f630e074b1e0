/*
 * Checks cPlatform's static functions against the real system: listings, files, folders, dates,
 * message boxes, other programs, the clock and the display. File tests build a small tree in a
 * temporary folder, pass its paths in wide form through W and compare the outcome with POSIX calls
 * or known data. Much of the state touched here belongs to the process, such as environment
 * variables, working folder, umask, box handler and clock override, so each test that changes it
 * puts it back. Started programs are observed through the files they write, which have to be
 * polled for.
 */
#include "system/Platform.h"

#include <SDL.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "graphics/GraphicsTypes.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // The order in which a folder is read is not fixed, so names are compared as a set. A set
    // hides repeats, which is why the listing tests also compare the list's size.
    std::set<std::string> AsSet(const tWStringList& alstNames)
    {
        std::set<std::string> setNames;
        for (const tWString& sName : alstNames)
            setNames.insert(cString::To8Char(sName));
        return setNames;
    }

    // In a helper, ASSERT_EQ leaves only the helper: the failure is recorded, but the calling test
    // carries on.
    void MakeFolder(const std::string& asPath)
    {
        ASSERT_EQ(mkdir(asPath.c_str(), 0755), 0);
    }
    // The default content is one byte, which RemoveFolderDeletesTreeButNeverFollowsLinksOut later
    // expects to read back.
    void MakeFile(const std::string& asPath, const std::string& asData = "x")
    {
        ASSERT_TRUE(vyrtest::WriteFile(asPath, asData));
    }
    // The target is stored as plain text and need not exist, so naming a missing one makes a
    // broken link.
    void MakeLink(const std::string& asTarget, const std::string& asLink)
    {
        ASSERT_EQ(symlink(asTarget.c_str(), asLink.c_str()), 0);
    }

    // Sets an environment variable for one test and puts the old value back.
    class cScopedEnv
    {
    public:
        // A null value removes the variable, which differs from setting it to an empty string; the
        // HOME checks need both.
        cScopedEnv(const char* asName, const char* asValue) : msName(asName)
        {
            const char* pOld = getenv(asName);
            mbHadValue = pOld != nullptr;
            // Copied before the variable changes, because setenv may invalidate the pointer that
            // getenv returned.
            if (mbHadValue)
                msOld = pOld;
            if (asValue != nullptr)
                setenv(asName, asValue, 1);
            else
                unsetenv(asName);
        }
        ~cScopedEnv()
        {
            // A variable that was not set before is removed again, not left behind as an empty
            // string.
            if (mbHadValue)
                setenv(msName.c_str(), msOld.c_str(), 1);
            else
                unsetenv(msName.c_str());
        }

    private:
        std::string msName;
        std::string msOld;
        bool mbHadValue;
    };

    // Polls for a file that another process writes; bounded, so a fault fails instead of
    // hanging.
    bool WaitForFile(const std::string& asPath)
    {
        // 500 rounds of 10 ms give the other process about five seconds.
        for (int i = 0; i < 500; ++i)
        {
            if (vyrtest::FileExists(asPath))
                return true;
            usleep(10000);
        }
        return false;
    }
} // namespace

//------------------------------------------------------------------
// Listings

TEST(PlatformListingTest, FindFilesInDirMatchesPatternsOverFilesOnly)
{
    vyrtest::TempDir dir;
    const std::string sLong(60, 'a');
    for (const char* sName : {"game.sav", "Save1.sav", "save10.sav", ".hidden.sav", "readme.txt"})
        MakeFile(dir.File(sName));
    MakeFile(dir.File(sLong));
    MakeFolder(dir.File("sub.sav"));
    // Links count by what they lead to: link.sav is listed as a file, while broken.sav leads
    // nowhere and folderlink.sav to a folder, so both stay out, as sub.sav does.
    MakeLink(dir.File("game.sav"), dir.File("link.sav"));
    MakeLink(dir.File("missing-target"), dir.File("broken.sav"));
    MakeLink(dir.File("sub.sav"), dir.File("folderlink.sav"));

    const std::set<std::string> setAll = {"game.sav",   "Save1.sav", "save10.sav", ".hidden.sav",
                                          "readme.txt", "link.sav",  sLong};
    struct Case
    {
        const wchar_t* sPattern;
        std::set<std::string> setExpected;
    };
    // Case is ignored in both directions, '?' stands for exactly one character and '*' for none or
    // more. So "save?.sav" takes Save1.sav but not save10.sav, and in "*.txt*" the last star
    // matches nothing. An empty pattern finds no file.
    const Case vCases[] = {
        {L"*", setAll},
        {L"*.SAV", {"game.sav", "Save1.sav", "save10.sav", ".hidden.sav", "link.sav"}},
        {L"save?.sav", {"Save1.sav"}},
        {L"save??.sav", {"save10.sav"}},
        {L"*e*e*", {"readme.txt"}},
        {L"r*d*e.txt", {"readme.txt"}},
        {L"*.txt*", {"readme.txt"}},
        {L"?", {}},
        {L"", {}},
        {L"GAME.SAV", {"game.sav"}},
        // Backtracking over many stars must stay cheap and still find no match.
        {L"*a*a*a*a*a*a*a*a*a*a*b", {}},
        {L"*a*a*a*a*a*a*a*a*a*a", {sLong}},
    };
    for (const Case& c : vCases)
    {
        tWStringList lstFiles;
        cPlatform::FindFilesInDir(lstFiles, W(dir.Path()), c.sPattern);
        EXPECT_EQ(AsSet(lstFiles), c.setExpected) << cString::To8Char(c.sPattern);
        EXPECT_EQ(lstFiles.size(), c.setExpected.size()) << "no name twice";
    }

    // The list is appended to, and a folder given with a final '/' works the same.
    tWStringList lstFiles = {L"existing"};
    cPlatform::FindFilesInDir(lstFiles, W(dir.Path() + "/"), L"*.txt");
    EXPECT_EQ(lstFiles, (tWStringList{L"existing", L"readme.txt"}));

    lstFiles.clear();
    cPlatform::FindFilesInDir(lstFiles, W(dir.File("no-such-folder")), L"*");
    // 0x100 is one above the largest eight-bit value, so this path has no file name form and must
    // add nothing, just like the missing folder.
    cPlatform::FindFilesInDir(lstFiles, L"\x100", L"*");
    EXPECT_TRUE(lstFiles.empty());
}

TEST(PlatformListingTest, FindFoldersInDirHonoursHiddenAndUpFolderFlags)
{
    vyrtest::TempDir dir;
    MakeFolder(dir.File("data"));
    MakeFolder(dir.File(".cache"));
    MakeFile(dir.File("file.txt"));
    MakeLink(dir.File("data"), dir.File("linkdir"));
    MakeLink(dir.File("gone"), dir.File("brokenlink"));

    struct Case
    {
        bool bHidden;
        bool bUp;
        std::set<std::string> setExpected;
    };
    // The name ".." starts with a dot and so counts as hidden too: the third row asks for it
    // without hidden folders and does not get it. The broken link is in none of the rows.
    const Case vCases[] = {
        {false, false, {"data", "linkdir"}},
        {true, false, {"data", ".cache", "linkdir"}},
        {false, true, {"data", "linkdir"}},
        {true, true, {"data", ".cache", "linkdir", ".."}},
    };
    for (const Case& c : vCases)
    {
        tWStringList lstFolders = {L"first"};
        cPlatform::FindFoldersInDir(lstFolders, W(dir.Path()), c.bHidden, c.bUp);
        ASSERT_FALSE(lstFolders.empty());
        EXPECT_EQ(lstFolders.front(), L"first");
        lstFolders.pop_front();
        EXPECT_EQ(AsSet(lstFolders), c.setExpected) << c.bHidden << c.bUp;
        EXPECT_EQ(lstFolders.size(), c.setExpected.size());
    }

    tWStringList lstFolders;
    // The path names a file, so nothing is added, not even "..", although both flags ask for
    // everything.
    cPlatform::FindFoldersInDir(lstFolders, W(dir.File("file.txt")), true, true);
    EXPECT_TRUE(lstFolders.empty());
}

//------------------------------------------------------------------
// Files

TEST(PlatformFileTest, ExistenceAndSizeQueries)
{
    vyrtest::TempDir dir;
    MakeFile(dir.File("five"), "12345");
    MakeFolder(dir.File("folder"));
    MakeLink(dir.File("nothing"), dir.File("dangling"));
    MakeLink(dir.File("folder"), dir.File("folderlink"));

    struct Case
    {
        std::string sName;
        bool bExists;
        bool bFolder;
        // -1 marks folders, for which the size is not checked.
        int32_t lSize;
    };
    // FileExists answers for any entry, folders included. The broken link exists as a name
    // although its target does not, and its size reads as 0, the same as for a missing file.
    const Case vCases[] = {
        {"five", true, false, 5},       {"folder", true, true, -1},   {"dangling", true, false, 0},
        {"folderlink", true, true, -1}, {"missing", false, false, 0},
    };
    for (const Case& c : vCases)
    {
        tWString sPath = W(dir.File(c.sName));
        EXPECT_EQ(cPlatform::FileExists(sPath), c.bExists) << c.sName;
        EXPECT_EQ(cPlatform::FolderExists(sPath), c.bFolder) << c.sName;
        if (c.lSize >= 0)
        {
            EXPECT_EQ(cPlatform::GetFileSize(sPath), c.lSize) << c.sName;
        }
    }

    // A character above 255 cannot name a file: it behaves as a missing one.
    tWString sWide = W(dir.Path() + "/") + L"\x141";
    EXPECT_FALSE(cPlatform::FileExists(sWide));
    EXPECT_FALSE(cPlatform::FolderExists(W(dir.Path()) + L"/\x141"));
    EXPECT_EQ(cPlatform::OpenFile(sWide, L"wb"), nullptr);
    EXPECT_FALSE(cPlatform::CreateFolder(sWide));
}

TEST(PlatformFileTest, OpenCopyToBufferAndRemove)
{
    vyrtest::TempDir dir;
    // The explicit length keeps the null byte in the data. That byte and the line end would show a
    // copy that treats the content as text.
    const std::string sData("ab\0cd\nef", 8);
    MakeFile(dir.File("data.bin"), sData);

    FILE* pFile = cPlatform::OpenFile(W(dir.File("data.bin")), L"rb");
    ASSERT_NE(pFile, nullptr);
    fclose(pFile);
    EXPECT_EQ(cPlatform::OpenFile(W(dir.File("missing")), L"rb"), nullptr);

    std::vector<char> vBuffer(8, '#');
    ASSERT_TRUE(cPlatform::CopyFileToBuffer(W(dir.File("data.bin")), vBuffer.data(), 8));
    EXPECT_EQ(std::string(vBuffer.data(), 8), sData);

    // The '#' filling shows that a failed copy leaves the caller's buffer as it was.
    std::vector<char> vUntouched(4, '#');
    EXPECT_FALSE(cPlatform::CopyFileToBuffer(W(dir.File("missing")), vUntouched.data(), 4));
    EXPECT_EQ(std::string(vUntouched.data(), 4), "####");

    cPlatform::RemoveFile(W(dir.File("data.bin")));
    EXPECT_FALSE(vyrtest::FileExists(dir.File("data.bin")));
    // A second removal finds no file and must simply return.
    cPlatform::RemoveFile(W(dir.File("data.bin")));
}

TEST(PlatformFileTest, CloneFileCopiesWholeFileAndReportsFailure)
{
    vyrtest::TempDir dir;
    std::string sBig;
    // 7 is odd, so each run of 256 bytes holds every byte value once, null bytes and line ends
    // among them.
    for (int i = 0; i < 200000; ++i)
        sBig += static_cast<char>(i * 7);
    MakeFile(dir.File("src"), sBig);
    // The old destination is 100000 bytes longer than the source, so a copy that did not cut it
    // first would leave a tail of 'z'.
    MakeFile(dir.File("dest"), std::string(300000, 'z'));

    EXPECT_TRUE(cPlatform::CloneFile(W(dir.File("src")), W(dir.File("dest")), false));
    EXPECT_EQ(vyrtest::ReadFile(dir.File("dest")), sBig) << "destination truncated and filled";

    // A missing source must not leave an empty destination behind.
    EXPECT_FALSE(cPlatform::CloneFile(W(dir.File("missing")), W(dir.File("new")), false));
    EXPECT_FALSE(vyrtest::FileExists(dir.File("new")));
    EXPECT_FALSE(cPlatform::CloneFile(W(dir.File("src")), W(dir.File("no/dir/dest")), false));

    // Copying a file onto itself (also through a link) must not empty it.
    MakeLink(dir.File("src"), dir.File("srclink"));
    // Opening the destination for writing would empty the source before its first byte is read.
    // The link has a different name for the same file, so comparing the two paths would not be
    // enough to notice.
    EXPECT_TRUE(cPlatform::CloneFile(W(dir.File("src")), W(dir.File("src")), false));
    EXPECT_TRUE(cPlatform::CloneFile(W(dir.File("src")), W(dir.File("srclink")), false));
    EXPECT_EQ(vyrtest::ReadFile(dir.File("src")), sBig);
}

TEST(PlatformFileTest, FileDatesAreUtcAndSeparateContentFromStatusChanges)
{
    vyrtest::TempDir dir;
    MakeFile(dir.File("f"));
    // 2010-03-04 05:06:07 UTC, a Thursday, day 62 of the year.
    timeval vTimes[2] = {{1267679167, 0}, {1267679167, 0}};
    ASSERT_EQ(utimes(dir.File("f").c_str(), vTimes), 0);

    cDate modified = cPlatform::FileModifiedDate(W(dir.File("f")));
    EXPECT_EQ(modified.year, 2010);
    // Months and days of the year count from 0, days of the month from 1. March is therefore 2,
    // and 4 March is 31 + 28 + 3 = 62. The hour is in UTC, so the check holds in any time zone.
    EXPECT_EQ(modified.month, 2);
    EXPECT_EQ(modified.month_day, 4);
    EXPECT_EQ(modified.hours, 5);
    EXPECT_EQ(modified.minutes, 6);
    EXPECT_EQ(modified.seconds, 7);
    EXPECT_EQ(modified.week_day, 4);
    EXPECT_EQ(modified.year_day, 62);

    // Setting the times changed the status just now, long after 2010.
    cDate changed = cPlatform::FileCreationDate(W(dir.File("f")));
    EXPECT_TRUE(changed > modified);
    EXPECT_GE(changed.year, 2020);

    // A missing file gives year 0, which sorts before the real date.
    cDate missing = cPlatform::FileModifiedDate(W(dir.File("missing")));
    EXPECT_EQ(missing.year, 0);
    EXPECT_TRUE(modified > missing);
    EXPECT_EQ(cPlatform::FileCreationDate(W(dir.File("missing"))).year, 0);
}

TEST(PlatformFileTest, DateOrderAndConversion)
{
    // The weekday and the day of the year default to 0, since they take no part in the order; one
    // row gives them different values to show this.
    auto Date = [](int y, int mo, int d, int h, int mi, int s, int wd = 0, int yd = 0)
    {
        cDate date;
        date.year = y;
        date.month = mo;
        date.month_day = d;
        date.hours = h;
        date.minutes = mi;
        date.seconds = s;
        date.week_day = wd;
        date.year_day = yd;
        return date;
    };
    struct Case
    {
        cDate a;
        cDate b;
        bool bGreater;
    };
    // The first rows raise one field and give the other date larger values in the finer fields, so
    // only a comparison from the year down to the seconds passes. The first row, for example, sets
    // midnight on 1 January 2011 against 23:59:59 on 31 December 2010. Equal dates are not
    // greater.
    const Case vCases[] = {
        {Date(2011, 0, 1, 0, 0, 0), Date(2010, 11, 31, 23, 59, 59), true},
        {Date(2010, 5, 1, 0, 0, 0), Date(2010, 4, 30, 23, 59, 59), true},
        {Date(2010, 5, 2, 0, 0, 0), Date(2010, 5, 1, 23, 59, 59), true},
        {Date(2010, 5, 1, 12, 0, 0), Date(2010, 5, 1, 11, 59, 59), true},
        {Date(2010, 5, 1, 12, 1, 0), Date(2010, 5, 1, 12, 0, 59), true},
        {Date(2010, 5, 1, 12, 1, 2), Date(2010, 5, 1, 12, 1, 1), true},
        {Date(2010, 5, 1, 12, 1, 1), Date(2010, 5, 1, 12, 1, 1), false},
        {Date(2010, 5, 1, 12, 1, 1, 6, 300), Date(2010, 5, 1, 12, 1, 1, 0, 0), false},
        {Date(2009, 11, 31, 23, 59, 59), Date(2010, 0, 1, 0, 0, 0), false},
    };
    for (size_t i = 0; i < sizeof(vCases) / sizeof(vCases[0]); ++i)
        EXPECT_EQ(vCases[i].a > vCases[i].b, vCases[i].bGreater) << "case " << i;

    tm brokenDown = {};
    // All values differ, so two swapped fields would show. tm_year counts from 1900, which turns
    // 110 into 2010, while the month stays zero-based.
    brokenDown.tm_sec = 1;
    brokenDown.tm_min = 2;
    brokenDown.tm_hour = 3;
    brokenDown.tm_mday = 4;
    brokenDown.tm_mon = 5;
    brokenDown.tm_year = 110;
    brokenDown.tm_wday = 6;
    brokenDown.tm_yday = 7;
    cDate date = DateFromGMTime(&brokenDown);
    EXPECT_EQ(std::vector<int>({date.seconds, date.minutes, date.hours, date.month_day, date.month,
                                date.year, date.week_day, date.year_day}),
              std::vector<int>({1, 2, 3, 4, 5, 2010, 6, 7}));
    EXPECT_EQ(DateFromGMTime(nullptr).year, 0);
}

TEST(PlatformFileTest, FullFilePathResolvesLinksDotsAndLongPaths)
{
    vyrtest::TempDir dir;
    // The temporary folder may itself be reached through a link, so expected paths are built on
    // its real path. With a null buffer realpath allocates the result, which has to be freed.
    char* pReal = realpath(dir.Path().c_str(), nullptr);
    ASSERT_NE(pReal, nullptr);
    const std::string sReal = pReal;
    free(pReal);

    MakeFolder(dir.File("a"));
    MakeFile(dir.File("a/file"));
    MakeLink(dir.File("a"), dir.File("link"));
    // The link leads to "a", "." changes nothing, ".." steps back out to the temporary folder, and
    // "a/file" follows from there.
    EXPECT_EQ(cPlatform::GetFullFilePath(W(dir.File("link/./../a/file"))), W(sReal + "/a/file"));

    // Far longer than a 1024-byte buffer.
    std::string sDeep = dir.Path();
    std::string sDeepReal = sReal;
    // Eight levels of 201 characters add 1608 to the path, while each single name stays below the
    // usual limit of 255.
    for (int i = 0; i < 8; ++i)
    {
        const std::string sLevel = "/" + std::string(200, static_cast<char>('b' + i));
        sDeep += sLevel;
        sDeepReal += sLevel;
        MakeFolder(sDeep);
    }
    EXPECT_EQ(cPlatform::GetFullFilePath(W(sDeep + "/.")), W(sDeepReal));

    // A path that cannot be resolved comes back unchanged, not empty.
    const tWString sMissing = W(dir.File("missing/x"));
    EXPECT_EQ(cPlatform::GetFullFilePath(sMissing), sMissing);
}

//------------------------------------------------------------------
// Folders

TEST(PlatformFolderTest, CreateFolderMakesOneLevelWith0755)
{
    vyrtest::TempDir dir;
    // The mask is taken off the mode of a new folder, so it is fixed for this one call: an
    // inherited 077 would turn 0755 into 0700. It is put back before the first assertion, which
    // may leave the test early.
    mode_t lOldMask = umask(022);
    bool bCreated = cPlatform::CreateFolder(W(dir.File("new")));
    umask(lOldMask);
    ASSERT_TRUE(bCreated);
    struct stat info;
    ASSERT_EQ(stat(dir.File("new").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0755u);

    // An existing folder counts as a failure, and so does a missing parent, which must not be
    // created along the way.
    EXPECT_FALSE(cPlatform::CreateFolder(W(dir.File("new"))));
    EXPECT_FALSE(cPlatform::CreateFolder(W(dir.File("a/b"))));
    EXPECT_FALSE(vyrtest::FileExists(dir.File("a")));
}

TEST(PlatformFolderTest, RemoveFolderEmptiesOnlyWhatItIsAllowedTo)
{
    vyrtest::TempDir dir;
    const std::string sRoot = dir.File("root");
    MakeFolder(sRoot);
    MakeFile(sRoot + "/file");

    // With both flags off, a folder that holds a file is refused and keeps its content.
    EXPECT_FALSE(cPlatform::RemoveFolder(W(sRoot), false, false));
    EXPECT_TRUE(vyrtest::FileExists(sRoot + "/file"));

    MakeFolder(sRoot + "/sub");
    MakeFile(sRoot + "/sub/inner");
    // False does not mean that nothing happened: the file directly in the folder is already gone,
    // and only the subfolder, which the last flag protects, keeps the folder alive.
    EXPECT_FALSE(cPlatform::RemoveFolder(W(sRoot), true, false));
    EXPECT_FALSE(vyrtest::FileExists(sRoot + "/file"));
    EXPECT_TRUE(vyrtest::FileExists(sRoot + "/sub/inner"));

    EXPECT_FALSE(cPlatform::RemoveFolder(W(dir.File("missing")), true, true));
}

TEST(PlatformFolderTest, RemoveFolderDeletesTreeButNeverFollowsLinksOut)
{
    vyrtest::TempDir dir;
    const std::string sOutside = dir.File("outside");
    MakeFolder(sOutside);
    MakeFile(sOutside + "/keep");

    const std::string sRoot = dir.File("root");
    MakeFolder(sRoot);
    // Hidden entries have to be found as well, because a folder cannot be removed while anything
    // is left in it.
    MakeFile(sRoot + "/.hidden");
    MakeFolder(sRoot + "/.cache");
    MakeFolder(sRoot + "/.cache/deeper");
    MakeFile(sRoot + "/.cache/deeper/f");
    // Links must be deleted as names. Treating this one as a folder would empty "outside", and a
    // check that follows links would take the broken one below for missing and leave the root not
    // empty.
    MakeLink(sOutside, sRoot + "/to-outside");
    MakeLink(sOutside + "/keep", sRoot + "/to-keep");
    MakeLink(sRoot + "/nothing", sRoot + "/dangling");

    EXPECT_TRUE(cPlatform::RemoveFolder(W(sRoot), true, true));
    EXPECT_FALSE(vyrtest::FileExists(sRoot));
    EXPECT_EQ(vyrtest::ReadFile(sOutside + "/keep"), "x");
}

TEST(PlatformFolderTest, WorkingDirAndHomeFolder)
{
    vyrtest::TempDir dir;
    char* pReal = realpath(dir.Path().c_str(), nullptr);
    ASSERT_NE(pReal, nullptr);
    const std::string sReal = pReal;
    free(pReal);

    char* pOldCwd = getcwd(nullptr, 0);
    ASSERT_NE(pOldCwd, nullptr);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    tWString sWorking = cPlatform::GetWorkingDir();
    // The working folder belongs to the whole process, so it is restored before the result is
    // compared.
    EXPECT_EQ(chdir(pOldCwd), 0);
    free(pOldCwd);
    // The system reports the working folder with its links resolved, hence the real path.
    EXPECT_EQ(sWorking, W(sReal));

    struct Case
    {
        std::string sHome;
        std::string sExpected;
    };
    // The result ends in exactly one '/': it is added when missing and not doubled when present,
    // so an empty HOME gives "/".
    const Case vCases[] = {
        {dir.Path(), dir.Path() + "/"},
        {dir.Path() + "/", dir.Path() + "/"},
        {"", "/"},
    };
    for (const Case& c : vCases)
    {
        cScopedEnv home("HOME", c.sHome.c_str());
        EXPECT_EQ(cPlatform::GetSystemSpecialPath(eSystemPath_UserHome), W(c.sExpected));
        // A value that names no folder gives an empty string.
        EXPECT_EQ(cPlatform::GetSystemSpecialPath(eSystemPath_LastEnum), L"");
    }

    // Without HOME the path depends on the account that runs the test, so only its form is
    // checked.
    cScopedEnv noHome("HOME", nullptr);
    tWString sAccountHome = cPlatform::GetSystemSpecialPath(eSystemPath_UserHome);
    ASSERT_FALSE(sAccountHome.empty());
    EXPECT_EQ(sAccountHome.back(), L'/');
    EXPECT_EQ(cPlatform::GetSystemAvailableDrives(), 0u);
}

//------------------------------------------------------------------
// Message boxes

namespace
{
    struct sBox
    {
        eMsgBoxType mType;
        std::string msCaption;
        std::string msText;
    };
    // The handler is a plain function pointer and cannot carry a test object, so the boxes are
    // collected in a global that the fixture clears.
    std::vector<sBox> gvBoxes;

    void RecordBox(eMsgBoxType aType, const tString& asCaption, const tString& asText)
    {
        gvBoxes.push_back({aType, asCaption, asText});
    }

    // A va_list can only be made inside a variadic function, so this wrapper turns an ordinary
    // call into the form that takes one.
    void BoxFromArgList(const wchar_t* asCaption, const wchar_t* fmt, ...)
    {
        va_list ap;
        va_start(ap, fmt);
        cPlatform::CreateMessageBox(asCaption, fmt, ap);
        va_end(ap);
    }

    void TypedBoxFromArgList(eMsgBoxType aType, const wchar_t* asCaption, const wchar_t* fmt, ...)
    {
        va_list ap;
        va_start(ap, fmt);
        cPlatform::CreateMessageBox(aType, asCaption, fmt, ap);
        va_end(ap);
    }

    class PlatformMessageBoxTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            gvBoxes.clear();
            // The previous handler is kept for TearDown, so tests outside this fixture do not go
            // on recording into gvBoxes.
            mpOld = cPlatform::SetMessageBoxHandler(&RecordBox);
        }
        void TearDown() override { cPlatform::SetMessageBoxHandler(mpOld); }

        tMessageBoxHandlerFunc mpOld = nullptr;
    };
} // namespace

TEST_F(PlatformMessageBoxTest, AllFormsFormatTheTextAndPassTheKind)
{
    // The four calls cover the forms with and without a kind, each with direct arguments and with
    // a va_list. Leaving the kind out gives eMsgBoxType_Standard.
    cPlatform::CreateMessageBox(eMsgBoxType_Warning, L"Warn", L"%d of %ls", 3, L"four");
    cPlatform::CreateMessageBox(L"Plain", L"%ls", L"100% sure");
    TypedBoxFromArgList(eMsgBoxType_Critical, L"FATAL ERROR", L"%ls", L"line\n");
    // In a wide format "%s" takes a narrow string and "%ls" a wide one, as standard C defines it.
    BoxFromArgList(L"List", L"%s=%d", "x", 5);

    ASSERT_EQ(gvBoxes.size(), 4u);
    EXPECT_EQ(gvBoxes[0].mType, eMsgBoxType_Warning);
    EXPECT_EQ(gvBoxes[0].msCaption, "Warn");
    EXPECT_EQ(gvBoxes[0].msText, "3 of four");
    EXPECT_EQ(gvBoxes[1].mType, eMsgBoxType_Standard);
    EXPECT_EQ(gvBoxes[1].msText, "100% sure");
    EXPECT_EQ(gvBoxes[2].mType, eMsgBoxType_Critical);
    EXPECT_EQ(gvBoxes[2].msCaption, "FATAL ERROR");
    EXPECT_EQ(gvBoxes[2].msText, "line\n");
    EXPECT_EQ(gvBoxes[3].mType, eMsgBoxType_Standard);
    EXPECT_EQ(gvBoxes[3].msText, "x=5");
}

TEST_F(PlatformMessageBoxTest, LongTextIsCutAndNullFormatShowsNothing)
{
    const std::wstring sLong(3000, L'y');
    cPlatform::CreateMessageBox(L"Long", L"%ls", sLong.c_str());
    ASSERT_EQ(gvBoxes.size(), 1u);
    // Text that is too long is still shown, cut to its first 2046 characters.
    EXPECT_EQ(gvBoxes[0].msText, std::string(2046, 'y'));

    cPlatform::CreateMessageBox(L"Null", nullptr);
    EXPECT_EQ(gvBoxes.size(), 1u);
}

TEST_F(PlatformMessageBoxTest, HandlerSwapAndDefaultWritesToStderr)
{
    EXPECT_EQ(cPlatform::SetMessageBoxHandler(nullptr), &RecordBox);

    testing::internal::CaptureStderr();
    cPlatform::CreateMessageBox(eMsgBoxType_Information, L"Caption", L"text %d", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: text 7\n");
    // Nothing was recorded, so the handler that was swapped out is no longer called.
    EXPECT_TRUE(gvBoxes.empty());

    // One line per box, the caption once.
    struct Case
    {
        const wchar_t* msCaption;
        const wchar_t* msText;
        const char* msLine;
    };
    // The line is the caption, ": " and the text, unless the text already begins with the caption
    // and a colon. A line end is added only when the text does not bring its own.
    const Case vCases[] = {
        {L"FATAL ERROR", L"FATAL ERROR: disk lost\n", "FATAL ERROR: disk lost\n"},
        {L"FATAL ERROR", L"FATAL ERROR: no line end", "FATAL ERROR: no line end\n"},
        {L"Warning!", L"Could not set the mode\n", "Warning!: Could not set the mode\n"},
        // Only the caption and its colon count as a repeat.
        {L"FATAL ERROR", L"FATAL ERRORS pile up", "FATAL ERROR: FATAL ERRORS pile up\n"},
    };
    for (const Case& c : vCases)
    {
        testing::internal::CaptureStderr();
        cPlatform::CreateMessageBox(eMsgBoxType_Critical, c.msCaption, L"%ls", c.msText);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.msLine);
    }

    // Null brought the default back, and the default is what a swap then returns.
    tMessageBoxHandlerFunc pDefault = cPlatform::SetMessageBoxHandler(&RecordBox);
    // After a null the swap returns a real function, so a caller can store the result and hand it
    // back later.
    EXPECT_NE(pDefault, nullptr);
    EXPECT_NE(pDefault, &RecordBox);
}

//------------------------------------------------------------------
// Other programs

TEST(PlatformProgramTest, RunProgramPassesArgumentsUntouchedWithoutAShell)
{
    vyrtest::TempDir dir;
    // Every shell would split, substitute or chain this; touch must see one file name.
    const std::string sName = "a;b $(echo c) `echo d` | e && f > g";
    ASSERT_TRUE(cPlatform::RunProgram(L"/usr/bin/touch", W(dir.File(sName))));
    // The program may still be running when RunProgram returns, so its file is waited for.
    ASSERT_TRUE(WaitForFile(dir.File(sName)));

    tWStringList lstFiles;
    cPlatform::FindFilesInDir(lstFiles, W(dir.Path()), L"*");
    // Cutting the argument at the ';' would have left a file named "a" here.
    EXPECT_EQ(AsSet(lstFiles), std::set<std::string>{sName});

    // A program that cannot be started has to show in the return value, as nothing else would tell
    // the caller.
    EXPECT_FALSE(cPlatform::RunProgram(W(dir.File("no-such-program")), L""));
    EXPECT_FALSE(cPlatform::RunProgram(L"", L""));
    EXPECT_FALSE(cPlatform::RunProgram(L"/usr/bin/\x141", L""));
    // A bare name is not looked up in PATH: the program is the one at the path.
    EXPECT_FALSE(cPlatform::RunProgram(L"touch", W(dir.File("never"))));
}

TEST(PlatformProgramTest, OpenBrowserWindowHandsTheAddressOverAsOneArgument)
{
    vyrtest::TempDir dir;
    const std::string sOut = dir.File("args.txt");
    // A stand-in opener that records how many arguments it got, and each on its own line.
    MakeFile(dir.File("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$VYR_ARGS_OUT\"\n");
    // A script can only be started as a program if its execute bit is set.
    ASSERT_EQ(chmod(dir.File("xdg-open").c_str(), 0755), 0);

    const char* pOldPath = getenv("PATH");
    cScopedEnv path("PATH", (dir.Path() + ":" + (pOldPath ? pOldPath : "/usr/bin")).c_str());
    // The script learns its output path from the environment it inherits, which leaves its
    // arguments free for the check.
    cScopedEnv out("VYR_ARGS_OUT", sOut.c_str());

    // The spaces, ';', "$(...)" and quotes would each change the argument if a shell read the
    // line. The "1" expected in front of the address is the argument count.
    const std::string sURL = "http://example.invalid/?a=1;touch x&b=$(id) 'q'";
    ASSERT_TRUE(cPlatform::OpenBrowserWindow(W(sURL)));
    ASSERT_TRUE(WaitForFile(sOut));
    // The file appears before the script has written it all: wait for the last line.
    std::string sArgs;
    for (int i = 0; i < 500 && sArgs != "1\n" + sURL + "\n"; ++i)
    {
        usleep(10000);
        sArgs = vyrtest::ReadFile(sOut);
    }
    EXPECT_EQ(sArgs, "1\n" + sURL + "\n");

    // Text that starts with '-' could be taken as an option by the opener, so it is refused, as
    // are an empty address and one without an eight-bit form.
    EXPECT_FALSE(cPlatform::OpenBrowserWindow(L"--help"));
    EXPECT_FALSE(cPlatform::OpenBrowserWindow(L""));
    EXPECT_FALSE(cPlatform::OpenBrowserWindow(L"http://\x141"));
}

//------------------------------------------------------------------
// Clock and window state

TEST(PlatformClockTest, OverrideDrivesTheClockUntilReleased)
{
    cPlatform::SetApplicationTimeOverride(true, 12345);
    EXPECT_EQ(cPlatform::GetApplicationTime(), 12345u);
    // A real pause must not move a clock that is set by hand.
    cPlatform::Sleep(5);
    EXPECT_EQ(cPlatform::GetApplicationTime(), 12345u);
    // This lies above 2147483647, the largest signed 32-bit value, so it only comes back intact if
    // the time stays unsigned throughout.
    cPlatform::SetApplicationTimeOverride(true, 4000000000u);
    EXPECT_EQ(cPlatform::GetApplicationTime(), 4000000000u);
    cPlatform::SetApplicationTimeOverride(false, 0);

    // The real clock runs without SDL_Init and never goes back.
    uint32_t lBefore = cPlatform::GetApplicationTime();
    cPlatform::Sleep(20);
    uint32_t lAfter = cPlatform::GetApplicationTime();
    EXPECT_GE(lAfter, lBefore + 20);
    // A clock still held by the override would read 4000000000 here.
    EXPECT_LT(lAfter, 4000000000u);
}

TEST(PlatformWindowTest, WithoutVideoNothingIsFocusedAndModesStayUntouched)
{
    // Video must not have been started earlier in this process, or the checks below would mean
    // something else.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(cPlatform::GetApplicationHasInputFocus());
    // The two answers only have to agree: with no window the title cannot make a difference.
    EXPECT_EQ(cPlatform::HasWindowFocus(L"any"), cPlatform::HasWindowFocus(L"other"));

    // The odd entry is a marker; it must still be there, alone and unchanged, after the call.
    std::vector<cVideoMode> vModes(1, cVideoMode(cVector2l(1, 2), 3, 4));
    cPlatform::GetAvailableVideoModes(vModes, 32, 60);
    ASSERT_EQ(vModes.size(), 1u);
    EXPECT_EQ(vModes[0].mlBitsPerPixel, 3);
}

TEST(PlatformWindowTest, VideoModesComeFromTheDisplay)
{
    // The test command always provides a display; without one this must fail, not skip.
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "needs an X display (run under Xvfb -noreset)";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct cQuitSdl
    {
        // Runs even when an assertion leaves the test early, so video does not stay on for tests
        // that need it off.
        ~cQuitSdl() { SDL_Quit(); }
    } quitSdl;
    const int lBpp = SDL_GetVideoInfo()->vfmt->BitsPerPixel;

    for (int lPass = 0; lPass < 2; ++lPass)
    {
        // The two numbers change nothing, and the sentinel is always cleared away.
        std::vector<cVideoMode> vModes(1, cVideoMode(cVector2l(1, 2), 3, 4));
        cPlatform::GetAvailableVideoModes(vModes, lPass == 0 ? 0 : 16, lPass == 0 ? 0 : 75);
        ASSERT_FALSE(vModes.empty());
        for (const cVideoMode& mode : vModes)
        {
            // The marker is 1 by 2, so requiring more than that in both directions proves it is
            // not among the results.
            EXPECT_GT(mode.mvScreenSize.x, 1);
            EXPECT_GT(mode.mvScreenSize.y, 2);
            EXPECT_EQ(mode.mlBitsPerPixel, lBpp);
            // SDL 1.2 lists modes by size only: the depth is the display's own, and the refresh
            // rate is always given as 1.
            EXPECT_EQ(mode.mlRefreshRate, 1);
        }
    }
}
