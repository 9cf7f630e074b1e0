// One drawn frame of the game's map view at 640x480 (needs a display): a lit box in front of a
// still camera in the first test map, drawn with the effect renderer's outline around the box
// and the insanity distortion at full strength, against the same frame with both off, which
// is the reference. Counters: the frame in milliseconds and the ratio to the reference.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Renderer.h"
#include "hud/EffectHandler.h"
#include "hud/EffectRenderer.h"
#include "hud/PostEffectHandler.h"
#include "hud/PostEffect_Insanity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "support/BenchFolder.h"
#include "support/BenchGame.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    using tClock = std::chrono::steady_clock;
    const float kStep = 1.0f / 60.0f;

    // Draws the effect renderer from the map view's passes, as the map handler's callback does.
    class cOverlay : public iRendererCallback
    {
    public:
        void OnPostSolidDraw(cRendererCallbackFunctions* apFunctions) override
        {
            gpBase->mpEffectRenderer->RenderSolid(apFunctions);
        }
        void OnPostTranslucentDraw(cRendererCallbackFunctions* apFunctions) override
        {
            gpBase->mpEffectRenderer->RenderTrans(apFunctions);
            // After the frame's logic, so only the benchmark decides the distortion.
            cKazPostEffect_Insanity* pInsanity = gpBase->mpPostEffectHandler->GetInsanity();
            pInsanity->SetActive(mbOn);
            pInsanity->mfWaveAlpha = mbOn ? 1.0f : 0.0f;
            pInsanity->mfZoomAlpha = mbOn ? 1.0f : 0.0f;
        }
        bool mbOn = false;
    };
    cOverlay gOverlay;
    iRenderable* gpBox = nullptr;

    void EndGame()
    {
        if (gpBase == nullptr)
            return;
        gpBase->mpMapHandler->GetViewport()->RemoveRendererCallback(&gOverlay);
        gpBox = nullptr;
        vyrbench::EndGame();
    }

    // The game in the test map at 640x480, the box and its light in front of a still camera.
    bool StartGame(benchmark::State& aState)
    {
        if (!vyrbench::StartGameAt(aState, "test_a.map", "test/game/", "PlayerStart_A", 640, 480))
            return false;
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        cMesh* pMesh =
            gpBase->mpEngine->GetResources()->GetMeshManager()->CreateMesh("fixture_pillar.dae");
        if (pMesh == nullptr)
        {
            aState.SkipWithError("the box did not load");
            EndGame();
            return false;
        }
        gpBase->mpEffectHandler->GetFade()->FadeIn(0);
        cCamera* pCamera = gpBase->mpEngine->GetScene()->CreateCamera(eCameraMoveMode_Fly);
        pCamera->SetPosition(cVector3f(0, 1, 0));
        cViewport* pView = gpBase->mpMapHandler->GetViewport();
        pView->SetCamera(pCamera);
        pView->AddRendererCallback(&gOverlay);
        cMeshEntity* pBox = pMap->GetWorld()->CreateMeshEntity("BenchBox", pMesh, false);
        pBox->SetPosition(cVector3f(0, 1, -1.5f));
        iLight* pLight = pMap->GetWorld()->CreateLightPoint("BenchLight", "", false);
        pLight->SetDiffuseColor(cColor(1, 1));
        pLight->SetRadius(6);
        pLight->SetPosition(cVector3f(0.3f, 1.5f, 0));
        gpBox = pBox->GetSubMeshEntity(0);
        return true;
    }

    double FrameMs(cScene* apScene, iLowLevelGraphics* apDevice)
    {
        const tClock::time_point start = tClock::now();
        apScene->Render(kStep, 0xFFFFFFFFu);
        apDevice->FlushRendering();
        apDevice->WaitAndFinishRendering();
        apDevice->SwapBuffers();
        return std::chrono::duration<double, std::milli>(tClock::now() - start).count();
    }

    // Frames alternate between on and off, so both see the same machine load.
    void BM_EffectsOverlayFrame640x480(benchmark::State& aState)
    {
        if (!StartGame(aState))
            return;
        cScene* pScene = gpBase->mpEngine->GetScene();
        iLowLevelGraphics* pDevice = gpBase->mpEngine->GetGraphics()->GetLowLevel();
        cKazEffectRenderer* pRenderer = gpBase->mpEffectRenderer;
        for (int i = 0; i < 4; ++i)
            FrameMs(pScene, pDevice);
        double fOn = 0, fOff = 0;
        int lFrames = 0;
        for (auto _ : aState)
        {
            pRenderer->ClearOutlineObjects();
            pRenderer->AddOutlineObject(gpBox);
            gOverlay.mbOn = true;
            FrameMs(pScene, pDevice);
            fOn += FrameMs(pScene, pDevice);
            pRenderer->ClearOutlineObjects();
            gOverlay.mbOn = false;
            FrameMs(pScene, pDevice);
            fOff += FrameMs(pScene, pDevice);
            ++lFrames;
        }
        aState.counters["frame_on_ms"] = fOn / lFrames;
        aState.counters["frame_off_ms"] = fOff / lFrames;
        aState.counters["on_to_off_ratio"] = fOff > 0 ? fOn / fOff : 0;
        EndGame();
    }
} // namespace

BENCHMARK(BM_EffectsOverlayFrame640x480)->Unit(benchmark::kMillisecond)->Iterations(30);
