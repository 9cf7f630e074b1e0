/*
 * Checks the writer from the outside: by the content of the target, the number of entries in its
 * directory, its mode bits and the temporary names left behind. The tests that write do so in a
 * directory of their own, open a writer on a file there, put text through the FILE it hands out,
 * and then commit, abort or drop it. The last test needs a second process, because a writer that
 * dies halfway cannot be shown within one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // Counts entries of any name, so a temporary file left beside the target turns the expected 1
    // into 2.
    int CountEntries(const std::string& asDir)
    {
        int lCount = 0;
        for (const auto& entry : std::filesystem::directory_iterator(asDir))
        {
            (void)entry;
            ++lCount;
        }
        return lCount;
    }
} // namespace

TEST(SafeFileWriter, TargetChangesOnlyOnCommit)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("save.xml");
    ASSERT_TRUE(vyrtest::WriteFile(sFile, "old content"));
    // Under a common umask such as 022 a new file would get 0644, so finding 0640 after the commit
    // shows that the mode of the replaced file was carried over.
    chmod(sFile.c_str(), 0640);

    {
        cSafeFileWriter writer(W(sFile));
        FILE* pFile = writer.Open();
        ASSERT_NE(pFile, nullptr);
        fputs("half written", pFile);
        // While writing, the old file is intact.
        EXPECT_EQ(vyrtest::ReadFile(sFile), "old content");
        writer.Abort();
    }
    EXPECT_EQ(vyrtest::ReadFile(sFile), "old content");
    EXPECT_EQ(CountEntries(dir.Path()), 1);

    {
        // Dropped without Commit: the same as Abort.
        cSafeFileWriter writer(W(sFile));
        ASSERT_NE(writer.Open(), nullptr);
    }
    EXPECT_EQ(vyrtest::ReadFile(sFile), "old content");
    EXPECT_EQ(CountEntries(dir.Path()), 1);

    // This writer stays alive until the test ends, so the checks below see the work of Commit and
    // not of the destructor.
    cSafeFileWriter writer(W(sFile));
    FILE* pFile = writer.Open();
    ASSERT_NE(pFile, nullptr);
    fputs("new", pFile);
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(vyrtest::ReadFile(sFile), "new");
    EXPECT_EQ(CountEntries(dir.Path()), 1);

    struct stat fileStat;
    ASSERT_EQ(stat(sFile.c_str(), &fileStat), 0);
    // st_mode also holds the file type; the mask leaves the nine permission bits.
    EXPECT_EQ(fileStat.st_mode & 0777, 0640u);
}

TEST(SafeFileWriter, LinkKeepsPointingAtTheNewContent)
{
    vyrtest::TempDir dir;
    const std::string sReal = dir.File("real.cfg");
    const std::string sLink = dir.File("link.cfg");
    ASSERT_TRUE(vyrtest::WriteFile(sReal, "old"));
    ASSERT_EQ(symlink(sReal.c_str(), sLink.c_str()), 0);

    cSafeFileWriter writer(W(sLink));
    FILE* pFile = writer.Open();
    ASSERT_NE(pFile, nullptr);
    fputs("new", pFile);
    ASSERT_TRUE(writer.Commit());

    // Replacing the link itself would also make the new text readable through sLink, so the test
    // asks both that the link is still a link and that the real file changed.
    EXPECT_TRUE(std::filesystem::is_symlink(sLink));
    EXPECT_EQ(vyrtest::ReadFile(sReal), "new");
}

TEST(SafeFileWriter, UnusablePathsGiveNoFile)
{
    const tWString vPaths[] = {L"", L"/nonexistent/folder/file", L"/tmp/\u20ac"};
    for (const tWString& sPath : vPaths)
    {
        cSafeFileWriter writer(sPath);
        EXPECT_EQ(writer.Open(), nullptr);
        // Commit has to report failure after a failed Open too, as there is nothing to put in
        // place.
        EXPECT_FALSE(writer.Commit());
    }
}

TEST(SafeFileWriter, TempNamesAreToldFromNamesThatOnlyLookAlike)
{
    // A match needs a non-empty target, then ".tmp-" in lower case, then exactly six letters or
    // digits up to the end. "x.tmp-ZZZZZZ" gives "x", while five or seven characters, an
    // underscore or a further ".bak" do not match.
    const struct
    {
        const char* msName;
        const char* msTarget; // null: not a temporary file of the writer
    } vCases[] = {
        {"save.sav.tmp-a1B2c3", "save.sav"},
        {"x.tmp-ZZZZZZ", "x"},
        {"save.sav.tmp-a1B2c", nullptr},
        {"save.sav.tmp-a1B2c3d", nullptr},
        {"save.sav.tmp-a1_2c3", nullptr},
        {"save.sav.tmp-a1B2c3.bak", nullptr},
        {"save.sav.TMP-a1B2c3", nullptr},
        {".tmp-a1B2c3", nullptr},
        {"save.sav", nullptr},
    };
    for (const auto& test : vCases)
    {
        // A preset value shows that a name that does not match leaves the output string alone.
        tString sTarget = "unchanged";
        EXPECT_EQ(cSafeFileWriter::IsTempName(test.msName, &sTarget), test.msTarget != nullptr)
            << test.msName;
        EXPECT_EQ(sTarget, test.msTarget ? test.msTarget : "unchanged") << test.msName;
    }
}

// A writer killed mid-write leaves its temporary file with nobody holding it: that one goes
// once it has not been written to for a moment. One a writer still has open stays, however
// old, and so does one written to just now.
TEST(SafeFileWriter, OnlyAnAbandonedTempFileIsRemoved)
{
    vyrtest::TempDir dir;
    auto TempFiles = [&dir]()
    {
        std::vector<std::string> vNames;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (cSafeFileWriter::IsTempName(entry.path().filename().string(), nullptr))
                vNames.push_back(entry.path().string());
        return vNames;
    };

    // The child reports only through its exit code: a failed ASSERT there would return from the
    // test body and let the child go on as a second test run.
    const pid_t lChild = fork();
    ASSERT_GE(lChild, 0);
    if (lChild == 0)
    {
        cSafeFileWriter writer(W(dir.File("killed.sav")));
        FILE* pFile = writer.Open();
        if (pFile)
            fputs("half a save", pFile);
        fflush(pFile);
        // _exit runs no destructors and flushes no stdio buffers. The writer therefore never
        // cleans up, and the text had to be flushed by hand before.
        _exit(pFile ? 0 : 1);
    }
    int lStatus = 0;
    ASSERT_EQ(waitpid(lChild, &lStatus, 0), lChild);
    ASSERT_TRUE(WIFEXITED(lStatus) && WEXITSTATUS(lStatus) == 0);
    const std::vector<std::string> vLeft = TempFiles();
    ASSERT_EQ(vLeft.size(), 1u) << "the killed writer left no temporary file";
    const std::string sLeft = vLeft[0];

    vyrtest::SetFileTime(sLeft, time(nullptr));
    EXPECT_FALSE(cSafeFileWriter::RemoveAbandonedTemp(sLeft)) << "written to just now";
    EXPECT_TRUE(std::filesystem::exists(sLeft));

    cSafeFileWriter writer(W(dir.File("open.sav")));
    ASSERT_NE(writer.Open(), nullptr);
    std::string sHeld;
    // Two temporary files exist now, so the one that is not sLeft belongs to the open writer.
    for (const std::string& sName : TempFiles())
        if (sName != sLeft)
            sHeld = sName;
    ASSERT_FALSE(sHeld.empty());
    // Both files get the same old time, which leaves the open writer as the only difference
    // between them.
    vyrtest::SetFileTime(sHeld, 1000000000);
    vyrtest::SetFileTime(sLeft, 1000000000);
    EXPECT_FALSE(cSafeFileWriter::RemoveAbandonedTemp(sHeld)) << "a writer holds it";
    EXPECT_TRUE(cSafeFileWriter::RemoveAbandonedTemp(sLeft));
    EXPECT_FALSE(std::filesystem::exists(sLeft));
    EXPECT_FALSE(cSafeFileWriter::RemoveAbandonedTemp(sLeft)) << "already gone";

    EXPECT_TRUE(std::filesystem::exists(sHeld));
    EXPECT_TRUE(writer.Commit()) << "the held one is still its writer's to commit";
    EXPECT_TRUE(TempFiles().empty());
}
