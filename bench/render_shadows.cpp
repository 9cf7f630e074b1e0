// Four shadowed spot lights over a scene of static boxes with one dynamic box under each
// light: frames where nothing moved (every map reused from the cache) against frames where
// the dynamic boxes move (every map rendered again). Each frame waits for the device, so the
// time includes the drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../tests/graphics/RendererTestScene.h"
#include "support/BenchGL.h"
#include "EngineModules.h"
#include "ShadowTestRenderer.h"
#include "scene/LightSpot.h"

namespace
{
    using namespace vyr;

    constexpr int kLights = 4;
    constexpr int kGrid = 12; // static boxes per side of the floor

    class cShadowBenchScene : public vyrtest::EngineModules
    {
    public:
        bool Setup()
        {
            cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(640, 480);
            if (pDevice == nullptr || !CreateEngineModules(pDevice))
                return false;
            mpDevice = pDevice;
            if (!mpGraphics->Init(640, 480, 32, 0, 0, eGpuProgramFormat_GLSL, "", cVector2l(-1, -1),
                                  mpResources.get(), 0))
                return false;
            const std::string sContent = VYR_CONTENT_DIR;
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/shaders"));
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/models"));
            mpScene = std::make_unique<cScene>(mpGraphics.get(), mpResources.get(), nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
            mpWorld = mpScene->CreateWorld("shadows");
            mpMaterial = std::make_unique<cMaterial>("box", L"box", nullptr, nullptr, &mType);

            iRenderableContainer* pStatic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Static);
            auto AddStatic = [&](const cMatrixf& a_mtx)
            {
                auto pBox = std::make_unique<renderertest::cBoxObject>(pDevice, mpMaterial.get());
                pBox->SetMatrix(a_mtx);
                pBox->SetStatic(true);
                pBox->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
                pStatic->Add(pBox.get());
                mvStatic.push_back(std::move(pBox));
            };
            AddStatic(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, -0.5f, 0)),
                                       cMath::MatrixScale(cVector3f(40, 1, 40))));
            for (int x = 0; x < kGrid; ++x)
                for (int z = 0; z < kGrid; ++z)
                    AddStatic(cMath::MatrixTranslate(
                        cVector3f(x * 3.0f - kGrid * 1.5f, 0.5f, z * 3.0f - kGrid * 1.5f)));
            pStatic->Compile();

            iRenderableContainer* pDynamic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
            mpRenderer =
                std::make_unique<vyrtest::cShadowPassRenderer>(mpGraphics.get(), mpResources.get());
            for (int i = 0; i < kLights; ++i)
            {
                const cVector3f vAt((i % 2) * 12.0f - 6, 0, (i / 2) * 12.0f - 6);
                auto pBox = std::make_unique<renderertest::cBoxObject>(pDevice, mpMaterial.get());
                pBox->SetPosition(vAt + cVector3f(0, 2, 0));
                pBox->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
                pDynamic->Add(pBox.get());
                mvDynamic.push_back(std::move(pBox));

                // Above the box, looking straight down.
                auto pLight = std::make_unique<cLightSpot>("spot" + std::to_string(i), nullptr);
                pLight->SetDiffuseColor(cColor(1, 1, 1, 1));
                pLight->SetRadius(20);
                pLight->SetFOV(cMath::ToRad(90.0f));
                pLight->SetCastShadows(true);
                pLight->SetShadowMapResolution(eShadowMapResolution_Medium);
                pLight->SetMatrix(
                    cMath::MatrixMul(cMath::MatrixTranslate(vAt + cVector3f(0, 10, 0)),
                                     cMath::MatrixRotateX(-cMath::ToRad(90.0f))));
                mpRenderer->mvLights.push_back(pLight.get());
                mvLights.push_back(std::move(pLight));

                mpRenderer->CreateAndAddShadowMap(eShadowMapResolution_Medium,
                                                  cVector3l(512, 512, 1), ePixelFormat_Depth24);
            }

            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 100, 1, 4.0f / 3, false),
                cMath::MatrixTranslate(cVector3f(0, -10, -30)), 100, 0.1f, 1, 4.0f / 3,
                cVector3f(0, 10, 30));
            return true;
        }

        ~cShadowBenchScene()
        {
            if (mpWorld == nullptr)
                return;
            for (auto& pBox : mvDynamic)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(pBox.get());
            for (auto& pBox : mvStatic)
                mpWorld->GetRenderableContainer(eWorldContainerType_Static)->Remove(pBox.get());
            mpRenderer.reset();
            mpScene.reset();
            mvDynamic.clear();
            mvStatic.clear();
            mpMaterial.reset();
            mpResources.reset();
            mpGraphics.reset();
        }

        // One frame; how many maps it rendered.
        int Frame()
        {
            const int lBefore = mpRenderer->mlRenderCount;
            ++iRenderer::mlRenderFrameCount;
            mpRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, nullptr);
            mpDevice->WaitAndFinishRendering();
            return mpRenderer->mlRenderCount - lBefore;
        }

        void MoveCasters(int alFrame)
        {
            for (size_t i = 0; i < mvDynamic.size(); ++i)
            {
                const float fX = (static_cast<int>(i) % 2) * 12.0f - 6;
                const float fZ = (static_cast<int>(i) / 2) * 12.0f - 6;
                mvDynamic[i]->SetPosition(
                    cVector3f(fX + std::sin(alFrame * 0.1f), 2, fZ + std::cos(alFrame * 0.1f)));
            }
        }

    private:
        cLowLevelGraphicsSDL* mpDevice = nullptr;
        renderertest::cPlainType mType{false};
        std::unique_ptr<cScene> mpScene;
        cWorld* mpWorld = nullptr;
        std::unique_ptr<cMaterial> mpMaterial;
        std::vector<std::unique_ptr<renderertest::cBoxObject>> mvStatic, mvDynamic;
        std::vector<std::unique_ptr<cLightSpot>> mvLights;
        std::unique_ptr<vyrtest::cShadowPassRenderer> mpRenderer;
        cFrustum mFrustum;
        cRenderSettings mSettings;
        cRenderTarget mTarget;
    };

    cShadowBenchScene* Scene()
    {
        static cShadowBenchScene* pScene = nullptr;
        static bool bTried = false;
        if (!bTried)
        {
            bTried = true;
            pScene = new cShadowBenchScene();
            if (!pScene->Setup())
            {
                delete pScene;
                pScene = nullptr;
            }
        }
        return pScene;
    }

    void BM_ShadowMapsReused(benchmark::State& aState)
    {
        cShadowBenchScene* pScene = Scene();
        if (pScene == nullptr)
        {
            aState.SkipWithError("no GL device");
            return;
        }
        pScene->Frame(); // fills the caches
        int lRendered = 0;
        for (auto _ : aState)
            lRendered += pScene->Frame();
        if (lRendered != 0)
            aState.SkipWithError("an unchanged scene rendered a shadow map");
        aState.counters["maps_per_frame"] =
            benchmark::Counter(static_cast<double>(lRendered) / aState.iterations());
    }
    BENCHMARK(BM_ShadowMapsReused)->Unit(benchmark::kMicrosecond);

    void BM_ShadowMapsRerendered(benchmark::State& aState)
    {
        cShadowBenchScene* pScene = Scene();
        if (pScene == nullptr)
        {
            aState.SkipWithError("no GL device");
            return;
        }
        int lFrame = 0, lRendered = 0;
        for (auto _ : aState)
        {
            pScene->MoveCasters(++lFrame);
            lRendered += pScene->Frame();
        }
        if (lRendered != kLights * static_cast<int>(aState.iterations()))
            aState.SkipWithError("moving casters did not render every map");
        aState.counters["maps_per_frame"] =
            benchmark::Counter(static_cast<double>(lRendered) / aState.iterations());
    }
    BENCHMARK(BM_ShadowMapsRerendered)->Unit(benchmark::kMicrosecond);
} // namespace
