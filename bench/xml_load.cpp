// Loading a multi-megabyte XML file through the engine's document model against TinyXML's own
// LoadFile of the same file: the difference is the cost of the engine's tree copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tinyxml.h>
#include <unistd.h>

#include "TestSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "system/String.h"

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
