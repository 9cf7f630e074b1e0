#pragma once
// The reference of the demo's frame pair: the engine alone, in a process of its own (a second
// engine needs its own window), drawing the demo map from the view the game's frames were
// drawn from, through a renderer given the start switches the game set, on request a block
// of frames at a time.
#include "demo_game.h"

#include <sys/resource.h>

#include <ctime>
#include <string>
#include <vector>

#include "graphics/RendererDeferred.h"
#include "physics/Physics.h"
#include "resources/Resources.h"
#include "scene/Camera.h"
#include "scene/World.h"
#include "support/BenchObjectLoader.h"
#include "support/BenchSideProcess.h"

namespace demobench
{
    // The hidden benchmark the engine alone's process runs.
    constexpr const char* kEngineAloneServe = "EngineAloneServe";

    // The renderer's start switches (read when an engine is made), as the game set them.
    struct cRendererSwitches
    {
        int mlShadowQuality = 0, mlShadowResolution = 0, mlParallaxQuality = 0, mlParallax = 0,
            mlRefraction = 0, mlSSAOSizeDiv = 0, mlSSAOSamples = 0, mlSSAO = 0, mlGBufferType = 0,
            mlGBufferTextures = 0, mlEdgeSmooth = 0;

        static cRendererSwitches Current()
        {
            cRendererSwitches switches;
            switches.mlShadowQuality = iRenderer::mShadowMapQuality;
            switches.mlShadowResolution = static_cast<int>(iRenderer::mShadowMapResolution);
            switches.mlParallaxQuality = iRenderer::mParallaxQuality;
            switches.mlParallax = iRenderer::mbParallaxEnabled ? 1 : 0;
            switches.mlRefraction = iRenderer::mbRefractionEnabled ? 1 : 0;
            switches.mlSSAOSizeDiv = cRendererDeferred::mlSSAOBufferSizeDiv;
            switches.mlSSAOSamples = cRendererDeferred::mlSSAONumOfSamples;
            switches.mlSSAO = cRendererDeferred::mbSSAOLoaded ? 1 : 0;
            switches.mlGBufferType = cRendererDeferred::mGBufferType;
            switches.mlGBufferTextures = cRendererDeferred::mlNumOfGBufferTextures;
            switches.mlEdgeSmooth = cRendererDeferred::mbEdgeSmoothLoaded ? 1 : 0;
            return switches;
        }

        void Apply() const
        {
            iRenderer::mShadowMapQuality = mlShadowQuality;
            iRenderer::mShadowMapResolution = static_cast<eShadowMapResolution>(mlShadowResolution);
            iRenderer::mParallaxQuality = mlParallaxQuality;
            iRenderer::mbParallaxEnabled = mlParallax != 0;
            iRenderer::mbRefractionEnabled = mlRefraction != 0;
            cRendererDeferred::mlSSAOBufferSizeDiv = mlSSAOSizeDiv;
            cRendererDeferred::mlSSAONumOfSamples = mlSSAOSamples;
            cRendererDeferred::mbSSAOLoaded = mlSSAO != 0;
            cRendererDeferred::mGBufferType = mlGBufferType;
            cRendererDeferred::mlNumOfGBufferTextures = mlGBufferTextures;
            cRendererDeferred::mbEdgeSmoothLoaded = mlEdgeSmooth != 0;
        }
    };

    // The view the game's frames were drawn from, and the renderer they were drawn through,
    // for the reference to draw alike.
    struct cView
    {
        cVector3f mvPos;
        float mfYaw = 0, mfPitch = 0, mfRoll = 0, mfFOV = 0, mfAspect = 1, mfNear = 0.05f,
              mfFar = 100;
        std::string msResources, msMaterials;
        cRendererSwitches mSwitches;
    };

    inline double ThreadMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
    }

    // The times this thread went to sleep: on the software renderer, each is a wait for its
    // threads to finish what the frame handed them, and on a busy machine each costs the thread
    // a sleep and a wake-up.
    inline double ThreadWaits()
    {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return static_cast<double>(usage.ru_nvcsw);
    }

    // Wall and this thread's milliseconds of drawn frames, and its waits, added up. The
    // software renderer draws on threads of its own, so on a busy machine the wall time swings
    // more than the thread's.
    struct cFrameTimes
    {
        double mfMs = 0, mfCpuMs = 0, mfWaits = 0;
        int mlFrames = 0;

        void Time(cEngine* apEngine)
        {
            const tClock::time_point start = tClock::now();
            const double fCpuStart = ThreadMs();
            const double fWaitsStart = ThreadWaits();
            Frame(apEngine);
            mfWaits += ThreadWaits() - fWaitsStart;
            mfCpuMs += ThreadMs() - fCpuStart;
            mfMs += demobench::Ms(start, tClock::now());
            ++mlFrames;
        }
        double Ms() const { return mlFrames > 0 ? mfMs / mlFrames : 0; }
        double CpuMs() const { return mlFrames > 0 ? mfCpuMs / mlFrames : 0; }
        double Waits() const { return mlFrames > 0 ? mfWaits / mlFrames : 0; }
    };

    // The engine alone with the demo map loaded, drawing from the view; null, with the reason
    // in asError, when it could not be made.
    inline cEngine* CreateEngineAlone(const cView& aView, std::string& asError)
    {
        aView.mSwitches.Apply();
        EnterGameFolder();
        vyrbench::LogToBenchFolder();
        cEngineInitVars vars;
        vars.mlScreenWidth = 800;
        vars.mlScreenHeight = 600;
        cEngine* pEngine = CreateVYREngine(eVyrAPI_SDL, kVyrSetup_All, &vars);
        if (pEngine == nullptr)
        {
            asError = "no engine";
            return nullptr;
        }
        cResources* pResources = pEngine->GetResources();
        pResources->LoadResourceDirsFile(aView.msResources);
        pEngine->GetPhysics()->LoadSurfaceData(aView.msMaterials);
        for (const char* sType :
             {"StaticProp", "Object", "SwingDoor", "Lever", "Wheel", "Lamp", "Photocell",
              "MoveObject", "Item", "Chest", "LevelDoor", "Button", "OilBarrel", "CritterBug",
              "CritterSpider", "Enemy_Grunt", "Enemy_WaterLurker"})
            pResources->AddEntityLoader(new vyrbench::cPlainObjectLoader(sType), false);
        cScene* pScene = pEngine->GetScene();
        cWorld* pWorld = pScene->LoadWorld(std::string(kMapFolder) + kMap, 0);
        if (pWorld == nullptr)
        {
            asError = "the engine did not load the demo map";
            DestroyVYREngine(pEngine);
            return nullptr;
        }
        cCamera* pCamera = pScene->CreateCamera(eCameraMoveMode_Fly);
        pCamera->SetPosition(aView.mvPos);
        pCamera->SetYaw(aView.mfYaw);
        pCamera->SetPitch(aView.mfPitch);
        pCamera->SetRoll(aView.mfRoll);
        pCamera->SetFOV(aView.mfFOV);
        pCamera->SetAspect(aView.mfAspect);
        pCamera->SetNearClipPlane(aView.mfNear);
        pCamera->SetFarClipPlane(aView.mfFar);
        pScene->CreateViewport(pCamera, pWorld);
        // Shaders compile and shadow maps fill on the first frames, as in the game's warm-up.
        for (int i = 0; i < 30; ++i)
            Frame(pEngine);
        return pEngine;
    }

    // The view handed to the engine alone's process in its environment, the numbers exact.
    constexpr const char* kViewVar = "VYR_BENCH_VIEW";
    constexpr const char* kSwitchesVar = "VYR_BENCH_RENDERER_SWITCHES";
    constexpr const char* kResourcesVar = "VYR_BENCH_VIEW_RESOURCES";
    constexpr const char* kMaterialsVar = "VYR_BENCH_VIEW_MATERIALS";

    inline std::vector<std::string> ViewVariables(const cView& aView)
    {
        char sNumbers[256];
        snprintf(sNumbers, sizeof(sNumbers), "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g",
                 aView.mvPos.x, aView.mvPos.y, aView.mvPos.z, aView.mfYaw, aView.mfPitch,
                 aView.mfRoll, aView.mfFOV, aView.mfAspect, aView.mfNear, aView.mfFar);
        const cRendererSwitches& s = aView.mSwitches;
        char sSwitches[256];
        snprintf(sSwitches, sizeof(sSwitches), "%d %d %d %d %d %d %d %d %d %d %d",
                 s.mlShadowQuality, s.mlShadowResolution, s.mlParallaxQuality, s.mlParallax,
                 s.mlRefraction, s.mlSSAOSizeDiv, s.mlSSAOSamples, s.mlSSAO, s.mlGBufferType,
                 s.mlGBufferTextures, s.mlEdgeSmooth);
        return {std::string(kViewVar) + "=" + sNumbers, std::string(kSwitchesVar) + "=" + sSwitches,
                std::string(kResourcesVar) + "=" + aView.msResources,
                std::string(kMaterialsVar) + "=" + aView.msMaterials};
    }

    // The view from the environment; false when a part of it is missing.
    inline bool ViewFromEnvironment(cView& aView)
    {
        const char* sNumbers = getenv(kViewVar);
        const char* sSwitches = getenv(kSwitchesVar);
        const char* sResources = getenv(kResourcesVar);
        const char* sMaterials = getenv(kMaterialsVar);
        if (sNumbers == nullptr || sSwitches == nullptr || sResources == nullptr ||
            sMaterials == nullptr)
            return false;
        aView.msResources = sResources;
        aView.msMaterials = sMaterials;
        cRendererSwitches& s = aView.mSwitches;
        return sscanf(sSwitches, "%d %d %d %d %d %d %d %d %d %d %d", &s.mlShadowQuality,
                      &s.mlShadowResolution, &s.mlParallaxQuality, &s.mlParallax, &s.mlRefraction,
                      &s.mlSSAOSizeDiv, &s.mlSSAOSamples, &s.mlSSAO, &s.mlGBufferType,
                      &s.mlGBufferTextures, &s.mlEdgeSmooth) == 11 &&
               sscanf(sNumbers, "%f %f %f %f %f %f %f %f %f %f", &aView.mvPos.x, &aView.mvPos.y,
                      &aView.mvPos.z, &aView.mfYaw, &aView.mfPitch, &aView.mfRoll, &aView.mfFOV,
                      &aView.mfAspect, &aView.mfNear, &aView.mfFar) == 10;
    }

    // In the engine alone's process only: the engine made from the view, then for every count
    // of frames asked a frame drawn untimed and that many timed, their wall and thread
    // milliseconds and the thread's waits sent back, until the socket closes. The first answer
    // is 1 when the engine is ready, else 0 and the reason.
    inline void BM_EngineAloneServe(benchmark::State& aState)
    {
        const int lFd = vyrbench::SideSocket();
        cView view;
        std::string sError = "the view did not reach the engine alone";
        cEngine* pEngine = ViewFromEnvironment(view) ? CreateEngineAlone(view, sError) : nullptr;
        const char cReady = pEngine != nullptr ? 1 : 0;
        vyrbench::SendAll(lFd, &cReady, 1);
        if (pEngine == nullptr)
        {
            vyrbench::SendAll(lFd, sError.data(), sError.size());
        }
        else
        {
            int lFrames = 0;
            while (vyrbench::ReceiveAll(lFd, &lFrames, sizeof(lFrames)) && lFrames > 0)
            {
                Frame(pEngine);
                cFrameTimes block;
                for (int i = 0; i < lFrames; ++i)
                    block.Time(pEngine);
                const double vTimes[3] = {block.mfMs, block.mfCpuMs, block.mfWaits};
                if (!vyrbench::SendAll(lFd, vTimes, sizeof(vTimes)))
                    break;
            }
            DestroyVYREngine(pEngine);
        }
        for (auto _ : aState)
        {
        }
    }

    // The engine alone in a process of its own, started from the view and ready to draw;
    // false with the reason in asError.
    inline bool StartEngineAlone(vyrbench::cSideProcess& aProcess, const cView& aView,
                                 std::string& asError)
    {
        char cReady = 0;
        if (!aProcess.Start(kEngineAloneServe, ViewVariables(aView)) ||
            !vyrbench::ReceiveAll(aProcess.Socket(), &cReady, 1))
        {
            asError = "the engine alone's process did not start";
            return false;
        }
        if (cReady == 1)
            return true;
        char sReason[256];
        const ssize_t lLen = recv(aProcess.Socket(), sReason, sizeof(sReason), 0);
        asError = lLen > 0 ? std::string(sReason, static_cast<size_t>(lLen))
                           : "the engine alone did not start";
        return false;
    }

    // The engine alone's share of the pair: that many of its frames, after one untimed.
    inline bool EngineAloneBlock(vyrbench::cSideProcess& aProcess, int alFrames,
                                 cFrameTimes& aTimes)
    {
        double vTimes[3] = {0, 0, 0};
        if (!vyrbench::SendAll(aProcess.Socket(), &alFrames, sizeof(alFrames)) ||
            !vyrbench::ReceiveAll(aProcess.Socket(), vTimes, sizeof(vTimes)))
            return false;
        aTimes.mfMs += vTimes[0];
        aTimes.mfCpuMs += vTimes[1];
        aTimes.mfWaits += vTimes[2];
        aTimes.mlFrames += alFrames;
        return true;
    }
} // namespace demobench
