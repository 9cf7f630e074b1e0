// Loading a map of 500 entity instances: five entity files (a cube mesh with one box body
// each) placed 100 times each, against the same 500 placements where every instance names a
// file of its own, so that every entity file is parsed. Counters: the "Entities" phase of the
// load log in milliseconds, and the entity files held (parsed) after the load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "resources/EntFileManager.h"
#include "resources/EntityLoader_Object.h"
#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "support/BenchMapModules.h"
#include "system/String.h"
#include "TestSupport.h"

using namespace vyr;

namespace
{
    // Writes a temporary map of 500 placements on a grid and loads it again and again, each time
    // with no entity file held from the load before. WriteMap spreads the placements over a chosen
    // number of entity files, and Run times LoadWorld alone: reading the log, counting and tearing
    // down happen with the timer paused. Run also checks that the placements became mesh entities
    // and that the entity files held match the number written, so a load that built too little
    // ends as an error and not as a fast result.
    const int kInstances = 500;

    // The smallest loader for the entity files made here. Its hooks are empty, so the load pays
    // for the base class's work and nothing of the benchmark's own.
    class cBenchLoader : public cEntityLoader_Object
    {
    public:
        // The name passed here equals the EntityType that EntFile writes; change both together.
        cBenchLoader() : cEntityLoader_Object("Object") {}

    protected:
        void BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) override {}
        void AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) override {}
    };

    // Returns the XML of one entity file. The mesh is the same for all variants and the side of
    // the box shape grows by 0.1 with each: variant 3 gives 0.5 + 0.3, written as "0.800000".
    std::string EntFile(int alVariant)
    {
        const std::string sSize = std::to_string(0.5 + 0.1 * alVariant);
        return "<Entity><ModelData><Mesh Filename=\"test_cube.dae\"/>"
               "<Shapes><Shape ShapeType=\"Box\" ID=\"1\" Scale=\"" +
               sSize + " " + sSize + " " + sSize +
               "\"/></Shapes>"
               "<Bodies><Body ID=\"2\" Name=\"body\" Mass=\"1\"><Shape ID=\"1\"/></Body></Bodies>"
               "</ModelData><UserDefinedVariables EntityType=\"Object\"/></Entity>";
    }

    // alFiles entity files, written once; instance i uses file i % alFiles.
    std::string WriteMap(const vyrtest::TempDir& aDir, int alFiles)
    {
        // The file count is part of the map's name and of each entity file's name, so sets of
        // different sizes don't overwrite each other. alFiles must be above zero, because the
        // placements below take a remainder by it.
        const std::string sMap = "map_" + std::to_string(alFiles) + ".map";
        std::string sIndex = "<FileIndex_Entities NumOfFiles=\"" + std::to_string(alFiles) + "\">";
        for (int i = 0; i < alFiles; ++i)
        {
            const std::string sEnt =
                "bench_" + std::to_string(alFiles) + "_" + std::to_string(i) + ".ent";
            // There are five box sizes however many files are written. With 500 files, file 7
            // holds variant 2, the same text as file 2; the differing names are what make them
            // separate files.
            vyrtest::WriteFile(aDir.File(sEnt), EntFile(i % 5));
            sIndex += "<F Id=\"" + std::to_string(i) + "\" Path=\"" + sEnt + "\"/>";
        }
        sIndex += "</FileIndex_Entities>";
        std::string sEntities;
        for (int i = 0; i < kInstances; ++i)
        {
            // Rows of 25, two units apart: instance 27 stands at x = 4, z = 2.
            const std::string sPos =
                std::to_string(2 * (i % 25)) + " 0 " + std::to_string(2 * (i / 25));
            // Instance 7 names file 2 when there are five files, and file 7 when there are 500.
            sEntities += "<Entity Name=\"e" + std::to_string(i) + "\" ID=\"" + std::to_string(i) +
                         "\" FileIndex=\"" + std::to_string(i % alFiles) + "\" WorldPos=\"" + sPos +
                         "\" Rotation=\"0 0.3 0\"/>";
        }
        vyrtest::WriteFile(aDir.File(sMap), "<Level><MapData><MapContents>" + sIndex +
                                                "<Entities>" + sEntities +
                                                "</Entities></MapContents></MapData></Level>");
        return sMap;
    }

    void Run(benchmark::State& aState, int alFiles)
    {
        // The capture is set up before the modules so that it is there for their log lines. Locals
        // are destroyed in reverse order: the modules go first, then the folder with the map, then
        // the capture.
        vyrtest::LogCapture log;
        vyrtest::TempDir dir;
        const std::string sMap = WriteMap(dir, alFiles);

        vyrbench::cMapModules modules(false);
        cResources* pResources = modules.mpResources.get();
        cScene* pScene = modules.mpScene.get();
        pResources->AddResourceDir(
            cString::To16Char(std::string(VYR_CONTENT_DIR) + "/test/models"));
        pResources->AddResourceDir(cString::To16Char(dir.Path()));
        pResources->AddEntityLoader(new cBenchLoader(), false);

        int lEntitiesMs = 0;
        int lFilesHeld = 0;
        for (auto _ : aState)
        {
            cWorld* pWorld = pScene->LoadWorld(sMap, 0);
            aState.PauseTiming();
            if (pWorld == nullptr)
            {
                // SkipWithError does not leave the loop by itself, so each failure in it also
                // breaks.
                aState.SkipWithError("the map did not load");
                break;
            }
            lEntitiesMs += vyrbench::PhaseMs(log.Text(), "  Entities: ");
            // Reset on each pass, so the value after the loop is the count of the last load and
            // not a sum. The count has to be taken before DestroyAll below empties the manager.
            lFilesHeld = 0;
            for (cResourceBaseIterator it =
                     pResources->GetEntFileManager()->GetResourceBaseIterator();
                 it.HasNext(); it.Next())
                ++lFilesHeld;
            // Every instance was built: one mesh entity each.
            int lMeshes = 0;
            for (cMeshEntityIterator it = pWorld->GetDynamicMeshEntityIterator(); it.HasNext();
                 it.Next())
                ++lMeshes;
            if (lMeshes != kInstances)
            {
                aState.SkipWithError("not every instance was built");
                break;
            }
            pScene->DestroyWorld(pWorld);
            // The next load starts from files not yet parsed.
            pResources->GetEntFileManager()->DestroyAll();
            aState.ResumeTiming();
        }
        if (log.Contains("ERROR: "))
            aState.SkipWithError("the load logged an error");
        else if (lFilesHeld != alFiles)
            aState.SkipWithError("each entity file must be parsed exactly once per load");
        // The sum is divided by the number of iterations: 120 ms over four loads is reported as
        // 30.
        aState.counters["entities_ms"] =
            benchmark::Counter(lEntitiesMs, benchmark::Counter::kAvgIterations);
        aState.counters["ent_files_parsed"] = lFilesHeld;
    }

    void BM_MapLoad_500Instances_5EntFiles(benchmark::State& aState)
    {
        Run(aState, 5);
    }
    // The reference: as many entity files as instances, so nothing is shared.
    void BM_MapLoad_500Instances_500EntFiles(benchmark::State& aState)
    {
        Run(aState, kInstances);
    }
} // namespace

BENCHMARK(BM_MapLoad_500Instances_5EntFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLoad_500Instances_500EntFiles)->Unit(benchmark::kMillisecond);
