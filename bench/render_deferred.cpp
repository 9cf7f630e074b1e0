// Deferred frames over a floor and a grid of boxes: without lights (the depth, G-buffer,
// illumination and copy passes) with 3 and 4 G-buffer textures of 8-bit and 16-bit float
// texels, and with 1, 8 and 32 point lights; at a 320x240 and a 640x480 target (the window is
// 640x480; the smaller view is drawn into its corner). Each frame waits for the device, so
// the time includes the drawing. Four shadowed spot lights over the grid compare cached shadow
// maps (nothing moves) with maps drawn again each frame (a caster under each light moves).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "RendererDeferredTestScene.h"
#include "support/BenchShadowScene.h"

namespace
{
    using namespace vyr;

    constexpr int kGrid = 8;

    class cDeferredBenchScene : public vyrbench::cBenchSceneModules
    {
    public:
        bool Setup()
        {
            if (!OpenWorld("deferred", {"/core/shaders", "/core/models", "/core/textures"}))
                return false;
            if (!mGrey.Create(mpGraphics.get(), mpResources.get(), mpDevice))
                return false;

            iRenderableContainer* pStatic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Static);
            vyrbench::AddFloorAndGrid(kGrid,
                                      [&](const cMatrixf& a_mtx)
                                      {
                                          mvBoxes.push_back(std::make_unique<vyrtest::cMeshBox>(
                                              mpDevice, mGrey.mpMaterial.get(), a_mtx));
                                          mvBoxes.back()->SetStatic(true);
                                          mvBoxes.back()->SetRenderFlagBit(
                                              eRenderableFlag_ShadowCaster, true);
                                          pStatic->Add(mvBoxes.back().get());
                                      });
            pStatic->Compile();

            vyrbench::SetupBenchCamera(&mFrustum, 6, 20);
            return true;
        }

        ~cDeferredBenchScene()
        {
            if (mpWorld == nullptr)
                return;
            mpRenderer.reset();
            SetLightCount(0);
            SetShadowedSpots(false);
            mpFalloff.reset();
            for (auto& pBox : mvBoxes)
                mpWorld->GetRenderableContainer(eWorldContainerType_Static)->Remove(pBox.get());
            CloseWorld();
            mvBoxes.clear();
            mGrey.Destroy();
            mpResources.reset();
            mpGraphics.reset();
        }

        // A renderer for the layout, with the material programs compiled for it.
        bool UseLayout(int alType, int alTargets)
        {
            cRendererDeferred::mGBufferType = alType;
            cRendererDeferred::mlNumOfGBufferTextures = alTargets;
            mGrey.mpType->Reload();
            mpRenderer.reset();
            mpRenderer = std::make_unique<cRendererDeferred>(mpGraphics.get(), mpResources.get());
            return mpRenderer->LoadData();
        }

        void Frame(int alWidth, int alHeight)
        {
            mTarget.mvSize = cVector2l(alWidth, alHeight);
            RenderFrame(mpRenderer.get());
        }

        int ListedObjects() const { return mSettings.mpRenderList->GetSolidObjectNum(); }
        int ListedLights() const { return mSettings.mpRenderList->GetLightNum(); }

        // Point lights of radius 4 spread over the grid, above the boxes.
        void SetLightCount(int alCount)
        {
            iRenderableContainer* pDynamic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
            for (auto& pLight : mvLights)
                pDynamic->Remove(pLight.get());
            mvLights.clear();
            if (mpFalloff == nullptr)
                mpFalloff = vyrbench::MakeFalloffMap(mpDevice);
            for (int i = 0; i < alCount; ++i)
            {
                mvLights.push_back(vyrbench::MakePointLight(
                    "p" + std::to_string(i),
                    cVector3f((i % 8) * 3.0f - 10.5f, 2, (i / 8) * 3.0f - 10.5f), 4,
                    cColor(0.3f, 0.3f, 0.3f, 0), mpFalloff.get()));
                pDynamic->Add(mvLights.back().get());
            }
        }

        // Four shadowed spot lights pointing down at the grid, each with a dynamic caster box
        // under it.
        void SetShadowedSpots(bool abOn)
        {
            iRenderableContainer* pDynamic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
            for (auto& pLight : mvSpots)
                pDynamic->Remove(pLight.get());
            for (auto& pCaster : mvCasters)
                pDynamic->Remove(pCaster.get());
            mvSpots.clear();
            mvCasters.clear();
            if (!abOn)
                return;
            SetLightCount(0); // makes the falloff map
            for (int i = 0; i < 4; ++i)
            {
                const cVector3f vPos((i % 2) * 9.0f - 4.5f, 6, (i / 2) * 9.0f - 4.5f);
                mvSpots.push_back(vyrbench::MakeDownwardSpot("s" + std::to_string(i), vPos, 10, 60,
                                                             cColor(0.5f, 0.5f, 0.5f, 0)));
                cLightSpot* pSpot = mvSpots.back().get();
                pSpot->SetAspect(1);
                pSpot->SetFalloffMap(mpFalloff.get());
                pSpot->SetSpotFalloffMap(mpFalloff.get());
                pDynamic->Add(pSpot);

                mvCasters.push_back(std::make_unique<vyrtest::cMeshBox>(
                    mpDevice, mGrey.mpMaterial.get(),
                    cMath::MatrixTranslate(vPos - cVector3f(0, 3, 0))));
                mvCasters.back()->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
                pDynamic->Add(mvCasters.back().get());
            }
        }

        // A small step of every caster; the shadow maps must be drawn again.
        void MoveCasters(int alFrame)
        {
            const float fOffset = (alFrame % 2 == 0) ? 0.05f : -0.05f;
            for (auto& pCaster : mvCasters)
            {
                cMatrixf mtx = pCaster->GetWorldMatrix();
                mtx.SetTranslation(mtx.GetTranslation() + cVector3f(fOffset, 0, 0));
                pCaster->SetMatrix(mtx);
            }
        }

        int RenderedLights() const { return mSettings.mlRenderedLightCount; }

    private:
        std::vector<std::unique_ptr<cLightSpot>> mvSpots;
        std::vector<std::unique_ptr<vyrtest::cMeshBox>> mvCasters;
        vyrbench::cBenchGreyMaterial mGrey;
        std::vector<std::unique_ptr<vyrtest::cMeshBox>> mvBoxes;
        std::vector<std::unique_ptr<cLightPoint>> mvLights;
        std::unique_ptr<iTexture> mpFalloff;
        std::unique_ptr<cRendererDeferred> mpRenderer;
    };

    cDeferredBenchScene* Scene()
    {
        return vyrbench::SharedBenchScene<cDeferredBenchScene>();
    }

    // Arguments: target width, G-buffer type (0 RGBA8, 1 RGBA16F), G-buffer textures.
    void BM_DeferredFrameNoLights(benchmark::State& aState)
    {
        cDeferredBenchScene* pScene = Scene();
        if (pScene == nullptr)
        {
            aState.SkipWithError("no GL device");
            return;
        }
        const int lWidth = static_cast<int>(aState.range(0));
        if (!pScene->UseLayout(static_cast<int>(aState.range(1)),
                               static_cast<int>(aState.range(2))))
        {
            aState.SkipWithError("the renderer did not load");
            return;
        }
        pScene->SetLightCount(0);
        pScene->Frame(lWidth, lWidth * 3 / 4); // compiles what the first frame needs
        for (auto _ : aState)
            pScene->Frame(lWidth, lWidth * 3 / 4);
        if (pScene->ListedObjects() == 0)
            aState.SkipWithError("nothing was drawn");
        aState.SetLabel(std::string(aState.range(1) == 1 ? "RGBA16F" : "RGBA8") + " x" +
                        std::to_string(aState.range(2)));
    }
    BENCHMARK(BM_DeferredFrameNoLights)
        ->ArgsProduct({{320, 640}, {0, 1}, {3, 4}})
        ->Unit(benchmark::kMillisecond);

    // Arguments: target width, point lights; RGBA8 with 4 textures.
    void BM_DeferredFramePointLights(benchmark::State& aState)
    {
        cDeferredBenchScene* pScene = Scene();
        if (pScene == nullptr)
        {
            aState.SkipWithError("no GL device");
            return;
        }
        const int lWidth = static_cast<int>(aState.range(0));
        if (!pScene->UseLayout(0, 4))
        {
            aState.SkipWithError("the renderer did not load");
            return;
        }
        pScene->SetLightCount(static_cast<int>(aState.range(1)));
        pScene->Frame(lWidth, lWidth * 3 / 4);
        for (auto _ : aState)
            pScene->Frame(lWidth, lWidth * 3 / 4);
        if (pScene->ListedLights() == 0)
            aState.SkipWithError("no light was visible");
        pScene->SetLightCount(0);
    }
    BENCHMARK(BM_DeferredFramePointLights)
        ->ArgsProduct({{320, 640}, {1, 8, 32}})
        ->Unit(benchmark::kMillisecond);

    // Argument: 0 a static scene (the shadow maps are cached), 1 moving casters (drawn again
    // every frame); 640x480, RGBA8 with 4 textures.
    void BM_DeferredFrameShadowedSpots(benchmark::State& aState)
    {
        cDeferredBenchScene* pScene = Scene();
        if (pScene == nullptr)
        {
            aState.SkipWithError("no GL device");
            return;
        }
        if (!pScene->UseLayout(0, 4))
        {
            aState.SkipWithError("the renderer did not load");
            return;
        }
        const bool bMoving = aState.range(0) != 0;
        pScene->SetShadowedSpots(true);
        pScene->Frame(640, 480);
        int lFrame = 0;
        for (auto _ : aState)
        {
            if (bMoving)
                pScene->MoveCasters(++lFrame);
            pScene->Frame(640, 480);
        }
        if (pScene->RenderedLights() != 4)
            aState.SkipWithError("not every spot light was drawn");
        pScene->SetShadowedSpots(false);
        aState.SetLabel(bMoving ? "moving casters" : "cached maps");
    }
    BENCHMARK(BM_DeferredFrameShadowedSpots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
