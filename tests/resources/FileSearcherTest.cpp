#include "resources/FileSearcher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "LogCapture.h"
#include "TestSupport.h"
#include "system/String.h"

using namespace vyr;
namespace fs = std::filesystem;

namespace
{
    // Writes a small file, creating its folders.
    void MakeFile(const std::string& asPath)
    {
        fs::create_directories(fs::path(asPath).parent_path());
        ASSERT_TRUE(vyrtest::WriteFile(asPath, "x"));
    }

    // What the index should hold: the resolved path (the temp folder may sit behind a link).
    tWString Resolved(const std::string& asPath)
    {
        return cString::To16Char(fs::canonical(asPath).string());
    }

    tWString Wide(const std::string& asPath)
    {
        return cString::To16Char(asPath);
    }

    //------------------------------------------------------------------
    // Three files named x.ent, indexed in the order beta/x.ent, alpha/x.ent,
    // alpha/deep/x.ent (a folder's files come before its sub-folders').

    class FileSearcherScoring : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            MakeFile(mDir.File("beta/x.ent"));
            MakeFile(mDir.File("alpha/x.ent"));
            MakeFile(mDir.File("alpha/deep/x.ent"));
            mSearcher.AddDirectory(Wide(mDir.File("beta")), "*.*", false);
            mSearcher.AddDirectory(Wide(mDir.File("alpha")), "*.*", true);
        }

        vyrtest::TempDir mDir;
        cFileSearcher mSearcher;
    };

    TEST_F(FileSearcherScoring, FoldersInTheNameRankFilesOfTheSameName)
    {
        const struct
        {
            const char* mpName;
            const char* mpExpected; // relative to the temp folder
            int mlScore;
        } kCases[] = {
            {"x.ent", "beta/x.ent", 0},
            {"X.ENT", "beta/x.ent", 0},
            {"beta/x.ent", "beta/x.ent", 1},
            {"alpha/x.ent", "alpha/x.ent", 1},
            {"deep/x.ent", "alpha/deep/x.ent", 1},
            {"alpha/deep/x.ent", "alpha/deep/x.ent", 2},
            {"alpha\\deep\\x.ent", "alpha/deep/x.ent", 2},
            // Folders must appear in the entry's path in the name's order; ties go to the
            // file indexed first.
            {"deep/alpha/x.ent", "alpha/x.ent", 1},
            // Folder names compare with letter case.
            {"Alpha/x.ent", "beta/x.ent", 0},
            {"gamma/x.ent", "beta/x.ent", 0},
            // The other count: the entry's trailing parts, file name first, among the name's
            // folders.
            {"alpha/x.ent/q/x.ent", "alpha/x.ent", 2},
        };
        for (const auto& test : kCases)
        {
            SCOPED_TRACE(test.mpName);
            int lScore = -7;
            EXPECT_EQ(Resolved(mDir.File(test.mpExpected)),
                      mSearcher.GetFilePath(test.mpName, &lScore));
            EXPECT_EQ(test.mlScore, lScore);
            // Without a count the same file is chosen.
            EXPECT_EQ(Resolved(mDir.File(test.mpExpected)), mSearcher.GetFilePath(test.mpName));
        }
    }

    TEST_F(FileSearcherScoring, APathHandedOutStaysWhileMoreFilesOfItsNameAreAdded)
    {
        const tWString& sFirst = mSearcher.GetFilePath("x.ent");
        for (int i = 0; i < 20; ++i)
            MakeFile(mDir.File("more/f" + std::to_string(i) + "/x.ent"));
        mSearcher.AddDirectory(Wide(mDir.File("more")), "*.*", true);
        EXPECT_EQ(Resolved(mDir.File("beta/x.ent")), sFirst);
        EXPECT_EQ(Resolved(mDir.File("more/f7/x.ent")), mSearcher.GetFilePath("f7/x.ent"));
    }

    TEST_F(FileSearcherScoring, UnknownNameGivesEmptyPathAndZeroCount)
    {
        int lScore = -7;
        EXPECT_EQ(L"", mSearcher.GetFilePath("alpha/y.ent", &lScore));
        EXPECT_EQ(0, lScore);
        EXPECT_EQ(L"", mSearcher.GetFilePath(""));
    }

    TEST_F(FileSearcherScoring, ClearForgetsEverything)
    {
        mSearcher.ClearDirectories();
        EXPECT_EQ(L"", mSearcher.GetFilePath("x.ent"));

        // Indexing again afterwards works as from new.
        mSearcher.AddDirectory(Wide(mDir.File("alpha")), "*.*", false);
        EXPECT_EQ(Resolved(mDir.File("alpha/x.ent")), mSearcher.GetFilePath("beta/x.ent"));
    }

    //------------------------------------------------------------------

    class FileSearcherFolders : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            MakeFile(mDir.File("res/top.txt"));
            MakeFile(mDir.File("res/Textures/Wall.DDS"));
            MakeFile(mDir.File("res/Textures/deeper/stone.dds"));
            MakeFile(mDir.File("res/.svn/secret.txt"));
            MakeFile(mDir.File("res/.dotfile.txt"));
            MakeFile(mDir.File("res/README"));
        }

        void AddRes(bool abAddSubDirs)
        {
            mSearcher.AddDirectory(Wide(mDir.File("res")), "*.*", abAddSubDirs);
        }

        bool Found(const char* apName) { return !mSearcher.GetFilePath(apName).empty(); }

        vyrtest::TempDir mDir;
        cFileSearcher mSearcher;
    };

    TEST_F(FileSearcherFolders, NonRecursiveIndexesOnlyTheFolderItself)
    {
        AddRes(false);
        EXPECT_TRUE(Found("top.txt"));
        EXPECT_FALSE(Found("wall.dds"));
        EXPECT_FALSE(Found("stone.dds"));
    }

    TEST_F(FileSearcherFolders, RecursiveSkipsHiddenFoldersAndNamesWithoutDot)
    {
        AddRes(true);
        EXPECT_TRUE(Found("top.txt"));
        EXPECT_TRUE(Found("stone.dds"));
        // Only folders beginning with '.' are left out, not files.
        EXPECT_FALSE(Found("secret.txt"));
        EXPECT_TRUE(Found(".dotfile.txt"));
        // "*.*" needs a '.' in the name.
        EXPECT_FALSE(Found("README"));
    }

    TEST_F(FileSearcherFolders, NamesAreKeyedWithoutLetterCase)
    {
        AddRes(true);
        const tWString sWall = Resolved(mDir.File("res/Textures/Wall.DDS"));
        EXPECT_EQ(sWall, mSearcher.GetFilePath("wall.dds"));
        EXPECT_EQ(sWall, mSearcher.GetFilePath("textures/WALL.dds"));
        int lScore = -7;
        EXPECT_EQ(sWall, mSearcher.GetFilePath("Textures/wall.dds", &lScore));
        EXPECT_EQ(1, lScore);
        EXPECT_EQ(sWall, mSearcher.GetFilePath("C:\\Res\\textures\\wAll.dDs"));

        // Names of any length, and only A to Z change case.
        const std::string sLong = std::string(200, 'q') + "_Long.Ent";
        MakeFile(mDir.File("res/Textures/" + sLong));
        MakeFile(mDir.File("res/caf\xc3\xa9.txt"));
        mSearcher.ClearDirectories();
        AddRes(true);
        EXPECT_EQ(Resolved(mDir.File("res/Textures/" + sLong)),
                  mSearcher.GetFilePath("textures/" + std::string(200, 'Q') + "_long.ent"));
        EXPECT_TRUE(Found("CAF\xc3\xa9.TXT"));
        EXPECT_FALSE(Found("caf\xc3\x89.txt"));
    }

    TEST_F(FileSearcherFolders, BackslashesAndRelativePathsGiveOneAbsolutePath)
    {
        const std::string sCwd = fs::current_path().string();
        ASSERT_EQ(0, chdir(mDir.Path().c_str()));
        mSearcher.AddDirectory(L"res\\Textures\\", "*.dds", false);
        // The same folder again, written otherwise, resolves to the same files.
        mSearcher.AddDirectory(L"./res/Textures/../Textures", "*.dds", false);
        ASSERT_EQ(0, chdir(sCwd.c_str()));

        const tWString sWall = Resolved(mDir.File("res/Textures/Wall.DDS"));
        EXPECT_EQ(sWall, mSearcher.GetFilePath("wall.dds"));
        EXPECT_EQ(tWString::npos, mSearcher.GetFilePath("wall.dds").find(L'\\'));
        EXPECT_FALSE(Found("top.txt"));
    }

    TEST_F(FileSearcherFolders, MissingFolderAddsNothing)
    {
        mSearcher.AddDirectory(Wide(mDir.File("nope")), "*.*", true);
        mSearcher.AddDirectory(L"", "*.*", true);
        EXPECT_FALSE(Found("top.txt"));
    }

    // Two links back to the folder itself would make the walk branch twice at every level
    // until the link limit of the file system stops it (2^40 folders).
    TEST_F(FileSearcherFolders, LinksBackToAWalkedFolderAreSkipped)
    {
        ASSERT_EQ(0, symlink(mDir.File("res").c_str(), mDir.File("res/Textures/up1").c_str()));
        ASSERT_EQ(0, symlink("..", mDir.File("res/Textures/up2").c_str()));

        vyrtest::LogCapture log;
        AddRes(true);
        EXPECT_EQ(Resolved(mDir.File("res/top.txt")), mSearcher.GetFilePath("top.txt"));
        EXPECT_TRUE(Found("stone.dds"));
        EXPECT_TRUE(log.Contains("leads back to")) << log.Text();
    }
} // namespace
