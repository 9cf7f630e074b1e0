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

#include "RendererDeferredReflectionScene.h"
#include "RendererDeferredTestScene.h"
#include "support/BenchScene.h"

namespace
{
    using namespace vyr;

    // The number passed to AddBoxGrid as the size of the grid of boxes over the lake.
    constexpr int kGrid = 6;
    constexpr int kLights = 8;

    // One world shared by all runs: boxes in the static container, lights and the lake in the
    // dynamic one. Setup builds it, Frame draws it with the reflection switches it is given, and
    // the destructor takes it apart in an order that respects the raw pointers between the parts.
    class cReflectionBenchScene : public vyrbench::cBenchSceneModules
    {
    public:
        // Returns false at the first step that fails. Members that would have been set later then
        // stay null or empty, which the destructor has to allow for.
        bool Setup()
        {
            if (!OpenWorld("lake", {"/core/shaders", "/core/models", "/core/textures"}))
                return false;

            // These are static switches, shared by every renderer in the process, and are set
            // before this one is created and loaded so that loading sees them.
            iRenderer::mbRefractionEnabled = true;
            cRendererDeferred::mbSSAOLoaded = true;
            cRendererDeferred::mbEdgeSmoothLoaded = true;
            // Ambient occlusion stays off in the main view. Frame turns it on only in the separate
            // reflection settings, so the difference between runs comes from the reflection alone.
            mSettings.mbSSAOActive = false;
            mpRenderer = std::make_unique<cRendererDeferred>(mpGraphics.get(), mpResources.get());
            if (!mpRenderer->LoadData())
                return false;

            if (!mGrey.Create(mpGraphics.get(), mpResources.get(), mpDevice))
                return false;
            mpWaterType =
                std::make_unique<vyrtest::cTestWaterType>(mpGraphics.get(), mpResources.get());
            mpWaterType->SetName("water");
            mpWaterType->LoadData();
            // The water type needs the renderer, which is why the renderer is created and loaded
            // first.
            mpWaterType->mpRenderer = mpRenderer.get();

            mpWhite = vyrbench::MakeFlatTexture(mpDevice, "flat", 255, 255, 255);
            // As a normal map, 128, 128, 255 decodes through 2 * c / 255 - 1 to about (0, 0, 1), a
            // surface without ripples.
            mpFlatNormal = vyrbench::MakeFlatTexture(mpDevice, "flat", 128, 128, 255);
            mpFalloff = vyrbench::MakeFalloffMap(mpDevice);
            if (!mpWhite || !mpFlatNormal || !mpFalloff)
                return false;
            mpWaterMaterial = vyrtest::NewMirrorWaterMaterial(mpGraphics.get(), mpResources.get(),
                                                              mpWaterType.get(), mpWhite.get(),
                                                              mpFlatNormal.get(), 0, true);

            iRenderableContainer* pStatic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Static);
            // AddBoxGrid calls back with a matrix for each box. The box is marked static before it
            // enters the static container, and mvBoxes keeps the ownership.
            vyrbench::AddBoxGrid(kGrid, 0.7f,
                                 [&](const cMatrixf& a_mtx)
                                 {
                                     mvBoxes.push_back(std::make_unique<vyrtest::cMeshBox>(
                                         mpDevice, mGrey.mpMaterial.get(), a_mtx));
                                     mvBoxes.back()->SetStatic(true);
                                     pStatic->Add(mvBoxes.back().get());
                                 });
            // The static container is compiled after its last box is added; the lights and the
            // lake go into the dynamic one.
            pStatic->Compile();

            iRenderableContainer* pDynamic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
            for (int i = 0; i < kLights; ++i)
            {
                // Two rows of four lights: i % 4 gives x = -6, -2, 2 or 6 and i / 4 gives z = -3
                // or 3. Light 5 stands at (-2, 2.5, 3). The last two arguments of the position and
                // radius can be changed freely, but more than 8 lights would extend the rows
                // further along z.
                mvLights.push_back(vyrbench::MakePointLight(
                    "p" + std::to_string(i),
                    cVector3f((i % 4) * 4.0f - 6, 2.5f, (i / 4) * 6.0f - 3), 5,
                    cColor(0.4f, 0.4f, 0.4f, 0), mpFalloff.get()));
                pDynamic->Add(mvLights.back().get());
            }
            mpLake = std::make_unique<vyrtest::cWater>(mpDevice, mpWaterMaterial.get(),
                                                       cVector3f(0, 0, 0), 60);
            pDynamic->Add(mpLake->mpEntity.get());

            vyrbench::SetupBenchCamera(&mFrustum, 5, 16, 0.35f);
            mSettings.mClearColor = cColor(0.2f, 0.3f, 0.5f, 1);
            return true;
        }

        ~cReflectionBenchScene()
        {
            // Without a world there are no containers to empty, so the members are left to their
            // own destructors.
            if (mpWorld == nullptr)
                return;
            mpRenderer.reset();
            iRenderableContainer* pDynamic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
            // The lake is the last object Setup creates, so it is missing when an earlier step
            // failed.
            if (mpLake)
                pDynamic->Remove(mpLake->mpEntity.get());
            for (auto& pLight : mvLights)
                pDynamic->Remove(pLight.get());
            // Lights, boxes and the lake leave their containers before CloseWorld, while the
            // containers still exist; the objects themselves are destroyed after it.
            for (auto& pBox : mvBoxes)
                mpWorld->GetRenderableContainer(eWorldContainerType_Static)->Remove(pBox.get());
            CloseWorld();
            mpLake.reset();
            mvLights.clear();
            mvBoxes.clear();
            // By now the lake that used this material is gone. The material goes before its type
            // and the textures it was built from.
            mpWaterMaterial.reset();
            mGrey.Destroy();
            mpWaterType.reset();
            mpWhite.reset();
            mpFlatNormal.reset();
            mpFalloff.reset();
            // Resources and then graphics go last, after everything that was created with them.
            mpResources.reset();
            mpGraphics.reset();
        }

        // Sets all three switches on each call, because the scene is shared and would otherwise
        // keep the values of the previous run. The two passes are set only in the reflection's own
        // settings, so the main view is untouched.
        void Frame(bool abReflection, bool abReflectionPasses)
        {
            mSettings.mbRenderWorldReflection = abReflection;
            mSettings.mpReflectionSettings->mbSSAOActive = abReflectionPasses;
            mSettings.mpReflectionSettings->mbUseEdgeSmooth = abReflectionPasses;
            RenderFrame(mpRenderer.get());
        }

        // What the last frame's reflection drew: nothing when it was only cleared.
        int ReflectedObjects() const
        {
            return mSettings.mpReflectionSettings->mpRenderList->GetSolidObjectNum();
        }
        // Counts the main view's list, which is separate from the one the reflection fills.
        int ListedObjects() const { return mSettings.mpRenderList->GetSolidObjectNum(); }

    private:
        std::unique_ptr<cRendererDeferred> mpRenderer;
        vyrbench::cBenchGreyMaterial mGrey;
        std::unique_ptr<vyrtest::cTestWaterType> mpWaterType;
        std::unique_ptr<iTexture> mpWhite, mpFlatNormal, mpFalloff;
        std::unique_ptr<cMaterial> mpWaterMaterial;
        std::vector<std::unique_ptr<vyrtest::cMeshBox>> mvBoxes;
        std::vector<std::unique_ptr<cLightPoint>> mvLights;
        std::unique_ptr<vyrtest::cWater> mpLake;
    };

    cReflectionBenchScene* Scene()
    {
        // The runs get the same scene back, so its setup is not repeated. Callers must check for
        // null, which means that no usable scene could be made.
        return vyrbench::SharedBenchScene<cReflectionBenchScene>();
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
        // Argument 0 gives no reflection and no extra passes, 1 the reflection alone, and 2 both.
        const bool bReflection = aState.range(0) != 0;
        const bool bPasses = aState.range(0) == 2;
        pScene->Frame(bReflection, bPasses); // compiles what the first frame needs
        for (auto _ : aState)
            pScene->Frame(bReflection, bPasses);
        // Checks the last frame, so that a run which drew nothing is reported as an error and not
        // as a very fast one. An empty reflection counts as an error only when the run asked for
        // one.
        if (pScene->ListedObjects() == 0)
            aState.SkipWithError("nothing was drawn");
        else if (bReflection && pScene->ReflectedObjects() == 0)
            aState.SkipWithError("the reflection drew nothing");
        // bPasses is tested first because argument 2 sets bReflection as well; the other way round
        // it would get the plain reflection label.
        aState.SetLabel(bPasses       ? "one reflecting surface, SSAO and edge smoothing"
                        : bReflection ? "one reflecting surface"
                                      : "reflections off");
    }
    // DenseRange includes both ends, so this registers three runs: 0, 1 and 2.
    BENCHMARK(BM_DeferredFrameWithReflection)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
} // namespace
