// The progress log's file name, header and entry text, and its files in the save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "TestSupport.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // The month counts from zero, as in the C library's tm, while the day counts from one:
    // Date(2027, 0, 5, ...) is the fifth of January.
    cDate Date(int alYear, int alMonth0, int alDay, int alHour, int alMinute, int alSecond)
    {
        cDate date;
        date.year = alYear;
        date.month = alMonth0;
        date.month_day = alDay;
        date.hours = alHour;
        date.minutes = alMinute;
        date.seconds = alSecond;
        return date;
    }

    // The fractions pin the rounding to the nearest whole number: 99.6 shows as 100 and 12.4 as
    // 12, while 0.5 goes up to 1, so neither cutting off nor always rounding up would pass.
    cKazProgressLogPlayerValues Player()
    {
        cKazProgressLogPlayerValues player;
        player.mfHealth = 99.6f;
        player.mfSanity = 12.4f;
        player.mfLampOil = 0.5f;
        player.mlTinderboxes = 3;
        player.mlCoins = 12;
        return player;
    }

    // A game base of its own, holding only the paths the handler reads: no map, no player.
    class BaseScope
    {
    public:
        // Points the global base at mBase for the life of the scope. Declare it before the handler
        // in a test, so that the handler is destroyed while gpBase still leads to mBase.
        BaseScope() : mpPrevious(gpBase)
        {
            gpBase = &mBase;
            mBase.mpSettings->msMainSavePath = vyrtest::W(mDir.Path() + "/");
            mBase.mpSettings->msProfileName = L"Ann";
        }
        // The body runs before the members are destroyed, so gpBase has left mBase by the time
        // mBase goes.
        ~BaseScope() { gpBase = mpPrevious; }

        vyrtest::TempDir mDir;
        cKazBase mBase;
        cKazBase* mpPrevious;
    };
} // namespace

TEST(ProgressLogText, FileNameAndHeader)
{
    // Month 0 comes out as 01 in the file name, where every date part is padded to two digits, and
    // as a bare 1 in the header's 5/1.
    const cDate date = Date(2027, 0, 5, 7, 8, 9);
    EXPECT_EQ(cKazProgressLogHandler::FileName(L"Ann", date, 0),
              "ProgLog_Ann_2027_01_05_07_08_09_00.log");
    EXPECT_EQ(cKazProgressLogHandler::FileName(L"Ann", date, 1),
              "ProgLog_Ann_2027_01_05_07_08_09_01.log");
    // A profile name cannot lead the file out of the save folder.
    EXPECT_EQ(cKazProgressLogHandler::FileName(L"../x/y\x263A", date, 0),
              "ProgLog_.._x_y?_2027_01_05_07_08_09_00.log");
    // The header puts the day before the month.
    EXPECT_EQ(cKazProgressLogHandler::Header(L"Ann", date), "--- Morvane Progress Logger ----\n"
                                                            "Player: Ann Date: 5/1 - 2027\n"
                                                            "---------------------------------\n");
}

TEST(ProgressLogText, EntryLines)
{
    struct Row
    {
        // The value 3 in the last row is cast from outside the named levels and gives an empty
        // name between the two marks.
        eKazProgressLogLevel mLevel;
        // Play time is given in updates, 60 to the second, and part seconds are dropped: 3661 * 60
        // reads 01:01:01 and 59 still reads 00:00:00.
        int mlCount;
        // Each line of the message gets its own " > " prefix, and an empty message still yields
        // one such line.
        const char* mpMessage;
        const char* mpExpected;
    };
    const Row vRows[] = {
        {eKazProgressLogLevel_High, 216000, "Entering map a",
         "# High # 01:00:00 | Hall | H:100 | S:12 | O:1 | T:3 | C:12 \n > Entering map a\n"},
        {eKazProgressLogLevel_Low, 3661 * 60, "one\ntwo\nthree",
         "# Low # 01:01:01 | Hall | H:100 | S:12 | O:1 | T:3 | C:12 \n > one\n > two\n > "
         "three\n"},
        {eKazProgressLogLevel_Medium, 59, "",
         "# Medium # 00:00:00 | Hall | H:100 | S:12 | O:1 | T:3 | C:12 \n > \n"},
        {(eKazProgressLogLevel)3, 60, "x",
         "#  # 00:00:01 | Hall | H:100 | S:12 | O:1 | T:3 | C:12 \n > x\n"},
    };
    for (const Row& row : vRows)
        EXPECT_EQ(
            cKazProgressLogHandler::Entry(row.mLevel, row.mlCount, "Hall", Player(), row.mpMessage),
            row.mpExpected);
    // Hours do not wrap.
    EXPECT_EQ(cKazProgressLogHandler::PlayTime(216000 * 30), "30:00:00");
}

// A handler starts switched off: until SetActive(true), creating, updating and adding leave the
// count, the path and the folder untouched.
TEST(ProgressLogFile, OffWritesNothing)
{
    BaseScope scope;
    cKazProgressLogHandler handler;
    handler.CreateAndResetLogFile();
    handler.Update(1.0f / 60);
    handler.AddLog(eKazProgressLogLevel_High, "x");
    EXPECT_EQ(handler.GetUpdateCount(), 0);
    EXPECT_TRUE(handler.GetFilePath().empty());
    EXPECT_TRUE(std::filesystem::is_empty(scope.mDir.Path()));
}

TEST(ProgressLogFile, EntriesFollowTheHeaderWithTheCountedPlayTime)
{
    BaseScope scope;
    cKazProgressLogHandler handler;
    handler.SetActive(true);
    // This update comes before the log is created, so the zero checked below shows that creating
    // the log restarts the count.
    handler.Update(0.5f);
    handler.CreateAndResetLogFile();
    EXPECT_EQ(handler.GetUpdateCount(), 0);
    // The step of 100 has no effect on the time: 60 calls make one second, whatever length is
    // passed.
    for (int i = 0; i < 60; ++i)
        handler.Update(100);
    handler.AddLog(eKazProgressLogLevel_Medium, L"Picked up \x263A");

    const std::string sText = vyrtest::ReadFile(cString::To8Char(handler.GetFilePath()));
    const std::string sHeaderEnd = "---------------------------------\n";
    // Must stop the test on failure, since npos plus the length would wrap round to a small offset
    // below.
    ASSERT_NE(sText.find(sHeaderEnd), std::string::npos);
    // Compares all that follows the header, so a second entry would fail too. With no map or
    // player the entry falls back to NoMap and zeros.
    EXPECT_EQ(sText.substr(sText.find(sHeaderEnd) + sHeaderEnd.size()),
              "# Medium # 00:00:01 | NoMap | H:0 | S:0 | O:0 | T:0 | C:0 \n > Picked up ?\n");
}

// Two logs in one second once shared a name, and the second emptied the first.
TEST(ProgressLogFile, ASecondLogInTheSameSecondGetsANameOfItsOwn)
{
    BaseScope scope;
    cKazProgressLogHandler handler;
    handler.SetActive(true);
    handler.CreateAndResetLogFile();
    handler.AddLog(eKazProgressLogLevel_Low, "first play");
    // A copy, because the next CreateAndResetLogFile changes the handler's path.
    const tWString sFirst = handler.GetFilePath();
    handler.CreateAndResetLogFile();
    const tWString sSecond = handler.GetFilePath();

    ASSERT_FALSE(sFirst.empty());
    ASSERT_FALSE(sSecond.empty());
    EXPECT_NE(sFirst, sSecond);
    EXPECT_NE(vyrtest::ReadFile(cString::To8Char(sFirst)).find("first play"), std::string::npos);
    // The name keeps its shape: the same second numbers on, a new second starts again at 00.
    const std::string sName = cString::To8Char(cString::GetFileNameW(sSecond));
    // Both endings are accepted because the clock may pass to a new second between the two calls.
    // The size check comes first, as a shorter name would make size() - 7 wrap.
    EXPECT_TRUE(sName.size() > 7 && (sName.substr(sName.size() - 7) == "_01.log" ||
                                     sName.substr(sName.size() - 7) == "_00.log"))
        << sName;
}

TEST(ProgressLogFile, AFolderThatCannotBeWrittenLogsTheErrorAndWritesNothing)
{
    BaseScope scope;
    // Only the last folder is absent, and the handler does not make it, so opening the file fails.
    scope.mBase.mpSettings->msMainSavePath = vyrtest::W(scope.mDir.Path() + "/missing/");
    cKazProgressLogHandler handler;
    handler.SetActive(true);
    // Capturing starts before the log is created, since that call is the one that reports the
    // error.
    vyrtest::LogCapture log;
    handler.CreateAndResetLogFile();
    handler.AddLog(eKazProgressLogLevel_Low, "x");
    // After a failed open the path stays empty, the same state as a handler that never made a log.
    EXPECT_TRUE(handler.GetFilePath().empty());
    EXPECT_TRUE(log.Contains("Could not open progress log file '")) << log.Text();
}
