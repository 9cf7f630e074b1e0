// The generated demo level in a whole engine with its window (needs a display): its load from
// the map file against its load from the map cache the first load wrote (apart, and in turn in
// one run: the level and a map of 500 static objects); one logic step with
// the level loaded (physics with a walking character, particles, the sound handler and one
// path search) as a share of the 1/60 s step; and one drawn frame at 640x480 with the level's
// lights. Counters: the peak resident memory after a load, the step's share of its budget.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "LogCapture.h"
#include "ai/AINodeContainer.h"
#include "ai/AStar.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/RendererDeferred.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "support/BenchObjectLoader.h"
#include "resources/MapDataLoader.h"
#include "resources/Resources.h"
#include "scene/Camera.h"
#include "scene/Scene.h"
#include "scene/SceneTypes.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "support/BenchFolder.h"
#include "system/Platform.h"
#include "system/String.h"
#include "TestSupport.h"

using namespace vyr;

namespace
{
    constexpr float kStep = 1.0f / 60.0f;

    class cPathNodeLoader : public iAreaLoader
    {
    public:
        cPathNodeLoader() : iAreaLoader("PathNode") {}
        void Load(const tString& asName, int alID, bool, const cVector3f&,
                  const cMatrixf& a_mtxTransform, cWorld* apWorld) override
        {
            apWorld->AddAINode(asName, alID, "Default",
                               a_mtxTransform.GetTranslation() + cVector3f(0, 0.05f, 0));
        }
    };

    // As the game's loader does in a world of its own: the start kept in the world.
    class cPlayerStartLoader : public iAreaLoader
    {
    public:
        cPlayerStartLoader() : iAreaLoader("PlayerStart") {}
        void Load(const tString& asName, int, bool, const cVector3f&,
                  const cMatrixf& a_mtxTransform, cWorld* apWorld) override
        {
            if (cStartPosEntity* pStart = apWorld->CreateStartPos(asName))
                pStart->m_mtxTransform = a_mtxTransform;
        }
    };

    double PeakResidentMiB()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024.0; // kilobytes on Linux
    }

    // A whole engine working in a copy of the level under the bench folder, where the map
    // cache and the node file are written.
    class cLevelEngine
    {
    public:
        // With abSSAO the renderer is made with ambient occlusion loaded.
        explicit cLevelEngine(bool abSSAO = false)
        {
            mbSavedSSAO = cRendererDeferred::mbSSAOLoaded;
            cRendererDeferred::mbSSAOLoaded = abSSAO;
            vyrbench::LogToBenchFolder();
            setenv("ALSOFT_DRIVERS", "null", 0);
            cPlatform::SetApplicationTimeOverride(true, 100000);
            if (getenv("DISPLAY") == nullptr || !PrepareFolder())
                return;
            cEngineInitVars vars;
            vars.mlScreenWidth = 640;
            vars.mlScreenHeight = 480;
            mpEngine = CreateVYREngine(eVyrAPI_SDL, kVyrSetup_All, &vars);
            if (mpEngine == nullptr)
                return;
            cResources* pResources = mpEngine->GetResources();
            pResources->AddResourceDir(cString::To16Char(Level()), true);
            mpEngine->GetPhysics()->LoadSurfaceData(Level() + "/materials.cfg");
            for (const char* sType : {"Door", "Prop"})
                pResources->AddEntityLoader(new vyrbench::cPlainObjectLoader(sType), false);
            pResources->AddAreaLoader(new cPathNodeLoader(), false);
            pResources->AddAreaLoader(new cPlayerStartLoader(), false);
            // After the engine: its start sends the log to the bench folder.
            mLog.emplace();
        }
        ~cLevelEngine()
        {
            mLog.reset();
            DestroyVYREngine(mpEngine);
            cRendererDeferred::mbSSAOLoaded = mbSavedSSAO;
            cPlatform::SetApplicationTimeOverride(false, 0);
        }

        static std::string Level() { return vyrbench::BenchFolder().File("demo"); }

        void RemoveMapCache() const { std::remove((Level() + "/demo_level.map_cache").c_str()); }

        cWorld* Load(const std::string& asMap = "demo_level")
        {
            return mpEngine->GetScene()->LoadWorld(asMap + ".map", 0);
        }

        // The level loaded, or null with the benchmark skipped: no display, or a failed load.
        cWorld* LoadOrSkip(benchmark::State& aState)
        {
            if (mpEngine == nullptr)
            {
                aState.SkipWithError("needs a display (DISPLAY) for the engine's window");
                return nullptr;
            }
            cWorld* pWorld = Load();
            if (pWorld == nullptr)
                aState.SkipWithError("the level did not load");
            return pWorld;
        }

        const vyrtest::LogCapture& Log() const { return *mLog; }

        cEngine* mpEngine = nullptr;

    private:
        bool mbSavedSSAO = false;
        std::optional<vyrtest::LogCapture> mLog;

        // Once per program: the level copied, the engine's core content beside it.
        static bool PrepareFolder()
        {
            static bool bReady = false;
            if (bReady)
                return true;
            namespace fs = std::filesystem;
            std::error_code err;
            const std::string sContent = VYR_CONTENT_DIR;
            fs::copy(sContent + "/test/demo", Level(), fs::copy_options::recursive, err);
            if (err)
                return false;
            // Installed files are older than the caches written beside them.
            const auto tInstalled = fs::file_time_type::clock::now() - std::chrono::hours(1);
            for (const auto& entry : fs::recursive_directory_iterator(Level()))
                fs::last_write_time(entry.path(), tInstalled);
            fs::create_directory_symlink(sContent + "/core", vyrbench::BenchFolder().File("core"),
                                         err);
            if (err || chdir(vyrbench::BenchFolder().Path().c_str()) != 0)
                return false;
            bReady = true;
            return true;
        }
    };

    void RunLoad(benchmark::State& aState, bool abFromCache)
    {
        cLevelEngine level;
        // A first load makes the model caches a real installation has, and the map cache.
        level.RemoveMapCache();
        cWorld* pFirst = level.LoadOrSkip(aState);
        if (pFirst == nullptr)
            return;
        cScene* pScene = level.mpEngine->GetScene();
        pScene->DestroyWorld(pFirst);

        double fPeak = 0;
        for (auto _ : aState)
        {
            if (!abFromCache)
            {
                aState.PauseTiming();
                level.RemoveMapCache();
                aState.ResumeTiming();
            }
            cWorld* pWorld = level.Load();
            aState.PauseTiming();
            fPeak = PeakResidentMiB();
            pScene->DestroyWorld(pWorld);
            aState.ResumeTiming();
        }
        if (level.Log().Contains("ERROR: ") ||
            level.Log().Count("    Cache Loading: ") !=
                (abFromCache ? static_cast<int>(aState.iterations()) : 0))
            aState.SkipWithError("the loads were not clean, or not from where they should be");
        aState.counters["peak_rss_mib"] = fPeak;
    }

    // The reference: the full load of the map file, static pass included.
    void BM_LevelLoad_FromMap(benchmark::State& aState)
    {
        RunLoad(aState, false);
    }
    void BM_LevelLoad_FromCache(benchmark::State& aState)
    {
        RunLoad(aState, true);
    }

    double ThreadSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }

    // A map of 500 static objects in a folder of its own: the first 500 rocks of the generated
    // static map, whose models and materials are then searched for too. Its path without the
    // extension, or "" when the static map cannot be read.
    std::string WriteMap500(cLevelEngine& aLevel)
    {
        const std::string sOwn = vyrbench::BenchFolder().File("map500");
        std::filesystem::create_directories(sOwn);
        const std::string sFolder = std::string(VYR_CONTENT_DIR) + "/bench/static";
        const std::string sSource = vyrtest::ReadFile(sFolder + "/bench_static.map");
        const size_t lFirst = sSource.find("<StaticObject ");
        const size_t lEnd = sSource.find("</StaticObjects>");
        if (lFirst == std::string::npos || lEnd == std::string::npos)
            return "";
        size_t lCut = lFirst;
        for (int i = 0; i < 500 && lCut != std::string::npos && lCut < lEnd; ++i)
            lCut = sSource.find("<StaticObject ", lCut + 1);
        if (lCut == std::string::npos || lCut > lEnd)
            lCut = lEnd;
        vyrtest::WriteFile(sOwn + "/bench_500.map", sSource.substr(0, lCut) + sSource.substr(lEnd));
        aLevel.mpEngine->GetResources()->AddResourceDir(cString::To16Char(sOwn));
        aLevel.mpEngine->GetResources()->AddResourceDir(cString::To16Char(sFolder));
        return sOwn + "/bench_500";
    }

    // The map load and the map cache load of one map in turn, each after the other's world
    // is gone, so both meet the same machine load. Counters: the mean milliseconds of each
    // and their ratio (map over cache).
    void RunCacheAgainstMap(benchmark::State& aState, bool abMap500)
    {
        cLevelEngine level;
        if (level.mpEngine == nullptr)
        {
            aState.SkipWithError("needs a display (DISPLAY) for the engine's window");
            return;
        }
        const std::string sMap =
            abMap500 ? WriteMap500(level) : cLevelEngine::Level() + "/demo_level";
        if (sMap.empty())
        {
            aState.SkipWithError("the static map to cut the 500 objects from is missing");
            return;
        }
        cScene* pScene = level.mpEngine->GetScene();
        const std::string sName = cString::GetFileName(sMap);
        auto RemoveMapCache = [&]() { std::remove((sMap + ".map_cache").c_str()); };
        // The first load makes the model caches and the map cache.
        RemoveMapCache();
        cWorld* pFirst = level.Load(sName);
        if (pFirst == nullptr)
        {
            aState.SkipWithError("the map did not load");
            return;
        }
        pScene->DestroyWorld(pFirst);
        const int lCacheLinesBefore = level.Log().Count("    Cache Loading: ");

        double fMapSec = 0, fCacheSec = 0, fMapCpu = 0, fCacheCpu = 0;
        // One timed load: wall seconds and this thread's seconds added to the sums.
        auto TimedLoad = [&](double& afWall, double& afCpu)
        {
            const auto tStart = std::chrono::steady_clock::now();
            const double fCpuStart = ThreadSeconds();
            cWorld* pWorld = level.Load(sName);
            afCpu += ThreadSeconds() - fCpuStart;
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - tStart;
            afWall += wall.count();
            pScene->DestroyWorld(pWorld);
            return wall.count();
        };
        for (auto _ : aState)
        {
            RemoveMapCache();
            const double fMap = TimedLoad(fMapSec, fMapCpu);
            const double fCache = TimedLoad(fCacheSec, fCacheCpu);
            aState.SetIterationTime(fMap + fCache);
        }
        const int lIterations = static_cast<int>(aState.iterations());
        if (level.Log().Contains("ERROR: ") ||
            level.Log().Count("    Cache Loading: ") - lCacheLinesBefore != lIterations)
            aState.SkipWithError("the loads were not clean, or not from where they should be");
        aState.counters["map_ms"] = 1000 * fMapSec / lIterations;
        aState.counters["cache_ms"] = 1000 * fCacheSec / lIterations;
        aState.counters["map_over_cache"] = fCacheSec > 0 ? fMapSec / fCacheSec : 0;
        aState.counters["map_cpu_ms"] = 1000 * fMapCpu / lIterations;
        aState.counters["cache_cpu_ms"] = 1000 * fCacheCpu / lIterations;
        // On this thread's clock a busy machine slows both alike.
        aState.counters["map_over_cache_cpu"] = fCacheCpu > 0 ? fMapCpu / fCacheCpu : 0;
    }

    void BM_LevelLoad_CacheAgainstMap(benchmark::State& aState)
    {
        RunCacheAgainstMap(aState, aState.range(0) != 0);
    }

    // One logic step through the updater, as the main loop runs it, with a character walking
    // in a circle in the hall, the crates settled, sparks and the hum running, and a guard's
    // path search each step.
    void BM_LevelLogicStep(benchmark::State& aState)
    {
        cLevelEngine level;
        cWorld* pWorld = level.LoadOrSkip(aState);
        if (pWorld == nullptr)
            return;
        cScene* pScene = level.mpEngine->GetScene();
        cCamera* pCamera = pScene->CreateCamera(eCameraMoveMode_Walk);
        pScene->SetCurrentListener(pScene->CreateViewport(pCamera, pWorld));
        iCharacterBody* pPlayer =
            pWorld->GetPhysicsWorld()->CreateCharacterBody("player", cVector3f(0.5f, 1.6f, 0.5f));
        pPlayer->SetFeetPosition(cVector3f(0, 0, 2));
        pPlayer->SetCamera(pCamera);
        cAINodeContainer* pNodes = pWorld->CreateAINodeContainer(
            "Default", "Default", cVector3f(0.5f, 1.6f, 0.5f), false, 2, 5, 6, 0.6f);
        if (pNodes == nullptr)
        {
            aState.SkipWithError("the level has no path nodes");
            return;
        }
        cAStarHandler* pAStar = pWorld->CreateAStarHandler(pNodes);
        cUpdater* pUpdater = level.mpEngine->GetUpdater();
        auto Step = [&]()
        {
            pPlayer->Move(eCharDir_Forward, 1);
            pPlayer->AddYaw(0.02f);
            tAINodeList lstPath;
            pAStar->GetPath(cVector3f(0, 0.05f, 3), cVector3f(12, 0.05f, 5), &lstPath);
            pUpdater->RunMessage(eUpdateableMessage_Update, kStep);
            pUpdater->RunMessage(eUpdateableMessage_PostUpdate, kStep);
        };
        // Three seconds for the crates to land first.
        for (int i = 0; i < 180; ++i)
            Step();

        const auto tStart = std::chrono::steady_clock::now();
        for (auto _ : aState)
            Step();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - tStart;
        if (level.Log().Contains("ERROR: "))
            aState.SkipWithError("the level logged an error");
        aState.counters["share_of_step"] =
            elapsed.count() / static_cast<double>(aState.iterations()) / kStep;
    }

    // One frame of the deferred renderer at 640x480 from the hall: its two shadowed spot
    // lights, its point light and box light, finished on the device; without and with ambient
    // occlusion.
    void BM_LevelFrame640x480(benchmark::State& aState)
    {
        cLevelEngine level(aState.range(0) != 0);
        cWorld* pWorld = level.LoadOrSkip(aState);
        if (pWorld == nullptr)
            return;
        cScene* pScene = level.mpEngine->GetScene();
        cCamera* pCamera = pScene->CreateCamera(eCameraMoveMode_Fly);
        pCamera->SetPosition(cVector3f(-1.5f, 1.7f, 5.8f));
        pCamera->SetYaw(0.3f);
        pCamera->SetPitch(-0.35f);
        pScene->CreateViewport(pCamera, pWorld);
        iLowLevelGraphics* pDevice = level.mpEngine->GetGraphics()->GetLowLevel();
        auto Frame = [&]()
        {
            pScene->Render(kStep, 0xFFFFFFFFu);
            pDevice->FlushRendering();
            pDevice->WaitAndFinishRendering();
            pDevice->SwapBuffers();
        };
        // Shaders compile and shadow maps fill on the first frames.
        for (int i = 0; i < 3; ++i)
            Frame();
        for (auto _ : aState)
            Frame();
        if (level.Log().Contains("ERROR: "))
            aState.SkipWithError("the frame logged an error");
    }
} // namespace

BENCHMARK(BM_LevelLoad_FromMap)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLoad_FromCache)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);
// The demo level's loads take a millisecond or two: more of them in a row steady the ratio.
BENCHMARK(BM_LevelLoad_CacheAgainstMap)
    ->ArgName("map500")
    ->Arg(0)
    ->Iterations(30)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLoad_CacheAgainstMap)
    ->ArgName("map500")
    ->Arg(1)
    ->Iterations(5)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLogicStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame640x480)->ArgName("ssao")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
