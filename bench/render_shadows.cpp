// Four shadowed spot lights over a scene of static boxes with one dynamic box under each
// light: frames where nothing moved (every map reused from the cache) against frames where
// the dynamic boxes move (every map rendered again). Each frame waits for the device, so the
// time includes the drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RendererTestScene.h"
#include "ShadowTestRenderer.h"
#include "support/BenchShadowScene.h"

namespace
{
    using namespace vyr;

    // Setup makes one light, one moving box and one shadow map per count, and the rerender
    // benchmark expects exactly this many maps per frame.
    constexpr int kLights = 4;
    constexpr int kGrid = 12; // static boxes per side of the floor

    // Owns the boxes, lights, material and renderer. The containers and the renderer's light list
    // are given raw pointers, so a box has to leave its container before it is destroyed.
    class cShadowBenchScene : public vyrbench::cBenchSceneModules
    {
    public:
        bool Setup()
        {
            if (!OpenWorld("shadows", {"/core/shaders", "/core/models"}))
                return false;
            mpMaterial = std::make_unique<cMaterial>("box", L"box", nullptr, nullptr, &mType);

            iRenderableContainer* pStatic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Static);
            vyrbench::AddFloorAndGrid(
                kGrid,
                [&](const cMatrixf& a_mtx)
                {
                    auto pBox = std::make_unique<vyrtest::cBoxObject>(mpDevice, mpMaterial.get());
                    pBox->SetMatrix(a_mtx);
                    pBox->SetStatic(true);
                    pBox->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
                    pStatic->Add(pBox.get());
                    // Keeps the box alive once the lambda returns, since the container was handed
                    // only the raw pointer.
                    mvStatic.push_back(std::move(pBox));
                });
            pStatic->Compile();

            iRenderableContainer* pDynamic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
            mpRenderer =
                std::make_unique<vyrtest::cShadowPassRenderer>(mpGraphics.get(), mpResources.get());
            for (int i = 0; i < kLights; ++i)
            {
                // The lights stand on a square: i % 2 picks x and the integer division i / 2 picks
                // z, so 0 to 3 give (-6, -6), (6, -6), (-6, 6) and (6, 6). MoveCasters repeats
                // this sum and has to change with it, or the boxes leave their lights.
                const cVector3f vAt((i % 2) * 12.0f - 6, 0, (i / 2) * 12.0f - 6);
                auto pBox = std::make_unique<vyrtest::cBoxObject>(mpDevice, mpMaterial.get());
                pBox->SetPosition(vAt + cVector3f(0, 2, 0));
                pBox->SetRenderFlagBit(eRenderableFlag_ShadowCaster, true);
                pDynamic->Add(pBox.get());
                mvDynamic.push_back(std::move(pBox));

                // Above the box, looking straight down.
                auto pLight = vyrbench::MakeDownwardSpot("spot" + std::to_string(i),
                                                         vAt + cVector3f(0, 10, 0), 20, 90,
                                                         cColor(1, 1, 1, 1));
                mpRenderer->mvLights.push_back(pLight.get());
                mvLights.push_back(std::move(pLight));

                // Added inside the loop so there are as many maps as lights, which the count
                // checked in BM_ShadowMapsRerendered relies on.
                mpRenderer->CreateAndAddShadowMap(eShadowMapResolution_Medium,
                                                  cVector3l(512, 512, 1), ePixelFormat_Depth24);
            }

            vyrbench::SetupBenchCamera(&mFrustum, 10, 30);
            return true;
        }

        // The order matters: the boxes are taken out while the world and its containers still
        // exist, the renderer goes before the world closes, and only then are the boxes freed,
        // followed by the material they were built with. Resources and graphics go last.
        ~cShadowBenchScene()
        {
            // A Setup that failed to open the world has no containers to empty.
            if (mpWorld == nullptr)
                return;
            for (auto& pBox : mvDynamic)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(pBox.get());
            for (auto& pBox : mvStatic)
                mpWorld->GetRenderableContainer(eWorldContainerType_Static)->Remove(pBox.get());
            mpRenderer.reset();
            CloseWorld();
            mvDynamic.clear();
            mvStatic.clear();
            mpMaterial.reset();
            mpResources.reset();
            mpGraphics.reset();
        }

        // One frame; how many maps it rendered.
        int Frame()
        {
            // The renderer's counter runs on across frames, so one frame's share is the
            // difference: 8 before and 12 after means 4 maps.
            const int lBefore = mpRenderer->mlRenderCount;
            RenderFrame(mpRenderer.get());
            return mpRenderer->mlRenderCount - lBefore;
        }

        // Puts each box on a circle of radius 1 around its Setup position, at the same height, so
        // it stays near its light's axis. A frame turns it by 0.1 radians, about 0.1 units along
        // the circle; frame 1 gives an offset of about (0.1, 0.995), and a full turn takes about
        // 63 frames.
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
        // Declared before the material, which holds its address, so it is destroyed after it.
        vyrtest::cPlainType mType{false};
        std::unique_ptr<cMaterial> mpMaterial;
        std::vector<std::unique_ptr<vyrtest::cBoxObject>> mvStatic, mvDynamic;
        std::vector<std::unique_ptr<cLightSpot>> mvLights;
        std::unique_ptr<vyrtest::cShadowPassRenderer> mpRenderer;
    };

    cShadowBenchScene* Scene()
    {
        return vyrbench::SharedBenchScene<cShadowBenchScene>();
    }

    void BM_ShadowMapsReused(benchmark::State& aState)
    {
        cShadowBenchScene* pScene = Scene();
        if (pScene == nullptr)
        {
            aState.SkipWithError("no GL device");
            return;
        }
        // Left out of the timing: the boxes may stand somewhere new, and maps rendered inside the
        // loop would trip the zero check below.
        pScene->Frame(); // fills the caches
        int lRendered = 0;
        for (auto _ : aState)
            lRendered += pScene->Frame();
        // A single rendered map means the time is not that of pure reuse, so the result is
        // reported as an error.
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
            // Moved before the frame is drawn, so that this same frame has to render the maps
            // again.
            pScene->MoveCasters(++lFrame);
            lRendered += pScene->Frame();
        }
        // The match is exact: 100 iterations need 400 maps. Fewer means some map was reused, more
        // means one was rendered twice in a frame.
        if (lRendered != kLights * static_cast<int>(aState.iterations()))
            aState.SkipWithError("moving casters did not render every map");
        aState.counters["maps_per_frame"] =
            benchmark::Counter(static_cast<double>(lRendered) / aState.iterations());
    }
    BENCHMARK(BM_ShadowMapsRerendered)->Unit(benchmark::kMicrosecond);
} // namespace
