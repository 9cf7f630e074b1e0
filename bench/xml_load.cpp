// Loading a multi-megabyte XML file through the engine's document model against TinyXML's own
// LoadFile of the same file, and the demo level's own map and entity files as the map loader
// reads them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <tinyxml.h>
#include <unistd.h>

#include "TestSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace
{
    // A map-like file: entities with several attributes and a few children each.
    class cXmlFixture
    {
    public:
        cXmlFixture()
        {
            msFile = mDir.File("big.xml");

            FILE* pFile = fopen(msFile.c_str(), "wb");
            if (pFile == nullptr)
                std::abort();
            fprintf(pFile, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Level Name=\"Bench\">\n");
            fprintf(pFile, "  <Entities>\n");
            for (int i = 0; i < 20000; ++i)
            {
                fprintf(pFile,
                        "    <Entity ID=\"%d\" Name=\"entity_%d\" File=\"props/crate_%d.ent\" "
                        "WorldPos=\"%d.5 1.25 %d.75\" Rotation=\"0 1.5708 0\" Scale=\"1 1 1\">\n"
                        "      <UserVariables>\n"
                        "        <Var Name=\"Health\" Value=\"%d\"/>\n"
                        "        <Var Name=\"Locked\" Value=\"false\"/>\n"
                        "      </UserVariables>\n"
                        "    </Entity>\n",
                        i, i, i % 50, i, -i, i % 100);
            }
            fprintf(pFile, "  </Entities>\n</Level>\n");
            fclose(pFile);
        }
        ~cXmlFixture() { unlink(msFile.c_str()); }

        vyrtest::TempDir mDir;
        std::string msFile;
    };

    cXmlFixture& Fixture()
    {
        static cXmlFixture fixture;
        return fixture;
    }
} // namespace

static void BM_TinyXmlLoadFile(benchmark::State& state)
{
    const std::string& sFile = Fixture().msFile;
    for (auto _ : state)
    {
        TiXmlDocument doc;
        bool bOk = doc.LoadFile(sFile);
        benchmark::DoNotOptimize(bOk);
    }
}
BENCHMARK(BM_TinyXmlLoadFile)->Unit(benchmark::kMillisecond);

static void BM_EngineXmlCreateFromFile(benchmark::State& state)
{
    const vyr::tWString sFile = vyr::cString::To16Char(Fixture().msFile);
    for (auto _ : state)
    {
        vyr::cXmlDocumentTiny doc("");
        bool bOk = doc.CreateFromFile(sFile);
        benchmark::DoNotOptimize(bOk);
    }
}
BENCHMARK(BM_EngineXmlCreateFromFile)->Unit(benchmark::kMillisecond);

// Both in turn each iteration, so that a busy machine slows both alike; "ratio" is the median
// of engine time over TinyXML time across the iterations.
static void BM_EngineOverTinyXml(benchmark::State& state)
{
    const std::string& sFile = Fixture().msFile;
    const vyr::tWString sWFile = vyr::cString::To16Char(sFile);
    std::vector<double> vRatios;
    typedef std::chrono::steady_clock tClock;
    for (auto _ : state)
    {
        // The order alternates: whichever runs second finds the heap the other left.
        const bool bTinyFirst = (vRatios.size() % 2) == 0;
        double vTimes[2] = {0, 0}; // TinyXML, engine
        for (int lStep = 0; lStep < 2; ++lStep)
        {
            const bool bTiny = (lStep == 0) == bTinyFirst;
            const tClock::time_point tStart = tClock::now();
            if (bTiny)
            {
                TiXmlDocument doc;
                bool bOk = doc.LoadFile(sFile);
                benchmark::DoNotOptimize(bOk);
            }
            else
            {
                vyr::cXmlDocumentTiny doc("");
                bool bOk = doc.CreateFromFile(sWFile);
                benchmark::DoNotOptimize(bOk);
            }
            vTimes[bTiny ? 0 : 1] = std::chrono::duration<double>(tClock::now() - tStart).count();
        }
        if (vTimes[0] > 0)
            vRatios.push_back(vTimes[1] / vTimes[0]);
    }
    if (!vRatios.empty())
    {
        std::sort(vRatios.begin(), vRatios.end());
        state.counters["ratio"] = vRatios[vRatios.size() / 2];
    }
}
BENCHMARK(BM_EngineOverTinyXml)->Unit(benchmark::kMillisecond)->MinTime(3.0);

namespace
{
    const std::string& DemoFolder()
    {
        static const std::string sFolder = std::string(VYR_CONTENT_DIR) + "/test/demo";
        return sFolder;
    }

    // The files one load of the demo level parses: arg 0 the map whole, 1 the map with its
    // static sections left out (as beside a current map cache), 2 its two entity files.
    void LoadDemoFiles(benchmark::State& aState, bool abThroughTinyXml)
    {
        static const vyr::cXmlLeaveOut kStaticSections{
            4, {"StaticObjects", "Primitives", "Decals", "StaticObjectCombos"}};
        std::vector<vyr::tWString> vFiles;
        if (aState.range(0) == 2)
        {
            vFiles.push_back(vyr::cString::To16Char(DemoFolder() + "/demo_door.ent"));
            vFiles.push_back(vyr::cString::To16Char(DemoFolder() + "/demo_crate.ent"));
        }
        else
        {
            vFiles.push_back(vyr::cString::To16Char(DemoFolder() + "/demo_level.map"));
        }
        const vyr::cXmlLeaveOut* pLeaveOut = aState.range(0) == 1 ? &kStaticSections : nullptr;
        for (auto _ : aState)
        {
            for (const vyr::tWString& sFile : vFiles)
            {
                bool bOk;
                if (abThroughTinyXml)
                {
                    TiXmlDocument doc;
                    bOk = vyr::cXmlFile::Load(sFile, doc, nullptr, vyr::cXmlNesting::kMaxDepth,
                                              pLeaveOut) == vyr::eXmlFileResult::Loaded;
                }
                else
                {
                    vyr::cXmlDocumentTiny doc("");
                    doc.SetLeaveOut(pLeaveOut);
                    bOk = doc.CreateFromFile(sFile);
                }
                if (!bOk)
                {
                    aState.SkipWithError("a demo file did not load");
                    return;
                }
            }
        }
    }
} // namespace

// The engine's document, as the map loader and the entity files use it.
static void BM_DemoFilesDocument(benchmark::State& aState)
{
    LoadDemoFiles(aState, false);
}
BENCHMARK(BM_DemoFilesDocument)
    ->ArgName("file")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// The nesting check and TinyXML's parse alone, without the engine's tree.
static void BM_DemoFilesTinyXmlOnly(benchmark::State& aState)
{
    LoadDemoFiles(aState, true);
}
BENCHMARK(BM_DemoFilesTinyXmlOnly)
    ->ArgName("file")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);
