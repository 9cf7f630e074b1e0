// Start-up cost of indexing the resource folders, and the cost of a name lookup, over a
// throw-away tree of 10,000 files: one flat folder, and 100 sub-folders of 100 files each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "resources/FileSearcher.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const int kFolders = 100;
    const int kFilesPerFolder = 100;

    // Made once, on first use, and removed when the program ends.
    class BenchTree
    {
    public:
        BenchTree() : msRoot(mDir.Path())
        {
            std::filesystem::create_directories(msRoot + "/flat");
            for (int lFolder = 0; lFolder < kFolders; ++lFolder)
            {
                const std::string sFolder = msRoot + "/tree/f" + std::to_string(lFolder);
                std::filesystem::create_directories(sFolder);
                for (int lFile = 0; lFile < kFilesPerFolder; ++lFile)
                {
                    const std::string sName = "tex_" + std::to_string(lFile) + ".dds";
                    Touch(sFolder + "/" + sName);
                    Touch(msRoot + "/flat/file_" + std::to_string(lFolder) + "_" + sName);
                }
            }
        }

        tWString Flat() const { return cString::To16Char(msRoot + "/flat"); }
        tWString Tree() const { return cString::To16Char(msRoot + "/tree"); }

    private:
        static void Touch(const std::string& asPath)
        {
            if (FILE* pFile = std::fopen(asPath.c_str(), "w"))
                std::fclose(pFile);
        }

        vyrtest::TempDir mDir;
        std::string msRoot;
    };

    const BenchTree& Tree()
    {
        static BenchTree tree;
        return tree;
    }
} // namespace

static void BM_AddDirectoryFlat(benchmark::State& aState)
{
    const tWString sFolder = Tree().Flat();
    for (auto _ : aState)
    {
        cFileSearcher searcher;
        searcher.AddDirectory(sFolder, "*.*", false);
        benchmark::DoNotOptimize(searcher.GetFilePath("file_0_tex_0.dds"));
    }
    aState.SetItemsProcessed(aState.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_AddDirectoryFlat)->Unit(benchmark::kMillisecond);

// Every name is in all 100 folders, so the tree also fills the multimap with equal keys.
static void BM_AddDirectoryTree(benchmark::State& aState)
{
    const tWString sFolder = Tree().Tree();
    for (auto _ : aState)
    {
        cFileSearcher searcher;
        searcher.AddDirectory(sFolder, "*.*", true);
        benchmark::DoNotOptimize(searcher.GetFilePath("tex_0.dds"));
    }
    aState.SetItemsProcessed(aState.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_AddDirectoryTree)->Unit(benchmark::kMillisecond);

// Arg 0: a name held once, no count (one map search). Arg 1: a name held by 100 files,
// ranked by its folder.
static void BM_GetFilePath(benchmark::State& aState)
{
    cFileSearcher searcher;
    const bool bAmbiguous = aState.range(0) != 0;
    searcher.AddDirectory(bAmbiguous ? Tree().Tree() : Tree().Flat(), "*.*", bAmbiguous);
    const tString sName = bAmbiguous ? "f57/tex_42.dds" : "file_57_tex_42.dds";
    int lScore = 0;
    for (auto _ : aState)
        benchmark::DoNotOptimize(searcher.GetFilePath(sName, bAmbiguous ? &lScore : nullptr));
}
BENCHMARK(BM_GetFilePath)->Arg(0)->Arg(1);
