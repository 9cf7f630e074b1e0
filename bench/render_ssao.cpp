// Deferred frames at 640x480 over a floor and a grid of boxes lit by one box light, with
// ambient occlusion off, at buffer size divisor 2 (the default) and 1, and with edge
// smoothing; the frames without the passes are the reference in the same run. Each frame
// waits for the device, so the time includes the drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "RendererDeferredTestScene.h"
#include "scene/LightBox.h"
#include "support/BenchScene.h"

namespace
{
    using namespace vyr;

    constexpr int kGrid = 8;

    enum eVariant
    {
        eVariant_Off = 0,
        eVariant_SSAODiv2 = 1,
        eVariant_SSAODiv1 = 2,
        eVariant_EdgeSmooth = 3
    };

    class cSSAOBenchScene : public vyrbench::cBenchSceneModules
    {
    public:
        bool Setup()
        {
            if (!OpenWorld("ssao", {"/core/shaders", "/core/models", "/core/textures"}))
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
                                          pStatic->Add(mvBoxes.back().get());
                                      });
            pStatic->Compile();

            mpLight = std::make_unique<cLightBox>("box", nullptr);
            mpLight->SetDiffuseColor(cColor(1, 1, 1, 0));
            mpLight->SetBlendFunc(eLightBoxBlendFunc_Add);
            mpLight->SetSize(cVector3f(60, 30, 60));
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(mpLight.get());

            vyrbench::SetupBenchCamera(&mFrustum, 6, 20);
            return true;
        }

        ~cSSAOBenchScene()
        {
            if (mpWorld == nullptr)
                return;
            mpRenderer.reset();
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(mpLight.get());
            for (auto& pBox : mvBoxes)
                mpWorld->GetRenderableContainer(eWorldContainerType_Static)->Remove(pBox.get());
            CloseWorld();
            mpLight.reset();
            mvBoxes.clear();
            mGrey.Destroy();
            mpResources.reset();
            mpGraphics.reset();
        }

        // A renderer loaded for the variant; false when it did not load or did not build
        // what the variant draws.
        bool UseVariant(eVariant aVariant)
        {
            cRendererDeferred::mbSSAOLoaded =
                aVariant == eVariant_SSAODiv2 || aVariant == eVariant_SSAODiv1;
            cRendererDeferred::mlSSAOBufferSizeDiv = aVariant == eVariant_SSAODiv1 ? 1 : 2;
            cRendererDeferred::mbEdgeSmoothLoaded = aVariant == eVariant_EdgeSmooth;
            mSettings.mbUseEdgeSmooth = aVariant == eVariant_EdgeSmooth;
            mpRenderer.reset();
            mpRenderer = std::make_unique<cRendererDeferred>(mpGraphics.get(), mpResources.get());
            if (!mpRenderer->LoadData())
                return false;
            if (cRendererDeferred::mbSSAOLoaded && mpRenderer->GetSSAORenderProgram() == nullptr)
                return false;
            return !cRendererDeferred::mbEdgeSmoothLoaded ||
                   mpRenderer->GetEdgeSmoothRenderProgram() != nullptr;
        }

        void Frame() { RenderFrame(mpRenderer.get()); }

        int RenderedLights() const { return mSettings.mlRenderedLightCount; }

    private:
        vyrbench::cBenchGreyMaterial mGrey;
        std::vector<std::unique_ptr<vyrtest::cMeshBox>> mvBoxes;
        std::unique_ptr<cLightBox> mpLight;
        std::unique_ptr<cRendererDeferred> mpRenderer;
    };

    cSSAOBenchScene* Scene()
    {
        return vyrbench::SharedBenchScene<cSSAOBenchScene>();
    }

    // Argument: the variant (0 off, 1 SSAO at half size, 2 SSAO at full size, 3 edge
    // smoothing).
    void BM_DeferredFrameSSAO(benchmark::State& aState)
    {
        cSSAOBenchScene* pScene = Scene();
        if (pScene == nullptr)
        {
            aState.SkipWithError("no GL device");
            return;
        }
        const eVariant variant = static_cast<eVariant>(aState.range(0));
        if (!pScene->UseVariant(variant))
        {
            aState.SkipWithError("the renderer did not load");
            return;
        }
        pScene->Frame(); // compiles what the first frame needs
        for (auto _ : aState)
            pScene->Frame();
        if (pScene->RenderedLights() != 1)
            aState.SkipWithError("the box light was not drawn");
        const char* vLabels[] = {"off", "SSAO, size / 2", "SSAO, size / 1", "edge smoothing"};
        aState.SetLabel(vLabels[variant]);
        pScene->UseVariant(eVariant_Off);
    }
    BENCHMARK(BM_DeferredFrameSSAO)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
} // namespace
