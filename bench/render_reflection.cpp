// The cost of one world-reflecting water surface per deferred frame: a lake under a grid of
// boxes lit by point lights, drawn at 640x480 with the reflection rendered (the whole world
// again, mirrored, at half size) and with reflections switched off in the settings (the
// reflection texture is then only cleared). Each frame waits for the device, so the time
// includes the drawing; the runs share one scene, so their ratios are the reflection's cost and
// that of ambient occlusion and edge smoothing inside it (the main view draws neither).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../tests/graphics/RendererDeferredReflectionScene.h"
#include "../tests/graphics/RendererDeferredTestScene.h"
#include "EngineModules.h"
#include "scene/LightPoint.h"
#include "support/BenchGL.h"

namespace
{
    using namespace vyr;

    constexpr int kGrid = 6;
    constexpr int kLights = 8;

    class cReflectionBenchScene : public vyrtest::EngineModules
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
            for (const char* sDir : {"/core/shaders", "/core/models", "/core/textures"})
                mpResources->AddResourceDir(cString::To16Char(sContent + sDir));
            mpScene = std::make_unique<cScene>(mpGraphics.get(), mpResources.get(), nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
            mpWorld = mpScene->CreateWorld("lake");

            iRenderer::mbRefractionEnabled = true;
            cRendererDeferred::mbSSAOLoaded = true;
            cRendererDeferred::mbEdgeSmoothLoaded = true;
            mSettings.mbSSAOActive = false;
            mpRenderer = std::make_unique<cRendererDeferred>(mpGraphics.get(), mpResources.get());
            if (!mpRenderer->LoadData())
                return false;

            mpSolid =
                std::make_unique<cMaterialType_SolidDiffuse>(mpGraphics.get(), mpResources.get());
            mpSolid->LoadData();
            mpWaterType =
                std::make_unique<deferredtest::cTestWaterType>(mpGraphics.get(), mpResources.get());
            mpWaterType->SetName("water");
            mpWaterType->LoadData();
            mpWaterType->mpRenderer = mpRenderer.get();

            mpGrey = Texture(128, 128, 128);
            mpWhite = Texture(255, 255, 255);
            mpFlatNormal = Texture(128, 128, 255);
            mpFalloff.reset(
                pDevice->CreateTexture("falloff", eTextureType_1D, eTextureUsage_Normal));
            unsigned char vFalloff[16 * 4];
            for (int i = 0; i < 16; ++i)
            {
                vFalloff[i * 4 + 0] = vFalloff[i * 4 + 1] = vFalloff[i * 4 + 2] =
                    static_cast<unsigned char>(255 - i * 17);
                vFalloff[i * 4 + 3] = 255;
            }
            if (!mpFalloff->CreateFromRawData(cVector3l(16, 1, 1), ePixelFormat_RGBA, vFalloff))
                return false;
            mpFalloff->SetWrapSTR(eTextureWrap_ClampToEdge);

            mpMaterial = std::make_unique<cMaterial>("grey", L"grey", mpGraphics.get(),
                                                     mpResources.get(), mpSolid.get());
            mpMaterial->SetAutoDestroyTextures(false);
            mpMaterial->SetTexture(eMaterialTexture_Diffuse, mpGrey.get());
            cResourceVarsObject vars;
            mpMaterial->LoadVariablesFromVarsObject(&vars);
            mpMaterial->Compile();
            mpWaterMaterial = deferredtest::NewMirrorWaterMaterial(
                mpGraphics.get(), mpResources.get(), mpWaterType.get(), mpWhite.get(),
                mpFlatNormal.get(), 0, true);

            iRenderableContainer* pStatic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Static);
            for (int x = 0; x < kGrid; ++x)
                for (int z = 0; z < kGrid; ++z)
                {
                    mvBoxes.push_back(std::make_unique<deferredtest::cMeshBox>(
                        pDevice, mpMaterial.get(),
                        cMath::MatrixTranslate(
                            cVector3f(x * 3.0f - kGrid * 1.5f, 0.7f, z * 3.0f - kGrid * 1.5f))));
                    mvBoxes.back()->SetStatic(true);
                    pStatic->Add(mvBoxes.back().get());
                }
            pStatic->Compile();

            iRenderableContainer* pDynamic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
            for (int i = 0; i < kLights; ++i)
            {
                mvLights.push_back(std::make_unique<cLightPoint>("p" + std::to_string(i), nullptr));
                cLightPoint* pLight = mvLights.back().get();
                pLight->SetRadius(5);
                pLight->SetDiffuseColor(cColor(0.4f, 0.4f, 0.4f, 0));
                pLight->SetFalloffMap(mpFalloff.get());
                pLight->SetPosition(cVector3f((i % 4) * 4.0f - 6, 2.5f, (i / 4) * 6.0f - 3));
                pDynamic->Add(pLight);
            }
            mpLake = std::make_unique<deferredtest::cWater>(pDevice, mpWaterMaterial.get(),
                                                            cVector3f(0, 0, 0), 60);
            pDynamic->Add(mpLake->mpEntity.get());

            const cVector3f vEye(0, 5, 16);
            const float fPitch = 0.35f, fAspect = 4.0f / 3;
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 100, 1, fAspect, false),
                cMath::MatrixMul(cMath::MatrixRotateX(fPitch), cMath::MatrixTranslate(vEye * -1)),
                100, 0.1f, 1, fAspect, vEye);
            mSettings.mClearColor = cColor(0.2f, 0.3f, 0.5f, 1);
            return true;
        }

        ~cReflectionBenchScene()
        {
            if (mpWorld == nullptr)
                return;
            mpRenderer.reset();
            iRenderableContainer* pDynamic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
            if (mpLake)
                pDynamic->Remove(mpLake->mpEntity.get());
            for (auto& pLight : mvLights)
                pDynamic->Remove(pLight.get());
            for (auto& pBox : mvBoxes)
                mpWorld->GetRenderableContainer(eWorldContainerType_Static)->Remove(pBox.get());
            mpScene.reset();
            mpLake.reset();
            mvLights.clear();
            mvBoxes.clear();
            mpWaterMaterial.reset();
            mpMaterial.reset();
            mpWaterType.reset();
            mpSolid.reset();
            mpGrey.reset();
            mpWhite.reset();
            mpFlatNormal.reset();
            mpFalloff.reset();
            mpResources.reset();
            mpGraphics.reset();
        }

        void Frame(bool abReflection, bool abReflectionPasses)
        {
            mSettings.mbRenderWorldReflection = abReflection;
            mSettings.mpReflectionSettings->mbSSAOActive = abReflectionPasses;
            mSettings.mpReflectionSettings->mbUseEdgeSmooth = abReflectionPasses;
            ++iRenderer::mlRenderFrameCount;
            mpRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, nullptr);
            mpDevice->WaitAndFinishRendering();
        }

        // What the last frame's reflection drew: nothing when it was only cleared.
        int ReflectedObjects() const
        {
            return mSettings.mpReflectionSettings->mpRenderList->GetSolidObjectNum();
        }
        int ListedObjects() const { return mSettings.mpRenderList->GetSolidObjectNum(); }

    private:
        std::unique_ptr<iTexture> Texture(unsigned char r, unsigned char g, unsigned char b)
        {
            std::unique_ptr<iTexture> pTexture(
                mpDevice->CreateTexture("flat", eTextureType_2D, eTextureUsage_Normal));
            unsigned char vData[4] = {r, g, b, 255};
            pTexture->CreateFromRawData(cVector3l(1, 1, 1), ePixelFormat_RGBA, vData);
            return pTexture;
        }

        cLowLevelGraphicsSDL* mpDevice = nullptr;
        std::unique_ptr<cScene> mpScene;
        cWorld* mpWorld = nullptr;
        std::unique_ptr<cRendererDeferred> mpRenderer;
        std::unique_ptr<cMaterialType_SolidDiffuse> mpSolid;
        std::unique_ptr<deferredtest::cTestWaterType> mpWaterType;
        std::unique_ptr<iTexture> mpGrey, mpWhite, mpFlatNormal, mpFalloff;
        std::unique_ptr<cMaterial> mpMaterial;
        std::unique_ptr<cMaterial> mpWaterMaterial;
        std::vector<std::unique_ptr<deferredtest::cMeshBox>> mvBoxes;
        std::vector<std::unique_ptr<cLightPoint>> mvLights;
        std::unique_ptr<deferredtest::cWater> mpLake;
        cFrustum mFrustum;
        cRenderSettings mSettings;
        cRenderTarget mTarget;
    };

    cReflectionBenchScene* Scene()
    {
        static cReflectionBenchScene* pScene = nullptr;
        static bool bTried = false;
        if (!bTried)
        {
            bTried = true;
            pScene = new cReflectionBenchScene();
            if (!pScene->Setup())
            {
                delete pScene;
                pScene = nullptr;
            }
        }
        return pScene;
    }

    // Argument: 0 reflections off in the settings (the reference), 1 the lake reflects, 2 the
    // reflection with ambient occlusion and edge smoothing on.
    void BM_DeferredFrameWithReflection(benchmark::State& aState)
    {
        cReflectionBenchScene* pScene = Scene();
        if (pScene == nullptr)
        {
            aState.SkipWithError("no GL device");
            return;
        }
        const bool bReflection = aState.range(0) != 0;
        const bool bPasses = aState.range(0) == 2;
        pScene->Frame(bReflection, bPasses); // compiles what the first frame needs
        for (auto _ : aState)
            pScene->Frame(bReflection, bPasses);
        if (pScene->ListedObjects() == 0)
            aState.SkipWithError("nothing was drawn");
        else if (bReflection && pScene->ReflectedObjects() == 0)
            aState.SkipWithError("the reflection drew nothing");
        aState.SetLabel(bPasses       ? "one reflecting surface, SSAO and edge smoothing"
                        : bReflection ? "one reflecting surface"
                                      : "reflections off");
    }
    BENCHMARK(BM_DeferredFrameWithReflection)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
} // namespace
