/*
 * Exercises the free logging functions against real files: Log, Warning and Error append to the
 * main log, LogUpdate to the update log, and FatalError logs its line, shows it and ends the
 * process with code 1. Whole file contents are compared, so one stray or missing byte fails a
 * test. The log targets and the active flag belong to the process, so a test may redirect a log
 * and leave it to the next SetUp to point it elsewhere. FatalError runs in a forked child, and the
 * parent then reads the log that the child wrote.
 */
#include "system/LowLevelSystem.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestSupport.h"
#include "system/LogWriter.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // Points both logs into a fresh folder; the files are read back while the writers still
    // hold them open, so every check also shows that each line was flushed.
    class LogTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            msLog = mDir.File("vyr.log");
            msUpdateLog = mDir.File("vyr_update.log");
            SetLogFile(W(msLog));
            SetUpdateLogFile(W(msUpdateLog));
            SetUpdateLogActive(false);
        }
        // The active flag outlives the fixture object; left on, it would carry over into later
        // tests of the same process.
        void TearDown() override { SetUpdateLogActive(false); }

        std::string MainLog() const { return vyrtest::ReadFile(msLog); }
        std::string UpdateLog() const { return vyrtest::ReadFile(msUpdateLog); }

        vyrtest::TempDir mDir;
        std::string msLog;
        std::string msUpdateLog;
    };
} // namespace

TEST_F(LogTest, CallsWriteTheirPrefixAndNothingElse)
{
    EXPECT_TRUE(vyrtest::FileExists(msLog)) << "SetLogFile creates the file at once";
    EXPECT_EQ(MainLog(), "");

    struct Case
    {
        const char* sName;
        std::function<void()> call;
        std::string sAdded;
    };
    const Case vCases[] = {
        {"Log", [] { Log("Loading %s %d\n", "map", 3); }, "Loading map 3\n"},
        {"Warning", [] { Warning("half a line"); }, "WARNING: half a line"},
        {"Error", [] { Error("bad value %.2f", 0.5); }, "ERROR: bad value 0.50"},
        {"Log after Error", [] { Log(" continued\n"); }, " continued\n"},
        {"percent", [] { Log("100%% %c\n", 'x'); }, "100% x\n"},
        {"empty", [] { Warning("%s", ""); }, "WARNING: "},
    };
    // Grows with each case, so the comparison also shows that earlier text stays and that no call
    // adds a line end. After the third case the file must hold "Loading map 3\nWARNING: half a
    // lineERROR: bad value 0.50".
    std::string sExpected;
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.sName);
        c.call();
        sExpected += c.sAdded;
        EXPECT_EQ(MainLog(), sExpected);
    }
    EXPECT_EQ(UpdateLog(), "");
}

TEST_F(LogTest, NullFormatWritesNothing)
{
    const char* pNull = nullptr;
    Log(pNull);
    Warning(pNull);
    Error(pNull);
    // Switched on first; otherwise the empty update log would only show that tracing was off, not
    // that the null format was dropped.
    SetUpdateLogActive(true);
    LogUpdate(pNull);
    EXPECT_EQ(MainLog(), "");
    EXPECT_EQ(UpdateLog(), "");
}

TEST_F(LogTest, LongMessagesAreCutToTheBuffer)
{
    struct Case
    {
        size_t lLength;
        // Counts message characters only. The prefix comes on top, so a cut Error line is 7 + 4095
        // = 4102 bytes long.
        size_t lKept;
    };
    // One byte of the 4096 holds the terminator.
    const Case vCases[] = {{4094, 4094}, {4095, 4095}, {4096, 4095}, {100000, 4095}};
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.lLength);
        const std::string sFile = mDir.File("long" + std::to_string(c.lLength) + ".log");
        // Each length gets its own file, so the comparison sees one message and nothing from the
        // previous case.
        SetLogFile(W(sFile));
        std::string sText(c.lLength, 'a');
        // A different last character shows where the cut falls: with 4095 characters the 'z'
        // survives, with 4096 the kept text ends in 'a'.
        sText.back() = 'z';
        Error("%s", sText.c_str());
        EXPECT_EQ(vyrtest::ReadFile(sFile), "ERROR: " + sText.substr(0, c.lKept));
    }
}

TEST_F(LogTest, RedirectingKeepsOldLinesAndEmptiesTheNewFile)
{
    Log("first\n");
    const std::string sOther = mDir.File("other.log");
    ASSERT_TRUE(vyrtest::WriteFile(sOther, "stale text from an earlier run\n"));

    SetLogFile(W(sOther));
    EXPECT_EQ(vyrtest::ReadFile(sOther), "") << "emptied before anything is written";
    Log("second\n");
    EXPECT_EQ(vyrtest::ReadFile(sOther), "second\n");
    EXPECT_EQ(MainLog(), "first\n");

    // The current name again: the file and its content are kept.
    SetLogFile(W(sOther));
    Log("third\n");
    EXPECT_EQ(vyrtest::ReadFile(sOther), "second\nthird\n");

    // Back to the first name: a new name, so that file starts over.
    SetLogFile(W(msLog));
    EXPECT_EQ(MainLog(), "");
}

TEST_F(LogTest, UnopenableFileDropsLinesAndRetriesOnEachWrite)
{
    const std::string sFolder = mDir.File("later");
    const std::string sFile = sFolder + "/vyr.log";
    SetLogFile(W(sFile));
    Log("lost\n");
    EXPECT_FALSE(vyrtest::FileExists(sFile));

    // The path becomes usable without another SetLogFile call, so "kept" can arrive only if the
    // write itself tries to open the file again. The earlier line is not replayed.
    ASSERT_EQ(mkdir(sFolder.c_str(), 0755), 0);
    Log("kept\n");
    EXPECT_EQ(vyrtest::ReadFile(sFile), "kept\n");
}

TEST_F(LogTest, NameWithoutEightBitFormOpensNothing)
{
    SetLogFile(W(mDir.Path()) + L"/log\u20ac.txt");
    Log("dropped\n");
    // Listing the whole folder also catches a file made under a mangled name, which a check for
    // one expected name would miss. Removing a name that is not in the list does nothing, so it
    // does not matter which of the two usual logs exist.
    tWStringList lstFiles;
    cPlatform::FindFilesInDir(lstFiles, W(mDir.Path()), L"*");
    lstFiles.remove(L"vyr.log");
    lstFiles.remove(L"vyr_update.log");
    EXPECT_TRUE(lstFiles.empty());
    EXPECT_EQ(MainLog(), "");
}

TEST_F(LogTest, UpdateLogWritesOnlyWhileActive)
{
    // A folder that is missing at first shows whether an inactive trace tries to open its file.
    const std::string sFolder = mDir.File("trace");
    const std::string sFile = sFolder + "/vyr_update.log";
    SetUpdateLogFile(W(sFile));
    // Made only after the name was set: from here on an attempt to open the file would succeed and
    // leave it behind as evidence.
    ASSERT_EQ(mkdir(sFolder.c_str(), 0755), 0);

    EXPECT_FALSE(GetUpdateLogActive());
    LogUpdate("Updating %s in file %s at line %d\n", "VYR_Scene", "Scene.cpp", 12);
    ClearUpdateLogFile();
    EXPECT_FALSE(vyrtest::FileExists(sFile)) << "inactive: nothing opened";

    SetUpdateLogActive(true);
    EXPECT_TRUE(GetUpdateLogActive());
    LogUpdate("Updating %s in file %s at line %d\n", "VYR_Scene", "Scene.cpp", 12);
    LogUpdate(" Time spent: %d ms\n", 3);
    EXPECT_EQ(vyrtest::ReadFile(sFile),
              "Updating VYR_Scene in file Scene.cpp at line 12\n Time spent: 3 ms\n");
    EXPECT_EQ(MainLog(), "") << "the trace never reaches the main log";

    ClearUpdateLogFile();
    EXPECT_TRUE(vyrtest::FileExists(sFile));
    EXPECT_EQ(vyrtest::ReadFile(sFile), "");
    LogUpdate("after clear\n");
    EXPECT_EQ(vyrtest::ReadFile(sFile), "after clear\n");

    SetUpdateLogActive(false);
    LogUpdate("ignored\n");
    // Clearing is ignored as well while inactive, so the earlier line must survive it.
    ClearUpdateLogFile();
    EXPECT_EQ(vyrtest::ReadFile(sFile), "after clear\n");
}

TEST(LogWriter, OpensLazilyAndClosesOnDestruction)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("w.log");
    {
        cLogWriter writer(W(sFile));
        EXPECT_FALSE(vyrtest::FileExists(sFile));
        writer.Write("abc");
        // The explicit length keeps the embedded null, where a C string would end after 'd'. With
        // "abc" in front the file holds six bytes.
        writer.Write(std::string("d\0e", 3));
        EXPECT_EQ(vyrtest::ReadFile(sFile), std::string("abcd\0e", 6));
        writer.Clear();
        EXPECT_EQ(vyrtest::ReadFile(sFile), "");
        writer.Write("after\n");
    }
    // Read after the writer is gone: closing must neither empty the file nor add to it.
    EXPECT_EQ(vyrtest::ReadFile(sFile), "after\n");
}

//-----------------------------------------------------------------------
// FatalError

namespace
{
    // Set before the fork, so the child inherits it and RecordingBox can find the log.
    std::string gsFatalLogPath;

    // Stands in for the message box: reports on stderr what it was given and what the log
    // held at that moment, for the parent to match.
    void RecordingBox(eMsgBoxType aType, const tString& asCaption, const tString& asText)
    {
        fprintf(stderr, "box type=%d caption=[%s] text=[%s] log=[%s]\n", (int)aType,
                asCaption.c_str(), asText.c_str(), vyrtest::ReadFile(gsFatalLogPath).c_str());
    }

    class FatalErrorDeathTest : public LogTest
    {
    protected:
        // In the "threadsafe" style the child would run the test again from the top, SetUp
        // included, and log into a different folder from the one the parent reads.
        void SetUp() override
        {
            // The child must share this folder, so it is forked, not started afresh.
            GTEST_FLAG_SET(death_test_style, "fast");
            LogTest::SetUp();
        }
    };
} // namespace

TEST_F(FatalErrorDeathTest, LogsTheLineShowsItAndExitsWithOne)
{
    // Written by the parent before the fork. Text still sitting in a stdio buffer would be copied
    // into the child and could be written twice.
    Log("before\n");
    // The box's caption is not printed again before a text that starts with it.
    EXPECT_EXIT(FatalError("disk %s lost at %d", "C", 3), testing::ExitedWithCode(1),
                "(^|\n)FATAL ERROR: disk C lost at 3\n");
    // The format has no line end and the log gets none; the one in the pattern above belongs to
    // the output on stderr.
    EXPECT_EQ(MainLog(), "before\nFATAL ERROR: disk C lost at 3");
}

// The handler is installed inside the death-test statement, so it exists only in the child and the
// parent has nothing to put back.
TEST_F(FatalErrorDeathTest, LineIsInTheLogBeforeTheBoxShows)
{
    gsFatalLogPath = msLog;
    // A '%' in the text reaches the box unchanged.
    EXPECT_EXIT(
        {
            cPlatform::SetMessageBoxHandler(RecordingBox);
            FatalError("out of memory at 100%%\n");
        },
        testing::ExitedWithCode(1),
        "box type=1 caption=\\[FATAL ERROR\\] text=\\[FATAL ERROR: out of memory at 100%\n\\] "
        "log=\\[FATAL ERROR: out of memory at 100%\n\\]");
    EXPECT_EQ(MainLog(), "FATAL ERROR: out of memory at 100%\n");
}
