// Save file names and the save folder: the name a save gets, its counter within one second,
// the display text, and which files pruning and the newest-save search look at and in what
// order (the time written in the name, never the file system's).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NoGameBase.h"
#include "TestSupport.h"
#include "save/SaveHandler.h"
#include "save/SaveName.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Takes the month as 1 to 12, as it appears in a save name, and stores it from 0 as cDate
    // holds it: May is passed as 5, kept as 4 and written as 5 again. Fields of cDate that make no
    // part of a save name are left as its constructor sets them.
    cDate Date(int alYear, int alMonth1, int alDay, int alHour, int alMin, int alSec)
    {
        cDate date;
        date.year = alYear;
        date.month = alMonth1 - 1;
        date.month_day = alDay;
        date.hours = alHour;
        date.minutes = alMin;
        date.seconds = alSec;
        return date;
    }

    // Narrows a name so that it compares with the plain literals in the tables and prints readably
    // when a check fails.
    std::string N(const tWString& asText)
    {
        return cString::To8Char(asText);
    }

    // Lists the folder with the mask "*", not "*.sav", so a foreign file that was wrongly deleted
    // is missed whatever its ending. The result is sorted because a directory listing has no fixed
    // order; an expected list must be sorted the same way before it is compared.
    std::vector<std::string> SavFiles(const vyrtest::TempDir& aDir)
    {
        tWStringList lstFiles;
        cPlatform::FindFilesInDir(lstFiles, cString::To16Char(aDir.Path() + "/"), L"*");
        std::vector<std::string> vNames;
        for (const tWString& sName : lstFiles)
            vNames.push_back(N(sName));
        std::sort(vNames.begin(), vNames.end());
        return vNames;
    }
} // namespace

TEST(SaveName, NameOfASaveAndItsEntry)
{
    const struct
    {
        const char* msEntry;
        const char* msName;
    } vCases[] = {
        {"", "AutoSave_NULL_2010_5_3_9_7_2_0.sav"},
        {"Cellar-01", "AutoSave_Cellar-01_2010_5_3_9_7_2_0.sav"},
        // An "_" would make a name that cannot be read back; a folder step would leave the
        // save folder.
        {"Cellar_01", "AutoSave_Cellar01_2010_5_3_9_7_2_0.sav"},
        {"../../etc/passwd", "AutoSave_etcpasswd_2010_5_3_9_7_2_0.sav"},
        {"..\\x y*?:", "AutoSave_xy_2010_5_3_9_7_2_0.sav"},
        {"/._", "AutoSave_NULL_2010_5_3_9_7_2_0.sav"},
    };
    for (const auto& c : vCases)
    {
        // The entry is cleaned first and put into the name second. "..\\x y*?:" loses its dots,
        // back slash, space and wildcards and becomes "xy", while "/._" loses everything and falls
        // back to "NULL", as an empty entry does.
        const tWString sName =
            KazMakeSaveName(L"AutoSave", KazSaveNameEntry(c.msEntry), Date(2010, 5, 3, 9, 7, 2), 0);
        EXPECT_EQ(N(sName), c.msName) << c.msEntry;
        cKazSaveNameInfo info;
        // Reading the name back ties the writer to the parser: a name that could not be parsed
        // would be passed over by pruning and by the newest-save search.
        EXPECT_TRUE(KazParseSaveName(sName, &info)) << c.msName;
    }

    // No map is current here: the entry is "NULL".
    vyrtest::cNoGameBase base;
    cKazSaveHandler handler;
    EXPECT_EQ(N(handler.GetSaveNameAt(L"AutoSave", Date(2026, 12, 31, 23, 59, 59))),
              "AutoSave_NULL_2026_12_31_23_59_59_0.sav");
}

TEST(SaveName, CounterCountsSavesWithinOneSecondAndWrapsAfter99)
{
    vyrtest::cNoGameBase base;
    cKazSaveHandler handler;
    // t2 is one second after t1, and t3 differs from t2 only in the year, so a counter that
    // compared less than the whole date would run on from t2 to t3.
    const cDate t1 = Date(2010, 5, 3, 9, 7, 2), t2 = Date(2010, 5, 3, 9, 7, 3),
                t3 = Date(2011, 5, 3, 9, 7, 3);
    std::vector<int> vCounts;
    for (const cDate& date : {t1, t1, t1, t2, t3, t3})
    {
        cKazSaveNameInfo info;
        ASSERT_TRUE(KazParseSaveName(handler.GetSaveNameAt(L"AutoSave", date), &info));
        // Index 6 is the counter, the last number of the name, after year, month, day, hour,
        // minute and second at 0 to 5.
        vCounts.push_back(info.mvTime[6]);
    }
    EXPECT_EQ(vCounts, (std::vector<int>{0, 1, 2, 0, 0, 1}));

    std::vector<std::string> vNames;
    // The last date used was t3, so going back to t2 starts from 0 again although t2 already had a
    // save. Call 99 therefore gets counter 99, and call 100 wraps to 0 and repeats the name of
    // call 0.
    for (int i = 0; i < 102; ++i)
        vNames.push_back(N(handler.GetSaveNameAt(L"AutoSave", t2)));
    EXPECT_EQ(vNames[99], "AutoSave_NULL_2010_5_3_9_7_3_99.sav");
    EXPECT_EQ(vNames[100], "AutoSave_NULL_2010_5_3_9_7_3_0.sav");
    EXPECT_EQ(vNames[101], "AutoSave_NULL_2010_5_3_9_7_3_1.sav");
}

TEST(SaveName, OnlyTheGamesOwnNamesAreSaves)
{
    const struct
    {
        const char* msName;
        bool mbOwn;
    } vCases[] = {
        {"AutoSave_NULL_2010_5_3_9_7_2_0.sav", true},
        {"AutoSave_Cellar-01_2026_12_31_23_59_59_99.sav", true},
        {"AutoSave_NULL_2010_5_3_9_7_2_0.SAV", false},
        {"autosave_NULL_2010_5_3_9_7_2_0.sav", false},
        {"AutoSave_Cellar_01_2010_5_3_9_7_2_0.sav", false},
        {"AutoSave__2010_5_3_9_7_2_0.sav", false},
        {"AutoSave_NULL_2010_5_3_9_7_2.sav", false},
        {"AutoSave_NULL_2010_5_3_9_7_2_x.sav", false},
        {"AutoSave_NULL_2010_5_3_9_7_-2_0.sav", false},
        {"AutoSave_NULL_2010_5_3_9_7_2_0.sav.bak", false},
        {"MySave.sav", false},
        {".sav", false},
    };
    // The match is exact in case, number of parts and ending: "Cellar_01" gives one part too many,
    // and a sign or letter in a number is refused. The info pointer may be null when only the
    // verdict is wanted.
    for (const auto& c : vCases)
        EXPECT_EQ(KazParseSaveName(cString::To16Char(c.msName), nullptr), c.mbOwn) << c.msName;
}

TEST(SaveName, DisplayText)
{
    vyrtest::cNoGameBase base;
    cKazSaveHandler handler;
    const struct
    {
        const char* msFile;
        const char* msShown;
    } vCases[] = {
        // No language here: the level name is empty.
        {"AutoSave_NULL_2010_5_3_9_7_2_0.sav", "AutoSave -  - 3/5-2010 09:07:02"},
        {"AutoSave_NULL_2010_12_31_23_59_59_4.sav", "AutoSave -  - 31/12-2010 23:59:59"},
        {"AutoSave__NULL_2010_5_3_9_7_2_0.sav", "AutoSave -  - 3/5-2010 09:07:02"},
        {"AutoSave_Cellar_01_2010_5_3_9_7_2_0.sav", "INVALID SAVE FILE SYNTAX"},
        {"notes.sav", "INVALID SAVE FILE SYNTAX"},
    };
    // The text shows day/month-year and pads only the time to two digits, so 9:7:2 reads 09:07:02.
    // The counter is not shown, and a doubled "_" before the entry is tolerated.
    for (const auto& c : vCases)
        EXPECT_EQ(N(handler.GetProperSaveName(cString::To16Char(c.msFile))), c.msShown) << c.msFile;
}

TEST(SaveFolder, PruningAndTheNewestSaveGoByTheNamesTimeAndTouchOnlyOwnSaves)
{
    vyrtest::TempDir dir;
    const tWString sFolder = cString::To16Char(dir.Path() + "/");
    std::vector<std::string> vOwn;
    // 25 saves, one a minute; the file system times run the other way.
    for (int i = 0; i < 25; ++i)
    {
        const std::string sName =
            N(KazMakeSaveName(L"AutoSave", "NULL", Date(2020, 1, 1, 10, i, 0), 0));
        vOwn.push_back(sName);
        ASSERT_TRUE(vyrtest::WriteFile(dir.File(sName), "x"));
        // Minute 0 gets the latest file time and minute 24 the earliest, so code that went by file
        // times would choose the wrong end of the list.
        vyrtest::SetFileTime(dir.File(sName), 2000000000 - i * 60);
    }
    const std::vector<std::string> vForeign = {"notes.sav", "Backup.SAV",
                                               "AutoSave_Cellar_01_2020_1_1_9_0_0_0.sav",
                                               "AutoSave_NULL_2020_1_1_9_0_0_0.sav.old"};
    for (const std::string& sName : vForeign)
    {
        ASSERT_TRUE(vyrtest::WriteFile(dir.File(sName), "mine"));
        // Older than every own save, so pruning by file time would take these first.
        vyrtest::SetFileTime(dir.File(sName), 1000000000);
    }

    vyrtest::cNoGameBase base;
    cKazSaveHandler handler;
    // The numbers in a name are not padded, so comparing names as text would put minute 9 after
    // minute 24; the parsed time must decide.
    EXPECT_EQ(N(handler.GetNewestSaveFile(sFolder)), vOwn.back());

    handler.DeleteOldestSaveFiles(sFolder, 20);
    // Of 25 own saves 20 stay, so minutes 0 to 4 go. The four foreign files neither count towards
    // the limit nor get deleted.
    std::vector<std::string> vExpected(vOwn.begin() + 5, vOwn.end());
    vExpected.insert(vExpected.end(), vForeign.begin(), vForeign.end());
    std::sort(vExpected.begin(), vExpected.end());
    EXPECT_EQ(SavFiles(dir), vExpected);

    // The save just written stays even when its clock is behind every other save.
    const std::string sBehind =
        N(KazMakeSaveName(L"AutoSave", "NULL", Date(2019, 1, 1, 0, 0, 0), 0));
    ASSERT_TRUE(vyrtest::WriteFile(dir.File(sBehind), "new"));
    // The protected save counts towards the limit: 3 leaves it and the two newest others, minutes
    // 23 and 24.
    handler.DeleteOldestSaveFiles(sFolder, 3, cString::To16Char(sBehind));
    vExpected = {vOwn[23], vOwn[24], sBehind};
    vExpected.insert(vExpected.end(), vForeign.begin(), vForeign.end());
    std::sort(vExpected.begin(), vExpected.end());
    EXPECT_EQ(SavFiles(dir), vExpected);

    // A limit of 0 or less keeps the one save.
    handler.DeleteOldestSaveFiles(sFolder, 0, cString::To16Char(sBehind));
    vExpected = {sBehind};
    vExpected.insert(vExpected.end(), vForeign.begin(), vForeign.end());
    std::sort(vExpected.begin(), vExpected.end());
    EXPECT_EQ(SavFiles(dir), vExpected);

    // Foreign ".sav" files are no saves to continue from.
    cPlatform::RemoveFile(cString::To16Char(dir.File(sBehind)));
    EXPECT_EQ(N(handler.GetNewestSaveFile(sFolder)), "");
    EXPECT_EQ(N(handler.GetNewestSaveFile(L"")), "");
}
