#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "TestSupport.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::W;

namespace
{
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

    cSafeFileWriter writer(W(sFile));
    FILE* pFile = writer.Open();
    ASSERT_NE(pFile, nullptr);
    fputs("new", pFile);
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(vyrtest::ReadFile(sFile), "new");
    EXPECT_EQ(CountEntries(dir.Path()), 1);

    struct stat fileStat;
    ASSERT_EQ(stat(sFile.c_str(), &fileStat), 0);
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
        EXPECT_FALSE(writer.Commit());
    }
}
